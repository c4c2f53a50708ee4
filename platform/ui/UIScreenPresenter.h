#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIScreenWindow.h"

#include <memory>
#include <vector>

namespace Platform {

class UIView;
class UIViewController;

// Shows what a controller presents on the screen: a layer over the game with the presented view's picture,
// stacked where the view lies in its window (over what the window held before it, so over one still
// sliding down as it comes), taking the touches that land on it, from the presentation until the end of
// the dismissal (a slide down included; presented again meanwhile, the one going down is left to its
// window's layer). The web pages in the presented tree ride with the layer. Main thread.
class UIScreenPresenter {
public:
    explicit UIScreenPresenter(UIViewController& presenter);
    ~UIScreenPresenter();
    UIScreenPresenter(const UIScreenPresenter&) = delete;
    UIScreenPresenter& operator=(const UIScreenPresenter&) = delete;

    // The layer of the controller presented now; null when none is.
    UIScreenWindow* GetWindow() const { return m_window.get(); }

private:
    void Presented(const std::shared_ptr<UIViewController>& controller, bool shown);

    UIViewController& m_presenter;
    std::shared_ptr<UIView> m_view;
    std::unique_ptr<UIScreenWindow> m_window;
};

} // namespace Platform
