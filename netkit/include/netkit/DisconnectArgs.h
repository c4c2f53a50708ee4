#pragma once

#include <cstdint>

#include "netkit/ByteArray.h"

namespace Netkit {

// Arguments of the client's parameterised disconnect.
struct DisconnectArgs {
    DisconnectArgs();

    int64_t m_gracefulDisconnectTimeoutMs;
    // Sent to the server with the shutdown request.
    ByteArray m_comment;
};

} // namespace Netkit
