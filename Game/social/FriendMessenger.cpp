#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/manager/OndriUserData.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/social/Friend.h"
#include "Game/ui/triggers/ActionUI.h"

#include <string>

namespace Game {

void Friend::OnMessengerMessageResult(int kind, int code, const std::string& receiver) {
    lastMessengerResultKind = kind;
    lastMessengerResultCode = code;
    lastMessengerResultReceiver = receiver;
    if (code == 0) {
        return;
    }
    if (kind == 1) {
        Action::OpenUIFileById(434, false);
        return;
    }
    if (kind != 2) {
        return;
    }
    const uint32_t popup = code == -32 ? 437 : code == -31 ? 436 : code == -17 ? 435 : 438;
    Action::OpenUIFileById(popup, false);
    if (OndriUserData* entry = GameManager::GetInstance().FindOndriFriend(receiver.c_str())) {
        entry->messageBlocked = "true";
    }
    for (const int tab : {1, 2, 3}) {
        RefreshFriendListView(tab, 0);
    }
}

void Friend::SendMessengerFame(const GCPacketDataFriend* record) {
    if (record == nullptr) {
        return;
    }
    const int32_t state = record->GetRelationState();
    if ((state != 0 && state != 2) || (record->GetFlag() & 0x2u) == 0) {
        return;
    }
    const std::string account(record->GetName());
    NativeSendHeartToFriend(account.c_str(), GameManager::GetInstance().GetPlatformUser().nickname.c_str());
}

} // namespace Game
