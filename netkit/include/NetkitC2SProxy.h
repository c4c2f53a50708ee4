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

namespace NetkitC2S {

// Client-to-server calls of the kit's own protocol, sent here: ids 64001 .. 64019.
class Proxy : public Netkit::IRmiProxy {
public:
    static constexpr int RmiIdListCount = 19;
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }

    virtual bool RequestPing(Netkit::HostID remote, const Netkit::SendContext& rmiContext, double appValue,
                             int32_t clientTime);
    virtual bool RequestPing(const Netkit::HostID* remotes, int remoteCount,
                             const Netkit::SendContext& rmiContext, double appValue, int32_t clientTime);
    virtual bool NotifyDirectP2PDisconnect(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                           Netkit::HostID remotePeerHostID, Netkit::ErrorCode reason);
    virtual bool NotifyDirectP2PDisconnect(const Netkit::HostID* remotes, int remoteCount,
                                           const Netkit::SendContext& rmiContext,
                                           Netkit::HostID remotePeerHostID, Netkit::ErrorCode reason);
    virtual bool NotifyUdpToTcpFallback(Netkit::HostID remote, const Netkit::SendContext& rmiContext);
    virtual bool NotifyUdpToTcpFallback(const Netkit::HostID* remotes, int remoteCount,
                                        const Netkit::SendContext& rmiContext);
    virtual bool P2PGroup_MemberJoinAck(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                        Netkit::HostID groupHostID, Netkit::HostID addedMemberHostID,
                                        int32_t eventID, bool localPortReuseSuccess);
    virtual bool P2PGroup_MemberJoinAck(const Netkit::HostID* remotes, int remoteCount,
                                        const Netkit::SendContext& rmiContext, Netkit::HostID groupHostID,
                                        Netkit::HostID addedMemberHostID, int32_t eventID,
                                        bool localPortReuseSuccess);
    virtual bool NotifyPeerHolepunchOk(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                       Netkit::HostID a, Netkit::HostID b, const Netkit::AddrPort& abSendAddr,
                                       const Netkit::AddrPort& abRecvAddr, const Netkit::AddrPort& baSendAddr,
                                       const Netkit::AddrPort& baRecvAddr);
    virtual bool NotifyPeerHolepunchOk(const Netkit::HostID* remotes, int remoteCount,
                                       const Netkit::SendContext& rmiContext, Netkit::HostID a,
                                       Netkit::HostID b, const Netkit::AddrPort& abSendAddr,
                                       const Netkit::AddrPort& abRecvAddr, const Netkit::AddrPort& baSendAddr,
                                       const Netkit::AddrPort& baRecvAddr);
    virtual bool RequestGracefulDisconnect(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                           const Netkit::ByteArray& comment);
    virtual bool RequestGracefulDisconnect(const Netkit::HostID* remotes, int remoteCount,
                                           const Netkit::SendContext& rmiContext,
                                           const Netkit::ByteArray& comment);
    virtual bool GracefulDisconnectConfirm(Netkit::HostID remote, const Netkit::SendContext& rmiContext);
    virtual bool GracefulDisconnectConfirm(const Netkit::HostID* remotes, int remoteCount,
                                           const Netkit::SendContext& rmiContext);
    virtual bool NotifyLog(Netkit::HostID remote, const Netkit::SendContext& rmiContext, uint8_t logLevel,
                           const Netkit::StringW& text);
    virtual bool NotifyLog(const Netkit::HostID* remotes, int remoteCount,
                           const Netkit::SendContext& rmiContext, uint8_t logLevel,
                           const Netkit::StringW& text);
    virtual bool NotifyDiagnosticLog(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                     int32_t category, const Netkit::StringW& text);
    virtual bool NotifyDiagnosticLog(const Netkit::HostID* remotes, int remoteCount,
                                     const Netkit::SendContext& rmiContext, int32_t category,
                                     const Netkit::StringW& text);
    virtual bool C2S_Reserved64010(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                   const Netkit::StringW& text);
    virtual bool C2S_Reserved64010(const Netkit::HostID* remotes, int remoteCount,
                                   const Netkit::SendContext& rmiContext, const Netkit::StringW& text);
    virtual bool RequestResetP2P(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                 Netkit::HostID remotePeerHostID);
    virtual bool RequestResetP2P(const Netkit::HostID* remotes, int remoteCount,
                                 const Netkit::SendContext& rmiContext, Netkit::HostID remotePeerHostID);
    virtual bool RequestDirectP2P(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                  Netkit::HostID remotePeerHostID);
    virtual bool RequestDirectP2P(const Netkit::HostID* remotes, int remoteCount,
                                  const Netkit::SendContext& rmiContext, Netkit::HostID remotePeerHostID);
    virtual bool NotifyClientReport(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                    const Netkit::StringW& text);
    virtual bool NotifyClientReport(const Netkit::HostID* remotes, int remoteCount,
                                    const Netkit::SendContext& rmiContext, const Netkit::StringW& text);
    virtual bool NotifyManagerValue(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                    double value);
    virtual bool NotifyManagerValue(const Netkit::HostID* remotes, int remoteCount,
                                    const Netkit::SendContext& rmiContext, double value);
    virtual bool ReportPeerPingToServer(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                        Netkit::HostID peerHostID, int32_t pingMs);
    virtual bool ReportPeerPingToServer(const Netkit::HostID* remotes, int remoteCount,
                                        const Netkit::SendContext& rmiContext, Netkit::HostID peerHostID,
                                        int32_t pingMs);
    virtual bool RequestServerUdp(Netkit::HostID remote, const Netkit::SendContext& rmiContext);
    virtual bool RequestServerUdp(const Netkit::HostID* remotes, int remoteCount,
                                  const Netkit::SendContext& rmiContext);
    virtual bool C2S_CreateUdpSocketAck(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                        bool succeed);
    virtual bool C2S_CreateUdpSocketAck(const Netkit::HostID* remotes, int remoteCount,
                                        const Netkit::SendContext& rmiContext, bool succeed);
    virtual bool ReportP2PUnreliableCounts(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                           Netkit::HostID remotePeerHostID, int32_t sendCount,
                                           int32_t receivedCount);
    virtual bool ReportP2PUnreliableCounts(const Netkit::HostID* remotes, int remoteCount,
                                           const Netkit::SendContext& rmiContext,
                                           Netkit::HostID remotePeerHostID, int32_t sendCount,
                                           int32_t receivedCount);
    virtual bool ReportServerUnreliableCount(Netkit::HostID remote, const Netkit::SendContext& rmiContext,
                                             int32_t count);
    virtual bool ReportServerUnreliableCount(const Netkit::HostID* remotes, int remoteCount,
                                             const Netkit::SendContext& rmiContext, int32_t count);
};

} // namespace NetkitC2S
