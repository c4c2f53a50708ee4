// The floor entries of the limitless tower list: one copy of the entry layout per floor, top floor first,
// each showing its state against the player's tower record, its reward kind, the friends standing on it
// and, on the next floor to challenge, the current-floor effect.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "Game/screens/UIOndriProfileIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"

#include <string>

namespace Game {

namespace {

// Stage numbers are this base plus the floor, so floor 12 is stage 10012.
constexpr int kFloorStageBase = 10000;
constexpr int kFloorBadgeCount = 5;
// FloorStateNode indexes this array, so both must keep the same order. The strings are lookup keys
// and have to match the layout's node names letter for letter.
constexpr const char* kFloorStateNames[5] = {"limit_tower_level", "floor_defult", "floor_not_clear",
                                             "img_tower_lock", "img_tower_clear"};
enum FloorStateNode { kFloorLabel, kFloorDefault, kFloorNotClear, kFloorLock, kFloorClear };

void FloorShow(UINode* node, bool show) {
    if (node != nullptr) {
        node->SetFlag(UINode::kFlagHidden, !show);
    }
}

// The first messenger friend whose user id reads as the same code points as the name.
const OndriUserData* FloorMessengerEntry(std::string_view name) {
    const std::basic_string<unsigned int> wanted = Engine::UTF8ToU32String(std::string(name));
    const Engine::ArrayOf<OndriUserData>& friends = GameManager::GetInstance().GetQuenmarFriends();
    for (uint32_t i = 0; i < friends.count; ++i) {
        if (Engine::UTF8ToU32String(friends[i].userId) == wanted) {
            // Points into the manager's friend array, so it is good only while that array stays
            // unchanged.
            return &friends[i];
        }
    }
    return nullptr;
}

} // namespace

// The order of the tests is the priority when a floor gives several rewards: 5 ruby together with
// 1000 gold shows "icon_ruby". It works on plain values only, so the caller does the table lookups
// and passes in whether each box was found.
const char* UILimitlessTowerScrollView::RewardCutName(int ruby, int gold, int fame, int randomBoxId,
                                                      int randomBoxKind, int randomBoxGrade,
                                                      bool randomBoxFound, int selectBoxId, int selectBoxType,
                                                      bool selectBoxFound) {
    if (ruby >= 1) {
        return "icon_ruby";
    }
    if (gold >= 1) {
        return "icon_gold";
    }
    if (fame >= 1) {
        return "icon_fame";
    }
    if (randomBoxId >= 1) {
        // A random box id settles the matter even when its record is absent; the select box is not
        // tried after it.
        if (!randomBoxFound) {
            return nullptr;
        }
        if (randomBoxKind == 1) {
            // Kind 1 with grade 3 gives "icon_hero_02"; any other kind with grade 4 gives
            // "icon_chest_01".
            return randomBoxGrade < 4 ? "icon_hero_02" : "icon_hero_01";
        }
        return randomBoxGrade < 4 ? "icon_chest_02" : "icon_chest_01";
    }
    if (selectBoxId >= 1 && selectBoxFound) {
        switch (selectBoxType) {
        case 1:
            return "icon_hero_02";
        case 2:
            return "icon_hero_01";
        case 3:
            return "icon_chest_02";
        case 4:
            return "icon_chest_01";
        // An unlisted type ends in null, so the template's cut stays.
        default:
            break;
        }
    }
    return nullptr;
}

bool UILimitlessTowerScrollView::PlayCurrentFloorEffect(UINode& entry) {
    const Engine::PointerTo<UINode> node = entry.FindNode("imposible_eff", true);
    if (!node) {
        return false;
    }
    node->SetFlag(UINode::kFlagHidden, false);
    // The old effect must be told to go before the reference is replaced, or nothing here could
    // stop it later.
    if (SceneEffect* old = currentFloorEffect.Get()) {
        // The removal runs as a task next frame; the reference it holds keeps the effect alive until then.
        old->DeferedRemoveSelf();
        currentFloorEffect = Engine::PointerTo<SceneEffect>();
    }
    auto* view = dynamic_cast<UISceneView*>(node->GetView().Get());
    if (view == nullptr) {
        // Still true, since the result reports that the effect node exists, not that an effect has
        // started.
        return true;
    }
    currentFloorEffect =
        Action::PlaySceneViewEffectById(Engine::PointerTo<UISceneView>(view), kCurrentFloorEffectId,
                                        Engine::Vector3<float>(0, 0, 0), false, true, false, false, 1.0f);
    return true;
}

void UILimitlessTowerScrollView::FillFriendBadges(UINode& entry, int stage) {
    const GPMDBManager& data = GPMDBManager::GetInstance();
    int count = 0;
    for (auto& [key, record] : FriendRecordStore::GetInstance().GetMap()) {
        const int32_t type = record.GetRelationState();
        // Keeps friends in relation states 0 to 2 whose tower record is exactly this stage.
        if (type < 0 || type > 2 || record.GetTowerRecordStage() != stage) {
            continue;
        }
        // There are five badges, so a sixth match ends the search; which five are shown depends on
        // the map's order.
        if (count >= kFloorBadgeCount) {
            break;
        }
        // State 1 skips the messenger lookup, so such a friend is shown with the hero icon.
        const OndriUserData* messenger = type != 1 ? FloorMessengerEntry(record.GetName()) : nullptr;
        const std::string n = std::to_string(count);
        // Counted before the nodes are looked up, so a friend whose nodes are absent still uses up
        // a badge number.
        ++count;
        const Engine::PointerTo<UINode> arrow = entry.FindNode("show_rank_arrow", true);
        const Engine::PointerTo<UINode> badge = entry.FindNode("show_rank_" + n, true);
        // Each badge carries its own pair of pictures, numbered like the badge.
        const Engine::PointerTo<UINode> picture = entry.FindNode("rank_friend_img_" + n, true);
        const Engine::PointerTo<UINode> heroNode = entry.FindNode("game_show_rank_" + n, true);
        if (!arrow || !badge || !picture || !heroNode) {
            continue;
        }
        arrow->SetFlag(UINode::kFlagHidden, false);
        auto* hero = dynamic_cast<UIHeroIcon*>(heroNode->GetView().Get());
        if (hero != nullptr) {
            hero->OnUINodeLoaded();
            if (const GPMDBHeroTemplateS* hero0 = data.FindHeroTemplate(record.GetHeroTemplateID())) {
                hero->SetIcon(hero0->GetIconID());
                hero->SetRankingEdge(record.GetArenaPoints());
            }
        }
        // The profile picture needs both a messenger entry and bit 0 of the picture flags;
        // otherwise the hero icon shows. Each branch sets both nodes, so the two do not appear
        // together.
        if (messenger != nullptr && (record.GetPictureFlags() & 1) != 0) {
            if (auto* profile = dynamic_cast<UIOndriProfileIcon*>(picture->GetView().Get())) {
                profile->SetImageURL(messenger->profileImageUrl.c_str(), messenger->userId.c_str());
            }
            picture->SetFlag(UINode::kFlagHidden, false);
            heroNode->SetFlag(UINode::kFlagHidden, true);
        } else {
            picture->SetFlag(UINode::kFlagHidden, true);
            heroNode->SetFlag(UINode::kFlagHidden, false);
        }
    }
    // Sets every badge explicitly, whatever the copied layout had: with count 2, badges 0 and 1
    // show and 2 to 4 are hidden.
    for (int b = 0; b < kFloorBadgeCount; ++b) {
        FloorShow(entry.FindNode("show_rank_" + std::to_string(b), true).Get(), b < count);
    }
}

void UILimitlessTowerScrollView::FillEntryState(UINode& entry, int floor, int record,
                                                const GPMDBLimitlessTowerFloor* rec) {
    Engine::PointerTo<UINode> nodes[5];
    for (int i = 0; i < 5; ++i) {
        nodes[i] = entry.FindNode(kFloorStateNames[i], true);
        if (!nodes[i]) {
            // All five nodes are found before one is changed, so an entry lacking any of them
            // keeps the template's look.
            return;
        }
    }
    for (const Engine::PointerTo<UINode>& node : nodes) {
        node->SetFlag(UINode::kFlagHidden, true);
    }
    // The next floor to challenge: record 10011 gives 12, so floors up to 11 are cleared, 12 is
    // open and 13 upwards are locked. Record 10000 gives floor 1.
    const int next = record - (kFloorStageBase - 1);
    if (floor > next) {
        nodes[kFloorNotClear]->SetFlag(UINode::kFlagHidden, false);
        nodes[kFloorLock]->SetFlag(UINode::kFlagHidden, false);
        // Locked floors stop here, with the label still hidden and the reward cut untouched.
        return;
    }
    // Without a floor record only the highlight and the reward cut are skipped; the default look
    // and the label below still appear.
    if (rec != nullptr) {
        if (floor == next) {
            FloorShow(entry.FindNode(kHighlightName, true).Get(), true);
        }
        const GPMDBManager& data = GPMDBManager::GetInstance();
        const int randomBoxId = static_cast<int32_t>(rec->GetRandomBoxID());
        const int selectBoxId = static_cast<int32_t>(rec->GetSelectBoxID());
        const GPMDBRandomBox* randomBox =
            randomBoxId >= 1 ? data.FindRandomBox(static_cast<uint32_t>(randomBoxId)) : nullptr;
        // Looked up only without a random box, matching the order in which RewardCutName tests
        // them.
        const GPMDBSelectBoxInfo* selectBox = randomBoxId < 1 && selectBoxId >= 1
                                                  ? data.FindSelectBox(static_cast<uint32_t>(selectBoxId))
                                                  : nullptr;
        const char* cut = RewardCutName(
            rec->GetRubyCount(), static_cast<int32_t>(rec->GetGoldCount()), rec->GetRewardFame(), randomBoxId,
            randomBox ? randomBox->GetKind() : 0, randomBox ? randomBox->GetGrade() : 0, randomBox != nullptr,
            selectBoxId, selectBox ? selectBox->GetBoxType() : 0, selectBox != nullptr);
        if (cut != nullptr) {
            // The reward picture is drawn by the clear node's own view, so this changes its cut
            // rather than showing another node.
            if (UIView* view = nodes[kFloorClear]->GetView().Get()) {
                view->SetCutName(cut);
            }
        }
    }
    nodes[kFloorDefault]->SetFlag(UINode::kFlagHidden, false);
    nodes[kFloorClear]->SetFlag(UINode::kFlagHidden, false);
    nodes[kFloorLabel]->SetFlag(UINode::kFlagHidden, false);
    // The number and the localised suffix are joined as UTF-8 and converted once for SetText;
    // floor 12 with a suffix "F" would read "12F".
    const std::basic_string<unsigned char> number = Engine::IntToUTF8String(floor, 0);
    const UTF8String suffix = ResourceManager::GetInstance()->GetUIText("limitless_tower_stage_floor");
    std::string label(number.begin(), number.end());
    label.append(suffix.begin(), suffix.end());
    nodes[kFloorLabel]->SetText(Engine::UTF8ToU32String(label));
}

void UILimitlessTowerScrollView::FillFloorList() {
    UINode* own = GetOwner().Get();
    if (own == nullptr) {
        return;
    }
    // Holds a reference to the owner until the method returns, so the node stays alive while its
    // rows are removed and rebuilt.
    Engine::PointerTo<UINode> hold(GetOwner());
    RemoveRows();
    const UIFileReference* layout = m_itemTemplate.Get();
    // The manager gives the highest stage number, so 10100 means 100 floors.
    const int floors = GameManager::GetInstance().GetLimitlessTowerMaxFloor() - kFloorStageBase;
    const GPMDBManager& data = GPMDBManager::GetInstance();
    bool played = false;
    // Counting down puts the top floor at position 0; with 100 floors, floor f lands at position
    // 100 - f. Without a usable template the list stays empty.
    for (int f = floors; f >= 1 && layout != nullptr && layout->GetRootNode(); --f) {
        Engine::PointerTo<UINode> entry = layout->GetRootNode().Copy();
        if (!entry) {
            break;
        }
        entry->UpdateViewContents();
        const int record = static_cast<int>(GetStageProgress());
        const GPMDBLimitlessTowerFloor* rec =
            data.FindLimitlessTowerFloor(static_cast<uint32_t>(kFloorStageBase + f));
        if (rec != nullptr) {
            const int stage = static_cast<int32_t>(rec->GetFloor());
            if (stage == record + 1) {
                // The call stands on the left of the || so that it runs even when played is
                // already true.
                played = PlayCurrentFloorEffect(*entry) || played;
            }
            FillFriendBadges(*entry, stage);
        }
        // Also runs when rec is null, since the lock state needs only the floor and the record.
        FillEntryState(*entry, f, record, rec);
        AppendRow(entry);
    }
    // The entry that showed the old effect is gone: without a new current floor (every floor cleared) the
    // effect would go on playing in a detached scene view.
    if (!played && currentFloorEffect) {
        currentFloorEffect->DeferedRemoveSelf();
        currentFloorEffect = Engine::PointerTo<SceneEffect>();
    }
    // selectedIndex is a position, so it outlives the rebuild although the rows are new. With no
    // selection, 100 rows give position 99, the bottom floor; an empty list gives -1, which
    // FocusEntry ignores.
    FocusEntry(selectedIndex != -1 ? selectedIndex : static_cast<int>(m_items.count) - 1);
}

} // namespace Game
