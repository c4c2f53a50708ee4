#pragma once

#include "platform/ui/UIView.h"
#include "sdk/payment/PayRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class PayGoodsResovle;

class UIResultViewDelegate {
public:
    virtual ~UIResultViewDelegate() = default;
    virtual void onReturnToGame() = 0;
    virtual void onContinueToBuy() = 0;
};

// The native result page's content: what was bought and the gifts that come with it. The gift list merges
// the product's own gifts with the first-charge promotion's, the bonus coins first; at most 20 gift labels
// (tags 100 to 119) are made. Everything lies in a scroll view (tag 0) filling the page; the other tags
// are the scroll view's subviews.
class UIResultView : public Platform::UIView {
public:
    static constexpr std::size_t kMaxGiftLabels = 20;
    static constexpr long kScrollViewTag = 0;
    static constexpr long kIconTag = 1;
    static constexpr long kTitleTag = 2;
    static constexpr long kCoinLineTag = 3;
    static constexpr long kGiftTitleTag = 4;
    static constexpr long kLeftRuleTag = 5;
    static constexpr long kRightRuleTag = 6;
    static constexpr long kReturnButtonTag = 7;
    static constexpr long kContinueButtonTag = 8;
    static constexpr long kGiftLabelTag = 100;

    // No product (nullopt) shows no product line and counts no coins.
    UIResultView(const Platform::CGRect& frame, std::shared_ptr<PayGoodsResovle> goods,
                 std::optional<GameProductModel> product, long orientation);

    UIResultViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(UIResultViewDelegate* delegate) { m_delegate = delegate; }
    const std::optional<GameProductModel>& product() const { return m_product; }
    void setProduct(std::optional<GameProductModel> product) { m_product = std::move(product); }
    const std::shared_ptr<PayGoodsResovle>& re() const { return m_goods; }
    void setRe(std::shared_ptr<PayGoodsResovle> goods) { m_goods = std::move(goods); }
    long orientation() const { return m_orientation; }
    // A subview by its tag: the scroll view for 0, else the scroll view's subview; null when missing.
    Platform::UIView* PageSubview(long tag) const;
    const std::optional<std::vector<MpGoodsInfo>>& gifts() const { return m_gifts; }
    void setGifts(std::optional<std::vector<MpGoodsInfo>> gifts) { m_gifts = std::move(gifts); }
    const std::optional<MpGoodsInfo>& sendCoin() const { return m_sendCoin; }
    void setSendCoin(std::optional<MpGoodsInfo> sendCoin) { m_sendCoin = std::move(sendCoin); }
    std::size_t propCnt() const { return m_propCnt; }

    // Throws the subviews away and builds gifts and views again (after a new product and goods reply).
    void reload();
    void mixGift();
    void initAllSubviews();
    void layoutSubviews() override;
    // (120, 30) on an iPad and in landscape, (80, 30) in portrait on a phone.
    Platform::CGSize getPropLabelSize() const;
    // "<name>×<count>", a name cut to 3 units and "..." past 4 in an 80-wide label, to 5 and "..." past 6
    // otherwise (units are UTF-16 code units).
    static std::string GiftText(const MpGoodsInfo& gift, const Platform::CGSize& labelSize);
    // Where the n gift labels go below `top` in a view W wide, centred on `centerX` when alone.
    static std::vector<Platform::CGRect> GiftFrames(std::size_t count, double width, double top,
                                                    const Platform::CGSize& labelSize, double centerX);

    void returnToGame();
    void continueToBuy();

private:
    void LayoutButtons(double top) const;

    std::shared_ptr<PayGoodsResovle> m_goods;
    std::optional<GameProductModel> m_product;
    long m_orientation;
    UIResultViewDelegate* m_delegate = nullptr;
    std::optional<std::vector<MpGoodsInfo>> m_gifts;
    std::optional<MpGoodsInfo> m_sendCoin;
    std::size_t m_propCnt = 0;
};
