/*
 * Applies skill modules to their targets and later counts down the timed abnormals left on a unit.
 * ApplySkillModules and ApplyTriggerEffect follow one pattern: roll against a chance, compare with
 * an abnormal of the same effect kind on the target, undo or keep the old one, then call
 * RunModule. Undo entries collected on the way are posted per target as one local packet.
 * TickAbnormals settles healing and damage, lowers the remaining counts and takes off what has run
 * out, reporting deaths and endings through TickResult. The two damage functions at the end settle
 * death and triggers before they hand the amount to the packet parser.
 */
#include "Game/battle/GCSkillManager.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/ui/triggers/ActionUI.h"

#include <vector>

namespace {

// Target arrays end at the first null pointer or after five entries, whichever comes first, so a
// caller with fewer than five targets must end the array with null.
constexpr int kMaxTargets = 5;
constexpr uint32_t kNoRollTemplate = 4001;

// The 11 here is a play type. The mode 11 tested in the functions below is a target mode, a
// separate number that happens to be equal.
bool InArenaPlay() {
    return Game::PlayModuleManager::GetInstance().GetCurrentPlayType() == 11;
}

// Takes 64 bits so that a large level gap is clamped to the range 0 to 100 before the value is
// narrowed.
int32_t ClampChance(int64_t chance) {
    return chance < 0 ? 0 : chance > 100 ? 100 : static_cast<int32_t>(chance);
}

// Each level the caster has above the target adds g points to the module's chance. With chance 40,
// levels 50 against 45 and g 3 the result is 55; a gap of 30 levels gives 130, clamped to 100.
int32_t LevelGapChance(const GPMDBSkillAbnormalTemplateS* module, const GPMoveObject* caster,
                       const GPMoveObject* target, int g) {
    return ClampChance(static_cast<int64_t>(module->GetChance()) +
                       static_cast<int64_t>(caster->GetLevel() - target->GetLevel()) * g);
}

// An empty record posts nothing. The target and the size must be written before the bytes are
// handed over, because the packet is pushed as raw bytes.
void PostRemovals(GPPacket710& record, const GPMoveObject* target) {
    if (record.GetCount() == 0) {
        return;
    }
    record.SetObject(target->GetType(), target->GetUID());
    record.UpdateSize();
    GCPacketParser::GetInstance().PushPacket(record.GetBytes(), record.GetSize(), GCPacketSource::Local);
}

// Kinds 453 and 454 belong here and also carry delayed damage, so TickAbnormals handles them twice
// when they run out: once for the damage and once for the end of control.
bool IsControlKind(int k) {
    return (k >= 150 && k <= 154) || k == 453 || k == 454;
}

// Either count is enough to reduce tick damage to 0. Asking does not use up a charge; charges go
// in TickAbnormals when a countdown ends.
bool IsShielded(const GPMoveObject* u) {
    return u->GetAbnormalCount(31) >= 1 || u->GetAbnormalCount(33) >= 1;
}

// An effect of the skill rules on the unit's character: no key, no offset, played once at its own size.
void AddUnitEffect(GPMoveObject* unit, int number) {
    const Game::BattleActorRef ref{unit, nullptr};
    Game::PlayAddCharacterEffect(&ref, 0, number, Engine::Vector3<float>(0.0f, 0.0f, 0.0f), 0, 0, 1.0f);
}

// Count 27 is enough alone, while a death guard works only together with count 29. The callers
// clear just the death flag: the damage amount is still passed on in full.
bool SurvivesDeadlyDamage(const GPMoveObject* u) {
    return u->GetAbnormalCount(27) >= 1 ||
           (BattleUnit::GetDeathGuardCount(u) >= 1 && u->GetAbnormalCount(29) >= 1);
}

} // namespace

// The return value is 0 on every path, so a caller can't tell from it whether a module took hold.
// Results travel in the two packets handed on to RunModule.
int GCSkillManager::ApplySkillModules(GCLocalUser* user, GCGame* game, GPMoveObject* caster,
                                      GPMoveObject* const* targets, const GPMDBSkillTemplate* skill,
                                      const GPMDBSkillHitData* hitData, GPPacket610* skillResult,
                                      GPPacket600* passiveResult) {
    if (caster == nullptr || targets == nullptr || skill == nullptr) {
        return 0;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const int mode = BattleRecord::GetTargetMode(skill);
    const SkillMarksScope marks(user);
    GPPacket710 record;
    for (int ti = 0; ti < kMaxTargets && targets[ti] != nullptr; ++ti) {
        GPMoveObject* t = targets[ti];
        record.Reset();
        for (int i = 0; i < skill->GetModuleCount(); ++i) {
            const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(i);
            if (module == nullptr) {
                continue;
            }
            const GPMDBSkillEffectTemplate* linked = module->GetEffect();
            // Modules with a duration below 1 skip both the roll and the comparison with existing
            // abnormals, and run directly.
            if (module->GetDuration() >= 1) {
                // A caster with the special template draws no random number. Its roll of 0 passes
                // with any chance of 1 or more.
                const int roll = caster->GetTemplateID() == kNoRollTemplate ? 0 : GCRandom::Below(100);
                int32_t chance = static_cast<int32_t>(module->GetChance());
                // The level gap counts only for class 3 modules in the arena, with 3 points per
                // level for target modes 11 and 16 and 1 point otherwise. Elsewhere the module's
                // chance is used unclamped.
                if (BattleRecord::GetModuleClass(module) == 3 && InArenaPlay()) {
                    chance = LevelGapChance(module, caster, t, mode == 11 || mode == 16 ? 3 : 1);
                }
                // A chance of 30 lets rolls 0 to 29 through; a chance of 0 stops even the fixed
                // roll of 0.
                if (roll >= chance) {
                    continue;
                }
                bool skip = false;
                for (const GPAbnormal& abnormal : std::vector<GPAbnormal>(t->GetAbnormalList())) {
                    const GPMDBSkillAbnormalTemplateS* old = mdb.FindSkillModule(abnormal.GetAbnormalID());
                    const GPMDBSkillEffectTemplate* x = GetEffectiveEffect(old);
                    if (x == nullptr || linked == nullptr || x->GetKind() != linked->GetKind()) {
                        continue;
                    }
                    // The larger value wins and a tie goes to the new module. A new 20 against an
                    // old 30 is skipped, while 20 against 20 undoes the old effect first. An old
                    // effect of kind 112 is not undone here, and the new module still runs.
                    if (linked->GetValue1() < x->GetValue1()) {
                        skip = true;
                    } else if (x->GetKind() != 112) {
                        // These immunity counts protect the old effect from being undone. They
                        // don't set skip, so RunModule is still called for the new module.
                        const bool keeps =
                            (BattleRecord::GetModuleClass(module) == 3 && t->GetImmunityCount(4) >= 1) ||
                            (linked->GetKind() >= 52 && linked->GetKind() <= 60 &&
                             t->GetImmunityCount(18) >= 1);
                        if (!keeps) {
                            RunEffectModule(t, old, &record, 1, 0);
                        }
                    }
                    // Only the first abnormal of the same kind is compared; further ones are left
                    // as they are.
                    break;
                }
                if (skip) {
                    continue;
                }
            }
            // A module without an effect does nothing, but its roll has already been drawn by this
            // point.
            if (linked != nullptr) {
                RunModule(user, game, caster, t, skill, module, hitData, skillResult, passiveResult, linked,
                          1);
            }
        }
        // Posted after the last module, so one packet carries all the undo entries this target
        // collected.
        PostRemovals(record, t);
    }
    return 0;
}

// Applies a single effect under the terms of one module of the skill: kind and strength come from
// the effect named by effectID, chance and duration from the module. Unlike ApplySkillModules it
// rolls even when the duration is 0. It also returns 0 on every path.
int GCSkillManager::ApplyTriggerEffect(GCLocalUser* user, GCGame* game, GPMoveObject* caster,
                                       GPMoveObject* const* targets, const GPMDBSkillTemplate* skill,
                                       GPPacket600* passiveResult, uint32_t effectID, int32_t moduleIndex,
                                       int32_t exclusionID) {
    if (caster == nullptr || targets == nullptr || skill == nullptr) {
        return 0;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const int mode = BattleRecord::GetTargetMode(skill);
    const GPMDBSkillEffectTemplate* n = mdb.FindSkillEffect(effectID);
    const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(moduleIndex == 999 ? 0 : moduleIndex);
    GPPacket710 record;
    for (int ti = 0; ti < kMaxTargets && targets[ti] != nullptr; ++ti) {
        GPMoveObject* t = targets[ti];
        record.Reset();
        // Neither pointer changes during the loop, so if one is null no target gets a roll.
        if (n == nullptr || module == nullptr) {
            PostRemovals(record, t);
            continue;
        }
        // Each target's roll is drawn before its chance is known, and after the draws that the previous
        // target's module made.
        const int roll = GCRandom::Below(100);
        const GPMDBSkillEffectTemplate* linked = module->GetEffect();
        // The first value of the module's own effect is read as the id of a second effect, whose
        // kind decides how the chance is worked out. If that lookup fails the chance stays 0 and
        // no roll passes.
        const GPMDBSkillEffectTemplate* named =
            linked != nullptr ? mdb.FindSkillEffect(linked->GetValue1()) : nullptr;
        int32_t chance = 0;
        if (named != nullptr) {
            const int k = named->GetKind();
            if ((k == 112 || (k >= 150 && k <= 159)) && InArenaPlay()) {
                // Target modes 17 to 19 also count 3 points per level here, which they don't in
                // ApplySkillModules.
                const bool wide = mode == 11 || (mode >= 16 && mode <= 19);
                chance = LevelGapChance(module, caster, t, wide ? 3 : 1);
            } else {
                chance = static_cast<int32_t>(module->GetChance());
            }
        }
        if (roll >= chance) {
            PostRemovals(record, t);
            continue;
        }

        bool skip = false;
        bool matched = false;
        // The target's template list is searched first, and the abnormal list only if no template
        // has the same kind. The first match settles it, even when it leads to nothing being
        // undone.
        for (const GPMDBSkillAbnormalTemplateS* m :
             std::vector<const GPMDBSkillAbnormalTemplateS*>(t->GetAbnormalTemplateList())) {
            const GPMDBSkillEffectTemplate* ml = m != nullptr ? m->GetEffect() : nullptr;
            const GPMDBSkillEffectTemplate* x =
                ml != nullptr ? mdb.FindSkillEffect(ml->GetValue1()) : nullptr;
            if (x == nullptr || x->GetKind() != n->GetKind()) {
                continue;
            }
            matched = true;
            if (n->GetValue1() < x->GetValue1()) {
                skip = true;
            } else if (x->GetKind() != 112) {
                // Undoing the effect does not stand in for taking the template off the list, so
                // the template is removed separately by its id.
                RunEffectModule(t, m, &record, 0, 0);
                t->RemoveAbnormalTemplate(m->GetID());
            }
            break;
        }
        if (!matched) {
            for (const GPAbnormal& abnormal : std::vector<GPAbnormal>(t->GetAbnormalList())) {
                // The excluded id applies to this second search only; the template search above
                // ignores it.
                if (static_cast<int32_t>(abnormal.GetAbnormalID()) == exclusionID) {
                    continue;
                }
                const GPMDBSkillAbnormalTemplateS* old = mdb.FindSkillModule(abnormal.GetAbnormalID());
                const GPMDBSkillEffectTemplate* x = GetEffectiveEffect(old);
                if (x == nullptr || x->GetKind() != n->GetKind()) {
                    continue;
                }
                if (n->GetValue1() < x->GetValue1()) {
                    skip = true;
                } else if (x->GetKind() != 112) {
                    RunEffectModule(t, old, &record, 0, 0);
                    t->RemoveAbnormalTemplate(old->GetID());
                }
                break;
            }
        }
        if (!skip) {
            // Stored before RunModule is called, so the unit keeps this id even when the module
            // then reports that nothing was applied.
            t->SetLastAppliedTriggerEffect(n->GetID());
            const int applied =
                RunModule(user, game, caster, t, skill, module, nullptr, nullptr, passiveResult, n, 0);
            // Adding the template lets a later trigger effect of the same kind find it in the
            // first search. Effects that were not applied or have no duration leave no entry.
            if (applied != 0 && module->GetDuration() >= 1) {
                t->AddAbnormalTemplate(module);
            }
        }
        PostRemovals(record, t);
    }
    return 0;
}

// Nothing in the result is cleared on entry, and an early return leaves it as the caller passed
// it. damageTotal is added to whatever it already holds.
int GCSkillManager::TickAbnormals(GCLocalUser* user, GCGame* game, GPMoveObject* unit, TickResult* result) {
    if (user == nullptr || game == nullptr || unit == nullptr || result == nullptr ||
        unit->GetAbnormalList().empty()) {
        return 0;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The undo entries of the tick are written and dropped: the battle logic settles the tick itself.
    GPPacket710 undo;
    undo.Reset();
    // Walk a copy of the ids: removals during the walk must not skip or repeat an abnormal.
    std::vector<uint32_t> ids;
    for (const GPAbnormal& a : unit->GetAbnormalList()) {
        ids.push_back(a.GetAbnormalID());
    }
    std::vector<size_t> seen;
    for (size_t walk = 0; walk < ids.size(); ++walk) {
        std::vector<GPAbnormal>& list = unit->GetAbnormalList();
        size_t at = list.size();
        size_t skipSame = 0;
        for (size_t w = 0; w < walk; ++w) {
            skipSame += ids[w] == ids[walk] ? 1 : 0;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].GetAbnormalID() == ids[walk]) {
                if (skipSame == 0) {
                    at = i;
                    break;
                }
                --skipSame;
            }
        }
        if (at == list.size()) {
            continue;
        }
        const GPMDBSkillAbnormalTemplateS* module = mdb.FindSkillModule(ids[walk]);
        const GPMDBSkillEffectTemplate* effect = GetEffectiveEffect(module);
        if (effect == nullptr) {
            continue;
        }
        const int k = effect->GetKind();
        // Kind 198 heals by the unit's second effect value and kind 197 by its first; other kinds
        // give 0 and heal nothing. A dead unit is not healed.
        const int32_t heal = k == 198 ? unit->GetEffectValue2() : k == 197 ? unit->GetEffectValue1() : 0;
        if (heal >= 1 && BattleUnit::IsAlive(unit)) {
            parser.HealUnit(unit, heal);
            AddUnitEffect(unit, 532);
        }
        if (BattleUnit::HasTickEffect(list[at])) {
            ProcessAbnormalTick(user, game, unit, module, &result->damageTotal, &result->died);
        }
        // The heal and the damage above may have changed the list; find the abnormal again.
        std::vector<GPAbnormal>& live = unit->GetAbnormalList();
        // The position is used again below, so it must still hold the same id. If the entry has
        // gone or moved, the countdown is left out for this step.
        if (at >= live.size() || live[at].GetAbnormalID() != ids[walk]) {
            continue;
        }
        live[at].DecRemainCount();
        // The step that leaves one charge strikes for half the unit's current HP: 50 at 100 HP. A
        // shield lowers the strike to 0, but the damage call and the effect still happen. The last
        // argument, the death flag elsewhere, is 0 here.
        if (k == 112 && unit->UseAbnormalKind7Charge() != 0) {
            if (unit->GetAbnormalKind7Charges() == 1) {
                const int32_t strike =
                    IsShielded(unit) ? 0 : GPMoveObject::Truncate(static_cast<float>(unit->GetHP()) * 0.5f);
                parser.ApplyDirectDamage(unit, strike, 0);
                AddUnitEffect(unit, 535);
            }
        }
        // Each step of a kind 203 abnormal costs one death guard. This comes before the check for
        // remaining guards below, which has to see the lowered count.
        if (BattleUnit::GetDeathGuardCount(unit) >= 1 && k == 203) {
            unit->SetAbnormalKind29Charges(BattleUnit::GetDeathGuardCount(unit) - 1);
        }
        // Everything below applies only to an abnormal whose remaining count is 0.
        if (unit->GetAbnormalList()[at].GetRemainCount() != 0) {
            continue;
        }
        // countdownEnded comes out as 1 only if neither shield is held. A shield changes that
        // report, not the abnormal's own end: the entry is still removed further down.
        if (k == 112 && unit->GetAbnormalKind7Charges() == 0) {
            // Each shield held takes the end of the countdown with one of its charges.
            result->countdownEnded = 1;
            if (unit->GetAbnormalCount(31) >= 1) {
                result->countdownEnded = 0;
                unit->UseAbnormalKind31Charge();
                parser.ShowAbnormalEffect(unit, 0, 520);
                // Using the last charge also removes the abnormals of kind 469. The second shield
                // does the same with kind 471.
                if (unit->GetAbnormalKind31Charges() < 1) {
                    parser.RemoveAbnormalsOfKind(unit, 469);
                }
            }
            if (unit->GetAbnormalCount(33) >= 1) {
                result->countdownEnded = 0;
                unit->UseAbnormalKind33Charge();
                parser.ShowAbnormalEffect(unit, 0, 520);
                if (unit->GetAbnormalKind33Charges() < 1) {
                    parser.RemoveAbnormalsOfKind(unit, 471);
                }
            }
        }
        if (k == 203 && BattleUnit::GetDeathGuardCount(unit) == 0) {
            result->deathGuardEnded = 1;
        }
        // These kinds deal their damage once, when they run out, instead of at each step.
        if (k == 453 || k == 454) {
            ApplyDelayedDamage(user, game, unit, k, &result->delayedDamageDied);
        }
        // Tested before the effect is undone, while the group count can still include this
        // abnormal.
        if (unit->GetAbnormalGroupCount(1) >= 1 && IsControlKind(k)) {
            result->controlEnded = 1;
        }
        // After a death the ended abnormal is neither undone nor erased. The flags stay set, so
        // the same holds for abnormals that run out later in this walk.
        if (result->died != 0 || result->delayedDamageDied != 0) {
            continue;
        }
        // The shield removal above may have taken this abnormal already.
        std::vector<GPAbnormal>& now = unit->GetAbnormalList();
        size_t index = now.size();
        for (size_t i = 0; i < now.size(); ++i) {
            // The zero count tells the ended entry from another with the same id: of two entries
            // with counts 2 and 0, the second is taken.
            if (now[i].GetAbnormalID() == ids[walk] && now[i].GetRemainCount() == 0) {
                index = i;
                break;
            }
        }
        if (index == now.size()) {
            continue;
        }
        // Copied because the calls below can change the list and invalidate a reference into it,
        // while the id and value are needed until the end.
        const GPAbnormal ended = now[index];
        RunEffectModule(unit, module, &undo, 1, 0);
        unit->RemoveAbnormalTemplate(module->GetID());
        // The value doubles as the number of the character effect to take off. An entry with a
        // value below 1 is erased without visuals, aura passives or a UI refresh.
        if (ended.GetValue() >= 1) {
            if (IsControlKind(k)) {
                const Game::BattleActorRef ref{unit, nullptr};
                Game::PlayOnCharacterStunEnd(&ref);
                // Kinds 150 to 152 get the stun end but no extra effect.
                if (k == 153 || k == 454) {
                    AddUnitEffect(unit, 530);
                } else if (k == 154 || k == 453) {
                    AddUnitEffect(unit, 529);
                }
            }
            parser.RerunAuraPassives(unit, k, ended.GetAbnormalID());
            const Game::BattleActorRef ref{unit, nullptr};
            Game::PlayRemoveCharacterEffect(&ref, static_cast<int>(ended.GetValue()));
            Game::RefreshUIViewContents(false);
        }
        std::vector<GPAbnormal>& last = unit->GetAbnormalList();
        // Searched again because the calls above may have moved or removed the entry. At most one
        // entry is erased, so a duplicate that ended too keeps its place.
        for (size_t i = 0; i < last.size(); ++i) {
            if (last[i].GetAbnormalID() == ended.GetAbnormalID() && last[i].GetRemainCount() == 0) {
                last.erase(last.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    return 0;
}

// Passes on the module's direct effect, whereas TickAbnormals takes its kind from
// GetEffectiveEffect. The two can differ, and the damage depends on the direct one.
int GCSkillManager::ProcessAbnormalTick(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                                        const GPMDBSkillAbnormalTemplateS* module, int32_t* damageTotal,
                                        uint8_t* died) {
    if (user == nullptr || game == nullptr || unit == nullptr || module == nullptr) {
        return 0;
    }
    return RunDamageOverTime(user, game, unit, module, module->GetEffect(), damageTotal, died);
}

// Lets only kinds 155 to 157 through. For other kinds it returns 0 and leaves damageTotal and died
// untouched.
int GCSkillManager::RunDamageOverTime(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                                      const GPMDBSkillAbnormalTemplateS* module,
                                      const GPMDBSkillEffectTemplate* effect, int32_t* damageTotal,
                                      uint8_t* died) {
    if (effect == nullptr || effect->GetKind() < 155 || effect->GetKind() > 157) {
        return 0;
    }
    return ApplyDamageOverTimeTick(user, game, unit, module, effect, damageTotal, effect->GetKind(), died);
}

// Returns 0 only for missing arguments; a missing deck or a unit already without HP gives 1. died
// is raised but never cleared, so it can gather results over several calls.
int GCSkillManager::ApplyDamageOverTimeTick(GCLocalUser* user, GCGame* game, GPMoveObject* unit,
                                            const GPMDBSkillAbnormalTemplateS* module,
                                            const GPMDBSkillEffectTemplate* effect, int32_t* damageTotal,
                                            int kind, uint8_t* died) {
    if (user == nullptr || game == nullptr || unit == nullptr || module == nullptr || effect == nullptr ||
        damageTotal == nullptr || died == nullptr) {
        return 0;
    }
    if (user->GetCurrentDeck() == nullptr || user->GetEnemyDeck() == nullptr || kind < 155 || kind > 157) {
        return 1;
    }
    // The amount comes from a value stored on the unit for each kind. The effect and the module
    // are only checked for null.
    int32_t amount = kind == 155   ? unit->GetAbnormalKind14Value()
                     : kind == 156 ? unit->GetAbnormalKind15Value()
                                   : unit->GetAbnormalKind16Value();
    if (IsShielded(unit)) {
        amount = 0;
    }
    uint8_t dies = 0;
    // A siege boss adds nothing to the total and can't be marked dead here, yet the damage is
    // still passed on below. The sum is made unsigned so that an overflow wraps instead of being
    // undefined.
    if (!GCPacketParser::IsSiegeBoss(game, unit)) {
        *damageTotal =
            static_cast<int32_t>(static_cast<uint32_t>(*damageTotal) + static_cast<uint32_t>(amount));
        const int32_t hp = unit->GetHP();
        // Damage equal to the HP kills: 100 HP minus 100 leaves 0, while minus 99 leaves 1 and the
        // unit lives. The subtraction is done in 64 bits so it can't overflow.
        dies = hp < 1 || static_cast<int64_t>(hp) - amount < 1 ? 1 : 0;
        if (SurvivesDeadlyDamage(unit)) {
            dies = 0;
        }
        // A unit that had no HP before the tick stops here, with no second death sequence, trigger
        // or damage call. Its amount has already been added to the total.
        if (hp < 1) {
            return 1;
        }
        if (dies != 0) {
            // The dead flag is set before the death sequence runs, so code called from there finds
            // the unit already dead.
            unit->SetDead(1);
            DeathSequence(user, game, unit);
        }
    }
    *died = dies != 0 ? 1 : *died;
    // Slot 6 triggers fire before the damage is handed over, and also for a dying unit or an
    // amount of 0.
    if (unit->GetTriggerSkillSlot(6) != 0) {
        FireSkillTriggers(user, game, unit, nullptr, 6);
    }
    GCPacketParser::GetInstance().ApplyDirectDamage(unit, amount, dies);
    return 1;
}

// Follows the same death steps as ApplyDamageOverTimeTick but keeps no damage total, and died may
// be null.
int GCSkillManager::ApplyDelayedDamage(GCLocalUser* user, GCGame* game, GPMoveObject* unit, int kind,
                                       uint8_t* died) {
    if (user == nullptr || game == nullptr || unit == nullptr) {
        return 0;
    }
    int32_t amount = unit->GetAbnormalKind12Value();
    // The amount is checked before the shield can lower it. A stored value below 1 ends the call
    // without triggers, while a shielded hit goes on with 0 and still fires them.
    if (user->GetCurrentDeck() == nullptr || user->GetEnemyDeck() == nullptr ||
        (kind != 453 && kind != 454) || amount < 1) {
        return 1;
    }
    if (IsShielded(unit)) {
        amount = 0;
    }
    uint8_t dies = 0;
    if (!GCPacketParser::IsSiegeBoss(game, unit)) {
        const int32_t hp = unit->GetHP();
        dies = hp < 1 || static_cast<int64_t>(hp) - amount < 1 ? 1 : 0;
        if (SurvivesDeadlyDamage(unit)) {
            dies = 0;
        }
        if (hp < 1) {
            return 1;
        }
        if (dies != 0) {
            unit->SetDead(1);
            DeathSequence(user, game, unit);
        }
    }
    // Written only on a death, so an earlier 1 is kept.
    if (died != nullptr && dies != 0) {
        *died = 1;
    }
    if (unit->GetTriggerSkillSlot(6) != 0) {
        FireSkillTriggers(user, game, unit, nullptr, 6);
    }
    GCPacketParser::GetInstance().ApplyDirectDamageB(unit, amount, dies);
    return 1;
}
