/*
 * Keeps the list of layers on the screen, paints each one's view tree into pictures, and turns
 * touches at window points into taps, drags, pinches and scrolls on that tree. Once a frame
 * SyncShown refreshes the layers, comparing signatures to repaint only what differs, then gives
 * the pictures from GetParts to the overlay placer. A touch runs through Press, MoveTo and
 * Release, which share m_touch. Layouts and scroll callbacks can destroy the layer midway, so
 * those paths hold the tree in a local shared pointer and test a weak pointer to m_life before
 * using members again.
 */
#include "platform/ui/UIScreenWindow.h"

#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIOverlayPlacer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIZoomingScrollView.h"
#include "platform/ui/WebViewRegistry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

// The pointers do not own their layers: Show appends one, and Hide and the destructor erase it.
struct ScreenWindowState {
    // The layers shown now, in the order they were shown (ShownWindows stacks them).
    std::vector<UIScreenWindow*> shown;
    // The web pages of every layer, placed as the layers stack.
    UIOverlayPlacer overlays;
};

ScreenWindowState& ScreenWindows() {
    // Never freed, so a layer destroyed while the program's statics are torn down still finds a
    // live list to erase itself from.
    static auto* state = new ScreenWindowState();
    return *state;
}

// Every picture painted gets the next number.
std::uint64_t NextPictureSerial() {
    static std::uint64_t serial = 0;
    // Incremented before it is returned, so the first picture gets 1 and 0 stays the value of
    // something not yet painted.
    return ++serial;
}

// The box on the screen of the rectangle (0, 0, size) of a space `toScreen` maps to the screen's points.
CGRect BoxOnScreen(const CGAffineTransform& toScreen, const CGSize& size) {
    // The box starts inside out, so the first corner sets all four sides.
    double left = 1e300;
    double top = 1e300;
    double right = -1e300;
    double bottom = -1e300;
    for (const CGPoint corner : {CGPoint{0.0, 0.0}, CGPoint{size.width, 0.0}, CGPoint{0.0, size.height},
                                 CGPoint{size.width, size.height}}) {
        // All four corners are mapped because a turn can make any of them the outermost. A 10 x 20
        // size under a quarter turn taking (x, y) to (-y, x) gives the box (-20, 0, 20, 10).
        const CGPoint p = toScreen.Apply(corner);
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    // NaN coordinates lose the comparisons in min and max, so a transform yielding nothing else
    // leaves the box inside out and ends here with the empty rectangle.
    if (!(right >= left && bottom >= top)) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

} // namespace

UIScreenWindow::StackPlace UIScreenWindow::GetStackPlace() const {
    if (m_stackPlace) {
        return m_stackPlace();
    }
    const UIView* top = m_view.get();
    const UIView* branch = nullptr;
    // Climbs to the root and remembers the view just below it: for a label in a panel in a window,
    // `branch` ends as the panel. When m_view is itself the root, `branch` stays null, matches no
    // subview, and the rank is 0.
    while (top != nullptr && top->superview() != nullptr) {
        branch = top;
        top = top->superview();
    }
    const auto* window = dynamic_cast<const UIWindow*>(top);
    if (window == nullptr) {
        // Outside a window the showing serial stands where a window's listing would, so in
        // ShownWindows the two kinds of number are compared with each other.
        return {kUIWindowLevelNormal, m_showSerial, 0};
    }
    std::size_t rank = 0;
    const std::vector<std::shared_ptr<UIView>>& subviews = window->subviews();
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        if (subviews[i].get() == branch) {
            rank = i;
        }
    }
    return {window->windowLevel(), window->listedSerial(), rank};
}

void UIScreenWindow::SetStackPlace(std::function<StackPlace()> place) {
    m_stackPlace = std::move(place);
}

std::vector<UIScreenWindow*> UIScreenWindow::ShownWindows() {
    struct Placed {
        UIScreenWindow* layer;
        StackPlace place;
    };
    std::vector<Placed> placed;
    for (UIScreenWindow* layer : ScreenWindows().shown) {
        // Each place is read once before the sort, so the comparator works on fixed values even
        // when a m_stackPlace callback computes them.
        placed.push_back({layer, layer->GetStackPlace()});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        const StackPlace& p = a.place;
        const StackPlace& q = b.place;
        // A later key counts only when the earlier ones tie: level 0, window 3, rank 2 lies below
        // level 0, window 5, rank 0, because the window decides before the rank is looked at.
        if (p.level != q.level) {
            return p.level < q.level;
        }
        if (p.window != q.window) {
            return p.window < q.window;
        }
        if (p.rank != q.rank) {
            return p.rank < q.rank;
        }
        return a.layer->m_showSerial < b.layer->m_showSerial;
    });
    std::vector<UIScreenWindow*> layers;
    layers.reserve(placed.size());
    for (const Placed& entry : placed) {
        layers.push_back(entry.layer);
    }
    return layers;
}

UIScreenWindow::UIScreenWindow(std::shared_ptr<UIView> view) : m_view(std::move(view)) {}

UIScreenWindow::~UIScreenWindow() {
    // Going, the layer calls nothing: its owner may be half destroyed (a page closed from inside a drag's
    // callback), and with it the delegates a drag's end would tell. A drag under way is dropped as it stands.
    std::erase(ScreenWindows().shown, this);
    m_touch.reset();
    m_shown = false;
}

double UIScreenWindow::PaintScale() {
    const double scale = ScreenFacts::GetInstance().GetScale();
    // GetParts divides by this value, so a scale of zero or less becomes 1.
    return scale > 0.0 ? scale : 1.0;
}

bool UIScreenWindow::HasOwnWindow(const UIView& view) {
    const auto& windows = ScreenWindows().shown;
    // Compares by identity with the layers' root views: a view merely inside a shown layer's tree
    // does not count.
    return std::any_of(windows.begin(), windows.end(),
                       [&view](const UIScreenWindow* window) { return window->m_view.get() == &view; });
}

bool UIScreenWindow::IsShownWindow(const UIScreenWindow* window) {
    const auto& windows = ScreenWindows().shown;
    // Only addresses are compared and the argument is not dereferenced, so a pointer to a
    // destroyed layer may be asked about.
    return window != nullptr && std::find(windows.begin(), windows.end(), window) != windows.end();
}

UIScreenWindow* UIScreenWindow::WindowForTouchAt(const CGPoint& point) {
    const std::vector<UIScreenWindow*> windows = ShownWindows();
    // The list runs lowest first, so it is walked backwards to let the topmost layer answer first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        // A layout made for the question may have taken a layer below off the screen.
        if (!IsShownWindow(*it)) {
            continue;
        }
        const CGRect frame = (*it)->GetScreenFrame();
        // The tree is asked in its own points: with the frame's origin at (100, 50), a touch at
        // (110, 60) is asked about as (10, 10).
        if ((*it)->TakesTouchAt({point.x - frame.origin.x, point.y - frame.origin.y})) {
            return *it;
        }
    }
    return nullptr;
}

bool UIScreenWindow::TakesTouchAt(const CGPoint& point) const {
    if (m_view == nullptr || !m_shown) {
        return false;
    }
    const std::shared_ptr<UIView> tree = m_view;
    const std::weak_ptr<const void> life = m_life;
    tree->layoutIfNeeded();
    // The order of the tests matters: m_shown is a member and may be read only once `life` has
    // shown that the layer survived the layout.
    return !life.expired() && m_shown && tree->TakesTouchAt(point);
}

void UIScreenWindow::Refresh() {
    if (m_view == nullptr) {
        return;
    }
    // Layouts asked for since the last frame are made before the picture is compared, as a display pass
    // would; one may close the layer's window.
    const std::shared_ptr<UIView> tree = m_view;
    const std::weak_ptr<const void> life = m_life;
    tree->layoutIfNeeded();
    if (life.expired() || !m_shown) {
        return;
    }
    // The single signature of the whole tree is compared first, and the split per moving view is
    // computed only when a repaint is due.
    const std::uint64_t signature = UIViewPainter::Signature(*m_view);
    // A new scale (the window resized) paints everything again at it.
    const bool rescaled = m_pictureScale != PaintScale();
    if (signature == m_signature && !rescaled) {
        return;
    }
    m_signature = signature;
    Paint(UIViewPainter::Signatures(*m_view), rescaled);
}

void UIScreenWindow::Paint(const UIViewPainter::SplitSignature& split, bool everything) {
    // The one place the layer's pictures are painted, at the screen's paint scale.
    const double scale = PaintScale();
    m_pictureScale = scale;
    bool sameMoving = split.moving.size() == m_moving.size();
    for (std::size_t i = 0; sameMoving && i < m_moving.size(); ++i) {
        // Views are matched by address and position. The expired check is needed because a new
        // view can be allocated at the address of one that went.
        sameMoving = split.moving[i].first == m_moving[i].key && !m_moving[i].view.expired();
    }
    bool painted = false;
    // Everything is laid out afresh when asked for, when the pictures hold a motion, when the set
    // or order of moving views differs, or when the still part changed. The last test catches a
    // layer without moving views that has no single picture yet, such as one never painted, whose
    // zero signature could otherwise pass for unchanged.
    if (everything || m_picturesMove || !sameMoving || split.still != m_stillSignature ||
        (split.moving.empty() && !m_single)) {
        m_stillSignature = split.still;
        // The old entries are set aside rather than dropped, so that sprites still valid can be
        // taken over below.
        std::vector<Moving> before = std::move(m_moving);
        m_moving.clear();
        m_stills.clear();
        m_slots.clear();
        m_picturesMove = false;
        if (split.moving.empty()) {
            m_picture = UIViewPainter::Render(*m_view, scale);
            m_pictureSerial = NextPictureSerial();
            m_pictureCurrent = true;
            m_single = true;
        } else {
            m_single = false;
            UIViewPainter::Parts parts = UIViewPainter::RenderParts(*m_view, scale);
            // Remembered for the next call: while it is set, Paint takes this full branch again
            // even if the signatures match.
            m_picturesMove = parts.picturesMove;
            for (UIViewPainter::Part& part : parts.parts) {
                if (part.picture) {
                    // The index is taken before the append, so it names the element about to be
                    // added. The slots keep the stacking order across the two vectors m_stills and
                    // m_moving.
                    m_slots.push_back({false, m_stills.size()});
                    m_stills.emplace_back(std::move(*part.picture), NextPictureSerial());
                    continue;
                }
                const std::shared_ptr<const UIView> view = part.view.lock();
                if (view == nullptr) {
                    continue;
                }
                Moving moving;
                moving.view = view;
                moving.key = view.get();
                moving.toDevice = part.toDevice;
                moving.alpha = part.alpha;
                moving.clips = std::move(part.clips);
                for (const auto& [key, signature] : split.moving) {
                    if (key == view.get()) {
                        moving.signature = signature;
                    }
                }
                // A moving view whose picture stands as it was keeps it.
                const auto kept = std::find_if(before.begin(), before.end(), [&](const Moving& old) {
                    return old.key == moving.key && old.signature == moving.signature && !old.view.expired();
                });
                // With `everything` no sprite is reused, since the scale it was painted at may no
                // longer hold.
                if (!everything && kept != before.end()) {
                    moving.sprite = std::move(kept->sprite);
                    // The old serial goes with the sprite, so a holder of a copy of this picture
                    // sees that it is still current.
                    moving.serial = kept->serial;
                    // Clearing the key stops a second part from matching an entry whose sprite has
                    // already been moved out.
                    kept->key = nullptr;
                } else {
                    moving.sprite = UIViewPainter::RenderSprite(*view, scale);
                    moving.serial = NextPictureSerial();
                }
                m_slots.push_back({true, m_moving.size()});
                m_moving.push_back(std::move(moving));
            }
            // The whole-tree picture is now stale. It is not painted here, as the screen composes
            // the parts; GetPicture paints it when someone asks.
            m_pictureCurrent = false;
        }
        painted = true;
    } else {
        for (std::size_t i = 0; i < m_moving.size(); ++i) {
            // This branch is reached only when sameMoving held, so split.moving and m_moving agree
            // index by index. The transform, alpha and clips stay as the last full pass recorded
            // them.
            Moving& moving = m_moving[i];
            if (split.moving[i].second == moving.signature) {
                continue;
            }
            const std::shared_ptr<const UIView> view = moving.view.lock();
            moving.signature = split.moving[i].second;
            moving.sprite = UIViewPainter::RenderSprite(*view, scale);
            moving.serial = NextPictureSerial();
            painted = true;
        }
        // A single picture was not touched and stays current, while with moving views the
        // whole-tree picture has to be rendered again on request.
        m_pictureCurrent = m_single;
    }
    if (painted) {
        // Goes up once a call however many pictures were painted. SyncShown passes the count on as
        // the layer's version and treats 0 as not yet painted.
        ++m_paints;
    }
}

const std::optional<UIImage>& UIScreenWindow::GetPicture() const {
    // Rendered at the scale of the last paint, and kept until the next Paint marks it stale.
    // Before the first paint the optional stays empty.
    if (!m_pictureCurrent && m_view != nullptr && !m_single && m_paints > 0) {
        m_picture = UIViewPainter::Render(*m_view, m_pictureScale);
        m_pictureCurrent = true;
    }
    return m_picture;
}

std::vector<UIScreenWindow::Part> UIScreenWindow::GetParts() const {
    std::vector<Part> parts;
    const double scale = PaintScale();
    // The frame's origin is read now, so a sliding tree moves its pictures without a repaint. At
    // scale 2 with the origin at (100, 50), pixel (40, 20) becomes point (20, 10) and lands at
    // (120, 60).
    const CGRect frame = GetScreenFrame();
    // The pictures' pixels to the screen's points, and back.
    const CGAffineTransform deviceToScreen =
        CGAffineTransform::Concat(CGAffineTransform::Scaling(1.0 / scale, 1.0 / scale),
                                  {1.0, 0.0, 0.0, 1.0, frame.origin.x, frame.origin.y});
    const CGAffineTransform screenToDevice = deviceToScreen.Inverted();
    const auto still = [&](const UIImage& picture, std::uint64_t serial) {
        Part part;
        // The part only borrows the picture, so the pointer must not be kept past the layer's next
        // paint or its end.
        part.picture = &picture;
        part.serial = serial;
        part.toScreen = deviceToScreen;
        part.reach = BoxOnScreen(deviceToScreen, {static_cast<double>(picture.GetWidth()),
                                                  static_cast<double>(picture.GetHeight())});
        parts.push_back(std::move(part));
    };
    // Before the first paint m_single is false and m_slots is empty, so the result is an empty
    // list.
    if (m_single) {
        if (m_picture) {
            still(*m_picture, m_pictureSerial);
        }
        return parts;
    }
    for (const Slot& slot : m_slots) {
        if (!slot.moving) {
            still(m_stills[slot.index].first, m_stills[slot.index].second);
            continue;
        }
        const Moving& moving = m_moving[slot.index];
        const std::shared_ptr<const UIView> view = moving.view.lock();
        // A view can go between two paints; its slot is then passed over until the next paint
        // rebuilds the list.
        if (view == nullptr) {
            continue;
        }
        Part part;
        part.picture = &moving.sprite->picture;
        part.serial = moving.serial;
        part.moving = true;
        // Where the view is presented is asked for at this moment, on top of the transform
        // recorded for its superview, so an animation runs on without painting the sprite again.
        part.toScreen = CGAffineTransform::Concat(
            UIViewPainter::SpriteToDevice(*view, *moving.sprite, scale, moving.toDevice), deviceToScreen);
        // The two fades multiply: a recorded alpha of 0.5 and a presented one of 0.5 show the
        // sprite at 0.25.
        part.alpha = moving.alpha * view->presentationAlpha();
        part.reach = BoxOnScreen(part.toScreen, {static_cast<double>(moving.sprite->picture.GetWidth()),
                                                 static_cast<double>(moving.sprite->picture.GetHeight())});
        std::optional<CGRect> clipped;
        for (const UIViewPainter::ClipShape& clip : moving.clips) {
            UIViewPainter::ClipShape onScreen = clip;
            // The clip was recorded against the picture's pixels, so a screen point goes back to
            // pixels first and then into the clip's own space.
            onScreen.toLocal = CGAffineTransform::Concat(screenToDevice, clip.toLocal);
            part.clips.push_back(onScreen);
            // A clip squashed to no area has no inverse, so it is left out of the box but still
            // stands in part.clips.
            if (std::abs(onScreen.toLocal.Determinant()) > 1e-12) {
                const CGRect box = BoxOnScreen(onScreen.toLocal.Inverted(), clip.size);
                clipped = clipped ? clipped->Intersection(box) : box;
            }
        }
        if (clipped) {
            // The box of the clips replaces the sprite's present box, even where it is larger,
            // because the sprite may move anywhere inside it before the next paint.
            part.reach = *clipped;
        }
        parts.push_back(std::move(part));
    }
    return parts;
}

void UIScreenWindow::SyncShown() {
    ScreenWindowState& state = ScreenWindows();
    // A paint may show or hide layers: the ones shown at the start, while they still are.
    const std::vector<UIScreenWindow*> shown = state.shown;
    for (UIScreenWindow* window : shown) {
        if (IsShownWindow(window)) {
            window->Refresh();
        }
    }
    // The game's own pages lie in the game's view, under every layer: a layer that paints nothing.
    const CGRect screen = UIApplication::GetInstance().GetScreenBounds();
    // The first entry is the bottom of the stack and is made in advance for the game's own pages;
    // the layers are appended above it.
    std::vector<UIOverlayPlacer::Layer> layers(1);
    layers.front().trees = {&WebViewRegistry::GetInstance().GetGameView()};
    layers.front().frame = screen;
    layers.front().scale = PaintScale();
    // The list is read again here because the refreshes above may have shown, hidden or destroyed
    // layers.
    for (UIScreenWindow* window : ShownWindows()) {
        if (window->m_view == nullptr || window->m_paints == 0) {
            continue;
        }
        UIOverlayPlacer::Layer layer;
        layer.painted = window->m_view.get();
        layer.trees =
            window->m_overlayTrees ? window->m_overlayTrees() : std::vector<UIView*>{window->m_view.get()};
        layer.frame = window->GetScreenFrame();
        layer.parts = window->GetParts();
        layer.scale = window->GetPictureScale();
        layer.version = window->m_paints;
        layers.push_back(std::move(layer));
    }
    state.overlays.Place(layers, screen);
}

void UIScreenWindow::SetOverlayTrees(std::function<std::vector<UIView*>()> trees) {
    m_overlayTrees = std::move(trees);
}

void UIScreenWindow::Show() {
    if (m_view == nullptr) {
        return;
    }
    std::vector<UIScreenWindow*>& shown = ScreenWindows().shown;
    // Erased first, so a layer shown again moves to the end and is listed once.
    std::erase(shown, this);
    shown.push_back(this);
    m_showSerial = NextShowingSerial();
    m_shown = true;
    Redraw();
}

void UIScreenWindow::Hide() {
    if (m_shown) {
        std::erase(ScreenWindows().shown, this);
        CancelPress();
    }
    m_shown = false;
}

CGRect UIScreenWindow::GetScreenFrame() const {
    return m_view != nullptr ? m_view->PresentedFrameOnScreen() : CGRect{};
}

void UIScreenWindow::Redraw() {
    if (m_view == nullptr) {
        return;
    }
    const std::shared_ptr<UIView> tree = m_view;
    const std::weak_ptr<const void> life = m_life;
    tree->layoutIfNeeded();
    if (life.expired()) {
        return;
    }
    // Recording the signature here lets the next Refresh find nothing changed and skip a second
    // paint.
    m_signature = UIViewPainter::Signature(*m_view);
    Paint(UIViewPainter::Signatures(*m_view), true);
}

bool UIScreenWindow::Click(double x, double y) {
    const std::weak_ptr<const void> life = m_life;
    if (!Press(x, y)) {
        return false;
    }
    // The press's layout may have closed the layer's window.
    return !life.expired() && Release(x, y);
}

bool UIScreenWindow::Press(double x, double y) {
    if (m_view == nullptr || !m_shown) {
        return false;
    }
    const std::weak_ptr<const void> life = m_life;
    // A press that arrives while another is under way ends the earlier drag first, so its scroll
    // view is told before m_touch is overwritten.
    if (!EndDrag()) {
        // Counts as taken although no touch began, since the press did reach this layer; a caller
        // must check the layer's life before going on, as Click does.
        return true;
    }
    const std::shared_ptr<UIView> tree = m_view;
    tree->layoutIfNeeded();
    if (life.expired()) {
        return true;
    }
    m_touch = Touch{{x, y}, {x, y}, false, {}, {}};
    if (UIView* target = tree->TapTargetAt({x, y})) {
        // Held weakly: the view may leave the tree before the release, and ReleaseOnControl then
        // finds no target.
        m_touch->target = target->weak_from_this();
    }
    return true;
}

UIScrollView* UIScreenWindow::ScrollViewAt(const CGPoint& point, CGPoint* local) const {
    return m_view != nullptr ? m_view->ScrollViewAt(point, local) : nullptr;
}

void UIScreenWindow::MoveTo(double x, double y) {
    if (!m_touch || m_view == nullptr) {
        return;
    }
    // The scroll view's delegates hear of the drag, and may close the layer's window.
    const std::shared_ptr<UIView> tree = m_view;
    const std::weak_ptr<const void> life = m_life;
    if (!m_touch->moved) {
        // The distance is measured from the start: a move by (3, 4) is 5 points and stays a tap,
        // one by (6, 8) is 10 and starts a drag. Once `moved` is set, coming back to the start
        // does not undo it.
        if (std::hypot(x - m_touch->start.x, y - m_touch->start.y) <= kDragThreshold) {
            return;
        }
        m_touch->moved = true;
        // The drag moves the content from where the press began.
        m_touch->last = m_touch->start;
        if (UIScrollView* scroll = ScrollViewAt(m_touch->start, nullptr)) {
            const std::shared_ptr<UIView> held = scroll->weak_from_this().lock();
            // Stored before BeginDragging, so that if a delegate hides the layer from inside it,
            // EndDrag finds the scroll view to end.
            m_touch->dragged = held;
            scroll->BeginDragging();
            // A layer that lives on may still have lost its press, because a delegate that hides
            // it resets m_touch through CancelPress.
            if (life.expired() || !m_touch) {
                return;
            }
        }
    }
    if (const std::shared_ptr<UIView> dragged = m_touch->dragged.lock()) {
        const CGPoint last = m_touch->last;
        // The content's offset moves against the finger: going from y 100 to y 90 drags by +10.
        // The cast holds because `dragged` is only set from a UIScrollView.
        static_cast<UIScrollView&>(*dragged).DragBy(last.x - x, last.y - y);
        if (life.expired() || !m_touch) {
            return;
        }
    }
    m_touch->last = {x, y};
    Redraw();
}

bool UIScreenWindow::EndDrag() {
    if (!m_touch) {
        return true;
    }
    const std::shared_ptr<UIView> dragged = m_touch->dragged.lock();
    // Cleared before the call out, so a delegate that comes back here through CancelPress does not
    // end the same drag twice.
    m_touch->dragged.reset();
    if (dragged != nullptr) {
        const std::weak_ptr<const void> life = m_life;
        static_cast<UIScrollView&>(*dragged).EndDragging();
        return !life.expired();
    }
    return true;
}

void UIScreenWindow::CancelPress() {
    // When the drag's end freed the layer, m_touch went with it and must not be reset.
    if (EndDrag()) {
        m_touch.reset();
    }
}

bool UIScreenWindow::ReleaseOnControl(const std::shared_ptr<UIView>& tree, const Touch& touch,
                                      const CGPoint& point) {
    const std::shared_ptr<UIView> target = touch.target.lock();
    if (target == nullptr || !target->IsControl()) {
        // A tap recogniser sees no tap once the touch moved.
        return false;
    }
    // Where the control is shown, in the window's points.
    const CGRect onScreen = target->PresentedFrameOnScreen();
    const CGRect frame = GetScreenFrame();
    const CGRect bounds = onScreen.Offset(-frame.origin.x, -frame.origin.y);
    // A negative inset widens the box: with a margin of 70, a control spanning x 100 to 200
    // accepts a lift from 30 to 270.
    if (!bounds.Inset(-kControlMargin, -kControlMargin).Contains(point)) {
        return false;
    }
    // Lifted over another control, it is that one's, and neither fires.
    if (UIView* over = tree->TapTargetAt(point);
        over != nullptr && over != target.get() && over->IsControl()) {
        return false;
    }
    if (const auto* bar = dynamic_cast<const UIToolbar*>(target.get())) {
        const CGPoint start{touch.start.x - bounds.origin.x, touch.start.y - bounds.origin.y};
        const CGPoint end{point.x - bounds.origin.x, point.y - bounds.origin.y};
        // A toolbar is one control with several items. Pressing item 1 and lifting on item 2 fires
        // neither, while lifting where there is no item (a negative index) still fires item 1.
        if (bar->ItemIndexAt(start) != bar->ItemIndexAt(end) && bar->ItemIndexAt(end) >= 0) {
            return false;
        }
    }
    // The tree may have changed under the press: only the control still under its start takes it.
    if (tree->TapTargetAt(touch.start) != target.get()) {
        return false;
    }
    // The tap goes to where the press began, not to where it lifted, as the lift may lie outside
    // the control.
    return tree->TapAt(touch.start);
}

bool UIScreenWindow::Release(double x, double y) {
    if (!m_touch || m_view == nullptr || !m_shown) {
        m_touch.reset();
        return false;
    }
    // What the release calls (the drag's delegates, the tap's action) may close the layer's window and
    // free the layer, its tree or the page under it: the tree is held to the end, and the layer is not
    // touched again once it went.
    const std::shared_ptr<UIView> tree = m_view;
    const std::weak_ptr<const void> life = m_life;
    // The lift point is treated as a last move, so a touch that jumps past the threshold with no
    // move reported before still counts as a drag.
    MoveTo(x, y);
    if (life.expired()) {
        return true;
    }
    if (!m_touch) {
        // The move's delegates ended the press (the layer hidden).
        return false;
    }
    // Copied because EndDrag clears `dragged` and m_touch is reset before the tap, while both the
    // start and the dragged view are still needed below.
    const Touch touch = *m_touch;
    if (!EndDrag()) {
        return true;
    }
    m_touch.reset();
    // An unset weak pointer counts as expired, so this is false when no scroll view was dragged,
    // which leaves the release open to the control it began on.
    bool taken = !touch.dragged.expired();
    tree->layoutIfNeeded();
    if (life.expired()) {
        return true;
    }
    if (!touch.moved) {
        taken = tree->TapAt(touch.start);
    } else if (!taken) {
        taken = ReleaseOnControl(tree, touch, {x, y});
    }
    if (life.expired()) {
        return taken;
    }
    Redraw();
    return taken;
}

bool UIScreenWindow::Pinch(double x, double y, double factor) {
    if (m_view == nullptr || !m_shown) {
        return false;
    }
    const std::shared_ptr<UIView> tree = m_view;
    const std::weak_ptr<const void> life = m_life;
    tree->layoutIfNeeded();
    if (life.expired()) {
        return false;
    }
    CGPoint local;
    // Only the scroll view found at the point is tried: if it does not zoom, a zooming one further
    // out is not looked for. A null result passes through the cast as null.
    auto* zooming = dynamic_cast<UIZoomingScrollView*>(ScrollViewAt({x, y}, &local));
    if (zooming == nullptr) {
        return false;
    }
    // Keeps the scroll view alive through PinchBy, even if something called from there drops it
    // from the tree.
    const std::shared_ptr<UIView> held = zooming->weak_from_this().lock();
    zooming->PinchBy(factor, local);
    if (!life.expired()) {
        Redraw();
    }
    return true;
}

bool UIScreenWindow::Scroll(double x, double y, double dx, double dy) {
    // The wheel is refused during a press, so its begin and end of a drag do not mix with those of
    // the finger.
    if (m_view == nullptr || !m_shown || m_touch) {
        return false;
    }
    const std::shared_ptr<UIView> tree = m_view;
    const std::weak_ptr<const void> life = m_life;
    tree->layoutIfNeeded();
    if (life.expired()) {
        return false;
    }
    UIScrollView* scroll = ScrollViewAt({x, y}, nullptr);
    if (scroll == nullptr) {
        return false;
    }
    if (scroll->isPagingEnabled()) {
        // A turn of a notch or more flips a page; the view would settle back from less.
        const CGSize page = scroll->bounds().size;
        const auto flip = [](double by, double side) {
            // With a notch of 40 points and a page 800 high, a turn of -60 becomes -800, one page
            // back, and a turn of 30 becomes 0. Each axis is judged by itself.
            return std::abs(by) < kWheelPoints ? 0.0 : std::copysign(side, by);
        };
        dx = flip(dx, page.width);
        dy = flip(dy, page.height);
    }
    // Its delegates hear of each step, and may close the layer's window: once it went, nothing of it (nor
    // the delegates it took along) is called again.
    const std::shared_ptr<UIView> held = scroll->weak_from_this().lock();
    // The wheel goes through the same begin, move and end as a finger's drag, so the delegates see
    // a complete drag for every turn.
    scroll->BeginDragging();
    if (life.expired()) {
        return true;
    }
    scroll->DragBy(dx, dy);
    if (life.expired()) {
        return true;
    }
    scroll->EndDragging();
    if (!life.expired()) {
        Redraw();
    }
    return true;
}

} // namespace Platform
