// The JPEG loader on arbitrary files: a decoded image's pixels are all there to be read; the first byte
// picks the row order.
#include "engine/render/JPEGLoader.h"
#include "fuzz/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::string& path = FuzzSupport::Input().Hold(data + 1, size - 1);
    JPEGLoader loader(path.c_str(), (data[0] & 1) != 0);
    const uint8_t* pixels = loader.GetPixels();
    if (pixels == nullptr) {
        return 0;
    }
    if ((loader.GetFormat() != 2 && loader.GetFormat() != 4) || loader.GetWidth() <= 0 ||
        loader.GetHeight() <= 0) {
        std::abort();
    }
    const size_t bytesPerPixel = loader.GetFormat() == 2 ? 3 : 4;
    volatile uint8_t last = pixels[static_cast<size_t>(loader.GetWidth()) *
                                       static_cast<size_t>(loader.GetHeight()) * bytesPerPixel -
                                   1];
    (void)last;
    loader.ToImage();
    return 0;
}
