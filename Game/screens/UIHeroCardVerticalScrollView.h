#pragma once

#include "Game/screens/ScrollBarFade.h"
#include "engine/core/PointerTo.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>

class GCHero;

namespace Game {

class UINode;

// The hero-card list of the deck screens: the player's heroes four cards a row, the deck panel beside it
// whose slots blink while a hero is being placed, the drag icon under the finger and a scroll bar that
// fades out after scrolling. Layout type name "Hero Card Vertical ScrollView". Two lists may be open at once
// (the deck screen's and one in a layout over it): the one loaded last hides the other and takes its offset,
// and hands it back when it closes.
class UIHeroCardVerticalScrollView : public UIScrollView {
public:
    static constexpr const char* kLayoutTypeName = "Hero Card Vertical ScrollView";
    static constexpr int kDeckSlotCount = 5;
    static constexpr int kCardsPerRow = 4;
    // Slot targets blink with this period, shown for its first half.
    static constexpr float kBlinkPeriod = 0.6f;
    static constexpr float kBlinkShownPart = 0.3f;
    // The scroll bar stays this long after a scroll and fades out over its last kScrollBarFadeTime.
    static constexpr float kScrollBarShowTime = ScrollBarFade::kShowTime;
    static constexpr float kScrollBarFadeTime = ScrollBarFade::kFadeTime;
    // Offsets this close to the top do not count as a scroll.
    static constexpr float kScrollBarMinOffset = 0.01f;
    static constexpr float kMinThumbHeight = 0.4f;

    UIHeroCardVerticalScrollView();
    UIHeroCardVerticalScrollView(const UIHeroCardVerticalScrollView&) = default;
    UIHeroCardVerticalScrollView& operator=(const UIHeroCardVerticalScrollView&) = default;
    ~UIHeroCardVerticalScrollView() override;

    const char* GetTypeName() const override;
    Engine::WeakPointerTo<UIView> GetWeakPointer() override;
    Engine::PointerTo<UIView> Copy() const override;
    Engine::PointerTo<UIView> CopyRaw() const override;
    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override;
    void UpdateContent() override;
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    bool OnKeyInput(const UIKeyInput& key) override;
    // Only the vertical offset counts; rows are placed from the measured first-row offset.
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;

    // The hero the player is about to place or has opened; null for none.
    virtual GCHero* GetSelectedHero() { return m_selectedHero; }
    // Rebuilds the rows and cards from the local user's hero list.
    virtual void FillList();

    void SetSelectedHero(GCHero* hero) { m_selectedHero = hero; }
    // The same, with the hero's place in the user's list kept for the detail screens.
    void SetSelectedHero(GCHero* hero, int index) {
        m_selectedHero = hero;
        selectedHeroIndex = index;
    }
    // Switches the blinking of the deck slots that may take the selected hero on or off.
    void UpdateReplaceableDeckSlots(bool on);
    // Redraws the deck icon of slot 1..5 of the current deck mode.
    void RefreshDeckSlotIcon(int slot);
    // The deck mode under which the hero detail was last opened from this list.
    void SetDetailDeckMode(uint32_t mode) { m_detailDeckMode = mode; }
    uint32_t GetDetailDeckMode() const { return m_detailDeckMode; }
    // Scrolls the row holding that list position to the top (only when `apply`).
    void ScrollToHeroIndex(int heroIndex, bool apply);
    // Whether the drag icon is shown: a hero is being dragged toward the deck.
    bool IsMoveIconVisible() const;
    // The element filter (only element heroes listed).
    bool IsElementFilter() const { return m_elementHeroesOnly; }
    void SetElementFilter(bool on) { m_elementHeroesOnly = on; }
    // The deck layout of the current deck mode and formation beside the list, its slot targets, the scroll
    // bar and the drag icon.
    void FindDeckLayoutNodes();
    // True for a null hero or one in none of the user's decks.
    static bool IsHeroInNoDeck(const GCHero* hero);
    // Fills one card node from the hero (shared with the enchant list, which marks decks on a node of its own
    // and leaves "team_all" alone).
    static void FillHeroCard(const Engine::PointerTo<UINode>& card, GCHero* hero, bool deckMark = true);

    bool IsMarkingSlots() const { return m_markingSlots; }
    bool IsSlotReplaceable(int slot) const {
        return slot >= 0 && slot < kDeckSlotCount && m_replaceableSlots[slot];
    }
    float GetBlinkTime() const { return m_blinkTime; }
    float GetScrollBarTime() const { return m_scrollBarTime; }
    bool IsScrollBarFading() const { return m_scrollBarFading; }
    const Engine::PointerTo<UINode>& GetScrollBar() const { return m_scrollBar; }
    const Engine::PointerTo<UINode>& GetScrollThumb() const { return m_scrollThumb; }
    const Engine::PointerTo<UINode>& GetMoveIcon() const { return m_moveIcon; }
    int GetCardsPerRow() const { return m_cardsPerRow; }
    float GetFirstRowOffset() const { return m_firstRowOffset; }
    float GetViewHeight() const { return m_viewHeight; }

    // Counted on each marking switch, for observation (the switch itself is IsMarkingSlots).
    int32_t replaceableUpdates = 0;
    int32_t selectedHeroIndex = 0;

    // For derived lists: their own cards per row, and the end of a fill (rows placed at the offset, the
    // thumb sized by the row count).
    void SetCardsPerRow(int count);
    void FinishFill(int rows);
    // The load's middle: the thumb's track read from the bar, the list filled from its top and the first
    // row's offset below the view kept.
    void ReadThumbAndFillFromTop(UINode* own);
    // The next row of a fill: the previous fill's row at `reuse` (advanced) when `takePrevious`, else a copy
    // of the row layout; added to the view and listed. Null without either.
    Engine::PointerTo<UINode> AppendFillRow(const ItemList& previous, int& reuse, UINode* own,
                                            bool takePrevious = true);

protected:
    // For a derived list that finds its own deck panel: the slot targets (a slot outside the deck is
    // ignored), the scroll bar and the move icon.
    void SetSlotTarget(int slot, const Engine::PointerTo<UINode>& target);
    void SetScrollBar(const Engine::PointerTo<UINode>& bar) { m_scrollBar = bar; }
    void SetMoveIcon(const Engine::PointerTo<UINode>& icon) { m_moveIcon = icon; }
    // Switches another list's marking off directly (its take-over).
    void ClearMarking();
    void StopScrollBar();

private:
    void ResetFields();
    // The scroll bar: restarted by a scroll, faded and hidden by the frames, its thumb following the offset.
    void RestartScrollBar();
    void UpdateScrollBar(double dt);
    void UpdateScrollThumb();
    // Row list entry n (0 first); null past the end.
    UINode* RowAt(int n) const;

    bool m_markingSlots = false;
    GCHero* m_selectedHero = nullptr;
    float m_blinkTime = 0.0f;
    Engine::PointerTo<UINode> m_slotTargets[kDeckSlotCount];
    bool m_replaceableSlots[kDeckSlotCount] = {true, true, true, true, true};
    Engine::PointerTo<UINode> m_scrollBar;
    Engine::PointerTo<UINode> m_scrollThumb;
    float m_scrollBarTime = 0.0f;
    bool m_scrollBarFading = false;
    float m_thumbRect[4] = {0, 0, 0, 0};
    int32_t m_cardsPerRow = kCardsPerRow;
    float m_firstRowOffset = 0.0f;
    float m_viewHeight = 0.0f;
    Engine::PointerTo<UINode> m_moveIcon;
    bool m_elementHeroesOnly = false;
    uint32_t m_detailDeckMode = 0;
};

} // namespace Game
