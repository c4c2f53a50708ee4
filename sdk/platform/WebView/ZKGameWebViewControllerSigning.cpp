// The address signing of the in-game web view: class operations of ZKGameWebViewController.
#include "sdk/platform/WebView/ZKGameWebViewController.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "sdk/platform/NSData_URLEncode.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKPlatform.h"

#include <algorithm>
#include <cctype>
#include <mutex>

namespace {

struct WebSigningSettings {
    std::mutex mutex;
    std::string storeHost = ZKGameWebViewController::kDefaultStoreHost;
    std::vector<std::string> signingHosts;
};

WebSigningSettings& WebSigningState() {
    static WebSigningSettings settings;
    return settings;
}

std::string WebSigningLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string WebSigningTrim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) {
        return "";
    }
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// Login data goes only to the SDK's own servers over https.
bool WebSigningAllowed(const std::string& url) {
    if (Platform::AppUrl::SchemeOf(url) != "https") {
        return false;
    }
    std::string host = Platform::AppUrl::HostOf(url);
    if (host.empty()) {
        return false;
    }
    std::vector<std::string> hosts = ZKGameWebViewController::GetSigningHosts();
    return std::find(hosts.begin(), hosts.end(), host) != hosts.end();
}

// The address without its query, for the log.
std::string WebSigningWithoutQuery(const std::string& url) {
    return url.substr(0, url.find('?'));
}

struct WebSigningRow {
    const char* accountType;
    int tokenType;
};

std::optional<WebSigningRow> WebSigningRowOf(int platform) {
    switch (platform) {
    case ePlatform_MW:
        return WebSigningRow{"moorvin", eToken_MWAccess};
    case ePlatform_Pelta:
        return WebSigningRow{"pelta", eToken_PeltaAccess};
    case ePlatform_Guest:
        return WebSigningRow{"Guest", eToken_GuestAccess};
    default:
        return std::nullopt;
    }
}

} // namespace

void ZKGameWebViewController::SetStoreHost(const std::string& host) {
    std::lock_guard<std::mutex> lock(WebSigningState().mutex);
    WebSigningState().storeHost = host.empty() ? kDefaultStoreHost : WebSigningLower(host);
}

std::string ZKGameWebViewController::GetStoreHost() {
    std::lock_guard<std::mutex> lock(WebSigningState().mutex);
    return WebSigningState().storeHost;
}

void ZKGameWebViewController::SetSigningHosts(const std::vector<std::string>& hosts) {
    std::lock_guard<std::mutex> lock(WebSigningState().mutex);
    WebSigningState().signingHosts.clear();
    for (const std::string& host : hosts) {
        if (!host.empty()) {
            WebSigningState().signingHosts.push_back(WebSigningLower(host));
        }
    }
}

std::vector<std::string> ZKGameWebViewController::GetSigningHosts() {
    {
        std::lock_guard<std::mutex> lock(WebSigningState().mutex);
        if (!WebSigningState().signingHosts.empty()) {
            return WebSigningState().signingHosts;
        }
    }
    std::vector<std::string> hosts;
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (info.HasValue("ZELKIT_URL")) {
        std::string host = Platform::AppUrl::HostOf(WebSigningTrim(info.GetValue("ZELKIT_URL")));
        if (!host.empty()) {
            hosts.push_back(host);
        }
    }
    std::string evco = Platform::AppUrl::HostOf(OpenApiCommon::getEVCOServerUrlFromInfo());
    if (!evco.empty()) {
        hosts.push_back(evco);
    }
    return hosts;
}

void ZKGameWebViewController::ResetSettings() {
    std::lock_guard<std::mutex> lock(WebSigningState().mutex);
    WebSigningState().storeHost = kDefaultStoreHost;
    WebSigningState().signingHosts.clear();
    ResetScreen();
}

std::optional<std::string> ZKGameWebViewController::getRequestByStr(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::string s = WebSigningTrim(text);
    std::string lower = WebSigningLower(s);
    if (lower.rfind("http", 0) != 0 && lower.rfind("file:", 0) != 0) {
        s = "http://" + s;
    }
    LoginRet record;
    record.flag = eFlag_Error;
    const int platform = ZKPlatform::GetInstance()->ZKGetLoginRecord(record);
    std::string u = s;
    if (platform != ePlatform_None && WebSigningAllowed(s)) {
        std::optional<std::string> common = OpenApiCommon::getCommonUrlStringByUrl(s, platform, "v2");
        if (common && !common->empty()) {
            u = *common;
            if (!record.open_id.empty()) {
                u += "&openid=" + record.open_id;
            }
            std::optional<std::string> params = getParamStr(record);
            if (params) {
                std::optional<std::string> cipher = OpenApiCommon::cryptData(*params);
                ZKLOG(" cryptData len:%ld", static_cast<long>(cipher ? cipher->size() : 0));
                std::string hex = NSData_URLEncode::toHexString(cipher.value_or(""));
                u += (u.find('?') != std::string::npos ? "&" : "?") + std::string("zelkitEncodeParam=") + hex;
            }
        }
    }
    ZKLOG(" request url = %s", WebSigningWithoutQuery(u).c_str());
    if (!Platform::AppUrl::Parse(u)) {
        return std::string();
    }
    return u;
}

std::optional<std::string> ZKGameWebViewController::getParamStr(const LoginRet& record) {
    const std::optional<std::string> appId = OpenApiCommon::getAppIdByPlatform(record.platform);
    std::optional<WebSigningRow> row = WebSigningRowOf(record.platform);
    if (!row) {
        return std::nullopt;
    }
    std::optional<std::string> token;
    for (const TokenRet& item : record.token) {
        if (item.type == row->tokenType) {
            token = item.value;
            break;
        }
    }
    return std::string("acctype=") + row->accountType + "&appid=" + appId.value_or("(null)") +
           "&openid=" + record.open_id + "&access_token=" + token.value_or("(null)") + "&platid=0";
}

std::vector<std::string> ZKGameWebViewController::paramKeyList() {
    // "user-agent" comes with the common query too; without it a shared address would keep it.
    return {"version",           "appid",     "openid", "timestamp", "sig", "encode", "algorithm",
            "zelkitEncodeParam", "user-agent"};
}

std::string ZKGameWebViewController::removeParamsFromUrl(const std::string& url,
                                                         const std::vector<std::string>& keyList) {
    if (url.empty()) {
        return "";
    }
    if (keyList.empty()) {
        return url;
    }
    size_t question = url.find('?');
    if (question == std::string::npos) {
        return url;
    }
    size_t hash = url.find('#', question);
    std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
    std::string query =
        url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
    std::string kept;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        std::string item = query.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string key = item.substr(0, item.find('='));
        bool drop = item.empty() || std::find(keyList.begin(), keyList.end(), key) != keyList.end();
        if (!drop) {
            kept += (kept.empty() ? "" : "&") + item;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return url.substr(0, question) + (kept.empty() ? "" : "?" + kept) + fragment;
}

bool ZKGameWebViewController::isLogin() {
    LoginRet record;
    record.flag = eFlag_Error;
    return ZKPlatform::GetInstance()->ZKGetLoginRecord(record) != ePlatform_None;
}
