#pragma once

#include "platform/ui/UIView.h"
#include "sdk/payment/PayRecords.h"
#include "sdk/payment/UIListView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIGameCoinPromotionItemView;

class UIGameCoinPromotionViewDelegate {
public:
    virtual ~UIGameCoinPromotionViewDelegate() = default;
    virtual void onRequestPay(std::uint64_t index) = 0;
    virtual void onClose() = 0;
};

class UIGameCoinPromotionViewDatasource {
public:
    virtual ~UIGameCoinPromotionViewDatasource() = default;
    virtual std::uint64_t productCount() = 0;
    virtual std::string produceName() = 0;
    virtual std::shared_ptr<const Platform::UIImage> gameCoinIcon() = 0;
    virtual const GameProductModel* gameProductModelAtIndex(std::uint64_t index) = 0;
    // Optional: nothing when the source has no message.
    virtual std::optional<std::string> promotionMessege() { return std::nullopt; }
};

// The promotion panel: a header with the promotion message and "购买" + product name, and the list of coin
// packages, one item view per product.
class UIGameCoinPromotionView : public Platform::UIView, public UIListViewDelegate {
public:
    // initWithOrientation:
    static std::shared_ptr<UIGameCoinPromotionView> create(long orientation);
    explicit UIGameCoinPromotionView(long orientation);

    void setDelegate(UIGameCoinPromotionViewDelegate* delegate) { m_delegate = delegate; }
    void setDatasource(UIGameCoinPromotionViewDatasource* datasource) { m_datasource = datasource; }
    UIGameCoinPromotionViewDelegate* delegate() const { return m_delegate; }
    UIGameCoinPromotionViewDatasource* datasource() const { return m_datasource; }
    long orientation() const { return m_orientation; }
    // Shows the source's message and title and remakes the list: one item per product.
    void update();
    // A tapped package asks the delegate to pay for it.
    void listView(UIListView& list, std::uint64_t index) override;
    const std::string& titleText() const { return m_title; }
    const std::string& messageText() const { return m_message; }
    const std::vector<std::shared_ptr<UIGameCoinPromotionItemView>>& items() const { return m_items; }
    const std::shared_ptr<UIListView>& listView() const { return m_list; }

private:
    long m_orientation;
    UIGameCoinPromotionViewDelegate* m_delegate = nullptr;
    UIGameCoinPromotionViewDatasource* m_datasource = nullptr;
    std::string m_title;
    std::string m_message;
    std::vector<std::shared_ptr<UIGameCoinPromotionItemView>> m_items;
    std::shared_ptr<UIListView> m_list;
};
