// The start effect and small queries, the pending result popups shown back in the village, the account and
// guild name popups, the remaining-entry popups and the deck selection state the deck screens share.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIIcon.h"
#include "Game/screens/UIZoneSelectScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIEditbox.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Game {

namespace {

using SmallNodeRef = Engine::PointerTo<UINode>;

// Shows short-lived popups and keeps the small states around them. Result popups are gathered in
// pending members and lists, and ShowQuestClearResult opens at most one per call in a fixed order,
// leaving the rest for later calls. The name popups hide every known message line before showing
// the one that fits the code. The entry popups pick a layout from a table by mode, VIP grade and
// entries left, while the deck and wildcard methods keep plain selection state that
// ResetDeckSelection clears.
constexpr uint32_t kStartEffectUIId = 362;
constexpr uint32_t kStartEffectId = 31050;
constexpr uint32_t kLevelUpUIId = 400;
constexpr uint32_t kLevelUpEffectId = 31051;
constexpr uint32_t kHeroMasterUIId = 402;
constexpr uint32_t kCreateAccountUIId = 393;
constexpr uint32_t kGuildNameErrorUIId = 394;
constexpr int kAccountNameLimit = 8;
constexpr int kAccountTextCount = 7;
constexpr int kGuildErrorLineCount = 11;
constexpr double kRequestCooldownSeconds = 2.0;
// A limit at or above this value counts as unlimited, and the count is then hidden instead of
// shown as a number.
constexpr int kUnlimitedEntries = 1000000;

// What the back key may close: a layout the scene opened, without the no-back mark or the 0x200 flag.
constexpr uint32_t kBackClosableMask = Action::kFlagNoBack | UINode::kFlagLayoutRoot | 0x200u;

struct ChapterNotice {
    int stage;
    uint32_t uiId;
};
constexpr ChapterNotice kChapterNotices[] = {{1110, 395}, {1210, 396}, {1305, 397}, {1710, 398}, {2710, 399}};

// A remaining-entry mode: its three layouts, the two nodes of the third and the VIP benefit key.
struct RemainMode {
    uint32_t noVipUIId;
    uint32_t noneLeftUIId;
    uint32_t someLeftUIId;
    const char* countNode;
    const char* unlimitedNode;
    uint32_t vipKey;
};
// Rows are in mode order and modes count from 1, so mode 2 is the second row. A new row must also
// widen the mode check in UpdateRemainCountTexts.
constexpr RemainMode kRemainModes[] = {
    {495, 496, 497, "txt_arena_remain_count", "txt_arena_remain_unlimited", 3},
    {498, 499, 500, "txt_day_dungeon_remain_count", "txt_day_dungeon_remain_unlimited", 7},
    {501, 502, 503, "txt_random_remain_count", "txt_random_remain_unlimited", 9},
    {504, 505, 506, "txt_siege_remain_count", "txt_siege_remain_unlimited", 12}};
// This is a mode, not a row index: mode 3 is row 2, the one with the "txt_random" nodes.
constexpr int kRandomModeIndex = 3;
constexpr int kRandomResultFullKind = 8;

std::string SmallUIText(const char* key) {
    const UTF8String text = ResourceManager::GetInstance()->GetUIText(key);
    return std::string(text.begin(), text.end());
}

std::string SmallFieldText(const char* field, size_t size) {
    // The field may fill its whole size without a closing zero, so the length is bounded by the
    // size.
    return std::string(field, strnlen(field, size));
}

void SmallSetText(UINode& node, const std::string& utf8) {
    node.SetText(Engine::UTF8ToU32String(utf8));
}

void SmallSetHidden(UINode& root, const std::string& name, bool hidden) {
    if (SmallNodeRef node = root.FindNode(name, false)) {
        node->SetFlag(UINode::kFlagHidden, hidden);
    }
}

// The scene effect of the game-data id in the node's scene view; empty without a node or a scene view.
Engine::PointerTo<SceneEffect> SmallPlayNodeEffect(UINode* node, uint32_t effectId) {
    if (node == nullptr) {
        return {};
    }
    // A view of another type makes the cast null, and the effect call then gets an empty view.
    Engine::PointerTo<UISceneView> view(dynamic_cast<UISceneView*>(node->GetView().Get()));
    return Action::PlaySceneViewEffectById(view, effectId, Engine::Vector3<float>(0, 0, 0), false, false,
                                           false, false, 1.0f);
}

} // namespace

// Start effect and small queries.

void GameManager::PlayStartEffect() {
    Scene* scene = GetScene().Get();
    if (scene == nullptr) {
        return;
    }
    SmallNodeRef root = scene->OpenUIById(kStartEffectUIId, false, false);
    if (UINode* layout = root.Get()) {
        SmallPlayNodeEffect(layout->FindNode("effect_start", false).Get(), kStartEffectId);
    }
}

bool GameManager::IsTopUIBackClosable() {
    Scene* scene = GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return false;
    }
    const UINode::ChildList& children = root->GetChildren();
    // The first child alone is never closable; there must be a second layout above it.
    if (children.count < 2) {
        return false;
    }
    const UINode* top = children.Item(children.tail).Get();
    // One comparison asks for three things: the layout-root flag set, and the no-back mark and
    // 0x200 both clear. An empty last child also counts as closable.
    return top == nullptr || (top->GetFlags() & kBackClosableMask) == UINode::kFlagLayoutRoot;
}

bool GameManager::IsSpecialCashItemKind(int16_t kind) {
    // One unsigned comparison tests for 57 to 62: kind 60 gives 3 and passes, while 56 wraps round
    // to 65535 and fails, as negative kinds do.
    return static_cast<uint16_t>(static_cast<uint16_t>(kind) - 57u) < 6u;
}

// Tells whether the cooldown was running before the call and restarts it either way, so calling
// during the wait sets it back to the full 2 seconds.
bool GameManager::TestAndRestartRequestCooldown() {
    const bool running = m_stageRequestCooldown != 0.0;
    m_stageRequestCooldown = kRequestCooldownSeconds;
    return running;
}

// Quest-clear and pending result popups.

void GameManager::AddQuestClear(int type, int id) {
    // The two lists run in parallel: the same index in both is one quest, so they must be filled
    // and cleared together.
    m_questClearTypes.PushBack(type);
    m_questClearIds.PushBack(id);
}

void GameManager::ClearQuestClears() {
    m_questClearTypes.ClearIntern();
    m_questClearIds.ClearIntern();
}

// Drops what is waiting without showing it. The hero ids that ShowHeroMaster reads are held by
// GCClientManager and are not cleared here.
void GameManager::ResetPendingResults() {
    ClearQuestClears();
    m_chapterNoticePending = 0;
    m_chapterNoticeStage = 0;
    m_levelUpPopupPending = 0;
    m_heroMasterCount = 0;
    m_attendanceQuestType = 0;
}

void GameManager::ShowQuestClearResult() {
    // A tutorial that runs or has a next step holds everything back; nothing pending is lost, so a
    // later call can show it.
    if (m_tutorial.IsRunning() || m_tutorial.FindNextStep() != Tutorial::kNoStep) {
        return;
    }
    if (m_chapterNoticePending != 0) {
        for (const ChapterNotice& notice : kChapterNotices) {
            if (notice.stage == m_chapterNoticeStage) {
                Action::OpenUIFileById(notice.uiId, false);
                // The flag goes down just when a listed stage has matched: stage 1305, for
                // example, opens layout 397.
                m_chapterNoticePending = 0;
                return;
            }
        }
        // An unlisted stage keeps the flag and holds back the later popups.
        return;
    }
    if (m_levelUpPopupPending != 0) {
        SmallNodeRef root = Action::OpenUIFileById(kLevelUpUIId, false);
        if (UINode* layout = root.Get()) {
            SmallNodeRef number = layout->FindNode("eff_number_level", false);
            if (number) {
                Engine::PointerTo<SceneEffect> effect = SmallPlayNodeEffect(number.Get(), kLevelUpEffectId);
                if (SceneEffect* played = effect.Get()) {
                    // The level reaches the effect as its repeat count, so at level 37 the count
                    // is 37.
                    played->SetRepeatCount(static_cast<uint32_t>(GetUserLevel()));
                }
            }
            // Cleared once the layout is open, even if its number node is missing; if the layout
            // didn't open, the flag stays for another try.
            m_levelUpPopupPending = 0;
        }
        // Returns even when the layout failed to open, so the quest and hero popups wait behind
        // the level-up one.
        return;
    }
    if (GetQuestClearCount() >= 1) {
        ShowFirstQuestClear();
        // The whole list goes after one popup, because that popup names the first quest and counts
        // the others. It also goes when the popup returned early.
        ClearQuestClears();
        return;
    }
    if (m_heroMasterCount >= 1) {
        ShowHeroMaster();
    }
}

void GameManager::ShowFirstQuestClear() {
    // Reads index 0 unchecked, so the lists must hold at least one entry; ShowQuestClearResult
    // tests this before the call.
    const GPMDBQuestTemplate* quest =
        GPMDBManager::GetInstance().FindQuestTemplate(m_questClearTypes[0], m_questClearIds[0]);
    if (quest == nullptr) {
        return;
    }
    Action::StopAllSounds();
    const char* layoutName = "ux/ui_result_questclear.vyu";
    if (quest->GetCategory() == 1) {
        const int16_t goal = quest->GetGoalKind();
        // These two goal kinds get no popup in category 1, but the sounds have already been
        // stopped by then.
        if (goal == 23 || goal == 24) {
            return;
        }
        if (quest->GetAttendanceFlag() == 1) {
            layoutName = "ux/ui_result_questclear_attandance.vyu";
            // Kept beyond the popup: the event id stays in the member until another attendance
            // quest replaces it or ResetPendingResults sets it to 0.
            m_attendanceQuestType = quest->GetAttendanceEventID();
        } else {
            layoutName = "ux/ui_result_questclear_event.vyu";
        }
    }
    Scene* scene = GetScene().Get();
    SmallNodeRef root = scene != nullptr ? scene->OpenUI(layoutName, false, false) : SmallNodeRef();
    UINode* layout = root.Get();
    if (layout == nullptr) {
        return;
    }
    // From the C library's generator, like every UI draw: the battle's own generator stays untouched.
    Action::PlaySound((std::rand() & 1) != 0 ? "/snd/npc/npc_man/npc_quest_clear_02.wav"
                                             : "/snd/npc/npc_man/npc_quest_clear_01.wav");
    SmallNodeRef text = layout->FindNode("txt_quest_reward", false);
    SmallNodeRef icon = layout->FindNode("quest_reward_icon", false);
    // Both nodes must exist before either is filled; otherwise the layout stays open as it was
    // loaded.
    if (!text || !icon) {
        return;
    }
    if (UIIcon* view = dynamic_cast<UIIcon*>(icon->GetView().Get())) {
        view->SetIconSheet("ux/ux_icon_quest_", 4, 4);
        view->SetIcon(static_cast<int>(quest->GetRewardIconID()));
    }
    const std::string name = SmallFieldText(quest->GetName(), 80);
    std::string line = SmallUIText("!button1_no") + name;
    // A single quest gets a plain ending. With three cleared, the line names the first and adds
    // the number 2 for the others.
    if (GetQuestClearCount() == 1) {
        line += SmallUIText("ui_result_questclear_01");
    } else {
        line += SmallUIText("ui_result_questclear_05") + SmallUIText("!button1_no") +
                std::to_string(GetQuestClearCount() - 1) + SmallUIText("ui_result_questclear_06");
    }
    SmallSetText(*text, line);
}

void GameManager::ShowHeroMaster() {
    GCClientManager& clients = GCClientManager::GetInstance();
    // An empty list gives id 0, which skips the template lookup and ends the method below.
    const uint32_t heroId = clients.GetPendingQuestClearCount() > 0 ? clients.GetPendingQuestClear(0) : 0;
    const GPMDBHeroTemplateS* hero =
        heroId != 0 ? GPMDBManager::GetInstance().FindHeroTemplate(heroId) : nullptr;
    Scene* scene = GetScene().Get();
    if (hero == nullptr || scene == nullptr) {
        return;
    }
    SmallNodeRef root = scene->OpenUIById(kHeroMasterUIId, false, false);
    SmallNodeRef text = root ? root->FindNode("txt_hero_master", false) : SmallNodeRef();
    if (!text) {
        return;
    }
    const std::string name = SmallFieldText(hero->GetName(), 64);
    std::string line = SmallUIText("!stats_name");
    // With a count of 1 the hero's name stands alone; with 3 the first hero is named and the text
    // adds 2 more.
    if (m_heroMasterCount == 1) {
        line += SmallUIText("hero_master_name_front") + name + SmallUIText("hero_master_name");
    } else {
        line += SmallUIText("hero_multi_master_name_front_pre") + name +
                SmallUIText("hero_multi_master_name_front") + SmallUIText("!stats_name") +
                SmallUIText("hero_multi_master_name_back_pre") + std::to_string(m_heroMasterCount - 1) +
                SmallUIText("hero_multi_master_name_back");
    }
    SmallSetText(*text, line);
    // The ids are cleared after the text is set, so an early return above leaves them for a later
    // call.
    clients.ClearPendingQuestClears();
}

// Account and guild name popups.

void GameManager::ShowCreateAccountPopup(bool openPopup) {
    if (!openPopup) {
        // Without the popup no name was typed: the request carries an empty name and text.
        const GPUserName name("", 0);
        // This path sends the request straight away and opens nothing.
        GameNetClient::GetInstance().SendRequest40(&name, static_cast<uint32_t>(GetLoginPlatformCode()), "",
                                                   1);
        return;
    }
    Scene* scene = GetScene().Get();
    SmallNodeRef root =
        scene != nullptr ? scene->OpenUIById(kCreateAccountUIId, false, false) : SmallNodeRef();
    SmallNodeRef edit = root ? root->FindNode("edit_create_account", false) : SmallNodeRef();
    if (UIEditbox* box = edit ? dynamic_cast<UIEditbox*>(edit->GetView().Get()) : nullptr) {
        // The limit is set before editing starts, so it already applies to the first character
        // typed.
        box->SetMaxLength(kAccountNameLimit);
        box->SetEditing(true);
    }
}

bool GameManager::ShowAccountNameResult(int code) {
    // Code -> the line that explains it; "txt_account_3" is only ever hidden.
    static constexpr int kShownLine[kAccountTextCount] = {0, 4, 1, 6, 5, 5, 2};
    Scene* scene = GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root != nullptr) {
        // All lines are hidden first, so a message from an earlier code can't stay beside the new
        // one.
        for (int i = 0; i < kAccountTextCount; ++i) {
            SmallSetHidden(*root, "txt_account_" + std::to_string(i), true);
        }
    }
    // A code outside 0 to 6 leaves all the lines hidden and returns false.
    if (code < 0 || code >= kAccountTextCount) {
        return false;
    }
    if (root != nullptr) {
        // Code 3 shows "txt_account_6", while codes 4 and 5 share "txt_account_5".
        SmallSetHidden(*root, "txt_account_" + std::to_string(kShownLine[code]), false);
    }
    // True says that the code is a known one; it is returned even when there is no scene to show
    // the line in.
    return true;
}

// An empty root is filled with the scene's root, and since it is passed by reference the caller's
// pointer changes too. The result is true once the line for the code is shown.
bool GameManager::ShowGuildNameError(Engine::PointerTo<UINode>& root, bool creating, int code) {
    if (!root) {
        if (Scene* scene = GetScene().Get()) {
            root = scene->GetUIRoot();
        }
    }
    UINode* layout = root.Get();
    if (layout == nullptr) {
        return false;
    }
    for (int i = 0; i < kGuildErrorLineCount; ++i) {
        SmallSetHidden(*layout, "txt_guild_error_" + std::to_string(i), true);
    }
    SmallNodeRef title = layout->FindNode("txt_guild_create_error_title", false);
    if (!title) {
        return false;
    }
    SmallSetText(*title, SmallUIText(creating ? "guild_create_error_title" : "guild_check_name_error_title"));
    // The code has no range check; a code without a node of that name fails here, after the title
    // has been set and the old lines hidden.
    SmallNodeRef line = layout->FindNode("txt_guild_error_" + std::to_string(code), false);
    if (!line) {
        return false;
    }
    line->SetFlag(UINode::kFlagHidden, false);
    return true;
}

void GameManager::ShowGuildNameErrorPopup(bool creating, int code) {
    // The check button's presence is the sign that the rename popup is open.
    if (FindUINode("guildname_change_checkbtn")) {
        // The rename popup is open: the error goes into it, as a failed name check.
        Engine::PointerTo<UINode> sceneRoot;
        // The empty root makes the method search the whole scene, and false replaces the caller's
        // creating, so the title is that of a name check.
        ShowGuildNameError(sceneRoot, false, code);
        return;
    }
    Scene* scene = GetScene().Get();
    if (scene == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> root = scene->OpenUIById(kGuildNameErrorUIId, false, false);
    // If the layout didn't open, an empty root would send the message into the scene's root
    // instead, so the call is skipped.
    if (root) {
        ShowGuildNameError(root, creating, code);
    }
}

// Remaining-entry popups.

void GameManager::UpdateRemainCountTexts(int mode) {
    if (mode < 1 || mode > 4) {
        return;
    }
    const RemainMode& row = kRemainModes[mode - 1];
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const int grade = user->GetVipGrade();
    const int limit = GPMDBManager::GetInstance().GetVipBenefitValue(row.vipKey, grade);
    const int used = user->GetDailyCount(mode);
    // Grade 0 opens its own layout whatever the limit and the entries used, so this test must come
    // before the count.
    if (grade == 0) {
        OpenRemainLayout(row.noVipUIId);
        return;
    }
    // A limit of 5 with 3 used leaves 2. With 5 or more used, the result is 0 or less and the
    // none-left layout opens.
    const int remaining = limit - used;
    if (remaining <= 0) {
        OpenRemainLayout(row.noneLeftUIId);
        return;
    }
    SmallNodeRef root = OpenRemainLayout(row.someLeftUIId);
    SmallNodeRef count = root ? root->FindNode(row.countNode, false) : SmallNodeRef();
    SmallNodeRef unlimited = root ? root->FindNode(row.unlimitedNode, false) : SmallNodeRef();
    // Both nodes are needed, since the code below hides one and leaves the other to be seen.
    if (!count || !unlimited) {
        return;
    }
    // The limit is compared, not what remains, so entries already used don't turn an unlimited
    // grade into a counted one.
    if (limit >= kUnlimitedEntries) {
        count->SetFlag(UINode::kFlagHidden, true);
        return;
    }
    if (UITextbox* box = dynamic_cast<UITextbox*>(count->GetView().Get())) {
        box->SetNumber(remaining);
    }
    unlimited->SetFlag(UINode::kFlagHidden, true);
}

Engine::PointerTo<UINode> GameManager::OpenRemainLayout(uint32_t uiId) {
    // Opened by name: the name table gives the file of the id.
    return Action::OpenUIFile(GameDataNameTable::GetInstance().GetName(0, uiId), false);
}

void GameManager::ShowRandomLevelUpResult(int kind) {
    if (kind >= 1 && kind <= 4) {
        // Kinds 1 to 4 open layouts 373 to 376.
        Action::OpenUIFileById(372 + static_cast<uint32_t>(kind), false);
        return;
    }
    if (kind != kRandomResultFullKind) {
        return;
    }
    if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
        const int limit = GPMDBManager::GetInstance().GetVipBenefitValue(
            kRemainModes[kRandomModeIndex - 1].vipKey, user->GetVipGrade());
        // The used count is raised to the limit before the popup is chosen, so the entries left
        // come to 0: a VIP player gets the none-left layout, and grade 0 still gets its own.
        user->SetDailyCount(kRandomModeIndex, limit);
    }
    UpdateRemainCountTexts(kRandomModeIndex);
}

// Deck selection state and view shortcuts.

GPMoveObject* GameManager::GetCurrentDeckHero(int n) {
    // n counts the heroes present, from 1, not the slots. With heroes in slots 0, 2 and 3, n = 2
    // gives the one in slot 2.
    if (n < 1 || n > 5) {
        return nullptr;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GCDeck* deck = user != nullptr ? user->GetCurrentDeck() : nullptr;
    if (deck == nullptr) {
        return nullptr;
    }
    int seen = 0;
    for (int slot = 0; slot < 5; ++slot) {
        if (GPMoveObject* hero = deck->GetHero(slot)) {
            if (++seen == n) {
                return hero;
            }
        }
    }
    // Fewer heroes than n gives null, so callers must test the result even for n from 1 to 5.
    return nullptr;
}

void GameManager::ClearSelectedWildcard() {
    m_selectedWildcard = 0;
    m_previousWildcard = 0;
    m_wildcardActive = 0;
}

void GameManager::SetSavedDeckFormation(int deck, int formation) {
    // A deck outside the array is ignored without a sign to the caller.
    if (deck >= 0 && deck < kSavedDeckCount) {
        m_savedDeckFormations[deck] = formation;
    }
}

int GameManager::GetSavedDeckFormation(int deck) const {
    // A bad deck index gives 0, the same value that ResetDeckSelection stores, so the two look
    // alike.
    return deck >= 0 && deck < kSavedDeckCount ? m_savedDeckFormations[deck] : 0;
}

Engine::PointerTo<UIZoneSelectScrollView> GameManager::GetZoneSelectScrollView() {
    // A view found once is returned without looking at the scene again. Whoever replaces the view
    // has to pass the new one to SetZoneSelectScrollView; an empty one makes the next call search
    // again.
    if (m_zoneSelectScrollView) {
        return m_zoneSelectScrollView;
    }
    Scene* scene = GetScene().Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return {};
    }
    SmallNodeRef node = root->FindNodeByType(UIZoneSelectScrollView::kLayoutTypeName, false);
    if (node) {
        // A node whose view is of another type leaves the member empty, so the next call repeats
        // the search.
        m_zoneSelectScrollView = Engine::PointerTo<UIZoneSelectScrollView>(
            dynamic_cast<UIZoneSelectScrollView*>(node->GetView().Get()));
    }
    return m_zoneSelectScrollView;
}

void GameManager::SetZoneSelectScrollView(const Engine::PointerTo<UIZoneSelectScrollView>& view) {
    m_zoneSelectScrollView = view;
}

bool GameManager::IsWorldMapLevelOpen(int level) const {
    const int latest = static_cast<int>(GPStageProgress::GetInstance().GetLatestStage());
    // The thousands of the latest stage give the highest open level: stage 2710 opens levels up to
    // 2, and level 3 stays closed. A latest stage of 0 opens every level.
    return latest == 0 || level <= latest / 1000;
}

// Clears the wildcard choice and the saved formations together; the cached zone view is left as it
// is.
void GameManager::ResetDeckSelection() {
    ClearSelectedWildcard();
    for (int& formation : m_savedDeckFormations) {
        formation = 0;
    }
}

} // namespace Game
