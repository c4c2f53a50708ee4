#pragma once

#include "engine/core/PointerTo.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>
#include <functional>
#include <vector>

class GCHero;

namespace Game {

class UICostumeShop;
class UINode;

// Orders the same-hero strip: grade, then level, then enchant level, each descending.
struct HeroCardCostumeScrollItemSortFunctor {
    bool operator()(const GCHero* a, const GCHero* b) const;
};

// The costume shop's strip of the player's heroes of the shop hero's line (same group id), strongest first,
// each card marking the normal decks that hold its hero. A tap picks the hero the shop dresses: the
// costume list is rebuilt and selects the costume that hero wears. Layout type name
// "Hero Card Same Costume ScrollView".
class UIHeroCardSameCostumeScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Same Costume ScrollView";
    // Screen pixels a press may travel, summed over both axes, and still select.
    static constexpr int32_t kTapMoveBudget = 20;

    UIHeroCardSameCostumeScrollView() = default;
    UIHeroCardSameCostumeScrollView(const UIHeroCardSameCostumeScrollView&) = default;
    UIHeroCardSameCostumeScrollView& operator=(const UIHeroCardSameCostumeScrollView&) = default;
    ~UIHeroCardSameCostumeScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void OnUINodeLoaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    void SetCostumeShop(const Engine::WeakPointerTo<UICostumeShop>& shop) { m_costumeShop = shop; }
    void BuildList();
    void ScrollToStart(int index, bool apply);
    void SelectItemByHeroUID(int64_t uid);
    // Selects item k when the predicate holds for it (its mark shown), else hides its mark.
    bool TrySelectItem(const std::function<bool()>& predicate, const Engine::PointerTo<UINode>& item, int k);
    // Has the scene's costume list select the costume the shop's selected hero wears.
    static void FocusWornCostume();
    void RefreshCards();
    // The selected hero; null with no selection or an index outside the list.
    GCHero* GetSelectedHero() const;
    int GetSelectedIndex() const { return m_selectedIndex; }
    const std::vector<GCHero*>& GetHeroes() const { return m_heroes; }

private:
    // The shop this strip serves: the one that registered, else the scene's costume shop.
    Engine::PointerTo<UICostumeShop> FindCostumeShop();
    void FillItem(const Engine::PointerTo<UINode>& item, GCHero* hero);

    std::vector<GCHero*> m_heroes;
    bool m_tapPending = false;
    int32_t m_selectedIndex = -1;
    int32_t m_tapMoveBudget = 0;
    Engine::WeakPointerTo<UICostumeShop> m_costumeShop;
};

} // namespace Game
