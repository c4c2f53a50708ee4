#include "Game/social/Friend.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/protocol/login/GPPacket2990.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"

namespace Game {

bool Friend::SendRequest2990() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return false;
    }
    GPPacket2990 packet;
    packet.Set(user->GetOptionFlags());
    const bool sent = GameNetClient::GetInstance().SendPacket(&packet, packet.GetSize()) != 0;
    // Refused (not logged in, blocked): the server would keep the old bits; the next player data answer
    // sends them again.
    m_resend2990 = !sent;
    return sent;
}

} // namespace Game
