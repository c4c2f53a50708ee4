#pragma once

#include <cstdint>

namespace Engine {

// Decoded pixels between a file decoder and a texture: every mip level back to back, level 0 first, rows
// tightly packed, top row first. Held through Engine::PointerTo<Engine::Image>.
class Image {
public:
    // Larger images are refused everywhere they are decoded or uploaded, so that no size overflows 32 bits.
    static constexpr int kMaxSide = 8192;

    Image() = default;
    ~Image();
    Image(const Image& other);
    Image& operator=(const Image& other);

    // Sizes every level (each further one with width and height halved again, no lower bound) and
    // allocates the buffer. A size below 1 or above kMaxSide, or a mip count outside 1..32, frees the
    // buffer and gives false.
    bool Allocate(int width, int height, int format, int mipCount);
    // Copies data-size bytes from `source`.
    void SetPixels(const void* source);
    // Copies level 0 row by row from rows `pitch` bytes apart.
    void SetPixelRows(const void* source, int64_t pitch);

    const uint8_t* GetPixels() const { return m_pixels; }
    uint8_t* GetPixels() { return m_pixels; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetMipCount() const { return m_mipCount; }
    int GetFormat() const { return m_format; }
    int GetBytesPerPixel() const { return m_bytesPerPixel; }
    int GetDataSize() const { return m_dataSize; }

    // 2 for format 1, 3 for format 2, else 4.
    static int BytesPerPixelOf(int format);

private:
    void Free();

    uint8_t* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_mipCount = 0;
    int m_format = 20;
    int m_bytesPerPixel = 4;
    int m_dataSize = 0;
};

} // namespace Engine
