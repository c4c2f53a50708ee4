#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 7: the story stage battle with its stage title, drops and clear-reward screen.
class BattlefieldPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 7;
    static const ClearScreen kClearScreen;

    BattlefieldPlay();
    ~BattlefieldPlay() override;

    void SetCharacterDropItem(int index, int dropKind) override;
    void OnClearStageReward(int kind) override;
    void ShowHeroExpGauges(int gold) override;
    void HideHeroExpGauges() override;
    void PlayCharacterVictoryPose(int index) override;
    const char* GetTypeName() const override { return "BattlefieldPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void OnPlayModuleLoaded() override;

    void Reset();
};

} // namespace Game
