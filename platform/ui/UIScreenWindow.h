#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {

class UIView;

// A borderless desktop window that shows a view tree's picture over the game window, at the view's frame
// from the host origin (the game window's position), and hands presses to the tree: one that lifts where it
// began is a tap, one that moves further than kDragThreshold points drags the scroll view under where it
// began (with none there, it taps where it lifts: the button released on fires), two touches (or the wheel
// with the control key) pinch the zooming view under them, and the wheel alone scrolls the view under it. The
// view layer keeps no change marks, so the picture is painted again kRefreshInterval apart while shown.
// Without a display nothing is shown, but the picture is still painted. A turn of the timer paints only when
// the tree's signature changed. Main thread; GTK's context is turned by the shell's UI events (or the web
// layer's pumps in tests).
class UIScreenWindow {
public:
    static constexpr unsigned kRefreshIntervalMs = 50;

    explicit UIScreenWindow(std::shared_ptr<UIView> view);
    ~UIScreenWindow();
    UIScreenWindow(const UIScreenWindow&) = delete;
    UIScreenWindow& operator=(const UIScreenWindow&) = delete;

    // Paints, places and maps the window (above the desktop windows shown before it).
    void Show();
    void Hide();
    bool IsShown() const { return m_shown; }
    // Paints the tree now and asks the window to show the new picture.
    void Redraw();
    // The picture painted last; none before the first paint.
    const std::optional<UIImage>& GetPicture() const { return m_picture; }
    // The tree's signature (UIViewPainter::Signature) when that picture was painted.
    std::uint64_t GetPaintedSignature() const { return m_signature; }
    // Where the window was put on the desktop last (the host origin plus the view's frame, whole units);
    // empty before it was first placed or without a display.
    CGRect GetDesktopFrame() const;
    // A click at a point of the window (the view's points): a tap on the tree. False when nothing took it.
    bool Click(double x, double y);
    // A press that moves and lifts, at points of the window (the view's points). Press is false while the
    // window is not shown; Release is true when the press tapped something or dragged.
    static constexpr double kDragThreshold = 8.0;
    bool Press(double x, double y);
    void MoveTo(double x, double y);
    bool Release(double x, double y);
    // A pinch about a point of the window by `factor` (above 1 spreads): the zooming view under it zooms.
    // False when there is none.
    bool Pinch(double x, double y, double factor);
    // A wheel turn at a point of the window by (dx, dy) points of content: a short drag of the scroll view
    // under it (a paging one flips a page for a notch or more). False when there is none.
    bool Scroll(double x, double y, double dx, double dy);

    // The tree is shown by a desktop window of its own now (so a window's screen leaves it out).
    static bool HasOwnWindow(const UIView& view);
    // One frame of the desktop loop for every window shown: the layouts asked for are made and a tree whose
    // picture changed (an animation under way) is painted again and its window placed where it is shown.
    static void SyncShown();

    // The game window's position on the desktop; the windows shown move along.
    static void SetHostOrigin(double x, double y);

    // Runs after every paint of the tree: native views that ride on the picture follow it from there.
    void SetPaintListener(std::function<void()> listener);

private:
    struct Native;

    // Lays the tree out and paints it again when its picture changed.
    void Refresh();
    // Puts the desktop window at the view's frame as shown (presentationFrame) from the host origin; unless
    // `always`, only when that place changed.
    void Place(bool always);

    // The press under way, if any: where it began and was last, and the scroll view it drags once it moved.
    struct Touch {
        CGPoint start;
        CGPoint last;
        bool moved = false;
        std::weak_ptr<UIView> dragged;
    };

    // The scroll view a touch at `point` would drag, the point in its own points.
    class UIScrollView* ScrollViewAt(const CGPoint& point, CGPoint* local) const;
    void EndDrag();

    std::shared_ptr<UIView> m_view;
    std::unique_ptr<Native> m_native;
    std::optional<Touch> m_touch;
    std::optional<UIImage> m_picture;
    std::uint64_t m_signature = 0;
    bool m_shown = false;
    std::function<void()> m_paintListener;
};

} // namespace Platform
