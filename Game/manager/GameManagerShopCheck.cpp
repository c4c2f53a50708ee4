// The cash-shop purchase check and the package offers.
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionPurchase.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/session/ClientStateHelpers.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UITextbox.h"

namespace Game {

namespace {

// Weighs an item's prices against the player's balances and answers with a shortage code, a popup
// or the purchase itself. CheckShopPurchase tests the balances first, then the item kinds that
// need a popup of their own, and otherwise runs the clicked node's action again. The package
// methods turn a package id, or the current tier and a kind, into layout, shop item and package
// ids, and they share m_packageOfferId, which records the package last offered or bought.
constexpr int kShopShortNone = 0;
constexpr int kShopShortRuby = 1;
constexpr int kShopShortFame = 2;
constexpr int kShopShortPoints = 3;

// The package offers' layouts by package id: 2011..2014, 2021, 2022, 2031, 2032, 2041..2043.
uint32_t PackageOfferUIId(int packageId) {
    struct Row {
        int packageId;
        uint32_t uiId;
    };
    static constexpr Row kRows[] = {{2011, 547}, {2012, 548}, {2013, 549}, {2014, 550},
                                    {2021, 551}, {2022, 552}, {2031, 553}, {2032, 554},
                                    {2041, 555}, {2042, 556}, {2043, 557}};
    // The ids have gaps, so the table is searched rather than indexed: 2021 gives 551, while 2015
    // has no row and gives 0, meaning no layout.
    for (const Row& row : kRows) {
        if (row.packageId == packageId) {
            return row.uiId;
        }
    }
    return 0;
}

// Opens the name-change layout and limits its edit box to 8 characters.
void ShopOpenNameBox(uint32_t uiId, const char* boxName) {
    Engine::PointerTo<UINode> root = Action::OpenUIFileById(uiId, false);
    if (!root) {
        return;
    }
    if (Engine::PointerTo<UINode> box = root->FindNode(boxName, false)) {
        if (UITextbox* text = dynamic_cast<UITextbox*>(box->GetView().Get())) {
            text->SetMaxLength(8);
        }
    }
}

} // namespace

int GameManager::CheckShopPurchase(const GPMDBCashItemTemplate* item, const Engine::PointerTo<UINode>& node) {
    // Passing the purchase on runs the node's own action again, at once.
    const auto passOn = [this, &node]() {
        // Without a node there is no action to run, yet the result is still kShopShortNone.
        if (node) {
            OnTriggerAction(Engine::WeakPointerTo<UINode>(node), node->GetActionName(), node->GetActionText(),
                            -1.0f);
        }
        return kShopShortNone;
    };
    // Without an item there is no price to test, so the action runs unchecked by this method.
    if (item == nullptr) {
        return passOn();
    }
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    const uint32_t ruby = static_cast<uint32_t>(GetRuby());
    // Without a user the fame, siege point and VIP point balances count as 0, so a price set in
    // them comes out short.
    const int fame = user != nullptr ? user->GetFame() : 0;
    const uint32_t siegePoints = user != nullptr ? user->GetSiegePoints() : 0;
    const uint32_t vipPoints = user != nullptr ? user->GetInventory()->GetVipPoints() : 0;
    bool rubyShort = false;
    bool fameShort = false;
    bool vipShort = false;
    // Only the first price that is set counts, siege points aside.
    if (item->GetRubyPrice() != 0) {
        // With a ruby price of 100 and a fame price of 500, a player holding 120 rubies and no
        // fame passes, because the fame branch is not reached.
        rubyShort = ruby < item->GetRubyPrice();
    } else if (item->GetFamePrice() != 0) {
        fameShort = fame < item->GetFamePrice();
    } else if (item->GetVipPointPrice() != 0) {
        vipShort = vipPoints < item->GetVipPointPrice();
    }
    // Siege points are tested beside the chain above, so an item with both a ruby and a siege
    // point price needs both balances.
    bool siegeShort = item->GetSiegePointPrice() != 0 && siegePoints < item->GetSiegePointPrice();
    const int kind = item->GetKind();
    // The kind doubles as the timer id, so kinds 1 and 2 each have their own timer.
    if ((kind == 1 || kind == 2) && IsTimerFinished(static_cast<uint32_t>(kind))) {
        // The free draw costs nothing, VIP points aside.
        rubyShort = false;
        fameShort = false;
        siegeShort = false;
    }
    // The order of these tests decides which popup appears when several balances are short: ruby,
    // fame, siege points, then VIP points.
    if (rubyShort) {
        Action::OpenUIFileById(item->GetShopTab() == 8 ? 534 : 354, false);
        return kShopShortRuby;
    }
    if (fameShort) {
        Action::OpenUIFileById(353, false);
        return kShopShortFame;
    }
    if (siegeShort) {
        Action::OpenUIFileById(537, false);
        return kShopShortPoints;
    }
    if (vipShort) {
        Action::OpenUIFileById(488, false);
        // VIP points share code 3 with siege points, so a caller can't tell the two apart by the
        // result.
        return kShopShortPoints;
    }
    if (IsSpecialCashItemKind(item->GetKind())) {
        Action::OpenUIFileById(355, false);
        // kShopShortNone means no balance was short, not that the purchase went on: here a popup
        // opened instead.
        return kShopShortNone;
    }
    if (kind == 63) {
        if (user != nullptr && user->GetShopCounter() >= 1) {
            Action::OpenUIFileById(356, false);
            return kShopShortNone;
        }
        return passOn();
    }
    if (kind == 72) {
        // The guild index is unsigned: 0 is no guild, as a negative one would be.
        const int32_t guild = user != nullptr ? static_cast<int32_t>(user->GetGuildIndex()) : 0;
        if (guild <= 0) {
            ShowGuildRenameResult(405, 0);
            return kShopShortNone;
        }
        SetSelectedGuildMark(-1);
        ShopOpenNameBox(481, "editbox_guild_name");
        return kShopShortNone;
    }
    if (kind == 71) {
        SetSelectedGuildMark(-1);
        ShopOpenNameBox(480, "edit_create_account");
        return kShopShortNone;
    }
    return passOn();
}

void GameManager::ShowPackageOffer(int packageId, int value) {
    if (IsTestSignInMode() || m_tutorial.IsRunning()) {
        return;
    }
    // This tests the outer bounds alone; an id in a gap, such as 2020, is still stored below but
    // opens no layout.
    if (packageId < 2011 || packageId > 2043) {
        return;
    }
    m_packageOfferValue = static_cast<uint32_t>(value);
    m_packageOfferId = static_cast<uint32_t>(packageId);
    if (const uint32_t uiId = PackageOfferUIId(packageId)) {
        Action::OpenUIFileById(uiId, false);
    }
}

int GameManager::GetMonthPackageShopItemId(int kind) const {
    const int tier = static_cast<int>(m_packageTier);
    if (tier < 1 || tier > 3 || kind < 1 || kind > 3) {
        return 0;
    }
    // Three consecutive items per tier: tier 2 with kind 3 gives 1111 + 3 + 2 = 1116, and the
    // whole range is 1111 to 1119.
    return 1111 + 3 * (tier - 1) + (kind - 1);
}

int GameManager::GetMonthPackageId(int kind) const {
    const int tier = static_cast<int>(m_packageTier);
    if (tier < 1 || tier > 3 || kind < 1 || kind > 3) {
        // The fallback equals the id of tier 1 with kind 1, so it doesn't reveal a bad tier or
        // kind; the 0 from GetMonthPackageShopItemId does.
        return 3011;
    }
    // Tier 2 with kind 3 gives 3000 + 20 + 3 = 3023.
    return 3000 + 10 * tier + kind;
}

void GameManager::BuyMonthPackage(int kind) {
    const int shopItem = GetMonthPackageShopItemId(kind);
    m_packageOfferId = static_cast<uint32_t>(GetMonthPackageId(kind));
    // A tier or kind outside 1 to 3 gives item 0 and buys nothing, though the package id above has
    // been stored by then.
    if (shopItem != 0) {
        Action::MonthCashPackageBuyItem(static_cast<uint32_t>(shopItem));
    }
}

void GameManager::ClosePackageImageAndRefresh() {
    if (Engine::PointerTo<UINode> node = FindUINode("ImageView_69")) {
        // The layout that holds the image's parent goes.
        Engine::PointerTo<UINode> parent(node->GetParent());
        // An image without a parent is closed itself.
        Action::CloseUIFile(parent ? parent : node);
    }
    // The request goes out even when no image was found to close.
    GameNetClient::GetInstance().SendRequest3432();
}

} // namespace Game
