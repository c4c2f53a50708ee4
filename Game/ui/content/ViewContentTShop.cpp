// Letter-'t' fills of the purchase and sale confirmations (the chosen shop item, costume, hero or inventory
// item with its price) and of the quest screen's tabs.
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBItemTemplate.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

using namespace ViewContent;

// Buying again takes this much off the gem price.
constexpr long long kShopRebuyDiscount = 5;

void SetTextboxNumberTS(const NodeRef& node, int value) {
    if (auto* box = ViewOf<UITextbox>(node)) {
        box->SetNumber(value);
    }
}

const GPMDBCashItemTemplate* SelectedShopItemTS() {
    Engine::PointerTo<UIShopScrollView> shop = GameManager::GetInstance().GetShopScrollView();
    return shop ? shop->GetSelectedItem() : nullptr;
}

// The dollar price with two decimals, else the first price the item has of gems, fame, VIP coins and
// siege points; a free draw that is ready again swaps the price for the free text.
void FillShopPriceTS(const NodeRef& node, const GPMDBCashItemTemplate& item) {
    if (item.IsDollarPriced() != 0) {
        SetText(node, Bytes(Engine::FloatToString(item.GetDollarPrice(), 2)));
    } else {
        long long price = item.GetRubyPrice();
        if (price == 0) {
            price = item.GetFamePrice();
        }
        if (price == 0) {
            price = item.GetVipPointPrice();
        }
        if (price == 0) {
            price = item.GetSiegePointPrice();
        }
        SetText(node, SeparatedNumberText(price));
    }
    const int kind = item.GetKind();
    if ((kind == 1 || kind == 2) && GameManager::GetInstance().IsTimerFinished(static_cast<uint32_t>(kind))) {
        Hide(node);
        Show(node->FindNearestNode("txt_item_value_buy_free", true, nullptr));
    }
}

// Whether a quest tab selects itself: by the tab chosen last, or by the quest record while the screen
// follows it (the first two tabs also when nothing is finished).
bool QuestTabChosenTS(int tab) {
    GameManager& manager = GameManager::GetInstance();
    if (!manager.IsQuestTabFlag()) {
        return manager.GetQuestTab() == tab || (tab <= 2 && manager.GetQuestTab() == 0);
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr) {
        return false;
    }
    const GPQuestList* quests = user->GetQuests();
    const bool completed = quests->GetListFlag() != 0;
    const int completedTab = static_cast<int>(quests->GetListValue());
    return tab <= 2 ? !completed || completedTab == tab : completed && completedTab == tab;
}

} // namespace

void UIHandler::OnUIViewContentUpdateNeeded_t_6(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    if (name == "tab_event_quest_03") {
        if (GameManager::GetInstance().GetQuestEventTab() == 2) {
            Select(node);
        }
        return;
    }
    static constexpr const char* kQuestTabPrefix = "tab_quest_0";
    if (name.size() == 12 && name.compare(0, 11, kQuestTabPrefix) == 0 && name.back() >= '1' &&
        name.back() <= '5') {
        if (QuestTabChosenTS(name.back() - '0')) {
            Select(node);
        }
    }
}

void UIHandler::OnUIViewContentUpdateNeeded_t_8(Engine::WeakPointerTo<UIView> view, bool /*onLoad*/) {
    const std::string name = NameFor(view, 't');
    if (name.empty()) {
        return;
    }
    NodeRef node = NodeOf(view);
    GameManager& manager = GameManager::GetInstance();
    if (name == "txt_sell_price") {
        if (const GCHero* hero = manager.GetSelectedHero()) {
            SetTextboxNumberTS(
                node, GPGameRule::GetInstance().GetHeroSellPrice(hero->GetGrade(), hero->GetLevel()));
        }
    } else if (name == "txt_sell_item_price") {
        Engine::PointerTo<UIInventoryItemScrollView> inventory = manager.GetInventoryItemScrollView();
        if (!inventory) {
            return;
        }
        const GPMDBItemTemplate* item = inventory->GetSelectedItemTemplate();
        SetTextboxNumberTS(
            node, item != nullptr ? GPGameRule::GetInstance().GetItemSellPrice(item->GetGrade()) : 0);
    } else if (name == "txt_item_name_buy") {
        if (const GPMDBCashItemTemplate* item = SelectedShopItemTS()) {
            SetUtf8Text(node, item->GetName());
        }
    } else if (name == "txt_item_value_buy") {
        if (const GPMDBCashItemTemplate* item = SelectedShopItemTS()) {
            FillShopPriceTS(node, *item);
        }
    } else if (name == "txt_item_value_buy_re") {
        if (const GPMDBCashItemTemplate* item = SelectedShopItemTS()) {
            const long long gems = item->GetRubyPrice();
            SetTextboxNumberTS(node, static_cast<int>(gems != 0 ? gems - kShopRebuyDiscount : 0));
        }
    } else if (name == "txt_costume_name_buy") {
        Engine::PointerTo<UICostumeScrollView> list = manager.GetCostumeScrollView();
        const GPMDBCostumeTemplate* costume = list ? GPMDBManager::GetInstance().FindCostumeTemplate(
                                                         static_cast<uint32_t>(list->GetSelectedCostumeID()))
                                                   : nullptr;
        if (costume != nullptr) {
            SetUtf8Text(node, costume->GetName());
        }
    }
}

} // namespace Game
