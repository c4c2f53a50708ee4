#pragma once

#include "Game/screens/UIHeroCard.h"

namespace Game {

// The card of the same-costume hero list: driven by its list alone. It never asks for content (its type
// name is not the plain card's) and has no long-press selection (its frame update does nothing).
class UIHeroCardSameCostume : public UIHeroCard {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Same Costume";

    UIHeroCardSameCostume() = default;
    UIHeroCardSameCostume(const UIHeroCardSameCostume&) = default;
    UIHeroCardSameCostume& operator=(const UIHeroCardSameCostume&) = default;
    ~UIHeroCardSameCostume() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Update(double dt, double time) override;
};

} // namespace Game
