#pragma once

#include <cstdint>

#include "AddrPort.h"
#include "ClientStats.h"
#include "CriticalSection.h"
#include "ErrorInfo.h"
#include "FastArray.h"
#include "FastList2.h"
#include "HasAsyncIo.h"
#include "HostID.h"
#include "NetClientSettings.h"
#include "NetClientWorker.h"
#include "NetClientEvent.h"
#include "NetConnectionParam.h"
#include "NetCoreImpl.h"
#include "NetkitC2CProxy.h"
#include "NetkitC2CStub.h"
#include "NetkitC2SProxy.h"
#include "NetkitS2CStub.h"
#include "P2PGroupMember.h"
#include "ReceivedMessage.h"
#include "RefCount.h"
#include "SendDest.h"
#include "TcpLayerOwner_C.h"
#include "UdpPacketDefragBoardDg.h"
#include "UdpPacketFragBoardDg.h"

namespace Netkit {

class CFastHeap;
class CHlaSessionHost_C;
class CRemotePeer_C;
class CUdpSocket_C;
class IHlaDelegate_C;
class IReactor;

// The kit's client: one object per server connection. Its transports call it back through the owner
// interfaces below, on the networker thread, and every callback takes the client's lock itself.
class CNetClientImpl : public CNetCoreImpl,
                       public ISendDest,
                       public IP2PGroupMember,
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

    CNetClientImpl();
    ~CNetClientImpl() override;
    CNetClientImpl(const CNetClientImpl&) = delete;
    CNetClientImpl& operator=(const CNetClientImpl&) = delete;

    // Starts connecting and answers whether the attempt began; refusals may fill the error record.
    virtual bool Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>& outError) = 0;
    // The same without the error record.
    bool Connect(const CNetConnectionParam& param);

    // Raises "HlaSetDelegate must be called prior to using any HLA feature!" until a delegate is set.
    void HlaFrameMove();
    // Makes the entity-replication host on first use and sets its delegate.
    void HlaSetDelegate(IHlaDelegate_C* delegate);

    void ShowError_NOCSLOCK(const RefCount<ErrorInfo>& errorInfo) override;
    INetCoreEvent* GetEventSink() override { return m_eventSink; }
    void SetEventSink(INetClientEvent* sink) { m_eventSink = sink; }

    // The server clock difference of the last server time reply.
    virtual int64_t GetServerTimeDiffMs() { return m_serverTimeDiffMs; }

    HostID GetHostID() override { return m_localHostID; }
    int64_t GetClockOffsetMs() override { return GetServerTimeDiffMs(); }

    // The lock of every client of the process: it guards the clients' state, their TCP send queues and
    // UDP boards, and is the reactor's dispatch lock, so it comes before the reactor's lock and a socket's.
    static CriticalSection& GetCriticalSection();

    // ITcpLayerOwner_C.
    // Logs the text when the client's logging is on.
    void OnSocketWarning(CFastSocket* socket, const StringW& text) override;
    CNetClientWorker* GetWorker() override { return m_worker.get(); }
    void OnTcpSent(int bytes) override;
    // Cuts the frames of the TCP stream into the received-message list; a broken stream closes the socket.
    void AfterTcpNonBlockedRecvDone(int bytes) override;
    // Moves the worker to disconnecting.
    void OnTcpConnectionLost() override;
    void AssociateWithReactor(CFastSocket* socket) override;

    // IUdpPacketDefragBoardDg. Malformed fragments are not reported: the switch for that stays off.
    void OnDefragError(const AddrPort&, const StringW&) override {}
    int32_t GetMessageMaxLength() override;
    HostID GetLocalHostID() override;

    // IUdpPacketFragBoardDg.
    void RequestReceiveSpeed(const AddrPort& destination) override;
    int32_t GetReceiveSpeedThreshold() override;

    // A UDP socket sent a datagram of this many bytes.
    void OnUdpSent(CUdpSocket_C* socket, int bytes);
    // A UDP socket received a datagram of this many bytes into its receive buffer: it goes to the socket's
    // defragment board, and an assembled run is cut into messages for the received-message list.
    virtual void OnUdpReceived(CUdpSocket_C* socket, int length);
    // The host that sends from this UDP address: 1 for the server, the client itself for what the server
    // sees of its server socket, otherwise 0.
    HostID GetHostIDByUdpAddr(const AddrPort& address);
    // Only while the send brake is on: the span after a throttle start in which UDP sends only priorities
    // 0 and 1.
    bool IsInSendThrottlePeriod(int64_t now);
    // The local address of the TCP connection to the server (unassigned without one).
    AddrPort GetTcpLocalAddr();

    HostID m_localHostID;
    int64_t m_serverTimeDiffMs;
    ServerAsSendDest m_serverAsSendDest;
    INetClientEvent* m_eventSink;
    CHlaSessionHost_C* m_hlaSessionHost;

    // Small allocations of the connection, guarded by the client's lock.
    CFastHeap* m_unsafeHeap;
    RefCount<CNetClientWorker> m_worker;
    CNetClientSettings m_settings;
    ClientStats m_stats;
    CFastList2<CReceivedMessage> m_receivedMessageList;
    // A CTcpLayer_C and a CUdpSocket_C.
    RefCount<IHasAsyncIo> m_ToServerTcp;
    RefCount<IHasAsyncIo> m_toServerUdpSocket;
    // The server's UDP address once the server UDP path knows it.
    AddrPort m_serverUdpAddr;
    // The networker's reactor, which the client's sockets join.
    IReactor* m_reactor;
    // 0 = no throttle period.
    int64_t m_sendThrottleStartTime;
};

} // namespace Netkit
