#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/FastMap.h"
#include "netkit/HostID.h"

namespace Netkit {

// What the kit can tell the application about a remote peer.
class CNetPeerInfo {
public:
    // The peer's public address as the server sees it, and its own address.
    AddrPort m_UdpAddrFromServer = AddrPort::NotSet;
    AddrPort m_UdpAddrInternal = AddrPort::NotSet;
    HostID m_HostID = HostID_None;
    bool m_relayedP2P = true;
    // The P2P groups the peer belongs to, as a set.
    CFastMap<HostID, char> m_joinedP2PGroups;
    bool m_isBehindNat = false;
    int32_t m_recentPingMs = 0;
    uint32_t m_receiveSpeed = 0;
    void* m_hostTag = nullptr;
    double m_applicationValue = 0;
    uint32_t m_directSendCount = 0;
    uint32_t m_peerReportedReceiveCount = 0;
};

} // namespace Netkit
