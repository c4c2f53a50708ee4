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
    void SetCameraX(float x);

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

protected:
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
