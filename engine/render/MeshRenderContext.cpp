#include "engine/render/MeshRenderContext.h"

namespace Engine {

// The matrices start as identities rather than undefined values.
MeshRenderContext::MeshRenderContext() : viewMatrix(true), projectionMatrix(true) {}

MeshRenderContext::~MeshRenderContext() {
    programPool.Release();
    texturePool.Release();
    defaultTexture.Release();
}

} // namespace Engine
