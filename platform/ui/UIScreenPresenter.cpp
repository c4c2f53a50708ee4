#include "platform/ui/UIScreenPresenter.h"

#include "platform/foundation/MainQueue.h"

#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"

#include <vector>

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

void UIScreenPresenter::PlaceOverlays() {
    const bool shown = m_view != nullptr && m_window != nullptr && m_window->IsShown();
    m_overlays.Place(shown ? std::vector<UIView*>{m_view.get()} : std::vector<UIView*>{},
                     shown ? m_view->FrameInRoot() : CGRect());
}

} // namespace Platform
