#pragma once

#include <cstdint>
#include <cstring>

namespace Netkit {

// A 16-byte identifier, travelling as its bytes in memory order.
struct Guid {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    bool operator==(const Guid& other) const { return std::memcmp(this, &other, sizeof(Guid)) == 0; }
    bool operator!=(const Guid& other) const { return !(*this == other); }
};

static_assert(sizeof(Guid) == 16, "a Guid is 16 bytes");

} // namespace Netkit
