#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Engine {

class Image;

// One GL texture name and the sizes drawing code needs. Format codes: 2 RGB, 4 RGBA, 11 KTX,
// 14-17 PVRTC (2/4 bits per pixel, RGB/RGBA). Held through Engine::PointerTo<Engine::GLTexture>.
class GLTexture {
public:
    GLTexture() = default;
    ~GLTexture();
    GLTexture(const GLTexture&) = delete;
    GLTexture& operator=(const GLTexture&) = delete;

    // Uploads level 0 from tight rows (top row first) of format 2 or 4, downscaled by the whole factor
    // `scale` and padded to power-of-two sides below 2048. Null pixels, a size below 1 or above
    // Image::kMaxSide, or another format do nothing; a scale below 1 counts as 1.
    void Create(const void* pixels, int format, int width, int height, float scale);
    void CreateFromImage(const PointerTo<Image>& image, float scale);
    // Takes over a texture uploaded elsewhere (KTX, PVR): one size for texture and image, scale 1.
    void Adopt(unsigned handle, int format, int width, int height);

    bool HasAlpha() const;
    // Deletes the GL texture.
    void Release();
    // Forgets the name without a GL call, for when the context that owned it is gone.
    void Invalidate() { m_handle = 0; }

    // One pixel of a downscaled image: the block of `scale` x `scale` source pixels whose top-left is
    // (x, y), cut at the image's edges. RGBA averages only pixels with alpha above 0 (transparent black
    // when there are none); RGB takes the plain mean.
    static void SampleRGBA(const uint8_t* pixels, int width, int height, int x, int y, int scale,
                           uint8_t* out);
    static void SampleRGB(const uint8_t* pixels, int width, int height, int x, int y, int scale,
                          uint8_t* out);

    unsigned GetHandle() const { return m_handle; }
    int GetFormat() const { return m_format; }
    int GetTextureWidth() const { return m_textureWidth; }
    int GetTextureHeight() const { return m_textureHeight; }
    int GetImageWidth() const { return m_imageWidth; }
    int GetImageHeight() const { return m_imageHeight; }
    int GetScale() const { return m_scale; }

private:
    unsigned m_handle = 0;
    int m_format = 4;
    int m_textureWidth = 0;
    int m_textureHeight = 0;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    int m_scale = 1;
};

} // namespace Engine
