/*
 * Runs the touch handling and lifetime of the card screen. A press of button 0 picks the first
 * visible cover under the pointer, moves drag that cover, and a release or a drag clear of the
 * card reveals it. m_selectedCard carries the pick from one input event to the next and returns to
 * -1 after a reveal. A reveal hides the cover and settles the slot before it checks for the end of
 * the screen, because that check reads both. Unloading settles the slots that were left closed.
 */
#include "Game/screens/UIViewGacha.h"

#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"

namespace Game {

namespace {

// Touching edges count as overlapping.
bool GachaRectsOverlap(const UIRect& cover, const UIRect& card) {
    // A rect's y is its upper edge and its height runs downwards: y 100 with height 40 spans 60 to
    // 100, so a card with y 60 still touches it.
    return !(cover.y < card.y - card.height || cover.y - cover.height > card.y ||
             cover.x + cover.width < card.x || cover.x > card.x + card.width);
}

} // namespace

UIViewGacha::UIViewGacha() {
    ResetState();
}

UIViewGacha::~UIViewGacha() {
    ResetState();
}

const char* UIViewGacha::GetTypeName() const {
    return "UIViewGacha";
}

Engine::WeakPointerTo<UIView> UIViewGacha::GetWeakPointer() {
    return Engine::WeakPointerTo<UIViewGacha>(this);
}

Engine::PointerTo<UIView> UIViewGacha::Copy() const {
    Engine::PointerTo<UIView> copy = CopyRaw();
    if (UIView* view = copy.Get()) {
        view->OnCopied();
    }
    return copy;
}

Engine::PointerTo<UIView> UIViewGacha::CopyRaw() const {
    return Engine::PointerTo<UIViewGacha>(const_cast<UIViewGacha*>(this)).CopyRaw();
}

void UIViewGacha::ResetState() {
    kind = 1;
    m_selectedCard = -1;
    m_background = Engine::PointerTo<UINode>();
    m_openAll = Engine::PointerTo<UINode>();
    m_retry = Engine::PointerTo<UINode>();
    for (int i = 0; i < kCardCount; ++i) {
        m_cards[i] = Engine::PointerTo<UINode>();
        m_covers[i] = Engine::PointerTo<UINode>();
        m_effects[i] = Engine::PointerTo<UINode>();
    }
}

void UIViewGacha::Reset() {
    ResetState();
    UIView::Reset();
}

void UIViewGacha::Update(double /*dt*/, double /*time*/) {}

void UIViewGacha::OnUINodeUnloaded() {
    // GetTypeName is virtual, so a subclass that reports another name skips both the popup and the
    // settling.
    if (std::string(GetTypeName()) != "UIViewGacha") {
        return;
    }
    if (questPopupPending != 0) {
        GameManager::GetInstance().ShowPendingQuestClearPopup();
    }
    // Results never opened are still announced and cleared.
    for (int i = 0; i < kCardCount; ++i) {
        SettleCard(i);
    }
}

bool UIViewGacha::OnMouseInput(const GameMouseInput& input, bool childHandled) {
    if (UIContainerView::OnMouseInput(input, childHandled)) {
        return true;
    }
    // SetupCards shows the background, so no cover can be picked until something hides it again.
    if (input.began != 0 && input.button == 0 && m_background && m_background->HasFlag(UINode::kFlagHidden)) {
        // A press that lands on no cover must end with -1, or the code below would go on with the
        // earlier pick.
        m_selectedCard = -1;
        for (int i = 0; i < kCardCount; ++i) {
            UINode* cover = m_covers[i].Get();
            if (cover == nullptr || cover->HasFlag(UINode::kFlagHidden) ||
                !cover->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
                continue;
            }
            m_selectedCard = i;
            // The effect layout is put in only while its node is hidden, so pressing the same
            // cover again does not load it twice.
            if (UINode* effect = m_effects[i].Get();
                effect != nullptr && effect->HasFlag(UINode::kFlagHidden)) {
                effect->SetFlag(UINode::kFlagHidden, false);
                Action::SetUIFileToGivenNodeById(kCoverEffectUIId, m_effects[i]);
            }
            break;
        }
    }
    const int c = m_selectedCard;
    if (c < 0 || c >= kCardCount) {
        return false;
    }
    const Engine::PointerTo<UINode> card = m_cards[c];
    const Engine::PointerTo<UINode> cover = m_covers[c];
    if (!card || !cover) {
        m_selectedCard = -1;
        return false;
    }
    const UIRect cardRect = card->GetRect();
    const UIRect coverRect = cover->GetRect();
    // The release counts wherever the pointer is, so a plain tap opens the card without a drag.
    if (input.ended != 0 && input.button == 0) {
        RevealCard(c, cardRect);
        return false;
    }
    // A pointer that is no longer over the cover falls through to the reveal, whether or not this
    // input was a move.
    if (cover->GetScreenRect().IsIntersect(input.screenX, input.screenY)) {
        if (input.moved == 0) {
            return false;
        }
        cover->SetPosition(false, input.screenDeltaX, input.screenDeltaY);
        // The test uses the cover as it was before this move, one input behind the finger.
        if (GachaRectsOverlap(coverRect, cardRect)) {
            return false;
        }
    }
    RevealCard(c, cardRect);
    return false;
}

void UIViewGacha::RevealCard(int c, const UIRect& cardRect) {
    if (UINode* cover = m_covers[c].Get()) {
        // A drag has shifted the cover, so it takes the card's rect again before it is hidden.
        cover->SetRect(cardRect);
        cover->SetFlag(UINode::kFlagHidden, true);
    }
    SettleCard(c);
    CheckAllOpened();
    m_selectedCard = -1;
}

} // namespace Game
