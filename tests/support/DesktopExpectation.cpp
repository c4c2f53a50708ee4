/*
 * Judges what a window really shows by comparing its pixels with colours worked out from the
 * expected layout. ReadShown takes the picture, the game's frame number and the scale; the checks
 * then take that ShownScreen, with places in points, and look up pixels through At or EachPixel.
 * Most of them return a text that is empty on success and otherwise names the first or boldest
 * mismatch, so a test can compare it with an empty string. Blend, Distance and ContrastRatio are
 * the measures they share.
 */
#include "tests/support/DesktopExpectation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

namespace TestSupport {

using Platform::CGPoint;
using Platform::CGRect;

namespace {

// A channel may differ this much from the colour expected (the compositor blends in bytes, the game's
// picture is sampled between its pixels).
constexpr int kSlack = 8;

std::string PointText(double x, double y) {
    // The precision counts significant digits, not decimals: 1234.56 prints as 1234.6.
    std::ostringstream out;
    out.precision(5);
    out << "(" << x << ", " << y << ")";
    return out.str();
}

std::string RectText(const CGRect& rect) {
    std::ostringstream out;
    out.precision(5);
    out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << " x "
        << rect.size.height << ")";
    return out.str();
}

// The pixels whose centres lie in the rectangle (in points), visited with their centres in points.
void EachPixel(const ShownScreen& shown, const CGRect& rect,
               const std::function<void(int px, int py, double x, double y)>& visit) {
    const double s = shown.scale;
    // A pixel belongs to the rectangle when its centre is at or past the near edge and before the
    // far edge, so rectangles that touch share no pixel. At scale 2, x from 10 to 12 gives
    // ceil(19.5) = 20 and ceil(23.5) = 24: pixels 20 to 23, with centres 10.25 to 11.75. The
    // bounds are cut to the picture, so a rectangle off the display visits nothing.
    const int left = std::max(0, static_cast<int>(std::ceil(rect.GetMinX() * s - 0.5)));
    const int top = std::max(0, static_cast<int>(std::ceil(rect.GetMinY() * s - 0.5)));
    const int right = std::min(shown.picture.width, static_cast<int>(std::ceil(rect.GetMaxX() * s - 0.5)));
    const int bottom = std::min(shown.picture.height, static_cast<int>(std::ceil(rect.GetMaxY() * s - 0.5)));
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            visit(px, py, (px + 0.5) / s, (py + 0.5) / s);
        }
    }
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear before weighting, giving
// 0 for black and 1 for white. Clamping keeps out-of-range channels from reaching pow.
double Luminance(const Colour& colour) {
    const auto linear = [](int channel) {
        const double c = std::clamp(channel, 0, 255) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// Moves every edge outwards by the same distance, hence twice that on the size: a width of 10
// grown by 2 becomes 14.
CGRect Grown(const CGRect& rect, double by) {
    return {rect.origin.x - by, rect.origin.y - by, rect.size.width + 2 * by, rect.size.height + 2 * by};
}

} // namespace

// Takes the pixel that contains the point, without interpolation: at scale 2, x = 10.3 reads pixel
// column 20.
Colour ShownScreen::At(double x, double y) const {
    return picture.At(static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale)));
}

// Gives the colour the game itself draws at the same pixel in the recorded frame, which serves as
// the ground for whatever lies over it.
Colour ShownScreen::Game(double x, double y) const {
    return GameWindow::GameColour(static_cast<int>(std::floor(x * scale)),
                                  static_cast<int>(std::floor(y * scale)), frame);
}

ShownScreen ReadShown(const GameWindow& window, double scale) {
    ShownScreen shown;
    shown.picture = window.ReadWindow();
    // The frame must belong to the picture just read, because the game's expected colours are
    // computed from it; with another frame, comparisons against the game would fail.
    shown.frame = window.GetFrame();
    shown.scale = scale;
    return shown;
}

// Reads the form #rrggbb, so #ff8000 gives (255, 128, 0). Text that is too short or lacks the hash
// gives black, characters after the sixth digit are ignored, and a pair that does not begin with a
// hex digit counts as 0.
Colour ColourFromText(const std::string& text) {
    if (text.size() < 7 || text[0] != '#') {
        return {0, 0, 0};
    }
    const auto channel = [&text](std::size_t at) {
        return static_cast<int>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16));
    };
    return {channel(1), channel(3), channel(5)};
}

// Alpha is the share of the upper colour: black at 0.4 over a channel of 200 leaves 120. With
// alpha from 0 to 1 the result stays between the two colours.
Colour Blend(const Colour& over, double alpha, const Colour& under) {
    const auto mix = [alpha](int a, int b) {
        return static_cast<int>(std::lround(a * alpha + b * (1.0 - alpha)));
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
}

// The largest difference of a single channel, not a sum, so a slack of 8 allows 8 on each channel
// at once. (10, 20, 30) and (12, 15, 30) are 5 apart.
int Distance(const Colour& a, const Colour& b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The WCAG ratio, from 1 for equal colours to 21 for black on white. The order of the arguments
// does not matter.
double ContrastRatio(const Colour& a, const Colour& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string ColourName(const Colour& colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

Colour DimmedGame(const ShownScreen& shown, double x, double y) {
    const Platform::CGSize size = shown.Size();
    const double cx = size.width / 2.0;
    const double cy = size.height / 2.0;
    // The black cover grows from 0.1 at the centre to 0.7 at the corners, in step with the
    // distance over the half diagonal. On a display of 800 by 600 points the half diagonal is 500,
    // so a point 250 from the centre gets t = 0.5 and an alpha of 0.4.
    const double t = std::min(1.0, std::hypot(x - cx, y - cy) / std::hypot(cx, cy));
    return Blend({0, 0, 0}, 0.1 + 0.6 * t, shown.Game(x, y));
}

// Makes two passes: the first counts ink inside the text's rectangle and keeps its best contrast,
// the second looks for stray ink in the area around. Both can add to the message, so one call may
// report missing and misplaced text together.
std::string CheckText(const ShownScreen& shown, const TextExpectation& text) {
    if (shown.picture.width == 0) {
        return text.name + ": the display was not read";
    }
    // A pixel is ink when it stands out from what lies under it, and (the colour given) lies nearer the
    // text's colour than that.
    const auto inkAt = [&text](const Colour& seen, const Colour& under) {
        const int off = Distance(seen, under);
        if (!text.ink) {
            return off > 64;
        }
        // The threshold is two fifths of the way from the ground to the ink, but at least 24 so
        // that faint noise does not count. White ink over black needs a difference above 102; ink
        // only 50 away from its ground still needs more than 24. Without a given colour the fixed
        // 64 above applies.
        return off > std::max(24, Distance(*text.ink, under) * 2 / 5) && Distance(seen, *text.ink) < off;
    };
    // The rectangle's edges may show either side by a point's rounding.
    const CGRect inside = Grown(text.rect, 1.0);
    std::size_t ink = 0;
    double contrast = 0.0;
    Colour boldest{-1, -1, -1};
    EachPixel(shown, inside, [&](int px, int py, double x, double y) {
        const Colour seen = shown.picture.At(px, py);
        const Colour under = text.under(x, y);
        if (inkAt(seen, under)) {
            ++ink;
            // Smoothed glyph edges are paler than the strokes, so legibility is judged by the ink
            // pixel with the highest contrast rather than by an average.
            const double ratio = ContrastRatio(seen, under);
            if (ratio > contrast) {
                contrast = ratio;
                boldest = seen;
            }
        }
    });
    std::ostringstream out;
    // minInk is an area in square points, so it grows with the square of the scale: 10 at scale 2
    // asks for 40 pixels.
    const double needed = text.minInk * shown.scale * shown.scale;
    if (static_cast<double>(ink) < needed) {
        out << text.name << ": " << ink << " pixels of ink in " << RectText(text.rect) << ", fewer than "
            << needed << " (over " << ColourName(text.under(text.rect.GetMidX(), text.rect.GetMidY()))
            << " the display shows " << ColourName(shown.At(text.rect.GetMidX(), text.rect.GetMidY()))
            << " at its middle); ";
    } else if (contrast < 3.0) {
        out << text.name << ": its ink " << ColourName(boldest) << " is not legible over what lies under it ("
            << "contrast " << contrast << " : 1); ";
    }
    // None just outside.
    std::size_t outside = 0;
    double firstX = 0.0;
    double firstY = 0.0;
    // This ring reaches one point further than the area searched for ink, so pixels between one
    // and two points outside the rectangle are neither counted as ink nor reported as stray.
    const CGRect ring = Grown(text.rect, 2.0);
    EachPixel(shown, text.around, [&](int px, int py, double x, double y) {
        if (ring.Contains({x, y}) ||
            std::any_of(text.unjudged.begin(), text.unjudged.end(), [x, y](const CGRect& part) {
                return part.Contains({x, y});
            })) {
            return;
        }
        // What lies under it may change a pixel away (a picture's line placed between whole pixels): ink
        // only against all of it.
        const Colour seen = shown.picture.At(px, py);
        const double pixel = 1.0 / shown.scale;
        bool ink = true;
        for (const CGPoint& near : {CGPoint{x, y}, CGPoint{x - pixel, y}, CGPoint{x + pixel, y},
                                    CGPoint{x, y - pixel}, CGPoint{x, y + pixel}}) {
            // The ground is asked for up to one pixel beyond the searched area, so text.under must
            // be able to answer there as well.
            ink = ink && inkAt(seen, text.under(near.x, near.y));
        }
        if (ink) {
            if (outside == 0) {
                firstX = x;
                firstY = y;
            }
            ++outside;
        }
    });
    if (outside > 0) {
        out << text.name << ": " << outside << " pixels of ink outside " << RectText(text.rect) << " within "
            << RectText(text.around) << ", first at " << PointText(firstX, firstY) << " "
            << ColourName(shown.At(firstX, firstY)) << " over " << ColourName(text.under(firstX, firstY))
            << "; ";
    }
    return out.str();
}

// Turns a point of the frame into picture coordinates, each axis by itself, for pictures stretched
// between fixed caps. For 21 pixels with a cap of 10 in a frame 100 long, the cap after is also
// 10: 5 maps to 5, 95 maps to 11 + 5 = 16, and whatever lies between the caps maps to 10.5, the
// centre of the stretched pixel.
CGPoint PictureSpot(const PicturePlace& place, const CGPoint& local) {
    // One axis: the cap before at its own size, the one pixel after it stretched, the rest (the cap after)
    // at its own size at the far end; caps longer than the frame shrink alike.
    const auto axis = [](double pixels, double cap, double length, double at) {
        // Without a cap the whole axis is stretched evenly. The frame's length is a divisor here,
        // so it must not be zero.
        if (cap <= 0.0 || pixels < 1.0) {
            return at * pixels / length;
        }
        // The cap is cut to whole pixels and leaves at least one pixel to stretch, which keeps the
        // cap after from becoming negative.
        cap = std::min(std::trunc(cap), pixels - 1.0);
        const double after = pixels - cap - 1.0;
        // Caps of 10 and 10 in a frame of length 10 shrink by 0.5 and leave no middle: 2 maps to
        // 4, and 7 maps to 11 + (7 - 5) / 0.5 = 15.
        const double shrink = cap + after > length ? length / (cap + after) : 1.0;
        if (at < cap * shrink) {
            return at / shrink;
        }
        if (at >= length - after * shrink) {
            return cap + 1.0 + (at - (length - after * shrink)) / shrink;
        }
        return cap + 0.5;
    };
    return {axis(place.picture->GetWidth(), place.caps.width, place.frame.size.width, local.x),
            axis(place.picture->GetHeight(), place.caps.height, place.frame.size.height, local.y)};
}

// For each point, given relative to the frame, works out which picture pixels should appear there,
// blends them over the ground and asks whether the display's colour lies in their range. An empty
// list of points passes.
std::string CheckPicture(const ShownScreen& shown, const PicturePlace& place,
                         const std::vector<CGPoint>& points) {
    if (!place.picture) {
        return place.name + ": no picture";
    }
    std::ostringstream out;
    const int width = place.picture->GetWidth();
    const int height = place.picture->GetHeight();
    const auto colourOf = [&](int px, int py, double x, double y) {
        // Pixels lie row after row, four bytes each, with alpha last. Blend weights the colour by
        // alpha, so the colour bytes are taken as not yet multiplied by it.
        const std::uint8_t* p = &place.picture->GetPixels()[(static_cast<std::size_t>(py) * width + px) * 4];
        return Blend({p[0], p[1], p[2]}, p[3] / 255.0, place.under(x, y));
    };
    // The picture's pixels a coordinate of it shows: the one it lies in when it lies at that pixel's centre,
    // else the two it lies between (a picture scaled to the screen's pixels is sampled between its own).
    const auto around = [](double at, int pixels) {
        // Pixel centres lie at halves, so 0.5 is taken off first. 7.5 becomes 7.0 and gives pixel
        // 7 alone; 8.0 becomes 7.5 and gives 7 and 8; 7.45 becomes 6.95, close enough to give 7
        // alone.
        const double from = at - 0.5;
        const double fraction = from - std::floor(from);
        const int first = static_cast<int>(std::floor(from));
        std::vector<int> near;
        if (fraction < 0.1) {
            near = {first};
        } else if (fraction > 0.9) {
            near = {first + 1};
        } else {
            near = {first, first + 1};
        }
        for (int& i : near) {
            // At the picture's border one of the two neighbours may lie outside; clamping repeats
            // the edge pixel and keeps colourOf within the pixel data.
            i = std::clamp(i, 0, pixels - 1);
        }
        return near;
    };
    for (const CGPoint& local : points) {
        const double x = place.frame.origin.x + local.x;
        const double y = place.frame.origin.y + local.y;
        // The centre of the display's pixel there.
        const double cx = (std::floor(x * shown.scale) + 0.5) / shown.scale;
        const double cy = (std::floor(y * shown.scale) + 0.5) / shown.scale;
        // The lookup uses the centre of the display pixel, not the point asked for, since At reads
        // that whole pixel: at scale 2, x = 10.3 reads the pixel centred at 10.25.
        const CGPoint at = PictureSpot(place, {cx - place.frame.origin.x, cy - place.frame.origin.y});
        const Colour seen = shown.At(x, y);
        // Low starts at white and high at black, so the first candidate replaces both. With up to
        // two columns and two rows, as many as four pixels widen the range.
        Colour low{255, 255, 255};
        Colour high{0, 0, 0};
        for (int py : around(at.y, height)) {
            for (int px : around(at.x, width)) {
                const Colour c = colourOf(px, py, cx, cy);
                low = {std::min(low.r, c.r), std::min(low.g, c.g), std::min(low.b, c.b)};
                high = {std::max(high.r, c.r), std::max(high.g, c.g), std::max(high.b, c.b)};
            }
        }
        // Each channel is tested by itself against its range, so any mix of the candidates passes
        // without the exact sampling weights being known.
        const auto within = [](int v, int a, int b) { return v >= a - kSlack && v <= b + kSlack; };
        if (!within(seen.r, low.r, high.r) || !within(seen.g, low.g, high.g) ||
            !within(seen.b, low.b, high.b)) {
            out << place.name << " at " << PointText(local.x, local.y) << " of its frame "
                << RectText(place.frame) << " shows " << ColourName(seen) << ", its pixel "
                << PointText(std::floor(at.x), std::floor(at.y)) << " is " << ColourName(low)
                << (Distance(low, high) > 0 ? " to " + ColourName(high) : std::string()) << "; ";
        }
    }
    return out.str();
}

// ADD_FAILURE marks the test as failed but lets it run on, so the caller receives an empty
// optional and must check it before use.
std::optional<Platform::UIImage> ReadPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::optional<Platform::UIImage> picture = Platform::UIImage::FromData(bytes);
    if (!picture) {
        ADD_FAILURE() << "no picture at " << path;
    }
    return picture;
}

// Sorts the region's pixels into three kinds: the page's colour, the black word on it with its
// smoothed edges, and anything else. The last kind alone makes the check fail; the word's pixels
// are counted for the message.
std::string CheckPageRegion(const ShownScreen& shown, const CGRect& region, const Colour& page) {
    if (shown.picture.width == 0) {
        return "the display was not read";
    }
    // The inset is one point plus one pixel on each side, 1.5 points at scale 2, which leaves out
    // border pixels that may show both sides.
    const double in = 1.0 + 1.0 / shown.scale;
    const CGRect inner{region.origin.x + in, region.origin.y + in, region.size.width - 2 * in,
                       region.size.height - 2 * in};
    std::size_t pixels = 0;
    std::size_t other = 0;
    std::size_t word = 0;
    double firstX = 0.0;
    double firstY = 0.0;
    // The squared length of the page's colour divides the projection below, so the page must not
    // be black.
    const double pageSquare = page.r * page.r + page.g * page.g + page.b * page.b;
    EachPixel(shown, inner, [&](int px, int py, double x, double y) {
        ++pixels;
        const Colour seen = shown.picture.At(px, py);
        // The page's colour, or darkened towards its black word (its edges between the two).
        const double t = (seen.r * page.r + seen.g * page.g + seen.b * page.b) / pageSquare;
        // The nearest colour on the line from black to the page. For a page of (200, 180, 160), a
        // seen (100, 90, 80) gives t = 49000 / 98000 = 0.5 and falls exactly on the line, while a
        // pixel of another hue lands away from it.
        const Colour along{static_cast<int>(std::lround(t * page.r)),
                           static_cast<int>(std::lround(t * page.g)),
                           static_cast<int>(std::lround(t * page.b))};
        if (Distance(seen, page) <= 10) {
            return;
        }
        // A word pixel must be darker than the page as well as close to the line; without the
        // limit on t, a pixel brighter than the page would pass as part of the word.
        if (t < 0.97 && Distance(seen, along) <= 16) {
            ++word;
            return;
        }
        if (other == 0) {
            firstX = x;
            firstY = y;
        }
        ++other;
    });
    // A region that is too small or lies off the display is reported, since otherwise it would
    // pass with nothing examined.
    if (pixels == 0) {
        return "the page's region " + RectText(region) + " holds no pixel";
    }
    if (other == 0) {
        return "";
    }
    std::ostringstream out;
    out << other << " of the " << pixels << " pixels of the page's region " << RectText(region)
        << " do not show the page " << ColourName(page) << ", first at " << PointText(firstX, firstY) << ": "
        << ColourName(shown.At(firstX, firstY)) << " (" << word << " of its word)";
    return out.str();
}

// Looks at a square of the radius's side in each corner and compares pixels beyond the arc with
// the outside colour and pixels within it with the inside one. Both colours are asked for at the
// pixel's own centre, so either may vary across the box.
std::string CheckRoundedCorners(const ShownScreen& shown, const CGRect& box, double radius,
                                const ColourAt& outside, const ColourAt& inside) {
    std::ostringstream out;
    const double pixel = 1.0 / shown.scale;
    struct Corner {
        const char* name;
        CGPoint centre;
        CGRect square;
    };
    const Corner corners[] = {
        {"top left",
         {box.GetMinX() + radius, box.GetMinY() + radius},
         {box.GetMinX(), box.GetMinY(), radius, radius}},
        {"top right",
         {box.GetMaxX() - radius, box.GetMinY() + radius},
         {box.GetMaxX() - radius, box.GetMinY(), radius, radius}},
        {"bottom left",
         {box.GetMinX() + radius, box.GetMaxY() - radius},
         {box.GetMinX(), box.GetMaxY() - radius, radius, radius}},
        {"bottom right",
         {box.GetMaxX() - radius, box.GetMaxY() - radius},
         {box.GetMaxX() - radius, box.GetMaxY() - radius, radius, radius}},
    };
    for (const Corner& corner : corners) {
        int outer = 0;
        int inner = 0;
        int wrong = 0;
        std::string first;
        // The pixels of the corner's square a pixel and more from the box's edges and from the arc.
        const CGRect square{corner.square.origin.x + pixel, corner.square.origin.y + pixel,
                            corner.square.size.width - 2 * pixel, corner.square.size.height - 2 * pixel};
        EachPixel(shown, Grown(square, pixel), [&](int px, int py, double x, double y) {
            const double d = std::hypot(x - corner.centre.x, y - corner.centre.y);
            // Pixels near the arc mix both colours and are left unjudged. With a radius of 10 at
            // scale 2, distances from 9.25 to 10.5 are skipped.
            const bool beyond = d > radius + pixel;
            const bool within = d < radius - 1.5 * pixel;
            if (!beyond && !within) {
                return;
            }
            // Within the box; inside the arc, a point clear of its edges, where a frame's line may run.
            const double margin = beyond ? 0.5 * pixel : 1.0 + pixel;
            // At scale 2 the margin is 0.25 points for pixels beyond the arc and 1.5 points for
            // those inside it.
            if (x < box.GetMinX() + margin || x > box.GetMaxX() - margin || y < box.GetMinY() + margin ||
                y > box.GetMaxY() - margin) {
                return;
            }
            const Colour expected = beyond ? outside(x, y) : inside(x, y);
            const Colour seen = shown.picture.At(px, py);
            (beyond ? outer : inner) += 1;
            // Allows 12 per channel, a little more than the pictures get.
            if (Distance(seen, expected) > kSlack + 4) {
                if (wrong == 0) {
                    first = PointText(x, y) + (beyond ? " outside" : " inside") + " the arc shows " +
                            ColourName(seen) + ", expected " + ColourName(expected);
                }
                ++wrong;
            }
        });
        // A small radius could leave nothing to compare, so a corner needs at least one pixel
        // outside and two inside; fewer is a failure in itself.
        if (outer < 1 || inner < 2) {
            out << "the " << corner.name << " corner of " << RectText(box)
                << " holds too few pixels beside its arc (" << outer << " outside, " << inner << " inside); ";
        } else if (wrong > 0) {
            out << "the " << corner.name << " corner of " << RectText(box) << ": " << wrong << " of "
                << outer + inner << " pixels along its arc of radius " << radius << " wrong, first " << first
                << "; ";
        }
    }
    return out.str();
}

// Reports the first wrong point in full and adds the total when there is more than one. The
// expected colour is asked for at the point itself, while the display is read at the pixel
// containing it.
std::string CheckColours(const ShownScreen& shown, const std::string& what,
                         const std::vector<CGPoint>& points, const ColourAt& expected, int slack) {
    std::ostringstream out;
    int wrong = 0;
    for (const CGPoint& point : points) {
        const Colour seen = shown.At(point.x, point.y);
        const Colour want = expected(point.x, point.y);
        if (Distance(seen, want) > slack) {
            if (wrong == 0) {
                out << what << ": at " << PointText(point.x, point.y) << " the display shows "
                    << ColourName(seen) << ", expected " << ColourName(want);
            }
            ++wrong;
        }
    }
    if (wrong > 1) {
        out << " (" << wrong << " of " << points.size() << " points wrong)";
    }
    return out.str();
}

// Compares the entire display with the game's own frame, to show that nothing is drawn over it. It
// works in pixels throughout, so the scale plays no part.
std::string CheckBareGame(const ShownScreen& shown) {
    if (shown.picture.width == 0) {
        return "the display was not read";
    }
    std::size_t wrong = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < shown.picture.height; ++y) {
        for (int x = 0; x < shown.picture.width; ++x) {
            if (Distance(shown.picture.At(x, y), GameWindow::GameColour(x, y, shown.frame)) > 6) {
                if (wrong == 0) {
                    firstX = x;
                    firstY = y;
                }
                ++wrong;
            }
        }
    }
    if (wrong == 0) {
        return "";
    }
    std::ostringstream out;
    out << wrong << " pixels of the display are not the game's frame " << shown.frame << ", first at pixel ("
        << firstX << ", " << firstY << "): " << ColourName(shown.picture.At(firstX, firstY))
        << " where the game is " << ColourName(GameWindow::GameColour(firstX, firstY, shown.frame));
    return out.str();
}

std::string CheckDimmedBy(const ShownScreen& shown, const std::string& what,
                          const std::vector<CGPoint>& points, double alpha, int slack) {
    // Black at this alpha over pure white is the brightest result possible: an alpha of 0.6 leaves
    // 102, plus the slack. This needs no knowledge of the game's colours, but it is an upper bound
    // only, so darker pixels pass.
    const int brightest = static_cast<int>(std::lround(255.0 * (1.0 - alpha))) + slack;
    std::ostringstream out;
    int wrong = 0;
    for (const CGPoint& point : points) {
        const Colour seen = shown.At(point.x, point.y);
        if (std::max({seen.r, seen.g, seen.b}) > brightest) {
            if (wrong == 0) {
                out << what << ": at " << PointText(point.x, point.y) << " the display shows "
                    << ColourName(seen) << ", brighter than black at " << alpha << " leaves anything";
            }
            ++wrong;
        }
    }
    if (wrong > 1) {
        out << " (" << wrong << " of " << points.size() << " points)";
    }
    return out.str();
}

// Finds the extent of the ink in the text's rectangle and compares its middle with the rectangle's
// on both axes. The ink colour is required, and the ink rule is the one CheckText uses for a given
// colour, so the two should be changed together.
std::string CheckInkCentred(const ShownScreen& shown, const TextExpectation& text, double slack) {
    if (shown.picture.width == 0 || !text.ink) {
        return text.name + ": the display was not read, or the text's colour not given";
    }
    std::size_t ink = 0;
    // The bounds start inverted, so that the first ink pixel sets all four.
    double left = 1e9;
    double top = 1e9;
    double right = -1e9;
    double bottom = -1e9;
    EachPixel(shown, text.rect, [&](int px, int py, double x, double y) {
        const Colour seen = shown.picture.At(px, py);
        const Colour under = text.under(x, y);
        const int off = Distance(seen, under);
        if (off <= std::max(24, Distance(*text.ink, under) * 2 / 5) || Distance(seen, *text.ink) >= off) {
            return;
        }
        ++ink;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    });
    // The extent runs between pixel centres. That leaves out half a pixel at each end, which does
    // not shift the middle.
    const CGRect extent{left, top, right - left, bottom - top};
    std::ostringstream out;
    const double needed = text.minInk * shown.scale * shown.scale;
    if (static_cast<double>(ink) < needed) {
        out << text.name << ": " << ink << " pixels of ink " << ColourName(*text.ink) << " in "
            << RectText(text.rect) << ", fewer than " << needed;
    } else if (std::abs(extent.GetMidX() - text.rect.GetMidX()) > slack ||
               std::abs(extent.GetMidY() - text.rect.GetMidY()) > slack) {
        out << text.name << ": its ink spans " << RectText(extent) << ", not centred in "
            << RectText(text.rect);
    }
    return out.str();
}

// Returns the smallest rectangle, in points, around the ink inside the text's rectangle. Ink
// beyond that rectangle is not seen, so the box cannot show text that overflows by more than part
// of a pixel.
CGRect InkBox(const ShownScreen& shown, const TextExpectation& text) {
    double left = 1e9;
    double top = 1e9;
    double right = -1e9;
    double bottom = -1e9;
    const double pixel = 1.0 / shown.scale;
    EachPixel(shown, text.rect, [&](int px, int py, double x, double y) {
        const Colour seen = shown.picture.At(px, py);
        const Colour under = text.under(x, y);
        const int off = Distance(seen, under);
        const bool ink = text.ink ? off > std::max(24, Distance(*text.ink, under) * 2 / 5) &&
                                        Distance(seen, *text.ink) < off
                                  : off > 64;
        if (!ink) {
            return;
        }
        // Half a pixel is added on each side to reach the pixel's outer edges: a single ink pixel
        // at scale 2 gives a box 0.5 points wide, not one of zero width.
        left = std::min(left, x - pixel / 2.0);
        right = std::max(right, x + pixel / 2.0);
        top = std::min(top, y - pixel / 2.0);
        bottom = std::max(bottom, y + pixel / 2.0);
    });
    // Without ink the bounds are still inverted; the empty rectangle returned here is what
    // CheckInkSize recognises by its width of zero.
    if (right < left) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

std::string CheckInkSize(const ShownScreen& shown, const TextExpectation& text, double measuredWidth,
                         double pointSize, double lineHeight) {
    if (shown.picture.width == 0) {
        return text.name + ": the display was not read";
    }
    const CGRect box = InkBox(shown, text);
    std::ostringstream out;
    out.precision(4);
    if (box.size.width <= 0.0) {
        out << text.name << ": no ink in " << RectText(text.rect);
        return out.str();
    }
    // Ink may be narrower than the measured text, since glyphs have space at their sides, but
    // barely wider: a measured 100 points accepts 80 to 101.
    if (box.size.width < measuredWidth * 0.8 || box.size.width > measuredWidth + 1.0) {
        out << text.name << ": its ink is " << box.size.width << " points wide, where the text measures "
            << measuredWidth << " in its font (ink " << RectText(box) << "); ";
    }
    // Height is bounded below by the font's size and above by its line: a font of 20 points with
    // lines of 24 accepts ink from 12 to 25 points tall. Width and height are tested separately,
    // so both may be reported.
    if (box.size.height < pointSize * 0.6 || box.size.height > lineHeight + 1.0) {
        out << text.name << ": its ink is " << box.size.height << " points tall, where its font of "
            << pointSize << " points has lines " << lineHeight << " high (ink " << RectText(box) << "); ";
    }
    return out.str();
}

} // namespace TestSupport
