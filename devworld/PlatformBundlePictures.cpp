// The platform SDK bundle's pictures, painted with the view layer's painter at one pixel a point (the SDK
// sizes its views by its pictures that way) and written as PNG files.
#include "devworld/BundlePainter.h"
#include "devworld/PlatformBundle.h"
#include "devworld/PlatformBundleParts.h"

#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace DevWorld::Bundle {

namespace {

using BundlePainter::Draw;
using Platform::CGPoint;
using Platform::CGRect;
using Platform::UIColor;
using Platform::UIGraphicsContext;

constexpr double kPi = std::numbers::pi;

// "#RRGGBB" as a colour; anything else is black.
UIColor BundleColour(const char* text, double alpha = 1.0) {
    // Null and texts without '#' become an empty string, which the length test below turns into
    // black. Digits after the sixth are ignored.
    const std::string hex = text != nullptr && text[0] == '#' ? std::string(text + 1) : std::string();
    if (hex.size() < 6) {
        return UIColor::Black().WithAlpha(alpha);
    }
    // `at` counts from behind the '#'. "#2F6FD6" gives 2F, 6F and D6, that is 47, 111 and 214.
    const auto channel = [&](std::size_t at) {
        return static_cast<unsigned>(std::strtoul(hex.substr(at, 2).c_str(), nullptr, 16));
    };
    return UIColor::FromBytes(channel(0), channel(2), channel(4)).WithAlpha(alpha);
}

// Towards white by `amount` (0 to 1); below 0, towards black.
UIColor BundleShade(const UIColor& colour, double amount) {
    // Moves a channel by a share of what is left: 0.5 with amount 0.08 becomes 0.54, and 0.8 with
    // -0.15 becomes 0.68. For amounts from -1 to 1 a channel between 0 and 1 stays in that range.
    // The opacity is kept.
    const auto mix = [&](double value) {
        return amount >= 0.0 ? value + (1.0 - value) * amount : value * (1.0 + amount);
    };
    return {mix(colour.red), mix(colour.green), mix(colour.blue), colour.alpha};
}

std::vector<CGPoint> BundleRing(double cx, double cy, double radius, int steps = 48) {
    return BundlePainter::Ring(cx, cy, radius, steps);
}

// A band of the given width along the circle's arc from one angle to the other (radians, y down).
std::vector<CGPoint> BundleArc(double cx, double cy, double radius, double width, double from, double to,
                               int steps = 32) {
    // The outline runs along the outer edge and back along the inner one, half the width to either
    // side of the radius. Radius 4.5 with width 1.6 gives edges at 5.3 and 3.7. The default 32
    // steps make 33 points an edge, 66 in all.
    std::vector<CGPoint> points;
    for (int i = 0; i <= steps; ++i) {
        const double angle = from + (to - from) * i / steps;
        points.push_back(
            {cx + (radius + width / 2.0) * std::cos(angle), cy + (radius + width / 2.0) * std::sin(angle)});
    }
    // Going backwards keeps the outline from crossing itself; running forwards again would join
    // the end of one edge to the start of the other.
    for (int i = steps; i >= 0; --i) {
        const double angle = from + (to - from) * i / steps;
        points.push_back(
            {cx + (radius - width / 2.0) * std::cos(angle), cy + (radius - width / 2.0) * std::sin(angle)});
    }
    return points;
}

std::vector<CGPoint> BundleRoundedRect(const CGRect& rect, double radius) {
    std::vector<CGPoint> points;
    // The radius is cut to half the shorter side, so opposite corners can meet but not overlap.
    const double r = std::min({radius, rect.size.width / 2.0, rect.size.height / 2.0});
    // Top right, bottom right, bottom left, top left: the order in which the angle below sweeps.
    // It starts straight up at -90 degrees and, with y down, turns clockwise, so reordering the
    // centres would twist the outline.
    const CGPoint centres[] = {{rect.GetMaxX() - r, rect.GetMinY() + r},
                               {rect.GetMaxX() - r, rect.GetMaxY() - r},
                               {rect.GetMinX() + r, rect.GetMaxY() - r},
                               {rect.GetMinX() + r, rect.GetMinY() + r}};
    for (int corner = 0; corner < 4; ++corner) {
        // Nine points a corner, 36 in all. The straight sides need no points of their own, as they
        // join one corner's last point to the next corner's first.
        for (int i = 0; i <= 8; ++i) {
            const double angle = -kPi / 2.0 + kPi / 2.0 * (corner + i / 8.0);
            points.push_back(
                {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
    }
    return points;
}

// Rows from `top` at the top edge to `bottom` at the bottom edge.
void BundleGradient(UIGraphicsContext& c, const CGRect& rect, const UIColor& top, const UIColor& bottom) {
    const int rows = std::max(1, static_cast<int>(std::ceil(rect.size.height)));
    for (int row = 0; row < rows; ++row) {
        // The last row reaches exactly the bottom colour: with 43 rows, t runs from 0 / 42 to 42 /
        // 42. A single row takes the top colour, which also avoids dividing by zero.
        const double t = rows == 1 ? 0.0 : static_cast<double>(row) / (rows - 1);
        c.setFillColor({top.red + (bottom.red - top.red) * t, top.green + (bottom.green - top.green) * t,
                        top.blue + (bottom.blue - top.blue) * t, top.alpha + (bottom.alpha - top.alpha) * t});
        c.fillRect({rect.GetMinX(), rect.GetMinY() + row, rect.size.width, 1.0});
    }
}

bool BundlePicture(const std::string& folder, const std::string& name, double width, double height,
                   const Draw& draw) {
    return BundlePainter::WritePicture(folder + "/" + name, width, height, draw);
}

// The three slices of a band's stretched background: the left and right caps 50 wide, the middle 31 wide
// (stretched between 15-point caps).
bool BundleSlices(const std::string& folder, const std::string& suffix, double height, const Draw& draw) {
    // The names match those BundleBandView puts into the layout. A middle of 31 points with caps
    // of 15 leaves 31 - 2 * 15 = 1 point to stretch.
    return BundlePicture(folder, "left" + suffix, 50, height, draw) &&
           BundlePicture(folder, "mid" + suffix, 31, height, draw) &&
           BundlePicture(folder, "right" + suffix, 50, height, draw);
}

// A loudspeaker with two sound waves, centred in a 32 × 30 picture.
void BundleSpeaker(UIGraphicsContext& c, const UIColor& colour) {
    c.setFillColor(colour);
    // The box and the cone share the edge at x = 12, so they read as one body. Both waves are
    // centred on the cone's mouth at (18, 15) and span 45 degrees up and down.
    c.fillRect({8, 12, 4, 6});
    c.fillPath({{12, 12}, {18, 7}, {18, 23}, {12, 18}});
    c.fillPath(BundleArc(18, 15, 4.5, 1.6, -kPi / 4.0, kPi / 4.0));
    c.fillPath(BundleArc(18, 15, 8.0, 1.6, -kPi / 4.0, kPi / 4.0));
}

// A circular arrow turning clockwise, in a square of the given side.
void BundleCircularArrow(UIGraphicsContext& c, const UIColor& colour, double side) {
    const double centre = side / 2.0;
    const double radius = side * 0.32;
    // The line never gets thinner than 2 points: side 20 gives exactly 2, side 28 gives 2.8.
    const double width = std::max(2.0, side * 0.1);
    c.setFillColor(colour);
    // From 54 to 342 degrees, which leaves a gap of 72 degrees at the right for the head.
    c.fillPath(BundleArc(centre, centre, radius, width, kPi * 0.3, kPi * 1.9));
    // The head at the arc's end, pointing along the turn.
    const double end = kPi * 1.9;
    // The middle of the line at the arc's end. It is the centre of the head's base, not its point.
    const CGPoint tip{centre + radius * std::cos(end), centre + radius * std::sin(end)};
    // A quarter turn on from the radius is the direction of travel, as growing angles turn
    // clockwise with y down.
    const double along = end + kPi / 2.0;
    const double head = width * 1.8;
    // The first two points lie across the line, the third ahead of it. For side 20 the head
    // reaches 3.6 to either side and 4.32 forward.
    c.fillPath({{tip.x + head * std::cos(end), tip.y + head * std::sin(end)},
                {tip.x - head * std::cos(end), tip.y - head * std::sin(end)},
                {tip.x + head * 1.2 * std::cos(along), tip.y + head * 1.2 * std::sin(along)}});
}

// Both diagonals of the square between `from` and `to`, in the fill colour the caller has set.
void BundleCross(UIGraphicsContext& c, double from, double to, double width) {
    c.fillPath(BundlePainter::Stroke({from, from}, {to, to}, width));
    c.fillPath(BundlePainter::Stroke({to, from}, {from, to}, width));
}

// A five-pointed star about (cx, cy).
std::vector<CGPoint> BundleStar(double cx, double cy, double outer, double inner) {
    std::vector<CGPoint> points;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and goes 36 degrees a step. Even steps use the outer radius and odd
        // ones the inner, which gives five points and five notches.
        const double angle = -kPi / 2.0 + kPi * i / 5.0;
        const double radius = i % 2 == 0 ? outer : inner;
        points.push_back({cx + radius * std::cos(angle), cy + radius * std::sin(angle)});
    }
    return points;
}

// A share target's icon: a rounded square of its colour with a white sign.
bool BundleShareIcon(const std::string& folder, const std::string& name, const char* colour,
                     const std::function<void(UIGraphicsContext&)>& sign) {
    // White is set before `sign` runs, so the signs only need to fill their shapes. The sign is
    // captured by value, which gives the drawing its own copy.
    return BundlePicture(folder, name, 57, 57, [colour, sign](UIGraphicsContext& c) {
        const UIColor base = BundleColour(colour);
        c.setFillColor(base);
        c.fillPath(BundleRoundedRect({0, 0, 57, 57}, 10));
        c.setFillColor(UIColor::White());
        sign(c);
    });
}

// A button background: a rounded rectangle lit from the top.
Draw BundleButtonFace(const UIColor& colour, double radius) {
    // The drawing is returned and runs after this function has ended, so the colour and radius are
    // captured by value.
    return [colour, radius](UIGraphicsContext& c) {
        const CGRect bounds = c.view().bounds();
        c.saveGState();
        // A face 15 percent darker over the full bounds. The next fill is inset by one point, and
        // what stays visible around it is the rim.
        c.setFillColor(BundleShade(colour, -0.15));
        c.fillPath(BundleRoundedRect(bounds, radius));
        c.restoreGState();
        const CGRect inner{1, 1, bounds.size.width - 2, bounds.size.height - 2};
        c.setFillColor(colour);
        // One point less radius keeps the inner corners parallel to the outer ones; the limit
        // stops a radius below 1 from turning negative.
        c.fillPath(BundleRoundedRect(inner, std::max(0.0, radius - 1.0)));
        // A thin white over the upper half makes the light from above. It has to come after the
        // face colour, which would cover it.
        c.setFillColor(UIColor::White().WithAlpha(0.18));
        c.fillPath(BundleRoundedRect({1, 1, inner.size.width, inner.size.height / 2.0},
                                     std::max(0.0, radius - 1.0)));
    };
}

} // namespace

bool WriteStylePictures(const std::string& folder, const StylePalette& palette) {
    const UIColor title = BundleColour(palette.titleBackground);
    const UIColor separator = BundleColour(palette.separator);
    const UIColor content = BundleColour(palette.contentBackground);
    const UIColor bottom = BundleColour(palette.bottomBackground);
    // The title band: lit from the top, a line under it.
    const Draw top = [&](UIGraphicsContext& c) {
        const CGRect bounds = c.view().bounds();
        // Stops one point short of the bottom, so 43 rows of the 44-point band are shaded and the
        // last one is left to the separator.
        BundleGradient(c, {0, 0, bounds.size.width, bounds.size.height - 1}, BundleShade(title, 0.08), title);
        c.setFillColor(separator);
        c.fillRect({0, bounds.size.height - 1, bounds.size.width, 1});
    };
    const Draw middle = [&](UIGraphicsContext& c) {
        c.setFillColor(content);
        c.fillRect(c.view().bounds());
    };
    // The bottom band: a line over it.
    const Draw under = [&](UIGraphicsContext& c) {
        const CGRect bounds = c.view().bounds();
        c.setFillColor(bottom);
        c.fillRect(bounds);
        c.setFillColor(separator);
        c.fillRect({0, 0, bounds.size.width, 1});
    };
    const UIColor button = BundleColour(palette.buttonBackground);
    const UIColor pressed = BundleColour(palette.buttonPressed);
    // The normal face is lighter at the top and the pressed one at the bottom, so a press looks
    // like the light turning over.
    const Draw face = [button](UIGraphicsContext& c) {
        BundleGradient(c, c.view().bounds(), BundleShade(button, 0.04), button);
    };
    const Draw pressedFace = [pressed](UIGraphicsContext& c) {
        BundleGradient(c, c.view().bounds(), pressed, BundleShade(pressed, 0.04));
    };
    const UIColor accent = BundleColour(palette.accent);
    // The heights of the top and bottom slices and of the buttons repeat the 44 points of the
    // layout. Cancel and confirm get the same two faces under different names; the layout tells
    // them apart by title colour. The chain stops at the first picture that cannot be written.
    return BundleSlices(folder, "_top.png", 44, top) && BundleSlices(folder, "_mid.png", 40, middle) &&
           BundleSlices(folder, "_bottom.png", 44, under) &&
           BundlePicture(folder, kCancelButtonPicture, 31, 44, face) &&
           BundlePicture(folder, kCancelButtonPressedPicture, 31, 44, pressedFace) &&
           BundlePicture(folder, kConfirmButtonPicture, 31, 44, face) &&
           BundlePicture(folder, kConfirmButtonPressedPicture, 31, 44, pressedFace) &&
           BundlePicture(folder, kBannerIconPicture, 32, 30,
                         [](UIGraphicsContext& c) { BundleSpeaker(c, UIColor::White()); }) &&
           BundlePicture(folder, "refresh.png", 20, 20,
                         [accent](UIGraphicsContext& c) { BundleCircularArrow(c, accent, 20); });
}

bool WriteWebPictures(const std::string& folder) {
    const UIColor ink = UIColor::FromBytes(85, 85, 85);
    const UIColor bar = UIColor::FromBytes(247, 247, 247);
    const UIColor line = UIColor::FromBytes(204, 204, 204);
    // Sets the ink before `sign` runs, so a sign that only fills shapes comes out in ink. A sign
    // that needs a second colour sets it itself, as the close icon does.
    const auto icon = [&](const char* name, const std::function<void(UIGraphicsContext&)>& sign) {
        return BundlePicture(folder, name, 28, 28, [ink, sign](UIGraphicsContext& c) {
            c.setFillColor(ink);
            sign(c);
        });
    };
    const auto chevron = [](bool left) {
        return [left](UIGraphicsContext& c) {
            // The two directions mirror each other about the middle of the 28-point picture: tips
            // 9 + 19 = 28, tails 17 + 11 = 28.
            const double tip = left ? 9.0 : 19.0;
            const double tail = left ? 17.0 : 11.0;
            c.fillPath(BundlePainter::Stroke({tail, 6}, {tip, 14}, 2.6));
            c.fillPath(BundlePainter::Stroke({tip, 14}, {tail, 22}, 2.6));
            // The disc's radius is half the stroke width, 2.6 / 2 = 1.3, so it rounds the joint
            // where the two strokes meet.
            c.fillPath(BundleRing(tip, 14, 1.3, 12));
        };
    };
    const auto bars = [&](const char* name, bool lineOnTop) {
        return BundlePicture(folder, name, 10, 44, [bar, line, lineOnTop](UIGraphicsContext& c) {
            c.setFillColor(bar);
            c.fillRect({0, 0, 10, 44});
            c.setFillColor(line);
            // The tool bar has its line on the top edge, at 0, and the title bar on the bottom
            // edge, in the last point at 43.
            c.fillRect({0, lineOnTop ? 0.0 : 43.0, 10, 1});
        });
    };
    // The file "btn_cancel.png" shares its name with a picture of the notice styles, but goes into
    // the web view's folder, so neither overwrites the other.
    const auto cancel = [&](const char* name, const UIColor& colour) {
        return BundlePicture(folder, name, 20, 44, BundleButtonFace(colour, 5));
    };
    return icon("webview_back.png", chevron(true)) && icon("webview_forward.png", chevron(false)) &&
           icon("webview_home.png",
                [](UIGraphicsContext& c) {
                    // The roof is a bent band rather than a full triangle. The two walls run from
                    // 8 to 12 and from 16 to 20, and the last rectangle joins them above a door 4
                    // points wide.
                    c.fillPath({{14, 5}, {4, 14}, {7, 14}, {14, 8}, {21, 14}, {24, 14}});
                    c.fillRect({8, 14, 4, 9});
                    c.fillRect({16, 14, 4, 9});
                    c.fillRect({8, 13, 12, 3});
                }) &&
           icon("refresh.png", [ink](UIGraphicsContext& c) { BundleCircularArrow(c, ink, 28); }) &&
           icon("webview_stop.png", [](UIGraphicsContext& c) { BundleCross(c, 8, 20, 2.6); }) &&
           icon("webview_recommend.png",
                [](UIGraphicsContext& c) { c.fillPath(BundleStar(14, 15, 11, 4.6)); }) &&
           icon("webview_more.png",
                [](UIGraphicsContext& c) {
                    // Dots 7 points apart with the middle one at 14, the centre of the picture.
                    for (double x : {7.0, 14.0, 21.0}) {
                        c.fillPath(BundleRing(x, 14, 2.3, 16));
                    }
                }) &&
           icon("webview_close.png",
                [](UIGraphicsContext& c) {
                    c.fillPath(BundleRing(14, 14, 11));
                    // Changes from ink to white after the disc is filled, so the cross appears cut
                    // out of it. It runs from 9.5 to 18.5, centred on 14 like the disc.
                    c.setFillColor(UIColor::White());
                    BundleCross(c, 9.5, 18.5, 2.2);
                }) &&
           bars("webview_toolbg.png", true) && bars("webview_titlebg.png", false) &&
           BundleShareIcon(folder, "share_tanpu.png", "#3CB034",
                           [](UIGraphicsContext& c) {
                               // A full turn makes the band a closed ring, here between radius 11
                               // and 15, with a separate disc of radius 5 in the middle.
                               c.fillPath(BundleArc(28.5, 28.5, 13, 4, 0, 2 * kPi));
                               c.fillPath(BundleRing(28.5, 28.5, 5));
                           }) &&
           BundleShareIcon(folder, "share_brisk.png", "#F5A623",
                           [](UIGraphicsContext& c) {
                               c.fillPath({{33, 9}, {18, 31}, {27, 31}, {23, 48}, {39, 25}, {30, 25}});
                           }) &&
           BundleShareIcon(folder, "share_moorvin.png", "#2DC100",
                           [](UIGraphicsContext& c) {
                               c.fillPath(BundleRing(28.5, 26, 16));
                               // Two of the corners lie inside the disc and only (14, 46) sticks
                               // out, so disc and triangle merge into a bubble with a tail.
                               c.fillPath({{18, 36}, {14, 46}, {27, 40}});
                           }) &&
           BundleShareIcon(folder, "share_pelta.png", "#1E90FF",
                           [](UIGraphicsContext& c) {
                               c.fillPath(BundleRing(28.5, 21, 8));
                               // A width of twice the radius brings the inner edge to 0, which
                               // makes a filled half disc of radius 16. With y down, the angles
                               // from pi to 2 pi are the upper half. Its top at 46 - 16 = 30 stays
                               // one point below the head, which ends at 21 + 8 = 29.
                               c.fillPath(BundleArc(28.5, 46, 8, 16, kPi, 2 * kPi));
                           }) &&
           BundleShareIcon(folder, "share_safari.png", "#1C7CD6",
                           [](UIGraphicsContext& c) {
                               c.fillPath(BundleArc(28.5, 28.5, 17, 3, 0, 2 * kPi));
                               // The needle's opposite corners are symmetric about (28.5, 28.5),
                               // the centre of the ring around it.
                               c.fillPath({{38, 19}, {31, 31}, {19, 38}, {26, 26}});
                           }) &&
           cancel("btn_cancel.png", UIColor::FromBytes(120, 120, 120)) &&
           cancel("btn_cancel_hover.png", UIColor::FromBytes(90, 90, 90));
}

// The two colours repeat the "bgColor" values that BundleAdvertisementConfig writes for the same
// buttons; change them together.
bool WriteAdvertisementPictures(const std::string& folder) {
    return BundlePicture(folder, kAdButtonPicture, 20, 50, BundleButtonFace(BundleColour("#2F6FD6"), 6)) &&
           BundlePicture(folder, kAdQuitButtonPicture, 20, 50, BundleButtonFace(BundleColour("#8A8A8A"), 6));
}

bool WriteDefaultPicture(const std::string& path) {
    // A grey frame with a landscape sign: a sun over two hills.
    return BundlePainter::WritePicture(path, 280, 140, [](UIGraphicsContext& c) {
        c.setFillColor(UIColor::FromBytes(230, 230, 230));
        c.fillRect({0, 0, 280, 140});
        // One darker grey serves the sun and the hills, so it is set once for both fills.
        c.setFillColor(UIColor::FromBytes(189, 189, 189));
        c.fillPath(BundleRing(160, 50, 10));
        // Both hills are a single outline on a base at y = 100: peaks at 62 and 80 with a dip to
        // 92 between them.
        c.fillPath({{100, 100}, {126, 62}, {146, 92}, {156, 80}, {180, 100}});
    });
}

} // namespace DevWorld::Bundle
