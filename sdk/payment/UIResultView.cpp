/*
 * Shows the page after a successful payment: what was bought, which gifts came with it, and
 * buttons to return or buy more. mixGift first combines the product's own extras with the
 * first-charge promotion into one gift list; initAllSubviews then builds tagged views for it
 * inside a scroll view, and layoutSubviews finds them by tag and stacks them from top to bottom.
 * The number of gift labels is fixed when the views are built and layout relies on it, so the data
 * and the views must be renewed together, as reload does.
 */
#include "sdk/payment/UIResultView.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScrollView.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/CorraRZAttributedLabel.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"
#include "sdk/payment/UIDotBorderedAttributeLabel.h"

#include <algorithm>
#include <cstdint>

namespace {

// UTF-16 code units of a UTF-8 text (a character outside the BMP counts two).
std::size_t PayUtf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character takes: below 0x80 one, 110xxxxx two,
        // 1110xxxx three, anything else four. Only the four-byte form needs two UTF-16 units, so
        // \"×\" (two bytes) and \"支\" (three bytes) count one each. The text is expected to be
        // valid UTF-8, as a stray continuation byte would be taken for a four-byte lead.
        const std::size_t bytes = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        units += bytes == 4 ? 2 : 1;
        i += bytes;
    }
    return units;
}

// The longest start of the text within `units` UTF-16 code units.
std::string PayUtf16Prefix(const std::string& text, std::size_t units) {
    std::size_t taken = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t bytes = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        const std::size_t width = bytes == 4 ? 2 : 1;
        // Stops before a character that doesn't fit as a whole, so a surrogate pair isn't split:
        // with 3 units allowed, two letters followed by a four-byte character give just the two
        // letters.
        if (taken + width > units) {
            break;
        }
        taken += width;
        i += bytes;
    }
    return text.substr(0, std::min(i, text.size()));
}

} // namespace

UIResultView::UIResultView(const Platform::CGRect& frame, std::shared_ptr<PayGoodsResovle> goods,
                           std::optional<GameProductModel> product, long orientation)
    : Platform::UIView(frame), m_goods(std::move(goods)), m_product(std::move(product)),
      m_orientation(orientation) {
    // The gifts must be worked out first, because initAllSubviews takes the number and texts of
    // its labels from m_gifts.
    mixGift();
    initAllSubviews();
}

void UIResultView::reload() {
    while (!subviews().empty()) {
        // This copy keeps the view alive while it is taken out of the list that also holds it.
        const std::shared_ptr<Platform::UIView> last = subviews().back();
        last->removeFromSuperview();
    }
    mixGift();
    initAllSubviews();
}

// Looks in two steps, since the page's views are children of the scroll view and not of this view.
// Gives null when the scroll view isn't there, which layoutSubviews uses to detect an unbuilt
// page.
Platform::UIView* UIResultView::PageSubview(long tag) const {
    Platform::UIView* scroll = CommonUtility::getSubview(this, kScrollViewTag);
    if (tag == kScrollViewTag || scroll == nullptr) {
        return scroll;
    }
    return CommonUtility::getSubview(scroll, tag);
}

void UIResultView::mixGift() {
    m_gifts.reset();
    m_sendCoin.reset();
    const int coins = m_product ? PayIntValue(m_product->coinCount) : 0;
    const GameProductsModel* list = m_goods != nullptr ? m_goods->produts.get() : nullptr;
    const Utpmpinfo* info = list != nullptr ? list->firstChargeInfo().get() : nullptr;
    // -1 stands for no promotion bonus, as distinct from a promotion that works out at 0.
    long long bonus = -1;
    bool hasGoodsList = false;
    // The promotion counts only when the product's coins reach its Number. Without a product coins
    // is 0.
    if (info != nullptr && coins >= PayIntValue(info->Number)) {
        if (info->SendType.empty() || info->SendType == "1") {
            const int rate = PayIntValue(info->SendRate);
            // The percentage is taken of the promotion's Number, not of the coins bought, and the
            // result is rounded up unless the fraction is about a hundredth or less. Number 50 at
            // a SendRate of 25 gives 12.5: whole is 12, remainder is 50, so the bonus is 13.
            // Number 100 at 25 gives exactly 25.
            const float value =
                static_cast<float>(PayIntValue(info->Number)) * static_cast<float>(rate / 100.0);
            const auto whole = static_cast<long long>(value);
            const auto remainder =
                static_cast<long long>(value * 100.0f - static_cast<float>(whole) * 100.0f);
            bonus = whole + (remainder > 1 ? 1 : 0);
        } else {
            bonus = PayIntValue(info->SendNumber);
        }
        hasGoodsList = !info->GoodsList.empty();
    }
    long long total = bonus;
    const std::string exCoins = m_product ? m_product->exCoinCount : std::string();
    if (!exCoins.empty() && PayIntValue(exCoins) != 0) {
        // The product's own extra coins add to the bonus. Raising -1 to 0 first keeps the missing
        // promotion from costing a coin: 20 extra coins without a promotion stay 20, not 19.
        total = PayIntValue(exCoins) + std::max<long long>(bonus, 0);
    }
    // A total of 0 or -1 yields no coin entry.
    if (total >= 1) {
        m_sendCoin = MpGoodsInfo{list != nullptr ? list->name() : std::string(), std::to_string(total), ""};
    }
    const std::vector<MpGoodsInfo> own =
        m_product ? m_product->gamePropertiesPresented : std::vector<MpGoodsInfo>();
    // Both sources have gifts, so they are merged by name with the numbers added. Promotion A×2,
    // B×1 and own A×3, C×1 become A×5, B×1, C×1: promotion order first, then the product's
    // unmatched gifts. hasGoodsList is set only where info is not null, which makes the access
    // below valid.
    if (!own.empty() && hasGoodsList) {
        std::vector<MpGoodsInfo> merged;
        std::vector<MpGoodsInfo> remaining = own;
        for (const MpGoodsInfo& gift : info->GoodsList) {
            const auto match = std::find_if(remaining.begin(), remaining.end(),
                                            [&](const MpGoodsInfo& mine) { return mine.Name == gift.Name; });
            if (match == remaining.end()) {
                merged.push_back(gift);
                continue;
            }
            merged.push_back(MpGoodsInfo{
                gift.Name, std::to_string(PayIntValue(gift.GoodsNumber) + PayIntValue(match->GoodsNumber)),
                ""});
            // Removing the match uses each of the product's gifts once, so a second promotion gift
            // with the same name is listed separately instead of adding that number again.
            remaining.erase(match);
        }
        merged.insert(merged.end(), remaining.begin(), remaining.end());
        m_gifts = std::move(merged);
    } else if (hasGoodsList) {
        m_gifts = info->GoodsList;
    } else if (!own.empty()) {
        m_gifts = own;
    }
    if (m_sendCoin) {
        if (!m_gifts) {
            m_gifts.emplace();
        }
        // Coins go to the front, so they are the first label and the last to be lost when the list
        // is cut to kMaxGiftLabels.
        m_gifts->insert(m_gifts->begin(), *m_sendCoin);
    }
}

Platform::CGSize UIResultView::getPropLabelSize() const {
    if (Platform::UIApplication::GetInstance().GetUserInterfaceIdiom() == 1) {
        return {120.0, 30.0};
    }
    return Platform::IsPortraitOrientation(m_orientation) ? Platform::CGSize{80.0, 30.0}
                                                          : Platform::CGSize{120.0, 30.0};
}

std::string UIResultView::GiftText(const MpGoodsInfo& gift, const Platform::CGSize& labelSize) {
    // Recognises the small size from getPropLabelSize by exact comparison, so the two methods must
    // change together; any other size gets the longer limit.
    const bool narrow = labelSize.width == 80.0 && labelSize.height == 30.0;
    const std::size_t limit = narrow ? 4 : 6;
    std::string name = gift.Name;
    // A name at the limit stays whole; a longer one gives up one more unit before the dots. In the
    // narrow label \"abcd\" is kept, while \"abcde\" with number 2 becomes \"abc...×2\".
    if (PayUtf16Length(name) > limit) {
        name = PayUtf16Prefix(name, limit - 1) + "...";
    }
    return name + "×" + gift.GoodsNumber;
}

std::vector<Platform::CGRect> UIResultView::GiftFrames(std::size_t count, double width, double top,
                                                       const Platform::CGSize& labelSize, double centerX) {
    std::vector<Platform::CGRect> frames;
    const double pw = labelSize.width;
    const double ph = labelSize.height;
    const auto n = static_cast<double>(count);
    if (count == 0) {
        return frames;
    }
    if (count <= 2) {
        // One or two labels form a centred row. At width 320 with two labels of 80, gap is (280 -
        // 160) / 2 + 1 = 61 and x0 is (320 - 61 - 160) / 2 = 49.5, so the labels start at 49.5 and
        // 190.5 with 49.5 free on either side.
        const double gap = ((width - 40.0) - n * pw) / n + 1.0;
        const double x0 = (width - (n - 1.0) * gap - n * pw) / 2.0;
        for (std::size_t i = 0; i < count; ++i) {
            frames.emplace_back(x0 + static_cast<double>(i) * (pw + gap), top, pw, ph);
        }
        // A single label is centred on the given x instead, which layoutSubviews passes as the
        // middle of the gift title.
        if (count == 1) {
            frames[0] = Platform::CGRect(centerX - pw / 2.0, top, pw, ph);
        }
        return frames;
    }
    // Three or more labels fill rows of three between margins of 20. At width 320 with labels of
    // 80 the step is 80 + 40 / 2 = 100, giving columns at 20, 120 and 220; index 4 lands in column
    // 1 of the second row, 40 lower. The width must be at least three labels plus 40, or the
    // columns overlap.
    const double columnStep = pw + ((width - 40.0) - 3.0 * pw) / 2.0;
    const double rowStep = ph + 10.0;
    for (std::size_t i = 0; i < count; ++i) {
        frames.emplace_back(20.0 + static_cast<double>(i % 3) * columnStep,
                            top + static_cast<double>(i / 3) * rowStep, pw, ph);
    }
    return frames;
}

void UIResultView::initAllSubviews() {
    setCornerRadius(2.0);
    setBackgroundColor(CommonUtility::getColorFromRed(239, 239, 244, 255));
    const Platform::UIColor grey = CommonUtility::getColorFromRed(102, 102, 102, 255);
    const Platform::UIColor orange = CommonUtility::getColorFromRed(255, 119, 0, 255);

    auto scroll = std::make_shared<Platform::UIScrollView>();
    scroll->setTag(kScrollViewTag);
    scroll->setShowsHorizontalScrollIndicator(false);
    scroll->setShowsVerticalScrollIndicator(true);

    auto icon = std::make_shared<Platform::UIImageView>(CommonUtility::imageNamed("kavobill_iconsuc"));
    icon->setTag(kIconTag);
    scroll->addSubview(icon);

    auto title = std::make_shared<Platform::UILabel>();
    title->setTag(kTitleTag);
    title->setText("支付成功");
    title->setFont(Platform::UIFont::systemFontOfSize(24.0));
    title->setTextAlignment(Platform::NSTextAlignment::kCenter);
    title->setTextColor(CommonUtility::getColorFromRed(85, 153, 0, 255));
    scroll->addSubview(title);

    // Without a product there is no line to show rather than a line of empty fields.
    auto coinLine = std::make_shared<CorraRZAttributedLabel>();
    coinLine->setTag(kCoinLineTag);
    if (m_product) {
        const std::string lead = "成功充值";
        const std::string text = lead + m_product->name + "×" + m_product->coinCount + "个";
        coinLine->setText(text);
        // Ranges are counted in UTF-16 units. For a name of 2 units and a count of \"60\", the
        // lead and name take 4 + 2 = 6 grey units, and the orange range covers the 3 units of
        // \"×60\"; the closing character stays outside both.
        const auto leadLength = static_cast<long>(PayUtf16Length(lead) + PayUtf16Length(m_product->name));
        coinLine->setColor(grey, 0, leadLength);
        coinLine->setColor(orange, leadLength, static_cast<long>(PayUtf16Length(m_product->coinCount) + 1));
        coinLine->setFont(Platform::UIFont::systemFontOfSize(14.0), 0,
                          static_cast<long>(PayUtf16Length(text)));
        // A plain label with the same text and font provides the size. layoutSubviews keeps that
        // size and changes only the position.
        Platform::UILabel measure;
        measure.setFont(Platform::UIFont::systemFontOfSize(14.0));
        measure.setText(text);
        measure.sizeToFit();
        coinLine->setFrame(
            Platform::CGRect(0.0, 0.0, measure.frame().size.width, measure.frame().size.height));
    }
    // Added even when it has no text, because layoutSubviews places everything below relative to
    // its frame.
    scroll->addSubview(coinLine);

    auto returnButton = std::make_shared<Platform::UIButton>();
    returnButton->setTag(kReturnButtonTag);
    returnButton->setTitle("返回游戏");
    returnButton->setBackgroundColor(CommonUtility::getColorFromRed(255, 120, 0, 255));
    returnButton->setCornerRadius(2.0);
    returnButton->setBorder(1.0, CommonUtility::getColorFromRed(230, 90, 0, 255));
    returnButton->setAction([this](Platform::UIButton&) { returnToGame(); });
    scroll->addSubview(returnButton);

    auto continueButton = std::make_shared<Platform::UIButton>();
    continueButton->setTag(kContinueButtonTag);
    continueButton->setTitle("继续购买");
    continueButton->setTitleColor(Platform::UIColor::Black());
    continueButton->setBackgroundColor(CommonUtility::getColorFromRed(239, 239, 239, 255));
    continueButton->setCornerRadius(2.0);
    continueButton->setBorder(1.0, CommonUtility::getColorFromRed(212, 212, 212, 255));
    continueButton->setAction([this](Platform::UIButton&) { continueToBuy(); });
    scroll->addSubview(continueButton);

    m_propCnt = m_gifts ? std::min(kMaxGiftLabels, m_gifts->size()) : 0;
    const Platform::CGSize labelSize = getPropLabelSize();
    for (std::size_t i = 0; i < m_propCnt; ++i) {
        const MpGoodsInfo& gift = (*m_gifts)[i];
        auto label = std::make_shared<UIDotBorderedAttributeLabel>(Platform::CGRect());
        // Consecutive tags let layoutSubviews match the label at index i with the frame at index
        // i.
        label->setTag(kGiftLabelTag + static_cast<long>(i));
        label->setBackgroundColor(Platform::UIColor::Clear());
        const std::string text = GiftText(gift, labelSize);
        const std::size_t textLength = PayUtf16Length(text);
        const std::size_t countLength = PayUtf16Length(gift.GoodsNumber);
        // Taken from the shortened text, not from gift.Name, so the dots count as part of the
        // name. \"abc...×2\" has 8 units, and 8 - 1 - 1 leaves 6 grey ones; the orange range
        // starts at the \"×\". GiftText ends with \"×\" and the number, so the subtraction can't
        // go below zero.
        const std::size_t nameLength = textLength - countLength - 1;
        label->setText(text);
        label->setFont(Platform::UIFont::systemFontOfSize(12.0), 0, static_cast<long>(textLength));
        if (nameLength > 0) {
            label->setColor(grey, 0, static_cast<long>(nameLength));
        }
        if (countLength > 0) {
            label->setColor(orange, static_cast<long>(nameLength), static_cast<long>(countLength + 1));
        }
        scroll->addSubview(label);
    }

    // The gift title and its two rules exist only when there are gifts; layoutSubviews must not
    // ask for them otherwise.
    if (m_propCnt > 0) {
        auto giftTitle = std::make_shared<Platform::UILabel>();
        giftTitle->setTag(kGiftTitleTag);
        giftTitle->setText("赠送");
        giftTitle->setFont(Platform::UIFont::systemFontOfSize(12.0));
        giftTitle->setTextColor(grey);
        giftTitle->sizeToFit();
        scroll->addSubview(giftTitle);
        for (const long tag : {kLeftRuleTag, kRightRuleTag}) {
            auto rule = std::make_shared<Platform::UIImageView>(CommonUtility::imageNamed("kavobill_line"));
            rule->setTag(tag);
            scroll->addSubview(rule);
        }
    }
    addSubview(scroll);
    setNeedsLayout();
}

void UIResultView::layoutSubviews() {
    auto* scroll = static_cast<Platform::UIScrollView*>(PageSubview(kScrollViewTag));
    if (scroll == nullptr) {
        return;
    }
    const double width = frame().size.width;
    const double height = frame().size.height;
    const Platform::CGRect own = bounds();
    scroll->setFrame(own);

    auto* icon = static_cast<Platform::UIImageView*>(PageSubview(kIconTag));
    const Platform::CGSize iconSize = icon->imageSize();
    icon->setFrame(Platform::CGRect(0.0, 0.0, iconSize.width, iconSize.height));
    // Puts the icon's top edge at 40. With an icon 60 high, it ends at 100, the title runs from
    // 120 to 144 and the coin line starts at 164.
    icon->setCenter(Platform::CGPoint{width / 2.0, iconSize.height / 2.0 + 40.0});

    Platform::UIView* title = PageSubview(kTitleTag);
    title->setFrame(Platform::CGRect(0.0, icon->frame().GetMaxY() + 20.0, width, 24.0));

    Platform::UIView* coinLine = PageSubview(kCoinLineTag);
    const Platform::CGSize coinSize = coinLine->frame().size;
    coinLine->setFrame(Platform::CGRect((width - coinSize.width) / 2.0, title->frame().GetMaxY() + 20.0,
                                        coinSize.width, coinSize.height));

    Platform::UIView* returnButton = PageSubview(kReturnButtonTag);
    Platform::UIView* continueButton = PageSubview(kContinueButtonTag);
    const auto placeButtons = [&](double top) {
        returnButton->setFrame(Platform::CGRect(20.0, top, width - 40.0, 40.0));
        continueButton->setFrame(Platform::CGRect(20.0, top + 50.0, width - 40.0, 40.0));
    };
    const double ratio = CommonUtility::getSizeRatio(m_orientation).height;
    // The top of the button pair when it sits at the bottom of the view: two buttons of 40 with 10
    // between them, and 10 scaled by the ratio beneath. A height of 480 and a ratio of 1 give 380.
    const double bottomTop = height - 10.0 * ratio - 80.0 - 10.0;

    if (m_propCnt == 0) {
        // Without gifts the buttons go to the bottom if that is below the coin line, and the
        // content matches the view. Otherwise they follow the coin line and the content grows to
        // 40 below the second button.
        if (bottomTop > coinLine->frame().GetMaxY()) {
            placeButtons(bottomTop);
            scroll->setContentSize(own.size);
        } else {
            placeButtons(coinLine->frame().GetMaxY() + 24.0);
            scroll->setContentSize(
                Platform::CGSize{own.size.width, continueButton->frame().GetMinY() + 40.0 + 40.0});
        }
        return;
    }

    Platform::UIView* giftTitle = PageSubview(kGiftTitleTag);
    giftTitle->sizeToFit();
    const Platform::CGSize titleSize = giftTitle->frame().size;
    giftTitle->setFrame(Platform::CGRect((width - titleSize.width) / 2.0, coinLine->frame().GetMaxY() + 20.0,
                                         titleSize.width, titleSize.height));
    auto* leftRule = static_cast<Platform::UIImageView*>(PageSubview(kLeftRuleTag));
    auto* rightRule = static_cast<Platform::UIImageView*>(PageSubview(kRightRuleTag));
    // The rules share what the title leaves between the margins, with 5 free on each side of it.
    // At width 320 and a title 24 wide each rule is (280 - 24 - 10) / 2 = 123: 20 to 143 on the
    // left, 177 to 300 on the right.
    const double ruleWidth = ((width - 40.0) - titleSize.width - 10.0) / 2.0;
    const double ruleY = giftTitle->frame().GetMinY() + 6.0;
    leftRule->setFrame(Platform::CGRect(20.0, ruleY, ruleWidth, leftRule->imageSize().height));
    rightRule->setFrame(
        Platform::CGRect((width - 20.0) - ruleWidth, ruleY, ruleWidth, rightRule->imageSize().height));

    const std::vector<Platform::CGRect> frames =
        GiftFrames(m_propCnt, width, giftTitle->frame().GetMaxY() + 10.0, getPropLabelSize(),
                   giftTitle->frame().GetMidX());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (Platform::UIView* label = PageSubview(kGiftLabelTag + static_cast<long>(i))) {
            label->setFrame(frames[i]);
        }
    }
    const double below = (m_propCnt <= 2 ? frames.front() : frames.back()).GetMaxY() + 24.0;
    // This first placement also serves as a measurement: only if the second button then ends more
    // than 40 above the view's bottom do the buttons move to the bottom position. At height 480
    // and ratio 1, a top of 300 ends at 390 and moves to 380, while a top of 360 ends at 450 and
    // stays.
    placeButtons(below);
    if (continueButton->frame().GetMaxY() + 40.0 < height) {
        placeButtons(bottomTop);
    }
    // For buttons at the bottom position this adds up to exactly the view's height, so there is
    // nothing to scroll; a long gift list makes the content taller than the view.
    scroll->setContentSize(
        Platform::CGSize{own.size.width, continueButton->frame().GetMaxY() + 10.0 * ratio});
}

// Runs from the button's action; without a delegate the tap has no effect, and the same holds for
// continueToBuy.
void UIResultView::returnToGame() {
    if (m_delegate != nullptr) {
        m_delegate->onReturnToGame();
    }
}

void UIResultView::continueToBuy() {
    if (m_delegate != nullptr) {
        m_delegate->onContinueToBuy();
    }
}
