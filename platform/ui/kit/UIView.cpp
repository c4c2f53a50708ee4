/*
 * Keeps a tree of shared views with their geometry, layout pass, fills and animation records.
 * Property setters apply their value at once, but first report the view to the animation block
 * that is running, if there is one. Animate turns those reports into records on the views and an
 * entry in a shared registry, which a main queue timer or RemoveAllAnimations later takes out.
 * Taking the entry out decides who ends the block, so its completion is used once.
 */
#include "platform/ui/kit/UIView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/kit/UIWindow.h"

#include <algorithm>
#include <map>

namespace Platform::Kit {

namespace {

// One block under way. Views are held weakly, so an animation does not prolong their lives;
// `delayed` stays 0 for a repeating block that has views, as it gets no timer.
struct BlockAnimationState {
    std::vector<std::weak_ptr<UIView>> views;
    std::function<void(bool)> completion;
    MainQueue::DelayedId delayed = 0;
};

struct AnimationRegistry {
    // Starts at 1 because a blockId of 0 marks an animation added directly.
    uint64_t nextId = 1;
    std::map<uint64_t, BlockAnimationState> running;
};

AnimationRegistry& g_uiAnimationRegistry() {
    static AnimationRegistry registry;
    return registry;
}

// A view's state just before its first change in the block.
struct PendingChange {
    std::weak_ptr<UIView> view;
    CGRect fromFrame;
    double fromAlpha;
};

// The views changed inside the animations block that is running, if any.
std::vector<PendingChange>* g_uiAnimationContext = nullptr;

} // namespace

class UIViewAnimationContext {
public:
    // Must run before the setter writes, since it reads the old frame and alpha. Only the first
    // note of a view counts: moved from x 0 to 50 and then to 80 in one block, it animates from 0.
    static void Note(UIView& view) {
        if (g_uiAnimationContext == nullptr) {
            return;
        }
        std::weak_ptr<UIView> weak = view.weak_from_this();
        // No shared pointer owns the view yet during construction, so the frame set by a
        // constructor is not animated.
        if (weak.expired()) {
            return;
        }
        for (const PendingChange& change : *g_uiAnimationContext) {
            if (change.view.lock().get() == &view) {
                return;
            }
        }
        g_uiAnimationContext->push_back({weak, view.GetFrame(), view.GetAlpha()});
    }
};

UIView::UIView() = default;

UIView::UIView(const CGRect& frame) {
    SetFrame(frame);
}

UIView::~UIView() {
    // Children may be shared elsewhere and outlive this view, so their plain back pointers are
    // cleared.
    for (const Ptr& child : m_subviews) {
        child->m_superview = nullptr;
    }
}

CGRect UIView::GetFrame() const {
    const double w = m_bounds.size.width;
    const double h = m_bounds.size.height;
    if (m_transform.IsIdentity()) {
        return {m_center.x - w / 2.0, m_center.y - h / 2.0, w, h};
    }
    // With a transform, the frame is the box around the four transformed corners. A 100 by 50 view
    // centred at (100, 100) and scaled by 2 has corners at ±100 and ±50, giving the frame (0, 50,
    // 200, 100).
    const CGPoint corners[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        CGAffineTransform linear = m_transform;
        // Translation is left out here and added once in the result.
        linear.tx = linear.ty = 0.0;
        const CGPoint p = linear.Apply(corners[i]);
        minX = i == 0 ? p.x : std::min(minX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    return {m_center.x + m_transform.tx + minX, m_center.y + m_transform.ty + minY, maxX - minX, maxY - minY};
}

// Keeps the bounds origin, so a scroll offset survives a resize. While the transform is the
// identity, GetFrame gives the rectangle back: (10, 20, 100, 50) stores the centre (60, 45), and
// 60 - 50 = 10.
void UIView::SetFrame(const CGRect& frame) {
    NoteAnimatedChange();
    // A new size asks for layout; a move does not.
    m_needsLayout = m_needsLayout || !(m_bounds.size == frame.size);
    m_bounds.size = frame.size;
    m_center = {frame.GetMidX(), frame.GetMidY()};
}

// The centre stays put, so a new size grows or shrinks the view around it. A new origin alone asks
// for no layout.
void UIView::SetBounds(const CGRect& bounds) {
    NoteAnimatedChange();
    m_needsLayout = m_needsLayout || !(m_bounds.size == bounds.size);
    m_bounds = bounds;
}

void UIView::SetCenter(CGPoint center) {
    NoteAnimatedChange();
    m_center = center;
}

void UIView::SetTransform(const CGAffineTransform& transform) {
    NoteAnimatedChange();
    m_transform = transform;
}

void UIView::SetAlpha(double alpha) {
    NoteAnimatedChange();
    m_alpha = alpha;
}

void UIView::NoteAnimatedChange() {
    UIViewAnimationContext::Note(*this);
}

void UIView::AddSubview(const Ptr& view) {
    if (!view || view.get() == this) {
        return;
    }
    // `view` may refer to an element of the very list that RemoveFromSuperview erases from, so a
    // copy is taken first. Adding an existing child again moves it to the end.
    Ptr keep = view;
    keep->RemoveFromSuperview();
    keep->m_superview = this;
    m_subviews.push_back(keep);
}

void UIView::InsertSubviewAt(const Ptr& view, std::size_t index) {
    if (!view || view.get() == this) {
        return;
    }
    Ptr keep = view;
    keep->RemoveFromSuperview();
    keep->m_superview = this;
    // The index is limited after the removal, which may have shortened this list: moving A to 3 in
    // [A, B, C] leaves [B, C], so A goes in at 2.
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_subviews.size())),
                      keep);
}

void UIView::RemoveFromSuperview() {
    UIView* parent = m_superview;
    if (parent == nullptr) {
        return;
    }
    // Keeps this view alive until the caller's reference is the last one.
    Ptr self = shared_from_this();
    m_superview = nullptr;
    auto& list = parent->m_subviews;
    list.erase(std::remove(list.begin(), list.end(), self), list.end());
}

void UIView::BringSubviewToFront(const UIView* view) {
    auto it =
        std::find_if(m_subviews.begin(), m_subviews.end(), [&](const Ptr& v) { return v.get() == view; });
    if (it != m_subviews.end()) {
        // Holds the child across the erase, which may drop the last other reference. A pointer
        // that is no child of this view changes nothing.
        Ptr keep = *it;
        m_subviews.erase(it);
        m_subviews.push_back(keep);
    }
}

void UIView::SendSubviewToBack(const UIView* view) {
    auto it =
        std::find_if(m_subviews.begin(), m_subviews.end(), [&](const Ptr& v) { return v.get() == view; });
    if (it != m_subviews.end()) {
        Ptr keep = *it;
        m_subviews.erase(it);
        m_subviews.insert(m_subviews.begin(), keep);
    }
}

UIWindow* UIView::GetWindow() const {
    const UIView* node = this;
    while (node->m_superview != nullptr) {
        node = node->m_superview;
    }
    // The cast gives null when the root is not a window; a window without a superview finds
    // itself.
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(node));
}

UIView* UIView::ViewWithTag(int tag) {
    // Tags default to 0, so a search for 0 stops at the first untagged view, often the receiver.
    if (m_tag == tag) {
        return this;
    }
    for (const Ptr& child : m_subviews) {
        if (UIView* found = child->ViewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

// A view counts as its own descendant; a null argument gives false.
bool UIView::IsDescendantOf(const UIView* view) const {
    for (const UIView* node = this; node != nullptr; node = node->m_superview) {
        if (node == view) {
            return true;
        }
    }
    return false;
}

void UIView::LayoutIfNeeded() {
    if (m_needsLayout) {
        // Cleared before the call, so a SetNeedsLayout made during layout survives for the next
        // pass.
        m_needsLayout = false;
        LayoutSubviews();
    }
    // Layout may change the tree: walk by index (no copy, so a frame allocates nothing) and keep each child
    // alive while it lays out.
    for (std::size_t i = 0; i < m_subviews.size(); ++i) {
        UIView* child = m_subviews[i].get();
        // Marks do not travel up the tree, so an unmarked child with subviews must still be
        // visited; an unmarked leaf is skipped.
        if (child->m_needsLayout || !child->m_subviews.empty()) {
            Ptr keep = m_subviews[i];
            keep->LayoutIfNeeded();
        }
    }
}

void UIView::DrawRect(const CGRect& /*rect*/, std::vector<UIDrawOp>& /*ops*/) {}

std::vector<UIDrawOp> UIView::Draw() {
    std::vector<UIDrawOp> ops;
    if (m_backgroundColor.alpha > 0.0) {
        // The background goes first so that later fills cover it. Subviews are not drawn here.
        ops.push_back({{0, 0, m_bounds.size.width, m_bounds.size.height}, m_backgroundColor});
    }
    DrawRect(GetBounds(), ops);
    return ops;
}

void UIView::AddAnimation(Animation animation) {
    for (Animation& existing : m_animations) {
        // A non-empty key replaces its namesake in place, while animations with an empty key pile
        // up.
        if (!animation.key.empty() && existing.key == animation.key) {
            existing = std::move(animation);
            return;
        }
    }
    m_animations.push_back(std::move(animation));
}

// The pointer refers into the list and is good only until the animations change.
const UIView::Animation* UIView::FindAnimation(const std::string& key) const {
    for (const Animation& animation : m_animations) {
        if (animation.key == key) {
            return &animation;
        }
    }
    return nullptr;
}

// Removing a block animation from one view ends the whole block: its timer is cancelled and its
// records leave the other views too.
void UIView::RemoveAllAnimations() {
    std::vector<Animation> removed;
    removed.swap(m_animations);
    for (const Animation& animation : removed) {
        if (animation.blockId == 0) {
            continue;
        }
        auto& running = g_uiAnimationRegistry().running;
        auto it = running.find(animation.blockId);
        if (it == running.end()) {
            continue;
        }
        BlockAnimationState state = std::move(it->second);
        running.erase(it);
        MainQueue::GetInstance().CancelDelayed(state.delayed);
        for (const auto& weak : state.views) {
            if (Ptr other = weak.lock(); other && other.get() != this) {
                auto& list = other->m_animations;
                const uint64_t id = animation.blockId;
                list.erase(std::remove_if(list.begin(), list.end(),
                                          [id](const Animation& a) { return a.blockId == id; }),
                           list.end());
            }
        }
        if (state.completion) {
            // Posted rather than called, so the completion does not run in the middle of this
            // loop.
            MainQueue::GetInstance().Post([completion = std::move(state.completion)] { completion(false); });
        }
    }
}

void UIView::FinishBlockAnimation(uint64_t id) {
    auto& list = m_animations;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Animation& a) { return a.blockId == id; }),
               list.end());
}

void UIView::Animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                     std::function<void(bool)> completion) {
    std::vector<PendingChange> changes;
    // The outer block's list is put back afterwards, so blocks can nest and each records just the
    // changes made directly inside it.
    std::vector<PendingChange>* outer = g_uiAnimationContext;
    g_uiAnimationContext = &changes;
    if (animations) {
        animations();
    }
    g_uiAnimationContext = outer;

    AnimationRegistry& registry = g_uiAnimationRegistry();
    const uint64_t id = registry.nextId++;
    const bool repeats = (options & kAnimationRepeat) != 0;
    BlockAnimationState state;
    state.completion = std::move(completion);
    for (const PendingChange& change : changes) {
        Ptr view = change.view.lock();
        if (!view) {
            continue;
        }
        Animation animation;
        animation.key = "block-" + std::to_string(id);
        animation.keyPath = "frame";
        animation.duration = duration;
        animation.delay = delay;
        animation.repeats = repeats;
        animation.fromFrame = change.fromFrame;
        // Read after the block has run, so these are the final values. A change of alpha alone
        // gives equal frames.
        animation.toFrame = view->GetFrame();
        animation.fromAlpha = change.fromAlpha;
        animation.toAlpha = view->GetAlpha();
        animation.blockId = id;
        view->m_animations.push_back(animation);
        state.views.push_back(view);
    }
    // A repeating block that changed views gets no timer and stays registered until removed. With
    // no views it falls through and completes like any other.
    if (repeats && !state.views.empty()) {
        registry.running.emplace(id, std::move(state));
        return;
    }
    state.delayed = MainQueue::GetInstance().PostAfter(duration + delay, [id] {
        auto& running = g_uiAnimationRegistry().running;
        auto it = running.find(id);
        if (it == running.end()) {
            return;
        }
        // Entry and records are gone before the completion runs, so it can start new animations or
        // release views.
        BlockAnimationState done = std::move(it->second);
        running.erase(it);
        for (const auto& weak : done.views) {
            if (Ptr view = weak.lock()) {
                view->FinishBlockAnimation(id);
            }
        }
        if (done.completion) {
            done.completion(true);
        }
    });
    registry.running.emplace(id, std::move(state));
}

// Drops completions without running them. Views keep their records, and ids keep counting, so a
// timer still queued finds no entry and does nothing.
void UIView::ResetAnimations() {
    g_uiAnimationRegistry().running.clear();
    g_uiAnimationContext = nullptr;
}

} // namespace Platform::Kit
