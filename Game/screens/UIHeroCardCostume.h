#pragma once

#include "engine/ui/UIView.h"

namespace Game {

// A costume card of the costume screens: the hero template whose costumes it shows (0 while none). Layout
// type name "Hero Card Costume".
class UIHeroCardCostume : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Costume";

    UIHeroCardCostume() = default;
    UIHeroCardCostume(const UIHeroCardCostume&) = default;
    UIHeroCardCostume& operator=(const UIHeroCardCostume&) = default;
    ~UIHeroCardCostume() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    void SetHero(int heroTemplateId) { m_heroTemplateId = heroTemplateId; }
    int GetHeroTemplateId() const { return m_heroTemplateId; }

private:
    int m_heroTemplateId = 0;
};

} // namespace Game
