#pragma once

#include <cstdint>
#include <vector>

#include "Game/session/GCPacketSequence.h"

class GPPacketBase;

// The chat connection's send path, with a sequence counter of its own. Until the networking kit's client is
// attached, the bytes of each sent packet wait in an outbox, in order.
class ChatNetClient {
public:
    // As GameNetClient::SendPacket: lengths outside 6..8192 and a null packet are refused (0).
    int Send(GPPacketBase* packet, int length);

    std::vector<std::vector<uint8_t>> TakeSentPackets();

private:
    GCPacketSequence m_sequence;
    std::vector<std::vector<uint8_t>> m_outbox;
};
