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
    // A view shown by a desktop window of its own (a web page's) needs no other.
    if (shown && controller != nullptr && !UIScreenWindow::HasOwnWindow(*controller->view())) {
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
    if (!shown) {
        m_overlays.Place({}, {});
        return;
    }
    // Where the screen shows the presented view now (sliding in or out), from the origin of its tree's root.
    const UIView* top = m_view.get();
    while (top->superview() != nullptr) {
        top = top->superview();
    }
    const CGPoint origin = top->presentationFrame().origin;
    const CGRect area = m_view->PresentedFrameOnScreen();
    m_overlays.Place({m_view.get()}, area, origin);
}

} // namespace Platform
