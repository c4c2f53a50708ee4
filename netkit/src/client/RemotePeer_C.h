#pragma once

#include <cstdint>

#include "client/P2PGroupMember.h"
#include "client/RemotePeerReliableUdp.h"
#include "client/SendDest.h"
#include "netkit/AddrPort.h"
#include "netkit/ErrorInfo.h"
#include "netkit/Guid.h"
#include "netkit/HostID.h"
#include "netkit/RefCount.h"
#include "transport/CryptoSessionKey.h"
#include "transport/FastMap2.h"
#include "transport/HasAsyncIo.h"
#include "transport/UdpPacketFragBoardDg.h"

namespace Netkit {

class CNetClientImpl;
class CNetPeerInfo;
class CP2PConnectionTrialContext;
class CSendFragRefs;
class CUdpSocket_C;
struct SendParams;

// The client's record of another client that shares a P2P group with it: a send destination with its own
// UDP socket, reliable-UDP stream, session keys and hole-punch trial. It starts relayed. Everything runs
// under the client lock; the record has no lock of its own.
class CRemotePeer_C : public ISendDest, public IP2PGroupMember, public IUdpPacketFragBoardDg {
public:
    explicit CRemotePeer_C(CNetClientImpl* owner);
    // Closes the peer's socket if it is still open, rather than leaving it to the reactor.
    ~CRemotePeer_C() override;
    CRemotePeer_C(const CRemotePeer_C&) = delete;
    CRemotePeer_C& operator=(const CRemotePeer_C&) = delete;

    // The start values; also run when the server re-adds a recycled peer.
    void InitObject(CNetClientImpl* owner);
    // true: relayed (marking the change when it was direct); false: direct from now.
    void SetRelayedP2P(bool relayed);
    // Gives up the direct path: server notice (when asked), the relay-state event (not for reason 29),
    // and one later re-trial.
    void FallbackP2PToRelay(bool notifyServer, ErrorCode reason);
    // The same at a given kit time (the periodic work passes its own).
    void FallbackP2PToRelay(bool notifyServer, ErrorCode reason, int64_t now);
    // The periodic work, for every peer not marked for collection.
    void Heartbeat(int64_t now);
    // A new hole-punch trial replaces any running one.
    void StartConnectionTrial();
    // Over the peer's socket to m_P2PSendAddr; the peer must have a socket.
    void SendWithSplitter_Copy(const CSendFragRefs& fragments, const SendParams& params);
    // The socket of a group join: the client's spare socket on that local port, else a new one bound to
    // the TCP connection's local IPv4 address and the port. False when neither works.
    bool CreateUdpSocketForGroupJoin(uint16_t port);
    // Drops the current socket (it stays with whoever else holds it).
    void DropUdpSocket();
    CUdpSocket_C* Get_ToPeerUdpSocket() const;
    // Marks the peer as in use by the application: it then wants a direct path, unless forced to relay.
    void MarkInUse();
    void GetPeerInfo(CNetPeerInfo& info) const;
    // What the peer's socket currently measures arriving from m_P2PSendAddr (bytes/s); 0 without a socket.
    uint32_t GetRecentReceiveSpeed() const;
    // Whether the peer's internal and public IPv4 addresses differ.
    bool IsBehindNat() const;

    // ISendDest and IP2PGroupMember.
    CRemotePeer_C* GetRemotePeer() override { return this; }
    HostID GetHostID() override { return m_HostID; }
    int64_t GetClockOffsetMs() override { return m_peerClockOffsetMs; }
    // IUdpPacketFragBoardDg.
    void RequestReceiveSpeedAtReceiverSide_NoRelay(const AddrPort& destination) override;
    int32_t GetSendSpeedCheckThreshold() override;

    RefCount<IHasAsyncIo> m_udpSocket;
    bool m_forceRelay;
    bool m_restoreUdpSocket;
    bool m_directP2PWanted;
    bool m_directP2PRequested;
    bool m_newUdpSocketRequested;
    bool m_recycleDecided;
    bool m_directP2PEnabled;
    RefCount<CP2PConnectionTrialContext> m_p2pConnectionTrialContext;
    Guid m_magicNumber;
    uint32_t m_directSendCount;
    uint32_t m_peerReportedReceiveCount;
    uint32_t m_unreliableReceiveCount;
    int32_t m_directPingMs;
    int32_t m_reliablePingMs;
    uint32_t m_receiveSpeed;
    int32_t m_serverPingOfPeerMs;
    int32_t m_peerServerUdpLoss;
    int64_t m_directP2PRequestTime;
    int64_t m_lastUdpReceiveTime;
    uint32_t m_udpReceiveCount;
    int64_t m_lastUdpReceiveIntervalMs;
    int64_t m_nextReliablePingTime;
    int64_t m_nextUnreliablePingTime;
    int64_t m_peerClockOffsetMs;
    int32_t m_recentUnreliablePingMs;
    int32_t m_recentReliablePingMs;
    bool m_unreliablePingMeasured;
    bool m_reliablePingMeasured;
    double m_peerApplicationValue;
    CCryptoSessionKey m_p2pSessionKey;
    uint16_t m_encryptCount;
    uint16_t m_decryptCount;
    HostID m_HostID;
    AddrPort m_UdpAddrFromServer;
    AddrPort m_UdpAddrInternal;
    AddrPort m_P2PSendAddr;
    AddrPort m_P2PRecvAddr;
    CFastMap2<HostID, char> m_joinedP2PGroups;
    bool m_relayed;
    int64_t m_directSince;
    bool m_relayStateChanged;
    int32_t m_retrialCount;
    int64_t m_nextRetrialTime;
    int64_t m_lastSendQueueCheckTime;
    int64_t m_sendQueueOverSince;
    CRemotePeerReliableUdp m_ToPeerReliableUdp;
    int64_t m_lastReliableUdpStepTime;
    int64_t m_lastPeerPingRequestTime;
    CNetClientImpl* m_owner;
    void* m_hostUserPointer;
    // Member-leave events naming this peer that the application has not been given yet.
    uint32_t m_undeliveredLeaveEventCount;
    bool m_garbaged;

private:
    // Heartbeat step 2: the direct-path request, the socket restore and the socket the server asked for.
    void HeartbeatDirectPathSetUp(int64_t now);
    void RestoreUdpSocketOnRequest();
    void CreateUdpSocketOnRequest();
    void SendDiagnosticForFallback(ErrorCode reason, int64_t now);
    // Heartbeat step 7.
    void CheckSendQueue(int64_t now);
};

} // namespace Netkit
