#pragma once

#include <cstdint>

#include "netkit/NetClientEvent.h"

// The game's event sink of one kit client: keeps the connection flags the upkeep reads, logs the kit's
// reports and turns every received user message into an entry of the packet parser's received queue. The
// kit calls it only inside the wrapper's FrameMove, on the game's thread.
class GCNetworkEventSink : public Netkit::INetClientEvent {
public:
    // Client kinds: which connection's send mode applies to received messages.
    static constexpr uint32_t kGameServerClient = 2;
    static constexpr uint32_t kChatClient = 3;

    GCNetworkEventSink() = default;
    ~GCNetworkEventSink() override = default;

    void OnError(Netkit::ErrorInfo* info) override;
    void OnWarning(Netkit::ErrorInfo* info) override;
    void OnInformation(Netkit::ErrorInfo* info) override;
    void OnException(const Netkit::Exception& exception) override;
    void OnReceiveMessage(Netkit::HostID sender, Netkit::SendContext& context, const unsigned char* payload,
                          int length) override;
    void OnConnectComplete(Netkit::ErrorInfo* result, const Netkit::ByteArray& reply) override;
    void OnServerDisconnected(Netkit::ErrorInfo* info) override;
    void OnP2PMemberLeft(Netkit::HostID member, Netkit::HostID group, int count) override;
    void OnChangeP2PRelayState(Netkit::HostID remote, Netkit::ErrorCode reason) override;
    void OnChangeServerUdpState(Netkit::ErrorCode reason) override;

    // Clears the flags, the enter state and the reconnect time. Losing either connection while a game
    // request awaits its answer starts the game server's reconnect, unless a duplicate login blocked it.
    void ResetConnection();

    bool IsConnecting() const { return m_connecting != 0; }
    bool IsConnected() const { return m_connected != 0; }
    void SetConnecting(bool connecting) { m_connecting = connecting ? 1 : 0; }
    uint32_t GetClientKind() const { return m_clientKind; }
    void SetClientKind(uint32_t kind) { m_clientKind = kind; }
    // The chat room's enter state: 0 none, 1 requested, 2 entered.
    uint32_t GetEnterState() const { return m_enterState; }
    void SetEnterState(uint32_t state) { m_enterState = state; }
    // Frame-clock ms before which the chat upkeep does not connect again; 0 = at once.
    uint32_t GetReconnectTimeMs() const { return m_reconnectTimeMs; }
    void SetReconnectTimeMs(uint32_t ms) { m_reconnectTimeMs = ms; }

private:
    uint32_t m_clientKind = 0;
    uint8_t m_connecting = 0;
    uint8_t m_connected = 0;
    uint32_t m_enterState = 0;
    uint32_t m_reconnectTimeMs = 0;
};
