/*
 * Turns a press held still on a hero card into that card's selection. OnMouseInput starts, times
 * and cancels the press, and Update checks its age. The selection is one UID in the GameManager,
 * shared by the cards, so a card whose hero is not the selected one hides its own mark on its next
 * Update.
 */
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCard.h"
#include "engine/core/Clock.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

#include <cstdlib>

namespace Game {

namespace {

// A press counts as long from this many milliseconds on.
constexpr uint32_t kHeroCardLongPressMs = 501;
// How far, in pixels summed over both axes, a press may wander before it stops counting.
constexpr int32_t kHeroCardPressMoveBudget = 20;

uint32_t HeroCardNowMs() {
    return static_cast<uint32_t>(Engine::Clock().GetSeconds() * 1000.0);
}

} // namespace

// Looks the mark up on first use and keeps it; null while the card has no owner node or no
// "card_select" below it.
UINode* UIHeroCard::GetCardSelectNode() {
    if (!cardSelectNode) {
        if (UINode* node = GetOwner().Get()) {
            cardSelectNode = node->FindNode("card_select", true);
        }
    }
    return cardSelectNode.Get();
}

void UIHeroCard::Update(double /*dt*/, double /*time*/) {
    GameManager& manager = GameManager::GetInstance();
    if (longPressEnabled != 0 && pressActive != 0) {
        UINode* mark = GetCardSelectNode();
        // Testing the hidden flag makes the selection fire once per hold: a press at 10000 ms
        // selects from 10501 ms on, and later frames find the mark already shown.
        if (mark != nullptr && mark->HasFlag(UINode::kFlagHidden) &&
            HeroCardNowMs() - pressTime >= kHeroCardLongPressMs) {
            mark->SetFlag(UINode::kFlagHidden, false);
            manager.selectedCardUID = heroUID;
        }
    }
    if (manager.selectedCardUID != heroUID && cardSelectNode) {
        cardSelectNode->SetFlag(UINode::kFlagHidden, true);
    }
}

bool UIHeroCard::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIView::OnMouseInput(input, childHandled)) {
        return true;
    }
    if (longPressEnabled == 0) {
        return false;
    }
    UINode* node = GetOwner().Get();
    const bool firstFinger = input.button == 0;
    const bool down = firstFinger && input.began != 0 && node != nullptr &&
                      node->GetScreenRect().IsIntersect(input.screenX, input.screenY);
    const bool lift = firstFinger && input.ended != 0;
    if (down) {
        pressActive = 1;
        pressMoveBudget = kHeroCardPressMoveBudget;
        pressTime = HeroCardNowMs();
    } else if (lift) {
        pressActive = 0;
        pressTime = 0;
    }
    // The first finger's lift clears the shared selection wherever it happens, so a selection
    // lasts no longer than the touch.
    if (down || lift) {
        if (UINode* mark = GetCardSelectNode()) {
            mark->SetFlag(UINode::kFlagHidden, true);
        }
        GameManager::GetInstance().selectedCardUID = 0;
    }
    // From a budget of 20, a move of (8, -5) leaves 7 and a further (4, 4) leaves -1, which
    // cancels the press; exactly 0 still counts.
    if (pressActive != 0 && input.moved != 0) {
        pressMoveBudget -= std::abs(input.deltaX) + std::abs(input.deltaY);
        if (pressMoveBudget < 0) {
            pressActive = 0;
            pressTime = 0;
        }
    }
    return false;
}

bool UIHeroCard::OnKeyInput(const UIKeyInput& key) {
    return UIView::OnKeyInput(key);
}

} // namespace Game
