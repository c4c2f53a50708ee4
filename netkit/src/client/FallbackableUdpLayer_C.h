#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/Guid.h"

namespace Netkit {

class CNetClientImpl;
class CSendFragRefs;
struct SendParams;

// The client's path for messages meant for the server's UDP: real UDP once the server hole punch has
// succeeded, the TCP connection otherwise. Used under the client lock.
class CFallbackableUdpLayer_C {
public:
    explicit CFallbackableUdpLayer_C(CNetClientImpl* owner);
    CFallbackableUdpLayer_C(const CFallbackableUdpLayer_C&) = delete;
    CFallbackableUdpLayer_C& operator=(const CFallbackableUdpLayer_C&) = delete;

    // One kit message to the server; true when a transport took it.
    bool Send(uint32_t priority, const CSendFragRefs& fragments, const SendParams& params);
    void SetRealUdpEnabled(bool on);
    bool IsRealUdpEnabled() const { return m_realUdpEnabled; }

    CNetClientImpl* m_owner;
    Guid m_holepunchMagicNumber;
    bool m_udpRequested;
    bool m_realUdpEnabled;
    int64_t m_realUdpEnabledTime;
    AddrPort m_serverAddr;
    int64_t m_nextHolepunchTime;
    uint32_t m_holepunchAttempts;
    uint32_t m_lossCount;
    int64_t m_lastUdpReceiveTime;
    uint32_t m_udpReceiveCount;
    int64_t m_lastUdpReceiveIntervalMs;
};

} // namespace Netkit
