#pragma once

#include "platform/ui/UIGeometry.h"

#include <memory>
#include <vector>

namespace Platform::Kit {

class UIWindow;

// What the SDK views ask of the application: its delegate's window (over the game), the key window, the
// windows made visible, the status bar's orientation and rotation time, the device kind and the system
// version. Tests set the orientation and the facts. Main thread only.
class UIApplication {
public:
    // Interface orientations: 1 portrait, 2 upside down, 3 landscape right, 4 landscape left.
    static constexpr long kDefaultOrientation = 1;
    static constexpr double kDefaultSystemVersion = 9.0;
    static constexpr double kStatusBarRotationSeconds = 0.4;
    static constexpr const char* kDidChangeStatusBarOrientationNotification =
        "UIApplicationDidChangeStatusBarOrientationNotification";

    static UIApplication& GetInstance();
    // Tests only: no windows, portrait, the defaults above.
    static void ResetInstance();

    // The delegate's window, made on first use over the whole screen (ScreenFacts).
    std::shared_ptr<UIWindow> GetDelegateWindow();
    void SetDelegateWindow(std::shared_ptr<UIWindow> window);
    std::shared_ptr<UIWindow> GetKeyWindow() const { return m_keyWindow.lock(); }
    void SetKeyWindow(const std::shared_ptr<UIWindow>& window);
    // Every window made key at some time and still alive, lowest level first (in order of making within a
    // level).
    std::vector<std::shared_ptr<UIWindow>> GetWindows() const;

    long GetStatusBarOrientation() const { return m_orientation; }
    void SetStatusBarOrientation(long orientation) { m_orientation = orientation; }
    double GetStatusBarOrientationAnimationDuration() const { return kStatusBarRotationSeconds; }
    // 0 phone, 1 tablet.
    int GetUserInterfaceIdiom() const { return m_idiom; }
    void SetUserInterfaceIdiom(int idiom) { m_idiom = idiom; }
    double GetSystemVersion() const { return m_systemVersion; }
    void SetSystemVersion(double version) { m_systemVersion = version; }
    // The main screen's bounds (ScreenFacts), as the system reports them at this moment: from version 8.0 on
    // they follow the interface orientation.
    CGRect GetScreenBounds() const;

private:
    UIApplication() = default;

    std::shared_ptr<UIWindow> m_delegateWindow;
    std::weak_ptr<UIWindow> m_keyWindow;
    std::vector<std::weak_ptr<UIWindow>> m_windows;
    long m_orientation = kDefaultOrientation;
    int m_idiom = 0;
    double m_systemVersion = kDefaultSystemVersion;
};

} // namespace Platform::Kit
