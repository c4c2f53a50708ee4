#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The platform server's URLs, keys and signed query, MD5 in hex, the body cipher wrapper and the platform
// strings. Class operations only; nothing means "nil".
class OpenApiCommon {
public:
    static constexpr const char* kVersion = "2.3.4i";
    static constexpr const char* kUserAgent = "ios_sdk";
    static constexpr const char* kDefaultAlgorithm = "v1";
    static constexpr const char* kEncryptMarker = "zelkittea";
    static constexpr const char* kNoticeAppId = "wsbcau869374";
    static constexpr int kNoticeVersion = 190;
    static constexpr const char* kDefaultBodyKey = "pqwzpqwzpqwzpqwz";
    // The program's notice key (17 letters), which the platform server shares: it signs the notice URL.
    static constexpr const char* kDefaultNoticeKey = "kelvarinnoticekey";
    static constexpr const char* kDefaultEvcoUrl =
        "https://evco.quenmar.com/evco/ame/gac.php?returntype=html";

    // Only https URLs count: anything else is logged and gives nothing. The platform server is the one set
    // with SetServerUrl, else the Info's "ZELKIT_URL".
    static std::optional<std::string> getZELKITServerUrlFromInfo();
    static std::optional<std::string> getPushServerUrlFromInfo();
    static std::string getEVCOServerUrlFromInfo();
    static std::optional<std::string> getAppKeyByPlatform(int platform);
    static std::optional<std::string> getAppIdByPlatform(int platform);
    static std::optional<std::string> getInfoValueWithKey(const char* key);
    static std::string md5HexDigest(const std::string& text);
    static std::optional<std::string> getCommonUrlStringByUrl(const std::string& url, int platform,
                                                              const std::string& algorithm);
    static std::optional<std::string> createUrlByAction(const std::string& path, int platform);
    static std::optional<std::string> createZELKITPushUrlByAction(const std::optional<std::string>& appId,
                                                                  const std::optional<std::string>& key);
    // Enciphered with the body key; nothing for empty data.
    static std::optional<std::string> cryptData(const std::string& data);
    // A key shorter than 16 bytes is zero-padded; nothing for an empty key.
    static std::optional<std::string> cryptData(const std::string& data, const std::string& key);
    // Deciphers a reply body with the body key; nothing when it is not a whole frame.
    static std::optional<std::string> decryptData(const std::string& data);
    static std::string getPlatStrByType(int platform);

    // The Info values that name the two keys in place of the defaults above.
    static constexpr const char* kBodyKeyInfoKey = "ZELKIT_BODY_KEY";
    static constexpr const char* kNoticeKeyInfoKey = "ZELKIT_NOTICE_KEY";
    // Settings: the body key of every request and reply, and the key that signs the notice URL (an empty
    // key signs nothing and no notice query is sent). Until set, each is the Info's value, or its default.
    static void SetBodyKey(const std::string& key);
    static std::string GetBodyKey();
    static void SetNoticeKey(const std::string& key);
    static std::string GetNoticeKey();
    // The platform server's base URL (https, no trailing '/') that the app names in place of the Info's;
    // kDefaultServerUrl: the Info's.
    static constexpr const char* kDefaultServerUrl = "";
    static void SetServerUrl(const std::string& url);
    static std::string GetServerUrl();
    // The configured platform server as it stands, https or not: the set one, else the Info's.
    static std::optional<std::string> getConfiguredZELKITServerUrl();
    // Tests only: the defaults.
    static void ResetInstance();
};
