#include "sdk/payment/UIResultViewControllerLeast_h4.h"

#include "platform/ui/ScreenFacts.h"

std::shared_ptr<UIResultViewController> UIResultViewController::resultViewControllerWithGoodsResolve(
    std::shared_ptr<PayGoodsResovle> goods, const GameProductModel* product, long orientation) {
    return std::make_shared<UIResultViewController>(std::move(goods), product, orientation);
}

UIResultViewController::UIResultViewController(std::shared_ptr<PayGoodsResovle> goods,
                                               const GameProductModel* product, long orientation)
    : m_orientation(orientation) {
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    const Platform::CGRect frame{0.0, 0.0, screen.GetWidth(), screen.GetHeight()};
    view()->setBackgroundColor(Platform::UIColor::Clear());
    m_resultView = std::make_shared<UIResultView>(
        frame, std::move(goods), product != nullptr ? *product : GameProductModel{}, orientation);
    m_resultView->setDelegate(this);
    m_resultView->setTag(1);
    view()->addSubview(m_resultView);
}

void UIResultViewController::setProduct(const GameProductModel* product) {
    m_resultView->setProduct(product != nullptr ? *product : GameProductModel{});
}

void UIResultViewController::setRe(std::shared_ptr<PayGoodsResovle> goods) {
    m_resultView->setRe(std::move(goods));
}

void UIResultViewController::reload() {
    m_resultView->reload();
}

unsigned long UIResultViewController::supportedInterfaceOrientations() const {
    return m_orientation >= 1 && m_orientation <= 4 ? 1ul << m_orientation : 1ul << 1;
}

void UIResultViewController::onReturnToGame() {
    if (m_delegate != nullptr) {
        m_delegate->onReturnToGame();
    }
}

void UIResultViewController::onContinueToBuy() {
    if (m_delegate != nullptr) {
        m_delegate->onContinueToBuy();
    }
}
