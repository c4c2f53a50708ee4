#include "sdk/payment/GameCoinPromotionViewController.h"

#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"

#include <limits>

std::shared_ptr<GameCoinPromotionViewController>
GameCoinPromotionViewController::gameCoinPromotionControllerWithOrientation(
    long orientation, std::shared_ptr<const Platform::UIImage> icon) {
    return std::make_shared<GameCoinPromotionViewController>(orientation, std::move(icon));
}

GameCoinPromotionViewController::GameCoinPromotionViewController(
    long orientation, std::shared_ptr<const Platform::UIImage> icon)
    : m_icon(std::move(icon)), m_orientation(orientation) {
    m_promotionView = UIGameCoinPromotionView::create(orientation);
    setView(m_promotionView);
    m_promotionView->setDelegate(this);
    m_promotionView->setDatasource(this);
}

void GameCoinPromotionViewController::loadView() {
    setView(m_promotionView);
}

void GameCoinPromotionViewController::update() {
    m_promotionView->update();
}

unsigned long GameCoinPromotionViewController::supportedInterfaceOrientations() const {
    if (m_orientation >= 1 && m_orientation <= 4) {
        return 1ul << m_orientation;
    }
    return Platform::kUIInterfaceOrientationMaskPortrait;
}

bool GameCoinPromotionViewController::shouldAutorotateToInterfaceOrientation(long orientation) const {
    return orientation == m_orientation;
}

void GameCoinPromotionViewController::onRequestPay(std::uint64_t index) {
    if (m_delegate == nullptr) {
        return;
    }
    const GameProductModel* product = gameProductModelAtIndex(index);
    if (product != nullptr && !product->productId.empty()) {
        m_delegate->onRequstPay(index);
    } else {
        m_delegate->onRequstPay(std::numeric_limits<std::uint64_t>::max());
    }
}

void GameCoinPromotionViewController::onClose() {
    if (m_delegate != nullptr) {
        m_delegate->onGameCoinPromotionViewClosed();
    }
}

std::uint64_t GameCoinPromotionViewController::productCount() {
    if (m_goodsResolve == nullptr || m_goodsResolve->produts == nullptr) {
        return 0;
    }
    return m_goodsResolve->produts->products().size();
}

std::string GameCoinPromotionViewController::produceName() {
    return m_goodsResolve != nullptr && m_goodsResolve->produts != nullptr ? m_goodsResolve->produts->name()
                                                                           : std::string();
}

std::optional<std::string> GameCoinPromotionViewController::promotionMessege() {
    if (m_goodsResolve == nullptr || m_goodsResolve->produts == nullptr) {
        return std::nullopt;
    }
    return m_goodsResolve->produts->promotionMessage();
}

std::shared_ptr<const Platform::UIImage> GameCoinPromotionViewController::gameCoinIcon() {
    return m_icon;
}

const GameProductModel* GameCoinPromotionViewController::gameProductModelAtIndex(std::uint64_t index) {
    if (index >= productCount()) {
        return nullptr;
    }
    return &m_goodsResolve->produts->products()[static_cast<std::size_t>(index)];
}
