#include "NetkitC2SProxy.h"

#include "client/RmiMarshal.h"

namespace NetkitC2S {

using namespace Netkit;

const int32_t Proxy::RmiIdList[Proxy::RmiIdListCount] = {64001, 64002, 64003, 64004, 64005, 64006, 64007,
                                                         64008, 64009, 64010, 64011, 64012, 64013, 64014,
                                                         64015, 64016, 64017, 64018, 64019};

bool Proxy::RequestPing(HostID remote, const SendContext& rmiContext, double appValue, int32_t clientTime) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64001, appValue, clientTime);
}

bool Proxy::RequestPing(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                        double appValue, int32_t clientTime) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64001, appValue, clientTime);
}

bool Proxy::NotifyDirectP2PDisconnect(HostID remote, const SendContext& rmiContext, HostID remotePeerHostID,
                                      ErrorCode reason) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64002, remotePeerHostID, reason);
}

bool Proxy::NotifyDirectP2PDisconnect(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                      HostID remotePeerHostID, ErrorCode reason) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64002, remotePeerHostID, reason);
}

bool Proxy::NotifyUdpToTcpFallback(HostID remote, const SendContext& rmiContext) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64003);
}

bool Proxy::NotifyUdpToTcpFallback(const HostID* remotes, int remoteCount, const SendContext& rmiContext) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64003);
}

bool Proxy::P2PGroup_MemberJoinAck(HostID remote, const SendContext& rmiContext, HostID groupHostID,
                                   HostID addedMemberHostID, int32_t eventID, bool localPortReuseSuccess) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64004, groupHostID, addedMemberHostID, eventID,
                            localPortReuseSuccess);
}

bool Proxy::P2PGroup_MemberJoinAck(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                   HostID groupHostID, HostID addedMemberHostID, int32_t eventID,
                                   bool localPortReuseSuccess) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64004, groupHostID, addedMemberHostID,
                            eventID, localPortReuseSuccess);
}

bool Proxy::NotifyPeerHolepunchOk(HostID remote, const SendContext& rmiContext, HostID a, HostID b,
                                  const AddrPort& abSendAddr, const AddrPort& abRecvAddr,
                                  const AddrPort& baSendAddr, const AddrPort& baRecvAddr) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64005, a, b, abSendAddr, abRecvAddr, baSendAddr,
                            baRecvAddr);
}

bool Proxy::NotifyPeerHolepunchOk(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                  HostID a, HostID b, const AddrPort& abSendAddr, const AddrPort& abRecvAddr,
                                  const AddrPort& baSendAddr, const AddrPort& baRecvAddr) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64005, a, b, abSendAddr, abRecvAddr,
                            baSendAddr, baRecvAddr);
}

bool Proxy::RequestGracefulDisconnect(HostID remote, const SendContext& rmiContext,
                                      const ByteArray& comment) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64006, comment);
}

bool Proxy::RequestGracefulDisconnect(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                      const ByteArray& comment) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64006, comment);
}

bool Proxy::GracefulDisconnectConfirm(HostID remote, const SendContext& rmiContext) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64007);
}

bool Proxy::GracefulDisconnectConfirm(const HostID* remotes, int remoteCount, const SendContext& rmiContext) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64007);
}

bool Proxy::NotifyLog(HostID remote, const SendContext& rmiContext, uint8_t logLevel, const StringW& text) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64008, logLevel, text);
}

bool Proxy::NotifyLog(const HostID* remotes, int remoteCount, const SendContext& rmiContext, uint8_t logLevel,
                      const StringW& text) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64008, logLevel, text);
}

bool Proxy::NotifyDiagnosticLog(HostID remote, const SendContext& rmiContext, int32_t category,
                                const StringW& text) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64009, category, text);
}

bool Proxy::NotifyDiagnosticLog(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                int32_t category, const StringW& text) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64009, category, text);
}

bool Proxy::C2S_Reserved64010(HostID remote, const SendContext& rmiContext, const StringW& text) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64010, text);
}

bool Proxy::C2S_Reserved64010(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                              const StringW& text) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64010, text);
}

bool Proxy::RequestResetP2P(HostID remote, const SendContext& rmiContext, HostID remotePeerHostID) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64011, remotePeerHostID);
}

bool Proxy::RequestResetP2P(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                            HostID remotePeerHostID) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64011, remotePeerHostID);
}

bool Proxy::RequestDirectP2P(HostID remote, const SendContext& rmiContext, HostID remotePeerHostID) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64012, remotePeerHostID);
}

bool Proxy::RequestDirectP2P(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                             HostID remotePeerHostID) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64012, remotePeerHostID);
}

bool Proxy::NotifyClientReport(HostID remote, const SendContext& rmiContext, const StringW& text) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64013, text);
}

bool Proxy::NotifyClientReport(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                               const StringW& text) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64013, text);
}

bool Proxy::NotifyManagerValue(HostID remote, const SendContext& rmiContext, double value) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64014, value);
}

bool Proxy::NotifyManagerValue(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                               double value) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64014, value);
}

bool Proxy::ReportPeerPingToServer(HostID remote, const SendContext& rmiContext, HostID peerHostID,
                                   int32_t pingMs) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64015, peerHostID, pingMs);
}

bool Proxy::ReportPeerPingToServer(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                   HostID peerHostID, int32_t pingMs) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64015, peerHostID, pingMs);
}

bool Proxy::RequestServerUdp(HostID remote, const SendContext& rmiContext) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64016);
}

bool Proxy::RequestServerUdp(const HostID* remotes, int remoteCount, const SendContext& rmiContext) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64016);
}

bool Proxy::C2S_CreateUdpSocketAck(HostID remote, const SendContext& rmiContext, bool succeed) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64017, succeed);
}

bool Proxy::C2S_CreateUdpSocketAck(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                   bool succeed) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64017, succeed);
}

bool Proxy::ReportP2PUnreliableCounts(HostID remote, const SendContext& rmiContext, HostID remotePeerHostID,
                                      int32_t sendCount, int32_t receivedCount) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64018, remotePeerHostID, sendCount, receivedCount);
}

bool Proxy::ReportP2PUnreliableCounts(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                      HostID remotePeerHostID, int32_t sendCount, int32_t receivedCount) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64018, remotePeerHostID, sendCount,
                            receivedCount);
}

bool Proxy::ReportServerUnreliableCount(HostID remote, const SendContext& rmiContext, int32_t count) {
    return RmiMarshal::Call(*this, &remote, 1, rmiContext, 64019, count);
}

bool Proxy::ReportServerUnreliableCount(const HostID* remotes, int remoteCount, const SendContext& rmiContext,
                                        int32_t count) {
    return RmiMarshal::Call(*this, remotes, remoteCount, rmiContext, 64019, count);
}

} // namespace NetkitC2S
