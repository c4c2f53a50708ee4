#include "transport/Quantizer.h"

#include "netkit/KitAssert.h"

#include <cstring>

namespace Netkit {

int MakeBlock(int64_t value, unsigned char* out) {
    int width;
    if (value >= INT8_MIN && value <= INT8_MAX)
        width = 1;
    else if (value >= INT16_MIN && value <= INT16_MAX)
        width = 2;
    else if (value >= INT32_MIN && value <= INT32_MAX)
        width = 4;
    else
        width = 8;
    out[0] = static_cast<unsigned char>(width);
    uint64_t bits = static_cast<uint64_t>(value);
    for (int i = 0; i < width; ++i)
        out[1 + i] = static_cast<unsigned char>(bits >> (8 * i));
    return width + 1;
}

int ParseBlock(const unsigned char* data, int length, int64_t& value) {
    if (data == nullptr || length < 1)
        return 0;
    int width = data[0];
    if (width != 1 && width != 2 && width != 4 && width != 8)
        return 0;
    if (length < width + 1)
        return 0;
    uint64_t bits = 0;
    for (int i = 0; i < width; ++i)
        bits |= static_cast<uint64_t>(data[1 + i]) << (8 * i);
    // Sign-extend from the block's width.
    if (width < 8) {
        uint64_t signBit = uint64_t(1) << (8 * width - 1);
        if (bits & signBit)
            bits |= ~((signBit << 1) - 1);
    }
    value = static_cast<int64_t>(bits);
    return width + 1;
}

} // namespace Netkit
