#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/screens/UIHeroCardVerticalScrollViewFriend.h"
#include "Game/social/Friend.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UIFileReference.h"

#include <cmath>
#include <cstring>
#include <string>

namespace Game {

namespace {

constexpr const char* kFriendHeroCells[UIHeroCardVerticalScrollViewFriend::kColumns] = {"card_1", "card_2",
                                                                                        "card_3"};
constexpr const char* kFriendHeroDetailAction = "Show hero detail Friend Hero.";

} // namespace

void UIHeroCardVerticalScrollViewFriend::FillFriendHeroes() {
    UINode* node = OwnerOrReport("UIHeroCardVerticalScrollViewFriend::FillFriendHeroes");
    if (node == nullptr) {
        return;
    }
    GameManager& manager = GameManager::GetInstance();
    const Friend& friends = manager.GetFriendState();
    const int count = static_cast<int>(friends.heroViews.size());
    const int plannedRows = static_cast<int>(std::ceil(static_cast<float>(count) / 3.0f)) + 1;

    node->RemoveAllChildren();
    ItemList kept;
    kept.Swap(m_items);
    if (count < 1) {
        return;
    }

    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    int used = 0;
    int reuse = kept.head;
    for (int r = 0; r < plannedRows && used < count; ++r) {
        Engine::PointerTo<UINode> row;
        if (reuse != 0) {
            row = kept.Item(reuse);
            reuse = kept.Next(reuse);
            const int index = node->AddChild(row, true);
            m_items.InsertTail(Engine::IndexTo<UINode>(row, index));
        } else {
            row = AddItem();
        }
        if (!row) {
            break;
        }
        for (int c = 0; c < columns && c < kColumns; ++c) {
            Engine::PointerTo<UINode> cell = row->FindNode(kFriendHeroCells[c], true);
            if (!cell) {
                continue;
            }
            if (used >= count) {
                cell->SetFlag(UINode::kFlagHidden, true);
                continue;
            }
            cell->SetFlag(UINode::kFlagHidden, false);
            const int slot = used;
            ++used;
            GPPacketDataDeckHero view;
            std::memcpy(view.GetBytes(), friends.heroViews[static_cast<size_t>(slot)].data(),
                        GPPacketDataDeckHero::kSize);
            const GPMDBHeroTemplateS* heroTemplate = mdb.FindHeroTemplate(view.GetTemplateID());
            if (heroTemplate == nullptr) {
                continue;
            }
            {
                GCHero hero;
                BuildFriendHero(view, heroTemplate, hero);
                FillFriendHeroCard(cell, view, hero, heroTemplate);
            }
            Engine::PointerTo<UINode> button = cell->FindNode("btn_card", true);
            if (!button) {
                continue;
            }
            button->SetActionName(kFriendHeroDetailAction);
            button->SetActionText(Engine::StringToU32String(Engine::Int64ToString(slot, 0)));
            if (slot == 0) {
                manager.OnTriggerAction(Engine::WeakPointerTo<UINode>(button), button->GetActionName(),
                                        button->GetActionText(), 0.0f);
            }
        }
    }
    ScrollToTopAndSizeThumb();
    // Rows of the last fill that were not reused go with `kept`.
}

} // namespace Game
