#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Platform {

// A bitmap as the SDKs hand pictures around: RGBA, 8 bits per channel, rows top first. Decoded from PNG or
// JPEG bytes (other programs' bytes: any fault answers none), and encoded as PNG or JPEG.
class UIImage {
public:
    // Pictures larger than this on either side are refused.
    static constexpr int kMaxSide = 16384;

    static std::optional<UIImage> FromData(const std::uint8_t* data, std::size_t size);
    static std::optional<UIImage> FromData(const std::vector<std::uint8_t>& data) {
        return FromData(data.data(), data.size());
    }
    // `rgba` must hold width × height × 4 bytes; none otherwise.
    static std::optional<UIImage> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<std::uint8_t>& GetPixels() const { return m_rgba; }

    // PNG with alpha. Empty when encoding failed.
    std::vector<std::uint8_t> PNGRepresentation() const;
    // JPEG at `quality` 0..1 (libjpeg's 0..100, rounded); alpha is dropped. Empty when encoding failed.
    std::vector<std::uint8_t> JPEGRepresentation(double quality) const;

private:
    UIImage(int width, int height, std::vector<std::uint8_t> rgba)
        : m_width(width), m_height(height), m_rgba(std::move(rgba)) {}

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_rgba;
};

} // namespace Platform
