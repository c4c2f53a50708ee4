#include "Game/session/GameNetClient.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/RebuildInPlace.h"

#include "Game/data/rules/GPGameUtil.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/protocol/login/GPPacket2800.h"
#include "Game/protocol/siege/GPSiegeHeaderPackets.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/session/GCClientManager.h"
#include "platform/log/Log.h"

namespace {

constexpr uint16_t kGameKeepAlive = 10;
// Sent unconnected, this one does not count as a lost connection either.
constexpr uint16_t kGameUnconnectedQuietPacket = 3414;
// Ids below this never touch the retained copy.
constexpr uint16_t kGameFirstRetainableId = 201;

// Requests kept for sending again after a reconnect.
constexpr uint16_t kGameRetainedIds[] = {290,  340,  380,  1347, 1353, 1375, 2020, 2100, 2103, 2110,
                                         2120, 2130, 2160, 2170, 2180, 2200, 2806, 3090, 3160, 3163,
                                         3166, 3172, 3175, 3411, 3419, 3422, 3426, 3429};
// Requests whose sending leaves an earlier retained copy in place.
constexpr uint16_t kGameKeepIds[] = {1335, 2050, 2503, 2830, 2900, 3400};

template <size_t N> bool GameNetContains(const uint16_t (&ids)[N], uint16_t id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

} // namespace

GameNetClient& GameNetClient::GetInstance() {
    static GameNetClient instance;
    return instance;
}

void GameNetClient::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

int GameNetClient::SendPacket(GPPacketBase* packet, int length) {
    if (packet == nullptr) {
        return 0;
    }
    if (!HasClient()) {
        if (length < GPPacketBase::kHeaderSize || length > GPPacketBase::kMaxPacketSize) {
            Platform::Log(Platform::LogLevel::Warning, "Net", "game packet refused: length %d", length);
            return 0;
        }
        packet->SetSequence(m_sequence.Next());
        const uint8_t* bytes = packet->GetBytes();
        m_outbox.emplace_back(bytes, bytes + length);
        return 1;
    }

    GCClientManager& clients = GCClientManager::GetInstance();
    const uint16_t sequence = m_sequence.Next();
    if (length < 1 || length > kMaxPacketLength || clients.IsDuplicateLoginBlocked() ||
        !clients.IsNetworkEnabled()) {
        return 0;
    }
    // Stamped here too, so that a copy retained while unconnected carries its sequence.
    packet->SetSequence(sequence);
    const uint16_t id = packet->GetPacketID();
    bool sent = false;
    if (IsConnected()) {
        if (GPGameUtil::IsPendingRequestPacket(packet) != 0) {
            clients.SetPendingRequest(true, id);
            clients.SetPendingSinceMs(clients.GetTimeMs());
        }
        sent = Send(static_cast<int>(clients.GetGameSendMode()), packet, length, sequence);
        if (!sent && id != kGameKeepAlive) {
            m_loginState = DetectDisconnect;
        }
    } else if (id != kGameKeepAlive && id != kGameUnconnectedQuietPacket) {
        m_loginState = DetectDisconnect;
    }
    UpdateSavedRequest(packet, length);
    return sent ? 1 : 0;
}

void GameNetClient::UpdateSavedRequest(const GPPacketBase* packet, int length) {
    const uint16_t id = packet->GetPacketID();
    if (id < kGameFirstRetainableId || GameNetContains(kGameKeepIds, id)) {
        return;
    }
    if (GameNetContains(kGameRetainedIds, id)) {
        std::memcpy(m_saved.data(), packet->GetBytes(), static_cast<size_t>(length));
        m_savedLength = static_cast<uint32_t>(length);
        return;
    }
    ClearSavedRequest();
}

void GameNetClient::ClearSavedRequest() {
    m_savedLength = 0;
    std::fill(m_saved.begin(), m_saved.end(), 0);
}

std::vector<std::vector<uint8_t>> GameNetClient::TakeSentPackets() {
    return std::exchange(m_outbox, {});
}

bool GameNetClient::SendHeartbeat() {
    GPPacket10 packet;
    return SendPacket(&packet, packet.GetSize()) != 0;
}

bool GameNetClient::SendRequest2800(uint32_t argument) {
    GPPacket2800 packet;
    packet.Set(argument);
    return SendPacket(&packet, packet.GetSize()) != 0;
}

bool GameNetClient::SendRequest3023() {
    GPPacket3023 packet;
    return SendPacket(&packet, packet.GetSize()) != 0;
}

bool GameNetClient::PostLocalPacket3558() {
    GPPacket3558 packet;
    return GCPacketParser::GetInstance().PushPacket(packet.GetBytes(), packet.GetSize());
}
