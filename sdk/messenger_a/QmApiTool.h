#pragma once

#include "sdk/messenger_a/QuenmarRequest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class UIWindow;
struct CGRect;
} // namespace Platform

// Small tools of the messenger-A SDK: the common request parameters, the device name, the browser-login token
// scramble, the application-information questions the kits ask and the one mover of the app's windows that
// every kit showing a window of its own shares.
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

    // The windows of the app that the kits move: every window made visible except the system's text-effects
    // and alert-overlay windows.
    static std::vector<std::shared_ptr<Platform::UIWindow>> ConsideredWindows();
    // Adds to `windows` every considered window wholly off the main screen (no corner of its frame on it), so
    // that a kit leaves it where it is.
    static void AddWindowsOffScreen(std::vector<std::shared_ptr<Platform::UIWindow>>& windows);
    // Every considered window not in `leave` moves right (out) or left (into the screen) by the screen's
    // width; animated, through MoveWindowAnimation (0.3 seconds, no name).
    static void MoveAllWindowOutOfScreen(const std::vector<std::shared_ptr<Platform::UIWindow>>& leave,
                                         bool animated);
    static void MoveAllWindowIntoScreen(const std::vector<std::shared_ptr<Platform::UIWindow>>& leave,
                                        bool animated);
    // One window animation of `seconds` under a name: animation 0 moves the window to `rect`, other ids run
    // empty; `completion` runs when it ends.
    static void MoveWindowAnimation(const std::shared_ptr<Platform::UIWindow>& window, int32_t animationId,
                                    const Platform::CGRect& rect, double seconds, const std::string& name,
                                    std::function<void(bool finished)> completion);

    // Tests only: the random source (returns one 32-bit number per call); null restores getrandom.
    static void SetRandomSourceForTesting(std::uint32_t (*source)());
};
