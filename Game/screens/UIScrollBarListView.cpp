/*
 * Lays out, scrolls and taps a vertical list whose rows are held twice, as children of the owner
 * node and in m_items, which gives their order. Vertical moves go through SetScrollOffset, which
 * shows the bar and places the rows; Update then fades the bar and moves the thumb to match the
 * offset. The thumb's size and place are both derived from the rectangle FindScrollBar saved, so
 * that call must come first. After rows are added or removed they need a new layout and a new
 * thumb size, which FinishRebuild does.
 */
#include "Game/screens/UIScrollBarListView.h"

#include "Game/screens/ScrollBarFade.h"

#include "Game/manager/GameManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Game {

UIScrollBarListView::~UIScrollBarListView() = default;

void UIScrollBarListView::Reset() {
    // The count comes from the derived class. With the default of 0, BuildRows makes one row per
    // entry and fills no cells.
    columns = GetClassColumns();
    UIScrollView::Reset();
}

bool UIScrollBarListView::IsScrollBarVisible() const {
    const UINode* bar = scrollBarNode.Get();
    return bar != nullptr && !bar->HasFlag(UINode::kFlagHidden);
}

void UIScrollBarListView::HideScrollBar() {
    ScrollBarFade::Hide(scrollBarNode.Get(), scrollBarTime);
}

void UIScrollBarListView::OnUINodeLoaded() {
    UIScrollView::OnUINodeLoaded();
    InitScrollBar();
}

Engine::PointerTo<UINode> UIScrollBarListView::FindInScene(const char* name) {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    return root != nullptr ? root->FindNode(name, true) : Engine::PointerTo<UINode>();
}

void UIScrollBarListView::RemoveRows() {
    if (UINode* node = GetOwner().Get()) {
        // Keeps the list node alive while its children are taken off.
        Engine::PointerTo<UINode> hold(GetOwner());
        node->RemoveAllChildren();
    }
    // Swapping empties m_items at once; the old entries are let go when the local list ends.
    ItemList gone;
    gone.Swap(m_items);
}

Engine::PointerTo<UINode> UIScrollBarListView::AppendRowCopy() {
    UINode* node = GetOwner().Get();
    const UIFileReference* layout = m_itemTemplate.Get();
    if (node == nullptr || layout == nullptr || !layout->GetRootNode()) {
        return {};
    }
    Engine::PointerTo<UINode> row = layout->GetRootNode().Copy();
    AppendRow(row);
    // The caller gets the very node that was added, so it can still fill it. Its place in the list
    // is set by the next SetScrollOffset.
    return row;
}

void UIScrollBarListView::AppendRow(const Engine::PointerTo<UINode>& row) {
    UINode* node = GetOwner().Get();
    if (node == nullptr || !row) {
        return;
    }
    const int childIndex = node->AddChild(row, true);
    m_items.InsertTail(Engine::IndexTo<UINode>(row, childIndex));
}

void UIScrollBarListView::FindScrollBar() {
    const Engine::PointerTo<Scene>& scene = GameManager::GetInstance().GetScene();
    UINode* root = scene ? scene->GetUIRoot().Get() : nullptr;
    if (root == nullptr) {
        return;
    }
    scrollBarNode = root->FindNode(GetScrollBarName(), true);
    UINode* bar = scrollBarNode.Get();
    if (bar == nullptr) {
        return;
    }
    scrollThumbNode = bar->FindNode(GetThumbName(), true);
    // Cleared first, so a bar without a thumb leaves an empty track instead of the one from an
    // earlier layout.
    scrollThumbRect = Engine::Rectangle<float, true>{};
    if (UINode* t = scrollThumbNode.Get()) {
        // This must read the thumb as the layout placed it. After SizeThumb the same node holds
        // the shortened height, which would then be taken for the track.
        scrollThumbRect = t->GetRect();
    }
}

void UIScrollBarListView::InitScrollBar() {
    // The order matters: Refresh may size the thumb against the track found here, and its
    // scrolling shows the bar, so the hiding comes last.
    FindScrollBar();
    if (RefreshesOnLoad()) {
        Refresh(true);
    }
    HideScrollBar();
}

void UIScrollBarListView::Refresh(bool reset) {
    if (reset) {
        ScrollToTop();
    }
}

void UIScrollBarListView::ScrollToTop() {
    SetScrollOffset(false, true, 0, 0);
    // ClampScrollY gives a correction to the current offset. From offset 0 the correction is
    // itself the new offset, while FinishRebuild has to add it to the one it keeps.
    const float clamp = ClampScrollY();
    SetScrollOffset(false, true, 0, clamp);
    SizeThumb();
}

void UIScrollBarListView::SizeThumb() {
    UINode* t = scrollThumbNode.Get();
    if (t == nullptr) {
        return;
    }
    const float rows = static_cast<float>(std::max<int>(m_items.count, 1));
    Engine::Rectangle<float, true> rect = t->GetRect();
    // Starting from the saved track and not from the current thumb keeps repeated calls from
    // shrinking it further. A track of height 6 gives 1.5 for 4 rows; 20 rows would give 0.3,
    // which is raised to 0.4.
    rect.x = scrollThumbRect.x;
    rect.y = scrollThumbRect.y;
    rect.width = scrollThumbRect.width;
    rect.height = std::max(scrollThumbRect.height / rows, kMinThumbHeight);
    t->SetRect(rect);
}

void UIScrollBarListView::SetScrollOffset(bool /*hasX*/, bool hasY, float /*x*/, float y) {
    // A purely horizontal change neither shows the bar nor touches the rows.
    if (!hasY) {
        return;
    }
    ScrollBarFade::Show(scrollBarNode.Get(), scrollBarTime, scrollBarFading);
    m_scrollOffsetY = y;
    int i = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        UINode* row = m_items.Item(index).Get();
        if (row == nullptr) {
            continue;
        }
        Engine::Rectangle<float, true> rect = row->GetRect();
        // With y 5, a pitch of 2 and rows 1 high, the rows get 5.5, 3.5 and 1.5. The index also
        // counts a null row, which therefore leaves a gap instead of pulling later rows up.
        rect.y = y - static_cast<float>(i) * m_itemHeight + rect.height / 2;
        row->SetRect(rect);
    }
}

float UIScrollBarListView::GetScrollRatio() {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return 0;
    }
    const float h =
        UsesScaledListRect() ? node->GetScreenRect().height : node->GetScreenRectUnscaled().height;
    const float rows = static_cast<float>(std::max<int>(m_items.count, 1));
    const float span = rows * m_itemHeight - h;
    // Rows that exactly fill the list give the ratio no value: the thumb stays on top. Rows shorter than
    // the list divide by the negative span like any other, so an over-pull still moves the thumb.
    if (span == 0) {
        return 0;
    }
    // With a list height of 6, a pitch of 2 and 5 rows the span is 4. Offset 2 puts the first row
    // on top and gives (2 - 3 + 1) / 4 = 0; offset 6 gives 1. Pulling past either end is cut off
    // by the clamp.
    const float ratio = (m_scrollOffsetY - h / 2 + m_itemHeight / 2) / span;
    return std::clamp(ratio, 0.0f, 1.0f);
}

void UIScrollBarListView::Update(double dt, double time) {
    UIScrollView::Update(dt, time);
    ScrollBarFade::Step(scrollBarNode.Get(), scrollBarTime, scrollBarFading, dt);
    UINode* t = scrollThumbNode.Get();
    if (!IsScrollBarVisible() || t == nullptr) {
        return;
    }
    const float ratio = GetScrollRatio();
    Engine::Rectangle<float, true> rect = t->GetRect();
    // The thumb travels the track's height less its own. On a track at y 3 and 6 high, a thumb of
    // 1.5 goes from 3 at ratio 0 to -1.5 at ratio 1, where its lower edge meets the track's.
    rect.y = scrollThumbRect.y - ratio * (scrollThumbRect.height - rect.height);
    t->SetRect(rect);
}

bool UIScrollBarListView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return false;
    }
    // Holds the owner through the base's handling and the tap handler, either of which may run
    // code that drops it.
    Engine::PointerTo<UINode> hold(GetOwner());
    // The speed is read before the base's press handling stops the list.
    if (input.began != 0 && input.button == 0 &&
        (!HasTapSpeedGate() || std::fabs(m_velocityX) < kTapMaxSpeedX) &&
        node->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        tapArmed = true;
        tapBudget = kTapBudget;
    }
    const bool result = UIScrollView::OnMouseInput(input, childHandled);
    if (input.moved != 0 && HasTapBudget()) {
        // The budget is spent over the whole press: moves of 13 and 7 leave 0 and still count as a
        // tap, one more pixel disarms it until the next accepted press.
        tapBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (tapBudget < 0) {
            tapArmed = false;
        }
    }
    if (tapArmed && input.ended != 0 && input.button == 0) {
        // Disarmed before the handler runs, so one release makes at most one tap.
        tapArmed = false;
        return OnListTap(input.screenX, input.screenY, result);
    }
    return result;
}

bool UIScrollBarListView::SelectRowAt(float x, float y, bool baseResult) {
    // A miss passes -1 on to SelectIndex, so a release outside the rows clears the selection.
    const int row = FindRowAt(x, y);
    SelectIndex(row);
    return row >= 0 ? true : baseResult;
}

void UIScrollBarListView::SelectIndex(int index) {
    if (selectedIndex != -1) {
        // After a rebuild with fewer rows the old index may lie past the end; GetRow then returns
        // null and no frame is touched.
        if (Engine::PointerTo<UINode> row = GetRow(selectedIndex)) {
            if (Engine::PointerTo<UINode> frame = row->FindNode(kSelectionFrameName, true)) {
                frame->SetFlag(UINode::kFlagHidden, true);
            }
        }
    }
    const int rows = GetRowCount();
    selectedIndex = index >= rows ? rows - 1 : index;
}

void UIScrollBarListView::ResetScrollIfRowExists(int row, bool apply) {
    if (row >= 0 && row < GetRowCount()) {
        ResetScrollPosition(row, apply);
    }
}

void UIScrollBarListView::ResetScrollPosition(int /*row*/, bool apply) {
    ScrollToTop(apply);
}

void UIScrollBarListView::ScrollToTop(bool apply) {
    if (!apply) {
        return;
    }
    SetScrollOffset(false, true, 0, 0);
    const float clamp = ClampScrollY();
    SetScrollOffset(false, true, 0, clamp);
    // Has to follow the two offset calls, since each of them shows the bar again.
    HideScrollBar();
}

void UIScrollBarListView::FinishRebuild() {
    if (selectedIndex != -1) {
        // Selecting the same index again clamps it to the new row count: index 7 with 3 rows left
        // becomes 2. The scroll offset is kept and then corrected, as the list may have become
        // shorter.
        SelectIndex(selectedIndex);
        SetScrollOffset(false, true, 0, m_scrollOffsetY);
        const float clamp = ClampScrollY();
        SetScrollOffset(false, true, 0, m_scrollOffsetY + clamp);
    } else {
        ResetScrollIfRowExists(0, true);
    }
    SizeThumb();
}

void UIScrollBarListView::ResetListState() {
    selectedIndex = -1;
    tapArmed = false;
    tapBudget = 0;
    scrollBarTime = 0;
    scrollBarFading = false;
}

Engine::PointerTo<UINode> UIScrollBarListView::GetRow(int i) {
    int k = 0;
    // List index 0 marks the end, so i is a position counted along the links, not an index into
    // m_items. A negative i matches nothing and gives null.
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++k) {
        if (k == i) {
            return m_items.Item(index);
        }
    }
    return {};
}

int UIScrollBarListView::FindRowAt(float x, float y) {
    int i = 0;
    for (int index = m_items.head; index != 0; index = m_items.Next(index), ++i) {
        UINode* row = m_items.Item(index).Get();
        // Null rows are skipped but still counted, which keeps the result usable with GetRow.
        if (row != nullptr && row->GetScreenRect().IsIntersect(x, y)) {
            return i;
        }
    }
    return -1;
}

void UIScrollBarListView::BuildRows(int count, int spareRows) {
    UINode* node = GetOwner().Get();
    if (node == nullptr) {
        return;
    }
    Engine::PointerTo<UINode> hold(GetOwner());
    // Guards the division below against a column count of 0. For 7 entries in 3 columns, (7 + 2) /
    // 3 plans 3 rows, and the last one fills one cell and hides two.
    const int cols = std::max(columns, 1);
    const int rowCount = count > 0 ? (count + cols - 1) / cols + spareRows : 0;
    node->RemoveAllChildren();
    ItemList spare;
    // The old entries move to a local list, from which row nodes are taken back in order; those
    // left over go with it at the end. A count of 0 therefore just empties the list.
    spare.Swap(m_items);
    int spareIndex = spare.head;
    const UIFileReference* layout = m_itemTemplate.Get();
    int used = 0;
    // A row starts only while entries are left: with every cell present that is the last planned row.
    for (int r = 0; r < rowCount && used < count; ++r) {
        Engine::PointerTo<UINode> row;
        if (spareIndex != 0) {
            row = spare.Item(spareIndex);
            spareIndex = spare.Next(spareIndex);
        } else if (layout != nullptr && layout->GetRootNode()) {
            row = layout->GetRootNode().Copy();
        }
        // Without a row layout only the old rows can be filled.
        if (!row) {
            break;
        }
        const int childIndex = node->AddChild(row, true);
        m_items.InsertTail(Engine::IndexTo<UINode>(row, childIndex));
        for (int c = 0; c < columns; ++c) {
            const char* cellName = GetCellName(c);
            if (cellName == nullptr) {
                break;
            }
            Engine::PointerTo<UINode> cell = row->FindNode(cellName, true);
            if (!cell) {
                // A missing cell uses up no entry, so the next cell takes it. Such rows hold fewer
                // entries, and spareRows makes room for the rest.
                continue;
            }
            if (used >= count) {
                cell->SetFlag(UINode::kFlagHidden, true);
                continue;
            }
            // A reused row may still have this cell hidden from an earlier, shorter fill.
            cell->SetFlag(UINode::kFlagHidden, false);
            FillCell(cell, used);
            ++used;
        }
    }
}

} // namespace Game
