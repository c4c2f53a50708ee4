/*
 * Builds a payment header from tagged subviews and changes its own height to suit the promotion
 * message. The constructor creates the subviews once; later calls find them again by tag instead
 * of keeping pointers to them. setHeaderPromotionMessage decides whether the message and band show
 * and, in portrait, how tall the band is, and layoutSubviews reads that hidden flag and stored
 * height to place everything. Taps travel from the gesture recognisers through the two tap methods
 * to the delegate, if one is set.
 */
#include "sdk/payment/UIPayHeaderView.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/TextMeasure.h"
#include "sdk/payment/CommonUtility.h"

#include <algorithm>

namespace {

constexpr double kPayHeaderBandLeft = 10.0;
constexpr double kPayHeaderOneLineBand = 24.0;
constexpr double kPayHeaderTwoLineBand = 48.0;
constexpr double kPayHeaderMessageWidth = 260.0;
constexpr double kPayHeaderLandscapeTitleWidth = 90.0;

// Changes the height alone; the origin and width given by the owner are kept.
void PayHeaderResize(Platform::UIView& view, double height) {
    const Platform::CGRect frame = view.frame();
    view.setFrame({frame.origin.x, frame.origin.y, frame.size.width, height});
}

} // namespace

std::shared_ptr<UIPayHeaderView> UIPayHeaderView::create(const std::string& title, long orientation) {
    return std::make_shared<UIPayHeaderView>(title, orientation);
}

UIPayHeaderView::UIPayHeaderView(const std::string& title, long orientation)
    : m_orientation(orientation), m_title(title) {
    setBackgroundColor(Platform::UIColor::Clear());
    // The subviews must exist before the next call, which looks up the message label and band by
    // tag and uses them unchecked. That call with no message hides the band, which is created
    // visible, and sets the starting height of 52.
    initAllSubviews();
    setHeaderPromotionMessage(std::string());
}

UIPayHeaderView::~UIPayHeaderView() {
    m_delegate = nullptr;
}

bool UIPayHeaderView::isPortrait() const {
    return Platform::IsPortraitOrientation(m_orientation);
}

// Gives null when the view found under the tag is not a label. Callers use the result unchecked,
// so the title and message tags must stay on labels.
Platform::UILabel* UIPayHeaderView::labelWithTag(long tag) const {
    return dynamic_cast<Platform::UILabel*>(CommonUtility::getSubview(this, tag));
}

void UIPayHeaderView::initAllSubviews() {
    // The recognisers call back through the view, which owns them.
    auto left = std::make_shared<Platform::UIImageView>();
    left->setTag(kTagLeftImage);
    left->setContentMode(ContentMode::Center);
    left->setUserInteractionEnabled(true);
    left->addGestureRecognizer(
        std::make_shared<Platform::UITapGestureRecognizer>(1, [this](auto&) { onLeftBtnTapped(); }));
    left->setHidden(true);
    addSubview(left);

    // The right tap target is a view of its own, separate from the right image, so hiding that
    // image leaves the target in place. On the left the recogniser sits on the image itself.
    auto area = std::make_shared<Platform::UIView>();
    area->setTag(kTagRightTapArea);
    area->setBackgroundColor(Platform::UIColor::Clear());
    area->setUserInteractionEnabled(true);
    area->addGestureRecognizer(
        std::make_shared<Platform::UITapGestureRecognizer>(1, [this](auto&) { onRightBtnTapped(); }));
    addSubview(area);

    auto right = std::make_shared<Platform::UIImageView>();
    right->setTag(kTagRightImage);
    right->setContentMode(ContentMode::TopRight);
    right->setHidden(true);
    addSubview(right);

    auto title = std::make_shared<Platform::UILabel>();
    title->setTag(kTagTitle);
    title->setFont(Platform::UIFont::systemFontOfSize(20.0));
    title->setBackgroundColor(Platform::UIColor::Clear());
    if (isPortrait()) {
        title->setTextAlignment(Platform::NSTextAlignment::kCenter);
        title->setLineBreakMode(Platform::NSLineBreakMode::kByTruncatingMiddle);
    } else {
        title->setTextAlignment(Platform::NSTextAlignment::kLeft);
        title->setLineBreakMode(Platform::NSLineBreakMode::kByTruncatingTail);
    }
    title->setText(m_title);
    addSubview(title);

    auto band = std::make_shared<Platform::UIView>();
    band->setTag(kTagBand);
    band->setBackgroundColor(CommonUtility::getColorFromRed(255, 225, 155, 255));
    addSubview(band);

    auto message = std::make_shared<Platform::UILabel>();
    message->setTag(kTagMessage);
    message->setFont(Platform::UIFont::systemFontOfSize(14.0));
    message->setTextColor(CommonUtility::getColorFromRed(255, 119, 30, 255));
    message->setBackgroundColor(Platform::UIColor::Clear());
    message->setTextAlignment(Platform::NSTextAlignment::kLeft);
    message->setLineBreakMode(Platform::NSLineBreakMode::kByTruncatingTail);
    message->setHidden(true);
    // Zero lifts the line limit, so a portrait message can wrap into the taller band; the
    // landscape band is 20 high and has room for one line.
    message->setNumberOfLines(isPortrait() ? 0 : 1);
    addSubview(message);
}

void UIPayHeaderView::setTitle(const std::string& title) {
    if (title == m_title) {
        return;
    }
    m_title = title;
    labelWithTag(kTagTitle)->setText(m_title);
}

void UIPayHeaderView::setHeaderPromotionMessage(const std::string& message) {
    Platform::UILabel* label = labelWithTag(kTagMessage);
    const bool hidden = message.empty();
    label->setHidden(hidden);
    label->setText(message);
    CommonUtility::getSubview(this, kTagBand)->setHidden(hidden);
    // Landscape places the message beside the title, inside the bar, so the height stays at 52
    // with or without a message.
    if (hidden || !isPortrait()) {
        PayHeaderResize(*this, kBarHeight);
        return;
    }
    const double limit =
        Platform::ScreenFacts::GetInstance().GetSystemVersionNumber() < 7.0 ? 36.0 : 33.4039993;
    // The text is measured at a fixed width of 260, whatever width the header has at this moment,
    // so the result doesn't depend on layout having run.
    const Platform::CGSize measured =
        CommonUtility::sizeWithText(message, label->font(), {kPayHeaderMessageWidth, limit},
                                    Platform::NSLineBreakMode::kByTruncatingTail);
    // The limit is two lines of the phone's system font; two lines of ours may be shorter, and they must
    // still get the two-line band.
    const double twoLines = 2.0 * Platform::TextMeasure::GetInstance().LineHeight(label->font());
    // The smaller of the two heights is the threshold, and the 1e-6 absorbs rounding. With a line
    // height of 16 and a limit of 36 the threshold is 32: a measured 16 gives the 24 band, a
    // measured 32 the 48 band.
    if (measured.height >= std::min(limit, twoLines) - 1e-6) {
        m_msgLbHeightPortrait = kPayHeaderTwoLineBand;
        // The height is the bar, the band and a margin of 10 below: 52 + 48 + 10 = 110 here, and
        // 52 + 24 + 10 = 86 for one line. The band height is stored before the resize because
        // layoutSubviews works from it.
        PayHeaderResize(*this, 110.0);
    } else {
        m_msgLbHeightPortrait = kPayHeaderOneLineBand;
        PayHeaderResize(*this, 100.0 - kPayHeaderOneLineBand + 10.0);
    }
}

// The hidden flag set here also steers landscape layout: without a left image the title starts at
// 15 instead of 52.
void UIPayHeaderView::setShowLeftImgBtn(const std::string& imageName) {
    auto* image = dynamic_cast<Platform::UIImageView*>(CommonUtility::getSubview(this, kTagLeftImage));
    image->setHidden(imageName.empty());
    image->setImage(imageName.empty() ? nullptr : CommonUtility::imageNamed(imageName));
}

void UIPayHeaderView::setShowRightImgBtn(const std::string& imageName) {
    auto* image = dynamic_cast<Platform::UIImageView*>(CommonUtility::getSubview(this, kTagRightImage));
    image->setHidden(imageName.empty());
    image->setImage(imageName.empty() ? nullptr : CommonUtility::imageNamed(imageName));
}

void UIPayHeaderView::layoutSubviews() {
    const double width = frame().size.width;
    const double height = frame().size.height;
    Platform::UIView* left = CommonUtility::getSubview(this, kTagLeftImage);
    Platform::UILabel* title = labelWithTag(kTagTitle);
    Platform::UILabel* message = labelWithTag(kTagMessage);
    Platform::UIView* band = CommonUtility::getSubview(this, kTagBand);
    left->setFrame({0.0, 0.0, kBarHeight, kBarHeight});
    // At a width of 320 this frame runs from 268 to 308, which leaves 12 free at the right and at
    // the top. The tap area below covers the full 52 × 52 corner instead.
    CommonUtility::getSubview(this, kTagRightImage)->setFrame({width - kBarHeight, 12.0, 40.0, 40.0});
    CommonUtility::getSubview(this, kTagRightTapArea)
        ->setFrame({width - kBarHeight, 0.0, kBarHeight, kBarHeight});

    if (isPortrait()) {
        title->setFrame({left->frame().GetMaxX(), 0.0, width - 2.0 * kBarHeight, kBarHeight});
        if (!message->isHidden()) {
            // Counting up from the bottom puts the band directly under the bar in both cases: 86 -
            // 24 - 10 = 52 and 110 - 48 - 10 = 52. The stored height is read only while the
            // message is visible, since it keeps its last value after the message is hidden.
            band->setFrame({kPayHeaderBandLeft, height - m_msgLbHeightPortrait - 10.0,
                            width - 2.0 * kPayHeaderBandLeft, m_msgLbHeightPortrait});
            const Platform::CGRect b = band->frame();
            message->setFrame({b.origin.x + 10.0, b.origin.y, b.size.width - 20.0, b.size.height});
        }
        return;
    }

    const double titleY = (height - 20.0) / 2.0;
    const bool withMessage = !message->isHidden();
    // A visible message limits the title to 90 so that the band can follow it; without one the
    // title runs up to the right tap area.
    if (left->isHidden()) {
        title->setFrame(
            {15.0, titleY, withMessage ? kPayHeaderLandscapeTitleWidth : width - kBarHeight - 15.0, 20.0});
    } else {
        title->setFrame({left->frame().GetMaxX(), titleY,
                         withMessage ? kPayHeaderLandscapeTitleWidth : width - 2.0 * kBarHeight, 20.0});
    }
    if (withMessage) {
        const double titleRight = title->frame().GetMaxX();
        const double room = width - titleRight - kBarHeight;
        const Platform::CGSize measured = CommonUtility::sizeWithText(
            message->text(), message->font(), {room, 20.0}, Platform::NSLineBreakMode::kByTruncatingTail);
        // The 20 is padding around the text, and the room left before the right tap area caps the
        // band. At a width of 480 with no left image, the title ends at 105 and the room is 480 -
        // 105 - 52 = 323: text measuring 100 gets a band of 120, text measuring 310 gets 323.
        const double bandWidth = std::min(room, measured.width + 20.0);
        band->setFrame({titleRight, titleY, bandWidth, 20.0});
        const Platform::CGRect b = band->frame();
        message->setFrame({b.origin.x + 10.0, b.origin.y, b.size.width - 10.0, b.size.height});
    }
}

void UIPayHeaderView::onLeftBtnTapped() {
    if (m_delegate != nullptr) {
        m_delegate->onLeftImgBtnTaped();
    }
}

void UIPayHeaderView::onRightBtnTapped() {
    if (m_delegate != nullptr) {
        m_delegate->onRightImgBtnTaped();
    }
}
