#pragma once

#include "platform/ktx/KTXFile.h"

#include <cstddef>

namespace Platform {

struct KTXDimensions {
    int width = 0;
    int height = 0;
    int depth = 0;
};

// Makes a GL texture from a KTX 1.1 file held in memory, every stored mip level uploaded (compressed
// data through glCompressedTexImage2D). On success `texture` names the new texture and `target` is
// GL_TEXTURE_2D; on failure no texture is left behind and `glError` holds the GL error, if that was the
// cause. The current GL_TEXTURE_2D binding and unpack alignment are kept. Any out pointer may be null
// (without `texture` the new texture is deleted again).
KTXResult KTXLoadTextureM(const void* bytes, size_t size, unsigned* texture, unsigned* target,
                          KTXDimensions* dimensions, bool* isMipmapped, unsigned* glError);

} // namespace Platform
