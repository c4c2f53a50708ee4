#pragma once

#include "platform/ui/UIScreenWindow.h"

#include <map>
#include <memory>

namespace Platform {

class UIWindow;

// Puts the application's windows on the screen. A window is up while it is not hidden, lies at the normal
// level or above and holds a visible view (the delegate's window holds the alerts and sheets, a banner has a
// window of its own); each one up is a layer over the game (UIScreenWindow), covering what its visible views
// cover where the window is shown (its own frame as presented, so a window sliding in or aside takes its
// layer along; only the part on the screen shows), painted from its tree and tapping the view under a
// touch; it stacks by the window's level and listing, where its topmost view lies among the window's
// subviews. Views shown by a layer of their own are left to it. Sync follows the windows and keeps every
// layer's picture in step: the shell calls it every frame. Main thread only.
class UIWindowScreen {
public:
    static UIWindowScreen& GetInstance();
    // Tests only: every layer of a window closed.
    static void ResetInstance();

    // Shows the windows that are up, places them again when what they cover moved, paints them again when
    // their trees changed, and takes the others off the screen.
    void Sync();
    // The layer of a window, null while it is not up.
    UIScreenWindow* GetScreenWindow(const UIWindow& window) const;

    // What the window's visible views (those without a layer of their own) cover, in the window's
    // coordinates, where they stand and where they are shown on their way there, cut to the window's bounds
    // and widened to whole points; empty when nothing is up.
    static CGRect CoveredArea(const UIWindow& window);
    // The part of `covered` (window coordinates) on the screen while the window is shown at `origin`: in the
    // screen's coordinates, whole pixels of the screen's scale; empty when none of it is on the screen.
    static CGRect ScreenArea(const CGRect& covered, const CGPoint& origin);

private:
    struct Shown;

    UIWindowScreen() = default;

    std::map<const UIWindow*, std::shared_ptr<Shown>> m_shown;
};

} // namespace Platform
