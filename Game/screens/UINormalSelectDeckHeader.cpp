/*
 * Writes the deck screen's header for the battle kind held in GameManager, such as a stage number,
 * a raid play count or a tower floor. FillDeckHeader looks up nodes by name from the scene root,
 * shows the ones for that kind and moves number nodes to follow the title's width. Apart from one
 * cover node, the work is done once per request: GameManager's refresh flag is tested and cleared
 * first. That matters because every list fill calls it and the moves are relative to a node's
 * present position.
 */
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/raid/GPPacketDataRaidPlayUserClient.h"
#include "Game/screens/UINormalSelectDeck.h"
#include "Game/session/GCClientManager.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

using DeckHeaderNode = Engine::PointerTo<UINode>;

// Battle kinds the header names.
constexpr int kDeckHeaderStage = 2;
constexpr int kDeckHeaderTower = 3;
constexpr int kDeckHeaderWeekDungeon = 7;
constexpr int kDeckHeaderSecretDungeon = 8;
constexpr int kDeckHeaderRaid = 9;
// Tower stage ids count up from this base, so id 10012 is shown as floor 12.
constexpr int kDeckHeaderTowerStageBase = 10000;
constexpr int kDeckHeaderAreaAnchor = 6;

DeckHeaderNode DeckHeaderFind(const DeckHeaderNode& under, const std::string& name) {
    return under ? under->FindNode(name, true) : DeckHeaderNode();
}

DeckHeaderNode DeckHeaderNearest(const DeckHeaderNode& from, const std::string& name) {
    return from ? from->FindNearestNode(name, true, nullptr) : DeckHeaderNode();
}

void DeckHeaderText(const DeckHeaderNode& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::StringToU32String(text));
    }
}

// The area's name node: the later areas split their stages over several names.
int DeckHeaderAreaName(int area, int stage) {
    // Stages 1 to 20 fall into four bands of five: stage 5 gives 0, stage 6 gives 1 and stage 20
    // gives 3. Any other stage gives -1, and the area number is then used unchanged.
    const int band = stage >= 1 && stage <= 20 ? (stage - 1) / 5 : -1;
    static constexpr int kDeckHeaderArea8[] = {8, 9, 10, 11};
    static constexpr int kDeckHeaderArea9[] = {12, 13, 14, 9};
    static constexpr int kDeckHeaderArea10[] = {15, 16, 10, 10};
    if (band < 0) {
        return area;
    }
    // Area 8, stage 12 is band 2 and gives name 10; area 10, stage 7 is band 1 and gives 16. The
    // result picks the name node only, while the number beside it keeps the real area.
    switch (area) {
    case 8:
        return kDeckHeaderArea8[band];
    case 9:
        return kDeckHeaderArea9[band];
    case 10:
        return kDeckHeaderArea10[band];
    default:
        return area;
    }
}

// The x that puts a number node right after a name of screen width `width`.
void DeckHeaderPlaceAfter(UINode& node, float width) {
    // The shift starts from the present x, so a second call would move the node further. With x
    // 10, own width 4 and a name width of 6, the new x is 10 + 6 - 2 = 14.
    UIRect rect = node.GetRect();
    rect.x = rect.x + width - rect.width / 2;
    node.SetRect(rect);
}

} // namespace

void UINormalSelectDeck::FillDeckHeader() {
    GameManager& manager = GameManager::GetInstance();
    const DeckHeaderNode root = ManagerViews::SceneRoot();
    const int kind = manager.GetBattleMode();
    if (const DeckHeaderNode cover = DeckHeaderFind(root, "wildcard_hide")) {
        // Set before the refresh check, so the cover follows the battle kind on every fill. It is
        // hidden for kind 2 and shown for the others.
        cover->SetFlag(UINode::kFlagHidden, kind == kDeckHeaderStage);
    }
    if (manager.GetDeckHeaderRefresh() == 0) {
        return;
    }
    // Cleared before the branches, so a header that gives up on a missing node is not tried again
    // until the flag is set anew.
    manager.SetDeckHeaderRefresh(0);
    const DeckHeaderNode top = DeckHeaderFind(root, "area_name_top");
    const int stageId = static_cast<int>(manager.GetSelectedStageId());
    const bool hasStage =
        GPMDBManager::GetInstance().FindStageTemplate(static_cast<uint32_t>(stageId)) != nullptr;
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();

    if (kind == kDeckHeaderStage && top && hasStage) {
        // Ids use two layouts. Below 100000 the hundreds digit is the area: 12315 gives area 3,
        // stage 15. From 100000 on the area is the id divided by 10000: 100512 gives area 10,
        // stage 12.
        const int area = stageId < 100000 ? (stageId % 1000) / 100 : stageId / 10000;
        const int stage = stageId % 100;
        const DeckHeaderNode name =
            DeckHeaderFind(top, "txt_area_" + std::to_string(DeckHeaderAreaName(area, stage)));
        if (!name) {
            return;
        }
        name->SetFlag(UINode::kFlagHidden, false);
        const float width = name->GetScreenRect().width;
        if (const DeckHeaderNode number = DeckHeaderNearest(top, "area_num")) {
            // Anchoring comes before the shift, so the number is moved from its anchored place.
            number->SetAnchor(manager.GetUIScreenRect(), kDeckHeaderAreaAnchor);
            DeckHeaderText(number, std::to_string(area) + "-" + std::to_string(stage));
            DeckHeaderPlaceAfter(*number, width);
        }
    } else if (kind == kDeckHeaderRaid) {
        const GPPacketDataRaidPlayUserClient* participant =
            user != nullptr ? manager.GetRaidModel().FindParticipant(user->GetName()) : nullptr;
        // A user who is missing or not among the raid's participants is shown with a count of 0.
        DeckHeaderText(DeckHeaderFind(root, "txt_raid_enter_count"),
                       participant != nullptr ? std::to_string(participant->GetPlayCount()) : "0");
    } else if (kind == kDeckHeaderWeekDungeon && top) {
        const bool free = user != nullptr && user->IsDayDungeonEntryFree(manager.GetOptionWeekDungeonLevel());
        DeckHeaderText(DeckHeaderFind(root, "txt_day_enter_count_num"), free ? "1" : "0");
        // The last two digits are the level: 40203 leaves 203 and then 3, which picks the node
        // ending in 3.
        const int shownLevel = manager.GetWeekDungeonStageId() % 40000 % 100;
        if (const DeckHeaderNode levels = DeckHeaderNearest(top, "txt_day_area_level")) {
            levels->SetFlag(UINode::kFlagHidden, false);
            if (const DeckHeaderNode lev =
                    DeckHeaderNearest(top, "txt_day_area_lev_" + std::to_string(shownLevel))) {
                lev->SetFlag(UINode::kFlagHidden, false);
            }
        }
    } else if (kind == kDeckHeaderSecretDungeon && top && hasStage) {
        const DeckHeaderNode secret = DeckHeaderFind(top, "txt_secret_dungeon");
        const DeckHeaderNode floor = DeckHeaderNearest(top, "tower_num");
        const DeckHeaderNode floorText = DeckHeaderNearest(top, "tower_floor_num");
        // The secret dungeon shows a title without a floor, so both tower number nodes are hidden.
        // Nothing changes unless all three nodes exist.
        if (secret && floor && floorText) {
            secret->SetFlag(UINode::kFlagHidden, false);
            floor->SetFlag(UINode::kFlagHidden, true);
            floorText->SetFlag(UINode::kFlagHidden, true);
        }
    } else if (kind == kDeckHeaderTower && top && hasStage) {
        const DeckHeaderNode tower = DeckHeaderFind(top, "txt_area_tower");
        if (!tower) {
            return;
        }
        tower->SetFlag(UINode::kFlagHidden, false);
        const float width = tower->GetScreenRect().width;
        const DeckHeaderNode floor = DeckHeaderNearest(top, "tower_num");
        const DeckHeaderNode floorText = DeckHeaderNearest(top, "tower_floor_num");
        if (!floor || !floorText) {
            return;
        }
        const int f = stageId - kDeckHeaderTowerStageBase;
        DeckHeaderText(floor, std::to_string(f));
        DeckHeaderPlaceAfter(*floor, width);
        // Read after the number has been moved, because the floor text is placed relative to its
        // new position.
        const UIRect placed = floor->GetRect();
        // The gap widens with the digits: 0.75 for floor 7, 1.0 for 42 and 1.2 for 105. The text
        // takes over the number's rectangle except for x: at x 20 and width 4, floor 42 gives 20 +
        // 1 - 2 = 19.
        const float gap = f < 10 ? 0.75f : f < 100 ? 1.0f : 1.2f;
        UIRect rect = placed;
        rect.x = placed.x + gap - placed.width / 2;
        floorText->SetRect(rect);
    }
}

} // namespace Game
