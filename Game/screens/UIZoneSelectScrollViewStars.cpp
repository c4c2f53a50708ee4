/*
 * Fills the star-progress panel for the selected zone. A content refresh turns the selected item
 * into its icon number, that into the icon's first stage, and the stage with the map level into a
 * quest range. Only a range of kind kShown goes on to the quest search and the star count. The
 * panel is looked up by name each time, so nothing is kept between refreshes.
 */
#include "Game/screens/UIZoneSelectScrollView.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuest.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/WorldMapZoneIds.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

// A missing node, or one whose view is no text box, is passed over without an error.
void SetZoneStarCount(UINode& panel, const char* name, int value) {
    Engine::PointerTo<UINode> node = panel.FindNode(name, true);
    if (auto* text = node ? dynamic_cast<UITextbox*>(node->GetView().Get()) : nullptr) {
        text->SetNumber(value);
    }
}

} // namespace

void UIZoneSelectScrollView::UpdateContent() {
    // Icon 3801 on level 3 gives first stage 3806 and so quest 4. With nothing selected the icon
    // is 0 and the result is the level times 1000; on level 3 that is 3000, which falls into the
    // first row.
    const int icon = GetZoneIconNumber(selectedItem);
    UpdateStarProgress(WorldMapZoneIds::FirstStageOfIcon(icon, GameManager::GetInstance().GetWorldMapZone()));
}

void UIZoneSelectScrollView::UpdateStarProgress(int s) {
    const WorldMapZoneIds::StarRange range =
        WorldMapZoneIds::StarRangeOf(GameManager::GetInstance().GetWorldMapZone(), s);
    switch (range.kind) {
    case WorldMapZoneIds::StarRangeKind::kShown:
        ShowStarProgress(kStarQuestType, range.questId, range.firstStage, range.endStage);
        break;
    case WorldMapZoneIds::StarRangeKind::kHidden:
        if (Engine::PointerTo<UINode> panel = GameManager::GetInstance().FindUINode(kStarPanelName)) {
            panel->SetFlag(UINode::kFlagHidden, true);
        }
        break;
    case WorldMapZoneIds::StarRangeKind::kUntouched:
        break;
    }
}

void UIZoneSelectScrollView::ShowStarProgress(int questType, int questId, int firstStage, int endStage) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GPQuestList* quests = user != nullptr ? user->GetQuests() : nullptr;
    Engine::PointerTo<UINode> panel = GameManager::GetInstance().FindUINode(kStarPanelName);
    if (!panel) {
        return;
    }
    // Hidden up front, so the return without a match leaves the panel hidden; only a matching
    // quest brings it back.
    panel->SetFlag(UINode::kFlagHidden, true);
    // Without a user record there is no quest to show.
    const int count = quests != nullptr ? quests->GetQuestCount() : 0;
    const GPQuest* match = nullptr;
    for (int i = 0; i < count && match == nullptr; ++i) {
        const GPQuest* quest = quests->GetQuest(i);
        // A quest in the done state never matches, so the panel stays hidden once the zone's quest
        // is finished.
        if (quest != nullptr && quest->GetState() != kQuestStateDone &&
            quest->GetQuestValue() == kStarQuestCondition && quest->GetQuestType() == questType &&
            quest->GetQuestID() == questId) {
            match = quest;
        }
    }
    if (match == nullptr) {
        return;
    }
    panel->SetFlag(UINode::kFlagHidden, false);
    if (Engine::PointerTo<UINode> button = panel->FindNode("go_quest", true)) {
        button->SetActionText(Engine::StringToU32String("&Go to quest battle."));
    }
    if (Engine::PointerTo<UINode> image = panel->FindNode("quest_complete_img", true)) {
        image->SetFlag(UINode::kFlagHidden, false);
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    const GPStageProgress& progress = GPStageProgress::GetInstance();
    int total = 0;
    int three = 0;
    for (int stage = firstStage; stage < endStage; ++stage) {
        // The ranges are wider than the stages in them: 1101 to 2101 tries 1000 ids, and those
        // without a template must not raise the total.
        if (master.FindStageTemplate(static_cast<uint32_t>(stage)) == nullptr) {
            continue;
        }
        ++total;
        // A stage with one or two stars raises the total but not this count.
        if (progress.GetStageStars(static_cast<uint32_t>(stage)) == 3) {
            ++three;
        }
    }
    SetZoneStarCount(*panel, "quest_ing_count", three);
    SetZoneStarCount(*panel, "quest_complete_count", total);
}

} // namespace Game
