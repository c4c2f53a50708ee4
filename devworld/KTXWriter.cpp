/*
 * Writes a KTX file straight from the members without checking them, so a wrong count or size ends
 * up in the file as given.
 */
#include "devworld/KTXWriter.h"

namespace TestSupport {

namespace {

void PutWord(std::string* out, uint32_t v, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        out->push_back(static_cast<char>((v >> shift) & 0xFF));
    }
}

// A length of 5 gets three zero bytes; 8 gets none, thanks to the outer remainder.
void PadTo4(std::string* out, size_t length) {
    out->append((4 - length % 4) % 4, '\0');
}

} // namespace

std::string KTXWriter::Encode() const {
    static const unsigned char kIdentifier[12] = {0xAB, 0x4B, 0x54, 0x58, 0x20, 0x31,
                                                  0x31, 0xBB, 0x0D, 0x0A, 0x1A, 0x0A};
    std::string out(reinterpret_cast<const char*>(kIdentifier), sizeof kIdentifier);
    // In big-endian mode the endianness member is ignored and the bytes 04 03 02 01 are written.
    PutWord(&out, bigEndian ? kLittleEndian : endianness, bigEndian);
    const uint32_t count =
        levelCount < 0 ? static_cast<uint32_t>(levels.size()) : static_cast<uint32_t>(levelCount);
    for (uint32_t word : {glType, glTypeSize, glFormat, glInternalFormat, glBaseInternalFormat, width, height,
                          depth, arrayElements, faces, count, static_cast<uint32_t>(keyValueData.size())})
        PutWord(&out, word, bigEndian);
    out += keyValueData;
    for (const std::string& level : levels) {
        // The size counts one face without padding. With faces 0, the data is still written once.
        PutWord(&out, static_cast<uint32_t>(level.size()), bigEndian);
        for (uint32_t face = 0; face < (faces == 0 ? 1 : faces); ++face) {
            out += level;
            PadTo4(&out, level.size());
        }
    }
    return out;
}

} // namespace TestSupport
