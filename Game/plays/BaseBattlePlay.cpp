/*
 * Runs what the battle plays share: the skill buttons' cool-time wipes, the wave bar, the camera
 * move between waves, and the music, sleep and resource-cache settings around a battle.
 * LoadBattleHud looks the HUD nodes up by name once a scene is present and keeps pointers to them;
 * Update then works from those pointers each frame and skips the ones that are empty. OnNextWave
 * starts the camera move and the bar animation, Update carries the camera forward, and
 * FinishWaveCameraWork ends the move. Reset drops the scene and the HUD pointers, so LoadBattleHud
 * has to run again before the HUD responds.
 */
#include "Game/plays/BaseBattlePlay.h"

#include "Game/battle/CharacterObject.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GPHero.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPSkillCoolTime.h"
#include "Game/data/units/GPSkillCoolTimeSet.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/Clock.h"
#include "engine/core/StringUtil.h"
#include "engine/render/Camera.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEffect.h"
#include "engine/scene/SpriteNode.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UISceneView.h"
#include "engine/ui/UITextbox.h"

#include <cmath>
#include <cstring>

namespace Game {

namespace {

constexpr uint32_t kCoolWipeEffect = 31028;
constexpr uint32_t kSkillReadyEffect = 31029;
constexpr uint32_t kBannerLastWave = 455;
constexpr uint32_t kBannerNextWave = 456;
constexpr uint32_t kBannerPlain = 457;
// Skills of at least this cool time show a countdown.
constexpr uint32_t kCountdownCoolTimeMs = 14000;
// Lies outside the 0 to 1 range of a running wipe, so one float tells both whether a wipe is
// running and how far it has come. It is assigned and compared as the same constant, which makes
// the exact float comparison reliable.
constexpr float kWipeIdle = -1.0f;
constexpr float kBackgroundFadeSeconds = 0.6f;
constexpr float kWaveCameraArrival = 1e-4f;

const char* const kSkillButtonNames[BaseBattlePlay::kSkillButtons] = {
    "player_skill01", "player_skill02", "player_skill03", "player_skill04", "player_skill05"};
const char* const kCoolEndIconNames[BaseBattlePlay::kSkillsPerHero] = {"icon_skill01_cool_end",
                                                                       "icon_skill02_cool_end"};
const char* const kCountdownNames[BaseBattlePlay::kSkillsPerHero] = {"cooltime_txt_1", "cooltime_txt_2"};
// Indexed by skill, then by half: 0 is left and 1 is right. coolWipeViews, coolWipeEffects and
// kWipeViewNames use the same half order.
const char* const kWipeHalfNames[BaseBattlePlay::kSkillsPerHero][2] = {
    {"cooltime_01_left", "cooltime_01_right"}, {"cooltime_02_left", "cooltime_02_right"}};
const char* const kWipeViewNames[2] = {"cooltime_left_view", "cooltime_right_view"};
// The entry at index n - 1 is the bar for a battle of n waves.
const char* const kStageBarNames[3] = {"stagebar_1", "stagebar_2", "stagebar_3"};

UINode* BattleHudRoot(const Engine::PointerTo<Scene>& scene) {
    Scene* object = scene.Get();
    return object != nullptr ? object->GetUIRoot().Get() : nullptr;
}

// A null parent gives an empty pointer, so lookups can be chained: a button missing from the
// layout leaves its icons, countdowns and wipe halves empty without a test at each level.
Engine::PointerTo<UINode> FindBattleHudNode(UINode* parent, const char* name) {
    return parent != nullptr ? parent->FindNode(name, false) : Engine::PointerTo<UINode>();
}

// The static_cast rests on the type name matching exactly. A view that reports another name, even
// one of a derived class, counts as not found and yields an empty pointer.
template <class View> Engine::PointerTo<View> BattleHudViewOf(UINode* node, const char* typeName) {
    if (node == nullptr) {
        return {};
    }
    const Engine::PointerTo<UIView>& view = node->GetView();
    if (!view || std::strcmp(view->GetTypeName(), typeName) != 0) {
        return {};
    }
    return Engine::PointerTo<View>(static_cast<View*>(view.Get()));
}

Engine::PointerTo<UISceneView> BattleHudSceneView(UINode* node) {
    return BattleHudViewOf<UISceneView>(node, "UISceneView");
}

// The node that carries the view. Hiding and freezing are flags of the node, while the wipe angle
// goes to the view, so the cool-time code needs both.
UINode* WipeHalfOwner(const Engine::PointerTo<UISceneView>& view) {
    UISceneView* object = view.Get();
    return object != nullptr ? object->GetOwner().Get() : nullptr;
}

void SetBattleHudHidden(UINode* node, bool hidden) {
    if (node != nullptr) {
        node->SetFlag(UINode::kFlagHidden, hidden);
    }
}

void SetWipeEffectVisible(const Engine::IndexTo<SceneEffect>& effect, bool visible) {
    if (SceneEffect* object = effect.Get()) {
        object->SetVisible(visible);
    }
}

// The half view's own update with the angle as its frame time: the wipe effect shows that angle.
void TurnWipeHalf(const Engine::PointerTo<UISceneView>& view, double angle, double share) {
    if (UISceneView* object = view.Get()) {
        object->Update(angle, share);
    }
}

Engine::Camera* BattleCameraOf(const Engine::PointerTo<Scene>& scene) {
    Scene* object = scene.Get();
    return object != nullptr ? object->GetCamera().Get() : nullptr;
}

GCGame* BattleStageState() {
    return GCClientManager::GetInstance().GetStageState();
}

} // namespace

// The wipe states are set here because Reset leaves them alone; LoadBattleHud sets them again for
// each new HUD.
BaseBattlePlay::BaseBattlePlay(PlayType type) : BaseGamePlay(type) {
    for (auto& button : coolWipeState) {
        for (float& state : button) {
            state = kWipeIdle;
        }
    }
    Reset();
}

// Goes through the non-virtual FinalizeBattle, as virtual dispatch in a destructor no longer
// reaches derived overrides.
BaseBattlePlay::~BaseBattlePlay() {
    ReleaseScene();
    FinalizeBattle();
}

// Runs from the constructor and as the last release step of FinalizeBattle. It also re-arms
// skipNextWaveBanner, so the first wave of the next battle opens without a banner.
void BaseBattlePlay::Reset() {
    m_lastHeroCharacter.Release();
    cameraMoving = 0;
    cameraStart = Engine::Vector3<float>(0, 0, 0);
    cameraTarget = Engine::Vector3<float>(0, 0, 0);
    m_scene.Release();
    battleMapNumber = 11;
    skipNextWaveBanner = 1;
    for (int k = 0; k < kSkillButtons; ++k) {
        for (int j = 0; j < kSkillsPerHero; ++j) {
            coolEndIconViews[k][j].Release();
            coolTimeTexts[k][j].Release();
            for (int half = 0; half < 2; ++half) {
                coolWipeViews[k][j][half].Release();
                coolWipeEffects[k][j][half] = Engine::IndexTo<SceneEffect>();
            }
        }
    }
    stageBarKnight.Release();
    stageBarGauge.Release();
    goldText.Release();
}

// The cache mode is switched before the base load so that it already applies to whatever that load
// brings in; FinalizeBattle switches it back.
void BaseBattlePlay::Load(int width, int height) {
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        resources->SetCacheMode(0, false);
    }
    BaseGamePlay::Load(width, height);
}

// Shared by Finalize and the destructor. The base is finalized while the scene and HUD pointers
// are still held, and cache mode 1 returns after they have been released.
void BaseBattlePlay::FinalizeBattle() {
    SetBattleSyncPaused(false);
    Action::StopAllSounds();
    Action::StopBGM();
    BaseGamePlay::Finalize();
    ReleaseScene();
    Reset();
    if (ResourceManager* resources = ResourceManager::GetInstance().Get()) {
        resources->SetCacheMode(1, false);
    }
}

void BaseBattlePlay::Finalize() {
    FinalizeBattle();
}

// Needs m_scene to be set already; without a UI root it returns and leaves the HUD pointers as
// they were. Nodes absent from a layout stay empty and are skipped later.
void BaseBattlePlay::LoadBattleHud() {
    UINode* root = BattleHudRoot(m_scene);
    if (root == nullptr) {
        return;
    }
    for (int k = 0; k < kSkillButtons; ++k) {
        Engine::PointerTo<UINode> button = FindBattleHudNode(root, kSkillButtonNames[k]);
        for (int j = 0; j < kSkillsPerHero; ++j) {
            coolEndIconViews[k][j] =
                BattleHudSceneView(FindBattleHudNode(button.Get(), kCoolEndIconNames[j]).Get());
            coolTimeTexts[k][j] = FindBattleHudNode(button.Get(), kCountdownNames[j]);
            for (int half = 0; half < 2; ++half) {
                Engine::PointerTo<UINode> holder = FindBattleHudNode(button.Get(), kWipeHalfNames[j][half]);
                coolWipeViews[k][j][half] =
                    BattleHudSceneView(FindBattleHudNode(holder.Get(), kWipeViewNames[half]).Get());
            }
            coolWipeState[k][j] = kWipeIdle;
            for (int half = 0; half < 2; ++half) {
                if (UINode* owner = WipeHalfOwner(coolWipeViews[k][j][half])) {
                    // The halves are turned by explicit angles through TurnWipeHalf, so their
                    // nodes are frozen.
                    owner->SetFlag(UINode::kFlagFrozen, true);
                }
                // The wipe effect is created once here and hidden at once. UpdateSkillCoolTime
                // makes it visible when the hero has a set entry for the skill.
                Engine::PointerTo<SceneEffect> effect = Action::PlaySceneViewEffectById(
                    coolWipeViews[k][j][half], kCoolWipeEffect, Engine::Vector3<float>(0, 0, 0), false, false,
                    false, false, 1.0f);
                coolWipeEffects[k][j][half] = Engine::IndexTo<SceneEffect>(effect);
                if (SceneEffect* object = effect.Get()) {
                    object->SetVisible(false);
                    object->SetRenderOnce(true);
                }
            }
        }
    }
    // All three bars are hidden first, then the one that fits the wave count is shown. With 0
    // waves or more than 3 none is shown and no knight or gauge is bound here.
    for (const char* name : kStageBarNames) {
        SetBattleHudHidden(FindBattleHudNode(root, name).Get(), true);
    }
    const uint32_t waves = BattleStageState()->GetWaveCount();
    if (waves >= 1 && waves <= 3) {
        if (Engine::PointerTo<UINode> bar = FindBattleHudNode(root, kStageBarNames[waves - 1])) {
            bar->SetFlag(UINode::kFlagHidden, false);
            stageBarKnight = bar->FindNode("img_knight", false);
            stageBarGauge = bar->FindNode("img_stagebar_gauge", false);
        }
    }
    if (Engine::PointerTo<UIBarGauge> gauge =
            BattleHudViewOf<UIBarGauge>(stageBarGauge.Get(), "UIBarGauge")) {
        gauge->SetValue(0.001f);
    }
    if (Engine::PointerTo<UINode> times = FindBattleHudNode(root, "stage_times")) {
        times->SetFlag(UINode::kFlagRefreshEveryFrame, true);
    }
    goldText = FindBattleHudNode(root, "txt_gold");
    if (Engine::PointerTo<UITextbox> text = BattleHudViewOf<UITextbox>(goldText.Get(), "UITextbox")) {
        text->SetNumber(0);
    }
    m_lastHeroCharacter.Release();
}

void BaseBattlePlay::Update(double dt, double scaledDt, double realTotal, double gameTotal) {
    BaseGamePlay::Update(dt, scaledDt, realTotal, gameTotal);
    if (cameraMoving) {
        // With no camera the move stays pending and is tried again on the next update.
        if (Engine::Camera* camera = BattleCameraOf(m_scene)) {
            const Engine::Vector3<float> at = camera->GetPosition();
            Engine::Vector3<float> direction = cameraTarget - cameraStart;
            direction.Normalize();
            // Game time drives the move, so it follows the game speed: a dx of 8 units takes 2
            // seconds of scaled time at 4 units per second.
            const float step = static_cast<float>(scaledDt) * kWaveCameraSpeed;
            const float left = (cameraTarget - at).Length();
            // A hair of tolerance: the float steps of a whole move must land on it, not one frame late.
            if (step + kWaveCameraArrival >= left) {
                FinishWaveCameraWork(true);
            } else {
                camera->SetPosition(at + direction * step);
            }
        }
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // A guest hero selects the preview path, which serves button 0 alone; otherwise the heroes of
    // the current deck fill the buttons.
    if (user != nullptr && user->GetGuestHero() != nullptr) {
        UpdateSkillPreviewCoolTimes();
    } else {
        UpdateSkillCoolTimes();
    }
    UINode* gauge = stageBarGauge.Get();
    UINode* knight = stageBarKnight.Get();
    if (gauge != nullptr && knight != nullptr) {
        const UIRect fill = gauge->GetScreenRect();
        UIRect rect = knight->GetRect();
        // Keeps the knight's middle 0.05 left of the right end of the fill. With the fill at x 0.2
        // and width 0.4 and a knight 0.1 wide, x becomes 0.2 + 0.4 - 0.05 - 0.05 = 0.5. It is
        // recomputed every frame because the fill moves while the gauge animates.
        rect.x = fill.x + fill.width - 0.05f - rect.width * 0.5f;
        knight->SetRect(rect);
    }
}

void BaseBattlePlay::UpdateSkillCoolTimes() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GPDeck* deck = user != nullptr ? user->GetCurrentDeck() : nullptr;
    if (deck == nullptr) {
        return;
    }
    const uint32_t now = GCClientManager::GetInstance().GetGameTimeMs();
    int button = 0;
    // Buttons are packed: an empty deck slot uses none, so heroes in slots 0 and 2 get buttons 0
    // and 1. A hero without cool times still takes its button, which keeps the later heroes on the
    // right one.
    for (int slot = 0; slot < kSkillButtons && button < kSkillButtons; ++slot) {
        GPMoveObject* hero = deck->GetHero(slot);
        if (hero == nullptr) {
            continue;
        }
        if (hero->GetSkillCoolTime() != nullptr) {
            for (int j = 0; j < kSkillsPerHero; ++j) {
                UpdateSkillCoolTime(button, j, *hero, now);
            }
        }
        ++button;
    }
}

void BaseBattlePlay::UpdateSkillPreviewCoolTimes() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    // The guest unit is required too; with a guest hero alone no cool times are updated in that
    // frame.
    if (user == nullptr || user->GetGuestHero() == nullptr || user->GetGuestUnit() == nullptr) {
        return;
    }
    const uint32_t now = GCClientManager::GetInstance().GetGameTimeMs();
    for (int j = 0; j < kSkillsPerHero; ++j) {
        UpdateSkillCoolTime(0, j, *user->GetGuestHero(), now);
    }
}

void BaseBattlePlay::FlashSkillReady(int button, int skill) {
    Action::PlaySceneViewEffectById(coolEndIconViews[button][skill], kSkillReadyEffect,
                                    Engine::Vector3<float>(0, 0, 0), false, false, true, false, 1.0f);
}

// One frame of one skill's wipe. A ready time of 0 holds the wipe at its start, a time already
// reached ends it, and a later one turns it by the elapsed share. In the first half of the cool
// time the right half turns from 180 to 360 degrees; in the second half the right is hidden and
// the left turns from 0 to 180.
void BaseBattlePlay::UpdateSkillCoolTime(int k, int j, GPMoveObject& hero, uint32_t now) {
    const Engine::PointerTo<UISceneView>& left = coolWipeViews[k][j][0];
    const Engine::PointerTo<UISceneView>& right = coolWipeViews[k][j][1];
    UINode* leftHalf = WipeHalfOwner(left);
    UINode* rightHalf = WipeHalfOwner(right);
    UINode* countdown = coolTimeTexts[k][j].Get();
    float& state = coolWipeState[k][j];
    // Both effects are hidden up front, so the early return for a missing or unset entry leaves
    // them hidden.
    SetWipeEffectVisible(coolWipeEffects[k][j][0], false);
    SetWipeEffectVisible(coolWipeEffects[k][j][1], false);
    const GPSkillCoolTime* entry = hero.GetSkillCoolTime()->GetEntry(j);
    if (entry == nullptr || !entry->IsSet()) {
        SetBattleHudHidden(leftHalf, true);
        SetBattleHudHidden(rightHalf, true);
        SetBattleHudHidden(countdown, true);
        return;
    }
    SetWipeEffectVisible(coolWipeEffects[k][j][0], true);
    SetWipeEffectVisible(coolWipeEffects[k][j][1], true);
    // The countdown is hidden on each pass and shown again only in the running branch below, so no
    // other state can leave an old number standing.
    SetBattleHudHidden(countdown, true);
    if (entry->GetSkillID() < 1) {
        return;
    }
    // The type test must come first: it is what makes the cast to GPHero valid.
    if (hero.GetType() == 1 && static_cast<GPHero&>(hero).GetHeroState() == 2) {
        SetBattleHudHidden(leftHalf, true);
        SetBattleHudHidden(rightHalf, true);
        return;
    }
    const uint32_t ready = entry->GetReadyTime();
    // Puts the wipe at its start position and marks it as running, with state 0 in place of
    // kWipeIdle.
    const auto startWipe = [&] {
        state = 0;
        for (UINode* half : {leftHalf, rightHalf}) {
            if (half != nullptr) {
                half->SetFlag(UINode::kFlagFrozen, true);
            }
        }
        TurnWipeHalf(left, 0, 0);
        TurnWipeHalf(right, 180, 0);
    };
    if (ready == 0) {
        SetBattleHudHidden(leftHalf, false);
        SetBattleHudHidden(rightHalf, false);
        // Places the halves once. While the ready time stays 0 the state stays 0, so later frames
        // leave them untouched.
        if (state == kWipeIdle) {
            startWipe();
        }
        return;
    }
    if (ready <= now) {
        if (!left) {
            return;
        }
        // The flash depends on a wipe having run. Setting the state to idle right after makes it
        // play once per cool time and keeps skills that were ready from the start from flashing.
        if (state != kWipeIdle) {
            FlashSkillReady(k, j);
        }
        state = kWipeIdle;
        TurnWipeHalf(left, 180, 0);
        SetBattleHudHidden(leftHalf, true);
        TurnWipeHalf(right, 0, 0);
        SetBattleHudHidden(rightHalf, true);
        return;
    }
    // Cannot wrap below zero, since ready times up to now have returned above.
    const uint32_t remaining = ready - now;
    const uint32_t coolTime = entry->GetCoolTime();
    // The elapsed part of the cool time: 5000 ms left of 20000 gives 0.75. The zero test avoids a
    // division by zero.
    const float share =
        coolTime != 0 ? 1.0f - static_cast<float>(remaining) / static_cast<float>(coolTime) : -1.0f;
    SetBattleHudHidden(leftHalf, false);
    SetBattleHudHidden(rightHalf, false);
    // The first frame of a cool time only places the halves; the share is stored from the next
    // update on.
    if (state == kWipeIdle) {
        startWipe();
        return;
    }
    // Tests the share stored by the previous pass, as the new one is written just below.
    if (state >= 1.0f || state < 0) {
        state = kWipeIdle;
        FlashSkillReady(k, j);
        return;
    }
    state = share;
    if (coolTime >= kCountdownCoolTimeMs && countdown != nullptr) {
        countdown->SetFlag(UINode::kFlagHidden, false);
        // Whole seconds, rounded so that the text does not reach 0 while time is left: 4999 ms
        // shows 5, 999 ms shows 1, and an exact 5000 ms shows 6.
        const std::basic_string<unsigned int> digits =
            Engine::IntToU32String(static_cast<int>(remaining / 1000 + 1), 0);
        countdown->SetText(UINode::UIString(digits.begin(), digits.end()));
    }
    // At share 0.75 the left half stands at 0.25 * 360 = 90 degrees. At 0.25 the left stays at 0
    // and the right stands at 90 + 180 = 270.
    if (share > 0.5f) {
        SetBattleHudHidden(rightHalf, true);
        TurnWipeHalf(left, (share - 0.5f) * 360.0f, share);
    } else {
        TurnWipeHalf(left, 0, share);
        TurnWipeHalf(right, share * 360.0f + 180.0f, share);
    }
}

void BaseBattlePlay::OnNextWave(float dx) {
    // Comes before the gauge test, so the camera moves even in a battle without a wave bar.
    StartWaveCameraWork(dx);
    Engine::PointerTo<UIBarGauge> gauge = BattleHudViewOf<UIBarGauge>(stageBarGauge.Get(), "UIBarGauge");
    if (!gauge) {
        return;
    }
    const GCGame* stage = BattleStageState();
    const uint32_t waves = stage->GetWaveCount();
    // The wave index counts from 0, so entering index 1 of 3 waves fills the bar to 2/3. Zero
    // waves would divide by zero and is taken as full.
    const float target =
        waves != 0 ? static_cast<float>(stage->GetWaveIndex() + 1) / static_cast<float>(waves) : 1.0f;
    // For 1, 2 and 3 waves this is 0.4 divided by the wave count, in step with the shorter stretch
    // of bar each wave covers.
    const float rate = waves == 1 ? 0.4f : waves == 3 ? 0.13333334f : 0.2f;
    gauge->StartValueAnimation(target, 0.0f, rate, true);
}

// dx is relative to where the camera stands now, and height and depth are kept. Calling it during
// a move restarts the move from the current position.
void BaseBattlePlay::StartWaveCameraWork(float dx) {
    Engine::Camera* camera = BattleCameraOf(m_scene);
    cameraMoving = 1;
    cameraStart = camera != nullptr ? camera->GetPosition() : Engine::Vector3<float>(0, 0, 0);
    cameraTarget = cameraStart + Engine::Vector3<float>(dx, 0, 0);
    if (Scene* scene = m_scene.Get()) {
        if (SpriteNode* background = scene->GetBackground().Get()) {
            background->SetAlphaRecursive(false, 1.0f);
        }
    }
    if (!skipNextWaveBanner) {
        GCClientManager& client = GCClientManager::GetInstance();
        const uint32_t stageId = client.GetStageId();
        // Brings long ids down to their last four digits: 101205 becomes 1205, which lies in 1000
        // to 1999 and keeps the plain banner. 102305 becomes 2305, ends in 05 and gets a wave
        // banner.
        const uint32_t v = stageId >= 100001 ? stageId % 10000 : stageId;
        uint32_t banner = kBannerPlain;
        if (v < 1000 || v >= 2000) {
            const uint32_t number = stageId % 100;
            if (number == 5 || number == 10 || number == 15) {
                const GCGame* stage = BattleStageState();
                // The wave index counts from 0, so index 2 of 3 waves is the last one.
                banner =
                    stage->GetWaveIndex() + 1 == stage->GetWaveCount() ? kBannerLastWave : kBannerNextWave;
            }
        }
        OpenLayoutOnCurrentScene(banner);
    }
    // The skip holds for one wave; the flag is cleared whether or not a banner was opened.
    skipNextWaveBanner = 0;
    // Index 0 ends the object list. The heroes' gauges stay hidden during the move until
    // FinishWaveCameraWork shows them again for the living.
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        CharacterObject* character = CharacterAt(index);
        if (character != nullptr && character->GetKind() == CharacterObject::kKindHero) {
            character->HideGauge();
        }
    }
}

void BaseBattlePlay::FinishWaveCameraWork(bool snap) {
    cameraMoving = 0;
    if (snap) {
        if (Engine::Camera* camera = BattleCameraOf(m_scene)) {
            // Sets the exact target, so rounding from the single steps does not build up over the
            // waves. Without snap the camera stays where it is.
            camera->SetPosition(cameraTarget);
        }
    }
    Action::HideLayerAutomatically(kBackgroundFadeSeconds);
    for (int index = m_objects.head; index != 0; index = m_objects.Next(index)) {
        CharacterObject* character = CharacterAt(index);
        if (character != nullptr && character->GetKind() == CharacterObject::kKindHero) {
            character->ShowGaugeIfAlive();
        }
    }
    SaveEffectState();
}

void BaseBattlePlay::SetCameraX(float x) {
    SetCameraPositionXZ(true, false, false, x, 0);
}

// Stages above 3800 have a fixed track; for the rest an odd or even clock second picks one of two.
// The result is a string literal and needs no release.
const char* BaseBattlePlay::ChooseBattleMusic() {
    if (GameManager::GetInstance().GetSelectedStageId() > 3800) {
        return "snd/bgm_02_battle_03.mp3";
    }
    const long long seconds = static_cast<long long>(Engine::Clock().GetSeconds());
    return seconds % 2 != 0 ? "snd/bgm_02_battle_02.mp3" : "snd/bgm_02_battle_01.mp3";
}

void BaseBattlePlay::OnPlayModuleLoaded() {
    BaseGamePlay::OnPlayModuleLoaded();
    Action::PlayBGM(ChooseBattleMusic(), true);
    // Keeps the screen awake during the battle. OnExterminateHero and Unload return to the
    // player's power saving option.
    SetAutoSleep(false);
}

void BaseBattlePlay::Unload() {
    BaseGamePlay::Unload();
    SetAutoSleep(GameManager::GetInstance().GetOptionPowerSavingMode());
    ChangeSecondBattleFlag(false, false);
}

// Looks at the game manager's current scene rather than m_scene, which lets static callers without
// a play object use it.
Engine::PointerTo<UINode> BaseBattlePlay::OpenLayoutOnCurrentScene(uint32_t id) {
    Scene* scene = GameManager::GetInstance().GetScene().Get();
    if (scene == nullptr) {
        return {};
    }
    return scene->OpenUIById(id, false, false);
}

} // namespace Game
