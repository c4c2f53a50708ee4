/*
 * Declares the sending half of four client-to-client calls whose receiving half is
 * NetkitC2C::Stub. Each call comes as two overloads, one for a single host and one for an array of
 * hosts with its length. The id table is static and reached through the base class's virtual
 * getters, so a host can register the ids without knowing this class.
 */
#pragma once

#include <cstdint>

#include "AddrPort.h"
#include "ByteArray.h"
#include "ErrorInfo.h"
#include "Guid.h"
#include "HostID.h"
#include "KitString.h"
#include "RmiProxy.h"

namespace Netkit {
struct SendContext;
}

namespace NetkitC2C {

// Client-to-client calls of the kit's own protocol, sent here: ids 65001 .. 65004.
class Proxy : public Netkit::IRmiProxy {
public:
    static constexpr int RmiIdListCount = 4;
    // The bound comes from RmiIdListCount: a fifth initialiser in the definition would not
    // compile, while a missing one would silently leave an id of 0.
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }

    virtual bool EndHolepunchTrial(Netkit::HostID remote, const Netkit::SendContext& rmiContext);
    // The pointer carries no length, so remoteCount must not exceed the array. A subclass that
    // overrides just one overload hides the other from callers using the subclass type.
    virtual bool EndHolepunchTrial(const Netkit::HostID* remotes, int remoteCount,
                                   const Netkit::SendContext& rmiContext);
    virtual bool ReportUnreliableReceiveCount(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                              int32_t count);
    virtual bool ReportUnreliableReceiveCount(const Netkit::HostID* remotes, int remoteCount,
                                              const Netkit::SendContext& rmiContext, int32_t count);
    virtual bool RequestPeerPing(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                 int64_t senderTimeMs, double appValue);
    virtual bool RequestPeerPing(const Netkit::HostID* remotes, int remoteCount,
                                 const Netkit::SendContext& rmiContext, int64_t senderTimeMs,
                                 double appValue);
    // The two int64_t times are adjacent and the compiler accepts them swapped; the order must
    // match Stub::ReplyPeerPing.
    virtual bool ReplyPeerPing(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                               int64_t echoedTimeMs, int64_t serverTimeMs, int32_t serverPingMs,
                               double appValue, int32_t serverUdpLossPercent);
    virtual bool ReplyPeerPing(const Netkit::HostID* remotes, int remoteCount,
                               const Netkit::SendContext& rmiContext, int64_t echoedTimeMs,
                               int64_t serverTimeMs, int32_t serverPingMs, double appValue,
                               int32_t serverUdpLossPercent);
};

} // namespace NetkitC2C
