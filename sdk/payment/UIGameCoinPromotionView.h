#pragma once

#include "platform/ui/UIView.h"
#include "sdk/payment/PayRecords.h"
#include "sdk/payment/UIListView.h"
#include "sdk/payment/UIPayHeaderView.h"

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

// The promotion panel: a card (tag 1) holding the header (tag 2: "购买" + the coin name, a close button,
// the promotion message) above the list of coin packages (tag 3), sized and centred by orientation.
class UIGameCoinPromotionView : public Platform::UIView,
                                public UIListViewDeleate,
                                public UIListViewDataSource,
                                public UIPayHeaderViewDelegate {
public:
    static constexpr long kTagContainer = 1;
    static constexpr long kTagHeader = 2;
    static constexpr long kTagList = 3;
    static constexpr double kSeparator = 10.0;
    static constexpr const char* kCloseImageName = "kavobill_iconclose";

    // initWithOrientation:
    static std::shared_ptr<UIGameCoinPromotionView> create(long orientation);
    explicit UIGameCoinPromotionView(long orientation);

    void setDelegate(UIGameCoinPromotionViewDelegate* delegate) { m_delegate = delegate; }
    void setDatasource(UIGameCoinPromotionViewDatasource* datasource) { m_datasource = datasource; }
    UIGameCoinPromotionViewDelegate* delegate() const { return m_delegate; }
    UIGameCoinPromotionViewDatasource* datasource() const { return m_datasource; }
    long orientation() const { return m_orientation; }

    // Shows the source's message and title, remakes the list and asks for a layout.
    void update();
    void layoutSubviews() override;
    // The side padding of the card; only its width is used.
    Platform::CGSize getPaddingByOrientation() const;

    // The header's close area closes the panel.
    void onRightImgBtnTaped() override;
    // A tapped package asks the delegate to pay for it.
    void listViewOnSelectedAtIndex(UIListView& list, std::uint64_t index) override;
    double seperatorMarginWidthOfListView(UIListView& list) override;
    std::uint64_t cellCountOfListView(UIListView& list) override;
    std::shared_ptr<UIGameCoinPromotionItemView> listViewCellAtIndex(UIListView& list,
                                                                     std::uint64_t index) override;

    Platform::UIView* container() const;
    UIPayHeaderView* header() const;
    UIListView* listView() const;
    // The header's title and message as shown.
    const std::string& titleText() const;
    std::string messageText() const;
    // The list's current items.
    const std::vector<std::shared_ptr<UIGameCoinPromotionItemView>>& items() const;

private:
    void initAllSubviews();

    long m_orientation;
    UIGameCoinPromotionViewDelegate* m_delegate = nullptr;
    UIGameCoinPromotionViewDatasource* m_datasource = nullptr;
};
