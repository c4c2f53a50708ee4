#include "sdk/messenger_a/QMLoginViewKit.h"

#include "platform/foundation/AppUrl.h"
#include "platform/foundation/WallClock.h"
#include "platform/log/Log.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "sdk/messenger_a/QmApiTool.h"
#include "sdk/messenger_a/URLExtend.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>

namespace {

using QuenmarPairs = std::vector<std::pair<std::string, std::string>>;

void SetQuenmarPair(QuenmarPairs& pairs, const std::string& key, const std::string& value) {
    for (auto& pair : pairs) {
        if (pair.first == key) {
            pair.second = value;
            return;
        }
    }
    pairs.emplace_back(key, value);
}

std::string JoinQuenmarList(const std::vector<std::string>& items) {
    std::string joined;
    for (const auto& item : items) {
        if (!joined.empty()) {
            joined += ',';
        }
        joined += item;
    }
    return joined;
}

long long QuenmarIntValue(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 10);
}

bool ContainsText(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

bool QMLoginViewKit::IsSafeCallbackName(const std::string& name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    auto first = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$';
    };
    if (!first(name[0])) {
        return false;
    }
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char c) { return first(c) || (c >= '0' && c <= '9') || c == '.'; });
}

QMLoginViewKit::QMLoginViewKit(const std::string& appId, const std::optional<std::string>& redirectURI,
                               const std::vector<std::string>& permissions,
                               QMLoginViewDelegate* loginDelegate)
    : QMWebViewKit(std::string(), std::string(), nullptr), m_appId(appId), m_redirectURI(redirectURI),
      m_permissions(permissions), m_loginDelegate(loginDelegate) {
    m_delegate = this;
}

QMLoginViewKit::~QMLoginViewKit() {
    m_loginDelegate = nullptr;
}

void QMLoginViewKit::setAuthorData(const std::string& appId, const std::optional<std::string>& redirectURI,
                                   const std::vector<std::string>& permissions) {
    m_appId = appId;
    m_redirectURI = redirectURI;
    m_permissions = permissions;
}

bool QMLoginViewKit::openWithAppId(const std::string& appId, const std::optional<std::string>& redirectURI,
                                   const std::vector<std::string>& permissions,
                                   QMLoginViewDelegate* loginDelegate) {
    setAuthorData(appId, redirectURI, permissions);
    m_loginDelegate = loginDelegate;
    return openLogin();
}

void QMLoginViewKit::clearData() {
    m_accessToken.clear();
    m_openId.clear();
    m_errorUrl.reset();
    m_expirationDate.reset();
    m_newloginDelegate = nullptr;
    m_permissions.clear();
    m_redirectURI.reset();
}

void QMLoginViewKit::cleanUp() {
    m_accessToken.clear();
    m_openId.clear();
    m_expirationDate.reset();
}

std::string QMLoginViewKit::RedirectHost() {
    std::string uri = m_redirectURI.value_or(QMSdkSettings::GetInstance().defaultRedirectUri);
    const auto at = uri.find("://");
    if (at != std::string::npos) {
        uri = uri.substr(at + 3);
    }
    m_redirectURI = uri;
    return uri;
}

std::string QMLoginViewKit::getOwnBaseUrl() const {
    return "quenmar" + m_appId + "://" + m_redirectURI.value_or(std::string());
}

std::string QMLoginViewKit::generateUrlString(
    const std::string& base, const std::optional<std::vector<std::pair<std::string, std::string>>>& params) {
    if (!params) {
        return base;
    }
    std::string pairs;
    for (const auto& [key, value] : *params) {
        if (!pairs.empty()) {
            pairs += '&';
        }
        pairs += key + "=" + URLExtend::stringByEncodeUrl(value);
    }
    return base + "?" + pairs;
}

std::map<std::string, std::string> QMLoginViewKit::parseURLParams(const std::string& query) {
    std::map<std::string, std::string> result;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos) {
            end = query.size();
        }
        const std::string piece = query.substr(start, end - start);
        const auto eq = piece.find('=');
        if (eq != std::string::npos) {
            const std::string raw = piece.substr(eq + 1);
            const auto second = raw.find('=');
            const std::string value = second == std::string::npos ? raw : raw.substr(0, second);
            if (auto decoded = Platform::AppUrl::PercentDecode(value)) {
                result[piece.substr(0, eq)] = *decoded;
            }
        }
        start = end + 1;
    }
    return result;
}

bool QMLoginViewKit::openWithExtraParams(const std::map<std::string, std::string>& extraParams) {
    m_isUseSafari = false;
    if (m_appId.empty()) {
        m_isBrowserError = false;
        return false;
    }
    const std::string host = RedirectHost();
    // A fresh state per login: a redirect counts only when it brings this one back.
    m_state = QmApiTool::random16Str() + QmApiTool::random16Str();
    QuenmarPairs params = {
        {"response_type", "token"}, {"client_id", m_appId}, {"redirect_uri", "auth://" + host},
        {"display", "mobile"},      {"state", m_state},     {"switch", "1"}};
    const QuenmarParams sdkInfo = QmApiTool::SDKInfo();
    for (const auto& [key, value] : sdkInfo.Entries()) {
        SetQuenmarPair(params, key, value.text);
    }
    for (const auto& [key, value] : extraParams) {
        SetQuenmarPair(params, key, value);
    }
    if (!m_permissions.empty()) {
        SetQuenmarPair(params, "scope", JoinQuenmarList(m_permissions));
    }
    if (m_isBrowserError) {
        SetQuenmarPair(params, "browser_error", "1");
    }
    const std::string url =
        generateUrlString(QMSdkSettings::GetInstance().authorizeBase + kAuthorizePage, params);
    loadURL(url, std::string(), this);
    m_isBrowserError = false;
    return true;
}

bool QMLoginViewKit::openWithSafariAndExtraParams(const std::map<std::string, std::string>& extraParams) {
    if (m_appId.empty()) {
        return false;
    }
    if (!m_redirectURI) {
        m_redirectURI = QMSdkSettings::GetInstance().defaultRedirectUri;
    }
    const std::string key = QmApiTool::random16Str();
    if (m_serial.empty()) {
        return false;
    }
    m_loginDict[m_serial] = BrowserLogin{key, m_newloginDelegate};
    const std::string host = RedirectHost();
    QuenmarParams params;
    params.Set("response_type", "token");
    params.Set("client_id", m_appId);
    params.Set("redirect_uri", std::string());
    params.Set("display", "mobile");
    params.Set("state", "test");
    params.Set("browser", "1");
    params.Set("switch", "1");
    params.Set("token_key", key);
    params.Set("serial", m_serial);
    const QuenmarParams sdkInfo = QmApiTool::SDKInfo();
    for (const auto& [name, value] : sdkInfo.Entries()) {
        params.Set(name, value);
    }
    for (const auto& [name, value] : extraParams) {
        params.Set(name, value);
    }
    if (!m_permissions.empty()) {
        params.Set("scope", JoinQuenmarList(m_permissions));
    }
    if (!QmApiTool::isRegistSchemeInfoPlistFile("quenmar" + m_appId)) {
        return false;
    }
    params.Set("redirect_uri", getOwnBaseUrl());
    (void)host;
    const std::string url =
        QuenmarRequest::serializeURL(QMSdkSettings::GetInstance().authorizeBase + kAuthorizePage, params);
    auto& appUrl = Platform::AppUrl::GetInstance();
    m_isUseSafari = appUrl.CanOpen(url) && appUrl.Open(url);
    return m_isUseSafari;
}

bool QMLoginViewKit::webViewKitShouldStartLoad(QMWebViewKit& /*kit*/, const std::string& url) {
    if (url.empty()) {
        return false;
    }
    if (url == m_requestUrl) {
        return true;
    }
    const std::string host = m_redirectURI.value_or(std::string());
    if (!host.empty() && ContainsText(url, "auth://" + host)) {
        const auto parsed = Platform::AppUrl::Parse(url);
        if (parsed && parsed->scheme == "auth" && parsed->host == host && ContainsText(url, "access_token")) {
            auto params = URLExtend::dictionaryByParseUrlFromSeparator(url, "#");
            if (params.empty()) {
                params = URLExtend::dictionaryByParseUrlFromSeparator(url, "?");
            }
            const auto state = params.find("state");
            if (state != params.end() && !m_state.empty() && state->second == m_state) {
                auto take = [&](const char* key) -> std::optional<std::string> {
                    auto it = params.find(key);
                    if (it == params.end()) {
                        return std::nullopt;
                    }
                    std::string value = it->second;
                    params.erase(it);
                    return value;
                };
                m_accessToken = take("access_token").value_or(std::string());
                m_openId = take("openid").value_or(std::string());
                m_expirationDate = Platform::WallClock::Now() +
                                   static_cast<double>(QuenmarIntValue(take("expires_in").value_or("0")));
                m_encryToken = take("encrytoken");
                m_payToken = take("pay_token");
                take("page_type");
                take("auth_time");
                take("state");
                Platform::PlistValue pass = Platform::PlistValue::MakeDictionary();
                for (const auto& [key, value] : params) {
                    pass.Set(key, value);
                }
                m_passData = std::move(pass);
            }
        }
        doClose();
        return false;
    }
    const std::string appScheme = "quenmar" + m_appId + "://";
    if (ContainsText(url, appScheme + QMSdkSettings::GetInstance().authCallbackHost + "/")) {
        handleOpenURL(url);
        return false;
    }
    if (url == appScheme + "cancel") {
        m_isUseSafari = false;
        m_isUserCancel = true;
        doClose();
        return false;
    }
    if (!ContainsText(url, "auth://browser")) {
        return true;
    }
    const auto params = URLExtend::dictionaryByParseUrlFromSeparator(url, "?");
    if (ContainsText(url, "redir")) {
        m_errorUrl.reset();
        if (auto redir = params.find("redir"); redir != params.end()) {
            m_errorUrl = redir->second;
        }
    }
    if (openWithSafariAndExtraParams(m_extraParams)) {
        return true;
    }
    const auto fall = params.find("fall_to_wv");
    if (fall == params.end() || fall->second != "1") {
        if (!m_errorUrl) {
            return true;
        }
        loadURL(*m_errorUrl, "错误", this);
        return false;
    }
    m_isBrowserError = true;
    openWithExtraParams(m_extraParams);
    return false;
}

void QMLoginViewKit::webViewKitDidFinishedWithError(QMWebViewKit& /*kit*/,
                                                    const std::optional<QuenmarError>& error) {
    if (!m_accessToken.empty() && m_expirationDate) {
        if (m_isUseSafari) {
            m_isUseSafari = false;
            return;
        }
        if (m_loginDelegate != nullptr) {
            m_loginDelegate->loginViewKitDidSucceedLogin(*this, m_serial);
        }
        doClose();
        return;
    }
    if (!m_isUseSafari) {
        std::optional<QuenmarError> reported = error;
        if (m_isUserCancel) {
            reported.reset();
            m_isUserCancel = false;
        }
        if (m_loginDelegate != nullptr) {
            m_loginDelegate->loginViewKitDidFailuredWithError(*this, reported, m_serial);
        }
    }
    doClose();
}

void QMLoginViewKit::webViewKitDidLoadWithNetworkError(QMWebViewKit& /*kit*/, const QuenmarError& error) {
    if (!m_isUseSafari && m_loginDelegate != nullptr) {
        m_loginDelegate->loginViewKitDidFailuredWithError(*this, error, m_serial);
    }
}

void QMLoginViewKit::doJsFun(const std::string& script) {
    evaluateScript(script);
    doClose();
}

bool QMLoginViewKit::handleOpenURL(const std::string& url) {
    const std::string callbackBase =
        "quenmar" + m_appId + "://" + QMSdkSettings::GetInstance().authCallbackHost;
    const std::string ownBase = getOwnBaseUrl();
    if (url.rfind(callbackBase, 0) != 0 && url.rfind(ownBase, 0) != 0) {
        return false;
    }
    if (m_loginDict.empty()) {
        return false;
    }
    const auto parsed = Platform::AppUrl::Parse(url);
    if (!parsed) {
        return false;
    }
    auto params = parseURLParams(!parsed->fragment.empty() ? parsed->fragment : parsed->query);
    const auto serialIt = params.find("serial");
    const std::string serial = serialIt != params.end() ? serialIt->second : std::string();
    const auto entry = m_loginDict.find(serial);
    if (serialIt == params.end() || entry == m_loginDict.end()) {
        doClose();
        return false;
    }
    const std::string key = entry->second.tokenKey;
    m_loginDict.erase(entry);
    // The page's callback runs only for this login's answer and only under a plain script name.
    const auto cb = params.find("cb");
    if (cb != params.end() && IsSafeCallbackName(cb->second)) {
        nlohmann::json values = nlohmann::json::object();
        for (const auto& [name, value] : params) {
            values[name] = value;
        }
        doJsFun(cb->second + "(" + values.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) +
                ")");
    } else {
        doClose();
    }
    if (params.count("access_token") != 0) {
        m_accessToken = QmApiTool::decodeAccessToken(params["access_token"], key).value_or(std::string());
        if (params.count("pay_token") != 0) {
            m_payToken = params["pay_token"];
        }
        if (params.count("openid") != 0) {
            m_openId = params["openid"];
        }
        if (params.count("expires_in") != 0) {
            const long long seconds = QuenmarIntValue(params["expires_in"]);
            if (seconds != 0) {
                m_expirationDate = Platform::WallClock::Now() + static_cast<double>(seconds);
            }
        }
        if (m_loginDelegate != nullptr) {
            if (!m_accessToken.empty() && m_expirationDate) {
                m_loginDelegate->loginViewKitDidSucceedLogin(*this, serial);
            } else {
                // An answer without a usable token ends that login all the same.
                m_loginDelegate->loginViewKitDidFailuredWithError(*this, QuenmarError{}, serial);
            }
        }
        return true;
    }
    const auto error = params.find("error");
    if (error != params.end() && error->second == "service_disabled_use_browser") {
        m_serial = serial;
        openWithSafari();
        return true;
    }
    std::optional<QuenmarError> reported;
    const bool cancelled =
        params.count("error_code") == 0 && (error == params.end() || error->second == "access_denied");
    if (!cancelled) {
        reported = QuenmarError{};
    }
    if (m_loginDelegate != nullptr) {
        m_loginDelegate->loginViewKitDidFailuredWithError(*this, reported, serial);
    }
    return true;
}
