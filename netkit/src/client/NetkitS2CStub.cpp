#include "NetkitS2CStub.h"

#include "client/RmiMarshal.h"

namespace NetkitS2C {

using namespace Netkit;

const int32_t Stub::RmiIdList[Stub::RmiIdListCount] = {63001, 63002, 63003, 63004, 63005, 63006, 63007,
                                                       63008, 63009, 63010, 63011, 63012, 63013, 63014,
                                                       63015, 63016, 63017, 63018, 63019};

bool Stub::DispatchMessage(CReceivedMessage& message, void* hostTag) {
    RmiID id = 0;
    if (!RmiMarshal::ReadId(message.m_unsafeMessage, 63001, RmiIdListCount, id))
        return false;
    SendContext context = RmiMarshal::MakeReceiveContext(message, hostTag);
    HostID remote = message.m_remoteHostID;
    switch (id) {
    case 63001: {
        HostID groupHostID{};
        HostID memberHostID{};
        ByteArray customField{};
        int32_t eventID{};
        ByteArray p2pAESSessionKey{};
        ByteArray p2pFastSessionKey{};
        int32_t p2pFirstFrameNumber{};
        Guid connectionMagicNumber{};
        bool allowDirectP2P{};
        int32_t recyclePort{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] {
                return P2PGroup_MemberJoin(remote, context, groupHostID, memberHostID, customField, eventID,
                                           p2pAESSessionKey, p2pFastSessionKey, p2pFirstFrameNumber,
                                           connectionMagicNumber, allowDirectP2P, recyclePort);
            },
            groupHostID, memberHostID, customField, eventID, p2pAESSessionKey, p2pFastSessionKey,
            p2pFirstFrameNumber, connectionMagicNumber, allowDirectP2P, recyclePort);
        break;
    }
    case 63002: {
        HostID groupHostID{};
        HostID memberHostID{};
        ByteArray customField{};
        int32_t eventID{};
        int32_t p2pFirstFrameNumber{};
        Guid connectionMagicNumber{};
        bool allowDirectP2P{};
        int32_t recyclePort{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] {
                return P2PGroup_MemberJoin_NoKeys(remote, context, groupHostID, memberHostID, customField,
                                                  eventID, p2pFirstFrameNumber, connectionMagicNumber,
                                                  allowDirectP2P, recyclePort);
            },
            groupHostID, memberHostID, customField, eventID, p2pFirstFrameNumber, connectionMagicNumber,
            allowDirectP2P, recyclePort);
        break;
    }
    case 63003: {
        HostID remotePeerHostID{};
        bool reuseAllowed{};
        AddrPort internalAddr{};
        AddrPort externalAddr{};
        AddrPort sendAddr{};
        AddrPort recvAddr{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] {
                return NotifyP2PRecycleDecision(remote, context, remotePeerHostID, reuseAllowed, internalAddr,
                                                externalAddr, sendAddr, recvAddr);
            },
            remotePeerHostID, reuseAllowed, internalAddr, externalAddr, sendAddr, recvAddr);
        break;
    }
    case 63004: {
        HostID remotePeerHostID{};
        AddrPort internalAddr{};
        AddrPort externalAddr{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] {
                return RequestP2PHolepunch(remote, context, remotePeerHostID, internalAddr, externalAddr);
            },
            remotePeerHostID, internalAddr, externalAddr);
        break;
    }
    case 63005: {
        HostID remotePeerHostID{};
        ErrorCode reason{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] { return P2P_FallbackToRelay(remote, context, remotePeerHostID, reason); }, remotePeerHostID,
            reason);
        break;
    }
    case 63006: {
        HostID memberHostID{};
        HostID groupHostID{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] { return P2PGroup_MemberLeave(remote, context, memberHostID, groupHostID); }, memberHostID,
            groupHostID);
        break;
    }
    case 63007: {
        HostID a{};
        HostID b{};
        AddrPort abSendAddr{};
        AddrPort abRecvAddr{};
        AddrPort baSendAddr{};
        AddrPort baRecvAddr{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] {
                return NotifyDirectP2PEstablish(remote, context, a, b, abSendAddr, abRecvAddr, baSendAddr,
                                                baRecvAddr);
            },
            a, b, abSendAddr, abRecvAddr, baSendAddr, baRecvAddr);
        break;
    }
    case 63008: {
        int32_t clientTime{};
        RmiMarshal::Run(
            *this, message, hostTag, id, [&] { return ReplyPing(remote, context, clientTime); }, clientTime);
        break;
    }
    case 63009: {
        RmiMarshal::Run(*this, message, hostTag, id, [&] { return EnableLogToServer(remote, context); });
        break;
    }
    case 63010: {
        RmiMarshal::Run(*this, message, hostTag, id, [&] { return DisableLogToServer(remote, context); });
        break;
    }
    case 63011: {
        RmiMarshal::Run(*this, message, hostTag, id, [&] { return CheckServerUdpTimeout(remote, context); });
        break;
    }
    case 63012: {
        bool enabled{};
        RmiMarshal::Run(
            *this, message, hostTag, id, [&] { return EnableServerUdpTick(remote, context, enabled); },
            enabled);
        break;
    }
    case 63013: {
        RmiMarshal::Run(*this, message, hostTag, id, [&] { return GracefulDisconnectAck(remote, context); });
        break;
    }
    case 63014: {
        RmiMarshal::Run(*this, message, hostTag, id, [&] { return RequestAutoprune(remote, context); });
        break;
    }
    case 63015: {
        HostID remotePeerHostID{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] { return ResetP2PConnection(remote, context, remotePeerHostID); }, remotePeerHostID);
        break;
    }
    case 63016: {
        HostID remotePeerHostID{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] { return RequestP2PConnection(remote, context, remotePeerHostID); }, remotePeerHostID);
        break;
    }
    case 63017: {
        bool value{};
        RmiMarshal::Run(
            *this, message, hostTag, id, [&] { return NotifyIgnored(remote, context, value); }, value);
        break;
    }
    case 63018: {
        HostNamePort serverUdpAddr{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] { return S2C_RequestCreateUdpSocket(remote, context, serverUdpAddr); }, serverUdpAddr);
        break;
    }
    case 63019: {
        bool succeed{};
        HostNamePort serverUdpAddr{};
        RmiMarshal::Run(
            *this, message, hostTag, id,
            [&] { return S2C_CreateUdpSocketAck(remote, context, succeed, serverUdpAddr); }, succeed,
            serverUdpAddr);
        break;
    }
    default:
        break;
    }
    return true;
}

} // namespace NetkitS2C
