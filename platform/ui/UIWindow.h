#pragma once

#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// Window levels: windows of a higher level lie above the others; of one level, the one listed later lies
// above.
inline constexpr double kUIWindowLevelNormal = 0.0;
inline constexpr double kUIWindowLevelStatusBar = 1000.0;
inline constexpr double kUIWindowLevelAlert = 2000.0;

// The order windows are listed and layers shown in: each takes the next number as it comes up.
std::uint64_t NextShowingSerial();

// A window: the root of a view tree on the main screen. The application's windows are listed in the order
// they were made visible; the picture of the screen draws them by level, then in that order. The key window
// is the one made key last (while it is listed). Main thread only.
class UIWindow : public UIView {
public:
    using UIView::UIView;
    ~UIWindow() override;

    // Adds the window to the application's list (once), makes it the key window and shows it.
    void makeKeyAndVisible();
    // Takes it out of the list (and of the key place).
    void resignVisible();
    bool isKeyWindow() const { return GetKeyWindow() == this; }
    // The window's description text, "<ClassName: ...>" (the system's own windows name their class there).
    const std::string& description() const { return m_description; }
    void setDescription(std::string description) { m_description = std::move(description); }
    double windowLevel() const { return m_level; }
    void setWindowLevel(double level) { m_level = level; }
    // When the window was listed (NextShowingSerial), so those of one level stack in that order; 0 for
    // the delegate window made on first use, under the others, and for one never listed.
    std::uint64_t listedSerial() const { return m_listedSerial; }
    const std::shared_ptr<class UIViewController>& rootViewController() const { return m_root; }
    // The controller's view becomes the window's only subview, filling it at any size (flexible width and
    // height).
    void setRootViewController(std::shared_ptr<class UIViewController> controller);

    // The application's visible windows, oldest first.
    static std::vector<UIWindow*> GetWindows();
    static UIWindow* GetKeyWindow();
    // The application delegate's window, under everything the SDKs put up: the one set (the shell's), else
    // one made on first use over the screen's bounds, listed at the normal level.
    static UIWindow* GetDelegateWindow();
    static void SetDelegateWindow(std::shared_ptr<UIWindow> window);
    // The main screen takes a new size in points (on the desktop: the game's window was resized). The
    // listed windows, the delegate window and the trees of `others` (views over the screen no window holds)
    // follow: one that covered the old screen covers the new one, as the system sizes its windows; below
    // them every view follows its autoresizing mask, and one that lay over all of its superview where no
    // mask carries it (it has none, or its superview resizes none by them) lies over all of it still; the
    // subviews of every view that changed size lay out again, so what centres itself on the screen does so
    // on the new one. The interface turns with the screen's shape (UIApplication::FollowWindowShape).
    static void SetScreenSize(double width, double height, const std::vector<UIView*>& others = {});
    // Tests only: no window listed, no key or delegate window.
    static void ResetInstance();

private:
    std::shared_ptr<class UIViewController> m_root;
    double m_level = kUIWindowLevelNormal;
    std::uint64_t m_listedSerial = 0;
    std::string m_description = "<UIWindow>";
};

// Paints view trees (UIViewPainter), each at its frame in the picture's points, into an RGBA picture of
// `size` points at `scale` pixels per point. Nothing for an empty or oversized picture.
std::optional<UIImage> RenderViews(const std::vector<const UIView*>& roots, const CGSize& size, double scale);
// The picture of the screen: every listed window at the main screen's bounds and scale, by level.
std::optional<UIImage> RenderScreen();

} // namespace Platform
