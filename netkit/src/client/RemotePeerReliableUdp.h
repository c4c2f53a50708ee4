#pragma once

#include <cstdint>

namespace Netkit {

class CRemotePeer_C;
class ReliableUdpHost;

// The peer's part that owns its reliable-UDP host.
class CRemotePeerReliableUdp {
public:
    explicit CRemotePeerReliableUdp(CRemotePeer_C* owner);
    ~CRemotePeerReliableUdp();
    CRemotePeerReliableUdp(const CRemotePeerReliableUdp&) = delete;
    CRemotePeerReliableUdp& operator=(const CRemotePeerReliableUdp&) = delete;

    // Drops the windows and streams and starts again at the frame number the server assigned.
    void ResetEngine(uint32_t firstFrameNumber);

    CRemotePeer_C* m_owner;
    ReliableUdpHost* m_host;
    // An extraction from the receive stream failed.
    bool m_failed;
};

} // namespace Netkit
