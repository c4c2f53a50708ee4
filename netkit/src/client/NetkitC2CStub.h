#pragma once

#include <cstdint>

#include "client/NetkitRmiTable.h"
#include "netkit/HostID.h"
#include "netkit/RmiStub.h"

namespace Netkit {
struct SendContext;
}

namespace NetkitC2C {

// Client-to-client calls of the kit's own protocol, received here: ids 65001 .. 65004. Each handler answers
// whether it handled the call; the defaults handle nothing.
class Stub : public Netkit::IRmiStub {
public:
    static constexpr int RmiIdListCount = 0 NETKIT_C2C_CALLS(NETKIT_RMI_ID_COUNT);
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
    bool DispatchMessage(Netkit::CReceivedMessage& message, void* hostTag) override;

    NETKIT_C2C_CALLS(NETKIT_RMI_STUB_HANDLER)
};

} // namespace NetkitC2C
