#include "platform/ui/UIWindowScreen.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

bool IsVisible(const UIView& view) {
    // A view fading out is still shown until its fade is over.
    return !view.isHidden() && (view.alpha() > 0.0 || view.presentationAlpha() > 0.0) &&
           !UIScreenWindow::HasOwnWindow(view);
}

// The desktop's view of one window: the part its views cover.
class WindowAreaView : public UIView {
public:
    explicit WindowAreaView(std::weak_ptr<UIWindow> window) : m_window(std::move(window)) {}

    // `area` on the screen shows the part of the window from `inWindow`'s top left corner on.
    void Place(const CGRect& area, const CGPoint& inWindow) {
        m_area = CGRect(inWindow.x, inWindow.y, area.size.width, area.size.height);
        setFrame(area);
    }

    void drawRect(UIGraphicsContext& context) override {
        std::shared_ptr<UIWindow> window = m_window.lock();
        if (!window) {
            return;
        }
        context.translateCTM(-m_area.GetMinX(), -m_area.GetMinY());
        // A subview may go while its siblings paint: the copy keeps the walk sound.
        const std::vector<std::shared_ptr<UIView>> subviews = window->subviews();
        for (const std::shared_ptr<UIView>& view : subviews) {
            if (!UIScreenWindow::HasOwnWindow(*view)) {
                context.drawView(*view);
            }
        }
    }

    std::uint64_t drawingSignature() const override {
        std::uint64_t digest = 14695981039346656037ull;
        if (std::shared_ptr<UIWindow> window = m_window.lock()) {
            for (const std::shared_ptr<UIView>& view : window->subviews()) {
                if (!UIScreenWindow::HasOwnWindow(*view)) {
                    digest = (digest ^ UIViewPainter::Signature(*view)) * 1099511628211ull;
                }
            }
        }
        return digest;
    }

    bool TapAt(const CGPoint& point) override {
        CGPoint local;
        const std::shared_ptr<UIView> view = TopViewAt(point, &local);
        return view != nullptr && view->TapAt(local);
    }

    UIView* TapTargetAt(const CGPoint& point) override {
        CGPoint local;
        const std::shared_ptr<UIView> view = TopViewAt(point, &local);
        return view != nullptr ? view->TapTargetAt(local) : nullptr;
    }

    // The window's views take the touches they cover; where none lies, the game's view takes them.
    bool TakesTouchAt(const CGPoint& point) const override {
        std::shared_ptr<UIWindow> window = m_window.lock();
        if (!window || !window->userInteractionEnabled() || window->isHidden()) {
            return false;
        }
        const CGPoint inWindow{point.x + m_area.GetMinX(), point.y + m_area.GetMinY()};
        for (const std::shared_ptr<UIView>& view : window->subviews()) {
            if (UIScreenWindow::HasOwnWindow(*view)) {
                continue;
            }
            if (const std::optional<CGPoint> local = view->PointFromSuperview(inWindow);
                local && view->TakesTouchAt(*local)) {
                return true;
            }
        }
        return false;
    }

    // The trees whose pages this layer shows.
    std::vector<UIView*> Trees() const {
        std::vector<UIView*> trees;
        if (std::shared_ptr<UIWindow> window = m_window.lock()) {
            for (const std::shared_ptr<UIView>& tree : window->subviews()) {
                if (!UIScreenWindow::HasOwnWindow(*tree)) {
                    trees.push_back(tree.get());
                }
            }
        }
        return trees;
    }

    UIScrollView* ScrollViewAt(const CGPoint& point, CGPoint* local) override {
        CGPoint inner;
        const std::shared_ptr<UIView> view = TopViewAt(point, &inner);
        return view != nullptr ? view->ScrollViewAt(inner, local) : nullptr;
    }

private:
    // The topmost of the window's views under `point` that takes touches (it has the touch, as within a
    // view), and the point in its own points; null when none lies there. Held, so a tap that removes it
    // from the window leaves it sound.
    std::shared_ptr<UIView> TopViewAt(const CGPoint& point, CGPoint* local) const {
        std::shared_ptr<UIWindow> window = m_window.lock();
        if (!window || !window->userInteractionEnabled()) {
            return nullptr;
        }
        const CGPoint inWindow{point.x + m_area.GetMinX(), point.y + m_area.GetMinY()};
        const std::vector<std::shared_ptr<UIView>>& subviews = window->subviews();
        for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
            if (UIScreenWindow::HasOwnWindow(**it) || !(*it)->TakesTouches()) {
                continue;
            }
            if (const std::optional<CGPoint> inView = (*it)->PointFromSuperview(inWindow)) {
                *local = *inView;
                return *it;
            }
        }
        return nullptr;
    }

    std::weak_ptr<UIWindow> m_window;
    CGRect m_area;
};

// The window's layer stacks where the topmost of the views it paints lies among the window's subviews: a
// tree with a layer of its own added later (a controller presented) lies over them, one added before them
// (a controller presented before an alert came) under them.
UIScreenWindow::StackPlace WindowStackPlace(const UIWindow& window) {
    std::size_t rank = 0;
    const std::vector<std::shared_ptr<UIView>>& subviews = window.subviews();
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        if (IsVisible(*subviews[i])) {
            rank = i;
        }
    }
    return {window.windowLevel(), window.listedSerial(), rank};
}

UIWindowScreen*& ScreenSlot() {
    static UIWindowScreen* screen = nullptr;
    return screen;
}

} // namespace

struct UIWindowScreen::Shown {
    std::weak_ptr<UIWindow> window;
    std::shared_ptr<UIView> view;
    std::unique_ptr<UIScreenWindow> desktop;
    // The part shown, on the screen, and where the window was shown then.
    CGRect area;
    CGPoint origin;
};

UIWindowScreen& UIWindowScreen::GetInstance() {
    UIWindowScreen*& screen = ScreenSlot();
    if (screen == nullptr) {
        screen = new UIWindowScreen();
    }
    return *screen;
}

void UIWindowScreen::ResetInstance() {
    delete ScreenSlot();
    ScreenSlot() = nullptr;
}

void UIWindowScreen::Sync() {
    std::map<const UIWindow*, std::shared_ptr<Shown>> kept;
    // The layers stack by the windows' levels and listing (UIScreenWindow::ShownWindows).
    for (const std::shared_ptr<UIWindow>& window : UIApplication::GetInstance().GetWindows()) {
        if (window->isHidden() || window->windowLevel() < kUIWindowLevelNormal) {
            continue;
        }
        window->layoutIfNeeded();
        // A window sliding (its own frame animating) takes its desktop window along.
        const CGPoint origin = window->presentationFrame().origin;
        const CGRect area = ScreenArea(CoveredArea(*window), origin);
        if (area.size.width <= 0.0) {
            continue;
        }
        std::shared_ptr<Shown> shown;
        if (auto it = m_shown.find(window.get());
            it != m_shown.end() && it->second->window.lock() == window) {
            shown = it->second;
        } else {
            shown = std::make_shared<Shown>();
            shown->window = window;
            shown->view = std::make_shared<WindowAreaView>(window);
        }
        if (!shown->desktop || area != shown->area || origin != shown->origin) {
            shown->area = area;
            shown->origin = origin;
            static_cast<WindowAreaView&>(*shown->view)
                .Place(area, {area.GetMinX() - origin.x, area.GetMinY() - origin.y});
            if (!shown->desktop) {
                shown->desktop = std::make_unique<UIScreenWindow>(shown->view);
                shown->desktop->SetOverlayTrees([area = std::weak_ptr<UIView>(shown->view)] {
                    const std::shared_ptr<UIView> view = area.lock();
                    return view ? static_cast<const WindowAreaView&>(*view).Trees() : std::vector<UIView*>{};
                });
                shown->desktop->SetStackPlace([weak = std::weak_ptr<UIWindow>(window)] {
                    const std::shared_ptr<UIWindow> window = weak.lock();
                    return window ? WindowStackPlace(*window) : UIScreenWindow::StackPlace{};
                });
                shown->desktop->Show();
            } else {
                shown->desktop->Redraw();
            }
        }
        kept[window.get()] = shown;
    }
    // The windows no longer up leave the screen as their records go; their pages go off with the next
    // placing below.
    m_shown = std::move(kept);
    // Every layer, these and the trees with layers of their own (presented controllers, pages), is painted
    // again when its tree changed, so what slides or fades moves frame by frame, and every page is placed
    // where its layer shows it.
    UIScreenWindow::SyncShown();
}

UIScreenWindow* UIWindowScreen::GetScreenWindow(const UIWindow& window) const {
    auto it = m_shown.find(&window);
    return it != m_shown.end() ? it->second->desktop.get() : nullptr;
}

CGRect UIWindowScreen::CoveredArea(const UIWindow& window) {
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;
    for (const std::shared_ptr<UIView>& view : window.subviews()) {
        if (!IsVisible(*view)) {
            continue;
        }
        for (const CGRect& frame : {view->frame(), view->presentationFrame()}) {
            if (frame.size.width <= 0.0 || frame.size.height <= 0.0) {
                continue;
            }
            left = any ? std::min(left, frame.GetMinX()) : frame.GetMinX();
            top = any ? std::min(top, frame.GetMinY()) : frame.GetMinY();
            right = any ? std::max(right, frame.GetMaxX()) : frame.GetMaxX();
            bottom = any ? std::max(bottom, frame.GetMaxY()) : frame.GetMaxY();
            any = true;
        }
    }
    const CGRect& bounds = window.bounds();
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, bounds.size.width);
    bottom = std::min(bottom, bounds.size.height);
    if (!any || right <= left || bottom <= top) {
        return {};
    }
    return {std::floor(left), std::floor(top), std::ceil(right) - std::floor(left),
            std::ceil(bottom) - std::floor(top)};
}

CGRect UIWindowScreen::ScreenArea(const CGRect& covered, const CGPoint& origin) {
    const CGRect screen = UIApplication::GetInstance().GetScreenBounds();
    // The part's picture lies on the window's pixels, so that it shows as sharp as it was painted: at a
    // scale of pixels between points a whole point is not a whole pixel.
    const double scale = UIScreenWindow::PaintScale();
    const auto down = [scale](double v) { return std::floor(v * scale + 1e-6) / scale; };
    const auto up = [scale](double v) { return std::ceil(v * scale - 1e-6) / scale; };
    const double left = std::max(down(covered.GetMinX() + origin.x), screen.GetMinX());
    const double top = std::max(down(covered.GetMinY() + origin.y), screen.GetMinY());
    const double right = std::min(up(covered.GetMaxX() + origin.x), screen.GetMaxX());
    const double bottom = std::min(up(covered.GetMaxY() + origin.y), screen.GetMaxY());
    if (covered.size.width <= 0.0 || right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

} // namespace Platform
