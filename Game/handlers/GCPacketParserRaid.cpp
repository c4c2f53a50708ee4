#include <cstring>
#include <span>

#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/raid/GPPacket3425.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"

namespace {

constexpr size_t kRaidByteCount = 9;

} // namespace

bool GCPacketParser::OnPacket3425(const GPPacketView& packet) {
    const GPPacket3425* p = packet.As<GPPacket3425>();
    if (p == nullptr) {
        return false;
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        // Nine bytes; a shorter rest is padded with zeros rather than read past.
        uint8_t bytes[kRaidByteCount] = {};
        const std::span<const uint8_t> rest = p->GetItemMakingSlots();
        if (!rest.empty()) {
            std::memcpy(bytes, rest.data(), rest.size() < sizeof bytes ? rest.size() : sizeof bytes);
        }
        user->SetItemMakingSlots(bytes);
    }
    return true;
}

bool GCPacketParser::OnPacket3431(const GPPacketView& packet) {
    if (packet.IsValid()) {
        GameNetClient::GetInstance().ClearSavedRequest();
    }
    return false;
}
