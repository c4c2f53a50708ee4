#include "Game/session/GameNetClient.h"

#include <utility>

#include "engine/core/RebuildInPlace.h"

#include "Game/protocol/core/GPPacketBase.h"
#include "platform/log/Log.h"

GameNetClient& GameNetClient::GetInstance() {
    static GameNetClient instance;
    return instance;
}

void GameNetClient::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

int GameNetClient::SendPacket(GPPacketBase* packet, int length) {
    if (packet == nullptr || length < GPPacketBase::kHeaderSize || length > GPPacketBase::kMaxPacketSize) {
        Platform::Log(Platform::LogLevel::Warning, "Net", "game packet refused: length %d", length);
        return 0;
    }
    packet->SetSequence(m_sequence.Next());
    const uint8_t* bytes = packet->GetBytes();
    m_outbox.emplace_back(bytes, bytes + length);
    return 1;
}

std::vector<std::vector<uint8_t>> GameNetClient::TakeSentPackets() {
    return std::exchange(m_outbox, {});
}
