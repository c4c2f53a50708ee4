#include "Game/session/ChatNetClient.h"

#include <utility>

#include "Game/protocol/core/GPPacketBase.h"
#include "platform/log/Log.h"

int ChatNetClient::Send(GPPacketBase* packet, int length) {
    if (packet == nullptr || length < GPPacketBase::kHeaderSize || length > GPPacketBase::kMaxPacketSize) {
        Platform::Log(Platform::LogLevel::Warning, "Chat", "chat packet refused: length %d", length);
        return 0;
    }
    packet->SetSequence(m_sequence.Next());
    const uint8_t* bytes = packet->GetBytes();
    m_outbox.emplace_back(bytes, bytes + length);
    return 1;
}

std::vector<std::vector<uint8_t>> ChatNetClient::TakeSentPackets() {
    return std::exchange(m_outbox, {});
}
