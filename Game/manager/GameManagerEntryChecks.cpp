#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"

namespace Game {

namespace {

constexpr int kEntryHeroNotReady = 1;
constexpr int kEntryNoHero = 2;
constexpr int kEntryNoStamina = 3;

// Reason 1 for the first deck hero (in hero-list order) that is not ready, 2 for a deck without heroes,
// 0 when the deck can fight.
int CheckEntryDeck(const GCLocalUser& user, const GPDeck* deck) {
    if (deck == nullptr) {
        return kEntryNoHero;
    }
    int counted = 0;
    for (int i = 0; i < GCUser::kMaxHeroes; ++i) {
        const GCHero* hero = user.GetHero(i);
        if (hero == nullptr || deck->GetHeroSlot(hero->GetUID()) == 0) {
            continue;
        }
        if (hero->GetHeroState() != 1) {
            return kEntryHeroNotReady;
        }
        ++counted;
    }
    return counted == 0 ? kEntryNoHero : 0;
}

} // namespace

bool GameManager::CanEnterStage(uint32_t stageId, int& reason) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    reason = kEntryNoStamina;
    if (user == nullptr) {
        return false;
    }
    reason = CheckEntryDeck(*user, user->GetCurrentDeck());
    if (reason != 0) {
        return false;
    }
    // A stage without its template has no cost to pay: refused like missing stamina.
    const GPMDBStageTemplate* stage = GPMDBManager::GetInstance().FindStageTemplate(stageId);
    if (stage == nullptr || user->GetStamina() < stage->GetStaminaCost()) {
        reason = kEntryNoStamina;
        return false;
    }
    return true;
}

bool GameManager::CanEnterTower(uint32_t /*floor*/, int& reason) {
    const GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    reason = kEntryNoStamina;
    if (user == nullptr) {
        return false;
    }
    reason = CheckEntryDeck(*user, user->GetCurrentDeck());
    if (reason != 0) {
        return false;
    }
    if (user->GetTowerStamina() <= 0) {
        reason = kEntryNoStamina;
        return false;
    }
    return true;
}

} // namespace Game
