/*
 * Keeps the player's arena state and drives the arena screens: season, ranking pages, match
 * requests, versus screen, fight start and rewards. Setters such as SetSeasonState and
 * SetRankingPage store what they are given, and the panel and request methods read it back. The
 * season's remaining time lives in a game manager timer, not in the model. A match request passes
 * its local checks before anything is sent, and ShowResultMessage turns result codes into messages
 * or refreshes. Screen nodes are found by name, and a missing one is skipped.
 */
#include "Game/plays/ArenaModel.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/arena/GPPacket1348.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIArenaScrollView.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

#include <string>

namespace Game {

namespace {

constexpr uint32_t kArenaInfoPanelLayout = 463;
constexpr uint32_t kArenaLevelLayout = 464;
constexpr uint32_t kArenaSeasonOverLayout = 465;
constexpr uint32_t kArenaEmptyDeckLayout = 466;
constexpr uint32_t kArenaFameLayout = 200;
constexpr uint32_t kArenaMessageBoxLayout = 403;
// The highest level still refused, since RequestMatch tests with <=: level 5 is turned away and
// level 6 may play.
constexpr int kArenaLowestMatchLevel = 5;
// The info panel shows its disposition image until wins and losses together reach this number.
constexpr int kArenaPlacementBattles = 10;
constexpr int kArenaBattlePlayMode = 6;
constexpr PlayType kArenaFriendPlayType = 2;
// Byte offset of the 32-bit payment code, which takes up bytes 10 to 13 of the answer.
constexpr int kArenaPaymentCodeAt = 10;
constexpr int kArenaPaymentAnswerSize = 14;
// ContinueAfterIntro moves the stage state from this type to kArenaFightGameType; StartFight sets
// kArenaStartGameType.
constexpr uint32_t kArenaIntroGameType = 28;
constexpr uint32_t kArenaFightGameType = 9;
constexpr uint32_t kArenaStartGameType = 4;

// Gives 0 without a resource manager, so callers have to cope with a zero setting.
int ArenaSetting(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return 0;
    }
    const UTF8String text = resources->GetSettingText(key);
    return Engine::StringToInt(Engine::UTF8ToNarrowString(std::string(text.begin(), text.end())));
}

std::string ArenaUITextUtf8(const std::string& key) {
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (resources == nullptr) {
        return std::string();
    }
    const UTF8String text = resources->GetUIText(key);
    return std::string(text.begin(), text.end());
}

UINode::UIString ArenaNumber(long long value) {
    return Engine::StringToU32String(std::to_string(value));
}

Engine::PointerTo<UINode> ArenaNode(const std::string& name) {
    return GameManager::GetInstance().FindUINode(name);
}

// An empty root gives an empty node, which the setters below ignore, so lookups can be chained
// without checks.
Engine::PointerTo<UINode> ArenaChild(const Engine::PointerTo<UINode>& root, const char* name) {
    return root ? root->FindNode(name, false) : Engine::PointerTo<UINode>();
}

void ArenaSetText(const Engine::PointerTo<UINode>& node, const UINode::UIString& text) {
    if (node) {
        node->SetText(text);
    }
}

void ArenaSetHidden(const Engine::PointerTo<UINode>& node, bool hidden) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, hidden);
    }
}

void ArenaSetCut(const Engine::PointerTo<UINode>& node, const std::string& cut) {
    // The view is tested as well as the node, because the cut name belongs to the view.
    if (node && node->GetView()) {
        node->GetView()->SetCutName(cut.c_str());
    }
}

// The grade number is the end of the cut name: grade 3 gives "arena_lv_3". UpdateInfoPanel builds
// its mark the same way, so the two must stay in step.
std::string ArenaGradeCut(int points) {
    return "arena_lv_" + std::to_string(GameManager::GetInstance().GetArenaGrade(points, true));
}

// A portrait of a hero template with its model value, the costume and the versus mode.
void ArenaShowPortrait(const Engine::PointerTo<UINode>& node, int templateId, int costumeId) {
    if (!node) {
        return;
    }
    // A node whose view is missing or of another type is left as it is.
    UIHeroCardPortrait* portrait = dynamic_cast<UIHeroCardPortrait*>(node->GetView().Get());
    if (portrait == nullptr) {
        return;
    }
    const GPMDBHeroTemplateS* hero =
        GPMDBManager::GetInstance().FindHeroTemplate(static_cast<uint32_t>(templateId));
    // An unknown template still sets the portrait, with model 0.
    portrait->SetHeroModel(templateId, hero != nullptr ? hero->GetModelID() : 0, costumeId, 9);
    portrait->ResetCharacter();
}

} // namespace

// Clears the model's own fields only. The season timer in the game manager keeps running and
// changes through SetSeasonState.
void ArenaModel::Reset() {
    m_friendBattle = 0;
    m_startedInFriendPlay = 0;
    m_seasonRunning = 0;
    m_myRecord.Reset();
    m_winningStreak = 0;
    m_topPoints = kNoTopPoints;
    m_rankingPage = 0;
    m_rankingCount = 0;
    for (GPPacketDataArenaRankInfo& entry : m_ranking) {
        entry.Reset();
    }
    m_opponent.Reset();
    m_opponentFightingPower = 0;
}

// The two values serve different readers: RequestMatch goes by the timer alone, while
// m_seasonRunning picks the state text in UpdateInfoPanel.
void ArenaModel::SetSeasonState(bool running, int secondsLeft) {
    GameManager::GetInstance().SetTimerRemaining(kSeasonTimer, secondsLeft);
    m_seasonRunning = running ? 1 : 0;
}

void ArenaModel::SetRankingPage(int page, const GPPacketDataArenaRankInfo* entries, int count) {
    m_rankingPage = page;
    // The whole table is cleared first, so a page with fewer entries shows no rows of the page
    // before it.
    for (GPPacketDataArenaRankInfo& entry : m_ranking) {
        entry.Reset();
    }
    // The server's count is a signed byte; the table holds one page.
    if (entries == nullptr || count < 0) {
        count = 0;
    }
    if (count > kRankingPageSize) {
        count = kRankingPageSize;
    }
    m_rankingCount = count;
    for (int i = 0; i < count; ++i) {
        m_ranking[i] = entries[i];
    }
    // Only a filled page 0 sets the top points. Later pages and an empty first page keep the value
    // known so far.
    if (count >= 1 && page == 0) {
        // Searches for the maximum and does not rely on the order of the entries: 1200, 1350, 1100
        // gives 1350.
        int32_t top = m_ranking[0].GetPoints();
        for (int i = 1; i < count; ++i) {
            if (m_ranking[i].GetPoints() > top) {
                top = m_ranking[i].GetPoints();
            }
        }
        m_topPoints = top;
    }
}

void ArenaModel::StartBattle(bool friendBattle) {
    const uint32_t stage = friendBattle ? kArenaReplayStage : kArenaStage;
    // Checked before any flag changes, so a missing stage leaves the state of the previous battle
    // untouched.
    if (GPMDBManager::GetInstance().FindStageTemplate(stage) == nullptr) {
        return;
    }
    m_friendBattle = friendBattle ? 1 : 0;
    m_startedInFriendPlay = 0;
    // Remembers that a friend battle was started from within the friend play. It was cleared just
    // above, so an earlier battle's value cannot remain.
    if (friendBattle && PlayModuleManager::GetInstance().GetCurrentPlayType() == kArenaFriendPlayType) {
        m_startedInFriendPlay = 1;
    }
    GameManager::GetInstance().SetupArenaBattle(kArenaBattlePlayMode, stage, friendBattle);
}

// A code either picks a key, shown by the message box after the switch, or handles itself and
// returns. `paymentAnswer` is read for code 800 only.
void ArenaModel::ShowResultMessage(int code, const void* paymentAnswer) {
    GameManager& manager = GameManager::GetInstance();
    const char* key = nullptr;
    switch (code) {
    case 302:
        key = "err_msg_arena_NotExistRankingInfo";
        break;
    // This result is passed over without a message.
    case 303:
        return;
    case 304:
        key = "err_msg_arena_NotStartSeason";
        break;
    case 305:
        key = "err_msg_arena_Need5Heros";
        break;
    case 306:
        manager.UpdateRemainCountTexts(1);
        return;
    case 307:
        key = "err_msg_arena_NeedCrystal";
        break;
    case 308:
        key = "err_msg_arena_WrongFormationInfo";
        break;
    case 309:
        key = "err_msg_arena_FailedToSearch";
        break;
    case 310:
        key = "err_msg_arena_ReloadArenaInfo";
        break;
    case 311:
        key = "err_msg_arena_FailedToUpdateArena";
        break;
    case 312:
        key = "err_msg_arena_FinishedSeason";
        break;
    case 313:
        key = "err_msg_arena_CannotArenaReward";
        break;
    case 314:
        key = "err_msg_arena_AlreadyReward";
        break;
    case 315:
        key = "err_msg_arena_NotExistReward";
        break;
    case 316:
        key = "err_msg_arena_StartReqLv6";
        break;
    case 317:
        key = "err_msg_arena_DuplicateConnect";
        break;
    case 318:
        key = "err_msg_arena_WrongArenaResult";
        break;
    case 319:
        if (GCLocalUser* user = GCClientManager::GetInstance().GetUser()) {
            // Sets daily count 1 to the VIP table's value 3 for the player's grade, before the
            // texts below are refreshed.
            user->SetDailyCount(1, GPMDBManager::GetInstance().GetVipBenefitValue(3, user->GetVipGrade()));
        }
        manager.UpdateRemainCountTexts(1);
        return;
    case 320:
        key = "err_msg_arena_AlreadyReward_noscore";
        break;
    case 800: {
        if (paymentAnswer == nullptr) {
            key = "err_msg_arena_corra_error";
            break;
        }
        // Reads four bytes from offset 10. The pointer carries no length, so the caller must pass
        // an answer of at least 14 bytes.
        const int32_t payment =
            GPWire::LoadI32(static_cast<const uint8_t*>(paymentAnswer) + kArenaPaymentCodeAt);
        // Code 3 asks for a new token instead of showing a message.
        if (payment == 3) {
            manager.RefreshMoorloToken();
            return;
        }
        if (payment == 2) {
            key = "err_msg_arena_corra_err_NotEnoughCrystal";
            break;
        }
        // The code becomes part of the key, so 5 looks up "err_msg_arena_corra_err_5". The box is
        // opened here because `key` is a plain pointer and would outlive this temporary string.
        manager.ShowMessageBox(kArenaMessageBoxLayout, "System",
                               "err_msg_arena_corra_err_" + std::to_string(payment));
        return;
    }
    case 901: {
        Action::PauseGame();
        ResourceManager* texts = ResourceManager::GetInstance().Get();
        if (texts == nullptr) {
            return;
        }
        const UTF8String title = texts->GetMessageText("msgbox_restriction_title");
        const UTF8String message = texts->GetMessageText("msgbox_security_error_fail_msg");
        const UTF8String button = texts->GetUIText("msgbox_ok_btn");
        // The temporary strings live until the call returns, which keeps their c_str() pointers
        // valid during it. The last argument makes the program end after the button.
        NativeShowMessageBox(std::string(title.begin(), title.end()).c_str(),
                             std::string(message.begin(), message.end()).c_str(),
                             std::string(button.begin(), button.end()).c_str(), "", "", "", true);
        return;
    }
    default:
        // A code without a case of its own is shown as its bare number.
        manager.ShowMessageBox(kArenaMessageBoxLayout, "System", Engine::IntToString(code, 0));
        return;
    }
    manager.ShowMessageBox(kArenaMessageBoxLayout, "System", key);
}

// Kind 1 is the season list and 2 the friend list; another kind does nothing. It may be called
// while the list is not on screen, as a missing scene, node or list view ends it quietly.
void ArenaModel::RefreshRankingList(int kind, bool resetScroll) {
    const char* name = kind == 1 ? "arena_season" : kind == 2 ? "arena_friend" : nullptr;
    if (name == nullptr) {
        return;
    }
    Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    if (!scene) {
        return;
    }
    Engine::PointerTo<UINode> node = ArenaNode(name);
    if (!node) {
        return;
    }
    if (UIArenaScrollView* list = dynamic_cast<UIArenaScrollView*>(node->GetView().Get())) {
        list->Refresh(resetScroll);
    }
}

void ArenaModel::OpenInfoPanel() {
    Action::OpenUIFileById(kArenaInfoPanelLayout, false);
    // Filled after opening, because the nodes are looked up by name and must exist by then.
    UpdateInfoPanel();
}

void ArenaModel::UpdateInfoPanel() {
    GameManager& manager = GameManager::GetInstance();
    // Set ahead of the gauge further down, which reads the progress of the same timer.
    manager.SetTimerDuration(kSeasonTimer, ArenaSetting("arena_season_timer"));

    const int32_t rank = m_myRecord.GetRank();
    ArenaSetText(ArenaNode("rnak_num"), ArenaNumber(rank));

    const int32_t ranked = m_myRecord.GetPlayerCount();
    // A rank below zero (it comes from the server) has no share: the quotient would leave int's range.
    int percent = 0;
    // Rank 25 of 200 gives 12.5, cut to 12. The bounds also prevent a division by zero and a share
    // above 100.
    if (ranked >= 1 && rank >= 0 && rank <= ranked) {
        percent = static_cast<int>(static_cast<float>(rank) / static_cast<float>(ranked) * 100.0f);
    }
    if (Engine::PointerTo<UINode> node = ArenaNode("rank_percent_num")) {
        node->SetText(Engine::StringToU32String("(" + std::to_string(percent) + "%)"));
        // The share appears only below the top places: with a setting of 100, rank 100 hides it
        // and rank 101 shows it. Rank 0 is hidden whatever the setting.
        const bool shown = rank > ArenaSetting("arena_rank_percent_count") && rank >= 1;
        node->SetFlag(UINode::kFlagHidden, !shown);
    }

    const int32_t wins = m_myRecord.GetWins();
    const int32_t losses = m_myRecord.GetLosses();
    ArenaSetText(ArenaNode("win_num"), ArenaNumber(wins));
    ArenaSetText(ArenaNode("lose_num"), ArenaNumber(losses));
    ArenaSetText(ArenaNode("winning_streak_num"), ArenaNumber(m_winningStreak));
    int winPercent = 0;
    // Without battles the rate stays 0 and nothing is divided. Two wins and one loss give 66, as
    // the fraction is cut off.
    if (wins + losses != 0) {
        winPercent = static_cast<int>(static_cast<float>(wins) / static_cast<float>(wins + losses) * 100.0f);
    }
    ArenaSetText(ArenaNode("win_percent_num"), ArenaNumber(winPercent));
    ArenaSetText(ArenaNode("rk_point_num"), ArenaNumber(m_myRecord.GetRankingPoints()));

    // One grade feeds both the text and the mark, so the two cannot disagree.
    const int grade = manager.GetArenaGrade(m_myRecord.GetRankingPoints(), true);
    ArenaSetText(ArenaNode("my_grade"), manager.GetArenaGradeText(grade));
    ArenaSetCut(ArenaNode("my_grade_mark"), "arena_lv_" + std::to_string(grade));

    if (Engine::PointerTo<UINode> node = ArenaNode("season_reset_day")) {
        UINode::UIString text =
            manager.MakeRemainTimeText(static_cast<int>(manager.GetTimerRemaining(kSeasonTimer)), 2);
        text += Engine::UTF8ToU32String(ArenaUITextUtf8("remain"));
        node->SetText(text);
        node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    }
    if (Engine::PointerTo<UINode> node = ArenaNode("season_reset_day_gague")) {
        if (UIBarGauge* gauge = dynamic_cast<UIBarGauge*>(node->GetView().Get())) {
            gauge->SetValue(manager.GetTimerProgress(kSeasonTimer));
        }
        node->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    }
    if (Engine::PointerTo<UINode> node = ArenaNode("arena_season_state_text")) {
        // The keys name the coming event, not the present state: a running season uses
        // "season_end", a stopped one "season_start".
        node->SetText(
            Engine::UTF8ToU32String(ArenaUITextUtf8(m_seasonRunning != 0 ? "season_end" : "season_start")));
    }
    // Nine battles still show the image; the tenth hides it, whether won or lost.
    ArenaSetHidden(ArenaNode("arena_disposition_img"), wins + losses >= kArenaPlacementBattles);
}

// Builds a result packet with only the win flag set and hands it to the packet parser marked as
// local, so no server answer is needed. battleResultState becomes 3 for a win and a loss alike.
void ArenaModel::PushLocalResult(bool win) {
    GPPacket1348 result;
    result.Set(win ? 1 : 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    GCPacketParser::GetInstance().PushPacket(result.GetBytes(), result.GetSize(), GCPacketSource::Local);
    GameManager::GetInstance().battleResultState = 3;
}

// True means a request was sent, not that the page has changed: m_rankingPage moves only when
// SetRankingPage stores a page. Until then a further call asks for the same page again.
bool ArenaModel::RequestNextRankingPage() {
    if (!GameManager::GetInstance().IsRequestAllowed(kRequestSlot, 1)) {
        return false;
    }
    // On the last page the limit gives back the current page, and the test below then sends
    // nothing.
    const int page = m_rankingPage + 1 > kLastRankingPage ? kLastRankingPage : m_rankingPage + 1;
    if (page == m_rankingPage) {
        return false;
    }
    // The page travels as a signed byte, so kLastRankingPage must not exceed 127.
    GameNetClient::GetInstance().SendRequest1338(static_cast<int8_t>(page));
    return true;
}

bool ArenaModel::RequestPreviousRankingPage() {
    if (!GameManager::GetInstance().IsRequestAllowed(kRequestSlot, 1)) {
        return false;
    }
    // The mirror of the next page: from page 0 the result is 0 again and no request goes out.
    const int page = m_rankingPage - 1 < 0 ? 0 : m_rankingPage - 1;
    if (page == m_rankingPage) {
        return false;
    }
    GameNetClient::GetInstance().SendRequest1338(static_cast<int8_t>(page));
    return true;
}

// The checks run in a fixed order: level, season, deck, then the request slot. The first three
// each open their own layout, so the player sees only the first reason that applies.
void ArenaModel::RequestMatch() {
    GameManager& manager = GameManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    if (user->GetLevel() <= kArenaLowestMatchLevel) {
        Action::OpenUIFileById(kArenaLevelLayout, false);
        return;
    }
    // A timer at exactly 0 already counts as a finished season.
    if (manager.GetTimerRemaining(kSeasonTimer) <= 0.0) {
        Action::OpenUIFileById(kArenaSeasonOverLayout, false);
        return;
    }
    const GCDeck* deck = user->GetDeck(kArenaDeck);
    if (deck == nullptr || deck->GetHeroCount() == 0) {
        Action::OpenUIFileById(kArenaEmptyDeckLayout, false);
        return;
    }
    // The slot is asked only while arena stamina is left. At 0 the test stops early, and the
    // request goes out without asking it.
    if (user->GetArenaStamina() > 0 && !manager.IsRequestAllowed(kRequestSlot, 1)) {
        return;
    }
    GameNetClient::GetInstance().SendRequest1344_2(0);
}

void ArenaModel::RequestMatchCheckingFame() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const int enterFame = ArenaSetting("arena_enter_fame");
    // Entering may fill fame exactly to the limit. With a setting of 10 and a limit of 100, fame
    // 90 goes on to RequestMatch and 91 opens the fame layout.
    if (user->GetFame() + enterFame <= user->GetFameLimit()) {
        RequestMatch();
    } else {
        Action::OpenUIFileById(kArenaFameLayout, false);
    }
}

// Fills the opened layout for both sides, the player from the local user and m_myRecord, the enemy
// from m_opponent. The opponent's data must therefore be stored before this is called.
void ArenaModel::OpenVersusScreen(const std::string& layoutPath) {
    Engine::PointerTo<UINode> layout = Action::OpenUIFile(layoutPath, false);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (!layout || user == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const GPMDBManager& data = GPMDBManager::GetInstance();
    const bool friendBattle = IsFriendBattle();

    const GCHero* hero = user->GetRepresentativeHero();
    // Hero and template are tested apart: a hero without a template still gets a portrait, but no
    // name.
    const GPMDBHeroTemplateS* heroTemplate =
        hero != nullptr ? data.FindHeroTemplate(hero->GetTemplateID()) : nullptr;
    if (friendBattle) {
        ArenaSetHidden(ArenaChild(layout, "background_new"), true);
    }
    if (hero != nullptr) {
        ArenaShowPortrait(ArenaChild(layout, "arena_my_image"), static_cast<int>(hero->GetTemplateID()),
                          static_cast<int>(hero->GetCostumeID()));
    }
    if (heroTemplate != nullptr) {
        ArenaSetText(ArenaChild(layout, "arena_my_heroname"), manager.GetHeroDisplayName(heroTemplate, true));
    }
    ArenaSetText(ArenaChild(layout, "arena_my_name"), Engine::UTF8ToU32String(user->GetName()));
    const int32_t myPoints = m_myRecord.GetRankingPoints();
    if (Engine::PointerTo<UINode> node = ArenaChild(layout, "arena_my_rp")) {
        node->SetText(ArenaNumber(myPoints));
        // Points and trophies are hidden on both sides in a friend battle. The texts are still
        // set, so the nodes hold no old values.
        node->SetFlag(UINode::kFlagHidden, friendBattle);
    }
    if (Engine::PointerTo<UINode> node = ArenaChild(layout, "arena_my_trophy")) {
        ArenaSetCut(node, ArenaGradeCut(myPoints));
        node->SetFlag(UINode::kFlagHidden, friendBattle);
    }
    // The player's power is worked out here from the current deck and seven weights in the
    // settings, whereas the enemy's is shown as stored in m_opponentFightingPower.
    ArenaSetText(ArenaChild(layout, "arena_my_fighting_power"),
                 ArenaNumber(user->CalcCurrentDeckFightingPower(
                     ArenaSetting("hero_fighting_power_a"), ArenaSetting("hero_fighting_power_d"),
                     ArenaSetting("hero_fighting_power_h"), ArenaSetting("hero_fighting_power_c"),
                     ArenaSetting("hero_fighting_power_g"), ArenaSetting("hero_fighting_power_ca"),
                     ArenaSetting("hero_fighting_power_f"))));

    // Read straight from bytes 81 to 84 of the record, so a change to its layout has to be
    // followed here.
    const int32_t enemyTemplateId = GPWire::LoadI32(m_opponent.GetBytes() + 81);
    const GPMDBHeroTemplateS* enemyTemplate = data.FindHeroTemplate(static_cast<uint32_t>(enemyTemplateId));
    // The enemy is drawn with costume 0, and also when the template is unknown.
    ArenaShowPortrait(ArenaChild(layout, "arena_enemy_image"), enemyTemplateId, 0);
    if (enemyTemplate != nullptr) {
        ArenaSetText(ArenaChild(layout, "arena_enemy_heroname"),
                     manager.GetHeroDisplayName(enemyTemplate, true));
    }
    ArenaSetText(ArenaChild(layout, "arena_enemy_name"), Engine::UTF8ToU32String(m_opponent.GetName()));
    const int32_t enemyPoints = m_opponent.GetRankingPoints();
    if (Engine::PointerTo<UINode> node = ArenaChild(layout, "arena_enemy_rp")) {
        node->SetText(ArenaNumber(enemyPoints));
        node->SetFlag(UINode::kFlagHidden, friendBattle);
    }
    if (Engine::PointerTo<UINode> node = ArenaChild(layout, "arena_enemy_trophy")) {
        ArenaSetCut(node, ArenaGradeCut(enemyPoints));
        node->SetFlag(UINode::kFlagHidden, friendBattle);
    }
    ArenaSetText(ArenaChild(layout, "enemy_fighting_power"), ArenaNumber(m_opponentFightingPower));
}

void ArenaModel::StartFight() {
    GCGame* state = GCClientManager::GetInstance().GetStageState();
    if (state != nullptr) {
        state->SetSpeedLocked(false);
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // Without a user the fight runs at normal speed.
    const int speed = user != nullptr ? user->GetBattleSpeed() : 1;
    // Only 1 and 2 are matched; another stored speed, 0 included, gives 4.0.
    Game::SetGameSpeed(speed == 1 ? 1.0 : speed == 2 ? 2.0 : 4.0);
    if (state != nullptr) {
        state->SetGameType(kArenaStartGameType);
    }
}

void ArenaModel::ContinueAfterIntro() {
    GCGame* state = GCClientManager::GetInstance().GetStageState();
    // Makes a repeated call harmless: the first one changes type 28 to 9, so the next finds
    // another type and returns.
    if (state == nullptr || state->GetGameType() != kArenaIntroGameType) {
        return;
    }
    state->SetGameType(kArenaFightGameType);
    PlaySetCharacterGaugesVisible(true);
}

// Adds a part for the points and a part for the streak. Each group gives at most its first
// matching row, and a match in group 2 replaces a part of the same kind from group 1. If group 1
// matches 1500 points for 30 and group 2 matches a streak of 4 for 5, the reward is 35.
uint32_t ArenaModel::GetTopazReward(int points, int streak) {
    uint32_t pointsPart = 0;
    uint32_t streakPart = 0;
    const GPMDBManager& data = GPMDBManager::GetInstance();
    // In 64 bits, so every u32 bound holds as written (0xFFFFFFFF is no upper limit, not -1) and a
    // negative value lies below every row.
    const auto inRange = [](const GPMDBArenaRewardRange& range, int value) {
        const int64_t v = value;
        return int64_t{range.GetLowerBound()} <= v && v <= int64_t{range.GetUpperBound()};
    };
    for (int32_t group : {1, 2}) {
        const GPMDBManager::ArenaRewardTable* ranges = data.GetArenaRewardRanges(group);
        if (ranges == nullptr) {
            continue;
        }
        for (const auto& [key, range] : *ranges) {
            if (range == nullptr) {
                continue;
            }
            const int kind = range->GetRangeKind();
            if (kind == 1 && inRange(*range, points)) {
                pointsPart = range->GetAmount();
                // Leaves this group only; the outer loop goes on with the next one.
                break;
            }
            if (kind == 2 && inRange(*range, streak)) {
                streakPart = range->GetAmount();
                break;
            }
        }
    }
    // A part without a matching row stays 0, so missing tables give no reward.
    return pointsPart + streakPart;
}

} // namespace Game
