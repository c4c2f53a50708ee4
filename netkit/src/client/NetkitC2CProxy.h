#pragma once

#include <cstdint>

#include "client/NetkitRmiTable.h"
#include "netkit/HostID.h"
#include "netkit/RmiProxy.h"

namespace Netkit {
struct SendContext;
}

namespace NetkitC2C {

// Client-to-client calls of the kit's own protocol, sent here: ids 65001 .. 65004. For each id the
// one-destination method, then the destination-list method.
class Proxy : public Netkit::IRmiProxy {
public:
    static constexpr int RmiIdListCount = 0 NETKIT_C2C_CALLS(NETKIT_RMI_ID_COUNT);
    static const int32_t RmiIdList[RmiIdListCount];

    Proxy();

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }

    NETKIT_C2C_CALLS(NETKIT_RMI_PROXY_METHODS)
};

} // namespace NetkitC2C
