#pragma once

#include <cstdint>

#include "netkit/NetConfig.h"

namespace Netkit {

// The send path's parameters of one message, derived member by member from the caller's send context.
// Defaults are the send context's defaults.
struct SendParams {
    uint32_t m_reliability = 1;
    int32_t m_multicastCountLimit = 0;
    int32_t m_multicastPingLimitMs = CNetConfig::SendOptionDefaultA;
    int32_t m_directSendLimit = CNetConfig::SendOptionDefaultB;
    int64_t m_queueKey = 0;
    uint32_t m_priority = 3;
    uint32_t m_encryptMode = 0;
    uint32_t m_compressMode = 0;
    bool m_triggerDirectP2P = true;
    bool m_allowLoopback = true;
    bool m_allowRelay = true;
    // Both conversions from a send context set it to -1; nothing reads it.
    int32_t m_reservedMinusOne = -1;
    double m_forceRelayRatio = 0.0;
    // The kit always allows splitting a UDP message into fragments.
    bool m_INTERNAL_USE_fraggingOnNeed = true;
    bool m_coreMessage = false;
};

} // namespace Netkit
