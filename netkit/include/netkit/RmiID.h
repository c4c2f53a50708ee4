#pragma once

#include <cstdint>

namespace Netkit {

// A remote-call identifier: 16 bits on the wire, right after the message type byte. The generated id
// tables hold the ids as 32-bit integers.
typedef uint16_t RmiID;

} // namespace Netkit
