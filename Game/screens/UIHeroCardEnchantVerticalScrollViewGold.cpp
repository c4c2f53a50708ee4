/*
 * Adds up the gold for the chosen targets against the base hero and keeps the sum in
 * m_enchantGold, from which FillEnchantResult later subtracts the gold really spent. Empty entries
 * and targets without a price record add nothing and do not move the level on.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"

namespace Game {

int UIHeroCardEnchantVerticalScrollView::CalculateEnchantGold() {
    m_enchantGold = 0;
    const GCHero* base = GetBaseHero();
    if (base == nullptr) {
        return 0;
    }
    // Each target after a recorded step is priced one enchant level higher, up to the last level.
    int step = 0;
    GCHero* const* targets = GetEnchantTarget();
    for (int i = 0; i < kEnchantTargetCount; ++i) {
        const GCHero* target = targets[i];
        if (target == nullptr) {
            continue;
        }
        // With a base at enchant 3 and three priced targets, the levels are 3, 4 and 4: the step
        // stops growing once level 4 is reached.
        const int level = base->GetEnchant() + step;
        const GPMDBHeroEnchantTemplate* record = GPMDBManager::GetInstance().FindHeroEnchant(
            base->GetGrade(), static_cast<uint8_t>(level), target->GetGrade());
        if (record == nullptr) {
            continue;
        }
        m_enchantGold += static_cast<int32_t>(record->GetCost());
        if (level != 4) {
            ++step;
        }
    }
    return m_enchantGold;
}

} // namespace Game
