#pragma once

namespace Engine {

// RGBA, each channel 0..1.
class Color {
public:
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color& operator*=(float s) { return *this = *this * s; }
    Color& operator*=(const Color& o) { return *this = *this * o; }
    bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Unpacks a packed pixel into red, green and blue (and alpha for format 4 only;
// otherwise the caller's alpha stays):
//   1: 16-bit 5:6:5; 2, 3: bytes B, G, R (0xRRGGBB little-endian);
//   4: bytes B, G, R, A; 5: bytes R, G, B. Other formats write nothing.
void ConvertPixelToColor(Color& out, int format, const void* pixel);

} // namespace Engine
