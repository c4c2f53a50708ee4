#include "platform/ui/UIViewController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/ScreenFacts.h"

namespace Platform {

UIViewController::~UIViewController() {
    if (m_presented != nullptr) {
        m_presented->m_presenting = nullptr;
        if (m_presented->isViewLoaded()) {
            m_presented->m_view->removeFromSuperview();
        }
    }
    if (m_view != nullptr && m_view->m_controller == this) {
        m_view->m_controller = nullptr;
    }
}

const std::shared_ptr<UIView>& UIViewController::view() {
    if (m_view == nullptr) {
        loadView();
        if (m_view == nullptr) {
            m_view = std::make_shared<UIView>();
        }
        m_view->m_controller = this;
    }
    return m_view;
}

void UIViewController::setView(std::shared_ptr<UIView> view) {
    if (m_view != nullptr && m_view->m_controller == this) {
        m_view->m_controller = nullptr;
    }
    m_view = std::move(view);
    if (m_view != nullptr) {
        m_view->m_controller = this;
    }
}

void UIViewController::RunAfterTransition(bool animated, std::function<void()> completion) {
    if (!completion) {
        return;
    }
    MainQueue& queue = MainQueue::GetInstance();
    if (animated) {
        queue.PostAfter(kPresentSeconds, std::move(completion));
    } else {
        queue.Post(std::move(completion));
    }
}

bool UIViewController::presentViewController(const std::shared_ptr<UIViewController>& controller,
                                             bool animated, std::function<void()> completion) {
    if (controller == nullptr || controller.get() == this || m_presented != nullptr ||
        controller->m_presenting != nullptr) {
        return false;
    }
    m_presented = controller;
    controller->m_presenting = this;
    // Over the presenter's whole window.
    UIView* cover = view().get();
    while (cover->superview() != nullptr) {
        cover = cover->superview();
    }
    const std::shared_ptr<UIView>& presentedView = controller->view();
    presentedView->setFrame(cover->bounds());
    cover->addSubview(presentedView);
    if (m_presentationHook) {
        m_presentationHook(controller, true);
    }
    RunAfterTransition(animated, std::move(completion));
    return true;
}

bool UIViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    if (m_presented == nullptr) {
        return m_presenting != nullptr &&
               m_presenting->dismissViewControllerAnimated(animated, std::move(completion));
    }
    // Held until the view is off: this may be the last reference.
    std::shared_ptr<UIViewController> presented = std::move(m_presented);
    presented->m_presenting = nullptr;
    if (presented->isViewLoaded()) {
        presented->m_view->removeFromSuperview();
    }
    if (m_presentationHook) {
        m_presentationHook(presented, false);
    }
    RunAfterTransition(animated, std::move(completion));
    return true;
}

void UIViewController::loadView() {
    const ScreenFacts& screen = ScreenFacts::GetInstance();
    m_view = std::make_shared<UIView>(CGRect(0.0, 0.0, screen.GetWidth(), screen.GetHeight()));
}

} // namespace Platform
