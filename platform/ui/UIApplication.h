#pragma once

#include "platform/ui/UIGeometry.h"

#include <memory>
#include <vector>

namespace Platform {

class UIWindow;

// What the SDK views ask of the application: its delegate's window (over the game), the windows made
// visible, the status bar's orientation and rotation time, the device kind and the system
// version. The windows are UIWindow's; tests set the orientation and the facts. Main thread only.
class UIApplication {
public:
    // Interface orientations: 1 portrait, 2 upside down, 3 landscape right, 4 landscape left.
    static constexpr long kDefaultOrientation = 1;
    static constexpr double kStatusBarRotationSeconds = 0.4;
    static constexpr const char* kDidChangeStatusBarOrientationNotification =
        "UIApplicationDidChangeStatusBarOrientationNotification";

    static UIApplication& GetInstance();
    // Tests only: portrait, the defaults above, and no window listed (UIWindow::ResetInstance).
    static void ResetInstance();

    // The delegate's window (UIWindow::GetDelegateWindow).
    std::shared_ptr<UIWindow> GetDelegateWindow() const;
    // The windows made visible and held by shared owners, lowest level first (in order of showing within a
    // level).
    std::vector<std::shared_ptr<UIWindow>> GetWindows() const;

    long GetStatusBarOrientation() const { return m_orientation; }
    // A change posts kDidChangeStatusBarOrientationNotification.
    void SetStatusBarOrientation(long orientation);
    // The desktop's window is the screen, and its shape is the interface's orientation: landscape right (3)
    // while it is wider than high, portrait (1) otherwise.
    void FollowWindowShape(double width, double height);
    // How far the interface is turned from the screen as ScreenFacts keeps it, for the views that turn
    // themselves to it: the status bar's orientation while the screen is kept upright (a phone held turned),
    // portrait (1) while a landscape interface's screen is kept wide already (the desktop's window, which
    // never turns).
    long GetScreenTurnOrientation() const;
    double GetStatusBarOrientationAnimationDuration() const { return kStatusBarRotationSeconds; }
    // 0 phone, 1 tablet.
    int GetUserInterfaceIdiom() const { return m_idiom; }
    void SetUserInterfaceIdiom(int idiom) { m_idiom = idiom; }
    // The system version's leading number, from AppInfo (ScreenFacts::GetSystemVersionNumber).
    double GetSystemVersion() const;
    // The main screen's bounds (ScreenFacts), as the system reports them at this moment: from version 8.0 on
    // they follow the interface orientation (a landscape interface's are wider than high).
    CGRect GetScreenBounds() const;

private:
    UIApplication() = default;

    long m_orientation = kDefaultOrientation;
    int m_idiom = 0;
};

} // namespace Platform
