#pragma once

#include "Game/screens/UIHeroPortraitView.h"
#include "engine/core/Vector3.h"

#include <string>

namespace Game {

// A hero's animated 3D model inside a hero card or any hero panel of a layout, posed with the "Portrait"
// keys of its model configuration. Layout type name "Hero Card Portrait".
class UIHeroCardPortrait : public UIHeroPortraitView {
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
    void OnUINodeLoaded() override;
    void UpdateContent() override;

    // The world map's markers: the shown model made visible or not, turned by `rotation` (radians), placed
    // plainly at the origin and scaled by `scale` over its configured scale; and an effect looping beside it.
    void SetCharacterPose(bool shown, float rotation, float scale);
    bool IsCharacterShown() const { return m_characterShown; }
    float GetCharacterRotation() const { return m_characterRotation; }
    float GetCharacterScale() const { return m_characterScale; }
    void AddCharacterEffect(const std::string& file, const Engine::Vector3<float>& at);
    const std::string& GetCharacterEffect() const { return m_effectFile; }
    const Engine::Vector3<float>& GetCharacterEffectPosition() const { return m_effectPosition; }

private:
    bool m_characterShown = false;
    float m_characterRotation = 0;
    float m_characterScale = 1.0f;
    std::string m_effectFile;
    Engine::Vector3<float> m_effectPosition{0, 0, 0};
};

} // namespace Game
