#pragma once

#include <cstdint>
#include <string>

namespace TestSupport {

// Builds version-3 PVR fixture files: the 52-byte header, the metadata and the level data as given.
class PVRWriter {
public:
    static constexpr uint32_t kVersion3 = 0x03525650;

    uint32_t version = kVersion3;
    uint32_t flags = 0;
    uint64_t pixelFormat = 2; // PVRTC 4 bits per pixel, RGB
    uint32_t colourSpace = 0;
    uint32_t channelType = 0;
    uint32_t height = 0;
    uint32_t width = 0;
    uint32_t depth = 1;
    uint32_t surfaces = 1;
    uint32_t faces = 1;
    uint32_t mipCount = 1;
    std::string metadata;
    std::string data;

    std::string Encode() const;

    // Level data for a whole chain: each level max(w * bpp * h / 8, 32) bytes, filled with its level number.
    static std::string ChainData(uint32_t width, uint32_t height, int bitsPerPixel, uint32_t levels);
};

} // namespace TestSupport
