/*
 * Shows how far the event tab's collected rewards have come towards its attainment quest.
 * FillAttainment finds the scene nodes, hides the panel parts and sets the reward, then hands the
 * week or day group to UpdateAttainPanel, which turns the received count into text, gauge, button
 * and check marks. The hiding has to come first, because UpdateAttainPanel only shows the parts of
 * its own tab and hides nothing of the other. A claimable quest also leaves its index in the
 * GameManager's button chain fields.
 */
#include "Game/screens/UISPQuestScrollView.h"

#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GPQuest.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

namespace {

constexpr uint32_t kAttainReceivedState = 2;
constexpr int kAttainMarkCount = 5;

// The flag means hidden, so shown is inverted. A null node is passed over, which lets callers hand
// in the result of a failed lookup.
void AttainShow(const Engine::PointerTo<UINode>& node, bool shown) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !shown);
    }
}

Engine::PointerTo<UINode> AttainFind(const Engine::PointerTo<UINode>& root, const char* name) {
    return root ? root->FindNode(name, true) : Engine::PointerTo<UINode>();
}

} // namespace

void UISPQuestScrollView::FillAttainment(int eventTab, int dayReceived, int weekReceived, int questIndex,
                                         const GPMDBQuestTemplate& questTemplate, const GPQuest& quest) {
    const Engine::PointerTo<UINode> dayGroup = FindInScene("quest_group_day");
    const Engine::PointerTo<UINode> weekGroup = FindInScene("quest_group_week");
    const Engine::PointerTo<UINode> panel = FindInScene("img_not_month");
    const Engine::PointerTo<UINode> dayText = FindInScene("day_quest_txt");
    const Engine::PointerTo<UINode> weekText = FindInScene("week_quest_txt");
    const Engine::PointerTo<UINode> rewardCount = FindInScene("num_reward_count_link");
    const Engine::PointerTo<UINode> rewardNode = FindInScene("reward_icon_link");
    // One missing node ends the call before anything is changed, so it leaves no panel half
    // hidden.
    if (!dayGroup || !weekGroup || !panel || !dayText || !weekText || !rewardCount || !rewardNode) {
        return;
    }
    AttainShow(dayGroup, false);
    AttainShow(weekGroup, false);
    AttainShow(panel, false);
    AttainShow(dayText, false);
    AttainShow(weekText, false);
    // A view that is no UIIcon gives a null icon here, and SetQuestReward is called all the same.
    auto* rewardIcon = dynamic_cast<UIIcon*>(rewardNode->GetView().Get());
    SetQuestReward(questTemplate.GetRewardType(), &questTemplate, std::string(), rewardCount,
                   Engine::PointerTo<UIIcon>(rewardIcon));
    // Tab 1 takes the week group and tab 0 the day group; for another tab the groups, panel and
    // texts hidden above stay hidden.
    if (eventTab == 1) {
        UpdateAttainPanel(true, weekReceived, questIndex, panel, weekGroup, &questTemplate, &quest);
    } else if (eventTab == 0) {
        UpdateAttainPanel(false, dayReceived, questIndex, panel, dayGroup, &questTemplate, &quest);
    }
}

void UISPQuestScrollView::UpdateAttainPanel(bool week, int received, int questIndex,
                                            Engine::PointerTo<UINode> panel, Engine::PointerTo<UINode> group,
                                            const GPMDBQuestTemplate* questTemplate, const GPQuest* quest) {
    if (!panel || !group || questTemplate == nullptr || quest == nullptr) {
        return;
    }
    const Engine::PointerTo<UINode> dayText = AttainFind(panel, "day_quest_txt");
    const Engine::PointerTo<UINode> weekText = AttainFind(panel, "week_quest_txt");
    AttainShow(group, true);
    AttainShow(panel, true);
    AttainShow(week ? weekText : dayText, true);

    const Engine::PointerTo<UINode> percentText = AttainFind(panel, "attain_gauge_txt");
    const Engine::PointerTo<UINode> gaugeNode = AttainFind(panel, "attain_gauge");
    const Engine::PointerTo<UINode> button = AttainFind(panel, "btn_recieve_attain");
    auto* gauge = gaugeNode ? dynamic_cast<UIBarGauge*>(gaugeNode->GetView().Get()) : nullptr;

    const int32_t goal = static_cast<int32_t>(questTemplate->GetGoalCount());
    const bool claimed = quest->GetState() == kAttainReceivedState;
    // A claimed quest shows a full gauge and 100% whatever the count says. Otherwise 3 of 5 gives
    // a ratio of 0.6 and 60%; neither is capped here, so 6 of 5 gives 1.2 and 120%.
    float ratio = 1.0f;
    int64_t percent = 100;
    if (!claimed) {
        // A goal of 0 leaves nothing to measure: an empty gauge and 0%.
        ratio = goal != 0 ? static_cast<float>(received) / static_cast<float>(goal) : 0.0f;
        // Multiplying in 64 bits keeps received * 100 from overflowing, and the integer division
        // drops the fraction: 1 of 3 gives 33.
        percent = goal != 0 ? static_cast<int64_t>(received) * 100 / goal : 0;
    }
    // Text, gauge and button are updated together or not at all; the check marks below do not
    // depend on them.
    if (percentText && gauge != nullptr && button) {
        const std::basic_string<unsigned char> digits = Engine::IntToUTF8String(static_cast<int>(percent), 0);
        percentText->SetText(Engine::UTF8ToU32String(std::string(digits.begin(), digits.end()) + "%"));
        gauge->SetValue(ratio);
        const bool claimable = received >= goal && !claimed;
        // The index is written only while a claim is possible; otherwise the field keeps its
        // earlier value.
        if (claimable) {
            GameManager::GetInstance().GetButtonChainFields().attainQuestIndex = questIndex;
        }
        // A button that cannot be claimed stays visible, darkened to 0.4 at full opacity, and is
        // disabled as well.
        const float shade = claimable ? 1.0f : 0.4f;
        const float colour[4] = {shade, shade, shade, 1.0f};
        button->SetColor(colour, false);
        AttainShow(button, true);
        button->SetFlag(UINode::kFlagDisabled, !claimable);
    }

    const std::string prefix = week ? "quest_week_" : "quest_day_";
    for (int k = 1; k <= kAttainMarkCount; ++k) {
        const std::basic_string<unsigned char> digits = Engine::IntToUTF8String(k, 0);
        const Engine::PointerTo<UINode> mark =
            AttainFind(group, (prefix + std::string(digits.begin(), digits.end())).c_str());
        UIView* view = mark ? mark->GetView().Get() : nullptr;
        if (view == nullptr) {
            continue;
        }
        // A claimed quest lights all five marks even when the count is lower. Unclaimed with 2
        // received, marks 1 and 2 turn on.
        if (claimed || k <= received) {
            view->SetCutName("btn_check_on");
        } else if (k > received + 1) {
            view->SetCutName("btn_check_off");
        }
    }
}

} // namespace Game
