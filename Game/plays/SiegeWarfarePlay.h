#pragma once

#include "Game/plays/BaseBattlePlay.h"

#include <cstdint>

namespace Game {

// Play type 9: the guild siege battle. Its points are the user's siege points before the battle plus the
// HP taken from the enemies so far plus the damage dealt to the invulnerable boss, shown as the gain and
// the total and on a damage gauge with the markers of up to twelve other guild members.
class SiegeWarfarePlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 9;
    static constexpr int kDefaultMaxPoints = 300000;
    static constexpr int kWaves = 3;
    static constexpr int kMaxMarkers = 12;

    SiegeWarfarePlay();
    ~SiegeWarfarePlay() override;

    void SetCharacterDropItem(int index, int dropType) override;
    void OnBattleEnd(bool heroSideWins, bool unitSideWins, bool vibrate) override;
    void OnClearStageReward(int kind) override;
    void ShowHeroExpGauges(int gold) override;
    void HideHeroExpGauges() override;
    void OnShowClearDungeonAnimation() override;
    const char* GetTypeName() const override { return "SiegeWarfarePlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void OnPlayModuleLoaded() override;

    void Reset();
    // The HP total of a wave's enemies when it started, for waves 0 to 2; other waves are ignored (0).
    void SetWaveHP(int wave, int hp);
    int GetWaveHP(int wave) const;
    // The points before the battle, the HP taken so far and the boss damage.
    int ComputeTotalPoints() const;
    // The result screen on the current scene: layout 384 with the points after and the gain.
    static void OpenResultScreen();

    int GetMaxPoints() const { return maxPoints; }
    float GetGaugeX() const { return gaugeX; }
    float GetGaugeWidth() const { return gaugeWidth; }
    float GetPointStepDuration() const { return pointStepDuration; }
    double GetPointAnimStart() const { return pointAnimStart; }
    double GetPointAnimDuration() const { return pointAnimDuration; }
    int GetPointAnimFrom() const { return pointAnimFrom; }
    int GetPointAnimTo() const { return pointAnimTo; }
    // The value the last Update showed.
    float GetShownPoints() const { return shownPoints; }
    // How many member markers the last Load placed.
    int GetMarkerCount() const { return markerCount; }

private:
    // The damage gauge's nodes, the point texts and the step time.
    void BindPointHud();
    // The profile picture and the hero icon riding on the gauge.
    void BindGaugeRiders();
    // The other members' markers along the gauge.
    void PlaceMemberMarkers();
    // The shown value moved towards the total at the real time.
    float AnimatePoints(int total, double now);
    void ShowPoints(float value);

    int maxPoints = kDefaultMaxPoints;
    Engine::PointerTo<UINode> damageGaugeIcon;
    Engine::PointerTo<UINode> damageGaugeProfile;
    Engine::PointerTo<UINode> myPointText;
    Engine::PointerTo<UINode> myPointTotalText;
    Engine::PointerTo<UINode> damageGauge;
    float gaugeX = 0;
    float gaugeWidth = 0;
    float pointStepDuration = 1.0f;
    double pointAnimStart = 0;
    double pointAnimDuration = 0;
    int pointAnimFrom = 0;
    int pointAnimTo = 0;
    int waveStartHP[kWaves] = {};
    float shownPoints = 0;
    int markerCount = 0;
};

} // namespace Game
