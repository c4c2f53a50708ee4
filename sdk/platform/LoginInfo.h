#pragma once

#include <cstdint>
#include <string>

// A read-only view of the current login record for the game: the tokens of the record's platform, its open
// id and the app id its requests use. Made filled; getLoginInfo reads the record again.
class LoginInfo {
public:
    LoginInfo();

    void getLoginInfo();
    // Every text empty, every number 0.
    void clanData();
    // One "name:value\n" line per property, in declaration order.
    std::string description() const;

    const std::string& accessToken() const { return m_accessToken; }
    const std::string& payToken() const { return m_payToken; }
    const std::string& refreshToken() const { return m_refreshToken; }
    const std::string& appId() const { return m_appId; }
    const std::string& openId() const { return m_openId; }
    int64_t platform() const { return m_platform; }
    double accessTokenExpireTime() const { return m_accessTokenExpireTime; }
    double refreshTokenExpireTime() const { return m_refreshTokenExpireTime; }
    double payTokenExpireTime() const { return m_payTokenExpireTime; }

private:
    std::string m_accessToken;
    std::string m_payToken;
    std::string m_refreshToken;
    std::string m_appId;
    std::string m_openId;
    int64_t m_platform = 0;
    double m_accessTokenExpireTime = 0.0;
    double m_refreshTokenExpireTime = 0.0;
    double m_payTokenExpireTime = 0.0;
};
