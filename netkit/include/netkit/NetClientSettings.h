#pragma once

#include <cstdint>

namespace Netkit {

// The connection settings the server sends with its key (38 bytes on the wire, in field order; in memory
// the log level sits after the thirteenth field).
struct CNetClientSettings {
    CNetClientSettings() { SetDefaults(); }
    void SetDefaults();

    // Below 2 the client may ask the server for a UDP path.
    uint32_t m_fallbackMethod;
    uint32_t m_messageMaxLengthA;
    // The largest message the client takes from its TCP stream.
    uint32_t m_messageMaxLengthB;
    // Silence after which the connection counts as lost.
    uint32_t m_defaultTimeoutTimeMs;
    // 1: every new peer wants a direct path at once.
    uint32_t m_directP2PStartCondition;
    uint32_t m_overSendSuspectingThresholdInBytes;
    bool m_flag7;
    uint32_t m_sessionKeyBits;
    uint32_t m_streamKeyBits;
    bool m_flag10;
    bool m_flag11;
    bool m_flag12;
    bool m_flag13;
    // 1 or more turns the client's logging on.
    int32_t m_logLevel;
    bool m_flag14;
    // Report peer pings to the server periodically.
    bool m_peerPingReportOn;
    bool m_flag16;
};

} // namespace Netkit
