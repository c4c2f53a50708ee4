#pragma once

#include <cstdint>

#include "AddrPort.h"
#include "ByteArray.h"
#include "ErrorInfo.h"
#include "Guid.h"
#include "HostID.h"
#include "KitString.h"
#include "LogLevel.h"
#include "NetkitRmiTable.h"
#include "RmiProxy.h"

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
