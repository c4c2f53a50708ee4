#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"

namespace Game {

int UIHeroCardEnchantVerticalScrollView::CalculateEnchantGold() {
    Engine::PointerTo<UIHeroCardVerticalScrollView> list =
        GameManager::GetInstance().GetHeroCardVerticalScrollView();
    const GCHero* target = list ? list->GetSelectedHero() : nullptr;
    if (target == nullptr) {
        return 0;
    }
    // Each material after a recorded step is priced one enchant level higher, up to the last level.
    int gold = 0;
    int steps = 0;
    for (const GCHero* material : m_materials) {
        if (material == nullptr) {
            continue;
        }
        const int level = target->GetEnchant() + steps;
        const GPMDBHeroEnchantTemplate* record = GPMDBManager::GetInstance().FindHeroEnchant(
            target->GetGrade(), static_cast<uint8_t>(level), material->GetGrade());
        if (record == nullptr) {
            continue;
        }
        gold += static_cast<int>(record->GetCost());
        if (level != 4) {
            ++steps;
        }
    }
    return gold;
}

} // namespace Game
