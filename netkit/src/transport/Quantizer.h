#pragma once

#include <cstdint>

namespace Netkit {

// Compact scalars of the kit's messages: a width byte (1, 2, 4 or 8) and the value in that many bytes,
// little-endian two's complement, the smallest width that holds the value.
constexpr int CompactScalarMaxBytes = 9;

// Writes the block of value into out and returns its length (2, 3, 5 or 9).
int MakeBlock(int64_t value, unsigned char* out);

// Parses a block from the first length bytes of data; returns the bytes it takes, or 0 for a block that
// is cut short or has another width.
int ParseBlock(const unsigned char* data, int length, int64_t& value);

} // namespace Netkit
