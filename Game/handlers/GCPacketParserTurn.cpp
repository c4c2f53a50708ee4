// One action of the battle's turn list: a unit held by a status effect, or a normal attack computed in full
// (critical, block, follow-ups, damage, reflection, drain) and posted as one local packet.
#include "Game/handlers/GCPacketParser.h"

#include <algorithm>
#include <climits>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayFacade.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket500.h"
#include "Game/protocol/battle/GPPacket520.h"
#include "Game/protocol/battle/GPPacket570.h"
#include "Game/protocol/core/GPAttackRecord.h"
#include "Game/session/BattleTally.h"
#include "Game/session/GCClientManager.h"

namespace {

constexpr uint32_t kTurnArenaPlayType = 11;
// A unit in this action state takes no turn and cannot be a target, just like a dead one.
constexpr int kLeavingState = 12;
// A bit in the user's skill logic flags, tested with a mask, not a value to compare with.
constexpr uint32_t kBattleEventTurnTrigger = 4;

// Sums are formed in 64 bits and cut back to the low 32, so an overflow wraps instead of being
// undefined: 2147483647 + 1 becomes -2147483648. The formulas below depend on this wrapping and
// should keep going through it.
int32_t TurnWrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int32_t TurnScaled(const GPMoveObject* unit, int32_t value) {
    return GCSkillManager::Scaled(unit, value);
}

int32_t TurnPercentOf(int32_t value, int32_t percent) {
    return GCSkillManager::PercentOf(value, percent);
}

// Kinds and groups are counted separately: a kind names one effect, while a group, tested by the
// next helper, can be held through different kinds.
bool TurnHolds(const GPMoveObject* unit, int kind) {
    return unit->GetAbnormalCount(kind) >= 1;
}

bool TurnInGroup(const GPMoveObject* unit, int group) {
    return unit->GetAbnormalGroupCount(group) >= 1;
}

// Fallen, leaving or at 0 HP: the unit takes no turn and is no target.
bool IsOutOfTurn(const GPMoveObject* unit) {
    return unit->GetActionState() == GPMoveObject::kDeadState || unit->GetActionState() == kLeavingState ||
           unit->GetHP() <= 0;
}

// The packet goes into the parser's own queue marked as local, so the result of a turn reaches the
// client by the same way as other packets.
void PostTurnPacket(const void* bytes, int size) {
    GCPacketParser::GetInstance().PushPacket(bytes, size, GCPacketSource::Local);
}

// A null unit is written as type 0 and UID 0. Reasons outside 1 to 14 are written as 0, so a new
// reason also needs this range widened.
void PostHeld(const GPMoveObject* unit, uint32_t periodicDamage, uint32_t reason) {
    GPPacket570 held;
    held.Set(unit != nullptr ? unit->GetType() : 0, unit != nullptr ? unit->GetUID() : 0, periodicDamage,
             reason >= 1 && reason < 15 ? reason : 0);
    PostTurnPacket(held.GetBytes(), held.GetSize());
}

// Type 1 faces the enemy deck; every other type faces the user's current deck.
GPDeck* OpposingDeck(GCLocalUser* user, const GPMoveObject* unit) {
    return unit->GetType() == 1 ? static_cast<GPDeck*>(user->GetEnemyDeck())
                                : static_cast<GPDeck*>(user->GetCurrentDeck());
}

// The first of abnormal kinds 9..13 held gives reasons 1..5.
uint32_t StunReason(const GPMoveObject* unit) {
    for (int kind = 9; kind <= 13; ++kind) {
        // The lowest kind wins: a unit holding 10 and 12 reports 2. With none of the five held the
        // result is 0.
        if (TurnHolds(unit, kind)) {
            return static_cast<uint32_t>(kind - 8);
        }
    }
    return 0;
}

// One of the three conditions is enough. The attack asks this when HP would drop below 1, and a
// unit that cannot fall is then not marked dead.
bool CannotFall(const GCGame* game, const GPMoveObject* unit) {
    return GCPacketParser::IsSiegeBoss(game, unit) || TurnHolds(unit, 27) || BattleUnit::IsSurviving(unit);
}

void FillAbnormals(GPAttackRecord& record, const GPMoveObject* unit, bool attacker) {
    int i = 0;
    for (const GPAbnormal& abnormal : unit->GetAbnormalList()) {
        // The record has a fixed number of slots; effects beyond it are left out in list order.
        if (i >= GPAttackRecord::kAbnormalSlots) {
            break;
        }
        const uint16_t source = static_cast<uint16_t>(abnormal.GetTemplateValue());
        const uint8_t turns = static_cast<uint8_t>(abnormal.GetRemainCount());
        if (attacker) {
            record.SetAttackerAbnormal(i, source, turns);
        } else {
            record.SetTargetAbnormal(i, source, turns);
        }
        ++i;
    }
}

// The statistics are kept from the user's side: a type 2 target means damage dealt, a type 1
// target damage taken. Reflected damage flows the other way, so it is added to the opposite total.
// Other target types are not counted.
void RecordStatistics(GCGame* game, const GPMoveObject* a, const GPMoveObject* t, int32_t damage,
                      int32_t reflect, bool critical) {
    using namespace BattleState;
    const uint32_t d = static_cast<uint32_t>(damage);
    const uint32_t r = static_cast<uint32_t>(reflect);
    if (t->GetType() == 2) {
        RaiseWord(game, kHighestDealt, d);
        LowerWord(game, kLowestDealt, d);
        RaiseWord(game, kHighestDamage, d);
        AddWord(game, kTotalDealt, d);
        // Effective damage stops at the HP the target has left: 500 damage on 120 HP adds 120,
        // while the total dealt grows by the full 500. Negative values add 0.
        AddWord(game, kEffectiveDamage, static_cast<uint32_t>(std::max(0, std::min(t->GetHP(), damage))));
        AddWord(game, kTakenTotal, r);
        AddWord(game, kHitsDealt, 1);
        if (GCPacketParser::IsBossTemplate(t)) {
            RaiseWord(game, kBossHighest, d);
            LowerWord(game, kBossLowest, d);
            AddWord(game, kBossTotal, d);
        }
        // The comparison includes equality, so a critical that ties the best one also raises the
        // counter.
        if (critical && d >= game->GetReportWord(kHighestCritical)) {
            game->SetReportWord(kHighestCritical, d);
            AddWord(game, kHighestCriticalRises, 1);
        }
    } else if (t->GetType() == 1) {
        RaiseWord(game, kTakenHighest, d);
        LowerWord(game, kTakenLowest, d);
        AddWord(game, kTakenTotal, d);
        AddWord(game, kTotalDealt, r);
        // Here the reflected part is what the user's side deals, so it is capped by the attacker's
        // HP.
        AddWord(game, kEffectiveDamage, static_cast<uint32_t>(std::max(0, std::min(a->GetHP(), reflect))));
        AddWord(game, kHitsTaken, 1);
        AddWord(game, kHitsTakenA, 1);
        AddWord(game, kHitsTakenB, 1);
        if (GCPacketParser::IsBossTemplate(a)) {
            AddWord(game, kHitsFromBosses, 1);
        }
    }
}

// The first effect is registered under the given key so that it can be removed by that key later;
// the second plays under key 0 and is not addressed again.
void ShowComboEffect(GPMoveObject* unit, int key, int kept, int once) {
    const Game::BattleActorRef ref{unit, nullptr};
    const Engine::Vector3<float> none(0.0f, 0.0f, 0.0f);
    Game::PlayAddCharacterEffect(&ref, key, kept, none, 1, 0, 1.0f);
    Game::PlayAddCharacterEffect(&ref, 0, once, none, 0, 0, 1.0f);
}

// The combo of a siege or raid boss: every hit raises its count, and some counts arm a heavier blow.
void AdvanceBossCombo(GCGame* game, GPMoveObject* a) {
    const bool siege = GCPacketParser::IsSiegeBoss(game, a);
    if (!siege && !GCPacketParser::IsRaidBoss(game, a)) {
        return;
    }
    // The passive and abnormal parts are taken out, so the combo grows from the boss's own attack
    // and not from its buffs.
    const int32_t buff = TurnWrap(static_cast<int64_t>(a->GetAbnormalAttack()) + a->GetPassiveAttack());
    const float base =
        static_cast<float>(TurnWrap(static_cast<int64_t>(TurnScaled(a, a->GetAttack())) - buff));
    const int n = a->IncComboCount();
    const float fn = static_cast<float>(n);
    // A factor of 0 means this count arms nothing, and the stored combo attack is left as it is.
    // Otherwise the count itself multiplies too: a siege boss with base 1000 arms 1000 * 5 * 0.8 =
    // 4000 at count 5 and 1000 * 11 * 12 = 132000 at count 11.
    float factor = 0.0f;
    if (siege) {
        factor = (n == 3 || n == 5 || n == 7) ? 0.8f
                 : n == 9                     ? 3.0f
                 : n == 10                    ? 6.0f
                 : n == 11                    ? 12.0f
                                              : 0.0f;
    } else {
        // A raid boss climbs more slowly and stops arming after 10: with base 1000, count 8 gives
        // 8000 and count 10 gives 30000.
        factor = (n == 3 || n == 5 || n == 7) ? 0.7f : n == 8 ? 1.0f : n == 9 ? 2.0f : n == 10 ? 3.0f : 0.0f;
    }
    if (factor != 0.0f) {
        BattleUnit::SetComboAttack(a, GPMoveObject::Truncate(base * fn * factor));
    }
    if (!siege) {
        // The effects below belong to the siege boss; a raid boss is done once its attack is set.
        return;
    }
    if (n == 3) {
        ShowComboEffect(a, 0x7FFFFFF0, 526, 3645);
    } else if (n == 5) {
        ShowComboEffect(a, 0x7FFFFFF1, 527, 3646);
    } else if (n == 7) {
        ShowComboEffect(a, 0x7FFFFFF2, 528, 3647);
    } else if (n == 9) {
        const Game::BattleActorRef ref{a, nullptr};
        // The effect that count 7 left under this key is taken off before the one for 9 is added.
        Game::PlayRemoveCharacterEffect(&ref, 0x7FFFFFF2);
        ShowComboEffect(a, 0x7FFFFFF3, 533, 3648);
    }
}

// Both false means a regular turn. A counterattack or an extra attack sets one of them, and that
// keeps follow-ups from starting further follow-ups.
struct AttackKind {
    bool counter = false;
    bool extra = false;
};

// The normal attack of A on T: five draws first, further draws only where a chance asks for one.
void RunNormalAttack(GCLocalUser* user, GCGame* game, GPMoveObject* a, GPMoveObject* t, AttackKind kind,
                     bool forcedCritical) {
    GCSkillManager& manager = GCSkillManager::GetInstance();
    // All five are drawn at once, used or not; r5, for example, matters only when the attacker
    // holds kind 21. Dropping or moving one would shift which draw decides each later roll.
    const int r1 = GCRandom::Below(100);
    const int r2 = GCRandom::Below(100);
    const int r3 = GCRandom::Below(100);
    const int r4 = GCRandom::Below(100);
    const int r5 = GCRandom::Below(100);
    const bool usersHero = a->GetType() == 1;
    GPRateStat* rates = game->GetRateStats();

    const int32_t criticalChance = TurnScaled(a, a->GetCritical());
    const int32_t blockChance = TurnScaled(t, t->GetBlock());
    // A chance of 30 succeeds on draws 0 to 29; 0 or less cannot succeed.
    bool critical = r1 < criticalChance;
    bool blocked = r2 < blockChance;
    // Only attacks by the user's heroes are sampled, and the samples are the raw rolls, taken
    // before critical and block cancel out or an immunity changes them.
    if (usersHero) {
        rates->AddCriticalSample(static_cast<uint32_t>(criticalChance), critical);
        rates->AddBlockSample(static_cast<uint32_t>(blockChance), blocked);
    }
    // When both succeed they cancel out and the hit is a plain one.
    if (critical && blocked) {
        critical = blocked = false;
    }
    bool bonusCritical = false;
    // The extra draw is made only if there is a chance to win. Coming after the cancelling above,
    // a success brings the critical back and removes the block.
    if (BattleUnit::GetBonusCriticalChance(a) >= 1 &&
        GCRandom::Below(100) < BattleUnit::GetBonusCriticalChance(a)) {
        bonusCritical = true;
        critical = true;
        blocked = false;
    }
    // Immunity 19 turns the hit into a block, whatever was rolled. If the bonus critical had
    // succeeded, the hit is a plain one instead: neither critical nor blocked.
    if (t->GetImmunityCount(19) >= 1) {
        critical = false;
        blocked = !bonusCritical;
    }

    bool queueCounter = false;
    if (!kind.counter) {
        const int32_t chance = TurnScaled(t, t->GetCounterattack());
        const bool roll = r3 < chance;
        if (usersHero) {
            rates->AddCounterattackSample(static_cast<uint32_t>(chance), roll);
        }
        // An extra attack still rolls and is sampled but cannot be answered. The attacker's kind
        // 20 and the target's group 3 also prevent the counterattack.
        queueCounter = roll && !kind.extra && t->IsDead() == 0 && !TurnHolds(a, 20) && !TurnInGroup(t, 3);
    }
    bool queueExtra = false;
    if (!kind.extra) {
        const int32_t chance = TurnScaled(a, a->GetAttackSpeed());
        const bool roll = r4 < chance;
        if (usersHero) {
            rates->AddSpeedSample(static_cast<uint32_t>(chance), roll);
        }
        // By the same rule a counterattack rolls for an extra attack but cannot queue one. The
        // entry is only noted here and is stored once it is known who falls.
        queueExtra = roll && !kind.counter && a->IsDead() == 0 && !TurnInGroup(a, 3);
    }

    // The record is filled with both units' effects before any trigger skill runs, so it shows the
    // state the damage was computed from.
    GPAttackRecord record;
    const uint32_t parts[GPAttackRecord::kAttackParts] = {
        static_cast<uint32_t>(a->GetBaseAttack()),     static_cast<uint32_t>(a->GetItemAttack()),
        static_cast<uint32_t>(a->GetAbnormalAttack()), static_cast<uint32_t>(a->GetPassiveAttack()),
        static_cast<uint32_t>(a->GetLeaderAttack()),   static_cast<uint32_t>(a->GetFormationAttack()),
        static_cast<uint32_t>(a->GetCostumeAttack()),  static_cast<uint32_t>(a->GetAbnormalAttack2())};
    record.Set(a->GetTemplateID(), static_cast<uint16_t>(a->GetLevel()), a->GetEnchant(), parts,
               a->GetSpecialMode(), a->GetType(), a->GetStatScaleEnabled(),
               static_cast<uint32_t>(a->GetStatScalePercent()));
    FillAbnormals(record, a, true);
    FillAbnormals(record, t, false);

    // buff is the part of the attack that comes from abnormal and passive effects. plain is the
    // scaled attack without it and serves as the base of the minimum damage.
    const int32_t buff = TurnWrap(static_cast<int64_t>(a->GetAbnormalAttack()) + a->GetPassiveAttack());
    int32_t plain = TurnScaled(a, TurnWrap(static_cast<int64_t>(a->GetAttack()) - buff));
    // The defence without its passive and abnormal parts gives the floor below, so reductions
    // cannot push the defence under what GetDefenceReduction allows, nor under 1.
    const int32_t defenceBase = TurnScaled(t, TurnWrap(static_cast<int64_t>(t->GetDefence()) -
                                                       t->GetPassiveDefence() - t->GetAbnormalDefence()));
    const int32_t minimumDefence = std::max(1, manager.GetDefenceReduction(defenceBase, t));
    int32_t attack = TurnScaled(a, a->GetAttack());
    int32_t defence = std::max(TurnScaled(t, t->GetDefence()), minimumDefence);

    const bool siegeBoss = GCPacketParser::IsSiegeBoss(game, a);
    // For these bosses the buff becomes a percentage, which can be clamped, and is then applied to
    // an attack that includes the boss bonus. The attack computed above is replaced.
    if (siegeBoss || GCPacketParser::IsRaidBoss(game, a) || GCPacketParser::GetStageBossRule(game, a) != 0) {
        const int32_t unbuffed = TurnWrap(static_cast<int64_t>(attack) - buff);
        int32_t percent = 0;
        if (buff >= 1) {
            // One percent of the unbuffed attack is the divisor: unbuffed 1000 and buff 250 give
            // 250 / 10 = 25 percent. An unbuffed attack below 100 truncates to divisor 0, and the
            // percentage stays 0 instead of dividing by zero.
            const int32_t divisor = GPMoveObject::Truncate(static_cast<float>(unbuffed) * 0.01f);
            percent = divisor == 0 || (buff == INT_MIN && divisor == -1) ? 0 : buff / divisor;
        }
        manager.ClampBonusPercent(percent, a);
        const int32_t bossAttack =
            TurnWrap(static_cast<int64_t>(BattleUnit::GetBossAttackBonus(a)) + unbuffed);
        attack = TurnWrap(static_cast<int64_t>(TurnPercentOf(bossAttack, percent)) + bossAttack);
        // The minimum damage below then follows the boss attack as well.
        plain = bossAttack;
        record.SetSiegeBossRule(siegeBoss ? 1 : 0);
        record.SetBossRule(1);
        record.SetBossAttack(static_cast<uint32_t>(bossAttack));
        record.SetBossBuffPercent(static_cast<uint32_t>(percent));
    }
    const bool arena = Game::PlayModuleManager::GetInstance().GetCurrentPlayType() == kTurnArenaPlayType;
    if (arena) {
        // In the arena 60 percent of the defence counts, 200 becoming 120. This comes after the
        // floor, so the result may lie below it.
        defence = GPMoveObject::Truncate(static_cast<float>(defence) * 0.6f);
    }
    // Five percent of the plain attack, at least 1: 1000 gives 50, and 15 gives 0, raised to 1.
    const int32_t minimum = std::max(1, TurnWrap(static_cast<int64_t>(plain) * 5) / 100);

    bool pierce = false;
    if (TurnHolds(a, 21)) {
        pierce = r5 < TurnScaled(a, BattleUnit::GetAbnormalPierceChance(a));
    }
    // The larger of the two chances is used for a single draw; they are not added. This is a
    // second way to pierce beside kind 21.
    const int32_t itemPierce =
        std::max(BattleUnit::GetItemPierceChance(a), BattleUnit::GetEffectPierceChance(a));
    if (itemPierce > 0 && GCRandom::Below(100) < itemPierce) {
        pierce = true;
    }
    // The target's flag 21 cancels a pierce from either source, so it must be tested after both.
    if (t->GetUnitFlag(21) != 0) {
        pierce = false;
    }
    const int32_t numerator = TurnWrap(static_cast<int64_t>(attack) * 120);
    int32_t damage = 0;
    // Piercing halves the defence in the divisor. Attack 1000 against defence 200 gives 120000 /
    // 300 = 400 normally and 120000 / 200 = 600 when piercing.
    if (pierce) {
        damage = static_cast<int32_t>(static_cast<double>(numerator) /
                                      (static_cast<double>(defence) * 0.5 + 100.0));
    } else {
        // A defence of -100 would make the divisor 0; the damage is then 0 and is lifted to the
        // minimum below.
        const int32_t divisor = TurnWrap(static_cast<int64_t>(defence) + 100);
        damage = divisor == 0 || (numerator == INT_MIN && divisor == -1) ? 0 : numerator / divisor;
    }
    damage = std::max(damage, minimum);

    int32_t totalBonus = 0;
    // The attacker's bonus counts when it is not 0, even if negative; the target's opens this
    // branch only when positive.
    if (a->GetDamageBonus() != 0 || t->GetDamageTakenBonus() > 0) {
        int32_t level = 0;
        if (arena) {
            const int32_t gap = a->GetLevel() - t->GetLevel();
            // Each level of difference is worth two points. Level 50 against 45 adds 10 if the
            // attacker has the first flag; level 45 against 50 takes off 10 if the target has the
            // second.
            if (a->GetLevelFlag1() != 0 && gap >= 1) {
                level += 2 * gap;
            }
            if (t->GetLevelFlag2() != 0 && -gap >= 1) {
                level -= 2 * -gap;
            }
        }
        int32_t own = TurnWrap(static_cast<int64_t>(level) + TurnScaled(a, a->GetDamageBonus()));
        manager.ClampBonusPercent(own, a);
        int32_t taken = TurnScaled(t, t->GetDamageTakenBonus());
        manager.ClampBonusPercent(taken, a);
        // The two bonuses are clamped one by one and then added, so they act as a single
        // percentage and do not multiply each other.
        totalBonus = TurnWrap(static_cast<int64_t>(own) + taken);
        damage = TurnWrap(static_cast<int64_t>(TurnPercentOf(damage, totalBonus)) + damage);
    }

    const bool tutorial = Game::GameManager::GetInstance().IsTutorialEventAtWave(1101, 0);
    // The tutorial fight must run the same way each time, so it shows neither critical nor block
    // here and queues no follow-up below.
    if (tutorial) {
        critical = blocked = false;
    }
    int32_t criticalPercent = 0;
    if (!critical && blocked) {
        // With no block reduction the divisor is 2 and the damage is halved. A reduction of 50
        // makes it 2.5, so 1000 becomes 400. At least 1 remains.
        const float divisor = static_cast<float>(t->GetBlockReduction() + 200) * 0.01f;
        damage = std::max(1, GPMoveObject::Truncate(static_cast<float>(damage) / divisor));
    } else if (critical) {
        // The base is 150 percent and the scaled critical damage is added: 30 makes it 180.
        criticalPercent = TurnWrap(static_cast<int64_t>(TurnScaled(a, a->GetCriticalDamage())) + 150);
        damage = TurnPercentOf(damage, criticalPercent);
    }
    int32_t maxHPDamage = 0;
    // Kind 25 adds a share of the target's maximum HP, limited to twice the attacker's attack.
    // Being added after critical and block, it is not changed by them. The target's flag 10
    // switches it off.
    if (TurnHolds(a, 25) && t->GetUnitFlag(10) == 0) {
        maxHPDamage = std::min(TurnPercentOf(t->GetMaxHP(), BattleUnit::GetMaxHPDamagePercent(a)),
                               TurnWrap(2 * static_cast<int64_t>(a->GetAttack())));
        damage = TurnWrap(static_cast<int64_t>(damage) + maxHPDamage);
    }
    const bool intelligence = BattleUnit::GetIntelligenceProc(a) != 0;
    // The proc adds 30 percent plus the attacker's own bonus. It works on the damage so far, so it
    // also raises the maximum HP part.
    if (intelligence) {
        damage = TurnWrap(
            static_cast<int64_t>(damage) +
            TurnPercentOf(damage, TurnWrap(static_cast<int64_t>(a->GetIntelligenceDamageBonus()) + 30)));
    }

    // Immunity 3 covers every attack; 1 and 2 cover only attack types 1 and 2.
    bool immune = t->GetImmunityCount(3) >= 1 || (a->GetAttackType() == 1 && t->GetImmunityCount(1) >= 1) ||
                  (a->GetAttackType() == 2 && t->GetImmunityCount(2) >= 1);
    bool trueDamage = false;
    const int32_t trueChance =
        std::max(BattleUnit::GetItemTrueDamageChance(a), BattleUnit::GetEffectTrueDamageChance(a));
    if (trueChance >= 1 && GCRandom::Below(100) < trueChance) {
        // True damage lifts these immunities and skips the reduction below. Kinds 31 and 33 on the
        // target still bring the damage to 0.
        trueDamage = true;
        immune = false;
    }
    int32_t reduction = 0;
    // Only one reduction applies. Kind 6 is tested first and hides the reductions tied to an
    // attack type.
    if (TurnHolds(t, 6)) {
        reduction = t->GetDamageReduction();
    } else if (a->GetAttackType() == 1 && TurnHolds(t, 4)) {
        reduction = t->GetPhysicalDamageReduction();
    } else if (a->GetAttackType() == 2 && TurnHolds(t, 5)) {
        reduction = t->GetMagicDamageReduction();
    }
    const int32_t cut = TurnPercentOf(damage, reduction);
    // A reduction alone leaves at least 1 damage. The nullifying cases follow it so that they can
    // really reach 0.
    if (cut >= 1 && !trueDamage) {
        damage = std::max(1, TurnWrap(static_cast<int64_t>(damage) - cut));
    }
    // Each nullifying cause counts once.
    if (immune) {
        damage = 0;
        BattleState::AddWord(game, BattleState::kImmuneHits, 1);
    }
    if (TurnHolds(t, 31)) {
        damage = 0;
        BattleState::AddWord(game, BattleState::kImmuneHits, 1);
    }
    if (TurnHolds(t, 33)) {
        damage = 0;
        BattleState::AddWord(game, BattleState::kImmuneHits, 1);
    }

    int32_t drain = 0;
    // Three drain percentages are added and taken from the damage after all reductions, but before
    // the reflected part is subtracted.
    if (TurnHolds(a, 8) || BattleUnit::GetItemDrainPercent(a) > 0 ||
        BattleUnit::GetItemSkillDrainPercent(a) > 0) {
        const int32_t percent =
            TurnWrap(static_cast<int64_t>(BattleUnit::GetDrainPercent(a)) +
                     BattleUnit::GetItemDrainPercent(a) + BattleUnit::GetItemSkillDrainPercent(a));
        drain = TurnScaled(a, TurnPercentOf(damage, percent));
    }
    int32_t reflectPercent = 0;
    // The order is that of the reductions: the general kind 3 first, then the one for the attack
    // type.
    if (TurnHolds(t, 3)) {
        reflectPercent = BattleUnit::GetReflectPercent(t);
    } else if (a->GetAttackType() == 1 && TurnHolds(t, 1)) {
        reflectPercent = BattleUnit::GetPhysicalReflectPercent(t);
    } else if (a->GetAttackType() == 2 && TurnHolds(t, 2)) {
        reflectPercent = BattleUnit::GetMagicReflectPercent(t);
    }
    int32_t reflect = TurnScaled(t, TurnPercentOf(damage, reflectPercent));
    bool reflected = false;
    bool attackerHit = false;
    if (reflect >= 1) {
        // The target cannot reflect more than its own scaled attack.
        reflect = std::min(reflect, TurnScaled(t, t->GetAttack()));
        // The flag is set before the reflected amount is offset, so the packet can report a
        // reflection whose remaining amount is 0.
        reflected = reflect >= 1;
        // An attacker holding 31 or 33 takes no reflected damage, but the amount is still
        // subtracted from its drain, down to 0.
        if (TurnHolds(a, 31)) {
            drain = std::max(drain - reflect, 0);
            reflect = 0;
        } else if (TurnHolds(a, 33)) {
            drain = drain - reflect > 0 ? drain - reflect : 0;
            reflect = 0;
        } else if (drain == 0) {
            // Drain and reflection offset each other. Drain 100 against reflect 300 leaves 200
            // that hits the attacker; drain 300 against reflect 100 leaves a drain of 200 and no
            // hit.
            attackerHit = true;
        } else if (drain < reflect) {
            reflect -= drain;
            drain = 0;
            attackerHit = true;
        } else if (drain > reflect) {
            drain -= reflect;
            reflect = 0;
        }
    }
    if (reflect > 0) {
        // What is still reflected is missing from the target's damage, which stays at least 1.
        damage = std::max(1, damage - reflect);
    }
    // Only an attacker really hit by the reflection can fall from it. The subtraction is done in
    // 64 bits so that it cannot overflow.
    const bool attackerFalls =
        attackerHit && static_cast<int64_t>(a->GetHP()) - reflect < 1 && !CannotFall(game, a);

    record.SetPierce(pierce ? 1 : 0);
    record.SetAttack(static_cast<uint32_t>(attack));
    record.SetDefence(static_cast<uint32_t>(defence));
    record.SetMinimumDamage(static_cast<uint32_t>(minimum));
    record.SetDamageBonus(static_cast<uint32_t>(a->GetDamageBonus()));
    record.SetDamageTakenBonus(static_cast<uint32_t>(t->GetDamageTakenBonus()));
    record.SetTotalBonusPercent(static_cast<uint32_t>(totalBonus));
    record.SetCritical(critical ? 1 : 0);
    record.SetCriticalDamagePercent(static_cast<uint32_t>(criticalPercent));
    // If critical and block were both still set, the critical would take precedence, as it does in
    // the damage step.
    record.SetBlocked(!critical && blocked ? 1 : 0);
    record.SetAbnormal25Count(static_cast<uint32_t>(a->GetAbnormalCount(25)));
    record.SetTargetUnitFlag10(t->GetUnitFlag(10));
    record.SetMaxHPDamage(static_cast<uint32_t>(maxHPDamage));
    record.SetIntelligenceProc(intelligence ? 1 : 0);
    record.SetTargetImmunity3Count(static_cast<uint32_t>(t->GetImmunityCount(3)));
    record.SetAttackType(a->GetAttackType());
    record.SetTargetImmunity1Count(static_cast<uint32_t>(t->GetImmunityCount(1)));
    record.SetTargetImmunity2Count(static_cast<uint32_t>(t->GetImmunityCount(2)));
    record.SetTargetAbnormal31Count(static_cast<uint32_t>(t->GetAbnormalCount(31)));
    record.SetTargetAbnormal33Count(static_cast<uint32_t>(t->GetAbnormalCount(33)));
    record.SetReflectedDamage(static_cast<uint32_t>(reflect));
    record.SetFinalDamage(static_cast<uint32_t>(damage));
    game->SampleRecord203(&record);
    BattleTally::AddDamage(damage);
    RecordStatistics(game, a, t, damage, reflect, critical && !tutorial);

    // The fall is decided now, from the HP before the trigger skills, and this one decision serves
    // the follow-ups, the death sequence and the packet.
    const bool targetFalls = static_cast<int64_t>(t->GetHP()) - damage < 1 && !CannotFall(game, t);
    if (!tutorial) {
        if (queueCounter && !targetFalls) {
            // The roles are swapped: the target becomes the actor and the attacker its target. The
            // next RunBattleTurn takes this pair before anything else. A falling target does not
            // strike back.
            game->SetActorPair(t, a);
        }
        if (queueExtra && !attackerFalls) {
            // The extra attack waits as the third unit and is taken when no counterattack is
            // queued.
            game->SetThirdUnit(a);
        }
    }

    // The mark is cleared before trigger 4 fires, so that the comparison below sees only what was
    // set during this hit.
    t->SetItemSkillMark(0);
    if (a->GetTriggerSkillSlot(4) != 0) {
        manager.FireSkillTriggers(user, game, a, t, 4);
    }
    const int32_t itemSkill = BattleUnit::GetItemSkillID(a);
    if (itemSkill > 0) {
        const GPMDBSkillTemplate* skill =
            GPMDBManager::GetInstance().FindSkillTemplate(static_cast<uint32_t>(itemSkill));
        const GPMDBSkillAbnormalTemplateS* first = skill != nullptr ? skill->GetModule(0) : nullptr;
        const GPMDBSkillEffectTemplate* effect = first != nullptr ? first->GetEffect() : nullptr;
        // The item skill is skipped if the target's mark already equals the value of its first
        // effect. If the template, module or effect cannot be found, the skill is run.
        if (effect == nullptr || static_cast<int32_t>(effect->GetValue1()) != t->GetItemSkillMark()) {
            manager.RunTriggerSkillByID(user, game, a, t, static_cast<uint32_t>(itemSkill));
        }
    }
    // The target's trigger 5 fires even if it is about to fall, because the death sequences come
    // after the triggers.
    if (t->GetTriggerSkillSlot(5) != 0) {
        manager.FireSkillTriggers(user, game, t, a, 5);
    }
    if (attackerFalls) {
        // The unit is marked dead before its sequence runs, and the attacker goes before the
        // target when both fall.
        a->SetDead(1);
        manager.DeathSequence(user, game, a);
    }
    if (targetFalls) {
        t->SetDead(1);
        manager.DeathSequence(user, game, t);
    }

    // This comes after the damage is settled, so it selects the hit kind and the packet below but
    // leaves the amount unchanged.
    if (forcedCritical) {
        critical = true;
        blocked = false;
        BattleState::SetHelperUsed(game);
    }
    BattleState::SetForcedCritical(game, forcedCritical);
    // Only regular turns raise the combo. Since the damage is already computed, an attack armed
    // here can count from a later hit on.
    if (!kind.counter && !kind.extra) {
        AdvanceBossCombo(game, a);
    }

    const uint32_t hitKind = critical ? 2 : blocked ? 3 : 1;
    const GPMDBHeroTemplateS* hero = GPMDBManager::GetInstance().FindHeroTemplate(a->GetTemplateID());
    // A critical by a hero with a double hit, or by one without a template, goes out as two
    // halves, each rounded down: 300 becomes 150 and 150. The early return keeps the single hit
    // packet from being posted as well.
    if (critical && (hero == nullptr || BattleRecord::HasDoubleHit(hero))) {
        GPPacket520 doubleHit;
        doubleHit.Set(a->GetType(), a->GetUID(), t->GetType(), t->GetUID(), static_cast<uint32_t>(damage / 2),
                      static_cast<uint32_t>(damage / 2), targetFalls ? 1 : 0, kind.counter ? 1 : 0,
                      kind.extra ? 1 : 0, 0, static_cast<uint32_t>(reflect), static_cast<uint32_t>(drain),
                      attackerFalls ? 1 : 0, reflected ? 1 : 0, trueDamage ? 1 : 0);
        PostTurnPacket(doubleHit.GetBytes(), doubleHit.GetSize());
        return;
    }
    GPPacket500 hit;
    hit.Set(a->GetType(), a->GetUID(), t->GetType(), t->GetUID(), hitKind, static_cast<uint32_t>(damage),
            targetFalls ? 1 : 0, kind.counter ? 1 : 0, kind.extra ? 1 : 0, 0, static_cast<uint32_t>(reflect),
            reflected ? 1 : 0, static_cast<uint32_t>(drain), attackerFalls ? 1 : 0, trueDamage ? 1 : 0);
    PostTurnPacket(hit.GetBytes(), hit.GetSize());
}

} // namespace

// Each call carries out one action, in this order of preference: a queued counterattack, a queued
// extra attack, the next unit in the turn order. It returns true once a packet has been posted,
// whether for an attack or for a held unit.
bool GCPacketParser::RunBattleTurn(GCLocalUser* user, GCGame* game, bool forcedCritical) {
    // Nothing to act on without the user and the play state: no packet, and the tick is not counted done.
    if (user == nullptr || game == nullptr || user->GetCurrentDeck() == nullptr) {
        return false;
    }
    GCSkillManager& manager = GCSkillManager::GetInstance();
    // A queued unit may have fallen since it was stored. Such entries are dropped first so that
    // the turn passes to someone who can act.
    if (game->HasActorPair() && IsOutOfTurn(game->GetActor())) {
        game->ClearActorPair();
    }
    if (game->HasThirdUnit() && IsOutOfTurn(game->GetThirdUnit())) {
        game->SetThirdUnit(nullptr);
    }
    manager.SnapshotTeamsHP();

    GPMoveObject* actor = nullptr;
    GPMoveObject* target = nullptr;
    AttackKind kind;
    if (game->HasActorPair()) {
        actor = game->GetActor();
        target = game->GetActorTarget();
        // The pair is taken out of the play state before the attack runs; left in, it would be
        // carried out again on the next call.
        game->ClearActorPair();
        RollIntelligence(actor);
        kind.counter = true;
    } else {
        if (game->HasThirdUnit()) {
            actor = game->GetThirdUnit();
            game->SetThirdUnit(nullptr);
            kind.extra = true;
        } else {
            actor = game->NextActor();
            // Trigger 13 belongs to regular turns. It fires before the target is chosen, so a
            // change it makes is seen by the search.
            if (actor != nullptr && (user->GetSkillLogicFlags() & kBattleEventTurnTrigger) != 0 &&
                actor->GetTriggerSkillSlot(13) != 0) {
                manager.FireSkillTriggers(user, game, actor, nullptr, 13);
            }
        }
        if (actor != nullptr) {
            GPDeck* opposing = OpposingDeck(user, actor);
            // Guards are ended before the search, so that the search works on the deck as it
            // stands afterwards.
            BattleState::EndGuardsOfLastStanding(opposing);
            FindAttackTarget(opposing, actor, &target, 0);
        }
    }
    // With neither side found the packet names no unit and carries reason 14. With one side found,
    // that unit is named with reason 10.
    if (actor == nullptr && target == nullptr) {
        PostHeld(nullptr, 0, 14);
        return true;
    }
    if (actor == nullptr || target == nullptr) {
        PostHeld(actor != nullptr ? actor : target, 0, 10);
        return true;
    }

    GCSkillManager::TickResult tick;
    // Effects tick and the cycle is counted once per regular turn. Follow-ups skip this, so they
    // neither wear effects down nor cause periodic damage.
    if (!kind.counter && !kind.extra) {
        manager.TickAbnormals(user, game, actor, &tick);
        game->CountCycle();
    }
    uint32_t reason = 0;
    bool held = true;
    // The first match wins, so the order is part of the rule: a unit killed by periodic damage
    // reports 9 even if it is also stunned. The results of the tick come before the effects still
    // held.
    if (tick.damageTotal >= 1 && tick.died != 0) {
        reason = 9;
    } else if (tick.deathGuardEnded != 0) {
        reason = 13;
        manager.DeathSequence(user, game, actor);
    } else if (tick.delayedDamageDied != 0) {
        reason = 12;
    } else if (tick.countdownEnded != 0) {
        reason = 8;
        manager.DeathSequence(user, game, actor);
    } else if (tick.controlEnded != 0) {
        reason = 11;
    } else if (TurnInGroup(actor, 1)) {
        // Membership of the group holds the unit by itself. The kind only supplies the reason,
        // which stays 0 when none of the listed kinds is found.
        reason = StunReason(actor);
    } else if (TurnInGroup(actor, 5)) {
        reason = TurnHolds(actor, 18) ? 6 : 0;
    } else if (TurnInGroup(target, 2)) {
        // Here it is the target's effect that stops the attack, yet the packet below still names
        // the actor.
        reason = TurnHolds(target, 12) || TurnHolds(target, 13) ? 7 : 0;
    } else if (IsOutOfTurn(actor) || IsOutOfTurn(target)) {
        // The tick or trigger 13 may have felled either side since the target was chosen, so both
        // are tested again before the attack.
        reason = 10;
    } else {
        held = false;
    }
    if (held) {
        PostHeld(actor, static_cast<uint32_t>(tick.damageTotal), reason);
        return true;
    }
    RunNormalAttack(user, game, actor, target, kind, forcedCritical);
    return true;
}
