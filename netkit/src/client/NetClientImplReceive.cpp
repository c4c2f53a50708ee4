// The client's receive side: transport callbacks, message extraction, the dispatch of kit messages and
// the handshake, and the networker's periodic duties.

#include "client/NetClientImpl.h"

#include <cstring>

#include <tomcrypt.h>

#include "client/FallbackableUdpLayer_C.h"
#include "client/MessageType.h"
#include "client/NetClientManager.h"
#include "client/P2PConnectionTrialContext.h"
#include "client/RemotePeer_C.h"
#include "client/ServerKeyPins.h"
#include "netkit/ByteArrayPtr.h"
#include "netkit/HostNamePort.h"
#include "netkit/KitAssert.h"
#include "netkit/SendContext.h"
#include "platform/log/Log.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/FragHeader.h"
#include "transport/GlobalTimerThread.h"
#include "netkit/NetConfig.h"
#include "transport/Reactor.h"
#include "transport/RsaProvider.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_C.h"
#include "transport/TcpLayer_Common.h"
#include "transport/UdpPacketDefragBoard.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpSocket_C.h"

namespace Netkit {

namespace {

// Session keys longer than this are refused before anything is drawn: the server's settings are outside
// bytes, and a key length is an allocation size.
constexpr uint32_t MaxSessionKeyBits = 4096;

ByteArrayPtr ToSharedBytes(const ByteArray& bytes) {
    ByteArrayPtr shared;
    shared.TakeFromPool();
    shared.SetCount(bytes.GetCount());
    if (bytes.GetCount() > 0)
        std::memcpy(shared.GetData(), bytes.GetData(), static_cast<size_t>(bytes.GetCount()));
    return shared;
}

bool AesEncryptBytes(const CCryptoAesKey& key, const ByteArray& plain, ByteArray& output) {
    static const unsigned char none = 0;
    int total = key.GetEnvelopeLength(plain.GetCount());
    if (total < 0)
        return false;
    output.SetCount(total);
    int length = total;
    const unsigned char* data = plain.GetCount() > 0 ? plain.GetData() : &none;
    if (!key.Encrypt(data, plain.GetCount(), output.begin(), &length))
        return false;
    output.SetCount(length);
    return true;
}

// Draws the strong and the fast key of the settings' lengths into the session key; K and F, when asked
// for, receive the bytes drawn.
bool MakeSessionKey(const CNetClientSettings& settings, CCryptoSessionKey& key, ByteArray* strongOut,
                    ByteArray* fastOut) {
    if (settings.m_sessionKeyBits > MaxSessionKeyBits || settings.m_streamKeyBits > MaxSessionKeyBits)
        return false;
    CRsaProvider* rsa = CRsaProvider::GetSharedPtr().get();
    if (rsa == nullptr)
        return false;
    ByteArray strong;
    if (!rsa->GetRandomBlock(strong, static_cast<int>(settings.m_sessionKeyBits)))
        return false;
    if (!key.m_aesKey.MakeKey(strong.GetData(), strong.GetCount(), 16))
        return false;
    ByteArray fast;
    int fastBytes = static_cast<int>(settings.m_streamKeyBits / 8);
    if (fastBytes > 0 && !rsa->GetRandomBlock(fast, static_cast<int>(settings.m_streamKeyBits)))
        return false;
    static const unsigned char none = 0;
    if (!key.m_fastKey.SetKey(fast.GetCount() > 0 ? fast.GetData() : &none, fast.GetCount()))
        return false;
    key.m_fastKeyUsable = true;
    if (strongOut != nullptr)
        *strongOut = strong;
    if (fastOut != nullptr)
        *fastOut = fast;
    return true;
}

// The expected key of the connect parameter: the DER bytes themselves, or their SHA-256.
bool ServerKeyIsExpected(const ByteArray& expected, const ByteArray& received) {
    if (expected.IsEmpty())
        return true;
    if (expected.GetCount() == received.GetCount() &&
        std::memcmp(expected.GetData(), received.GetData(), static_cast<size_t>(received.GetCount())) == 0)
        return true;
    if (expected.GetCount() != 32 || received.IsEmpty())
        return false;
    hash_state state;
    unsigned char digest[32];
    if (sha256_init(&state) != CRYPT_OK ||
        sha256_process(&state, received.GetData(), static_cast<unsigned long>(received.GetCount())) !=
            CRYPT_OK ||
        sha256_done(&state, digest) != CRYPT_OK)
        return false;
    return std::memcmp(digest, expected.GetData(), 32) == 0;
}

bool IsGuarded(MessageType type) {
    switch (type) {
    case MessageType::NotifyConnectTimedOut:
    case MessageType::NotifyServerKey:
    case MessageType::RequestConnectInfo:
    case MessageType::NotifyProtocolMismatch:
    case MessageType::NotifyConnectDenied:
    case MessageType::NotifyServerConnectSuccess:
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

bool IsTcpOnly(MessageType type) {
    switch (type) {
    case MessageType::NotifyConnectTimedOut:
    case MessageType::NotifyServerKey:
    case MessageType::RequestConnectInfo:
    case MessageType::NotifyProtocolMismatch:
    case MessageType::NotifyConnectDenied:
    case MessageType::NotifyServerConnectSuccess:
    case MessageType::RequestStartServerHolepunch:
    case MessageType::NotifyServerUdpMatched:
    case MessageType::ReliableRelay2:
    case MessageType::LingerDataFrame2:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Accessors.

CTcpLayer_C* CNetClientImpl::Get_ToServerTcp() {
    return static_cast<CTcpLayer_C*>(m_ToServerTcp.get());
}

CUdpSocket_C* CNetClientImpl::Get_ToServerUdpSocket() {
    return static_cast<CUdpSocket_C*>(m_toServerUdpSocket.get());
}

void CNetClientImpl::DisableServerRealUdp() {
    if (m_ToServerUdp_fallbackable)
        m_ToServerUdp_fallbackable->SetRealUdpEnabled(false);
}

void CNetClientImpl::OnServerUdpReceived() {
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    if (layer == nullptr)
        return;
    int64_t now = KitCurrentTimeMs();
    if (now - layer->m_lastUdpReceiveTime >= 1)
        layer->m_lastUdpReceiveIntervalMs = now - layer->m_lastUdpReceiveTime;
    layer->m_lastUdpReceiveTime = now;
    ++layer->m_udpReceiveCount;
}

AddrPort CNetClientImpl::GetTcpLocalAddr() {
    CTcpLayer_C* tcp = Get_ToServerTcp();
    return tcp != nullptr ? tcp->m_localAddr : AddrPort::NotSet;
}

bool CNetClientImpl::IsInSendThrottlePeriod(int64_t now) {
    return CNetConfig::SendBrakeOn && m_sendThrottleStartTime != 0 &&
           now - m_sendThrottleStartTime < CNetConfig::SendThrottlePeriodMs;
}

HostID CNetClientImpl::GetHostIDByUdpAddr(const AddrPort& address) {
    if (address.m_binaryAddress != 0 && !address.IsUnicastEndpoint())
        return HostID_None;
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    if (layer != nullptr && layer->m_serverAddr.IsUnicastEndpoint() && layer->m_serverAddr == address)
        return HostID_Server;
    CUdpSocket_C* toServer = Get_ToServerUdpSocket();
    AddrPort seenByServer = toServer != nullptr ? toServer->m_secondAddr : AddrPort::NotSet;
    if (address == seenByServer)
        return m_localHostID;
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it)
        if (it->m_value && it->m_value->m_P2PRecvAddr == address)
            return it->m_key;
    return HostID_None;
}

RefCount<CRemotePeer_C> CNetClientImpl::GetPeerByUdpAddr(const AddrPort& address) {
    for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it) {
        const RefCount<CRemotePeer_C>& peer = it->m_value;
        if (peer && !peer->m_garbaged && peer->m_P2PRecvAddr == address)
            return peer;
    }
    return RefCount<CRemotePeer_C>();
}

int32_t CNetClientImpl::GetSendSpeedCheckThreshold() {
    uint32_t threshold = m_settings.m_overSendSuspectingThresholdInBytes;
    return threshold > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(threshold);
}

// ---------------------------------------------------------------------------------------------------------
// Transport callbacks.

void CNetClientImpl::OnSocketWarning(CFastSocket*, const StringW& text) {
    CriticalSectionLock lock(GetCriticalSection());
    if (IsLoggingOn())
        Log(0, L"Socket Warning: %ls", text.GetString());
}

void CNetClientImpl::OnTcpSendDone(int bytes) {
    CriticalSectionLock lock(GetCriticalSection());
    m_stats.m_totalTcpSendBytes += bytes;
}

void CNetClientImpl::OnSendQueued() {
    // One wake per send pass is enough: the pass sends everything queued until then.
    if (!m_sendRequested.exchange(true, std::memory_order_acq_rel) && m_manager)
        m_manager->WakeNetworker();
}

void CNetClientImpl::AssociateWithReactor(CFastSocket* socket) {
    IReactor* reactor = m_reactor;
    if (reactor == nullptr && m_manager)
        reactor = m_manager->GetReactor();
    if (reactor != nullptr)
        reactor->AssociateSocket(socket);
}

void CNetClientImpl::AfterTcpNonBlockedRecvDone(int bytes) {
    CriticalSectionLock lock(GetCriticalSection());
    if (bytes < 1)
        return;
    NETKIT_ASSERT_TEXT("NetClientImpl", m_ToServerTcp, "m_ToServerTcp != NULL");
    m_lastServerTcpReceiveTime = KitCurrentTimeMs();
    m_stats.m_totalTcpReceiveBytes += bytes;
    CReceivedMessageList messages;
    ExtractMessagesFromTcpStream(messages);
    for (int64_t i = 0; i < messages.GetCount(); ++i)
        m_receivedMessageList.AddTail(messages[i]);
    if (m_worker)
        m_worker->ProcessReceivedMessageQueue(nullptr);
}

void CNetClientImpl::OnTcpConnectionLost() {
    EnqueDisconnectEvent(ErrorCode_RemoteDisconnected, ErrorCode_TcpConnectFailure, StringW());
    CriticalSectionLock lock(GetCriticalSection());
    if (m_worker)
        m_worker->SetState(CNetClientWorker::State_Disconnecting);
}

void CNetClientImpl::RequestReceiveSpeedAtReceiverSide_NoRelay(const AddrPort& destination) {
    CriticalSectionLock lock(GetCriticalSection());
    CUdpSocket_C* socket = Get_ToServerUdpSocket();
    if (socket == nullptr || socket->IsSocketClosed() || !destination.IsUnicastEndpoint())
        return;
    CMessage request;
    request.UseInternalBuffer();
    request.Write(static_cast<uint8_t>(MessageType::RequestReceiveSpeedAtReceiverSide_NoRelay));
    UdpSendOpt options;
    options.m_priority = 1;
    options.m_fragmentOnNeed = true;
    socket->AddToSendQueueWithSplitterAndSignal_Copy(HostID_Server,
                                                     MakeRouteTag(m_localHostID, HostID_Server), destination,
                                                     request, KitCurrentTimeMs(), options);
}

void CNetClientImpl::OnUdpSent(CUdpSocket_C*, int bytes) {
    CriticalSectionLock lock(GetCriticalSection());
    ++m_stats.m_totalUdpSendCount;
    m_stats.m_totalUdpSendBytes += bytes;
}

void CNetClientImpl::OnUdpReceived(CUdpSocket_C* socket, int length) {
    CriticalSectionLock lock(GetCriticalSection());
    if (socket == nullptr || socket->StopIoAcked() || length < 1 || socket->GetSocket() == nullptr)
        return;
    ++m_stats.m_totalUdpReceiveCount;
    m_stats.m_totalUdpReceiveBytes += length;

    CFastSocket* os = socket->GetSocket();
    if (os->GetRecvLength() < length)
        return;
    AddrPort sender = os->GetRecvFromAddr();
    HostID senderHost = GetHostIDByUdpAddr(sender);
    AssembledPacket assembled;
    StringW error;
    int result = socket->GetDefragBoard()->PushFragmentAndPopAssembledPacket(
        os->GetRecvBuffer(), length, sender, senderHost, KitCurrentTimeMs(), assembled, error);
    if (result == CUdpPacketDefragBoard::Result_Malformed) {
        OnDefragError(sender, error);
        return;
    }
    if (result != CUdpPacketDefragBoard::Result_Assembled)
        return;
    CReceivedMessageList messages;
    uint32_t errorType = 0;
    ExtractMessageFromUdpRecvQueue(assembled.GetData(), assembled.GetLength(), sender, messages, errorType);
    for (int64_t i = 0; i < messages.GetCount(); ++i)
        m_receivedMessageList.AddTail(messages[i]);
    // A replaced socket waiting for collection leaves its messages for the next drain.
    if (m_worker && (socket->GetOwnerPeer() != nullptr || socket == Get_ToServerUdpSocket()))
        m_worker->ProcessReceivedMessageQueue(socket);
    assembled.ReturnToPool();
}

// ---------------------------------------------------------------------------------------------------------
// Extraction.

void CNetClientImpl::ExtractMessageFromUdpRecvQueue(const unsigned char* payload, int32_t length,
                                                    const AddrPort& sender, CReceivedMessageList& out,
                                                    uint32_t& outErrorType) {
    out.SetCount(0);
    outErrorType = 0;
    ExtractContext context;
    context.m_data = payload;
    context.m_dataLength = length;
    context.m_output = &out;
    context.m_sender = HostID_None;
    context.m_messageMaxLength = GetMessageMaxLength();
    uint32_t errorType = 0;
    // Datagrams are framed by the socket's writer in the short form whatever the connection's mode, so the
    // form is taken from the datagram's own splitter: reading by the mode would drop every datagram of a
    // plain-packet connection.
    const bool fixedLengthFrame = length >= 2 && payload[0] == 0x09 && payload[1] == 0x09;
    int32_t added = CTcpLayer_Common::Extract(context, errorType, fixedLengthFrame);
    if (added < 0) {
        // A datagram that does not parse is dropped whole.
        out.SetCount(0);
        outErrorType = errorType;
        ReportWarning(ErrorInfo::From(static_cast<ErrorCode>(errorType), m_localHostID,
                                      StringW(L"ExtractMessageFromUdpRecvQueue : addedCount < 0")));
        return;
    }
    CFallbackableUdpLayer_C* layer = m_ToServerUdp_fallbackable.get();
    RefCount<CRemotePeer_C> peer = GetPeerByUdpAddr(sender);
    for (int64_t i = 0; i < out.GetCount(); ++i) {
        CReceivedMessage& message = out[i];
        message.m_remoteUdpAddr = sender;
        if (peer) {
            message.m_remoteHostID = peer->m_HostID;
            int64_t now = KitCurrentTimeMs();
            if (now - peer->m_lastUdpReceiveTime >= 1)
                peer->m_lastUdpReceiveIntervalMs = now - peer->m_lastUdpReceiveTime;
            peer->m_lastUdpReceiveTime = now;
            ++peer->m_udpReceiveCount;
        } else if (layer != nullptr && sender.m_binaryAddress == layer->m_serverAddr.m_binaryAddress) {
            if (sender.m_port == layer->m_serverAddr.m_port) {
                message.m_remoteHostID = HostID_Server;
                OnServerUdpReceived();
            } else {
                message.m_remoteHostID = HostID_None;
            }
        } else {
            message.m_remoteHostID = HostID_None;
        }
    }
}

void CNetClientImpl::ExtractMessagesFromTcpStream(CReceivedMessageList& out) {
    out.SetCount(0);
    CTcpLayer_C* tcp = Get_ToServerTcp();
    if (tcp == nullptr)
        return;
    uint32_t errorType = 0;
    int32_t added = CTcpLayer_Common::ExtractFromStreamQueue(
        tcp->GetRecvStream(), out, HostID_Server, GetMessageMaxLength(), errorType, m_plainPacketMode);
    if (added < 0) {
        ReportError(ErrorInfo::From(static_cast<ErrorCode>(errorType), HostID_Server,
                                    StringW(L"Received stream from TCP server became inconsistent!")));
        InduceDisconnect();
    }
}

void CNetClientImpl::InduceDisconnect() {
    CTcpLayer_C* tcp = Get_ToServerTcp();
    if (tcp == nullptr || tcp->GetSocket() == nullptr)
        return;
    tcp->CloseSocketAndStopIo();
    if (IsLoggingOn())
        Log(3, L"InduceDisconnect, CloseSocketOnly called.");
}

// ---------------------------------------------------------------------------------------------------------
// Dispatch.

void CNetClientImpl::ProcessRmiOnNetworker(CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    const HostID sender = received.m_remoteHostID;
    const int bodyAt = message.GetReadOffset();
    void* hostTag = GetHostUserPointer(sender);
    bool consumed = false;
    try {
        // The server's commands are taken from the server only; a peer cannot steer this client.
        uint16_t id = 0;
        bool serverCommand = message.Read(id) && id >= NetkitS2C::Stub::RmiIdList[0] &&
                             id < NetkitS2C::Stub::RmiIdList[0] + NetkitS2C::Stub::RmiIdListCount;
        message.SetReadOffset(bodyAt);
        if (serverCommand) {
            consumed = true;
            if (sender == HostID_Server)
                m_s2cStub.DispatchMessage(received, hostTag);
            else
                message.SetReadOffset(message.GetLength());
        } else {
            consumed = m_c2cStub.DispatchMessage(received, hostTag);
        }
    } catch (const Exception& e) {
        // Never out of the networker thread: the application hears of it in its next frame move.
        EnqueException(e, sender);
        consumed = true;
        message.SetReadOffset(message.GetLength());
    } catch (const std::exception& e) {
        EnqueException(Exception(e), sender);
        consumed = true;
        message.SetReadOffset(message.GetLength());
    }
    if (consumed)
        return;
    // The application's stubs get the call from its id on, in the next FrameMove.
    CFinalUserWorkItem item;
    item.m_type = FinalUserWorkItemType_Rmi;
    item.m_receivedMessage = received;
    CMessage& body = item.m_receivedMessage.m_unsafeMessage;
    body = CMessage();
    body.UseInternalBuffer();
    int bodyLength = message.GetLength() - bodyAt;
    if (bodyLength > 0)
        body.Write(message.GetData() + bodyAt, bodyLength);
    PostUserWorkItem(item);
    message.SetReadOffset(message.GetLength());
}

void CNetClientImpl::ProcessMessageOrMoveToFinalRecvQueue(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                                          CReceivedMessage& received) {
    NETKIT_ASSERT_TEXT("NetClientWorker", received.m_unsafeMessage.GetReadOffset() == 0,
                       "ri.m_unsafeMessage.GetReadOffset() == 0");
    // An unhandled message is dropped.
    ProcessMessage_DodozIzoLayer(worker, udpSocket, received);
}

bool CNetClientImpl::ProcessMessage_DodozIzoLayer(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                                  CReceivedMessage& received) {
    CMessage& message = received.m_unsafeMessage;
    const int start = message.GetReadOffset();
    int8_t rawType = 0;
    if (message.IsNull() || !message.Read(rawType)) {
        if (!message.IsNull())
            message.SetReadOffset(start);
        return false;
    }
    const MessageType type = static_cast<MessageType>(rawType);
    const HostID sender = received.m_remoteHostID;
    // What nobody known sent is not looked at, except the hole punches of peers (and their answers),
    // which reach the peer's socket before its address is known.
    const bool peerPunch =
        (type == MessageType::PeerUdp_PeerHolepunch || type == MessageType::PeerUdp_PeerHolepunchAck) &&
        udpSocket != nullptr && udpSocket->GetOwnerPeer() != nullptr;
    if (sender == HostID_None && !peerPunch) {
        message.SetReadOffset(start);
        return false;
    }

    bool handled = false;
    switch (type) {
    case MessageType::Rmi:
    case MessageType::UserMessage:
    case MessageType::Hla: {
        RefCount<CRemotePeer_C> peer =
            sender != HostID_Server ? FindRemotePeer(sender) : RefCount<CRemotePeer_C>();
        if (peer && !peer->m_garbaged) {
            if (!peer->m_forceRelay)
                peer->m_directP2PWanted = true;
            if (!received.m_relayed)
                ++peer->m_unreliableReceiveCount;
        }
        if (type == MessageType::Rmi) {
            ProcessRmiOnNetworker(received);
        } else {
            CFinalUserWorkItem item;
            item.m_type = type == MessageType::UserMessage ? FinalUserWorkItemType_UserMessage
                                                           : FinalUserWorkItemType_Hla;
            item.m_receivedMessage = received;
            PostUserWorkItem(item);
            message.SetReadOffset(message.GetLength());
        }
        handled = true;
        break;
    }
    case MessageType::Encrypted_Reliable:
    case MessageType::Encrypted_Unreliable:
    case MessageType::Compressed: {
        // Only a few layers are ever nested (an encrypted compressed message); deeper nesting is no
        // message of a real sender and would only spend the stack.
        if (m_nestedDispatchDepth >= MaxNestedDispatchDepth) {
            message.SetReadOffset(start);
            return false;
        }
        CReceivedMessage inner;
        bool opened = type == MessageType::Compressed
                          ? DecompressMessage(received, inner.m_unsafeMessage)
                          : ProcessMessage_Encrypted(type, received, inner.m_unsafeMessage);
        if (!opened) {
            message.SetReadOffset(start);
            return false;
        }
        inner.m_remoteHostID = sender;
        inner.m_remoteUdpAddr = received.m_remoteUdpAddr;
        inner.m_relayed = received.m_relayed;
        ++m_nestedDispatchDepth;
        bool innerHandled = false;
        try {
            innerHandled = ProcessMessage_DodozIzoLayer(worker, udpSocket, inner);
        } catch (...) {
            --m_nestedDispatchDepth;
            throw;
        }
        --m_nestedDispatchDepth;
        return innerHandled;
    }
    case MessageType::NotifyConnectTimedOut:
    case MessageType::NotifyServerKey:
    case MessageType::RequestConnectInfo:
    case MessageType::NotifyProtocolMismatch:
    case MessageType::NotifyConnectDenied:
    case MessageType::NotifyServerConnectSuccess: {
        handled = true;
        // Guarded: only the server, and only over its TCP stream.
        if (sender != HostID_Server || (IsTcpOnly(type) && udpSocket != nullptr))
            break;
        switch (type) {
        case MessageType::NotifyConnectTimedOut:
            EnqueConnectFailEvent(ErrorCode_ConnectTimeout, 0, ByteArrayPtr());
            if (worker != nullptr)
                worker->SetState(CNetClientWorker::State_Disconnecting);
            break;
        case MessageType::NotifyServerKey:
            ProcessMessage_NotifyServerKey(worker, message);
            break;
        case MessageType::RequestConnectInfo:
            ProcessMessage_RequestConnectInfo(message);
            break;
        case MessageType::NotifyProtocolMismatch:
            EnqueConnectFailEvent(ErrorCode_ProtocolMismatch, 0, ByteArrayPtr());
            if (worker != nullptr)
                worker->SetState(CNetClientWorker::State_Disconnecting);
            break;
        case MessageType::NotifyConnectDenied:
            ProcessMessage_NotifyConnectDenied(worker, message);
            break;
        default:
            ProcessMessage_NotifyServerConnectSuccess(worker, message);
            break;
        }
        break;
    }
    case MessageType::Reserved31:
    case MessageType::Reserved49:
        handled = true;
        break;
    default:
        // Guarded types from anyone but the server count as handled and do nothing.
        if (ProcessMessage_UdpPath(type, worker, udpSocket, received) ||
            (IsGuarded(type) && sender != HostID_Server)) {
            handled = true;
            break;
        }
        message.SetReadOffset(start);
        return false;
    }

    if (handled && message.GetReadOffset() != message.GetLength()) {
        ByteArray whole;
        if (message.GetLength() > 0)
            whole.AddRange(message.GetData(), message.GetLength());
        StringW comment;
        comment.Format(L"%ls위치에서 MessageType:%d", L"ProcessMessage_DodozIzoLayer",
                       static_cast<int>(type));
        ReportError(ErrorInfo::From(ErrorCode_InvalidPacketFormat, sender, comment, whole));
    }
    return handled;
}

// ---------------------------------------------------------------------------------------------------------
// The handshake.

void CNetClientImpl::ProcessMessage_NotifyServerKey(CNetClientWorker* worker, CMessage& message) {
    auto fail = [&] {
        EnqueDisconnectEvent(ErrorCode_ProtocolMismatch, ErrorCode_TcpConnectFailure, StringW());
        if (worker != nullptr)
            worker->SetState(CNetClientWorker::State_Disconnecting);
    };
    if (!m_plainPacketMode) {
        uint8_t logToServer = 0;
        CNetClientSettings settings;
        if (!message.Read(logToServer) || !message.Read(settings)) {
            fail();
            return;
        }
        m_settings = settings;
        auto limit = [](uint32_t value) {
            return value > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(value);
        };
        CNetConfig::RaiseMessageMaxLength(limit(settings.m_messageMaxLengthA),
                                          limit(settings.m_messageMaxLengthB));
        m_enableLogToServer = logToServer != 0;
    }
    int64_t pingInterval = (static_cast<int64_t>(m_settings.m_defaultTimeoutTimeMs) / 10) * 3;
    m_requestPingAlarm.SetInterval(pingInterval > 0 ? pingInterval : 1);
    if (m_settings.m_peerPingReportOn)
        m_lastReportedPeerPingTime = KitCurrentTimeMs();

    ByteArray publicKey;
    if (!m_plainPacketMode) {
        if (!message.Read(publicKey)) {
            fail();
            return;
        }
        if (!ServerKeyIsExpected(m_connectionParam.m_expectedServerPublicKey, publicKey)) {
            EnqueDisconnectEvent(ErrorCode_EncryptionFailed, ErrorCode_TcpConnectFailure, StringW());
            if (worker != nullptr)
                worker->SetState(CNetClientWorker::State_Disconnecting);
            return;
        }
        if (!ServerKeyIsPinned(publicKey)) {
            if (worker != nullptr)
                worker->SetState(CNetClientWorker::State_Disconnecting);
            return;
        }
        if (!MakeSessionKey(m_settings, m_selfSessionKey, nullptr, nullptr)) {
            FailSessionKey(worker);
            return;
        }
    }
    if (message.GetReadOffset() != message.GetLength()) {
        fail();
        return;
    }

    CMessage reply;
    reply.UseInternalBuffer();
    reply.Write(static_cast<uint8_t>(MessageType::NotifyClientSessionKey));
    if (!m_plainPacketMode) {
        ByteArray strong;
        ByteArray fast;
        ByteArray encryptedStrong;
        ByteArray encryptedFast;
        CRsaProvider* rsa = CRsaProvider::GetSharedPtr().get();
        if (!MakeSessionKey(m_settings, m_toServerSessionKey, &strong, &fast) || rsa == nullptr ||
            !rsa->EncryptSessionKey(encryptedStrong, strong, publicKey) ||
            !AesEncryptBytes(m_toServerSessionKey.m_aesKey, fast, encryptedFast)) {
            FailSessionKey(worker);
            return;
        }
        reply.Write(encryptedStrong);
        reply.Write(encryptedFast);
    }
    SendToServerTcpInternal(reply);
}

bool CNetClientImpl::ServerKeyIsPinned(const ByteArray& publicKey) {
    if (m_connectionParam.m_serverKeyPinFile.IsEmpty())
        return true;
    std::string explanation;
    if (!m_connectionParam.m_expectedServerPublicKey.IsEmpty()) {
        // The key was checked against the expected one: it becomes the kept key, so a changed key named in
        // the settings once is trusted from then on. Failing to record it does not fail the connection.
        CServerKeyPins::Result result = CServerKeyPins::Replace(
            m_connectionParam.m_serverKeyPinFile.GetString(), m_connectionParam.m_serverAddress,
            m_connectionParam.m_serverPort, publicKey, explanation);
        if (result != CServerKeyPins::Result_Matches)
            Platform::Log(result == CServerKeyPins::Result_Pinned ? Platform::LogLevel::Info
                                                                  : Platform::LogLevel::Warning,
                          "Netkit", "%s", explanation.c_str());
        return true;
    }
    CServerKeyPins::Result result = CServerKeyPins::Check(
        m_connectionParam.m_serverKeyPinFile.GetString(), m_connectionParam.m_serverAddress,
        m_connectionParam.m_serverPort, publicKey, explanation);
    if (result == CServerKeyPins::Result_Matches)
        return true;
    if (result == CServerKeyPins::Result_Pinned) {
        Platform::Log(Platform::LogLevel::Info, "Netkit", "%s", explanation.c_str());
        return true;
    }
    Platform::Log(Platform::LogLevel::Error, "Netkit", "%s", explanation.c_str());
    StringW comment = StringA2W(explanation.c_str());
    EnqueConnectFailEvent(ErrorCode_EncryptionFailed,
                          ErrorInfo::From(ErrorCode_EncryptionFailed, HostID_Server, comment));
    return false;
}

void CNetClientImpl::ProcessMessage_RequestConnectInfo(CMessage&) {
    CMessage reply;
    reply.UseInternalBuffer();
    reply.Write(static_cast<uint8_t>(MessageType::ConnectInfo));
    reply.Write(m_connectionParam.m_userData);
    reply.Write(m_connectionParam.m_protocolVersion);
    reply.Write(m_kitVersion);
    SendToServerTcpInternal(reply);
}

void CNetClientImpl::ProcessMessage_NotifyConnectDenied(CNetClientWorker* worker, CMessage& message) {
    ByteArray reply;
    if (!message.Read(reply))
        reply.SetCount(0);
    EnqueConnectFailEvent(ErrorCode_ConnectionDenied, 0, ToSharedBytes(reply));
    if (worker != nullptr)
        worker->SetState(CNetClientWorker::State_Disconnecting);
}

void CNetClientImpl::ProcessMessage_NotifyServerConnectSuccess(CNetClientWorker* worker, CMessage& message) {
    HostID hostId = 0;
    Guid instance{};
    ByteArray reply;
    HostNamePort seenByServer;
    // Host ids 0 and 1 are nobody and the server: a server that hands out either is not believed.
    if (!message.Read(hostId) || !message.Read(instance) || !message.Read(reply) ||
        !message.Read(seenByServer) || hostId <= HostID_Server) {
        EnqueConnectFailEvent(ErrorCode_InvalidPacketFormat,
                              ErrorInfo::From(ErrorCode_InvalidPacketFormat, HostID_Server,
                                              StringW(L"Bad format in NotifyServerConnectSuccess")));
        if (worker != nullptr)
            worker->SetState(CNetClientWorker::State_Disconnecting);
        return;
    }
    m_localHostID = hostId;
    // The server reports the address it saw, a dotted one; a name is not looked up under the client lock,
    // where a slow name server would hold up every connection, and stays unassigned as an unresolved one.
    if (CTcpLayer_C* tcp = Get_ToServerTcp())
        tcp->m_reportedAddr = AddrPort::FromText(seenByServer.m_hostName.GetString(), seenByServer.m_port);
    {
        CriticalSectionLock lock(GetCriticalSection());
        LocalEvent event;
        event.m_type = LocalEventType_ConnectSuccess;
        event.m_remoteHostID = HostID_Server;
        event.m_userData = ToSharedBytes(reply);
        event.m_remoteAddr = m_resolvedServerAddr;
        EnqueLocalEvent(event);
        m_serverInstanceGuid = instance;
    }
    if (IsLoggingOn())
        Log(0, L"HostID=%d Connecting to server successful.", static_cast<int>(hostId));
}

// ---------------------------------------------------------------------------------------------------------
// Periodic duties.

void CNetClientImpl::DoGarbageCollect() {
    int64_t now = KitCurrentTimeMs();
    for (auto it = m_udpSocketsByPort.begin(); it != m_udpSocketsByPort.end();) {
        if (now - it->m_value.m_keptTime > CNetConfig::GarbageCollectDelayMs + 10000) {
            RefCount<IHasAsyncIo> socket = it->m_value.m_socket;
            if (CUdpSocket_C* udp = dynamic_cast<CUdpSocket_C*>(socket.get()))
                udp->CloseSocketOnly();
            m_socketsToCollect.AddTail(socket);
            it = m_udpSocketsByPort.erase(it);
        } else {
            ++it;
        }
    }
    // Peers that left go once the application has been told.
    for (auto it = m_recycledRemotePeers.begin(); it != m_recycledRemotePeers.end();) {
        if (it->m_value && it->m_value->m_undeliveredLeaveEventCount > 0) {
            ++it;
            continue;
        }
        m_remotePeers.RemoveKey(it->m_key);
        it = m_recycledRemotePeers.erase(it);
    }
    for (CFastList2<RefCount<IHasAsyncIo>>::Position pos = m_socketsToCollect.GetHeadPosition();
         pos != nullptr;) {
        CFastList2<RefCount<IHasAsyncIo>>::Position current = pos;
        RefCount<IHasAsyncIo>& socket = m_socketsToCollect.GetNext(pos);
        if (socket && !socket->IsSocketClosed())
            continue;
        if (CUdpSocket_C* udp = dynamic_cast<CUdpSocket_C*>(socket.get())) {
            uint16_t port = udp->m_localAddr.m_port;
            if (m_usedUdpPortPool.ContainsKey(port)) {
                m_usedUdpPortPool.RemoveKey(port);
                m_unusedUdpPortPool.SetAt(port, 0);
            }
        }
        m_socketsToCollect.RemoveAt(current);
    }
}

void CNetClientImpl::Heartbeat_Connected() {
    int64_t now = KitCurrentTimeMs();
    const int64_t lastFrameMove = m_lastFrameMoveTime.load();
    if (lastFrameMove > 0 && now - lastFrameMove >= 30001) {
        if (IsLoggingOn())
            Log(0,
                L"**WARNING** HostID : %d CNetClient.FrameMove is not called in thirty seconds. Is this your "
                L"intention?",
                static_cast<int>(m_localHostID));
        m_lastFrameMoveTime = -1;
    }
    if (now - m_lastServerTcpReceiveTime > static_cast<int64_t>(m_settings.m_defaultTimeoutTimeMs)) {
        if (IsLoggingOn())
            Log(0,
                L"default timeouttime:%lf,Absolutetime:%lf,lasttcpstreamReceivedTime:%lf,Client %d: Connect "
                L"to "
                L"server timed out.",
                static_cast<double>(m_settings.m_defaultTimeoutTimeMs), static_cast<double>(now),
                static_cast<double>(m_lastServerTcpReceiveTime), static_cast<int>(m_localHostID));
        EnqueDisconnectEvent(ErrorCode_LocalDisconnected, ErrorCode_ConnectTimeout, StringW());
        if (m_worker)
            m_worker->SetState(CNetClientWorker::State_Disconnecting);
    }
    Heartbeat_EveryRemotePeer();
    ConditionalServerHolepunch();
    ConditionalRequestServerTime();
    ConditionalServerUdpTick();
    P2PPingOnNeed();
    CheckServerUdpFallback();
    ConditionalReportPeerPing();
    ConditionalReportUdpCounts();
    CheckSendQueueWarning();
    CheckSlowConsumerWarning();
}

void CNetClientImpl::DoPerStepUpkeep(CNetClientWorker*) {
    int64_t now = KitCurrentTimeMs();
    CTcpLayer_C* tcp = Get_ToServerTcp();
    CUdpSocket_C* udp = Get_ToServerUdpSocket();
    // The sockets of the peers still in use get the same upkeep as the server's.
    auto forEachLivePeer = [this](auto&& action) {
        for (auto it = m_remotePeers.begin(); it != m_remotePeers.end(); ++it) {
            CRemotePeer_C* peer = it->m_value.get();
            if (peer != nullptr && !peer->m_garbaged)
                action(*peer, peer->Get_ToPeerUdpSocket());
        }
    };
    if (m_secondAlarm.IsTimeToDo(now)) {
        if (udp != nullptr && !udp->IsSocketClosed())
            udp->DoForLongInterval(now);
        forEachLivePeer([now](CRemotePeer_C& peer, CUdpSocket_C* socket) {
            if (socket != nullptr && !socket->IsSocketClosed())
                socket->DoForLongInterval(now);
            peer.m_receiveSpeed = peer.GetRecentReceiveSpeed();
        });
        if (tcp != nullptr)
            tcp->ShrinkSendPool();
    }
    if (now - m_lastUdpSendStepTime > m_udpSendStepIntervalMs) {
        if (udp != nullptr && !udp->IsSocketClosed() && udp->GetFragBoard() != nullptr)
            udp->GetFragBoard()->DoForShortInterval(now);
        forEachLivePeer([now](CRemotePeer_C&, CUdpSocket_C* socket) {
            if (socket != nullptr && !socket->IsSocketClosed() && socket->GetFragBoard() != nullptr)
                socket->GetFragBoard()->DoForShortInterval(now);
        });
        m_lastUdpSendStepTime = now;
    }
    // The alarm is asked every step so that it keeps its own pace; a queued send does not wait for it.
    const bool alarm = m_sendStepAlarm.IsTimeToDo(now);
    const bool requested = m_sendRequested.exchange(false, std::memory_order_acq_rel);
    if (alarm || requested) {
        if (tcp != nullptr)
            tcp->NonBlockSendUntilWouldBlock();
        if (udp != nullptr)
            udp->NonBlockSendUntilWouldBlock();
        forEachLivePeer([](CRemotePeer_C&, CUdpSocket_C* socket) {
            if (socket != nullptr)
                socket->NonBlockSendUntilWouldBlock();
        });
    }
}

} // namespace Netkit
