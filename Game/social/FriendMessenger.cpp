/*
 * Sends a heart through the native messenger bridge once the record's relation state and messenger
 * flag allow it; a record that does not qualify is dropped without telling the caller.
 */
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/OndriUserData.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/social/Friend.h"

#include <string>

namespace Game {

void Friend::SendMessengerFame(const GCPacketDataFriend* record) {
    if (record == nullptr) {
        return;
    }
    const int32_t state = record->GetRelationState();
    if ((state != 0 && state != 2) || (record->GetMessengerFlags() & 0x2u) == 0) {
        return;
    }
    // The local string keeps the account text alive until the native call returns.
    const std::string account(record->GetName());
    NativeSendHeartToFriend(account.c_str(), GameManager::GetInstance().GetPlatformUser().nickname.c_str());
}

} // namespace Game
