#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class UIImage;
class UIViewController;
} // namespace Platform

// Holds the completion of the one alert shown the older way: a new alert's completion replaces it, any
// button runs it once and clears it.
class AlertViewDelegater {
public:
    void setBlock(std::function<void()> block) { m_block = std::move(block); }
    bool hasBlock() const { return static_cast<bool>(m_block); }
    void alertViewClickedButtonAtIndex(int buttonIndex);

private:
    std::function<void()> m_block;
};

// The payment SDK's shared class operations: device identifiers in the keychain, device facts, settings
// file paths, MD5, images of the SDK's bundle, alerts and the small view helpers of its screens.
class CommonUtility {
public:
    using AlertPresenter = std::function<void(const std::string& title, const std::string& message,
                                              const std::string& button, std::function<void()> completion)>;
    static constexpr const char* kBundleName = "CorraIAPSDK.bundle";
    static constexpr const char* kVendorIdFileName = ".identifierForVendor";

    // Alerts go through a presenter, by default the platform's native alert; tests install a driver that
    // records them and presses their button. An empty presenter restores the native alert.
    static void SetAlertPresenter(AlertPresenter presenter);
    // One-button alert: an empty button title becomes "确认"; the controller is the given one or the
    // session's parent. With a controller on system 8.0 and later the alert runs its own completion;
    // otherwise the process-wide delegater runs only the newest alert's completion.
    static void showAlert(const std::string& title, const std::string& message, const std::string& button,
                          std::function<void()> completion = {},
                          Platform::UIViewController* onViewController = nullptr);
    // Tests only: no delegater, native alerts.
    static void ResetInstance();

    // Keychain device identifiers, five items "%@.%@.%d" (service, tag, 0..4) each, written once.
    static void registerInitVid();
    static void registerUid();
    static void registerAppUid();
    // Writes one identifier unless item 0 of its tag holds data; nothing when the store cannot be opened.
    // An empty group is the program's own.
    static void findService(const std::string& service, const std::string& tag, const std::string& uuid,
                            const std::string& group);
    // The five groups joined by "-" when all are present and non-empty, else "".
    static std::string readUID(const std::string& service, const std::string& tag, const std::string& group);
    // The shared group of "did": "<bundle seed id>.<shared group name>".
    static std::string sharedGroup();
    // False exactly when the shared group's store works and holds no "did".
    static bool checkGUIDService();
    // Upper-case UUID text.
    static std::string createGUID();
    // The part of the bundle seed item's access group before its first "."; "" when the keychain refuses.
    static std::string bundleSeedID();

    // A random UUID kept per install (owner-only, in the Library folder) on system 6.0 and later.
    static std::optional<std::string> vendorString();
    // The hardware model (uname's machine).
    static std::string platform();
    // "en0"'s link-level address "xx-xx-xx-xx-xx-xx", or one of four failure texts (each logged).
    static std::string getMacAddress();
    static bool isPeltaInstalled();
    static bool isMoorloInstalled();
    // MD5 of the text's bytes up to the first NUL, 32 upper-case hex digits.
    static std::string md5(const std::string& text);

    // "RZ<name>Info.plist" in the Library folder.
    static std::string filePath(const std::string& name);
    // Removes the "Cfg" and "NewKey" files of that name from the Documents folder; errors are ignored.
    static void deleteOldCfgFiles();
    // Registers the "UserAgent" default when the text is not empty.
    static void registerUserAgent(const std::string& userAgent);
    // The SDK's resource bundle folder beside the program.
    static std::string frameworkBundle();
    // "<name>.png" of the bundle, read each time; nothing when missing or unreadable.
    static std::shared_ptr<const Platform::UIImage> imageNamed(const std::string& name);

    static Platform::UIView* getSubview(const Platform::UIView* view, long tag);
    static Platform::UIColor getColorFromRed(unsigned red, unsigned green, unsigned blue, unsigned alpha);
    // True when the system version is above 7.9.
    static bool ignoreOrientation();
    static Platform::CGSize getSystemScreenMetrics(long orientation);
    static Platform::CGSize getSizeRatio(long orientation);
    static Platform::CGSize getSizeDiff(long orientation);
    static bool isRetinaDisplay();
    static Platform::CGAffineTransform transformForOrientation(long orientation);
    static Platform::CGAffineTransform transformForCurrentOrientation();
    static double rotateAngleFromOrientation(long from, long to);
    // The size of the text within `size`, the last visible line truncated (the mode is not used from 7.0).
    static Platform::CGSize sizeWithText(const std::string& text, const Platform::UIFont& font,
                                         const Platform::CGSize& size, Platform::NSLineBreakMode mode);
    static Platform::CGSize sizeWithText(const std::string& text, const Platform::UIFont& font);
    // A zero-frame view taking touches: the colour below 7.0, a translucent white bar from 7.0.
    static std::shared_ptr<Platform::UIView> blurViewWithColor(const Platform::UIColor& color);

    // The picture of the application's windows at the screen's bounds and scale.
    static std::shared_ptr<const Platform::UIImage> getScreenShotsImage(long orientation);
    // The image without the status bar strip at its top.
    static std::shared_ptr<const Platform::UIImage>
    getSubImage(const std::shared_ptr<const Platform::UIImage>& image, long orientation);
    // A dimmed picture of the screen behind the controller's view.
    static void setTransparentBackground(Platform::UIViewController& controller, double alpha,
                                         long orientation);
};
