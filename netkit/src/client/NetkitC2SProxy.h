#pragma once

#include <cstdint>

#include "client/LogLevel.h"
#include "client/NetkitRmiTable.h"
#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/ErrorInfo.h"
#include "netkit/Guid.h"
#include "netkit/HostID.h"
#include "netkit/KitString.h"
#include "netkit/RmiProxy.h"

namespace Netkit {
struct SendContext;
}

namespace NetkitC2S {

// Client-to-server calls of the kit's own protocol, sent here: ids 64001 .. 64019. For each id the
// one-destination method, then the destination-list method.
class Proxy : public Netkit::IRmiProxy {
public:
    static constexpr int RmiIdListCount = 0 NETKIT_C2S_CALLS(NETKIT_RMI_ID_COUNT);
    static const int32_t RmiIdList[RmiIdListCount];

    Proxy();

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }

    NETKIT_C2S_CALLS(NETKIT_RMI_PROXY_METHODS)
};

} // namespace NetkitC2S
