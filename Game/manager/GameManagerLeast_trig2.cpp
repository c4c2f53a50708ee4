/*
 * Turns the event tier and a package kind into an offer code and an item, stores the offer, then
 * buys the item.
 */
#include "Game/manager/GameManager.h"
#include "Game/ui/triggers/ActionPurchase.h"

namespace Game {

void GameManager::BuyMonthPackage(int kind) {
    const int tier = GetEventValue();
    uint32_t item = 0;
    int code = 3011;
    if (tier >= 1 && tier <= 3) {
        // Tier 2 with kind 1 gives item 1114 and code 3021. Outside tiers 1 to 3 the code stays
        // 3011 and nothing is bought.
        item = static_cast<uint32_t>(1110 + 3 * (tier - 1) + kind);
        code = 3000 + 10 * tier + kind;
    }
    SetPackageOffer(static_cast<uint32_t>(code), GetPackageOfferValue());
    if (item != 0) {
        Action::MonthCashPackageBuyItem(item);
    }
}

} // namespace Game
