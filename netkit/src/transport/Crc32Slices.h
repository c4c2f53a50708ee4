#pragma once

#include <cstdint>

namespace Netkit {

// Slice-by-8 tables of the CRC-32 that zlib computes (reflected polynomial 0xEDB88320), for loops that fold a
// check value into other byte-wise work instead of making a second pass.
struct Crc32Slices {
    uint32_t table[8][256];
};

constexpr Crc32Slices MakeCrc32Slices() {
    Crc32Slices s{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        s.table[0][n] = c;
    }
    for (int n = 0; n < 256; ++n)
        for (int t = 1; t < 8; ++t)
            s.table[t][n] = (s.table[t - 1][n] >> 8) ^ s.table[0][s.table[t - 1][n] & 0xff];
    return s;
}

inline constexpr Crc32Slices kCrc32Slices = MakeCrc32Slices();

// Folds eight little-endian bytes into a running (inverted) CRC-32.
inline uint32_t Crc32FoldWord(uint32_t crc, uint64_t word) {
    const uint64_t x = word ^ crc;
    const auto& t = kCrc32Slices.table;
    return t[7][x & 0xff] ^ t[6][(x >> 8) & 0xff] ^ t[5][(x >> 16) & 0xff] ^ t[4][(x >> 24) & 0xff] ^
           t[3][(x >> 32) & 0xff] ^ t[2][(x >> 40) & 0xff] ^ t[1][(x >> 48) & 0xff] ^ t[0][x >> 56];
}

inline uint32_t Crc32FoldByte(uint32_t crc, unsigned char byte) {
    return kCrc32Slices.table[0][(crc ^ byte) & 0xff] ^ (crc >> 8);
}

} // namespace Netkit
