#pragma once

#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UIGameCoinPromotionItemView;

// The list that holds the cells hears of their taps and size changes.
class UIGameCoinItemViewDelegate {
public:
    virtual ~UIGameCoinItemViewDelegate() = default;
    virtual void onItemViewSizeChanged(UIGameCoinPromotionItemView& item) = 0;
    virtual void onItemViewTapped(UIGameCoinPromotionItemView& item) = 0;
};

// One coin package of the promotion panel: coin image, coin count with bonus, gift icon and gift lines, the
// tier's extra label and the price box; a row in portrait, a card in landscape. Made with create (the tap
// recognisers need the shared object).
class UIGameCoinPromotionItemView : public Platform::UIView {
public:
    static constexpr long kTagCoinImage = 1;
    static constexpr long kTagGiftIcon = 2;
    static constexpr long kTagCoinCount = 3;
    static constexpr long kTagBonus = 4;
    static constexpr long kTagPrice = 5;
    static constexpr long kTagPriceBox = 6;
    static constexpr long kTagSendExt = 7;
    static constexpr long kTagBadge = 8;
    static constexpr long kTagFirstGift = 100;
    static constexpr int kGiftLabelCount = 5;
    static constexpr const char* kGiftIconName = "kavobill_iconsend";

    // initWithCoinImg:orientation:
    static std::shared_ptr<UIGameCoinPromotionItemView>
    create(std::shared_ptr<const Platform::UIImage> coinImg, long orientation);

    void setCoinCount(const std::string& coinCount, const std::string& extraCoinCount);
    void setRealCurrencyPrice(const std::string& price);
    void setSendExt(const std::string& sendExt);
    void setGameProperty(const std::vector<std::string>* gameProperties);
    void setGameProperty(const std::vector<std::string>& gameProperties) { setGameProperty(&gameProperties); }
    void setOrientation(long orientation);
    long orientation() const { return m_orientation; }

    // Label 4 or label 100 has text.
    bool hasPromotion() const;
    void setFixedWidth(double width);
    Platform::CGSize calcViewSize() const;
    void layoutSubviews() override;
    void setExpand(bool expand);
    bool getExpand() const;
    void onTapGesture();

    // "name×count" with a long name shortened to its first characters and "..."; nothing for "".
    std::string dividePropertyString(const std::string& text) const;
    // "￥" and the price in hundredths as units with two decimals; "" for an empty price.
    static std::string getRMBInYuan(const std::string& price);

    void setDelegate(UIGameCoinItemViewDelegate* delegate) { m_delegate = delegate; }
    UIGameCoinItemViewDelegate* delegate() const { return m_delegate; }
    const std::shared_ptr<const Platform::UIImage>& coinImg() const { return m_coinImg; }
    void setCoinImg(std::shared_ptr<const Platform::UIImage> image) { m_coinImg = std::move(image); }
    const std::vector<std::string>& gamePropStrings() const { return m_gamePropStrings; }
    void setGamePropStrings(std::vector<std::string> strings) { m_gamePropStrings = std::move(strings); }
    std::uint64_t propNameLenToDivide() const { return m_propNameLenToDivide; }
    std::uint64_t propNameLenAfterDivide() const { return m_propNameLenAfterDivide; }
    double maxPropLabelWidth() const { return m_maxPropLabelWidth; }

    UIGameCoinPromotionItemView(std::shared_ptr<const Platform::UIImage> coinImg, long orientation);

private:
    void initAllControls();
    bool isPortrait() const;
    Platform::UILabel* label(long tag) const;

    std::shared_ptr<const Platform::UIImage> m_coinImg;
    long m_orientation = 1;
    bool m_bExpand = false;
    std::vector<Platform::UILabel*> m_propLabels;
    std::vector<std::string> m_gamePropStrings;
    bool m_fixedWidth = false;
    double m_maxPropLabelWidth = 0.0;
    std::uint64_t m_propNameLenToDivide = 5;
    std::uint64_t m_propNameLenAfterDivide = 3;
    UIGameCoinItemViewDelegate* m_delegate = nullptr;
    // The corner ribbon of a landscape card (tag 7), a subview of the cell.
    std::shared_ptr<Platform::UIView> m_cornerView;
};
