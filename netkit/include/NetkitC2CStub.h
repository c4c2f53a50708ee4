#pragma once

#include <cstdint>

#include "AddrPort.h"
#include "ByteArray.h"
#include "ErrorInfo.h"
#include "Guid.h"
#include "HostID.h"
#include "HostNamePort.h"
#include "RmiStub.h"

namespace Netkit {
struct SendContext;
}

namespace NetkitC2C {

// Client-to-client calls of the kit's own protocol, received here: ids 65001 .. 65004. Each handler answers
// whether it handled the call; the defaults handle nothing.
class Stub : public Netkit::IRmiStub {
public:
    static constexpr int RmiIdListCount = 4;
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
    bool DispatchMessage(Netkit::CReceivedMessage& message, void* hostTag) override;

    virtual bool EndHolepunchTrial(Netkit::HostID, Netkit::SendContext&) { return false; }
    virtual bool ReportUnreliableReceiveCount(Netkit::HostID, Netkit::SendContext&, int32_t) { return false; }
    virtual bool RequestPeerPing(Netkit::HostID, Netkit::SendContext&, int64_t, double) { return false; }
    virtual bool ReplyPeerPing(Netkit::HostID, Netkit::SendContext&, int64_t, int64_t, int32_t, double,
                               int32_t) {
        return false;
    }
};

} // namespace NetkitC2C
