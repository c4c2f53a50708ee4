#pragma once

#include <optional>
#include <string>
#include <vector>

// Receives the outcome of one authorisation: exactly one of the three first operations.
class QuenmarSessionDelegate {
public:
    virtual void quenmarDidLogin() = 0;
    virtual void quenmarDidNotLogin(bool cancelled) = 0;
    virtual void quenmarDidNotNetWork() = 0;
    virtual void quenmarDidLogout() {}
    virtual ~QuenmarSessionDelegate() = default;
};

// Messenger A's OAuth object (least form: it keeps what it is asked; the messenger's answer is handed to
// its delegate by whoever plays messenger A).
class QuenmarOAuth {
public:
    QuenmarOAuth(const std::string& appId, QuenmarSessionDelegate* delegate);

    static std::string sdkVersion() { return "3.1.0"; }
    static std::string sdkSubVersion() { return "lite"; }
    // The installed messenger-A app's version; 0 when none is installed.
    static int iphonePeltaVersion();
    // True when the URL answers an authorisation (the messenger's own answer URLs); nothing more here.
    static bool HandleOpenURL(const std::string& url);

    void authorize(const std::vector<std::string>& permissions, bool inSafari);

    const std::string& appId() const { return m_appId; }
    QuenmarSessionDelegate* delegate() const { return m_delegate; }
    const std::string& accessToken() const { return m_accessToken; }
    const std::string& openId() const { return m_openId; }
    // Present only when the messenger gave one.
    const std::optional<std::string>& payToken() const { return m_payToken; }
    double expirationDate() const { return m_expirationDate; }
    void setOpenId(const std::string& openId) { m_openId = openId; }
    void setAccessToken(const std::string& token) { m_accessToken = token; }
    void setPayToken(std::optional<std::string> token) { m_payToken = std::move(token); }
    void setExpirationDate(double seconds) { m_expirationDate = seconds; }

    // The permission lists of the authorisations asked for, in order.
    const std::vector<std::vector<std::string>>& GetAuthorizeRequests() const { return m_requests; }

private:
    std::string m_appId;
    QuenmarSessionDelegate* m_delegate;
    std::string m_accessToken;
    std::string m_openId;
    std::optional<std::string> m_payToken;
    double m_expirationDate = 0.0;
    std::vector<std::vector<std::string>> m_requests;
};
