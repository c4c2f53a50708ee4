#pragma once

#include "engine/ui/UIView.h"

#include <cstdint>

class GCHero;

namespace Game {

// The costume shop screen: the hero chosen in its same-hero list and the hero shown in the selected
// costume. When its layout loads it registers itself with the costume strip "scr_costume_list" beside it.
// Layout type name "Costume Shop".
class UICostumeShop : public UIView {
public:
    static constexpr const char* kLayoutTypeName = "Costume Shop";

    UICostumeShop() = default;
    UICostumeShop(const UICostumeShop&) = default;
    UICostumeShop& operator=(const UICostumeShop&) = default;
    ~UICostumeShop() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;

    // The hero selected in the same-hero list; null when none (or no longer in the pool).
    GCHero* GetSelectedHero();
    void SetSelectedHero(const GCHero* hero);
    // Shows the selected hero in the costume the strip has selected.
    void UpdateHeroDetail();
    // The costume the hero detail last showed (-1 before any) and how often it was updated.
    int GetShownCostumeID() const { return m_shownCostumeId; }
    int GetHeroDetailUpdateCount() const { return m_heroDetailUpdates; }

    // The "costume_hero_detail" portrait shows the selected hero (the shop's hero without one) in the
    // costume.
    void ShowHeroInDetailPortrait(int costumeId);

private:
    uint64_t m_selectedHeroUID = 0;
    int m_shownCostumeId = -1;
    int m_heroDetailUpdates = 0;
};

} // namespace Game
