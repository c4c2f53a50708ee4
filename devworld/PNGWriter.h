#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// Encodes PNG fixtures with libpng from unpacked samples, so one table can cover every colour type and depth.
class PNGWriter {
public:
    struct PaletteEntry {
        uint8_t r = 0, g = 0, b = 0;
    };

    int width = 0;
    int height = 0;
    int colorType = 2; // PNG_COLOR_TYPE_*: 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
    int bitDepth = 8;
    bool interlaced = false;
    // One value per channel per pixel, rows top first; each value fits the bit depth (palette: the index).
    std::vector<uint16_t> samples;
    std::vector<PaletteEntry> palette;
    // tRNS: the palette alphas for palette images, else the transparent colour (grey: one value; RGB: three).
    std::vector<uint16_t> transparency;

    // The whole file; empty when libpng refuses the description.
    std::string Encode() const;

    // Channels per pixel of a colour type.
    static int ChannelsOf(int colorType);
};

} // namespace TestSupport
