#pragma once

#include "Game/screens/UIHeroPortraitView.h"

namespace Game {

// The costume screens' card portrait: the hero card portrait's body under its own type name. No layout
// type name builds it; it is the base of the costume hero info portrait.
class UICostumeHeroCardPortrait : public UIHeroPortraitView {
public:
    UICostumeHeroCardPortrait() = default;
    UICostumeHeroCardPortrait(const UICostumeHeroCardPortrait&) = default;
    UICostumeHeroCardPortrait& operator=(const UICostumeHeroCardPortrait&) = default;
    ~UICostumeHeroCardPortrait() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    void UpdateContent() override;
};

} // namespace Game
