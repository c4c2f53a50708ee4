#pragma once

#include "platform/ui/UIGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Kit {

class UIWindow;

// One fill of a view's drawing, in the view's own coordinates.
struct UIDrawOp {
    CGRect rect;
    UIColor color;
};

// A native view of the SDKs: a node of a view tree with frame, bounds, centre and transform, a tag, colours,
// visibility, a layout pass and animations. Views are shared objects: a superview owns its subviews, a
// subview knows its superview without owning it. Main thread only.
class UIView : public std::enable_shared_from_this<UIView> {
public:
    using Ptr = std::shared_ptr<UIView>;

    // Autoresizing flags (stored for the owners that set them; nothing resizes automatically here).
    enum Autoresizing : unsigned {
        kFlexibleLeftMargin = 1,
        kFlexibleWidth = 2,
        kFlexibleRightMargin = 4,
        kFlexibleTopMargin = 8,
        kFlexibleHeight = 16,
        kFlexibleBottomMargin = 32,
    };
    enum class ContentMode { ScaleToFill = 0, ScaleAspectFit = 1, ScaleAspectFill = 2 };

    // A layer animation: a key, the animated key path, timing and values. Block animations carry the frame
    // (or alpha) they started from and the one they end at.
    struct Animation {
        std::string key;
        std::string keyPath;
        double duration = 0.0;
        double delay = 0.0;
        bool repeats = false;
        std::vector<double> values;
        CGRect fromFrame;
        CGRect toFrame;
        double fromAlpha = 1.0;
        double toAlpha = 1.0;
        // 0 for layer animations added directly.
        uint64_t blockId = 0;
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
    virtual ~UIView();
    UIView(const UIView&) = delete;
    UIView& operator=(const UIView&) = delete;

    // The transformed bounds around the centre, as the superview sees them.
    CGRect GetFrame() const;
    virtual void SetFrame(const CGRect& frame);
    CGRect GetBounds() const { return m_bounds; }
    void SetBounds(const CGRect& bounds);
    CGPoint GetCenter() const { return m_center; }
    void SetCenter(CGPoint center);
    const CGAffineTransform& GetTransform() const { return m_transform; }
    void SetTransform(const CGAffineTransform& transform);

    int GetTag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    bool IsHidden() const { return m_hidden; }
    void SetHidden(bool hidden) { m_hidden = hidden; }
    double GetAlpha() const { return m_alpha; }
    void SetAlpha(double alpha);
    const UIColor& GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const UIColor& color) { m_backgroundColor = color; }
    bool IsUserInteractionEnabled() const { return m_userInteraction; }
    void SetUserInteractionEnabled(bool enabled) { m_userInteraction = enabled; }
    bool GetClipsToBounds() const { return m_clipsToBounds; }
    void SetClipsToBounds(bool clips) { m_clipsToBounds = clips; }
    double GetCornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(double radius) { m_cornerRadius = radius; }
    unsigned GetAutoresizingMask() const { return m_autoresizingMask; }
    void SetAutoresizingMask(unsigned mask) { m_autoresizingMask = mask; }
    bool GetAutoresizesSubviews() const { return m_autoresizesSubviews; }
    void SetAutoresizesSubviews(bool autoresizes) { m_autoresizesSubviews = autoresizes; }
    ContentMode GetContentMode() const { return m_contentMode; }
    void SetContentMode(ContentMode mode) { m_contentMode = mode; }

    // Tree. Adding a view that has another superview moves it.
    void AddSubview(const Ptr& view);
    void InsertSubviewAt(const Ptr& view, std::size_t index);
    void RemoveFromSuperview();
    void BringSubviewToFront(const UIView* view);
    void SendSubviewToBack(const UIView* view);
    const std::vector<Ptr>& GetSubviews() const { return m_subviews; }
    UIView* GetSuperview() const { return m_superview; }
    // The window at the root of the tree, or none.
    UIWindow* GetWindow() const;
    // The receiver first, then its subtree depth first; none for no match.
    UIView* ViewWithTag(int tag);
    bool IsDescendantOf(const UIView* view) const;

    // Layout: a marked view lays out on the next LayoutIfNeeded (of itself or of an ancestor).
    void SetNeedsLayout() { m_needsLayout = true; }
    bool NeedsLayout() const { return m_needsLayout; }
    void LayoutIfNeeded();
    virtual void LayoutSubviews() {}

    // Drawing: the fills the view makes, on top of its background.
    virtual void DrawRect(const CGRect& rect, std::vector<UIDrawOp>& ops);
    std::vector<UIDrawOp> Draw();

    // Layer animations.
    void AddAnimation(Animation animation);
    const std::vector<Animation>& GetAnimations() const { return m_animations; }
    const Animation* FindAnimation(const std::string& key) const;
    // Removes every animation of the layer; block animations among them end with finished = false.
    void RemoveAllAnimations();

    // Sets the animated properties at once; the views whose frame, centre, bounds, alpha or transform change
    // inside `animations` carry the animation until it ends. `completion(finished)` runs on the main queue
    // after delay + duration (never for a repeating animation that is not removed), or with false once the
    // animation is removed from a view.
    static void Animate(double duration, double delay, unsigned options,
                        const std::function<void()>& animations,
                        std::function<void(bool finished)> completion = {});
    // Tests only: forgets the animations under way.
    static void ResetAnimations();

private:
    friend class UIViewAnimationContext;
    void NoteAnimatedChange();
    void FinishBlockAnimation(uint64_t id);

    CGPoint m_center;
    CGRect m_bounds;
    CGAffineTransform m_transform;
    int m_tag = 0;
    bool m_hidden = false;
    double m_alpha = 1.0;
    UIColor m_backgroundColor;
    bool m_userInteraction = true;
    bool m_clipsToBounds = false;
    double m_cornerRadius = 0.0;
    unsigned m_autoresizingMask = 0;
    bool m_autoresizesSubviews = true;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    bool m_needsLayout = true;
    std::vector<Ptr> m_subviews;
    UIView* m_superview = nullptr;
    std::vector<Animation> m_animations;
};

} // namespace Platform::Kit
