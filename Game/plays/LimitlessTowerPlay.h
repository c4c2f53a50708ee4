#pragma once

#include "Game/plays/BaseBattlePlay.h"

#include <cstdint>

namespace Game {

// Play type 8: a limitless tower floor (or a secret dungeon of the tower) fought in waves: the floor
// badge, the tower's own hold on the stage bar with a banner per wave, the numbered floor-start effect,
// the tower music, its clear screen and the clear camera work.
class LimitlessTowerPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 8;
    // The tower's clear-screen reward kinds: 0 gold, 1 ruby, 2 first chest, 3 second chest, 4 first card,
    // 5 second card; any other kind unblocks no timer.
    static const ClearScreen kClearScreen;

    LimitlessTowerPlay();
    ~LimitlessTowerPlay() override;

    void SetCharacterDropItem(int index, int dropType) override;
    void OnBattleEnd(bool heroSideWins, bool unitSideWins, bool vibrate) override;
    void OnClearStageReward(int kind) override;
    void ShowHeroExpGauges(int gold) override;
    void HideHeroExpGauges() override;
    void OnShowClearDungeonAnimation() override;
    const char* GetTypeName() const override { return "LimitlessTowerPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void OnPlayModuleLoaded() override;

    void Reset();

    // The floor being played: the local user's tower record (10000 before any clear) minus 9999.
    static int GetFloorNumber();
    // Queues the clear camera work on the game manager's task queue: 2.0 s later, while the play that is
    // current now is still current, the camera glides to x 0, depth -7 over 2.5 s. The siege shares it.
    static void QueueClearCameraWork();
    // The battle end shared with the siege: the base's, then the effect state saved when the units win.
    static void EndBattleSavingEffectState(BaseBattlePlay& play, bool heroSideWins, bool unitSideWins,
                                           bool vibrate);

    bool IsLastWaveReached() const { return lastWaveReached != 0; }
    const Engine::PointerTo<UINode>& GetTowerBarKnight() const { return towerBarKnight; }
    const Engine::PointerTo<UINode>& GetTowerBarGauge() const { return towerBarGauge; }

private:
    // The floor badge, the stage bar and the first floor's hidden buttons in the current scene's UI.
    void ShowFloorHud(int floor);
    // Layout 389 with the floor-start effect of the battle kind.
    static void PlayFloorStartEffect(int floor);
    // The tower's gauge towards the share of the waves up to the current one.
    void AnimateTowerGauge();

    uint8_t lastWaveReached = 0;
    Engine::PointerTo<UINode> towerBarKnight;
    Engine::PointerTo<UINode> towerBarGauge;
};

} // namespace Game
