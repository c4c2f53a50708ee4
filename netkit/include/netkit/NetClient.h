#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/ClientStats.h"
#include "netkit/DisconnectArgs.h"
#include "netkit/ErrorInfo.h"
#include "netkit/HostID.h"
#include "netkit/HostIDArray.h"
#include "netkit/KitString.h"
#include "netkit/NetConnectionParam.h"
#include "netkit/RefCount.h"
#include "netkit/RmiHost.h"

namespace Netkit {

class CNetPeerInfo;
class CriticalSection;
class CHlaEntityManagerBase_C;
class IHlaDelegate_C;
class INetClientEvent;
struct ReliableUdpHostStats;
struct SendContext;

// Out-parameter of GetServerConnectionState.
struct ServerConnectionInfo {
    // The server UDP path is in use.
    bool m_serverUdpHolepunched = false;
};

// Optional result of FrameMove.
struct FrameMoveCounts {
    // User messages plus remote calls handled by application stubs.
    int32_t m_messageCount = 0;
    // Event calls plus unhandled-remote-call notifications.
    int32_t m_eventCount = 0;
};

// Out-parameter of GetStatusSnapshot.
struct ClientStatusSnapshot {
    bool m_noConnectionWorker = true;
    bool m_networkerThreadExited = false;
    int32_t m_connectCallCount = 0;
    int32_t m_disconnectCallCount = 0;
    int32_t m_serverConnectionState = 0;
    int32_t m_finalUserWorkItemCount = 0;
    int64_t m_lastTcpReceiveTime = 0;
    int64_t m_currentTime = 0;
    int32_t m_remotePeerCount = 0;
    // 0 once the thread has exited.
    int64_t m_networkerThreadId = 0;
};

// Out-parameter of GetSocketInfo; -1 for a socket that does not exist.
struct SocketInfo {
    int32_t m_tcpSocket = -1;
    int32_t m_udpSocket = -1;
};

// Entity replication as the client offers it.
class IHlaHost_C {
public:
    virtual ~IHlaHost_C() {}
    // Registers the maker of a span of entity classes, before Connect. Throws "HlaSetDelegate must be
    // called prior to using any HLA feature!" before the first HlaSetDelegate.
    virtual void HlaAttachEntityTypes(CHlaEntityManagerBase_C* manager) = 0;
    // Makes the entity-replication host on first use and sets its delegate.
    virtual void HlaSetDelegate(IHlaDelegate_C* delegate) = 0;
    // Throws "HlaSetDelegate must be called prior to using any HLA feature!" before the first
    // HlaSetDelegate, and "HlaSetDelegate must be called prior to any HLA commands!" while the delegate
    // is null.
    virtual void HlaFrameMove() = 0;
};

// Everything the application sees of a kit client: one per server connection. Events and received
// messages reach the application only inside FrameMove, on the thread that calls it. Operations that
// name a host the client does not know answer false, -1, an unassigned address, an empty array or error
// type 45; none of them throws for that.
class CNetClient : public IRmiHost, public IHlaHost_C {
public:
    // The caller owns the result and deletes it through this interface.
    static CNetClient* Create();

    ~CNetClient() override {}

    // Every destination resolved: a P2P group becomes its members, duplicates go, and an id the client
    // does not know becomes 0.
    virtual void ExpandHostIDs(const HostID* sendTo, int count, HostIDArray& out) = 0;
    // The lock shared by every client of the process and the networker thread.
    virtual CriticalSection& GetCriticalSection() = 0;
    // Every refusal is a thrown Netkit::Exception; the result is the implementation's (true).
    virtual bool Connect(const CNetConnectionParam& param) = 0;
    virtual bool Connect(const CNetConnectionParam& param, RefCount<ErrorInfo>& outError) = 0;
    // Returns when the connection has ended and cleanup has run.
    virtual void Disconnect() = 0;
    virtual void Disconnect(const DisconnectArgs& args) = 0;
    virtual StringW GetReservedText17() = 0;
    // Delivers queued events and messages on the calling thread.
    virtual void FrameMove(FrameMoveCounts* counts = nullptr) = 0;
    virtual void GetGroupMembers(HostID groupHostID, HostIDArray& output) = 0;
    virtual int64_t GetServerTimeViaPeerMs(HostID peerHostID) = 0;
    virtual StringW GetReservedText21() = 0;
    virtual void GetJoinedP2PGroups(HostIDArray& output) = 0;
    virtual void GetStats(ClientStats& stats) = 0;
    virtual int64_t GetP2PServerTimeMs(HostID groupHostID) = 0;
    virtual AddrPort GetPeerUdpLocalAddr(HostID peerHostID) = 0;
    // The peer's socket address, send address and receive address; true when all three are unicast.
    virtual bool GetPeerUdpAddresses(HostID peerHostID, AddrPort& localAddr, AddrPort& sendAddr,
                                     AddrPort& recvAddr) = 0;
    virtual AddrPort GetServerAddr() = 0;
    virtual bool GetPeerInfo(HostID peerHostID, CNetPeerInfo& info) = 0;
    virtual bool SetHostUserPointer(HostID hostID, void* pointer) = 0;
    virtual int64_t GetServerTimeMs() = 0;
    virtual int64_t GetServerTimeDiffMs() = 0;
    virtual ConnectionState GetServerConnectionState(ServerConnectionInfo& info) = 0;
    virtual void GetStatusSnapshot(ClientStatusSnapshot& snapshot) = 0;
    // Refused with a thrown exception once a connection worker exists; null is accepted.
    virtual void SetEventSink(INetClientEvent* sink) = 0;
    // Pings in ms of the server (1), a peer, or the average over a group's members; -1 for an unknown
    // group. The error type out-parameter, when given, is 35 for a value never measured.
    virtual int32_t GetUnreliablePingMs(HostID remote, ErrorCode* error = nullptr) = 0;
    virtual int32_t GetReliablePingMs(HostID remote, ErrorCode* error = nullptr) = 0;
    virtual int32_t GetSmoothedUnreliablePingMs(HostID remote, ErrorCode* error = nullptr) = 0;
    virtual int32_t GetSmoothedReliablePingMs(HostID remote, ErrorCode* error = nullptr) = 0;
    // As GetPeerUdpAddresses; an open peer socket is closed and the peer falls back to the relay (31).
    virtual bool InvalidatePeerUdp(HostID peerHostID, AddrPort& localAddr, AddrPort& sendAddr,
                                   AddrPort& recvAddr) = 0;
    virtual bool RequestPeerUdpRestore(HostID peerHostID) = 0;
    // 1: every peer falls back to relay; 2: the server UDP path is given up; 3: every UDP socket closes.
    virtual void SimulateNetworkFailure(int32_t kind) = 0;
    // Throws "Invalid parameter!" below 1.
    virtual void SetIntervalDivisor(int64_t divisor) = 0;
    virtual void SetUdpLossSimulationPercent(int32_t percent) = 0;
    virtual bool GetPeerReliableUdpStats(HostID peerHostID, ReliableUdpHostStats& stats) = 0;
    // Only while connected: whether the server sees the server UDP socket at another address.
    virtual bool IsBehindNat(bool& behindNat) = 0;
    virtual uint32_t GetKitVersion() = 0;
    virtual int32_t GetMessageMaxLength() = 0;
    virtual AddrPort GetAddressSeenByServer() = 0;
    virtual void Reserved49() = 0;
    virtual bool GetSocketInfo(HostID remote, SocketInfo& info) = 0;
    virtual void SetApplicationValue(double value) = 0;
    virtual bool SendUserMessage(const HostID* remotes, int remoteCount, const SendContext& context,
                                 const uint8_t* payload, int length) = 0;
    // The silence after which the connection counts as lost; Connect resets it.
    virtual void SetDefaultTimeoutTime(int32_t timeoutMs) = 0;
    virtual AddrPort GetLocalTcpAddr() = 0;
    virtual AddrPort GetLocalUdpAddr() = 0;
    virtual StringW GetReservedText56() = 0;
    virtual void GetStatusBytes(uint8_t bytes[3]) = 0;
    // 0, or 45 for host 1 or a peer the client does not know.
    virtual ErrorCode SetPeerForceRelay(HostID peerHostID, bool forceRelay) = 0;
    virtual ErrorCode GetUdpLossPercent(HostID remote, int32_t& percent) = 0;
};

} // namespace Netkit
