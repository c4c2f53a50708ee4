/*
 * Keeps two battle totals and sums up a deck into one number. The totals are file-level variables
 * shared by the whole process, so they run on from battle to battle until Reset is called. The
 * deck sum leaves them alone and reads the deck, the hero pool and the master data afresh on each
 * call.
 */
#include "Game/session/BattleTally.h"

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GPItem.h"

namespace {

uint32_t g_battleDamageTotal = 0;
uint32_t g_battleTallyCount = 0;
constexpr int kTallyDeckSlots = 5;

} // namespace

void BattleTally::AddDamage(int32_t amount) {
    // The cast makes this unsigned arithmetic, which wraps instead of overflowing. An amount of -5
    // adds 4294967291 and so lowers the total by 5.
    g_battleDamageTotal += static_cast<uint32_t>(amount);
}

void BattleTally::SubtractDamage(int32_t amount) {
    g_battleDamageTotal -= static_cast<uint32_t>(amount);
    ++g_battleTallyCount;
}

int32_t BattleTally::GetDamageTotal() {
    return static_cast<int32_t>(g_battleDamageTotal);
}

uint32_t BattleTally::GetCount() {
    return g_battleTallyCount;
}

void BattleTally::Reset() {
    g_battleDamageTotal = 0;
    g_battleTallyCount = 0;
}

uint64_t BattleTally::ComputeDeckVerification(const GPDeck* deck) {
    if (deck == nullptr) {
        return 0;
    }
    const GPMDBManager& data = GPMDBManager::GetInstance();
    // Plain addition ignores position: the same heroes in other slots give the same sum.
    uint64_t sum = 0;
    for (int slot = 0; slot < kTallyDeckSlots; ++slot) {
        const GPMoveObject* unit = deck->GetHero(slot);
        if (unit == nullptr) {
            continue;
        }
        sum += unit->GetUID();
        sum += unit->GetEnchant();
        sum += static_cast<uint64_t>(data.SumHeroTemplateValues(unit->GetTemplateID()));
        // Equipment is read from the hero record the pool holds under that uid.
        const GCHero* hero = GCHeroPool::GetInstance().Find(unit->GetUID(), true);
        if (hero == nullptr) {
            // Only the equipment drops out here; the unit's own three values are already in the
            // sum.
            continue;
        }
        for (int i = 0; i < GPHero::kSlotCount; ++i) {
            const GPItem* item = hero->GetEquipItem(i);
            if (item == nullptr) {
                continue;
            }
            sum += item->GetUID();
            sum += item->GetLevel();
            sum += static_cast<uint64_t>(data.SumItemTemplateValues(item->GetTemplateID()));
        }
    }
    return sum;
}

void BattleTally::ResetInstance() {
    Reset();
}
