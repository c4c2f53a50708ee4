// Substitutes: units called in when a unit comes back under abnormal kind 30, sent away when it ends, and
// the skills that fire when a unit enters a running battle.
#include "Game/handlers/GCPacketParser.h"

#include <vector>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket730.h"
#include "Game/session/GCClientManager.h"

#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GPHero.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/plays/PlayFacade.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// RestoreSubstitutedUnits lowers this count by one for the unit whose substitutes are sent away.
constexpr int kSubstitutionAbnormalKind = 30;
// A living substitute in this action state is not taken off the turn list again by
// DismissSubstitute.
constexpr uint32_t kLeavingActionState = 12;
// One fixed uid is enough because an own summon stops after its first substitute and a new one is
// refused while any is recorded. The value stays positive as a signed 64-bit number, which matters
// where DismissSubstitute casts the uid to int64_t.
constexpr uint64_t kOwnSubstituteUID = 0x7FFFFFFFFFFFFF01ULL;
constexpr uint32_t kSubstituteGroup = 156;
// In this play type PlaceSubstitute starts from x = 0 instead of the game's wave offset.
constexpr uint32_t kNoWaveOffsetPlayType = 8;

// The substitute templates of a group-156 unit by its grade (4, 5, 6).
std::vector<uint32_t> SubstituteList(uint8_t grade) {
    // An empty list tells SummonSubstitutes to use the summoner's transform target. The check must
    // come before the unsigned subtraction below, which would wrap for a grade under 4.
    if (grade < 4 || grade > 6) {
        return {};
    }
    // Each grade owns four consecutive ids: grade 4 gives 9507 to 9510, grade 5 gives 9511 to 9514
    // and grade 6 gives 9515 to 9518.
    const uint32_t first = 9507 + 4u * (grade - 4u);
    return {first, first + 1, first + 2, first + 3};
}

// Looks through skill slots 1 to 3 of each member's hero template, leaving out the unit passed as
// `except`. There is no alive test here, so a fallen mate is looked at too.
bool DeckHas468Skill(const GPDeck* deck, const GPMoveObject* except) {
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GCSkillManager& manager = GCSkillManager::GetInstance();
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        const GPMoveObject* mate = deck->GetHero(i);
        // An empty slot, the excepted unit and an unknown template all end up as a null hero,
        // which skips the inner loop.
        const GPMDBHeroTemplateS* hero =
            mate != nullptr && mate != except ? mdb.FindHeroTemplate(mate->GetTemplateID()) : nullptr;
        for (int slot = 1; hero != nullptr && slot <= 3; ++slot) {
            if (manager.SkillHasEffectKind(mate, hero->GetSkillIDByIndex(slot), 468)) {
                return true;
            }
        }
    }
    return false;
}

// A new unit for the slot from the template, at the summoner's level and with its item parts; null when the
// pool has none or refuses the uid.
GPMoveObject* BuildSubstitute(GCLocalUser* user, const GPMoveObject* summoner,
                              const GPMDBHeroTemplateS* heroTemplate, bool own) {
    GPMoveObject* unit = nullptr;
    // The side decides the record type: a pooled GCHero for the own side, a pooled GCUnitObject
    // for the enemy side. PlaceSubstitute casts by the same flag, so both calls must get the same
    // value.
    if (own) {
        GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
        if (hero == nullptr) {
            return nullptr;
        }
        hero->SetUID(kOwnSubstituteUID);
        hero->Init(heroTemplate->GetID(), 1, summoner->GetLevel(), 0, summoner->GetEnchant(), 0, 0,
                   user->GetUserIndex(), heroTemplate);
        hero->SetMaxLevel(summoner->GetMaxLevel());
        // The battle's stand-in for a fallen deck hero, as the helper hero is.
        hero->SetWildCard(1);
        unit = hero;
    } else {
        GCUnitObject* spawned = GCUnitObjectPool::GetInstance().Acquire(true);
        if (spawned == nullptr) {
            return nullptr;
        }
        // Several enemy substitutes can stand at once, so each gets a fresh serial instead of a
        // shared constant.
        spawned->SetUID(GCClientManager::GetInstance().NextObjectSerial64());
        spawned->InitFromTemplate(summoner->GetLevel(), heroTemplate);
        spawned->SetModelScale(1.0f);
        spawned->SetEnchant(summoner->GetEnchant());
        unit = spawned;
    }
    // This flag also marks the unit later: ProcessSubstituteEnds lets a flagged unit fall instead
    // of restoring the slots, ApplyItemOption gives it no revive option, and ApplyFormationBonus
    // scales its HP base by the percent set next.
    unit->SetStatScaleEnabled(1);
    unit->SetStatScalePercent(summoner->GetStatScalePercent());
    unit->SetItemAttack(summoner->GetItemAttack());
    unit->SetItemDefence(summoner->GetItemDefence());
    unit->SetItemMaxHP(summoner->GetItemMaxHP());
    unit->SetItemAttackSpeed(summoner->GetItemAttackSpeed());
    unit->SetItemCritical(summoner->GetItemCritical());
    unit->SetItemBlock(summoner->GetItemBlock());
    unit->SetItemCounterattack(summoner->GetItemCounterattack());
    unit->SetItemIntelligence(summoner->GetItemIntelligence());
    unit->SetCostumeID(summoner->GetCostumeID());
    unit->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    unit->InitStatsFromTemplate(heroTemplate, 1.0f);
    // HP is filled after the item parts, the scale and the template stats are in, so that it
    // matches the maximum they lead to.
    unit->SetHP(unit->GetMaxHP());
    GCSkillManager::GetInstance().RegisterSkillTriggers(unit, heroTemplate);
    // The unit is acquired first and entered under its uid here. When that is refused it must be
    // released to the same pool it came from, or the record would stay taken.
    const bool added = own ? GCHeroPool::GetInstance().Add(static_cast<GCHero*>(unit), true)
                           : GCUnitObjectPool::GetInstance().Add(static_cast<GCUnitObject*>(unit), true);
    if (!added) {
        if (own) {
            GCHeroPool::GetInstance().Release(static_cast<GCHero*>(unit), true);
        } else {
            GCUnitObjectPool::GetInstance().Release(static_cast<GCUnitObject*>(unit), true);
        }
        return nullptr;
    }
    return unit;
}

// The substitute takes the slot: the replaced unit leaves it, the new one stands at its formation place.
void PlaceSubstitute(GCLocalUser* user, GCGame* game, GPDeck* deck, int slot, GPMoveObject* unit, bool own) {
    // Read before the slot changes hands, since this pointer is what ReturnReplaced later puts
    // back. It is null for an empty slot, and then just the substitute is worth undoing.
    GPMoveObject* replaced = deck->GetHero(slot);
    if (own) {
        user->SetAllySubstitute(slot, unit);
        user->SetAllyReplaced(slot, replaced);
    } else {
        user->SetEnemySubstitute(slot, unit);
        user->SetEnemyReplaced(slot, replaced);
    }
    if (replaced != nullptr) {
        // Deck reads count slots from 0 while RemoveHero and SetHero count from 1, so the unit
        // read at slot 0 is removed as slot 1.
        deck->RemoveHero(slot + 1);
        if (own) {
            Game::PlayRemoveCharacter(user->GetUserIndex(), replaced->GetUID());
        } else {
            Game::PlayRemoveUnitCharacter(replaced->GetUID());
        }
    }
    // The formation arrays hold the own side first and the enemy side from entry 5: slot 2 reads
    // entry 2 for the own side and entry 7 for the enemy.
    const int place = own ? slot : slot + 5;
    float x = Game::PlayModuleManager::GetInstance().GetCurrentPlayType() == kNoWaveOffsetPlayType
                  ? 0.0f
                  : game->GetWaveOffsetX();
    float z = 0.0f;
    // Without a formation entry the unit stands at the bare wave offset with z = 0.
    if (const GPFormationPosition* at =
            GPFormationPositionTable::GetInstance().GetPosition(2, static_cast<int>(deck->GetFormation()))) {
        x += at->GetXArray()[place];
        z = at->GetZArray()[place];
    }
    unit->SetPosition(x, 0.0f, z);
    // Destination and home equal the position, so no movement target from elsewhere is left on the
    // unit.
    unit->SetDestination(x, 0.0f, z);
    unit->SetHomePosition(x, 0.0f, z);
    unit->SetIdleState();
    unit->SetTeamSlot(static_cast<uint32_t>(slot + 1));
    deck->SetHero(slot + 1, unit);
    game->InsertActorAtCursor(unit);
    unit->SetActionState(GPMoveObject::kIdleState);
    if (own) {
        static_cast<GPHero*>(unit)->SetHeroState(GPHero::kStateReady);
    }
    // The unit enters at full HP, not dead and without a revive. The stat scale flag keeps
    // ApplyItemOption from giving the revive back when the summoner's items are applied
    // afterwards.
    unit->SetHP(unit->GetMaxHP());
    unit->SetDead(0);
    unit->SetReviveOption(0);
    const Engine::Vector3<float> position(x, 0.0f, z);
    if (own) {
        Game::PlayAddCharacter(user, unit, &position);
    } else {
        Game::PlayAddUnitCharacter(unit, &position);
    }
    const Game::BattleActorRef ref{unit, nullptr};
    Game::PlayShowCharacter(&ref, true);
    if (!own) {
        Game::PlaySetCharacterPosition(&ref, position);
    }
    Game::PlayAddCharacterEffect(&ref, 0, 540, Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 0, 1, 1.0f);
    // The skill slots start from the current game time, because the unit joins a battle that is
    // already running.
    game->InitHeroSkillSlots(unit, GCClientManager::GetInstance().GetGameTimeMs());
}

// The substitute leaves the user's hero list, the deck, the play, the death list and its pool.
void DismissSubstitute(GCLocalUser* user, GCGame* game, GPDeck* deck, int slot, GPMoveObject* substitute) {
    // The uid is copied up front because the later steps find the unit by it, and the record
    // itself goes back to its pool in the last one.
    const uint64_t uid = substitute->GetUID();
    // A substitute still standing leaves the turn list before its record goes back to the pool.
    if (BattleUnit::IsAlive(substitute) && substitute->GetActionState() != kLeavingActionState) {
        game->RemoveDeadObject(deck, substitute);
    }
    // The slot is cleared just when it still holds this substitute, so another unit standing there
    // is left alone.
    if (deck->GetHero(slot) == substitute) {
        deck->RemoveHero(slot + 1);
    }
    game->RemoveDeadAnimation(static_cast<int64_t>(uid));
    // Type 1 units came from the hero pool and the others from the unit pool, as BuildSubstitute
    // acquired them. The release comes last, after the hero list and the play have dropped the
    // unit.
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
    // The unit comes back as it was: SummonSubstitutes fills a slot that is empty or whose member
    // is not alive, so nothing here restores HP.
    deck->SetHero(slot + 1, replaced);
    // PlaceSubstitute moved the new unit only, so the replaced one still carries the place where
    // it stood.
    const Engine::Vector3<float> at(replaced->GetPositionX(), replaced->GetPositionY(),
                                    replaced->GetPositionZ());
    // Its character was removed from the play when the substitute came in, so it has to exist
    // again before the death calls below refer to it.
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

// The unit decides the side and whose count is lowered; the walk then undoes all recorded slots of
// that side, not just the unit's own. False means a null argument, while true is returned even
// when there was nothing to undo.
bool GCPacketParser::RestoreSubstitutedUnits(GCLocalUser* user, GCGame* game, GPMoveObject* unit) {
    if (user == nullptr || game == nullptr || unit == nullptr) {
        return false;
    }
    // Done before the deck check, so the count goes down even when there is no deck to restore.
    unit->DecAbnormalCount(kSubstitutionAbnormalKind);
    const bool own = unit->GetType() == 1;
    GPDeck* deck = own ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
    if (deck == nullptr) {
        return true;
    }
    for (int slot = 0; slot < GCLocalUser::kSlotCount; ++slot) {
        GPMoveObject* substitute = own ? user->GetAllySubstitute(slot) : user->GetEnemySubstitute(slot);
        GPMoveObject* replaced = own ? user->GetAllyReplaced(slot) : user->GetEnemyReplaced(slot);
        // The substitute goes first so that its deck slot is free when the replaced unit is set
        // back. A slot that was empty before the summon has no replaced unit and becomes empty
        // again.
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
    // Cleared after the walk, which still reads the records. Left in place they would point at
    // released units and make the next SummonSubstitutes return false.
    if (own) {
        user->ClearAllySlots();
    } else {
        user->ClearEnemySlots();
    }
    return true;
}

// How many slots are filled depends on the side: one for an own unit, one for an enemy player's
// unit, and each free slot for any other enemy unit. True means at least one substitute was
// placed.
bool GCPacketParser::SummonSubstitutes(GCLocalUser* user, GCGame* game, GPMoveObject* unit) {
    if (user == nullptr || game == nullptr || unit == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    const bool own = unit->GetType() == 1;
    // One recorded substitute on the side blocks a further summon until RestoreSubstitutedUnits
    // clears the records.
    for (int i = 0; i < GCLocalUser::kSlotCount; ++i) {
        if ((own ? user->GetAllySubstitute(i) : user->GetEnemySubstitute(i)) != nullptr) {
            return false;
        }
    }
    GPDeck* deck = own ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
    // The wild card hero does not summon while another deck member has a skill with effect kind
    // 468. It is left out of that search itself.
    if (own && unit == user->GetWildCardHero() && DeckHas468Skill(deck, unit)) {
        return false;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* summonerTemplate = mdb.FindHeroTemplate(unit->GetTemplateID());
    if (summonerTemplate == nullptr) {
        return false;
    }
    // A substitute-group summoner of grade 4..6 draws from its grade's list; any other takes its transform
    // target.
    std::vector<uint32_t> list = summonerTemplate->GetGroupID() == kSubstituteGroup
                                     ? SubstituteList(summonerTemplate->GetGrade())
                                     : std::vector<uint32_t>{};
    // Kept apart from the list because the enemy side erases what it draws. Once four are drawn
    // the list is empty, but the remaining slots must still not fall back to the transform target.
    const bool listed = !list.empty();
    // The summoner's items give the substitutes their item options: the third and sixth equipment items
    // of a hero, the spawn items of an enemy unit.
    uint32_t noteItem = 0;
    int32_t noteValue = 0;
    uint32_t noteSecondItem = 0;
    if (own) {
        const GPHero* hero = static_cast<const GPHero*>(unit);
        noteItem = hero->GetSlot3ItemTemplateID();
        noteValue = hero->GetSlot3ItemLevel();
        noteSecondItem = hero->GetSlot6ItemTemplateID();
    } else {
        const GPUnitObject* spawned = static_cast<const GPUnitObject*>(unit);
        noteItem = spawned->GetSpawnValue1();
        noteValue = static_cast<int32_t>(spawned->GetSpawnValue3());
        noteSecondItem = spawned->GetSpawnValue2();
    }
    // An enemy unit in special mode belongs to an enemy player: that player's record rebuilds its stats.
    const GCArenaOpponent* opponent =
        !own && unit->GetSpecialMode() != 0 ? user->GetArenaOpponent() : nullptr;
    int made = 0;
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* standing = deck->GetHero(slot);
        // Living members keep their places, the summoner included; empty slots and slots of fallen
        // members are filled.
        if (standing != nullptr && BattleUnit::IsAlive(standing)) {
            continue;
        }
        uint32_t templateID = BattleRecord::GetTransformTargetID(summonerTemplate);
        if (listed) {
            // The own side draws from all four; the enemy side never repeats a template within one summon.
            const int n = own ? 4 : 4 - made;
            if (n < 1 || static_cast<int>(list.size()) < n) {
                continue;
            }
            const int pick = GCRandom::Below(n);
            templateID = list[static_cast<size_t>(pick)];
            if (!own) {
                list.erase(list.begin() + pick);
            }
        }
        // Template id 0 means there is no target. The slot then stays as it is and the walk goes
        // on.
        const GPMDBHeroTemplateS* heroTemplate = templateID >= 1 ? mdb.FindHeroTemplate(templateID) : nullptr;
        GPMoveObject* substitute =
            heroTemplate != nullptr ? BuildSubstitute(user, unit, heroTemplate, own) : nullptr;
        if (substitute == nullptr) {
            continue;
        }
        PlaceSubstitute(user, game, deck, slot, substitute, own);
        ++made;
        if (own) {
            const uint64_t uid = substitute->GetUID();
            // The uid limits each call to the new unit, so the rest of the deck gets nothing
            // twice. The order is that of RecalcDeckStats: the formation bonus comes last because
            // its base sums the parts set before it. No leader bonus is applied here.
            ApplyCostumeStats(user, game, true, false, uid);
            ApplyPlayerSkillPassives(1.0f, user, game, nullptr, false, false, uid);
            ApplyModeBonus(user, game, 0, uid);
            ApplyItemOptions(user, game, true, false, uid, noteItem, noteValue);
            ApplyItemSkillOptions(user, game, true, false, uid, noteSecondItem);
            GetInstance().ApplyFormationBonus(deck, nullptr, 0, 0, uid, true);
            // The own side stops at one, which the fixed uid relies on.
            return true;
        }
        if (opponent == nullptr) {
            ApplyBattleEntrySkills(substitute);
            continue;
        }
        // An enemy player's unit: the first substitute takes that player's stats and the walk ends.
        uint32_t skills[GCArenaOpponent::kValueCount];
        for (int k = 0; k < GCArenaOpponent::kValueCount; ++k) {
            skills[k] = opponent->GetValue(k);
        }
        const uint64_t uid = substitute->GetUID();
        ApplyCostumeStats(user, game, false, true, uid);
        ApplyPlayerSkillPassives(1.0f, user, game, skills, false, false, uid);
        ApplyModeBonus(user, game, 0, uid);
        ApplyItemOptions(user, game, false, true, uid, noteItem, noteValue);
        ApplyItemSkillOptions(user, game, false, true, uid, noteSecondItem);
        const int formation = static_cast<int>(deck->GetFormation());
        // The deck numbers formations from 1 and the bonus lookup from 0, so formation 3 is passed
        // as index 2. The opponent's part for that formation serves as its level.
        GetInstance().ApplyFormationBonus(nullptr, deck, formation - 1, opponent->GetPart(formation), uid,
                                          true);
        return true;
    }
    return made > 0;
}

// Handles the units whose substitution was marked as ended, on both decks. The result is 0 in all
// cases.
int GCPacketParser::ProcessSubstituteEnds() {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    if (user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return 0;
    }
    for (GPDeck* deck :
         {static_cast<GPDeck*>(user->GetCurrentDeck()), static_cast<GPDeck*>(user->GetEnemyDeck())}) {
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            GPMoveObject* unit = deck->GetHero(i);
            if (unit == nullptr || BattleUnit::GetSubstitutePending(unit) == 0) {
                continue;
            }
            // Cleared before the work below so that one ending is handled once.
            BattleUnit::ClearSubstitutePending(unit);
            // BuildSubstitute sets the scale on each unit it makes, so a unit without it is taken
            // as the summoner and its side's slots are restored. A unit with it falls like any
            // other battle death.
            if (unit->GetStatScaleEnabled() == 0) {
                GetInstance().RestoreSubstitutedUnits(user, game, unit);
            } else if (BattleUnit::IsAlive(unit) && unit->IsDead() == 0) {
                // HP and the dead mark are set before the turn list and the skill manager are
                // told, so both find the unit already fallen.
                unit->SetHP(0);
                unit->SetDead(1);
                game->RemoveDeadObject(deck, unit);
                GCSkillManager::GetInstance().OnUnitDied(user, game, unit);
                GPPacket730 fall;
                fall.Set(unit->GetType(), unit->GetUID(), 0);
                GetInstance().PushPacket(fall.GetBytes(), fall.GetSize(), GCPacketSource::Local);
            }
        }
    }
    return 0;
}

// Runs the skills that answer a unit's entry: its own, those of its mates and those of the other
// side. True means some skill's trigger matched, even when its target mode then kept it from
// running on this unit.
bool GCPacketParser::ApplyBattleEntrySkills(GPMoveObject* unit) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    if (unit == nullptr || user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr ||
        (unit->GetType() != 1 && unit->GetType() != 2)) {
        return false;
    }
    // The decks are picked from the unit's point of view, so for an enemy unit its own deck is the
    // user's enemy deck.
    GPDeck* ownDeck =
        unit->GetType() == 1 ? static_cast<GPDeck*>(user->GetCurrentDeck()) : user->GetEnemyDeck();
    GPDeck* otherDeck =
        unit->GetType() == 1 ? user->GetEnemyDeck() : static_cast<GPDeck*>(user->GetCurrentDeck());
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    GCSkillManager& manager = GCSkillManager::GetInstance();
    bool any = false;
    for (GPDeck* deck : {ownDeck, otherDeck}) {
        const bool sameSide = deck == ownDeck;
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            GPMoveObject* member = deck->GetHero(i);
            // A member with neither trigger slot 1 nor 10 set cannot contribute, so it is dropped
            // before the template lookups.
            if (member == nullptr || !BattleUnit::IsAlive(member) ||
                (member->GetTriggerSkillSlot(1) == 0 && member->GetTriggerSkillSlot(10) == 0)) {
                continue;
            }
            const GPMDBHeroTemplateS* hero = mdb.FindHeroTemplate(member->GetTemplateID());
            for (int slot = 1; hero != nullptr && slot <= 3; ++slot) {
                const GPMDBSkillTemplate* skill = mdb.FindSkillTemplate(hero->GetSkillIDByIndex(slot));
                if (skill == nullptr) {
                    continue;
                }
                const int targetKind = BattleRecord::GetTargetMode(skill);
                // The two trigger kinds are tested separately, so a skill that answers to both
                // runs once for each.
                for (int kind : {1, 10}) {
                    if (!Game::SkillFiresOnTrigger(skill, hero, kind, member)) {
                        continue;
                    }
                    any = true;
                    // The entering unit's own skill runs without a given target. A mate's skill
                    // reaches the unit with target mode 3 and an opposing one with mode 15, so a
                    // mode 3 skill on the other side does nothing here.
                    if (sameSide && member == unit) {
                        manager.RunSlotSkillModules(user, game, member, nullptr, slot, 0);
                    } else if ((sameSide && targetKind == 3) || (!sameSide && targetKind == 15)) {
                        manager.RunSlotSkillModules(user, game, member, unit, slot, 0);
                    }
                }
            }
        }
    }
    return any;
}
