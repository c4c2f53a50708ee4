/*
 * Sets the cards per row and, after a fill, restores the scroll offset and shortens the scroll
 * thumb as rows are added.
 */
#include "Game/screens/UIHeroCardVerticalScrollView.h"

#include "engine/ui/UINode.h"

#include <algorithm>

namespace Game {

void UIHeroCardVerticalScrollView::SetCardsPerRow(int count) {
    m_cardsPerRow = std::max(count, 1);
}

void UIHeroCardVerticalScrollView::FinishFill(int rows) {
    SetScrollOffset(false, true, 0.0f, m_scrollOffsetY);
    if (UINode* thumb = m_scrollThumb.Get()) {
        // Zero rows count as one, which keeps the division below valid.
        const float rowCount = static_cast<float>(std::max(rows, 1));
        thumb->SetRect(UIRect(m_thumbRect[0], m_thumbRect[1], m_thumbRect[2],
                              std::max(kMinThumbHeight, m_thumbRect[3] / rowCount)));
    }
}

} // namespace Game
