/*
 * Holds the application-wide facts and the list of windows that the kit views ask for. The list
 * and the key window are weak references, while the delegate's window is owned here, so other
 * windows live only as long as someone else holds them. GetWindows turns the list into live
 * windows sorted by level.
 */
#include "platform/ui/kit/UIApplication.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/kit/UIWindow.h"

#include <algorithm>
#include <new>

namespace Platform::Kit {

UIApplication& UIApplication::GetInstance() {
    static UIApplication application;
    return application;
}

void UIApplication::ResetInstance() {
    UIApplication& app = GetInstance();
    app.~UIApplication();
    new (&app) UIApplication();
}

std::shared_ptr<UIWindow> UIApplication::GetDelegateWindow() {
    if (!m_delegateWindow) {
        const ScreenFacts& screen = ScreenFacts::GetInstance();
        m_delegateWindow = std::make_shared<UIWindow>(CGRect(0, 0, screen.GetWidth(), screen.GetHeight()));
        m_windows.push_back(m_delegateWindow);
        // The new window becomes key only when no living window is key already.
        if (m_keyWindow.expired()) {
            m_keyWindow = m_delegateWindow;
        }
    }
    return m_delegateWindow;
}

void UIApplication::SetDelegateWindow(std::shared_ptr<UIWindow> window) {
    m_delegateWindow = std::move(window);
    if (m_delegateWindow) {
        m_windows.push_back(m_delegateWindow);
    }
}

void UIApplication::SetKeyWindow(const std::shared_ptr<UIWindow>& window) {
    m_keyWindow = window;
    const bool known = std::any_of(m_windows.begin(), m_windows.end(),
                                   [&](const std::weak_ptr<UIWindow>& w) { return w.lock() == window; });
    if (!known && window) {
        m_windows.push_back(window);
    }
}

std::vector<std::shared_ptr<UIWindow>> UIApplication::GetWindows() const {
    std::vector<std::shared_ptr<UIWindow>> windows;
    for (const auto& weak : m_windows) {
        if (auto window = weak.lock()) {
            windows.push_back(window);
        }
    }
    // The sort has to be stable: windows of equal level keep their order in the list.
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->GetWindowLevel() < b->GetWindowLevel(); });
    return windows;
}

CGRect UIApplication::GetScreenBounds() const {
    const ScreenFacts& screen = ScreenFacts::GetInstance();
    const bool landscape = m_orientation == 3 || m_orientation == 4;
    // With a 768 by 1024 screen and orientation 3, version 9.0 reports 1024 by 768 and version 7.0
    // still 768 by 1024.
    if (m_systemVersion >= 8.0 && landscape) {
        return {0, 0, screen.GetHeight(), screen.GetWidth()};
    }
    return {0, 0, screen.GetWidth(), screen.GetHeight()};
}

} // namespace Platform::Kit
