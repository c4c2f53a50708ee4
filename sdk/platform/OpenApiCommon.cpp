#include "sdk/platform/OpenApiCommon.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/WallClock.h"
#include "sdk/platform/TeaCipher.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKInterfaceImpl.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include <tomcrypt.h>
// libtomcrypt's byte() macro would break any header parsed after this one in a unity batch.
#undef byte

namespace {

struct OpenApiSettings {
    std::mutex mutex;
    std::optional<std::string> bodyKey;
    std::optional<std::string> noticeKey;
    std::string serverUrl = OpenApiCommon::kDefaultServerUrl;
};

OpenApiSettings& OpenApiState() {
    static OpenApiSettings settings;
    return settings;
}

std::mutex g_openApiCryptMutex;

std::optional<std::string> OpenApiInfo(const char* key) {
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (!info.HasValue(key)) {
        return std::nullopt;
    }
    return info.GetValue(key);
}

std::optional<std::string> OpenApiNonEmptyInfo(const char* key) {
    std::optional<std::string> value = OpenApiInfo(key);
    if (value && value->empty()) {
        return std::nullopt;
    }
    return value;
}

bool OpenApiIsHttps(const std::string& url) {
    return url.compare(0, 8, "https://") == 0 && url.size() > 8;
}

} // namespace

std::optional<std::string> OpenApiCommon::getConfiguredZELKITServerUrl() {
    const std::string set = GetServerUrl();
    if (!set.empty()) {
        return set;
    }
    return OpenApiInfo("ZELKIT_URL");
}

std::optional<std::string> OpenApiCommon::getZELKITServerUrlFromInfo() {
    std::optional<std::string> url = getConfiguredZELKITServerUrl();
    if (!url || url->empty()) {
        ZKLOG(" 没有在info里面配置zelkit Server URL，不能访问");
        return std::nullopt;
    }
    if (!OpenApiIsHttps(*url)) {
        ZKLOG(" ZELKIT_URL is not https, not used");
        return std::nullopt;
    }
    return url;
}

std::optional<std::string> OpenApiCommon::getPushServerUrlFromInfo() {
    const std::optional<std::string> url = OpenApiNonEmptyInfo("ZELKIT_PUSH_URL");
    if (!url) {
        ZKLOG(" 没有在info里面配置Push Server URL，不能访问");
        return std::nullopt;
    }
    if (!OpenApiIsHttps(*url)) {
        ZKLOG(" ZELKIT_PUSH_URL is not https, not used");
        return std::nullopt;
    }
    return url;
}

std::string OpenApiCommon::getEVCOServerUrlFromInfo() {
    std::optional<std::string> url = OpenApiNonEmptyInfo("EVCO_URL");
    if (!url) {
        ZKLOG(" 没有在info里面配置zelkit Server URL，返回默认值");
        url = kDefaultEvcoUrl;
    }
    const size_t first = url->find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    const size_t last = url->find_last_not_of(" \t");
    return url->substr(first, last - first + 1);
}

std::optional<std::string> OpenApiCommon::getAppKeyByPlatform(int platform) {
    switch (platform) {
    case 1: {
        auto key = OpenApiNonEmptyInfo("MWAppKey");
        if (!key) {
            ZKLOG(" 你的工程没有配置MWAppKey,这可能导致协议通讯失败");
        }
        return key;
    }
    case 2: {
        auto key = OpenApiNonEmptyInfo("PeltaAppKey");
        if (!key) {
            ZKLOG(" 你的工程没有配置PeltaAppKey,这可能导致协议通讯失败");
        }
        return key;
    }
    case 5: {
        auto key = OpenApiNonEmptyInfo("PeltaAppKey");
        return key ? key : OpenApiNonEmptyInfo("MWAppKey");
    }
    default:
        return std::nullopt;
    }
}

std::optional<std::string> OpenApiCommon::getAppIdByPlatform(int platform) {
    // The app id of the platform's login back-end; asking the registry notes the platform as the one last
    // requested. A messenger whose id the application does not configure has none.
    const ZKInterfaceImpl* backEnd = ZKInterfaceImpl::getLoginInstance(platform);
    if (backEnd == nullptr || (platform == 1 && !OpenApiInfo("MWAppID")) ||
        (platform == 2 && !OpenApiInfo("PeltaAppID"))) {
        return std::nullopt;
    }
    return backEnd->appID();
}

std::optional<std::string> OpenApiCommon::getInfoValueWithKey(const char* key) {
    if (key == nullptr) {
        ZKLOG(" key == nil , error");
        return std::nullopt;
    }
    std::optional<std::string> value = OpenApiNonEmptyInfo(key);
    return value ? value : getAppIdByPlatform(2);
}

std::string OpenApiCommon::md5HexDigest(const std::string& text) {
    hash_state state;
    md5_init(&state);
    md5_process(&state, reinterpret_cast<const unsigned char*>(text.data()),
                static_cast<unsigned long>(text.size()));
    unsigned char digest[16];
    md5_done(&state, digest);
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : digest) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::optional<std::string> OpenApiCommon::getCommonUrlStringByUrl(const std::string& url, int platform,
                                                                  const std::string& algorithm) {
    const int64_t t = static_cast<int64_t>(Platform::WallClock::Now());
    ZKLOG(" timestamp == %lld", static_cast<long long>(t));
    const std::optional<std::string> key = getAppKeyByPlatform(platform);
    const std::optional<std::string> id = getAppIdByPlatform(platform);
    if (!key || !id) {
        return std::nullopt;
    }
    const std::string sig = md5HexDigest(*key + std::to_string(t));
    const char* separator = url.find('?') != std::string::npos ? "&" : "?";
    return url + separator + "appid=" + *id + "&version=" + kVersion + "&timestamp=" + std::to_string(t) +
           "&sig=" + sig + "&encode=1&algorithm=" + (algorithm.empty() ? kDefaultAlgorithm : algorithm) +
           "&user-agent=" + kUserAgent;
}

std::optional<std::string> OpenApiCommon::createUrlByAction(const std::string& path, int platform) {
    const std::optional<std::string> server = getZELKITServerUrlFromInfo();
    if (!server) {
        return std::nullopt;
    }
    return getCommonUrlStringByUrl(*server + path, platform, "");
}

std::optional<std::string> OpenApiCommon::createZELKITPushUrlByAction(const std::optional<std::string>& appId,
                                                                      const std::optional<std::string>& key) {
    if (!appId || !key || key->empty()) {
        return std::nullopt;
    }
    const int32_t t = static_cast<int32_t>(Platform::WallClock::Now());
    ZKLOG(" timestamp == %d", t);
    const std::string sig = md5HexDigest(*key + std::to_string(t));
    const std::optional<std::string> server = getZELKITServerUrlFromInfo();
    if (!server) {
        return std::nullopt;
    }
    return *server + "/notice/gather_data/?appid=" + *appId + "&version=" + kVersion +
           "&timestamp=" + std::to_string(t) + "&sig=" + sig +
           "&encode=1&noticeVersion=" + std::to_string(kNoticeVersion);
}

std::optional<std::string> OpenApiCommon::cryptData(const std::string& data) {
    return cryptData(data, GetBodyKey());
}

std::optional<std::string> OpenApiCommon::cryptData(const std::string& data, const std::string& key) {
    if (key.empty()) {
        return std::nullopt;
    }
    uint8_t keyBytes[16] = {};
    std::memcpy(keyBytes, key.data(), key.size() < 16 ? key.size() : 16);
    std::vector<uint8_t> out(data.size() + 20);
    uint64_t length = 0;
    std::lock_guard<std::mutex> lock(g_openApiCryptMutex);
    TeaEncryptPadded(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint32_t>(data.size()),
                     keyBytes, out.data(), &length);
    return std::string(reinterpret_cast<const char*>(out.data()), static_cast<size_t>(length));
}

std::optional<std::string> OpenApiCommon::decryptData(const std::string& data) {
    const std::string key = GetBodyKey();
    uint8_t keyBytes[16] = {};
    std::memcpy(keyBytes, key.data(), key.size() < 16 ? key.size() : 16);
    std::string out(data.size(), '\0');
    int32_t length = static_cast<int32_t>(data.size());
    if (data.size() > 0x7FFFFFFF ||
        !TeaDecryptPadded(reinterpret_cast<const uint8_t*>(data.data()), static_cast<uint32_t>(data.size()),
                          keyBytes, reinterpret_cast<uint8_t*>(out.data()), &length)) {
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(length));
    return out;
}

std::string OpenApiCommon::getPlatStrByType(int platform) {
    switch (platform) {
    case 0:
        ZKLOG(" 没有登录");
        return "";
    case 2:
        return "2";
    case 5:
        return "3";
    default:
        return "1";
    }
}

void OpenApiCommon::SetBodyKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(OpenApiState().mutex);
    OpenApiState().bodyKey = key;
}

namespace {

std::string OpenApiKeySetting(const std::optional<std::string>& set, const char* infoKey,
                              const char* fallback) {
    if (set) {
        return *set;
    }
    return Platform::AppInfo::GetInstance().GetValue(infoKey, fallback);
}

} // namespace

std::string OpenApiCommon::GetBodyKey() {
    std::lock_guard<std::mutex> lock(OpenApiState().mutex);
    return OpenApiKeySetting(OpenApiState().bodyKey, kBodyKeyInfoKey, kDefaultBodyKey);
}

void OpenApiCommon::SetNoticeKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(OpenApiState().mutex);
    OpenApiState().noticeKey = key;
}

std::string OpenApiCommon::GetNoticeKey() {
    std::lock_guard<std::mutex> lock(OpenApiState().mutex);
    return OpenApiKeySetting(OpenApiState().noticeKey, kNoticeKeyInfoKey, kDefaultNoticeKey);
}

void OpenApiCommon::SetServerUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(OpenApiState().mutex);
    OpenApiState().serverUrl = url;
}

std::string OpenApiCommon::GetServerUrl() {
    std::lock_guard<std::mutex> lock(OpenApiState().mutex);
    return OpenApiState().serverUrl;
}

void OpenApiCommon::ResetInstance() {
    std::lock_guard<std::mutex> lock(OpenApiState().mutex);
    OpenApiState().bodyKey.reset();
    OpenApiState().noticeKey.reset();
    OpenApiState().serverUrl = kDefaultServerUrl;
}
