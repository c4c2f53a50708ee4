#pragma once

#include "Game/screens/HeroInfoPortraitBody.h"
#include "Game/screens/UIHeroCardPortrait.h"

namespace Game {

// The 3D hero of the hero information screens. "hero_01".."hero_03" are hero-slot portraits (the
// "Info2Portrait" keys, no victory, a tap on the body opens the hero information popup); every other node
// name is a detail portrait (the "InfoPortrait" keys, turned by dragging, the victory animation after each
// load). Layout type name "Hero Info Portrait".
class UIHeroInfoPortrait : public UIHeroCardPortrait {
public:
    static constexpr const char* kLayoutTypeName = "Hero Info Portrait";

    UIHeroInfoPortrait() = default;
    UIHeroInfoPortrait(const UIHeroInfoPortrait&) = default;
    UIHeroInfoPortrait& operator=(const UIHeroInfoPortrait&) = default;
    ~UIHeroInfoPortrait() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    void LoadCharacter() override;

    // The victory played after the next load: 109 the victory animation, 0 none.
    void SetVictoryAnimation(int animationNumber) { m_info.victoryAnimationNumber = animationNumber; }
    int GetVictoryAnimation() const { return m_info.victoryAnimationNumber; }
    const HeroInfoPortraitBody& GetInfo() const { return m_info; }

private:
    HeroInfoPortraitBody m_info;
};

} // namespace Game
