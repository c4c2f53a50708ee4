// Season arena entry, the tower floor friend panel, the friend list orders and the fame exchange.
#include "Game/data/mdb/GPMDBFormationRecords.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/DecimalDigitCount.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/TowerFriendPanel.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

using ArenaFriendNode = Engine::PointerTo<UINode>;
using ArenaFriendText = std::basic_string<unsigned int>;

constexpr uint32_t kArenaReadyUIId = 115;
constexpr int kArenaDeckEditMode = 4;
constexpr int kArenaLimitTutorialByte = 20;
// The bonus slots the formation screens show: defence from the first, attack from the fifth.
constexpr int kArenaDefenceSlot = 1;
constexpr int kArenaAttackSlot = 5;
// Formation index 0..3 and the suffix of its three nodes.
constexpr const char* kFormationSuffixes[GameManager::kFormationCount] = {"23", "32", "14", "41"};

// Accepts a null node and does nothing with it, so callers can pass a FindNode result straight in.
void SetHiddenFlag(const ArenaFriendNode& node, bool hidden) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, hidden);
    }
}

// Without a resource manager the key itself comes back, so a label shows its key rather than an
// empty text.
std::string ArenaUIText(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return key;
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

// A bonus with the decimals it needs: 12 for 12.0, 12.5, 12.34; 1.00 for 0.999 (99 hundredths).
std::string BonusValueText(float value) {
    const auto text = Engine::FloatToUTF8String(value, GetDecimalDigitCount(value));
    return std::string(text.begin(), text.end());
}

// The deck edit mode is set before the layout is opened and stays set if the layout fails to open.
// The rest fills the opened layout: first the limit notice, then one row of level, attack and
// defence for each formation.
void SeasonArenaReady(UIHandler&, const ArenaFriendNode&, const ArenaFriendText&) {
    GameManager::GetInstance().SetDeckEditMode(kArenaDeckEditMode);
    const ArenaFriendNode root = Action::OpenUIFileById(kArenaReadyUIId, false);
    if (!root) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (const ArenaFriendNode notice = root->FindNode("formation_arena_limit", true)) {
        // The notice shows only for a known user whose tutorial flag is still zero. This runs
        // before the panel test below, so the notice is settled even when there is no user or no
        // panel.
        SetHiddenFlag(notice, user == nullptr || user->GetTutorialFlag(kArenaLimitTutorialByte) != 0);
    }
    const ArenaFriendNode panel = root->FindNode("arena_fomation", true);
    if (!panel || user == nullptr) {
        return;
    }
    for (int index = 0; index < GameManager::kFormationCount; ++index) {
        // The suffix ties the index to its nodes: index 2 gives "14", so its level node is
        // "fomation_level_14". A formation that lacks one of its three nodes is skipped, and the
        // others are still filled.
        const std::string suffix = kFormationSuffixes[index];
        const ArenaFriendNode levelNode = panel->FindNode("fomation_level_" + suffix, true);
        const ArenaFriendNode attackNode = panel->FindNode("fomation_attack_" + suffix, true);
        const ArenaFriendNode defenceNode = panel->FindNode("fomation_defense_" + suffix, true);
        if (!levelNode || !attackNode || !defenceNode) {
            continue;
        }
        const int level = user->GetFormationLevel(index);
        // The level is written before the template lookup. If no template exists for this index
        // and level, the row shows the new level while both bonus texts keep what they held.
        levelNode->SetText(Engine::StringToU32String(std::to_string(level)));
        const GPMDBFormationTemplate* record = GPMDBManager::GetInstance().FindFormationTemplate(
            static_cast<uint32_t>(GameManager::FormationRecordKey(index, level)));
        if (record == nullptr) {
            continue;
        }
        const std::string back = ArenaUIText("fomation_enchant_back");
        // Each bonus text is three parts joined without separators: a localized lead, the number
        // and a shared localized ending. Spaces between them have to come from the localized
        // texts.
        defenceNode->SetText(
            Engine::UTF8ToU32String(ArenaUIText("fomation_enchant_defense") +
                                    BonusValueText(record->GetDefenseBonus(kArenaDefenceSlot)) + back));
        attackNode->SetText(Engine::UTF8ToU32String(ArenaUIText("fomation_enchant_attack") +
                                                    BonusValueText(record->GetAttackBonus(kArenaAttackSlot)) +
                                                    back));
    }
}

constexpr int kTowerFriendSlots = 25;

// Pads to two digits to match the layout's node names: 7 gives "friend_list_add_07" and 12 gives
// "friend_list_add_12".
std::string FriendSlotName(int number) {
    return std::string("friend_list_add_") + (number < 10 ? "0" : "") + std::to_string(number);
}

// One friend in its slot: the representative hero with its ranking edge, or the messenger picture.
void FillTowerFriendSlot(const ArenaFriendNode& slot, const GCPacketDataFriend& record,
                         const OndriUserData* messenger) {
    // The slot is shown before its icon nodes are looked up, since an earlier showing may have
    // hidden it as unused.
    slot->SetFlag(UINode::kFlagHidden, false);
    const ArenaFriendNode heroNode = slot->FindNode("limit_tower_game_icon", true);
    const ArenaFriendNode pictureNode = slot->FindNode("limit_tower_ondri_icon", true);
    if (!heroNode || !pictureNode) {
        return;
    }
    auto* heroIcon = dynamic_cast<UIHeroIcon*>(heroNode->GetView().Get());
    if (heroIcon != nullptr) {
        heroIcon->OnUINodeLoaded();
        // An unknown hero template sets neither the icon nor the ranking edge; the visibility
        // choice below is made all the same.
        if (const GPMDBHeroTemplateS* hero =
                GPMDBManager::GetInstance().FindHeroTemplate(record.GetHeroTemplateID())) {
            heroIcon->SetIcon(hero->GetIconID());
            heroIcon->SetRankingEdge(record.GetArenaPoints());
        }
    }
    // Only the lowest bit of the flags counts: with a messenger entry, 3 selects the picture and 2
    // the hero. Without an entry the hero is used whatever the flags say.
    const bool picture = messenger != nullptr && (record.GetPictureFlags() & 1) != 0;
    if (picture) {
        if (auto* profile = dynamic_cast<UIOndriProfileIcon*>(pictureNode->GetView().Get())) {
            profile->SetImageURL(messenger->profileImageUrl.c_str(), messenger->userId.c_str());
        }
    }
    // The two nodes get opposite flags, so exactly one of them is visible. Both are set each time
    // because a slot may be reused for a friend of the other kind.
    pictureNode->SetFlag(UINode::kFlagHidden, !picture);
    heroNode->SetFlag(UINode::kFlagHidden, picture);
}

void TowerFriendListShow(UIHandler&, const ArenaFriendNode& node, const ArenaFriendText&) {
    const ArenaFriendNode parent(node->GetParent().Get());
    if (!parent) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    // Stored before the node checks, so the manager counts the panel as open even when a node is
    // missing and nothing changes on screen.
    manager.SetTowerFriendPanelOpen(1);
    const ArenaFriendNode panel = parent->FindNode("tower_friend_list_add", true);
    const ArenaFriendNode hideButton = parent->FindNode("friend_list_hide", true);
    const ArenaFriendNode placeholder = parent->FindNode("limit_tower_friendmember_dummy", true);
    if (!panel || !hideButton || !placeholder) {
        return;
    }
    SetHiddenFlag(panel, false);
    SetHiddenFlag(hideButton, false);
    // The pressed node is itself the show button. It gives way to the hide button, and
    // TowerFriendListHide makes the reverse swap.
    SetHiddenFlag(node, true);
    SetHiddenFlag(placeholder, true);
    const int floor = manager.GetTowerFloorStageId();
    // An unknown floor stops here with the panel already open and its slots left as they were.
    if (GPMDBManager::GetInstance().FindLimitlessTowerFloor(static_cast<uint32_t>(floor)) == nullptr) {
        return;
    }
    // One index for the walk: every linked record looks its entry up in the platform friend list, the list
    // the tower floor rows take their pictures from.
    const MessengerEntryIndex messengerIndex(GameManager::GetInstance().GetQuenmarFriends());
    int count = 0;
    for (const auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        const int32_t relation = record.GetRelationState();
        if (relation < 0 || relation > 2) {
            continue;
        }
        // Relation 1 gets no messenger lookup, so such a friend appears with the hero icon.
        // Relations 0 and 2 are looked up by name.
        const OndriUserData* messenger = relation == 1 ? nullptr : messengerIndex.Find(record.GetName());
        if (record.GetTowerRecordStage() != floor) {
            continue;
        }
        // Only friends on this floor reach the count, so the slots fill from 01 without gaps, in
        // the order of the map. The count also rises when no node exists for that number; such a
        // friend is passed over and the walk goes on.
        ++count;
        if (const ArenaFriendNode slot = panel->FindNode(FriendSlotName(count), true)) {
            FillTowerFriendSlot(slot, record, messenger);
        }
    }
    // Hides the slots this walk did not reach, which may still show friends from an earlier
    // opening. With 3 friends it hides 04 to 25; with none, all 25; with 25 or more the loop does
    // not run.
    for (int number = count + 1; number <= kTowerFriendSlots; ++number) {
        SetHiddenFlag(parent->FindNode(FriendSlotName(number), true), true);
    }
}

// Undoes the visibility changes of TowerFriendListShow and clears the open state first, before the
// node checks. The filled slots are left alone, because the next showing writes them again.
void TowerFriendListHide(UIHandler&, const ArenaFriendNode& node, const ArenaFriendText&) {
    const ArenaFriendNode parent(node->GetParent().Get());
    if (!parent) {
        return;
    }
    GameManager::GetInstance().SetTowerFriendPanelOpen(0);
    const ArenaFriendNode panel = parent->FindNode("tower_friend_list_add", true);
    const ArenaFriendNode showButton = parent->FindNode("friend_list_show", true);
    const ArenaFriendNode placeholder = parent->FindNode("limit_tower_friendmember_dummy", true);
    if (!panel || !showButton || !placeholder) {
        return;
    }
    SetHiddenFlag(panel, true);
    SetHiddenFlag(showButton, false);
    SetHiddenFlag(node, true);
    SetHiddenFlag(placeholder, false);
}

// The layout is closed right after the request is sent, without waiting for an answer.
void FriendTakeSend(UIHandler&, const ArenaFriendNode& node, const ArenaFriendText&) {
    GameNetClient::GetInstance().SendRequest2963();
    Action::CloseUIFile(node);
}

// Kind 0 by name (the flag always set), 1 by last connection, 2 by fighting power (the box's checked state).
template <int Kind> void FriendArrange(UIHandler&, const ArenaFriendNode& node, const ArenaFriendText&) {
    Friend& friends = GameManager::GetInstance().GetFriendState();
    // Both tabs get the same order, so they stay in step. An unchecked "friend_arrange_point" box,
    // for example, sets kind 2 with false on tabs 1 and 3, while kind 0 passes true without
    // looking at the box.
    for (const int tab : {1, 3}) {
        friends.SetFriendListSort(tab, Kind, Kind == 0 || node->HasFlag(UINode::kFlagChecked));
    }
}

} // namespace

std::span<const NodeNameTrigger> SeasonArenaTriggers() {
    // The array must be static: the returned span only points at it, and the dispatcher's map
    // keeps views of the names for the rest of the run.
    static const NodeNameTrigger triggers[] = {
        {"season_arena_ready", &SeasonArenaReady},
    };
    return triggers;
}

std::span<const NodeNameTrigger> TowerFriendTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"friend_list_show", &TowerFriendListShow},
        {"friend_list_hide", &TowerFriendListHide},
    };
    return triggers;
}

std::span<const NodeNameTrigger> FriendOrderTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"friend_take_send", &FriendTakeSend},
        {"friend_arrange_name", &FriendArrange<0>},
        {"friend_arrange_time", &FriendArrange<1>},
        {"friend_arrange_point", &FriendArrange<2>},
    };
    return triggers;
}

} // namespace Game
