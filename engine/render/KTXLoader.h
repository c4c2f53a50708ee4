#pragma once

#include "engine/core/PointerTo.h"
#include "engine/render/GLTexture.h"

#include <cstdint>

// Uploads a KTX 1.1 file (plain 2D textures, mip chain included) into a texture of format 11, scale 1.
// The constructor does the work; the texture pool then takes the texture.
class KTXLoader {
public:
    explicit KTXLoader(const char* path);

    void Reset();
    bool Initialize(const char* path);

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
