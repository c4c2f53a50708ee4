#pragma once

#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Engine {

class GLTexture;
class GLTexturePool;
class Loader;
class Texture;

// One texture slot of a material: its image file, its wrap flags and, once drawn, the GL texture fetched
// from the texture pool.
class MeshMap {
public:
    static constexpr uint32_t kRecordMap = 0x50F5400C;
    static constexpr uint32_t kFlagRepeatS = 0x400;
    static constexpr uint32_t kFlagRepeatT = 0x800;

    MeshMap();
    ~MeshMap();
    MeshMap(const MeshMap&) = delete;
    MeshMap& operator=(const MeshMap&) = delete;

    void Load(Loader& loader);
    // The GL texture, fetched from the pool on first use and again once the pool has destroyed it.
    PointerTo<GLTexture>& GetGLTexture(const PointerTo<GLTexturePool>& pool, int category);
    // Wrap modes of the bound GL_TEXTURE_2D from the flags, when the map has a live texture.
    void ApplyWrapMode();
    void ReleaseTexture();

    uint32_t flags = 0x1000;
    // Kept as read; nothing draws with them.
    float parameters[4] = {0, 0, 1, 1};
    uint32_t words[3] = {};
    Matrix4<float> textureMatrix;
    uint8_t byte = 0;
    PointerTo<Texture> texture;
    PointerTo<GLTexture> glTexture;
};

} // namespace Engine
