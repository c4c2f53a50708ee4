// The formation moves and the skill-hit rules beside the facade: they change the battle records and tell
// the current play through the facade.
#include "Game/plays/PlayFacade.h"

#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

#include <algorithm>

namespace Game {

namespace {

// Goes to the position table with the deck's formation number; the two together pick the record
// whose slot coordinates SlotPosition reads.
constexpr int kHitSlotPositionKind = 2;
// A position record keeps both sides in one array: the user's slots at 0..4 and the enemy's from 5
// on, so enemy slot 2 reads index 7.
constexpr int kEnemySlotBase = 5;
constexpr uint32_t kTowerPlayMode = 3;
constexpr int kMaxHitEntries = 15;
constexpr int kHealHitKind = 5;

// The unit of that object type and uid: heroes of the user from the hero pool, other units from the unit
// pool.
GPMoveObject* FindHitUnit(uint32_t type, uint64_t uid) {
    // Types other than 1 and 2 give null, the same answer callers handle when a pool has no such
    // uid.
    if (type == 1) {
        return GCHeroPool::GetInstance().Find(uid, true);
    }
    if (type == 2) {
        return GCUnitObjectPool::GetInstance().Find(uid, true);
    }
    return nullptr;
}

// The user's current deck for a hero of the user, the enemy deck for any other unit.
struct FormationSide {
    GPDeck* deck = nullptr;
    int base = 0;
    bool user = false;
};

// The unit must not be null. The deck in the result can be, and SlotPosition reads through it
// unchecked, so callers test it first.
FormationSide SideOf(GCLocalUser* user, const GPMoveObject* unit) {
    FormationSide side;
    side.user = unit->GetType() == 1;
    side.deck = side.user ? user->GetCurrentDeck() : user->GetEnemyDeck();
    side.base = side.user ? 0 : kEnemySlotBase;
    return side;
}

// Slot s (0..4) of the deck's formation on the field; the wave's x offset is left out in the tower.
bool SlotPosition(const GCLocalUser* user, const GCGame* game, const FormationSide& side, int slot,
                  Engine::Vector3<float>* out) {
    // The formation is read from the deck at call time, so a new formation must be set before
    // positions are asked for. On false, `out` is left as it was.
    const GPFormationPosition* record = GPFormationPositionTable::GetInstance().GetPosition(
        kHitSlotPositionKind, static_cast<int>(side.deck->GetFormation()));
    if (record == nullptr || slot < 0 || slot >= GPDeck::kSlotCount) {
        return false;
    }
    // With a wave offset of 12.0, enemy slot 2 stands at x = xArray[7] + 12.0 with y 0; in the
    // tower play mode it stands at xArray[7] itself.
    const float offset = user->GetPlayMode() == kTowerPlayMode ? 0.0f : game->GetWaveOffsetX();
    *out = Engine::Vector3<float>(record->GetXArray()[side.base + slot] + offset, 0.0f,
                                  record->GetZArray()[side.base + slot]);
    return true;
}

// Expects the home position to be set already. Position and destination get the same point so no
// leftover movement target pulls the unit away, and the play is told so the drawn character
// matches the record.
void StandAtHome(GPMoveObject* unit) {
    unit->SetPosition(unit->GetHomePositionX(), unit->GetHomePositionY(), unit->GetHomePositionZ());
    unit->SetDestination(unit->GetHomePositionX(), unit->GetHomePositionY(), unit->GetHomePositionZ());
    const BattleActorRef ref{unit, nullptr};
    PlaySetCharacterPosition(&ref, Engine::Vector3<float>(unit->GetHomePositionX(), unit->GetHomePositionY(),
                                                          unit->GetHomePositionZ()));
}

// The user's deck always gets its formation bonus again; the enemy deck only for a unit in special mode.
void ReapplyFormationBonus(GCLocalUser* user, const FormationSide& side, const GPMoveObject* unit) {
    // Call this after the deck has changed, as the bonus is worked out for the deck handed over.
    // The user's deck goes in the first deck argument, the enemy's in the second.
    GCPacketParser& parser = GCPacketParser::GetInstance();
    if (side.user) {
        parser.ApplyFormationBonus(side.deck, nullptr, 0, 0, 0, false);
    } else if (unit->GetSpecialMode() != 0) {
        // The deck counts formations from 1, the level lookup from 0: formation 3 gives index 2.
        const int index = static_cast<int>(side.deck->GetFormation()) - 1;
        parser.ApplyFormationBonus(nullptr, side.deck, index, user->GetFormationLevel(index), 0, false);
    }
}

// How a module's effect is attached to the character, by the entry's effect kind.
int AbnormalDisplayKind(uint32_t effectKind) {
    // Kind 25 gives 0, 150 gives 2, 158 gives 3, and a kind in none of the lists, such as 31,
    // gives 1. The lists don't overlap, so the order of the tests doesn't matter.
    const uint32_t k = effectKind;
    if ((k >= 21 && k <= 30) || (k >= 52 && k <= 60) || k == 63 || k == 112 || k == 154 || k == 181 ||
        k == 203 || k == 453 || k == 467) {
        return 0;
    }
    if (k == 150 || k == 204) {
        return 2;
    }
    return k == 158 || k == 159 ? 3 : 1;
}

// -1: no stun pose; 0 a one-time pose; 1 a looping one.
int StunPoseOf(uint32_t effectKind) {
    switch (effectKind) {
    case 150:
    case 152:
        return 0;
    case 151:
    case 153:
    case 154:
    case 453:
    case 454:
        return 1;
    default:
        return -1;
    }
}

// One entry of the hit, read by role.
struct HitEntry {
    // ReadHitEntry fills this struct by position, so the order of the fields must stay in step
    // with its initializer list.
    uint8_t hitKind;
    int32_t value;
    uint32_t moduleID;
    uint32_t effectKind;
    uint32_t secondKind;
    int32_t secondValue;
    int32_t thirdValue;
    bool clearReserved;
    bool effect3616;
    bool effect3626;
};

HitEntry ReadHitEntry(const GPPacketDataSkillEffect& e) {
    // The amounts arrive unsigned and are turned into signed numbers: 0xFFFFFFFF becomes -1 and so
    // fails the "above 0" tests that decide recoil and drain.
    return HitEntry{static_cast<uint8_t>(e.GetU8At12()),
                    static_cast<int32_t>(e.GetU32At13()),
                    e.GetU32At17(),
                    e.GetU32At22(),
                    e.GetU32At26(),
                    static_cast<int32_t>(e.GetU32At30()),
                    static_cast<int32_t>(e.GetU32At34()),
                    e.GetU8At38() != 0,
                    e.GetU8At39() != 0,
                    e.GetU8At40() != 0};
}

// The steps after an immediate damage on the last hit: a charge of the shield, the last stand, and the
// trigger marks.
void AfterLastHitDamage(GCPacketParser& parser, GPMoveObject* caster, GPMoveObject* target) {
    parser.ApplyHitBarrier(target);
    if (target->GetTriggerSkillSlot(6) != 0) {
        target->SetTriggerFlag6(1);
    }
    if (target->GetTriggerSkillSlot(5) != 0) {
        caster->SetTriggerFlag5(1);
    }
}

} // namespace

int MoveUnitToFormationSlot(GPMoveObject* unit, int /*effectKind*/, int fromSlot, int toSlot, int /*value*/) {
    GCClientManager& client = GCClientManager::GetInstance();
    GCLocalUser* user = client.GetUser();
    GCGame* game = client.GetStageState();
    // Team slots count from 1 and fromSlot from 0, so team slot 3 matches fromSlot 2. A unit that
    // has since moved elsewhere fails this test and nothing changes.
    if (user == nullptr || game == nullptr || unit == nullptr || fromSlot < 0 ||
        fromSlot >= GPDeck::kSlotCount || toSlot < 0 || toSlot >= GPDeck::kSlotCount ||
        static_cast<int>(unit->GetTeamSlot()) - 1 != fromSlot) {
        return 0;
    }
    const FormationSide side = SideOf(user, unit);
    Engine::Vector3<float> from;
    Engine::Vector3<float> to;
    // Both positions are worked out before any record is touched, so a failed lookup leaves deck
    // and units as they were.
    if (side.deck == nullptr || !SlotPosition(user, game, side, fromSlot, &from) ||
        !SlotPosition(user, game, side, toSlot, &to)) {
        return 0;
    }
    unit->SetHomePosition(to.x, to.y, to.z);
    GPMoveObject* occupant = side.deck->GetHero(toSlot);
    // When fromSlot equals toSlot the unit finds itself there. Dropping it as occupant keeps it
    // from being handled a second time as its own partner.
    if (occupant == unit) {
        occupant = nullptr;
    }
    if (occupant != nullptr) {
        occupant->SetHomePosition(from.x, from.y, from.z);
    }
    // GetHero counts slots from 0, while RemoveHero and SetHero count from 1. The occupant was
    // fetched above, before its slot is given to the unit. Moving from 1 to 3 empties deck slot 2,
    // puts the unit in 4 and the occupant in 2.
    side.deck->RemoveHero(fromSlot + 1);
    side.deck->SetHero(toSlot + 1, unit);
    if (occupant != nullptr) {
        side.deck->SetHero(fromSlot + 1, occupant);
    }
    ReapplyFormationBonus(user, side, unit);
    if (side.user) {
        // The user also holds substitute and replaced records by slot; they are swapped along with
        // the deck so that they keep following the same units.
        user->SwapAllySubstitutes(fromSlot, toSlot);
        user->SwapAllyReplaced(fromSlot, toSlot, from.x, from.z, to.x, to.z);
    } else {
        user->SwapEnemySubstitutes(fromSlot, toSlot);
        user->SwapEnemyReplaced(fromSlot, toSlot, from.x, from.z, to.x, to.z);
    }
    // Runs once home positions and deck order are settled, since it copies the home position into
    // the unit and the play.
    StandAtHome(unit);
    if (occupant != nullptr) {
        StandAtHome(occupant);
    }
    Action::UpdateUIViewContents(true);
    return 0;
}

int ChangeDeckFormation(GPMoveObject* unit, int /*effectKind*/, int formation, int /*value1*/,
                        int /*value2*/) {
    GCClientManager& client = GCClientManager::GetInstance();
    GCLocalUser* user = client.GetUser();
    GCGame* game = client.GetStageState();
    if (user == nullptr || game == nullptr || unit == nullptr) {
        return 0;
    }
    const FormationSide side = SideOf(user, unit);
    if (side.deck == nullptr) {
        return 0;
    }
    // Must come before the loop, because SlotPosition looks up the formation stored in the deck.
    side.deck->SetFormation(static_cast<uint32_t>(formation));
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        GPMoveObject* member = side.deck->GetHero(slot);
        Engine::Vector3<float> at;
        // Empty slots are passed over, and a formation without a position record moves nobody.
        if (member == nullptr || !SlotPosition(user, game, side, slot, &at)) {
            continue;
        }
        // Home, position and destination are set together, so the unit stands at the new place at
        // once instead of walking there.
        member->SetHomePosition(at.x, at.y, at.z);
        member->SetPosition(at.x, at.y, at.z);
        member->SetDestination(at.x, at.y, at.z);
        const BattleActorRef ref{member, nullptr};
        PlaySetCharacterPosition(&ref, at);
        // The user's own slot records are told the same x and z, each side through its own call.
        if (side.user) {
            user->PlaceBattleSlotUnit(slot, at.x, at.z);
        } else {
            user->PlaceEnemyBattleSlotUnit(slot, at.x, at.z);
        }
    }
    ReapplyFormationBonus(user, side, unit);
    Action::UpdateUIViewContents(true);
    return 0;
}

int ApplySkillHitEntries(int casterType, uint64_t casterUid, int hitNumber) {
    GCClientManager& client = GCClientManager::GetInstance();
    GCLocalUser* user = client.GetUser();
    GCGame* game = client.GetStageState();
    if (user == nullptr || game == nullptr || (casterType != 1 && casterType != 2)) {
        return 0;
    }
    GPMoveObject* caster = FindHitUnit(static_cast<uint32_t>(casterType), casterUid);
    // The stage state holds at most 15 entries per group, whatever count the skill result gave.
    const int count = std::min(game->GetSkillEffectCount(), kMaxHitEntries);
    if (caster == nullptr || count < 1) {
        return 0;
    }
    const GPMDBManager& master = GPMDBManager::GetInstance();
    // The hit data is found through the skill the caster is running now, so the caster's running
    // skill must still be set when the hit arrives. Without hit data the loop doesn't run and
    // nothing changes.
    const GPMDBSkillHitData* hitData = master.FindSkillHitData(
        caster->GetTemplateID(), static_cast<int32_t>(caster->GetRunningSkillNumber()));
    // Hits count from 1 and entry groups from 0: hit 3 reads group 2.
    const int group = hitNumber - 1;
    GCPacketParser& parser = GCPacketParser::GetInstance();
    bool refresh = false;
    for (int i = 0; i < count && hitData != nullptr; ++i) {
        const GPPacketDataSkillEffect* entry = game->GetSkillEffectEntry(group, i);
        // Unusable entries are skipped rather than ending the loop, so later targets of the same
        // hit still get theirs.
        if (entry == nullptr || (entry->GetObjectType() != 1 && entry->GetObjectType() != 2)) {
            continue;
        }
        GPMoveObject* target = FindHitUnit(entry->GetObjectType(), entry->GetUID());
        if (target == nullptr) {
            continue;
        }
        const HitEntry e = ReadHitEntry(*entry);
        // Recoil is named either by the main kind 100 with a positive value, or by the second kind
        // 100 beside main kind 1.
        const bool recoil =
            (e.effectKind == 100 && e.value > 0) || (e.effectKind == 1 && e.secondKind == 100);
        // Recoil wins over drain: main kind 100 with value 20 and second kind 114 counts as recoil
        // only.
        const bool drain =
            !recoil && ((e.effectKind == 114 && e.value > 0) || (e.secondKind == 114 && e.secondValue >= 1));
        // Depends on the hit and not on the entry, so it is the same for all targets of one call.
        // It gates recoil, drain, modules and the closing effects below.
        const bool last = hitData->GetHitValue(hitNumber) < 1;
        const GPPacketDataSkillEffect* next =
            i + 1 < count ? game->GetSkillEffectEntry(group, i + 1) : nullptr;
        // True for the last filled entry of the last hit. The uid test covers groups with fewer
        // targets than the count: with a count of 5 and entry 3 empty, entry 2 is the final one.
        const bool finalTarget = last && (next == nullptr || next->GetUID() == 0);
        const bool clearReserved = last && e.clearReserved;
        const bool effect3616 = last && e.effect3616;
        const bool effect3626 = last && e.effect3626;
        const int32_t hitValue2 = hitData->GetHitValue2(group);

        // A skill with a projectile applies nothing here. The whole entry is packed into the
        // launch, and the `continue` at the end of this branch skips the immediate steps below.
        if (hitData->GetProjectileID() >= 1) {
            const GPMDBProjectileTemplate* projectile =
                master.FindProjectileTemplate(hitData->GetProjectileID());
            // An entry with neither a module nor a hit value has nothing for a projectile to
            // carry.
            if (projectile == nullptr || (e.moduleID == 0 && hitValue2 == 0)) {
                continue;
            }
            GCPacketParser::ProjectileLaunch launch;
            launch.hitKind = e.hitKind;
            launch.value = e.value;
            launch.moduleID = e.moduleID;
            launch.finalTarget = finalTarget ? 1 : 0;
            launch.notLast = last ? 0 : 1;
            launch.effectKind = e.effectKind;
            launch.secondEffectKind = e.secondKind;
            launch.secondValue = e.secondValue;
            launch.thirdValue = e.thirdValue;
            launch.clearReserved = clearReserved ? 1 : 0;
            launch.recoil = recoil ? 1 : 0;
            launch.drain = drain ? 1 : 0;
            launch.last = last ? 1 : 0;
            // Running skill slot 1 uses events 3..7 for hits 1..5, any other slot 8..12; hit 3
            // gives 5 or 10.
            launch.eventNumber = (caster->GetRunningSkillSlot() == 1 ? 2 : 7) + hitNumber;
            launch.effect3616 = effect3616 ? 1 : 0;
            launch.effect3626 = effect3626 ? 1 : 0;
            parser.LaunchProjectile(projectile, caster, target, launch);
            caster->SetProjectilePending(1);
            if (last) {
                target->SetFinalHitPending(1);
            }
            continue;
        }

        // Hit kind 0 or a hit value below 1 means no damage or heal, but the entry's effects
        // further down still run.
        if (e.hitKind != 0 && hitValue2 >= 1) {
            if (e.hitKind == kHealHitKind) {
                parser.HealUnit(target, e.value);
            } else {
                parser.ApplyEntryDamage(caster, target, e.hitKind, e.value, last);
                if (last) {
                    AfterLastHitDamage(parser, caster, target);
                }
            }
        }
        if (last && recoil) {
            // The caster takes the second value, not the damage dealt: second kind 100 with second
            // value 40 hits it for 40. Recoil named only by the main kind does nothing to the
            // caster in this branch.
            if (e.secondKind == 100 && e.secondValue >= 0) {
                parser.ApplyHitDamage(caster, e.hitKind, e.secondValue, e.thirdValue == 1);
                if (caster->GetTriggerSkillSlot(6) != 0) {
                    caster->SetTriggerFlag6(1);
                }
            }
        } else if (last && drain) {
            // A second kind 114 with value 25 heals the caster by 25; when only the main kind is
            // 114, the entry's own value is used.
            parser.HealUnitWithNumber(caster,
                                      e.secondKind == 114 && e.secondValue > 0 ? e.secondValue : e.value);
        }
        if (clearReserved) {
            game->RemoveReservedSkillsOf(target->GetUID());
            refresh = true;
        }
        // These two calls pass kind 0 and name the effect by number; the calls further down pass a
        // kind and leave the number 0.
        if (effect3616) {
            parser.ShowAbnormalEffect(target, 0, 3616);
        }
        if (effect3626) {
            parser.ShowAbnormalEffect(target, 0, 3626);
        }
        // Unlike the module effects, these kinds show on each immediate hit, not just the last.
        if (e.effectKind == 115 || e.effectKind == 116 || e.effectKind == 465) {
            parser.ShowAbnormalEffect(target, static_cast<int>(e.effectKind), 0);
        }
        const BattleActorRef targetRef{target, nullptr};
        if (last && e.moduleID != 0) {
            if (const GPMDBSkillAbnormalTemplateS* module = master.FindSkillModule(e.moduleID)) {
                parser.ShowAbnormalEffect(target, static_cast<int>(e.effectKind), 0);
                // A module without an effect id is neither recorded on the target nor attached to
                // the character.
                if (module->GetEffectID() >= 1) {
                    const int pose = StunPoseOf(e.effectKind);
                    if (pose >= 0) {
                        PlayOnCharacterStunBegin(&targetRef, pose == 1);
                    }
                    // One serial serves both as the number of the unit's abnormal record and as
                    // the key of the character's effect, so the effect can later be found from the
                    // record. Both calls must get the same one.
                    const uint32_t serial = client.NextObjectSerial();
                    target->AddAbnormal(module, serial);
                    PlayAddCharacterEffect(
                        &targetRef, static_cast<int>(serial), static_cast<int>(module->GetEffectID()),
                        Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 1, AbnormalDisplayKind(e.effectKind), 1.0f);
                    refresh = true;
                }
            }
        }
        if (last) {
            parser.ApplyAbnormalEffect(target, static_cast<int>(e.effectKind), static_cast<int>(e.secondKind),
                                       e.secondValue, e.thirdValue);
            refresh = true;
            // Only with a guest hero is the play told here of the end of a stun (second kind 111)
            // or a revive (202).
            if (user->GetGuestHero() != nullptr) {
                if (e.secondKind == 111) {
                    PlayOnCharacterStunEnd(&targetRef);
                    PlayRemoveCharacterEffect(&targetRef, 0);
                } else if (e.secondKind == 202) {
                    PlayOnCharacterRevive(&targetRef);
                }
            }
        }
    }
    // One refresh after the loop serves all targets. The flag is set only by last-hit steps
    // without a projectile, so earlier hits and launches don't rebuild the views.
    if (refresh) {
        RefreshUIViewContents(false);
    }
    return 0;
}

} // namespace Game
