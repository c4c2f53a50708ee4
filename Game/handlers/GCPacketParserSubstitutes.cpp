// The end of a substitution: the bench of the unit's side is undone.
#include "Game/handlers/GCPacketParser.h"

#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/plays/PlayFacade.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

constexpr int kSubstitutionAbnormalKind = 30;

// The substitute leaves the user's hero list, the deck, the play, the death list and its pool.
void DismissSubstitute(GCLocalUser* user, GCGame* game, GPDeck* deck, int slot, GPMoveObject* substitute) {
    const uint64_t uid = substitute->GetUID();
    if (deck->GetHero(slot) == substitute) {
        deck->RemoveHero(slot + 1);
    }
    game->RemoveDeadAnimation(static_cast<int64_t>(uid));
    if (substitute->GetType() == 1) {
        user->RemoveTemporaryHero(uid);
        Game::PlayRemoveCharacter(user->GetUserIndex(), uid);
        GCHeroPool& heroes = GCHeroPool::GetInstance();
        heroes.RemoveAndRelease(heroes.Find(uid, true), true);
    } else {
        Game::PlayRemoveUnitCharacter(uid);
        GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
        units.RemoveAndRelease(units.Find(uid, true), true);
    }
}

// The replaced unit is back in its slot, its character made again and shown fallen.
void ReturnReplaced(GCLocalUser* user, GCGame* game, GPDeck* deck, int slot, GPMoveObject* replaced) {
    deck->SetHero(slot + 1, replaced);
    const Engine::Vector3<float> at(replaced->GetPositionX(), replaced->GetPositionY(),
                                    replaced->GetPositionZ());
    if (replaced->GetType() == 1) {
        Game::PlayAddCharacter(user, replaced, &at);
    } else {
        Game::PlayAddUnitCharacter(replaced, &at);
    }
    game->AddSkillDeadAnimationEnd(static_cast<int64_t>(replaced->GetUID()), replaced->GetType());
    const Game::BattleActorRef ref{replaced, nullptr};
    Game::PlayOnCharacterDead(&ref, 0);
}

} // namespace

bool GCPacketParser::RestoreSubstitutedUnits(GCLocalUser* user, GCGame* game, GPMoveObject* unit) {
    if (user == nullptr || game == nullptr || unit == nullptr) {
        return false;
    }
    unit->DecAbnormalCount(kSubstitutionAbnormalKind);
    const bool own = unit->GetType() == 1;
    GPDeck* deck = own ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
    if (deck == nullptr) {
        return true;
    }
    for (int slot = 0; slot < GCLocalUser::kSlotCount; ++slot) {
        GPMoveObject* substitute = own ? user->GetAllySubstitute(slot) : user->GetEnemySubstitute(slot);
        GPMoveObject* replaced = own ? user->GetAllyReplaced(slot) : user->GetEnemyReplaced(slot);
        if (substitute != nullptr) {
            DismissSubstitute(user, game, deck, slot, substitute);
        }
        if (replaced != nullptr) {
            ReturnReplaced(user, game, deck, slot, replaced);
        }
        if (substitute != nullptr || replaced != nullptr) {
            Game::RefreshUIViewContents(false);
        }
    }
    if (own) {
        user->ClearAllySlots();
    } else {
        user->ClearEnemySlots();
    }
    return true;
}
