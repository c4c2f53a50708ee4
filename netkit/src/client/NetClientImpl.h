#pragma once

#include <atomic>
#include <cstdint>

#include "client/FinalUserWorkItem.h"
#include "client/HlaSessionHostImplDelegate.h"
#include "client/NetClientWorker.h"
#include "client/NetCoreImpl.h"
#include "client/NetkitC2CProxy.h"
#include "client/NetkitC2CStub.h"
#include "client/NetkitC2SProxy.h"
#include "client/NetkitS2CStub.h"
#include "client/P2PGroupMember.h"
#include "client/P2PGroup_C.h"
#include "client/SendDest.h"
#include "client/VizAgentDg.h"
#include "netkit/AddrPort.h"
#include "netkit/ByteArrayPtr.h"
#include "netkit/ClientStats.h"
#include "transport/CriticalSection.h"
#include "netkit/ErrorInfo.h"
#include "netkit/FastArray.h"
#include "netkit/FastMap.h"
#include "netkit/Guid.h"
#include "netkit/HostID.h"
#include "netkit/HostIDArray.h"
#include "netkit/NetClient.h"
#include "netkit/NetClientEvent.h"
#include "netkit/NetClientSettings.h"
#include "netkit/NetConnectionParam.h"
#include "netkit/ReceivedMessage.h"
#include "netkit/RefCount.h"
#include "transport/CryptoSessionKey.h"
#include "transport/DefraggingPacket.h"
#include "transport/FastList2.h"
#include "transport/FastMap2.h"
#include "transport/HasAsyncIo.h"
#include "transport/IntervalAlarm.h"
#include "transport/Random.h"
#include "transport/TcpLayerOwner_C.h"
#include "transport/UdpSocketOwner_C.h"

namespace Netkit {

class CFallbackableUdpLayer_C;
class CFastHeap;
class CHlaSessionHost_C;
class CNetClientManager;
class CRemotePeer_C;
class CSmallStackAllocMessage;
class CTcpLayer_C;
class CUdpSocket_C;
class IHlaDelegate_C;
class IReactor;

// The kit's client: one object per server connection. Almost all of its state is guarded by the client
// manager's lock (GetCriticalSection), which the networker thread holds for every worker step and every
// socket completion; Connect and Disconnect also hold the client's own connect/disconnect lock, first.
class CNetClientImpl : public CNetCoreImpl,
                       public ISendDest,
                       public IP2PGroupMember,
                       public CNetClient,
                       public ITcpLayerOwner_C,
                       public IUdpSocketOwner_C,
                       public IHlaSessionHostImplDelegate_C,
                       public IVizAgentDg {
public:
    // The server seen as a send destination and as a group member: host 1.
    class ServerAsSendDest : public ISendDest, public IP2PGroupMember {
    public:
        explicit ServerAsSendDest(CNetClientImpl* owner) : m_owner(owner) {}
        ~ServerAsSendDest() override { m_owner = nullptr; }
        ServerAsSendDest(const ServerAsSendDest&) = delete;
        ServerAsSendDest& operator=(const ServerAsSendDest&) = delete;

        HostID GetHostID() override { return HostID_Server; }
        // The server's clock is the reference, so its offset is the owner's server clock difference.
        int64_t GetClockOffsetMs() override {
            return m_owner != nullptr ? m_owner->GetServerTimeDiffMs() : 0;
        }

        CNetClientImpl* m_owner;
    };

    class C2SProxy : public NetkitC2S::Proxy {};
    class C2CProxy : public NetkitC2C::Proxy {};
    // The client's reactions to the server's commands. They run on the networker thread under the client
    // lock, as the message dispatch does.
    class S2CStub : public NetkitS2C::Stub {
    public:
        S2CStub() : m_owner(nullptr) {}
        bool P2PGroup_MemberJoin(HostID remote, SendContext& rmiContext, const HostID& groupHostID,
                                 const HostID& memberHostID, const ByteArray& customField,
                                 const int32_t& eventID, const ByteArray& p2pAESSessionKey,
                                 const ByteArray& p2pFastSessionKey, const int32_t& p2pFirstFrameNumber,
                                 const Guid& connectionMagicNumber, const bool& allowDirectP2P,
                                 const int32_t& recyclePort) override;
        bool P2PGroup_MemberJoin_NoKeys(HostID remote, SendContext& rmiContext, const HostID& groupHostID,
                                        const HostID& memberHostID, const ByteArray& customField,
                                        const int32_t& eventID, const int32_t& p2pFirstFrameNumber,
                                        const Guid& connectionMagicNumber, const bool& allowDirectP2P,
                                        const int32_t& recyclePort) override;
        bool NotifyP2PRecycleDecision(HostID remote, SendContext& rmiContext, const HostID& remotePeerHostID,
                                      const bool& reuseAllowed, const AddrPort& internalAddr,
                                      const AddrPort& externalAddr, const AddrPort& sendAddr,
                                      const AddrPort& recvAddr) override;
        bool RequestP2PHolepunch(HostID remote, SendContext& rmiContext, const HostID& remotePeerHostID,
                                 const AddrPort& internalAddr, const AddrPort& externalAddr) override;
        bool P2P_FallbackToRelay(HostID remote, SendContext& rmiContext, const HostID& remotePeerHostID,
                                 const ErrorCode& reason) override;
        bool P2PGroup_MemberLeave(HostID remote, SendContext& rmiContext, const HostID& memberHostID,
                                  const HostID& groupHostID) override;
        bool NotifyDirectP2PEstablish(HostID remote, SendContext& rmiContext, const HostID& a,
                                      const HostID& b, const AddrPort& abSendAddr, const AddrPort& abRecvAddr,
                                      const AddrPort& baSendAddr, const AddrPort& baRecvAddr) override;
        bool ReplyPing(HostID remote, SendContext& rmiContext, const int32_t& clientTime) override;
        bool EnableLogToServer(HostID remote, SendContext& rmiContext) override;
        bool DisableLogToServer(HostID remote, SendContext& rmiContext) override;
        bool CheckServerUdpTimeout(HostID remote, SendContext& rmiContext) override;
        bool EnableServerUdpTick(HostID remote, SendContext& rmiContext, const bool& enabled) override;
        bool GracefulDisconnectAck(HostID remote, SendContext& rmiContext) override;
        bool RequestAutoprune(HostID remote, SendContext& rmiContext) override;
        bool ResetP2PConnection(HostID remote, SendContext& rmiContext,
                                const HostID& remotePeerHostID) override;
        bool RequestP2PConnection(HostID remote, SendContext& rmiContext,
                                  const HostID& remotePeerHostID) override;
        bool NotifyIgnored(HostID remote, SendContext& rmiContext, const bool& value) override;
        bool S2C_RequestCreateUdpSocket(HostID remote, SendContext& rmiContext,
                                        const HostNamePort& serverUdpAddr) override;
        bool S2C_CreateUdpSocketAck(HostID remote, SendContext& rmiContext, const bool& succeed,
                                    const HostNamePort& serverUdpAddr) override;

        CNetClientImpl* m_owner;
    };
    class C2CStub : public NetkitC2C::Stub {
    public:
        C2CStub() : m_owner(nullptr) {}
        bool EndHolepunchTrial(HostID remote, SendContext& rmiContext) override;
        bool ReportUnreliableReceiveCount(HostID remote, SendContext& rmiContext,
                                          const int32_t& count) override;
        bool RequestPeerPing(HostID remote, SendContext& rmiContext, const int64_t& senderTimeMs,
                             const double& appValue) override;
        bool ReplyPeerPing(HostID remote, SendContext& rmiContext, const int64_t& echoedTimeMs,
                           const int64_t& serverTimeMs, const int32_t& serverPingMs, const double& appValue,
                           const int32_t& serverUdpLossPercent) override;

        CNetClientImpl* m_owner;
    };

    // One destination of a relayed send.
    struct RelayDest_C {
        CRemotePeer_C* m_peer;
        uint32_t m_frameNumber;
    };
    class RelayDestList_C : public CFastArray<RelayDest_C, true, int> {
    public:
        ~RelayDestList_C() override {}
    };
    // The members of one P2P group that a send served directly.
    class P2PGroupSubset_C {
    public:
        CFastArray<HostID, true, int> m_directMemberHostIDs;
    };

    // A socket handed to the client for collection, with the time it was put aside.
    struct UdpSocketKeep {
        RefCount<IHasAsyncIo> m_socket;
        int64_t m_keptTime = 0;
    };

    CNetClientImpl();
    ~CNetClientImpl() noexcept override;
    CNetClientImpl(const CNetClientImpl&) = delete;
    CNetClientImpl& operator=(const CNetClientImpl&) = delete;

    // --- The public interface (CNetClient), slot by slot.
    bool Send(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo, int count,
              int& compressedLength) override;
    HostID GetLocalHostID() override;
    void ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) override;
    void OnUnhandledCall(const wchar_t* name) override { CNetCoreImpl::OnUnhandledCall(name); }
    void CheckReadMessage(CMessage& message, const wchar_t* name) override {
        CNetCoreImpl::CheckReadMessage(message, name);
    }
    void ExpandHostIDs(const HostID* sendTo, int count, HostIDArray& out) override;
    CriticalSection& GetCriticalSection() override;
    bool Connect(const CNetConnectionParam& param) override;
    // Always true; every refusal is a thrown Netkit::Exception.
    bool Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>& outError) override;
    void Disconnect() override;
    void Disconnect(const DisconnectArgs& args) override;
    StringW GetReservedText17() override { return StringW(); }
    void FrameMove(FrameMoveCounts* counts = nullptr) override;
    // Reads the server's stream on the calling thread when the client lock is free, so that what came is
    // ready for this FrameMove; the messages are handled as the networker would handle them.
    void TakeInServerStream();
    void GetGroupMembers(HostID groupHostID, HostIDArray& output) override;
    int64_t GetServerTimeViaPeerMs(HostID peerHostID) override;
    StringW GetReservedText21() override { return StringW(); }
    void GetJoinedP2PGroups(HostIDArray& output) override;
    void GetStats(ClientStats& stats) override;
    int64_t GetP2PServerTimeMs(HostID groupHostID) override;
    AddrPort GetPeerUdpLocalAddr(HostID peerHostID) override;
    bool GetPeerUdpAddresses(HostID peerHostID, AddrPort& localAddr, AddrPort& sendAddr,
                             AddrPort& recvAddr) override;
    AddrPort GetServerAddr() override;
    bool GetPeerInfo(HostID peerHostID, CNetPeerInfo& info) override;
    bool SetHostUserPointer(HostID hostID, void* pointer) override;
    int64_t GetServerTimeMs() override;
    int64_t GetServerTimeDiffMs() override { return m_serverTimeDiffMs; }
    ConnectionState GetServerConnectionState(ServerConnectionInfo& info) override;
    ConnectionState GetServerConnectionState() {
        ServerConnectionInfo info;
        return GetServerConnectionState(info);
    }
    void GetStatusSnapshot(ClientStatusSnapshot& snapshot) override;
    void SetEventSink(INetClientEvent* sink) override;
    int32_t GetUnreliablePingMs(HostID remote, ErrorCode* error = nullptr) override;
    int32_t GetReliablePingMs(HostID remote, ErrorCode* error = nullptr) override;
    int32_t GetSmoothedUnreliablePingMs(HostID remote, ErrorCode* error = nullptr) override;
    int32_t GetSmoothedReliablePingMs(HostID remote, ErrorCode* error = nullptr) override;
    bool InvalidatePeerUdp(HostID peerHostID, AddrPort& localAddr, AddrPort& sendAddr,
                           AddrPort& recvAddr) override;
    bool RequestPeerUdpRestore(HostID peerHostID) override;
    void SimulateNetworkFailure(int32_t kind) override;
    void SetIntervalDivisor(int64_t divisor) override;
    void SetUdpLossSimulationPercent(int32_t percent) override;
    bool GetPeerReliableUdpStats(HostID peerHostID, ReliableUdpHostStats& stats) override;
    bool IsBehindNat(bool& behindNat) override;
    uint32_t GetKitVersion() override { return m_kitVersion; }
    int32_t GetMessageMaxLength() override;
    AddrPort GetAddressSeenByServer() override;
    void Reserved49() override {}
    bool GetSocketInfo(HostID remote, SocketInfo& info) override;
    void SetApplicationValue(double value) override {
        m_applicationValue.store(value, std::memory_order_relaxed);
    }
    bool SendUserMessage(const HostID* remotes, int remoteCount, const SendContext& context,
                         const uint8_t* payload, int length) override;
    void SetDefaultTimeoutTime(int32_t timeoutMs) override;
    AddrPort GetLocalTcpAddr() override;
    AddrPort GetLocalUdpAddr() override;
    StringW GetReservedText56() override { return StringW(); }
    void GetStatusBytes(uint8_t bytes[3]) override;
    ErrorCode SetPeerForceRelay(HostID peerHostID, bool forceRelay) override;
    ErrorCode GetUdpLossPercent(HostID remote, int32_t& percent) override;
    // The loss of a relayed path: the relay's own loss and the client's loss towards the server, combined.
    static int32_t CombineLossPercent(int32_t relayLoss, int32_t serverLoss);
    void HlaAttachEntityTypes(CHlaEntityManagerBase_C* manager) override;
    void HlaFrameMove() override;
    void HlaSetDelegate(IHlaDelegate_C* delegate) override;
    bool IsAsyncCallbackMayOccur() override { return IsConnectionObjectAlive(); }

    // --- IRmiHost registry, forwarded to the core.
    void AttachProxy(IRmiProxy* proxy) override { CNetCoreImpl::AttachProxy(proxy); }
    void AttachStub(IRmiStub* stub) override { CNetCoreImpl::AttachStub(stub); }
    void DetachProxy(IRmiProxy* proxy) override { CNetCoreImpl::DetachProxy(proxy); }
    void DetachStub(IRmiStub* stub) override { CNetCoreImpl::DetachStub(stub); }

    // --- The core's operations.
    bool Send_BroadcastLayer(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo,
                             int count) override;
    // Post an error (type 20) or warning (type 21) event.
    void ReportError(const RefCount<ErrorInfo>& errorInfo) override;
    void ReportWarning(const RefCount<ErrorInfo>& errorInfo) override;
    bool IsConnectionObjectAlive() override;
    INetCoreEvent* GetEventSink() override { return m_eventSink; }
    CCryptoSessionKey* GetCryptSessionKey(HostID remote, StringW& errorText) override;
    bool NextEncryptCount(HostID remote, uint16_t& count) override;
    void RollbackEncryptCount(HostID remote) override;
    bool GetExpectedDecryptCount(HostID remote, uint16_t& count) override;
    void IncreaseDecryptCount(HostID remote) override;

    // --- Connection life.
    // Releases the transports and empties the queues; the caller holds the client lock. With clear, the
    // work items waiting for FrameMove are dropped too.
    void CleanupEvenUnstableSituation(bool clear);
    // The single end-of-connection event of an attempt (a connect failure while no host id is known).
    void EnqueDisconnectEvent(ErrorCode errorType, ErrorCode detailType, const StringW& comment);
    void EnqueConnectFailEvent(ErrorCode errorType, int32_t socketError, const ByteArrayPtr& replyBytes);
    void EnqueConnectFailEvent(ErrorCode errorType, const RefCount<ErrorInfo>& errorInfo);
    // Appends an event for FrameMove; any thread.
    void EnqueLocalEvent(const LocalEvent& event);
    // Appends an item for the application's FrameMove; the caller holds the lock.
    void PostUserWorkItem(const CFinalUserWorkItem& item);
    // A peer fell back to the relay for this reason (event type 11).
    void PostRelayedEvent(HostID peerHostID, ErrorCode reason);
    // An exception of the networker thread, for the sink's OnException in the next FrameMove.
    void EnqueException(const Exception& exception, HostID remote);
    // Formats the line when logging is on; it goes to the server only while the server asked for logs
    // and the client has a host id.
    void Log(int level, const wchar_t* format, ...);
    bool IsLoggingOn() const { return m_enableLogToServer || m_settings.m_logLevel > 0; }
    // The application's pointer for the host: the server's, the client's own or a peer's; null otherwise.
    void* GetHostUserPointer(HostID hostID);

    // --- Received messages (the networker thread; the client lock is held).
    // The entry of every received kit message on the networker thread: its read position must be 0.
    void ProcessMessageOrMoveToFinalRecvQueue(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                              CReceivedMessage& received);
    // False when the message is not one this client handles; the read position is then restored.
    bool ProcessMessage_DodozIzoLayer(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                      CReceivedMessage& received);
    void ExtractMessageFromUdpRecvQueue(const unsigned char* payload, int32_t length, const AddrPort& sender,
                                        CReceivedMessageList& out, uint32_t& outErrorType);
    void ExtractMessagesFromTcpStream(CReceivedMessageList& out);
    // Closes the server socket so that the worker ends the connection.
    void InduceDisconnect();
    CTcpLayer_C* Get_ToServerTcp();
    CUdpSocket_C* Get_ToServerUdpSocket();
    void DisableServerRealUdp();
    void OnServerUdpReceived();
    // Hands closed sockets back; those the client closed are released.
    void DoGarbageCollect();
    // The connected worker's periodic duties, in this order after the watchdog and the time-out.
    void Heartbeat_Connected();
    void Heartbeat_EveryRemotePeer();
    void ConditionalRequestServerTime();
    void ConditionalServerUdpTick();
    void P2PPingOnNeed();
    void ConditionalReportPeerPing();
    void ConditionalReportUdpCounts();
    void CheckSendQueueWarning();
    void CheckSlowConsumerWarning();
    // The server request and tick interval under the application's divisor.
    int64_t DividedIntervalMs(int64_t interval) const;
    // The worker's upkeep of every step.
    void DoPerStepUpkeep(CNetClientWorker* worker);

    // --- Peers and groups (the client lock is held).
    RefCount<CRemotePeer_C> FindRemotePeer(HostID peerHostID);
    RefCount<CP2PGroup_C> FindP2PGroup(HostID groupHostID);
    RefCount<CP2PGroup_C> CreateP2PGroup(HostID groupHostID);
    // The live peer whose direct traffic comes from this address.
    RefCount<CRemotePeer_C> GetPeerByUdpAddr(const AddrPort& address);
    // The peer is marked for removal once no group of the client still holds it.
    void RemovePeerIfNoCommonGroup(CRemotePeer_C* peer);
    // Marks the peer for removal: its socket is parked or collected, and DoGarbageCollect drops it once
    // its leave events have been delivered.
    void GarbageRemotePeer(CRemotePeer_C* peer);
    // Drops every peer at the end of a connection, parking or collecting their sockets.
    void RemoveAllRemotePeers();
    // Closes the socket and keeps it until the reactor is done with it.
    void CollectSocket(const RefCount<IHasAsyncIo>& socket);
    // Binds the socket on the address, trying the application's free pool ports first.
    bool BindUdpSocketToAddrAndAnyUnusedPort(CUdpSocket_C* socket, uint32_t ip);
    // The server UDP socket, once per connection; a failure is remembered and reported once (warning 42).
    bool CreateServerUdpSocket();
    void ProcessMemberJoin(HostID groupHostID, HostID memberHostID, const ByteArray& customField,
                           int32_t eventID, const ByteArray& strongKey, const ByteArray& fastKey,
                           int32_t firstFrameNumber, const Guid& magicNumber, bool allowDirectP2P,
                           int32_t recyclePort);
    // --- The server UDP path, relay delivery and pings (the networker thread, the client lock held).
    // Handles the types of that family; false for any other type.
    bool ProcessMessage_UdpPath(MessageType type, CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                CReceivedMessage& received);
    static bool IsServerOnlyType(MessageType type);
    // v + 80 % of (sample - v), or the sample for an unmeasured v; at least 1.
    static int32_t SmoothPing(int32_t smoothed, int32_t sample);
    void ConditionalServerHolepunch();
    void ProcessMessage_RequestStartServerHolepunch(CMessage& message);
    void ProcessMessage_ServerHolepunchAck(CReceivedMessage& received);
    void ProcessMessage_NotifyServerUdpMatched(CMessage& message);
    void ProcessMessage_ReplyServerTime(CMessage& message);
    // 25 and 27: a frame of the peer's reliable stream that came through the server; the linger frame
    // must come from the server itself.
    void ProcessMessage_ReliableRelay2(CNetClientWorker* worker, CReceivedMessage& received);
    void ProcessMessage_LingerDataFrame2(CNetClientWorker* worker, CReceivedMessage& received);
    void DeliverRelayedFrame(CNetClientWorker* worker, CReceivedMessage& received, bool linger);
    void ProcessMessage_UnreliableRelay2(CNetClientWorker* worker, CReceivedMessage& received);
    void ProcessMessage_ReliableUdp_Frame(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                          CReceivedMessage& received);
    void ProcessMessage_PeerForward1(CNetClientWorker* worker, CReceivedMessage& received);
    void ProcessMessage_PeerForward2(CNetClientWorker* worker, CUdpSocket_C* udpSocket,
                                     CReceivedMessage& received);
    void ProcessMessage_PeerPing(MessageType type, CReceivedMessage& received);
    void ProcessMessage_RequestReceiveSpeedAtReceiverSide_NoRelay(CUdpSocket_C* udpSocket,
                                                                  CReceivedMessage& received);
    void ProcessMessage_ReplyReceiveSpeedAtReceiverSide_NoRelay(CReceivedMessage& received);
    // --- Peer hole punching: messages that arrived on a per-peer socket (18 from the server, 32 and 33
    // from peers).
    void ProcessMessage_PeerUdp_ServerHolepunchAck(CUdpSocket_C* udpSocket, CReceivedMessage& received);
    void ProcessPeerHolepunch(CUdpSocket_C* udpSocket, CReceivedMessage& received);
    void ProcessPeerHolepunchAck(CUdpSocket_C* udpSocket, CReceivedMessage& received);
    // Reports an extraction error and dispatches what a peer's reliable stream yielded.
    void DispatchReliableUdpOutput(CNetClientWorker* worker, CUdpSocket_C* udpSocket, CRemotePeer_C& peer,
                                   CReceivedMessageList& out, uint32_t errorType, bool relayed);
    // Gives up the server UDP path (the event reports 28 whatever the reason).
    void FallbackServerUdpToTcp(ErrorCode reason);
    void CheckServerUdpFallback();

    // --- Sends of the handshake and the kit's internal traffic to the server.
    // Frames the message and queues it on the TCP layer with the kit's internal send parameters.
    void SendToServerTcpInternal(const CMessage& message);
    void SendToServerTcpInternal(const CSendFragRefs& fragments);
    void SendRequestServerKey();
    // The server's copy of a send: reliable ones straight to TCP, unreliable ones through the server UDP
    // path (asking the server for it once).
    void SendToServer(const CSendFragRefs& fragments, const SendParams& params, bool reliable);

    // --- ITcpLayerOwner_C.
    void OnSocketWarning(CFastSocket* socket, const StringW& text) override;
    // The connection's worker, or null.
    CNetClientWorker* GetWorker() { return m_worker.get(); }
    INetWorker* GetNetWorker() override { return GetWorker(); }
    void OnTcpSendDone(int bytes) override;
    // For the UDP sockets: asks for a send pass at the networker's next step and wakes it for that step.
    void OnSendQueued() override;
    // For the TCP layer: inside Send the queue is sent when Send returns, on the sending thread; otherwise
    // as OnSendQueued.
    void OnTcpSendQueued() override;
    void AfterTcpNonBlockedRecvDone(int bytes) override;
    void OnTcpConnectionLost() override;
    void AssociateWithReactor(CFastSocket* socket) override;

    // --- IUdpPacketDefragBoardDg. Malformed fragments are not reported: the switch for that stays off.
    void OnDefragError(const AddrPort&, const StringW&) override {}

    // --- IUdpPacketFragBoardDg.
    void RequestReceiveSpeedAtReceiverSide_NoRelay(const AddrPort& destination) override;
    int32_t GetSendSpeedCheckThreshold() override;

    // --- IUdpSocketOwner_C.
    IFastSocketDelegate* GetSocketDelegate() override { return this; }
    CFastHeap* GetUnsafeHeap() override { return m_unsafeHeap; }
    // A UDP socket sent a datagram of this many bytes.
    void OnUdpSent(CUdpSocket_C* socket, int bytes) override;
    // A UDP socket received a datagram of this many bytes into its receive buffer.
    void OnUdpReceived(CUdpSocket_C* socket, int length) override;
    // 1 for the server's UDP address, the client itself for what the server sees of its server socket,
    // a peer for its receive address, otherwise 0.
    HostID GetHostIDByUdpAddr(const AddrPort& address);
    // Only while the send brake is on: the span after a throttle start in which UDP sends only priorities
    // 0 and 1.
    bool IsInSendThrottlePeriod(int64_t now) override;
    // The local address of the TCP connection to the server (unassigned without one).
    AddrPort GetTcpLocalAddr() override;

    // ISendDest and IP2PGroupMember: the client itself.
    HostID GetHostID() override { return m_localHostID; }
    int64_t GetClockOffsetMs() override { return GetServerTimeDiffMs(); }

    // --- Handlers of the handshake messages (the networker thread, the client lock held).
    void ProcessMessage_NotifyServerKey(CNetClientWorker* worker, CMessage& message);
    // With no expected key, the key must be the one kept for the server in the pin file (or is kept there
    // when the server has none yet); false, with the connect failure posted, when it is refused.
    bool ServerKeyIsPinned(const ByteArray& publicKey);
    void ProcessMessage_RequestConnectInfo(CMessage& message);
    void ProcessMessage_NotifyServerConnectSuccess(CNetClientWorker* worker, CMessage& message);
    void ProcessMessage_NotifyConnectDenied(CNetClientWorker* worker, CMessage& message);
    // Ends the attempt after a failed key making: the key failure, then the exception for the sink.
    void FailSessionKey(CNetClientWorker* worker);

private:
    // Type 1 on the networker thread: the kit's stubs first, the rest for the application's frame move.
    void ProcessRmiOnNetworker(CReceivedMessage& received);
    // Delivers one work item; the client lock is not held.
    void DoOneUserWorkItem(CFinalUserWorkItem& item, bool& stop, bool& retry, int32_t& messageCount,
                           int32_t& eventCount);
    void DeliverLocalEvent(LocalEvent& event, bool& stop, bool& retry, int32_t& eventCount);
    // Drops the mirrored entities when the server connection has ended.
    void ClearHlaEntities();
    // The ping getters' shared rule; which value and flag by kind: 0 recent unreliable, 1 recent
    // reliable, 2 smoothed unreliable, 3 smoothed reliable.
    int32_t GetPingMs(HostID remote, ErrorCode* error, int kind);
    // Step 5 of the broadcast: one relay request to the server for every peer that needs the relay.
    void SendRelayRequest(const CSendFragRefs& fragments, const SendParams& params,
                          const RelayDestList_C& relayList, CFastMap2<HostID, P2PGroupSubset_C>& subsets,
                          const HostIDArray& individuals);

public:
    // --- Members.
    CIntervalAlarm m_requestPingAlarm;
    int64_t m_lastUdpSendStepTime;
    CCryptoSessionKey m_selfSessionKey;
    uint16_t m_selfEncryptCount;
    uint16_t m_selfDecryptCount;
    // Small allocations of the connection, guarded by the client's lock.
    CFastHeap* m_unsafeHeap;
    bool m_connectionEndEventPosted;
    // The server-time block.
    uint32_t m_serverTimeRequestCount;
    int64_t m_serverTimeDiffMs;
    uint32_t m_serverUdpRecentPingMs;
    uint32_t m_serverUdpPingMs;
    // The reliable-path ping, written by ReplyPing without the lock.
    std::atomic<uint32_t> m_serverTcpRecentPingMs;
    std::atomic<uint32_t> m_serverTcpPingMs;
    // Set by the server time reply: the unreliable server ping and the clock difference were measured.
    bool m_serverTimeSynced;
    std::atomic<bool> m_serverTcpPingMeasured;
    uint32_t m_udpSendCountSinceReport;
    int64_t m_lastUdpCountReportTime;
    CriticalSection m_connectDisconnectLock;
    std::atomic<int32_t> m_disconnectCallCount;
    std::atomic<int32_t> m_connectCallCount;
    int64_t m_lastServerTimeRequest;
    RefCount<CNetClientWorker> m_worker;
    RefCount<CNetClientManager> m_manager;
    CFastMap2<HostID, RefCount<CP2PGroup_C>> m_p2pGroups;
    int64_t m_lastReportedPeerPingTime;
    int64_t m_P2PConnectionTrialEndTime;
    int64_t m_P2PHolepunchInterval;
    ClientStats m_stats;
    uint32_t m_kitVersion;
    CNetClientSettings m_settings;
    bool m_connectFlag;
    Guid m_serverInstanceGuid;
    CFastList2<CReceivedMessage> m_receivedMessageList;
    uint16_t m_toServerEncryptCount;
    uint16_t m_toServerDecryptCount;
    CCryptoSessionKey m_toServerSessionKey;
    CRandom m_random;
    RefCount<IHasAsyncIo> m_toServerUdpSocket;
    // Creating the server UDP socket failed once in this connection; it is not tried again.
    bool m_serverUdpSocketFailed;
    CFastMap<uint16_t, char> m_unusedUdpPortPool;
    CFastMap<uint16_t, char> m_usedUdpPortPool;
    CFastList2<CMessage> m_pendingMessageList;
    ServerAsSendDest m_serverAsSendDest;
    void* m_serverUserPointer;
    RefCount<CFallbackableUdpLayer_C> m_ToServerUdp_fallbackable;
    HostID m_localHostID;
    INetClientEvent* m_eventSink;
    CNetConnectionParam m_connectionParam;
    // The server's address and port as Connect looked them up (all address bits set when the name did not
    // resolve): nothing under the client lock waits for a name server.
    AddrPort m_resolvedServerAddr = AddrPort::NotSet;
    // A CTcpLayer_C.
    RefCount<IHasAsyncIo> m_ToServerTcp;
    CFastList2<CFinalUserWorkItem> m_finalUserWorkItemList;
    // Set whenever an item is posted and by a FrameMove that left items behind; a FrameMove that finds it
    // clear has nothing to deliver and takes no lock.
    std::atomic<bool> m_userWorkPosted{false};
    CFastList2<CFinalUserWorkItem> m_postponedFinalUserWorkItemList;
    // Stamped by FrameMove on the user's thread without the lock; the networker reads and clears it.
    std::atomic<int64_t> m_lastFrameMoveTime;
    CFastMap2<HostID, RefCount<CRemotePeer_C>> m_remotePeers;
    // Peers that left and wait until their member-leave events have been delivered.
    CFastMap2<HostID, RefCount<CRemotePeer_C>> m_recycledRemotePeers;
    CFastList2<RefCount<IHasAsyncIo>> m_socketsToCollect;
    CFastMap2<uint16_t, UdpSocketKeep> m_udpSocketsByPort;
    CIntervalAlarm m_secondAlarm;
    bool m_enableLogToServer;
    // Written by the application without the lock.
    std::atomic<int64_t> m_intervalDivisor;
    int64_t m_sendQueueCheckTime;
    int64_t m_sendQueueOverLimitStart;
    int64_t m_udpSendStepIntervalMs;
    int64_t m_reliableUdpStepIntervalMs;
    C2CProxy m_c2cProxy;
    C2CStub m_c2cStub;
    C2SProxy m_c2sProxy;
    S2CStub m_s2cStub;
    RefCount<DefraggingPacket::CPool> m_defraggingPacketPool;
    int64_t m_sendStepIntervalMs;
    void* m_selfUserPointer;
    // Written by the application without the lock.
    std::atomic<double> m_applicationValue;
    CHlaSessionHost_C* m_hlaSessionHost;
    CIntervalAlarm m_sendStepAlarm;
    // Something was queued since the last send pass: the next step sends whether or not its alarm is due.
    std::atomic<bool> m_sendRequested;
    // The Send in progress on this thread queued bytes on the server's TCP connection.
    std::atomic<bool> m_tcpQueuedBySend{false};
    // Sends what Send queued on the server's TCP connection; what the socket does not take, and anything
    // queued before the connection is up, is left to the networker's send pass.
    void SendTcpQueuedBySend();
    int64_t m_nextServerUdpTickTime;
    int64_t m_lastServerTcpReceiveTime;
    uint8_t m_statusBytes[3];
    bool m_backlogFlag;
    int64_t m_backlogSince;
    int64_t m_backlogCheckTime;

    // Transport tests run sockets on a reactor of their own; null means the networker's.
    IReactor* m_reactor;
    // 0 = no throttle period.
    int64_t m_sendThrottleStartTime;
    // How deep the dispatch is inside opened (decrypted, decompressed) messages.
    int32_t m_nestedDispatchDepth;
    static constexpr int32_t MaxNestedDispatchDepth = 4;
};

} // namespace Netkit
