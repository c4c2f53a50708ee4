/*
 * Keeps a title, title colour, background and picture per control state and shows the current ones
 * through three subviews. Setters write a map or a flag and then call Refresh, which works out the
 * state, pushes its values into the subviews and asks for a layout. A tap enters at TapAt and
 * reaches the stored action through SendTouchUpInside. The outline stands apart from the states:
 * drawRect paints it straight from the border fields.
 */
#include "platform/ui/UIButton.h"

#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIImage.h"

#include <algorithm>
#include <bit>

namespace Platform {

UIButton::UIButton(const CGRect& frame)
    : UIView(frame), m_backgroundView(std::make_shared<UIImageView>()),
      m_imageView(std::make_shared<UIImageView>()), m_titleLabel(std::make_shared<UILabel>()) {
    m_titleLabel->setTextAlignment(NSTextAlignment::kCenter);
    m_titleLabel->setTextColor(UIColor::White());
    m_titleLabel->setFont(UIFont::systemFontOfSize(15.0));
    m_backgroundView->setUserInteractionEnabled(false);
    m_imageView->setUserInteractionEnabled(false);
    m_titleLabel->setUserInteractionEnabled(false);
    // Added back to front: the background lies under the picture, and the title over both.
    addSubview(m_backgroundView);
    addSubview(m_imageView);
    addSubview(m_titleLabel);
}

std::shared_ptr<UIButton> UIButton::buttonWithFrame(const CGRect& frame) {
    return std::make_shared<UIButton>(frame);
}

// Looks up the state's own entry, then the normal state's, then falls back to none. With titles
// set for normal and selected only, a highlighted button gets the normal title.
template <typename T>
T UIButton::ForState(const std::map<UIControlState, T>& values, UIControlState state, const T& none) {
    auto found = values.find(state);
    if (found == values.end()) {
        found = values.find(UIControlState::kNormal);
    }
    return found == values.end() ? none : found->second;
}

void UIButton::setTitle(const std::string& title, UIControlState state) {
    m_titles[state] = title;
    Refresh();
}

std::string UIButton::titleForState(UIControlState state) const {
    return ForState(m_titles, state, std::string());
}

void UIButton::setTitleColor(const UIColor& color, UIControlState state) {
    m_titleColors[state] = color;
    Refresh();
}

UIColor UIButton::titleColorForState(UIControlState state) const {
    return ForState(m_titleColors, state, UIColor::White());
}

void UIButton::setBackgroundImage(std::shared_ptr<const UIImage> image, UIControlState state) {
    // No picture for a state: it shows the normal state's.
    if (image != nullptr) {
        m_backgrounds[state] = std::move(image);
    } else {
        m_backgrounds.erase(state);
    }
    Refresh();
}

std::shared_ptr<const UIImage> UIButton::backgroundImageForState(UIControlState state) const {
    return ForState(m_backgrounds, state, std::shared_ptr<const UIImage>());
}

// Unlike setBackgroundImage, a null picture is kept as an entry, so ForState finds it and that
// state shows no picture instead of the normal state's.
void UIButton::setImage(std::shared_ptr<const UIImage> image, UIControlState state) {
    m_images[state] = std::move(image);
    Refresh();
}

std::shared_ptr<const UIImage> UIButton::imageForState(UIControlState state) const {
    return ForState(m_images, state, std::shared_ptr<const UIImage>());
}

void UIButton::setEnabled(bool enabled) {
    m_enabled = enabled;
    Refresh();
}

void UIButton::setSelected(bool selected) {
    m_selected = selected;
    Refresh();
}

void UIButton::setHighlighted(bool highlighted) {
    m_highlighted = highlighted;
    Refresh();
}

// Reports one state, never a combination: disabled wins over highlighted, and highlighted over
// selected. A selected button being pressed therefore uses the highlighted entries, or the normal
// ones if there are none, not the selected ones.
UIControlState UIButton::state() const {
    if (!m_enabled) {
        return UIControlState::kDisabled;
    }
    if (m_highlighted) {
        return UIControlState::kHighlighted;
    }
    return m_selected ? UIControlState::kSelected : UIControlState::kNormal;
}

// Overwrites the label's text and colour, so values set directly on titleLabel() last only until
// the next setter call. Font and alignment are left alone.
void UIButton::Refresh() {
    const UIControlState now = state();
    m_titleLabel->setText(titleForState(now));
    m_titleLabel->setTextColor(titleColorForState(now));
    m_backgroundView->setImage(backgroundImageForState(now));
    m_imageView->setImage(imageForState(now));
    setNeedsLayout();
}

void UIButton::layoutSubviews() {
    const CGSize size = bounds().size;
    m_backgroundView->setFrame({0.0, 0.0, size.width, size.height});
    const CGSize picture = m_imageView->imageSize();
    // The picture keeps its own size: one of 20 x 30 in a 100 x 40 button starts at (40, 5). A
    // larger one gets a negative origin and sticks out equally on opposite sides.
    m_imageView->setFrame({(size.width - picture.width) / 2.0, (size.height - picture.height) / 2.0,
                           picture.width, picture.height});
    m_titleLabel->setFrame({0.0, 0.0, size.width, size.height});
}

bool UIButton::SendTouchUpInside() {
    if (!m_enabled || !userInteractionEnabled()) {
        return false;
    }
    // Both calls are virtual, so a subclass sees the press and the release. The highlight is over
    // before the action runs.
    setHighlighted(true);
    setHighlighted(false);
    if (m_action) {
        // The action may drop the last other reference to the button.
        const std::shared_ptr<UIView> keep = weak_from_this().lock();
        // Run from a copy, since the action may call setAction on this button and replace the
        // function being executed.
        Action action = m_action;
        action(*this);
    }
    return true;
}

bool UIButton::TapAt(const CGPoint& /*point*/) {
    if (!TakesTouches()) {
        return false;
    }
    // A disabled button still takes the tap, so nothing under it sees one.
    SendTouchUpInside();
    return true;
}

UIView* UIButton::TapTargetAt(const CGPoint& /*point*/) {
    return TakesTouches() ? this : nullptr;
}

void UIButton::drawRect(UIGraphicsContext& context) {
    UIView::drawRect(context);
    const CGSize size = bounds().size;
    // Limited to half the shorter side so that opposite strips cannot overlap: a width of 30 on a
    // 100 x 40 button becomes 20. An empty button draws nothing.
    const double width = std::min({m_borderWidth, size.width / 2.0, size.height / 2.0});
    if (width <= 0.0) {
        return;
    }
    context.saveGState();
    context.setFillColor(m_borderColor);
    context.fillRect(CGRect(0.0, 0.0, size.width, width));
    context.fillRect(CGRect(0.0, size.height - width, size.width, width));
    // The side strips run between the top and bottom ones, so a translucent colour is not laid
    // twice at the corners. For 100 x 40 and width 2 they are 36 high, starting at y = 2.
    context.fillRect(CGRect(0.0, width, width, size.height - 2.0 * width));
    context.fillRect(CGRect(size.width - width, width, width, size.height - 2.0 * width));
    context.restoreGState();
}

std::uint64_t UIButton::drawingSignature() const {
    if (m_borderWidth <= 0.0) {
        return 0;
    }
    std::uint64_t digest = std::bit_cast<std::uint64_t>(m_borderWidth);
    for (const double channel :
         {m_borderColor.red, m_borderColor.green, m_borderColor.blue, m_borderColor.alpha}) {
        // Multiplying after each xor makes the result depend on channel order, so the same values
        // in other channels give a different mix. Unsigned overflow simply wraps.
        digest = (digest ^ std::bit_cast<std::uint64_t>(channel)) * 1099511628211ull;
    }
    return digest;
}

} // namespace Platform
