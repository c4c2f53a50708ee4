#pragma once

#include "platform/foundation/PlistValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The small class operations the messenger-B SDK stands on: platform checks (cached on first use), the
// property-list coding of pasteboard contents, the URL schemes of the messenger app and of the host, and the
// probes of installed apps. URLs are their absolute text; a text the platform's URL parser refuses is absent.
class MoorloApiUtil {
public:
    static constexpr const char* kMoorloUrlFormatPrefix = "moorvin://app/";
    static constexpr const char* kSupportProbeUrl = "moorlo://";
    static constexpr const char* kPlatformMark = "platformId=moorlo";
    static constexpr const char* kSdkInfoPasteboardName = "moorlo_sdk_infomation";
    static constexpr const char* kContentType = "content";

    static bool isiOS7plus();
    static bool is2xScreen();

    // Binary or XML; none for absent or undecodable bytes.
    static std::optional<Platform::PlistValue> propertyListFromData(const std::optional<std::string>& data);
    static std::optional<Platform::PlistValue> propertyListFromData(const std::uint8_t* data,
                                                                    std::size_t size);
    // The binary format; none for an absent list.
    static std::optional<std::string> dataFromPropertyList(const std::optional<Platform::PlistValue>& list);

    static std::optional<std::string> getMoorloUrl(const std::optional<std::string>& appId);
    static std::optional<std::string> getMoorloUrl(const std::optional<std::string>& appId,
                                                   const std::optional<std::string>& extraUrl);
    static std::optional<std::string> getAppUrl(const std::optional<std::string>& appId);
    static bool isAppOpenUrl(const std::optional<std::string>& url, const std::optional<std::string>& appId);
    static bool isAppInstalledWithCatchException(const std::optional<std::string>& appId);
    static bool isAppInstalledWithoutCatchException(const std::optional<std::string>& appId);
    static bool launchApp(const std::optional<std::string>& appId);
    static std::optional<std::string> getAppUrlWithPlatformId(const std::optional<std::string>& appId);
    static std::optional<std::string> getAppUrlWithPlatformId(const std::optional<std::string>& appId,
                                                              const std::optional<std::string>& otherArgs);
    static bool isMWAppSupportApi();
    static std::optional<std::string> _internal_getSDKVersion();
    static std::string getSDKVersion();

    // Whether the platform can open / opens the URL text (through the app-URL layer).
    static bool canOpenURL(const std::string& url);
    static bool openURL(const std::string& url);

    // Length in UTF-16 code units, as the text limits count: characters outside the BMP count two.
    static std::size_t utf16Length(const std::string& text);
    // The integer at the start of a text (spaces, a sign, digits), 0 when there is none, clamped to 32 bits.
    static std::int32_t intValue(const std::string& text);

    // Tests only: stands in for the URL layer's can-open answer (a hook may throw, as the platform may).
    using CanOpenHook = std::function<bool(const std::string& url)>;
    static void SetCanOpenHook(CanOpenHook hook);
    // Tests only: the two caches back to unread, no hook.
    static void ResetInstance();
};
