#include "platform/ui/UIViewController.h"

#include "platform/ui/ScreenFacts.h"

namespace Platform {

const std::shared_ptr<UIView>& UIViewController::view() {
    if (m_view == nullptr) {
        loadView();
        if (m_view == nullptr) {
            m_view = std::make_shared<UIView>();
        }
    }
    return m_view;
}

void UIViewController::loadView() {
    const ScreenFacts& screen = ScreenFacts::GetInstance();
    m_view = std::make_shared<UIView>(CGRect(0.0, 0.0, screen.GetWidth(), screen.GetHeight()));
}

} // namespace Platform
