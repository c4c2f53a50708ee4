#pragma once

#include "Game/screens/UIHeroCardPortrait.h"

namespace Game {

// The card portrait of the enchant screens, framed with the "EnchantPortrait" keys of the model
// configuration (each with its own default, never the card portrait's value). Layout type name
// "Hero Enchant Portrait".
class UIHeroEnchantPortrait : public UIHeroCardPortrait {
public:
    static constexpr const char* kLayoutTypeName = "Hero Enchant Portrait";

    UIHeroEnchantPortrait() = default;
    UIHeroEnchantPortrait(const UIHeroEnchantPortrait&) = default;
    UIHeroEnchantPortrait& operator=(const UIHeroEnchantPortrait&) = default;
    ~UIHeroEnchantPortrait() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
    void LoadCharacter() override;
};

} // namespace Game
