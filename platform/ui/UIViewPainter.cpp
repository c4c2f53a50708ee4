/*
 * Paints a tree of views on the CPU into a buffer of premultiplied floats and turns that into
 * straight RGBA pictures. A render sizes a painter to the view and walks down from PaintBody:
 * background, own content, subviews in order, then scroll indicators, each laid over what is
 * there. The painting calls share the buffer, the stack of clips, a switch that holds drawing back
 * until a given view is passed, and a flag saying whether pixels were touched. Views with
 * animations of their own become separate parts or sprites, and the signatures hash what a
 * painting depends on, so both must follow the same tree.
 */
#include "platform/ui/UIViewPainter.h"

#include "platform/ui/NSMutableAttributedString.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIGraphicsContext.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIView.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

// Multiplies the alpha of a toolbar item that is not enabled, whatever the item shows.
constexpr double kPainterDisabledAlpha = 0.35;
// The scroll indicators' darkness while fully shown.
constexpr double kPainterIndicatorAlpha = 0.5;
// The title colour of a toolbar item without a tint.
const UIColor kPainterDefaultTint = UIColor::FromBytes(0, 122, 255);
// A tinted bar item's bordered button: its height in the bar and its corners' radius.
constexpr double kPainterBezelHeight = 30.0;
constexpr double kPainterBezelRadius = 5.0;

// Concat applies its first argument first, so the chains below read from a view's own points
// outwards to device pixels.
CGAffineTransform PainterTranslation(double x, double y) {
    return {1.0, 0.0, 0.0, 1.0, x, y};
}

CGAffineTransform PainterScale(double x, double y) {
    return {x, 0.0, 0.0, y, 0.0, 0.0};
}

// Coverage of the pixel whose centre maps to `p` by the rounded rectangle (0, 0, size): the signed
// distance to its edge, in pixels, turned into a one-pixel ramp.
double PainterCoverage(const CGPoint& p, const CGSize& size, double radius, double pixelsPerPoint) {
    // Measured from the centre, so one quadrant stands for all four. For a 10 by 10 square at one
    // pixel a point, a point on the left edge is at distance 0 and gets 0.5, half a pixel inside
    // gets 1 and half a pixel outside gets 0.
    const double halfW = size.width / 2.0;
    const double halfH = size.height / 2.0;
    // A radius over half the shorter side would turn the corners inside out: 8 on a 20 by 10
    // rectangle becomes 5, which gives a capsule. The size must not be negative, or the clamp's
    // bounds would cross.
    const double r = std::clamp(radius, 0.0, std::min(halfW, halfH));
    const double qx = std::abs(p.x - halfW) - (halfW - r);
    const double qy = std::abs(p.y - halfH) - (halfH - r);
    const double outside = std::hypot(std::max(qx, 0.0), std::max(qy, 0.0));
    // Outside, the distance is to the corner's arc or the straight edge; inside, `outside` is 0
    // and the larger, less negative of the two axes takes over, so the value stays signed.
    const double distance = outside + std::min(std::max(qx, qy), 0.0) - r;
    return std::clamp(0.5 - distance * pixelsPerPoint, 0.0, 1.0);
}

// Bilinear sample of 8-bit channels at (u, v) in pixel units, kept within the pixels [left, right] ×
// [top, bottom] (a slice of a picture does not blend in its neighbours).
template <int Channels>
void PainterSample(const unsigned char* data, int width, int height, double u, double v, float* out,
                   double left, double top, double right, double bottom) {
    // Texel centres lie at half units, so taking off 0.5 puts them on whole numbers: u = 2.75
    // gives x = 2.25, which is three quarters texel 2 and one quarter texel 3. The lower limit
    // keeps x from going negative, where the cast below would round towards zero instead of down.
    const double x = std::clamp(u - 0.5, left, right);
    const double y = std::clamp(v - 0.5, top, bottom);
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    // At the right limit of a slice x is a whole number, so fx is 0 and the neighbour beyond the
    // slice has no weight even though it is read. The min keeps that read inside the picture.
    const int x1 = std::min(x0 + 1, width - 1);
    const int y1 = std::min(y0 + 1, height - 1);
    const double fx = x - x0;
    const double fy = y - y0;
    if constexpr (Channels == 4) {
        // Colours weighed by their alpha: a transparent texel's colour (black, mostly) does not darken the
        // edge of what lies beside it when the picture is stretched.
        const int xs[4] = {x0, x1, x0, x1};
        const int ys[4] = {y0, y0, y1, y1};
        const double weights[4] = {(1.0 - fx) * (1.0 - fy), fx * (1.0 - fy), (1.0 - fx) * fy, fx * fy};
        double alpha = 0.0;
        double colour[3] = {0.0, 0.0, 0.0};
        for (int i = 0; i < 4; ++i) {
            const unsigned char* texel = &data[(static_cast<std::size_t>(ys[i]) * width + xs[i]) * 4];
            // Halfway between an opaque white texel and a transparent black one, alpha adds up to
            // 0.5 and each colour to 0.5; the division below gives white at half alpha, not grey.
            const double weight = weights[i] * texel[3] / 255.0;
            alpha += weight;
            for (int c = 0; c < 3; ++c) {
                colour[c] += weight * texel[c] / 255.0;
            }
        }
        for (int c = 0; c < 3; ++c) {
            // The colour leaves here straight, not premultiplied. With no alpha at all there is
            // nothing to divide by, and black stands in.
            out[c] = static_cast<float>(alpha > 0.0 ? colour[c] / alpha : 0.0);
        }
        out[3] = static_cast<float>(alpha);
        return;
    }
    for (int c = 0; c < Channels; ++c) {
        // The row is widened before it is multiplied, so the offset is not computed in int for a
        // large picture.
        const auto at = [&](int px, int py) {
            return static_cast<double>(data[(static_cast<std::size_t>(py) * width + px) * Channels + c]);
        };
        const double top = at(x0, y0) * (1.0 - fx) + at(x1, y0) * fx;
        const double bottom = at(x0, y1) * (1.0 - fx) + at(x1, y1) * fx;
        out[c] = static_cast<float>((top * (1.0 - fy) + bottom * fy) / 255.0);
    }
}

} // namespace

// One axis of a picture in slices: the pixels [from, from + length) of the picture shown over
// [to, to + extent) of the filled rectangle.
struct PainterSlice {
    double from;
    double length;
    double to;
    double extent;
};

namespace {

// The slice of an axis that a coordinate of the filled rectangle lies in (the first or last beyond them).
const PainterSlice& PainterSliceAt(const std::vector<PainterSlice>& slices, double at) {
    // Needs the slices in rising order of `to`, as PaintResizable adds them; the first whose end
    // lies beyond `at` wins, which also takes in coordinates before the start.
    for (const PainterSlice& slice : slices) {
        if (at < slice.to + slice.extent) {
            return slice;
        }
    }
    // Rounding can put a pixel centre at or just past the far edge, and such a pixel takes the
    // last slice. The list must not be empty, which PaintResizable checks before it fills.
    return slices.back();
}

} // namespace

// What a fill paints: a colour, a picture stretched over the filled rectangle, or a coverage mask of that
// size in one colour. With `columns` and `rows` the picture is laid over the rectangle in those slices
// instead, all in the one fill.
struct UIViewPainter::Source {
    Source(const UIColor& color_, const UIImage* image_, const TextMeasure::LineMask* mask_)
        : color(color_), image(image_), mask(mask_) {}

    UIColor color;
    // These are borrowed pointers: the picture, mask and slices must outlive the Fill they are
    // passed to. At most one of image and mask is meant to be set, and the image is tried first.
    const UIImage* image = nullptr;
    const TextMeasure::LineMask* mask = nullptr;
    const std::vector<PainterSlice>* columns = nullptr;
    const std::vector<PainterSlice>* rows = nullptr;
};

namespace {

// A walk of Signatures: the moving views found, and the root whose own place is left out.
struct SplitWalk {
    // Compared by address. Without it a root with animations would be set apart from itself and
    // the walk would end at once.
    const UIView* root = nullptr;
    std::vector<std::pair<const UIView*, std::uint64_t>> moving;
};

// The walk under way; a view's drawingSignature that asks for the signature of the views it draws takes
// part in it.
SplitWalk*& ActiveSplitWalk() {
    // One pointer for the whole process and not per thread, so two walks must not run at the same
    // time. Whoever sets it puts the former value back, which lets walks nest.
    static SplitWalk* walk = nullptr;
    return walk;
}

// A running hash of all that a painting depends on. Whatever the painting code reads has to be
// added here too, or a change of it would leave the signature the same and the old picture in use.
struct PainterDigest {
    std::uint64_t value = 1469598103934665603ull;
    // Signatures' walk: moving views are set apart.
    SplitWalk* split = nullptr;
    // Its own centre, size and transform are left out (a sprite's, or the root's whose picture is placed).
    const UIView* unplaced = nullptr;
    // Its own alpha is left out too (a sprite's, faded as it is drawn).
    bool unfaded = false;
    // The views walked now lie under one shown at no alpha.
    int invisible = 0;

    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // An FNV-1a step: the byte is mixed in before the multiplication, which wraps in 64
            // bits. The order of the bytes therefore counts, and fields must be added in the same
            // order each time.
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }
    // Hashes the value's raw bytes, so it suits numbers, enums and pointers. A struct with padding
    // or one that owns memory needs its own overload, as strings and colours have; those are
    // preferred over the template.
    template <class T> void Add(const T& v) { Bytes(&v, sizeof v); }
    void Add(const std::string& text) {
        // The length goes first so that neighbouring texts cannot run together: "ab" then "c"
        // differs from "a" then "bc".
        Add(text.size());
        Bytes(text.data(), text.size());
    }
    void Add(const UIColor& c) {
        Add(c.red);
        Add(c.green);
        Add(c.blue);
        Add(c.alpha);
    }

    // View decides whether a view is set apart as moving, and Body hashes one in full. Body calls
    // View for the children, so the choice is made afresh at each level.
    void View(const UIView& view);
    void Body(const UIView& view) {
        Add(view.isHidden());
        // What a hidden view holds is left out along with its subviews, so changes inside it do
        // not cause a repaint until it is shown.
        if (view.isHidden()) {
            return;
        }
        // What is on screen now, animations under way included; a view that starts or stops moving on its
        // own is painted apart or back in its tree.
        const UIView::Presentation shown = view.presentation();
        Add(UIViewPainter::MovesOnItsOwn(view));
        const bool placed = &view != unplaced;
        if (placed) {
            Add(shown.center.x);
            Add(shown.center.y);
            Add(shown.size.width);
            Add(shown.size.height);
        }
        // The model's bounds count even for an unplaced view: a sprite is painted at this size and
        // only stretched to the shown size when it is drawn. The origin shifts the subviews.
        Add(view.bounds().size.width);
        Add(view.bounds().size.height);
        Add(view.bounds().origin.x);
        Add(view.bounds().origin.y);
        // The root of Signatures keeps its alpha in the hash, since RenderFrom and RenderParts
        // paint with it. A sprite is painted at full alpha and faded later, so there it is left
        // out.
        if (placed || !unfaded) {
            Add(shown.alpha);
        }
        Add(shown.backgroundColor);
        Add(view.cornerRadius());
        Add(view.clipsToBounds());
        if (placed) {
            const CGAffineTransform& t = shown.transform;
            for (const double v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) {
                Add(v);
            }
        }
        // The first class that matches decides, and these branches have to cover what
        // PaintStandardContent draws for the same class.
        if (const auto* image = dynamic_cast<const UIImageView*>(&view)) {
            // The picture counts by its address, so a new image object changes the hash while its
            // pixels are not looked at.
            Add(image->image().get());
            Add(image->imageCaps().width);
            Add(image->imageCaps().height);
            Add(static_cast<int>(view.contentMode()));
        } else if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
            Add(label->text());
            Add(label->textColor());
            Add(label->font().pointSize);
            Add(label->font().bold);
            Add(static_cast<int>(label->textAlignment()));
            Add(static_cast<int>(label->lineBreakMode()));
            Add(label->numberOfLines());
        } else if (const auto* bar = dynamic_cast<const UIToolbar*>(&view)) {
            Add(bar->backgroundImage.get());
            Add(bar->backgroundImageInsets.top);
            Add(bar->backgroundImageInsets.left);
            Add(bar->backgroundImageInsets.bottom);
            Add(bar->backgroundImageInsets.right);
            for (const std::shared_ptr<UIBarButtonItem>& item : bar->items) {
                // Added before the null test, so an empty place in the bar still counts and later
                // items cannot slide into its position unnoticed.
                Add(item.get());
                if (item != nullptr) {
                    Add(item->title);
                    Add(item->image.get());
                    Add(item->enabled);
                    Add(item->flexible);
                    Add(item->width);
                    Add(item->imageInsets.top);
                    Add(item->imageInsets.left);
                    Add(item->imageInsets.bottom);
                    Add(item->imageInsets.right);
                    Add(item->tintColor.value_or(UIColor::Clear()));
                    Add(item->customView.get());
                    if (item->customView != nullptr) {
                        // PaintToolbar paints the custom view itself, outside the loop over
                        // subviews, so it is walked here as well.
                        View(*item->customView);
                    }
                }
            }
        } else if (const auto* spinner = dynamic_cast<const UIActivityIndicatorView*>(&view)) {
            Add(spinner->isAnimating());
            Add(spinner->activityIndicatorViewStyle());
            // A spinner at rest draws nothing, so its step is held at 0 and does not change the
            // hash.
            Add(spinner->isAnimating() ? spinner->spokeStep() : 0);
        } else if (const auto* scroll = dynamic_cast<const UIScrollView*>(&view)) {
            // In twentieths, so that a fading indicator is painted again as it fades.
            Add(std::lround(scroll->IndicatorAlpha() * 20.0));
            // The frames matter only while something of the indicators shows; scrolling with them
            // faded out adds nothing here.
            if (scroll->IndicatorAlpha() > 0.0) {
                for (const CGRect& bar :
                     {scroll->VerticalIndicatorFrame(), scroll->HorizontalIndicatorFrame()}) {
                    Add(bar.origin.x);
                    Add(bar.origin.y);
                    Add(bar.size.width);
                    Add(bar.size.height);
                }
            }
        }
        // Under a view shown at no alpha nothing is painted, so nothing moves apart either.
        const bool unseen = shown.alpha <= 0.0 && !(unfaded && &view == unplaced);
        // A count and not a flag, because such views can lie within one another; View sets nothing
        // apart until it is back at 0.
        invisible += unseen ? 1 : 0;
        Add(view.drawingSignature());
        // The number of subviews marks where this view's children end, so moving a view from one
        // parent to the next does not give the same run of bytes.
        Add(view.subviews().size());
        for (const std::shared_ptr<UIView>& child : view.subviews()) {
            // The address counts as well as the looks, so two like views changing places changes
            // the signature.
            Add(child.get());
            if (child != nullptr) {
                View(*child);
            }
        }
        invisible -= unseen ? 1 : 0;
    }
};

// What a moving view's sprite is painted from: all but its own place and alpha, its subviews as shown.
std::uint64_t SpriteSignature(const UIView& view) {
    // With no walk active, a drawingSignature that asks for Signature hashes moving views in full
    // instead of listing them in the outer walk. That fits SpriteFrom, which paints moving
    // subviews into the sprite. The outer walk is put back afterwards.
    SplitWalk*& active = ActiveSplitWalk();
    SplitWalk* const outer = active;
    active = nullptr;
    PainterDigest digest;
    digest.unplaced = &view;
    digest.unfaded = true;
    digest.Body(view);
    active = outer;
    return digest.value;
}

// A moving view leaves only its identity in the tree's hash, so its steps do not change the
// signature of the still picture around it. Its own look goes into the list as a sprite signature.
// Without a split walk it is hashed like the rest.
void PainterDigest::View(const UIView& view) {
    if (split != nullptr && invisible == 0 && &view != split->root && !view.isHidden() &&
        UIViewPainter::MovesOnItsOwn(view)) {
        // Its place in the tree; what it shows and where are its sprite's.
        Add(&view);
        // A fixed marker in place of the body, so that being set apart hashes differently from
        // being hashed in full.
        Add(std::uint64_t{0x6d6f76696e67ull});
        // The list holds plain pointers, so the caller has to keep the tree alive while it uses
        // them.
        split->moving.emplace_back(&view, SpriteSignature(view));
        return;
    }
    Body(view);
}

// The box of `view`'s own points (its bounds from (0, 0)) its painting may cover: its bounds and, unless it
// clips to them, what its visible subviews cover where they are shown.
CGRect PaintedExtent(const UIView& view, int depth = 0) {
    // The box starts as the bounds and only grows, so the result holds them even when all subviews
    // lie inside.
    const CGSize size = view.bounds().size;
    double left = 0.0;
    double top = 0.0;
    double right = size.width;
    double bottom = size.height;
    // A clipping view cannot show anything outside its bounds. The depth limit ends the recursion:
    // at level 32 a view counts with its bounds alone.
    if (!view.clipsToBounds() && depth < 32) {
        const CGPoint origin = view.bounds().origin;
        for (const std::shared_ptr<UIView>& child : view.subviews()) {
            if (child == nullptr || child->isHidden()) {
                continue;
            }
            const CGRect inner = PaintedExtent(*child, depth + 1);
            const UIView::Presentation shown = child->presentation();
            const CGSize own = child->bounds().size;
            // The same placing as PaintTree, and the two must change together or a sprite would be
            // cut. A child of 20 by 10 with its centre at (50, 40) and no transform has its corner
            // (0, 0) moved to (-10, -5) and then to (40, 35).
            CGAffineTransform place = PainterTranslation(-own.width / 2.0, -own.height / 2.0);
            if (shown.size != own && own.width > 0.0 && own.height > 0.0) {
                place = CGAffineTransform::Concat(
                    place, PainterScale(shown.size.width / own.width, shown.size.height / own.height));
            }
            place = CGAffineTransform::Concat(place, shown.transform);
            place = CGAffineTransform::Concat(
                place, PainterTranslation(shown.center.x - origin.x, shown.center.y - origin.y));
            // All four corners are mapped because a turn can make any of them the outermost.
            for (const CGPoint corner :
                 {CGPoint{inner.GetMinX(), inner.GetMinY()}, CGPoint{inner.GetMaxX(), inner.GetMinY()},
                  CGPoint{inner.GetMinX(), inner.GetMaxY()}, CGPoint{inner.GetMaxX(), inner.GetMaxY()}}) {
                const CGPoint p = place.Apply(corner);
                // A transform with infinite or undefined numbers must not spoil the box, so such
                // corners are passed over.
                if (std::isfinite(p.x) && std::isfinite(p.y)) {
                    left = std::min(left, p.x);
                    top = std::min(top, p.y);
                    right = std::max(right, p.x);
                    bottom = std::max(bottom, p.y);
                }
            }
        }
    }
    // Left and top can be negative: a child reaching 5 points past the left edge gives -5, and
    // SpriteFrom shifts its picture by that much.
    return {left, top, right - left, bottom - top};
}

// Premultiplied texel (x, y) of a straight RGBA picture, as the compositor uploads it, 0 to 1.
void PremultipliedTexel(const UIImage& picture, int x, int y, float* out) {
    const std::uint8_t* p =
        &picture
             .GetPixels()[(static_cast<std::size_t>(y) * picture.GetWidth() + static_cast<std::size_t>(x)) *
                          4];
    const unsigned a = p[3];
    for (int c = 0; c < 3; ++c) {
        // Rounded to a whole byte before it becomes a float, so the steps match an 8-bit
        // premultiplied texture. A channel of 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        out[c] = static_cast<float>((p[c] * a + 127) / 255) / 255.0f;
    }
    out[3] = static_cast<float>(a) / 255.0f;
}

// A sprite's margin of transparent pixels around what it paints: none, so its edges are sampled as the
// compositor samples them (the edge texels held), not blended out.
constexpr int kSpriteBorder = 0;
// A sprite larger than this on a side is painted no larger.
constexpr double kSpriteMaxSide = 8192.0;

} // namespace

// Called outside a walk, this hashes moving views in place with all else. Called from a
// drawingSignature during Signatures, it takes that walk over, and moving views found here join
// its list.
std::uint64_t UIViewPainter::Signature(const UIView& view) {
    PainterDigest digest;
    digest.split = ActiveSplitWalk();
    digest.View(view);
    return digest.value;
}

UIViewPainter::SplitSignature UIViewPainter::Signatures(const UIView& view) {
    // The walk lives on this stack frame and is reachable through the static pointer only until
    // `outer` is put back, so nothing may keep that pointer.
    SplitWalk walk;
    walk.root = &view;
    SplitWalk*& active = ActiveSplitWalk();
    SplitWalk* const outer = active;
    active = &walk;
    PainterDigest digest;
    digest.split = &walk;
    // The root is rendered from its own (0, 0) without its centre or transform, so moving it as a
    // whole leaves the signature alone.
    digest.unplaced = &view;
    digest.View(view);
    active = outer;
    return {digest.value, std::move(walk.moving)};
}

bool UIViewPainter::MovesOnItsOwn(const UIView& view) {
    // Only the view's own animations count. A still view inside a moving one answers false and
    // travels with its parent's sprite.
    return !view.animations().empty();
}

// The clip holds the way back from device to its own points, so the pixel is carried there and
// measured against an unturned rectangle.
double UIViewPainter::Coverage(const ClipShape& clip, const CGPoint& device) {
    return PainterCoverage(clip.toLocal.Apply(device), clip.size, clip.radius, clip.pixelsPerPoint);
}

// An empty view still gets a picture of one pixel. The buffer is sized from the two members and
// not the parameters, so they have to be declared before it. It starts fully transparent.
UIViewPainter::UIViewPainter(int width, int height)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4, 0.0f) {}

UIViewPainter::~UIViewPainter() = default;

UIImage UIViewPainter::Render(const UIView& view, double scale) {
    return RenderFrom(view, nullptr, scale);
}

UIImage UIViewPainter::RenderAbove(const UIView& view, const UIView& below, double scale) {
    return RenderFrom(view, &below, scale);
}

UIImage UIViewPainter::RenderFrom(const UIView& view, const UIView* below, double scale) {
    const CGSize size = view.bounds().size;
    // The small deduction absorbs rounding: 100.0000000001 gives 100 pixels and not 101 with an
    // empty last column. Real fractions still round up, so 100.5 gives 101.
    const int width = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-9)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-9)));
    UIViewPainter painter(width, height);
    painter.m_after = below;
    // With a `below` view the walk starts silent, and PaintBody turns drawing on once that view's
    // own content is done. If it is not met in the tree, the picture stays transparent.
    painter.m_drawing = below == nullptr;
    painter.m_scale = scale;
    if (!view.isHidden()) {
        // PaintBody is called directly, not PaintTree, so the root's centre and transform are
        // ignored and its animations do not set it apart. Its alpha still applies.
        painter.PaintBody(view, PainterScale(scale, scale), view.presentationAlpha());
    }
    return painter.ToImage();
}

UIViewPainter::Parts UIViewPainter::RenderParts(const UIView& view, double scale) {
    const CGSize size = view.bounds().size;
    const int width = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-9)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-9)));
    UIViewPainter painter(width, height);
    painter.m_scale = scale;
    Parts parts;
    // From here on PaintMoving cuts the painting into parts. The painter holds a pointer to this
    // local, which outlives the painter's use of it.
    painter.m_parts = &parts;
    if (!view.isHidden()) {
        painter.PaintBody(view, PainterScale(scale, scale), view.presentationAlpha());
    }
    // What was painted after the last moving view is still in the buffer and needs closing. A tree
    // that painted nothing and has no moving views returns no parts.
    painter.EndPart();
    return parts;
}

void UIViewPainter::EndPart() {
    // Two moving views in a row have nothing between them, and no empty picture is added for that.
    if (m_parts == nullptr || !m_drawn) {
        return;
    }
    Part part;
    part.picture = ToImage();
    m_parts->parts.push_back(std::move(part));
    // Each picture holds only what lies above the part before it, so the parts laid over one
    // another in order give the whole view. Left uncleared, earlier pixels would be drawn twice
    // and over the moving view.
    std::fill(m_pixels.begin(), m_pixels.end(), 0.0f);
    m_drawn = false;
}

UIViewPainter::Sprite UIViewPainter::RenderSprite(const UIView& view, double scale) {
    return SpriteFrom(view, scale, nullptr, true, nullptr);
}

UIViewPainter::Sprite UIViewPainter::SpriteFrom(const UIView& view, double scale, const UIView* below,
                                                bool drawing, bool* passed) {
    const CGRect extent = PaintedExtent(view);
    // Returns a length in pixels and hands back the first pixel. From -2.5 to 10.2 points at scale
    // 2 the pixels run from -5 to 21, so 26 pixels starting at -5. What lies more than 8192 pixels
    // from the view's origin on either side is cut off.
    const auto side = [scale](double from, double to, double* start) {
        const double first = std::floor(std::max(from * scale, -kSpriteMaxSide) + 1e-6) - kSpriteBorder;
        const double last = std::ceil(std::min(to * scale, kSpriteMaxSide) - 1e-6) + kSpriteBorder;
        *start = first;
        return std::max(1, static_cast<int>(last - first));
    };
    double left = 0.0;
    double top = 0.0;
    const int width = side(extent.GetMinX(), extent.GetMaxX(), &left);
    const int height = side(extent.GetMinY(), extent.GetMaxY(), &top);
    UIViewPainter painter(width, height);
    painter.m_scale = scale;
    painter.m_after = below;
    painter.m_drawing = drawing;
    // Moved by the extent's corner so that whatever sticks out left or above lands at pixel (0,
    // 0). Painted at alpha 1, since the caller fades the finished sprite; a fade then needs no new
    // picture.
    painter.PaintBody(
        view, CGAffineTransform::Concat(PainterScale(scale, scale), PainterTranslation(-left, -top)), 1.0);
    // Tells the caller that the `below` view lay inside this one, so drawing has to go on after
    // it.
    if (passed != nullptr) {
        *passed = !drawing && painter.m_drawing;
    }
    // The origin is in pixels, measured from the view's own (0, 0), and SpriteToDevice needs it
    // together with the same scale.
    return {painter.ToImage(), {left, top}};
}

CGAffineTransform UIViewPainter::SpriteToDevice(const UIView& view, const Sprite& sprite, double scale,
                                                const CGAffineTransform& toDevice) {
    // Read anew at each call, so one sprite can be placed again and again as the animation runs.
    const UIView::Presentation shown = view.presentation();
    const CGSize& size = view.bounds().size;
    // As PaintTree places the view's bounds.
    CGAffineTransform place = PainterTranslation(-size.width / 2.0, -size.height / 2.0);
    if (shown.size != size && size.width > 0.0 && size.height > 0.0) {
        place = CGAffineTransform::Concat(
            place, PainterScale(shown.size.width / size.width, shown.size.height / size.height));
    }
    place = CGAffineTransform::Concat(place, shown.transform);
    place = CGAffineTransform::Concat(place, PainterTranslation(shown.center.x, shown.center.y));
    // From sprite pixels outwards: add the origin, divide by the scale to reach the view's points,
    // place those in the superview, then go to the device. At scale 2 with origin (-4, 0), pixel
    // (4, 0) comes to the view's own (0, 0).
    CGAffineTransform map = CGAffineTransform::Concat(
        CGAffineTransform::Concat(PainterTranslation(sprite.origin.x, sprite.origin.y),
                                  PainterScale(1.0 / scale, 1.0 / scale)),
        CGAffineTransform::Concat(place, toDevice));
    // A plain move shows the picture's pixels as painted, on whole pixels.
    constexpr double kSame = 1e-9;
    if (std::abs(map.a - 1.0) < kSame && std::abs(map.d - 1.0) < kSame && std::abs(map.b) < kSame &&
        std::abs(map.c) < kSame) {
        // Without a turn or stretch, an offset of (12.4, 7.6) becomes (12, 8). Left at fractions,
        // the bilinear sampling in DrawPicture would blur each pixel into its neighbours.
        map = PainterTranslation(std::round(map.tx), std::round(map.ty));
    }
    return map;
}

void UIViewPainter::PaintMoving(const UIView& view, const CGAffineTransform& toDevice, double alpha) {
    // When parts are collected the view is not painted at all but recorded with what is needed to
    // place it later. Views under too many clips are painted in place instead.
    if (m_parts != nullptr && m_clips.size() < kMaxSpriteClips) {
        // Comes before the part is added: what has been painted so far lies under the moving view
        // and has to precede it in the list.
        EndPart();
        Part part;
        // Held weakly, so the parts do not keep a removed view alive. The view has to be owned by
        // a shared pointer for this to find it.
        part.view = view.weak_from_this();
        part.toDevice = toDevice;
        // The alpha of the views above only; the view's own may be changing and is not included.
        part.alpha = alpha;
        part.clips = m_clips;
        // The pictures' own bounds cut it as they cut what is painted in them.
        part.clips.push_back({{}, {static_cast<double>(m_width), static_cast<double>(m_height)}, 0.0, 1.0});
        m_parts->parts.push_back(std::move(part));
        return;
    }
    if (m_parts != nullptr) {
        // The still picture now holds a view on its way, so it cannot be kept while the animation
        // runs.
        m_parts->picturesMove = true;
    }
    const double shown = alpha * view.presentationAlpha();
    if (shown <= 0.0) {
        return;
    }
    // With drawing still off, the sprite holds only what lies over `below` inside this view.
    // Finding it there turns drawing on for the sprite and for everything after; not finding it
    // leaves an empty sprite, which is not drawn.
    bool passed = false;
    const Sprite sprite = SpriteFrom(view, m_scale, m_after, m_drawing, &passed);
    m_drawing = m_drawing || passed;
    if (m_drawing) {
        DrawPicture(sprite.picture, SpriteToDevice(view, sprite, m_scale, toDevice), shown);
    }
}

void UIViewPainter::DrawPicture(const UIImage& picture, const CGAffineTransform& toDevice, double alpha) {
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    // A flattened transform has no inverse, and the loop below needs one to get from pixels back
    // to the picture.
    if (!m_drawing || alpha <= 0.0 || w <= 0 || h <= 0 || std::abs(toDevice.Determinant()) < 1e-12) {
        return;
    }
    // The bounding box of the four mapped corners limits the loop. It may be larger than the
    // picture when that is turned; the test on each pixel settles what is covered.
    double minX = 1e300;
    double maxX = -1e300;
    double minY = 1e300;
    double maxY = -1e300;
    for (const CGPoint corner :
         {CGPoint{0.0, 0.0}, CGPoint{static_cast<double>(w), 0.0}, CGPoint{0.0, static_cast<double>(h)},
          CGPoint{static_cast<double>(w), static_cast<double>(h)}}) {
        const CGPoint p = toDevice.Apply(corner);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(maxY)) + 1);
    const CGAffineTransform toPicture = toDevice.Inverted();
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const CGPoint device{x + 0.5, y + 0.5};
            // The ranges below include the near edge and leave out the far one, so of two pictures
            // side by side only one takes a pixel whose centre lies on their common edge.
            const CGPoint q = toPicture.Apply(device);
            // The pixels whose centres the picture covers, as a rasteriser takes them.
            if (q.x < 0.0 || q.y < 0.0 || q.x >= w || q.y >= h) {
                continue;
            }
            double coverage = alpha;
            // The clips multiply: half covered by each of two gives a quarter. Once the product
            // reaches 0 the rest cannot change it.
            for (const Clip& clip : m_clips) {
                if (coverage <= 0.0) {
                    break;
                }
                coverage *= Coverage(clip, device);
            }
            if (coverage <= 0.0) {
                continue;
            }
            // Bilinear between texel centres, the edge texels held beyond them.
            const double u = std::clamp(q.x - 0.5, 0.0, w - 1.0);
            const double v = std::clamp(q.y - 0.5, 0.0, h - 1.0);
            const int u0 = static_cast<int>(u);
            const int v0 = static_cast<int>(v);
            const int u1 = std::min(u0 + 1, w - 1);
            const int v1 = std::min(v0 + 1, h - 1);
            const float fu = static_cast<float>(u - u0);
            const float fv = static_cast<float>(v - v0);
            float t00[4], t10[4], t01[4], t11[4];
            // The texels are premultiplied before blending, so a transparent neighbour adds no
            // colour of its own. Upper row first, then the lower, then between the two.
            PremultipliedTexel(picture, u0, v0, t00);
            PremultipliedTexel(picture, u1, v0, t10);
            PremultipliedTexel(picture, u0, v1, t01);
            PremultipliedTexel(picture, u1, v1, t11);
            float src[4];
            for (int c = 0; c < 4; ++c) {
                const float top = t00[c] + (t10[c] - t00[c]) * fu;
                const float bottom = t01[c] + (t11[c] - t01[c]) * fu;
                src[c] = (top + (bottom - top) * fv) * static_cast<float>(coverage);
            }
            if (src[3] <= 0.0f && src[0] <= 0.0f && src[1] <= 0.0f && src[2] <= 0.0f) {
                continue;
            }
            float* dst = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                // The source is premultiplied, so it is added as it stands and only what lies
                // beneath is reduced: white at half alpha over opaque black gives 0.5 at alpha 1.
                dst[c] = src[c] + dst[c] * (1.0f - src[3]);
            }
            // EndPart looks at this flag, so each way of writing pixels has to set it or its work
            // would be missing from the parts.
            m_drawn = true;
        }
    }
}

void UIViewPainter::Paint(const UIView& view, const CGAffineTransform& toDevice) {
    // A moving view's sprite is painted at the pixels a point the tree is painted at, so that it shows as
    // sharp as the rest, not a smaller picture stretched.
    const double pixelsPerPoint = std::sqrt(std::abs(toDevice.Determinant()));
    // The square root of the area factor: twice the size both ways has determinant 4 and gives 2.
    // A flattened transform falls back to 1, because SpriteToDevice divides by this scale.
    m_scale = pixelsPerPoint > 1e-6 ? pixelsPerPoint : 1.0;
    PaintTree(view, toDevice, 1.0);
}

void UIViewPainter::PaintTree(const UIView& view, const CGAffineTransform& toDevice, double alpha) {
    // Alpha multiplies down the tree, so at 0 no view below can show and the whole branch is
    // skipped.
    if (view.isHidden() || alpha <= 0.0) {
        return;
    }
    // Tested before the view's own alpha: a view fading in from 0 must still be recorded as a
    // part, or it would be missing from the parts for the rest of its animation.
    if (MovesOnItsOwn(view)) {
        PaintMoving(view, toDevice, alpha);
        return;
    }
    // Painted where it is on its way: animations under way move what the screen shows, not the model.
    const UIView::Presentation shown = view.presentation();
    if (shown.alpha <= 0.0) {
        return;
    }
    const CGSize& size = view.bounds().size;
    // Bounds to superview: about the centre through the view's transform.
    CGAffineTransform place = PainterTranslation(-size.width / 2.0, -size.height / 2.0);
    // A size on its way stretches the body painted at the model's size.
    if (shown.size != size && size.width > 0.0 && size.height > 0.0) {
        // The bounds' centre is already at (0, 0), so the stretch works evenly to both sides. A
        // body of 100 points shown at 50 is painted whole at half size and not laid out again.
        place = CGAffineTransform::Concat(
            place, PainterScale(shown.size.width / size.width, shown.size.height / size.height));
    }
    place = CGAffineTransform::Concat(place, shown.transform);
    place = CGAffineTransform::Concat(place, PainterTranslation(shown.center.x, shown.center.y));
    // The body gets one transform from its own points to the device and one alpha with all its
    // ancestors in it, so nothing further down has to look up the tree.
    PaintBody(view, CGAffineTransform::Concat(place, toDevice), alpha * shown.alpha);
}

void UIViewPainter::PaintBody(const UIView& view, const CGAffineTransform& local, double alpha) {
    // A view flattened to a line covers no area, and its transform could not be inverted for
    // filling. Its subviews go with it, and with it a `below` view among them.
    if (std::abs(local.Determinant()) < 1e-12) {
        return;
    }
    const CGSize size = view.bounds().size;
    // The colour on screen now: a block may be moving it.
    UIColor background = view.presentation().backgroundColor;
    if (background.alpha > 0.0) {
        background.alpha *= alpha;
        Fill(local, size, view.cornerRadius(), {background, nullptr, nullptr});
    }
    const bool clips = view.clipsToBounds();
    // The clip comes after the background, which already has the same rounded outline. Clipped as
    // well, an edge pixel of 0.5 would fall to 0.25 and the corners would look thin.
    if (clips) {
        PushClip(local, size, view.cornerRadius());
    }
    PaintContent(view, local, alpha);
    if (&view == m_after) {
        // Its own background and content lie under its place; its subviews and all after, over it.
        m_drawing = true;
    }
    const CGPoint origin = view.bounds().origin;
    // The bounds origin scrolls the subviews only: with an origin of (0, 100) they move up by 100
    // points while the background and the view's own content stay.
    const CGAffineTransform content =
        CGAffineTransform::Concat(PainterTranslation(-origin.x, -origin.y), local);
    for (const std::shared_ptr<UIView>& child : view.subviews()) {
        if (child != nullptr) {
            PaintTree(*child, content, alpha);
        }
    }
    // After the subviews, so that the indicators lie on top, and through `local` and not
    // `content`, so that they do not scroll away.
    if (const auto* scroll = dynamic_cast<const UIScrollView*>(&view)) {
        PaintScrollIndicators(*scroll, local, alpha);
    }
    if (clips) {
        // Takes off the top clip, so whatever was pushed while painting the content and subviews
        // must be gone by now.
        m_clips.pop_back();
    }
}

void UIViewPainter::PaintScrollIndicators(const UIScrollView& view, const CGAffineTransform& local,
                                          double alpha) {
    const double shown = view.IndicatorAlpha();
    if (shown <= 0.0) {
        return;
    }
    for (const CGRect& bar : {view.VerticalIndicatorFrame(), view.HorizontalIndicatorFrame()}) {
        if (bar.size.width > 0.0 && bar.size.height > 0.0) {
            // Half the shorter side as radius makes each bar a capsule. Its alpha is a product:
            // half faded in an opaque view, 0.5 × 0.5 gives 0.25.
            Fill(CGAffineTransform::Concat(PainterTranslation(bar.origin.x, bar.origin.y), local), bar.size,
                 std::min(bar.size.width, bar.size.height) / 2.0,
                 {{0.0, 0.0, 0.0, kPainterIndicatorAlpha * shown * alpha}, nullptr, nullptr});
        }
    }
}

void UIViewPainter::PushClip(const CGAffineTransform& local, const CGSize& size, double radius) {
    if (std::abs(local.Determinant()) < 1e-12) {
        // Even an unusable clip is pushed, so that the matching pop stays in balance. This one has
        // no size and maps each pixel far away from it, so nothing beneath is painted.
        m_clips.push_back({PainterTranslation(-1e9, -1e9), {0.0, 0.0}, 0.0, 1.0});
        return;
    }
    // The inverse is worked out once here, because each filled pixel needs it. One scale serves
    // both axes, so the soft edge is exactly one pixel wide only where the stretch is even.
    m_clips.push_back({local.Inverted(), size, radius, std::sqrt(std::abs(local.Determinant()))});
}

// Goes with PopClipsTo: take the count, push clips, then return to the count. A count above the
// present one changes nothing.
std::size_t UIViewPainter::ClipCount() const {
    return m_clips.size();
}

void UIViewPainter::PopClipsTo(std::size_t count) {
    if (count < m_clips.size()) {
        m_clips.resize(count);
    }
}

void UIViewPainter::PaintContent(const UIView& view, const CGAffineTransform& local, double alpha) {
    // The context carries the transform and alpha to the view's drawRect. The base drawRect asks
    // for the standard content, so an override that does not ask for it replaces that content.
    UIGraphicsContext context(*this, view, local, alpha);
    // Views are painted through const references, but drawing is the view's own business (a label may
    // keep the text layer it drew).
    const_cast<UIView&>(view).drawRect(context);
}

void UIViewPainter::PaintStandardContent(const UIView& view, const CGAffineTransform& local, double alpha) {
    // The order of the tests matters for a class that would match more than one; scroll views have
    // no branch here, as PaintBody adds their indicators.
    if (const auto* image = dynamic_cast<const UIImageView*>(&view)) {
        const UIView::ContentMode mode = view.contentMode();
        if (image->image() != nullptr &&
            (mode == UIView::ContentMode::Center || mode == UIView::ContentMode::TopRight)) {
            // These two modes show the picture at one point a pixel. In a view 100 wide a picture
            // 40 wide starts at 30 when centred and at 60 for the top right. A larger picture gets
            // a negative start and spills over unless the view clips.
            const CGSize size = view.bounds().size;
            const double w = image->image()->GetWidth();
            const double h = image->image()->GetHeight();
            const bool centred = mode == UIView::ContentMode::Center;
            Fill(CGAffineTransform::Concat(
                     PainterTranslation(centred ? (size.width - w) / 2.0 : size.width - w,
                                        centred ? (size.height - h) / 2.0 : 0.0),
                     local),
                 {w, h}, 0.0, {{1.0, 1.0, 1.0, alpha}, image->image().get(), nullptr});
        } else if (image->image() != nullptr) {
            // The other modes stretch the picture over the bounds, with the caps kept.
            PaintStretchable(*image->image(), image->imageCaps(), local, view.bounds().size, alpha);
        }
    } else if (const auto* label = dynamic_cast<const UILabel*>(&view)) {
        PaintLabel(*label, local, alpha, {0.0, 0.0, label->bounds().size.width, label->bounds().size.height});
    } else if (const auto* bar = dynamic_cast<const UIToolbar*>(&view)) {
        PaintToolbar(*bar, local, alpha);
    } else if (const auto* spinner = dynamic_cast<const UIActivityIndicatorView*>(&view)) {
        if (spinner->isAnimating()) {
            PaintSpinner(*spinner, local, alpha);
        }
    }
}

std::vector<std::string> UIViewPainter::LabelLines(const UILabel& label, const CGSize& size) {
    TextMeasure& measure = TextMeasure::GetInstance();
    const UIFont& font = label.font();
    // No lines is also the answer when the font is not available, and PaintLabel then draws
    // nothing.
    if (label.text().empty() || !measure.IsAvailable(font) || size.width <= 0.0 || size.height <= 0.0) {
        return {};
    }
    const NSLineBreakMode mode = label.lineBreakMode();
    const bool truncates = mode == NSLineBreakMode::kByTruncatingHead ||
                           mode == NSLineBreakMode::kByTruncatingTail ||
                           mode == NSLineBreakMode::kByTruncatingMiddle;
    const double lineHeight = measure.LineHeight(font);
    // A label of one line passes 0 and not its width, so its text is not wrapped to that width and
    // is left for the truncation below.
    std::vector<std::string> lines =
        measure.WrapLines(label.text(), font, label.numberOfLines() == 1 ? 0.0 : size.width);
    if (lines.empty()) {
        return lines;
    }
    // The smallest of three limits: the lines there are, numberOfLines when above 0, and what fits
    // the height. A height of 50 with lines of 20 shows 2. At least one line is shown even in a
    // label too low for it, and the tiny addition keeps an exact fit from losing its last line.
    std::size_t visible = lines.size();
    if (label.numberOfLines() > 0) {
        visible = std::min<std::size_t>(visible, static_cast<std::size_t>(label.numberOfLines()));
    }
    visible = std::min(visible,
                       std::max<std::size_t>(1, static_cast<std::size_t>(size.height / lineHeight + 1e-9)));
    if (visible < lines.size()) {
        // The last visible line takes the rest of the text and is cut there.
        std::string rest = lines[visible - 1];
        // Three lines a, b and c with room for two become "a" and "b c", so a truncated last line
        // shows that the text goes on.
        for (std::size_t i = visible; i < lines.size(); ++i) {
            rest += " " + lines[i];
        }
        lines[visible - 1] = rest;
        lines.resize(visible);
    }
    if (truncates) {
        // Only the last line can hold more than its width after the joining. In the other modes it
        // keeps its full length and may run past the label.
        lines.back() = measure.Truncate(lines.back(), font, size.width, mode);
    }
    return lines;
}

void UIViewPainter::PaintLabel(const UILabel& label, const CGAffineTransform& outer, double alpha,
                               const CGRect& rect) {
    // The rectangle is in the points of `outer`, which lets PaintToolbar set a title into its slot
    // without a transform of its own.
    const CGSize size = rect.size;
    const std::vector<std::string> lines = LabelLines(label, size);
    if (lines.empty()) {
        return;
    }
    TextMeasure& measure = TextMeasure::GetInstance();
    const UIFont& font = label.font();
    const CGAffineTransform local =
        CGAffineTransform::Concat(PainterTranslation(rect.origin.x, rect.origin.y), outer);
    const double lineHeight = measure.LineHeight(font);
    const double pixelsPerPoint = std::sqrt(std::abs(local.Determinant()));
    const UIColor& color = label.textColor();
    // The lines are centred as a block: two of 20 in a height of 60 start at 10. A block higher
    // than the label starts above it.
    double y = (size.height - lineHeight * static_cast<double>(lines.size())) / 2.0;
    for (const std::string& line : lines) {
        // The mask is made at the device's resolution and shown at its size divided by the same
        // factor, so one mask pixel falls on one device pixel.
        const TextMeasure::LineMask mask = measure.RenderLine(line, font, pixelsPerPoint);
        // A line without a mask draws nothing but still takes its height below, so the lines after
        // it keep their places.
        if (!mask.coverage.empty()) {
            const double width = measure.WidthOf(line, font);
            double x = 0.0;
            if (label.textAlignment() == NSTextAlignment::kCenter) {
                x = (size.width - width) / 2.0;
            } else if (label.textAlignment() == NSTextAlignment::kRight) {
                x = size.width - width;
            }
            // Whole device pixels keep the glyphs as sharp as they were rasterised.
            x = std::round(x * pixelsPerPoint) / pixelsPerPoint;
            // At two pixels a point, 10.3 becomes 20.6, then 21, then 10.5. Between whole pixels
            // the bilinear sampling would soften the text.
            const double top = std::round(y * pixelsPerPoint) / pixelsPerPoint;
            Fill(CGAffineTransform::Concat(PainterTranslation(x, top), local),
                 {mask.width / pixelsPerPoint, mask.height / pixelsPerPoint}, 0.0,
                 {{color.red, color.green, color.blue, color.alpha * alpha}, nullptr, &mask});
        }
        y += lineHeight;
    }
}

void UIViewPainter::PaintToolbar(const UIToolbar& bar, const CGAffineTransform& local, double alpha) {
    const CGSize size = bar.bounds().size;
    if (bar.backgroundImage != nullptr) {
        PaintResizable(*bar.backgroundImage, bar.backgroundImageInsets, local, size, alpha);
    }
    // One frame for each item in the same order, flexible ones included, since the loop uses one
    // index for both.
    const std::vector<CGRect> slots = bar.ItemFrames();
    for (std::size_t i = 0; i < bar.items.size(); ++i) {
        const std::shared_ptr<UIBarButtonItem>& item = bar.items[i];
        if (item == nullptr || item->flexible) {
            continue;
        }
        const CGRect& slot = slots[i];
        // Folded into the item's alpha, so it dims a custom view with all its subviews as well as
        // a picture or a title.
        const double itemAlpha = alpha * (item->enabled ? 1.0 : kPainterDisabledAlpha);
        if (item->customView != nullptr) {
            const CGRect& own = item->customView->frame();
            // PaintTree puts the view at its own frame, so that origin is taken off again. For a
            // slot at 100 of width 60 and a view at 5 of width 40 the shift is 100 + 10 - 5 = 105,
            // and the view lands at 110, centred.
            const CGAffineTransform at =
                PainterTranslation(slot.origin.x + (slot.size.width - own.size.width) / 2.0 - own.origin.x,
                                   (slot.size.height - own.size.height) / 2.0 - own.origin.y);
            PaintTree(*item->customView, CGAffineTransform::Concat(at, local), itemAlpha);
        } else if (item->image != nullptr) {
            const UIEdgeInsets& in = item->imageInsets;
            const double w = item->image->GetWidth();
            const double h = item->image->GetHeight();
            // Centred in what the insets leave, not in the slot. A slot at 100 of width 60 with a
            // left inset of 10 and a picture 20 wide gives 100 + 10 + 15 = 125.
            const double x = slot.origin.x + in.left + (slot.size.width - in.left - in.right - w) / 2.0;
            const double y = in.top + (slot.size.height - in.top - in.bottom - h) / 2.0;
            Fill(CGAffineTransform::Concat(PainterTranslation(x, y), local), {w, h}, 0.0,
                 {{1.0, 1.0, 1.0, itemAlpha}, item->image.get(), nullptr});
        } else if (!item->title.empty()) {
            // A label made only to carry text and colours to PaintLabel; it joins no view and is
            // gone after this item.
            UILabel title(slot);
            title.setText(item->title);
            title.setTextAlignment(NSTextAlignment::kCenter);
            title.setTextColor(kPainterDefaultTint);
            if (item->tintColor) {
                // A tint colours the item's bordered button, its title white on it: a dark tint on a dark
                // bar must not take the title's colour and hide it.
                const UIColor& tint = *item->tintColor;
                // A slot of 44 leaves 7 points above and below the button, while a slot under 30
                // is filled to its full height.
                const double height = std::min(kPainterBezelHeight, slot.size.height);
                Fill(CGAffineTransform::Concat(
                         PainterTranslation(slot.origin.x, (slot.size.height - height) / 2.0), local),
                     {slot.size.width, height}, kPainterBezelRadius,
                     {{tint.red, tint.green, tint.blue, tint.alpha * itemAlpha}, nullptr, nullptr});
                title.setTextColor(UIColor::White());
            }
            PaintLabel(title, local, itemAlpha, {slot.origin.x, 0.0, slot.size.width, slot.size.height});
        }
    }
}

void UIViewPainter::PaintStretchable(const UIImage& image, const CGSize& caps, const CGAffineTransform& local,
                                     const CGSize& size, double alpha) {
    // Caps of (left, top): the far caps are the rest after one stretched pixel; no cap stretches the axis.
    const double width = image.GetWidth();
    const double height = image.GetHeight();
    // Whole pixels only, and not beyond the picture, as a slice begins and ends between texels.
    const double left = std::clamp(std::trunc(caps.width), 0.0, width);
    const double top = std::clamp(std::trunc(caps.height), 0.0, height);
    // A picture 21 wide with a left cap of 10 has 21 - 10 - 1 = 10 left for the right cap. Without
    // a left cap the right one is 0 too, and the whole width stretches.
    PaintResizable(image,
                   {top, left, top > 0.0 ? std::max(height - top - 1.0, 0.0) : 0.0,
                    left > 0.0 ? std::max(width - left - 1.0, 0.0) : 0.0},
                   local, size, alpha);
}

void UIViewPainter::PaintResizable(const UIImage& image, const UIEdgeInsets& insets,
                                   const CGAffineTransform& local, const CGSize& size, double alpha) {
    // One axis in up to three slices: the cap before at its own size, the part between stretched, the cap
    // after at its own size; caps longer than the view shrink alike. Caps that leave nothing between
    // give up their last pixel to be stretched, so the view is covered whole.
    const auto axis = [](double pixels, double before, double after, double view) {
        // With 21 pixels, caps of 10 and a view of 100, pixels 0 to 10 go to 0 to 10, the one
        // pixel at 10 goes to 10 to 90, and the last 10 go to 90 to 100.
        std::vector<PainterSlice> slices;
        if (pixels < 1.0) {
            return slices;
        }
        before = std::clamp(std::trunc(before), 0.0, pixels);
        // The cap before has first claim; the one after gets what is left, so the two cannot
        // overlap.
        after = std::clamp(std::trunc(after), 0.0, pixels - before);
        // With 20 pixels and caps of 10 each, the first becomes 9 and one pixel is free to
        // stretch. Since the picture has at least one pixel here, one of the caps is long enough
        // to give it up.
        if (before + after >= pixels) {
            if (before >= 1.0) {
                before -= 1.0;
            } else {
                after -= 1.0;
            }
        }
        const double middle = pixels - before - after;
        // Caps of 10 and 10 in a view of 10 shrink by half to 5 each. Nothing is then left to
        // stretch, and `add` drops the middle slice.
        const double shrink = before + after > view ? view / (before + after) : 1.0;
        const double stretched = view - (before + after) * shrink;
        const auto add = [&slices](double from, double length, double to, double extent) {
            // A slice without extent would be divided by in Fill, so it is not added.
            if (length > 0.0 && extent > 1e-9) {
                slices.push_back({from, length, to, extent});
            }
        };
        // Added from near to far, the order PainterSliceAt relies on.
        add(0.0, before, 0.0, before * shrink);
        add(before, middle, before * shrink, stretched);
        add(before + middle, after, view - after * shrink, after * shrink);
        return slices;
    };
    const std::vector<PainterSlice> columns = axis(image.GetWidth(), insets.left, insets.right, size.width);
    const std::vector<PainterSlice> rows = axis(image.GetHeight(), insets.top, insets.bottom, size.height);
    // Happens for a picture without pixels or a view without extent on an axis.
    if (columns.empty() || rows.empty()) {
        return;
    }
    // One fill over the whole view: slices painted one by one would meet at fractions of a pixel, where
    // each covers only its part of the pixel and what lies under the picture shows through the seam.
    Source source({1.0, 1.0, 1.0, alpha}, &image, nullptr);
    // Points at the two locals above, which stay alive until Fill returns.
    source.columns = &columns;
    source.rows = &rows;
    Fill(local, size, 0.0, source);
}

void UIViewPainter::PaintSpinner(const UIActivityIndicatorView& spinner, const CGAffineTransform& local,
                                 double alpha) {
    const CGSize size = spinner.bounds().size;
    // A spinner of 20 by 20 gets a radius of 10 and spokes 5 long and 1.5 thick. The thickness
    // does not go under one point, so small spinners keep visible spokes.
    const double radius = std::min(size.width, size.height) / 2.0;
    const double length = radius * 0.5;
    const double thickness = std::max(radius * 0.15, 1.0);
    const bool gray = spinner.activityIndicatorViewStyle() == UIActivityIndicatorViewStyle::kGray;
    const UIColor grey = gray ? UIColor::FromBytes(128, 128, 128) : UIColor::White();
    // The brightest spoke steps round as the spinner turns.
    const int step = spinner.spokeStep();
    for (int spoke = 0; spoke < UIActivityIndicatorView::kSpokes; ++spoke) {
        // Adding the step turns the whole pattern, and kSpokes steps make a full circle. Spoke 0
        // is the brightest and so shows where the turn has got to.
        const double angle = 2.0 * M_PI * (spoke + step) / UIActivityIndicatorView::kSpokes;
        // A spoke from half the radius out to the rim, fading round the circle.
        CGAffineTransform at = PainterTranslation(-thickness / 2.0, -radius);
        // The spoke stands above (0, 0), from the rim to half the radius, so it has to be turned
        // there first and moved to the middle afterwards. The other way round it would swing about
        // the view's corner.
        at = CGAffineTransform::Concat(at, CGAffineTransform::Rotation(angle));
        at = CGAffineTransform::Concat(at, PainterTranslation(size.width / 2.0, size.height / 2.0));
        // Falls evenly from 1 at spoke 0 and ends just above 0.3, so the faintest spoke can still
        // be seen.
        const double fade = 1.0 - 0.7 * spoke / UIActivityIndicatorView::kSpokes;
        Fill(CGAffineTransform::Concat(at, local), {thickness, length}, thickness / 2.0,
             {{grey.red, grey.green, grey.blue, alpha * fade}, nullptr, nullptr});
    }
}

void UIViewPainter::Fill(const CGAffineTransform& local, const CGSize& size, double radius,
                         const Source& source) {
    // Nothing is painted while drawing is held back, which lets the walk go on through the views
    // below `m_after` unchanged.
    if (!m_drawing || size.width <= 0.0 || size.height <= 0.0 || std::abs(local.Determinant()) < 1e-12) {
        return;
    }
    const CGPoint corners[4] = {local.Apply({0.0, 0.0}), local.Apply({size.width, 0.0}),
                                local.Apply({0.0, size.height}), local.Apply({size.width, size.height})};
    double minX = corners[0].x;
    double maxX = corners[0].x;
    double minY = corners[0].y;
    double maxY = corners[0].y;
    for (const CGPoint& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    // One pixel more on each side, because the soft edge of a turned or rounded shape reaches half
    // a pixel past its outline.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)) - 1);
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(maxX)) + 1);
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(maxY)) + 1);
    const CGAffineTransform toLocal = local.Inverted();
    const double pixelsPerPoint = std::sqrt(std::abs(local.Determinant()));
    const UIColor& tint = source.color;
    // Unturned square corners: the exact pixel area covered, without a distance per pixel.
    const bool square = local.b == 0.0 && local.c == 0.0 && radius <= 0.0;
    // The part of a pixel between two edges: with a left edge at 2.25, pixel 2 gets 0.75 and pixel
    // 1 gets 0. Two rectangles that meet inside a pixel thus share it out between them.
    const auto overlap = [](int cell, double from, double to) {
        return std::clamp(std::min(cell + 1.0, to) - std::max(static_cast<double>(cell), from), 0.0, 1.0);
    };
    for (int y = y0; y < y1; ++y) {
        const double rowCover = square ? overlap(y, minY, maxY) : 1.0;
        if (rowCover <= 0.0) {
            continue;
        }
        for (int x = x0; x < x1; ++x) {
            const CGPoint device{x + 0.5, y + 0.5};
            const CGPoint p = toLocal.Apply(device);
            // The smallest and largest corners are used, so this also holds for a mirrored
            // rectangle, where the scale is negative.
            double coverage =
                square ? rowCover * overlap(x, minX, maxX) : PainterCoverage(p, size, radius, pixelsPerPoint);
            for (const Clip& clip : m_clips) {
                if (coverage <= 0.0) {
                    break;
                }
                coverage *=
                    PainterCoverage(clip.toLocal.Apply(device), clip.size, clip.radius, clip.pixelsPerPoint);
            }
            if (coverage <= 0.0) {
                continue;
            }
            // The source in premultiplied form.
            float rgba[4] = {static_cast<float>(tint.red), static_cast<float>(tint.green),
                             static_cast<float>(tint.blue), 1.0f};
            if (source.image != nullptr && source.image->GetWidth() > 0 && source.image->GetHeight() > 0) {
                const UIImage& image = *source.image;
                float texel[4];
                if (source.columns != nullptr && source.rows != nullptr) {
                    // The share of the way through the slice is carried over to its pixels: at 50
                    // in a slice from 10 to 90 that shows pixel 10, this gives 10 + 40 / 80 × 1 =
                    // 10.5, the centre of that pixel.
                    const PainterSlice& column = PainterSliceAt(*source.columns, p.x);
                    const PainterSlice& row = PainterSliceAt(*source.rows, p.y);
                    PainterSample<4>(image.GetPixels().data(), image.GetWidth(), image.GetHeight(),
                                     column.from + (p.x - column.to) / column.extent * column.length,
                                     row.from + (p.y - row.to) / row.extent * row.length, texel, column.from,
                                     row.from, column.from + column.length - 1.0,
                                     row.from + row.length - 1.0);
                } else {
                    // Without slices one ratio covers the axis: 25 of 100 points on a picture 40
                    // wide reads at 10.
                    const double width = image.GetWidth();
                    const double height = image.GetHeight();
                    PainterSample<4>(image.GetPixels().data(), image.GetWidth(), image.GetHeight(),
                                     p.x / size.width * width, p.y / size.height * height, texel, 0.0, 0.0,
                                     width - 1.0, height - 1.0);
                }
                // The tint multiplies the picture's colours, so white leaves them as they are. The
                // tint's alpha is left for the product below.
                rgba[0] = static_cast<float>(texel[0] * tint.red);
                rgba[1] = static_cast<float>(texel[1] * tint.green);
                rgba[2] = static_cast<float>(texel[2] * tint.blue);
                rgba[3] = texel[3];
            } else if (source.mask != nullptr) {
                float cover = 0.0f;
                // The mask gives only the alpha; the colour stays the source's own, which is how
                // glyphs get the text colour.
                PainterSample<1>(source.mask->coverage.data(), source.mask->width, source.mask->height,
                                 p.x / size.width * source.mask->width,
                                 p.y / size.height * source.mask->height, &cover, 0.0, 0.0,
                                 source.mask->width - 1.0, source.mask->height - 1.0);
                rgba[3] = cover;
            }
            // Three factors in one: a mask of 0.5 in a colour of alpha 0.8 on a pixel covered by
            // half gives 0.2.
            const float a = static_cast<float>(rgba[3] * tint.alpha * coverage);
            if (a <= 0.0f) {
                continue;
            }
            float* dst = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
            for (int c = 0; c < 3; ++c) {
                // The colour is straight up to here and is multiplied by its alpha in this sum,
                // which keeps the buffer premultiplied. DrawPicture has a premultiplied source and
                // leaves that factor out.
                dst[c] = rgba[c] * a + dst[c] * (1.0f - a);
            }
            dst[3] = a + dst[3] * (1.0f - a);
            m_drawn = true;
        }
    }
}

// Takes a straight colour and does not test x and y, so the caller has to stay within the buffer,
// as FillPolygon does by limiting its loop.
void UIViewPainter::Blend(int x, int y, const float* rgb, float a) {
    if (!m_drawing) {
        return;
    }
    double coverage = a;
    // Clips are measured at the pixel's centre even when `a` was counted from finer samples.
    const CGPoint device{x + 0.5, y + 0.5};
    for (const Clip& clip : m_clips) {
        if (coverage <= 0.0) {
            return;
        }
        coverage *= PainterCoverage(clip.toLocal.Apply(device), clip.size, clip.radius, clip.pixelsPerPoint);
    }
    const float alpha = static_cast<float>(coverage);
    if (alpha <= 0.0f) {
        return;
    }
    float* dst = &m_pixels[(static_cast<std::size_t>(y) * m_width + x) * 4];
    for (int c = 0; c < 3; ++c) {
        dst[c] = rgb[c] * alpha + dst[c] * (1.0f - alpha);
    }
    dst[3] = alpha + dst[3] * (1.0f - alpha);
    m_drawn = true;
}

void UIViewPainter::FillPolygon(const std::vector<CGPoint>& device, const UIColor& color) {
    // Fewer than three points enclose no area. The points are device pixels, and the outline
    // closes itself from the last to the first.
    if (device.size() < 3 || color.alpha <= 0.0) {
        return;
    }
    double minX = device[0].x;
    double maxX = device[0].x;
    double minY = device[0].y;
    double maxY = device[0].y;
    for (const CGPoint& p : device) {
        // One bad point drops the whole polygon, since no sensible outline is left without it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            return;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Limited to just outside the buffer while still a double: a point at 1e12 would not fit an
    // int and the conversion would be undefined.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::max(minX, -1.0))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::max(minY, -1.0))));
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(std::min(maxX, m_width + 1.0))));
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(std::min(maxY, m_height + 1.0))));
    constexpr int kSamples = 4;
    // Non-zero winding of the sample point: edges crossing its row to its right, signed by direction.
    const auto inside = [&](double sx, double sy) {
        int winding = 0;
        for (std::size_t i = 0; i < device.size(); ++i) {
            const CGPoint& a = device[i];
            const CGPoint& b = device[(i + 1) % device.size()];
            // The row counts as reached by an end at or above it and not by one below, so a corner
            // exactly on the row is not counted twice. A level edge fails the test, which also
            // keeps the division below from being by zero.
            if ((a.y <= sy) != (b.y <= sy)) {
                const double cross = a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x);
                if (cross > sx) {
                    winding += b.y > a.y ? 1 : -1;
                }
            }
        }
        return winding != 0;
    };
    const float rgb[3] = {static_cast<float>(color.red), static_cast<float>(color.green),
                          static_cast<float>(color.blue)};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // The samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel in each
                    // direction, sixteen in all.
                    hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples) ? 1 : 0;
                }
            }
            if (hits > 0) {
                // Eight hits of sixteen at alpha 1 give 0.5. The alpha comes first in the product,
                // so the division is not done in whole numbers.
                Blend(x, y, rgb, static_cast<float>(color.alpha * hits / (kSamples * kSamples)));
            }
        }
    }
}

// White leaves the picture's colours as they are, and with no caps it is stretched as a whole over
// the size.
void UIViewPainter::FillImage(const CGAffineTransform& local, const CGSize& size, const UIImage& image,
                              double alpha) {
    Fill(local, size, 0.0, {{1.0, 1.0, 1.0, alpha}, &image, nullptr});
}

void UIViewPainter::PaintAttributedString(const NSMutableAttributedString& string, const CGRect& rect,
                                          const UIFont& defaultFont, const UIColor& defaultColor,
                                          const CGAffineTransform& local, double alpha) {
    if (std::abs(local.Determinant()) < 1e-12) {
        return;
    }
    TextMeasure& measure = TextMeasure::GetInstance();
    std::vector<std::size_t> breaks;
    const std::vector<NSMutableAttributedString::Run> runs = string.runs(&breaks);
    // Each entry is the run at which a line ends, so the last line needs one too: five runs with a
    // break at 2 give the runs 0 to 1 and 2 to 4.
    breaks.push_back(runs.size());
    const double pixelsPerPoint = std::sqrt(std::abs(local.Determinant()));
    // Only the rectangle's origin is used; lines are neither wrapped to its width nor cut at its
    // height.
    double top = rect.origin.y;
    std::size_t begin = 0;
    for (const std::size_t end : breaks) {
        // One line: the baselines of its runs meet under the tallest ascender.
        double ascender = 0.0;
        double lineHeight = 0.0;
        for (std::size_t i = begin; i < end; ++i) {
            const UIFont font = runs[i].attributes.font.value_or(defaultFont);
            // With ascenders of 12 and 20 the baseline lies 20 below the line's top, and the
            // smaller run starts 8 lower than the larger.
            ascender = std::max(ascender, measure.Ascender(font));
            lineHeight = std::max(lineHeight, measure.LineHeight(font));
        }
        // A line without runs has no font of its own, so the default font gives its height and the
        // blank line keeps its space.
        if (begin == end) {
            lineHeight = measure.LineHeight(defaultFont);
        }
        const double baseline = top + ascender;
        double x = rect.origin.x;
        for (std::size_t i = begin; i < end; ++i) {
            const NSMutableAttributedString::Run& run = runs[i];
            const UIFont font = run.attributes.font.value_or(defaultFont);
            const UIColor color = run.attributes.foregroundColor.value_or(defaultColor);
            const double width = measure.WidthOf(run.text, font);
            const TextMeasure::LineMask mask = measure.RenderLine(run.text, font, pixelsPerPoint);
            if (!mask.coverage.empty()) {
                // Only the drawn place is rounded. The pen position x keeps its fraction, so
                // rounding errors do not add up along the line.
                const double left = std::round(x * pixelsPerPoint) / pixelsPerPoint;
                const double runTop =
                    std::round((baseline - measure.Ascender(font)) * pixelsPerPoint) / pixelsPerPoint;
                Fill(CGAffineTransform::Concat(PainterTranslation(left, runTop), local),
                     {mask.width / pixelsPerPoint, mask.height / pixelsPerPoint}, 0.0,
                     {{color.red, color.green, color.blue, color.alpha * alpha}, nullptr, &mask});
            }
            const int style = run.attributes.underlineStyle.value_or(0);
            if (style != 0 && width > 0.0) {
                // Thick (2) doubles the stroke; double (9) draws two strokes.
                const double stroke =
                    std::max(font.pointSize / 16.0, 1.0 / pixelsPerPoint) * ((style & 0xF) == 2 ? 2.0 : 1.0);
                // For 32 points the stroke is 2 thick, or 4 when thick, and starts 3.2 under the
                // baseline. For small text the stroke keeps to at least one device pixel so that
                // it does not fade out.
                const double under = baseline + font.pointSize * 0.1;
                const Source ink{{color.red, color.green, color.blue, color.alpha * alpha}, nullptr, nullptr};
                Fill(CGAffineTransform::Concat(PainterTranslation(x, under), local), {width, stroke}, 0.0,
                     ink);
                if ((style & 0xF) == 9) {
                    // Starts two strokes down, which leaves a gap as wide as the stroke.
                    Fill(CGAffineTransform::Concat(PainterTranslation(x, under + 2.0 * stroke), local),
                         {width, stroke}, 0.0, ink);
                }
            }
            // Advances even when the run had no mask, so a run of blanks still pushes the next one
            // on.
            x += width;
        }
        top += lineHeight;
        // The next line begins where this one ended; a break repeated in the list therefore gives
        // an empty line.
        begin = end;
    }
}

UIImage UIViewPainter::ToImage() const {
    std::vector<std::uint8_t> rgba(m_pixels.size());
    for (std::size_t i = 0; i < m_pixels.size(); i += 4) {
        // Rounding in the blending can carry a sum slightly past 1, so alpha and colour are both
        // limited before they become bytes.
        const float a = std::clamp(m_pixels[i + 3], 0.0f, 1.0f);
        for (int c = 0; c < 3; ++c) {
            // Divides the alpha back out: 0.25 stored at alpha 0.5 is a straight 0.5 and becomes
            // 128. An untouched pixel has alpha 0 and is written as transparent black.
            const float straight = a > 0.0f ? m_pixels[i + c] / a : 0.0f;
            rgba[i + c] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
        }
        rgba[i + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
    return *UIImage::FromPixels(m_width, m_height, std::move(rgba));
}

} // namespace Platform
