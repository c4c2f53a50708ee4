#pragma once

#include "platform/ui/UIGeometry.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

class UIActivityIndicatorView;

// Paints a view tree into an RGBA bitmap, the way the screen shows it: each visible view's background
// (rounded by its corner radius), then its own content (an image view's picture stretched to its bounds
// between its caps, a label's lines, a toolbar's background picture and items, a running spinner), then its
// subviews in order, then a scroll view's indicators while they show; alpha multiplies down the tree,
// transforms turn a view about its centre, and a view that clips to its bounds clips its content and
// subviews to its rounded bounds. Edges are antialiased. Main thread only.
class UIViewPainter {
public:
    // The tree of `view` in a bitmap of its bounds at `scale` pixels per point (at least one pixel a side);
    // the view's own frame origin and transform are left out.
    static UIImage Render(const UIView& view, double scale = 1.0);
    // The same picture with only what is painted after `below`'s own background and content (its subviews
    // and everything after them): what lies over it (a web page's place, whose page shows only where none
    // of that lies).
    static UIImage RenderAbove(const UIView& view, const UIView& below, double scale = 1.0);

    // A digest of everything the painting of the tree reads (geometry, colours, texts, pictures, items), so
    // that a picture is painted again only when it changed.
    static std::uint64_t Signature(const UIView& view);

    // A clip as the painter applies it: the rounded rectangle (0, 0, size) of the space `toLocal` maps
    // device pixels to, its edge ramped over one pixel of `pixelsPerPoint`.
    struct ClipShape {
        CGAffineTransform toLocal;
        CGSize size;
        double radius = 0.0;
        double pixelsPerPoint = 1.0;
    };
    // How much of the pixel whose centre lies at `device` the clip lets through, 0 to 1.
    static double Coverage(const ClipShape& clip, const CGPoint& device);

    // A view that moves on its own: an animation of it is under way. The screen shows a picture of it
    // painted once (its sprite) moved, stretched, turned and faded as it is presented, as the platform's
    // layers move what they painted; the painter paints it so too, so the two agree.
    static bool MovesOnItsOwn(const UIView& view);
    struct Sprite {
        // The view's background, content and subviews at the model's bounds, at full alpha.
        UIImage picture;
        // Where the picture's top left corner lies in the view's own points (its bounds from (0, 0)),
        // times the scale: whole pixels.
        CGPoint origin;
    };
    static Sprite RenderSprite(const UIView& view, double scale = 1.0);
    // The sprite's pixels to the device pixels that `toDevice` maps the view's superview's points to, as
    // the view is presented now; a move of whole pixels only lands on whole pixels.
    static CGAffineTransform SpriteToDevice(const UIView& view, const Sprite& sprite, double scale,
                                            const CGAffineTransform& toDevice);

    // A tree painted with its moving views apart, in the order painted: pictures of the tree's bounds
    // (as Render paints them, each with what lies between two moving views), and the moving views with
    // what places them (their sprites drawn as presented between the pictures make Render's picture).
    struct Part {
        // A picture, or none for a moving view.
        std::optional<UIImage> picture;
        std::weak_ptr<const UIView> view;
        // The view's superview's points to the pictures' pixels.
        CGAffineTransform toDevice;
        // What the superviews' alpha leaves of the view's own.
        double alpha = 1.0;
        // What clips it, in the pictures' pixels: its superviews' clips and the pictures' bounds.
        std::vector<ClipShape> clips;
    };
    static constexpr std::size_t kMaxSpriteClips = 4;
    struct Parts {
        std::vector<Part> parts;
        // A moving view under as many clips as kMaxSpriteClips could not be kept apart: the pictures hold
        // it as presented now.
        bool picturesMove = false;
    };
    static Parts RenderParts(const UIView& view, double scale = 1.0);
    // The signatures of what RenderParts paints: `still` of its pictures (the moving views' places in the
    // tree, not where they are shown; nor the root's own place, whose picture its shower places), and of each
    // moving view's sprite, in order.
    struct SplitSignature {
        std::uint64_t still = 0;
        std::vector<std::pair<const UIView*, std::uint64_t>> moving;
    };
    static SplitSignature Signatures(const UIView& view);

    // The lines a label shows in a box of `size`, as they are painted (each centred in the box as a block,
    // aligned by the label): its text wrapped to the width (unwrapped for a single line), at most its number
    // of lines and as many as the height holds (at least one), the last one taking the rest of the text,
    // cut to the width with "..." when the label truncates. Empty with no text, no font or no room.
    static std::vector<std::string> LabelLines(const UILabel& label, const CGSize& size);

    // A canvas of premultiplied colour, cleared to transparent.
    UIViewPainter(int width, int height);
    ~UIViewPainter();
    UIViewPainter(const UIViewPainter&) = delete;
    UIViewPainter& operator=(const UIViewPainter&) = delete;

    // Paints `view` (its frame, transform and alpha included) under the device transform `toDevice`,
    // which maps its superview's points to pixels; its moving views' sprites at the pixels a point it gives.
    void Paint(const UIView& view, const CGAffineTransform& toDevice);
    // The pixels painted so far, straight (not premultiplied) RGBA.
    UIImage ToImage() const;

private:
    friend class UIGraphicsContext;
    using Clip = ClipShape;
    struct Source;

    void PaintTree(const UIView& view, const CGAffineTransform& toDevice, double alpha);
    // The view's background, content and subviews, `local` mapping its bounds to pixels.
    void PaintBody(const UIView& view, const CGAffineTransform& local, double alpha);
    // The view's drawRect with a context over `local`.
    void PaintContent(const UIView& view, const CGAffineTransform& local, double alpha);
    // What UIView's own drawRect paints: pictures, label texts, toolbars, spinners.
    void PaintStandardContent(const UIView& view, const CGAffineTransform& local, double alpha);
    // The label's text laid out in `rect` of the space `local` maps to pixels.
    void PaintLabel(const class UILabel& label, const CGAffineTransform& local, double alpha,
                    const CGRect& rect);
    void PaintAttributedString(const class NSMutableAttributedString& string, const CGRect& rect,
                               const UIFont& defaultFont, const UIColor& defaultColor,
                               const CGAffineTransform& local, double alpha);
    // Fills a polygon given in pixels (non-zero winding), antialiased by 4 × 4 samples a pixel.
    void FillPolygon(const std::vector<CGPoint>& device, const UIColor& color);
    void FillImage(const CGAffineTransform& local, const CGSize& size, const UIImage& image, double alpha);
    void PushClip(const CGAffineTransform& local, const CGSize& size, double radius);
    std::size_t ClipCount() const;
    // Drops the clips pushed after the first `count`.
    void PopClipsTo(std::size_t count);
    // Source-over of premultiplied `rgb` at coverage alpha `a` into pixel (x, y), inside the clips.
    void Blend(int x, int y, const float* rgb, float a);
    void PaintToolbar(const class UIToolbar& bar, const CGAffineTransform& local, double alpha);
    void PaintSpinner(const UIActivityIndicatorView& spinner, const CGAffineTransform& local, double alpha);
    // The scroll view's indicators over its visible area while they show.
    void PaintScrollIndicators(const class UIScrollView& view, const CGAffineTransform& local, double alpha);
    // The picture over (0, 0, size) in nine slices: the caps (left width, top height; the far caps the rest
    // after one stretched pixel) at their own size, the middle stretched.
    void PaintStretchable(const UIImage& image, const CGSize& caps, const CGAffineTransform& local,
                          const CGSize& size, double alpha);
    // The same with cap insets on all four sides (none: the picture stretched whole); caps that leave no
    // pixel between them stretch their last one, so the picture covers the whole view.
    void PaintResizable(const UIImage& image, const UIEdgeInsets& insets, const CGAffineTransform& local,
                        const CGSize& size, double alpha);
    // Fills the rounded rectangle (0, 0, size) of the space `local` maps to pixels with the source.
    void Fill(const CGAffineTransform& local, const CGSize& size, double radius, const Source& source);

    // Render, or with `below` RenderAbove.
    static UIImage RenderFrom(const UIView& view, const UIView* below, double scale);
    // The sprite painted with `below` as RenderAbove's (`passed`: it was painted in it).
    static Sprite SpriteFrom(const UIView& view, double scale, const UIView* below, bool drawing,
                             bool* passed);
    // A moving view: its sprite drawn as presented, or with RenderParts kept apart.
    void PaintMoving(const UIView& view, const CGAffineTransform& toDevice, double alpha);
    // Source-over of the picture (straight RGBA, sampled bilinearly from its premultiplied pixels) through
    // `toDevice` (its pixels to the device's) at `alpha`, inside the clips, on the pixels whose centres it
    // covers.
    void DrawPicture(const UIImage& picture, const CGAffineTransform& toDevice, double alpha);
    // Ends the picture under way as one of RenderParts' (when anything was painted in it).
    void EndPart();

    int m_width;
    int m_height;
    std::vector<float> m_pixels;
    std::vector<Clip> m_clips;
    // RenderAbove's view: nothing is drawn until it was passed.
    const UIView* m_after = nullptr;
    bool m_drawing = true;
    // Pixels a point, for the sprites of moving views.
    double m_scale = 1.0;
    // RenderParts' parts, while it paints; something was painted in the picture under way.
    Parts* m_parts = nullptr;
    bool m_drawn = false;
};

} // namespace Platform
