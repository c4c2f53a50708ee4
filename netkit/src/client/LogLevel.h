#pragma once

#include <cstdint>

namespace Netkit {

// The level of a log line the client sends to the server. A 32-bit value in memory, one byte (its low
// byte) on the wire.
enum LogLevel : int32_t {
    LogLevel_0 = 0,
    LogLevel_1 = 1,
    LogLevel_2 = 2,
    LogLevel_3 = 3,
};

} // namespace Netkit
