/*
 * Counts the friends the player has just passed in the tower, announces that number in a popup,
 * and takes a chosen friend's account text through a confirmation to the native share call.
 * ShowPopup matches the manager's friend list against the record store. ShowBoastConfirm stores
 * the account text on its ok button, and SendBoast checks that text's form before anything leaves
 * the game. Floors are tower stages minus 10000 throughout, but a player below that base counts as
 * floor 0 in ShowPopup and as -1 in ShownFloor.
 */
#include "Game/screens/TowerBoast.h"

#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/QuenmarID.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <vector>

namespace Game {
namespace {

constexpr uint32_t kBoastPopupUIId = 482;
constexpr uint32_t kBoastConfirmUIId = 484;
constexpr uint32_t kBoastSentUIId = 485;
constexpr int kTowerStageBase = 10000;

void SetBoastNumber(const Engine::PointerTo<UINode>& root, const char* name, int value) {
    if (const Engine::PointerTo<UINode> node = ManagerViews::Find(root, name)) {
        node->SetText(Engine::IntToU32String(value, 0));
    }
}

} // namespace

void TowerBoast::ShowPopup() {
    // Cleared ahead of every early return, so a boast that cannot be shown now is dropped rather
    // than tried again later.
    m_pending = 0;
    GameManager& manager = GameManager::GetInstance();
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (manager.GetMessengerPlatform() == 2 || manager.IsAlternateServerMode() || user == nullptr) {
        return;
    }
    // Stage 10025 becomes floor 25. The cast to int comes before the subtraction so that a stage
    // below the base turns negative and is caught by the clamp.
    int floor = static_cast<int>(user->GetTowerRecordStage()) - kTowerStageBase;
    if (floor < 0) {
        floor = 0;
    }
    // A messenger friend may hold a game record on either platform, and counts once for each.
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    std::vector<const GCPacketDataFriend*> candidates;
    for (const OndriUserData& entry : manager.GetQuenmarFriends()) {
        const std::string id = Engine::UTF8ToNarrowString(entry.userId);
        for (const char platform : {char{1}, char{0}}) {
            if (const GCPacketDataFriend* record = store.Find(id.c_str(), platform)) {
                candidates.push_back(record);
            }
        }
    }
    int passed = 0;
    for (const GCPacketDataFriend* record : candidates) {
        // Subtracting 9999 instead of 10000 gives the friend's floor plus one, so equality means
        // exactly one floor below. With an own floor of 25, a friend at stage 10024 yields 25 and
        // counts, while one at 10025 yields 26 and does not.
        if (record->GetTowerRecordStage() - (kTowerStageBase - 1) == floor) {
            ++passed;
        }
    }
    // Nobody was passed, so no popup file is loaded at all.
    if (passed == 0) {
        return;
    }
    const Engine::PointerTo<UINode> root = Action::OpenUIFileById(kBoastPopupUIId, false);
    if (!root) {
        return;
    }
    SetBoastNumber(root, "txt_floor", floor);
    if (const Engine::PointerTo<UINode> message = ManagerViews::Find(root, "txt_boast_message")) {
        Text text = ManagerViews::UIText("boast_tower_ment_1");
        text += Engine::IntToU32String(floor, 0);
        text += ManagerViews::UIText("boast_tower_ment_2");
        text += Engine::IntToU32String(passed, 0);
        text += ManagerViews::UIText("boast_tower_ment_3");
        message->SetText(text);
    }
}

void TowerBoast::ShowBoastConfirm(const Text& accountText) {
    if (accountText.empty()) {
        return;
    }
    const Engine::PointerTo<UINode> root = Action::OpenUIFileById(kBoastConfirmUIId, false);
    if (!root) {
        return;
    }
    // The ok button hands the same account back; an id holding '&' or a line break stays one text.
    if (const Engine::PointerTo<UINode> ok = ManagerViews::Find(root, "btn_friend_boast_ok")) {
        ok->SetActionText(TriggerText::EscapeActionName(accountText));
    }
    if (const GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        SetBoastNumber(root, "txt_floor", ShownFloor(*user));
    }
}

void TowerBoast::SendBoast(const Text& accountText) {
    if (accountText.empty()) {
        return;
    }
    std::string narrow;
    narrow.reserve(accountText.size());
    for (const unsigned int c : accountText) {
        narrow.push_back(static_cast<char>(c & 0xFF));
    }
    // Anything else would message a friend made up of the text's leftovers.
    const std::size_t size = narrow.size();
    // The size test must come first, as the two index expressions would wrap around on shorter
    // text. "a_1" is the shortest form accepted; "_1" is too short, and "a_12" fails because its
    // second last character is a digit.
    if (size < 3 || narrow[size - 2] != '_' || narrow[size - 1] < '0' || narrow[size - 1] > '9') {
        return;
    }
    const QuenmarID account(narrow);
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const int floor = user != nullptr ? ShownFloor(*user) : 0;
    NativeShareTowerRecord(account.GetAccountID().c_str(), 1, floor);
    GameManager::GetInstance().SetShareLog(2, 1, account.GetAccountID().c_str());
    Action::OpenUIFileById(kBoastSentUIId, false);
}

int TowerBoast::ShownFloor(const GCLocalUser& user) {
    const int floor = static_cast<int>(user.GetTowerRecordStage()) - kTowerStageBase;
    // Stage 10000 itself is floor 0, so -1 stays distinct from a real floor.
    return floor < 0 ? -1 : floor;
}

} // namespace Game
