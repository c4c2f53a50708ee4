#pragma once

#include "FastMap.h"
#include "HostID.h"

namespace Netkit {

// What the kit can tell the application about a remote peer.
class CNetPeerInfo {
public:
    // The P2P groups the peer belongs to, as a set.
    CFastMap<HostID, char> m_joinedP2PGroups;
};

} // namespace Netkit
