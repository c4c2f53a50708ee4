#pragma once

namespace Engine {

template <typename T, bool UpwardY> class Rectangle;

// Rectangle whose y grows upward: (x, y) is the top-left corner, the right
// edge is x + width and the bottom edge y - height. Edges count as inside.
template <typename T> class Rectangle<T, true> {
public:
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    Rectangle() = default;
    constexpr Rectangle(T x_, T y_, T width_, T height_) : x(x_), y(y_), width(width_), height(height_) {}

    T GetRight() const { return x + width; }
    T GetBottom() const { return y - height; }

    bool IsIntersect(T px, T py) const { return x <= px && px <= x + width && y - height <= py && py <= y; }

    // Rectangles that only touch intersect.
    bool IsIntersect(const Rectangle& o) const {
        return !(x + width < o.x || o.x + o.width < x || y - height > o.y || o.y - o.height > y);
    }

    Rectangle GetUnion(const Rectangle& o) const {
        const T left = x < o.x ? x : o.x;
        const T top = y > o.y ? y : o.y;
        const T right = GetRight() > o.GetRight() ? GetRight() : o.GetRight();
        const T bottom = GetBottom() < o.GetBottom() ? GetBottom() : o.GetBottom();
        return Rectangle(left, top, right - left, top - bottom);
    }

    bool operator==(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

} // namespace Engine
