// Letter L: the entry to the limitless tower and its floor information panel.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"

#include <string>

namespace Game {

namespace {
namespace CommandsTower {

namespace Views = ManagerViews;

constexpr uint32_t kTowerRestriction = 5;
constexpr int kTowerTutorialByte = 5;
constexpr uint32_t kTowerTutorialUIId = 238;
constexpr uint32_t kTowerScreenUIId = 239;
constexpr int kTowerFloorBattleMode = 3;
// Tower stage ids are this base plus the floor number, so floor 38 is stage 10038. The player's
// record is kept as such an id too.
constexpr int kTowerStageIdBase = 10000;
constexpr int kTowerStageMonsters = 5;

// Three gates come before the tower screen: the restriction, a loaded user and the tutorial flag.
// A call stopped at any of them leaves the selected stage and the scroll request as they were.
ActionChain TowerCheck(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    if (manager.HasRestriction(kTowerRestriction) && !manager.IsRestrictionOver(kTowerRestriction)) {
        manager.ShowRestrictionMessage(kTowerRestriction);
        return ActionChain::kRun;
    }
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return ActionChain::kRun;
    }
    // Until this flag is set, the tutorial layout opens in place of the tower screen.
    if (user->GetTutorialFlags()[kTowerTutorialByte] == 0) {
        Action::OpenUIFileById(kTowerTutorialUIId, false);
        return ActionChain::kRun;
    }
    // With top 10100 and record 10037, below is 63. Stage 10038 is selected and the scroll request
    // is entry 62, since 10100 - 62 = 10038. Once the record reaches the top, the record itself is
    // selected and the list starts at entry 0.
    const int top = manager.GetLimitlessTowerMaxFloor();
    const int record = static_cast<int>(GetStageProgress());
    const int below = top - record;
    // The list holds the floors from the top down: the next floor is `below - 1` entries under the top.
    const bool allCleared = below <= 0;
    manager.SetSelectedStageId(static_cast<uint32_t>(allCleared ? record : record + 1));
    manager.SetTowerListScrollRequest(1, allCleared ? 0 : below - 1);
    // The selection and the scroll request are stored in the manager first, so they are already in
    // place when the tower screen opens.
    Action::OpenUIFileById(kTowerScreenUIId, false);
    return ActionChain::kRun;
}

void ShowTowerNode(const Engine::PointerTo<UINode>& node, bool shown) {
    Views::Show(node, shown);
}

// Accepts a null node or a node without a view, and then leaves the picture alone.
void SetTowerCut(const Engine::PointerTo<UINode>& node, const char* cut) {
    if (UIView* view = node ? node->GetView().Get() : nullptr) {
        view->SetCutName(cut);
    }
}

// The four nodes are used together, and the fill functions call count, boxName and boxName1
// without a null test. TowerInfo checks all four before it passes them on.
struct TowerRewardNodes {
    Engine::PointerTo<UINode> image;
    Engine::PointerTo<UINode> count;
    Engine::PointerTo<UINode> boxName;
    Engine::PointerTo<UINode> boxName1;
};

void ShowRewardCount(const TowerRewardNodes& nodes, const char* cut, int amount) {
    SetTowerCut(nodes.image, cut);
    nodes.count->SetText(Engine::StringToU32String("x" + std::to_string(amount)));
    ShowTowerNode(nodes.count, true);
}

// Both nodes receive the same name and are shown together. They replace the count, which
// FillTowerReward has hidden.
void ShowRewardBoxName(const TowerRewardNodes& nodes, const UIString& name) {
    for (const Engine::PointerTo<UINode>& node : {nodes.boxName, nodes.boxName1}) {
        node->SetText(name);
        ShowTowerNode(node, true);
    }
}

// The first reward of the floor that applies; a box missing from the master data shows nothing.
void FillTowerReward(const TowerRewardNodes& nodes, const GPMDBLimitlessTowerFloor& floor) {
    // All texts are hidden first because the floors use the same nodes. Otherwise the count of one
    // floor could remain beside the box name of the next.
    for (const Engine::PointerTo<UINode>& node : {nodes.count, nodes.boxName, nodes.boxName1}) {
        ShowTowerNode(node, false);
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    // Ids are read signed: 0 or less means none.
    const auto idSet = [](uint32_t id) { return static_cast<int32_t>(id) >= 1; };
    // Only one reward is shown, in a fixed order: ruby, gold, fame, random box, hero or item,
    // select box. A floor with 50 rubies and 1000 gold shows "x50" with the ruby icon and no gold.
    if (floor.GetRubyCount() >= 1) {
        ShowRewardCount(nodes, "icon_ruby", floor.GetRubyCount());
    } else if (static_cast<int32_t>(floor.GetGoldCount()) >= 1) {
        ShowRewardCount(nodes, "icon_gold", static_cast<int>(floor.GetGoldCount()));
    } else if (floor.GetRewardFame() >= 1) {
        ShowRewardCount(nodes, "icon_fame", floor.GetRewardFame());
    } else if (idSet(floor.GetRandomBoxID())) {
        const GPMDBRandomBox* box = data.FindRandomBox(floor.GetRandomBoxID());
        if (box == nullptr) {
            return;
        }
        // Grade 3 still counts as low. A box of kind 1 shows icon_hero_02 at grade 3 and
        // icon_hero_01 at grade 4; other kinds choose between the two chest icons in the same way.
        const bool low = box->GetGrade() <= 3;
        const char* cut = box->GetKind() == 1 ? (low ? "icon_hero_02" : "icon_hero_01")
                                              : (low ? "icon_chest_02" : "icon_chest_01");
        SetTowerCut(nodes.image, cut);
        ShowRewardBoxName(nodes, Engine::UTF8ToU32String(box->GetName()));
    } else if (idSet(floor.GetRewardHeroID()) || idSet(floor.GetRewardItemID())) {
        // A hero or an item is shown by the image the layout has, without a count.
    } else if (idSet(floor.GetSelectBoxID())) {
        const GPMDBSelectBoxInfo* box = data.FindSelectBox(floor.GetSelectBoxID());
        if (box == nullptr) {
            return;
        }
        constexpr const char* kSelectBoxCuts[] = {"icon_hero_02", "icon_hero_01", "icon_chest_02",
                                                  "icon_chest_01"};
        const int kind = box->GetBoxType();
        // Box types count from 1 and the array from 0, so type 3 takes icon_chest_02. Another type
        // keeps the present image, but the name is still written.
        if (kind >= 1 && kind <= 4) {
            SetTowerCut(nodes.image, kSelectBoxCuts[kind - 1]);
        }
        ShowRewardBoxName(nodes, Engine::UTF8ToU32String(box->GetName()) + Views::UIText("select"));
    }
}

// The five monsters of the stage; false when an icon node is missing (nothing more is filled then).
bool FillTowerMonsters(const Engine::PointerTo<UINode>& root, const GPMDBStageTemplate& stage) {
    const uint32_t monsters[kTowerStageMonsters] = {stage.GetMonsterID0(), stage.GetMonsterID1(),
                                                    stage.GetMonsterID2(), stage.GetMonsterID3(),
                                                    stage.GetMonsterID4()};
    const GPMDBManager& data = GPMDBManager::GetInstance();
    // Slots 0 to 4 match the node names stage_monster0 to stage_monster4. Icons filled before a
    // failed slot keep their new content, as nothing is rolled back.
    for (int k = 0; k < kTowerStageMonsters; ++k) {
        const Engine::PointerTo<UINode> node = Views::Find(root, "stage_monster" + std::to_string(k));
        if (!node) {
            return false;
        }
        const GPMDBHeroTemplateS* hero = data.FindHeroTemplate(monsters[k]);
        // An id without a hero template hides its slot and the loop goes on. Unlike a missing node
        // or view, this does not make the function fail.
        if (hero == nullptr) {
            ShowTowerNode(node, false);
            continue;
        }
        UIHeroIcon* icon = Views::ViewOf<UIHeroIcon>(node);
        if (icon == nullptr) {
            return false;
        }
        icon->heroTemplateId = monsters[k];
        icon->SetGrade(hero->GetGrade());
        icon->SetIcon(hero->GetIconID());
        if (hero->IsBoss() != 0) {
            icon->ShowBossMark(true);
        }
    }
    return true;
}

// Fills the panel in steps: title, reward, monsters, then the entry nodes. Each step needs the
// data found before it, so an early return leaves the remaining nodes unchanged.
ActionChain TowerInfo(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    // Set before any lookup, so the battle mode changes even when the panel cannot be filled.
    manager.SetBattleMode(kTowerFloorBattleMode);
    const Engine::PointerTo<UINode> root = Views::SceneRoot();
    const Engine::PointerTo<UINode> listNode =
        root ? root->FindNodeByType(UILimitlessTowerScrollView::kLayoutTypeName, true)
             : Engine::PointerTo<UINode>();
    // The list is required even when a line asks for the next floor, because the test below leaves
    // without it. The 0 used for a null list only lets the id be computed and never reaches a
    // lookup.
    const UILimitlessTowerScrollView* list = Views::ViewOf<UILimitlessTowerScrollView>(listNode);
    const int record = static_cast<int>(GetStageProgress());
    // Any line asks for the floor after the record; none for the floor selected in the list.
    const int stageId = call.Lines().count != 0 ? record + 1
                                                : manager.GetLimitlessTowerMaxFloor() -
                                                      (list != nullptr ? list->GetSelectedFloor() : 0) + 1;
    // The list's selected floor counts from 1 at the top: with top 10100 and selection 63 the
    // stage id is 10100 - 63 + 1 = 10038, which gives floor number 38.
    const int floorNumber = stageId - kTowerStageIdBase;
    if (list == nullptr) {
        return ActionChain::kRun;
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const GPMDBLimitlessTowerFloor* floor = data.FindLimitlessTowerFloor(static_cast<uint32_t>(stageId));
    if (floor == nullptr) {
        return ActionChain::kRun;
    }
    if (const Engine::PointerTo<UINode> title = Views::Find(root, "limit_tower_level_info")) {
        title->SetText(Views::UIText("limitless_tower_stage_name") +
                       Engine::StringToU32String(std::to_string(floorNumber)) +
                       Views::UIText("limitless_tower_stage_floor"));
    }
    const TowerRewardNodes reward{Views::Find(root, "limit_tower_reward"),
                                  Views::Find(root, "limit_tower_reward_count"),
                                  Views::Find(root, "limit_tower_reward_count_random"),
                                  Views::Find(root, "limit_tower_reward_count_random1")};
    // An incomplete set of reward nodes skips only the reward; the monsters and entry nodes are
    // still handled.
    if (reward.image && reward.count && reward.boxName && reward.boxName1) {
        FillTowerReward(reward, *floor);
    }
    // The stage template is found under the same id as the floor record, so both tables must hold
    // an entry for the panel to be completed.
    const GPMDBStageTemplate* stage = data.FindStageTemplate(static_cast<uint32_t>(stageId));
    if (stage == nullptr || !FillTowerMonsters(root, *stage)) {
        return ActionChain::kRun;
    }
    // With record 10037, cleared is 37. Floors 1 to 37 show limit_tower_impossible, floor 38 shows
    // limit_tower_enter, and from floor 39 on both are hidden.
    const int cleared = record - kTowerStageIdBase;
    ShowTowerNode(Views::Find(root, "limit_tower_impossible"), floorNumber <= cleared);
    ShowTowerNode(Views::Find(root, "limit_tower_enter"), floorNumber == cleared + 1);
    return ActionChain::kRun;
}

constexpr ActionCommand kTowerCommands[] = {
    {"Limitless tower Check.", &TowerCheck},
    {"Limitless tower info.", &TowerInfo},
};

} // namespace CommandsTower
} // namespace

std::span<const ActionCommand> TowerCommands() {
    return CommandsTower::kTowerCommands;
}

} // namespace Game
