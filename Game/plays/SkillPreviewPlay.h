#pragma once

#include "Game/plays/BaseBattlePlay.h"

namespace Game {

// Play type 14: one of the user's heroes fights a dummy so its skills can be watched.
class SkillPreviewPlay : public BaseBattlePlay {
public:
    static constexpr PlayType kType = 14;

    SkillPreviewPlay();
    ~SkillPreviewPlay() override;

    const char* GetTypeName() const override { return "SkillPreviewPlay"; }
    void Load(int width, int height) override;
    void Finalize() override;
    void OnPlayModuleLoaded() override;
    void Unload() override;

    void Reset();
};

} // namespace Game
