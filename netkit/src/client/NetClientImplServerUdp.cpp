// The server UDP path (hole punch, fallback), the relayed and forwarded peer messages, and the ping and
// receive-speed exchanges. Everything runs on the networker thread with the client lock held.

#include "client/NetClientImpl.h"

#include <limits>

#include "client/FallbackableUdpLayer_C.h"
#include "client/MessageType.h"
#include "client/ReliableUdpHost.h"
#include "client/RemotePeer_C.h"
#include "netkit/SendContext.h"
#include "transport/FragHeader.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/SysUtil.h"
#include "transport/UdpPacketDefragBoard.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpSendOpt.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

constexpr uint32_t KitTrafficPriority = 5;

SendParams InternalSendParams() {
    SendParams params;
    params.m_reliability = SendReliability_Internal;
    params.m_priority = 1;
    params.m_encryptMode = 3;
    params.m_compressMode = 0;
    params.m_coreMessage = true;
    return params;
}

bool IsUsableServerAddr(const AddrPort& address) {
    return address.m_binaryAddress != 0 && address.m_binaryAddress != 0xFFFFFFFFu;
}

// Reads a compact length that lies in [0, limit) and ends the message.
bool ReadFinalLength(CMessage& message, int32_t limit, int32_t& length) {
    int64_t value = 0;
    if (!message.ReadScalar(value) || value < 0 || value >= limit)
        return false;
    if (message.GetLength() - message.GetReadOffset() != value)
        return false;
    length = static_cast<int32_t>(value);
    return true;
}

} // namespace

int32_t CNetClientImpl::SmoothPing(int32_t smoothed, int32_t sample) {
    // In 64 bits: a sample near the 32-bit limit would overflow the weighted step.
    const int64_t value =
        smoothed >= 1 ? smoothed + CNetConfig::PingSmoothingPercent * (int64_t(sample) - smoothed) / 100
                      : sample;
    return value < 1 ? 1 : static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

void CNetClientImpl::ConditionalServerHolepunch() {
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    CUdpSocket_C* socket = Get_ToServerUdpSocket();
    if (m_settings.m_fallbackMethod == 2 || socket == nullptr || socket->IsSocketClosed() ||
        layer == nullptr || layer->m_realUdpEnabled || m_localHostID == HostID_None ||
        !IsUsableServerAddr(layer->m_serverAddr) ||
        layer->m_nextHolepunchTime == std::numeric_limits<int64_t>::max())
        return;
    const int64_t now = KitCurrentTimeMs();
    if (now < layer->m_nextHolepunchTime)
        return;
    layer->m_nextHolepunchTime = now + CNetConfig::ServerHolepunchIntervalMs;
    if (IsLoggingOn())
        Log(1, L"Sending ServerHolepunch: %ls", layer->m_serverAddr.ToText().GetString());
    CSmallStackAllocMessage punch;
    punch.Write(static_cast<uint8_t>(MessageType::ServerHolepunch));
    punch.Write(layer->m_holepunchMagicNumber);
    UdpSendOpt options;
    options.m_priority = KitTrafficPriority;
    socket->AddToSendQueueWithSplitterAndSignal_Copy(HostID_Server,
                                                     MakeRouteTag(m_localHostID, HostID_Server),
                                                     layer->m_serverAddr, CSendFragRefs(punch), now, options);
    ++layer->m_holepunchAttempts;
    if (layer->m_holepunchAttempts > static_cast<uint32_t>(CNetConfig::ServerHolepunchMaxCount))
        layer->m_nextHolepunchTime = std::numeric_limits<int64_t>::max();
}

void CNetClientImpl::ProcessMessage_RequestStartServerHolepunch(CMessage& message) {
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    Guid magic;
    if (!message.Read(magic) || layer == nullptr)
        return;
    layer->m_holepunchMagicNumber = magic;
    if (!IsUsableServerAddr(layer->m_serverAddr))
        return;
    layer->m_nextHolepunchTime = 0;
    layer->m_holepunchAttempts = 0;
}

void CNetClientImpl::ProcessMessage_ServerHolepunchAck(CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    CUdpSocket_C* socket = Get_ToServerUdpSocket();
    Guid magic;
    AddrPort seenByServer;
    if (!message.Read(magic) || !message.Read(seenByServer))
        return;
    if (layer == nullptr || socket == nullptr || magic != layer->m_holepunchMagicNumber ||
        !(received.m_remoteUdpAddr == layer->m_serverAddr))
        return;
    const AddrPort local = socket->m_localAddr;
    if (local.m_port == 0 || local.m_port == 0xFFFF)
        return;
    CMessage reply;
    reply.UseInternalBuffer();
    reply.Write(static_cast<uint8_t>(MessageType::NotifyHolepunchSuccess));
    reply.Write(magic);
    reply.Write(local);
    reply.Write(seenByServer);
    SendToServerTcpInternal(reply);
    socket->m_secondAddr = seenByServer;
    if (IsLoggingOn())
        Log(1, L"Message_ServerHolepunchAck. AddrOfHereAtServer=%ls", seenByServer.ToText().GetString());
}

void CNetClientImpl::ProcessMessage_NotifyServerUdpMatched(CMessage& message) {
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    Guid magic;
    const bool magicRead = message.Read(magic);
    if (layer == nullptr)
        return;
    if (magicRead)
        layer->m_holepunchMagicNumber = magic;
    layer->SetRealUdpEnabled(true);
    LocalEvent event;
    event.m_type = LocalEventType_ServerUdpChanged;
    event.m_errorInfo = ErrorInfo::From(ErrorCode_Ok, HostID_Server);
    event.m_remoteHostID = HostID_Server;
    EnqueLocalEvent(event);
    if (IsLoggingOn())
        Log(1, L"Client %d: Holepunch to server UDP successful.", static_cast<int>(m_localHostID));
}

void CNetClientImpl::ProcessMessage_ReplyServerTime(CMessage& message) {
    int64_t clientTime = 0;
    int64_t serverTime = 0;
    if (!message.Read(clientTime) || !message.Read(serverTime))
        return;
    const int64_t now = KitCurrentTimeMs();
    int64_t half = WireClockDifference(now, clientTime) / 2;
    int32_t sample = half < 1 ? 1 : (half > INT32_MAX ? INT32_MAX : static_cast<int32_t>(half));
    m_serverUdpRecentPingMs = static_cast<uint32_t>(sample);
    m_serverTimeSynced = true;
    m_serverUdpPingMs = static_cast<uint32_t>(SmoothPing(static_cast<int32_t>(m_serverUdpPingMs), sample));
    m_serverTimeDiffMs = WireClockDifference(now, serverTime) - static_cast<int64_t>(m_serverUdpPingMs);
    LocalEvent event;
    event.m_type = LocalEventType_ServerTimeSynced;
    event.m_remoteHostID = HostID_Server;
    EnqueLocalEvent(event);
}

void CNetClientImpl::DispatchReliableUdpOutput(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                               CRemotePeer_C& peer, CReceivedMessageList& out,
                                               uint32_t errorType, bool relayed) {
    if (errorType != 0) {
        ReportError(ErrorInfo::From(static_cast<ErrorCode>(errorType), peer.m_HostID,
                                    StringW(L"Stream Extract Error at Reliable UDP")));
    }
    for (int64_t i = 0; i < out.GetCount(); ++i) {
        CReceivedMessage& extracted = out[i];
        extracted.m_relayed = relayed;
        extracted.m_remoteHostID = peer.m_HostID;
        extracted.m_unsafeMessage.SetReadOffset(0);
        ProcessMessage_DodozIzoLayer(worker, udpSocket, extracted);
    }
}

void CNetClientImpl::ProcessMessage_ReliableRelay2(CNetClientWorker* worker, CReceivedMessage& received) {
    DeliverRelayedFrame(worker, received, false);
}

void CNetClientImpl::ProcessMessage_LingerDataFrame2(CNetClientWorker* worker, CReceivedMessage& received) {
    DeliverRelayedFrame(worker, received, true);
}

void CNetClientImpl::DeliverRelayedFrame(CNetClientWorker* worker, CReceivedMessage& received, bool linger) {
    CMessage& message = received.m_unsafeMessage;
    HostID peerID = HostID_None;
    uint32_t frameNumber = 0;
    int32_t length = 0;
    // A length out of range or not ending the message is no server's message: dropped, and what it left
    // unread is reported.
    if ((linger && received.m_remoteHostID != HostID_Server) || !message.Read(peerID) ||
        !message.Read(frameNumber) || !ReadFinalLength(message, GetMessageMaxLength(), length))
        return;
    ReliableUdpFrame frame;
    frame.m_type = 1;
    frame.m_frameNumber = frameNumber;
    frame.m_data.TakeFromPool();
    frame.m_data.SetCount(length);
    if (length > 0)
        message.Read(frame.m_data.GetData(), length);
    RefCount<CRemotePeer_C> peer = FindRemotePeer(peerID);
    if (!peer || peer->m_garbaged || peer->m_ToPeerReliableUdp.m_host == nullptr)
        return;
    CReceivedMessageList out;
    uint32_t error = 0;
    peer->m_ToPeerReliableUdp.m_host->ProcessReceivedFrame(frame, out, error);
    DispatchReliableUdpOutput(worker, nullptr, *peer, out, error, true);
}

void CNetClientImpl::ProcessMessage_UnreliableRelay2(CNetClientWorker* worker, CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    HostID peerID = HostID_None;
    int32_t length = 0;
    if (received.m_remoteHostID != HostID_Server || !message.Read(peerID) ||
        !ReadFinalLength(message, GetMessageMaxLength(), length))
        return;
    RefCount<CRemotePeer_C> peer = FindRemotePeer(peerID);
    if (!peer || peer->m_garbaged || length == 0) {
        message.SetReadOffset(message.GetLength());
        return;
    }
    CReceivedMessage inner;
    inner.m_unsafeMessage.UseInternalBuffer();
    inner.m_unsafeMessage.Write(message.GetData() + message.GetReadOffset(), length);
    inner.m_unsafeMessage.SetReadOffset(0);
    message.SetReadOffset(message.GetLength());
    inner.m_remoteHostID = peerID;
    inner.m_relayed = true;
    ProcessMessage_DodozIzoLayer(worker, nullptr, inner);
}

void CNetClientImpl::ProcessMessage_ReliableUdp_Frame(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                                      CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    RefCount<CRemotePeer_C> peer = GetPeerByUdpAddr(received.m_remoteUdpAddr);
    if (!peer || peer->m_ToPeerReliableUdp.m_host == nullptr) {
        message.SetReadOffset(message.GetLength());
        return;
    }
    CReceivedMessageList out;
    uint32_t error = 0;
    if (!peer->m_ToPeerReliableUdp.m_host->EnqueReceivedFrameAndGetFlushedMessages(message, out, error))
        return;
    DispatchReliableUdpOutput(worker, udpSocket, *peer, out, error, received.m_relayed);
}

void CNetClientImpl::ProcessMessage_PeerForward1(CNetClientWorker* worker, CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    const int32_t limit = GetMessageMaxLength();
    uint8_t priority = 0;
    int64_t uniqueId = 0;
    int64_t count = 0;
    bool ok = received.m_remoteHostID == HostID_Server && message.Read(priority) &&
              message.ReadScalar(uniqueId) && message.ReadScalar(count) && count >= 0 && count <= limit;
    HostIDArray targets;
    for (int64_t i = 0; ok && i < count; ++i) {
        HostID id = HostID_None;
        ok = message.Read(id);
        if (ok)
            targets.Add(id);
    }
    int64_t length = 0;
    ok = ok && message.ReadScalar(length) && length >= 0 && length <= limit &&
         message.CanRead(static_cast<int>(length));
    // Nothing to forward or deliver without a payload.
    if (!ok || length == 0)
        return;
    const unsigned char* payload = message.GetData() + message.GetReadOffset();
    message.SetReadOffset(message.GetReadOffset() + static_cast<int>(length));

    ByteArray bytes;
    bytes.AddRange(payload, static_cast<int>(length));
    CSmallStackAllocMessage forward;
    forward.Write(static_cast<uint8_t>(MessageType::PeerForward2));
    forward.Write(bytes);
    SendParams params = g_CoreUnreliable.ToSendParams();
    params.m_priority = priority;
    params.m_queueKey = uniqueId;
    for (int i = 0; i < targets.GetCount(); ++i) {
        if (targets[i] == m_localHostID)
            continue;
        RefCount<CRemotePeer_C> peer = FindRemotePeer(targets[i]);
        if (!peer || peer->m_garbaged || peer->m_relayed || peer->Get_ToPeerUdpSocket() == nullptr)
            continue;
        peer->SendWithSplitter_Copy(CSendFragRefs(forward), params);
    }

    CReceivedMessage local;
    local.m_unsafeMessage.UseInternalBuffer();
    local.m_unsafeMessage.Write(payload, static_cast<int>(length));
    local.m_unsafeMessage.SetReadOffset(0);
    local.m_remoteHostID = HostID_Server;
    ProcessMessage_DodozIzoLayer(worker, nullptr, local);
}

void CNetClientImpl::ProcessMessage_PeerForward2(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                                 CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    ByteArray payload;
    bool ok = message.Read(payload) && payload.GetCount() > 0 && payload.GetCount() <= GetMessageMaxLength();
    if (!ok)
        return;
    // Delivered as the server's own message, so only a live direct peer on its own socket may forward, and
    // only calls and user messages.
    RefCount<CRemotePeer_C> peer = GetPeerByUdpAddr(received.m_remoteUdpAddr);
    if (udpSocket == nullptr || !peer || peer->m_garbaged || peer->m_relayed ||
        udpSocket->GetOwnerPeer() != peer.get())
        return;
    const MessageType inner = static_cast<MessageType>(payload[0]);
    if (inner != MessageType::Rmi && inner != MessageType::UserMessage)
        return;
    CReceivedMessage local;
    local.m_unsafeMessage.UseInternalBuffer();
    local.m_unsafeMessage.Write(payload.GetData(), payload.GetCount());
    local.m_unsafeMessage.SetReadOffset(0);
    local.m_remoteHostID = HostID_Server;
    local.m_relayed = true;
    ProcessMessage_DodozIzoLayer(worker, nullptr, local);
}

void CNetClientImpl::ProcessMessage_PeerPing(MessageType type, CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    int64_t clock = 0;
    if (!message.Read(clock))
        return;
    const int64_t now = KitCurrentTimeMs();
    if (type == MessageType::P2PReliablePing) {
        CSmallStackAllocMessage pong;
        pong.Write(static_cast<uint8_t>(MessageType::P2PReliablePong));
        pong.Write(clock);
        HostID to = received.m_remoteHostID;
        int packed = 0;
        Send(CSendFragRefs(pong), g_CoreReliable.ToSendParams(), &to, 1, packed);
        return;
    }
    RefCount<CRemotePeer_C> peer = type == MessageType::P2PReliablePong
                                       ? FindRemotePeer(received.m_remoteHostID)
                                       : GetPeerByUdpAddr(received.m_remoteUdpAddr);
    if (!peer || peer->m_HostID == HostID_Server)
        return;
    if (type == MessageType::P2PUnreliablePing) {
        CSmallStackAllocMessage pong;
        pong.Write(static_cast<uint8_t>(MessageType::P2PUnreliablePong));
        pong.Write(clock);
        peer->SendWithSplitter_Copy(CSendFragRefs(pong), InternalSendParams());
        return;
    }
    int64_t half = WireClockDifference(now, clock) / 2;
    int32_t raw = half > INT32_MAX ? INT32_MAX : (half < INT32_MIN ? INT32_MIN : static_cast<int32_t>(half));
    int32_t recent = raw < 1 ? 1 : raw;
    if (type == MessageType::P2PUnreliablePong) {
        peer->m_recentUnreliablePingMs = recent;
        peer->m_unreliablePingMeasured = true;
        peer->m_directPingMs = SmoothPing(peer->m_directPingMs, raw);
    } else {
        peer->m_recentReliablePingMs = recent;
        peer->m_reliablePingMeasured = true;
        peer->m_reliablePingMs = SmoothPing(peer->m_reliablePingMs, recent);
    }
    peer->m_lastUdpReceiveTime = now;
    ++peer->m_udpReceiveCount;
}

void CNetClientImpl::ProcessMessage_RequestReceiveSpeedAtReceiverSide_NoRelay(CUdpSocket_C* udpSocket,
                                                                              CReceivedMessage& received) {
    if (udpSocket == nullptr || udpSocket->GetDefragBoard() == nullptr)
        return;
    const int64_t speed = udpSocket->GetDefragBoard()->GetRecentReceiveSpeed(received.m_remoteUdpAddr);
    if (speed < 1)
        return;
    CSmallStackAllocMessage reply;
    reply.Write(static_cast<uint8_t>(MessageType::ReplyReceiveSpeedAtReceiverSide_NoRelay));
    reply.Write(static_cast<uint64_t>(speed));
    if (received.m_remoteHostID == HostID_Server) {
        CUdpSocket_C* socket = Get_ToServerUdpSocket();
        CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
        if (socket == nullptr || layer == nullptr)
            return;
        UdpSendOpt options;
        options.m_priority = 1;
        socket->AddToSendQueueWithSplitterAndSignal_Copy(
            HostID_Server, MakeRouteTag(m_localHostID, HostID_Server), layer->m_serverAddr,
            CSendFragRefs(reply), KitCurrentTimeMs(), options);
        return;
    }
    // Nobody else can be answered.
    RefCount<CRemotePeer_C> peer = FindRemotePeer(received.m_remoteHostID);
    if (peer && !peer->m_garbaged && peer->Get_ToPeerUdpSocket() != nullptr)
        peer->SendWithSplitter_Copy(CSendFragRefs(reply), InternalSendParams());
}

void CNetClientImpl::ProcessMessage_ReplyReceiveSpeedAtReceiverSide_NoRelay(CReceivedMessage& received) {
    uint64_t speed = 0;
    if (!received.m_unsafeMessage.Read(speed))
        return;
    const int64_t value = speed > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(speed);
    const int64_t now = KitCurrentTimeMs();
    if (received.m_remoteHostID == HostID_Server) {
        CUdpSocket_C* socket = Get_ToServerUdpSocket();
        if (socket != nullptr && socket->GetFragBoard() != nullptr && m_ToServerUdp_fallbackable)
            socket->GetFragBoard()->SetReceiverSpeed(m_ToServerUdp_fallbackable->m_serverAddr, value, now);
        return;
    }
    RefCount<CRemotePeer_C> peer = FindRemotePeer(received.m_remoteHostID);
    CUdpSocket_C* socket = peer ? peer->Get_ToPeerUdpSocket() : nullptr;
    if (socket != nullptr && socket->GetFragBoard() != nullptr)
        socket->GetFragBoard()->SetReceiverSpeed(peer->m_P2PSendAddr, value, now);
}

bool CNetClientImpl::ProcessMessage_UdpPath(MessageType type, CNetClientWorker* worker,
                                            CUdpSocket_C* udpSocket, CReceivedMessage& received) {
    const HostID sender = received.m_remoteHostID;
    CMessage& message = received.m_unsafeMessage;
    // Server-only types from anyone else count as handled without effect, as do TCP-only types over UDP;
    // a body they bring is left unread for the caller's check.
    if (IsServerOnlyType(type) && sender != HostID_Server)
        return true;
    const bool tcpOnly = type == MessageType::RequestStartServerHolepunch ||
                         type == MessageType::NotifyServerUdpMatched || type == MessageType::ReliableRelay2 ||
                         type == MessageType::LingerDataFrame2;
    if (tcpOnly && udpSocket != nullptr)
        return true;
    switch (type) {
    case MessageType::RequestStartServerHolepunch:
        ProcessMessage_RequestStartServerHolepunch(message);
        break;
    case MessageType::ServerHolepunchAck:
        ProcessMessage_ServerHolepunchAck(received);
        break;
    case MessageType::NotifyServerUdpMatched:
        ProcessMessage_NotifyServerUdpMatched(message);
        break;
    case MessageType::PeerUdp_ServerHolepunchAck:
        ProcessMessage_PeerUdp_ServerHolepunchAck(udpSocket, received);
        break;
    case MessageType::PeerUdp_PeerHolepunch:
        ProcessPeerHolepunch(udpSocket, received);
        break;
    case MessageType::PeerUdp_PeerHolepunchAck:
        ProcessPeerHolepunchAck(udpSocket, received);
        break;
    case MessageType::ReliableUdp_Frame:
        ProcessMessage_ReliableUdp_Frame(worker, udpSocket, received);
        break;
    case MessageType::ReliableRelay2:
        ProcessMessage_ReliableRelay2(worker, received);
        break;
    case MessageType::LingerDataFrame2:
        ProcessMessage_LingerDataFrame2(worker, received);
        break;
    case MessageType::UnreliableRelay2:
        ProcessMessage_UnreliableRelay2(worker, received);
        break;
    case MessageType::ReplyServerTime:
        ProcessMessage_ReplyServerTime(message);
        break;
    case MessageType::P2PUnreliablePing:
    case MessageType::P2PUnreliablePong:
    case MessageType::P2PReliablePing:
    case MessageType::P2PReliablePong:
        ProcessMessage_PeerPing(type, received);
        break;
    case MessageType::PeerForward1:
        ProcessMessage_PeerForward1(worker, received);
        break;
    case MessageType::PeerForward2:
        ProcessMessage_PeerForward2(worker, udpSocket, received);
        break;
    case MessageType::RequestReceiveSpeedAtReceiverSide_NoRelay:
        ProcessMessage_RequestReceiveSpeedAtReceiverSide_NoRelay(udpSocket, received);
        break;
    case MessageType::ReplyReceiveSpeedAtReceiverSide_NoRelay:
        ProcessMessage_ReplyReceiveSpeedAtReceiverSide_NoRelay(received);
        break;
    default:
        return false;
    }
    return true;
}

bool CNetClientImpl::IsServerOnlyType(MessageType type) {
    switch (type) {
    case MessageType::RequestStartServerHolepunch:
    case MessageType::ServerHolepunchAck:
    case MessageType::NotifyServerUdpMatched:
    case MessageType::PeerUdp_ServerHolepunchAck:
    case MessageType::ReliableRelay2:
    case MessageType::UnreliableRelay2:
    case MessageType::LingerDataFrame2:
    case MessageType::ReplyServerTime:
    case MessageType::PeerForward1:
        return true;
    default:
        return false;
    }
}

} // namespace Netkit
