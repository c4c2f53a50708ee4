#pragma once

#include "engine/core/PointerTo.h"
#include "engine/render/GLTexture.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Uploads a version-3 PVR file of PVRTC data (2 or 4 bits per pixel, RGB or RGBA), mip chain included,
// into a texture of format 14-17, scale 1. Needs GL_IMG_texture_compression_pvrtc; without it the load
// fails and leaves no texture. The constructor does the work; the texture pool then takes the texture.
class PVRLoader {
public:
    static constexpr uint32_t kVersion3 = 0x03525650; // "PVR" 3, little-endian
    static constexpr size_t kHeaderSize = 52;

    struct Level {
        size_t offset = 0;
        uint32_t size = 0;
        uint32_t width = 0;
        uint32_t height = 0;
    };
    struct Layout {
        uint32_t width = 0;
        uint32_t height = 0;
        int bitsPerPixel = 0;
        unsigned glFormat = 0;
        int format = 20;
        std::vector<Level> levels;
    };

    explicit PVRLoader(const char* path);

    void Reset();
    bool Initialize(const char* path);

    // Reads the header and sizes every level, checking each against the data; false for a foreign,
    // short or non-PVRTC file.
    static bool Parse(const uint8_t* data, size_t size, Layout* layout);

    const Engine::PointerTo<Engine::GLTexture>& GetTexture() const { return m_texture; }
    uint32_t GetWidth() const { return m_width; }
    uint32_t GetHeight() const { return m_height; }
    int GetFormat() const { return m_format; }

private:
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    int m_format = 20;
    Engine::PointerTo<Engine::GLTexture> m_texture;
};
