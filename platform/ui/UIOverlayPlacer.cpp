/*
 * Tells each overlay view where it shows and which parts of it stay uncovered. Place gathers the
 * overlays from the layers' trees, lowest first, clips each to what the screen can show, and
 * hashes what could cover it into a key. An unchanged key reuses the parts of the last placement;
 * otherwise the area is tested point by point against the pictures above and cut into rectangles.
 * StillsCover keeps moving pictures out of the key where they make no difference. What one
 * placement learns is kept in members for the next, so the order of the final updates matters.
 */
#include "platform/ui/UIOverlayPlacer.h"

#include "platform/ui/UIOverlayView.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace Platform {

namespace {

// Holds a shared pointer, so the views stay alive until Place ends even if a placement callback
// removes one from its tree.
struct FoundOverlay {
    std::shared_ptr<UIView> view;
    std::size_t layer = 0;
    bool visible = false;
    CGRect frame;
    // The part of the frame on the screen, inside its layer and the views that clip it, in whole points.
    CGRect shown;
};

// Walks depth first, a parent before its subviews, so `found` ends up in the order of the trees.
// Hidden overlays are collected as well, because they too must be told that they do not show;
// `visible` carries the state of the views above down the tree.
void Collect(UIView& view, std::size_t layer, bool visible, std::vector<FoundOverlay>& found) {
    const bool here = visible && !view.isHidden() && view.alpha() > 0.0;
    if (dynamic_cast<UIOverlayView*>(&view) != nullptr) {
        found.push_back({view.shared_from_this(), layer, here, view.PresentedFrameOnScreen(), {}});
    }
    for (const std::shared_ptr<UIView>& subview : view.subviews()) {
        Collect(*subview, layer, here, found);
    }
}

CGRect WholePoints(const CGRect& rect) {
    if (rect.IsEmpty()) {
        return {};
    }
    // The tolerance absorbs rounding noise from transforms: edges at 9.9999999 and 20.0000001 give
    // 10 to 20, not 9 to 21, while a real fraction still widens, 20.4 to 21.
    const double left = std::floor(rect.GetMinX() + 1e-6);
    const double top = std::floor(rect.GetMinY() + 1e-6);
    const double right = std::ceil(rect.GetMaxX() - 1e-6);
    const double bottom = std::ceil(rect.GetMaxY() - 1e-6);
    return {left, top, std::max(0.0, right - left), std::max(0.0, bottom - top)};
}

// Whether the picture lying at `origin`, `scale` pixels a point, paints any of its pixels in the screen's
// whole point (x, y).
bool Paints(const UIImage& picture, const CGPoint& origin, double scale, int x, int y) {
    // The picture's pixels lie on the window's: its origin at a whole pixel.
    const double left = (x - std::round(origin.x * scale) / scale) * scale;
    const double top = (y - std::round(origin.y * scale) / scale) * scale;
    // The range of picture pixels inside one point, cut to the picture. At scale 2 with the origin
    // at 10.25, the origin snaps to pixel 21, or 10.5 points, so point 12 covers pixels 3 and 4.
    const int fromX = std::max(0, static_cast<int>(std::floor(left + 1e-6)));
    const int fromY = std::max(0, static_cast<int>(std::floor(top + 1e-6)));
    const int toX = std::min(picture.GetWidth(), static_cast<int>(std::ceil(left + scale - 1e-6)));
    const int toY = std::min(picture.GetHeight(), static_cast<int>(std::ceil(top + scale - 1e-6)));
    const std::vector<std::uint8_t>& pixels = picture.GetPixels();
    for (int py = fromY; py < toY; ++py) {
        for (int px = fromX; px < toX; ++px) {
            // Tests the alpha byte; any value above zero counts as painted, so a faint pixel
            // covers as much as a solid one.
            if (pixels[(static_cast<std::size_t>(py) * picture.GetWidth() + px) * 4 + 3] != 0) {
                return true;
            }
        }
    }
    return false;
}

// A layer's picture as the placer reads it: where on the screen each of its pixels lies.
struct ReadPart {
    const UIScreenWindow::Part* part;
    CGAffineTransform toPicture;
};

std::vector<ReadPart> Readable(const std::vector<UIScreenWindow::Part>& parts, bool stillsOnly) {
    std::vector<ReadPart> read;
    for (const UIScreenWindow::Part& part : parts) {
        // Skips what cannot cover anything, and transforms too close to singular to invert. The
        // results point into `parts`, which must outlive them.
        if (part.picture == nullptr || part.alpha <= 0.0 || (stillsOnly && part.moving) ||
            std::abs(part.toScreen.Determinant()) < 1e-12) {
            continue;
        }
        read.push_back({&part, part.toScreen.Inverted()});
    }
    return read;
}

// Whether the picture paints the screen point (x, y): the pixel under its centre is not transparent and
// its clips let it through.
bool Paints(const ReadPart& read, int x, int y) {
    // One sample at the point's centre decides here, while the other overload looks at every pixel
    // within the point. The inverted transform carries the centre from the screen into the
    // picture.
    const CGPoint centre{x + 0.5, y + 0.5};
    const CGPoint p = read.toPicture.Apply(centre);
    const UIImage& picture = *read.part->picture;
    // Must come before the casts below, which cut towards zero and would turn -0.4 into pixel 0.
    if (p.x < 0.0 || p.y < 0.0 || p.x >= picture.GetWidth() || p.y >= picture.GetHeight()) {
        return false;
    }
    const std::size_t at =
        (static_cast<std::size_t>(p.y) * picture.GetWidth() + static_cast<std::size_t>(p.x)) * 4;
    if (picture.GetPixels()[at + 3] == 0) {
        return false;
    }
    return std::all_of(read.part->clips.begin(), read.part->clips.end(),
                       [&centre](const auto& clip) { return UIViewPainter::Coverage(clip, centre) > 0.0; });
}

// The parts of `shown` (whole points) where `covered` is false: runs of uncovered points, row by row; a row's
// runs equal to the row above's extend them.
template <typename Covered> std::vector<CGRect> UncoveredParts(const CGRect& shown, const Covered& covered) {
    std::vector<CGRect> parts;
    const int left = static_cast<int>(shown.GetMinX());
    const int top = static_cast<int>(shown.GetMinY());
    const int right = static_cast<int>(shown.GetMaxX());
    const int bottom = static_cast<int>(shown.GetMaxY());
    // `previous` holds the runs of the row above and `open` the indexes of their rectangles. In a
    // 4 × 3 area with only (1, 1) and (2, 1) covered, row 0 gives one rectangle, row 1 two, and
    // row 2 a new one, as its runs differ from row 1's: four parts in all.
    std::vector<std::pair<int, int>> previous;
    std::vector<std::size_t> open;
    for (int y = top; y < bottom; ++y) {
        std::vector<std::pair<int, int>> runs;
        for (int x = left; x < right;) {
            if (covered(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < right && !covered(x, y)) {
                ++x;
            }
            runs.emplace_back(start, x);
        }
        // A fully covered row has no runs; it empties `open`, so equal rows on either side of it
        // are not joined.
        if (runs == previous) {
            for (const std::size_t index : open) {
                parts[index].size.height += 1.0;
            }
            continue;
        }
        open.clear();
        for (const auto& [from, to] : runs) {
            open.push_back(parts.size());
            parts.push_back(CGRect(from, y, to - from, 1.0));
        }
        previous = std::move(runs);
    }
    return parts;
}

// Mixes in the exact bits of the value. The multiplication after the xor makes the order of the
// values count, so the same numbers in other places give another key.
std::uint64_t Mix(std::uint64_t digest, double value) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::copy_n(reinterpret_cast<const unsigned char*>(&value), sizeof value,
                reinterpret_cast<unsigned char*>(&bits));
    return (digest ^ bits) * 1099511628211ull;
}

std::uint64_t MixRect(std::uint64_t digest, const CGRect& rect) {
    for (const double v : {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height}) {
        digest = Mix(digest, v);
    }
    return digest;
}

} // namespace

void UIOverlayPlacer::Place(const std::vector<Layer>& layers, const CGRect& screen) {
    std::vector<FoundOverlay> found;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        for (UIView* tree : layers[i].trees) {
            if (tree != nullptr) {
                Collect(*tree, i, true, found);
            }
        }
    }
    std::vector<const UIView*> order;
    for (FoundOverlay& overlay : found) {
        // An overlay can show only inside the screen, its own layer's frame and each ancestor that
        // clips. Ancestors that do not clip leave the area alone.
        CGRect shown = overlay.frame.Intersection(screen).Intersection(layers[overlay.layer].frame);
        for (const UIView* node = overlay.view->superview(); node != nullptr; node = node->superview()) {
            if (node->clipsToBounds()) {
                shown = shown.Intersection(node->PresentedFrameOnScreen());
            }
        }
        overlay.shown = WholePoints(shown);
        overlay.visible = overlay.visible && !overlay.shown.IsEmpty();
        if (overlay.visible) {
            // The order is noted before coverage is known, so an overlay that turns out to be
            // fully covered still has its place in it.
            order.push_back(overlay.view.get());
        }
    }
    // Compared with the last placement: any overlay that appears, disappears or changes position
    // makes every visible one restack.
    const bool restack = order != m_shownOrder;
    std::map<const UIView*, Known> known;
    for (const FoundOverlay& overlay : found) {
        UIOverlayPlacement placement;
        placement.frame = overlay.frame;
        placement.visible = overlay.visible;
        placement.restack = restack && overlay.visible;
        if (overlay.visible) {
            // What the parts are made from: where it shows, and every layer from its own up, with the
            // moving pictures that could change what covers it where they lie now.
            std::uint64_t key = MixRect(14695981039346656037ull, overlay.shown);
            for (std::size_t j = overlay.layer; j < layers.size(); ++j) {
                key = Mix(key, static_cast<double>(layers[j].version));
                key = Mix(key, layers[j].scale);
                key = Mix(key, static_cast<double>(reinterpret_cast<std::uintptr_t>(layers[j].painted)));
                key = MixRect(key, layers[j].frame);
                for (const UIScreenWindow::Part& part : layers[j].parts) {
                    if (!part.moving) {
                        continue;
                    }
                    const CGRect reach = WholePoints(part.reach.Intersection(overlay.shown));
                    // A moving picture counts only where it reaches the overlay, and not where the
                    // stills of its layer cover that area anyway. That shortcut is not taken for
                    // the overlay's own layer, whose pictures can also hold what is painted
                    // beneath the overlay.
                    if (reach.IsEmpty() || (j > overlay.layer && StillsCover(layers[j], reach))) {
                        continue;
                    }
                    const CGAffineTransform& t = part.toScreen;
                    for (const double v : {t.a, t.b, t.c, t.d, t.tx, t.ty}) {
                        key = Mix(key, v);
                    }
                    // Only whether it shows at all goes into the key: fading from 0.9 to 0.4
                    // covers the same points, so nothing is worked out again.
                    key = Mix(key, part.alpha > 0.0 ? 1.0 : 0.0);
                }
            }
            Known parts;
            if (auto it = m_known.find(overlay.view.get()); it != m_known.end() && it->second.key == key) {
                parts = it->second;
            } else {
                parts.key = key;
                const Layer& own = layers[overlay.layer];
                std::optional<UIImage> above;
                // In its own layer, only what is painted after the overlay may cover it, so that
                // part is rendered separately. Layers higher up cover it with all their pictures,
                // moving ones included.
                if (own.painted != nullptr) {
                    above = UIViewPainter::RenderAbove(*own.painted, *overlay.view, own.scale);
                }
                std::vector<ReadPart> over;
                for (std::size_t j = overlay.layer + 1; j < layers.size(); ++j) {
                    for (const ReadPart& read : Readable(layers[j].parts, false)) {
                        over.push_back(read);
                    }
                }
                const auto covered = [&](int x, int y) {
                    if (above && Paints(*above, own.frame.origin, own.scale, x, y)) {
                        return true;
                    }
                    return std::any_of(over.begin(), over.end(),
                                       [x, y](const ReadPart& read) { return Paints(read, x, y); });
                };
                parts.parts = UncoveredParts(overlay.shown, covered);
                // Wholly uncovered and unclipped, the part is the frame itself, which need not lie on whole
                // points.
                if (parts.parts.size() == 1 && parts.parts.front() == overlay.shown &&
                    overlay.shown == WholePoints(overlay.frame)) {
                    parts.parts.front() = overlay.frame;
                }
            }
            placement.parts = parts.parts;
            // An overlay on the screen but covered at every point is reported as not visible.
            placement.visible = !placement.parts.empty();
            known[overlay.view.get()] = std::move(parts);
        }
        // The cast holds because Collect takes only overlay views. The call runs for every overlay
        // found, changed or not, lowest first, which is the order restacking relies on.
        static_cast<UIOverlayView&>(*overlay.view).Place(placement);
    }
    // What was placed before and is not in the layers any more goes off screen.
    for (const std::weak_ptr<UIView>& weak : m_placed) {
        const std::shared_ptr<UIView> view = weak.lock();
        if (view != nullptr && std::none_of(found.begin(), found.end(), [&view](const FoundOverlay& overlay) {
                return overlay.view == view;
            })) {
            // A default placement is not visible and has no parts. As `m_placed` is rebuilt below
            // from the overlays found, a view that left gets this only once.
            UIOverlayPlacement placement;
            placement.frame = view->PresentedFrameOnScreen();
            static_cast<UIOverlayView&>(*view).Place(placement);
        }
    }
    m_placed.clear();
    for (const FoundOverlay& overlay : found) {
        m_placed.push_back(overlay.view);
    }
    // Both replace what the last placement left, and only after the comparisons above have used
    // it. An overlay that is hidden now has no entry in `known`, so its parts are worked out
    // afresh when it shows again.
    m_shownOrder = std::move(order);
    m_known = std::move(known);
    // Drops the coverage answers nobody asked for during this placement and clears the mark on the
    // others, so an unused answer does not outlive one call.
    for (auto it = m_covered.begin(); it != m_covered.end();) {
        if (it->second.used) {
            it->second.used = false;
            ++it;
        } else {
            it = m_covered.erase(it);
        }
    }
}

bool UIOverlayPlacer::StillsCover(const Layer& layer, const CGRect& area) {
    // The stills lie where the layer does: its place is part of what is kept.
    const std::uint64_t areaKey = MixRect(MixRect(14695981039346656037ull, area), layer.frame);
    // try_emplace keeps an existing answer or adds a blank one, whose `computed` is false. An
    // answer from another version of the layer is worked out again in place.
    Covered& known = m_covered.try_emplace({layer.painted, areaKey}).first->second;
    if (!known.computed || known.version != layer.version) {
        const std::vector<ReadPart> stills = Readable(layer.parts, true);
        const int left = static_cast<int>(area.GetMinX());
        const int top = static_cast<int>(area.GetMinY());
        const int right = static_cast<int>(area.GetMaxX());
        const int bottom = static_cast<int>(area.GetMaxY());
        bool all = true;
        // Stops at the first point no still picture paints. `area` must already lie on whole
        // points, as its edges are simply cast to int.
        for (int y = top; all && y < bottom; ++y) {
            for (int x = left; all && x < right; ++x) {
                all = std::any_of(stills.begin(), stills.end(),
                                  [x, y](const ReadPart& read) { return Paints(read, x, y); });
            }
        }
        known.covered = all;
        known.version = layer.version;
        known.computed = true;
    }
    known.used = true;
    return known.covered;
}

} // namespace Platform
