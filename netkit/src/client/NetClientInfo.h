#pragma once

#include "netkit/FastMap.h"
#include "netkit/HostID.h"
#include "netkit/KitString.h"

namespace Netkit {

// What the kit can tell the application about a client of the session.
class CNetClientInfo {
public:
    // The P2P groups the client belongs to, as a set.
    CFastMap<HostID, char> m_joinedP2PGroups;
    StringW m_text;
};

} // namespace Netkit
