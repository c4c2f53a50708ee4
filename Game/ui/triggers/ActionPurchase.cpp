/*
 * Routes a purchase to one of three ways: a hero selection, a direct request to the server, or a
 * platform store purchase. All store purchases pass through StartCashPurchase, which leaves a
 * callable with the game manager and asks the server first. The product code for the store comes
 * from three fixed tables, keyed by shop category or package code.
 */
#include "Game/ui/triggers/ActionPurchase.h"

#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/screens/UIShopScrollView.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game::Action {

namespace {

struct ProductCodeRow {
    int key;
    const char* code;
};

constexpr ProductCodeRow kCategoryProducts[] = {
    {47, "250"}, {51, "60"}, {52, "300"}, {53, "680"}, {54, "1980"}, {55, "3280"}, {56, "6480"}, {63, "180"},
};

constexpr ProductCodeRow kTargetPackageProducts[] = {
    {2011, "980"},  {2012, "980"},  {2013, "980"},  {2014, "980"},  {2021, "2280"}, {2022, "2280"},
    {2031, "3480"}, {2032, "3480"}, {2041, "6180"}, {2042, "6180"}, {2043, "6180"},
};

constexpr ProductCodeRow kMonthPackageProducts[] = {
    {3011, "450"},  {3021, "450"},  {3031, "450"},  {3012, "2380"}, {3022, "2380"},
    {3032, "2380"}, {3013, "4880"}, {3023, "4880"}, {3033, "4880"},
};

template <size_t N> const char* FindProductCode(const ProductCodeRow (&rows)[N], int key, const char* other) {
    // The first row with the key wins, so keys must be unique within a table. In the target table
    // 2021 gives "2280", while 2020 has no row and gives the caller's fallback.
    for (const ProductCodeRow& row : rows) {
        if (row.key == key) {
            return row.code;
        }
    }
    return other;
}

constexpr uint32_t kRealMoneyPayment = 2;
constexpr int16_t kHeroSelectionCategories[] = {96, 1111, 1116};

// Stores the store step for the server's leave (replacing one still waiting: the answer buys the latest
// purchase) and asks for it. A code outside the tables still goes to the shell, which judges it.
void StartCashPurchase(uint32_t cashItemId, const std::string& productCode) {
    GameManager& manager = GameManager::GetInstance();
    // The item id and the callable below are both stored before the request goes out, so an answer
    // finds them in place.
    manager.SetPendingShopItemId(cashItemId);
    // The code is fixed now: a later change of the package does not change what this purchase buys.
    manager.SetPurchaseCallable([productCode] { NativeRequestPurchase(productCode); });
    SendRequest2790(cashItemId);
}

} // namespace

std::string GetCategoryProductCode(int category) {
    return FindProductCode(kCategoryProducts, category, "");
}

std::string GetTargetPackageProductCode(int packageCode) {
    return FindProductCode(kTargetPackageProducts, packageCode, "0");
}

std::string GetMonthPackageProductCode(int packageCode) {
    return FindProductCode(kMonthPackageProducts, packageCode, "0");
}

void BuyItem() {
    GameManager& manager = GameManager::GetInstance();
    const int id = manager.GetSelectedShopItemId();
    // An id of 0 counts as no selection, and nothing is sent.
    if (id == 0) {
        return;
    }
    Engine::PointerTo<UIShopScrollView> view = manager.GetShopScrollView();
    // Without the list view or its selected item, the category is unknown; the plain request then
    // goes out with the id alone and a timer value of 0.
    const GPMDBCashItemTemplate* item = view ? view->GetSelectedItem() : nullptr;
    if (item == nullptr) {
        SendRequest2203(static_cast<uint32_t>(id), 0, 0);
        return;
    }
    const int16_t category = item->GetKind();
    // These categories need a hero chosen first, so they return before any request. The top layout
    // is closed before the selection opens, as closing afterwards could take away the new one.
    for (const int16_t selection : kHeroSelectionCategories) {
        if (category == selection) {
            CloseTopUIFile();
            manager.OpenHeroControlSelect(static_cast<int>(item->GetValue126()), "btn_select_hero_CA_req");
            return;
        }
    }
    // Only categories 1 and 2 ask for a timer; the others send 0. The value is used by the direct
    // request at the end, not by a store purchase.
    const uint8_t timerFinished =
        (category == 1 || category == 2) && manager.IsTimerFinished(static_cast<uint32_t>(category)) ? 1 : 0;
    // Categories 63 and 47 go to the store whatever their tab, so 63 buys "180" even outside tab
    // 2. Category 51 reaches the store with "60" only on tab 2, and otherwise takes the direct
    // request.
    if (item->GetShopTab() == kRealMoneyPayment || category == 63 || category == 47) {
        StartCashPurchase(item->GetID(), GetCategoryProductCode(category));
        return;
    }
    SendRequest2203(static_cast<uint32_t>(id), 0, timerFinished);
}

void TargetBuyItem() {
    GameManager& manager = GameManager::GetInstance();
    // The offer's value serves as the cash item id and the offer's id picks the code: an offer id
    // of 2031 gives "3480".
    StartCashPurchase(manager.GetPackageOfferValue(),
                      GetTargetPackageProductCode(static_cast<int>(manager.GetPackageOfferId())));
}

void MonthCashPackageBuyItem(uint32_t cashItemId) {
    // The item comes from the caller but the code from the manager's current offer, so both must
    // belong to the same package at the call. With offer id 3012 the code is "2380".
    StartCashPurchase(cashItemId, GetMonthPackageProductCode(
                                      static_cast<int>(GameManager::GetInstance().GetPackageOfferId())));
}

} // namespace Game::Action
