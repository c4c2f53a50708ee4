#pragma once

#include "engine/ui/UIView.h"

namespace Game {

// A hero's 3D portrait on a card; it keeps the hero, the model and the third value it was given.
class UIHeroCardPortrait : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Portrait";

    UIHeroCardPortrait() = default;
    UIHeroCardPortrait(const UIHeroCardPortrait&) = default;
    UIHeroCardPortrait& operator=(const UIHeroCardPortrait&) = default;
    ~UIHeroCardPortrait() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    void SetHeroModel(int heroId, int modelId, int value);
    // The same with the costume the hero wears.
    void SetHeroModel(int heroId, int modelId, int costumeId, int value) {
        SetHeroModel(heroId, modelId, value);
        m_costumeId = costumeId;
    }
    int GetCostumeId() const { return m_costumeId; }
    // The animation the portrait's hero plays once loaded (9 idle, 109 victory).
    void SetVictoryAnimation(int animation) { m_victoryAnimation = animation; }
    int GetVictoryAnimation() const { return m_victoryAnimation; }
    // Drops the loaded character and loads it again.
    void ResetCharacter() { ++m_characterResets; }
    int GetHeroId() const { return m_heroId; }
    int GetModelId() const { return m_modelId; }
    int GetModelValue() const { return m_modelValue; }
    int GetCharacterResetCount() const { return m_characterResets; }

private:
    int m_heroId = 0;
    int m_modelId = 0;
    int m_modelValue = 0;
    int m_characterResets = 0;
    int m_costumeId = 0;
    int m_victoryAnimation = 0;
};

// The portrait of the hero information and result screens: the card portrait, whose victory animation
// those screens set.
using UIHeroInfoPortrait = UIHeroCardPortrait;

} // namespace Game
