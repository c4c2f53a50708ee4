#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 10: the tutorial battle; the stage play without the stage layout, with the controls the step
// does not want hidden, its own pickups and clear screen, and the hand-over of the skill tooltip.
class TutorialPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 10;
    static const ClearScreen kClearScreen;

    TutorialPlay();
    ~TutorialPlay() override;

    void SetCharacterDropItem(int index, int dropKind) override;
    void OnClearStageReward(int kind) override;
    void ShowHeroExpGauges(int gold) override;
    void HideHeroExpGauges() override;
    void PlayCharacterVictoryPose(int index) override;
    // Always hides the gauge and forgets the wish, whatever is asked.
    void SetCharacterGaugeVisible(int index, bool visible) override;
    const char* GetTypeName() const override { return "TutorialPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void Update(double dt, double scaledDt, double realTotal, double gameTotal) override;
    void OnPlayModuleLoaded() override;
    void OnMouseInput(const GameMouseInput& input) override;

    void Reset();
};

} // namespace Game
