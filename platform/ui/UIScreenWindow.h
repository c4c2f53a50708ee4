#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIViewPainter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {

class UIView;

// One view tree shown over the game: while shown, its picture is a layer of the game window's screen,
// composed over the game's own frame where the tree is presented (UIScreenCompositor), stacked as the
// platform stacks its windows (StackPlace): by the level of the window the tree is in, then by the order
// its windows were listed in, then by where the tree lies among the window's subviews, then by the order
// the layers were shown in; the web pages in it ride where it shows them. The shell hands it the touches that
// land on its views: a press that lifts where it began (or moved no further than kDragThreshold points) taps
// the view under it; one that moves further drags the scroll view under where it began, or, with none
// there, still fires the control it began on when it lifts on or near it (kControlMargin points around its
// bounds) and not on another control; two touches (or the wheel with the control key) pinch the zooming view
// under them, and the wheel alone scrolls the view under it. The desktop loop paints the picture again each
// frame the tree's signature changed (SyncShown), and only what changed: a view that moves on its own
// (UIViewPainter::MovesOnItsOwn) has a picture of its own, painted once, which the screen moves, stretches,
// turns and fades as the view is presented, the layer's pictures painted without it. Main thread.
class UIScreenWindow {
public:
    static constexpr double kDragThreshold = 8.0;
    static constexpr double kControlMargin = 70.0;
    // How far one notch of the wheel scrolls, in points.
    static constexpr double kWheelPoints = 40.0;

    // Where a layer stacks: the window level, the window's listing (UIWindow::listedSerial), the place
    // among the window's subviews.
    struct StackPlace {
        double level = 0.0;
        std::uint64_t window = 0;
        std::size_t rank = 0;
    };

    explicit UIScreenWindow(std::shared_ptr<UIView> view);
    ~UIScreenWindow();
    UIScreenWindow(const UIScreenWindow&) = delete;
    UIScreenWindow& operator=(const UIScreenWindow&) = delete;

    // Paints the tree and puts it on the screen, above the layers shown before in its place (a layer shown
    // again rises to the top of it).
    void Show();
    void Hide();
    bool IsShown() const { return m_shown; }
    // Paints the tree now, at PaintScale().
    void Redraw();
    // The picture of the whole tree as the screen shows it (UIViewPainter::Render); none before the first
    // paint. With views that move on their own it is painted when asked for.
    const std::optional<UIImage>& GetPicture() const;
    // The pixels a point of the layer's pictures.
    double GetPictureScale() const { return m_pictureScale; }
    // The tree's signature (UIViewPainter::Signature) when the layer's pictures were last brought up to date.
    std::uint64_t GetPaintedSignature() const { return m_signature; }
    // Counts the turns that painted a picture of the layer (its own or a moving view's).
    std::uint64_t GetPaintCount() const { return m_paints; }

    // One picture the screen composes of the layer, as it is shown now.
    struct Part {
        const UIImage* picture = nullptr;
        // New for every picture painted, so a copy of it (a texture) knows when it is stale.
        std::uint64_t serial = 0;
        // Its pixels to the points of the game's window.
        CGAffineTransform toScreen;
        double alpha = 1.0;
        // What clips it, in the points of the game's window.
        std::vector<UIViewPainter::ClipShape> clips;
        // A moving view's picture.
        bool moving = false;
        // Where it may show however it moves: the box of its clips, else where it is shown now; the
        // game window's points.
        CGRect reach;
    };
    // The layer's pictures, lowest first, where they are shown now.
    std::vector<Part> GetParts() const;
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

    // The pixels a point the layers are painted at: the main screen's scale (ScreenFacts), so that what
    // they show is as sharp as the game's window's pixels.
    static double PaintScale();
    // The tree is shown by a layer of its own now (so a window's screen leaves it out).
    static bool HasOwnWindow(const UIView& view);
    // The layers shown, lowest first, as they stack now.
    static std::vector<UIScreenWindow*> ShownWindows();
    // The topmost layer that takes a touch at `point` of the game's window; null: the game's own.
    static UIScreenWindow* WindowForTouchAt(const CGPoint& point);
    // Whether the layer is still shown (a pointer kept across events may have gone).
    static bool IsShownWindow(const UIScreenWindow* window);
    // Expires when the layer goes: a caller that keeps the layer across events, or calls it where what it
    // calls may free it (a tap that closes the layer's window), tells a layer gone from one shown again at
    // the same address.
    std::weak_ptr<const void> GetLife() const { return m_life; }
    // One frame of the desktop loop for every layer shown: the layouts asked for are made, a tree whose
    // picture changed (an animation under way) is painted again, and the web pages of every layer are placed
    // where the screen shows them, stacked as the layers are, over the game's own pages (WebViewRegistry),
    // which lie under every layer.
    static void SyncShown();

    // The trees whose web pages the layer holds, where its tree stands for others (a window's views); by
    // default its own tree.
    void SetOverlayTrees(std::function<std::vector<UIView*>()> trees);
    // Where the layer stacks, where its tree stands for others (a window's views); by default that of its
    // tree: in a window, the window's level and listing and the place of the tree's branch among the
    // window's subviews; in none, the normal level, in the order the layer was shown.
    void SetStackPlace(std::function<StackPlace()> place);
    StackPlace GetStackPlace() const;

private:
    // Lays the tree out and paints it again when its picture changed (or the screen's scale did).
    void Refresh();
    // Paints what changed of the layer's pictures (all of them with `everything`).
    void Paint(const UIViewPainter::SplitSignature& split, bool everything);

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
    // Ends the drag under way; false when what the drag's end called freed the layer.
    bool EndDrag();
    // A press that moved without dragging, lifted at `point`: the control it began on fires when `point`
    // is on or near it and on no other control.
    bool ReleaseOnControl(const std::shared_ptr<UIView>& tree, const Touch& touch, const CGPoint& point);

    // A view moving on its own: its picture, and where its superview put it when the layer was painted.
    struct Moving {
        std::weak_ptr<const UIView> view;
        const UIView* key = nullptr;
        std::optional<UIViewPainter::Sprite> sprite;
        std::uint64_t serial = 0;
        std::uint64_t signature = 0;
        CGAffineTransform toDevice;
        double alpha = 1.0;
        std::vector<UIViewPainter::ClipShape> clips;
    };
    // The layer's pictures in the order painted: a picture of the tree's bounds (`stills`) or a moving view.
    struct Slot {
        bool moving = false;
        std::size_t index = 0;
    };

    std::shared_ptr<UIView> m_view;
    std::optional<Touch> m_touch;
    // Without moving views: the one picture; with them, the whole tree painted when asked for.
    mutable std::optional<UIImage> m_picture;
    mutable bool m_pictureCurrent = false;
    std::uint64_t m_pictureSerial = 0;
    std::vector<std::pair<UIImage, std::uint64_t>> m_stills;
    std::vector<Moving> m_moving;
    std::vector<Slot> m_slots;
    // The layer is the one picture m_picture (no view of it moves on its own).
    bool m_single = false;
    // The pictures hold a motion (UIViewPainter::Parts::picturesMove).
    bool m_picturesMove = false;
    std::uint64_t m_stillSignature = 0;
    std::uint64_t m_signature = 0;
    std::uint64_t m_paints = 0;
    double m_pictureScale = 1.0;
    bool m_shown = false;
    // When it was last shown (NextShowingSerial).
    std::uint64_t m_showSerial = 0;
    std::function<std::vector<UIView*>()> m_overlayTrees;
    std::function<StackPlace()> m_stackPlace;
    // Lives as long as the layer (GetLife). Every path that calls out of the layer (a tap, a drag's end,
    // a layout, a scroll view's delegate) may close the window it shows and free the layer: it holds the
    // tree and checks this again before it touches the layer.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace Platform
