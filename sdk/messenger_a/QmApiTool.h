#pragma once

#include "sdk/messenger_a/QuenmarRequest.h"

#include <cstdint>
#include <optional>
#include <string>

// Small tools of the messenger-A SDK: the common request parameters, the device name, the browser-login token
// scramble and the application-information questions the kits ask.
class QmApiTool {
public:
    static constexpr const char* kSdkVersion = "2.51";

    // "sdkv", "sdkp", "status_os", "status_machine", "status_version".
    static QuenmarParams SDKInfo();
    static std::string QMOSDKdeviceMachine();
    static std::optional<std::string> GetURLWithParam(const std::optional<std::string>& base,
                                                      const QuenmarParams& params);

    // A fresh key of 2 to 16 lower-case hex digits (an even count), from the system's random source.
    static std::string random16Str();
    static std::optional<std::string> encryAccessToken(const std::optional<std::string>& text,
                                                       const std::string& key);
    static std::optional<std::string> decodeAccessToken(const std::optional<std::string>& text,
                                                        const std::string& key);
    static int NSString16toNSNumber(const std::string& pair);

    // Whether the application declares exactly this URL scheme.
    static bool isRegistSchemeInfoPlistFile(const std::optional<std::string>& scheme);
    // The entry of the application's "quenmarSDKResource" information (key "quenmarSDKResource.<entry>").
    static std::optional<std::string> getAppDefinePath(const std::string& entry);

    // Tests only: the random source (returns one 32-bit number per call); null restores getrandom.
    static void SetRandomSourceForTesting(std::uint32_t (*source)());
};
