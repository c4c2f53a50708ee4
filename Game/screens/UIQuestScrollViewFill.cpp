/*
 * Rebuilds the quest rows in one pass over the user's quests. Quests with a known template first
 * light the tab markers, and those of the selected tab are collected, sorted and moved so that
 * achieved ones lead. Each entry that passes the state filter then becomes a row, and its type and
 * id go into arrays read by row number. Ready quests flagged as new are also gathered in the
 * receivable arrays, whose length decides whether the receive-all button stays visible.
 */
#include "Game/screens/UIQuestScrollView.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuest.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/QuestRowFill.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <vector>

namespace Game {

namespace {

constexpr const char* kQuestIconSheet = "ux/ux_icon_quest_";
constexpr int kQuestReadyIcon = 31;
constexpr int32_t kQuestPackageCondition = 47;
constexpr const char* kQuestReceiveAllName = "btn_recieve_all";

// Lives only during one fill. The pointers are borrowed from the user's quest list and the
// template data, and both are non-null in every entry, so the row loop dereferences them
// unchecked. `achieved` compares progress with goal and ignores the quest's state.
struct QuestFillEntry {
    GPQuest* quest = nullptr;
    const GPMDBQuestTemplate* questTemplate = nullptr;
    int32_t sortOrder = 0;
    bool achieved = false;
};

// Only tabs 2 to 5 have a marker. Other tabs give null, which the caller has to test before
// looking the node up.
const char* QuestFillMarkerName(int tab) {
    switch (tab) {
    case 2:
        return "quest_new_2";
    case 3:
        return "quest_new_3";
    case 4:
        return "quest_new_4";
    case 5:
        return "quest_new_5";
    default:
        return nullptr;
    }
}

// The outer and inner box switch cuts together so that they match. The caller passes true for
// finished quests and also for reached ones whose reward is still waiting.
void QuestFillCuts(UIView& box, UIView& inBox, bool complete) {
    box.SetCutName(complete ? "complete_quest" : "default_quest");
    inBox.SetCutName(complete ? "complete_quest_in" : "default_quest_in");
}

} // namespace

void UIQuestScrollView::FinishFill() {
    if (selectedIndex != -1) {
        FinishRebuild();
        return;
    }
    // With no rows there is nothing to scroll, but the thumb is still sized for the empty list.
    ScrollToItem(0, true);
    SizeThumb();
}

void UIQuestScrollView::FillList() {
    if (GetOwner().Get() == nullptr) {
        return;
    }
    RemoveRows();
    // All four arrays start over with the rows, since old keys would no longer match the new row
    // numbers.
    questTypes = Engine::ArrayOf<int>();
    questIds = Engine::ArrayOf<int>();
    receivableQuestTypes = Engine::ArrayOf<int>();
    receivableQuestIds = Engine::ArrayOf<int>();

    GameManager& manager = GameManager::GetInstance();
    // All markers are hidden before the scan below, which only ever shows them.
    for (int tab = 2; tab <= 5; ++tab) {
        QuestRowFill::Show(FindInScene(QuestFillMarkerName(tab)), false);
    }

    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A missing user or quest list counts as zero quests, so the fill still runs to its end and
    // hides the receive-all button.
    GPQuestList* quests = user != nullptr ? user->GetQuests() : nullptr;
    const int questCount = quests != nullptr ? quests->GetQuestCount() : 0;
    const int selectedTab = manager.GetQuestTab();
    std::vector<QuestFillEntry> entries;
    for (int i = 0; i < questCount; ++i) {
        GPQuest* quest = quests->GetQuest(i);
        const GPMDBQuestTemplate* t =
            quest != nullptr
                ? GPMDBManager::GetInstance().FindQuestTemplate(quest->GetQuestType(), quest->GetQuestID())
                : nullptr;
        if (t == nullptr) {
            continue;
        }
        const bool achieved =
            static_cast<int32_t>(quest->GetProgress()) >= static_cast<int32_t>(t->GetGoalCount());
        // Runs before the tab filter, so an achieved quest lights the marker of its own tab even
        // while another tab is shown.
        if (achieved) {
            if (const char* marker = QuestFillMarkerName(t->GetTab())) {
                QuestRowFill::Show(FindInScene(marker), true);
            }
        }
        if (t->GetTab() == selectedTab) {
            entries.push_back({quest, t, t->GetSortOrder(), achieved});
        }
    }
    // Quests sharing a sort order keep their order in the user's list.
    std::stable_sort(entries.begin(), entries.end(), [](const QuestFillEntry& a, const QuestFillEntry& b) {
        return a.sortOrder < b.sortOrder;
    });
    // Each achieved quest moves to the front in turn: achieved ones first, the later-met ones before.
    for (size_t p = 0; p < entries.size(); ++p) {
        // With B and D achieved, the sorted order A, B, C, D becomes B, A, C, D at p = 1 and D, B,
        // A, C at p = 3. A rotation only moves entries already visited, so none is skipped or
        // tested twice, and the others keep their sort order.
        if (entries[p].achieved) {
            std::rotate(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(p),
                        entries.begin() + static_cast<std::ptrdiff_t>(p) + 1);
        }
    }

    const UIFileReference* layout = m_itemTemplate.Get();
    const Engine::PointerTo<UINode> rowLayout =
        layout != nullptr ? layout->GetRootNode() : Engine::PointerTo<UINode>();
    int receivable = 0;
    for (const QuestFillEntry& entry : entries) {
        GPQuest& quest = *entry.quest;
        const GPMDBQuestTemplate& t = *entry.questTemplate;
        const int32_t state = static_cast<int32_t>(quest.GetState());
        // Quests in state 0, and those in state 2 with category 2, get no row. Without a row
        // layout no quest does. The test stands before the keys are stored, so a skipped quest
        // leaves no entry in the arrays.
        if (state == 0 || (state == 2 && t.GetCategory() == 2) || !rowLayout) {
            continue;
        }
        // From here on the row must reach AppendRow: an early exit in between would shift every
        // later key against its row.
        questTypes.PushBack(quest.GetQuestType());
        questIds.PushBack(quest.GetQuestID());
        Engine::PointerTo<UINode> row = rowLayout.Copy();
        row->UpdateViewContents();

        QuestRowFill::Text(row->FindNode("txt_quest_name", true), t.GetName());
        if (const Engine::PointerTo<UINode> description = row->FindNode("txt_quest_description", true)) {
            // For this condition the description is built from the month and day of the user's
            // package end date instead of the template's text.
            if (static_cast<int32_t>(quest.GetQuestValue()) == kQuestPackageCondition && user != nullptr) {
                const GPDateTime& end = user->GetPackageEndDate();
                QuestRowFill::Text(description, QuestRowFill::Number(static_cast<int>(end.GetMonth())) +
                                                    QuestRowFill::UIText("package_quest_ment1") +
                                                    QuestRowFill::Number(static_cast<int>(end.GetDay())) +
                                                    QuestRowFill::UIText("package_quest_ment2"));
            } else {
                QuestRowFill::Text(description, t.GetDescription());
            }
        }
        if (const char* key = QuestRowFill::CategoryKey(t.GetCategory())) {
            QuestRowFill::Text(row->FindNode("txt_clear", true), QuestRowFill::UIText(key));
        }

        const int32_t goal = static_cast<int32_t>(t.GetGoalCount());
        const int32_t progress = static_cast<int32_t>(quest.GetProgress());
        // Exactly one of the three flags is true. State 2 wins over the numbers, so such a quest
        // is finished even at 3 of 10; otherwise 3 of 10 is running and 10 of 10 is ready.
        const bool finished = state == 2;
        const bool running = !finished && progress < goal;
        const bool ready = !finished && !running;

        const Engine::PointerTo<UINode> count = row->FindNode("num_quest_count", true);
        const Engine::PointerTo<UINode> getButton = row->FindNode("btn_item_get", true);
        const Engine::PointerTo<UINode> gaugeNode = row->FindNode("gauge_quest_achieve", true);
        const Engine::PointerTo<UINode> boxNode = row->FindNode("quest_box", true);
        const Engine::PointerTo<UINode> inBoxNode = row->FindNode("quest_in_box", true);
        const Engine::PointerTo<UINode> completed = row->FindNode("quest_completed", true);
        UIBarGauge* gauge = QuestRowFill::ViewOf<UIBarGauge>(gaugeNode);
        UIView* box = QuestRowFill::ViewOf<UIView>(boxNode);
        UIView* inBox = QuestRowFill::ViewOf<UIView>(inBoxNode);
        // All six parts are needed together. If one is missing the row is still added, but its
        // state is not drawn and a ready quest is not entered as receivable.
        if (count && getButton && gauge != nullptr && box != nullptr && inBox != nullptr && completed) {
            // A goal of 0 is reached at once: the gauge is full.
            float value = goal != 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 1.0f;
            // Zero progress is raised to a tiny value, so the gauge is never set to exactly 0 by a
            // quest that has not begun.
            if (value == 0.0f) {
                value = 0.001f;
            }
            // Progress may pass the goal: 7 of 5 gives 1.4, which is cut to 1.
            gauge->SetValue(std::clamp(value, 0.0f, 1.0f));
            QuestRowFill::Show(completed, !running);
            QuestRowFill::Show(gaugeNode, running);
            QuestRowFill::Show(count, running);
            QuestRowFill::Show(getButton, ready);
            QuestFillCuts(*box, *inBox, !running);
            if (finished) {
                QuestRowFill::Show(row->FindNode("img_quest_completed", true), true);
            } else if (ready) {
                QuestRowFill::Show(row->FindNode("img_quest_reward", true), true);
                QuestRowFill::Show(FindInScene(kQuestReceiveAllName), true);
                // A ready quest counts as receivable only with its new flag set. The button was
                // already shown for any ready quest, and the check at the end of the fill hides it
                // again if none counted.
                if (quest.GetNewFlag() != 0) {
                    receivableQuestTypes.PushBack(quest.GetQuestType());
                    receivableQuestIds.PushBack(quest.GetQuestID());
                    ++receivable;
                }
            }
            // A ready quest writes its goal on both sides, so 7 of 5 reads as 5 and 5.
            QuestRowFill::Text(count, QuestRowFill::Number(ready ? goal : progress) +
                                          QuestRowFill::UIText("data_percent") + QuestRowFill::Number(goal));
        }

        const Engine::PointerTo<UINode> rewardCount = row->FindNode("num_reward_count", true);
        const Engine::PointerTo<UINode> leaderNode = row->FindNode("leader_icon", true);
        const Engine::PointerTo<UINode> rewardNode = row->FindNode("reward_icon", true);
        UIIcon* leader = QuestRowFill::ViewOf<UIIcon>(leaderNode);
        UIIcon* rewardIcon = QuestRowFill::ViewOf<UIIcon>(rewardNode);
        if (rewardCount && leader != nullptr && rewardIcon != nullptr) {
            leader->SetIconSheet(kQuestIconSheet, 4, 4);
            leader->SetIcon(static_cast<int>(t.GetIconID()));
            std::string prefix;
            if (finished) {
                prefix = QuestRowFill::UIText("!chat_txt");
            } else if (running) {
                prefix = QuestRowFill::UIText("!quest_color");
            } else {
                // A ready quest replaces the template's icon set just above; finished and running
                // quests keep it.
                prefix = QuestRowFill::UIText("!chat_txt");
                leader->SetIconSheet(kQuestIconSheet, 4, 4);
                leader->SetIcon(kQuestReadyIcon);
            }
            SetQuestReward(t.GetRewardType(), &t, prefix, rewardCount, Engine::PointerTo<UIIcon>(rewardIcon));
        }

        AppendRow(row);
    }
    receivableCount = receivable;

    FinishFill();
    // Has to come after the row loop, which may have shown the button. A count of 1 or more means
    // a ready row did so.
    if (receivableCount < 1) {
        QuestRowFill::Show(FindInScene(kQuestReceiveAllName), false);
    }
}

} // namespace Game
