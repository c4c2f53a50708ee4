#pragma once

#include "engine/core/Matrix4.h"
#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Engine {

class GLProgramPool;
class GLTexture;
class GLTexturePool;

// The drawing state of one pass over mesh trees: matrices, pass colours, alpha test, the pools that
// sub-meshes take their programs and textures from, and the texture of materials without a colour map.
class MeshRenderContext {
public:
    MeshRenderContext();
    ~MeshRenderContext();
    MeshRenderContext(const MeshRenderContext&) = delete;
    MeshRenderContext& operator=(const MeshRenderContext&) = delete;

    // Fragments whose texture alpha is below it are discarded, unless the draw blends.
    float alphaTestThreshold = 0.001f;
    float color[4] = {1, 1, 1, 1};
    // Mixed into the texture colour with weight = its alpha.
    float blendingColor[4] = {1, 1, 1, 0};
    Matrix4<float> viewMatrix;
    Matrix4<float> projectionMatrix;
    PointerTo<GLTexture> defaultTexture;
    PointerTo<GLTexturePool> texturePool;
    PointerTo<GLProgramPool> programPool;
    // Applies material blend modes even to opaque colours.
    uint8_t alphaBlending = 0;
    // Kept; nothing reads it.
    uint8_t secondFlag = 1;
    int32_t textureCategory = 0;
};

} // namespace Engine
