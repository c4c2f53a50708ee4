#include "platform/ui/UIScreenWindow.h"

#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/ui/UIZoomingScrollView.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace Platform {

namespace {

// How far one notch of the wheel scrolls, in points.
constexpr double kWheelPoints = 40.0;

struct ScreenWindowHost {
    double x = 0.0;
    double y = 0.0;
    int toolkit = 0; // 0 unknown, 1 up, 2 no display
};

ScreenWindowHost& ScreenWindowHostState() {
    static ScreenWindowHost host;
    return host;
}

bool ScreenWindowToolkit() {
    ScreenWindowHost& host = ScreenWindowHostState();
    if (host.toolkit == 0) {
        host.toolkit = gtk_init_check(nullptr, nullptr) ? 1 : 2;
    }
    return host.toolkit == 1;
}

} // namespace

struct UIScreenWindow::Native {
    UIScreenWindow* owner = nullptr;
    GtkWidget* window = nullptr;
    GtkWidget* area = nullptr;
    guint timer = 0;
    // Where the window was put last, on the desktop: it moves only when that changes.
    int placed[4] = {0, 0, 0, 0};

    static gboolean Draw(GtkWidget*, cairo_t* cr, gpointer data) {
        auto* native = static_cast<Native*>(data);
        const std::optional<UIImage>& picture = native->owner->m_picture;
        if (!picture) {
            return FALSE;
        }
        const int width = picture->GetWidth();
        const int height = picture->GetHeight();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        unsigned char* data_ = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const std::vector<std::uint8_t>& rgba = picture->GetPixels();
        // Cairo keeps premultiplied native-endian ARGB words.
        for (int y = 0; y < height; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data_ + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                const unsigned a = p[3];
                const auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
                row[x] = (a << 24) | (pre(p[0]) << 16) | (pre(p[1]) << 8) | pre(p[2]);
            }
        }
        cairo_surface_mark_dirty(surface);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_surface_destroy(surface);
        return TRUE;
    }

    // The touches on the screen now (by sequence) and the distance between the two of a pinch.
    std::map<const GdkEventSequence*, CGPoint> touches;
    double pinchSpan = 0.0;

    static bool Emulated(GdkEvent* event) {
        // Touches arrive as touch events of their own; their pointer copies would press twice.
        return gdk_event_get_pointer_emulated(event) != FALSE;
    }

    static gboolean Pressed(GtkWidget*, GdkEventButton* event, gpointer data) {
        if (event->button == 1 && event->type == GDK_BUTTON_PRESS &&
            !Emulated(reinterpret_cast<GdkEvent*>(event))) {
            static_cast<Native*>(data)->owner->Press(event->x, event->y);
        }
        return TRUE;
    }

    static gboolean Released(GtkWidget*, GdkEventButton* event, gpointer data) {
        if (event->button == 1 && !Emulated(reinterpret_cast<GdkEvent*>(event))) {
            static_cast<Native*>(data)->owner->Release(event->x, event->y);
        }
        return TRUE;
    }

    static gboolean Moved(GtkWidget*, GdkEventMotion* event, gpointer data) {
        if ((event->state & GDK_BUTTON1_MASK) != 0 && !Emulated(reinterpret_cast<GdkEvent*>(event))) {
            static_cast<Native*>(data)->owner->MoveTo(event->x, event->y);
        }
        return TRUE;
    }

    static gboolean Scrolled(GtkWidget*, GdkEventScroll* event, gpointer data) {
        UIScreenWindow* owner = static_cast<Native*>(data)->owner;
        double dx = 0.0;
        double dy = 0.0;
        switch (event->direction) {
        case GDK_SCROLL_UP:
            dy = -1.0;
            break;
        case GDK_SCROLL_DOWN:
            dy = 1.0;
            break;
        case GDK_SCROLL_LEFT:
            dx = -1.0;
            break;
        case GDK_SCROLL_RIGHT:
            dx = 1.0;
            break;
        case GDK_SCROLL_SMOOTH:
            gdk_event_get_scroll_deltas(reinterpret_cast<GdkEvent*>(event), &dx, &dy);
            break;
        }
        if ((event->state & GDK_CONTROL_MASK) != 0) {
            // Turning up spreads: each notch a tenth larger.
            owner->Pinch(event->x, event->y, std::pow(1.1, -dy));
        } else {
            owner->Scroll(event->x, event->y, dx * kWheelPoints, dy * kWheelPoints);
        }
        return TRUE;
    }

    static gboolean Touched(GtkWidget*, GdkEventTouch* event, gpointer data) {
        auto* native = static_cast<Native*>(data);
        UIScreenWindow* owner = native->owner;
        const CGPoint at{event->x, event->y};
        // The first two touches: how far apart they are and their middle.
        const auto first = [native] { return native->touches.begin()->second; };
        const auto second = [native] { return std::next(native->touches.begin())->second; };
        const auto span = [&] { return std::hypot(first().x - second().x, first().y - second().y); };
        switch (event->type) {
        case GDK_TOUCH_BEGIN:
            native->touches[event->sequence] = at;
            if (native->touches.size() == 1) {
                owner->Press(at.x, at.y);
            } else if (native->touches.size() == 2) {
                // A second finger turns the drag into a pinch.
                owner->EndDrag();
                owner->m_touch.reset();
                native->pinchSpan = span();
            }
            break;
        case GDK_TOUCH_UPDATE:
            if (native->touches.count(event->sequence) == 0) {
                break;
            }
            native->touches[event->sequence] = at;
            if (native->touches.size() == 1) {
                owner->MoveTo(at.x, at.y);
            } else if (native->touches.size() == 2) {
                const double now = span();
                if (native->pinchSpan > 0.0 && now > 0.0) {
                    owner->Pinch((first().x + second().x) / 2.0, (first().y + second().y) / 2.0,
                                 now / native->pinchSpan);
                }
                native->pinchSpan = now;
            }
            break;
        case GDK_TOUCH_END:
        case GDK_TOUCH_CANCEL:
            if (native->touches.size() == 1 && native->touches.count(event->sequence) != 0) {
                owner->Release(at.x, at.y);
            }
            native->touches.erase(event->sequence);
            break;
        default:
            break;
        }
        return TRUE;
    }

    static gboolean Tick(gpointer data) {
        static_cast<Native*>(data)->owner->Refresh();
        return G_SOURCE_CONTINUE;
    }
};

UIScreenWindow::UIScreenWindow(std::shared_ptr<UIView> view)
    : m_view(std::move(view)), m_native(std::make_unique<Native>()) {
    m_native->owner = this;
    if (!ScreenWindowToolkit()) {
        return;
    }
    m_native->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_decorated(GTK_WINDOW(m_native->window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_native->window), TRUE);
    m_native->area = gtk_drawing_area_new();
    gtk_widget_add_events(m_native->area, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                              GDK_BUTTON1_MOTION_MASK | GDK_SCROLL_MASK | GDK_TOUCH_MASK);
    gtk_container_add(GTK_CONTAINER(m_native->window), m_native->area);
    g_signal_connect(m_native->area, "draw", G_CALLBACK(Native::Draw), m_native.get());
    g_signal_connect(m_native->area, "button-press-event", G_CALLBACK(Native::Pressed), m_native.get());
    g_signal_connect(m_native->area, "button-release-event", G_CALLBACK(Native::Released), m_native.get());
    g_signal_connect(m_native->area, "motion-notify-event", G_CALLBACK(Native::Moved), m_native.get());
    g_signal_connect(m_native->area, "scroll-event", G_CALLBACK(Native::Scrolled), m_native.get());
    g_signal_connect(m_native->area, "touch-event", G_CALLBACK(Native::Touched), m_native.get());
}

namespace {

// The windows shown now (each a tree's own desktop window), which follow the game window when it moves.
std::vector<UIScreenWindow*>& ShownScreenWindows() {
    static auto* windows = new std::vector<UIScreenWindow*>();
    return *windows;
}

} // namespace

bool UIScreenWindow::HasOwnWindow(const UIView& view) {
    const auto& windows = ShownScreenWindows();
    return std::any_of(windows.begin(), windows.end(),
                       [&view](const UIScreenWindow* window) { return window->m_view.get() == &view; });
}

UIScreenWindow::~UIScreenWindow() {
    Hide();
    if (m_native->window != nullptr) {
        g_signal_handlers_disconnect_by_data(m_native->area, m_native.get());
        gtk_widget_destroy(m_native->window);
    }
}

void UIScreenWindow::Refresh() {
    if (m_view == nullptr) {
        return;
    }
    // Layouts asked for since the last turn are made before the picture is compared, as a display pass
    // would.
    m_view->layoutIfNeeded();
    if (UIViewPainter::Signature(*m_view) != m_signature) {
        Redraw();
    }
}

void UIScreenWindow::SyncShown() {
    // A paint may show or hide windows: the ones shown at the start, while they still are.
    const std::vector<UIScreenWindow*> shown = ShownScreenWindows();
    for (UIScreenWindow* window : shown) {
        const auto& now = ShownScreenWindows();
        if (std::find(now.begin(), now.end(), window) != now.end()) {
            window->Refresh();
        }
    }
}

void UIScreenWindow::Show() {
    if (!m_shown && m_view != nullptr) {
        ShownScreenWindows().push_back(this);
    }
    m_shown = true;
    Redraw();
    if (m_native->window == nullptr || m_view == nullptr) {
        return;
    }
    Place(true);
    gtk_widget_show_all(m_native->window);
    if (m_native->timer == 0) {
        m_native->timer = g_timeout_add(kRefreshIntervalMs, Native::Tick, m_native.get());
    }
}

void UIScreenWindow::Place(bool always) {
    if (m_native->window == nullptr || m_view == nullptr) {
        return;
    }
    // Where the tree is shown now: a tree sliding takes its window along.
    const CGRect frame = m_view->presentationFrame();
    const int place[4] = {static_cast<int>(ScreenWindowHostState().x + frame.origin.x),
                          static_cast<int>(ScreenWindowHostState().y + frame.origin.y),
                          std::max(1, static_cast<int>(frame.size.width)),
                          std::max(1, static_cast<int>(frame.size.height))};
    if (!always && std::equal(place, place + 4, m_native->placed)) {
        return;
    }
    std::copy(place, place + 4, m_native->placed);
    gtk_widget_set_size_request(m_native->area, place[2], place[3]);
    gtk_window_resize(GTK_WINDOW(m_native->window), place[2], place[3]);
    gtk_window_move(GTK_WINDOW(m_native->window), place[0], place[1]);
}

CGRect UIScreenWindow::GetDesktopFrame() const {
    const int* place = m_native->placed;
    return {static_cast<double>(place[0]), static_cast<double>(place[1]), static_cast<double>(place[2]),
            static_cast<double>(place[3])};
}

void UIScreenWindow::Hide() {
    if (m_shown) {
        std::erase(ShownScreenWindows(), this);
    }
    m_shown = false;
    if (m_native->timer != 0) {
        g_source_remove(m_native->timer);
        m_native->timer = 0;
    }
    if (m_native->window != nullptr) {
        gtk_widget_hide(m_native->window);
    }
}

void UIScreenWindow::Redraw() {
    if (m_view == nullptr) {
        return;
    }
    m_view->layoutIfNeeded();
    m_signature = UIViewPainter::Signature(*m_view);
    m_picture = UIViewPainter::Render(*m_view);
    if (m_native->area != nullptr) {
        // A tree that moved or changed size (the screen was resized) takes its window along.
        if (m_shown) {
            Place(false);
        }
        gtk_widget_queue_draw(m_native->area);
    }
    if (m_paintListener) {
        m_paintListener();
    }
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
    m_touch = Touch{{x, y}, {x, y}, false, {}};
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
    if (!touch.moved) {
        m_view->layoutIfNeeded();
        taken = m_view->TapAt(touch.start);
    } else if (!taken) {
        // Nothing to drag under the press: the button it lifts over takes it.
        m_view->layoutIfNeeded();
        taken = m_view->TapAt({x, y});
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

void UIScreenWindow::SetHostOrigin(double x, double y) {
    ScreenWindowHostState().x = x;
    ScreenWindowHostState().y = y;
    for (UIScreenWindow* window : ShownScreenWindows()) {
        window->Place(false);
    }
}

void UIScreenWindow::SetPaintListener(std::function<void()> listener) {
    m_paintListener = std::move(listener);
}

} // namespace Platform
