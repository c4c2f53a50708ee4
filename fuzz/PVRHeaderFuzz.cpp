// The PVR header reader on arbitrary bytes: every level it reports must lie inside the input.
#include "engine/render/PVRLoader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PVRLoader::Layout layout;
    if (!PVRLoader::Parse(data, size, &layout))
        return 0;
    for (const PVRLoader::Level& level : layout.levels) {
        if (level.offset + level.size > size)
            abort();
    }
    return 0;
}
