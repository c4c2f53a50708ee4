#pragma once

#include <cstdint>

#include "netkit/KitString.h"

namespace Netkit {

// The working directory; empty when it cannot be read into 256 bytes.
StringW GetCurrentDirectoryText();

// CRC-32 of IEEE 802.3 (reflected 0xEDB88320), as zlib computes it; 0 for no bytes.
uint32_t Crc32(const void* data, int length);

// Allocation hooks handed to zlib (alloc_func and free_func); a request of 0 bytes gets 1.
void* ZlibAlloc(void* opaque, unsigned int items, unsigned int size);
void ZlibFree(void* opaque, void* block);

// a - b for clock values that came from the wire, held within +-2^52 ms (far beyond any real clock), so
// the offsets kept from them can be summed and subtracted again without overflow.
inline int64_t WireClockDifference(int64_t a, int64_t b) {
    constexpr int64_t Limit = int64_t(1) << 52;
    int64_t difference;
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? Limit : -Limit;
    return difference > Limit ? Limit : (difference < -Limit ? -Limit : difference);
}

} // namespace Netkit
