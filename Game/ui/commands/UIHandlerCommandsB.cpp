// Letter B: buying the item selected in the open shop list.
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game {

namespace {
namespace CommandsB {

ActionChain BuyItem(const ActionCommandCall&) {
    Action::BuyItem();
    return ActionChain::kRun;
}

// The same item again as a continued purchase; its popups close first.
ActionChain BuyContinuousItem(const ActionCommandCall& call) {
    GameManager& manager = GameManager::GetInstance();
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    if (const Engine::PointerTo<UINode> other = manager.FindUINode("hero_buy_close_node")) {
        Action::CloseUIFile(other);
    }
    const int itemId = manager.GetSelectedShopItemId();
    if (itemId != 0) {
        SendRequest2203(static_cast<uint32_t>(itemId), 1, 0);
    }
    return ActionChain::kRun;
}

// The check is given no node: a passing check would otherwise run this command again, without end.
ActionChain BuyGachaRetry(const ActionCommandCall&) {
    GameManager& manager = GameManager::GetInstance();
    const Engine::PointerTo<UIShopScrollView> list = manager.GetShopScrollView();
    const GPMDBCashItemTemplate* item = list ? list->GetSelectedItem() : nullptr;
    if (item == nullptr || manager.CheckShopPurchase(item, Engine::PointerTo<UINode>()) != 0) {
        return ActionChain::kRun;
    }
    manager.SetBoastShareFlag(true);
    Action::OpenUIFileById(202, false);
    return ActionChain::kRun;
}

constexpr ActionCommand kShopBuyCommands[] = {
    {"Buy item.", &BuyItem},
    {"Buy continuous item.", &BuyContinuousItem},
    {"Buy Gacha Retry.", &BuyGachaRetry},
};

} // namespace CommandsB
} // namespace

std::span<const ActionCommand> ShopBuyCommands() {
    return CommandsB::kShopBuyCommands;
}

} // namespace Game
