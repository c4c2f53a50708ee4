#include "sdk/payment/UIResultViewController.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/UIResultHostView.h"

std::shared_ptr<UIResultViewController> UIResultViewController::resultViewControllerWithGoodsResolve(
    std::shared_ptr<PayGoodsResovle> goods, const GameProductModel* product, long orientation) {
    return std::make_shared<UIResultViewController>(std::move(goods), product, orientation);
}

UIResultViewController::UIResultViewController(std::shared_ptr<PayGoodsResovle> goods,
                                               const GameProductModel* product, long orientation)
    : m_orientation(orientation) {
    if (product != nullptr) {
        m_product = *product;
    }
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    auto host =
        std::make_shared<UIResultHostView>(Platform::CGRect(0.0, 0.0, screen.GetWidth(), screen.GetHeight()));
    host->setBackgroundColor(Platform::UIColor::Clear());
    host->setAutoresizingMask(Platform::UIView::kFlexibleWidth | Platform::UIView::kFlexibleHeight);
    setView(host);
    m_resultView = std::make_shared<UIResultView>(ResultViewFrame(host->bounds()), std::move(goods),
                                                  m_product, m_orientation);
    m_resultView->setDelegate(this);
    m_resultView->setTag(kResultViewTag);
    host->addSubview(m_resultView);
    // Record the size the page was placed for, so a later frame from the container resizes it.
    host->layoutSubviews();
}

UIResultViewController::~UIResultViewController() {
    if (m_resultView != nullptr) {
        m_resultView->setDelegate(nullptr);
    }
}

void UIResultViewController::setProduct(const GameProductModel* product) {
    if (product == nullptr) {
        m_product.reset();
    } else {
        m_product = *product;
    }
    m_resultView->setProduct(m_product);
}

std::shared_ptr<PayGoodsResovle> UIResultViewController::re() const {
    return m_resultView->re();
}

void UIResultViewController::setRe(std::shared_ptr<PayGoodsResovle> goods) {
    m_resultView->setRe(std::move(goods));
}

void UIResultViewController::reload() {
    m_resultView->reload();
}

unsigned long UIResultViewController::supportedInterfaceOrientations() const {
    if (m_orientation >= 1 && m_orientation <= 4) {
        return 1ul << m_orientation;
    }
    return Platform::kUIInterfaceOrientationMaskPortrait;
}

bool UIResultViewController::shouldAutorotateToInterfaceOrientation(long orientation) const {
    return orientation == m_orientation;
}

Platform::CGSize UIResultViewController::getPadding() const {
    if (Platform::UIApplication::GetInstance().GetUserInterfaceIdiom() == 1) {
        return {100.0, 100.0};
    }
    const Platform::CGSize ratio = CommonUtility::getSizeRatio(m_orientation);
    return {10.0 * ratio.width, 10.0 * ratio.height};
}

Platform::CGRect UIResultViewController::ResultViewFrame(const Platform::CGRect& bounds) const {
    const Platform::CGSize pad = getPadding();
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    const bool portrait = Platform::IsPortraitOrientation(m_orientation);
    const double w = bounds.size.width;
    const double h = bounds.size.height;
    if (screen.GetSystemVersionNumber() < 7.0) {
        if (portrait) {
            return {pad.width, pad.height, w - 2.0 * pad.width, h - 2.0 * pad.height};
        }
        return {pad.width, pad.height, h - 2.0 * pad.width, w - 2.0 * pad.height};
    }
    // A hidden status bar has an empty frame.
    const bool barShown = !screen.IsStatusBarHidden();
    if (!portrait && !CommonUtility::ignoreOrientation()) {
        const double bar = barShown ? screen.GetStatusBarWidth() : 0.0;
        return {pad.width, pad.height + bar, h - 2.0 * pad.width, w - 2.0 * bar - 2.0 * pad.height};
    }
    const double bar = barShown ? screen.GetStatusBarHeight() : 0.0;
    return {pad.width, pad.height + bar, w - 2.0 * pad.width, h - 2.0 * bar - 2.0 * pad.height};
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
