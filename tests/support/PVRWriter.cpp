#include "tests/support/PVRWriter.h"

#include <algorithm>

namespace TestSupport {

namespace {

void PutWord(std::string* out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

std::string PVRWriter::Encode() const {
    std::string out;
    PutWord(&out, version);
    PutWord(&out, flags);
    PutWord(&out, static_cast<uint32_t>(pixelFormat));
    PutWord(&out, static_cast<uint32_t>(pixelFormat >> 32));
    for (uint32_t word : {colourSpace, channelType, height, width, depth, surfaces, faces, mipCount,
                          static_cast<uint32_t>(metadata.size())})
        PutWord(&out, word);
    return out + metadata + data;
}

std::string PVRWriter::ChainData(uint32_t width, uint32_t height, int bitsPerPixel, uint32_t levels) {
    std::string out;
    for (uint32_t level = 0; level < levels; ++level) {
        const uint64_t size = std::max<uint64_t>(uint64_t{width} * bitsPerPixel * height / 8, 32);
        out.append(size, static_cast<char>(level));
        width = std::max<uint32_t>(width / 2, 1);
        height = std::max<uint32_t>(height / 2, 1);
    }
    return out;
}

} // namespace TestSupport
