#include "sdk/payment/UIResultView.h"

#include "platform/ui/ScreenFacts.h"
#include "sdk/payment/GameProductsModel.h"
#include "sdk/payment/PayResovles.h"

#include <algorithm>
#include <cstdint>

namespace {

// UTF-16 code units of a UTF-8 text (a character outside the BMP counts two).
std::size_t PayUtf16Length(const std::string& text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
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
                           const GameProductModel& product, long orientation)
    : Platform::UIView(frame), m_goods(std::move(goods)), m_product(product), m_orientation(orientation) {
    mixGift();
    initAllSubviews();
}

void UIResultView::reload() {
    while (!subviews().empty()) {
        const std::shared_ptr<Platform::UIView> last = subviews().back();
        last->removeFromSuperview();
    }
    mixGift();
    initAllSubviews();
}

void UIResultView::mixGift() {
    m_gifts.reset();
    m_sendCoin.reset();
    const int coins = PayIntValue(m_product.coinCount);
    const GameProductsModel* list = m_goods != nullptr ? m_goods->produts.get() : nullptr;
    const Utpmpinfo* info = list != nullptr ? list->firstChargeInfo().get() : nullptr;
    long long bonus = -1;
    bool hasGoodsList = false;
    if (info != nullptr && coins >= PayIntValue(info->Number)) {
        if (info->SendType.empty() || info->SendType == "1") {
            const int rate = PayIntValue(info->SendRate);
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
    if (!m_product.exCoinCount.empty() && PayIntValue(m_product.exCoinCount) != 0) {
        total = PayIntValue(m_product.exCoinCount) + std::max<long long>(bonus, 0);
    }
    if (total >= 1) {
        m_sendCoin = MpGoodsInfo{list != nullptr ? list->name() : std::string(), std::to_string(total), ""};
    }
    const std::vector<MpGoodsInfo>& own = m_product.gamePropertiesPresented;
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
        m_gifts->insert(m_gifts->begin(), *m_sendCoin);
    }
}

Platform::CGSize UIResultView::getPropLabelSize() const {
    if (Platform::ScreenFacts::GetInstance().GetIdiom() == 1) {
        return {120.0, 30.0};
    }
    return Platform::IsPortraitOrientation(m_orientation) ? Platform::CGSize{80.0, 30.0}
                                                          : Platform::CGSize{120.0, 30.0};
}

std::string UIResultView::GiftText(const MpGoodsInfo& gift, const Platform::CGSize& labelSize) {
    const bool narrow = labelSize.width == 80.0 && labelSize.height == 30.0;
    const std::size_t limit = narrow ? 4 : 6;
    std::string name = gift.Name;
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
        const double gap = ((width - 40.0) - n * pw) / n + 1.0;
        const double x0 = (width - (n - 1.0) * gap - n * pw) / 2.0;
        for (std::size_t i = 0; i < count; ++i) {
            frames.emplace_back(x0 + static_cast<double>(i) * (pw + gap), top, pw, ph);
        }
        if (count == 1) {
            frames[0] = Platform::CGRect(centerX - pw / 2.0, top, pw, ph);
        }
        return frames;
    }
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
    setBackgroundColor(Platform::UIColor::FromBytes(239, 239, 244));
    m_propCnt = m_gifts ? std::min(kMaxGiftLabels, m_gifts->size()) : 0;
    const Platform::CGSize labelSize = getPropLabelSize();
    for (std::size_t i = 0; i < m_propCnt; ++i) {
        auto label = std::make_shared<Platform::UILabel>();
        label->setTag(kGiftLabelTag + static_cast<long>(i));
        label->setFont(Platform::UIFont::systemFontOfSize(12.0));
        label->setText(GiftText((*m_gifts)[i], labelSize));
        addSubview(label);
    }
    setNeedsLayout();
}

void UIResultView::layoutSubviews() {
    const Platform::CGSize labelSize = getPropLabelSize();
    const double width = frame().size.width;
    const std::vector<Platform::CGRect> frames = GiftFrames(m_propCnt, width, 0.0, labelSize, width / 2.0);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (Platform::UIView* label = viewWithTag(kGiftLabelTag + static_cast<long>(i))) {
            label->setFrame(frames[i]);
        }
    }
}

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
