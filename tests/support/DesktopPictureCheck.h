#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"
#include "tests/support/GameWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Platform {
class UIOverlayView;
class UIScreenWindow;
class UIScrollView;
class UIView;
class UIWindow;
} // namespace Platform

namespace TestSupport {

// One pixel of a picture (RGBA, 0 to 255); outside the picture a failure of the running test, and -1s.
struct PicturePixel {
    int r, g, b, a;
};
PicturePixel PixelAt(const Platform::UIImage& picture, int x, int y);

// The game's window the desktop loop draws in (null: none, the loop draws nothing). The checks read the
// display over it, and fail without one.
void UseGameWindow(GameWindow* window);

// The player's pointer as the shell takes it: a press, a move and a release at points of the game's window
// (the shell's own input path). Without one, the layer under the point is pressed directly.
struct PointerPath {
    std::function<void(double x, double y)> press;
    std::function<void(double x, double y)> move;
    std::function<void(double x, double y)> release;
};
void UsePointerPath(PointerPath path);
void PointerPress(double x, double y);
void PointerMove(double x, double y);
void PointerRelease(double x, double y);

// One turn of the desktop loop as the shell makes it every frame: the test clock moved on by `seconds`,
// the main queue drained, the windows synced to the desktop, the toolkit's events turned, and the game's
// frame drawn with the layers composed over it.
void DesktopFrame(double seconds = 1.0 / 60.0);
// The layers as the views stand now shown over the game's next frame, nothing else turned.
void ShowNow();

// Turns the toolkit's events (the test clock standing) until the desktop window's last picture was painted
// from the trees as they stand now (its signature is theirs), a window of its own repainting on its timer;
// false when it has not after a few seconds.
bool WaitForRepaint(const Platform::UIScreenWindow& screen, const Platform::UIView& tree);

// What one desktop window over the game shows: its desktop window, the view trees it paints (in order) and
// the place of the picture's top left corner in the trees' superview's points.
struct DesktopPicture {
    std::string name;
    Platform::UIScreenWindow* screen = nullptr;
    std::vector<std::shared_ptr<Platform::UIView>> trees;
    // Where the trees' model frames put the picture: its top left corner and its size in points.
    Platform::CGRect area;
    // Painted at its bounds by a desktop window of its own, which its frame places.
    bool ownWindow = false;
    // Where its model puts the desktop window, from the game window's top left corner: the window's frame
    // origin and the area (a tree of its own: its frame).
    Platform::CGRect desktop;
};

// The application's windows that are up, as the window screen shows them (the trees with a desktop window
// of their own left out), each with the area its visible views' model frames cover.
std::vector<DesktopPicture> ApplicationPictures();
// A tree shown by a desktop window of its own (a presented page): painted at its bounds.
DesktopPicture OwnWindowPicture(const std::string& name, Platform::UIScreenWindow* screen,
                                std::shared_ptr<Platform::UIView> view);

// What one window of the application shows as the window screen paints it (its trees with a desktop window
// of their own left out); no trees when nothing of it is up.
DesktopPicture WindowPicture(const Platform::UIWindow& window);

// A view named for a failure message: its class, tag, text or title, and its model frame in the window.
std::string Describe(const Platform::UIView& view);
// Every view of the tree (the root first, depth first), held, so that views of two moments compare by
// identity.
std::vector<std::shared_ptr<Platform::UIView>> TreeViews(const std::shared_ptr<Platform::UIView>& root);
// Every view of the picture's trees, held.
std::vector<std::shared_ptr<Platform::UIView>> ViewsOf(const DesktopPicture& picture);
// The views below `root` not shown where their model puts them: a frame, alpha or transform on screen that
// differs from the model's, repeating animations included. One line each; empty when painted as it stands.
std::vector<std::string> ViewsNotAtTheirFrames(const Platform::UIView& root);
// The centre of a view as it is painted, in the window at the root of its tree.
Platform::CGPoint PaintedCentre(const Platform::UIView& view);
// The window screen's last picture of the window is the painting of its views as they are shown now.
testing::AssertionResult PictureIsTheWindowsViews(const Platform::UIScreenWindow& screen,
                                                  const Platform::UIWindow& window);
// The views that animate (a repeating animation is a view's steady state, not a motion): described, with
// the animated keys; empty when the picture is at rest.
std::vector<std::string> MotionsUnderWay(const DesktopPicture& picture);
// The views that wait for a layout pass, described: of the picture's trees, or of one tree.
std::vector<std::string> PendingLayouts(const DesktopPicture& picture);
std::vector<std::string> PendingLayouts(const Platform::UIView& root);

// The trees painted with the desktop's own painter where their model frames are (animations under way
// left out, the clock where it stands), over the picture's area, at the screen's scale (ScreenFacts), as
// the layers are painted.
Platform::UIImage PaintModel(const DesktopPicture& picture);
// The same at `scale` pixels a point.
Platform::UIImage PaintModelAt(const DesktopPicture& picture, double scale);
// The same, as the screen shows them now (animations under way included).
Platform::UIImage PaintPresented(const DesktopPicture& picture);
// How the desktop window's last picture differs from `expected`: empty when they are equal; otherwise how
// many pixels differ, where, and which views were painted there against which ones stand there.
std::string CompareWithPicture(const DesktopPicture& picture, const Platform::UIImage& expected);

// A view's bounds in the picture's points (the box around them), as shown or where the model puts them.
Platform::CGRect RectInPicture(const DesktopPicture& picture, const Platform::UIView& view, bool presented);
// Empty when `at` lies strictly between `from` and `to` along the way that moves most, and within them
// along the others; otherwise says where it lies.
std::string Between(const Platform::CGRect& from, const Platform::CGRect& to, const Platform::CGRect& at);
// Empty when the desktop window stands where the model puts it (nothing to compare without a display).
std::string CompareDesktopPlace(const DesktopPicture& picture);

// A point of a view's bounds in the picture's points: as the screen shows it (`presented`) or where the
// model frames put it.
Platform::CGPoint PointInPicture(const DesktopPicture& picture, const Platform::UIView& view,
                                 const Platform::CGPoint& local, bool presented);
// The buttons of the trees a player can press: visible, enabled, taking touches all the way up, with room.
std::vector<Platform::UIView*> PressableButtons(const DesktopPicture& picture);
// Clicks the centre of each pressable button where it is painted, through the player's pointer (the
// shell's input path), each button's action replaced by one that notes it (so that the window stays for
// the next), and the centre of each bar button's slot: one failure line for each one that the click did
// not reach. What lies off the screen or under a layer above is not clicked; `clicked` gets how many were.
std::vector<std::string> ClickEachButtonAsPainted(const DesktopPicture& picture,
                                                  std::size_t* clicked = nullptr);

// A page a row serves: a body of one colour with one big word of its own, so the display tells it from the
// game, the views and every other page.
struct ServedPage {
    std::string word;
    ScreenPicture::Colour colour;
};
// The page's document.
std::string PageDocument(const ServedPage& page);

// What the display must show over the game's window: the game's frame with the pictures' views painted by
// the desktop's painter (at their frames, or as presented now), blended over it in the layers' order; and
// where a page lies (a visible overlay's uncovered parts), that page. In the display's pixels: the screen's
// points at its scale.
struct ExpectedScreen {
    int width = 0;
    int height = 0;
    std::uint64_t frame = 0;
    // Composed from the views as presented now (else at their frames).
    bool presented = false;
    // RGB per pixel, where no page lies.
    std::vector<float> rgb;
    // Per pixel: the index of the overlay whose page shows there, -1 for none, -2 for a page's edge.
    std::vector<int> page;
    std::vector<const Platform::UIOverlayView*> overlays;
    // Layers shown that none of the pictures stands for.
    std::vector<std::string> unknown;
    ScreenPicture::Colour At(int x, int y) const;
};
ExpectedScreen ComposeOverGame(const std::vector<DesktopPicture>& pictures, std::uint64_t frame,
                               bool presented);
// Empty when the display shows what is expected: the composed colour within a slack for rounding where no
// page lies, and (when `pagesShow`) in each overlay's parts one of `pages`, each of them shown by an
// overlay; otherwise how it differs and which views lie there.
std::string CompareWithDisplay(const ExpectedScreen& expected, const ScreenPicture& shown,
                               const std::vector<ServedPage>& pages,
                               const std::vector<DesktopPicture>& pictures, bool pagesShow = true);
// Whether every one of `pages` shows on the display now in a visible overlay of the pictures.
bool PagesShown(const std::vector<DesktopPicture>& pictures, const std::vector<ServedPage>& pages);
// Where a picture's top left corner lies on the game's window: at its model frames or as presented.
Platform::CGPoint PictureOrigin(const DesktopPicture& picture, bool presented);

// The rectangle each visible label's text takes, in the screen's points, cut to what clips it; and the
// pairs of them that overlap, described.
struct TextOnScreen {
    const Platform::UIView* label = nullptr;
    Platform::CGRect rect;
};
std::vector<TextOnScreen> TextRectsOnScreen(const std::vector<DesktopPicture>& pictures);
std::vector<std::string> OverlappingTexts(const std::vector<DesktopPicture>& pictures);

// Whether a label's text is as sharp on the display as the window's pixels: where the label's opaque picture
// lies (its model frame), the display shows the trees painted at the screen's scale, not the trees painted a
// pixel a point and stretched by the scale as GL stretches a small picture. Only the pixels where those two
// differ plainly count. Empty when it is; otherwise what the display showed (or that too few pixels tell).
std::string CompareTextSharpness(const DesktopPicture& picture, const Platform::UIView& label,
                                 const ScreenPicture& shown);
// Where a scroll view's content would lie outside the scroll view, on the display: the pixels there show
// what the views show with the content taken away. Empty when nothing of it shows outside.
std::string ContentOutsideScrollView(const std::vector<DesktopPicture>& pictures,
                                     Platform::UIScrollView& scroll, const ScreenPicture& shown);

// The display as read, and the game's frame under it then.
struct DisplayRead {
    ScreenPicture picture;
    std::uint64_t frame = 0;
};

// The checks a window passes at rest, as gtest failures naming the window and the views: nothing moves, no
// layout waits, the display shows the views painted at their frames over the game and the pages where
// they lie, the desktop window stands where its frame puts it. The display as read (a failure, and nothing
// read, without the game's window).
DisplayRead ExpectAtRest(const std::vector<DesktopPicture>& pictures, const std::string& when,
                         const std::vector<ServedPage>& pages = {});
// Frames until the pictures `current` gives come to rest: `ready` holds (what the row waits for), nothing
// moves, no layout waits, every desktop window painted what its trees show and `pages` show on the display;
// false (and `why` told) when they do not within a limit of real time that only keeps a stuck row from
// hanging. With `nothingShown`, the rest may be no layer at all (a screen that closed).
bool FramesUntilAtRest(const std::function<std::vector<DesktopPicture>()>& current,
                       const std::function<bool()>& ready, const std::vector<ServedPage>& pages,
                       std::string* why, bool nothingShown = false);
// Comes to rest as above, checks the pictures at rest, then runs `steady` frames in which their views must
// stay the same view objects and ask for no layout pass. The display at rest.
DisplayRead ExpectComesToRestAndStays(const std::function<std::vector<DesktopPicture>()>& current,
                                      const std::function<bool()>& ready,
                                      const std::vector<ServedPage>& pages, int steady,
                                      bool nothingShown = false);
// Half-way through a motion, on the display: it shows the pictures as presented now over the game, and the
// pages where they lie now (none asked: a page may show anything while it comes). A failure without the
// game's window.
DisplayRead ExpectDisplayShowsPresented(const std::vector<DesktopPicture>& pictures, const std::string& what,
                                        const std::vector<ServedPage>& pages = {});
// Clicks every button of the pictures where it is painted; at least `atLeast` of them.
void ExpectEveryButtonReached(const std::vector<DesktopPicture>& pictures, std::size_t atLeast,
                              const std::string& what);
// Half-way through a motion: the view lies between its places (rectangles in the picture's points) and the
// display shows the pictures as presented (`shown`, the picture alone when none are given).
void ExpectBetween(const DesktopPicture& picture, const Platform::UIView& view, const Platform::CGRect& from,
                   const Platform::CGRect& to, const std::string& what,
                   const std::vector<DesktopPicture>& shown = {}, const std::vector<ServedPage>& pages = {});
// A layer that slides into `to` (its place on the game's window once the motion is over), frame by frame
// for up to `seconds`: the first frame past a third of the way is read off the display, which shows the
// layer between its places and the pictures `current` gives as presented. False when it never got there.
bool ExpectSlideOnDisplay(const std::function<Platform::UIScreenWindow*()>& layer, const Platform::CGRect& to,
                          const std::function<std::vector<DesktopPicture>()>& current, double seconds,
                          const std::string& what, const std::vector<ServedPage>& pages = {});

} // namespace TestSupport
