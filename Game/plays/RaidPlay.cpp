/*
 * Runs a raid battle from loading to its result screen. Load picks the scene from the selected
 * raid, binds HUD nodes and seeds the counter with the damage the user already did; Update then
 * adds the current battle's damage and moves the boss gauge. Earlier damage comes from the raid
 * model, battle damage from the stage state, and the two are added wherever a total is shown.
 * After the clear a delayed task opens the result without using the play.
 */
#include "Game/plays/RaidPlay.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"

#include <string>

namespace Game {

namespace {

constexpr const char* kRaidMusic = "snd/bgm_01_raid.mp3";
constexpr const char* kRaidStartEffect = "eff/3552.vym";
constexpr const char* kRaidDamageGaugeNames[3] = {"raid_damage_gauge", "raid_damage_gauge_2",
                                                  "raid_damage_image"};
constexpr int kRaidEnemySlots = 5;

Engine::PointerTo<UINode> RaidPlayChild(const Engine::PointerTo<UINode>& root, const char* name) {
    return root ? root->FindNode(name, false) : Engine::PointerTo<UINode>();
}

UITextbox* RaidCounterBox(const Engine::PointerTo<UIView>& view) {
    return dynamic_cast<UITextbox*>(view.Get());
}

// Centres the mask on x = 0: a back 200 wide with share 0.25 gives width 50 and x -25, so the bar
// shrinks from both ends.
void RaidPlaceMask(const Engine::PointerTo<UINode>& node, float backWidth, float share) {
    if (!node) {
        return;
    }
    UIRect rect = node->GetRect();
    rect.width = backWidth * share;
    rect.x = -0.5f * rect.width;
    node->SetRect(rect);
}

uint32_t RaidBattleDamage() {
    const GCGame* state = GCClientManager::GetInstance().GetStageState();
    return state != nullptr ? state->GetRaidDamage() : 0;
}

// Called from the delayed task, so it fetches scene, damage and user anew and gives up when there
// is no scene or layout.
void OpenRaidResultScreen() {
    GameManager& manager = GameManager::GetInstance();
    Engine::PointerTo<Scene> scene = manager.GetScene();
    if (!scene) {
        return;
    }
    scene->SetUIHidden(true);
    Engine::PointerTo<UINode> layout = scene->OpenUIById(RaidPlay::kResultLayout, false, false);
    if (!layout) {
        return;
    }
    const uint32_t battle = RaidBattleDamage();
    // With 12000 from before and 3500 in this battle, raid_base_pt shows 15500 with thousands
    // separators and raid_new_pt shows "( +3500 )".
    const uint32_t total = manager.GetRaidModel().GetMyDamage() + battle;
    if (Engine::PointerTo<UINode> node = RaidPlayChild(layout, "raid_base_pt")) {
        node->SetText(Engine::StringToU32String(
            Engine::AddThousandsSeparators(Engine::IntToString(static_cast<int>(total), 0))));
    }
    if (Engine::PointerTo<UINode> node = RaidPlayChild(layout, "raid_new_pt")) {
        node->SetText(
            Engine::StringToU32String("( +" + Engine::IntToString(static_cast<int>(battle), 0) + " )"));
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GCHero* hero = user != nullptr ? user->GetRepresentativeHero() : nullptr;
    const Engine::PointerTo<UINode> portraitNode = RaidPlayChild(layout, "raid_result_hero");
    UIHeroCardPortrait* portrait =
        portraitNode ? dynamic_cast<UIHeroCardPortrait*>(portraitNode->GetView().Get()) : nullptr;
    // Without both a hero and a portrait view the layout's own picture stays. The model comes from
    // the hero's template, or is 0 when none is found; the costume comes from the hero record.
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

RaidPlay::RaidPlay() : BaseBattlePlay(kType) {
    Reset();
}

// ReleaseScene has to come first, because Finalize ends in Reset, which drops m_scene. Inside a
// destructor the virtual Finalize resolves to this class's version.
RaidPlay::~RaidPlay() {
    ReleaseScene();
    Finalize();
}

void RaidPlay::Reset() {
    m_lastHeroCharacter.Release();
    m_scene.Release();
    m_damageCounter.Release();
    for (Engine::PointerTo<UINode>& node : m_damageGauges) {
        node.Release();
    }
    m_startEffect.Release();
    m_enemyGaugeBack.Release();
    m_enemyGaugeMask.Release();
    m_enemyGaugeMaskCharge.Release();
}

void RaidPlay::Finalize() {
    BaseBattlePlay::Finalize();
    Reset();
}

void RaidPlay::Load(int width, int height) {
    BaseBattlePlay::Load(width, height);
    // An effect still held from an earlier load is asked to remove itself before the pointer to it
    // is dropped.
    if (SceneEffect* effect = m_startEffect.Get()) {
        effect->DeferedRemoveSelf();
    }
    m_startEffect.Release();

    RaidModel& raids = GameManager::GetInstance().GetRaidModel();
    const GPPacketDataRaidClient* raid = raids.FindRaid(raids.GetSelectedRaidId());
    // An unknown raid falls back to the standard scene. A raid with a known stage takes the hard
    // dragon scene for stage 50002, else the standard one. A raid whose stage has no template
    // loads no scene here.
    if (raid == nullptr) {
        LoadBattleScene(kSceneId, -1);
    } else if (GPMDBManager::GetInstance().FindStageTemplate(raid->GetRaidStageID()) != nullptr) {
        LoadBattleScene(raid->GetRaidStageID() == RaidModel::kHardDragonStage ? kHardDragonSceneId : kSceneId,
                        -1);
    }
    LoadBattleHud();

    // The HUD nodes are sought under the current scene, the enemy gauge nodes further down under
    // m_scene; either root may be empty.
    Scene* current = GameManager::GetInstance().GetScene().Get();
    const Engine::PointerTo<UINode> root =
        current != nullptr ? current->GetUIRoot() : Engine::PointerTo<UINode>();
    if (Engine::PointerTo<UINode> node = RaidPlayChild(root, "raid_start_1")) {
        Engine::PointerTo<UISceneView> view(dynamic_cast<UISceneView*>(node->GetView().Get()));
        if (view) {
            m_startEffect = Action::PlaySceneViewEffect(
                view, kRaidStartEffect, Engine::Vector3<float>(0, 0, 0), false, false, true, false, 1.0f);
        }
    }
    const uint32_t myDamage = raids.GetMyDamage();
    if (Engine::PointerTo<UINode> node = RaidPlayChild(root, "raid_point")) {
        m_damageCounter = node->GetView();
        if (UITextbox* box = RaidCounterBox(m_damageCounter)) {
            box->SetNumber(static_cast<int>(myDamage));
        }
    }
    for (int i = 0; i < 3; ++i) {
        m_damageGauges[i] = RaidPlayChild(root, kRaidDamageGaugeNames[i]);
        if (m_damageGauges[i]) {
            m_damageGauges[i]->SetFlag(UINode::kFlagHidden, true);
        }
    }
    // The first change of damage counts up from this value, so it must match the number just put
    // in the box.
    m_shownDamage = static_cast<int32_t>(myDamage);
    m_gaugeStepTime = 1.0f;
    m_gaugeStarted = 0;
    // Update recognises an entrance that has not begun by startTime 0, so the gauge of an earlier
    // battle must not carry over.
    m_enemyGauge = ArenaPlay::TeamGauge();

    Scene* own = m_scene.Get();
    const Engine::PointerTo<UINode> ownRoot = own != nullptr ? own->GetUIRoot() : Engine::PointerTo<UINode>();
    m_enemyGaugeBack = RaidPlayChild(ownRoot, "gauge_enemy_back");
    m_enemyGaugeMask = RaidPlayChild(ownRoot, "gauge_enemy_mask");
    m_enemyGaugeMaskCharge = RaidPlayChild(ownRoot, "gauge_enemy_mask_charge");
}

void RaidPlay::OnPlayModuleLoaded() {
    BaseBattlePlay::OnPlayModuleLoaded();
    Action::PlayBGM(kRaidMusic, true);
    GameManager::GetInstance().battleResultState = 1;
}

void RaidPlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseBattlePlay::Update(dt, scaledDt, realTotal, gameTotal);
    // This test guards the whole rest of the update: without the counter's view the boss gauge is
    // not moved either.
    if (!m_damageCounter) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    GCGame* state = clients.GetStageState();
    if (state != nullptr && state->IsRaidDamageChanged()) {
        const int32_t total =
            static_cast<int32_t>(manager.GetRaidModel().GetMyDamage() + state->GetRaidDamage());
        if (UITextbox* box = RaidCounterBox(m_damageCounter)) {
            if (total == 0) {
                box->SetNumber(0);
            } else {
                // Counting starts at the previous target, not at the number now on screen. From
                // 1200 to 1500 the difference passed is 300; a change during a running count first
                // sets the box to that count's target.
                box->SetNumber(m_shownDamage);
                box->StartNumberCount(total, static_cast<float>(total - m_shownDamage), 0.0f, false, false);
            }
        }
        m_shownDamage = total;
        state->SetRaidDamageChanged(false);
    }

    // The boss's share of HP: a plain sum over the enemy slots that have max HP.
    float ratio = 0.0f;
    // Tells a dead boss from no boss: HP 0 with a valid maximum still counts and lets the gauge
    // run empty, while no enemy with a maximum leaves the gauge as it is.
    bool counted = false;
    if (GCLocalUser* user = clients.GetUser()) {
        const GPDeck* enemies = user->GetEnemyDeck();
        for (int i = 0; i < kRaidEnemySlots; ++i) {
            const GPMoveObject* unit = enemies->GetHero(i);
            if (unit != nullptr && unit->GetMaxHP() >= 1) {
                ratio += static_cast<float>(unit->GetHP()) / static_cast<float>(unit->GetMaxHP());
                counted = true;
            }
        }
    }
    if (counted) {
        if (m_gaugeStarted == 0) {
            bool appearing = false;
            if (manager.GetOptionRaidSkip() == 0) {
                const int tick = manager.GetRaidModel().GetNpcSpawnAnimationTick();
                const uint32_t now = clients.GetGameTimeMs();
                // During the entrance startTime holds the end moment. At now 5000 with tick 1002
                // it becomes 6000; at 5250, left is 0.75 and the gauge shows a quarter of ratio.
                if (m_enemyGauge.startTime == 0.0) {
                    m_enemyGauge.startTime = static_cast<double>(now + static_cast<uint32_t>(tick) - 2u);
                    m_enemyGauge.target = 0.0f;
                    m_enemyGauge.current = 0.0f;
                }
                const double end = m_enemyGauge.startTime;
                // The division is reached only before the end. With a tick of 2 the end equals
                // now, so the gauge starts at once.
                if (static_cast<double>(now) < end) {
                    const double left = (end - static_cast<double>(now)) / static_cast<double>(tick - 2);
                    const float share = static_cast<float>(ratio * (1.0 - left));
                    m_enemyGauge.target = share;
                    m_enemyGauge.current = share;
                    appearing = true;
                }
            }
            if (!appearing) {
                // The entrance is over or skipped, and the flag stays set until the next Load.
                // Target and current take the real ratio, and startTime is cleared because the
                // entrance used it for its own end.
                m_gaugeStarted = 1;
                m_enemyGauge = ArenaPlay::TeamGauge{m_enemyGauge.start, ratio, ratio, 0.0f, 0.0};
            }
        }
        if (m_gaugeStarted != 0) {
            if (m_enemyGaugeMask) {
                m_enemyGaugeMask->SetFlag(UINode::kFlagHidden, false);
            }
            if (m_enemyGaugeMaskCharge) {
                m_enemyGaugeMaskCharge->SetFlag(UINode::kFlagHidden, false);
            }
            ArenaPlay::StepGauge(m_enemyGauge, ratio, m_gaugeStepTime, realTotal);
        }
    }
    DrawEnemyGauge();
}

// The back's width is read anew on each call, so the masks follow it. One mask shows the gauge's
// target, the charge mask its current value.
void RaidPlay::DrawEnemyGauge() {
    if (!m_enemyGaugeBack) {
        return;
    }
    bool empty = false;
    const UIRect back = m_enemyGaugeBack->GetContentRect(&empty);
    RaidPlaceMask(m_enemyGaugeMask, back.width, m_enemyGauge.target);
    RaidPlaceMask(m_enemyGaugeMaskCharge, back.width, m_enemyGauge.current);
}

void RaidPlay::Unload() {
    BaseBattlePlay::Unload();
    GameManager& manager = GameManager::GetInstance();
    RaidModel& raids = manager.GetRaidModel();
    if (!raids.IsPauseExit()) {
        return;
    }
    // Cleared before the tests below, so one pause exit is judged once and a later unload does not
    // see it again.
    raids.SetPauseExit(false);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const GPPacketDataRaidPlayUserClient* mine =
        user != nullptr ? raids.FindParticipant(user->GetName()) : nullptr;
    // A play count above 0 sends nothing; no participant entry, or one with count 0, leads to
    // request 3416.
    if (mine != nullptr && mine->GetPlayCount() > 0) {
        return;
    }
    // Left from the pause menu without ever fighting in this raid.
    manager.SendRequest3416(raids.GetSelectedRaidId(), manager.GetRaidTargetKey());
}

void RaidPlay::SetDamageGaugesHidden(bool hidden) {
    for (Engine::PointerTo<UINode>& node : m_damageGauges) {
        if (node) {
            node->SetFlag(UINode::kFlagHidden, hidden);
        }
    }
}

void RaidPlay::SetCharacterDropItem(int index, int dropKind) {
    SetDropItem(index, dropKind);
}

void RaidPlay::PlayCharacterVictoryPose(int index) {
    PlayVictoryPose(index);
}

// Hides the gauges just as HideHeroExpGauges does, so neither call brings up hero exp gauges in a
// raid.
void RaidPlay::ShowHeroExpGauges(int) {
    HideAllHeroExpGauges();
}

void RaidPlay::HideHeroExpGauges() {
    HideAllHeroExpGauges();
}

void RaidPlay::OnClearStageReward(int kind) {
    // Holds only the kind: it opens the result on whatever scene is current when it runs.
    class OpenResultTask : public Engine::Task {
    public:
        // Sets the wait too, through the delay inherited from Task, so it has to be called before
        // the push.
        void Set(int rewardKind) {
            m_kind = rewardKind;
            delay = kResultScreenDelay;
        }
        const char* GetTypeName() const override { return "OpenResultTask"; }
        void Run() override { OpenRaidResultScreen(); }
        int GetKind() const { return m_kind; }

    private:
        int m_kind = 0;
    };
    Engine::PointerTo<OpenResultTask> task;
    task.Create()->Set(kind);
    GameManager::GetInstance().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
}

} // namespace Game
