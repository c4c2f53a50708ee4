#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// Builds KTX 1.1 fixture files byte by byte, including deliberately broken ones.
class KTXWriter {
public:
    static constexpr uint32_t kLittleEndian = 0x04030201;

    uint32_t endianness = kLittleEndian; // written as it is
    bool bigEndian = false;              // write every header word and size big-endian instead
    uint32_t glType = 0x1401;            // GL_UNSIGNED_BYTE; 0 for compressed data
    uint32_t glTypeSize = 1;
    uint32_t glFormat = 0x1908;         // GL_RGBA; 0 for compressed data
    uint32_t glInternalFormat = 0x8058; // GL_RGBA8
    uint32_t glBaseInternalFormat = 0x1908;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t arrayElements = 0;
    uint32_t faces = 1;
    int64_t levelCount = -1; // -1: the number of entries in `levels`
    std::string keyValueData;
    // The image data of each level for one face, rows already padded as the file wants them; each face
    // of a cube map repeats it.
    std::vector<std::string> levels;

    std::string Encode() const;
};

} // namespace TestSupport
