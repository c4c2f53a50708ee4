/*
 * Gives views their geometry, tree, layout, taps and animation entry points, and labels and image
 * views their fitting sizes. A view stores centre, bounds and transform, and derives its frame
 * from them. A size change marks the layout and at once resizes the subviews by their masks, down
 * the tree; layoutIfNeeded runs the marked passes later. Touch searches go from the front subview
 * backwards and convert the point at each level with PointFromSuperview. TakeTap then counts taps,
 * and EndTapSequence decides for recognizers that wait on others.
 */
#include "platform/ui/UIView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace Platform {

UIView::UIView() : m_serial(NextSerial()) {}

UIView::UIView(const CGRect& frame) : m_serial(NextSerial()) {
    setFrame(frame);
}

namespace {
// One first responder for the whole program, held without ownership; the destructor clears it so
// that it never points to a destroyed view.
const UIView* g_firstResponder = nullptr;
std::atomic<std::uint64_t> g_lastViewSerial{0};
} // namespace

std::uint64_t UIView::NextSerial() {
    // Serials start at 1. Relaxed order is enough, since the counter only has to give distinct
    // numbers and guards no other data.
    return g_lastViewSerial.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::uint64_t UIView::LastSerial() {
    // Gives 0 until the first view has been made.
    return g_lastViewSerial.load(std::memory_order_relaxed);
}

UIView::~UIView() {
    UIViewAnimation::ViewGone(*this);
    // Others may still hold the subviews, and their back pointers would dangle if they were not
    // cleared here.
    for (const auto& view : m_subviews) {
        view->m_superview = nullptr;
    }
    if (g_firstResponder == this) {
        g_firstResponder = nullptr;
    }
}

bool UIView::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) {
        return false;
    }
    // The former holder simply loses the role; its resignFirstResponder is not called.
    g_firstResponder = this;
    return true;
}

bool UIView::resignFirstResponder() {
    if (g_firstResponder == this) {
        g_firstResponder = nullptr;
    }
    // The answer is true even when the view did not hold the role.
    return true;
}

bool UIView::isFirstResponder() const {
    return g_firstResponder == this;
}

namespace {

// The bounds of `size` around `center`, through `transform` (its translation included).
CGRect ViewFrameAround(const CGPoint& center, const CGSize& size, const CGAffineTransform& transform) {
    const double w = size.width;
    const double h = size.height;
    if (transform.IsIdentity()) {
        return {center.x - w / 2.0, center.y - h / 2.0, w, h};
    }
    // A quarter turn of a 20 by 10 view centred on (50, 40) takes the corners to 5 across and 10
    // down from the centre, so the frame is (45, 30) with size 10 by 20.
    const CGPoint corners[4] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {-w / 2, h / 2}, {w / 2, h / 2}};
    CGAffineTransform linear = transform;
    // The translation moves the box without changing its size, so it is left out of the corners
    // and added once to the origin below.
    linear.tx = linear.ty = 0.0;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        const CGPoint p = linear.Apply(corners[i]);
        minX = i == 0 ? p.x : std::min(minX, p.x);
        minY = i == 0 ? p.y : std::min(minY, p.y);
        maxX = i == 0 ? p.x : std::max(maxX, p.x);
        maxY = i == 0 ? p.y : std::max(maxY, p.y);
    }
    return {center.x + transform.tx + minX, center.y + transform.ty + minY, maxX - minX, maxY - minY};
}

} // namespace

CGRect UIView::frame() const {
    return ViewFrameAround(m_center, m_bounds.size, m_transform);
}

void UIView::setFrame(const CGRect& frame) {
    NoteAnimatedChange(UIViewAnimation::kAnimatesFrame);
    const CGSize old = m_bounds.size;
    // The size is stored untransformed and the bounds' origin is kept. frame() therefore gives
    // back the same rectangle only while the transform is the identity.
    m_bounds.size = frame.size;
    m_center = {frame.GetMidX(), frame.GetMidY()};
    // A mere move asks for no layout, because subviews are placed relative to this view's own
    // bounds.
    if (frame.size != old) {
        m_needsLayout = true;
        AutoresizeSubviews(old);
    }
}

void UIView::setBounds(const CGRect& bounds) {
    NoteAnimatedChange(UIViewAnimation::kAnimatesFrame);
    const CGSize old = m_bounds.size;
    // The centre stays, so a new size grows or shrinks the view evenly on both sides. A new origin
    // alone only shifts the content and asks for no layout.
    m_bounds = bounds;
    if (bounds.size != old) {
        m_needsLayout = true;
        AutoresizeSubviews(old);
    }
}

namespace {

// One axis of the autoresizing rule: the superview's side went from `oldSide` to `newSide`, and the view's
// leading margin (`origin`), its extent and its trailing margin take the change among those flexible,
// each in proportion to its size (evenly when the flexible ones have none), the others kept.
void FollowSide(bool leadFlexible, bool extentFlexible, bool trailFlexible, double oldSide, double newSide,
                double& origin, double& extent) {
    const double delta = newSide - oldSide;
    const int count = int{leadFlexible} + int{extentFlexible} + int{trailFlexible};
    if (count == 0 || delta == 0.0) {
        return;
    }
    // A margin the view overhangs counts as zero rather than negative, so it takes no share and
    // cannot turn the proportions round.
    const double parts[3] = {std::max(origin, 0.0), std::max(extent, 0.0),
                             std::max(oldSide - origin - extent, 0.0)};
    const bool flexible[3] = {leadFlexible, extentFlexible, trailFlexible};
    double weight = 0.0;
    for (int i = 0; i < 3; ++i) {
        weight += flexible[i] ? parts[i] : 0.0;
    }
    const auto share = [&](int i) {
        if (!flexible[i]) {
            return 0.0;
        }
        // With a side going from 100 to 200, margins of 10 and 30 flexible and an extent of 60
        // fixed, the leading margin takes 100 * 10 / 40 = 25 and the trailing one 75. If both
        // margins are 0, each takes 50 and the view ends up centred.
        return weight > 0.0 ? delta * parts[i] / weight : delta / count;
    };
    origin += share(0);
    // The trailing share needs no write: that margin is whatever origin and extent leave over. The
    // extent stops at 0 when the superview shrinks by more than it can give.
    extent = std::max(0.0, extent + share(1));
}

} // namespace

void UIView::AutoresizeSubviews(const CGSize& oldSize) {
    if (!m_autoresizesSubviews || m_subviews.empty()) {
        return;
    }
    // A subview that resizes resizes its own: the copy keeps the walk sound whatever they do.
    const std::vector<std::shared_ptr<UIView>> subviews = m_subviews;
    for (const std::shared_ptr<UIView>& subview : subviews) {
        subview->FollowSuperviewSize(oldSize, m_bounds.size);
    }
}

void UIView::FollowSuperviewSize(const CGSize& oldSize, const CGSize& newSize) {
    const unsigned mask = m_autoresizingMask;
    // Without a mask the centre and size stay as they are, so the view keeps its distance from the
    // superview's leading and top edges.
    if (mask == 0) {
        return;
    }
    // The untransformed frame: the bounds around the centre.
    double x = m_center.x - m_bounds.size.width / 2.0;
    double y = m_center.y - m_bounds.size.height / 2.0;
    double width = m_bounds.size.width;
    double height = m_bounds.size.height;
    FollowSide((mask & kFlexibleLeftMargin) != 0, (mask & kFlexibleWidth) != 0,
               (mask & kFlexibleRightMargin) != 0, oldSize.width, newSize.width, x, width);
    FollowSide((mask & kFlexibleTopMargin) != 0, (mask & kFlexibleHeight) != 0,
               (mask & kFlexibleBottomMargin) != 0, oldSize.height, newSize.height, y, height);
    // setBounds runs only for a real change of size, which spares a needless layout. It passes the
    // resize on to this view's own subviews.
    if (width != m_bounds.size.width || height != m_bounds.size.height) {
        setBounds({m_bounds.origin.x, m_bounds.origin.y, width, height});
    }
    // setBounds keeps the centre, so the new one has to be set separately: x = 10 with a width
    // going from 60 to 160 moves the centre from 40 to 90.
    const CGPoint center{x + width / 2.0, y + height / 2.0};
    if (center != m_center) {
        setCenter(center);
    }
}

void UIView::setCenter(const CGPoint& center) {
    NoteAnimatedChange(UIViewAnimation::kAnimatesFrame);
    m_center = center;
}

void UIView::setTransform(const CGAffineTransform& transform) {
    NoteAnimatedChange(UIViewAnimation::kAnimatesTransform);
    m_transform = transform;
}

void UIView::setAlpha(double alpha) {
    NoteAnimatedChange(UIViewAnimation::kAnimatesOpacity);
    m_alpha = alpha;
}

void UIView::setBackgroundColor(const UIColor& color) {
    NoteAnimatedChange(UIViewAnimation::kAnimatesBackground);
    m_backgroundColor = color;
}

void UIView::NoteAnimatedChange(unsigned property) {
    // The setters above call this before they write, so the old value is still in the view when
    // the change is noted. They do so even when the new value equals the old.
    UIViewAnimation::NoteChange(*this, property);
}

void UIView::addSubview(const std::shared_ptr<UIView>& view) {
    // For a view already in the list this moves it to the front, the end of the list being the
    // front.
    insertSubviewAtIndex(view, m_subviews.size());
}

void UIView::insertSubviewAtIndex(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (view == nullptr || view.get() == this) {
        return;
    }
    if (view->m_superview == this) {
        // Already there: nothing changes, and no layout is asked for.
        const auto found = std::find(m_subviews.begin(), m_subviews.end(), view);
        // A found entry means the list is not empty, so size() - 1 cannot wrap around. The index
        // is the place after removal: in A, B, C, inserting A at 2 gives B, C, A.
        if (found != m_subviews.end() &&
            static_cast<std::size_t>(found - m_subviews.begin()) == std::min(index, m_subviews.size() - 1)) {
            return;
        }
    }
    // `view` may refer to an entry in the very list it is about to be erased from; the copy keeps
    // both the pointer and the view valid.
    const std::shared_ptr<UIView> keep = view;
    view->removeFromSuperview();
    // Removal may have shortened this list, so the index is limited again before it becomes an
    // iterator.
    index = std::min(index, m_subviews.size());
    m_subviews.insert(m_subviews.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->m_superview = this;
    m_needsLayout = true;
}

void UIView::removeFromSuperview() {
    UIView* parent = m_superview;
    if (parent == nullptr) {
        return;
    }
    // Only the link is cut; the former superview is not marked for layout.
    m_superview = nullptr;
    auto& siblings = parent->m_subviews;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const std::shared_ptr<UIView>& view) { return view.get() == this; });
    if (found != siblings.end()) {
        // The sibling list may hold the last reference: this view must outlive the erase.
        const std::shared_ptr<UIView> keep = *found;
        siblings.erase(found);
    }
}

void UIView::bringSubviewToFront(const UIView* view) {
    const auto found =
        std::find_if(m_subviews.begin(), m_subviews.end(),
                     [view](const std::shared_ptr<UIView>& child) { return child.get() == view; });
    if (found != m_subviews.end()) {
        // The others keep their order: B brought forward in A, B, C, D gives A, C, D, B. No layout
        // is asked for, and an unknown view changes nothing.
        std::rotate(found, found + 1, m_subviews.end());
    }
}

void UIView::sendSubviewToBack(const UIView* view) {
    const auto found =
        std::find_if(m_subviews.begin(), m_subviews.end(),
                     [view](const std::shared_ptr<UIView>& child) { return child.get() == view; });
    if (found != m_subviews.end()) {
        // The reverse turn: C sent back in A, B, C, D gives C, A, B, D.
        std::rotate(m_subviews.begin(), found, found + 1);
    }
}

UIWindow* UIView::window() const {
    const UIView* node = this;
    while (node->m_superview != nullptr) {
        node = node->m_superview;
    }
    // The root counts only if it really is a window; a view in a loose tree gets nullptr, and a
    // window gets itself.
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(node));
}

bool UIView::isDescendantOfView(const UIView* view) const {
    // The walk starts at the view itself, so a view counts as its own descendant. A null argument
    // gives false.
    for (const UIView* node = this; node != nullptr; node = node->m_superview) {
        if (node == view) {
            return true;
        }
    }
    return false;
}

UIView* UIView::viewWithTag(long tag) {
    if (m_tag == tag) {
        return this;
    }
    // Depth first, from the back: with duplicate tags, a match deep inside an early subview comes
    // before a later sibling.
    for (const auto& view : m_subviews) {
        if (UIView* found = view->viewWithTag(tag)) {
            return found;
        }
    }
    return nullptr;
}

void UIView::layoutIfNeeded() {
    if (m_needsLayout) {
        // Both flags are cleared before the pass, so that a request made during it can be told
        // from the one being served.
        m_needsLayout = false;
        m_layoutAsked = false;
        const CGSize size = m_bounds.size;
        // Held, so that a view taken out during the pass cannot leave its address to a new one.
        const std::vector<std::shared_ptr<UIView>> before = m_subviews;
        layoutSubviews();
        // Taking a subview out and putting it back in the same place sets the mark although
        // nothing has changed in the end. Dropping it here keeps such a layoutSubviews from
        // running again on every call. A pass that changed the size or the list, or set
        // m_layoutAsked, keeps its mark for the next call.
        if (m_needsLayout && !m_layoutAsked && m_bounds.size == size && m_subviews == before) {
            m_needsLayout = false;
        }
    }
    // Layout may change the list: walk by index (no copy, so a frame of the screen allocates nothing) and
    // keep each child alive while it lays out.
    for (std::size_t i = 0; i < m_subviews.size(); ++i) {
        const UIView* child = m_subviews[i].get();
        // Marks are not passed up to superviews, so an unmarked child with subviews must still be
        // visited. Only an unmarked leaf can be skipped, which also saves copying its pointer.
        if (child->m_needsLayout || !child->m_subviews.empty()) {
            const std::shared_ptr<UIView> keep = m_subviews[i];
            keep->layoutIfNeeded();
        }
    }
}

void UIView::sizeToFit() {
    const CGRect now = frame();
    const CGSize size = sizeThatFits(m_bounds.size);
    // The frame's origin stays and the centre moves, so the view grows to the right and downwards.
    setFrame({now.origin.x, now.origin.y, size.width, size.height});
}

void UIView::addGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer) {
    if (recognizer == nullptr) {
        return;
    }
    recognizer->m_view = this;
    m_recognizers.push_back(recognizer);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UITapGestureRecognizer>& recognizer) {
    const auto found = std::find(m_recognizers.begin(), m_recognizers.end(), recognizer);
    // A recognizer that is not in this view's list leaves here untouched, so its link to another
    // view survives. Null also ends here, as addGestureRecognizer never stores it.
    if (found == m_recognizers.end()) {
        return;
    }
    recognizer->m_view = nullptr;
    m_recognizers.erase(found);
}

CGRect UIView::FrameInRoot() const {
    CGRect place = frame();
    for (const UIView* parent = m_superview; parent != nullptr; parent = parent->m_superview) {
        // The root's own position is left out, so the result is relative to the root. A view at
        // (10, 20) in a parent at (0, 100) scrolled down by 50 gives (10, 70).
        if (parent->m_superview == nullptr) {
            break;
        }
        const CGRect outer = parent->frame();
        // Superviews contribute only their frame's origin and scrolling; the size is not scaled by
        // their transforms, unlike in PresentedFrameInRoot.
        place.origin.x += outer.origin.x - parent->m_bounds.origin.x;
        place.origin.y += outer.origin.y - parent->m_bounds.origin.y;
    }
    return place;
}

CGRect UIView::PresentedFrameInRoot() const {
    const CGRect own = presentationFrame();
    CGPoint corners[4] = {{own.GetMinX(), own.GetMinY()},
                          {own.GetMaxX(), own.GetMinY()},
                          {own.GetMinX(), own.GetMaxY()},
                          {own.GetMaxX(), own.GetMaxY()}};
    // Each superview on the way takes its subviews along as the painter does: about its centre, through the
    // size and transform it shows now (a bouncing alert scales its body with it).
    for (const UIView* parent = m_superview; parent != nullptr; parent = parent->m_superview) {
        if (parent->m_superview == nullptr) {
            break;
        }
        const Presentation shown = parent->presentation();
        const CGSize& size = parent->m_bounds.size;
        // A side of zero cannot be divided by, so such a superview passes its subviews on
        // unstretched.
        const bool stretched = shown.size != size && size.width > 0.0 && size.height > 0.0;
        const double sx = stretched ? shown.size.width / size.width : 1.0;
        const double sy = stretched ? shown.size.height / size.height : 1.0;
        for (CGPoint& corner : corners) {
            // For a superview 100 wide that now shows 50 wide about x = 200, a corner at 80 is 30
            // right of the middle, shrinks to 15 and lands at 215 when the transform is the
            // identity.
            const CGPoint centred{(corner.x - parent->m_bounds.origin.x - size.width / 2.0) * sx,
                                  (corner.y - parent->m_bounds.origin.y - size.height / 2.0) * sy};
            const CGPoint moved = shown.transform.Apply(centred);
            corner = {moved.x + shown.center.x, moved.y + shown.center.y};
        }
    }
    // The corners travel singly because a turned superview no longer leaves an upright rectangle;
    // the result is the upright box around them.
    double minX = corners[0].x;
    double minY = corners[0].y;
    double maxX = corners[0].x;
    double maxY = corners[0].y;
    for (const CGPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        minY = std::min(minY, corner.y);
        maxX = std::max(maxX, corner.x);
        maxY = std::max(maxY, corner.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

CGRect UIView::PresentedFrameOnScreen() const {
    const UIView* top = this;
    while (top->m_superview != nullptr) {
        top = top->m_superview;
    }
    // A root's presentation frame already includes its own origin, which would be added twice
    // below.
    if (top == this) {
        return presentationFrame();
    }
    const CGPoint origin = top->presentationFrame().origin;
    return PresentedFrameInRoot().Offset(origin.x, origin.y);
}

bool UIView::TapAt(const CGPoint& point) {
    if (!TakesTouches()) {
        return false;
    }
    // The point counts from the view's visible top left, while subviews lie in bounds coordinates.
    // Scrolled down by 300, a tap at y = 40 looks for subviews at 340.
    const CGPoint inBounds{point.x + m_bounds.origin.x, point.y + m_bounds.origin.y};
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        // The copy keeps the subview alive while its action runs, even if that action removes it.
        // A handled tap returns at once, since the action may have changed the list and made the
        // iterator invalid.
        const std::shared_ptr<UIView> view = *it;
        if (!view->TakesTouches()) {
            continue;
        }
        if (const std::optional<CGPoint> local = view->PointFromSuperview(inBounds)) {
            // The topmost view under the point has the touch: a backdrop keeps it from what lies beneath.
            if (view->TapAt(*local)) {
                return true;
            }
            break;
        }
    }
    // Having a recognizer is enough to take the tap: it counts as handled even if none fires, for
    // instance when one still needs a second tap.
    if (m_recognizers.empty()) {
        return false;
    }
    TakeTap();
    return true;
}

bool UIView::TakesTouchAt(const CGPoint& point) const {
    return TakesTouches() && CGRect(0.0, 0.0, m_bounds.size.width, m_bounds.size.height).Contains(point);
}

UIView* UIView::TapTargetAt(const CGPoint& point) {
    if (!TakesTouches()) {
        return nullptr;
    }
    const CGPoint inBounds{point.x + m_bounds.origin.x, point.y + m_bounds.origin.y};
    // This must stay the same walk as in TapAt, or the view named here would not be the one that
    // gets the tap. It runs no action, so the subviews need not be held.
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        if (!(*it)->TakesTouches()) {
            continue;
        }
        if (const std::optional<CGPoint> local = (*it)->PointFromSuperview(inBounds)) {
            // As TapAt: the topmost view under the point has the touch.
            if (UIView* target = (*it)->TapTargetAt(*local)) {
                return target;
            }
            break;
        }
    }
    return m_recognizers.empty() ? nullptr : this;
}

UIScrollView* UIView::ScrollViewAt(const CGPoint& point, CGPoint* local) {
    if (!TakesTouches()) {
        return nullptr;
    }
    const CGPoint inBounds{point.x + m_bounds.origin.x, point.y + m_bounds.origin.y};
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it) {
        const std::shared_ptr<UIView>& view = *it;
        if (!view->TakesTouches()) {
            continue;
        }
        // The topmost view under the point takes the touch, whether or not a scroll view is in it.
        if (const std::optional<CGPoint> inner = view->PointFromSuperview(inBounds)) {
            // The call is virtual: a scroll view answers with itself when nothing deeper does,
            // while a plain view only passes on what its subviews find.
            return view->ScrollViewAt(*inner, local);
        }
    }
    return nullptr;
}

std::optional<CGPoint> UIView::PointFromSuperview(const CGPoint& point) const {
    const CGAffineTransform& t = m_transform;
    const double det = t.a * t.d - t.b * t.c;
    // A transform that flattens the view to a line or point has no inverse, so nothing can hit the
    // view.
    if (det == 0.0) {
        return std::nullopt;
    }
    const double x = point.x - m_center.x - t.tx;
    const double y = point.y - m_center.y - t.ty;
    const CGSize& size = m_bounds.size;
    // Undoes the transform about the centre, then counts from the top left corner. For a 40 by 40
    // view at (100, 100) scaled by 2, the point (120, 100) gives 20 * 2 / 4 + 20 = 30 across and
    // 20 down.
    const CGPoint local{(t.d * x - t.c * y) / det + size.width / 2.0,
                        (-t.b * x + t.a * y) / det + size.height / 2.0};
    // A point outside the bounds misses the whole subtree, including subviews that reach beyond
    // this view.
    if (!CGRect(0.0, 0.0, size.width, size.height).Contains(local)) {
        return std::nullopt;
    }
    return local;
}

void UIView::TakeTap() {
    // An action may take the view out of its tree, dropping the last other reference to it.
    const std::shared_ptr<UIView> keep = weak_from_this().lock();
    MainQueue& queue = MainQueue::GetInstance();
    const double now = queue.Now();
    // Taps no further apart than kTapInterval belong to one sequence. A longer pause starts a new
    // one, whose number makes the end timers of older sequences void.
    if (m_tapCount == 0 || now - m_lastTapTime > UITapGestureRecognizer::kTapInterval) {
        m_tapCount = 0;
        ++m_tapSequence;
        for (const auto& recognizer : m_recognizers) {
            recognizer->m_recognizedInSequence = false;
        }
    }
    ++m_tapCount;
    m_lastTapTime = now;
    // An action may add or remove recognizers, so the loop walks a copy.
    const std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizers = m_recognizers;
    for (const auto& recognizer : recognizers) {
        // Recognizers that wait for no other fire at once on their exact count. A one-tap
        // recognizer thus also fires on the first tap of a double tap, unless it waits for the
        // two-tap one.
        if (recognizer->enabled && recognizer->m_waitFor.empty() && recognizer->m_taps == m_tapCount) {
            recognizer->m_recognizedInSequence = true;
            if (recognizer->m_action) {
                recognizer->m_action(*recognizer);
            }
        }
    }
    const std::uint64_t sequence = m_tapSequence;
    const std::weak_ptr<int> alive = m_alive;
    // The view may be gone when the queue gets here; m_alive is checked before `this` is used.
    queue.PostAfter(UITapGestureRecognizer::kTapInterval, [this, alive, sequence] {
        if (!alive.expired()) {
            EndTapSequence(sequence);
        }
    });
}

void UIView::EndTapSequence(std::uint64_t sequence) {
    // A later tap of the same sequence posted its own end.
    if (sequence != m_tapSequence ||
        MainQueue::GetInstance().Now() - m_lastTapTime < UITapGestureRecognizer::kTapInterval) {
        return;
    }
    const int taps = m_tapCount;
    // Reset before any action runs, so a tap made from within one starts a new sequence.
    m_tapCount = 0;
    const std::vector<std::shared_ptr<UITapGestureRecognizer>> recognizers = m_recognizers;
    for (const auto& recognizer : recognizers) {
        // The count must match the finished sequence exactly: a one-tap recognizer waiting for a
        // two-tap one fires here after a lone tap, but not after two.
        if (!recognizer->enabled || recognizer->m_waitFor.empty() || recognizer->m_taps != taps) {
            continue;
        }
        bool othersFailed = true;
        for (const auto& weak : recognizer->m_waitFor) {
            const auto other = weak.lock();
            // A recognizer that no longer exists cannot have succeeded, so it does not hold this
            // one back.
            if (other != nullptr && other->m_recognizedInSequence) {
                othersFailed = false;
            }
        }
        if (othersFailed) {
            recognizer->m_recognizedInSequence = true;
            if (recognizer->m_action) {
                recognizer->m_action(*recognizer);
            }
        }
    }
}

CGSize UILabel::sizeThatFits(const CGSize& size) const {
    const double unlimited = 0.0;
    // A single line is measured without a width limit, so its fitting width can exceed the one
    // given; other labels wrap within size.width. The height is never limited.
    const double width = m_numberOfLines == 1 ? unlimited : size.width;
    CGSize fitted = TextMeasure::GetInstance().SizeOf(m_text, m_font, {width, unlimited}, m_numberOfLines);
    // Rounded up, so that the label is never smaller than its measured text: 41.2 by 16.5 becomes
    // 42 by 17.
    return {std::ceil(fitted.width), std::ceil(fitted.height)};
}

void UILabel::sizeToFit() {
    const CGRect now = frame();
    const CGSize size = sizeThatFits(bounds().size);
    // Keeps the frame's top left corner, so the text stays in place while the label's right and
    // bottom edges move.
    setFrame({now.origin.x, now.origin.y, size.width, size.height});
}

UILabel::UILabel() {
    setUserInteractionEnabled(false);
}

UILabel::UILabel(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView() {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(const CGRect& frame) : UIView(frame) {
    setUserInteractionEnabled(false);
}

UIImageView::UIImageView(std::shared_ptr<const UIImage> image) : m_image(std::move(image)) {
    setUserInteractionEnabled(false);
    const CGSize size = imageSize();
    // The view takes the image's size at the origin; a null image gives an empty frame through
    // imageSize.
    setFrame({0.0, 0.0, size.width, size.height});
}

CGSize UIImageView::imageSize() const {
    if (m_image == nullptr) {
        return {};
    }
    return {static_cast<double>(m_image->GetWidth()), static_cast<double>(m_image->GetHeight())};
}

CGSize UIImageView::sizeThatFits(const CGSize&) const {
    // The size offered is ignored: an image view asks for its image's full size, however little
    // room there is.
    return imageSize();
}

void UIView::drawRect(UIGraphicsContext& context) {
    context.drawStandardContent();
}

void UIView::addAnimation(Animation animation) {
    UIViewAnimation::Add(*this, std::move(animation));
}

// The pointer leads into m_animations and holds only until that list changes. If a key occurs
// twice, the earlier entry is returned.
const UIView::Animation* UIView::animationForKey(const std::string& key) const {
    for (const Animation& animation : m_animations) {
        if (animation.key == key) {
            return &animation;
        }
    }
    return nullptr;
}

void UIView::removeAllAnimations() {
    UIViewAnimation::RemoveAll(*this);
}

UIView::Presentation UIView::presentation() const {
    return UIViewAnimation::PresentationOf(*this);
}

CGRect UIView::presentationFrame() const {
    const Presentation shown = presentation();
    // The same derivation as in frame(), but from the centre, size and transform that
    // presentation() reports instead of the stored ones.
    return ViewFrameAround(shown.center, shown.size, shown.transform);
}

void UIView::Animate(double duration, double delay, unsigned options, const std::function<void()>& animations,
                     std::function<void(bool)> completion) {
    // Setters called inside `animations` reach UIViewAnimation through NoteAnimatedChange, so a
    // property has to be changed by its setter to be noted there.
    UIViewAnimation::Run(duration, delay, options, animations, std::move(completion));
}

void UIView::ResetAnimations() {
    UIViewAnimation::Reset();
}

} // namespace Platform
