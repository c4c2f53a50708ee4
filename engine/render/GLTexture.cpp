/*
 * Turns pixel rows into a GL texture and remembers its sizes in source-image pixels. Create checks
 * the input, averages blocks through SampleRGBA or SampleRGB when downscaling, pads the sides,
 * then uploads. Adopt takes a finished texture instead. Both release the old texture before they
 * store a new name, so the object owns at most one.
 */
#include "engine/render/GLTexture.h"

#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace Engine {

namespace {

// A power of two has a single bit set, so clearing the lowest bit leaves 0: 8 & 7 is 0, while 6 &
// 5 is 4.
bool IsPowerOfTwo(int side) {
    return side > 0 && (side & (side - 1)) == 0;
}

// Sides below 2048 grow to the next power of two; larger ones stay as they are.
int PaddedSide(int side) {
    if (side >= 2048 || IsPowerOfTwo(side))
        return side;
    // A side of 300 doubles from 1 up to 512; 1025 becomes 2048, the largest padded result.
    int padded = 1;
    while (padded < side)
        padded *= 2;
    return padded;
}

} // namespace

GLTexture::~GLTexture() {
    Release();
}

void GLTexture::Release() {
    if (m_handle == 0)
        return;
    glDeleteTextures(1, &m_handle);
    m_handle = 0;
    // Reads one recorded GL error and drops it, so a later check does not get it.
    glGetError();
}

bool GLTexture::HasAlpha() const {
    // Decided by the format code alone, without looking at pixels; KTX, code 11, therefore reports
    // no alpha.
    switch (m_format) {
    case 4:
    case 13:
    case 15:
    case 17:
    case 18:
    case 19:
        return true;
    default:
        return false;
    }
}

void GLTexture::Adopt(unsigned handle, int format, int width, int height) {
    // The handle must not be the one already held, because Release deletes that one first.
    Release();
    m_handle = handle;
    m_format = format;
    m_textureWidth = m_imageWidth = width;
    m_textureHeight = m_imageHeight = height;
    m_scale = 1;
}

void GLTexture::SampleRGBA(const uint8_t* pixels, int width, int height, int x, int y, int scale,
                           uint8_t* out) {
    if (scale <= 1) {
        std::memcpy(out, pixels + (static_cast<size_t>(y) * width + x) * 4, 4);
        return;
    }
    // The cut matters for an image narrower than a block: width 3 at scale 4 averages columns 0 to
    // 2.
    const int right = std::min(x + scale, width);
    const int bottom = std::min(y + scale, height);
    uint32_t sum[4] = {0, 0, 0, 0};
    uint32_t count = 0;
    for (int row = y; row < bottom; ++row) {
        const uint8_t* p = pixels + (static_cast<size_t>(row) * width + x) * 4;
        for (int column = x; column < right; ++column, p += 4) {
            // Transparent pixels would bleed their hidden colour into the edges. In a block with
            // alphas 255, 127, 0 and 0 the count is 2, so alpha becomes 382 / 2 = 191, not 95.
            if (p[3] == 0)
                continue;
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            sum[3] += p[3];
            ++count;
        }
    }
    for (int c = 0; c < 4; ++c)
        out[c] = count == 0 ? 0 : static_cast<uint8_t>(sum[c] / count);
}

void GLTexture::SampleRGB(const uint8_t* pixels, int width, int height, int x, int y, int scale,
                          uint8_t* out) {
    if (scale <= 1) {
        std::memcpy(out, pixels + (static_cast<size_t>(y) * width + x) * 3, 3);
        return;
    }
    const int right = std::min(x + scale, width);
    const int bottom = std::min(y + scale, height);
    // With the factor capped at 64 by Create, a sum reaches at most 64 * 64 * 255 = 1044480, far
    // below the 32-bit limit.
    uint32_t sum[3] = {0, 0, 0};
    uint32_t count = 0;
    for (int row = y; row < bottom; ++row) {
        const uint8_t* p = pixels + (static_cast<size_t>(row) * width + x) * 3;
        for (int column = x; column < right; ++column, p += 3) {
            sum[0] += p[0];
            sum[1] += p[1];
            sum[2] += p[2];
            ++count;
        }
    }
    for (int c = 0; c < 3; ++c)
        out[c] = count == 0 ? 0 : static_cast<uint8_t>(sum[c] / count);
}

void GLTexture::Create(const void* pixels, int format, int width, int height, float scale) {
    // Rejected input returns before Release, so a texture made earlier stays usable.
    if (pixels == nullptr || width < 1 || height < 1 || width > Image::kMaxSide || height > Image::kMaxSide)
        return;
    if (format != 2 && format != 4)
        return;
    Release();
    // Also catches NaN; the cap keeps the conversion defined.
    const int factor = !(scale >= 1.0f) ? 1 : static_cast<int>(std::min(scale, 64.0f));
    const int bytesPerPixel = format == 4 ? 4 : 3;
    m_imageWidth = width;
    m_imageHeight = height;
    m_format = format;
    m_scale = factor;

    // An image smaller than one block still gives one pixel.
    const int scaledWidth = std::max(width / factor, 1);
    const int scaledHeight = std::max(height / factor, 1);
    // A 600 x 100 image at factor 2 shrinks to 300 x 50 and is padded to 512 x 64. Division rounds
    // down, so at factor 4 a width of 10 gives 2 pixels and the last two columns are not sampled.
    const int textureWidth = PaddedSide(scaledWidth);
    const int textureHeight = PaddedSide(scaledHeight);

    const uint8_t* source = static_cast<const uint8_t*>(pixels);
    std::unique_ptr<uint8_t[]> buffer;
    // When neither scaling nor padding is needed, the caller's pixels are uploaded without a copy.
    if (textureWidth != scaledWidth || textureHeight != scaledHeight || factor > 1) {
        const size_t rowBytes = static_cast<size_t>(textureWidth) * bytesPerPixel;
        // The trailing parentheses zero the buffer, which fills the padding. If memory runs out
        // the handle stays 0, which callers can test.
        buffer.reset(new (std::nothrow) uint8_t[rowBytes * static_cast<size_t>(textureHeight)]());
        if (!buffer)
            return;
        const bool padWidth = textureWidth > scaledWidth;
        const bool padHeight = textureHeight > scaledHeight;
        for (int y = 0; y < scaledHeight; ++y) {
            uint8_t* row = buffer.get() + rowBytes * static_cast<size_t>(y);
            if (factor == 1) {
                // Padding only: whole rows at once.
                std::memcpy(row, source + static_cast<size_t>(y) * width * bytesPerPixel,
                            static_cast<size_t>(width) * bytesPerPixel);
            } else {
                for (int x = 0; x < scaledWidth; ++x) {
                    uint8_t* out = row + static_cast<size_t>(x) * bytesPerPixel;
                    if (bytesPerPixel == 4)
                        SampleRGBA(source, width, height, x * factor, y * factor, factor, out);
                    else
                        SampleRGB(source, width, height, x * factor, y * factor, factor, out);
                }
            }
            // One repeated column and row keep linear filtering from blending in the zero padding.
            if (padWidth)
                std::memcpy(row + static_cast<size_t>(scaledWidth) * bytesPerPixel,
                            row + static_cast<size_t>(scaledWidth - 1) * bytesPerPixel, bytesPerPixel);
        }
        // The last image row is copied one row down, together with its repeated column, so that
        // the corner pixel is filled too. This has to follow the loop, which completes that row.
        if (padHeight) {
            uint8_t* row = buffer.get() + rowBytes * static_cast<size_t>(scaledHeight);
            std::memcpy(row, row - rowBytes,
                        static_cast<size_t>(scaledWidth + (padWidth ? 1 : 0)) * bytesPerPixel);
        }
        source = buffer.get();
    }

    // Unpack alignment is context-wide state, so it is put back after the upload. An RGB row 2
    // pixels wide has 6 bytes; with alignment 4 GL would step 8 bytes and read the next row from
    // the wrong place.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    // Rows are tight: alignment 4 (GL's fast path) only when every row is a multiple of 4 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, (textureWidth * bytesPerPixel) % 4 == 0 ? 4 : 1);
    glGenTextures(1, &m_handle);
    glBindTexture(GL_TEXTURE_2D, m_handle);
    const GLenum glFormat = format == 2 ? GL_RGB : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), textureWidth, textureHeight, 0, glFormat,
                 GL_UNSIGNED_BYTE, source);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The earlier binding of the active unit is not restored, so drawing code must bind its own
    // texture again.
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);

    // Stored in source pixels: 512 x 64 at factor 2 is kept as 1024 x 128, so image width over
    // texture width, 600 / 1024, still gives the right texture coordinate.
    m_textureWidth = textureWidth * factor;
    m_textureHeight = textureHeight * factor;
}

void GLTexture::CreateFromImage(const PointerTo<Image>& image, float scale) {
    // An empty image leaves the current texture as it was.
    if (!image)
        return;
    Create(image->GetPixels(), image->GetFormat(), image->GetWidth(), image->GetHeight(), scale);
}

} // namespace Engine
