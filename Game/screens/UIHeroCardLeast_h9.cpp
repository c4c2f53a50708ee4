/*
 * Recognises a long press on a hero card and shows its selection mark. OnMouseInput notes when and
 * where a press starts and drops it on too much movement; Update watches the clock, and once
 * kLongPressMs has passed it shows the mark and writes the card's uid to the manager's
 * selectedCardUID. That shared uid keeps the selection to one card, since the others hide their
 * marks when it is not theirs. With longPressEnabled at 0 only the base class handling runs.
 */
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCard.h"
#include "Game/session/GCClientManager.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <cstdlib>

namespace Game {

namespace {

// The node is looked up once and kept on the card; a failed lookup is tried again on the next
// call.
UINode* HeroCardSelectMark(UIHeroCard& card) {
    if (!card.cardSelectNode) {
        if (UINode* owner = card.GetOwner().Get()) {
            card.cardSelectNode = owner->FindNode("card_select", false);
        }
    }
    return card.cardSelectNode.Get();
}

} // namespace

void UIHeroCard::Update(double dt, double time) {
    UIView::Update(dt, time);
    if (longPressEnabled == 0) {
        return;
    }
    UINode* mark = HeroCardSelectMark(*this);
    GameManager& manager = GameManager::GetInstance();
    // The test for a hidden mark makes the selection happen once per press: after the mark is
    // shown, later frames take the other branch.
    if (pressActive != 0 && pressTime != 0 && mark != nullptr && mark->HasFlag(UINode::kFlagHidden)) {
        const uint32_t now = GCClientManager::GetInstance().GetTimeMs();
        if (now - pressTime >= kLongPressMs) {
            mark->SetFlag(UINode::kFlagHidden, false);
            manager.selectedCardUID = heroUID;
        }
    } else if (mark != nullptr && manager.selectedCardUID != heroUID) {
        mark->SetFlag(UINode::kFlagHidden, true);
    }
}

bool UIHeroCard::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    // Input taken by the base class never starts, moves or ends a press here.
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    if (longPressEnabled == 0) {
        return false;
    }
    UINode* owner = GetOwner().Get();
    // A press must start inside the card, but a lift counts wherever it happens, so letting go
    // outside still ends it.
    const bool down = input.began != 0 && input.button == 0 && owner != nullptr &&
                      owner->GetScreenRect(nullptr, true).IsIntersect(input.screenX, input.screenY);
    const bool lift = input.ended != 0 && input.button == 0;
    if (down || lift) {
        pressActive = down ? 1 : 0;
        pressMoveBudget = down ? kPressMoveBudget : pressMoveBudget;
        pressTime = down ? GCClientManager::GetInstance().GetTimeMs() : 0;
        if (UINode* mark = HeroCardSelectMark(*this)) {
            mark->SetFlag(UINode::kFlagHidden, true);
        }
        // Both press and lift clear the shared selection, so the mark lasts only while the card is
        // held.
        GameManager::GetInstance().selectedCardUID = 0;
    } else if (pressActive != 0 && input.moved != 0) {
        // Movement adds up regardless of direction, so shaking back and forth uses the budget too.
        // From a budget of 10, moves of 4, 3 and 5 leave 6, 3 and -2, and the last one cancels the
        // press; exactly 0 still keeps it.
        pressMoveBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (pressMoveBudget < 0) {
            pressActive = 0;
            pressTime = 0;
        }
    }
    // Tracking a press does not claim the input, so the caller sees it as unhandled.
    return false;
}

} // namespace Game
