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
// (tags 100 to 119) are made.
class UIResultView : public Platform::UIView {
public:
    static constexpr std::size_t kMaxGiftLabels = 20;
    static constexpr long kGiftLabelTag = 100;

    UIResultView(const Platform::CGRect& frame, std::shared_ptr<PayGoodsResovle> goods,
                 const GameProductModel& product, long orientation);

    void setDelegate(UIResultViewDelegate* delegate) { m_delegate = delegate; }
    void setProduct(const GameProductModel& product) { m_product = product; }
    void setRe(std::shared_ptr<PayGoodsResovle> goods) { m_goods = std::move(goods); }
    const std::optional<std::vector<MpGoodsInfo>>& gifts() const { return m_gifts; }
    const std::optional<MpGoodsInfo>& sendCoin() const { return m_sendCoin; }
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
    std::shared_ptr<PayGoodsResovle> m_goods;
    GameProductModel m_product;
    long m_orientation;
    UIResultViewDelegate* m_delegate = nullptr;
    std::optional<std::vector<MpGoodsInfo>> m_gifts;
    std::optional<MpGoodsInfo> m_sendCoin;
    std::size_t m_propCnt = 0;
};
