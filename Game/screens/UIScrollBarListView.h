#pragma once

#include "Game/screens/ScrollBarFade.h"
#include "engine/core/Rectangle.h"
#include "engine/ui/UIScrollView.h"

#include <cstdint>
#include <vector>

namespace Game {

// The frame the game's vertical lists share on top of the scroll view: a scroll bar that shows while the
// list moves and fades after it stops, a thumb that follows the rows, rows at a fixed pitch, taps told
// from drags, one selected row with its selection frame, and rows built from the row layout a fixed
// number of cells wide. A list names its scroll bar, its cells and what a cell shows, and chooses how a
// tap is told (speed gate, movement budget), how the thumb measures the list and what a release does;
// everything else is here.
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
    static constexpr const char* kSelectionFrameName = "img_itemselection";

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
    // With apply: scrolls to the top and hides the bar at once (the two layouts showed it).
    void ScrollToTop(bool apply);
    // Thumb height = track height / rows (no rows count as one), never below kMinThumbHeight.
    void SizeThumb();
    // Builds ceil(count / columns) rows, plus up to spareRows more while entries are left (a row layout
    // that lacks a cell holds fewer), reusing the current row nodes in order and copying the row layout for
    // the rest; each existing cell takes the next entry or is hidden past the last.
    void BuildRows(int count, int spareRows = 0);
    // The thumb's place along the track: 0 with the first row on top, 1 with the last at the bottom.
    float GetScrollRatio();
    // Index (from 0, in list order) of the first row whose screen rectangle holds the point; -1 for none.
    int FindRowAt(float x, float y);
    // The row node of index i (from 0, in list order); null past the end.
    Engine::PointerTo<UINode> GetRow(int i);
    int GetRowCount() const { return static_cast<int>(m_items.count); }
    bool IsScrollBarVisible() const;

    int32_t columns = 0;
    bool tapArmed = false;
    int32_t tapBudget = 0;
    Engine::PointerTo<UINode> scrollBarNode;
    Engine::PointerTo<UINode> scrollThumbNode;
    float scrollBarTime = 0;
    bool scrollBarFading = false;
    // The thumb's rectangle as the layout placed it: the top of its travel and the travel's length.
    Engine::Rectangle<float, true> scrollThumbRect{};

    // Row selection
    // Hides the frame of the row selected so far (also when it is selected again), then keeps index,
    // clamped to the last row (-1 for an empty list); a negative index is kept as it is.
    void SelectIndex(int index);
    void SetSelectedIndex(int index) { SelectIndex(index); }
    int GetSelectedIndex() const { return selectedIndex; }
    // ResetScrollPosition when row 0 <= row < row count; nothing otherwise.
    void ResetScrollIfRowExists(int row, bool apply);
    // With apply: back to the start of the list and the bar hidden at once; row is not used.
    void ResetScrollPosition(int row, bool apply);
    // The end of every rebuild of the rows: the selection clamped and its rows laid out again (or back to
    // the top without one), then the thumb sized.
    void FinishRebuild();
    // Selection, tap and bar timer as after construction; the bar, thumb and saved rectangle stay.
    void ResetListState();
    // The first node of that name in the current scene's UI (of two open layouts, the later one).
    static Engine::PointerTo<UINode> FindInScene(const char* name);
    // Takes every row off the list node and empties the row list.
    void RemoveRows();
    // Adds a copy of the row layout as the last row; null (and nothing added) without a row layout.
    Engine::PointerTo<UINode> AppendRowCopy();
    // Adds the node as the last row.
    void AppendRow(const Engine::PointerTo<UINode>& row);
    int32_t selectedIndex = -1;

protected:
    // What each list fixes.
    virtual const char* GetScrollBarName() const = 0;
    virtual int GetClassColumns() const { return 0; }
    // Name of the cell of column c (from 0); null past the last column.
    virtual const char* GetCellName(int /*column*/) const { return nullptr; }
    // Fills one cell from entry k of the data BuildRows was given.
    virtual void FillCell(const Engine::PointerTo<UINode>& /*cell*/, int /*entry*/) {}
    virtual const char* GetThumbName() const { return kThumbName; }
    // A tap released at (x, y); returns what OnMouseInput answers (baseResult when the list has no tap).
    virtual bool OnListTap(float /*x*/, float /*y*/, bool baseResult) { return baseResult; }
    // The release that selects: the row under (x, y) (true), or none (-1, baseResult).
    bool SelectRowAt(float x, float y, bool baseResult);
    // A press arms a tap only while the list moves sideways slower than kTapMaxSpeedX.
    virtual bool HasTapSpeedGate() const { return true; }
    // Movement after the press spends the tap budget; without it only the press position decides.
    virtual bool HasTapBudget() const { return true; }
    // The thumb ratio measures the list with its drawn (scaled) rectangle instead of the unscaled one.
    virtual bool UsesScaledListRect() const { return false; }
    // Whether InitScrollBar fills the list (a list whose rows come from elsewhere says no).
    virtual bool RefreshesOnLoad() const { return true; }
    // Hides the bar and stops its timer.
    void HideScrollBar();
};

} // namespace Game
