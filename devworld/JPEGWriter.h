#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// Encodes JPEG fixtures with libjpeg: greyscale (1 component), RGB (3) or CMYK (4).
class JPEGWriter {
public:
    int width = 0;
    int height = 0;
    int components = 3;
    int quality = 100;
    // Tightly packed rows, top first, `components` bytes per pixel.
    std::vector<uint8_t> pixels;

    // The whole file; empty when libjpeg refuses the description.
    std::string Encode() const;
};

} // namespace TestSupport
