#include "sdk/platform/LoginInfo.h"

#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKRecords.h"

#include <charconv>

LoginInfo::LoginInfo() {
    getLoginInfo();
}

void LoginInfo::clanData() {
    m_accessToken.clear();
    m_payToken.clear();
    m_refreshToken.clear();
    m_appId.clear();
    m_openId.clear();
    m_platform = 0;
    m_accessTokenExpireTime = 0.0;
    m_refreshTokenExpireTime = 0.0;
    m_payTokenExpireTime = 0.0;
}

void LoginInfo::getLoginInfo() {
    clanData();
    LoginRet record;
    ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    m_openId = record.open_id;
    m_platform = record.platform;
    m_appId = ZKCommonMethods::getPushReqAppID(m_openId);
    // Later tokens of a type replace earlier ones.
    for (const TokenRet& token : record.token) {
        const double expiration = static_cast<double>(token.expiration);
        if (record.platform == ePlatform_MW) {
            if (token.type == eToken_MWRefresh) {
                m_refreshToken = token.value;
                m_refreshTokenExpireTime = expiration;
            } else if (token.type == eToken_MWAccess) {
                m_accessToken = token.value;
                m_accessTokenExpireTime = expiration;
            }
        } else if (record.platform == ePlatform_Pelta) {
            if (token.type == eToken_PeltaPay) {
                m_payToken = token.value;
                m_payTokenExpireTime = expiration;
            } else if (token.type == eToken_PeltaAccess) {
                m_accessToken = token.value;
                m_accessTokenExpireTime = expiration;
            }
        } else if (record.platform == ePlatform_Guest && token.type == eToken_GuestAccess) {
            // A guest pays with its access token.
            m_accessToken = token.value;
            m_accessTokenExpireTime = expiration;
            m_payToken = token.value;
            m_payTokenExpireTime = expiration;
        }
    }
}

namespace {

// Seconds as a number prints them: no exponent, no trailing zeros.
std::string SecondsText(double seconds) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), seconds, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string LoginInfo::description() const {
    std::string text;
    const auto line = [&text](const char* name, const std::string& value) {
        text += name;
        text += ':';
        text += value;
        text += '\n';
    };
    line("accessToken", m_accessToken);
    line("payToken", m_payToken);
    line("refreshToken", m_refreshToken);
    line("appId", m_appId);
    line("openId", m_openId);
    line("platform", std::to_string(m_platform));
    line("accessTokenExpireTime", SecondsText(m_accessTokenExpireTime));
    line("refreshTokenExpireTime", SecondsText(m_refreshTokenExpireTime));
    line("payTokenExpireTime", SecondsText(m_payTokenExpireTime));
    return text;
}
