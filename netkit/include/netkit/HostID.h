#pragma once

#include <cstdint>

namespace Netkit {

// A host of a kit session: 0 none, 1 the server, others the clients the server numbers.
typedef uint32_t HostID;

constexpr HostID HostID_None = 0;
constexpr HostID HostID_Server = 1;

// Host ids sort as signed 32-bit integers wherever the kit orders them.
constexpr bool HostIDLess(HostID a, HostID b) {
    return static_cast<int32_t>(a) < static_cast<int32_t>(b);
}

} // namespace Netkit
