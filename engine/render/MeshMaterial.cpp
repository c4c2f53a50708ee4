/*
 * Fills a material from two kinds of record, one for colour, culling and blending and one for the
 * map slots. Records with other tags are passed over, and a kind that does not appear leaves its
 * defaults in place.
 */
#include "engine/render/MeshMaterial.h"

#include "engine/core/Loader.h"
#include "engine/render/MeshMap.h"
#include "engine/render/MeshRecordReading.h"

#include <cstring>

namespace Engine {

void MeshMaterial::Load(Loader& loader) {
    for (uint32_t i = 0; i < loader.GetRecordCount(); ++i) {
        const uint32_t tag = loader.ReadChunkHeader();
        if (tag == kRecordMaterial) {
            unsigned char fixed[49];
            // The 49 bytes are 1 for twoSided, 44 of colour block and 4 of blend mode, which
            // starts at the odd offset 45 and so is copied by memcpy.
            if (loader.ReadBytes(fixed, sizeof fixed)) {
                twoSided = fixed[0];
                std::memcpy(colorBlock, fixed + 1, sizeof colorBlock);
                std::memcpy(&blendMode, fixed + 45, sizeof blendMode);
            }
        } else if (tag == kRecordMaps) {
            uint8_t six[6];
            PointerTo<MeshMap> read[kMapCount];
            if (loader.ReadBytes(six, sizeof six)) {
                for (PointerTo<MeshMap>& map : read) {
                    loader(map);
                }
                // The five slots are replaced together or not at all.
                if (MeshRecordReading::IsRecordIntact(loader)) {
                    std::memcpy(kept, six, sizeof kept);
                    for (int slot = 0; slot < kMapCount; ++slot) {
                        maps[slot] = read[slot];
                    }
                }
            }
        }
        loader.SkipChunk();
    }
}

} // namespace Engine
