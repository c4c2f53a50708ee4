#pragma once
// Expectations of what the display shows over the game's window, made apart from the views that show it: the
// rows give rectangles, colours and pictures as the windows' descriptions and their configuration files put
// them, in the screen's points, and these checks read them off the display (one XGetImage of the root), a
// point being `scale` pixels of the window.

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"
#include "tests/support/GameWindow.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

using Colour = ScreenPicture::Colour;
// What lies at a point of the screen (in points), as a row expects it.
using ColourAt = std::function<Colour(double x, double y)>;

// The game's window as the display shows it, read once.
struct ShownScreen {
    ScreenPicture picture;
    // The game's frame under it then.
    std::uint64_t frame = 0;
    // Pixels of the window to a point of the screen.
    double scale = 1.0;

    // The display at the pixel that holds the point (x, y).
    Colour At(double x, double y) const;
    // The game's own colour there, on the frame read.
    Colour Game(double x, double y) const;
    // The screen's size in points.
    Platform::CGSize Size() const { return {picture.width / scale, picture.height / scale}; }
};
ShownScreen ReadShown(const GameWindow& window, double scale);

// "#RRGGBB" (the configuration files' colour texts); black for anything else.
Colour ColourFromText(const std::string& text);
// `over` at `alpha` over `under`.
Colour Blend(const Colour& over, double alpha, const Colour& under);
// The largest difference of a channel.
int Distance(const Colour& a, const Colour& b);
// The contrast of two colours as readers take it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances.
double ContrastRatio(const Colour& a, const Colour& b);
std::string ColourName(const Colour& colour);

// The game dimmed by an alert's backdrop: black from alpha 0.1 at the screen's middle to 0.7 at half its
// diagonal and beyond.
Colour DimmedGame(const ShownScreen& shown, double x, double y);

// A text a window puts in a rectangle: its ink (the pixels that are the text's colour rather than what lies
// under it, or that stand out from what lies under it when the colour is not given) lies inside the
// rectangle, none of it in the ring around it up to `around`, enough of it to read, and the ink stands out
// from what lies under it (legible).
struct TextExpectation {
    std::string name;
    Platform::CGRect rect;
    std::optional<Colour> ink;
    ColourAt under;
    // How far around the rectangle no ink may lie; the ring is cut to the screen.
    Platform::CGRect around;
    // The ink it takes at least, in points.
    double minInk = 4.0;
    // Parts of the ring where what lies under it is not known (a bar of its own over the band).
    std::vector<Platform::CGRect> unjudged;
};
std::string CheckText(const ShownScreen& shown, const TextExpectation& text);

// A picture where a window puts it: at `frame`, stretched as its description says (a stretchable picture's
// caps at their own size and the one pixel after each cap stretched between them; without caps the whole
// picture stretched), over what lies under it.
struct PicturePlace {
    std::string name;
    std::optional<Platform::UIImage> picture;
    Platform::CGRect frame;
    // Left and top caps; zero: the axis is stretched whole.
    Platform::CGSize caps;
    ColourAt under;
};
// The picture's pixel that a point of its frame (in the frame's points) shows.
Platform::CGPoint PictureSpot(const PicturePlace& place, const Platform::CGPoint& local);
// The display at each point of the frame (in the frame's points) shows the picture's own pixel there.
std::string CheckPicture(const ShownScreen& shown, const PicturePlace& place,
                         const std::vector<Platform::CGPoint>& points);
// A picture file of a bundle; a failure of the running test, and none, when it cannot be read.
std::optional<Platform::UIImage> ReadPicture(const std::string& path);

// A page's region: every pixel of it (a pixel in from its edges) shows the page's colour or its dark word.
std::string CheckPageRegion(const ShownScreen& shown, const Platform::CGRect& region, const Colour& page);

// A box with rounded corners of `radius`: along each corner's arc, the pixels outside the arc show what lies
// outside the box and those inside it what the box shows there.
std::string CheckRoundedCorners(const ShownScreen& shown, const Platform::CGRect& box, double radius,
                                const ColourAt& outside, const ColourAt& inside);

// The display shows `expected` at each of the points.
std::string CheckColours(const ShownScreen& shown, const std::string& what,
                         const std::vector<Platform::CGPoint>& points, const ColourAt& expected,
                         int slack = 8);

// Nothing but the game's frame on the display.
std::string CheckBareGame(const ShownScreen& shown);

// Under a backdrop of black at `alpha`: the display at each point is no brighter than that black leaves
// white, whatever lies under it.
std::string CheckDimmedBy(const ShownScreen& shown, const std::string& what,
                          const std::vector<Platform::CGPoint>& points, double alpha, int slack = 8);

// A text in colours that stand little apart (a white title on an orange face): at least `minInk` points of
// ink of the text's colour (which must be given) inside its rectangle, the ink's extent centred on the
// rectangle's middle within `slack` points each way.
std::string CheckInkCentred(const ShownScreen& shown, const TextExpectation& text, double slack = 3.0);

// The box around a text's ink inside its rectangle (ink as CheckText takes it), in points, each pixel its
// whole square; an empty box when there is none. Ink of a text whose colour is not given is what stands out
// from what lies under it.
Platform::CGRect InkBox(const ShownScreen& shown, const TextExpectation& text);

// A text of one line drawn at its font's size: its ink as wide as the text measures in its font
// (`measuredWidth`: from the first glyph's ink to the last's, between four fifths of it and a point more)
// and as tall as a capital or an ideograph of the font's `pointSize` (three fifths of it at least, its line
// height at most). A text drawn at another size, or cut, fails.
std::string CheckInkSize(const ShownScreen& shown, const TextExpectation& text, double measuredWidth,
                         double pointSize, double lineHeight);

} // namespace TestSupport
