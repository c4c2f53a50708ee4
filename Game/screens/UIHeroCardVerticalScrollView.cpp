/*
 * Holds the state and small helpers of the deck screens' hero-card list. ResetFields gives the
 * constructor, the destructor and Reset one common set of starting values, and the remaining
 * methods copy the view, set slot targets or answer questions about the drag icon and the rows.
 */
#include "Game/screens/UIHeroCardVerticalScrollView.h"

#include "engine/ui/UINode.h"

namespace Game {

UIHeroCardVerticalScrollView::UIHeroCardVerticalScrollView() {
    ResetFields();
}

UIHeroCardVerticalScrollView::~UIHeroCardVerticalScrollView() {
    ResetFields();
    ResetScrollState();
    m_moveIcon = Engine::PointerTo<UINode>();
    m_scrollThumb = Engine::PointerTo<UINode>();
    m_scrollBar = Engine::PointerTo<UINode>();
}

const char* UIHeroCardVerticalScrollView::GetTypeName() const {
    return "UIHeroCardVerticalScrollView";
}

Engine::WeakPointerTo<UIView> UIHeroCardVerticalScrollView::GetWeakPointer() {
    return Engine::WeakPointerTo<UIHeroCardVerticalScrollView>(this);
}

Engine::PointerTo<UIView> UIHeroCardVerticalScrollView::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIHeroCardVerticalScrollView::CopyRaw() const {
    return Engine::PointerTo<UIHeroCardVerticalScrollView>(const_cast<UIHeroCardVerticalScrollView*>(this))
        .CopyRaw();
}

// The scroll bar, its thumb and the drag icon are not cleared here; the destructor releases them
// itself, and Reset leaves them to the base class or in place.
void UIHeroCardVerticalScrollView::ResetFields() {
    m_cardsPerRow = kCardsPerRow;
    m_markingSlots = false;
    m_blinkTime = 0.0f;
    m_selectedHero = nullptr;
    m_scrollBarTime = 0.0f;
    m_scrollBarFading = false;
    m_firstRowOffset = 0.0f;
    m_elementHeroesOnly = false;
    m_detailDeckMode = 0;
    // Slots start out replaceable but without a target node.
    for (int i = 0; i < kDeckSlotCount; ++i) {
        m_replaceableSlots[i] = true;
        m_slotTargets[i] = Engine::PointerTo<UINode>();
    }
}

void UIHeroCardVerticalScrollView::Reset() {
    ResetFields();
    UIScrollView::Reset();
}

// Calls UIView directly, bypassing any key handling of UIScrollView.
bool UIHeroCardVerticalScrollView::OnKeyInput(const UIKeyInput& key) {
    return UIView::OnKeyInput(key);
}

void UIHeroCardVerticalScrollView::SetSlotTarget(int slot, const Engine::PointerTo<UINode>& target) {
    if (slot >= 0 && slot < kDeckSlotCount) {
        m_slotTargets[slot] = target;
    }
}

// A missing icon counts as not visible.
bool UIHeroCardVerticalScrollView::IsMoveIconVisible() const {
    const UINode* icon = m_moveIcon.Get();
    return icon != nullptr && !icon->HasFlag(UINode::kFlagHidden);
}

// Walks the linked row list, where index 0 marks the end, so the cost grows with n. With 3 rows,
// RowAt(2) is the last and RowAt(3) is null.
UINode* UIHeroCardVerticalScrollView::RowAt(int n) const {
    int at = m_items.head;
    for (int i = 0; i < n && at != 0; ++i) {
        at = m_items.Next(at);
    }
    return at != 0 ? m_items.Item(at).Get() : nullptr;
}

} // namespace Game
