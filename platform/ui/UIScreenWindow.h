#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class UIView;

// One view tree shown over the game: while shown, its picture is a layer of the game window's screen,
// composed over the game's own frame where the tree is presented (UIScreenCompositor), above the layers
// shown before it; the web pages in it ride where it shows them. The shell hands it the touches that land
// on its views: a press that lifts where it began (or moved no further than kDragThreshold points) taps
// the view under it; one that moves further drags the scroll view under where it began, or, with none
// there, still fires the control it began on when it lifts on or near it (kControlMargin points around its
// bounds) and not on another control; two touches (or the wheel with the control key) pinch the zooming view
// under them, and the wheel alone scrolls the view under it. The desktop loop paints the picture again each
// frame the tree's signature changed (SyncShown). Main thread.
class UIScreenWindow {
public:
    static constexpr double kDragThreshold = 8.0;
    static constexpr double kControlMargin = 70.0;
    // How far one notch of the wheel scrolls, in points.
    static constexpr double kWheelPoints = 40.0;

    explicit UIScreenWindow(std::shared_ptr<UIView> view);
    ~UIScreenWindow();
    UIScreenWindow(const UIScreenWindow&) = delete;
    UIScreenWindow& operator=(const UIScreenWindow&) = delete;

    // Paints the tree and puts it on the screen, above the layers shown before (a layer shown again rises
    // to the top).
    void Show();
    void Hide();
    bool IsShown() const { return m_shown; }
    // Paints the tree now.
    void Redraw();
    // The picture painted last; none before the first paint.
    const std::optional<UIImage>& GetPicture() const { return m_picture; }
    // The tree's signature (UIViewPainter::Signature) when that picture was painted.
    std::uint64_t GetPaintedSignature() const { return m_signature; }
    // Counts the paints, so a copy of the picture (a texture) knows when it is stale.
    std::uint64_t GetPaintCount() const { return m_paints; }
    // Where the picture lies on the game's window (its points): the tree's frame as presented now, the
    // picture's top left corner at its origin.
    CGRect GetScreenFrame() const;
    // A click at a point of the window (the view's points): a tap on the tree. False when nothing took it.
    bool Click(double x, double y);
    // A press that moves and lifts, at points of the window (the view's points). Press is false while the
    // window is not shown; Release is true when the press tapped something or dragged.
    bool Press(double x, double y);
    void MoveTo(double x, double y);
    bool Release(double x, double y);
    // The press under way ends without a tap (the touch was cancelled).
    void CancelPress();
    // A pinch about a point of the window by `factor` (above 1 spreads): the zooming view under it zooms.
    // False when there is none.
    bool Pinch(double x, double y, double factor);
    // A wheel turn at a point of the window by (dx, dy) points of content: a short drag of the scroll view
    // under it (a paging one flips a page for a notch or more). False when there is none.
    bool Scroll(double x, double y, double dx, double dy);
    // A touch at `point` (the window's points) lands on one of the tree's views: a visible view that takes
    // touches lies under it.
    bool TakesTouchAt(const CGPoint& point) const;

    // The tree is shown by a layer of its own now (so a window's screen leaves it out).
    static bool HasOwnWindow(const UIView& view);
    // The layers shown, lowest first.
    static std::vector<UIScreenWindow*> ShownWindows();
    // The topmost layer that takes a touch at `point` of the game's window; null: the game's own.
    static UIScreenWindow* WindowForTouchAt(const CGPoint& point);
    // Whether the layer is still shown (a pointer kept across events may have gone).
    static bool IsShownWindow(const UIScreenWindow* window);
    // One frame of the desktop loop for every layer shown: the layouts asked for are made, a tree whose
    // picture changed (an animation under way) is painted again, and the web pages of every layer are placed
    // where the screen shows them, stacked as the layers are, over the game's own pages (WebViewRegistry),
    // which lie under every layer.
    static void SyncShown();

    // The trees whose web pages the layer holds, where its tree stands for others (a window's views); by
    // default its own tree.
    void SetOverlayTrees(std::function<std::vector<UIView*>()> trees);

private:
    // Lays the tree out and paints it again when its picture changed.
    void Refresh();

    // The press under way, if any: where it began and was last, the scroll view it drags once it moved, and
    // the view a tap at its start goes to.
    struct Touch {
        CGPoint start;
        CGPoint last;
        bool moved = false;
        std::weak_ptr<UIView> dragged;
        std::weak_ptr<UIView> target;
    };

    // The scroll view a touch at `point` would drag, the point in its own points.
    class UIScrollView* ScrollViewAt(const CGPoint& point, CGPoint* local) const;
    void EndDrag();
    // A press that moved without dragging, lifted at `point`: the control it began on fires when `point`
    // is on or near it and on no other control.
    bool ReleaseOnControl(const Touch& touch, const CGPoint& point);

    std::shared_ptr<UIView> m_view;
    std::optional<Touch> m_touch;
    std::optional<UIImage> m_picture;
    std::uint64_t m_signature = 0;
    std::uint64_t m_paints = 0;
    bool m_shown = false;
    std::function<std::vector<UIView*>()> m_overlayTrees;
};

} // namespace Platform
