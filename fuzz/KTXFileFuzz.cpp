// The KTX reader on arbitrary bytes: every level it reports must lie inside the input.
#include "platform/ktx/KTXFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Platform::KTXFile file;
    if (file.Parse(data, size) != Platform::KTXResult::Success)
        return 0;
    for (const Platform::KTXFile::Level& level : file.levels) {
        if (level.data < data || level.data + level.size > data + size)
            abort();
    }
    return 0;
}
