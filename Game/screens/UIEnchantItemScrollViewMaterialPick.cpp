/*
 * Keeps the selected entry and its item together, a null item forcing entry 0, and resets the
 * material marks on each counted refill.
 */
#include "Game/screens/UIEnchantItemScrollView.h"

namespace Game {

void UIEnchantItemScrollView::SelectEntry(int entry, GPItem* item) {
    m_selectedEntry = item != nullptr ? entry : 0;
    m_selectedItem = item;
}

void UIEnchantItemScrollView::Refill(bool withPrevious) {
    ++m_refillCount;
    m_lastRefillWithPrevious = withPrevious;
    ResetMaterialMarks();
}

} // namespace Game
