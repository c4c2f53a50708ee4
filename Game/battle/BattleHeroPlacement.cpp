/*
 * Runs through the deck's slots once, in order, and for each hero with a template sets place,
 * stats, state and HP before PlayAddCharacter hands the finished record to the play layer. A slot
 * without a hero or template is reported as null and skipped, so the visitor still hears of it. A
 * null deck ends the call before any slot is reported.
 */
#include "Game/battle/BattleHeroPlacement.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/plays/PlayFacade.h"

namespace Game {

namespace {
constexpr uint8_t kPlacementIdleState = 2;
constexpr uint8_t kPlacementHeroInBattle = 1;
} // namespace

void BattleHeroPlacement::PlaceDeckHeroes(GCLocalUser* user, GCDeck* deck, int formationKind, float walkIn,
                                          const SlotVisitor& onSlot) {
    if (deck == nullptr) {
        return;
    }
    const GPFormationPosition* places = GPFormationPositionTable::GetInstance().GetPosition(
        formationKind, static_cast<int>(deck->GetFormation()));
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* hero = deck->GetHero(i);
        const GPMDBHeroTemplateS* heroTemplate =
            hero != nullptr ? mdb.FindHeroTemplate(hero->GetTemplateID()) : nullptr;
        if (heroTemplate == nullptr) {
            if (onSlot) {
                onSlot(i, nullptr);
            }
            continue;
        }
        // Without a formation record the place falls back to the origin, so the heroes differ only
        // by walkIn.
        const float px = places != nullptr ? places->GetXArray()[i] : 0.0f;
        const float z = places != nullptr ? places->GetZArray()[i] : 0.0f;
        hero->SetPosition(px - walkIn, 0.0f, z);
        // With px 2.0 and walkIn 1.5 the hero starts at 0.5 and has its home at 3.5.
        hero->SetHomePosition(px + walkIn, 0.0f, z);
        hero->InitStatsFromTemplate(heroTemplate, 1.0f);
        hero->SetActionState(kPlacementIdleState);
        // The state is set only when the pool's entry for this UID is this very object, not
        // another record sharing the UID.
        if (GCHero* owned = GCHeroPool::GetInstance().Find(hero->GetUID(), true); owned == hero) {
            owned->SetHeroState(kPlacementHeroInBattle);
        }
        hero->SetHP(hero->GetMaxHP());
        hero->SetDead(0);
        hero->SetReviveOption(0);
        const Engine::Vector3<float> at(px - walkIn, 0.0f, z);
        PlayAddCharacter(user, hero, &at);
        if (onSlot) {
            onSlot(i, hero);
        }
    }
}

} // namespace Game
