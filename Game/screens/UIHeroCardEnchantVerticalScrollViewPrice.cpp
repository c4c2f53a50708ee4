/*
 * Gives the price of a single enchant step from the target's grade and enchant level and the
 * material's grade, or 0 when a hero or the price record is missing.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"

#include <climits>

namespace Game {

int UIHeroCardEnchantVerticalScrollView::GetEnchantPrice() {
    const GCHero* target = m_enchantTargets[0];
    const GCHero* material = GetSelectedHero();
    if (target == nullptr || material == nullptr) {
        return 0;
    }
    const GPMDBHeroEnchantTemplate* record = GPMDBManager::GetInstance().FindHeroEnchant(
        target->GetGrade(), target->GetEnchant(), material->GetGrade());
    if (record == nullptr) {
        return 0;
    }
    // The comparison is made while the cost is still unsigned; converted first, a larger value
    // would not fit an int.
    return record->GetCost() > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(record->GetCost());
}

} // namespace Game
