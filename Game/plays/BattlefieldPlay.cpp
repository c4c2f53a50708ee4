/*
 * Sets up the stage battle: it loads the scene, the battle display and the stage layout, then
 * passes rewards, experience gauges and the clear screen on to the shared battle code with this
 * mode's own ids. Load must finish before OnPlayModuleLoaded places the camera. Reset serves both
 * construction and Finalize.
 */
#include "Game/plays/BattlefieldPlay.h"

#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/scene/Scene.h"

namespace Game {

namespace {

constexpr uint32_t kStageBattleScene = 20002;
constexpr uint32_t kBossStageLayout = 439;
constexpr uint32_t kStageLayout = 440;
constexpr BaseBattlePlay::DropPickups kPickups = {31033, 31034, 31035, 31036, 31037};

} // namespace

const BaseBattlePlay::ClearScreen BattlefieldPlay::kClearScreen = {
    441,
    {"timer_gold", "timer_chest2", "timer_chest1", "timer_card2", "timer_card1"},
    {31030, 31031, 31032},
    false,
    false};

BattlefieldPlay::BattlefieldPlay() : BaseBattlePlay(kType) {
    Reset();
}

BattlefieldPlay::~BattlefieldPlay() {
    // Comes before Finalize, which ends in Reset and lets go of m_scene.
    ReleaseScene();
    Finalize();
}

void BattlefieldPlay::Reset() {
    // The constructor also calls this, and there it runs this class's version.
    BaseBattlePlay::Reset();
    m_lastHeroCharacter.Release();
    m_scene.Release();
}

void BattlefieldPlay::Finalize() {
    BaseBattlePlay::Finalize();
    Reset();
}

void BattlefieldPlay::Load(int width, int height) {
    BaseBattlePlay::Load(width, height);
    // The scene is loaded first, as the stage layout opens on the current scene.
    LoadBattleScene(kStageBattleScene, static_cast<int>(battleMapNumber));
    LoadBattleHud();
    const uint32_t stageId = GCClientManager::GetInstance().GetStageId();
    const uint32_t number = stageId % 100;
    // Stage 1205 gives 5 and counts as a boss stage; 1215 gives 15 and 2005 is out of range, so
    // neither does.
    const bool bossStage = stageId >= 1000 && stageId <= 1999 && (number == 5 || number == 10);
    OpenLayoutOnCurrentScene(bossStage ? kBossStageLayout : kStageLayout);
    WriteStageTitle(false);
}

void BattlefieldPlay::OnPlayModuleLoaded() {
    BaseBattlePlay::OnPlayModuleLoaded();
    PlaceCameraAtStart();
}

void BattlefieldPlay::SetCharacterDropItem(int index, int dropKind) {
    SetDropItem(index, dropKind);
}

void BattlefieldPlay::ShowHeroExpGauges(int gold) {
    RefreshHeroExpGauges();
    CountGold(gold);
    CollectDrops(kPickups);
}

void BattlefieldPlay::HideHeroExpGauges() {
    HideAllHeroExpGauges();
}

void BattlefieldPlay::PlayCharacterVictoryPose(int index) {
    PlayVictoryPose(index);
}

void BattlefieldPlay::OnClearStageReward(int kind) {
    QueueClearScreen(kClearScreen, kind);
}

} // namespace Game
