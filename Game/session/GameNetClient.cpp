#include "Game/session/GameNetClient.h"

#include <algorithm>
#include <cstring>

#include "engine/core/RebuildInPlace.h"

#include "Game/data/rules/GPGameUtil.h"
#include "Game/protocol/core/GPPacketBase.h"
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
    GCClientManager& clients = GCClientManager::GetInstance();
    // The counter moves on every attempt, refused ones included.
    const uint16_t sequence = m_sequence.Next();
    if (length < 1 || length > kMaxPacketLength || clients.IsDuplicateLoginBlocked() ||
        !clients.IsNetworkEnabled()) {
        return 0;
    }
    const uint16_t id = length >= GPPacketBase::kHeaderSize ? packet->GetPacketID() : 0;
    // Stamped here too, so that a copy retained while unconnected carries its sequence. The copy is taken
    // before the send: mode 1 scrambles the packet in place, and a resend must scramble it only once.
    packet->SetSequence(sequence);
    UpdateSavedRequest(packet, length);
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
    return sent ? 1 : 0;
}

bool GameNetClient::ResendSavedRequest() {
    if (m_savedLength < 1) {
        return false;
    }
    // Sent from a copy: the send path stamps, may scramble, and stores the retained copy again.
    std::memcpy(m_resendBuffer.data(), m_saved.data(), m_savedLength);
    return SendPacket(reinterpret_cast<GPPacketBase*>(m_resendBuffer.data()),
                      static_cast<int>(m_savedLength)) != 0;
}

void GameNetClient::UpdateSavedRequest(const GPPacketBase* packet, int length) {
    const uint16_t id = length >= GPPacketBase::kHeaderSize ? packet->GetPacketID() : 0;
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
