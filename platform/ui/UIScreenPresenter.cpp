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
        // A click on the layer may be what dismisses it: the layer goes once the click is over.
        std::shared_ptr<UIScreenWindow> retired(std::move(m_window));
        retired->Hide();
        MainQueue::GetInstance().Post([retired] {});
    }
    m_view.reset();
    // A view shown by a layer of its own (a web page's) needs no other.
    if (shown && controller != nullptr && !UIScreenWindow::HasOwnWindow(*controller->view())) {
        m_view = controller->view();
        m_window = std::make_unique<UIScreenWindow>(m_view);
        m_window->Show();
    }
}

} // namespace Platform
