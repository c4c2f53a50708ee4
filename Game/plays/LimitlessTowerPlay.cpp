/*
 * Sets up a tower battle's scene and HUD and follows its waves up to the clear screen.
 * ShowFloorHud picks the stage bar for the wave count and keeps its gauge node, which
 * AnimateTowerGauge then drives, so the scene must be loaded before the one and the bar chosen
 * before the other. HideHeroExpGauges also serves as the wave step: it opens the wave banner,
 * moves the gauge and sets lastWaveReached, which ends the banners. The clear screen and the clear
 * camera glide are queued with a delay, and the glide is dropped if another play has become
 * current by then.
 */
#include "Game/plays/LimitlessTowerPlay.h"

#include "Game/data/records/GCGame.h"
#include "Game/manager/GameManager.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/DelayedCall.h"
#include "engine/core/StringUtil.h"
#include "engine/core/TaskQueue.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"

#include <cstring>
#include <string>

namespace Game {

namespace {

constexpr uint32_t kTowerScene = 20003;
constexpr uint32_t kTowerStartLayout = 389;
constexpr uint32_t kTowerFirstWaveLayout = 392;
constexpr uint32_t kTowerBannerName = 391;
constexpr uint32_t kTowerStartOneDigit = 31038;
constexpr uint32_t kTowerStartTwoDigits = 31039;
constexpr uint32_t kTowerStartThreeDigits = 31053;
constexpr uint32_t kTowerSecretStart = 31040;
constexpr float kTowerClearScreenDelay = 4.0f;
constexpr float kTowerCameraWorkDelay = 2.0f;
constexpr float kTowerCameraX = 0.0f;
constexpr float kTowerCameraZ = -7.0f;
constexpr float kTowerCameraSeconds = 2.5f;
// The tower record before any floor is cleared is 10000: floor 1 is being played.
constexpr int kTowerRecordBase = 9999;
constexpr int kTowerFloorKind = 3;
constexpr int kTowerSecretKind = 8;
constexpr const char* kTowerMusic = "snd/bgm_01_tower.mp3";
const char* const kTowerBarNames[3] = {"stagebar_1", "stagebar_2", "stagebar_3"};

// A null parent gives an empty pointer, so callers can pass on a root or layout that may be
// missing.
Engine::PointerTo<UINode> TowerFindNode(UINode* parent, const char* name) {
    return parent != nullptr ? parent->FindNode(name, false) : Engine::PointerTo<UINode>();
}

void TowerSetHidden(UINode* node, bool hidden) {
    if (node != nullptr) {
        node->SetFlag(UINode::kFlagHidden, hidden);
    }
}

// The cast is valid only because the type name was compared first. The match is exact: a view that
// reports any other name, even that of a derived type, gives null.
template <class View> View* TowerViewOf(UINode* node, const char* typeName) {
    UIView* view = node != nullptr ? node->GetView().Get() : nullptr;
    return view != nullptr && std::strcmp(view->GetTypeName(), typeName) == 0 ? static_cast<View*>(view)
                                                                              : nullptr;
}

// Goes through the manager's current scene, which need not be the play's own m_scene.
UINode* TowerCurrentRoot() {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    return scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
}

// The clear camera's glide, unless another play than `play` became current meanwhile.
void TowerCameraWork(Engine::PointerTo<BaseGamePlay>& play) {
    if (PlayModuleManager::GetInstance().GetCurrentPlay().Get() == play.Get()) {
        Action::MoveCamera(kTowerCameraX, kTowerCameraZ, kTowerCameraSeconds);
    }
    // Lets go of the play as soon as the task has run, so that the reference does not last as long
    // as the closure.
    play.Release();
}

} // namespace

// The timer names stand in the order of reward kinds 0 to 5 given at the declaration, so they
// cannot be reordered on their own.
const BaseBattlePlay::ClearScreen LimitlessTowerPlay::kClearScreen = {
    390,
    {"timer_gold", "timer_ruby", "timer_chest1", "timer_chest2", "timer_card1", "timer_card2"},
    {31045, 31045, 31045},
    true,
    false};

LimitlessTowerPlay::LimitlessTowerPlay() : BaseBattlePlay(kType) {
    Reset();
}

LimitlessTowerPlay::~LimitlessTowerPlay() {
    // Finalize ends in Reset, which empties m_scene, so the scene is released first, while the
    // play still holds it.
    ReleaseScene();
    Finalize();
    // Reset leaves the two bar pointers alone, so they are let go here.
    towerBarKnight.Release();
    towerBarGauge.Release();
}

void LimitlessTowerPlay::Reset() {
    BaseBattlePlay::Reset();
    m_lastHeroCharacter.Release();
    m_scene.Release();
    lastWaveReached = 0;
}

void LimitlessTowerPlay::Finalize() {
    // The base finishes while the play's fields are still set; Reset clears them afterwards.
    BaseBattlePlay::Finalize();
    Reset();
}

// A record of 10041 gives floor 42.
int LimitlessTowerPlay::GetFloorNumber() {
    return static_cast<int>(GetLimitlessTowerRecord()) - kTowerRecordBase;
}

void LimitlessTowerPlay::Load(int width, int height) {
    BaseBattlePlay::Load(width, height);
    LoadBattleScene(kTowerScene, static_cast<int>(battleMapNumber));
    LoadBattleHud();
    const int floor = GetFloorNumber();
    // Fills towerBarGauge, without which AnimateTowerGauge below returns at once.
    ShowFloorHud(floor);
    PlayFloorStartEffect(floor);
    AnimateTowerGauge();
    // Lets HideHeroExpGauges open banners again for this battle.
    lastWaveReached = 0;
}

void LimitlessTowerPlay::ShowFloorHud(int floor) {
    UINode* root = TowerCurrentRoot();
    if (root == nullptr) {
        return;
    }
    const int kind = GameManager::GetInstance().GetBattleMode();
    Engine::PointerTo<UINode> badge = TowerFindNode(root, "stage_floor_dummy");
    Engine::PointerTo<UINode> gold = TowerFindNode(root, "stage_floor_gold");
    // The two badges are switched only as a pair: if either node is missing, or the battle is of
    // another kind, both stay as the layout has them.
    if (badge && gold) {
        if (kind == kTowerFloorKind) {
            badge->SetFlag(UINode::kFlagHidden, false);
            gold->SetFlag(UINode::kFlagHidden, true);
            if (Engine::PointerTo<UINode> number = badge->FindNode("txt_stage_floor", false)) {
                number->SetText(Engine::IntToU32String(floor, 0));
            }
        } else if (kind == kTowerSecretKind) {
            badge->SetFlag(UINode::kFlagHidden, true);
            gold->SetFlag(UINode::kFlagHidden, false);
        }
    }
    // The stage bars are looked up in the play's own scene, whereas the badges and buttons come
    // from the current scene's root.
    Scene* own = m_scene.Get();
    UINode* ownRoot = own != nullptr ? own->GetUIRoot().Get() : nullptr;
    // All bars are hidden first, so at most one shows afterwards: three waves show stagebar_3, and
    // a count outside 1 to 3 shows none.
    for (const char* name : kTowerBarNames) {
        TowerSetHidden(TowerFindNode(ownRoot, name).Get(), true);
    }
    const uint32_t waves = GCClientManager::GetInstance().GetStageState()->GetWaveCount();
    if (waves >= 1 && waves <= 3) {
        if (Engine::PointerTo<UINode> bar = TowerFindNode(ownRoot, kTowerBarNames[waves - 1])) {
            bar->SetFlag(UINode::kFlagHidden, false);
            towerBarKnight = bar->FindNode("img_knight", false);
            towerBarGauge = bar->FindNode("img_stagebar_gauge", false);
        }
    }
    if (UIBarGauge* gauge = TowerViewOf<UIBarGauge>(towerBarGauge.Get(), "UIBarGauge")) {
        // Starts the gauge almost empty; AnimateTowerGauge fills it from there.
        gauge->SetValue(0.001f);
    }
    if (floor == 1) {
        TowerSetHidden(TowerFindNode(root, "btn_pause").Get(), true);
        TowerSetHidden(TowerFindNode(root, "btn_chatting").Get(), true);
    }
}

void LimitlessTowerPlay::PlayFloorStartEffect(int floor) {
    Engine::PointerTo<UINode> layout = OpenLayoutOnCurrentScene(kTowerStartLayout);
    const int kind = GameManager::GetInstance().GetBattleMode();
    uint32_t effectId = 0;
    int number = floor;
    if (kind == kTowerFloorKind) {
        // The effect is chosen by the number of digits: floor 9 takes the first, floor 10 the
        // second and floor 100 the third.
        effectId = floor <= 9    ? kTowerStartOneDigit
                   : floor <= 99 ? kTowerStartTwoDigits
                                 : kTowerStartThreeDigits;
        // The three-digit effect is given the floor less 100, so floor 123 passes 23 and floor 100
        // passes 0.
        if (floor >= 100) {
            number = floor - 100;
        }
    } else if (kind == kTowerSecretKind) {
        effectId = kTowerSecretStart;
    }
    Engine::PointerTo<UINode> holder = TowerFindNode(layout.Get(), "effect_start");
    UISceneView* view = TowerViewOf<UISceneView>(holder.Get(), "UISceneView");
    // A battle of another kind leaves effectId at 0; the layout is then open but plays no effect.
    if (effectId == 0 || view == nullptr) {
        return;
    }
    Engine::PointerTo<SceneEffect> effect =
        Action::PlaySceneViewEffectById(Engine::PointerTo<UISceneView>(view), effectId,
                                        Engine::Vector3<float>(0, 0, 0), false, false, false, false, 1.0f);
    if (SceneEffect* object = effect.Get()) {
        // The numbered effects show the number in their parts; a negative one cannot be shown.
        object->SetRepeatCount(static_cast<uint32_t>(number < 0 ? 0 : number));
    }
}

// Aims at the share of waves including the current one: in a battle of three, wave index 0 gives
// 1/3 and index 2 gives 1. With no waves the target is 1, which also avoids a division by zero.
void LimitlessTowerPlay::AnimateTowerGauge() {
    UIBarGauge* gauge = TowerViewOf<UIBarGauge>(towerBarGauge.Get(), "UIBarGauge");
    if (gauge == nullptr) {
        return;
    }
    const GCGame* stage = GCClientManager::GetInstance().GetStageState();
    const uint32_t waves = stage->GetWaveCount();
    const float target =
        waves != 0 ? static_cast<float>(stage->GetWaveIndex() + 1) / static_cast<float>(waves) : 1.0f;
    // For one to three waves this is 0.4 divided by the wave count; any other count uses 0.2.
    const float rate = waves == 1 ? 0.4f : waves == 3 ? 0.13333334f : 0.2f;
    gauge->StartValueAnimation(target, 0.0f, rate, true);
}

void LimitlessTowerPlay::OnPlayModuleLoaded() {
    BaseBattlePlay::OnPlayModuleLoaded();
    Action::PlayBGM(kTowerMusic, true);
}

void LimitlessTowerPlay::EndBattleSavingEffectState(BaseBattlePlay& play, bool heroSideWins,
                                                    bool unitSideWins, bool vibrate) {
    // The qualified name bypasses virtual dispatch. A virtual call would land in the OnBattleEnd
    // override below, which calls this method again without end. Whatever BaseBattlePlay might add
    // to the battle end is passed over as well.
    play.BaseGamePlay::OnBattleEnd(heroSideWins, unitSideWins, vibrate);
    if (unitSideWins) {
        play.SaveEffectState();
    }
}

void LimitlessTowerPlay::OnBattleEnd(bool heroSideWins, bool unitSideWins, bool vibrate) {
    EndBattleSavingEffectState(*this, heroSideWins, unitSideWins, vibrate);
}

// The tower shows no experience gauges: the gold amount is ignored and any visible gauges are
// hidden.
void LimitlessTowerPlay::ShowHeroExpGauges(int) {
    HideAllHeroExpGauges();
}

// Hides the gauges on each call; the rest is the step to the current wave, done until the last
// wave has been announced.
void LimitlessTowerPlay::HideHeroExpGauges() {
    HideAllHeroExpGauges();
    const GCGame* stage = GCClientManager::GetInstance().GetStageState();
    const uint32_t waves = stage->GetWaveCount();
    // A single wave gets no banner, and Load has already sent its gauge to the full value.
    if (waves == 1) {
        lastWaveReached = 1;
        return;
    }
    if (lastWaveReached != 0) {
        return;
    }
    // The wave index counts from 0, so index 1 opens the banner whose file name ends in 2.
    const uint32_t wave = stage->GetWaveIndex() + 1;
    if (Scene* scene = GameManager::GetInstance().GetScene().Get()) {
        const std::string banner =
            GameDataNameTable::GetInstance().GetName(0, kTowerBannerName) + std::to_string(wave) + ".vyu";
        scene->OpenUI(banner.c_str(), false, false);
    }
    // Set only after the banner is open, so the last wave still gets its own; later calls just
    // hide the gauges.
    if (wave == waves) {
        lastWaveReached = 1;
    }
    AnimateTowerGauge();
}

void LimitlessTowerPlay::SetCharacterDropItem(int index, int dropType) {
    // An index without a character sets no drop and opens no layout.
    if (CharacterAt(index) == nullptr) {
        return;
    }
    SetDropItem(index, dropType);
    // Applies to each drop set during the first wave, not just to the first one.
    if (GCClientManager::GetInstance().GetStageState()->GetWaveIndex() == 0) {
        OpenLayoutOnCurrentScene(kTowerFirstWaveLayout);
    }
}

void LimitlessTowerPlay::OnClearStageReward(int kind) {
    QueueClearScreen(kClearScreen, kind, kTowerClearScreenDelay);
}

// The play is captured when the task is queued, not when it runs; TowerCameraWork compares it with
// the play that is current by then. The lambda is mutable because that function releases the
// captured pointer.
void LimitlessTowerPlay::QueueClearCameraWork() {
    // Two seconds after it is asked for, under its own name on the queue.
    Engine::DelayedCall::Push(
        GameManager::GetInstance().GetTaskQueue().Get(), kTowerCameraWorkDelay,
        [play = PlayModuleManager::GetInstance().GetCurrentPlay()]() mutable { TowerCameraWork(play); },
        "CameraWorkTask");
}

void LimitlessTowerPlay::OnShowClearDungeonAnimation() {
    QueueClearCameraWork();
}

} // namespace Game
