#include "Game/session/ChatNetClient.h"

#include <utility>

#include "engine/core/RebuildInPlace.h"

#include "Game/protocol/connection/GPPacket220.h"
#include "Game/protocol/connection/GPPacket223.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "platform/log/Log.h"

namespace {

// The last field of both enter requests.
constexpr uint32_t kChatEnterValue = 2;
constexpr uint32_t kRoomEntered = 2;

} // namespace

ChatNetClient& ChatNetClient::GetInstance() {
    static ChatNetClient instance;
    return instance;
}

void ChatNetClient::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

int ChatNetClient::Send(GPPacketBase* packet, int length) {
    if (packet == nullptr) {
        return 0;
    }
    if (!HasClient()) {
        if (length < GPPacketBase::kHeaderSize || length > GPPacketBase::kMaxPacketSize) {
            Platform::Log(Platform::LogLevel::Warning, "Chat", "chat packet refused: length %d", length);
            return 0;
        }
        packet->SetSequence(m_sequence.Next());
        const uint8_t* bytes = packet->GetBytes();
        m_outbox.emplace_back(bytes, bytes + length);
        return 1;
    }
    const GCClientManager& clients = GCClientManager::GetInstance();
    const uint16_t sequence = m_sequence.Next();
    if (length < 1 || length > kMaxPacketLength || clients.IsDuplicateLoginBlocked() ||
        !clients.IsNetworkEnabled()) {
        return 0;
    }
    return NetClientWrapper::Send(static_cast<int>(clients.GetChatSendMode()), packet, length, sequence) ? 1
                                                                                                         : 0;
}

std::vector<std::vector<uint8_t>> ChatNetClient::TakeSentPackets() {
    return std::exchange(m_outbox, {});
}

bool ChatNetClient::IsEntered() const {
    const GCNetworkEventSink* sink = GetEventSink();
    return sink != nullptr && sink->GetEnterState() == kRoomEntered;
}

bool ChatNetClient::SendHeartbeat() {
    GPPacket10 packet;
    return Send(&packet, packet.GetSize()) != 0;
}

bool ChatNetClient::SendRequest220(uint32_t appVersion, const char* accountId, uint64_t accountSerial,
                                   uint32_t channelGroup) {
    GPPacket220 packet;
    if (packet.Set(appVersion, accountId, accountSerial, channelGroup, kChatEnterValue) == 0) {
        return false;
    }
    return Send(&packet, packet.GetSize()) != 0;
}

bool ChatNetClient::SendRequest223(uint32_t appVersion, const char* accountId, uint64_t accountSerial,
                                   uint32_t guildIndex) {
    GPPacket223 packet;
    if (packet.Set(appVersion, accountId, accountSerial, guildIndex, kChatEnterValue) == 0) {
        return false;
    }
    return Send(&packet, packet.GetSize()) != 0;
}
