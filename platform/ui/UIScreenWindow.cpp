#include "platform/ui/UIScreenWindow.h"

#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIOverlayPlacer.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIZoomingScrollView.h"
#include "platform/ui/WebViewRegistry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Platform {

namespace {

struct ScreenWindowState {
    // The layers shown now, lowest first.
    std::vector<UIScreenWindow*> shown;
    // The web pages of every layer, placed as the layers stack.
    UIOverlayPlacer overlays;
};

ScreenWindowState& ScreenWindows() {
    static auto* state = new ScreenWindowState();
    return *state;
}

} // namespace

UIScreenWindow::UIScreenWindow(std::shared_ptr<UIView> view) : m_view(std::move(view)) {}

UIScreenWindow::~UIScreenWindow() {
    Hide();
}

bool UIScreenWindow::HasOwnWindow(const UIView& view) {
    const auto& windows = ScreenWindows().shown;
    return std::any_of(windows.begin(), windows.end(),
                       [&view](const UIScreenWindow* window) { return window->m_view.get() == &view; });
}

std::vector<UIScreenWindow*> UIScreenWindow::ShownWindows() {
    return ScreenWindows().shown;
}

bool UIScreenWindow::IsShownWindow(const UIScreenWindow* window) {
    const auto& windows = ScreenWindows().shown;
    return window != nullptr && std::find(windows.begin(), windows.end(), window) != windows.end();
}

UIScreenWindow* UIScreenWindow::WindowForTouchAt(const CGPoint& point) {
    const auto& windows = ScreenWindows().shown;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const CGRect frame = (*it)->GetScreenFrame();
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
    m_view->layoutIfNeeded();
    return m_view->TakesTouchAt(point);
}

void UIScreenWindow::Refresh() {
    if (m_view == nullptr) {
        return;
    }
    // Layouts asked for since the last frame are made before the picture is compared, as a display pass
    // would.
    m_view->layoutIfNeeded();
    if (UIViewPainter::Signature(*m_view) != m_signature) {
        Redraw();
    }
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
    std::vector<UIOverlayPlacer::Layer> layers(1);
    layers.front().trees = {&WebViewRegistry::GetInstance().GetGameView()};
    layers.front().frame = screen;
    for (UIScreenWindow* window : state.shown) {
        if (window->m_view == nullptr || !window->m_picture) {
            continue;
        }
        UIOverlayPlacer::Layer layer;
        layer.painted = window->m_view.get();
        layer.trees =
            window->m_overlayTrees ? window->m_overlayTrees() : std::vector<UIView*>{window->m_view.get()};
        layer.frame = window->GetScreenFrame();
        layer.picture = &*window->m_picture;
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
    std::erase(shown, this);
    shown.push_back(this);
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
    m_view->layoutIfNeeded();
    m_signature = UIViewPainter::Signature(*m_view);
    m_picture = UIViewPainter::Render(*m_view);
    ++m_paints;
}

bool UIScreenWindow::Click(double x, double y) {
    return Press(x, y) && Release(x, y);
}

bool UIScreenWindow::Press(double x, double y) {
    if (m_view == nullptr || !m_shown) {
        return false;
    }
    EndDrag();
    m_view->layoutIfNeeded();
    m_touch = Touch{{x, y}, {x, y}, false, {}, {}};
    if (UIView* target = m_view->TapTargetAt({x, y})) {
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
    Touch& touch = *m_touch;
    if (!touch.moved) {
        if (std::hypot(x - touch.start.x, y - touch.start.y) <= kDragThreshold) {
            return;
        }
        touch.moved = true;
        if (UIScrollView* scroll = ScrollViewAt(touch.start, nullptr)) {
            touch.dragged = scroll->weak_from_this();
            scroll->BeginDragging();
        }
        // The drag moves the content from where the press began.
        touch.last = touch.start;
    }
    if (const std::shared_ptr<UIView> dragged = touch.dragged.lock()) {
        static_cast<UIScrollView&>(*dragged).DragBy(touch.last.x - x, touch.last.y - y);
    }
    touch.last = {x, y};
    Redraw();
}

void UIScreenWindow::EndDrag() {
    if (!m_touch) {
        return;
    }
    if (const std::shared_ptr<UIView> dragged = m_touch->dragged.lock()) {
        static_cast<UIScrollView&>(*dragged).EndDragging();
    }
    m_touch->dragged.reset();
}

void UIScreenWindow::CancelPress() {
    EndDrag();
    m_touch.reset();
}

bool UIScreenWindow::ReleaseOnControl(const Touch& touch, const CGPoint& point) {
    const std::shared_ptr<UIView> target = touch.target.lock();
    if (target == nullptr || !target->IsControl()) {
        // A tap recogniser sees no tap once the touch moved.
        return false;
    }
    // Where the control is shown, in the window's points.
    const CGRect onScreen = target->PresentedFrameOnScreen();
    const CGRect frame = GetScreenFrame();
    const CGRect bounds = onScreen.Offset(-frame.origin.x, -frame.origin.y);
    if (!bounds.Inset(-kControlMargin, -kControlMargin).Contains(point)) {
        return false;
    }
    // Lifted over another control, it is that one's, and neither fires.
    if (UIView* over = m_view->TapTargetAt(point);
        over != nullptr && over != target.get() && over->IsControl()) {
        return false;
    }
    if (const auto* bar = dynamic_cast<const UIToolbar*>(target.get())) {
        const CGPoint start{touch.start.x - bounds.origin.x, touch.start.y - bounds.origin.y};
        const CGPoint end{point.x - bounds.origin.x, point.y - bounds.origin.y};
        if (bar->ItemIndexAt(start) != bar->ItemIndexAt(end) && bar->ItemIndexAt(end) >= 0) {
            return false;
        }
    }
    // The tree may have changed under the press: only the control still under its start takes it.
    if (m_view->TapTargetAt(touch.start) != target.get()) {
        return false;
    }
    return m_view->TapAt(touch.start);
}

bool UIScreenWindow::Release(double x, double y) {
    if (!m_touch || m_view == nullptr || !m_shown) {
        m_touch.reset();
        return false;
    }
    MoveTo(x, y);
    const Touch touch = *m_touch;
    EndDrag();
    m_touch.reset();
    bool taken = !touch.dragged.expired();
    m_view->layoutIfNeeded();
    if (!touch.moved) {
        taken = m_view->TapAt(touch.start);
    } else if (!taken) {
        taken = ReleaseOnControl(touch, {x, y});
    }
    Redraw();
    return taken;
}

bool UIScreenWindow::Pinch(double x, double y, double factor) {
    if (m_view == nullptr || !m_shown) {
        return false;
    }
    m_view->layoutIfNeeded();
    CGPoint local;
    auto* zooming = dynamic_cast<UIZoomingScrollView*>(ScrollViewAt({x, y}, &local));
    if (zooming == nullptr) {
        return false;
    }
    zooming->PinchBy(factor, local);
    Redraw();
    return true;
}

bool UIScreenWindow::Scroll(double x, double y, double dx, double dy) {
    if (m_view == nullptr || !m_shown || m_touch) {
        return false;
    }
    m_view->layoutIfNeeded();
    UIScrollView* scroll = ScrollViewAt({x, y}, nullptr);
    if (scroll == nullptr) {
        return false;
    }
    if (scroll->isPagingEnabled()) {
        // A turn of a notch or more flips a page; the view would settle back from less.
        const CGSize page = scroll->bounds().size;
        const auto flip = [](double by, double side) {
            return std::abs(by) < kWheelPoints ? 0.0 : std::copysign(side, by);
        };
        dx = flip(dx, page.width);
        dy = flip(dy, page.height);
    }
    scroll->BeginDragging();
    scroll->DragBy(dx, dy);
    scroll->EndDragging();
    Redraw();
    return true;
}

} // namespace Platform
