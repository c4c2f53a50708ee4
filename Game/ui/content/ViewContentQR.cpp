// Fills of the names beginning with 'q' (the new badges of the quest buttons) and 'r' (the enchant and
// upgrade screens' result icons and grade stars, the village raid buttons and the inventory tabs).
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuest.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIRadioButton.h"

namespace Game {

namespace {

using namespace ViewContent;

// Attendance quests come in blocks of 15 days; the last day of the last block has id 999.
constexpr int kAttendanceBlockDays = 15;
constexpr int kAttendanceLastDayId = 999;
// Steps are counted from 0, so 0 to 6 are asked of both the thresholds and the reward flags.
constexpr int kRubyConsumeSteps = 7;

// The template goes to found even when the quest is incomplete, and may then be null. A true
// result guarantees that it is not null, which is why the callers below read entry only after this
// test.
bool IsQuestComplete(const GPQuest& quest, const GPMDBQuestTemplate** found = nullptr) {
    const GPMDBQuestTemplate* entry =
        GPMDBManager::GetInstance().FindQuestTemplate(quest.GetQuestType(), quest.GetQuestID());
    if (found != nullptr) {
        *found = entry;
    }
    return entry != nullptr && quest.GetProgress() >= entry->GetGoalCount();
}

bool HasNewQuest(const GPQuestList& quests) {
    for (int i = 0; i < quests.GetQuestCount(); ++i) {
        const GPQuest* quest = quests.GetQuest(i);
        const GPMDBQuestTemplate* entry = nullptr;
        // Categories 2 to 5 light the quest button; category 1 belongs to HasNewEventQuest. Here
        // the state of the quest does not matter, only its progress.
        if (quest != nullptr && IsQuestComplete(*quest, &entry) && entry->GetCategory() >= 2 &&
            entry->GetCategory() <= 5) {
            return true;
        }
    }
    return false;
}

bool HasNewEventQuest(const GPQuestList& quests) {
    for (int i = 0; i < quests.GetQuestCount(); ++i) {
        const GPQuest* quest = quests.GetQuest(i);
        const GPMDBQuestTemplate* entry = nullptr;
        // An event quest must belong to a user group and be in state 1 as well as complete.
        if (quest != nullptr && IsQuestComplete(*quest, &entry) && entry->GetUserGroup() != 0 &&
            entry->GetCategory() == 1 && quest->GetState() == 1) {
            return true;
        }
    }
    return false;
}

// Returns the first quest with this type and id, or null when none is held. The pointer belongs to
// the list.
const GPQuest* FindHeldQuest(const GPQuestList& quests, int type, int id) {
    for (int i = 0; i < quests.GetQuestCount(); ++i) {
        const GPQuest* quest = quests.GetQuest(i);
        if (quest != nullptr && quest->GetQuestType() == type && quest->GetQuestID() == id) {
            return quest;
        }
    }
    return nullptr;
}

// Shows the node when a day of the current block of the attendance type is complete; never hides.
void CheckAttendanceType(const NodeRef& node, const GPQuestList& quests, int type) {
    const GPMDBManager::QuestTable* table = GPMDBManager::GetInstance().GetQuestTemplatesOfType(type);
    if (table == nullptr || table->empty() || quests.GetQuestCount() <= 0) {
        return;
    }
    // Rounds up to whole blocks: 15 templates make 1 page, 16 make 2. The size is cast before
    // subtracting, and the empty table has already been turned away.
    const int pages = (static_cast<int>(table->size()) - 1) / kAttendanceBlockDays + 1;
    int block = -1;
    for (int i = 0; i < quests.GetQuestCount(); ++i) {
        const GPQuest* quest = quests.GetQuest(i);
        if (quest == nullptr || quest->GetQuestType() != type) {
            continue;
        }
        // Id 15 gives (15 - 1) / 15 + 1 = 1 and id 16 gives 2, while 999 stands for the last page.
        // The loop runs on, so the last held quest of the type decides the block.
        block = quest->GetQuestID() == kAttendanceLastDayId
                    ? pages
                    : (quest->GetQuestID() - 1) / kAttendanceBlockDays + 1;
    }
    // No quest of this type is held, so there is no current block to look through.
    if (block < 1) {
        return;
    }
    for (int j = 1; j <= kAttendanceBlockDays; ++j) {
        int day = (block - 1) * kAttendanceBlockDays + j;
        // The last slot of the last block is stored under its special id: with 2 pages, block 2
        // and j = 15 give day 30, which is looked up as 999.
        if (day == pages * kAttendanceBlockDays) {
            day = kAttendanceLastDayId;
        }
        const GPMDBQuestTemplate* entry = GPMDBManager::GetInstance().FindQuestTemplate(type, day);
        const GPQuest* held = entry != nullptr ? FindHeldQuest(quests, type, day) : nullptr;
        // A held quest is searched for only when its template exists, so testing held also covers
        // the use of entry.
        if (held != nullptr && held->GetProgress() >= entry->GetGoalCount()) {
            Show(node);
            return;
        }
    }
}

// Gives an empty string without a parent, so callers that must tell a missing parent from an empty
// text test the parent themselves.
std::string ParentActionText(const NodeRef& node) {
    NodeRef parent(node->GetParent());
    return parent ? Engine::WStringToString(parent->GetActionText()) : std::string();
}

void FillAttendanceAll(const NodeRef& node, const GPQuestList& quests) {
    // Hidden up front because CheckAttendanceType only ever shows; one type with a complete day is
    // enough to bring the badge back.
    Hide(node);
    NodeRef parent(node->GetParent());
    if (!parent) {
        return;
    }
    const Engine::ArrayOf<std::string> lines = UIHandler::SplitActionLines(ParentActionText(node));
    const int types = lines.count > 0 ? Engine::StringToInt(lines[0]) : 0;
    for (int i = 1; i <= types; ++i) {
        if (static_cast<uint32_t>(i) >= lines.count) {
            // Every further missing line reads as type 0: one check answers them all.
            CheckAttendanceType(node, quests, 0);
            break;
        }
        CheckAttendanceType(node, quests, Engine::StringToInt(lines[static_cast<uint32_t>(i)]));
    }
}

void FillRubyConsumeBadge(const NodeRef& node) {
    Hide(node);
    GameManager& manager = GameManager::GetInstance();
    const long long spent = manager.GetRubyConsumedAmount();
    for (int step = 0; step < kRubyConsumeSteps; ++step) {
        // The badge shows as soon as one step has been reached by the spent amount while its
        // reward flag is still 0. Steps that are not reached, or whose flag is set, are passed
        // over.
        if (GPGameRule::GetInstance().GetRewardStepThreshold(step) <= spent &&
            manager.GetRubyConsumeRewardFlag(step) == 0) {
            Show(node);
            return;
        }
    }
}

// Null both when the hero list is not open and when nothing is selected in it; the callers treat
// the two alike.
GCHero* ResultSelectedHero() {
    Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    return list ? list->GetSelectedHero() : nullptr;
}

// Resets the same five things that FillResultIcon sets, so nothing of an earlier hero remains on
// the icon.
void EmptyResultIcon(UIHeroIcon& icon) {
    icon.SetIcon(0);
    icon.SetGrade(0);
    icon.SetEnchantLevel(0);
    icon.SetLevel(0);
    icon.ShowLeaderMark(false);
}

// With extraEnchant 0 the selected hero is shown as it is, with 1 as it would be after one more
// enchant level.
void FillResultIcon(const NodeRef& node, int extraEnchant) {
    auto* icon = ViewOf<UIHeroIcon>(node);
    if (icon == nullptr) {
        return;
    }
    const GCHero* hero = ResultSelectedHero();
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    // The preview empties its icon when there is no hero or the hero is already at enchant 5. The
    // plain icon does not come in here and, without a hero, keeps its content at the next test.
    if (extraEnchant > 0 && (hero == nullptr || hero->GetEnchant() >= 5)) {
        EmptyResultIcon(*icon);
        return;
    }
    // A template is looked up only for an existing hero, so past this line hero is not null
    // either.
    if (heroTemplate == nullptr) {
        return;
    }
    icon->SetIcon(heroTemplate->GetIconID());
    icon->SetGrade(hero->GetGrade());
    icon->SetEnchantLevel(hero->GetEnchant() + extraEnchant);
    icon->SetLevel(hero->GetLevel());
    icon->ShowLeaderMark(false);
}

void FillUpgradeResultIcon(UIHandler& handler, const NodeRef& node) {
    auto* icon = ViewOf<UIHeroIcon>(node);
    if (icon == nullptr) {
        return;
    }
    const GPMDBHeroUpgradeTemplate* record = handler.FindUpgradeHeroViews(nullptr, nullptr);
    const GPMDBHeroTemplateS* result =
        record != nullptr && record->GetResultTemplateID() != 0
            ? GPMDBManager::GetInstance().FindHeroTemplate(record->GetResultTemplateID())
            : nullptr;
    // No upgrade row, a result id of 0 and an unknown template all end here with a cleared icon.
    if (result == nullptr) {
        icon->Clear();
        return;
    }
    icon->SetIcon(result->GetIconID());
    // The result is not an existing hero yet, so its grade comes from the template, and enchant
    // and level are shown as 0.
    icon->SetGrade(result->GetGrade());
    icon->SetEnchantLevel(0);
    icon->SetLevel(0);
    icon->ShowLeaderMark(false);
}

void FillResultGradeStars(const NodeRef& node) {
    // All six are hidden first, so a change of hero cannot leave two star images showing.
    for (int star = 1; star <= 6; ++star) {
        Hide(Find(node, "img_grade_star_0" + std::to_string(star)));
    }
    const GCHero* hero = ResultSelectedHero();
    // Shows the grade after the upgrade: a hero of grade 3 brings up img_grade_star_04. Grades 1
    // to 5 keep the number within the six images; another grade shows none.
    if (hero != nullptr && hero->GetGrade() >= 1 && hero->GetGrade() <= 5) {
        Show(Find(node, "img_grade_star_0" + std::to_string(hero->GetGrade() + 1)));
    }
}

void FillRaidButton(const NodeRef& node, bool rare) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const RaidModel& raids = manager.GetRaidModel();
    // The ordinary and the rare button call this with opposite flags, so at most one of them
    // passes; with no raid running both are hidden.
    if (raids.GetRaidCount() == 0 || raids.HasRaidOfType2() != rare) {
        Hide(node);
        return;
    }
    // The button needs level 11 or higher, and the player's option to hide it must be off.
    ShowIf(node, user->GetLevel() > 10 && !manager.GetOptionRaidBtnHide());
}

void FillInventoryTab(const NodeRef& node, uint32_t tab) {
    auto* radio = ViewOf<UIRadioButton>(node);
    if (radio == nullptr) {
        return;
    }
    const uint32_t current = GameManager::GetInstance().GetInventoryTab();
    radio->SetChecked(current == tab);
    // Depends on the current tab and not on the tab being filled, so both tab buttons bring this
    // image to the same state: hidden on tab 1, shown otherwise.
    ShowIf(FindInScene("img_align_btn_back"), current != 1);
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_q(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 'q');
    if (name.empty()) {
        return;
    }
    // Fetched before the names are told apart, so without a user no badge of this group changes,
    // the ruby one included.
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    NodeRef node = NodeOf(view);
    const GPQuestList& quests = *user->GetQuests();
    if (name == "quest_btn_new") {
        ShowIf(node, HasNewQuest(quests));
    } else if (name == "quest_event_btn_new") {
        ShowIf(node, HasNewEventQuest(quests));
    } else if (name == "quest_btn_attandance_new_all") {
        FillAttendanceAll(node, quests);
    } else if (name == "quest_btn_attandance_new") {
        // Without a parent there is no type to read: the badge keeps what it showed.
        if (NodeRef(node->GetParent())) {
            Hide(node);
            // Here the parent's whole action text is the single type, whereas FillAttendanceAll
            // reads a count followed by types.
            CheckAttendanceType(node, quests, Engine::StringToInt(ParentActionText(node)));
        }
    } else if (name == "quest_ruby_consume_event_btn_new") {
        FillRubyConsumeBadge(node);
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_r(Engine::WeakPointerTo<UIView> view, bool onLoad) {
    const std::string name = NameFor(view, 'r');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "result_deck_03") {
        FillResultIcon(node, 0);
    } else if (name == "result_deck") {
        // The one extra level makes this the preview of a success; result_deck_03 above shows the
        // present hero.
        FillResultIcon(node, 1);
    } else if (name == "result_deck_02") {
        FillUpgradeResultIcon(*this, node);
    } else if (name == "result_grade") {
        FillResultGradeStars(node);
    } else if (name == "raid_btn_vil_go_to") {
        FillRaidButton(node, false);
    } else if (name == "raid_rare_btn_vil_go_to") {
        FillRaidButton(node, true);
    } else if (name == "rbtn_item_tab" && onLoad) {
        // The tabs are set on load only, so a later update does not overwrite the checked state of
        // the buttons.
        FillInventoryTab(node, 0);
    } else if (name == "rbtn_jewel_tab" && onLoad) {
        FillInventoryTab(node, 1);
    }
}

} // namespace Game
