#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/Guid.h"
#include "netkit/HostID.h"

namespace Netkit {

class CMessage;
class CReceivedMessage;
class CRemotePeer_C;

// A running attempt to reach one peer directly: first the server tells the peer socket's public address
// (server phase), then both sides punch towards each other (peer phase).
class CP2PConnectionTrialContext {
public:
    class StateBase {
    public:
        enum Kind : int32_t { Kind_ServerHolepunch = 0, Kind_PeerHolepunch = 1 };

        explicit StateBase(Kind kind);
        virtual ~StateBase() {}
        StateBase(const StateBase&) = delete;
        StateBase& operator=(const StateBase&) = delete;

        Kind m_kind;
        // 0: send at the next heartbeat.
        int64_t m_nextSendTime;
        int32_t m_turnCount;
        Guid m_tag;
    };

    class ServerHolepunchState : public StateBase {
    public:
        ServerHolepunchState() : StateBase(Kind_ServerHolepunch) {}
    };

    class PeerHolepunchState : public StateBase {
    public:
        // The shotgun port starts at the port of the peer's public address.
        explicit PeerHolepunchState(uint16_t shotgunPort);

        int32_t m_shotgunCountdown;
        uint16_t m_shotgunPort;
    };

    // Starts in the server phase.
    explicit CP2PConnectionTrialContext(CRemotePeer_C* owner);
    ~CP2PConnectionTrialContext();
    CP2PConnectionTrialContext(const CP2PConnectionTrialContext&) = delete;
    CP2PConnectionTrialContext& operator=(const CP2PConnectionTrialContext&) = delete;

    // Replaces the current state (taking ownership).
    void SetState(StateBase* state);
    StateBase* GetState() const { return m_state; }
    // One step of the trial; false once its lifetime has run out, or when the peer's socket or the
    // addresses it would punch towards are unusable (the peer then drops it).
    bool Heartbeat();
    // One hole punch (32) through the peer's socket.
    void SendPeerHolepunch(const AddrPort& destination, const Guid& magic);
    // One answer (33) to a hole punch that was aimed at abs and came from abr.
    void SendPeerHolepunchAck(const AddrPort& destination, const Guid& magic, const AddrPort& abs,
                              const AddrPort& abr);
    // The server's answer (18) to the server-phase punch: reported to the server once over TCP.
    void ProcessMessage_PeerUdp_ServerHolepunchAck(const CReceivedMessage& received, const Guid& tag,
                                                   const AddrPort& addrAtServer, HostID peerHostID);
    bool IsPeerPhase() const {
        return m_state != nullptr && m_state->m_kind == StateBase::Kind_PeerHolepunch;
    }

    CRemotePeer_C* m_owner;
    int64_t m_startTime;

private:
    // Into the peer socket's last queue, past the secure layer.
    void SendThroughPeerSocket(HostID destination, const AddrPort& address, const CMessage& message);

    StateBase* m_state;
};

} // namespace Netkit
