#pragma once

#include "engine/core/IndexTo.h"
#include "engine/core/Vector3.h"
#include "engine/scene/SceneCharacter.h"
#include "engine/ui/UIView.h"

#include <string>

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
    // How the loaded character stands: shown, turned by the rotation (radians) at the origin, scaled from its
    // base scale; and the effect played beside it.
    void SetCharacterPose(bool shown, float rotation, float scale) {
        m_characterShown = shown;
        m_characterRotation = rotation;
        m_characterScale = scale;
    }
    bool IsCharacterShown() const { return m_characterShown; }
    float GetCharacterRotation() const { return m_characterRotation; }
    float GetCharacterScale() const { return m_characterScale; }
    void AddCharacterEffect(const std::string& file, const Engine::Vector3<float>& at) {
        m_effectFile = file;
        m_effectPosition = at;
    }
    const std::string& GetCharacterEffect() const { return m_effectFile; }
    const Engine::Vector3<float>& GetCharacterEffectPosition() const { return m_effectPosition; }
    // Drops the loaded character and loads it again.
    void ResetCharacter() { ++m_characterResets; }
    int GetHeroId() const { return m_heroId; }
    int GetModelId() const { return m_modelId; }
    int GetModelValue() const { return m_modelValue; }
    int GetCharacterResetCount() const { return m_characterResets; }

    // The scene character of the loaded model; empty while none is loaded.
    Engine::IndexTo<SceneCharacter>& GetSceneCharacter();
    void SetSceneCharacter(const Engine::IndexTo<SceneCharacter>& character);

private:
    int m_heroId = 0;
    int m_modelId = 0;
    int m_modelValue = 0;
    int m_characterResets = 0;
    int m_costumeId = 0;
    bool m_characterShown = false;
    float m_characterRotation = 0;
    float m_characterScale = 1.0f;
    std::string m_effectFile;
    Engine::Vector3<float> m_effectPosition{0, 0, 0};
    int m_victoryAnimation = 0;
    Engine::IndexTo<SceneCharacter> m_sceneCharacter;
};

// The portrait of the hero information and result screens: the card portrait, whose victory animation
// those screens set.
using UIHeroInfoPortrait = UIHeroCardPortrait;

} // namespace Game
