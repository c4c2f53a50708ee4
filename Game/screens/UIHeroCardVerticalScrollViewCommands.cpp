// The list's scroll to an item and the hero being moved between deck slots.
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "engine/ui/UINode.h"

namespace Game {

// The rows lie top to bottom from the offset: the row of the item is at the top once the offset equals the
// height of the rows above it.
void UIHeroCardVerticalScrollView::ScrollToItem(int index, bool /*immediate*/) {
    float above = 0.0f;
    int row = 0;
    const ItemList& items = GetItems();
    for (int at = items.head; at != 0 && row < index; at = items.Next(at), ++row) {
        if (UINode* item = items.Item(at).Get()) {
            above += item->GetScreenRectUnscaled().height;
        }
    }
    SetVelocity(0.0f, 0.0f);
    SetScrollOffset(false, true, 0.0f, above);
}

bool UIHeroCardVerticalScrollView::IsMovingHero() const {
    const Engine::PointerTo<UINode> icon = GameManager::GetInstance().FindUINode("herodeck_move_icon");
    return icon && !icon->HasFlag(UINode::kFlagHidden);
}

} // namespace Game
