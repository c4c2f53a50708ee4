/*
 * Classifies battle units as bosses from the play type, the stage and the unit's template, and
 * runs skills that are set off by battle events. A triggered skill is looked up, given targets,
 * applied through the skill manager and turned into a 600 record, which goes back into the parser
 * as a local packet. A second path walks both decks and runs again the passive skills that carry a
 * given effect kind on one unit. Both paths rely on the same helper to sort the two decks into the
 * unit's own side and the other side.
 */
#include "Game/handlers/GCPacketParser.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBStageRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

constexpr uint32_t kSiegePlayType = 9;
constexpr uint32_t kRaidPlayType = 17;
constexpr uint32_t kSpecialStagePlayType = 21;
// As a module index, this value means that the slot argument holds a skill id instead of a slot
// number.
constexpr int32_t kSkillIDSlotMode = 999;
// Skills with this trigger kind have their record dispatched at once instead of queued.
constexpr int kImmediateTriggerKind = 13;

uint32_t CurrentPlayType() {
    return Game::PlayModuleManager::GetInstance().GetCurrentPlayType();
}

// Null covers both a missing stage state and a stage id without a template, so callers need only
// one test.
const GPMDBStageTemplate* CurrentStage(const GCGame* game) {
    return game != nullptr ? GPMDBManager::GetInstance().FindStageTemplate(game->GetStageID()) : nullptr;
}

// Declared ahead because RunTriggeredSkill uses it before its definition, which stands in the same
// unnamed namespace further down.
bool FindSides(GCLocalUser* user, const GPMoveObject* unit, GPDeck** own, GPDeck** other);

constexpr int kGivenTargetMode = 11;
constexpr int kLastingDebuffCategory = 3;
constexpr int kDebuffImmunityKind = 4;

// A lasting debuff is wasted on a target immune to it or already holding its last module.
bool CanTakeLastingDebuff(const GPMDBSkillTemplate* skill, const GPMoveObject* target) {
    if (target->GetImmunityCount(kDebuffImmunityKind) >= 1) {
        return false;
    }
    // Only the final module decides. For a skill with three modules, index 2 is compared with what
    // the target holds; a skill without modules has nothing to compare and is allowed.
    const GPMDBSkillAbnormalTemplateS* last =
        skill->GetModuleCount() >= 1 ? skill->GetModule(skill->GetModuleCount() - 1) : nullptr;
    if (last == nullptr) {
        return true;
    }
    for (const GPMDBSkillAbnormalTemplateS* held : target->GetAbnormalTemplateList()) {
        // Compares ids, so a held template counts as the same one even when it is a different
        // object.
        if (held != nullptr && held->GetID() == last->GetID()) {
            return false;
        }
    }
    return true;
}

} // namespace

// Needs the play type, the stage kind, the unit type and one of two fixed pairs to agree. Template
// 5501 counts on stage 50001 but not on stage 50002.
bool GCPacketParser::IsRaidBoss(const GCGame* game, const GPMoveObject* unit) {
    const GPMDBStageTemplate* stage = CurrentPlayType() == kRaidPlayType ? CurrentStage(game) : nullptr;
    if (stage == nullptr || stage->GetStageKind() != 9 || unit == nullptr || unit->GetType() != 2) {
        return false;
    }
    return (unit->GetTemplateID() == 5501 && stage->GetID() == 50001) ||
           (unit->GetTemplateID() == 5502 && stage->GetID() == 50002);
}

// Returns 0 when the rule does not apply, 1 for the stage's boss and 2 for any other type 2 unit
// on such a stage. Callers must not read the result as a plain yes or no.
int GCPacketParser::GetStageBossRule(const GCGame* game, const GPMoveObject* unit) {
    const GPMDBStageTemplate* stage =
        CurrentPlayType() == kSpecialStagePlayType ? CurrentStage(game) : nullptr;
    if (stage == nullptr || stage->GetStageKind() != 13 || unit == nullptr || unit->GetType() != 2) {
        return 0;
    }
    return unit->GetTemplateID() == stage->GetBossTemplateID() ? 1 : 2;
}

// True only while the wave index is exactly 2, so the same unit in another wave does not count.
bool GCPacketParser::IsSiegeBoss(const GCGame* game, const GPMoveObject* unit) {
    if (CurrentPlayType() != kSiegePlayType || game == nullptr || game->GetWaveIndex() != 2 ||
        unit == nullptr) {
        return false;
    }
    const GPMDBStageTemplate* stage = CurrentStage(game);
    return stage != nullptr && stage->GetStageKind() == 4 &&
           unit->GetTemplateID() == stage->GetBossTemplateID() && unit->GetType() == 2;
}

// Goes by the hero template alone, without regard to stage or play type. A null unit or an unknown
// template gives false.
bool GCPacketParser::IsBossTemplate(const GPMoveObject* unit) {
    const GPMDBHeroTemplateS* hero =
        unit != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(unit->GetTemplateID()) : nullptr;
    return hero != nullptr && hero->IsBoss() != 0;
}

bool GCPacketParser::IsHeroGroup66(const GPMoveObject* unit) {
    const GPMDBHeroTemplateS* hero =
        unit != nullptr ? GPMDBManager::GetInstance().FindHeroTemplate(unit->GetTemplateID()) : nullptr;
    return hero != nullptr && hero->GetGroupID() == 66;
}

// Returns true only once the skill was applied and its record handed on. Every refusal comes
// before ApplyTriggerEffect, so a false result means that no effect was applied and no packet was
// made.
bool GCPacketParser::RunTriggeredSkill(GCLocalUser* user, GCGame* game, GPMoveObject* caster,
                                       GPMoveObject* target, uint32_t effectID, int32_t moduleIndex,
                                       int32_t slotOrSkillID, int32_t /*extra*/) {
    if (user == nullptr || game == nullptr || caster == nullptr || !BattleUnit::IsAlive(caster)) {
        return false;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GPMDBSkillTemplate* skill = nullptr;
    // With 999 the last argument is the skill id itself. Otherwise it is an index into the skills
    // of the caster's template, and a caster without a template ends in the null test below.
    if (moduleIndex == kSkillIDSlotMode) {
        skill = mdb.FindSkillTemplate(static_cast<uint32_t>(slotOrSkillID));
    } else if (const GPMDBHeroTemplateS* hero = mdb.FindHeroTemplate(caster->GetTemplateID())) {
        skill = mdb.FindSkillTemplate(hero->GetSkillIDByIndex(slotOrSkillID));
    }
    if (skill == nullptr) {
        return false;
    }
    GCSkillManager& manager = GCSkillManager::GetInstance();
    GPMoveObject* targets[5] = {};
    const int mode = BattleRecord::GetTargetMode(skill);
    const int trigger = skill->GetTriggerKind();
    // A skill of mode 1 lands on its caster, whatever target was passed in.
    if (mode == 1) {
        targets[0] = caster;
    } else if (mode == kGivenTargetMode) {
        // Only a reaction to a hit (trigger kinds 4 and 5) names its target.
        if (target == nullptr || (trigger != 4 && trigger != 5)) {
            return false;
        }
        if (skill->GetSkillType() == kLastingDebuffCategory && !CanTakeLastingDebuff(skill, target)) {
            return false;
        }
        targets[0] = target;
    } else if (target == nullptr || (trigger != 1 && trigger != 10)) {
        // Reached when no target was named, or when the trigger kind is neither 1 nor 10. The
        // skill manager then picks up to five targets from the two decks, and finding none cancels
        // the skill.
        GPDeck* own = nullptr;
        GPDeck* other = nullptr;
        if (!FindSides(user, caster, &own, &other) ||
            manager.SelectSkillTargets(skill, caster, own, other, targets) < 1) {
            return false;
        }
    } else if ((mode == 3 && target->GetType() == caster->GetType()) ||
               (mode == 15 && target->GetType() != caster->GetType())) {
        // A named target is taken under trigger 1 or 10 if its side fits the mode: same type as
        // the caster for mode 3, a different type for mode 15. A type 1 caster with a type 2
        // target thus passes mode 15 and fails mode 3.
        targets[0] = target;
    } else {
        return false;
    }
    GPPacket600 record;
    // The record is passed in while the effects are applied. Set then adds who cast which skill,
    // from which slot and in which mode.
    manager.ApplyTriggerEffect(user, game, caster, targets, skill, &record, effectID, moduleIndex,
                               static_cast<int32_t>(skill->GetID()));
    record.Set(caster->GetType(), caster->GetUID(), skill->GetID(),
               moduleIndex == kSkillIDSlotMode ? 999u : static_cast<uint32_t>(slotOrSkillID),
               static_cast<uint32_t>(mode));
    // Kind 13 is handled inside this call, before control returns to the caller. The other kinds
    // wait in the packet queue for their turn.
    if (skill->GetTriggerKind() == kImmediateTriggerKind) {
        Dispatch(record.GetBytes(), record.GetSize(), GCPacketSource::Local);
    } else {
        PushPacket(record.GetBytes(), record.GetSize(), GCPacketSource::Local);
    }
    return true;
}

namespace {

// The deck of the local user's side that holds the unit, and the other one.
bool FindSides(GCLocalUser* user, const GPMoveObject* unit, GPDeck** own, GPDeck** other) {
    if (user == nullptr || unit == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    GPDeck* current = user->GetCurrentDeck();
    GPDeck* enemy = user->GetEnemyDeck();
    // Membership in the current deck decides first. A unit found in neither deck is placed by
    // type: type 1 goes to the current deck, other types to the enemy's.
    const bool onCurrent =
        current->HasHero(unit->GetUID()) || (!enemy->HasHero(unit->GetUID()) && unit->GetType() == 1);
    *own = onCurrent ? current : enemy;
    *other = onCurrent ? enemy : current;
    return true;
}

} // namespace

// The play is told the requested amount, with the unit as both actors, since there is no separate
// healer.
void GCPacketParser::HealUnit(GPMoveObject* unit, int32_t amount) {
    if (unit == nullptr) {
        return;
    }
    unit->Heal(amount);
    const Game::BattleActorRef ref{unit, nullptr};
    Game::PlayOnCharacterHealed(&ref, &ref, amount);
}

// Returns whether a living unit that passed the slot test carries the effect kind at all. That can
// be true although nothing ran, because the target mode is checked only after the flag is set.
bool GCPacketParser::RerunAuraPassives(GPMoveObject* unit, int effectKind, uint32_t abnormalID) {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    GPDeck* own = nullptr;
    GPDeck* other = nullptr;
    if (game == nullptr || !FindSides(user, unit, &own, &other) || own == nullptr || other == nullptr) {
        return false;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    bool any = false;
    for (GPDeck* deck : {own, other}) {
        // Own-side members re-run their side auras (target kind 3), the other side its auras on us (15).
        const int wantedKind = deck == own ? 3 : 15;
        for (int i = 0; i < 5; ++i) {
            GPMoveObject* mate = deck->GetHero(i);
            // Empty places, the dead, and units with neither trigger slot 1 nor slot 10 filled are
            // passed over before a template is looked up.
            if (mate == nullptr || !BattleUnit::IsAlive(mate) ||
                (mate->GetTriggerSkillSlot(1) == 0 && mate->GetTriggerSkillSlot(10) == 0)) {
                continue;
            }
            const GPMDBHeroTemplateS* hero = mdb.FindHeroTemplate(mate->GetTemplateID());
            // The null test sits in the loop condition, so a unit without a template makes no
            // pass. Slots are counted from 1 to 3.
            for (int slot = 1; hero != nullptr && slot <= 3; ++slot) {
                const GPMDBSkillTemplate* skill = mdb.FindSkillTemplate(hero->GetSkillIDByIndex(slot));
                if (skill == nullptr) {
                    continue;
                }
                for (int trigger : {1, 10}) {
                    if (!Game::SkillCarriesEffectKind(skill, hero, trigger, effectKind)) {
                        continue;
                    }
                    any = true;
                    // For a mate in the unit's own deck only mode 3 runs, and for one in the other
                    // deck only mode 15. The mate is the caster and the unit is the target.
                    if (BattleRecord::GetTargetMode(skill) == wantedKind) {
                        GCSkillManager::GetInstance().RunSlotSkillModules(user, game, mate, unit, slot,
                                                                          static_cast<int32_t>(abnormalID));
                    }
                }
            }
        }
    }
    return any;
}
