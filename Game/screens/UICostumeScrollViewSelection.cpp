/*
 * Turns taps and the worn costume into the strip's selection. Both paths end in SelectCard, which
 * stores the index and costume id, updates the bonus panel and then tells the shop. A press arms a
 * tap, movement uses up its budget, and the release looks for the card under the pointer. Cards
 * carry their own selected mark, which SelectCard leaves alone, so its callers set it.
 */
#include "Game/screens/UICostumeScrollView.h"

#include "Game/data/records/GCHero.h"
#include "Game/shop/UICostumeCard.h"
#include "Game/shop/UICostumeShop.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <cstdlib>

namespace Game {

namespace {

UINode* CostumeSelectionCardNode(UINode* row) {
    return row != nullptr ? row->FindNode("costume_card", true).Get() : nullptr;
}

UICostumeCard* CostumeSelectionCard(UINode* row) {
    UINode* node = CostumeSelectionCardNode(row);
    return node != nullptr ? dynamic_cast<UICostumeCard*>(node->GetView().Get()) : nullptr;
}

} // namespace

void UICostumeScrollView::SelectCard(int index) {
    const int rows = static_cast<int>(m_items.count);
    m_selectedIndex = index;
    if (rows <= index) {
        // With 5 rows, index 9 becomes 4; with no rows, any index from 0 up becomes -1 and clears
        // the selection below.
        m_selectedIndex = rows - 1;
    }
    if (m_selectedIndex < 0) {
        m_selectedIndex = -1;
        m_selectedCostumeID = -1;
        // Clearing ends here, so neither the bonus panel nor the shop is told.
        return;
    }
    int position = 0;
    int item = m_items.head;
    while (item != 0 && position < m_selectedIndex) {
        item = m_items.Next(item);
        ++position;
    }
    const UICostumeCard* card = item != 0 ? CostumeSelectionCard(m_items.Item(item).Get()) : nullptr;
    if (card == nullptr) {
        return;
    }
    // Stored before the shop is called, so a shop that asks for the selected id during
    // UpdateHeroDetail gets the new one.
    m_selectedCostumeID = static_cast<int32_t>(card->GetCostumeID());
    ShowCostumeStats(card->GetCostumeID());
    if (const Engine::PointerTo<UICostumeShop> shop = Engine::PointerTo<UICostumeShop>(m_costumeShop)) {
        shop->UpdateHeroDetail();
    }
}

void UICostumeScrollView::SelectWornCostume() {
    const Engine::PointerTo<UICostumeShop> shop = Engine::PointerTo<UICostumeShop>(m_costumeShop);
    if (!shop) {
        return;
    }
    const GCHero* hero = shop->GetSelectedHero();
    if (hero == nullptr) {
        SelectCard(0);
        return;
    }
    int position = 0;
    // When no card has the hero's costume, the loop runs out and the selection stays as it was.
    for (int item = m_items.head; item != 0; item = m_items.Next(item), ++position) {
        UICostumeCard* card = CostumeSelectionCard(m_items.Item(item).Get());
        if (card != nullptr && card->GetCostumeID() == hero->GetCostumeID()) {
            SelectCard(position);
            card->SetSelected(true);
            return;
        }
    }
}

void UICostumeScrollView::ScrollToStart() {
    if (m_items.count == 0) {
        return;
    }
    // ClampScrollX takes no offset, so the strip is put at 0 first and then moved to the clamped
    // value.
    SetScrollOffset(true, false, 0.0f, 0.0f);
    SetScrollOffset(true, false, ClampScrollX(), 0.0f);
}

bool UICostumeScrollView::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    UINode* owner = GetOwner().Get();
    if (input.began != 0 && input.button == 0 && owner != nullptr &&
        owner->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        m_tapArmed = true;
        m_tapBudget = kTapMovementBudget;
    }
    if (input.moved != 0) {
        // Both axes count, and a budget of exactly 0 is still a tap: moves of (8, 5) and (4, 3)
        // take 20 down to 7 and then 0, and one more pixel disarms it.
        m_tapBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (m_tapBudget < 0) {
            m_tapArmed = false;
        }
    }
    // The scroll view sees every input, taps included, and its answer is what gets returned;
    // picking a card does not alter it.
    const bool handled = UIScrollView::OnMouseInput(input, childHandled);
    if (!m_tapArmed || input.ended == 0 || input.button != 0) {
        return handled;
    }
    m_tapArmed = false;
    bool hit = false;
    int position = 0;
    // Goes on after a hit, because the remaining cards still have to lose their selected mark.
    for (int item = m_items.head; item != 0; item = m_items.Next(item), ++position) {
        UINode* cardNode = CostumeSelectionCardNode(m_items.Item(item).Get());
        UICostumeCard* card =
            cardNode != nullptr ? dynamic_cast<UICostumeCard*>(cardNode->GetView().Get()) : nullptr;
        if (card == nullptr) {
            continue;
        }
        if (cardNode->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
            hit = true;
            SelectCard(position);
            card->SetSelected(true);
        } else {
            card->SetSelected(false);
        }
    }
    if (!hit) {
        // A tap that ends between cards deselects: the loop has already unmarked each card.
        SelectCard(-1);
    }
    return handled;
}

} // namespace Game
