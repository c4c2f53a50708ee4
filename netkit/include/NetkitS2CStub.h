/*
 * Declares the receiving half of the server-to-client calls. A received message enters through
 * DispatchMessage, and each id has one virtual handler that a subclass overrides to act on the
 * call. A handler left alone returns false, which reports the call as not handled. The id table is
 * static and exposed through the base class's getters for registration with a host.
 */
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
// A forward declaration is enough because handlers take the context by reference; an override that
// reads its fields needs the full definition.
struct SendContext;
}

namespace NetkitS2C {

// Server-to-client calls of the kit's own protocol, received here: ids 63001 .. 63019. Each handler answers
// whether it handled the call; the defaults handle nothing.
class Stub : public Netkit::IRmiStub {
public:
    // Written by hand, so it has to change together with the table and the handlers: 63019 - 63001
    // + 1 = 19.
    static constexpr int RmiIdListCount = 19;
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
    bool DispatchMessage(Netkit::CReceivedMessage& message, void* hostTag) override;

    // An override must repeat this parameter list exactly. With one type different it becomes a
    // separate method, the default still runs and the call counts as unhandled; marking it
    // override makes the compiler catch that.
    virtual bool P2PGroup_MemberJoin(Netkit::HostID, Netkit::SendContext&, Netkit::HostID, Netkit::HostID,
                                     const Netkit::ByteArray&, int32_t, const Netkit::ByteArray&,
                                     const Netkit::ByteArray&, int32_t, const Netkit::Guid&, bool, int32_t) {
        return false;
    }
    // Same list as P2PGroup_MemberJoin without the two byte arrays that follow the first int32_t
    // there. It has its own id, so a subclass interested in joins has to override both.
    virtual bool P2PGroup_MemberJoin_NoKeys(Netkit::HostID, Netkit::SendContext&, Netkit::HostID,
                                            Netkit::HostID, const Netkit::ByteArray&, int32_t, int32_t,
                                            const Netkit::Guid&, bool, int32_t) {
        return false;
    }
    // Four endpoints of one type in a row: the compiler cannot notice a mix-up, so keep their
    // order in step with the sender.
    virtual bool NotifyP2PRecycleDecision(Netkit::HostID, Netkit::SendContext&, Netkit::HostID, bool,
                                          const Netkit::AddrPort&, const Netkit::AddrPort&,
                                          const Netkit::AddrPort&, const Netkit::AddrPort&) {
        return false;
    }
    virtual bool RequestP2PHolepunch(Netkit::HostID, Netkit::SendContext&, Netkit::HostID,
                                     const Netkit::AddrPort&, const Netkit::AddrPort&) {
        return false;
    }
    virtual bool P2P_FallbackToRelay(Netkit::HostID, Netkit::SendContext&, Netkit::HostID,
                                     Netkit::ErrorCode) {
        return false;
    }
    virtual bool P2PGroup_MemberLeave(Netkit::HostID, Netkit::SendContext&, Netkit::HostID, Netkit::HostID) {
        return false;
    }
    virtual bool NotifyDirectP2PEstablish(Netkit::HostID, Netkit::SendContext&, Netkit::HostID,
                                          Netkit::HostID, const Netkit::AddrPort&, const Netkit::AddrPort&,
                                          const Netkit::AddrPort&, const Netkit::AddrPort&) {
        return false;
    }
    virtual bool ReplyPing(Netkit::HostID, Netkit::SendContext&, int32_t) { return false; }
    // Switching on and off are two ids without arguments of their own, unlike EnableServerUdpTick,
    // which has one id and a bool.
    virtual bool EnableLogToServer(Netkit::HostID, Netkit::SendContext&) { return false; }
    virtual bool DisableLogToServer(Netkit::HostID, Netkit::SendContext&) { return false; }
    virtual bool CheckServerUdpTimeout(Netkit::HostID, Netkit::SendContext&) { return false; }
    virtual bool EnableServerUdpTick(Netkit::HostID, Netkit::SendContext&, bool) { return false; }
    virtual bool GracefulDisconnectAck(Netkit::HostID, Netkit::SendContext&) { return false; }
    virtual bool RequestAutoprune(Netkit::HostID, Netkit::SendContext&) { return false; }
    virtual bool ResetP2PConnection(Netkit::HostID, Netkit::SendContext&, Netkit::HostID) { return false; }
    virtual bool RequestP2PConnection(Netkit::HostID, Netkit::SendContext&, Netkit::HostID) { return false; }
    virtual bool NotifyIgnored(Netkit::HostID, Netkit::SendContext&, bool) { return false; }
    virtual bool S2C_RequestCreateUdpSocket(Netkit::HostID, Netkit::SendContext&,
                                            const Netkit::HostNamePort&) {
        return false;
    }
    // Takes a bool ahead of the same HostNamePort type that S2C_RequestCreateUdpSocket carries.
    virtual bool S2C_CreateUdpSocketAck(Netkit::HostID, Netkit::SendContext&, bool,
                                        const Netkit::HostNamePort&) {
        return false;
    }
};

} // namespace NetkitS2C
