#pragma once

#include "Game/plays/BaseBattlePlay.h"
#include "engine/core/PointerTo.h"

#include <cstdint>

class GPDeck;

namespace Game {

class UINode;

// Play type 11: the arena battle. Beside the battle base it shows a versus HUD from the arena model, two
// smoothed team HP gauges, runs its play time at the game speed, counts leaving before the result as a
// loss and opens the win screen 4.0 seconds after a win.
class ArenaPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 11;
    static constexpr uint32_t kSceneId = 20001;
    static constexpr uint32_t kWinLayout = 462;
    static constexpr float kWinScreenDelay = 4.0f;

    // One side's gauge animation: the mask follows the target at once, the charge slides to it.
    struct TeamGauge {
        float start = 0.0f;
        float target = 0.0f;
        float current = 0.0f;
        float duration = 0.0f;
        double startTime = 0.0;
    };

    ArenaPlay();
    ~ArenaPlay() override;

    void OnBattleEnd(bool heroSideWins, bool unitSideWins, bool vibrate) override;
    void OnClearStageReward(int kind) override;
    void ShowHeroExpGauges(int gold) override;
    void HideHeroExpGauges() override;
    const char* GetTypeName() const override { return "ArenaPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void OnPlayModuleLoaded() override;
    void Unload() override;

    void Reset();

    // One step of a gauge towards the ratio at realTotal: a change adds the step time to the duration and
    // shifts the start back; the animation snaps at its end.
    static void StepGauge(TeamGauge& gauge, float ratio, float stepTime, double realTotal);
    // The sum of HP / max HP over the five slots of a deck, divided by 5; a slot with max HP 0 is skipped.
    static float DeckRatio(const GPDeck* deck);

    const TeamGauge& GetMyGauge() const { return m_myGauge; }
    const TeamGauge& GetEnemyGauge() const { return m_enemyGauge; }
    float GetGaugeStepTime() const { return m_gaugeStepTime; }
    bool AreGaugesStarted() const { return m_gaugesStarted != 0; }

private:
    void LoadVersusHud();
    void DrawGauges();

    Engine::PointerTo<UINode> m_myGaugeBack;
    Engine::PointerTo<UINode> m_myGaugeMask;
    Engine::PointerTo<UINode> m_myGaugeMaskCharge;
    Engine::PointerTo<UINode> m_enemyGaugeBack;
    Engine::PointerTo<UINode> m_enemyGaugeMask;
    Engine::PointerTo<UINode> m_enemyGaugeMaskCharge;
    uint8_t m_gaugesStarted = 0;
    float m_gaugeStepTime = 1.0f;
    TeamGauge m_myGauge;
    TeamGauge m_enemyGauge;
};

} // namespace Game
