#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIOverlayPlacer.h"
#include "platform/ui/UIScreenWindow.h"

#include <memory>
#include <vector>

namespace Platform {

class UIView;
class UIViewController;

// Shows what a controller presents on the desktop: a borderless window over the game window with the
// presented view's picture, taking clicks as taps, from the presentation until the dismissal. The overlay
// views in the presented tree (web pages) are placed over the picture after each paint and taken off screen
// when they leave the tree, are hidden, or lie outside the window. Main thread.
class UIScreenPresenter {
public:
    explicit UIScreenPresenter(UIViewController& presenter);
    ~UIScreenPresenter();
    UIScreenPresenter(const UIScreenPresenter&) = delete;
    UIScreenPresenter& operator=(const UIScreenPresenter&) = delete;

    // The window of the controller presented now; null when none is.
    UIScreenWindow* GetWindow() const { return m_window.get(); }
    // Places the overlays now (the window does so after each paint).
    void PlaceOverlays();

private:
    void Presented(const std::shared_ptr<UIViewController>& controller, bool shown);

    UIViewController& m_presenter;
    std::shared_ptr<UIView> m_view;
    std::unique_ptr<UIScreenWindow> m_window;
    UIOverlayPlacer m_overlays;
};

} // namespace Platform
