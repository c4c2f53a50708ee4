#pragma once

#include "engine/core/WeakPointerTo.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>

namespace Game {

class UICostumeShop;

// The costume shop's horizontal strip: a card for the hero line's basic look, then one per costume of the
// line; it keeps the selected card, tells the shop of a new selection and writes the selected costume's
// bonuses into the panel beside it. Layout type name "Costume ScrollView".
class UICostumeScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Costume ScrollView";
    // The drag a touch may make, in pixels, and still count as a tap.
    static constexpr int32_t kTapMovementBudget = 20;

    UICostumeScrollView() = default;
    UICostumeScrollView(const UICostumeScrollView&) = default;
    UICostumeScrollView& operator=(const UICostumeScrollView&) = default;
    ~UICostumeScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void OnUINodeLoaded() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;

    void SetCostumeShop(const Engine::WeakPointerTo<UICostumeShop>& shop) { m_costumeShop = shop; }
    // Rebuilds every row for the game manager's costume-shop hero.
    void BuildCards();
    // Refills the existing cards; rows, order and selection stay.
    void RefreshCards();
    // Writes the costume's four bonuses into the stats panel ("+0" for an id without a template).
    void ShowCostumeStats(uint32_t costumeId);
    // Selects the card of the costume the shop's selected hero wears (the first card without a hero).
    void SelectWornCostume();
    // Makes the row (clamped to the last) the selection and tells the shop; -1 clears the selection.
    void SelectCard(int index);
    // The selected costume id; -1 for none.
    int GetSelectedCostumeID() const { return m_selectedCostumeID; }
    // Sets the selected costume id without touching the rows.
    void SetSelectedCostumeID(int id) { m_selectedCostumeID = id; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    void ScrollToStart();

private:
    Engine::WeakPointerTo<UICostumeShop> m_costumeShop;
    bool m_tapArmed = false;
    int32_t m_tapBudget = 0;
    int32_t m_selectedIndex = -1;
    int32_t m_selectedCostumeID = -1;
};

// The strip's order: 1 for an owned costume, else 2 for a costume whose sale ended (state 2 or 3), else 1.
int GetCostumeSortRank(uint32_t costumeId);
// Rank of a greater than rank of b: the list sort puts the unowned ended costumes first.
bool CompareCostumeSortRank(uint32_t a, uint32_t b);

} // namespace Game
