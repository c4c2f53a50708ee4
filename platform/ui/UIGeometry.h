#pragma once

#include <cmath>

namespace Platform {

// Points, sizes and rectangles in points (doubles), as the SDKs' views measure them.
struct CGPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    double width = 0.0;
    double height = 0.0;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;

    CGRect() = default;
    CGRect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}
    double GetMinX() const { return origin.x; }
    double GetMinY() const { return origin.y; }
    double GetMaxX() const { return origin.x + size.width; }
    double GetMaxY() const { return origin.y + size.height; }
    double GetMidX() const { return origin.x + size.width / 2.0; }
    double GetMidY() const { return origin.y + size.height / 2.0; }
    bool Contains(const CGPoint& point) const {
        return point.x >= origin.x && point.y >= origin.y && point.x < GetMaxX() && point.y < GetMaxY();
    }
    // The same size moved by (dx, dy).
    CGRect Offset(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width, size.height};
    }
    // Grown (negative) or shrunk by `dx` on the left and right and `dy` on the top and bottom.
    CGRect Inset(double dx, double dy) const {
        return {origin.x + dx, origin.y + dy, size.width - 2.0 * dx, size.height - 2.0 * dy};
    }
    // The part both cover; empty (no size) when they do not meet.
    CGRect Intersection(const CGRect& other) const {
        const double left = origin.x > other.origin.x ? origin.x : other.origin.x;
        const double top = origin.y > other.origin.y ? origin.y : other.origin.y;
        const double right = GetMaxX() < other.GetMaxX() ? GetMaxX() : other.GetMaxX();
        const double bottom = GetMaxY() < other.GetMaxY() ? GetMaxY() : other.GetMaxY();
        if (right <= left || bottom <= top) {
            return {left, top, 0.0, 0.0};
        }
        return {left, top, right - left, bottom - top};
    }
    bool IsEmpty() const { return size.width <= 0.0 || size.height <= 0.0; }
    bool operator==(const CGRect&) const = default;
};

// An affine transform (a b c d tx ty, as CoreGraphics orders them): x' = a x + c y + tx, y' = b x + d y + ty.
// Margins of a rectangle or a picture: top, left, bottom, right.
struct UIEdgeInsets {
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    bool operator==(const UIEdgeInsets&) const = default;
};

struct CGAffineTransform {
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    static CGAffineTransform Identity() { return {}; }
    static CGAffineTransform Rotation(double angle) {
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        return {cosine, sine, -sine, cosine, 0.0, 0.0};
    }
    static CGAffineTransform Scaling(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
    // `first`, then `second`.
    static CGAffineTransform Concat(const CGAffineTransform& first, const CGAffineTransform& second) {
        return {second.a * first.a + second.c * first.b,
                second.b * first.a + second.d * first.b,
                second.a * first.c + second.c * first.d,
                second.b * first.c + second.d * first.d,
                second.a * first.tx + second.c * first.ty + second.tx,
                second.b * first.tx + second.d * first.ty + second.ty};
    }
    bool IsIdentity() const { return *this == CGAffineTransform{}; }
    double Determinant() const { return a * d - b * c; }
    // The transform that undoes this one (which must not be singular).
    CGAffineTransform Inverted() const {
        const double det = Determinant();
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // The rotation angle of a rotation transform.
    double GetAngle() const { return std::atan2(b, a); }
    CGPoint Apply(const CGPoint& point) const {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    bool operator==(const CGAffineTransform&) const = default;
};

// A colour with components 0..1.
struct UIColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;

    static UIColor Clear() { return {0.0, 0.0, 0.0, 0.0}; }
    static UIColor White() { return {1.0, 1.0, 1.0, 1.0}; }
    static UIColor Black() { return {0.0, 0.0, 0.0, 1.0}; }
    static UIColor Gray() { return {0.5, 0.5, 0.5, 1.0}; }
    static UIColor FromBytes(unsigned red, unsigned green, unsigned blue, unsigned alpha = 255) {
        return {red / 255.0, green / 255.0, blue / 255.0, alpha / 255.0};
    }
    UIColor WithAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    bool operator==(const UIColor&) const = default;
};

// Interface orientations: 1 portrait, 2 portrait upside down, 3 landscape right, 4 landscape left.
enum UIInterfaceOrientation : long {
    kUIInterfaceOrientationUnknown = 0,
    kUIInterfaceOrientationPortrait = 1,
    kUIInterfaceOrientationPortraitUpsideDown = 2,
    kUIInterfaceOrientationLandscapeRight = 3,
    kUIInterfaceOrientationLandscapeLeft = 4,
};

inline bool IsPortraitOrientation(long orientation) {
    return orientation == kUIInterfaceOrientationPortrait ||
           orientation == kUIInterfaceOrientationPortraitUpsideDown;
}

} // namespace Platform
