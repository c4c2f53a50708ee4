#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

enum class KTXResult {
    Success,
    FileUnexpectedEnd,      // the data stops before the header, a size or a level says it should
    UnknownFileFormat,      // not a KTX 1.1 identifier or endianness word
    InvalidValue,           // inconsistent header fields
    UnsupportedTextureType, // anything but a plain 2D texture, or a pixel layout we cannot size
    GLError,                // GL refused an upload
};

// A KTX 1.1 file read from memory: header words in host order and where each mip level's data lies.
// Only plain 2D textures are accepted; every level is checked against the data before anything reads it.
class KTXFile {
public:
    static constexpr uint32_t kMaxSide = 8192;

    struct Level {
        const uint8_t* data = nullptr;
        uint32_t size = 0; // the level's imageSize
        uint32_t width = 0;
        uint32_t height = 0;
    };

    KTXResult Parse(const uint8_t* bytes, size_t size);

    bool IsCompressed() const { return glType == 0; }

    bool swapped = false; // the file was written with the other byte order
    uint32_t glType = 0;
    uint32_t glTypeSize = 0;
    uint32_t glFormat = 0;
    uint32_t glInternalFormat = 0;
    uint32_t glBaseInternalFormat = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    bool generateMipmaps = false; // the file stores level 0 only and asks for the rest to be made
    std::vector<Level> levels;

    // Bytes per pixel of an uncompressed format and type pair, 0 when unknown.
    static uint32_t BytesPerPixel(uint32_t format, uint32_t type);
};

} // namespace Platform
