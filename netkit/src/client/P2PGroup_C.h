#pragma once

#include "client/P2PGroupMember.h"
#include "netkit/HostID.h"
#include "transport/FastMap2.h"

namespace Netkit {

// A P2P group the server announced: its members are the server, the client itself or remote peers.
class CP2PGroup_C {
public:
    CP2PGroup_C() : m_groupHostID(HostID_None) {}
    CP2PGroup_C(const CP2PGroup_C&) = delete;
    CP2PGroup_C& operator=(const CP2PGroup_C&) = delete;

    HostID m_groupHostID;
    CFastMap2<HostID, IP2PGroupMember*> m_members;
};

} // namespace Netkit
