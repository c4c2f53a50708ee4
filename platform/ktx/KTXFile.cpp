#include "platform/ktx/KTXFile.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

constexpr uint8_t kIdentifier[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31, 0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kEndianness = 0x04030201;
constexpr uint32_t kEndiannessSwapped = 0x01020304;
constexpr size_t kHeaderSize = 64;

// GL enums, spelled out so that the parser needs no GL header.
constexpr uint32_t kUnsignedByte = 0x1401;
constexpr uint32_t kFloat = 0x1406;
constexpr uint32_t kHalfFloat = 0x8D61;
constexpr uint32_t kShort4444 = 0x8033;
constexpr uint32_t kShort5551 = 0x8034;
constexpr uint32_t kShort565 = 0x8363;
constexpr uint32_t kAlpha = 0x1906;
constexpr uint32_t kRGB = 0x1907;
constexpr uint32_t kRGBA = 0x1908;
constexpr uint32_t kLuminance = 0x1909;
constexpr uint32_t kLuminanceAlpha = 0x190A;

uint32_t ReadWord(const uint8_t* p, bool swapped) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return swapped ? __builtin_bswap32(v) : v;
}

uint32_t FullChainLength(uint32_t width, uint32_t height) {
    uint32_t side = std::max(width, height);
    uint32_t levels = 1;
    while (side > 1) {
        side /= 2;
        ++levels;
    }
    return levels;
}

} // namespace

uint32_t KTXFile::BytesPerPixel(uint32_t format, uint32_t type) {
    if (type == kShort565)
        return format == kRGB ? 2 : 0;
    if (type == kShort4444 || type == kShort5551)
        return format == kRGBA ? 2 : 0;
    uint32_t channels = 0;
    switch (format) {
    case kAlpha:
    case kLuminance:
        channels = 1;
        break;
    case kLuminanceAlpha:
        channels = 2;
        break;
    case kRGB:
        channels = 3;
        break;
    case kRGBA:
        channels = 4;
        break;
    default:
        return 0;
    }
    switch (type) {
    case kUnsignedByte:
        return channels;
    case kHalfFloat:
        return channels * 2;
    case kFloat:
        return channels * 4;
    default:
        return 0;
    }
}

KTXResult KTXFile::Parse(const uint8_t* bytes, size_t size) {
    levels.clear();
    if (bytes == nullptr || size < kHeaderSize)
        return KTXResult::FileUnexpectedEnd;
    if (std::memcmp(bytes, kIdentifier, sizeof kIdentifier) != 0)
        return KTXResult::UnknownFileFormat;
    const uint32_t endianness = ReadWord(bytes + 12, false);
    if (endianness != kEndianness && endianness != kEndiannessSwapped)
        return KTXResult::UnknownFileFormat;
    swapped = endianness == kEndiannessSwapped;

    uint32_t words[12];
    for (int i = 0; i < 12; ++i)
        words[i] = ReadWord(bytes + 16 + 4 * i, swapped);
    glType = words[0];
    glTypeSize = words[1];
    glFormat = words[2];
    glInternalFormat = words[3];
    glBaseInternalFormat = words[4];
    width = words[5];
    height = words[6];
    const uint32_t depth = words[7];
    const uint32_t arrayElements = words[8];
    const uint32_t faces = words[9];
    const uint32_t levelCount = words[10];
    const uint32_t keyValueBytes = words[11];

    // Cube maps, arrays, 3D and 1D textures have no place in a GL ES 2 2D texture.
    if (depth != 0 || arrayElements != 0 || faces != 1 || height == 0)
        return KTXResult::UnsupportedTextureType;
    if (width == 0 || width > kMaxSide || height > kMaxSide)
        return KTXResult::InvalidValue;
    if ((glType == 0) != (glFormat == 0))
        return KTXResult::InvalidValue;
    if (glTypeSize != 1 && glTypeSize != 2 && glTypeSize != 4)
        return KTXResult::InvalidValue;
    uint32_t bytesPerPixel = 0;
    if (!IsCompressed()) {
        bytesPerPixel = BytesPerPixel(glFormat, glType);
        if (bytesPerPixel == 0)
            return KTXResult::UnsupportedTextureType;
    }
    generateMipmaps = levelCount == 0;
    const uint32_t storedLevels = std::max<uint32_t>(levelCount, 1);
    if (storedLevels > FullChainLength(width, height))
        return KTXResult::InvalidValue;

    uint64_t offset = kHeaderSize + uint64_t{keyValueBytes};
    if (offset > size)
        return KTXResult::FileUnexpectedEnd;
    for (uint32_t level = 0; level < storedLevels; ++level) {
        if (offset + 4 > size)
            return KTXResult::FileUnexpectedEnd;
        const uint32_t imageSize = ReadWord(bytes + offset, swapped);
        offset += 4;
        if (offset + imageSize > size)
            return KTXResult::FileUnexpectedEnd;
        Level entry;
        entry.data = bytes + offset;
        entry.size = imageSize;
        entry.width = std::max<uint32_t>(width >> level, 1);
        entry.height = std::max<uint32_t>(height >> level, 1);
        if (!IsCompressed()) {
            // GL reads whole rows padded to 4 bytes whatever imageSize says, so the level must hold them.
            const uint64_t rowBytes = (uint64_t{entry.width} * bytesPerPixel + 3) / 4 * 4;
            if (rowBytes * entry.height > imageSize)
                return KTXResult::FileUnexpectedEnd;
        } else if (imageSize == 0) {
            return KTXResult::InvalidValue;
        }
        levels.push_back(entry);
        offset += (uint64_t{imageSize} + 3) / 4 * 4;
    }
    return KTXResult::Success;
}

} // namespace Platform
