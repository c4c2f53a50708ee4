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
    // The same, dressed in the costume (0: none).
    void SetHeroModel(int heroId, int modelId, int costumeId, int value);
    int GetCostumeId() const { return m_costumeId; }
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
    int m_costumeId = 0;
    int m_characterResets = 0;
};

} // namespace Game
