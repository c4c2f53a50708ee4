/*
 * Builds the friend hero list from the hero views held in the friend state. FillFriendHeroes sizes
 * the rows by the number of views, and FillCell turns one view into a temporary hero, fills its
 * card and prepares the card's button. The button carries the view's index, which ties a later tap
 * to the same entry in the friend state.
 */
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/social/Friend.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIFileReference.h"

#include <cstring>
#include <string>

namespace Game {

namespace {

constexpr const char* kFriendHeroCells[UIHeroCardVerticalScrollViewFriend::kColumns] = {"card_1", "card_2",
                                                                                        "card_3"};
constexpr const char* kFriendHeroDetailAction = "Show hero detail Friend Hero.";

} // namespace

// Columns count from 0; one outside 0 to 2 gives null.
const char* UIHeroCardVerticalScrollViewFriend::GetCellName(int column) const {
    return column >= 0 && column < kColumns ? kFriendHeroCells[column] : nullptr;
}

void UIHeroCardVerticalScrollViewFriend::FillFriendHeroes() {
    if (OwnerOrReport("UIHeroCardVerticalScrollViewFriend::FillFriendHeroes") == nullptr) {
        return;
    }
    const int count = static_cast<int>(GameManager::GetInstance().GetFriendState().heroViews.size());
    // One row more than the cards need, for a row layout that lacks a card.
    BuildRows(count, 1);
    // No heroes: the rows are gone and the bar stays as it was.
    if (count > 0) {
        ScrollToTop();
    }
}

void UIHeroCardVerticalScrollViewFriend::FillCell(const Engine::PointerTo<UINode>& cell, int entry) {
    GameManager& manager = GameManager::GetInstance();
    const Friend& friends = manager.GetFriendState();
    // Guards the index below: a cell without a matching view is left untouched.
    if (entry < 0 || static_cast<size_t>(entry) >= friends.heroViews.size()) {
        return;
    }
    GPPacketDataDeckHero view;
    // Copies the raw packet bytes, so each stored view must hold at least kSize of them.
    std::memcpy(view.GetBytes(), friends.heroViews[static_cast<size_t>(entry)].data(),
                GPPacketDataDeckHero::kSize);
    const GPMDBHeroTemplateS* heroTemplate =
        GPMDBManager::GetInstance().FindHeroTemplate(view.GetTemplateID());
    if (heroTemplate == nullptr) {
        return;
    }
    {
        // The block ends the temporary hero's life before the button's action can run.
        GCHero hero;
        BuildFriendHero(view, heroTemplate, hero);
        FillFriendHeroCard(cell, view, hero, heroTemplate);
    }
    Engine::PointerTo<UINode> button = cell->FindNode("btn_card", true);
    if (!button) {
        return;
    }
    button->SetActionName(kFriendHeroDetailAction);
    // The index travels as decimal text: entry 4 becomes "4".
    button->SetActionText(Engine::StringToU32String(Engine::Int64ToString(entry, 0)));
    // The first card fires its own action at once, so a hero is shown without a tap. Name and text
    // must be set before this, as they are read back from the button.
    if (entry == 0) {
        manager.OnTriggerAction(Engine::WeakPointerTo<UINode>(button), button->GetActionName(),
                                button->GetActionText(), 0.0f);
    }
}

} // namespace Game
