/*
 * Builds one coin package cell and fills and places its subviews, most of which are found again by
 * tag instead of being held in fields. The orientation given at construction decides which
 * subviews exist. The setters write text, measure it with sizeToFit and switch views on or off;
 * layoutSubviews later reads those sizes and hidden flags to place everything. setGameProperty
 * also recomputes the cell's size and reports it to the delegate, so it belongs after
 * setCoinCount, whose bonus text influences the landscape width.
 */
#include "sdk/payment/UIGameCoinPromotionItemView.h"

#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIImage.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/CorraRZAttributedLabel.h"
#include "sdk/payment/UICornerTextView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const Platform::UIColor kItemOrange = Platform::UIColor::FromBytes(255, 119, 0, 255);
// Splits a gift's name from its count. UIGameCoinPromotionView joins the two with this same
// character, so both places must change together.
const char* const kItemTimes = "×";

std::shared_ptr<Platform::UILabel> ItemLabel(long tag, double size, const Platform::UIColor& colour) {
    auto label = std::make_shared<Platform::UILabel>();
    label->setTag(tag);
    label->setFont(Platform::UIFont::systemFontOfSize(size));
    label->setTextColor(colour);
    label->setBackgroundColor(Platform::UIColor::Clear());
    return label;
}

// Counts code points, not bytes, because the ranges given to the attributed label are in
// characters: "￥" is three bytes in UTF-8 but counts as one.
std::size_t ItemCharacters(const std::string& text) {
    return Platform::TextMeasure::DecodeUtf8(text).size();
}

} // namespace

std::shared_ptr<UIGameCoinPromotionItemView>
UIGameCoinPromotionItemView::create(std::shared_ptr<const Platform::UIImage> coinImg, long orientation) {
    return std::make_shared<UIGameCoinPromotionItemView>(std::move(coinImg), orientation);
}

UIGameCoinPromotionItemView::UIGameCoinPromotionItemView(std::shared_ptr<const Platform::UIImage> coinImg,
                                                         long orientation)
    : m_coinImg(std::move(coinImg)), m_orientation(orientation) {
    setBackgroundColor(Platform::UIColor::White());
    m_propLabels.reserve(kGiftLabelCount);
    m_gamePropStrings.reserve(kGiftLabelCount);
    // Has to come before setGameProperty, which looks up the gift icon and walks m_propLabels.
    initAllControls();
    // Puts the cell in its state without gifts and gives it a first size: 50 high in portrait, 80
    // by 200 in landscape. No delegate is set yet, so nobody is notified.
    setGameProperty(nullptr);

    // One tap sequence gives one call: the single tap waits for the double and triple taps to fail.
    auto one = std::make_shared<Platform::UITapGestureRecognizer>(1, [this](auto&) { onTapGesture(); });
    auto two = std::make_shared<Platform::UITapGestureRecognizer>(2, [this](auto&) { onTapGesture(); });
    auto three = std::make_shared<Platform::UITapGestureRecognizer>(3, [this](auto&) { onTapGesture(); });
    one->requireGestureRecognizerToFail(two);
    one->requireGestureRecognizerToFail(three);
    addGestureRecognizer(one);
    addGestureRecognizer(two);
    addGestureRecognizer(three);

    // Only landscape cards shorten gift names, so portrait keeps the field defaults. The
    // thresholds rise and the first match wins: a ratio of 1.15 fails the first test and takes 7
    // and 5, meaning that names of seven or more characters are cut to five.
    if (m_orientation == 3 || m_orientation == 4) {
        const double ratio = CommonUtility::getSizeRatio(m_orientation).width;
        if (ratio < 1.1) {
            m_propNameLenToDivide = 5;
            m_propNameLenAfterDivide = 3;
        } else if (ratio < 1.2) {
            m_propNameLenToDivide = 7;
            m_propNameLenAfterDivide = 5;
        } else if (ratio < 1.4) {
            m_propNameLenToDivide = 9;
            m_propNameLenAfterDivide = 7;
        } else {
            m_propNameLenToDivide = 11;
            m_propNameLenAfterDivide = 9;
        }
    }
}

bool UIGameCoinPromotionItemView::isPortrait() const {
    return Platform::IsPortraitOrientation(m_orientation);
}

// Gives null when the tagged view is not a UILabel. Callers use the result unchecked, so the tags
// they ask for must belong to labels added in initAllControls.
Platform::UILabel* UIGameCoinPromotionItemView::label(long tag) const {
    return dynamic_cast<Platform::UILabel*>(CommonUtility::getSubview(this, tag));
}

// Runs once, from the constructor. The two orientations hold the extra text differently: in
// portrait kTagSendExt is a label inside the badge, in landscape it is the corner view itself,
// which has its own label.
void UIGameCoinPromotionItemView::initAllControls() {
    auto coin = std::make_shared<Platform::UIImageView>(m_coinImg);
    coin->setTag(kTagCoinImage);
    coin->setBackgroundColor(backgroundColor());
    addSubview(coin);

    auto gift = std::make_shared<Platform::UIImageView>(CommonUtility::imageNamed(kGiftIconName));
    gift->setTag(kTagGiftIcon);
    gift->setBackgroundColor(backgroundColor());
    gift->setHidden(true);
    addSubview(gift);

    addSubview(ItemLabel(kTagCoinCount, 24.0, Platform::UIColor::Black()));
    addSubview(ItemLabel(kTagBonus, 16.0, Platform::UIColor::Black()));

    if (isPortrait()) {
        auto badge = std::make_shared<Platform::UIView>();
        badge->setTag(kTagBadge);
        badge->setBackgroundColor(kItemOrange);
        badge->setCornerRadius(8.0);
        badge->setHidden(true);
        auto text = ItemLabel(kTagSendExt, 12.0, Platform::UIColor::White());
        text->setLineBreakMode(Platform::NSLineBreakMode::kByTruncatingMiddle);
        badge->addSubview(text);
        addSubview(badge);
    } else {
        std::shared_ptr<UICornerTextView> corner = UICornerTextView::cornerTextView();
        corner->setTag(kTagSendExt);
        corner->setHidden(true);
        corner->label().setFont(Platform::UIFont::systemFontOfSize(10.0));
        corner->label().setTextColor(Platform::UIColor::White());
        corner->label().setLineBreakMode(Platform::NSLineBreakMode::kByTruncatingMiddle);
        // Kept as a plain UIView pointer, which setSendExt casts back. It stays null in a portrait
        // cell, hence the null test in layoutSubviews.
        m_cornerView = corner;
        addSubview(corner);
    }

    for (int i = 0; i < kGiftLabelCount; ++i) {
        auto gift = ItemLabel(kTagFirstGift + i, 12.0, Platform::UIColor::FromBytes(128, 128, 128, 255));
        gift->setHidden(true);
        // A portrait cell shows all its gifts in the first label, which may wrap over any number
        // of lines. A landscape card gives each gift one line and truncates in the middle, so that
        // the count at the end stays readable.
        if (isPortrait()) {
            gift->setLineBreakMode(Platform::NSLineBreakMode::kByTruncatingTail);
            gift->setNumberOfLines(0);
        } else {
            gift->setLineBreakMode(Platform::NSLineBreakMode::kByTruncatingMiddle);
            gift->setNumberOfLines(1);
        }
        // A raw pointer: the label lives on because the cell holds it as a subview, so a gift
        // label must not be removed from the cell while it is listed here.
        m_propLabels.push_back(gift.get());
        addSubview(gift);
    }

    auto box = std::make_shared<Platform::UIView>();
    box->setTag(kTagPriceBox);
    box->setBackgroundColor(kItemOrange);
    auto price = std::make_shared<CorraRZAttributedLabel>();
    price->setTag(kTagPrice);
    price->setTextAlignment(Platform::NSTextAlignment::kCenter);
    price->setBackgroundColor(Platform::UIColor::Clear());
    // The price is a child of the box, so its frame is relative to the box and it has to be looked
    // up through the box.
    box->addSubview(price);
    addSubview(box);
}

void UIGameCoinPromotionItemView::setCoinCount(const std::string& coinCount,
                                               const std::string& extraCoinCount) {
    Platform::UILabel* coins = label(kTagCoinCount);
    coins->setText(coinCount);
    coins->sizeToFit();
    Platform::UILabel* bonus = label(kTagBonus);
    // A bonus of "0" counts as none. Showing "+0" would make hasPromotion true and widen a
    // landscape card from 80 to 102.5.
    if (!extraCoinCount.empty() && extraCoinCount != "0") {
        bonus->setText("+" + extraCoinCount);
        bonus->sizeToFit();
    } else {
        bonus->setText(std::string());
    }
}

// "600" becomes 6.00 and so "￥6.00". Text that does not start with a number is read by strtod as 0
// and gives "￥0.00"; only an empty price gives an empty result.
std::string UIGameCoinPromotionItemView::getRMBInYuan(const std::string& price) {
    if (price.empty()) {
        return std::string();
    }
    const float units = static_cast<float>(std::strtod(price.c_str(), nullptr)) / 100.0f;
    // Large enough for any float: at most 39 digits before the point, plus sign, point, two
    // decimals and the terminator.
    char text[64];
    std::snprintf(text, sizeof text, "%.02f", static_cast<double>(units));
    return std::string("￥") + text;
}

void UIGameCoinPromotionItemView::setRealCurrencyPrice(const std::string& price) {
    auto* label5 = dynamic_cast<CorraRZAttributedLabel*>(
        CommonUtility::getSubview(CommonUtility::getSubview(this, kTagPriceBox), kTagPrice));
    if (label5 == nullptr) {
        return;
    }
    const std::string text = getRMBInYuan(price);
    label5->setText(text);
    label5->sizeToFit();
    // Both range bounds are in characters, while find below returns a byte offset; that is why the
    // part before the point is decoded again to get its length.
    const long length = static_cast<long>(ItemCharacters(text));
    const std::size_t point = text.find('.');
    if (!text.empty() && point != std::string::npos) {
        // The large part includes the point. In "￥6.00" the point is at byte 4, the text before it
        // has 2 characters and head is 3: "￥6." is set at 16 and "00" at 12.
        const long head = static_cast<long>(ItemCharacters(text.substr(0, point))) + 1;
        label5->setFont(Platform::UIFont::systemFontOfSize(16.0), 0, head);
        label5->setFont(Platform::UIFont::systemFontOfSize(12.0), head, length - head);
        label5->setColor(Platform::UIColor::White(), 0, length);
    } else if (length > 0) {
        label5->setFont(Platform::UIFont::systemFontOfSize(16.0), 0, length);
    }
    // Measured again with the fonts of its ranges.
    label5->sizeToFit();
}

// Besides showing or hiding the extra text, this colours the bonus: orange while there is extra
// text, black again once it is cleared.
void UIGameCoinPromotionItemView::setSendExt(const std::string& sendExt) {
    Platform::UILabel* bonus = label(kTagBonus);
    if (isPortrait()) {
        Platform::UIView* badge = CommonUtility::getSubview(this, kTagBadge);
        auto* text = dynamic_cast<Platform::UILabel*>(CommonUtility::getSubview(badge, kTagSendExt));
        text->setText(sendExt);
        if (!sendExt.empty()) {
            text->sizeToFit();
            badge->setHidden(false);
            bonus->setTextColor(kItemOrange);
        } else {
            badge->setHidden(true);
            bonus->setTextColor(Platform::UIColor::Black());
        }
    } else {
        // The cast holds because the landscape branch of initAllControls stores nothing but a
        // UICornerTextView here.
        auto* corner = static_cast<UICornerTextView*>(m_cornerView.get());
        corner->label().setText(sendExt);
        if (!sendExt.empty()) {
            corner->label().sizeToFit();
            // The corner view arranges its own label, so it needs a layout pass of its own when
            // the text changes size.
            corner->setNeedsLayout();
            corner->setHidden(false);
            bonus->setTextColor(kItemOrange);
        } else {
            corner->setHidden(true);
            bonus->setTextColor(Platform::UIColor::Black());
        }
    }
    // The badge's width is derived from the text's size in layoutSubviews, so new text needs a new
    // pass.
    setNeedsLayout();
}

// Shortens the name but keeps the count whole. With limits 5 and 3, "ABCDEF×2" becomes "ABC...×2",
// while "ABCD×2" stays as it is because four characters are below the limit. The first "×" is the
// split point; text without one comes back unchanged, and text that starts with one has no name to
// cut.
std::string UIGameCoinPromotionItemView::dividePropertyString(const std::string& text) const {
    if (text.empty()) {
        return std::string();
    }
    const std::size_t times = text.find(kItemTimes);
    if (times == std::string::npos) {
        return text;
    }
    const std::string name = text.substr(0, times);
    const std::string rest = text.substr(times);
    if (name.empty()) {
        return rest;
    }
    // Cutting decoded characters keeps a multi-byte character from being split in half.
    const std::vector<char32_t> characters = Platform::TextMeasure::DecodeUtf8(name);
    if (characters.size() < m_propNameLenToDivide) {
        return text;
    }
    // With the limit pairs set in this class the kept length is below the length that triggers the
    // cut, so the minimum matters only if the pairs are changed.
    const std::size_t keep = std::min<std::size_t>(characters.size(), m_propNameLenAfterDivide);
    return Platform::TextMeasure::EncodeUtf8(
               std::vector<char32_t>(characters.begin(), characters.begin() + keep)) +
           "..." + rest;
}

// Null and an empty list both mean no gifts. The order matters: texts and hidden flags first, then
// the size computed from them, then the frame, and the delegate last, so that it sees the finished
// cell.
void UIGameCoinPromotionItemView::setGameProperty(const std::vector<std::string>* gameProperties) {
    // The strings are copied, so the caller's list need not outlive the call.
    m_gamePropStrings = gameProperties != nullptr ? *gameProperties : std::vector<std::string>();
    Platform::UIView* icon = CommonUtility::getSubview(this, kTagGiftIcon);
    if (m_gamePropStrings.empty()) {
        icon->setHidden(true);
        for (Platform::UILabel* gift : m_propLabels) {
            gift->setText(std::string());
            gift->setHidden(true);
        }
        m_bExpand = false;
    } else {
        // Started afresh for each set of gifts; otherwise the width of an earlier, longer gift
        // would push the icon too far left.
        m_maxPropLabelWidth = 0.0;
        icon->setHidden(false);
        if (isPortrait()) {
            std::string joined;
            for (std::size_t i = 0; i < m_gamePropStrings.size(); ++i) {
                if (m_gamePropStrings[i].empty()) {
                    continue;
                }
                // Two gifts "A×1" and "B×2" are shown as "A×1，B×2"; the full names are used, since
                // this label can wrap.
                joined += m_gamePropStrings[i];
                if (i + 1 != m_gamePropStrings.size()) {
                    joined += "，";
                }
            }
            m_propLabels[0]->setHidden(false);
            m_propLabels[0]->setText(joined);
        } else {
            // Gifts beyond the fifth stay in m_gamePropStrings but get no label.
            const std::size_t count = std::min<std::size_t>(kGiftLabelCount, m_gamePropStrings.size());
            for (std::size_t i = 0; i < count; ++i) {
                Platform::UILabel* gift = m_propLabels[i];
                gift->setText(dividePropertyString(m_gamePropStrings[i]));
                gift->setHidden(false);
                gift->sizeToFit();
                // The widest line decides how far left layoutSubviews starts the icon, so that
                // icon and lines look centred together.
                m_maxPropLabelWidth = std::max(m_maxPropLabelWidth, gift->frame().size.width);
            }
            m_bExpand = true;
        }
    }
    const Platform::CGSize size = calcViewSize();
    if (size != frame().size) {
        setFrame({frame().origin.x, frame().origin.y, size.width, size.height});
    }
    // Called even when the size has not changed, so a delegate must accept repeated notices.
    if (m_delegate != nullptr) {
        m_delegate->onItemViewSizeChanged(*this);
    }
}

void UIGameCoinPromotionItemView::setOrientation(long orientation) {
    if (orientation != m_orientation) {
        m_orientation = orientation;
        setNeedsLayout();
    }
}

bool UIGameCoinPromotionItemView::hasPromotion() const {
    return !label(kTagBonus)->text().empty() || !m_propLabels[0]->text().empty();
}

// Derives the size from the current texts, so it is right only once they are set. Portrait keeps
// the frame's width and varies the height; landscape is 200 high and varies the width.
Platform::CGSize UIGameCoinPromotionItemView::calcViewSize() const {
    const double width = frame().size.width;
    if (isPortrait()) {
        const std::string& gifts = m_propLabels[0]->text();
        if (gifts.empty()) {
            return {width, 50.0};
        }
        const auto* icon =
            dynamic_cast<const Platform::UIImageView*>(CommonUtility::getSubview(this, kTagGiftIcon));
        // Must match the gift label's width in layoutSubviews, or the text would wrap differently
        // from its measurement. The 18 is three gaps of 6: before the coin, after it and before
        // the price box. A 320 wide row with a 16 wide icon leaves 174.
        const double room = width - 18.0 - 32.0 - 80.0 - icon->imageSize().width;
        const Platform::CGSize text = CommonUtility::sizeWithText(
            gifts, m_propLabels[0]->font(), {room, 54.0}, Platform::NSLineBreakMode::kByTruncatingTail);
        // The 36 is the 24 high count line with 6 above and 6 below. Text 30 high gives a 66 high
        // row, and layoutSubviews takes the same 36 off again to give the label its 30.
        return {width, 36.0 + text.height};
    }
    if (m_fixedWidth) {
        return {width, 200.0};
    }
    return {hasPromotion() ? 102.5 : 80.0, 200.0};
}

void UIGameCoinPromotionItemView::setFixedWidth(double width) {
    m_fixedWidth = true;
    // The width goes in first because calcViewSize wraps the portrait gift text by the frame's
    // current width; the second setFrame then applies the resulting height. From here on a
    // landscape card no longer chooses its width by its promotion.
    setFrame({frame().origin.x, frame().origin.y, width, frame().size.height});
    setFrame({frame().origin.x, frame().origin.y, width, calcViewSize().height});
}

void UIGameCoinPromotionItemView::setExpand(bool expand) {
    if (isPortrait() || expand == m_bExpand) {
        return;
    }
    m_bExpand = expand;
    setNeedsLayout();
}

bool UIGameCoinPromotionItemView::getExpand() const {
    return isPortrait() ? false : m_bExpand;
}

void UIGameCoinPromotionItemView::onTapGesture() {
    if (m_delegate != nullptr) {
        m_delegate->onItemViewTapped(*this);
    }
}

// Uses the sizes left by the setters' sizeToFit calls. Later frames build on earlier ones: the
// count follows the coin, the bonus follows the count, and the gift lines follow the icon.
void UIGameCoinPromotionItemView::layoutSubviews() {
    const double width = frame().size.width;
    const double height = frame().size.height;
    Platform::UIView* coin = CommonUtility::getSubview(this, kTagCoinImage);
    auto* icon = dynamic_cast<Platform::UIImageView*>(CommonUtility::getSubview(this, kTagGiftIcon));
    Platform::UILabel* coins = label(kTagCoinCount);
    Platform::UILabel* bonus = label(kTagBonus);
    Platform::UIView* box = CommonUtility::getSubview(this, kTagPriceBox);
    Platform::UIView* price = CommonUtility::getSubview(box, kTagPrice);
    const Platform::CGSize iconSize = icon->imageSize();
    const Platform::CGSize coinsSize = coins->frame().size;
    const Platform::CGSize bonusSize = bonus->frame().size;
    // Reads the box's frame when called, so each branch must place the box first. A 50 by 20 price
    // in an 80 by 50 box lands at 15, 15.
    const auto centrePrice = [&] {
        const Platform::CGRect boxFrame = box->frame();
        const Platform::CGSize own = price->frame().size;
        const double w = std::min(own.width, boxFrame.size.width);
        const double h = std::min(own.height, boxFrame.size.height);
        price->setFrame(
            {(boxFrame.size.width - own.width) / 2.0, (boxFrame.size.height - own.height) / 2.0, w, h});
    };

    if (isPortrait()) {
        coin->setFrame({6.0, (height - 32.0) / 2.0, 32.0, 32.0});
        // Without gifts the count is centred in the row, at y = 13 for a height of 50. With gifts
        // it moves up to 6 to leave room for the gift text below.
        coins->setFrame({coin->frame().GetMaxX() + 6.0, icon->isHidden() ? (height - 24.0) / 2.0 : 6.0,
                         coinsSize.width, 24.0});
        const Platform::CGRect c = coins->frame();
        bonus->setFrame({c.GetMaxX(), c.origin.y + (c.size.height - bonusSize.height) / 2.0, bonusSize.width,
                         bonusSize.height});
        Platform::UIView* badge = CommonUtility::getSubview(this, kTagBadge);
        if (badge != nullptr && !badge->isHidden()) {
            Platform::UIView* text = CommonUtility::getSubview(badge, kTagSendExt);
            const Platform::CGRect r = bonus->isHidden() ? c : bonus->frame();
            const Platform::CGSize textSize = text->frame().size;
            // Text plus 8 of padding on each side, capped so that the badge ends 6 before the
            // price box. In a 320 wide row whose bonus ends at 150 the cap is 78; the text then
            // gets 62 and is truncated in the middle.
            const double b = std::min(textSize.width + 16.0, width - r.origin.x - 80.0 - r.size.width - 12.0);
            badge->setFrame({r.GetMaxX() + 6.0, c.origin.y + (c.size.height - textSize.height) / 2.0, b,
                             textSize.height});
            text->setFrame({8.0, 0.0, b - 16.0, textSize.height});
        }
        if (!icon->isHidden()) {
            icon->setFrame({c.origin.x, c.GetMaxY(), iconSize.width, iconSize.height});
        }
        if (!m_propLabels[0]->isHidden()) {
            const Platform::CGRect i = icon->frame();
            m_propLabels[0]->setFrame({i.GetMaxX(), i.origin.y + 1.0,
                                       width - 18.0 - 80.0 - 32.0 - iconSize.width,
                                       height - 12.0 - c.size.height});
        }
        box->setFrame({width - 80.0, 0.0, 80.0, height});
        centrePrice();
        return;
    }

    // A visible gift icon is enough for the expanded layout, so m_bExpand decides only for cards
    // without gifts.
    const bool expanded = !icon->isHidden() || m_bExpand;
    if (expanded) {
        coin->setFrame({(width - 32.0) / 2.0, 15.0, 32.0, 32.0});
        // Count and bonus are centred as a pair: on a 100 wide card, widths of 40 and 20 start at
        // 20 and 60. The smaller bonus is then aligned to the count's bottom edge.
        coins->setFrame({(width - (coinsSize.width + bonusSize.width)) / 2.0, coin->frame().GetMaxY() + 6.0,
                         coinsSize.width, 24.0});
        const Platform::CGRect c = coins->frame();
        bonus->setFrame({c.GetMaxX(), c.GetMaxY() - bonusSize.height, bonusSize.width, bonusSize.height});
        // Centres the icon together with the widest gift line, but never closer than 6 to the left
        // edge. On a 100 wide card with a 10 wide icon, a 50 wide line gives 20; a 90 wide line
        // would give 0 and is held at 6.
        const double iconX = std::max(6.0, width / 2.0 - m_maxPropLabelWidth / 2.0 - iconSize.width / 2.0);
        icon->setFrame({iconX, c.GetMaxY() + 6.0, iconSize.width, iconSize.height});
        const Platform::CGRect i = icon->frame();
        // Lines are 12 high, so starting 6 above the icon's middle centres the first line on the
        // icon.
        double y = i.GetMidY() - 6.0;
        for (Platform::UILabel* gift : m_propLabels) {
            gift->setFrame({i.GetMaxX(), y, width - 12.0 - iconSize.width, 12.0});
            y += 12.0;
        }
    } else {
        // The coin's bottom edge sits at the middle of the space above the 45 high price strip: at
        // height 200 the coin spans 45.5 to 77.5, and the count starts at 89.5.
        coin->setFrame({(width - 32.0) / 2.0, (height - 45.0) / 2.0 - 32.0, 32.0, 32.0});
        coins->setFrame({(width - (coinsSize.width + bonusSize.width)) / 2.0, coin->frame().GetMaxY() + 12.0,
                         coinsSize.width, 24.0});
        const Platform::CGRect c = coins->frame();
        bonus->setFrame({c.GetMaxX(), c.GetMaxY() - bonusSize.height, bonusSize.width, bonusSize.height});
    }
    box->setFrame({0.0, height - 45.0, width, 45.0});
    centrePrice();
    if (m_cornerView != nullptr && !m_cornerView->isHidden()) {
        m_cornerView->setFrame({width - 45.0, 0.0, 45.0, 45.0});
    }
}
