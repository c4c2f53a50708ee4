/*
 * Answers questions about the application's windows, orientation and screen by combining its own
 * orientation value with UIWindow's lists and ScreenFacts. Changes of orientation go through
 * SetStatusBarOrientation, which notifies observers.
 */
#include "platform/ui/UIApplication.h"

#include "platform/foundation/NotificationCenter.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>

namespace Platform {

namespace {

// Yields null for a window that no shared_ptr owns any longer, which GetWindows then leaves out.
std::shared_ptr<UIWindow> SharedWindow(UIWindow* window) {
    return window != nullptr ? std::static_pointer_cast<UIWindow>(window->weak_from_this().lock()) : nullptr;
}

} // namespace

UIApplication& UIApplication::GetInstance() {
    static UIApplication application;
    return application;
}

void UIApplication::ResetInstance() {
    GetInstance() = UIApplication();
    UIWindow::ResetInstance();
}

std::shared_ptr<UIWindow> UIApplication::GetDelegateWindow() const {
    return SharedWindow(UIWindow::GetDelegateWindow());
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::GetWindows() const {
    std::vector<std::shared_ptr<UIWindow>> windows;
    for (UIWindow* listed : UIWindow::GetWindows()) {
        if (std::shared_ptr<UIWindow> window = SharedWindow(listed)) {
            windows.push_back(std::move(window));
        }
    }
    // Lowest level first; the stable sort keeps windows of equal level in their listed order.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    return windows;
}

void UIApplication::SetStatusBarOrientation(long orientation) {
    if (orientation == m_orientation) {
        return;
    }
    // Stored before posting, so observers already read the new value.
    m_orientation = orientation;
    NotificationCenter::GetDefault().Post(kDidChangeStatusBarOrientationNotification, {});
}

void UIApplication::FollowWindowShape(double width, double height) {
    if (width > 0.0 && height > 0.0) {
        // 800 by 600 gives 3; a square window counts as upright and gives 1.
        SetStatusBarOrientation(width > height ? 3 : 1);
    }
}

long UIApplication::GetScreenTurnOrientation() const {
    const ScreenFacts& screen = ScreenFacts::GetInstance();
    const bool landscape = m_orientation == 3 || m_orientation == 4;
    // A screen already wider than high needs no further turn, so it reports 1 even though the
    // status bar says landscape.
    return landscape && screen.GetWidth() > screen.GetHeight() ? 1 : m_orientation;
}

double UIApplication::GetSystemVersion() const {
    return ScreenFacts::GetInstance().GetSystemVersionNumber();
}

CGRect UIApplication::GetScreenBounds() const {
    const ScreenFacts& screen = ScreenFacts::GetInstance();
    const bool landscape = m_orientation == 3 || m_orientation == 4;
    // The screen may be kept as the device holds it upright (a phone) or as it is turned already (the
    // desktop's window).
    if (GetSystemVersion() >= 8.0 && landscape && screen.GetWidth() < screen.GetHeight()) {
        return {0, 0, screen.GetHeight(), screen.GetWidth()};
    }
    return {0, 0, screen.GetWidth(), screen.GetHeight()};
}

} // namespace Platform
