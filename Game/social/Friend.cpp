/*
 * Finds friend records, keeps the friend list views current and applies the results of
 * invitations, messages, searches and accepted requests. Records live in FriendRecordStore, while
 * GameManager holds the platform friends and the user's messenger settings. Result handlers change
 * this data first and refresh the affected tabs afterwards, so that the lists are redrawn from the
 * new state. Views and popup controls are looked up by name at each use, and one that is absent is
 * skipped.
 */
#include "Game/social/Friend.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/QuenmarID.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/UIFriendScrollView.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <string>
#include <string_view>

namespace Game {

namespace {

// Option bit the player's messenger block turns off.
constexpr uint8_t kFriendMessengerOptionBit = 0x04;
// Messenger flag bit: a fame message may go to the friend through the messenger.
constexpr uint8_t kFriendMessengerFameBit = 0x02;
constexpr uint32_t kFriendFriendPopupId = 431;
constexpr uint32_t kFriendPlayerPopupId = 432;
constexpr uint32_t kFriendAcceptedPopupId = 433;
constexpr uint32_t kFriendFameMessagePopupId = 434;

// Maps a filter number to the relation states it lets through. Filter 1 takes states 0 and 2,
// filter 3 takes 0 to 2, and filters 2 and 4 take a single state each. A state outside 0 to 3
// passes no filter.
bool FriendFilterAccepts(int filter, int32_t relation) {
    switch (filter) {
    case 0:
        // Any record, whatever its state.
        return relation >= 0 && relation <= 3;
    case 1:
        return relation == 0 || relation == 2;
    case 2:
        return relation == 1;
    case 3:
        return relation >= 0 && relation <= 2;
    case 4:
        return relation == 3;
    default:
        return false;
    }
}

// Cuts a field at its first zero byte so that padding does not spoil comparisons. Without one,
// find returns npos and substr keeps the whole text.
std::string FriendFieldText(std::string_view text) {
    return std::string(text.substr(0, text.find('\0')));
}

// The block state is stored as text, not as a bool. Null is accepted because callers pass lookup
// results directly.
void FriendMarkBlocked(OndriUserData* entry) {
    if (entry != nullptr) {
        entry->messageBlocked = "true";
    }
}

// Null when the node's view is of another type, so callers need just one test.
UIFriendScrollView* FriendListView(const Engine::PointerTo<UIView>& view) {
    return dynamic_cast<UIFriendScrollView*>(view.Get());
}

Engine::PointerTo<UINode> FriendFindIn(const Engine::PointerTo<UINode>& root, const char* name) {
    return root ? root->FindNode(name, false) : Engine::PointerTo<UINode>();
}

} // namespace

// Walks the store and answers the first record whose nickname, state and, if asked for, platform
// friendship all fit. The pointer refers to the record inside the store, so it must not be used
// after that record is removed.
GCPacketDataFriend* Friend::FindFriend(const char* name, int filter, bool requirePlatformFriend) const {
    if (name == nullptr || filter < 0 || filter > 4) {
        return nullptr;
    }
    const std::string_view wanted(name);
    GameManager& manager = GameManager::GetInstance();
    for (auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        if (FriendFieldText(record.GetNickname()) != wanted) {
            continue;
        }
        const int32_t state = record.GetRelationState();
        if (!FriendFilterAccepts(filter, state)) {
            continue;
        }
        // The platform friend requirement applies to states 0 and 2 only; records in states 1 and
        // 3 are accepted without it.
        if (state == 1 || state == 3 || !requirePlatformFriend) {
            return &record;
        }
        const std::string id = FriendFieldText(record.GetUserID());
        // A record that fails here does not end the search: another one with the same nickname may
        // still fit.
        if (manager.FindPlatformFriend(id.c_str()) != nullptr) {
            return &record;
        }
    }
    return nullptr;
}

// Looks in the village scene first and falls back to GameManager's node search. An unknown tab has
// an empty node name and gives an empty handle.
Engine::PointerTo<UIView> Friend::FindFriendListView(int tab) {
    const std::string name = UIFriendScrollView::GetTabNodeName(tab);
    if (name.empty()) {
        return {};
    }
    if (BaseGamePlay* village = PlayModuleManager::GetInstance().GetVillagePlay().Get()) {
        const Engine::PointerTo<Scene>& scene = village->GetScene();
        if (UINode* root = scene ? scene->GetUIRoot().Get() : nullptr) {
            const Engine::PointerTo<UINode> node = root->FindNode(name, false);
            // A node without a view does not count as found, so the wider search below still runs.
            if (node && node->GetView()) {
                return node->GetView();
            }
        }
    }
    const Engine::PointerTo<UINode> node = GameManager::GetInstance().FindUINode(name);
    return node ? node->GetView() : Engine::PointerTo<UIView>();
}

void Friend::RefreshFriendListView(int tab, int flag) {
    // A tab whose list view cannot be found is left alone, so handlers may refresh tabs without
    // checking first.
    if (UIFriendScrollView* view = FriendListView(FindFriendListView(tab))) {
        view->Refresh(flag != 0);
    }
}

void Friend::SetFriendListSort(int tab, int kind, bool descending) {
    if (tab < 1 || tab > kFriendListTabs) {
        return;
    }
    const Engine::PointerTo<UIView> found = FindFriendListView(tab);
    UIFriendScrollView* view = FriendListView(found);
    if (view == nullptr) {
        return;
    }
    // Mode and direction are stored on the view before the refresh, which is asked for with its
    // flag set.
    view->sortMode = kind;
    view->sortDescending = descending ? 1 : 0;
    RefreshFriendListView(tab, 1);
}

// Carries the platform user's messenger block over to the local user's option flags and tells the
// server when they change.
void Friend::ApplyMessageBlocked() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // Taken before the bit is touched, as the comparison below decides whether to send.
    const uint8_t before = user->GetOptionFlags();
    const std::string& blocked = GameManager::GetInstance().GetPlatformUser().messageBlocked;
    ondriIgnoreLocked = 0;
    // Empty text and "false" both mean not blocked; any other text counts as blocked. Blocking
    // turns 0x07 into 0x03. Without a block the bit is left as it was, not set.
    if (!blocked.empty() && blocked != "false") {
        user->ClearOptionFlag(kFriendMessengerOptionBit);
        ondriIgnoreLocked = 1;
    }
    // A change, or a change the client could not send before, goes to the server now.
    if (user->GetOptionFlags() != before || m_resend2990) {
        SendRequest2990();
    }
}

void Friend::OnInviteAck(int32_t code, const char* hashedUserId) {
    GameManager& manager = GameManager::GetInstance();
    BaseGamePlay* play = PlayModuleManager::GetInstance().GetCurrentPlay().Get();
    const Engine::PointerTo<Scene> scene = play != nullptr ? play->GetScene() : Engine::PointerTo<Scene>();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (root != nullptr && user != nullptr) {
        if (const Engine::PointerTo<UINode> count = root->FindNode("ondri_invite_count", false)) {
            // The number comes from the local user's data, not from this reply's arguments.
            count->SetText(Engine::IntToU32String(static_cast<int>(user->GetInviteCount()), 0));
        }
    }
    // Codes 110 to 114 select popups 423 to 427 in order, so 112 opens 425. Other codes open none.
    if (code >= 110 && code <= 114) {
        Action::OpenUIFileById(static_cast<uint32_t>(423 + (code - 110)), false);
    }
    const std::string hashed = hashedUserId != nullptr ? hashedUserId : "";
    // Marks the first entry with this hashed id and stops. Tab 2 is refreshed afterwards whether
    // or not an entry was found.
    for (OndriUserData& entry : manager.GetInvitableFriendsForUpdate()) {
        if (entry.hashedTalkUserId == hashed) {
            entry.messageBlocked = "true";
            break;
        }
    }
    RefreshFriendListView(2, 0);
}

void Friend::OnMessengerMessageResult(int kind, int code, const std::string& receiver) {
    // The result is kept before the kind is examined, so it is remembered for kinds that are
    // otherwise ignored.
    lastMessengerResultKind = kind;
    lastMessengerResultCode = code;
    lastMessengerResultReceiver = receiver;
    GameManager& manager = GameManager::GetInstance();
    if (kind == 1) {
        Action::OpenUIFileById(kFriendFameMessagePopupId, false);
        // Only -16 and -14 lead on to blocking the friend. For other codes the popup is all that
        // happens, and no list is refreshed.
        if (code != -16 && code != -14) {
            return;
        }
        // The messenger will not carry fame messages to this friend: none is offered again.
        const QuenmarID account(receiver);
        if (GCPacketDataFriend* record = FriendRecordStore::GetInstance().Find(
                account.GetAccountID().c_str(), static_cast<char>(account.GetPlatform()))) {
            // Clears just the fame bit and keeps the others: 0x07 becomes 0x05.
            record->SetMessengerFlags(
                static_cast<uint8_t>(record->GetMessengerFlags() & ~kFriendMessengerFameBit));
        }
        // The receiver is looked up in both friend collections, and an entry is marked in each one
        // that has it.
        FriendMarkBlocked(manager.FindOndriFriend(receiver.c_str()));
        FriendMarkBlocked(manager.FindPlatformFriend(receiver.c_str()));
    } else if (kind == 2) {
        // Codes -17, -31 and -32 open popups 435, 436 and 437; every other code opens 438. Unlike
        // kind 1, the friend is marked as blocked whatever the code is.
        const uint32_t popup = code == -32 ? 437 : code == -31 ? 436 : code == -17 ? 435 : 438;
        Action::OpenUIFileById(popup, false);
        FriendMarkBlocked(manager.FindOndriFriend(receiver.c_str()));
    } else {
        return;
    }
    for (const int tab : {1, 2, 3}) {
        RefreshFriendListView(tab, 0);
    }
}

void Friend::RememberSearchedPlayer(const char* nickname, const char* accountId) {
    // Reset first, so a search that finds nothing does not leave the previous player's data
    // behind.
    searchedPlayer = SearchedPlayer();
    const std::string id = accountId != nullptr ? accountId : "";
    const GPPacketDataFriend* offered = FriendRecordStore::GetInstance().FindKind5Entry(id.c_str());
    if (id.empty() || offered == nullptr) {
        return;
    }
    // A local record wraps the raw entry so that its fields can be read through the accessors; it
    // is gone when the function returns.
    GCPacketDataFriend record;
    record.SetData(offered);
    const std::basic_string<unsigned int> id32 = Engine::UTF8ToU32String(id);
    searchedPlayer.userId.assign(id32.begin(), id32.end());
    searchedPlayer.account = nickname != nullptr ? nickname : "";
    searchedPlayer.level = static_cast<int16_t>(record.GetLevel());
    searchedPlayer.flags = record.GetPictureFlags();
    // The slots have fixed meanings: 0 is the arena grade, 1 the hero template id and 2 the last
    // connection.
    searchedPlayer.values[0] = static_cast<uint32_t>(record.GetArenaGrade());
    searchedPlayer.values[1] = record.GetHeroTemplateID();
    searchedPlayer.values[2] = static_cast<uint32_t>(record.GetLastConnection());
}

void Friend::ShowSearchResult(const char* nickname, const char* accountId, int8_t platform) {
    // Remembered before the display is chosen, so the result is stored for the list and the popup
    // alike.
    RememberSearchedPlayer(nickname, accountId);
    GameManager& manager = GameManager::GetInstance();
    // Without a chatting box the result is shown by refreshing tab 6; with one, a popup opens
    // instead.
    if (!manager.GetChattingBox()) {
        RefreshFriendListView(6, 1);
        return;
    }
    const std::string name = nickname != nullptr ? nickname : "";
    // Filter 3 accepts states 0 to 2, so a player whose record is in state 3 still gets the popup
    // for players who are not friends.
    const bool known = FindFriend(name.c_str(), 3, true) != nullptr;
    const Engine::PointerTo<UINode> popup =
        Action::OpenUIFileById(known ? kFriendFriendPopupId : kFriendPlayerPopupId, false);
    const TriggerText::Text name32 = Engine::UTF8ToU32String(name);
    const TriggerText::Text key = Engine::UTF8ToU32String(
        QuenmarID::ToString(accountId != nullptr ? accountId : "", static_cast<uint8_t>(platform)));
    if (const Engine::PointerTo<UINode> shown = FriendFindIn(popup, "game_nickname")) {
        shown->SetText(name32);
    }
    if (const Engine::PointerTo<UINode> info = FriendFindIn(popup, "btn_user_info")) {
        info->SetActionText(TriggerText::EscapeActionName(name32));
    }
    // These two buttons carry the account key built from id and platform, while the info button
    // carries the nickname.
    for (const char* button : {"btn_user_fame", "btn_user_add"}) {
        if (const Engine::PointerTo<UINode> node = FriendFindIn(popup, button)) {
            node->SetActionText(TriggerText::EscapeActionName(key));
        }
    }
}

void Friend::OnAcceptResult(bool accepted, GCPacketDataFriend* record) {
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    if (!accepted) {
        if (record != nullptr) {
            // The id is copied out because Remove takes the record from the store; record must not
            // be used after that call.
            const std::string id = FriendFieldText(record->GetUserID());
            store.Remove(id.c_str(), static_cast<char>(record->GetPlatform()));
        }
        RefreshFriendListView(4, 0);
        return;
    }
    if (record == nullptr) {
        return;
    }
    // Must be tested before the state is overwritten below, or the store would not learn that a
    // record has left state 3.
    if (record->GetRelationState() == 3) {
        store.OnRelationThreeLeft();
    }
    record->SetRelationState(1);
    record->SetNewMark(1);
    const Engine::PointerTo<UINode> popup = Action::OpenUIFileById(kFriendAcceptedPopupId, false);
    if (const Engine::PointerTo<UINode> shown = FriendFindIn(popup, "game_nickname")) {
        shown->SetText(Engine::UTF8ToU32String(FriendFieldText(record->GetNickname())));
    }
    // Shows the new-friend mark if its node exists at the moment.
    if (const Engine::PointerTo<UINode> mark = GameManager::GetInstance().FindUINode("game_friend_new")) {
        mark->SetFlag(UINode::kFlagHidden, false);
    }
    // Tab 4 is refreshed after a refusal as well as here, in both cases once the record has been
    // updated or removed.
    RefreshFriendListView(4, 0);
}

} // namespace Game
