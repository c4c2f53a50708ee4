#pragma once

#include "engine/ui/UIScrollView.h"

#include <cstdint>

class GCHero;

namespace Game {

// The hero-card list: the player's heroes as cards, with the deck slots they sit in. Layout type name "Hero
// Card Vertical ScrollView"; its content arrives with its screen.
class UIHeroCardVerticalScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Vertical ScrollView";

    UIHeroCardVerticalScrollView() = default;
    UIHeroCardVerticalScrollView(const UIHeroCardVerticalScrollView&) = default;
    UIHeroCardVerticalScrollView& operator=(const UIHeroCardVerticalScrollView&) = default;
    ~UIHeroCardVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;

    // The hero shown as selected, and its list index, set together when a hero detail opens.
    virtual GCHero* GetSelectedHero() { return m_selectedHero; }
    void SetSelectedHero(GCHero* hero, int index) {
        m_selectedHero = hero;
        selectedHeroIndex = index;
    }
    // Refreshes the deck icon of slot 1..5 on screen.
    virtual void RefreshDeckSlot(int slot);
    // Marks the deck slots the selected hero may replace (for the mode given); counted so the screen that
    // draws the marks finds them asked for.
    void UpdateReplaceableDeckSlots(int mode) {
        ++replaceableUpdates;
        replaceableMode = mode;
    }
    int32_t replaceableUpdates = 0;
    int32_t replaceableMode = 0;

    int32_t selectedHeroIndex = 0;

    // How the hero detail opened from the list shows the selected hero (0 tutorial, 1 and 2 the deck icons).
    void SetDetailMode(int mode) { m_detailMode = mode; }
    int GetDetailMode() const { return m_detailMode; }
    // The element filter (only element heroes shown), and scrolling the row of an item into view.
    bool IsElementFilter() const { return elementFilter; }
    void SetElementFilter(bool on) { elementFilter = on; }
    void ScrollToItem(int index, bool immediate);
    bool elementFilter = false;

    // Whether the hero-move icon ("herodeck_move_icon" of the current scene's UI) is shown: a hero is
    // being dragged toward the deck.
    bool IsMovingHero() const;

    // Whether the list marks the deck slots its selected hero may take.
    bool IsMarkingDeckSlots() const { return replaceableMode != 0; }

private:
    int32_t m_detailMode = 0;
    GCHero* m_selectedHero = nullptr;
};

} // namespace Game
