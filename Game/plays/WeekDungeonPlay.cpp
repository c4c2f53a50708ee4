/*
 * Sets the shared battle play up for the day-of-week dungeon and otherwise hands work to the base
 * class helpers. Load brings in the scene first, then the battle HUD and the loading layout, and
 * last the title, because the title looks up its labels in the UI root of the loaded scene. The
 * camera start and the music wait until the play module reports that it is loaded.
 */
#include "Game/plays/WeekDungeonPlay.h"

#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"

#include <cstdio>
#include <string>

namespace Game {

namespace {

constexpr uint32_t kWeekDungeonScene = 20005;
constexpr uint32_t kLoadingLayout = 377;
constexpr const char* kWeekDungeonMusic = "snd/bgm_01_weekdungeon.mp3";

} // namespace

const BaseBattlePlay::ClearScreen WeekDungeonPlay::kClearScreen = {
    378,
    {"timer_gold", "timer_chest1", "timer_chest2", "timer_card2", "timer_card1"},
    {31041, 31041, 31041},
    true,
    true};

WeekDungeonPlay::WeekDungeonPlay() : BaseBattlePlay(kType) {
    Reset();
}

// ReleaseScene comes before Finalize, because the Reset inside Finalize drops the m_scene
// reference.
WeekDungeonPlay::~WeekDungeonPlay() {
    ReleaseScene();
    Finalize();
}

void WeekDungeonPlay::Reset() {
    BaseBattlePlay::Reset();
    m_lastHeroCharacter.Release();
    m_scene.Release();
}

void WeekDungeonPlay::Finalize() {
    BaseBattlePlay::Finalize();
    Reset();
}

void WeekDungeonPlay::Load(int width, int height) {
    BaseBattlePlay::Load(width, height);
    LoadBattleScene(kWeekDungeonScene, -1);
    LoadBattleHud();
    OpenLayoutOnCurrentScene(kLoadingLayout);
    WriteDayAreaTitle();
}

void WeekDungeonPlay::WriteDayAreaTitle() {
    Scene* scene = m_scene.Get();
    UINode* root = scene != nullptr ? scene->GetUIRoot().Get() : nullptr;
    Engine::PointerTo<UINode> stageName =
        root != nullptr ? root->FindNode("stage_name", false) : Engine::PointerTo<UINode>();
    if (!stageName) {
        return;
    }
    // Stage 40312 leaves 312, which gives area 4 and level 12; areas count from 1, levels are the
    // plain remainder.
    const uint32_t d = GameManager::GetInstance().GetWeekDungeonStageId() % 40000;
    const uint32_t area = d / 100 + 1;
    const uint32_t level = d % 100;
    Engine::PointerTo<UINode> areaNode = stageName->FindNode("txt_day_area_" + std::to_string(area), false);
    if (!areaNode) {
        return;
    }
    // Labels are revealed here and none is hidden again, so the title relies on a freshly loaded
    // scene.
    areaNode->SetFlag(UINode::kFlagHidden, false);
    const float width = areaNode->GetScreenRect().width;
    Engine::PointerTo<UINode> levelText = stageName->FindNearestNode("txt_day_area_level", false, nullptr);
    if (!levelText) {
        return;
    }
    levelText->SetFlag(UINode::kFlagHidden, false);
    char name[40];
    std::snprintf(name, sizeof name, "txt_day_area_lev_%d", static_cast<int>(level));
    if (Engine::PointerTo<UINode> levelNode = stageName->FindNearestNode(name, false, nullptr)) {
        levelNode->SetFlag(UINode::kFlagHidden, false);
    }
    // Moves the level text past the area label: x 10 and width 40 after a label 100 wide give 100
    // + 10 - 20 = 90. The shift builds on the current x, so running it twice would move the text
    // twice.
    UIRect rect = levelText->GetRect();
    rect.x = width + rect.x - rect.width * 0.5f;
    levelText->SetRect(rect);
}

void WeekDungeonPlay::OnPlayModuleLoaded() {
    BaseBattlePlay::OnPlayModuleLoaded();
    PlaceCameraAtStart();
    Action::PlayBGM(kWeekDungeonMusic, true);
}

void WeekDungeonPlay::SetCharacterDropItem(int index, int dropKind) {
    SetDropItem(index, dropKind);
}

void WeekDungeonPlay::ShowHeroExpGauges(int) {
    RefreshHeroExpGauges();
}

void WeekDungeonPlay::HideHeroExpGauges() {
    HideAllHeroExpGauges();
}

void WeekDungeonPlay::PlayCharacterVictoryPose(int index) {
    PlayVictoryPose(index);
}

void WeekDungeonPlay::OnClearStageReward(int kind) {
    QueueClearScreen(kClearScreen, kind);
}

} // namespace Game
