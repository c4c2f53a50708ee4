#include "platform/ui/UIScreenPresenter.h"

#include "platform/foundation/MainQueue.h"

#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

#include <algorithm>

namespace Platform {

UIScreenPresenter::UIScreenPresenter(UIViewController& presenter) : m_presenter(presenter) {
    m_presenter.setPresentationHook([this](const std::shared_ptr<UIViewController>& controller, bool shown) {
        Presented(controller, shown);
    });
    if (m_presenter.presentedViewController() != nullptr) {
        Presented(m_presenter.presentedViewController(), true);
    }
}

UIScreenPresenter::~UIScreenPresenter() {
    m_presenter.setPresentationHook(nullptr);
    Presented(nullptr, false);
}

void UIScreenPresenter::Presented(const std::shared_ptr<UIViewController>& controller, bool shown) {
    if (m_window != nullptr) {
        // A click on the window may be what dismisses it: the window goes once the click is over.
        std::shared_ptr<UIScreenWindow> retired(std::move(m_window));
        retired->SetPaintListener(nullptr);
        retired->Hide();
        MainQueue::GetInstance().Post([retired] {});
    }
    m_view.reset();
    if (shown && controller != nullptr) {
        m_view = controller->view();
        m_window = std::make_unique<UIScreenWindow>(m_view);
        // The picture's window first, so that the pages' windows map above it.
        m_window->SetPaintListener([this] { PlaceOverlays(); });
        m_window->Show();
        return;
    }
    PlaceOverlays();
}

void UIScreenPresenter::CollectOverlays(UIView& view, const CGRect& area, bool visible,
                                        std::vector<std::shared_ptr<UIView>>& seen) {
    const bool here = visible && !view.isHidden() && view.alpha() > 0.0;
    if (auto* overlay = dynamic_cast<UIOverlayView*>(&view)) {
        const CGRect frame = view.FrameInRoot();
        const bool inside = frame.origin.x < area.origin.x + area.size.width &&
                            frame.origin.x + frame.size.width > area.origin.x &&
                            frame.origin.y < area.origin.y + area.size.height &&
                            frame.origin.y + frame.size.height > area.origin.y;
        overlay->Place(frame, here && inside);
        seen.push_back(view.shared_from_this());
    }
    for (const std::shared_ptr<UIView>& subview : view.subviews()) {
        CollectOverlays(*subview, area, here, seen);
    }
}

void UIScreenPresenter::PlaceOverlays() {
    std::vector<std::shared_ptr<UIView>> seen;
    if (m_view != nullptr && m_window != nullptr && m_window->IsShown()) {
        CollectOverlays(*m_view, m_view->FrameInRoot(), true, seen);
    }
    // What was placed before and is not in the tree any more goes off screen.
    for (const std::weak_ptr<UIView>& weak : m_placed) {
        const std::shared_ptr<UIView> view = weak.lock();
        if (view != nullptr && std::find(seen.begin(), seen.end(), view) == seen.end()) {
            static_cast<UIOverlayView&>(*view).Place(view->FrameInRoot(), false);
        }
    }
    m_placed.assign(seen.begin(), seen.end());
}

} // namespace Platform
