// The village's attendance calendar, the attendance event's mission pages and the quest windows.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <cstdlib>
#include <string>

namespace Game {

namespace {

using QuestNodeRef = Engine::PointerTo<UINode>;

constexpr int kAttendanceMissionsPerPage = 15;
// Stands outside the running numbers: the last slot of the last page takes it in place of its own
// number, so the page and finished checks treat it apart.
constexpr int kAttendanceFinalMissionId = 999;
constexpr int kAttendanceCalendarDays = 28;
constexpr int kAttendanceQuestStateDone = 2;
constexpr uint32_t kQuestWindowUIId = 412;
constexpr uint32_t kSPQuestWindowUIId = 494;
constexpr const char* kAttendanceEventLayout = "ux/attendance_event/ui_attendance_15_check_event.vyu";
constexpr const char* kQuestEventSheet = "ux/ux_icon_quest_event_";

// A null parent gives a null result, so lookups can be chained, as with a day node and its
// check_past, without a test in between.
QuestNodeRef QuestFind(const QuestNodeRef& parent, const std::string& name) {
    return parent ? parent->FindNode(name, true) : QuestNodeRef();
}

void QuestShow(const QuestNodeRef& node, bool show) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, !show);
    }
}

void QuestSetText(const QuestNodeRef& node, const std::string& utf8) {
    if (node) {
        node->SetText(Engine::UTF8ToU32String(utf8));
    }
}

// The calendar layout of an attendance kind; 0 for kinds without one.
uint32_t AttendanceCalendarUIId(uint32_t kind) {
    switch (kind) {
    case 3:
        return 409;
    case 2:
        return 410;
    case 1:
        return 411;
    default:
        return 0;
    }
}

// The id of the last quest of the type the player holds, -1 when none.
int LastAttendanceQuestId(GPQuestList* quests, int questType) {
    // The last match in list order wins, not the highest id: held ids 3, 7, 5 give 5. A null list
    // leaves -1.
    int id = -1;
    for (int i = 0; quests != nullptr && i < quests->GetQuestCount(); ++i) {
        const GPQuest* quest = quests->GetQuest(i);
        if (quest != nullptr && quest->GetQuestType() == static_cast<int16_t>(questType)) {
            id = quest->GetQuestID();
        }
    }
    return id;
}

GPQuestList* AttendancePlayerQuests() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    return user != nullptr ? user->GetQuests() : nullptr;
}

// The eight state nodes of a mission slot, in the order the states are written.
struct AttendanceMissionNodes {
    // FillAttendanceMissions fills these by position, so the field order must match its
    // initializer; swapping two fields would compile and drive the wrong nodes.
    QuestNodeRef cover, button, effect, rewardBack, missionBack, rewardPlate, claimMark, rewardIcon;
};

void SetAttendanceRewardBackground(const QuestNodeRef& node, const char* cut) {
    if (!node) {
        return;
    }
    if (UIView* view = node->GetView().Get()) {
        view->SetCutName(cut);
    }
    QuestShow(node, true);
}

void SetAttendanceRewardButton(const QuestNodeRef& node, bool enabled) {
    if (node) {
        node->SetFlag(UINode::kFlagDisabled, !enabled);
        node->SetFlag(UINode::kFlagHidden, !enabled);
    }
}

// The reward type decides how the reward value is read: 5 as a random box, 6 as a hero, 7 as an
// item, 8 as a select box; 1 to 4 use only the mission's icon number. An id without a template
// leaves the icon as it was.
void SetAttendanceMissionReward(UIIcon& icon, const GPMDBQuestTemplate& mission) {
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const uint32_t rewardId = mission.GetRewardValue();
    const int iconNumber = static_cast<int>(mission.GetRewardIconID());
    switch (mission.GetRewardType()) {
    case 1:
    case 2:
    case 3:
    case 4:
        icon.SetIconSheet(kQuestEventSheet, 4, 4);
        icon.SetIcon(iconNumber);
        break;
    case 5:
        if (data.FindRandomBox(rewardId) != nullptr) {
            icon.SetIconSheet(kQuestEventSheet, 4, 4);
            icon.SetIcon(iconNumber);
        }
        break;
    case 6:
        if (const GPMDBHeroTemplateS* hero = data.FindHeroTemplate(rewardId)) {
            icon.SetHeroIcon(hero, false);
        }
        break;
    case 7:
        if (const GPMDBItemTemplate* item = data.FindItemTemplate(rewardId)) {
            icon.SetIconSheet("ux/ux_icon_item_", 8, 8);
            icon.SetIcon(item->GetIconID());
        }
        break;
    case 8:
        if (const GPMDBSelectBoxInfo* box = data.FindSelectBox(rewardId)) {
            icon.SetIconSheet(kQuestEventSheet, 4, 4);
            // Box types 1 to 4 map to icons 6, 5, 8 and 7, so type 3 reads icons[2] and gets 8.
            // The range test keeps the index inside the table; another type gets the sheet but no
            // icon number.
            const int icons[] = {6, 5, 8, 7};
            const int type = box->GetBoxType();
            if (type >= 1 && type <= 4) {
                icon.SetIcon(icons[type - 1]);
            }
        }
        break;
    default:
        break;
    }
}

// The voice comes from the C library's generator: the battle's own generator stays untouched by the UI.
void PlayQuestWindowVoice() {
    Action::PlaySound(std::rand() % 2 != 0 ? "/snd/npc/npc_man/npc_quest_02.wav"
                                           : "/snd/npc/npc_man/npc_quest_01.wav");
}

} // namespace

void GameManager::UpdateAttendanceView(int day) {
    // Opens the calendar of the user's attendance kind and marks the days. No user gives uiId 0
    // and an early return, so user needs no further null test below.
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint32_t uiId = user != nullptr ? AttendanceCalendarUIId(user->GetAttendanceKind()) : 0;
    const Engine::PointerTo<Scene>& scene = GetScene();
    if (uiId == 0 || !scene) {
        return;
    }
    QuestNodeRef root = scene->OpenUIById(uiId, false, false);
    if (!root) {
        return;
    }
    // Both badges are hidden when a messenger platform is set or in alternate server mode.
    // Otherwise type 1 shows the first and 16 the second, so never both.
    const bool badgesShown = m_messengerPlatform == 0 && !IsAlternateServerMode();
    const uint32_t vip = user->GetPeltaVipType();
    if (QuestNodeRef badge = QuestFind(root, "img_pelta_vip")) {
        QuestShow(badge, badgesShown && vip == 1);
    }
    if (QuestNodeRef badge = QuestFind(root, "img_pelta_svip")) {
        QuestShow(badge, badgesShown && vip == 16);
    }
    QuestSetText(QuestFind(root, "attendance_day_txt"), std::to_string(day));
    // Days left: day 10 gives 28 - 10 = 18.
    QuestSetText(QuestFind(root, "attendance_d-day_txt"), std::to_string(kAttendanceCalendarDays - day));
    // For day 10, days 1 to 9 show check_past, 10 shows check_day and later ones neither. A day
    // without a check_past node is skipped entirely, including its check_day.
    for (int i = 1; i <= kAttendanceCalendarDays; ++i) {
        QuestNodeRef dayNode = QuestFind(root, "day_" + std::to_string(i));
        QuestNodeRef past = QuestFind(dayNode, "check_past");
        if (!past) {
            continue;
        }
        QuestShow(past, i < day);
        QuestShow(QuestFind(dayNode, "check_day"), i == day);
    }
}

void GameManager::GetAttendancePages(int questType, int& pageCount, int& page) {
    const GPMDBManager::QuestTable* missions = GPMDBManager::GetInstance().GetQuestTemplatesOfType(questType);
    const int count = missions != nullptr ? static_cast<int>(missions->size()) : 0;
    // Rounds up, with at least one page: 30 missions give 29 / 15 + 1 = 2 and 31 give 3. Without
    // the minus one, 30 would give 3.
    pageCount = count > 0 ? (count - 1) / kAttendanceMissionsPerPage + 1 : 1;
    const int current = LastAttendanceQuestId(AttendancePlayerQuests(), questType);
    // The final id would give 998 / 15 + 1 = 67 by the formula below, so it is sent to the last
    // page directly. Otherwise 15 is on page 1 and 16 on page 2; with no quest held, page 1 is
    // used.
    if (current == kAttendanceFinalMissionId) {
        page = pageCount;
    } else if (current >= 1) {
        page = (current - 1) / kAttendanceMissionsPerPage + 1;
    } else {
        page = 1;
    }
}

std::string GameManager::SetAttendanceQuestTitles(int questType, bool main) {
    // Returns a text key and sets nothing on screen. Type 5 on page 2 gives
    // attendance_quest_main_title_5_2 for main, so each page needs its own pair of texts.
    int pageCount = 1;
    int page = 1;
    GetAttendancePages(questType, pageCount, page);
    return std::string(main ? "attendance_quest_main_title_" : "attendance_quest_sub_title_") +
           std::to_string(questType) + "_" + std::to_string(page);
}

void GameManager::ShowAttendanceCheckEvent(int questType, std::string mainKey, std::string subKey,
                                           bool refresh) {
    // The page is worked out again on each call, so a refresh follows the quest the player holds
    // now. Refresh refills the nodes already under the scene's UI root; otherwise the layout is
    // opened.
    int pageCount = 1;
    int page = 1;
    GetAttendancePages(questType, pageCount, page);
    QuestNodeRef root;
    if (refresh) {
        const Engine::PointerTo<Scene>& scene = GetScene();
        root = scene ? scene->GetUIRoot() : QuestNodeRef();
    } else {
        root = Action::OpenUIFile(kAttendanceEventLayout, false);
    }
    FillAttendanceMissions(questType, mainKey, subKey, root, pageCount, page);
}

void GameManager::FillAttendanceMissions(int questType, std::string mainKey, std::string subKey,
                                         Engine::PointerTo<UINode> root, int pageCount, int page) {
    if (!root) {
        return;
    }
    ResourceManager* texts = ResourceManager::GetInstance().Get();
    if (QuestNodeRef title = QuestFind(root, "txt_main_title")) {
        title->SetText(texts->GetUITextU32(mainKey));
    }
    if (QuestNodeRef title = QuestFind(root, "txt_sub_title")) {
        title->SetText(texts->GetUITextU32(subKey));
    }
    GPQuestList* quests = AttendancePlayerQuests();
    // One id drives the slot states: lower missions are finished, higher ones locked, and the
    // equal one is in progress, claimable or, for the final mission, done.
    const int current = LastAttendanceQuestId(quests, questType);
    const GPMDBManager& data = GPMDBManager::GetInstance();

    for (int i = 1; i <= kAttendanceMissionsPerPage; ++i) {
        QuestNodeRef slot = QuestFind(root, "mission_" + std::to_string(i));
        if (!slot) {
            continue;
        }
        QuestShow(slot, true);
        // Slot 1 of page 2 is mission 16. The last slot of the last page, 30 with two pages,
        // becomes 999.
        int mission = kAttendanceMissionsPerPage * (page - 1) + i;
        if (mission == kAttendanceMissionsPerPage * pageCount) {
            mission = kAttendanceFinalMissionId;
        }
        const GPMDBQuestTemplate* entry = data.FindQuestTemplate(questType, mission);
        if (entry == nullptr) {
            continue;
        }
        const GPQuest* held = nullptr;
        bool finalDone = false;
        // Goes through the whole list without stopping: held ends as the last match, and finalDone
        // is set if any matching entry of the final mission is done.
        for (int q = 0; quests != nullptr && q < quests->GetQuestCount(); ++q) {
            const GPQuest* quest = quests->GetQuest(q);
            if (quest == nullptr || quest->GetQuestType() != static_cast<int16_t>(questType) ||
                quest->GetQuestID() != mission) {
                continue;
            }
            held = quest;
            finalDone = finalDone || (mission == kAttendanceFinalMissionId &&
                                      quest->GetState() == kAttendanceQuestStateDone);
        }
        const AttendanceMissionNodes n{
            QuestFind(slot, "img_ complete_blind"),       QuestFind(slot, "btn_get_reward"),
            QuestFind(slot, "quest_hero_effect"),         QuestFind(slot, "img_quest_reward_icon_bg"),
            QuestFind(slot, "img_back_mission"),          QuestFind(slot, "img_back_reward"),
            QuestFind(slot, "img_quest_reward_ing_icon"), QuestFind(slot, "img_quest_reward_icon")};
        bool backHidden = false;
        // A running mission counts as finished once the current id has passed it; with current at
        // 999 that holds for the numbered ones before it. The final mission is not passed that
        // way, so its done state decides.
        const bool finished = current > mission || finalDone;
        if (current == -1) {
            // The layout's own state stays.
        } else if (finished) {
            QuestShow(n.cover, true);
            SetAttendanceRewardButton(n.button, false);
            QuestShow(n.effect, false);
            SetAttendanceRewardBackground(n.rewardBack, "stage_on");
            QuestShow(n.missionBack, true);
            QuestShow(n.rewardPlate, true);
            QuestShow(n.claimMark, false);
            QuestShow(n.rewardIcon, true);
        } else if (mission != current) {
            // Still locked: finished missions were taken above, so this one lies ahead of the
            // current. backHidden also takes away img_daily_back at the end.
            QuestShow(n.cover, false);
            SetAttendanceRewardButton(n.button, false);
            QuestShow(n.effect, false);
            SetAttendanceRewardBackground(n.rewardBack, "stage_off");
            QuestShow(n.claimMark, false);
            QuestShow(n.rewardIcon, false);
            backHidden = true;
        } else if (held == nullptr) {
            QuestShow(n.cover, false);
        } else if (held->GetProgress() < entry->GetGoalCount()) {
            // Current and not yet complete, such as progress 2 of a goal of 3: the effect is shown
            // and there is no claim button.
            QuestShow(n.cover, false);
            SetAttendanceRewardButton(n.button, false);
            QuestShow(n.effect, true);
            SetAttendanceRewardBackground(n.rewardBack, "stage_off");
            QuestShow(n.missionBack, true);
            QuestShow(n.rewardPlate, true);
            QuestShow(n.claimMark, false);
            QuestShow(n.rewardIcon, false);
        } else {
            // The goal is reached but the reward unclaimed, so this is the one state that enables
            // the button.
            QuestShow(n.cover, false);
            SetAttendanceRewardButton(n.button, true);
            // The reward button ("btn_get_reward") claims this mission.
            m_buttonChainFields.pendingQuestType = entry->GetQuestType();
            // Just one slot can be the current mission, so a fill writes this pair at most once
            // and the button claims what is shown.
            m_buttonChainFields.pendingQuestId = entry->GetQuestID();
            QuestShow(n.effect, false);
            SetAttendanceRewardBackground(n.rewardBack, "stage_on");
            QuestShow(n.missionBack, true);
            QuestShow(n.rewardPlate, true);
            QuestShow(n.claimMark, true);
            QuestShow(n.rewardIcon, false);
        }
        QuestSetText(QuestFind(slot, "txt_mission_substance"), entry->GetName());
        QuestNodeRef rewardText = QuestFind(slot, "txt_reward_substance");
        if (n.rewardIcon && rewardText) {
            QuestSetText(rewardText, entry->GetDescription());
            if (auto* icon = dynamic_cast<UIIcon*>(n.rewardIcon->GetView().Get())) {
                SetAttendanceMissionReward(*icon, *entry);
            }
        }
        if (QuestNodeRef back = QuestFind(slot, "img_daily_back")) {
            QuestShow(back, !backHidden);
        }
    }
}

void GameManager::OpenQuestWindow() {
    // Picks the tab first, then opens the window. A pending tab wins, then the value kept in the
    // quest list, then tab 2.
    GPQuestList* quests = AttendancePlayerQuests();
    if (m_pendingQuestTab != 0) {
        if (quests != nullptr) {
            quests->SetListValue(static_cast<uint32_t>(m_pendingQuestTab));
        }
        m_questTab = m_pendingQuestTab;
        // Cleared so that the request counts for one opening only.
        m_pendingQuestTab = 0;
    } else if (quests == nullptr || quests->GetListFlag() == 0) {
        m_questTab = 2;
    } else {
        const int tab = static_cast<int>(quests->GetListValue());
        // Stored values 0 and 1 are shown as tab 2; 3 stays 3.
        m_questTab = tab == 0 || tab == 1 ? 2 : tab;
    }
    // Must come before the voice, which it would otherwise cut off. The tab is already set when
    // the window opens.
    Action::StopAllSounds();
    Action::OpenUIFileById(kQuestWindowUIId, true);
    PlayQuestWindowVoice();
    m_questWindowRequested = 0;
}

void GameManager::OpenSPQuestWindow() {
    // Same order as OpenQuestWindow and for the same reason, but there is no tab to choose.
    Action::StopAllSounds();
    Action::OpenUIFileById(kSPQuestWindowUIId, true);
    PlayQuestWindowVoice();
    m_spQuestWindowRequested = 0;
}

} // namespace Game
