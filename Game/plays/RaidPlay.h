#pragma once

#include "Game/plays/ArenaPlay.h"
#include "Game/plays/BaseBattlePlay.h"
#include "engine/core/PointerTo.h"

#include <cstdint>

namespace Game {

class SceneEffect;
class UINode;
class UIView;

// Play type 17: one raid battle. Beside the battle base it picks its scene by the raid's stage, plays the
// start effect, counts the user's raid damage up, fills the boss gauge during its entrance and then
// follows the boss's HP, reports leaving from the pause menu without a fight, and opens the result screen
// 2.3 seconds after the clear.
class RaidPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 17;
    static constexpr uint32_t kSceneId = 20011;
    static constexpr uint32_t kHardDragonSceneId = 20012;
    static constexpr uint32_t kResultLayout = 386;
    static constexpr float kResultScreenDelay = 2.3f;

    RaidPlay();
    ~RaidPlay() override;

    void SetCharacterDropItem(int index, int dropKind) override;
    void OnClearStageReward(int kind) override;
    void ShowHeroExpGauges(int gold) override;
    void HideHeroExpGauges() override;
    void PlayCharacterVictoryPose(int index) override;
    const char* GetTypeName() const override { return "RaidPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void OnPlayModuleLoaded() override;
    void Unload() override;

    void Reset();
    // Hides or shows "raid_damage_gauge", "raid_damage_gauge_2" and "raid_damage_image".
    void SetDamageGaugesHidden(bool hidden);

    int GetShownDamage() const { return m_shownDamage; }
    const ArenaPlay::TeamGauge& GetEnemyGauge() const { return m_enemyGauge; }
    bool IsGaugeStarted() const { return m_gaugeStarted != 0; }

private:
    void DrawEnemyGauge();

    Engine::PointerTo<UIView> m_damageCounter;
    Engine::PointerTo<UINode> m_damageGauges[3];
    int32_t m_shownDamage = 0;
    Engine::PointerTo<SceneEffect> m_startEffect;
    uint8_t m_gaugeStarted = 0;
    float m_gaugeStepTime = 1.0f;
    Engine::PointerTo<UINode> m_enemyGaugeBack;
    Engine::PointerTo<UINode> m_enemyGaugeMask;
    Engine::PointerTo<UINode> m_enemyGaugeMaskCharge;
    ArenaPlay::TeamGauge m_enemyGauge;
};

} // namespace Game
