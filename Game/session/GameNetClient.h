#pragma once

#include <cstdint>
#include <vector>

#include "Game/session/GCPacketSequence.h"

class GPPacketBase;

// The game-server connection's send path. Until the networking kit's client is attached, the bytes of
// each sent packet wait in an outbox, in order.
class GameNetClient {
public:
    // The connection's login progress.
    enum LoginState : uint32_t {
        None = 0,
        DetectDisconnect = 1,
        TryConnect = 2,
        Connecting = 3,
        AuthLoginReq = 4,
        WaitAuthLoginAck = 5,
        EnterGameServerReq = 6,
        WaitEnterGameServerAck = 7,
    };

    // The game's one game-server connection.
    static GameNetClient& GetInstance();
    // Tests only: back to the constructed state (see tests/support/ResetProcessState).
    static void ResetInstance();

    uint32_t GetLoginState() const { return m_loginState; }
    void SetLoginState(uint32_t state) { m_loginState = state; }

    // Sends one game packet of `length` bytes: refuses a null packet and a length outside 6..8192 (a
    // packet is at least its header; the sequence is written at offset 4). Stamps the connection's
    // sequence into the packet's header and hands the bytes on. Answers 1 when handed on, else 0.
    int SendPacket(GPPacketBase* packet, int length);

    // The packets sent since the last call, oldest first.
    std::vector<std::vector<uint8_t>> TakeSentPackets();

private:
    uint32_t m_loginState = None;
    GCPacketSequence m_sequence;
    std::vector<std::vector<uint8_t>> m_outbox;
};
