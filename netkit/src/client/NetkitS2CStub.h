#pragma once

#include <cstdint>

#include "client/NetkitRmiTable.h"
#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "netkit/ErrorInfo.h"
#include "netkit/Guid.h"
#include "netkit/HostID.h"
#include "netkit/HostNamePort.h"
#include "netkit/RmiStub.h"

namespace Netkit {
struct SendContext;
}

namespace NetkitS2C {

// Server-to-client calls of the kit's own protocol, received here: ids 63001 .. 63019. Each handler answers
// whether it handled the call; the defaults handle nothing.
class Stub : public Netkit::IRmiStub {
public:
    static constexpr int RmiIdListCount = 0 NETKIT_S2C_CALLS(NETKIT_RMI_ID_COUNT);
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
    bool DispatchMessage(Netkit::CReceivedMessage& message, void* hostTag) override;

    NETKIT_S2C_CALLS(NETKIT_RMI_STUB_HANDLER)
};

} // namespace NetkitS2C
