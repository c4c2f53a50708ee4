#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 16: the day-of-week dungeon; the stage play with the day area title, its own music and clear
// screen, and a wave reward that only refreshes the experience gauges.
class WeekDungeonPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 16;
    static const ClearScreen kClearScreen;

    WeekDungeonPlay();
    ~WeekDungeonPlay() override;

    void SetCharacterDropItem(int index, int dropKind) override;
    void OnClearStageReward(int kind) override;
    void ShowHeroExpGauges(int gold) override;
    void HideHeroExpGauges() override;
    void PlayCharacterVictoryPose(int index) override;
    const char* GetTypeName() const override { return "WeekDungeonPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void OnPlayModuleLoaded() override;

    void Reset();

private:
    void WriteDayAreaTitle();
};

} // namespace Game
