/*
 * Manages one heap buffer holding a whole mip chain, together with the size and format that
 * describe it. Allocate must succeed before SetPixels or SetPixelRows has any effect, since both
 * return quietly without a buffer. Copies are deep, so each image deletes only its own pixels.
 */
#include "engine/render/Image.h"

#include <cstring>
#include <new>

namespace Engine {

Image::~Image() {
    Free();
}

// The default member initialisers have already run, so the Free inside the assignment meets a null
// pointer.
Image::Image(const Image& other) {
    *this = other;
}

Image& Image::operator=(const Image& other) {
    if (this == &other)
        return *this;
    Free();
    if (other.m_pixels != nullptr) {
        // If this fails, the image is left without pixels and with the data size 0 that Free set.
        m_pixels = new (std::nothrow) uint8_t[static_cast<size_t>(other.m_dataSize)];
        if (m_pixels == nullptr)
            return *this;
        std::memcpy(m_pixels, other.m_pixels, static_cast<size_t>(other.m_dataSize));
    }
    m_width = other.m_width;
    m_height = other.m_height;
    m_mipCount = other.m_mipCount;
    m_format = other.m_format;
    m_bytesPerPixel = other.m_bytesPerPixel;
    m_dataSize = other.m_dataSize;
    return *this;
}

int Image::BytesPerPixelOf(int format) {
    switch (format) {
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        return 4;
    }
}

void Image::Free() {
    delete[] m_pixels;
    m_pixels = nullptr;
    m_dataSize = 0;
}

bool Image::Allocate(int width, int height, int format, int mipCount) {
    Free();
    // The fields are stored before the check, so a refused size is still what the getters report.
    m_width = width;
    m_height = height;
    m_format = format;
    m_mipCount = mipCount;
    m_bytesPerPixel = BytesPerPixelOf(format);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide || mipCount < 1 || mipCount > 32)
        return false;
    int64_t size = int64_t{width} * height * m_bytesPerPixel;
    int w = width;
    int h = height;
    // For 8 x 4 in format 2 with three levels this adds 24 and 6 to 96, giving 126 bytes. A side
    // that reaches 0 makes its level empty.
    for (int level = 1; level < mipCount; ++level) {
        w /= 2;
        h /= 2;
        size += int64_t{w} * h * m_bytesPerPixel;
    }
    m_pixels = new (std::nothrow) uint8_t[static_cast<size_t>(size)];
    if (m_pixels == nullptr)
        return false;
    // The cast is lossless: kMaxSide squared at four bytes is 268435456, and the further levels
    // add less than a third of that.
    m_dataSize = static_cast<int>(size);
    return true;
}

void Image::SetPixels(const void* source) {
    if (m_pixels != nullptr && source != nullptr)
        std::memcpy(m_pixels, source, static_cast<size_t>(m_dataSize));
}

void Image::SetPixelRows(const void* source, int64_t pitch) {
    if (m_pixels == nullptr || source == nullptr)
        return;
    const int64_t rowBytes = int64_t{m_width} * m_bytesPerPixel;
    if (pitch == rowBytes) {
        SetPixels(source);
        return;
    }
    const uint8_t* from = static_cast<const uint8_t*>(source);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_pixels + rowBytes * y, from + pitch * y, static_cast<size_t>(rowBytes));
}

} // namespace Engine
