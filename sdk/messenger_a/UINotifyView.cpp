/*
 * Draws a toast with a rounded dark box, a picture and a text beside it, and fades it in and out.
 * The three parts are created on first use and share the stored picture, text, roundness and
 * opacity, so setters work before and after the parts exist. presentWithDuration fades in,
 * fadeAfter waits and fades out, and both go through AnimateOpacity, which moves on to the next
 * step only if the animation finished. The toast must be owned by a shared_ptr, since presenting
 * it takes references to itself.
 */
#include "sdk/messenger_a/UINotifyView.h"

#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The toast's rounded box: its background plus a border of kBorderWidth inside its rounded edge.
class NotifyBackgroundView : public Platform::UIView {
public:
    static constexpr double kBorderWidth = 1.0;
    using Platform::UIView::UIView;

    // A colour with zero alpha means no border, and drawRect then stops after the plain
    // background.
    Platform::UIColor borderColor = Platform::UIColor::Clear();

    void drawRect(Platform::UIGraphicsContext& context) override {
        Platform::UIView::drawRect(context);
        if (borderColor.alpha <= 0.0) {
            return;
        }
        const double w = frame().size.width;
        const double h = frame().size.height;
        // Limited to half the shorter side, so that the straight edges never get a negative
        // length: in a 100 × 12 box a radius of 10 becomes 6.
        const double r = std::clamp(cornerRadius(), 0.0, std::min(w, h) / 2.0);
        const double b = kBorderWidth;
        context.setFillColor(borderColor);
        // The straight edges between the corners.
        context.fillRect({r, 0.0, w - 2.0 * r, b});
        // The strips stop at the corner arcs, so a translucent border is not painted twice where
        // they meet.
        context.fillRect({r, h - b, w - 2.0 * r, b});
        context.fillRect({0.0, r, b, h - 2.0 * r});
        context.fillRect({w - b, r, b, h - 2.0 * r});
        if (r <= 0.0) {
            return;
        }
        // Each corner's quarter ring, as thin quads between the outer and the inner arc.
        const double inner = std::max(r - b, 0.0);
        // Clockwise from the top right, in step with the angles below: y grows downwards, so
        // corner 0 runs from -90° (up) to 0° (right) and corner 1 from 0° to 90° (down).
        const Platform::CGPoint centres[] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
        constexpr int kSegments = 8;
        for (int corner = 0; corner < 4; ++corner) {
            const double start = (corner - 1) * std::numbers::pi / 2.0;
            // Eight quads of 11.25° each approximate the quarter circle; each starts at the angle
            // where the one before ended, so the ring has no gaps.
            for (int i = 0; i < kSegments; ++i) {
                const double a0 = start + i * (std::numbers::pi / 2.0) / kSegments;
                const double a1 = start + (i + 1) * (std::numbers::pi / 2.0) / kSegments;
                const auto& c = centres[corner];
                context.fillPath({{c.x + r * std::cos(a0), c.y + r * std::sin(a0)},
                                  {c.x + r * std::cos(a1), c.y + r * std::sin(a1)},
                                  {c.x + inner * std::cos(a1), c.y + inner * std::sin(a1)},
                                  {c.x + inner * std::cos(a0), c.y + inner * std::sin(a0)}});
            }
        }
    }

    // Packs the border colour into 32 bits, red lowest and alpha highest, so that a change of
    // colour gives another value. Opaque red is 0xFF0000FF; differences too small to change a
    // rounded byte do not show.
    std::uint64_t drawingSignature() const override {
        const auto byte = [](double v) { return static_cast<std::uint64_t>(std::lround(v * 255.0)) & 0xff; };
        return byte(borderColor.red) | byte(borderColor.green) << 8 | byte(borderColor.blue) << 16 |
               byte(borderColor.alpha) << 24;
    }
};

} // namespace

// Setting up is a separate step after make_shared, so the toast already has its owner when
// initWithImage runs.
std::shared_ptr<UINotifyView>
UINotifyView::notifyViewWithImage(std::shared_ptr<const Platform::UIImage> image,
                                  const std::optional<std::string>& text) {
    auto toast = std::make_shared<UINotifyView>();
    toast->initWithImage(std::move(image), text);
    return toast;
}

UINotifyView::UINotifyView() : Platform::UIView(defaultFrame()) {}

// Pending fades hold the toast weakly (the delayed fade-out holds it until it has run) and the parts' records
// go with the parts, so nothing is left to cancel.
UINotifyView::~UINotifyView() = default;

// Stores the content and default look, then adds the parts. The first setter already creates all
// three parts through ajustTextAndImagePosition, so the later ones act on existing views.
void UINotifyView::initWithImage(std::shared_ptr<const Platform::UIImage> image,
                                 const std::optional<std::string>& text) {
    setFrame(defaultFrame());
    setImage(std::move(image));
    setText(text);
    setRoundness(10.0);
    setBorderColor(Platform::UIColor::Clear());
    setDestinationOpacity(0.75);
    // Starts invisible; the toast appears when presentWithDuration raises the opacity towards
    // 0.75.
    setCurrentOpacity(0.0);
    // The box is added first so that the picture and the text lie above it.
    for (Platform::UIView* part :
         std::initializer_list<Platform::UIView*>{&backgroundView(), &imageView(), &textLabel()}) {
        addSubview(part->shared_from_this());
    }
    ajustTextAndImagePosition();
}

// Measures with the same bold font that textLabel uses, so the label is as wide as its text.
// Missing and empty text both count as 0, which leaves the picture centred alone.
double UINotifyView::TextWidth() const {
    if (!m_text || m_text->empty()) {
        return 0.0;
    }
    return Platform::TextMeasure::GetInstance().WidthOf(*m_text,
                                                        Platform::UIFont::boldSystemFontOfSize(kFontSize));
}

// Created on first use with the roundness and border colour stored so far, and with a clear
// background, so nothing is visible before the fade-in.
Platform::UIView& UINotifyView::backgroundView() {
    if (!m_backgroundView) {
        auto background = std::make_shared<NotifyBackgroundView>(bounds());
        background->setCornerRadius(m_roundness);
        background->setBackgroundColor({0.0, 0.0, 0.0, 0.0});
        background->borderColor = m_borderColor;
        m_backgroundView = std::move(background);
    }
    return *m_backgroundView;
}

// Created on first use at half the bitmap's size: a 74-pixel picture takes 37 points. Without a
// picture the frame is empty, and the text is then centred by itself.
Platform::UIImageView& UINotifyView::imageView() {
    if (!m_imageView) {
        m_imageView = std::make_shared<Platform::UIImageView>();
        const double width = m_image ? m_image->GetWidth() * 0.5 : 0.0;
        const double height = m_image ? m_image->GetHeight() * 0.5 : 0.0;
        m_imageView->setFrame({0.0, 0.0, width, height});
        if (m_image) {
            const auto& background = backgroundView().frame().size;
            m_imageView->setImage(m_image);
            m_imageView->setFrame({(background.width - width - TextWidth()) / 2.0,
                                   (background.height - height) / 2.0, width, height});
            m_imageView->setAlpha(0.0);
        }
    }
    return *m_imageView;
}

// Created on first use, starting where the picture ends. It calls imageView and backgroundView, so
// those parts come into being first.
Platform::UILabel& UINotifyView::textLabel() {
    if (!m_textLabel) {
        const auto& image = imageView().frame();
        m_textLabel = std::make_shared<Platform::UILabel>(
            Platform::CGRect(image.GetMaxX(), 0.0, TextWidth(), backgroundView().frame().size.height));
        m_textLabel->setFont(Platform::UIFont::boldSystemFontOfSize(kFontSize));
        m_textLabel->setTextColor(Platform::UIColor::White());
        m_textLabel->setAlpha(0.0);
        m_textLabel->setTextAlignment(Platform::NSTextAlignment::kCenter);
        m_textLabel->setNumberOfLines(0);
        if (m_text) {
            m_textLabel->setText(*m_text);
        }
    }
    return *m_textLabel;
}

// Centres the picture and the text as one group. In a box 200 wide, a picture of 37 and a text of
// 63 start at (200 - 37 - 63) / 2 = 50, and the text follows at 87. The picture keeps its frame
// size; just its origin moves.
void UINotifyView::ajustTextAndImagePosition() {
    const auto& background = backgroundView().frame().size;
    auto& image = imageView();
    const double textWidth = TextWidth();
    const auto size = image.frame().size;
    image.setFrame({(background.width - size.width - textWidth) / 2.0,
                    (background.height - size.height) / 2.0, size.width, size.height});
    textLabel().setFrame({image.frame().origin.x + size.width, 0.0, textWidth, background.height});
}

void UINotifyView::setImage(std::shared_ptr<const Platform::UIImage> image) {
    m_image = std::move(image);
    if (m_imageView) {
        m_imageView->setImage(m_image);
    }
    ajustTextAndImagePosition();
}

// A missing text empties the label, so a reused toast does not keep its earlier words. The layout
// follows because the text's width shifts the picture as well.
void UINotifyView::setText(const std::optional<std::string>& text) {
    m_text = text;
    if (m_textLabel) {
        m_textLabel->setText(text.value_or(""));
    }
    ajustTextAndImagePosition();
}

// The value is stored even when the box does not exist yet; backgroundView applies it on creation.
void UINotifyView::setRoundness(double roundness) {
    m_roundness = roundness;
    if (m_backgroundView) {
        m_backgroundView->setCornerRadius(roundness);
    }
}

void UINotifyView::setBorderColor(const Platform::UIColor& color) {
    m_borderColor = color;
    // The member is held as a plain view, so the cast is needed to reach borderColor. It gives
    // null when there is no box yet, and the stored colour is used later.
    if (auto* background = dynamic_cast<NotifyBackgroundView*>(m_backgroundView.get())) {
        background->borderColor = color;
    }
}

void UINotifyView::setCurrentOpacity(double opacity) {
    // The stored opacity is what the parts show (inside an animation block, what they move to).
    m_currentOpacity = opacity;
    // The picture and the text are either fully shown or hidden, while the box takes the exact
    // opacity: at 0.75 the box is translucent and the text solid.
    const double partAlpha = m_currentOpacity > 0 ? 1.0 : 0.0;
    if (m_imageView) {
        m_imageView->setAlpha(partAlpha);
    }
    if (m_textLabel) {
        m_textLabel->setAlpha(partAlpha);
    }
    if (m_backgroundView) {
        m_backgroundView->setBackgroundColor({0.0, 0.0, 0.0, m_currentOpacity});
    }
}

void UINotifyView::AnimateOpacity(double target, double seconds, std::function<void()> done) {
    // A view animation of the opacity: the background's colour and the parts' alpha move from what is shown
    // now. A new one replaces the running one, which ends unfinished.
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    // The closure holds the toast weakly, so an animation does not keep a removed toast alive.
    Platform::UIView::Animate(
        seconds, 0.0, 0,
        [weak, target] {
            if (auto self = std::static_pointer_cast<UINotifyView>(weak.lock())) {
                self->setCurrentOpacity(target);
            }
        },
        [done = std::move(done)](bool finished) {
            // An animation that was replaced or removed reports false, so its chain ends here and
            // cannot start a fade-out that belongs to the newer one.
            if (finished) {
                done();
            }
        });
}

// Skips parts that have not been created. The casts give the pointers one common type, which the
// braced list needs.
void UINotifyView::CancelAnimations() {
    for (Platform::UIView* part : {m_backgroundView.get(), static_cast<Platform::UIView*>(m_imageView.get()),
                                   static_cast<Platform::UIView*>(m_textLabel.get())}) {
        if (part != nullptr) {
            part->removeAllAnimations();
        }
    }
}

// The first value is the hold and the second the length of each fade, in seconds: 1.0 and 0.5 give
// full strength at 0.5, the start of the fade-out at 1.5 and the end at 2.0. The completion may be
// null.
void UINotifyView::presentWithDuration(double duration, double speed, Platform::UIView* /*view*/,
                                       Completion completion) {
    // Stays true through the fade-in and the hold until the fade-out has finished, so callers can
    // tell a toast that is still being shown; a caller that removes it early clears the mark
    // itself.
    m_isAnimating = true;
    std::weak_ptr<Platform::UIView> weak = weak_from_this();
    // If the toast is gone when the fade-in ends, the chain stops and the completion is not
    // called.
    AnimateOpacity(m_destinationOpacity, speed, [weak, duration, speed, completion = std::move(completion)] {
        if (auto self = std::static_pointer_cast<UINotifyView>(weak.lock())) {
            self->fadeAfter(duration, speed, completion);
        }
    });
}

void UINotifyView::fadeAfter(double delay, double speed, Completion completion) {
    // The delayed call holds the toast and the completion until it runs.
    auto self = std::static_pointer_cast<UINotifyView>(shared_from_this());
    Platform::MainQueue::GetInstance().PostAfter(delay, [self, speed, completion = std::move(completion)] {
        // Weak again from here: the strong reference goes with the delayed call, so the fade-out
        // itself does not prolong the toast's life.
        std::weak_ptr<Platform::UIView> weak = self;
        self->AnimateOpacity(0.0, speed, [weak, completion] {
            if (auto toast = std::static_pointer_cast<UINotifyView>(weak.lock())) {
                toast->m_isAnimating = false;
            }
            // Outside the test on the toast, so the completion runs after a finished fade-out even
            // if the toast no longer exists. The mark is cleared first, so the completion already
            // sees the toast as idle.
            if (completion) {
                completion();
            }
        });
    });
}
