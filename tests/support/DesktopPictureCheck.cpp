#include "tests/support/DesktopPictureCheck.h"

#include "platform/foundation/MainQueue.h"
#include "platform/ui/Alert.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <cstdlib>
#include <optional>
#include <sstream>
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

CGAffineTransform Inverse(const CGAffineTransform& t) {
    return std::abs(t.Determinant()) < 1e-12 ? CGAffineTransform{} : t.Inverted();
}

// A view's visible points to its superview's bounds points, as the painter places it.
CGAffineTransform PlaceOf(const UIView& view, bool presented) {
    const Platform::CGSize size = view.bounds().size;
    UIView::Presentation shown = view.presentation();
    if (!presented) {
        shown = {view.center(), size, view.alpha(), view.transform(), view.backgroundColor()};
    }
    CGAffineTransform place = Translation(-size.width / 2.0, -size.height / 2.0);
    if (shown.size != size && size.width > 0.0 && size.height > 0.0) {
        place = CGAffineTransform::Concat(place, CGAffineTransform::Scaling(shown.size.width / size.width,
                                                                            shown.size.height / size.height));
    }
    place = CGAffineTransform::Concat(place, shown.transform);
    return CGAffineTransform::Concat(place, Translation(shown.center.x, shown.center.y));
}

bool IsRoot(const DesktopPicture& picture, const UIView& view) {
    return std::any_of(picture.trees.begin(), picture.trees.end(),
                       [&view](const std::shared_ptr<UIView>& tree) { return tree.get() == &view; });
}

// A view's visible points to the picture's pixels.
CGAffineTransform ToPicture(const DesktopPicture& picture, const UIView& view, bool presented) {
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
        if (node->superview() != nullptr) {
            const CGPoint origin = node->superview()->bounds().origin;
            to = CGAffineTransform::Concat(to, Translation(-origin.x, -origin.y));
        }
    }
    return CGAffineTransform::Concat(to, Translation(-picture.area.origin.x, -picture.area.origin.y));
}

void Walk(const UIView& view, const std::function<void(const UIView&)>& visit) {
    visit(view);
    for (const std::shared_ptr<UIView>& child : view.subviews()) {
        if (child != nullptr) {
            Walk(*child, visit);
        }
    }
}

void WalkAll(const DesktopPicture& picture, const std::function<void(const UIView&)>& visit) {
    for (const std::shared_ptr<UIView>& tree : picture.trees) {
        Walk(*tree, visit);
    }
}

// Shown on screen: neither it nor a superview up to its tree's root hidden or transparent.
bool Shows(const DesktopPicture& picture, const UIView& view, bool presented) {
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

// The last painted (so topmost) shown view whose bounds hold the pixel.
const UIView* ViewAtPixel(const DesktopPicture& picture, const CGPoint& pixel, bool presented) {
    const UIView* found = nullptr;
    WalkAll(picture, [&](const UIView& view) {
        if (!Shows(picture, view, presented)) {
            return;
        }
        const CGPoint local = Inverse(ToPicture(picture, view, presented)).Apply(pixel);
        const Platform::CGSize size = view.bounds().size;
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

std::string Demangled(const UIView& view) {
    const char* raw = typeid(view).name();
    int status = 0;
    char* name = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string text = status == 0 && name != nullptr ? name : raw;
    std::free(name);
    return text;
}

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

Platform::UIImage Paint(const DesktopPicture& picture) {
    const int width = std::max(1, static_cast<int>(std::ceil(picture.area.size.width - 1e-9)));
    const int height = std::max(1, static_cast<int>(std::ceil(picture.area.size.height - 1e-9)));
    Platform::UIViewPainter painter(width, height);
    for (const std::shared_ptr<UIView>& tree : picture.trees) {
        if (picture.ownWindow) {
            // Its bounds at the picture's origin, as the window paints it.
            painter.Paint(*tree, Inverse(PlaceOf(*tree, true)));
        } else {
            painter.Paint(*tree, Translation(-picture.area.origin.x, -picture.area.origin.y));
        }
    }
    return painter.ToImage();
}

} // namespace

PicturePixel PixelAt(const Platform::UIImage& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight()) {
        ADD_FAILURE() << "(" << x << ", " << y << ") outside the " << picture.GetWidth() << " x "
                      << picture.GetHeight() << " picture";
        return {-1, -1, -1, -1};
    }
    const std::uint8_t* p = &picture.GetPixels()[(static_cast<std::size_t>(y) * picture.GetWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void DesktopFrame(double seconds) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    queue.AdvanceClock(seconds);
    queue.Drain();
    Platform::UIWindowScreen::GetInstance().Sync();
    Platform::IterateUIEvents();
}

bool WaitForRepaint(const Platform::UIScreenWindow& screen, const UIView& tree) {
    // Only a guard against a window that never paints: the wait ends with the paint it waits for.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen.GetPaintedSignature() != Platform::UIViewPainter::Signature(tree)) {
        if (std::chrono::steady_clock::now() >= limit) {
            return false;
        }
        Platform::IterateUIEvents();
    }
    return true;
}

DesktopPicture WindowPicture(const Platform::UIWindow& window) {
    DesktopPicture picture;
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const std::shared_ptr<UIView>& view : window.subviews()) {
        if (Platform::UIScreenWindow::HasOwnWindow(*view)) {
            continue;
        }
        picture.trees.push_back(view);
        const CGRect frame = view->frame();
        if (view->isHidden() || view->alpha() <= 0.0 || frame.size.width <= 0.0 || frame.size.height <= 0.0) {
            continue;
        }
        left = any ? std::min(left, frame.GetMinX()) : frame.GetMinX();
        top = any ? std::min(top, frame.GetMinY()) : frame.GetMinY();
        right = any ? std::max(right, frame.GetMaxX()) : frame.GetMaxX();
        bottom = any ? std::max(bottom, frame.GetMaxY()) : frame.GetMaxY();
        any = true;
    }
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, window.bounds().size.width);
    bottom = std::min(bottom, window.bounds().size.height);
    if (!any || right <= left || bottom <= top) {
        picture.trees.clear();
        return picture;
    }
    picture.area = {std::floor(left), std::floor(top), std::ceil(right) - std::floor(left),
                    std::ceil(bottom) - std::floor(top)};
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
        ++index;
        if (window->isHidden() || window->windowLevel() < Platform::kUIWindowLevelNormal) {
            continue;
        }
        DesktopPicture picture = WindowPicture(*window);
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
    if (view != nullptr) {
        picture.area = {0.0, 0.0, view->bounds().size.width, view->bounds().size.height};
        picture.desktop = view->frame();
        picture.trees.push_back(std::move(view));
    }
    return picture;
}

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
    picture.screen = const_cast<Platform::UIScreenWindow*>(&screen);
    const std::string differences = CompareWithPicture(picture, PaintPresented(picture));
    if (!differences.empty()) {
        return testing::AssertionFailure() << differences;
    }
    return testing::AssertionSuccess();
}

std::vector<std::string> MotionsUnderWay(const DesktopPicture& picture) {
    std::vector<std::string> motions;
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
    // The animator presents a record of no duration as the model: for this painting the motions under way
    // last no time, and get their durations back before anything else runs. The clock stands, so what
    // follows it without a motion (a spinner's spokes, a scroll indicator's fade, a repeating animation) is
    // painted as it is now.
    struct Held {
        UIView::Animation* record;
        double duration;
    };
    std::vector<Held> held;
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
    Platform::UIImage image = Paint(picture);
    for (const Held& entry : held) {
        entry.record->duration = entry.duration;
    }
    return image;
}

Platform::UIImage PaintPresented(const DesktopPicture& picture) {
    return Paint(picture);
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
    int left = width, top = height, right = -1, bottom = -1;
    CGPoint first{-1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            bool differs = false;
            for (int c = 0; c < 4; ++c) {
                differs = differs ||
                          std::abs(static_cast<int>(a[at + c]) - static_cast<int>(b[at + c])) > kChannelSlack;
            }
            if (!differs) {
                continue;
            }
            if (differing == 0) {
                first = {x + 0.5, y + 0.5};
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
    out << picture.name << ": " << differing << " of " << width * height
        << " pixels differ from the painting of its views at their frames, within "
        << Rect({static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
                 static_cast<double>(bottom - top + 1)})
        << "; at " << Point(first) << " painted: " << DescribeIn(picture, ViewAtPixel(picture, first, true))
        << "; expected: " << DescribeIn(picture, ViewAtPixel(picture, first, false));
    // The views shown away from their frames.
    int moved = 0;
    WalkAll(picture, [&](const UIView& view) {
        if (moved < 4 && Shows(picture, view, false) &&
            RectInPicture(picture, view, true) != RectInPicture(picture, view, false)) {
            out << (moved == 0 ? "; shown away from their frames: " : "; ") << DescribeIn(picture, &view);
            ++moved;
        }
    });
    return out.str();
}

CGPoint PointInPicture(const DesktopPicture& picture, const UIView& view, const CGPoint& local,
                       bool presented) {
    const CGPoint origin = view.bounds().origin;
    return ToPicture(picture, view, presented).Apply({local.x - origin.x, local.y - origin.y});
}

std::vector<UIView*> PressableButtons(const DesktopPicture& picture) {
    std::vector<UIView*> buttons;
    WalkAll(picture, [&](const UIView& view) {
        const auto* button = dynamic_cast<const Platform::UIButton*>(&view);
        if (button == nullptr || !button->isEnabled() || !Shows(picture, view, true) ||
            view.bounds().size.width < 1.0 || view.bounds().size.height < 1.0) {
            return;
        }
        for (const UIView* node = &view; node != nullptr; node = node->superview()) {
            if (!node->userInteractionEnabled()) {
                return;
            }
        }
        buttons.push_back(const_cast<UIView*>(&view));
    });
    return buttons;
}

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
    if (std::abs(moves[most]) < 0.5) {
        return "it does not move: it stands at " + Rect(from) + " before and after";
    }
    for (int i = 0; i < 4; ++i) {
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
    const CGRect placed = picture.screen->GetDesktopFrame();
    if (placed.size.width <= 0.0) {
        // Never placed: no display.
        return "";
    }
    const CGRect& model = picture.desktop;
    const CGRect expected{std::floor(model.origin.x), std::floor(model.origin.y),
                          std::max(1.0, std::floor(model.size.width)),
                          std::max(1.0, std::floor(model.size.height))};
    if (std::abs(placed.origin.x - expected.origin.x) <= 1.0 &&
        std::abs(placed.origin.y - expected.origin.y) <= 1.0 &&
        std::abs(placed.size.width - expected.size.width) <= 1.0 &&
        std::abs(placed.size.height - expected.size.height) <= 1.0) {
        return "";
    }
    return picture.name + " stands on the desktop at " + Rect(placed) + " where its frame puts it at " +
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
    for (UIView* view : PressableButtons(picture)) {
        auto& button = static_cast<Platform::UIButton&>(*view);
        button.setAction([&reached](Platform::UIButton& sender) { reached = &sender; });
        // Its centre, or where a view over the centre that takes touches leaves it uncovered (the share
        // sheet's backdrop button lies under its grid): the first of a 5 x 5 grid of points over it.
        const Platform::CGRect& bounds = view->bounds();
        std::optional<CGPoint> at;
        for (int i = -1; i < 25 && !at; ++i) {
            const CGPoint local = i < 0 ? CGPoint{bounds.GetMidX(), bounds.GetMidY()}
                                        : CGPoint{bounds.origin.x + bounds.size.width * (i % 5 + 0.5) / 5.0,
                                                  bounds.origin.y + bounds.size.height * (i / 5 + 0.5) / 5.0};
            const CGPoint pixel = PointInPicture(picture, *view, local, true);
            const UIView* top = TouchedViewAtPixel(picture, pixel);
            if (top == nullptr || top->isDescendantOfView(view)) {
                at = pixel;
            }
        }
        if (!at) {
            continue;
        }
        targets.push_back({Describe(*view), *at, [&reached, view] { return reached == view; }});
    }
    // Views that take taps through recognisers (a package of a list, a picture): each one whose centre is
    // painted with it on top, its recognisers replaced by one that notes it.
    std::vector<UIView*> tappable;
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
        for (std::size_t i = 0; i < bar->items.size() && i < slots.size(); ++i) {
            const std::shared_ptr<Platform::UIBarButtonItem> old = bar->items[i];
            if (old == nullptr || old->flexible || !old->enabled || old->customView != nullptr ||
                slots[i].size.width < 1.0) {
                continue;
            }
            const int id = static_cast<int>(targets.size()) + 1;
            auto item = std::make_shared<Platform::UIBarButtonItem>(old->title,
                                                                    [&reachedItem, id] { reachedItem = id; });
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
    if (clicked != nullptr) {
        *clicked = targets.size();
    }
    for (const Target& target : targets) {
        reached = nullptr;
        reachedItem = 0;
        // Apart in time, so that no two clicks read as one double tap.
        Platform::MainQueue::GetInstance().AdvanceClock(0.5);
        const bool taken = picture.screen->Click(target.at.x, target.at.y);
        if (!target.reached()) {
            failures.push_back(
                picture.name + ": a click at " + Point(target.at) + ", the centre of " + target.name +
                " as painted, " +
                (reached != nullptr ? "reached " + Describe(*reached)
                 : reachedItem != 0 ? "reached another bar item"
                 : taken            ? "was taken by something else"
                                    : "was taken by nothing") +
                "; painted there: " + DescribeIn(picture, ViewAtPixel(picture, target.at, true)));
        }
    }
    return failures;
}

// The picture at rest is its views painted at their frames where their frames put it; nothing moves and no
// layout waits.
void ExpectAtRest(const std::vector<DesktopPicture>& pictures, const std::string& when) {
    for (const DesktopPicture& picture : pictures) {
        SCOPED_TRACE(picture.name + " " + when);
        if (picture.ownWindow && picture.screen != nullptr && !picture.trees.empty()) {
            EXPECT_TRUE(WaitForRepaint(*picture.screen, *picture.trees[0]))
                << "its window never paints again";
        }
        const std::vector<std::string> motions = MotionsUnderWay(picture);
        EXPECT_TRUE(motions.empty()) << motions.size() << " views still move: " << motions[0]
                                     << (motions.size() > 1 ? "; " + motions[1] : "")
                                     << (motions.size() > 2 ? "; " + motions[2] : "");
        const std::vector<std::string> pending = PendingLayouts(picture);
        EXPECT_TRUE(pending.empty()) << pending.size() << " views wait for a layout pass, first "
                                     << pending[0];
        EXPECT_EQ(CompareWithPicture(picture, PaintModel(picture)), "");
        EXPECT_EQ(CompareDesktopPlace(picture), "");
    }
}

// Half-way through a motion the picture is what the screen presents, and the view lies between its places.
void ExpectBetween(const DesktopPicture& picture, const Platform::UIView& view, const Platform::CGRect& from,
                   const Platform::CGRect& to, const std::string& what) {
    if (picture.ownWindow && picture.screen != nullptr && !picture.trees.empty()) {
        EXPECT_TRUE(WaitForRepaint(*picture.screen, *picture.trees[0])) << "its window never paints again";
    }
    EXPECT_EQ(Between(from, to, RectInPicture(picture, view, true)), "")
        << what << " half-way, in " << picture.name;
    EXPECT_EQ(CompareWithPicture(picture, PaintPresented(picture)), "")
        << "the picture half-way through " << what;
}

// A window's desktop place over the frames of `seconds` from now, one sample a frame while it is shown.
std::vector<Platform::CGRect> DesktopPlaces(const std::function<Platform::UIScreenWindow*()>& screen,
                                            double seconds) {
    std::vector<Platform::CGRect> places;
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
        DesktopFrame();
        // A window wholly off the screen is not on the desktop.
        if (Platform::UIScreenWindow* shown = screen();
            shown != nullptr && shown->IsShown() && !shown->GetDesktopFrame().IsEmpty()) {
            places.push_back(shown->GetDesktopFrame());
        }
    }
    return places;
}

// A window that slides: some frame shows it between where it was first shown and where it stays.
void ExpectSlide(const std::vector<Platform::CGRect>& places, const std::string& what) {
    ASSERT_FALSE(places.empty()) << what << ": never shown on the desktop";
    std::size_t moving = 0;
    while (moving < places.size() && places[moving] != places.back()) {
        ++moving;
    }
    const Platform::CGRect& half = places[moving / 2];
    EXPECT_EQ(Between(places.front(), places.back(), half), "")
        << what << ": the desktop window half-way through the first " << moving << " frames of "
        << places.size();
}

void ExpectSettlesAndStays(const std::function<std::vector<DesktopPicture>()>& current, int settle,
                           int steady) {
    for (int frame = 0; frame < settle; ++frame) {
        DesktopFrame();
    }
    const std::vector<DesktopPicture> pictures = current();
    ASSERT_FALSE(pictures.empty()) << "no desktop window shown after " << settle << " frames";
    ExpectAtRest(pictures, "after " + std::to_string(settle) + " frames");

    // From then on the same views, frame after frame (held, so that a new view never takes an old one's
    // place unseen).
    std::vector<std::vector<std::shared_ptr<UIView>>> views;
    for (const DesktopPicture& picture : pictures) {
        views.push_back(ViewsOf(picture));
    }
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
            const std::size_t gone = before.size() + added.size() - now.size();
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
        if (!same) {
            break;
        }
    }
}

void ExpectEveryButtonReached(const std::vector<DesktopPicture>& pictures, std::size_t atLeast,
                              const std::string& what) {
    std::size_t buttons = 0;
    for (const DesktopPicture& picture : pictures) {
        std::size_t clicked = 0;
        for (const std::string& failure : ClickEachButtonAsPainted(picture, &clicked)) {
            ADD_FAILURE() << failure;
        }
        buttons += clicked;
    }
    EXPECT_GE(buttons, atLeast) << "buttons a player can press on " << what;
}

} // namespace TestSupport
