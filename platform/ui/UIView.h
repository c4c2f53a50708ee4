#pragma once

#include "platform/ui/UIGeometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class UIImage;
class UIView;

// The base of every object of the view layer, so an API that takes "some object" can test for a kind.
class UIObject {
public:
    virtual ~UIObject() = default;
};

// The system font (DejaVu Sans) at a point size; `bold` picks DejaVu Sans Bold.
struct UIFont {
    double pointSize = 17.0;
    bool bold = false;

    static UIFont systemFontOfSize(double size) { return {size, false}; }
    static UIFont boldSystemFontOfSize(double size) { return {size, true}; }
    // The height of one line and the size `text` takes: on one line when `maxWidth` is not above 0, else
    // wrapped within it (TextMeasure's measure).
    double lineHeight() const;
    CGSize sizeOfText(const std::string& text, double maxWidth = 0.0) const;
    bool operator==(const UIFont&) const = default;
};

enum class NSTextAlignment { kLeft = 0, kCenter = 1, kRight = 2 };

enum class NSLineBreakMode {
    kByWordWrapping = 0,
    kByCharWrapping = 1,
    kByClipping = 2,
    kByTruncatingHead = 3,
    kByTruncatingTail = 4,
    kByTruncatingMiddle = 5,
};

// A tap recogniser: recognises a sequence of `numberOfTapsRequired` taps (1 to 3) on its view, taps of one
// sequence following each other within kTapInterval seconds of the main queue's clock. One that must wait
// for others to fail fires only when the sequence ends (kTapInterval after its last tap) without any of
// them having recognised. Main thread only.
class UITapGestureRecognizer {
public:
    static constexpr double kTapInterval = 0.35;
    using Action = std::function<void(UITapGestureRecognizer&)>;

    UITapGestureRecognizer(int numberOfTapsRequired, Action action)
        : m_taps(numberOfTapsRequired), m_action(std::move(action)) {}

    int numberOfTapsRequired() const { return m_taps; }
    void requireGestureRecognizerToFail(const std::shared_ptr<UITapGestureRecognizer>& other) {
        m_waitFor.push_back(other);
    }
    UIView* view() const { return m_view; }
    bool enabled = true;

private:
    friend class UIView;
    int m_taps;
    Action m_action;
    std::vector<std::weak_ptr<UITapGestureRecognizer>> m_waitFor;
    UIView* m_view = nullptr;
    bool m_recognizedInSequence = false;
};

// A view: a frame in its superview's points, a tag, ordered subviews (owned), hidden flag, alpha, background
// colour, corner radius and transform; layout is asked with setNeedsLayout and runs in layoutIfNeeded.
// Main thread only.
class UIView : public UIObject, public std::enable_shared_from_this<UIView> {
public:
    UIView() = default;
    explicit UIView(const CGRect& frame) : m_frame(frame) {}
    ~UIView() override;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    const CGRect& frame() const { return m_frame; }
    // A new size asks for a layout.
    void setFrame(const CGRect& frame);
    // The bounds' origin is where the subviews' coordinates start: a scroll view's content offset.
    CGRect bounds() const {
        return {m_boundsOrigin.x, m_boundsOrigin.y, m_frame.size.width, m_frame.size.height};
    }
    void setBoundsOrigin(const CGPoint& origin) { m_boundsOrigin = origin; }
    CGPoint center() const { return {m_frame.GetMidX(), m_frame.GetMidY()}; }
    void setCenter(const CGPoint& center);

    long tag() const { return m_tag; }
    void setTag(long tag) { m_tag = tag; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha) { m_alpha = alpha; }
    const UIColor& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const UIColor& color) { m_backgroundColor = color; }
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips) { m_clipsToBounds = clips; }
    const CGAffineTransform& transform() const { return m_transform; }
    void setTransform(const CGAffineTransform& transform) { m_transform = transform; }
    bool userInteractionEnabled() const { return m_userInteraction; }
    void setUserInteractionEnabled(bool enabled) { m_userInteraction = enabled; }

    // Takes the view out of its old superview first.
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubviewAtIndex(const std::shared_ptr<UIView>& view, std::size_t index);
    void removeFromSuperview();
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_subviews; }
    UIView* superview() const { return m_superview; }
    // The receiver when its tag matches, else the first match depth-first among the subviews.
    UIView* viewWithTag(long tag);

    void setNeedsLayout() { m_needsLayout = true; }
    bool needsLayout() const { return m_needsLayout; }
    // Runs layoutSubviews when asked for, then the same for every subview.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual CGSize sizeThatFits(const CGSize& /*size*/) const { return m_frame.size; }
    virtual void sizeToFit();

    void addGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UITapGestureRecognizer>>& gestureRecognizers() const {
        return m_recognizers;
    }
    // One tap at a point of this view's visible area ((0, 0) its top left corner, whatever the bounds'
    // origin), now on the main queue's clock: the deepest visible,
    // interaction-enabled view under the point with tap recognisers takes it. False when none did.
    virtual bool TapAt(const CGPoint& point);

    // The view's frame in the coordinates of its topmost superview (transforms ignored).
    CGRect FrameInRoot() const;

    // The controller whose view this is (the view's next responder when it is a controller), or null.
    class UIViewController* viewController() const {
        return m_controller;
    }

    // Custom drawing: the painter calls drawRect with a context that maps the view's bounds; the base paints
    // the view's standard content (an image view's picture, a label's text, a toolbar, a spinner), so an
    // override that does not call it replaces that content.
    virtual void drawRect(class UIGraphicsContext& context);
    // What an override of drawRect reads beyond the standard content, folded into the painter's digest.
    virtual std::uint64_t drawingSignature() const { return 0; }

private:
    friend class UIViewController;

    void TakeTap();
    void EndTapSequence(std::uint64_t sequence);

    CGRect m_frame;
    CGPoint m_boundsOrigin;
    long m_tag = 0;
    bool m_hidden = false;
    double m_alpha = 1.0;
    UIColor m_backgroundColor = UIColor::Clear();
    double m_cornerRadius = 0.0;
    bool m_clipsToBounds = false;
    CGAffineTransform m_transform;
    bool m_userInteraction = true;
    bool m_needsLayout = false;
    std::vector<std::shared_ptr<UIView>> m_subviews;
    UIView* m_superview = nullptr;
    class UIViewController* m_controller = nullptr;
    std::vector<std::shared_ptr<UITapGestureRecognizer>> m_recognizers;
    int m_tapCount = 0;
    double m_lastTapTime = 0.0;
    std::uint64_t m_tapSequence = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// A label of the system font: text, colour, alignment, line-break mode and number of lines (0: any).
class UILabel : public UIView {
public:
    using UIView::UIView;

    const std::string& text() const { return m_text; }
    void setText(const std::string& text) { m_text = text; }
    const UIFont& font() const { return m_font; }
    void setFont(const UIFont& font) { m_font = font; }
    const UIColor& textColor() const { return m_textColor; }
    void setTextColor(const UIColor& color) { m_textColor = color; }
    NSTextAlignment textAlignment() const { return m_alignment; }
    void setTextAlignment(NSTextAlignment alignment) { m_alignment = alignment; }
    NSLineBreakMode lineBreakMode() const { return m_lineBreakMode; }
    void setLineBreakMode(NSLineBreakMode mode) { m_lineBreakMode = mode; }
    int numberOfLines() const { return m_numberOfLines; }
    void setNumberOfLines(int lines) { m_numberOfLines = lines; }

    // The size the text takes: one line unlimited when numberOfLines is 1, else wrapped within the width
    // asked (unlimited when 0) and cut to numberOfLines lines.
    CGSize sizeThatFits(const CGSize& size) const override;
    // Sizes the label to its text, keeping its origin (wrapped within its current width when multi-line).
    void sizeToFit() override;

private:
    std::string m_text;
    UIFont m_font = UIFont::systemFontOfSize(17.0);
    UIColor m_textColor = UIColor::Black();
    NSTextAlignment m_alignment = NSTextAlignment::kLeft;
    NSLineBreakMode m_lineBreakMode = NSLineBreakMode::kByTruncatingTail;
    int m_numberOfLines = 1;
};

// An image view: shows a bitmap scaled to its bounds; sizeToFit takes the image's size.
class UIImageView : public UIView {
public:
    UIImageView() = default;
    explicit UIImageView(std::shared_ptr<const UIImage> image);

    const std::shared_ptr<const UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<const UIImage> image) { m_image = std::move(image); }
    // The image's size in points (its pixels), zero without one.
    CGSize imageSize() const;
    CGSize sizeThatFits(const CGSize& size) const override;

private:
    std::shared_ptr<const UIImage> m_image;
};

} // namespace Platform
