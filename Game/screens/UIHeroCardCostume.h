#pragma once

#include "Game/screens/UIHeroCard.h"

#include <cstdint>

namespace Game {

// The costume shop's card of one hero line (a hero template and its group's costumes), not of an owned hero:
// the titles, the icon and a badge when the line has a new or a limited costume. Display only: no touches,
// no hold-to-drag. Layout type name "Hero Card Costume".
class UIHeroCardCostume : public UIHeroCard {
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
    void Update(double dt, double time) override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    // Redraws from the stored template id and flags; the hero argument is ignored.
    void Refresh(GCHero* hero) override;
    void ClearCard() override;
    void FillLeaderAndTitles(GCHero* hero, const GPMDBHeroTemplateS* heroTemplate) override;
    // The one entry point: the line's template id; the badge comes from the first of its costumes (ascending
    // id) whose sale state is new (1) or limited (4, 5).
    void SetHeroTemplate(uint32_t heroTemplateId);

    int GetHeroTemplateId() const { return static_cast<int>(m_heroTemplateId); }
    bool HasNewCostume() const { return m_newCostume != 0; }
    bool HasLimitedCostume() const { return m_limitedCostume != 0; }

private:
    uint8_t m_newCostume = 0;
    uint8_t m_limitedCostume = 0;
    uint32_t m_heroTemplateId = 0;
};

} // namespace Game
