/*
 * Opens the remaining cards together and plays the effect for it. PlayOpenAllEffect tells open
 * cards from closed ones by their hidden covers, so it has to run before OpenAllCards, which hides
 * every cover it has.
 */
#include "Game/manager/GameManager.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game {

void UIViewGacha::PlayOpenAllEffect() {
    // The layout is opened first because the loop looks up marks that belong to it.
    Action::OpenUIFileByIdNoBack(kOpenAllEffectUIId, false, false);
    // The effect plays only over the cards still closed.
    for (int i = 0; i < kCardCount; ++i) {
        const UINode* cover = m_covers[i].Get();
        if (cover == nullptr || !cover->HasFlag(UINode::kFlagHidden)) {
            continue;
        }
        if (const Engine::PointerTo<UINode> mark =
                GameManager::GetInstance().FindUINode("allopen_card_" + std::to_string(i))) {
            mark->SetFlag(UINode::kFlagHidden, true);
        }
    }
}

void UIViewGacha::OpenAllCards() {
    for (int i = 0; i < kCardCount; ++i) {
        if (m_cards[i]) {
            m_cards[i]->SetFlag(UINode::kFlagHidden, false);
        }
        if (m_covers[i]) {
            m_covers[i]->SetFlag(UINode::kFlagHidden, true);
        }
        SettleCard(i);
    }
    // One check after the loop is enough, as a slot still filled would end it early.
    CheckAllOpened();
}

} // namespace Game
