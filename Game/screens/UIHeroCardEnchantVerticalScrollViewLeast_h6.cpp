/*
 * Totals the enchant gold for the heroes in m_materials, priced against the hero selected in the
 * manager's hero card list. Null materials and those without a price record are passed over and
 * leave the level where it is. The sum is stored as well as returned, and is 0 without a selected
 * hero.
 */
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"

#include <algorithm>
#include <climits>

namespace Game {

namespace {
// Enchanting stops raising the level past this, so later materials are priced at it.
constexpr int kEnchantGoldLastStep = 4;
} // namespace

int UIHeroCardEnchantVerticalScrollView::CalculateEnchantGold() {
    Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    const GCHero* target = list ? list->GetSelectedHero() : nullptr;
    long long total = 0;
    if (target != nullptr) {
        int step = 0;
        for (const GCHero* material : m_materials) {
            if (material == nullptr) {
                continue;
            }
            // A target at enchant 2 with four priced materials is looked up at levels 2, 3, 4 and
            // 4.
            const int level = static_cast<uint8_t>(target->GetEnchant() + step);
            const GPMDBHeroEnchantTemplate* record =
                GPMDBManager::GetInstance().FindHeroEnchant(target->GetGrade(), level, material->GetGrade());
            if (record == nullptr) {
                continue;
            }
            total += record->GetCost();
            if (level != kEnchantGoldLastStep) {
                ++step;
            }
        }
    }
    // The sum is built in 64 bits and capped only here, so a very large total shows as INT_MAX
    // instead of wrapping to a negative price.
    enchantGold = static_cast<int>(std::min<long long>(total, INT_MAX));
    return enchantGold;
}

} // namespace Game
