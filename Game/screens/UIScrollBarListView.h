#pragma once

#include "Game/screens/ScrollBarFade.h"
#include "engine/core/Rectangle.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>

namespace Game {

// The frame the game's vertical lists share on top of the scroll view: a scroll bar that shows while the
// list moves and fades after it stops, a thumb that follows the rows, rows at a fixed pitch, taps told
// from drags, and rows built from the row layout a fixed number of cells wide. A list names its scroll
// bar, its cells and what a cell shows; everything else is here.
class UIScrollBarListView : public UIScrollView {
public:
    // The bar stays up this long after the last move and fades over the last kScrollBarFadeTime.
    static constexpr float kScrollBarShowTime = ScrollBarFade::kShowTime;
    static constexpr float kScrollBarFadeTime = ScrollBarFade::kFadeTime;
    static constexpr float kMinThumbHeight = 0.4f;
    // Screen pixels a press may travel, summed over both axes, and still be a tap.
    static constexpr int32_t kTapBudget = 20;
    // A press while the list still moves sideways this fast or faster is no tap.
    static constexpr float kTapMaxSpeedX = 1.0f;
    static constexpr const char* kThumbName = "hide_scroll_bar";

    UIScrollBarListView() = default;
    UIScrollBarListView(const UIScrollBarListView&) = default;
    UIScrollBarListView& operator=(const UIScrollBarListView&) = default;
    ~UIScrollBarListView() override;

    void Reset() override;
    void Update(double dt, double time) override;
    void OnUINodeLoaded() override;
    void OnUINodeUnloaded() override {}
    void UpdateContent() override { Refresh(false); }
    bool OnMouseInput(const GameMouseInput& input, bool childHandled) override;
    // Only the vertical part counts: it shows the bar for kScrollBarShowTime and lays the rows out from y.
    void SetScrollOffset(bool hasX, bool hasY, float x, float y) override;

    // Finds the bar and thumb, fills the list with a reset (unless the list fills itself later) and
    // hides the bar.
    void InitScrollBar();
    // Rebuilds the rows from the list's data; with reset it also scrolls to the top and sizes the thumb.
    virtual void Refresh(bool reset);

    // The bar of the class's name in the current scene's UI (of two open layouts, the later one), its
    // thumb and the thumb's rectangle as the track. Without a bar the thumb and track stay as they were.
    void FindScrollBar();
    // Scrolls so that the first row is at the top, then sizes the thumb.
    void ScrollToTop();
    // Thumb height = track height / rows (no rows count as one), never below kMinThumbHeight.
    void SizeThumb();
    // Builds ceil(count / columns) rows, reusing the current row nodes in order and copying the row
    // layout for the rest; each existing cell takes the next entry or is hidden past the last.
    void BuildRows(int count);
    // The thumb's place along the track: 0 with the first row on top, 1 with the last at the bottom.
    float GetScrollRatio();
    // Index (from 0, in list order) of the first row whose screen rectangle holds the point; -1 for none.
    int FindRowAt(float x, float y);
    // The row node of index i (from 0, in list order); null past the end.
    Engine::PointerTo<UINode> GetRow(int i);
    int GetRowCount() const { return m_items.count; }
    bool IsScrollBarVisible() const;

    int32_t columns = 0;
    bool tapArmed = false;
    int32_t tapBudget = 0;
    Engine::PointerTo<UINode> scrollBar;
    Engine::PointerTo<UINode> thumb;
    float fadeTimer = 0;
    bool fading = false;
    Engine::Rectangle<float, true> track{};

protected:
    // What each list fixes.
    virtual const char* GetScrollBarName() const = 0;
    virtual int GetClassColumns() const { return 0; }
    // Name of the cell of column c (from 0); null past the last column.
    virtual const char* GetCellName(int /*column*/) const { return nullptr; }
    // Fills one cell from entry k of the data BuildRows was given.
    virtual void FillCell(const Engine::PointerTo<UINode>& /*cell*/, int /*entry*/) {}
    // A tap released at (x, y); returns what OnMouseInput answers (baseResult when the list has no tap).
    virtual bool OnListTap(float /*x*/, float /*y*/, bool baseResult) { return baseResult; }
    // The thumb ratio measures the list with its drawn (scaled) rectangle instead of the unscaled one.
    virtual bool UsesScaledListRect() const { return false; }
    // Whether InitScrollBar fills the list (a list whose rows come from elsewhere says no).
    virtual bool RefreshesOnLoad() const { return true; }
    // Hides the bar and stops its timer.
    void HideScrollBar();
};

} // namespace Game
