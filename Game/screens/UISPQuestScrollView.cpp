/*
 * Fills the special quest list for the open event tab. FillList first walks the player's quests,
 * lighting the marks of categories with complete quests and collecting those of the tab, then
 * orders them and turns each admitted one into a row. Quests of the two attainment kinds get no
 * row; one of them feeds the attainment panel after the loop, together with the received counts
 * gathered from the rows. The type, id and receivable arrays are rebuilt on each fill.
 */
#include "Game/screens/UISPQuestScrollView.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuest.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/data/records/GPUserInfo.h"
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
#include <string>
#include <vector>

namespace Game {

namespace {

constexpr const char* kSPQuestIconSheet = "ux/ux_icon_quest_";
constexpr int kSPQuestReadyIcon = 31;
constexpr uint32_t kSPQuestPackageKind = 47;
constexpr uint32_t kSPQuestAttainKindA = 23;
constexpr uint32_t kSPQuestAttainKindB = 24;
// State 0 keeps a quest out of the list and this value marks its reward as taken. For other
// states, progress against the goal decides whether the row is open or receivable.
constexpr uint32_t kSPQuestReceived = 2;
constexpr int16_t kSPQuestSpecialTab = 1;
constexpr const char* kSPQuestReceiveCommand = "Recieve a SP quest reward.";

// Working record for one fill. The index is the quest's position in the player's list, which
// sorting does not change, and the two pointers are borrowed from the quest list and the template
// table.
struct SPQuestEntry {
    int index = 0;
    GPQuest* quest = nullptr;
    const GPMDBQuestTemplate* questTemplate = nullptr;
    int32_t sortOrder = 0;
    bool complete = false;
};

// Covers the same categories 3 to 5 that CategoryOfEventTab can give; others have no mark, so the
// caller must check for null.
const char* SPQuestNewMarkName(int category) {
    switch (category) {
    case 3:
        return "quest_new_1";
    case 4:
        return "quest_new_2";
    case 5:
        return "quest_new_3";
    default:
        return nullptr;
    }
}

// The player's account kind admits a template of kind 0 or its own; a kind outside 1..3 admits nothing.
bool SPQuestAdmits(int32_t userKind, int32_t templateKind) {
    if (userKind < 1 || userKind > 3) {
        return false;
    }
    return templateKind == 0 || templateKind == userKind;
}

} // namespace

UISPQuestScrollView::~UISPQuestScrollView() = default;

const char* UISPQuestScrollView::GetTypeName() const {
    return kTypeName;
}

Engine::WeakPointerTo<UIView> UISPQuestScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UISPQuestScrollView>(this);
}

Engine::PointerTo<UIView> UISPQuestScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UISPQuestScrollView::CopyRaw() const {
    return Engine::PointerTo<UISPQuestScrollView>(const_cast<UISPQuestScrollView*>(this)).CopyRaw();
}

// Tabs 0, 1 and 2 become categories 3, 4 and 5. Another tab gives 0, for which FillList lists no
// quests.
int UISPQuestScrollView::CategoryOfEventTab(int tab) {
    return tab >= 0 && tab <= 2 ? tab + 3 : 0;
}

void UISPQuestScrollView::FillList() {
    if (GetOwner().Get() == nullptr) {
        return;
    }
    RemoveRows();
    // Types and ids are parallel arrays, as are the two receivable ones, so each pair has to be
    // cleared and extended together.
    questTypes = Engine::ArrayOf<int>();
    questIds = Engine::ArrayOf<int>();
    receivableQuestTypes = Engine::ArrayOf<int>();
    receivableQuestIds = Engine::ArrayOf<int>();
    receivableCount = 0;

    // The marks are hidden first because the loop below only turns them on; without this a mark
    // would outlast its last complete quest.
    for (int category = 3; category <= 5; ++category) {
        QuestRowFill::Show(FindInScene(SPQuestNewMarkName(category)), false);
    }

    // Without a user there are no quests to walk, and the account kind 0 would admit none either.
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GPQuestList* quests = user != nullptr ? user->GetQuests() : nullptr;
    const int questCount = quests != nullptr ? quests->GetQuestCount() : 0;
    const int eventTab = manager.GetQuestEventTab();
    const int tabCategory = CategoryOfEventTab(eventTab);
    const int32_t accountKind = user != nullptr ? user->GetAccountKind() : 0;

    std::vector<SPQuestEntry> entries;
    for (int i = 0; i < questCount; ++i) {
        GPQuest* quest = quests->GetQuest(i);
        const GPMDBQuestTemplate* t =
            quest != nullptr
                ? GPMDBManager::GetInstance().FindQuestTemplate(quest->GetQuestType(), quest->GetQuestID())
                : nullptr;
        if (t == nullptr || t->GetTab() != kSPQuestSpecialTab) {
            continue;
        }
        // Progress and goal are compared as signed 32-bit numbers, the same reading the row uses
        // below. A goal of 0 with no progress counts as complete.
        const bool complete = static_cast<int64_t>(static_cast<int32_t>(quest->GetProgress())) >=
                              static_cast<int64_t>(static_cast<int32_t>(t->GetGoalCount()));
        if (complete) {
            // This comes before the tab filter, so a complete quest lights the mark of its own
            // category even while another tab is open.
            if (const char* mark = SPQuestNewMarkName(t->GetCategory())) {
                QuestRowFill::Show(FindInScene(mark), true);
            }
        }
        if (tabCategory != 0 && t->GetCategory() == tabCategory) {
            entries.push_back({i, quest, t, t->GetSortOrder(), complete});
        }
    }
    // Quests sharing a sort order are all listed, in the player's list order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SPQuestEntry& a, const SPQuestEntry& b) { return a.sortOrder < b.sortOrder; });
    // Each complete quest moves to the front in turn: complete ones first, in descending order.
    for (size_t p = 0; p < entries.size(); ++p) {
        if (entries[p].complete) {
            // Moves entry p to the front and shifts the entries before it back by one, leaving
            // those after p in place for the rest of the loop. With orders 1, 2, 3, 4 where 2 and
            // 4 are complete, the list becomes 2, 1, 3, 4 and then 4, 2, 1, 3.
            std::rotate(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(p),
                        entries.begin() + static_cast<std::ptrdiff_t>(p) + 1);
        }
    }

    const UIFileReference* layout = m_itemTemplate.Get();
    const Engine::PointerTo<UINode> rowLayout =
        layout != nullptr ? layout->GetRootNode() : Engine::PointerTo<UINode>();
    int attainIndex = -1;
    int dayReceived = 0;
    int weekReceived = 0;
    for (const SPQuestEntry& entry : entries) {
        GPQuest& quest = *entry.quest;
        const GPMDBQuestTemplate& t = *entry.questTemplate;
        if (quest.GetState() == 0 || !SPQuestAdmits(accountKind, t.GetAccountKind())) {
            continue;
        }
        const uint32_t kind = quest.GetQuestValue();
        if (kind == kSPQuestPackageKind) {
            continue;
        }
        // These kinds are noted by list index and get no row; if several pass the filters, the
        // last in sorted order is used. The check comes before the layout test, so the panel is
        // filled even without a row layout.
        if (kind == kSPQuestAttainKindA || kind == kSPQuestAttainKindB) {
            attainIndex = entry.index;
            continue;
        }
        if (!rowLayout) {
            continue;
        }
        // Recorded for each quest that gets a row and in the same order, so position i in both
        // arrays belongs to row i of this fill.
        questTypes.PushBack(quest.GetQuestType());
        questIds.PushBack(quest.GetQuestID());
        Engine::PointerTo<UINode> row = rowLayout.Copy();
        row->UpdateViewContents();

        QuestRowFill::Text(row->FindNode("txt_quest_name", true), t.GetName());
        QuestRowFill::Text(row->FindNode("txt_quest_description", true), t.GetDescription());
        if (const char* key = QuestRowFill::CategoryKey(t.GetCategory())) {
            QuestRowFill::Text(row->FindNode("txt_clear", true), QuestRowFill::UIText(key));
        }

        const int32_t goal = static_cast<int32_t>(t.GetGoalCount());
        const int32_t progress = static_cast<int32_t>(quest.GetProgress());
        // Exactly one of received, open and receivable holds. With a goal of 5, progress 3 is open
        // and progress 5 is receivable, while a received quest stays received whatever its
        // progress.
        const bool received = quest.GetState() == kSPQuestReceived;
        const bool open = !received && progress < goal;
        const bool receivable = !received && !open;

        const Engine::PointerTo<UINode> count = row->FindNode("num_quest_count", true);
        const Engine::PointerTo<UINode> getButton = row->FindNode("btn_item_get", true);
        const Engine::PointerTo<UINode> boxNode = row->FindNode("quest_box", true);
        const Engine::PointerTo<UINode> gaugeNode = row->FindNode("gauge_quest_achieve", true);
        const Engine::PointerTo<UINode> inBoxNode = row->FindNode("quest_in_box", true);
        const Engine::PointerTo<UINode> completed = row->FindNode("quest_completed", true);
        UIBarGauge* gauge = QuestRowFill::ViewOf<UIBarGauge>(gaugeNode);
        UIView* box = QuestRowFill::ViewOf<UIView>(boxNode);
        UIView* inBox = QuestRowFill::ViewOf<UIView>(inBoxNode);
        // The whole block needs these six parts; a layout lacking one keeps its own gauge, box and
        // count, and such a row adds nothing to the received or receivable counts.
        if (count && getButton && gauge != nullptr && box != nullptr && inBox != nullptr && completed) {
            // A goal of 0 is reached at once: the gauge is full.
            float value = goal != 0 ? static_cast<float>(progress) / static_cast<float>(goal) : 1.0f;
            // Zero progress is drawn as 0.001 instead of an empty gauge. The clamp then limits
            // progress beyond the goal, so 15 of 10 gives 1.0.
            if (value == 0.0f) {
                value = 0.001f;
            }
            gauge->SetValue(std::clamp(value, 0.0f, 1.0f));
            QuestRowFill::Show(getButton, false);
            QuestRowFill::Show(completed, !open);
            QuestRowFill::Show(gaugeNode, open);
            QuestRowFill::Show(count, open);
            box->SetCutName(open ? "default_quest" : "complete_quest");
            inBox->SetCutName(open ? "default_quest_in" : "complete_quest_in");
            if (received) {
                QuestRowFill::Show(row->FindNode("img_quest_completed", true), true);
                // The list holds a single category, so at most one of these two counts rises in a
                // fill; category 5 is not counted.
                if (t.GetCategory() == 3) {
                    ++dayReceived;
                } else if (t.GetCategory() == 4) {
                    ++weekReceived;
                }
            } else if (receivable) {
                QuestRowFill::Show(getButton, true);
                QuestRowFill::Show(FindInScene("btn_recieve_all"), true);
                // Only quests with the new flag enter the receivable arrays, so receivableCount
                // can be lower than the number of rows showing the button.
                if (quest.GetNewFlag() != 0) {
                    receivableQuestTypes.PushBack(quest.GetQuestType());
                    receivableQuestIds.PushBack(quest.GetQuestID());
                    ++receivableCount;
                }
                QuestRowFill::Show(row->FindNode("img_quest_reward", true), true);
            }
            // A receivable quest shows its goal in place of its progress, so 7 of 5 reads as 5 and
            // 5; open and received quests show the stored progress.
            QuestRowFill::Text(count, QuestRowFill::Number(receivable ? goal : progress) +
                                          QuestRowFill::UIText("data_percent") + QuestRowFill::Number(goal));
        }

        const Engine::PointerTo<UINode> rewardNode = row->FindNode("reward_icon", true);
        const Engine::PointerTo<UINode> leaderNode = row->FindNode("leader_icon", true);
        const Engine::PointerTo<UINode> rewardCount = row->FindNode("num_reward_count", true);
        UIIcon* rewardIcon = QuestRowFill::ViewOf<UIIcon>(rewardNode);
        UIIcon* leader = QuestRowFill::ViewOf<UIIcon>(leaderNode);
        if (rewardIcon != nullptr && leader != nullptr && rewardCount && getButton) {
            leader->SetIconSheet(kSPQuestIconSheet, 4, 4);
            leader->SetIcon(static_cast<int>(t.GetIconID()));
            std::string prefix;
            if (open) {
                prefix = QuestRowFill::UIText("!quest_color");
                getButton->SetFlag(UINode::kFlagDisabled, true);
            } else {
                prefix = QuestRowFill::UIText("!chat_txt");
            }
            if (receivable) {
                // Replaces the template's icon set above, so a row ready to be claimed shows the
                // common ready icon.
                leader->SetIcon(kSPQuestReadyIcon);
                getButton->SetFlag(UINode::kFlagDisabled, false);
                getButton->SetActionName(kSPQuestReceiveCommand);
                // The button carries the quest's position in the player's list, not its row
                // number: the first row may well send 12. The digits are widened one by one into
                // the UI string.
                const std::string index = QuestRowFill::Number(entry.index);
                getButton->SetActionText(UINode::UIString(index.begin(), index.end()));
            }
            SetQuestReward(t.GetRewardType(), &t, prefix, rewardCount, Engine::PointerTo<UIIcon>(rewardIcon));
        }

        AppendRow(row);
    }

    // Without an attainment quest of the tab the panel keeps what it shows: no claim button for another
    // quest.
    GPQuest* attainQuest = attainIndex >= 0 ? quests->GetQuest(attainIndex) : nullptr;
    // An index of 0 or more can only come from the quest loop, so the quest list is not null when
    // the quest is fetched by it.
    const GPMDBQuestTemplate* attainTemplate =
        attainQuest != nullptr ? GPMDBManager::GetInstance().FindQuestTemplate(attainQuest->GetQuestType(),
                                                                               attainQuest->GetQuestID())
                               : nullptr;
    if (attainTemplate != nullptr) {
        // Has to follow the row loop, because the day and week counts are complete only then.
        FillAttainment(eventTab, dayReceived, weekReceived, attainIndex, *attainTemplate, *attainQuest);
    }

    // Closes the fill after the last row is appended, and also runs when no quest was listed.
    FinishFill();
}

} // namespace Game
