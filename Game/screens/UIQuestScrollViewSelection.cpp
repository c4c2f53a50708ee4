/*
 * Looks up quest values in the scroll view's arrays, by the selected row or by a receivable index,
 * and answers 0 when the index has no entry.
 */
#include "Game/screens/UIQuestScrollView.h"

#include "engine/ui/UINode.h"

namespace Game {

// The index must lie below both the row count and the array's own count: with 5 rows, 2 values and
// row 3 selected, the answer is 0.
int UIQuestScrollView::SelectedElement(const Engine::ArrayOf<int>& values) const {
    if (selectedIndex < 0 || selectedIndex >= GetRowCount()) {
        return 0;
    }
    const uint32_t at = static_cast<uint32_t>(selectedIndex);
    return at < values.count ? values.elements[at] : 0;
}

int UIQuestScrollView::GetSelectedQuestId() const {
    return SelectedElement(questTypes);
}

int UIQuestScrollView::GetSelectedQuestSubId() const {
    return SelectedElement(questIds);
}

// Read only below the count the fill wrote: an index past it answers 0 and never grows the arrays.
int UIQuestScrollView::GetReceivableQuestType(int index) const {
    if (index < 0 || index >= receivableCount || static_cast<uint32_t>(index) >= receivableQuestTypes.count) {
        return 0;
    }
    return receivableQuestTypes.elements[index];
}

int UIQuestScrollView::GetReceivableQuestId(int index) const {
    if (index < 0 || index >= receivableCount || static_cast<uint32_t>(index) >= receivableQuestIds.count) {
        return 0;
    }
    return receivableQuestIds.elements[index];
}

} // namespace Game
