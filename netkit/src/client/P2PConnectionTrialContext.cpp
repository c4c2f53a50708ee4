#include "client/P2PConnectionTrialContext.h"

#include "client/FallbackableUdpLayer_C.h"
#include "client/MessageType.h"
#include "client/NetClientImpl.h"
#include "client/RemotePeer_C.h"
#include "netkit/ReceivedMessage.h"
#include "transport/FragHeader.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/Random.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/UdpSendOpt.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

// The countdown of the shotgun burst, restarted at this value.
constexpr int32_t ShotgunCountdown = 3;
// How many neighbouring ports a shotgun burst tries, and how far the burst moves each time. None here:
// the burst stays configured off.
constexpr int32_t ShotgunBurstSize = 0;
// Hole-punch traffic goes into the socket's last queue.
constexpr int32_t HolepunchPriority = 5;

// Shotgun ports stay within 1023..65534.
uint16_t WrapShotgunPort(int32_t port) {
    return port < 1023 || port >= 0xFFFF ? 1023 : static_cast<uint16_t>(port);
}

bool IsZero(const Guid& guid) {
    return guid == Guid{};
}

} // namespace

CP2PConnectionTrialContext::StateBase::StateBase(Kind kind)
    : m_kind(kind), m_nextSendTime(0), m_turnCount(0), m_tag(NextGuid()) {}

CP2PConnectionTrialContext::PeerHolepunchState::PeerHolepunchState(uint16_t shotgunPort)
    : StateBase(Kind_PeerHolepunch), m_shotgunCountdown(ShotgunCountdown), m_shotgunPort(shotgunPort) {}

CP2PConnectionTrialContext::CP2PConnectionTrialContext(CRemotePeer_C* owner)
    : m_owner(owner), m_startTime(KitCurrentTimeMs()), m_state(new ServerHolepunchState()) {}

CP2PConnectionTrialContext::~CP2PConnectionTrialContext() {
    delete m_state;
}

void CP2PConnectionTrialContext::SetState(StateBase* state) {
    if (state == m_state)
        return;
    delete m_state;
    m_state = state;
}

bool CP2PConnectionTrialContext::Heartbeat() {
    CRemotePeer_C* peer = m_owner;
    CNetClientImpl* client = peer != nullptr ? peer->m_owner : nullptr;
    // A trial towards the client itself has nobody to reach.
    if (client == nullptr || m_state == nullptr || peer->m_HostID == client->m_localHostID)
        return false;
    const int64_t now = KitCurrentTimeMs();
    if (now - m_startTime > client->m_P2PConnectionTrialEndTime)
        return false;
    // Every punch leaves through the peer's own socket; without a bound one nothing can be learnt.
    CUdpSocket_C* socket = peer->Get_ToPeerUdpSocket();
    if (socket == nullptr || !socket->m_localAddr.IsUnicastEndpoint())
        return false;

    if (m_state->m_kind == StateBase::Kind_ServerHolepunch) {
        // Once the server has answered, the trial waits for its order to punch the peer.
        if (now < m_state->m_nextSendTime || m_state->m_turnCount >= 1)
            return true;
        m_state->m_nextSendTime = now + CNetConfig::ServerHolepunchIntervalMs;
        CFallbackableUdpLayer_C* layer = client->m_ToServerUdp_fallbackable.get();
        // Until the server has named its UDP address there is nobody to ask.
        if (layer == nullptr || !layer->m_serverAddr.IsUnicastEndpoint())
            return true;
        CSmallStackAllocMessage punch;
        punch.Write(static_cast<uint8_t>(MessageType::PeerUdp_ServerHolepunch));
        punch.Write(m_state->m_tag);
        punch.Write(peer->m_HostID);
        SendThroughPeerSocket(HostID_Server, layer->m_serverAddr, punch);
        return true;
    }

    PeerHolepunchState& state = static_cast<PeerHolepunchState&>(*m_state);
    if (now < state.m_nextSendTime)
        return true;
    const AddrPort publicAddr = peer->m_UdpAddrFromServer;
    const Guid magic = peer->m_magicNumber;
    // Addresses or a magic number the server should never have sent: the trial cannot succeed.
    if (!publicAddr.IsUnicastEndpoint() || !peer->m_UdpAddrInternal.IsUnicastEndpoint() || IsZero(magic))
        return false;
    state.m_nextSendTime = now + client->m_P2PHolepunchInterval;
    ++state.m_turnCount;
    SendPeerHolepunch(publicAddr, magic);
    // Behind the same NAT the public address may not loop back; the internal one is reachable directly.
    if (socket->m_secondAddr.m_binaryAddress == publicAddr.m_binaryAddress)
        SendPeerHolepunch(peer->m_UdpAddrInternal, magic);
    if (state.m_turnCount > CNetConfig::P2PShotgunStartTurn) {
        if (state.m_shotgunCountdown-- < 1) {
            state.m_shotgunCountdown = ShotgunCountdown;
            state.m_shotgunPort = WrapShotgunPort(state.m_shotgunPort + ShotgunBurstSize);
        }
        for (int32_t i = 0; i < ShotgunBurstSize; ++i)
            SendPeerHolepunch(AddrPort(publicAddr.m_binaryAddress, WrapShotgunPort(state.m_shotgunPort + i)),
                              magic);
    }
    return true;
}

void CP2PConnectionTrialContext::SendPeerHolepunch(const AddrPort& destination, const Guid& magic) {
    CNetClientImpl* client = m_owner != nullptr ? m_owner->m_owner : nullptr;
    if (client == nullptr || !destination.IsUnicastEndpoint())
        return;
    CSmallStackAllocMessage punch;
    punch.Write(static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunch));
    punch.Write(client->m_localHostID);
    punch.Write(magic);
    punch.Write(client->m_serverInstanceGuid);
    punch.Write(destination);
    SendThroughPeerSocket(m_owner->m_HostID, destination, punch);
}

void CP2PConnectionTrialContext::SendPeerHolepunchAck(const AddrPort& destination, const Guid& magic,
                                                      const AddrPort& abs, const AddrPort& abr) {
    CNetClientImpl* client = m_owner != nullptr ? m_owner->m_owner : nullptr;
    if (client == nullptr || !destination.IsUnicastEndpoint())
        return;
    CSmallStackAllocMessage ack;
    ack.Write(static_cast<uint8_t>(MessageType::PeerUdp_PeerHolepunchAck));
    ack.Write(magic);
    ack.Write(client->m_localHostID);
    ack.Write(abs);
    ack.Write(abr);
    ack.Write(destination);
    SendThroughPeerSocket(m_owner->m_HostID, destination, ack);
    if (client->IsLoggingOn())
        client->Log(1, L"Try to PeerHolepunchAck. ABS=%ls ABR=%ls BAS=%ls", abs.ToText().GetString(),
                    abr.ToText().GetString(), destination.ToText().GetString());
}

void CP2PConnectionTrialContext::ProcessMessage_PeerUdp_ServerHolepunchAck(const CReceivedMessage& received,
                                                                           const Guid& tag,
                                                                           const AddrPort& addrAtServer,
                                                                           HostID peerHostID) {
    CNetClientImpl* client = m_owner != nullptr ? m_owner->m_owner : nullptr;
    if (client == nullptr || m_state == nullptr || m_state->m_kind != StateBase::Kind_ServerHolepunch ||
        m_state->m_tag != tag || m_state->m_turnCount >= 1)
        return;
    CFallbackableUdpLayer_C* layer = client->m_ToServerUdp_fallbackable.get();
    if (layer == nullptr || !layer->m_serverAddr.IsUnicastEndpoint() ||
        received.m_remoteUdpAddr != layer->m_serverAddr)
        return;
    CUdpSocket_C* socket = m_owner->Get_ToPeerUdpSocket();
    // The server reports what it saw; an address nobody can be reached at is not worth reporting.
    if (socket == nullptr || !socket->m_localAddr.IsUnicastEndpoint() || !addrAtServer.IsUnicastEndpoint())
        return;
    CSmallStackAllocMessage success;
    success.Write(static_cast<uint8_t>(MessageType::PeerUdp_NotifyHolepunchSuccess));
    success.Write(socket->m_localAddr);
    success.Write(addrAtServer);
    success.Write(peerHostID);
    socket->m_secondAddr = addrAtServer;
    client->SendToServerTcpInternal(success);
    if (client->IsLoggingOn())
        client->Log(1, L"Message_PeerUdp_ServerHolepunchAck. AddrOfHereAtServer=%ls",
                    addrAtServer.ToText().GetString());
    ++m_state->m_turnCount;
}

void CP2PConnectionTrialContext::SendThroughPeerSocket(HostID destination, const AddrPort& address,
                                                       const CMessage& message) {
    CUdpSocket_C* socket = m_owner->Get_ToPeerUdpSocket();
    CNetClientImpl* client = m_owner->m_owner;
    if (socket == nullptr || client == nullptr)
        return;
    UdpSendOpt options;
    options.m_priority = HolepunchPriority;
    socket->AddToSendQueueWithSplitterAndSignal_Copy(destination,
                                                     MakeRouteTag(client->m_localHostID, destination),
                                                     address, message, KitCurrentTimeMs(), options);
}

} // namespace Netkit
