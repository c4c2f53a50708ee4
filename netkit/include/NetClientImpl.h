#pragma once

#include <atomic>
#include <cstdint>

#include "AddrPort.h"
#include "ByteArrayPtr.h"
#include "ClientStats.h"
#include "CriticalSection.h"
#include "CryptoSessionKey.h"
#include "DefraggingPacket.h"
#include "ErrorInfo.h"
#include "FastArray.h"
#include "FastList2.h"
#include "FastMap.h"
#include "FastMap2.h"
#include "FinalUserWorkItem.h"
#include "Guid.h"
#include "HasAsyncIo.h"
#include "HostID.h"
#include "IntervalAlarm.h"
#include "NetClient.h"
#include "NetClientEvent.h"
#include "NetClientSettings.h"
#include "NetClientWorker.h"
#include "NetConnectionParam.h"
#include "NetCoreImpl.h"
#include "NetkitC2CProxy.h"
#include "NetkitC2CStub.h"
#include "NetkitC2SProxy.h"
#include "NetkitS2CStub.h"
#include "P2PGroupMember.h"
#include "Random.h"
#include "ReceivedMessage.h"
#include "RefCount.h"
#include "SendDest.h"
#include "TcpLayerOwner_C.h"
#include "UdpPacketDefragBoardDg.h"
#include "UdpPacketFragBoardDg.h"

namespace Netkit {

class CFallbackableUdpLayer_C;
class CFastHeap;
class CHlaSessionHost_C;
class CNetClientManager;
class CRemotePeer_C;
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
                       public IUdpPacketDefragBoardDg,
                       public IUdpPacketFragBoardDg {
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
    class S2CStub : public NetkitS2C::Stub {
    public:
        S2CStub() : m_owner(nullptr) {}
        CNetClientImpl* m_owner;
    };
    class C2CStub : public NetkitC2C::Stub {
    public:
        C2CStub() : m_owner(nullptr) {}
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

    // --- The public interface.
    bool Connect(const CNetConnectionParam& param) override;
    // Always true; every refusal is a thrown Netkit::Exception.
    bool Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>& outError) override;
    void Disconnect() override;
    void Disconnect(const DisconnectArgs& args) override;
    void FrameMove(FrameMoveCounts* counts = nullptr) override;
    ConnectionState GetServerConnectionState(ServerConnectionInfo& info) override;
    ConnectionState GetServerConnectionState() {
        ServerConnectionInfo info;
        return GetServerConnectionState(info);
    }
    void SetEventSink(INetClientEvent* sink) override;
    bool SendUserMessage(const HostID* remotes, int remoteCount, const SendContext& context,
                         const uint8_t* payload, int length) override;
    void SetDefaultTimeoutTime(int32_t timeoutMs) override;
    uint32_t GetKitVersion() override { return m_kitVersion; }
    int32_t GetMessageMaxLength() override;
    void HlaFrameMove() override;
    void HlaSetDelegate(IHlaDelegate_C* delegate) override;

    // --- IRmiHost, forwarded to the core.
    void AttachProxy(IRmiProxy* proxy) override { CNetCoreImpl::AttachProxy(proxy); }
    void AttachStub(IRmiStub* stub) override { CNetCoreImpl::AttachStub(stub); }
    void DetachProxy(IRmiProxy* proxy) override { CNetCoreImpl::DetachProxy(proxy); }
    void DetachStub(IRmiStub* stub) override { CNetCoreImpl::DetachStub(stub); }
    bool Send(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo, int count,
              int& compressedLength) override;
    HostID GetLocalHostID() override;
    void ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) override;
    void OnUnhandledCall(const wchar_t* name) override { CNetCoreImpl::OnUnhandledCall(name); }
    void CheckReadMessage(CMessage& message, const wchar_t* name) override {
        CNetCoreImpl::CheckReadMessage(message, name);
    }

    // --- The core's operations.
    bool Send_BroadcastLayer(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo,
                             int count) override;
    // Post an error (type 20) or warning (type 21) event.
    void ReportError(const RefCount<ErrorInfo>& errorInfo) override;
    void ReportWarning(const RefCount<ErrorInfo>& errorInfo) override;
    bool IsConnectionObjectAlive() override;
    INetCoreEvent* GetEventSink() override { return m_eventSink; }

    // The lock of every client of the process: it guards the clients' state, their TCP send queues and
    // UDP boards, and is the reactor's dispatch lock, so it comes before the reactor's lock and a socket's.
    static CriticalSection& GetCriticalSection();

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
    // Formats the line when logging is on; it goes to the server only while the server asked for logs
    // and the client has a host id.
    void Log(int level, const wchar_t* format, ...);
    bool IsLoggingOn() const { return m_enableLogToServer || m_settings.m_logLevel > 0; }

    // --- Received messages (Parts of the networker thread; the client lock is held).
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
    // The connected worker's periodic duties.
    void Heartbeat_Connected();
    // The worker's upkeep of every step.
    void DoPerStepUpkeep(CNetClientWorker* worker);

    // --- Sends of the handshake and the kit's internal traffic to the server.
    // Frames the message and queues it on the TCP layer with the kit's internal send parameters.
    void SendToServerTcpInternal(const CMessage& message);
    void SendRequestServerKey();

    // --- ITcpLayerOwner_C.
    void OnSocketWarning(CFastSocket* socket, const StringW& text) override;
    CNetClientWorker* GetWorker() override { return m_worker.get(); }
    void OnTcpSent(int bytes) override;
    void AfterTcpNonBlockedRecvDone(int bytes) override;
    void OnTcpConnectionLost() override;
    void AssociateWithReactor(CFastSocket* socket) override;

    // --- IUdpPacketDefragBoardDg. Malformed fragments are not reported: the switch for that stays off.
    void OnDefragError(const AddrPort&, const StringW&) override {}

    // --- IUdpPacketFragBoardDg.
    void RequestReceiveSpeed(const AddrPort& destination) override;
    int32_t GetReceiveSpeedThreshold() override;

    // A UDP socket sent a datagram of this many bytes.
    void OnUdpSent(CUdpSocket_C* socket, int bytes);
    // A UDP socket received a datagram of this many bytes into its receive buffer.
    virtual void OnUdpReceived(CUdpSocket_C* socket, int length);
    // 1 for the server's UDP address, the client itself for what the server sees of its server socket,
    // otherwise 0.
    HostID GetHostIDByUdpAddr(const AddrPort& address);
    // Only while the send brake is on: the span after a throttle start in which UDP sends only priorities
    // 0 and 1.
    bool IsInSendThrottlePeriod(int64_t now);
    // The local address of the TCP connection to the server (unassigned without one).
    AddrPort GetTcpLocalAddr();

    // The server clock difference of the last server time reply.
    virtual int64_t GetServerTimeDiffMs() { return m_serverTimeDiffMs; }

    // ISendDest and IP2PGroupMember: the client itself.
    HostID GetHostID() override { return m_localHostID; }
    int64_t GetClockOffsetMs() override { return GetServerTimeDiffMs(); }

    // --- Handlers of the handshake messages (the networker thread, the client lock held).
    void ProcessMessage_NotifyServerKey(CNetClientWorker* worker, CMessage& message);
    void ProcessMessage_RequestConnectInfo(CMessage& message);
    void ProcessMessage_NotifyServerConnectSuccess(CNetClientWorker* worker, CMessage& message);
    void ProcessMessage_NotifyConnectDenied(CNetClientWorker* worker, CMessage& message);
    // Ends the attempt after a failed key making: the key failure, then the exception for the sink.
    void FailSessionKey(CNetClientWorker* worker);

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
    uint32_t m_serverTcpRecentPingMs;
    uint32_t m_serverTcpPingMs;
    bool m_serverTimeSynced;
    bool m_serverUdpPingMeasured;
    uint32_t m_udpSendCountSinceReport;
    int64_t m_lastUdpCountReportTime;
    CriticalSection m_connectDisconnectLock;
    std::atomic<int32_t> m_disconnectCallCount;
    std::atomic<int32_t> m_connectCallCount;
    int64_t m_lastServerTimeRequest;
    RefCount<CNetClientWorker> m_worker;
    RefCount<CNetClientManager> m_manager;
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
    bool m_toServerUdpSocketCreated;
    CFastMap<uint16_t, char> m_unusedUdpPortPool;
    CFastMap<uint16_t, char> m_usedUdpPortPool;
    CFastList2<CMessage> m_pendingMessageList;
    ServerAsSendDest m_serverAsSendDest;
    void* m_serverUserPointer;
    RefCount<CFallbackableUdpLayer_C> m_ToServerUdp_fallbackable;
    HostID m_localHostID;
    INetClientEvent* m_eventSink;
    CNetConnectionParam m_connectionParam;
    // A CTcpLayer_C.
    RefCount<IHasAsyncIo> m_ToServerTcp;
    CFastList2<CFinalUserWorkItem> m_finalUserWorkItemList;
    CFastList2<CFinalUserWorkItem> m_postponedFinalUserWorkItemList;
    int64_t m_lastFrameMoveTime;
    CFastList2<RefCount<IHasAsyncIo>> m_socketsToCollect;
    CFastMap2<uint16_t, UdpSocketKeep> m_udpSocketsByPort;
    CIntervalAlarm m_secondAlarm;
    bool m_enableLogToServer;
    int64_t m_intervalDivisor;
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
    double m_applicationValue;
    CHlaSessionHost_C* m_hlaSessionHost;
    CIntervalAlarm m_sendStepAlarm;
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
};

} // namespace Netkit
