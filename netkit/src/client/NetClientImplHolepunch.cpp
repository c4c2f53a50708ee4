// The replies of peer hole punching that reach a per-peer socket: the server's acknowledgement of the
// socket's punch (18), a peer's hole punch (32) and a peer's answer to ours (33). They run on the
// networker thread with the client lock held.

#include "client/NetClientImpl.h"

#include "client/P2PConnectionTrialContext.h"
#include "client/RemotePeer_C.h"
#include "netkit/SendContext.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

bool IsZero(const Guid& guid) {
    return guid == Guid{};
}

// A peer record still in use that runs a trial, with the trial kept alive for the caller.
RefCount<CRemotePeer_C> PeerInTrial(CNetClientImpl& client, HostID peerHostID,
                                    RefCount<CP2PConnectionTrialContext>& trial) {
    RefCount<CRemotePeer_C> peer = client.FindRemotePeer(peerHostID);
    if (!peer || peer->m_garbaged || !peer->m_p2pConnectionTrialContext)
        return RefCount<CRemotePeer_C>();
    trial = peer->m_p2pConnectionTrialContext;
    return peer;
}

bool IsPeerSocket(CUdpSocket_C* socket) {
    return socket != nullptr && socket->GetOwnerPeer() != nullptr;
}

} // namespace

void CNetClientImpl::ProcessMessage_PeerUdp_ServerHolepunchAck(CUdpSocket_C* udpSocket,
                                                               CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    Guid tag;
    AddrPort addrAtServer;
    HostID peerHostID = HostID_None;
    if (!message.Read(tag) || !message.Read(addrAtServer) || !message.Read(peerHostID))
        return;
    RefCount<CP2PConnectionTrialContext> trial;
    RefCount<CRemotePeer_C> peer = PeerInTrial(*this, peerHostID, trial);
    // The address the server saw belongs to the socket that punched, which is the named peer's own.
    if (!peer || udpSocket == nullptr || udpSocket != peer->Get_ToPeerUdpSocket())
        return;
    trial->ProcessMessage_PeerUdp_ServerHolepunchAck(received, tag, addrAtServer, peerHostID);
}

void CNetClientImpl::ProcessPeerHolepunch(CUdpSocket_C* udpSocket, CReceivedMessage& received) {
    if (!IsPeerSocket(udpSocket))
        return;
    CMessage& message = received.m_unsafeMessage;
    HostID sender = HostID_None;
    Guid magic;
    Guid serverInstance;
    AddrPort abs;
    if (!message.Read(sender) || !message.Read(magic) || !message.Read(serverInstance) ||
        !message.Read(abs)) {
        if (IsLoggingOn())
            Log(1, L"Failed to Holepunch1: %s(%d)", __func__, __LINE__);
        return;
    }
    if (serverInstance != m_serverInstanceGuid)
        return;
    RefCount<CP2PConnectionTrialContext> trial;
    RefCount<CRemotePeer_C> peer = PeerInTrial(*this, sender, trial);
    if (!peer || IsZero(peer->m_magicNumber) || magic != peer->m_magicNumber)
        return;
    const AddrPort abr = received.m_remoteUdpAddr;
    CUdpSocket_C* socket = peer->Get_ToPeerUdpSocket();
    // An answer naming addresses nobody can use would only mislead the server.
    if (socket == nullptr || !abs.IsUnicastEndpoint() || !abr.IsUnicastEndpoint())
        return;
    if (IsLoggingOn())
        Log(1, L"Received P2P Holepunch. ABS=%ls ABR=%ls", abs.ToText().GetString(),
            abr.ToText().GetString());
    const AddrPort publicAddr = peer->m_UdpAddrFromServer;
    const bool sameNat =
        publicAddr.IsUnicastEndpoint() && socket->m_secondAddr.m_binaryAddress == publicAddr.m_binaryAddress;
    if (sameNat && peer->m_UdpAddrInternal.IsUnicastEndpoint() && socket->m_localAddr.IsUnicastEndpoint())
        trial->SendPeerHolepunchAck(peer->m_UdpAddrInternal, magic, abs, abr);
    if (publicAddr.IsUnicastEndpoint())
        trial->SendPeerHolepunchAck(publicAddr, magic, abs, abr);
    trial->SendPeerHolepunchAck(abr, magic, abs, abr);
}

void CNetClientImpl::ProcessPeerHolepunchAck(CUdpSocket_C* udpSocket, CReceivedMessage& received) {
    if (!IsPeerSocket(udpSocket))
        return;
    CMessage& message = received.m_unsafeMessage;
    Guid magic;
    HostID sender = HostID_None;
    AddrPort abs;
    AddrPort abr;
    AddrPort bas;
    if (!message.Read(magic) || !message.Read(sender) || !message.Read(abs) || !message.Read(abr) ||
        !message.Read(bas))
        return;
    const AddrPort bar = received.m_remoteUdpAddr;
    RefCount<CP2PConnectionTrialContext> trial;
    RefCount<CRemotePeer_C> peer = PeerInTrial(*this, sender, trial);
    if (!peer || IsZero(peer->m_magicNumber) || magic != peer->m_magicNumber || !trial->IsPeerPhase())
        return;
    // These become both sides' direct send and receive addresses; one that is no endpoint would break
    // every later direct send.
    if (!abs.IsUnicastEndpoint() || !abr.IsUnicastEndpoint() || !bas.IsUnicastEndpoint() ||
        !bar.IsUnicastEndpoint())
        return;
    peer->m_p2pConnectionTrialContext.Reset();
    // The relay carries the end of the trial unless the peer shares this client's public address.
    SendContext relayed = g_CoreReliable;
    relayed.m_directSendLimit = 0;
    m_c2cProxy.EndHolepunchTrial(peer->m_HostID, relayed);
    m_c2sProxy.NotifyPeerHolepunchOk(HostID_Server, g_CoreReliable, m_localHostID, peer->m_HostID, abs, abr,
                                     bas, bar);
    if (IsLoggingOn())
        Log(1, L"HolepunchAck OK. ABS=%ls ABR=%ls BAS=%ls BAR=%ls", abs.ToText().GetString(),
            abr.ToText().GetString(), bas.ToText().GetString(), bar.ToText().GetString());
}

} // namespace Netkit
