// One battle tick: the skill cooldowns armed when asked, a helper hero joining, a skill chosen by the skill
// AI of either side, or one turn action; and the skills fired when a battle or a wave starts.
#include "Game/handlers/GCPacketParser.h"

#include <vector>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCSkillPickTable.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GPWildCardList.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/rules/GPFormationPositionTable.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket700.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"

namespace {

// JoinWildCardHero gives this one UID to each helper it creates, so a UID alone cannot tell two
// helpers apart.
constexpr uint64_t kHelperHeroUID = 0x7FFFFFFFFFFFFF00ULL;
// Serves twice in JoinWildCardHero: as the level of today's hero, and as the maximum level set on
// either sort of helper.
constexpr int16_t kWildCardLevel = 40;
constexpr uint8_t kWildCardEnchant = 5;
constexpr uint32_t kHelperJoinedState = 6;
constexpr uint32_t kTickArenaPlayType = 11;

// The packet is pushed to the parser itself, marked as Local, so a tick's results pass through
// PushPacket.
void PostTickPacket(const void* bytes, int size) {
    GCPacketParser::GetInstance().PushPacket(bytes, size, GCPacketSource::Local);
}

// Null counts as unable to cast, so callers can pass the result of GetHero or FindHero unchecked.
// A single effect of group 1 or group 4 is enough to block the unit.
bool TickCanCast(const GPMoveObject* unit) {
    return unit != nullptr && BattleUnit::IsAlive(unit) && unit->GetAbnormalGroupCount(1) < 1 &&
           unit->GetAbnormalGroupCount(4) < 1;
}

// A ready time of 0 is not ready here, while a time equal to now is: with 5000 stored, 4999 fails
// and 5000 passes.
bool TickIsReady(const GPSkillCoolTime* entry, uint32_t now) {
    return entry != nullptr && entry->IsSet() && entry->GetReadyTime() != 0 && entry->GetReadyTime() <= now;
}

// A skill is sealed for the unit while the unit still holds a lasting effect (module kind 2, not an
// indirection) of a module of that very skill: auto battle does not cast it again before it wears off.
bool IsSealed(const GPMoveObject* unit, uint32_t skillID) {
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    for (const GPAbnormal& abnormal : unit->GetAbnormalList()) {
        const GPMDBSkillAbnormalTemplateS* module = mdb.FindSkillModule(abnormal.GetAbnormalID());
        if (module != nullptr && module->GetKind() == 2 &&
            BattleRecord::GetEffectLinkKind(module) != BattleRecord::kLinkThroughValue1 &&
            module->GetSkillID() == skillID) {
            return true;
        }
    }
    return false;
}

// The product is formed in 64 bits because HP above 21,474,836 times 100 would overflow 32 bits.
// The division cuts off: 699 of 1000 gives 69, which the below-70 test counts as low. A maximum of
// 0 reads as 0 percent.
int TickHPPercent(const GPMoveObject* unit) {
    const int32_t maxHP = unit->GetMaxHP();
    return maxHP == 0 ? 0 : static_cast<int>(static_cast<int64_t>(unit->GetHP()) * 100 / maxHP);
}

// A fallen member that neither an effect, its item nor a skill of its own brings back.
bool NeedsRevive(const GPMoveObject* unit) {
    // The revive percentage counts only while the revive count is still 0. With a percentage of 30
    // and a count of 1, the check goes on to the unit's own skills.
    if (unit->GetAbnormalCount(32) >= 1 || (unit->GetReviveCount() == 0 && unit->GetReviveHPPercent() >= 1)) {
        return false;
    }
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* hero = mdb.FindHeroTemplate(unit->GetTemplateID());
    bool selfRevive = false;
    // Without a hero template the loop does not run, selfRevive stays false and the unit is
    // reported as needing a revive.
    for (int slot = 1; hero != nullptr && slot <= 3; ++slot) {
        const GPMDBSkillTemplate* skill = mdb.FindSkillTemplate(hero->GetSkillIDByIndex(slot));
        for (int m = 0; skill != nullptr && m < skill->GetModuleCount(); ++m) {
            const GPMDBSkillAbnormalTemplateS* module = skill->GetModule(m);
            // A null module reads as kind 0 and is skipped by the next test, which is why it can
            // be dereferenced after that.
            const int moduleKind = module != nullptr ? module->GetKind() : 0;
            if (moduleKind != 2 && moduleKind != 99 && moduleKind != 100) {
                continue;
            }
            // As the slot's triggered run reads it: the linked record names the effect applied in its
            // value1 and carries the repeat flag in its value2.
            const GPMDBSkillEffectTemplate* link = module->GetEffect();
            const GPMDBSkillEffectTemplate* applied =
                link != nullptr ? mdb.FindSkillEffect(link->GetValue1()) : nullptr;
            const int kind = applied != nullptr ? applied->GetKind() : 0;
            // One of these kinds can only have come through a non-null link, so link needs no
            // second check inside.
            if (kind == 202 || kind == 203 || kind == 464 || kind == 468) {
                // Usable when it may repeat or its slot has not run yet; the last one decides.
                selfRevive = link->GetValue2() == 1 || BattleUnit::GetSlotTriggerCount(unit, slot) == 0;
            }
        }
    }
    return !selfRevive;
}

// A null caster means that no skill was chosen; the code here tests caster, not skillID.
struct SkillChoice {
    GPMoveObject* caster = nullptr;
    uint32_t skillID = 0;
};

// Copies the unit and the skill ID out of the pick, so a choice does not depend on the table entry
// once RunSkillPhase resets the table. A null pick becomes the empty choice.
SkillChoice FromPick(const GCSkillPick* pick) {
    return pick != nullptr ? SkillChoice{pick->unit, pick->skillID} : SkillChoice{};
}

// The skill AI: revive, heal, cleanse, then dispel or attack by the opposing side's buffs and marks.
SkillChoice ChooseByRules(GCSkillPickTable& picks, const GPDeck* casting, const GPDeck* opposing) {
    const bool arena = Game::PlayModuleManager::GetInstance().GetCurrentPlayType() == kTickArenaPlayType;
    // The first fallen member that needs a revive settles this stage. The draw from list 0 does
    // not depend on which member it is, so after one empty draw the loop ends and the wounded are
    // looked at.
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        const GPMoveObject* unit = casting->GetHero(i);
        if (unit != nullptr && !BattleUnit::IsAlive(unit) && NeedsRevive(unit)) {
            const SkillChoice revive = FromPick(picks.PickFromList0());
            if (revive.caster != nullptr) {
                return revive;
            }
            break;
        }
    }
    bool wounded = false;
    // One living unit below half HP is enough to open the healing stage. Surviving units, and in
    // the arena play type units with a group 2 effect, do not open it.
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        const GPMoveObject* unit = casting->GetHero(i);
        if (unit == nullptr || !BattleUnit::IsAlive(unit) || BattleUnit::IsSurviving(unit) ||
            (arena && unit->GetAbnormalGroupCount(2) >= 1)) {
            continue;
        }
        // The limit is cut to a whole number: for a maximum of 1001 it is 1001 * 50 / 100 = 500,
        // so 499 is wounded and 500 is not.
        wounded = wounded ||
                  static_cast<int64_t>(unit->GetHP()) < static_cast<int64_t>(unit->GetMaxHP()) * 50 / 100;
    }
    if (wounded) {
        int low = 0;
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            const GPMoveObject* unit = casting->GetHero(i);
            if (unit == nullptr || BattleUnit::IsSurviving(unit)) {
                continue;
            }
            // A fallen member counts as 0 percent. One fallen and one at 65 percent make low 2,
            // which is enough to try an area heal before the single ones.
            low += (BattleUnit::IsAlive(unit) ? TickHPPercent(unit) : 0) < 70 ? 1 : 0;
        }
        if (low >= 2) {
            const SkillChoice area = FromPick(picks.PickFromList2());
            if (area.caster != nullptr) {
                return area;
            }
        }
        // Goes by slot order, not by how badly a unit is hurt: with 45 percent in slot 0 and 10
        // percent in slot 1, slot 0 is handled first. Only the search in list 3 depends on the
        // unit; lists 1 and 2 are drawn from the same way for whoever is found.
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            const GPMoveObject* unit = casting->GetHero(i);
            if (unit == nullptr || TickHPPercent(unit) >= 50) {
                continue;
            }
            // One after the other: each pick draws, and a later one only when the earlier found nothing.
            if (const GCSkillPick* self = picks.FindInList3(unit->GetUID())) {
                return FromPick(self);
            }
            if (const GCSkillPick* heal = picks.PickFromList1()) {
                return FromPick(heal);
            }
            if (const GCSkillPick* area = picks.PickFromList2()) {
                return FromPick(area);
            }
        }
    }
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        const GPMoveObject* unit = casting->GetHero(i);
        if (unit == nullptr || !BattleUnit::IsAlive(unit)) {
            continue;
        }
        for (const GPAbnormal& abnormal : unit->GetAbnormalList()) {
            if (abnormal.GetKind() == 3) {
                const SkillChoice cleanse = FromPick(picks.PickFromList4());
                if (cleanse.caster != nullptr) {
                    return cleanse;
                }
                // A break alone would leave only the effect loop. Moving i to the end stops the
                // slot loop too, so an empty cleanse draw is not repeated for the next effect or
                // unit.
                i = GPDeck::kSlotCount;
                break;
            }
        }
    }
    // Both flags are gathered over all living opposing units without a group 2 effect. With no
    // opposing deck both stay false and the choice falls to an attack skill.
    bool buffed = false;
    bool marked = false;
    for (int i = 0; opposing != nullptr && i < GPDeck::kSlotCount; ++i) {
        const GPMoveObject* unit = opposing->GetHero(i);
        if (unit == nullptr || !BattleUnit::IsAlive(unit) || unit->GetAbnormalGroupCount(2) >= 1) {
            continue;
        }
        for (const GPAbnormal& abnormal : unit->GetAbnormalList()) {
            const int kind = abnormal.GetKind();
            buffed = buffed || kind == 2 || kind == 6 || kind == 7;
            marked = marked || kind == 100;
        }
    }
    std::vector<const GCSkillPick*> order;
    // Marks matter only beside buffs: a side that is marked but not buffed gets a plain attack
    // skill.
    if (!buffed) {
        return FromPick(picks.PickAttackSkill());
    }
    // A mark makes the draw from list 6 certain; otherwise a roll of 50 or more is needed. The
    // roll is skipped when marked, so the two cases use up different amounts of random numbers.
    if (marked) {
        order = {picks.PickFromList6()};
    } else if (GCRandom::Below(100) >= 50) {
        order = {picks.PickFromList6()};
    }
    for (const GCSkillPick* pick : order) {
        if (pick != nullptr) {
            return FromPick(pick);
        }
    }
    // Reached when list 6 was not tried or gave nothing. List 5 comes next and an attack skill
    // last, and the result can still be the empty choice, which RunSkillPhase treats as having no
    // target.
    const SkillChoice category4 = FromPick(picks.PickFromList5());
    return category4.caster != nullptr ? category4 : FromPick(picks.PickAttackSkill());
}

// Both conditions must hold: a target mode from 11 to 15, and at least one module whose effective
// effect has a kind in the ranges below. A skill on the caster itself, mode 1, therefore never
// leads to follow-ups.
bool IsDamagingSkill(const GPMDBSkillTemplate* skill) {
    const int targetKind = BattleRecord::GetTargetMode(skill);
    if (targetKind < 11 || targetKind > 15) {
        return false;
    }
    for (int m = 0; m < skill->GetModuleCount(); ++m) {
        const GPMDBSkillEffectTemplate* effect = GCSkillManager::GetEffectiveEffect(skill->GetModule(m));
        const int kind = effect != nullptr ? effect->GetKind() : 0;
        if ((kind >= 1001 && kind <= 1018) || (kind >= 230 && kind <= 237) || (kind >= 1 && kind <= 16)) {
            return true;
        }
    }
    return false;
}

// After a damaging skill: the caster may strike again, and the hardest counterattacker may answer.
void QueueSkillFollowUps(GCGame* game, GPMoveObject* caster, GPMoveObject* const* targets) {
    // Half the scaled attack speed is the percent chance to strike again. A scaled value of 61
    // gives 30, so a roll of 29 succeeds and 30 fails.
    const int32_t half = GCSkillManager::Scaled(caster, caster->GetAttackSpeed()) / 2;
    if (GCRandom::Below(100) < half && caster->GetAbnormalGroupCount(3) < 1 && caster->IsDead() == 0) {
        game->SetThirdUnit(caster);
    }
    GPMoveObject* best = nullptr;
    // The target list ends at its first null or after five entries. The comparison is strict, so
    // with equal counterattack values the earlier target stays chosen.
    for (int i = 0; i < 5 && targets[i] != nullptr; ++i) {
        if (BattleUnit::IsAlive(targets[i]) &&
            (best == nullptr || targets[i]->GetCounterattack() > best->GetCounterattack())) {
            best = targets[i];
        }
    }
    if (best == nullptr) {
        return;
    }
    // Targets are compared by their raw counterattack, but the roll uses the scaled value of the
    // one chosen. The roll is drawn before the conditions below, so they do not change how many
    // random numbers are used.
    const bool roll = GCRandom::Below(100) < GCSkillManager::Scaled(best, best->GetCounterattack());
    if (roll && best->GetAbnormalGroupCount(3) < 1 && caster->GetAbnormalCount(20) < 1 &&
        best->IsDead() == 0 && !Game::GameManager::GetInstance().IsTutorialEventAtWave(1101, 0)) {
        game->SetActorPair(best, caster);
    }
}

// Adds up unscaled attack speeds, and a missing deck counts as 0. RunSkillPhase uses the sums only
// when both sides have a skill ready and no side is recorded yet.
float TickSideSpeed(const GPDeck* deck) {
    float sum = 0.0f;
    for (int i = 0; deck != nullptr && i < GPDeck::kSlotCount; ++i) {
        if (const GPMoveObject* unit = deck->GetHero(i)) {
            sum += static_cast<float>(unit->GetAttackSpeed());
        }
    }
    return sum;
}

} // namespace

// Returns true only when a skill was carried out and its packets were posted. False covers both
// having nothing to cast and a choice without a target; the second still changes state, as it
// records the side and may drop a reservation.
bool GCPacketParser::RunSkillPhase(GCLocalUser* user, GCGame* game) {
    if (user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    GPDeck* own = user->GetCurrentDeck();
    GPDeck* enemy = user->GetEnemyDeck();
    const uint32_t now = GCClientManager::GetInstance().GetGameTimeMs();

    std::vector<GCSkillPick> ownCandidates;
    bool manual = false;
    // A reserved skill shuts out auto battle for this call even if it cannot be cast yet. The own
    // list then stays empty, the reservation is kept, and the enemy may act instead.
    if (game->GetFirstReservedSkillUID() > 0) {
        manual = true;
        GPMoveObject* hero = own->FindHero(game->GetFirstReservedSkillUID());
        const uint32_t skillID = static_cast<uint32_t>(game->GetFirstReservedSkillSlot());
        // A skill the unit does not hold reads ready time 0 and is tried.
        if (TickCanCast(hero) && hero->GetSkillCoolTime()->GetReadyTimeOf(skillID) <= now) {
            ownCandidates.push_back({hero, skillID});
        }
    } else if (user->GetAutoBattle() != 0) {
        for (int i = 0; i < GPDeck::kSlotCount && ownCandidates.size() < 10; ++i) {
            GPMoveObject* hero = own->GetHero(i);
            if (!TickCanCast(hero)) {
                continue;
            }
            for (int e = 0; e < 2; ++e) {
                const GPSkillCoolTime* entry = hero->GetSkillCoolTime()->GetEntry(e);
                if (!TickIsReady(entry, now)) {
                    continue;
                }
                // This leaves the entry loop, not just the entry: when entry 0 is sealed, entry 1
                // of that hero is not offered either. An entry that is merely not ready is only
                // skipped.
                if (IsSealed(hero, entry->GetSkillID())) {
                    break;
                }
                ownCandidates.push_back({hero, entry->GetSkillID()});
            }
        }
    }
    std::vector<GCSkillPick> enemyCandidates;
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* unit = enemy->GetHero(i);
        // The limit is tested before each entry, so this list stops at exactly 10. Enemy skills
        // are not put through the seal check.
        for (int e = 0; TickCanCast(unit) && e < 2 && enemyCandidates.size() < 10; ++e) {
            const GPSkillCoolTime* entry = unit->GetSkillCoolTime()->GetEntry(e);
            if (TickIsReady(entry, now)) {
                enemyCandidates.push_back({unit, entry->GetSkillID()});
            }
        }
    }
    // The own loop tests its limit once per hero, so a hero that starts at 9 and adds two skills
    // brings the list to 11. The extra one is cut here.
    if (ownCandidates.size() > 10) {
        ownCandidates.resize(10);
    }
    bool ownSide = false;
    if (!ownCandidates.empty() && !enemyCandidates.empty()) {
        const uint32_t side = BattleState::GetSkillSide(game);
        // With both sides ready, the recorded side decides: 2 means the enemy went last, so the
        // own side casts, and 1 means the reverse. Any other value compares speed sums, and a tie
        // goes to the own side.
        ownSide = side == 2 || (side != 1 && TickSideSpeed(own) >= TickSideSpeed(enemy));
    } else if (!ownCandidates.empty()) {
        ownSide = true;
    } else if (enemyCandidates.empty()) {
        return false;
    }
    GPDeck* casting = ownSide ? own : static_cast<GPDeck*>(enemy);
    GPDeck* opposing = ownSide ? static_cast<GPDeck*>(enemy) : own;
    BattleState::EndGuardsOfLastStanding(opposing);

    GCSkillPickTable& picks = *user->GetSkillPicks();
    SkillChoice choice;
    // A skill reserved by the player goes past the skill AI and the pick table, and is cast as it
    // was asked for.
    if (ownSide && manual) {
        if (ownCandidates.size() == 1) {
            choice = {ownCandidates[0].unit, ownCandidates[0].skillID};
        }
    } else {
        const std::vector<GCSkillPick>& list = ownSide ? ownCandidates : enemyCandidates;
        picks.Reset();
        picks.Fill(static_cast<int>(list.size()), list.data());
        choice = ChooseByRules(picks, casting, opposing);
    }

    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    GCSkillManager& manager = GCSkillManager::GetInstance();
    // A missing choice, skill record or hit record each leaves the next pointer null and
    // targetCount at 0, so all of them meet in the one exit below.
    const GPMDBSkillTemplate* skill =
        choice.caster != nullptr ? mdb.FindSkillTemplate(choice.skillID) : nullptr;
    const GPMDBSkillHitData* hitData =
        skill != nullptr
            ? mdb.FindSkillHitData(choice.caster->GetTemplateID(), static_cast<int32_t>(choice.skillID))
            : nullptr;
    GPMoveObject* targets[5] = {};
    int targetCount = 0;
    if (hitData != nullptr) {
        if (BattleRecord::GetTargetMode(skill) == 1) {
            targets[0] = choice.caster;
            targetCount = 1;
        } else {
            targetCount = manager.SelectSkillTargets(skill, choice.caster, casting, opposing, targets);
        }
    }
    if (targetCount < 1) {
        picks.Reset();
        // Hit data exists only if there was a caster, so the caster can be read here. For a type 1
        // caster the reservation is popped, so that the same targetless skill is not tried again
        // on the next call.
        if (hitData != nullptr && choice.caster->GetType() == 1) {
            game->PopReservedSkill();
            Game::GameManager::GetInstance().ShowSkillNoTargetTooltip(2, skill);
            Game::RefreshUIViewContents(false);
        }
        // A failed try also uses up the side's turn. If the own side fails, 1 is stored, and the
        // enemy goes first next time when both have skills ready.
        BattleState::SetSkillSide(game, ownSide ? 1 : 2);
        return false;
    }

    GPMoveObject* caster = choice.caster;
    GPPacket610 result;
    game->SetSkillTargetCount(static_cast<uint32_t>(targetCount));
    // Has to come before the modules are applied, because afterwards the HP the teams had before
    // the skill can no longer be read.
    manager.SnapshotTeamsHP();
    manager.ApplySkillModules(user, game, caster, targets, skill, hitData, &result, nullptr);
    const int activeSlot = Game::GetActiveSkillSlot(static_cast<int>(caster->GetType()), caster->GetUID(),
                                                    static_cast<int>(choice.skillID));
    if (caster->GetTriggerSkillSlot(11) != 0 && activeSlot == 1) {
        manager.FireSkillTriggers(user, game, caster, nullptr, 11);
    } else if (caster->GetTriggerSkillSlot(12) != 0 && activeSlot == 2) {
        manager.FireSkillTriggers(user, game, caster, nullptr, 12);
    }
    // Runs after the modules and triggers, so the dead and alive tests inside see the state the
    // skill has left behind.
    if (IsDamagingSkill(skill)) {
        QueueSkillFollowUps(game, caster, targets);
    }
    BattleState::SetSkillSide(game, ownSide ? 1 : 2);

    const uint8_t hitFlag = hitData->GetValue8() >= 1 || hitData->GetApproachFlag() == 0 ? 1 : 0;
    result.SetCaster(caster->GetType(), caster->GetUID(), 0, hitFlag);
    result.SetTargetKind(static_cast<uint32_t>(BattleRecord::GetTargetMode(skill)));
    result.SetSkillID(choice.skillID);
    PostTickPacket(result.GetBytes(), result.GetSize());

    GPPacket700 coolTimes;
    const int64_t cooldown = skill->GetCooldown();
    GPSkillCoolTimeSet* set = caster->GetSkillCoolTime();
    // Cooldown seconds become milliseconds, less the set's value as a percentage. For 20 seconds
    // and a value of 15: 20000 - 15 * 20 * 10 = 17000.
    const uint32_t cd =
        static_cast<uint32_t>(cooldown * 1000 - static_cast<int64_t>(set->GetValue()) * cooldown * 10);
    if (GPSkillCoolTime* entry = set->FindEntry(choice.skillID)) {
        entry->SetCoolTime(cd);
        entry->SetReadyTime(now + cd);
    }
    const uint32_t speed = user->GetBattleSpeed();
    // Only a type 1 caster gets its own entry in the packet and has its reservation removed.
    // DelayDeckSkills is given just the caster's deck, with null for the other side.
    if (caster->GetType() == 1) {
        coolTimes.AddEntry(caster->GetUID(), choice.skillID, cd);
        game->DelayDeckSkills(speed, own, nullptr, now, &coolTimes);
        game->RemoveReservedSkill(caster->GetUID(), static_cast<int32_t>(choice.skillID));
        Game::RefreshUIViewContents(false);
    } else {
        game->DelayDeckSkills(speed, nullptr, enemy, now, &coolTimes);
    }
    PostTickPacket(coolTimes.GetBytes(), coolTimes.GetSize());
    picks.Reset();
    return true;
}

bool GCPacketParser::JoinWildCardHero(GCLocalUser* user, GCGame* game) {
    if (user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    GCDeck* deck = user->GetCurrentDeck();
    int slot = -1;
    // Takes the first slot that is empty or holds a fallen unit. If all slots hold living units,
    // the join fails with nothing changed.
    for (int i = 0; i < GPDeck::kSlotCount && slot < 0; ++i) {
        const GPMoveObject* unit = deck->GetHero(i);
        if (unit == nullptr || !BattleUnit::IsAlive(unit)) {
            slot = i;
        }
    }
    if (slot < 0) {
        return false;
    }
    // Today's hero comes with the fixed level and enchant, while a selected card brings its own
    // values from the game record.
    const bool wildcard = game->GetUseTodayHero() != 0;
    const uint32_t templateID =
        wildcard ? user->GetWildCards()->GetTodayHeroTemplateID() : game->GetSelectedWildCardTemplateID();
    const int16_t level = wildcard ? kWildCardLevel : game->GetSelectedWildCardLevel();
    const uint8_t enchant = wildcard ? kWildCardEnchant : game->GetSelectedWildCardEnchant();
    const GPMDBHeroTemplateS* heroTemplate = GPMDBManager::GetInstance().FindHeroTemplate(templateID);
    GCHeroPool& heroes = GCHeroPool::GetInstance();
    GCHero* hero = heroTemplate != nullptr ? heroes.Acquire(true) : nullptr;
    if (hero == nullptr) {
        return false;
    }
    hero->SetUID(kHelperHeroUID);
    hero->Init(templateID, 1, level, 0, enchant, 0, 0, user->GetUserIndex(), heroTemplate);
    hero->SetMaxLevel(kWildCardLevel);
    hero->InitStatsFromTemplate(heroTemplate, 1.0f);
    hero->SetModelID(static_cast<uint32_t>(heroTemplate->GetModelID()));
    GCSkillManager::GetInstance().RegisterSkillTriggers(hero, heroTemplate);
    // The last point at which the join can fail. The deck and the user are still untouched, so
    // releasing the hero is all the undoing needed.
    if (!heroes.Add(hero, true)) {
        heroes.Release(hero, true);
        return false;
    }

    GPMoveObject* replaced = deck->GetHero(slot);
    user->SetWildCardHero(hero);
    // The helper is the battle's alone: the user's temporary heroes hold it until the result sends it off.
    (void)user->AddTemporaryHero(hero);
    // The cast to GCHero is made only for a type 1 unit; for anything else, or an empty slot, null
    // is stored.
    user->SetReplacedHero(replaced != nullptr && replaced->GetType() == 1 ? static_cast<GCHero*>(replaced)
                                                                          : nullptr);
    if (replaced != nullptr) {
        deck->RemoveHero(slot + 1);
        Game::PlayRemoveCharacter(user->GetUserIndex(), replaced->GetUID());
    }
    // GetHero counts slots from 0, but RemoveHero and SetHero count from 1, so slot 0 is passed as
    // 1.
    deck->SetHero(slot + 1, hero);
    game->InsertActorAtCursor(hero);

    // The helper starts 10 short of its place. With a wave offset of 100 and a formation x of 5 it
    // starts at 95, and its home position is 105. Without a formation record it starts at 90 with
    // z at 0.
    float x = game->GetWaveOffsetX() - 10.0f;
    float z = 0.0f;
    if (const GPFormationPosition* at =
            GPFormationPositionTable::GetInstance().GetPosition(2, static_cast<int>(deck->GetFormation()))) {
        x += at->GetXArray()[slot];
        z = at->GetZArray()[slot];
    }
    hero->SetPosition(x, 0.0f, z);
    hero->SetDestination(x, 0.0f, z);
    hero->SetHomePosition(x + 10.0f, 0.0f, z);
    hero->SetIdleState();
    hero->SetHeroState(GPHero::kStateReady);
    // Filled only now because the maximum comes from the stats set up above.
    hero->SetHP(hero->GetMaxHP());
    hero->SetDead(0);
    hero->SetReviveOption(0);
    const Engine::Vector3<float> position(x, 0.0f, z);
    Game::PlayAddCharacter(user, hero, &position);

    // No failing exit follows, so these marks and the report are written only for a helper that
    // already stands in the deck.
    BattleState::SetHelperUsed(game);
    BattleState::SetHelperReady(game, false);
    BattleState::SetForcedCritical(game, true);
    game->SetGameType(kHelperJoinedState);
    game->InitHeroSkillSlots(hero, GCClientManager::GetInstance().GetGameTimeMs());
    using namespace BattleState;
    // The count is added to, while the report words below are set, so a further helper would raise
    // the count and overwrite the other values.
    AddWord(game, kHelperCount, 1);
    game->SetReportWord(kHelperJoined, 1);
    game->SetReportWord(kHelperTemplate, templateID);
    game->SetReportWord(kHelperLevel, static_cast<uint32_t>(hero->GetLevel()));
    game->SetReportWord(kHelperPower, static_cast<uint32_t>(hero->GetFightingPower(8, 8, 2, 3, 3, 3, 3)));
    game->SetReportWord(kHelperAttack, static_cast<uint32_t>(hero->GetAttack()));
    game->SetReportWord(kHelperDefence, static_cast<uint32_t>(hero->GetDefence()));
    game->SetReportWord(kHelperMaxHP, static_cast<uint32_t>(hero->GetMaxHP()));
    return true;
}

int GCPacketParser::FireBattleStartTriggers(GCLocalUser* user, GCGame* game) {
    if (user == nullptr || game == nullptr) {
        return 0;
    }
    GCSkillManager& manager = GCSkillManager::GetInstance();
    // Without a current deck the enemies' triggers still fire and the battle start still counts.
    const GPDeck* decks[2] = {user->GetCurrentDeck(), user->GetEnemyDeck()};
    // The kind is the outer loop, so kind 1 triggers of both decks run before the first kind 10
    // trigger. Each unit is tested for being alive when its turn comes, so one felled by an
    // earlier trigger does not fire.
    for (int kind : {1, 10}) {
        for (const GPDeck* deck : decks) {
            for (int i = 0; deck != nullptr && i < GPDeck::kSlotCount; ++i) {
                GPMoveObject* unit = deck->GetHero(i);
                if (unit != nullptr && BattleUnit::IsAlive(unit) && unit->GetTriggerSkillSlot(kind) != 0) {
                    manager.FireSkillTriggers(user, game, unit, nullptr, kind);
                }
            }
        }
    }
    // Called once, after all the start triggers, and also when no unit had one.
    game->NextCycle();
    return 0;
}

int GCPacketParser::FireWaveTriggers(GCLocalUser* user, GCGame* game) {
    // Unlike the battle start, this does nothing without a current deck, not even for the enemy
    // side.
    if (user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return 0;
    }
    GCSkillManager& manager = GCSkillManager::GetInstance();
    for (const GPDeck* deck : {static_cast<const GPDeck*>(user->GetCurrentDeck()),
                               static_cast<const GPDeck*>(user->GetEnemyDeck())}) {
        for (int i = 0; i < GPDeck::kSlotCount; ++i) {
            GPMoveObject* unit = deck->GetHero(i);
            // A unit the action's hit reached (or its recoil hurt) reacts once, now that the action ended.
            if (unit != nullptr && BattleUnit::IsAlive(unit) && unit->GetTriggerSkillSlot(6) != 0 &&
                unit->GetStateFlag5() != 0) {
                manager.FireSkillTriggers(user, game, unit, nullptr, 6);
                // Cleared after the trigger has run, so a flag raised on this unit during its own
                // reaction is dropped as well and does not cause a second one.
                unit->SetStateFlag5(0);
            }
        }
    }
    return 0;
}
