/*
 * Checks that the desktop shows what the view trees say, by painting the trees again and comparing
 * pixels. A DesktopPicture ties view trees to the layer that shows them; ToPicture maps each view
 * into it, and Paint draws it either as presented or with its motions held at their ends.
 * ComposeOverGame lays those paintings over the game's colours, layer by layer, and
 * CompareWithDisplay holds the result against a read of the display. Pointer helpers click what is
 * painted and note which view was reached. The game window, the pointer path and the pressed layer
 * are shared state, so UseGameWindow has to come before a check that reads the display. Rows
 * usually drive frames until nothing moves, then read and compare.
 */
#include "tests/support/DesktopPictureCheck.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <thread>
#include <typeinfo>

namespace TestSupport {

using Platform::CGAffineTransform;
using Platform::CGPoint;
using Platform::CGRect;
using Platform::UIView;

namespace {

// A channel may differ by this much before a pixel counts as painted otherwise (the pictures come from one
// painter, so only rounding may differ).
constexpr int kChannelSlack = 8;

CGAffineTransform Translation(double x, double y) {
    return {1.0, 0.0, 0.0, 1.0, x, y};
}

// The pixels a point of the screen: the layers are painted at it, and the display shows that many pixels a
// point of the game's window.
double Scale() {
    return Platform::ScreenFacts::GetInstance().GetScale();
}

// A transform that squeezes a view to nothing has no inverse. The default transform stands in for
// it, the same value ToPicture starts its product from, so that callers mapping a pixel back get
// finite numbers instead of a division by nearly zero.
CGAffineTransform Inverse(const CGAffineTransform& t) {
    return std::abs(t.Determinant()) < 1e-12 ? CGAffineTransform{} : t.Inverted();
}

// A view's visible points to its superview's bounds points, as the painter places it.
CGAffineTransform PlaceOf(const UIView& view, bool presented) {
    const Platform::CGSize size = view.bounds().size;
    UIView::Presentation shown = view.presentation();
    // The model's values take the place of the presented ones, so one chain of steps serves both
    // cases. The size is then the bounds' own size and the stretching step below falls away.
    if (!presented) {
        shown = {view.center(), size, view.alpha(), view.transform(), view.backgroundColor()};
    }
    // The middle of the view goes to the origin first, because the stretch and the view's
    // transform both work about its centre; the last step carries that centre to its place. For a
    // view of 100 x 40 centred at (60, 30), the corner (0, 0) goes to (-50, -20) and ends at (10,
    // 10). With the steps in another order, a turned or scaled view would swing round its corner.
    CGAffineTransform place = Translation(-size.width / 2.0, -size.height / 2.0);
    // While a change of size is under way the presented size differs from the bounds, and the
    // view's points are stretched to it: 50 shown of 100 halves them. A view without width or
    // height is left out, since the share would divide by zero.
    if (shown.size != size && size.width > 0.0 && size.height > 0.0) {
        place = CGAffineTransform::Concat(place, CGAffineTransform::Scaling(shown.size.width / size.width,
                                                                            shown.size.height / size.height));
    }
    place = CGAffineTransform::Concat(place, shown.transform);
    return CGAffineTransform::Concat(place, Translation(shown.center.x, shown.center.y));
}

// Roots are told by identity, not by their place in the tree: a window's views have the window
// above them, so having a superview does not make a view less of a root here.
bool IsRoot(const DesktopPicture& picture, const UIView& view) {
    return std::any_of(picture.trees.begin(), picture.trees.end(),
                       [&view](const std::shared_ptr<UIView>& tree) { return tree.get() == &view; });
}

// A view's visible points to the picture's pixels.
CGAffineTransform ToPicture(const DesktopPicture& picture, const UIView& view, bool presented) {
    // Climbs from the view to its tree's root and adds each step's placement after the ones below
    // it. For a window's views the climb includes the root's own placement and ends in the
    // window's points; for a tree with its own window it ends in the root's visible points. A view
    // that belongs to none of the picture's trees is carried up to the top of its own tree.
    CGAffineTransform to{};
    const UIView* node = &view;
    for (; node != nullptr; node = node->superview()) {
        if (IsRoot(picture, *node) && picture.ownWindow) {
            // A tree with a window of its own is painted at its bounds; its frame places the window.
            break;
        }
        to = CGAffineTransform::Concat(to, PlaceOf(*node, presented));
        if (IsRoot(picture, *node)) {
            break;
        }
        // PlaceOf ends in the superview's bounds points, while the next step up starts from
        // visible points, so the superview's bounds origin is taken off between them. In a scroll
        // view scrolled to y = 120, a child at y = 150 is seen at y = 30.
        if (node->superview() != nullptr) {
            const CGPoint origin = node->superview()->bounds().origin;
            to = CGAffineTransform::Concat(to, Translation(-origin.x, -origin.y));
        }
    }
    // The picture starts at its area's corner, not at the window's: with an area from (10, 30),
    // the window's point (15, 50) is the picture's (5, 20). An own window's area starts at zero,
    // so there this changes nothing.
    return CGAffineTransform::Concat(to, Translation(-picture.area.origin.x, -picture.area.origin.y));
}

// Parents come before their children and siblings in their list's order, which is the order of
// painting. ViewAtPixel and TouchedViewAtPixel rely on it: the last match they meet is the topmost
// one. Missing children are passed over.
void Walk(const UIView& view, const std::function<void(const UIView&)>& visit) {
    visit(view);
    for (const std::shared_ptr<UIView>& child : view.subviews()) {
        if (child != nullptr) {
            Walk(*child, visit);
        }
    }
}

// The trees are walked in the picture's order, so a later tree counts as lying over an earlier
// one. Each tree has to be a real view, as it is used without a test; WindowPicture and
// OwnWindowPicture fill the list.
void WalkAll(const DesktopPicture& picture, const std::function<void(const UIView&)>& visit) {
    for (const std::shared_ptr<UIView>& tree : picture.trees) {
        Walk(*tree, visit);
    }
}

// Shown on screen: neither it nor a superview up to its tree's root hidden or transparent.
bool Shows(const DesktopPicture& picture, const UIView& view, bool presented) {
    // An alpha of 0.01 or less counts as transparent, taken for each view by itself and not
    // multiplied up the tree. The climb stops at the picture's root, so a window that is itself
    // hidden or faded does not count here; ApplicationPictures has left hidden windows out before.
    for (const UIView* node = &view; node != nullptr; node = node->superview()) {
        if (node->isHidden() || (presented ? node->presentationAlpha() : node->alpha()) <= 0.01) {
            return false;
        }
        if (IsRoot(picture, *node)) {
            return true;
        }
    }
    return true;
}

// The last painted (so topmost) shown view whose bounds hold the point of the picture.
const UIView* ViewAtPixel(const DesktopPicture& picture, const CGPoint& pixel, bool presented) {
    // The point is given in the picture's points, not in painted pixels: CompareWithPicture
    // divides by the scale before it asks. Each shown view gets the point mapped back into its own
    // visible points, so turned and scaled views are tested by their true shape and not by the box
    // around them.
    const UIView* found = nullptr;
    WalkAll(picture, [&](const UIView& view) {
        if (!Shows(picture, view, presented)) {
            return;
        }
        const CGPoint local = Inverse(ToPicture(picture, view, presented)).Apply(pixel);
        const Platform::CGSize size = view.bounds().size;
        // The near edges belong to the view and the far ones do not, so of two views that meet at
        // x = 50 just the right one holds that point.
        if (local.x >= 0.0 && local.y >= 0.0 && local.x < size.width && local.y < size.height) {
            found = &view;
        }
    });
    return found;
}

// The topmost shown view under the pixel that takes touches, it and every superview enabled for
// interaction: the one a click there reaches.
const UIView* TouchedViewAtPixel(const DesktopPicture& picture, const CGPoint& pixel) {
    const UIView* found = nullptr;
    WalkAll(picture, [&](const UIView& view) {
        if (!Shows(picture, view, true)) {
            return;
        }
        // Unlike the climb in Shows, this one does not stop at the picture's root: a window that
        // takes no touches rules out the views in it as well. A view passed over here does not
        // cover what lies below it, so the search keeps the earlier match.
        for (const UIView* node = &view; node != nullptr; node = node->superview()) {
            if (!node->userInteractionEnabled()) {
                return;
            }
        }
        const CGPoint local = Inverse(ToPicture(picture, view, true)).Apply(pixel);
        const Platform::CGSize size = view.bounds().size;
        if (local.x >= 0.0 && local.y >= 0.0 && local.x < size.width && local.y < size.height) {
            found = &view;
        }
    });
    return found;
}

// Gives the class the object really has, not the UIView it is passed as. The demangler allocates
// the name with malloc, so it is freed here after being copied into the string; when it fails, the
// raw name is used instead and freeing a null pointer does nothing.
std::string Demangled(const UIView& view) {
    const char* raw = typeid(view).name();
    int status = 0;
    char* name = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string text = status == 0 && name != nullptr ? name : raw;
    std::free(name);
    return text;
}

// Four significant digits, not four decimals: 33.3333 reads as 33.33 and 1234.6 as 1235. This is
// for messages, so two rectangles that print alike may still differ.
std::string Rect(const CGRect& rect) {
    std::ostringstream out;
    out.precision(4);
    out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << " x "
        << rect.size.height << ")";
    return out.str();
}

std::string Point(const CGPoint& point) {
    std::ostringstream out;
    out.precision(4);
    out << "(" << point.x << ", " << point.y << ")";
    return out.str();
}

} // namespace

// Maps the four corners and takes the box around them, so a turned view gives the upright box that
// holds it: a square of 10 turned by 45 degrees gives one of about 14.1. The corners are visible
// points starting at (0, 0), so the view's own bounds origin plays no part. Callers compare the
// presented box with the model's to find views on the move.
CGRect RectInPicture(const DesktopPicture& picture, const UIView& view, bool presented) {
    const CGAffineTransform to = ToPicture(picture, view, presented);
    const Platform::CGSize size = view.bounds().size;
    double left = 1e18, top = 1e18, right = -1e18, bottom = -1e18;
    for (const CGPoint corner :
         {CGPoint{0, 0}, CGPoint{size.width, 0}, CGPoint{0, size.height}, CGPoint{size.width, size.height}}) {
        const CGPoint p = to.Apply(corner);
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return {left, top, right - left, bottom - top};
}

namespace {

// Names the place the frames give first and adds the painted one when the two differ, so a message
// about a view caught in motion shows both. A null view is allowed, as the searches by pixel
// return one when nothing lies there.
std::string DescribeIn(const DesktopPicture& picture, const UIView* view) {
    if (view == nullptr) {
        return "nothing";
    }
    std::string text = Describe(*view);
    const CGRect painted = RectInPicture(picture, *view, true);
    const CGRect model = RectInPicture(picture, *view, false);
    text += " at " + Rect(model) + " of the picture";
    if (painted != model) {
        text += ", shown at " + Rect(painted);
    }
    return text;
}

// The trees painted over the picture's area at `scale` pixels a point, moved right and down by `shift`
// points (below a pixel), wider and higher for it.
Platform::UIImage Paint(const DesktopPicture& picture, double scale, const CGPoint& shift = {}) {
    // A part of a pixel takes a whole one: 33.4 points at scale 2 are 66.8 pixels and give 67. The
    // small amount taken off keeps a product such as 67.0000000001, which is rounding, from giving
    // 68. An empty area still gives one pixel, so the painter has a picture to work on.
    const int width =
        std::max(1, static_cast<int>(std::ceil((picture.area.size.width + shift.x) * scale - 1e-9)));
    const int height =
        std::max(1, static_cast<int>(std::ceil((picture.area.size.height + shift.y) * scale - 1e-9)));
    Platform::UIViewPainter painter(width, height);
    const CGAffineTransform toPixels = CGAffineTransform::Scaling(scale, scale);
    for (const std::shared_ptr<UIView>& tree : picture.trees) {
        // The painter puts a tree where its centre and transform say, so the inverse of that same
        // placement comes first and cancels it. The presented placement is the right one for
        // PaintAtRest too, because the records it holds at no duration make the presentation match
        // what the painter sees. The shift does not move such a tree; ComposeOverGame passes none
        // for it.
        if (picture.ownWindow) {
            // Its bounds at the picture's origin, as the window paints it.
            painter.Paint(*tree, CGAffineTransform::Concat(Inverse(PlaceOf(*tree, true)), toPixels));
        } else {
            painter.Paint(*tree, CGAffineTransform::Concat(Translation(shift.x - picture.area.origin.x,
                                                                       shift.y - picture.area.origin.y),
                                                           toPixels));
        }
    }
    return painter.ToImage();
}

// PaintModel's painting: the motions under way held at their ends.
Platform::UIImage PaintAtRest(const DesktopPicture& picture, double scale, const CGPoint& shift);

} // namespace

// A point outside the picture fails the running test and gives -1 in every channel, a value no
// byte can have, so the caller's own comparison cannot match by chance. Pixels lie row after row
// in four bytes each: in a picture 10 wide, (2, 1) starts at byte 48.
PicturePixel PixelAt(const Platform::UIImage& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight()) {
        ADD_FAILURE() << "(" << x << ", " << y << ") outside the " << picture.GetWidth() << " x "
                      << picture.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    const std::uint8_t* p = &picture.GetPixels()[(static_cast<std::size_t>(y) * picture.GetWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

namespace {

// Borrowed, not owned. With none set, DesktopFrame and ShowNow simply draw no game, while the
// checks that read the display report a failure or a message instead of passing.
GameWindow* g_gameWindow = nullptr;
// Each of its three functions is tested by itself at the moment it is needed. A path that sets
// press but not release would send the release to g_pressed, which that press never filled, so the
// functions belong together.
PointerPath g_pointer;
// The layer a direct press went to, when no pointer path is set.
Platform::UIScreenWindow* g_pressed = nullptr;

} // namespace

// The window stays the caller's. As every frame driven here draws it, null has to be passed before
// the window goes.
void UseGameWindow(GameWindow* window) {
    g_gameWindow = window;
}

void UsePointerPath(PointerPath path) {
    g_pointer = std::move(path);
}

void PointerPress(double x, double y) {
    if (g_pointer.press) {
        g_pointer.press(x, y);
        return;
    }
    // The layer is looked up once, at the press, and kept: moves and the release go to it even
    // when the pointer has left its frame. A layer takes points from its own corner, so a press at
    // (120, 80) on a layer at (100, 50) reaches it as (20, 30). With no layer there the press has
    // no further effect.
    g_pressed = Platform::UIScreenWindow::WindowForTouchAt({x, y});
    if (g_pressed != nullptr) {
        const CGRect frame = g_pressed->GetScreenFrame();
        g_pressed->Press(x - frame.origin.x, y - frame.origin.y);
    }
}

void PointerMove(double x, double y) {
    if (g_pointer.move) {
        g_pointer.move(x, y);
        return;
    }
    // The press may have closed its layer, so the kept pointer is looked up among the shown
    // windows before it is used. The frame is read again each time, because the layer may have
    // moved since the press.
    if (Platform::UIScreenWindow::IsShownWindow(g_pressed)) {
        const CGRect frame = g_pressed->GetScreenFrame();
        g_pressed->MoveTo(x - frame.origin.x, y - frame.origin.y);
    }
}

void PointerRelease(double x, double y) {
    if (g_pointer.release) {
        g_pointer.release(x, y);
        return;
    }
    if (Platform::UIScreenWindow::IsShownWindow(g_pressed)) {
        const CGRect frame = g_pressed->GetScreenFrame();
        g_pressed->Release(x - frame.origin.x, y - frame.origin.y);
    }
    // Cleared whether or not the layer was still there, so that a move without a new press goes to
    // no layer.
    g_pressed = nullptr;
}

// One frame in the order its parts depend on each other. The clock moves first, so the work
// drained from the queue runs at the new time; Sync then carries what that work did to the
// windows, and the events let the windows handle it. The game draws last, over the state the
// layers have reached.
void DesktopFrame(double seconds) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    queue.AdvanceClock(seconds);
    queue.Drain();
    Platform::UIWindowScreen::GetInstance().Sync();
    Platform::IterateUIEvents();
    if (g_gameWindow != nullptr) {
        g_gameWindow->DrawFrame();
    }
}

// Brings the windows and the game's drawing up to date without moving the clock or draining the
// queue. Motions therefore stay exactly where they are, and a check can read the display at the
// moment the row has reached.
void ShowNow() {
    Platform::UIWindowScreen::GetInstance().Sync();
    if (g_gameWindow != nullptr) {
        g_gameWindow->DrawFrame();
    }
}

bool WaitForRepaint(const Platform::UIScreenWindow& screen, const UIView& tree) {
    // Only a guard against a window that never paints: the wait ends with the paint it waits for.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The signature of the tree is taken anew in each round, so the wait is for the tree as it
    // stands and not as it stood at the call. The queue's clock is not advanced here. False after
    // ten seconds of real time tells the caller that the paint never came.
    while (screen.GetPaintedSignature() != Platform::UIViewPainter::Signature(tree)) {
        if (std::chrono::steady_clock::now() >= limit) {
            return false;
        }
        Platform::IterateUIEvents();
    }
    return true;
}

// Gives a picture without trees when the window is not up; callers test for that instead of for an
// error. The window's own motion is not part of the test: a window sliding out, whose frame is
// already off the screen, still counts while its presented frame touches it.
DesktopPicture WindowPicture(const Platform::UIWindow& window) {
    DesktopPicture picture;
    // What the window screen covers of the window; a window wholly off the screen, where it stands and as
    // it is shown, is not up.
    const CGRect covered = Platform::UIWindowScreen::CoveredArea(window);
    if (covered.size.width <= 0.0 ||
        (Platform::UIWindowScreen::ScreenArea(covered, window.frame().origin).size.width <= 0.0 &&
         Platform::UIWindowScreen::ScreenArea(covered, window.presentationFrame().origin).size.width <=
             0.0)) {
        return picture;
    }
    // Views with a desktop window of their own are left out, because they are painted in that
    // window's layer. Kept here, they would be composed twice. A window that holds none but such
    // views therefore ends with no trees.
    for (const std::shared_ptr<UIView>& view : window.subviews()) {
        if (!Platform::UIScreenWindow::HasOwnWindow(*view)) {
            picture.trees.push_back(view);
        }
    }
    // The area is in the window's points and the desktop place in the game window's. A window at
    // (0, 20) with an area at (10, 30) stands on the desktop at (10, 50).
    picture.area = covered;
    picture.screen = Platform::UIWindowScreen::GetInstance().GetScreenWindow(window);
    picture.desktop = {window.frame().origin.x + picture.area.origin.x,
                       window.frame().origin.y + picture.area.origin.y, picture.area.size.width,
                       picture.area.size.height};
    picture.name = &window == Platform::UIApplication::GetInstance().GetDelegateWindow().get()
                       ? std::string("the delegate's window")
                       : "a window of level " + std::to_string(static_cast<int>(window.windowLevel()));
    return picture;
}

std::vector<DesktopPicture> ApplicationPictures() {
    std::vector<DesktopPicture> pictures;
    int index = 0;
    for (const std::shared_ptr<Platform::UIWindow>& window :
         Platform::UIApplication::GetInstance().GetWindows()) {
        // Counted before the window is judged, so the number in a name is the window's place in
        // the application's list from 1, with the skipped ones counted. If the first of three
        // windows is hidden, the others are still windows 2 and 3.
        ++index;
        if (window->isHidden() || window->windowLevel() < Platform::kUIWindowLevelNormal) {
            continue;
        }
        DesktopPicture picture = WindowPicture(*window);
        // Nothing of the window shows, or all it shows has its own layers. A picture without trees
        // would have nothing to compare, so it is dropped here.
        if (picture.trees.empty()) {
            continue;
        }
        if (window != Platform::UIApplication::GetInstance().GetDelegateWindow()) {
            picture.name = "window " + std::to_string(index) + " (level " +
                           std::to_string(static_cast<int>(window->windowLevel())) + ")";
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

DesktopPicture OwnWindowPicture(const std::string& name, Platform::UIScreenWindow* screen,
                                std::shared_ptr<UIView> view) {
    DesktopPicture picture;
    picture.name = name;
    picture.screen = screen;
    picture.ownWindow = true;
    // The area starts at zero since the window shows its tree from the tree's own corner; the
    // frame matters for the desktop place alone. Both are read before the pointer is moved into
    // the list. Without a view the picture stays without trees, which the checks take as nothing
    // to paint.
    if (view != nullptr) {
        picture.area = {0.0, 0.0, view->bounds().size.width, view->bounds().size.height};
        picture.desktop = view->frame();
        picture.trees.push_back(std::move(view));
    }
    return picture;
}

// Names a view for a message by its class, its tag when it has one, its title or the start of its
// text, and up to two views above it. The result reads like: Platform::UILabel tag 3 \"Score\" in
// Platform::UIView tag 7 < Platform::UIView.
std::string Describe(const UIView& view) {
    std::string text = Demangled(view);
    if (view.tag() != 0) {
        text += " tag " + std::to_string(view.tag());
    }
    if (const auto* button = dynamic_cast<const Platform::UIButton*>(&view)) {
        text += " \"" + button->titleForState() + "\"";
    } else if (const auto* label = dynamic_cast<const Platform::UILabel*>(&view)) {
        text += " \"" + label->text().substr(0, 24) + (label->text().size() > 24 ? "…" : "") + "\"";
    }
    // Up the tree to name where it is.
    const UIView* parent = view.superview();
    for (int depth = 0; parent != nullptr && depth < 2; ++depth, parent = parent->superview()) {
        text += (depth == 0 ? " in " : " < ") + Demangled(*parent);
        if (parent->tag() != 0) {
            text += " tag " + std::to_string(parent->tag());
        }
    }
    return text;
}

std::vector<std::shared_ptr<UIView>> TreeViews(const std::shared_ptr<UIView>& root) {
    std::vector<std::shared_ptr<UIView>> views;
    // No root gives an empty list. Every view in the tree has to be owned by a shared pointer, as
    // shared_from_this needs one; the list then keeps each view alive for as long as the caller
    // holds it, in the order of painting.
    if (root != nullptr) {
        // The walk hands out the views it reaches; each is held through its own object.
        Walk(*root,
             [&views](const UIView& view) { views.push_back(const_cast<UIView&>(view).shared_from_this()); });
    }
    return views;
}

std::vector<std::shared_ptr<UIView>> ViewsOf(const DesktopPicture& picture) {
    std::vector<std::shared_ptr<UIView>> views;
    for (const std::shared_ptr<UIView>& tree : picture.trees) {
        for (std::shared_ptr<UIView>& view : TreeViews(tree)) {
            views.push_back(std::move(view));
        }
    }
    return views;
}

// Looks for views below the root, not at the root itself, whose presented state is not their model
// state. Place and size, alpha, and turn or scale are judged apart, so one view can give up to
// three entries. An empty list means that what is painted is what the frames say.
std::vector<std::string> ViewsNotAtTheirFrames(const UIView& root) {
    std::vector<std::string> out;
    for (const std::shared_ptr<UIView>& child : root.subviews()) {
        if (child == nullptr) {
            continue;
        }
        Walk(*child, [&out](const UIView& view) {
            const UIView::Presentation shown = view.presentation();
            const CGAffineTransform& t = view.transform();
            const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
            const CGRect painted = view.presentationFrame();
            const CGRect model = view.frame();
            if (!near(painted.origin.x, model.origin.x) || !near(painted.origin.y, model.origin.y) ||
                !near(painted.size.width, model.size.width) ||
                !near(painted.size.height, model.size.height)) {
                out.push_back(Describe(view) + " painted at " + Rect(painted));
            }
            if (!near(shown.alpha, view.alpha())) {
                out.push_back(Describe(view) + " painted at alpha " + std::to_string(shown.alpha) +
                              ", its alpha " + std::to_string(view.alpha()));
            }
            // Just the four entries that turn and scale are compared. The other two move the view,
            // and a move already shows in the difference of the frames.
            if (!near(shown.transform.a, t.a) || !near(shown.transform.b, t.b) ||
                !near(shown.transform.c, t.c) || !near(shown.transform.d, t.d)) {
                out.push_back(Describe(view) + " painted turned or scaled from its transform");
            }
        });
    }
    return out;
}

CGPoint PaintedCentre(const UIView& view) {
    // Up the tree by the frames as shown (at rest no view is turned or scaled).
    const Platform::CGSize size = view.presentation().size;
    // Starts at the view's middle in its own bounds points. Each step up adds the place of the
    // frame and takes off the bounds origin, so the first step cancels the origin put in here. A
    // view 40 wide, shown at x = 100 in a superview scrolled by 30 that itself stands at x = 10,
    // has its centre at 20 + 100 - 30 + 10 = 100. The result is in the bounds points of the
    // topmost view.
    double x = view.bounds().GetMinX() + size.width / 2.0;
    double y = view.bounds().GetMinY() + size.height / 2.0;
    for (const UIView* node = &view; node->superview() != nullptr; node = node->superview()) {
        const CGRect shown = node->presentationFrame();
        x += shown.GetMinX() - node->bounds().GetMinX();
        y += shown.GetMinY() - node->bounds().GetMinY();
    }
    return {x, y};
}

testing::AssertionResult PictureIsTheWindowsViews(const Platform::UIScreenWindow& screen,
                                                  const Platform::UIWindow& window) {
    DesktopPicture picture = WindowPicture(window);
    if (picture.trees.empty()) {
        return testing::AssertionFailure() << "the window's views cover nothing";
    }
    // The given layer takes the place of the one WindowPicture looked up, so the check judges
    // exactly the layer it was handed. The const is cast away because the picture's field is not
    // const; here the layer is just read.
    picture.screen = const_cast<Platform::UIScreenWindow*>(&screen);
    const std::string differences = CompareWithPicture(picture, PaintPresented(picture));
    if (!differences.empty()) {
        return testing::AssertionFailure() << differences;
    }
    return testing::AssertionSuccess();
}

std::vector<std::string> MotionsUnderWay(const DesktopPicture& picture) {
    std::vector<std::string> motions;
    // A window's views move with the window itself as it slides.
    if (!picture.ownWindow && !picture.trees.empty() && picture.trees.front()->superview() != nullptr) {
        const UIView& window = *picture.trees.front()->superview();
        for (const UIView::Animation& animation : window.animations()) {
            if (!animation.repeats) {
                motions.push_back(picture.name + " itself: " + animation.key);
            }
        }
    }
    // Repeating animations are left out here as well as for the window: they have no end, so a
    // spinner would otherwise keep a screen from ever being at rest. Each moving view gives one
    // entry with its keys joined, so the list's length counts views, not animations.
    WalkAll(picture, [&motions](const UIView& view) {
        std::string keys;
        for (const UIView::Animation& animation : view.animations()) {
            if (!animation.repeats) {
                keys += (keys.empty() ? "" : ", ") + animation.key;
            }
        }
        if (!keys.empty()) {
            motions.push_back(Describe(view) + ": " + keys);
        }
    });
    return motions;
}

std::vector<std::string> PendingLayouts(const UIView& root) {
    std::vector<std::string> pending;
    // The root is judged with the rest of its tree. A view listed here may still move its subviews
    // at the next layout pass, so its frames are not yet final.
    Walk(root, [&pending](const UIView& view) {
        if (view.needsLayout()) {
            pending.push_back(Describe(view));
        }
    });
    return pending;
}

std::vector<std::string> PendingLayouts(const DesktopPicture& picture) {
    std::vector<std::string> pending;
    for (const std::shared_ptr<UIView>& tree : picture.trees) {
        for (std::string& view : PendingLayouts(*tree)) {
            pending.push_back(std::move(view));
        }
    }
    return pending;
}

Platform::UIImage PaintModel(const DesktopPicture& picture) {
    return PaintModelAt(picture, Scale());
}

Platform::UIImage PaintModelAt(const DesktopPicture& picture, double scale) {
    return PaintAtRest(picture, scale, {});
}

namespace {

Platform::UIImage PaintAtRest(const DesktopPicture& picture, double scale, const CGPoint& shift) {
    // The animator presents a record of no duration as the model: for this painting the motions under way
    // last no time, and get their durations back before anything else runs. The clock stands, so what
    // follows it without a motion (a spinner's spokes, a scroll indicator's fade, a repeating animation) is
    // painted as it is now.
    struct Held {
        UIView::Animation* record;
        double duration;
    };
    std::vector<Held> held;
    // The list holds pointers into the views' own animation records. No animation may be added to
    // or taken from a view until the durations are back, or the pointers would no longer lead to
    // the same records. Records without a duration need no holding, as they already show the
    // model.
    WalkAll(picture, [&held](const UIView& view) {
        for (const UIView::Animation& animation : view.animations()) {
            if (!animation.repeats && animation.duration > 0.0) {
                // The records belong to the view, which is not const; the painter only reads them.
                auto& record = const_cast<UIView::Animation&>(animation);
                held.push_back({&record, record.duration});
                record.duration = 0.0;
            }
        }
    });
    Platform::UIImage image = Paint(picture, scale, shift);
    // Given back before the image leaves, so the motions go on from where they were: the clock has
    // not moved, and the views show no trace of this painting.
    for (const Held& entry : held) {
        entry.record->duration = entry.duration;
    }
    return image;
}

} // namespace

Platform::UIImage PaintPresented(const DesktopPicture& picture) {
    return Paint(picture, Scale());
}

std::string CompareWithPicture(const DesktopPicture& picture, const Platform::UIImage& expected) {
    if (picture.screen == nullptr) {
        return picture.name + " has no desktop window";
    }
    const std::optional<Platform::UIImage>& shown = picture.screen->GetPicture();
    if (!shown) {
        return picture.name + " has painted no picture";
    }
    std::ostringstream out;
    // Pictures of different sizes cannot be compared pixel by pixel, as the same index would mean
    // another place in each. The message gives the area instead, which shows whether the layer or
    // the views have the wrong size.
    if (shown->GetWidth() != expected.GetWidth() || shown->GetHeight() != expected.GetHeight()) {
        out << picture.name << " paints a picture of " << shown->GetWidth() << " x " << shown->GetHeight()
            << " where its views cover " << Rect(picture.area);
        return out.str();
    }
    const int width = shown->GetWidth();
    const int height = shown->GetHeight();
    const std::vector<std::uint8_t>& a = shown->GetPixels();
    const std::vector<std::uint8_t>& b = expected.GetPixels();
    std::size_t differing = 0;
    // The box starts inside out, so the first differing pixel sets all four sides and later ones
    // widen it. When nothing differs it is never printed.
    int left = width, top = height, right = -1, bottom = -1;
    CGPoint first{-1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            bool differs = false;
            // Alpha is compared like the colours. The slack includes its end: 200 against 208
            // passes and 200 against 209 does not. One channel beyond it makes the whole pixel
            // differ.
            for (int c = 0; c < 4; ++c) {
                differs = differs ||
                          std::abs(static_cast<int>(a[at + c]) - static_cast<int>(b[at + c])) > kChannelSlack;
            }
            if (!differs) {
                continue;
            }
            // The first differing pixel in reading order serves the message. Its centre is taken
            // back to points for the searches below: pixel 7 at scale 2 is the point 3.75.
            if (differing == 0) {
                first = {(x + 0.5) / Scale(), (y + 0.5) / Scale()};
            }
            ++differing;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    if (differing == 0) {
        return "";
    }
    // The same point is looked up twice, by the presented places and by the frames. When a view
    // was painted away from its frame the two answers differ and name both the view that is there
    // and the one that belongs there.
    out << picture.name << ": " << differing << " of " << width * height
        << " pixels differ from the painting of its views at their frames, within the pixels "
        << Rect({static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
                 static_cast<double>(bottom - top + 1)})
        << "; at the point " << Point(first)
        << " painted: " << DescribeIn(picture, ViewAtPixel(picture, first, true))
        << "; expected: " << DescribeIn(picture, ViewAtPixel(picture, first, false));
    // The views shown away from their frames.
    int moved = 0;
    // At most four views are named, enough to tell a moving group without filling the message.
    // They are chosen by their frames being shown, so a view that is just now fading in counts
    // too.
    WalkAll(picture, [&](const UIView& view) {
        if (moved < 4 && Shows(picture, view, false) &&
            RectInPicture(picture, view, true) != RectInPicture(picture, view, false)) {
            out << (moved == 0 ? "; shown away from their frames: " : "; ") << DescribeIn(picture, &view);
            ++moved;
        }
    });
    return out.str();
}

// A point in the view's bounds becomes a visible point when the bounds origin is taken off, which
// is what ToPicture starts from. In a list scrolled to y = 200, the content's point at y = 250 is
// 50 below the top edge.
CGPoint PointInPicture(const DesktopPicture& picture, const UIView& view, const CGPoint& local,
                       bool presented) {
    const CGPoint origin = view.bounds().origin;
    return ToPicture(picture, view, presented).Apply({local.x - origin.x, local.y - origin.y});
}

std::vector<UIView*> PressableButtons(const DesktopPicture& picture) {
    std::vector<UIView*> buttons;
    WalkAll(picture, [&](const UIView& view) {
        const auto* button = dynamic_cast<const Platform::UIButton*>(&view);
        // A view less than a point wide or high has no room for a click and is left out, as are
        // disabled and unseen buttons. Whether something else covers the button is not asked here;
        // ClickEachButtonAsPainted looks for an uncovered point itself.
        if (button == nullptr || !button->isEnabled() || !Shows(picture, view, true) ||
            view.bounds().size.width < 1.0 || view.bounds().size.height < 1.0) {
            return;
        }
        // A button takes no press when any view above it has interaction turned off, so the climb
        // goes to the very top and not just to the picture's root.
        for (const UIView* node = &view; node != nullptr; node = node->superview()) {
            if (!node->userInteractionEnabled()) {
                return;
            }
        }
        buttons.push_back(const_cast<UIView*>(&view));
    });
    return buttons;
}

// Judges whether a place lies on the way from one rectangle to another, each of the four values by
// the share of its own way. The value with the longest way has to be strictly inside it; the
// others may already stand at an end. From y = 480 to y = 0, a place at 240 has a share of 0.5 and
// passes, while 480 has a share of 0 and is reported. An empty text means it lies between.
std::string Between(const CGRect& from, const CGRect& to, const CGRect& at) {
    const double moves[4] = {to.origin.x - from.origin.x, to.origin.y - from.origin.y,
                             to.size.width - from.size.width, to.size.height - from.size.height};
    const double starts[4] = {from.origin.x, from.origin.y, from.size.width, from.size.height};
    const double values[4] = {at.origin.x, at.origin.y, at.size.width, at.size.height};
    const char* const names[4] = {"x", "y", "width", "height"};
    int most = 0;
    for (int i = 1; i < 4; ++i) {
        most = std::abs(moves[i]) > std::abs(moves[most]) ? i : most;
    }
    // A row that asks for a half-way place of something that does not move has tested nothing, so
    // this is reported as a failure and not passed as trivially between.
    if (std::abs(moves[most]) < 0.5) {
        return "it does not move: it stands at " + Rect(from) + " before and after";
    }
    for (int i = 0; i < 4; ++i) {
        // Dividing by the signed way makes the share run from 0 to 1 in both directions, shrinking
        // or growing. A value that does not change has no share; it has to stay within half a
        // point of its start instead.
        const double share = moves[i] != 0.0 ? (values[i] - starts[i]) / moves[i] : 0.0;
        const bool within = i == most ? share > 0.0 && share < 1.0
                                      : (moves[i] == 0.0 ? std::abs(values[i] - starts[i]) < 0.5
                                                         : share >= -1e-9 && share <= 1.0 + 1e-9);
        if (!within) {
            std::ostringstream out;
            out << "its " << names[i] << " is " << values[i] << " at " << Rect(at) << ", not between "
                << Rect(from) << " and " << Rect(to);
            return out.str();
        }
    }
    return "";
}

std::string CompareDesktopPlace(const DesktopPicture& picture) {
    if (picture.screen == nullptr) {
        return picture.name + " has no desktop window";
    }
    // The part of the layer on the screen, in the game window's points.
    const CGRect placed = picture.screen->GetScreenFrame().Intersection(
        Platform::UIApplication::GetInstance().GetScreenBounds());
    if (placed.IsEmpty()) {
        // Wholly off the screen: nothing of it shows.
        return "";
    }
    const CGRect& model = picture.desktop;
    // Desktop windows are compared in whole points, and the size is at least one. With a model
    // place of 10.7 the expected one is 10, and a layer at 11 still passes by the one point
    // allowed, while one at 11.5 does not.
    const CGRect expected{std::floor(model.origin.x), std::floor(model.origin.y),
                          std::max(1.0, std::floor(model.size.width)),
                          std::max(1.0, std::floor(model.size.height))};
    if (std::abs(placed.origin.x - expected.origin.x) <= 1.0 &&
        std::abs(placed.origin.y - expected.origin.y) <= 1.0 &&
        std::abs(placed.size.width - expected.size.width) <= 1.0 &&
        std::abs(placed.size.height - expected.size.height) <= 1.0) {
        return "";
    }
    return picture.name + " stands on the screen at " + Rect(placed) + " where its frame puts it at " +
           Rect(expected);
}

std::vector<std::string> ClickEachButtonAsPainted(const DesktopPicture& picture, std::size_t* clicked) {
    std::vector<std::string> failures;
    if (picture.screen == nullptr) {
        return {picture.name + " has no desktop window to click"};
    }
    // Every press is noted in place of its work, so that a click that reaches another button does nothing
    // and the window stays for the next one.
    struct Target {
        std::string name;
        CGPoint at;
        std::function<bool()> reached;
    };
    std::vector<Target> targets;
    const UIView* reached = nullptr;
    // The bar item reached, by its number (0: none).
    int reachedItem = 0;
    // Buttons come first, then views with tap recognisers, then toolbar items. All of them are
    // prepared before the first click, so each click runs in a window where every prepared target
    // just notes that it was reached.
    for (UIView* view : PressableButtons(picture)) {
        // The cast holds because PressableButtons puts nothing but buttons in its list.
        auto& button = static_cast<Platform::UIButton&>(*view);
        button.setAction([&reached](Platform::UIButton& sender) { reached = &sender; });
        // Its centre, or where a view over the centre that takes touches leaves it uncovered (the share
        // sheet's backdrop button lies under its grid): the first of a 5 x 5 grid of points over it.
        const Platform::CGRect& bounds = view->bounds();
        std::optional<CGPoint> at;
        // Number -1 is the centre, and 0 to 24 run over the grid row by row through the middles of
        // its cells. Number 7 is column 2 of row 1, the point at 0.5 of the width and 0.3 of the
        // height. The search ends at the first point that will do.
        for (int i = -1; i < 25 && !at; ++i) {
            const CGPoint local = i < 0 ? CGPoint{bounds.GetMidX(), bounds.GetMidY()}
                                        : CGPoint{bounds.origin.x + bounds.size.width * (i % 5 + 0.5) / 5.0,
                                                  bounds.origin.y + bounds.size.height * (i / 5 + 0.5) / 5.0};
            const CGPoint pixel = PointInPicture(picture, *view, local, true);
            const UIView* top = TouchedViewAtPixel(picture, pixel);
            // What lies on top may be something inside the button, such as its title, since a
            // press there still belongs to the button. A point where no view takes touches is
            // accepted too; if the click then fails to arrive, it is reported.
            if (top == nullptr || top->isDescendantOfView(view)) {
                at = pixel;
            }
        }
        // Covered at every point tried: a player could not press it, so it is neither clicked nor
        // reported. The least number asked for in ExpectEveryButtonReached is what notices when
        // too many fall away like this.
        if (!at) {
            continue;
        }
        targets.push_back({Describe(*view), *at, [&reached, view] { return reached == view; }});
    }
    // Views that take taps through recognisers (a package of a list, a picture): each one whose centre is
    // painted with it on top, its recognisers replaced by one that notes it.
    std::vector<UIView*> tappable;
    // The views are gathered first and changed afterwards, so the walk sees each one with the
    // recognisers it came with. Buttons are left out because they already have a target of their
    // own.
    WalkAll(picture, [&](const UIView& view) {
        if (dynamic_cast<const Platform::UIButton*>(&view) != nullptr || view.gestureRecognizers().empty() ||
            !Shows(picture, view, true) || view.bounds().size.width < 1.0 ||
            view.bounds().size.height < 1.0) {
            return;
        }
        for (const UIView* node = &view; node != nullptr; node = node->superview()) {
            if (!node->userInteractionEnabled()) {
                return;
            }
        }
        const CGPoint centre{view.bounds().origin.x + view.bounds().size.width / 2.0,
                             view.bounds().origin.y + view.bounds().size.height / 2.0};
        const UIView* top = ViewAtPixel(picture, PointInPicture(picture, view, centre, true), true);
        if (top != nullptr && top->isDescendantOfView(&view)) {
            tappable.push_back(const_cast<UIView*>(&view));
        }
    });
    for (UIView* view : tappable) {
        // A copy of the list, because taking a recogniser off changes the list the view holds
        // while this loop is still going through it.
        const std::vector<std::shared_ptr<Platform::UITapGestureRecognizer>> old = view->gestureRecognizers();
        for (const std::shared_ptr<Platform::UITapGestureRecognizer>& recognizer : old) {
            view->removeGestureRecognizer(recognizer);
        }
        view->addGestureRecognizer(std::make_shared<Platform::UITapGestureRecognizer>(
            1, [&reached, view](Platform::UITapGestureRecognizer&) { reached = view; }));
        const CGPoint centre{view->bounds().origin.x + view->bounds().size.width / 2.0,
                             view->bounds().origin.y + view->bounds().size.height / 2.0};
        targets.push_back({Describe(*view) + " (tapped)", PointInPicture(picture, *view, centre, true),
                           [&reached, view] { return reached == view; }});
    }
    // The bar buttons of toolbars: each item is remade alike with an action that notes it.
    std::vector<Platform::UIToolbar*> bars;
    WalkAll(picture, [&](const UIView& view) {
        if (const auto* bar = dynamic_cast<const Platform::UIToolbar*>(&view);
            bar != nullptr && Shows(picture, view, true)) {
            bars.push_back(const_cast<Platform::UIToolbar*>(bar));
        }
    });
    for (Platform::UIToolbar* bar : bars) {
        const std::vector<CGRect> slots = bar->ItemFrames();
        // Items and slots are matched by position, so the loop stops at the shorter of the two.
        // Spaces, disabled items, items with a view of their own and slots too narrow to hit have
        // nothing to press and stay as they are.
        for (std::size_t i = 0; i < bar->items.size() && i < slots.size(); ++i) {
            const std::shared_ptr<Platform::UIBarButtonItem> old = bar->items[i];
            if (old == nullptr || old->flexible || !old->enabled || old->customView != nullptr ||
                slots[i].size.width < 1.0) {
                continue;
            }
            // Each item adds one target, so the number of targets so far, plus one, is different
            // for every item. Starting above zero keeps 0 free to mean that no item was reached.
            const int id = static_cast<int>(targets.size()) + 1;
            auto item = std::make_shared<Platform::UIBarButtonItem>(old->title,
                                                                    [&reachedItem, id] { reachedItem = id; });
            // The look and the width are carried over so that the bar lays out and paints the new
            // item as the old one. If the width changed, the slots read above would no longer tell
            // where the items stand.
            item->image = old->image;
            item->imageInsets = old->imageInsets;
            item->width = old->width;
            item->tintColor = old->tintColor;
            bar->items[i] = item;
            const CGPoint centre{bar->bounds().origin.x + slots[i].GetMidX(),
                                 bar->bounds().origin.y + slots[i].GetMidY()};
            targets.push_back(
                {"bar item \"" + old->title + "\" " + std::to_string(i) + " of " + Describe(*bar),
                 PointInPicture(picture, *bar, centre, true),
                 [&reachedItem, id] { return reachedItem == id; }});
        }
    }

    const CGPoint origin = PictureOrigin(picture, true);
    const CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    const std::vector<Platform::UIScreenWindow*> layers = Platform::UIScreenWindow::ShownWindows();
    // The shown layers are listed from the bottom up, so a layer found after the picture's own
    // lies above it. If the picture's layer is not shown at all the answer is no, and the click
    // goes on to be judged.
    const auto above = [&layers, &picture](const Platform::UIScreenWindow* layer) {
        const auto own = std::find(layers.begin(), layers.end(), picture.screen);
        return own != layers.end() && std::find(own + 1, layers.end(), layer) != layers.end();
    };
    std::size_t pressed = 0;
    for (const Target& target : targets) {
        // Both notes are cleared for each target; otherwise a click that reached nothing could
        // pass on what the click before it had left.
        reached = nullptr;
        reachedItem = 0;
        // The pointer's whole point of the game's window, as the desktop reports it.
        const CGPoint at{std::floor(origin.x + target.at.x), std::floor(origin.y + target.at.y)};
        // Asked before the press, since the press itself may change what is shown. A lower layer
        // or the game found here does not excuse the target: its own layer should have taken the
        // click, so it is made and reported.
        const Platform::UIScreenWindow* under = Platform::UIScreenWindow::WindowForTouchAt(at);
        // Off the screen, or under a layer above its own (a sheet over a page), a player sees none of it.
        if (!screen.Contains(at) || (under != nullptr && under != picture.screen && above(under))) {
            continue;
        }
        ++pressed;
        // Apart in time, so that no two clicks read as one double tap.
        Platform::MainQueue::GetInstance().AdvanceClock(0.5);
        PointerPress(at.x, at.y);
        PointerRelease(at.x, at.y);
        // The reasons are tried from the most exact to the least: another view, another bar item,
        // then what kind of layer took the point. The view painted at the target is added, so that
        // the message shows whether the place or the routing is off.
        if (!target.reached()) {
            failures.push_back(
                picture.name + ": a click at " + Point(at) + " of the game's window, the centre of " +
                target.name + " as painted, " +
                (reached != nullptr        ? "reached " + Describe(*reached)
                 : reachedItem != 0        ? "reached another bar item"
                 : under == nullptr        ? "went to the game"
                 : under != picture.screen ? "was taken by another layer"
                                           : "was taken by something else") +
                "; painted there: " + DescribeIn(picture, ViewAtPixel(picture, target.at, true)));
        }
    }
    if (clicked != nullptr) {
        *clicked = pressed;
    }
    return failures;
}

void ExpectEveryButtonReached(const std::vector<DesktopPicture>& pictures, std::size_t atLeast,
                              const std::string& what) {
    std::size_t buttons = 0;
    for (const DesktopPicture& picture : pictures) {
        // Set to zero for each picture, because a picture without a desktop window returns early
        // and leaves the count untouched. The total is held against the least number expected, so
        // a screen whose buttons all went missing does not pass for want of clicks.
        std::size_t clicked = 0;
        for (const std::string& failure : ClickEachButtonAsPainted(picture, &clicked)) {
            ADD_FAILURE() << failure;
        }
        buttons += clicked;
    }
    EXPECT_GE(buttons, atLeast) << "buttons a player can press on " << what;
}

// ---- The display

namespace {

// A channel of the display may differ by this much from the composed colour (the compositor rounds the
// premultiplied picture to bytes and blends it in bytes).
constexpr int kDisplaySlack = 6;
// How near a page's colour a pixel counts as the page's, and how dark its word's pixels are.
constexpr int kPageSlack = 10;
// Used as a mean of the three channels: a pixel is dark when their sum is below 270. (80, 90, 95)
// sums to 265 and counts, while (90, 90, 90) does not.
constexpr int kWordDarkness = 90;
// The text of a label tells its painting at the screen's scale from a stretched painting a pixel a point
// where the two differ by more than this in a channel; the display shows one of them within the slack, the
// sharp one at this share of those pixels at least, of which there are at least so many.
constexpr double kSharpnessApart = 64.0;
constexpr double kSharpnessSlack = 24.0;
constexpr double kSharpnessShare = 0.9;
constexpr std::size_t kSharpnessTelling = 20;
// A page shows when this share of the pixels of its parts (their edges left out) has its colour.
constexpr double kPageShare = 0.5;
// The longest a row may take to come to rest, in real time: only a guard against a row that never does.
constexpr auto kRestLimit = std::chrono::seconds(150);
// How long a row whose pages are all that it waits for may have none placed.
constexpr auto kPlacelessLimit = std::chrono::seconds(3);

// The view's frame in the game window's points where the model puts it: as PresentedFrameOnScreen, with
// model frames.
CGRect ModelFrameOnScreen(const UIView& view) {
    // The place within the topmost view is moved by that view's own frame, which puts it in the
    // game window's points. A view that is itself the topmost has no such step, as its frame is
    // already there.
    const UIView* top = &view;
    while (top->superview() != nullptr) {
        top = top->superview();
    }
    return top == &view ? view.frame()
                        : view.FrameInRoot().Offset(top->frame().origin.x, top->frame().origin.y);
}

// `picture` over the colours from `origin` (in the display's pixels), a pixel of it a pixel of the
// display, as GL draws a quad of it: each pixel's centre sampled between the picture's four nearest pixels,
// premultiplied.
void BlendOver(ExpectedScreen& screen, const Platform::UIImage& picture, const CGPoint& origin) {
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    // A picture without pixels has nothing to blend, and its edge pixels could not be clamped to a
    // valid range below.
    if (width <= 0 || height <= 0) {
        return;
    }
    const std::vector<std::uint8_t>& pixels = picture.GetPixels();
    // The rectangle touched by the picture is cut to the screen, so a layer that hangs over the
    // edge blends the part that shows and writes nowhere else.
    const int left = std::max(0, static_cast<int>(std::floor(origin.x)));
    const int top = std::max(0, static_cast<int>(std::floor(origin.y)));
    const int right = std::min(screen.width, static_cast<int>(std::ceil(origin.x + width)));
    const int bottom = std::min(screen.height, static_cast<int>(std::ceil(origin.y + height)));
    // Placed between whole pixels, the picture's own edge blends with what lies beside it: its outermost
    // pixels may show either.
    const bool between =
        std::abs(origin.x - std::round(origin.x)) > 1e-3 || std::abs(origin.y - std::round(origin.y)) > 1e-3;
    // Positions beyond the picture's edge give the nearest edge pixel, as a clamped texture does.
    // At the borders one of the two neighbours sampled lies outside by one, so this also keeps the
    // index in range.
    const auto texel = [&](int x, int y, int c) {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        return static_cast<double>(pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c]);
    };
    for (int y = top; y < bottom; ++y) {
        // The display pixel's centre expressed in steps between the picture's pixel centres. With
        // the picture at y = 10.25, display row 12 gives 1.75: row 1 of the picture counts for a
        // quarter and row 2 for three quarters. At a whole origin the fraction is zero and each
        // pixel is taken as it is.
        const double v = y + 0.5 - origin.y - 0.5;
        if (v < -0.5 || v >= height - 0.5) {
            continue;
        }
        const int j = static_cast<int>(std::floor(v));
        const double fv = v - j;
        for (int x = left; x < right; ++x) {
            const double u = x + 0.5 - origin.x - 0.5;
            if (u < -0.5 || u >= width - 0.5) {
                continue;
            }
            const int i = static_cast<int>(std::floor(u));
            const double fu = u - i;
            double premultiplied[3] = {0.0, 0.0, 0.0};
            double alpha = 0.0;
            const int xs[2] = {i, i + 1};
            const int ys[2] = {j, j + 1};
            const double wx[2] = {1.0 - fu, fu};
            const double wy[2] = {1.0 - fv, fv};
            for (int b = 0; b < 2; ++b) {
                for (int a = 0; a < 2; ++a) {
                    const double weight = wx[a] * wy[b];
                    if (weight <= 0.0) {
                        continue;
                    }
                    // The picture's colours are not premultiplied, so each is weighted by its own
                    // alpha before the four are added. Otherwise the colour stored in fully
                    // transparent pixels would bleed into a soft edge.
                    const double texelAlpha = texel(xs[a], ys[b], 3) / 255.0;
                    alpha += weight * texelAlpha;
                    for (int c = 0; c < 3; ++c) {
                        premultiplied[c] += weight * texel(xs[a], ys[b], c) * texelAlpha;
                    }
                }
            }
            float* out = &screen.rgb[(static_cast<std::size_t>(y) * screen.width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                // The layer's share plus what its alpha leaves of the colour below. White with an
                // alpha byte of 128 over 100 gives 128 + 49.8 = 177.8. The result stays a float,
                // so that several layers on top of each other do not add up rounding;
                // ExpectedScreen::At rounds when it is read.
                out[c] = static_cast<float>(premultiplied[c] + out[c] * (1.0 - alpha));
            }
            // A mark of -2 takes the pixel out of the comparison in CompareWithDisplay. A pixel
            // that already has another mark keeps it, so just those still open to comparison are
            // changed.
            if (between && (x == left || x == right - 1 || y == top || y == bottom - 1)) {
                int& at = screen.page[static_cast<std::size_t>(y) * screen.width + x];
                at = at == -1 ? -2 : at;
            }
        }
    }
}

// Every visible overlay of the pictures' trees, in the order met.
std::vector<const Platform::UIOverlayView*> VisibleOverlays(const std::vector<DesktopPicture>& pictures) {
    // The place in this list is the number MarkPages writes into the screen's pixels and
    // TallyPages counts by, so an overlay met in two pictures must be entered once. The pointers
    // are borrowed from the trees, which have to live as long as the list is used.
    std::vector<const Platform::UIOverlayView*> overlays;
    for (const DesktopPicture& picture : pictures) {
        WalkAll(picture, [&overlays](const UIView& view) {
            const auto* overlay = dynamic_cast<const Platform::UIOverlayView*>(&view);
            if (overlay != nullptr && overlay->GetPlacement().visible &&
                std::find(overlays.begin(), overlays.end(), overlay) == overlays.end()) {
                overlays.push_back(overlay);
            }
        });
    }
    return overlays;
}

// Each channel is judged by itself, its end included: with a slack of 6, a difference of (6, 6, 6)
// is near and (7, 0, 0) is not.
bool NearColour(const ScreenPicture::Colour& a, const ScreenPicture::Colour& b, int slack) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

std::string ColourText(const ScreenPicture::Colour& colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

// What one overlay's parts show: how many pixels, how many of each page's colour, how many dark.
struct PageTally {
    std::size_t pixels = 0;
    // One count for each served page, in the order the pages were given. Two pages of nearly the
    // same colour would both count the same pixel, so pages in one row need colours clearly apart.
    std::vector<std::size_t> matches;
    std::size_t dark = 0;
    // The colour seen most at the middle of the parts.
    ScreenPicture::Colour middle{-1, -1, -1};
};

std::vector<PageTally> TallyPages(const ExpectedScreen& expected, const ScreenPicture& shown,
                                  const std::vector<ServedPage>& pages) {
    std::vector<PageTally> tallies(expected.overlays.size());
    for (PageTally& tally : tallies) {
        tally.matches.assign(pages.size(), 0);
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const int index = expected.page[static_cast<std::size_t>(y) * expected.width + x];
            // Both marks below zero are passed over: -1 is a pixel without a page and -2 an edge
            // that may show either side. What is counted is therefore well inside a part of an
            // overlay.
            if (index < 0) {
                continue;
            }
            PageTally& tally = tallies[static_cast<std::size_t>(index)];
            const ScreenPicture::Colour seen = shown.At(x, y);
            ++tally.pixels;
            for (std::size_t p = 0; p < pages.size(); ++p) {
                if (NearColour(seen, pages[p].colour, kPageSlack)) {
                    ++tally.matches[p];
                }
            }
            if (seen.r + seen.g + seen.b < kWordDarkness * 3) {
                ++tally.dark;
            }
        }
    }
    for (std::size_t i = 0; i < expected.overlays.size(); ++i) {
        const Platform::UIOverlayPlacement& placed = expected.overlays[i]->GetPlacement();
        // One pixel, at the middle of the overlay's first part, for the message when no page is
        // recognised. Parts are in points and the display in pixels, hence the scale. An overlay
        // without parts keeps -1 in each channel.
        if (!placed.parts.empty()) {
            const CGRect& part = placed.parts.front();
            tallies[i].middle = shown.At(static_cast<int>(part.GetMidX() * Scale()),
                                         static_cast<int>(part.GetMidY() * Scale()));
        }
    }
    return tallies;
}

// The index of the page an overlay shows, -1 for none.
int PageShown(const PageTally& tally) {
    // A page needs half of the overlay's pixels, as its word and what is drawn with it take some
    // of them: of 1000 pixels 500 are enough and 499 are not. If several pages reach that, the one
    // with the most wins, and of equal ones the first.
    int best = -1;
    for (std::size_t p = 0; p < tally.matches.size(); ++p) {
        if (tally.pixels > 0 && static_cast<double>(tally.matches[p]) >= kPageShare * tally.pixels &&
            (best < 0 || tally.matches[p] > tally.matches[static_cast<std::size_t>(best)])) {
            best = static_cast<int>(p);
        }
    }
    return best;
}

// The topmost view painted at a pixel of the game's window, described.
std::string DescribeAtScreen(const std::vector<DesktopPicture>& pictures, const CGPoint& pixel,
                             bool presented) {
    const CGPoint point{pixel.x / Scale(), pixel.y / Scale()};
    const std::vector<Platform::UIScreenWindow*> layers = Platform::UIScreenWindow::ShownWindows();
    // From the topmost layer down, as the eye meets them. A layer with no shown view at the point
    // is looked through to the next one, and when none has any the game itself is what shows.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (const DesktopPicture& picture : pictures) {
            if (picture.screen != *layer || picture.trees.empty()) {
                continue;
            }
            const CGPoint origin = PictureOrigin(picture, presented);
            const CGPoint inPicture{point.x - origin.x, point.y - origin.y};
            if (const UIView* view = ViewAtPixel(picture, inPicture, presented)) {
                return picture.name + ": " + DescribeIn(picture, view);
            }
        }
    }
    return "nothing but the game";
}

} // namespace

std::string PageDocument(const ServedPage& page) {
    // Masking each channel keeps it at two hex digits, so the text is at most seven characters and
    // its end mark, well within the buffer. The page is one flat colour with a large black word:
    // PageShown recognises it by the first and the count of dark pixels looks for the second. The
    // word goes into the markup as it stands.
    char colour[16];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", page.colour.r & 255, page.colour.g & 255,
                  page.colour.b & 255);
    return "<html><head><title>" + page.word +
           "</title><meta name='viewport' content='width=device-width'></head>"
           "<body style='margin:0;background:" +
           colour + "'><div style='font:bold 40px sans-serif;color:#000;padding:8px 12px'>" + page.word +
           "</div></body></html>";
}

ScreenPicture::Colour ExpectedScreen::At(int x, int y) const {
    // Outside the screen every channel is -1 instead of a read past the end of the colours.
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {-1, -1, -1};
    }
    const float* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {static_cast<int>(std::lround(p[0])), static_cast<int>(std::lround(p[1])),
            static_cast<int>(std::lround(p[2]))};
}

CGPoint PictureOrigin(const DesktopPicture& picture, bool presented) {
    // Where the picture's own point (0, 0) lies in the game window's points, as presented or as
    // the frames say. A picture without trees gives the default point, as there is no view to ask.
    if (picture.trees.empty()) {
        return {};
    }
    const UIView& tree = *picture.trees.front();
    if (picture.ownWindow) {
        return (presented ? tree.PresentedFrameOnScreen() : ModelFrameOnScreen(tree)).origin;
    }
    // The trees are a window's views: the window's place, and the part of it the picture shows.
    CGPoint origin{};
    // A window at (0, 64) whose picture shows it from (10, 6) on has its origin at (10, 70). Trees
    // that hang in no window add just the area's place.
    if (const UIView* window = tree.superview()) {
        origin = (presented ? window->presentationFrame() : window->frame()).origin;
    }
    return {origin.x + picture.area.origin.x, origin.y + picture.area.origin.y};
}

namespace {

// An expectation of the screen's size in pixels, with no page anywhere.
ExpectedScreen ScreenSized() {
    // The colours are left unset on purpose of size: PagesShown needs the page marks alone, and
    // ComposeOverGame makes room for the colours itself. Both rely on every pixel starting at -1,
    // which stands for no page.
    ExpectedScreen screen;
    const CGRect bounds = Platform::UIApplication::GetInstance().GetScreenBounds();
    screen.width = static_cast<int>(std::lround(bounds.size.width * Scale()));
    screen.height = static_cast<int>(std::lround(bounds.size.height * Scale()));
    screen.page.assign(static_cast<std::size_t>(screen.width) * screen.height, -1);
    return screen;
}

// Where the pictures' visible overlays show their pages: each part's pixels a whole pixel in from its
// edges take the overlay's index (a later part over an earlier one), the pixels of its edge, which may
// show either side, -2 where no page lies.
void MarkPages(ExpectedScreen& screen, const std::vector<DesktopPicture>& pictures) {
    screen.overlays = VisibleOverlays(pictures);
    const double scale = Scale();
    for (std::size_t i = 0; i < screen.overlays.size(); ++i) {
        for (const CGRect& placed : screen.overlays[i]->GetPlacement().parts) {
            const CGRect part{placed.origin.x * scale, placed.origin.y * scale, placed.size.width * scale,
                              placed.size.height * scale};
            // The range reaches one pixel beyond the part on each side, and the inner part starts
            // one pixel in. For a part from x = 10 to 50, the pixels 11 to 48 take the overlay's
            // number, while 9, 10, 49 and 50 are edge. The edge is wide enough for a toolkit that
            // rounds the place either way.
            const int left = std::max(0, static_cast<int>(std::floor(part.GetMinX())) - 1);
            const int top = std::max(0, static_cast<int>(std::floor(part.GetMinY())) - 1);
            const int right = std::min(screen.width, static_cast<int>(std::ceil(part.GetMaxX())) + 1);
            const int bottom = std::min(screen.height, static_cast<int>(std::ceil(part.GetMaxY())) + 1);
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const bool inside = x >= part.GetMinX() + 1.0 && x + 1.0 <= part.GetMaxX() - 1.0 &&
                                        y >= part.GetMinY() + 1.0 && y + 1.0 <= part.GetMaxY() - 1.0;
                    int& at = screen.page[static_cast<std::size_t>(y) * screen.width + x];
                    // The inner pixels overwrite whatever was there, so a later part lies over an
                    // earlier one. An edge changes a pixel that had no mark but leaves another
                    // overlay's number alone, as that page still shows up to there.
                    if (inside) {
                        at = static_cast<int>(i);
                    } else if (at == -1) {
                        at = -2;
                    }
                }
            }
        }
    }
}

} // namespace

ExpectedScreen ComposeOverGame(const std::vector<DesktopPicture>& pictures, std::uint64_t frame,
                               bool presented) {
    // The frame has to be the one the display showed when it was read, because the game's colours
    // depend on it. A picture read at one frame and composed for another would differ wherever the
    // game shows through.
    ExpectedScreen screen = ScreenSized();
    screen.frame = frame;
    screen.presented = presented;
    screen.rgb.resize(static_cast<std::size_t>(screen.width) * screen.height * 3);
    for (int y = 0; y < screen.height; ++y) {
        for (int x = 0; x < screen.width; ++x) {
            const ScreenPicture::Colour game = GameWindow::GameColour(x, y, frame);
            float* out = &screen.rgb[(static_cast<std::size_t>(y) * screen.width + x) * 3];
            out[0] = static_cast<float>(game.r);
            out[1] = static_cast<float>(game.g);
            out[2] = static_cast<float>(game.b);
        }
    }
    const double scale = Scale();
    const auto toPixels = [scale](const CGPoint& point) { return CGPoint{point.x * scale, point.y * scale}; };
    // The layers come from the bottom up and each is blended over the result so far, so their
    // order decides what shows. The row's pictures may be in any order: each layer looks up its
    // own.
    for (Platform::UIScreenWindow* layer : Platform::UIScreenWindow::ShownWindows()) {
        const DesktopPicture* found = nullptr;
        for (const DesktopPicture& picture : pictures) {
            if (picture.screen == layer && !picture.trees.empty()) {
                found = &picture;
            }
        }
        if (found == nullptr) {
            // Composed from its own picture, so the rest compares; the row is told of it all the same.
            screen.unknown.push_back("a layer at " + Rect(layer->GetScreenFrame()));
            if (const std::optional<Platform::UIImage>& own = layer->GetPicture()) {
                BlendOver(screen, *own, toPixels(layer->GetScreenFrame().origin));
            }
            continue;
        }
        const CGPoint origin = PictureOrigin(*found, presented);
        CGPoint at = toPixels(origin);
        CGPoint shift;
        // A window at 10.3 points and scale 2 stands at 20.6 pixels: it is blended from pixel 20,
        // and its views are painted 0.3 points further right. The small amount added before
        // rounding down keeps 20.9999999, which is rounding, at 21. A tree with its own window
        // keeps its exact place and may be sampled between pixels.
        if (!found->ownWindow) {
            // A window's part is shown from a whole pixel of the game's window on, its views moved by the
            // rest of the window's place, so that it shows as sharp as it is painted.
            at = {std::floor(at.x + 1e-6), std::floor(at.y + 1e-6)};
            shift = {origin.x - at.x / scale, origin.y - at.y / scale};
        }
        BlendOver(screen, presented ? Paint(*found, scale, shift) : PaintAtRest(*found, scale, shift), at);
    }
    // Marked after the blending, so that a page's inner pixels take their number even where a
    // layer's edge had already marked them.
    MarkPages(screen, pictures);
    return screen;
}

std::string CompareWithDisplay(const ExpectedScreen& expected, const ScreenPicture& shown,
                               const std::vector<ServedPage>& pages,
                               const std::vector<DesktopPicture>& pictures, bool pagesShow) {
    std::ostringstream out;
    if (shown.width != expected.width || shown.height != expected.height) {
        out << "the display shows the game's window as " << shown.width << " x " << shown.height << ", not "
            << expected.width << " x " << expected.height;
        return out.str();
    }
    // A layer the row did not name makes the result non-empty even when every pixel agrees.
    // Without this an unexpected window would pass, as it was composed from its own picture.
    for (const std::string& layer : expected.unknown) {
        out << "shown: " << layer << " that no picture of the row stands for; ";
    }
    std::size_t differing = 0;
    int left = expected.width, top = expected.height, right = -1, bottom = -1;
    int firstX = -1, firstY = -1;
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            // Pages are drawn by others, so their pixels and the edges marked -2 are kept out of
            // this comparison. The pages are judged further down by colour and word instead.
            if (expected.page[static_cast<std::size_t>(y) * expected.width + x] != -1) {
                continue;
            }
            if (NearColour(shown.At(x, y), expected.At(x, y), kDisplaySlack)) {
                continue;
            }
            if (differing == 0) {
                firstX = x;
                firstY = y;
            }
            ++differing;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
    }
    // The message gives the game's own colour beside the two, since a display that shows it where
    // a view was expected means a missing layer. The half added to the pixel names the view at its
    // centre, not at its corner.
    if (differing > 0) {
        out << differing << " pixels of the display differ from the views composed over the game's frame "
            << expected.frame << ", within "
            << Rect({static_cast<double>(left), static_cast<double>(top),
                     static_cast<double>(right - left + 1), static_cast<double>(bottom - top + 1)})
            << "; at (" << firstX << ", " << firstY << ") the display shows "
            << ColourText(shown.At(firstX, firstY)) << ", expected "
            << ColourText(expected.At(firstX, firstY)) << " (the game "
            << ColourText(GameWindow::GameColour(firstX, firstY, expected.frame)) << "); painted there: "
            << DescribeAtScreen(pictures, {firstX + 0.5, firstY + 0.5}, expected.presented) << "; ";
    }
    // During a motion a row may have no pages to judge, and the composed views alone decide the
    // result.
    if (!pagesShow) {
        return out.str();
    }
    const std::vector<PageTally> tallies = TallyPages(expected, shown, pages);
    std::vector<bool> seen(pages.size(), false);
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        const PageTally& tally = tallies[i];
        // An overlay without an inner pixel, being off the screen, very thin or wholly under
        // another, has nothing to recognise and is not reported here. If its page shows nowhere
        // else, the last loop says so.
        if (tally.pixels == 0) {
            continue;
        }
        const Platform::UIOverlayPlacement& placed = expected.overlays[i]->GetPlacement();
        const int page = PageShown(tally);
        if (page < 0) {
            out << "the page at " << Rect(placed.frame) << " shows none of the row's pages: its middle shows "
                << ColourText(tally.middle);
            for (std::size_t p = 0; p < pages.size(); ++p) {
                out << ", " << tally.matches[p] << " of " << tally.pixels << " pixels " << pages[p].word
                    << "'s " << ColourText(pages[p].colour);
            }
            out << "; ";
            continue;
        }
        seen[static_cast<std::size_t>(page)] = true;
        // The big word of a whole page shows in its own dark pixels.
        if (placed.IsWhole() && tally.dark < 20) {
            out << "the page at " << Rect(placed.frame) << " shows "
                << pages[static_cast<std::size_t>(page)].word << "'s colour but not its word (" << tally.dark
                << " dark pixels); ";
        }
    }
    // Each served page has to be seen at least once. This also catches the case where no overlay
    // is placed at all, which the loop above would pass over in silence.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (!seen[p]) {
            out << "the page " << pages[p].word << " " << ColourText(pages[p].colour)
                << " shows nowhere on the display (" << tallies.size() << " pages placed); ";
        }
    }
    return out.str();
}

bool PagesShown(const std::vector<DesktopPicture>& pictures, const std::vector<ServedPage>& pages) {
    if (pages.empty()) {
        return true;
    }
    if (g_gameWindow == nullptr) {
        return false;
    }
    // Just the page marks are made and no views are painted, which keeps this cheap enough to ask
    // repeatedly while waiting. CompareWithDisplay does the full comparison later.
    ExpectedScreen where = ScreenSized();
    MarkPages(where, pictures);
    const std::vector<PageTally> tallies = TallyPages(where, g_gameWindow->ReadWindow(), pages);
    // Every page needs an overlay that shows it; overlays that show none of them do not matter
    // here. Without pages the answer is yes before the display is read.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (std::none_of(tallies.begin(), tallies.end(),
                         [p](const PageTally& tally) { return PageShown(tally) == static_cast<int>(p); })) {
            return false;
        }
    }
    return true;
}

std::vector<TextOnScreen> TextRectsOnScreen(const std::vector<DesktopPicture>& pictures) {
    std::vector<TextOnScreen> texts;
    Platform::TextMeasure& measure = Platform::TextMeasure::GetInstance();
    const CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    for (const DesktopPicture& picture : pictures) {
        if (picture.screen == nullptr || !picture.screen->IsShown() || picture.trees.empty()) {
            continue;
        }
        const CGPoint origin = PictureOrigin(picture, true);
        const auto onScreen = [&](const UIView& view) {
            return RectInPicture(picture, view, true).Offset(origin.x, origin.y);
        };
        WalkAll(picture, [&](const UIView& view) {
            const auto* label = dynamic_cast<const Platform::UILabel*>(&view);
            if (label == nullptr || !Shows(picture, view, true)) {
                return;
            }
            // The lines as the painter lays them out in the label.
            const Platform::CGSize size = label->bounds().size;
            const std::vector<std::string> lines = Platform::UIViewPainter::LabelLines(*label, size);
            if (lines.empty()) {
                return;
            }
            const double lineHeight = measure.LineHeight(label->font());
            // The box is as wide as the longest line and as high as all lines together, not the
            // label's whole bounds, so the empty room in a large label does not count as text.
            double widest = 0.0;
            for (const std::string& line : lines) {
                widest = std::max(widest, measure.WidthOf(line, label->font()));
            }
            const double height = lineHeight * static_cast<double>(lines.size());
            double x = 0.0;
            if (label->textAlignment() == Platform::NSTextAlignment::kCenter) {
                x = (size.width - widest) / 2.0;
            } else if (label->textAlignment() == Platform::NSTextAlignment::kRight) {
                x = size.width - widest;
            }
            // The text's box in the label's points, then on the screen (at rest nothing is turned).
            const CGRect inLabel{x, (size.height - height) / 2.0, widest, height};
            const CGRect box = onScreen(view);
            // The box on the screen against the label's own size gives the stretch each way. A
            // label shown at half its size has its text box halved in place and size alike.
            const double sx = box.size.width / size.width;
            const double sy = box.size.height / size.height;
            CGRect rect{box.origin.x + inLabel.origin.x * sx, box.origin.y + inLabel.origin.y * sy,
                        inLabel.size.width * sx, inLabel.size.height * sy};
            // What clips it: the views above it that clip their bounds, the layer's picture, the screen.
            for (const UIView* node = view.superview(); node != nullptr; node = node->superview()) {
                if (node->clipsToBounds()) {
                    rect = rect.Intersection(onScreen(*node));
                }
                if (IsRoot(picture, *node)) {
                    break;
                }
            }
            rect = rect.Intersection(screen);
            if (!picture.ownWindow) {
                rect = rect.Intersection(
                    {origin.x, origin.y, picture.area.size.width, picture.area.size.height});
            }
            if (rect.size.width > 0.0 && rect.size.height > 0.0) {
                texts.push_back({&view, rect});
            }
        });
    }
    return texts;
}

std::vector<std::string> OverlappingTexts(const std::vector<DesktopPicture>& pictures) {
    std::vector<std::string> overlaps;
    const std::vector<TextOnScreen> texts = TextRectsOnScreen(pictures);
    // Each pair is looked at once, and texts of different pictures are compared as well as those
    // of one. Texts that just touch share no area and do not count.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const CGRect both = texts[i].rect.Intersection(texts[j].rect);
            // Half a point either way is rounding.
            if (both.size.width > 0.5 && both.size.height > 0.5) {
                overlaps.push_back(Describe(*texts[i].label) + " at " + Rect(texts[i].rect) + " overlaps " +
                                   Describe(*texts[j].label) + " at " + Rect(texts[j].rect));
            }
        }
    }
    return overlaps;
}

std::string CompareTextSharpness(const DesktopPicture& picture, const UIView& label,
                                 const ScreenPicture& shown) {
    const double scale = Scale();
    // Two paintings of the same views at rest: one at the screen's scale, as a sharp display shows
    // them, and one a pixel a point, which is then stretched here. The display has to match the
    // first where the two differ.
    const Platform::UIImage sharp = PaintModelAt(picture, scale);
    const Platform::UIImage small = PaintModelAt(picture, 1.0);
    const CGRect rect = RectInPicture(picture, label, false);
    const CGPoint origin = PictureOrigin(picture, false);
    const int offsetX = static_cast<int>(std::lround(origin.x * scale));
    const int offsetY = static_cast<int>(std::lround(origin.y * scale));
    const auto channel = [](const Platform::UIImage& image, int x, int y, int c) {
        x = std::clamp(x, 0, image.GetWidth() - 1);
        y = std::clamp(y, 0, image.GetHeight() - 1);
        return static_cast<double>(
            image.GetPixels()[(static_cast<std::size_t>(y) * image.GetWidth() + x) * 4 + c]);
    };
    std::size_t telling = 0;
    std::size_t likeSharp = 0;
    std::size_t likeStretched = 0;
    for (int y = std::max(0, static_cast<int>(std::floor(rect.GetMinY() * scale)));
         y < std::min(sharp.GetHeight(), static_cast<int>(std::ceil(rect.GetMaxY() * scale))); ++y) {
        for (int x = std::max(0, static_cast<int>(std::floor(rect.GetMinX() * scale)));
             x < std::min(sharp.GetWidth(), static_cast<int>(std::ceil(rect.GetMaxX() * scale))); ++x) {
            if (channel(sharp, x, y, 3) < 255.0) {
                // Only where the picture alone decides what shows.
                continue;
            }
            // The small picture stretched by GL: this pixel's centre sampled between its four nearest pixels.
            const double u = (x + 0.5) / scale - 0.5;
            const double v = (y + 0.5) / scale - 0.5;
            const int i = static_cast<int>(std::floor(u));
            const int j = static_cast<int>(std::floor(v));
            const double fu = u - i;
            const double fv = v - j;
            double stretched[4] = {0.0, 0.0, 0.0, 0.0};
            for (int b = 0; b < 2; ++b) {
                for (int a = 0; a < 2; ++a) {
                    const double weight = (a == 0 ? 1.0 - fu : fu) * (b == 0 ? 1.0 - fv : fv);
                    for (int c = 0; c < 4; ++c) {
                        stretched[c] += weight * channel(small, i + a, j + b, c);
                    }
                }
            }
            // The stretched painting must be opaque here as well. Where it is not, what lies below
            // would show through and its colour could not be foretold from the picture alone.
            if (stretched[3] < 254.5) {
                continue;
            }
            const ScreenPicture::Colour seen = shown.At(offsetX + x, offsetY + y);
            const int seenChannels[3] = {seen.r, seen.g, seen.b};
            double apart = 0.0;
            double fromSharp = 0.0;
            double fromStretched = 0.0;
            // The largest difference of a channel, for three pairs: the two paintings with each
            // other, and the display with each of them. The first decides whether the pixel can
            // tell them apart, the others which one it resembles.
            for (int c = 0; c < 3; ++c) {
                apart = std::max(apart, std::abs(channel(sharp, x, y, c) - stretched[c]));
                fromSharp = std::max(fromSharp, std::abs(seenChannels[c] - channel(sharp, x, y, c)));
                fromStretched = std::max(fromStretched, std::abs(seenChannels[c] - stretched[c]));
            }
            // Only the pixels where the two paintings differ plainly tell one from the other.
            if (apart <= kSharpnessApart) {
                continue;
            }
            ++telling;
            likeSharp += fromSharp <= kSharpnessSlack ? 1 : 0;
            likeStretched += fromStretched <= kSharpnessSlack ? 1 : 0;
        }
    }
    std::ostringstream out;
    // Too few telling pixels is a failure, not a pass. At a scale of 1 the two paintings are the
    // same, so no pixel tells them apart and the check says so.
    if (telling < kSharpnessTelling) {
        out << Describe(label) << ": only " << telling
            << " of its pixels tell its text painted at the screen's scale from one painted a pixel a point";
        return out.str();
    }
    // Nine in ten of the telling pixels have to look sharp: 36 of 40 pass and 35 do not. The count
    // of stretched ones does not decide anything; it shows in the message whether the text was
    // enlarged or is something else altogether.
    if (static_cast<double>(likeSharp) < kSharpnessShare * static_cast<double>(telling)) {
        out << Describe(label) << ": of the " << telling
            << " pixels where its text painted at the screen's scale differs from one painted a pixel a point"
            << " and stretched, the display shows the first at " << likeSharp << " and the stretched one at "
            << likeStretched;
        return out.str();
    }
    return "";
}

std::string ContentOutsideScrollView(const std::vector<DesktopPicture>& pictures,
                                     Platform::UIScrollView& scroll, const ScreenPicture& shown) {
    const DesktopPicture* holder = nullptr;
    for (const DesktopPicture& picture : pictures) {
        WalkAll(picture, [&](const UIView& view) {
            if (&view == &scroll) {
                holder = &picture;
            }
        });
    }
    if (holder == nullptr || g_gameWindow == nullptr) {
        return "the scroll view is in none of the pictures, or there is no display";
    }
    const CGPoint origin = PictureOrigin(*holder, true);
    // In the display's pixels.
    const double scale = Scale();
    const auto toPixels = [scale](const CGRect& rect) {
        return CGRect{rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale,
                      rect.size.height * scale};
    };
    const CGRect inside = toPixels(RectInPicture(*holder, scroll, true).Offset(origin.x, origin.y));
    // The content's views taken away, the rest composed as it stands.
    std::vector<std::shared_ptr<UIView>> hidden;
    // Just the children that were visible are hidden and remembered, so one that the screen itself
    // keeps hidden is not shown by mistake afterwards. They are shown again straight after the
    // composing, before a frame can run.
    for (const std::shared_ptr<UIView>& child : scroll.subviews()) {
        if (child != nullptr && !child->isHidden()) {
            hidden.push_back(child);
            child->setHidden(true);
        }
    }
    // Composed for the game's current frame, so the picture passed in has to have been read at
    // that same frame, with no frame drawn in between.
    const ExpectedScreen without = ComposeOverGame(pictures, g_gameWindow->GetFrame(), true);
    for (const std::shared_ptr<UIView>& child : hidden) {
        child->setHidden(false);
    }
    std::size_t outside = 0;
    std::size_t differing = 0;
    int firstX = -1, firstY = -1;
    for (const std::shared_ptr<UIView>& child : hidden) {
        // The child's whole box, whether or not it is clipped: the pixels of it beyond the scroll
        // view are the ones where content that was not clipped would appear.
        const CGRect content = toPixels(RectInPicture(*holder, *child, true).Offset(origin.x, origin.y));
        for (int y = std::max(0, static_cast<int>(std::floor(content.GetMinY())));
             y < std::min(without.height, static_cast<int>(std::ceil(content.GetMaxY()))); ++y) {
            for (int x = std::max(0, static_cast<int>(std::floor(content.GetMinX())));
                 x < std::min(without.width, static_cast<int>(std::ceil(content.GetMaxX()))); ++x) {
                // A pixel a whole pixel away from the scroll view's bounds, where no page lies.
                if ((x + 1.0 > inside.GetMinX() - 1.0 && x < inside.GetMaxX() + 1.0 &&
                     y + 1.0 > inside.GetMinY() - 1.0 && y < inside.GetMaxY() + 1.0) ||
                    without.page[static_cast<std::size_t>(y) * without.width + x] != -1) {
                    continue;
                }
                // Counted before the comparison, so that the end can tell a clean result from one
                // where there was nothing to look at. Where children overlap a pixel counts once
                // for each.
                ++outside;
                if (!NearColour(shown.At(x, y), without.At(x, y), kDisplaySlack)) {
                    if (differing == 0) {
                        firstX = x;
                        firstY = y;
                    }
                    ++differing;
                }
            }
        }
    }
    // Content that fits inside the scroll view proves nothing about its clipping, so this is
    // reported. A row has to scroll or fill the list until some of the content lies outside.
    if (outside == 0) {
        return "nothing of the scroll view's content lies outside it at the pixels " + Rect(inside) +
               ": nothing to look at";
    }
    if (differing == 0) {
        return "";
    }
    std::ostringstream out;
    out << differing << " of the " << outside
        << " pixels where the content lies outside the scroll view at the pixels " << Rect(inside)
        << " show it; at (" << firstX << ", " << firstY << ") the display shows "
        << ColourText(shown.At(firstX, firstY)) << " where the views without the content show "
        << ColourText(without.At(firstX, firstY));
    return out.str();
}

namespace {

// Why the pictures are not at rest yet; empty when they are.
std::string NotAtRest(const std::vector<DesktopPicture>& pictures, const std::function<bool()>& ready,
                      bool nothingShown) {
    // The reasons are tried in turn and the first one is returned, so the row's own condition is
    // asked before the views are walked. An empty function means that there is nothing more to
    // wait for.
    if (ready && !ready()) {
        return "what it waits for has not come";
    }
    // An empty list means either that the screen has not come up yet or, when the row says so,
    // that it has closed. In the second case the layers have to be gone too, or a window still on
    // the display would count as rest.
    if (pictures.empty() && !nothingShown) {
        return "no desktop window is shown";
    }
    if (pictures.empty() && !Platform::UIScreenWindow::ShownWindows().empty()) {
        return "layers are shown that no picture stands for";
    }
    for (const DesktopPicture& picture : pictures) {
        const std::vector<std::string> motions = MotionsUnderWay(picture);
        if (!motions.empty()) {
            return picture.name + ": " + std::to_string(motions.size()) + " views still move, first " +
                   motions[0];
        }
        const std::vector<std::string> pending = PendingLayouts(picture);
        if (!pending.empty()) {
            return picture.name + ": " + std::to_string(pending.size()) +
                   " views wait for a layout pass, first " + pending[0];
        }
        // A tree with its own window is painted by that window in its own time. Its views may
        // stand still while the display still shows an older painting, so the signatures have to
        // agree first.
        if (picture.ownWindow && picture.screen != nullptr && !picture.trees.empty() &&
            picture.screen->GetPaintedSignature() != Platform::UIViewPainter::Signature(*picture.trees[0])) {
            return picture.name + ": its window has not painted its tree as it stands";
        }
    }
    return "";
}

} // namespace

DisplayRead ExpectAtRest(const std::vector<DesktopPicture>& pictures, const std::string& when,
                         const std::vector<ServedPage>& pages) {
    if (g_gameWindow == nullptr) {
        ADD_FAILURE() << "no game window to read the display of " << when << " (UseGameWindow)";
        return {};
    }
    // What the views are now is what the display shows.
    ShowNow();
    for (const DesktopPicture& picture : pictures) {
        SCOPED_TRACE(picture.name + " " + when);
        const std::vector<std::string> motions = MotionsUnderWay(picture);
        // The message is put together on failure alone, which is why the first entry can be named
        // here although the list is normally empty.
        EXPECT_TRUE(motions.empty()) << motions.size() << " views still move: " << motions[0]
                                     << (motions.size() > 1 ? "; " + motions[1] : "")
                                     << (motions.size() > 2 ? "; " + motions[2] : "");
        const std::vector<std::string> pending = PendingLayouts(picture);
        EXPECT_TRUE(pending.empty()) << pending.size() << " views wait for a layout pass, first "
                                     << pending[0];
        EXPECT_EQ(CompareDesktopPlace(picture), "");
    }
    // The picture and the game's frame are kept as a pair, since composing the expectation needs
    // the frame that was on the display when it was read.
    const DisplayRead shown{g_gameWindow->ReadWindow(), g_gameWindow->GetFrame()};
    // Compared with the views at their frames, not as presented: a view that is painted away from
    // its frame at rest is a difference, even if the display shows it faithfully.
    EXPECT_EQ(
        CompareWithDisplay(ComposeOverGame(pictures, shown.frame, false), shown.picture, pages, pictures), "")
        << "the display " << when;
    return shown;
}

bool FramesUntilAtRest(const std::function<std::vector<DesktopPicture>()>& current,
                       const std::function<bool()>& ready, const std::vector<ServedPage>& pages,
                       std::string* why, bool nothingShown) {
    const auto limit = std::chrono::steady_clock::now() + kRestLimit;
    auto nextRead = std::chrono::steady_clock::now();
    // Since when the rest waits only for pages while no page is placed at all (the epoch: it does not).
    std::chrono::steady_clock::time_point placeless{};
    std::size_t frames = 0;
    for (;; ++frames) {
        // Asked anew in every round, because windows open and close while the frames run and a
        // list kept from before would wait for views that are gone.
        const std::vector<DesktopPicture> pictures = current();
        std::string state = NotAtRest(pictures, ready, nothingShown);
        // Everything else is at rest, pages are expected and no overlay is placed. From the first
        // such round three seconds of real time are allowed, far less than the general limit; any
        // round that does not fit starts the count again.
        if (state.empty() && !pages.empty() && VisibleOverlays(pictures).empty()) {
            // A page the toolkit holds back comes within a few frames; one never placed never shows.
            if (placeless == std::chrono::steady_clock::time_point{}) {
                placeless = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - placeless > kPlacelessLimit) {
                if (why != nullptr) {
                    *why = "not at rest after " + std::to_string(frames) + " frames: no page is placed";
                }
                return false;
            }
        } else {
            placeless = {};
        }
        // Reading the display is slow, so it happens at most every 40 ms. In the rounds between,
        // the state says that the pages were not looked at, which keeps the loop from ending on a
        // frame that nobody checked.
        if (state.empty() && !pages.empty()) {
            // The pages show once the toolkit drew them: the display is read now and then, not every frame.
            if (std::chrono::steady_clock::now() >= nextRead) {
                nextRead = std::chrono::steady_clock::now() + std::chrono::milliseconds(40);
                state = PagesShown(pictures, pages) ? "" : "its pages do not show on the display";
            } else {
                state = "its pages were not looked at yet";
            }
        }
        if (state.empty()) {
            return true;
        }
        // Tested after the state, so coming to rest in the very last round still counts. The
        // reason given is the one found in that round.
        if (std::chrono::steady_clock::now() >= limit) {
            if (why != nullptr) {
                *why = "not at rest after " + std::to_string(frames) + " frames: " + state;
            }
            return false;
        }
        DesktopFrame();
        // Real time for the loopback and the pages' own processes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

DisplayRead ExpectComesToRestAndStays(const std::function<std::vector<DesktopPicture>()>& current,
                                      const std::function<bool()>& ready,
                                      const std::vector<ServedPage>& pages, int steady, bool nothingShown) {
    std::string why;
    // A wait that ran out fails the test but does not end it: the check at rest below still runs
    // and tells which views or pixels are off.
    EXPECT_TRUE(FramesUntilAtRest(current, ready, pages, &why, nothingShown)) << why;
    // Nothing shown at rest (a screen that closed) leaves the game alone on the display.
    const std::vector<DesktopPicture> pictures = current();
    const DisplayRead shown = ExpectAtRest(pictures, "at rest", pages);

    // From then on the same views, frame after frame (held, so that a new view never takes an old one's
    // place unseen).
    std::vector<std::vector<std::shared_ptr<UIView>>> views;
    for (const DesktopPicture& picture : pictures) {
        views.push_back(ViewsOf(picture));
    }
    // The same views as a set of addresses, so that new and missing ones can be told apart
    // whatever their order. The addresses stay unique because the lists they come from hold the
    // views alive.
    const auto identities = [](const std::vector<std::shared_ptr<UIView>>& held) {
        std::set<const UIView*> set;
        for (const std::shared_ptr<UIView>& view : held) {
            set.insert(view.get());
        }
        return set;
    };
    for (int frame = 1; frame <= steady; ++frame) {
        DesktopFrame();
        bool same = true;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::vector<std::shared_ptr<UIView>> held = ViewsOf(pictures[i]);
            const std::set<const UIView*> now = identities(held);
            const std::set<const UIView*> before = identities(views[i]);
            std::vector<const UIView*> added;
            std::set_difference(now.begin(), now.end(), before.begin(), before.end(),
                                std::back_inserter(added));
            // The views now are those before, less the gone, plus the added. With 10 before, 1
            // added and 9 now, 2 are gone. The sum cannot fall below zero, as every view now is
            // either added or was there before.
            const std::size_t gone = before.size() + added.size() - now.size();
            // The lists are compared as well as the sets, so views that merely changed their
            // order, and with it what covers what, are caught though none is new or gone.
            if (held != views[i] || !added.empty() || gone != 0) {
                ADD_FAILURE() << pictures[i].name << " at frame " << frame << " after rest: " << added.size()
                              << " views new (first " << (added.empty() ? "none" : Describe(*added[0]))
                              << "), " << gone << " gone";
                same = false;
            }
            const std::vector<std::string> pending = PendingLayouts(pictures[i]);
            if (!pending.empty()) {
                ADD_FAILURE() << pictures[i].name << " at frame " << frame
                              << " after rest: " << pending.size() << " views wait for a layout pass, first "
                              << pending[0];
                same = false;
            }
        }
        // Stops at the first frame that changed. The views are still compared with those at rest,
        // so going on would report the same change in every later frame.
        if (!same) {
            break;
        }
    }
    // The read from the moment of rest, made before the steady frames, so the caller's own checks
    // of it belong to that frame and not to the last one driven.
    return shown;
}

DisplayRead ExpectDisplayShowsPresented(const std::vector<DesktopPicture>& pictures, const std::string& what,
                                        const std::vector<ServedPage>& pages) {
    if (g_gameWindow == nullptr) {
        ADD_FAILURE() << "no game window to read the display of " << what << " (UseGameWindow)";
        return {};
    }
    ShowNow();
    // Compared with the views as presented, so motions under way are part of what is expected. The
    // clock has not moved since the caller's last frame, which keeps the painting and the display
    // at the same moment.
    const DisplayRead shown{g_gameWindow->ReadWindow(), g_gameWindow->GetFrame()};
    EXPECT_EQ(CompareWithDisplay(ComposeOverGame(pictures, shown.frame, true), shown.picture, pages, pictures,
                                 !pages.empty()),
              "")
        << "the display " << what;
    return shown;
}

// Half-way through a motion the display shows the pictures as presented, and the view lies between its
// places.
void ExpectBetween(const DesktopPicture& picture, const Platform::UIView& view, const Platform::CGRect& from,
                   const Platform::CGRect& to, const std::string& what,
                   const std::vector<DesktopPicture>& shown, const std::vector<ServedPage>& pages) {
    // A tree in its own window is painted when that window gets to it, so the display may lag
    // behind the motion. The wait lets it catch up before the pixels are compared; a window's
    // views need no such wait.
    if (picture.ownWindow && picture.screen != nullptr && !picture.trees.empty()) {
        EXPECT_TRUE(WaitForRepaint(*picture.screen, *picture.trees[0])) << "its window never paints again";
    }
    EXPECT_EQ(Between(from, to, RectInPicture(picture, view, true)), "")
        << what << " half-way, in " << picture.name;
    // Without a list of what else is shown, the one picture is taken to be everything on the
    // display. Other layers would then be reported as unknown.
    ExpectDisplayShowsPresented(shown.empty() ? std::vector<DesktopPicture>{picture} : shown,
                                "half-way through " + what, pages);
}

bool ExpectSlideOnDisplay(const std::function<Platform::UIScreenWindow*()>& layer, const Platform::CGRect& to,
                          const std::function<std::vector<DesktopPicture>()>& current, double seconds,
                          const std::string& what, const std::vector<ServedPage>& pages) {
    std::optional<CGRect> first;
    // Drives the frames itself and looks for one in which the layer is clearly under way. The
    // layer is asked for again after each frame, since it may be made during the slide or
    // replaced.
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
        DesktopFrame();
        Platform::UIScreenWindow* shown = layer();
        if (shown == nullptr || !Platform::UIScreenWindow::IsShownWindow(shown)) {
            continue;
        }
        const CGRect at = shown->GetScreenFrame();
        // The first place the layer is seen at serves as the start of its way, so no start has to
        // be given and the frames before it appears do not count.
        if (!first) {
            first = at;
        }
        // Along the way that moves most (a layer cut to the screen grows as it slides in).
        const double starts[4] = {first->origin.x, first->origin.y, first->size.width, first->size.height};
        const double ends[4] = {to.origin.x, to.origin.y, to.size.width, to.size.height};
        const double now[4] = {at.origin.x, at.origin.y, at.size.width, at.size.height};
        int most = 0;
        for (int i = 1; i < 4; ++i) {
            most = std::abs(ends[i] - starts[i]) > std::abs(ends[most] - starts[most]) ? i : most;
        }
        // Seen first at its end, or so near that no way is left to measure. The share below would
        // divide by almost nothing, so the frame is passed over.
        if (std::abs(ends[most] - starts[most]) < 0.5) {
            continue;
        }
        const double share = (now[most] - starts[most]) / (ends[most] - starts[most]);
        // More than a third of the way and not yet there. From x = 320 to 0, a layer at 220 has
        // gone 0.31 and is let go on, while at 200 it has gone 0.375 and is judged. The first such
        // frame is enough; true means it was found, whatever the expectations on it said.
        if (share > 1.0 / 3.0 && share < 1.0) {
            EXPECT_EQ(Between(*first, to, at), "") << what << ": the layer on its way";
            ExpectDisplayShowsPresented(current(), "half-way through " + what, pages);
            return true;
        }
    }
    ADD_FAILURE() << what << ": the layer never shows between "
                  << (first ? Rect(*first) : std::string("nowhere")) << " and " << Rect(to) << " over "
                  << seconds << " s";
    return false;
}

} // namespace TestSupport
