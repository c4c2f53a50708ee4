#pragma once

#include "Game/plays/BaseGamePlay.h"
#include "engine/core/IndexTo.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Vector3.h"

#include <cstdint>

class GPMoveObject;

namespace Game {

class SceneEffect;
class UINode;
class UISceneView;

// The base of the battle plays (stage, tower, siege, tutorial battle, arena, skill preview, week dungeon,
// raid): the battle HUD with its five skill buttons and wave bar, the wave camera, the battle music and
// sleep policy, the resource-cache policy around a battle and the defeat screen.
class BaseBattlePlay : public BaseGamePlay {
public:
    static constexpr int kSkillButtons = 5;
    static constexpr int kSkillsPerHero = 2;
    // World units per second of game time.
    static constexpr float kWaveCameraSpeed = 4.0f;

    explicit BaseBattlePlay(PlayType type);
    ~BaseBattlePlay() override;

    void OnExterminateHero() override;
    void OnNextWave(float dx) override;
    const char* GetTypeName() const override { return "BaseBattlePlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void OnPlayModuleLoaded() override;
    void Unload() override;

    void Reset();
    // Binds the skill buttons, the stage bar, the stage timer and the gold number of the scene's UI.
    void LoadBattleHud();
    void StartWaveCameraWork(float dx);
    void FinishWaveCameraWork(bool snap);
    void UpdateSkillCoolTimes();
    void UpdateSkillPreviewCoolTimes();
    // The camera x with its present height and depth, unclamped.
    virtual void SetCameraX(float x);

    bool IsCameraMoving() const { return cameraMoving != 0; }
    const Engine::Vector3<float>& GetCameraTarget() const { return cameraTarget; }
    float GetCoolWipeState(int button, int skill) const { return coolWipeState[button][skill]; }
    const Engine::PointerTo<UINode>& GetStageBarGauge() const { return stageBarGauge; }
    const Engine::PointerTo<UINode>& GetStageBarKnight() const { return stageBarKnight; }
    const Engine::PointerTo<UINode>& GetGoldText() const { return goldText; }
    const Engine::IndexTo<SceneEffect>& GetCoolWipeEffect(int button, int skill, int half) const {
        return coolWipeEffects[button][skill][half];
    }

    uint8_t skipNextWaveBanner = 1;
    // The number the derived plays append to their scene name; the enter operations store it.
    uint32_t battleMapNumber = 11;

    // What a stage play's clear screen shows: its layout, the timer node each reward kind (0 to 5; a null
    // entry has no row) unblocks, and the star effect and sound by grade (index 0 for grade 1); a fixed star
    // plays whatever the grade. The week dungeon hides its messenger bonus line for guests and alternate
    // servers.
    struct ClearScreen {
        uint32_t layout;
        const char* timers[6];
        uint32_t starEffects[3];
        bool fixedStar;
        bool hideBonusForGuests;
    };
    // The effect ids that replace the lying drops, in the order "coin_effect", "box1_effect",
    // "box2_effect", "card1_effect", "card2_effect".
    using DropPickups = uint32_t[5];
    // The clear screen on the game manager's current scene: the HUD hidden, the layout opened, every
    // timer but the kind's blocked, the star effect and sound in "title".
    static void OpenClearScreen(const ClearScreen& screen, int kind);
    // The defeat screen of the user's play mode on the current scene, unless the user has left the
    // battle.
    static void OpenDefeatScreen();

protected:
    // The scene of the id (with the number, -1 for none) becomes the play's scene.
    void LoadBattleScene(uint32_t sceneId, int number);
    // "stage_name"'s area title and "txt_stage_num"; the tutorial has its own row for area 8.
    void WriteStageTitle(bool tutorialAreas);
    // The camera to x 0, held inside the scene.
    void PlaceCameraAtStart();
    void RefreshHeroExpGauges();
    void CountGold(int gold);
    void CollectDrops(const DropPickups& pickups);
    void SetDropItem(int index, int dropKind);
    void HideAllHeroExpGauges();
    void PlayVictoryPose(int index);
    // Queues the clear screen the delay on (2.3 seconds for the stage plays); the task names the play's
    // class in its log line only.
    static constexpr float kClearScreenDelay = 2.3f;
    static void QueueClearScreen(const ClearScreen& screen, int kind, float delay = kClearScreenDelay);

    // Opens the game manager's layout of the id on its current scene; nothing without a scene.
    static Engine::PointerTo<UINode> OpenLayoutOnCurrentScene(uint32_t id);
    // The battle music by the selected stage id and the clock's seconds.
    static const char* ChooseBattleMusic();

    uint8_t cameraMoving = 0;
    Engine::Vector3<float> cameraStart{0, 0, 0};
    Engine::Vector3<float> cameraTarget{0, 0, 0};
    float coolWipeState[kSkillButtons][kSkillsPerHero];
    Engine::PointerTo<UISceneView> coolEndIconViews[kSkillButtons][kSkillsPerHero];
    Engine::PointerTo<UISceneView> coolWipeViews[kSkillButtons][kSkillsPerHero][2];
    Engine::IndexTo<SceneEffect> coolWipeEffects[kSkillButtons][kSkillsPerHero][2];
    Engine::PointerTo<UINode> coolTimeTexts[kSkillButtons][kSkillsPerHero];
    Engine::PointerTo<UINode> stageBarKnight;
    Engine::PointerTo<UINode> stageBarGauge;
    Engine::PointerTo<UINode> goldText;

private:
    void UpdateSkillCoolTime(int button, int skill, GPMoveObject& hero, uint32_t now);
    void FlashSkillReady(int button, int skill);
    void FinalizeBattle();
};

} // namespace Game
