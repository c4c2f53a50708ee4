// The PNG loader on arbitrary files: a decoded image's rows lie inside the pixels it hands out; the first
// byte picks the row order.
#include "engine/render/PNGLoader.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string& path = FuzzSupport::Input().Hold(data + 1, size - 1);
    PNGLoader loader(path.c_str(), (data[0] & 1) != 0);
    const uint8_t* pixels = loader.GetPixels();
    if (pixels == nullptr) {
        return 0;
    }
    if (loader.GetFormat() != 2 && loader.GetFormat() != 4) {
        std::abort();
    }
    const uint64_t bytesPerPixel = loader.GetFormat() == 2 ? 3 : 4;
    if (loader.GetRowPitch() < loader.GetWidth() * bytesPerPixel) {
        std::abort();
    }
    // The last byte of the last row is there to be read.
    volatile uint8_t last = pixels[loader.GetRowPitch() * loader.GetHeight() - 1];
    (void)last;
    loader.ToImage();
    return 0;
}
