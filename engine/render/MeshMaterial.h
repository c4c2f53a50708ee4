#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Engine {

class Loader;
class MeshMap;

// How a sub-mesh is coloured: a flat colour or the texture of map slot 1, culling and a blend mode.
class MeshMaterial {
public:
    static constexpr uint32_t kRecordMaterial = 0x51A4408C;
    static constexpr uint32_t kRecordMaps = 0x50F64018;
    // Blend modes; any other value draws opaque.
    static constexpr uint32_t kBlendAlpha = 0x51A44089;
    static constexpr uint32_t kBlendSubtract = 0x51A4408A;
    static constexpr uint32_t kBlendAdd = 0x51A4408B;
    static constexpr int kMapCount = 5;
    static constexpr int kColorMapSlot = 1;

    MeshMaterial() = default;
    MeshMaterial(const MeshMaterial&) = delete;
    MeshMaterial& operator=(const MeshMaterial&) = delete;

    void Load(Loader& loader);

    uint8_t twoSided = 0;
    // Red, green and blue of the flat colour in the first three bytes; the rest is kept as read.
    uint8_t colorBlock[44] = {};
    uint32_t blendMode = 0;
    uint8_t kept[6] = {};
    PointerTo<MeshMap> maps[kMapCount];
};

} // namespace Engine
