/*
 * Plain value types for the kit's geometry and colours, with the arithmetic done inline.
 * Transforms act on row vectors, so Concat reads from left to right: the left one is applied
 * first. Comparisons are exact, without a tolerance.
 */
#pragma once

#include <cmath>

namespace Platform::Kit {

// Points, sizes, rectangles, affine transforms and colours of the native view layer, in points (doubles).
struct CGPoint {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const CGPoint& other) const { return x == other.x && y == other.y; }
};

struct CGSize {
    double width = 0.0;
    double height = 0.0;
    bool operator==(const CGSize& other) const { return width == other.width && height == other.height; }
};

// Sizes are not normalised: with a negative width MaxX lies left of X.
struct CGRect {
    CGPoint origin;
    CGSize size;

    CGRect() = default;
    CGRect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}
    double X() const { return origin.x; }
    double Y() const { return origin.y; }
    double Width() const { return size.width; }
    double Height() const { return size.height; }
    double MaxX() const { return origin.x + size.width; }
    double MaxY() const { return origin.y + size.height; }
    double MidX() const { return origin.x + size.width / 2.0; }
    double MidY() const { return origin.y + size.height / 2.0; }
    bool operator==(const CGRect& other) const { return origin == other.origin && size == other.size; }
    bool operator!=(const CGRect& other) const { return !(*this == other); }
};

// (a b c d tx ty): x' = a x + c y + tx, y' = b x + d y + ty.
struct CGAffineTransform {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    static CGAffineTransform Identity() { return {}; }
    // A positive angle turns the x axis towards the y axis: a quarter turn takes (1, 0) to (0, 1),
    // which looks clockwise where y points down.
    static CGAffineTransform MakeRotation(double angle) {
        const double cs = std::cos(angle);
        const double sn = std::sin(angle);
        return {cs, sn, -sn, cs, 0.0, 0.0};
    }
    static CGAffineTransform MakeScale(double sx, double sy) { return {sx, 0.0, 0.0, sy, 0.0, 0.0}; }
    static CGAffineTransform MakeTranslation(double x, double y) { return {1.0, 0.0, 0.0, 1.0, x, y}; }
    // This transform followed by `then`.
    CGAffineTransform Concat(const CGAffineTransform& then) const {
        // Order matters. Scaling by 2 and then moving by 10 takes x = 3 to 16; moving first and
        // then scaling takes it to 26, because the earlier translation is scaled too.
        return {a * then.a + b * then.c,
                a * then.b + b * then.d,
                c * then.a + d * then.c,
                c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx,
                tx * then.b + ty * then.d + then.ty};
    }
    // `first` followed by this transform, as CGAffineTransformRotate/Scale build it.
    CGAffineTransform Rotate(double angle) const { return MakeRotation(angle).Concat(*this); }
    // The new step acts before what is already there, so MakeTranslation(10, 0).Scale(2, 2) takes
    // x = 3 to 16 and leaves the translation at 10.
    CGAffineTransform Scale(double sx, double sy) const { return MakeScale(sx, sy).Concat(*this); }
    CGPoint Apply(CGPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Exact, so a rotation by a full turn may fail this test through the tiny rest in its sine.
    bool IsIdentity() const { return *this == CGAffineTransform{}; }
    bool operator==(const CGAffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

// RGBA, each 0..1.
struct UIColor {
    // A colour left at its defaults is fully transparent, the same as Clear().
    double red = 0.0, green = 0.0, blue = 0.0, alpha = 0.0;

    static UIColor Clear() { return {}; }
    static UIColor White() { return {1.0, 1.0, 1.0, 1.0}; }
    static UIColor Black() { return {0.0, 0.0, 0.0, 1.0}; }
    static UIColor Gray() { return {0.5, 0.5, 0.5, 1.0}; }
    // Replaces the alpha and does not multiply it: half-transparent white with 0.5 stays at 0.5.
    UIColor WithAlpha(double a) const { return {red, green, blue, a}; }
    bool operator==(const UIColor& o) const {
        return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
    }
    bool operator!=(const UIColor& o) const { return !(*this == o); }
};

} // namespace Platform::Kit
