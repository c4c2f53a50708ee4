// Fills of the names beginning with 'p': the player-skill slots, the prologue buttons, the item-upgrade
// popup's point labels and the list of messenger friends a present can go to.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/OndriUserData.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/Friend.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/TriggerTexts.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"

#include <map>

namespace Game {

namespace {

using namespace ViewContent;

// Slots are numbered from 1 to 5, as in the view names. Without a user the slot keeps its present
// visibility.
void FillPlayerSkillSlot(const NodeRef& node, int slot) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    // A guest hero takes the place of the deck: only the first slot shows, whatever the deck
    // holds.
    if (user->GetGuestHero() != nullptr) {
        ShowIf(node, slot == 1);
        return;
    }
    ShowIf(node, GameManager::GetInstance().GetCurrentDeckHero(slot) != nullptr);
}

void FillPrologueButton(const NodeRef& node) {
    auto* button = ViewOf<UIButton>(node);
    if (button == nullptr) {
        return;
    }
    const bool inVillage =
        PlayModuleManager::GetInstance().GetCurrentPlayType() == PlayModuleManager::kPlayVillage;
    // Outside the village the button loses its press effect and is dimmed to 0.3 with full alpha.
    // Both values are written on each fill, so coming back to the village restores the look.
    button->SetPressEffect(inVillage);
    const float level = inVillage ? 1.0f : 0.3f;
    const float rgba[4] = {level, level, level, 1.0f};
    node->SetColor(rgba, false);
}

// "0" for anything but a lower-case Latin letter ("1") or a digit ("2"), read on the nickname narrowed to
// the low byte of each character.
char PresentFriendGroup(const std::string& nickname) {
    const std::string narrow = Engine::UTF8ToNarrowString(nickname);
    // An empty nickname has no first character to read; the zero character puts it into group 0.
    const char first = narrow.empty() ? '\0' : narrow[0];
    if (first >= 'a' && first <= 'z') {
        return '1';
    }
    return first >= '0' && first <= '9' ? '2' : '0';
}

// The gift button's action text carries the id escaped, so that no '&' or line break in an id reads as a
// further command line when the button acts.
Text GiftActionText(const std::string& userId) {
    return TriggerText::EscapeActionName(Bytes(userId));
}

// Fills one row from two sources: the game nickname comes from the friend record, the rest from
// the platform entry. A child that the row's layout lacks is skipped.
void FillPresentFriendItem(const NodeRef& item, const GCPacketDataFriend& record,
                           const OndriUserData& entry) {
    if (NodeRef nickname = Find(item, "ondri_nickname")) {
        SetUtf8Text(nickname, entry.nickname);
    }
    if (NodeRef gameNickname = Find(item, "game_nickname")) {
        SetUtf8Text(gameNickname, "(" + std::string(record.GetNickname()) + ")");
    }
    if (auto* icon = ViewOf<UIOndriProfileIcon>(Find(item, "ondri_profile_icon"))) {
        icon->SetImageURL(entry.profileImageUrl.c_str(), entry.userId.c_str());
    }
    if (NodeRef gift = Find(item, "btn_ondri_gift")) {
        gift->SetActionText(GiftActionText(entry.userId));
    }
}

void FillPresentFriendList(const NodeRef& node) {
    auto* list = ViewOf<UIScrollView>(node);
    if (list == nullptr) {
        return;
    }
    // Emptied first, so that filling again does not append the same friends a second time.
    list->ClearItems();
    // Holds pointers to the store's records and not copies, so the records must stay in place
    // until the second loop has ended.
    std::map<std::string, const GCPacketDataFriend*> sorted;
    for (const auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        const std::string nickname(record.GetNickname());
        // The group digit leads the key, so the map's order gives other names first, then
        // lower-case, then digits: Mia becomes 0Mia, bob 1bob and 7up 27up. A key that is already
        // present keeps its first record.
        sorted.emplace(std::string(1, PresentFriendGroup(nickname)) + nickname, &record);
    }
    Friend& friends = GameManager::GetInstance().GetFriendState();
    for (const auto& [key, record] : sorted) {
        // Only relation states 0 and 2 are listed.
        if (record->GetRelationState() != 0 && record->GetRelationState() != 2) {
            continue;
        }
        const std::string name(record->GetName());
        // Looked up by the record's name, not by the nickname used for sorting. A friend without a
        // platform entry gets no row, because the row's gift button needs that entry's user id.
        const OndriUserData* entry = friends.FindPlatformFriend(name.c_str());
        if (entry == nullptr) {
            continue;
        }
        if (NodeRef item = list->AddItem()) {
            FillPresentFriendItem(item, *record, *entry);
        }
    }
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_p(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 'p');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "player_skill01" || name == "player_skill02" || name == "player_skill03" ||
        name == "player_skill04" || name == "player_skill05") {
        // The last character of the name is the slot number: player_skill03 gives 3.
        FillPlayerSkillSlot(node, name.back() - '0');
    } else if (name == "prologue" || name == "prologue2") {
        FillPrologueButton(node);
    } else if (name == "point_count" || name == "point_count2") {
        // Grade 7 selects the text key 2400 and grade 6 the key 1800; at another grade the label
        // keeps its text.
        const uint8_t grade = GameManager::GetInstance().GetUpgradeResultGrade();
        if (grade == 7 || grade == 6) {
            node->SetTextByKey(grade == 7 ? "2400" : "1800");
        }
    } else if (name == "present_ondri_friend_list" && onLoad) {
        // Done on load only, so later updates do not clear and rebuild the rows.
        FillPresentFriendList(node);
    }
}

} // namespace Game
