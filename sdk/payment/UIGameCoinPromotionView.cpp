#include "sdk/payment/UIGameCoinPromotionView.h"

#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/UIGameCoinPromotionItemView.h"
#include "sdk/payment/UIListView.h"

// The panel's least form: header texts and the list of items; its look is the page's own.

std::shared_ptr<UIGameCoinPromotionView> UIGameCoinPromotionView::create(long orientation) {
    return std::make_shared<UIGameCoinPromotionView>(orientation);
}

UIGameCoinPromotionView::UIGameCoinPromotionView(long orientation) : m_orientation(orientation) {
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    setFrame({0.0, 0.0, screen.GetWidth(), screen.GetHeight()});
    m_list = std::make_shared<UIListView>(Platform::CGRect(0.0, 0.0, screen.GetWidth(), screen.GetHeight()));
    addSubview(m_list);
}

void UIGameCoinPromotionView::update() {
    if (m_datasource == nullptr) {
        return;
    }
    m_title = "购买" + m_datasource->produceName();
    m_message = m_datasource->promotionMessege().value_or(std::string());
    m_list->setDelegate(this);
    m_list->removeAllItems();
    m_items.clear();
    const std::uint64_t count = m_datasource->productCount();
    for (std::uint64_t i = 0; i < count; ++i) {
        const GameProductModel* product = m_datasource->gameProductModelAtIndex(i);
        if (product == nullptr) {
            continue;
        }
        auto item = UIGameCoinPromotionItemView::create(m_datasource->gameCoinIcon(), m_orientation);
        item->setFrame({0.0, 0.0, frame().size.width, 50.0});
        item->setCoinCount(product->coinCount, product->exCoinCount);
        item->setRealCurrencyPrice(product->price);
        item->setSendExt(product->sendExt);
        std::vector<std::string> gifts;
        for (const MpGoodsInfo& gift : product->gamePropertiesPresented) {
            gifts.push_back(gift.Name + "×" + gift.GoodsNumber);
        }
        item->setTag(static_cast<long>(i));
        m_list->addItem(item);
        item->setGameProperty(gifts);
        m_items.push_back(item);
    }
}

void UIGameCoinPromotionView::listView(UIListView& /*list*/, std::uint64_t index) {
    if (m_delegate != nullptr) {
        m_delegate->onRequestPay(index);
    }
}
