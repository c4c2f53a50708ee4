#pragma once

#include "platform/ui/UIGeometry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class UIImage;
class UIView;

// How an animation's progress follows its time.
enum class UIViewAnimationCurve { kEaseInOut = 0, kEaseIn = 1, kEaseOut = 2, kLinear = 3 };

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

// A view: a node of a view tree placed by its centre, bounds and transform in its superview's points (the
// frame is the transformed bounds around the centre), with a tag, ordered subviews (owned; a subview knows
// its superview without owning it), hidden flag, alpha, background colour, corner radius and layer
// animations; layout is asked with setNeedsLayout and runs in layoutIfNeeded. Main thread only.
class UIView : public UIObject, public std::enable_shared_from_this<UIView> {
public:
    using Ptr = std::shared_ptr<UIView>;

    // Autoresizing flags: when a view's size changes (setFrame, setBounds) and it resizes its subviews
    // (autoresizesSubviews, on by default), each subview with a mask takes the change along each axis
    // among its flexible parts there (leading margin, size, trailing margin), in proportion to their sizes
    // (evenly when they have none), the parts not flexible kept; a subview without one stays.
    enum Autoresizing : unsigned {
        kFlexibleLeftMargin = 1,
        kFlexibleWidth = 2,
        kFlexibleRightMargin = 4,
        kFlexibleTopMargin = 8,
        kFlexibleHeight = 16,
        kFlexibleBottomMargin = 32,
    };
    // An image view's picture: stretched over its bounds (the first three), or at its own size (a pixel a
    // point) in their middle or at their top right corner.
    enum class ContentMode {
        ScaleToFill = 0,
        ScaleAspectFit = 1,
        ScaleAspectFill = 2,
        Center = 4,
        TopRight = 10
    };

    // A running animation of the view: a key, the animated key path, timing and values. Block animations
    // (Animate) make one per property they move ("frame": centre and size, "opacity", "transform",
    // "backgroundColor"), from the
    // value shown before the change to the one after it; layer animations (addAnimation) move
    // "transform.scale", "transform.rotation" or "opacity" through key frames (`values`, evenly spaced).
    struct Animation {
        std::string key;
        std::string keyPath;
        double duration = 0.0;
        double delay = 0.0;
        bool repeats = false;
        UIViewAnimationCurve curve = UIViewAnimationCurve::kLinear;
        std::vector<double> values;
        // The untransformed frames (bounds around the centre).
        CGRect fromFrame;
        CGRect toFrame;
        double fromAlpha = 1.0;
        double toAlpha = 1.0;
        CGAffineTransform fromTransform;
        CGAffineTransform toTransform;
        UIColor fromColor;
        UIColor toColor;
        // On the main queue's clock, set when the animation is added; it runs from beginTime + delay.
        double beginTime = 0.0;
        // The block animation that made it; 0 for layer animations added directly, whose key frames are
        // their values.
        std::uint64_t blockId = 0;
        // The animator's run this belongs to (a block, or the layer animation itself).
        std::uint64_t runId = 0;
    };

    // What the screen shows of the view now: the model values moved by the animations under way.
    struct Presentation {
        CGPoint center;
        CGSize size;
        double alpha = 1.0;
        CGAffineTransform transform;
        UIColor backgroundColor;
    };

    // Options of block animations.
    enum AnimationOptions : unsigned {
        kAnimationRepeat = 1u << 3,
        kAnimationCurveEaseInOut = 0,
        kAnimationCurveEaseIn = 1u << 16,
        kAnimationCurveEaseOut = 2u << 16,
        kAnimationCurveLinear = 3u << 16,
    };

    UIView();
    explicit UIView(const CGRect& frame);
    ~UIView() override;
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // The transformed bounds around the centre, as the superview sees them.
    CGRect frame() const;
    // A new size asks for a layout.
    virtual void setFrame(const CGRect& frame);
    // The bounds' origin is where the subviews' coordinates start: a scroll view's content offset.
    const CGRect& bounds() const { return m_bounds; }
    void setBounds(const CGRect& bounds);
    void setBoundsOrigin(const CGPoint& origin) { m_bounds.origin = origin; }
    const CGPoint& center() const { return m_center; }
    void setCenter(const CGPoint& center);

    long tag() const { return m_tag; }
    void setTag(long tag) { m_tag = tag; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    double alpha() const { return m_alpha; }
    void setAlpha(double alpha);
    const UIColor& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const UIColor& color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius) { m_cornerRadius = radius; }
    bool clipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips) { m_clipsToBounds = clips; }
    const CGAffineTransform& transform() const { return m_transform; }
    void setTransform(const CGAffineTransform& transform);
    bool userInteractionEnabled() const { return m_userInteraction; }
    void setUserInteractionEnabled(bool enabled) { m_userInteraction = enabled; }
    unsigned autoresizingMask() const { return m_autoresizingMask; }
    void setAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
    bool autoresizesSubviews() const { return m_autoresizesSubviews; }
    void setAutoresizesSubviews(bool autoresizes) { m_autoresizesSubviews = autoresizes; }
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode) { m_contentMode = mode; }

    // Takes the view out of its old superview first.
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubviewAtIndex(const std::shared_ptr<UIView>& view, std::size_t index);
    void removeFromSuperview();
    void bringSubviewToFront(const UIView* view);
    void sendSubviewToBack(const UIView* view);
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return m_subviews; }
    UIView* superview() const { return m_superview; }
    // The window at the root of the tree, or none.
    class UIWindow* window() const;
    // The receiver when its tag matches, else the first match depth-first among the subviews.
    UIView* viewWithTag(long tag);
    // The receiver or one of its superviews is `view`.
    bool isDescendantOfView(const UIView* view) const;

    void setNeedsLayout() {
        m_needsLayout = true;
        m_layoutAsked = true;
    }
    bool needsLayout() const { return m_needsLayout; }
    // Runs layoutSubviews when asked for, then the same for every subview. A pass that leaves the view's
    // size and subviews as they were asks for no other (unless it called setNeedsLayout), so a view that
    // takes views out and puts the same ones back in its layout is not laid out again and again.
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    virtual CGSize sizeThatFits(const CGSize& /*size*/) const { return m_bounds.size; }
    virtual void sizeToFit();

    void addGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer);
    // The one first responder of the process: a view that can be it takes the place until another takes it,
    // it resigns or it goes.
    virtual bool canBecomeFirstResponder() const { return false; }
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isFirstResponder() const;
    // Detaches a recogniser of this view; any other is left alone.
    void removeGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UITapGestureRecognizer>>& gestureRecognizers() const {
        return m_recognizers;
    }
    // One tap at a point of this view's visible area ((0, 0) its top left corner, whatever the bounds'
    // origin), now on the main queue's clock. The topmost visible, interaction-enabled subview under the
    // point takes the touch, whether or not anything in it recognises taps, so the views under it see none;
    // the deepest view with tap recognisers on the way from there up to the receiver recognises it. False
    // when none did.
    virtual bool TapAt(const CGPoint& point);
    // The view a tap at `point` would go to, as TapAt finds it, without tapping; null when none would take
    // it.
    virtual UIView* TapTargetAt(const CGPoint& point);
    // A control follows a press that began on it to its end (a button, a page control, a bar's items), so
    // a press that moves and lifts near it still fires it.
    virtual bool IsControl() const { return false; }
    // A touch at `point` (visible points) lands on the view: it shows, takes touches and holds the point,
    // so nothing under it sees the touch.
    virtual bool TakesTouchAt(const CGPoint& point) const;
    // The scroll view a touch at `point` of this view's visible area would drag: the innermost one on
    // the way up from the topmost visible, interaction-enabled view under the point. `local` gets the point
    // in that scroll view's visible points. None when no scroll view is on that way.
    virtual class UIScrollView* ScrollViewAt(const CGPoint& point, CGPoint* local);
    // `point` of the superview's bounds in this view's own visible points ((0, 0) its top left corner):
    // about its centre, through the inverse of its transform. None outside the view.
    std::optional<CGPoint> PointFromSuperview(const CGPoint& point) const;
    // Touches reach the view and its subviews: it is shown, enabled for interaction and not all but
    // transparent.
    bool TakesTouches() const { return !m_hidden && m_userInteraction && m_alpha > 0.01; }

    // The view's frame in the coordinates of its topmost superview (transforms ignored).
    CGRect FrameInRoot() const;
    // The same where the screen shows it now: every view on the way taken as presented (its frame, size and
    // transform on their way), each superview's transform carrying its subviews; the bounds of the result.
    CGRect PresentedFrameInRoot() const;
    // Where the screen shows the view now in the coordinates the topmost superview's frame uses (a window's
    // are the screen's): PresentedFrameInRoot moved by the topmost superview's presented origin.
    CGRect PresentedFrameOnScreen() const;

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

    // Layer animations: one of the same key ends the earlier one (its completion gets false).
    void addAnimation(Animation animation);
    const std::vector<Animation>& animations() const { return m_animations; }
    const Animation* animationForKey(const std::string& key) const;
    // Ends every animation of the layer where the model stands; block animations among them complete with
    // finished = false.
    void removeAllAnimations();

    // The values on screen now (the main queue's clock): the model's where nothing animates.
    Presentation presentation() const;
    // The presented bounds around the presented centre, through the presented transform.
    CGRect presentationFrame() const;
    double presentationAlpha() const { return presentation().alpha; }

    // Sets the animated properties at once (the model); the views whose frame, centre, bounds, alpha,
    // transform or background colour change inside `animations` show them moving from what was on screen to
    // the new values over `duration` after `delay` on the curve of `options` (UIViewAnimation); views made
    // inside the block appear where it puts them, as nothing showed them before. A property already animating
    // that the block sets again ends its earlier animation. `completion(finished)` runs on the main queue
    // once the last of them ended: true at the end (after delay + duration when nothing moved), false when
    // one was removed first; a repeating animation starts over until removed.
    static void Animate(double duration, double delay, unsigned options,
                        const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    static unsigned OptionsForCurve(UIViewAnimationCurve curve) { return static_cast<unsigned>(curve) << 16; }
    // Tests only: forgets the animations under way.
    static void ResetAnimations();

private:
    friend class UIViewController;
    friend class UIViewAnimation;

    void TakeTap();
    void EndTapSequence(std::uint64_t sequence);
    // The size went from `oldSize`: the subviews follow their autoresizing masks.
    void AutoresizeSubviews(const CGSize& oldSize);
    // The superview's size went from `oldSize` to `newSize`: the view follows its mask.
    void FollowSuperviewSize(const CGSize& oldSize, const CGSize& newSize);
    // Inside an animation block: the property (UIViewAnimation's kinds) is about to change.
    void NoteAnimatedChange(unsigned property);
    // Every view gets the next number when it is made, so an animation block can tell the views made
    // inside it (they appear where they are placed) from those that stood before it.
    static std::uint64_t NextSerial();
    static std::uint64_t LastSerial();

    CGPoint m_center;
    CGRect m_bounds;
    long m_tag = 0;
    bool m_hidden = false;
    double m_alpha = 1.0;
    UIColor m_backgroundColor = UIColor::Clear();
    double m_cornerRadius = 0.0;
    bool m_clipsToBounds = false;
    CGAffineTransform m_transform;
    bool m_userInteraction = true;
    unsigned m_autoresizingMask = 0;
    bool m_autoresizesSubviews = true;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    bool m_needsLayout = false;
    // setNeedsLayout was called since the pass began.
    bool m_layoutAsked = false;
    std::uint64_t m_serial = 0;
    std::vector<std::shared_ptr<UIView>> m_subviews;
    UIView* m_superview = nullptr;
    class UIViewController* m_controller = nullptr;
    std::vector<std::shared_ptr<UITapGestureRecognizer>> m_recognizers;
    int m_tapCount = 0;
    double m_lastTapTime = 0.0;
    std::uint64_t m_tapSequence = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::vector<Animation> m_animations;
};

// A label of the system font: text, colour, alignment, line-break mode and number of lines (0: any). It
// takes no touches until enabled for interaction, so a touch on it goes to the view beneath.
class UILabel : public UIView {
public:
    UILabel();
    explicit UILabel(const CGRect& frame);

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
    // The text's shadow (stored for the owners that set it; the painter draws no shadow).
    const UIColor& shadowColor() const { return m_shadowColor; }
    void setShadowColor(const UIColor& color) { m_shadowColor = color; }
    const CGSize& shadowOffset() const { return m_shadowOffset; }
    void setShadowOffset(const CGSize& offset) { m_shadowOffset = offset; }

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
    UIColor m_shadowColor;
    CGSize m_shadowOffset;
};

// An image view: shows a bitmap scaled to its bounds; sizeToFit takes the image's size. Like a label, it
// takes no touches until enabled for interaction.
class UIImageView : public UIView {
public:
    UIImageView();
    explicit UIImageView(const CGRect& frame);
    explicit UIImageView(std::shared_ptr<const UIImage> image);

    const std::shared_ptr<const UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<const UIImage> image) { m_image = std::move(image); }
    // The image's size in points (its pixels), zero without one.
    CGSize imageSize() const;
    CGSize sizeThatFits(const CGSize& size) const override;
    // Points per pixel of the picture's source (2 for a double-resolution file).
    double contentScale() const { return m_contentScale; }
    void setContentScale(double scale) { m_contentScale = scale; }
    // Caps of a stretchable picture (left width, top height): the picture stretches between them.
    const CGSize& imageCaps() const { return m_caps; }
    void setImageCaps(const CGSize& caps) { m_caps = caps; }

private:
    std::shared_ptr<const UIImage> m_image;
    double m_contentScale = 1.0;
    CGSize m_caps;
};

} // namespace Platform
