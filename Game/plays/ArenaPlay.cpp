/*
 * Runs one arena battle against the opponent held in the game manager's ArenaModel, from loading
 * the scene to the win screen. Load builds the scene and HUD and looks up the gauge nodes;
 * OnPlayModuleLoaded then sets battleResultState to 1, and in states 1 to 3 Update turns both
 * decks' HP into ratios, slides the gauges and sizes their masks. Unload reads the same state to
 * decide whether leaving counts as a loss. The model's friend-battle flag hides points and rewards
 * and keeps that loss local. The win screen runs later as a delayed free function, so it reads the
 * managers and not the play.
 */
#include "Game/plays/ArenaPlay.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"

#include <cmath>
#include <string>

namespace Game {

namespace {

constexpr const char* kArenaMusic = "snd/bgm_01_arena.mp3";
// DeckRatio loops over this many slots but divides by a literal 5.0f, so the two have to change
// together.
constexpr int kArenaGaugeSlots = 5;
// Seconds a gauge slides per change of its ratio, unless the layout names its own.
constexpr float kArenaGaugeStepTime = 1.0f;
// The edge-points field of an arena record and its representative hero.
constexpr size_t kArenaEdgePointsAt = 73;
// Both offsets count bytes into the raw record from GetBytes(). They are odd, so the 32-bit fields
// go through the GPWire loads instead of a cast pointer. The edge points are read at 73 in my
// record and in the opponent's, the hero template only in the opponent's.
constexpr size_t kArenaHeroTemplateAt = 81;

// A null root gives a null node, and the helpers below ignore null nodes, so a layout without one
// of these names just leaves that part unset.
Engine::PointerTo<UINode> ArenaPlayChild(const Engine::PointerTo<UINode>& root, const char* name) {
    return root ? root->FindNode(name, false) : Engine::PointerTo<UINode>();
}

void ArenaPlayHide(const Engine::PointerTo<UINode>& node, bool hidden) {
    if (node) {
        node->SetFlag(UINode::kFlagHidden, hidden);
    }
}

// Callers here pass only digits and signs; player names go through UTF8ToU32String instead because
// they can hold other characters.
void ArenaPlayText(const Engine::PointerTo<UINode>& node, const std::string& text) {
    if (node) {
        node->SetText(Engine::StringToU32String(text));
    }
}

void ArenaPlayCut(const Engine::PointerTo<UINode>& node, const std::string& cut) {
    if (node && node->GetView()) {
        node->GetView()->SetCutName(cut.c_str());
    }
}

// The grade number completes the cut name: grade 3 gives "arena_lv_3".
std::string ArenaPlayGradeCut(int points) {
    return "arena_lv_" + std::to_string(GameManager::GetInstance().GetArenaGrade(points, true));
}

// A gauge mask's width by the back's and its x: mine grows from the right edge, the enemy's from the left.
void ArenaPlaceMask(const Engine::PointerTo<UINode>& node, const UIRect& back, float share,
                    bool rightAnchored) {
    if (!node) {
        return;
    }
    // Only width and x change, so the mask keeps its own y and height. A share of 0.4 on a back
    // 200 wide gives a mask 80 wide.
    UIRect rect = node->GetRect();
    rect.width = back.width * share;
    rect.x = rightAnchored ? back.x + back.width - rect.width * 0.5f : back.x - rect.width * 0.5f;
    node->SetRect(rect);
}

// Takes no arguments and looks the scene up when it runs, since the current scene may have changed
// during the delay; with no scene it does nothing.
void OpenArenaWinScreen() {
    GameManager& manager = GameManager::GetInstance();
    Engine::PointerTo<Scene> scene = manager.GetScene();
    if (!scene) {
        return;
    }
    scene->SetUIHidden(true);
    Engine::PointerTo<UINode> layout = scene->OpenUIById(ArenaPlay::kWinLayout, false, false);
    if (!layout) {
        return;
    }
    const ArenaModel& arena = manager.GetArenaModel();
    const bool friendBattle = arena.IsFriendBattle();
    for (const char* name : {"btn_go_arena", "btn_go_arena_restart"}) {
        ArenaPlayHide(ArenaPlayChild(layout, name), friendBattle);
    }
    // Shown only for a friend battle; otherwise the button keeps whatever visibility the layout
    // gave it.
    if (friendBattle) {
        ArenaPlayHide(ArenaPlayChild(layout, "btn_go_friend_battle"), false);
    }
    ArenaPlayHide(ArenaPlayChild(layout, "btn_visit_enemy"), false);
    const UINode::UIString visit = Engine::UTF8ToU32String(arena.GetOpponent().GetName());
    // The visit target is the opponent's name, stored here so that it is already set when the
    // visit button is pressed.
    manager.GetFriendState().SetVisitUserId(std::u32string(visit.begin(), visit.end()));

    const Engine::PointerTo<UINode> fame = ArenaPlayChild(layout, "arena_add_fame");
    // The fame gain is a picture and not text: a gain of 5 selects the cut "+5", so the art needs
    // a cut for each amount that can occur.
    ArenaPlayCut(fame, "+" + std::to_string(manager.GetArenaFameGained()));
    ArenaPlayHide(fame, friendBattle);

    // The total after the battle already includes the bonus, so the gain shown takes it out again.
    // With 1000 before, 1030 after and a bonus of 10, the screen shows 1030, (+20) and, on the
    // bonus line, (+10).
    const long long before = manager.GetBattlePointsBefore();
    const long long after = manager.GetBattlePointsAfter();
    const long long bonus = manager.GetArenaBonusPoints();
    const Engine::PointerTo<UINode> basePoints = ArenaPlayChild(layout, "arena_base_pt");
    ArenaPlayText(basePoints, std::to_string(after));
    ArenaPlayHide(basePoints, friendBattle);

    if (Engine::PointerTo<UINode> gained = ArenaPlayChild(layout, "arena_new_pt")) {
        UINode::UIString text;
        // The text stored under this key goes in front of the number, so it has to be added first;
        // without a resource manager the number appears alone.
        if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
            const UTF8String color = resources->GetUIText("arena_point_color_win");
            text = Engine::UTF8ToU32String(std::string(color.begin(), color.end()));
        }
        text += Engine::StringToU32String("(+" + std::to_string(std::llabs(after - before - bonus)) + ")");
        gained->SetText(text);
        gained->SetFlag(UINode::kFlagHidden, friendBattle);
    }
    const GPPacketDataArenaUserInfo& mine = arena.GetMyRecord();
    const Engine::PointerTo<UINode> topaz = ArenaPlayChild(layout, "arena_topaz_pt");
    // The reward is looked up with the record's previous points and streak, not the current ones.
    ArenaPlayText(topaz, "x" + std::to_string(ArenaModel::GetTopazReward(mine.GetPreviousRankingPoints(),
                                                                         mine.GetPreviousWinStreak())));
    ArenaPlayHide(topaz, friendBattle);

    const Engine::PointerTo<UINode> bonusText = ArenaPlayChild(layout, "txt_arena_bonus");
    const Engine::PointerTo<UINode> bonusPoints = ArenaPlayChild(layout, "arena_bonus_pt");
    // The bonus pair starts hidden, appears for a bonus of at least 1, and is hidden again for a
    // friend battle, whatever the bonus is.
    ArenaPlayHide(bonusText, true);
    ArenaPlayHide(bonusPoints, true);
    if (bonus >= 1) {
        ArenaPlayHide(bonusText, false);
        ArenaPlayHide(bonusPoints, false);
        ArenaPlayText(bonusPoints, "(+" + std::to_string(bonus) + ")");
    }
    if (friendBattle) {
        ArenaPlayHide(bonusText, true);
        ArenaPlayHide(bonusPoints, true);
    }

    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GCHero* hero = user != nullptr ? user->GetRepresentativeHero() : nullptr;
    const Engine::PointerTo<UINode> portraitNode = ArenaPlayChild(layout, "arena_win_hero");
    UIHeroCardPortrait* portrait =
        portraitNode ? dynamic_cast<UIHeroCardPortrait*>(portraitNode->GetView().Get()) : nullptr;
    // The portrait is filled only when the user has a representative hero and the node's view
    // really is a UIHeroCardPortrait. A hero without a template still gets through, with model id
    // 0.
    if (hero != nullptr && portrait != nullptr) {
        const GPMDBHeroTemplateS* heroTemplate =
            GPMDBManager::GetInstance().FindHeroTemplate(hero->GetTemplateID());
        portrait->SetHeroModel(static_cast<int>(hero->GetTemplateID()),
                               heroTemplate != nullptr ? heroTemplate->GetModelID() : 0,
                               static_cast<int>(hero->GetCostumeID()), 9);
        portrait->ResetCharacter();
    }
}

} // namespace

ArenaPlay::ArenaPlay() : BaseBattlePlay(kType) {
    Reset();
}

// ReleaseScene has to come first, because Finalize ends in Reset, which drops m_scene.
ArenaPlay::~ArenaPlay() {
    ReleaseScene();
    Finalize();
}

// Drops the references to the scene, its nodes and the last hero. The gauge values are not touched
// here; Load sets them afresh for each battle.
void ArenaPlay::Reset() {
    BaseBattlePlay::Reset();
    m_lastHeroCharacter.Release();
    m_scene.Release();
    m_myGaugeBack.Release();
    m_myGaugeMask.Release();
    m_myGaugeMaskCharge.Release();
    m_enemyGaugeBack.Release();
    m_enemyGaugeMask.Release();
    m_enemyGaugeMaskCharge.Release();
}

void ArenaPlay::Finalize() {
    BaseBattlePlay::Finalize();
    Reset();
}

// The order matters: the gauge nodes are searched under the UI root of the scene, so the scene and
// both HUD steps must be done before the lookups.
void ArenaPlay::Load(int width, int height) {
    BaseBattlePlay::Load(width, height);
    LoadBattleScene(kSceneId, static_cast<int>(battleMapNumber));
    LoadBattleHud();
    LoadVersusHud();

    // Cleared so that the first gauge update of this battle takes its starting values from the
    // decks and not from the previous battle.
    m_gaugesStarted = 0;
    m_myGauge = TeamGauge();
    m_enemyGauge = TeamGauge();
    Scene* scene = m_scene.Get();
    const Engine::PointerTo<UINode> root =
        scene != nullptr ? scene->GetUIRoot() : Engine::PointerTo<UINode>();
    m_myGaugeBack = ArenaPlayChild(root, "gauge_me_back");
    m_myGaugeMask = ArenaPlayChild(root, "gauge_me_mask");
    m_myGaugeMaskCharge = ArenaPlayChild(root, "gauge_me_mask_charge");
    m_enemyGaugeBack = ArenaPlayChild(root, "gauge_enemy_back");
    m_enemyGaugeMask = ArenaPlayChild(root, "gauge_enemy_mask");
    m_enemyGaugeMaskCharge = ArenaPlayChild(root, "gauge_enemy_mask_charge");
    m_gaugeStepTime = kArenaGaugeStepTime;
    // The layout can set the slide time through the text of this node; a text of "0.5" makes each
    // slide last half a second.
    if (Engine::PointerTo<UINode> step = ArenaPlayChild(root, "battle_gauge")) {
        // A text that is no positive number (it reads as 0) would make every slide last no time at all.
        const auto seconds =
            static_cast<float>(Engine::StringToFloat(Engine::WStringToString(step->GetText())));
        if (std::isfinite(seconds) && seconds > 0.0f) {
            m_gaugeStepTime = seconds;
        }
    }
}

// Fills in names, icons, points and grade marks for both sides from the model. Points and marks
// are written even in a friend battle and then hidden.
void ArenaPlay::LoadVersusHud() {
    Scene* scene = m_scene.Get();
    const Engine::PointerTo<UINode> root =
        scene != nullptr ? scene->GetUIRoot() : Engine::PointerTo<UINode>();
    if (!root) {
        return;
    }
    const ArenaModel& arena = GameManager::GetInstance().GetArenaModel();
    const bool friendBattle = arena.IsFriendBattle();
    const GPPacketDataArenaUserInfo& mine = arena.GetMyRecord();
    const GPPacketDataArenaEnemyInfo& enemy = arena.GetOpponent();
    const GPMDBManager& data = GPMDBManager::GetInstance();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();

    if (Engine::PointerTo<UINode> name = ArenaPlayChild(root, "arena_my_name"); name && user != nullptr) {
        name->SetText(Engine::UTF8ToU32String(user->GetName()));
    }
    const GCHero* hero = user != nullptr ? user->GetRepresentativeHero() : nullptr;
    // The icon is set only if the hero's template exists, so an unknown template id leaves the
    // layout's own picture.
    if (Engine::PointerTo<UINode> icon = ArenaPlayChild(root, "arena_my_heroicon");
        icon && hero != nullptr && data.FindHeroTemplate(hero->GetTemplateID()) != nullptr) {
        if (UIHeroIcon* view = dynamic_cast<UIHeroIcon*>(icon->GetView().Get())) {
            view->SetCostumeHeroIcon(hero);
            view->heroTemplateId = hero->GetTemplateID();
            view->SetRankingEdge(GPWire::LoadI32(mine.GetBytes() + kArenaEdgePointsAt));
        }
    }
    const Engine::PointerTo<UINode> myMark = ArenaPlayChild(root, "arena_my_ranking_mark");
    ArenaPlayCut(myMark, ArenaPlayGradeCut(mine.GetRankingPoints()));
    const Engine::PointerTo<UINode> myPoints = ArenaPlayChild(root, "arena_my_rp");
    ArenaPlayText(myPoints, std::to_string(mine.GetRankingPoints()));
    ArenaPlayHide(myPoints, friendBattle);
    ArenaPlayHide(myMark, friendBattle);

    if (Engine::PointerTo<UINode> name = ArenaPlayChild(root, "arena_enemy_name")) {
        name->SetText(Engine::UTF8ToU32String(enemy.GetName()));
    }
    const Engine::PointerTo<UINode> enemyPoints = ArenaPlayChild(root, "arena_enemy_rp");
    ArenaPlayText(enemyPoints, std::to_string(enemy.GetRankingPoints()));
    ArenaPlayHide(enemyPoints, friendBattle);
    const Engine::PointerTo<UINode> enemyMark = ArenaPlayChild(root, "arena_enemy_ranking_mark");
    ArenaPlayCut(enemyMark, ArenaPlayGradeCut(enemy.GetRankingPoints()));
    ArenaPlayHide(enemyMark, friendBattle);
    // The opponent is known only through the packet, with no GCHero to ask, so the icon comes from
    // the hero template and no costume is applied.
    const uint32_t enemyHero = GPWire::LoadU32(enemy.GetBytes() + kArenaHeroTemplateAt);
    const GPMDBHeroTemplateS* enemyTemplate = data.FindHeroTemplate(enemyHero);
    if (Engine::PointerTo<UINode> icon = ArenaPlayChild(root, "arena_enemy_heroicon");
        icon && enemyTemplate) {
        if (UIHeroIcon* view = dynamic_cast<UIHeroIcon*>(icon->GetView().Get())) {
            view->heroTemplateId = enemyHero;
            view->SetIcon(enemyTemplate->GetIconID());
            view->SetRankingEdge(GPWire::LoadI32(enemy.GetBytes() + kArenaEdgePointsAt));
        }
    }
}

void ArenaPlay::OnPlayModuleLoaded() {
    BaseBattlePlay::OnPlayModuleLoaded();
    Action::PlayBGM(kArenaMusic, true);
    // State 1 lets Update start drawing the gauges, and from here on leaving before state 3 or 4
    // is a loss.
    GameManager::GetInstance().battleResultState = 1;
}

// Gives the team's health from 0 for no deck to 1 for five heroes at full HP. Empty slots count as
// zero: one hero at 50 of 100 and one at full HP give (0.5 + 1) / 5 = 0.3.
float ArenaPlay::DeckRatio(const GPDeck* deck) {
    float sum = 0.0f;
    if (deck == nullptr) {
        return sum;
    }
    for (int i = 0; i < kArenaGaugeSlots; ++i) {
        const GPMoveObject* hero = deck->GetHero(i);
        // A hero without max HP has no share to show.
        if (hero == nullptr || hero->GetMaxHP() < 1) {
            continue;
        }
        sum += static_cast<float>(hero->GetHP()) / static_cast<float>(hero->GetMaxHP());
    }
    return sum / 5.0f;
}

void ArenaPlay::StepGauge(TeamGauge& gauge, float ratio, float stepTime, double realTotal) {
    if (gauge.target != ratio) {
        gauge.duration += stepTime;
        if (gauge.startTime == 0.0) {
            gauge.start = gauge.target;
            gauge.startTime = realTotal;
        } else {
            gauge.startTime -= stepTime;
        }
        gauge.target = ratio;
    }
    if (gauge.startTime != 0.0) {
        // The division needs a duration above zero, which holds because a slide starts only after
        // a step time is added, and Load accepts only positive ones.
        const float t = static_cast<float>((realTotal - gauge.startTime) / gauge.duration);
        gauge.current = gauge.start + t * (gauge.target - gauge.start);
        if (t >= 1.0f) {
            // Ends the slide exactly on the ratio, removing any overshoot from a late frame, and
            // zeroes the times so the next change starts a new slide.
            gauge.start = ratio;
            gauge.target = ratio;
            gauge.current = ratio;
            gauge.startTime = 0.0;
            gauge.duration = 0.0f;
        }
    }
}

void ArenaPlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseBattlePlay::Update(dt, scaledDt, realTotal, gameTotal);
    GameManager& manager = GameManager::GetInstance();
    if (!IsBattleSyncPaused() && !manager.IsBattleFinished() && !manager.AreHeroesExterminated()) {
        // Together the two calls shift the play time by (speed - 1) * dt: nothing at speed 1, one
        // extra dt at speed 2.
        SetPlayTime(GetPlayTime() - dt);
        SetPlayTime(GetPlayTime() + manager.GetGameSpeed() * dt);
    }
    const uint32_t state = manager.battleResultState;
    if (state < 1 || state > 3) {
        return;
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return;
    }
    const float mine = DeckRatio(user->GetCurrentDeck());
    const float enemy = DeckRatio(user->GetEnemyDeck());
    // All three ratios start equal, so the bars appear at the decks' real health with no opening
    // slide.
    if (m_gaugesStarted == 0) {
        m_gaugesStarted = 1;
        m_myGauge = TeamGauge{mine, mine, mine, 0.0f, 0.0};
        m_enemyGauge = TeamGauge{enemy, enemy, enemy, 0.0f, 0.0};
    }
    StepGauge(m_myGauge, mine, m_gaugeStepTime, realTotal);
    StepGauge(m_enemyGauge, enemy, m_gaugeStepTime, realTotal);
    DrawGauges();
}

// The plain mask shows the target, so damage is visible immediately, and the charge mask shows the
// sliding value that trails behind it.
void ArenaPlay::DrawGauges() {
    if (m_myGaugeBack) {
        const UIRect back = m_myGaugeBack->GetScreenRectUnscaled();
        ArenaPlaceMask(m_myGaugeMask, back, m_myGauge.target, true);
        ArenaPlaceMask(m_myGaugeMaskCharge, back, m_myGauge.current, true);
    }
    if (m_enemyGaugeBack) {
        const UIRect back = m_enemyGaugeBack->GetScreenRectUnscaled();
        ArenaPlaceMask(m_enemyGaugeMask, back, m_enemyGauge.target, false);
        ArenaPlaceMask(m_enemyGaugeMaskCharge, back, m_enemyGauge.current, false);
    }
}

void ArenaPlay::Unload() {
    BaseBattlePlay::Unload();
    GameManager& manager = GameManager::GetInstance();
    // In these states the result is already settled, so a second one must not be sent.
    if (manager.battleResultState == 3 || manager.battleResultState == 4) {
        return;
    }
    // Leaving before the result is a loss.
    if (manager.GetArenaModel().IsFriendBattle()) {
        // A friend battle is not reported to the server; the loss goes into the local received
        // queue instead.
        manager.GetArenaModel().PushLocalResult(false);
    } else {
        GameNetClient::GetInstance().SendRequest1347(0, 1);
    }
}

void ArenaPlay::OnBattleEnd(bool heroSideWins, bool unitSideWins, bool vibrate) {
    // Calls BaseGamePlay directly, unlike the other overrides here, which go through
    // BaseBattlePlay.
    BaseGamePlay::OnBattleEnd(heroSideWins, unitSideWins, vibrate);
    if (unitSideWins) {
        SaveEffectState();
    }
}

// The arena shows no hero experience, so the request to show the gauges hides them too, whatever
// the argument.
void ArenaPlay::ShowHeroExpGauges(int) {
    HideAllHeroExpGauges();
}

void ArenaPlay::HideHeroExpGauges() {
    HideAllHeroExpGauges();
}

// Queues the win screen instead of opening it here. The task holds no pointer to this play, so it
// does not depend on the play still existing when the delay ends.
void ArenaPlay::OnClearStageReward(int) {
    // The win screen needs no reward kind; it opens on whatever scene is current when it runs.
    Engine::DelayedCall::Push(GameManager::GetInstance().GetTaskQueue().Get(), kWinScreenDelay,
                              &OpenArenaWinScreen, "OpenResultTask");
}

} // namespace Game
