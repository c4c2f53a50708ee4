/*
 * Resolves one skill hit from attacker a on target t. ProcessModuleDamageCommon rolls critical and
 * block, settles attack and defence, works out the damage, then passes it through immunities,
 * drain and reflection before it touches pending HP, triggers, deaths and the result packet. The
 * small functions before it supply wrapped arithmetic, percentages, stat scaling and the tighter
 * limits for a siege boss. Pending HP carries over into further hits and triggered skills, so the
 * order of its reads and writes matters.
 */
#include "Game/battle/GCSkillManager.h"

#include <algorithm>
#include <cstdio>

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/battle/GPPacket600.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/core/GPDamageLog.h"
#include "Game/session/BattleTally.h"
#include "Game/session/GCClientManager.h"

namespace {

constexpr uint32_t kArenaPlayType = 11;
constexpr int kSiegePlayMode = 4;
constexpr int kImmuneCountWord = 3;
// One unit in the last place below the single-precision 0.3.
constexpr float kIntelligenceBonusFactor = 0.29999998f;

// Products that may leave the 32-bit range are worked out wide and wrapped to 32 bits.
int32_t Wrap32(int64_t value) {
    // The unsigned steps keep the low 32 bits, so 2147483648 becomes -2147483648, where plain
    // int32_t arithmetic would overflow, which C++ leaves undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int32_t Div32(int32_t a, int32_t b) {
    // Both special cases would be undefined as plain divisions: a zero divisor gives 0, and
    // INT32_MIN over -1 gives back INT32_MIN.
    if (b == 0 || (a == INT32_MIN && b == -1)) {
        return b == 0 ? 0 : a;
    }
    return a / b;
}

bool InArena() {
    return Game::PlayModuleManager::GetInstance().GetCurrentPlayType() == kArenaPlayType;
}

bool IsPhysical(const GPMoveObject* u) {
    return u->GetAttackType() == 1;
}
bool IsMagic(const GPMoveObject* u) {
    return u->GetAttackType() == 2;
}
bool HasAbnormal(const GPMoveObject* u, int kind) {
    return u->GetAbnormalCount(kind) >= 1;
}
bool HasImmunity(const GPMoveObject* u, int kind) {
    return u->GetImmunityCount(kind) >= 1;
}

// The hit result code of an outcome (0 normal, 1 critical, 2 blocked) in a class (0..2).
uint8_t HitResultCode(uint32_t resultClass, int outcome) {
    static const uint8_t kCodes[3][3] = {{1, 2, 3}, {6, 7, 8}, {9, 10, 11}};
    // An unknown class falls back to row 0, but outcome is used unchecked and must stay within
    // 0..2. Class 1 with a block gives 8.
    return kCodes[resultClass <= 2 ? resultClass : 0][outcome];
}

// Whether a unit survives a deadly hit: the siege boss, abnormal 27, or a death guard under abnormal 29.
bool CannotDie(const GCGame* game, const GPMoveObject* u) {
    return GCPacketParser::IsSiegeBoss(game, u) || HasAbnormal(u, 27) ||
           (BattleUnit::GetDeathGuardCount(u) >= 1 && HasAbnormal(u, 29));
}

// The target-mode immunities (and, for mode 15 on a computed hit, the area reduction) of a hit.
int32_t ApplyTargetModeRules(int mode, const GPMoveObject* t, int32_t damage, bool withAreaReduction,
                             int32_t* areaReduction) {
    if (mode == 15) {
        if (withAreaReduction) {
            // Abnormal 23 supplies a stored percentage and abnormal 20 adds a flat 50. With 25
            // stored and both present r is 75, so 200 damage loses 150 and 50 is left.
            int32_t r =
                HasAbnormal(t, 23) ? GCSkillManager::Scaled(t, BattleUnit::GetAreaDamageReduction(t)) : 0;
            if (HasAbnormal(t, 20)) {
                r = Wrap32(static_cast<int64_t>(r) + 50);
            }
            *areaReduction = r;
            const int32_t cut = GCSkillManager::PercentOf(damage, r);
            if (cut >= 1) {
                damage = std::max(1, Wrap32(static_cast<int64_t>(damage) - cut));
            }
        }
        return HasImmunity(t, 16) ? 0 : damage;
    }
    if ((mode == 14 && HasImmunity(t, 20)) || (mode == 13 && HasImmunity(t, 21)) ||
        (mode == 12 && HasImmunity(t, 22))) {
        return 0;
    }
    if ((mode == 11 || (mode >= 16 && mode <= 19)) && HasImmunity(t, 23)) {
        return 0;
    }
    return damage;
}

} // namespace

int32_t GCSkillManager::PercentOf(int32_t value, int32_t percent) {
    // Single precision holds whole numbers exactly up to 16777216; larger values are rounded
    // before the product is truncated. 50 percent of 300 gives 150.
    const float factor = static_cast<float>(percent) * 0.01f;
    return GPMoveObject::Truncate(static_cast<float>(value) * factor);
}

int32_t GCSkillManager::Scaled(const GPMoveObject* unit, int32_t value) {
    if (unit == nullptr || unit->GetStatScaleEnabled() == 0) {
        return value;
    }
    return PercentOf(value, unit->GetStatScalePercent());
}

// Needs a user, play mode 4, the siege boss itself and siege level 2. Both the defence floor and
// the lower bonus limit hang on this answer.
bool GCSkillManager::IsSiegeBossUnderStrictRules(const GPMoveObject* unit) const {
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    if (user == nullptr || user->GetPlayMode() != kSiegePlayMode) {
        return false;
    }
    if (!GCPacketParser::IsSiegeBoss(GCClientManager::GetInstance().GetStageState(), unit)) {
        return false;
    }
    return Game::GameManager::GetInstance().GetSiegeInfo().GetSiegeLevel() == 2;
}

int32_t GCSkillManager::GetDefenceReduction(int32_t defence, const GPMoveObject* unit) const {
    // This share of defence survives any debuff. A defence of 500 gives 300 under the strict rules
    // and 100 otherwise.
    const int32_t f = IsSiegeBossUnderStrictRules(unit) ? 60 : 20;
    return Wrap32(static_cast<int64_t>(f) * defence) / 100;
}

void GCSkillManager::ClampBonusPercent(int32_t& percent, const GPMoveObject* unit) const {
    // The strict rules narrow the penalties while the upper limit stays 80: -60 becomes -40 for
    // such a boss and stays -60 for other units.
    const int32_t lower = IsSiegeBossUnderStrictRules(unit) ? -40 : -80;
    percent = std::max(lower, std::min(percent, 80));
}

// Returns 1 once the hit is resolved, and 0 when a required object is null, before a random number
// is drawn or a unit changed. hitData, skillResult and passiveResult may be null; they decide
// which packet receives entries.
int GCSkillManager::ProcessModuleDamageCommon(GCLocalUser* user, GCGame* game, GPMoveObject* a,
                                              GPMoveObject* t, const GPMDBSkillTemplate* skill,
                                              const GPMDBSkillAbnormalTemplateS* module,
                                              const GPMDBSkillEffectTemplate* e,
                                              const GPMDBSkillHitData* hitData, GPPacket610* skillResult,
                                              GPPacket600* passiveResult, const DamageOptions& o) {
    if (a == nullptr || t == nullptr || skill == nullptr || module == nullptr || e == nullptr ||
        game == nullptr) {
        return 0;
    }
    // The three draws come first, whatever the hit turns out to need.
    const int r1 = GCRandom::Below(100);
    const int r2 = GCRandom::Below(100);
    const int r3 = GCRandom::Below(100);

    int32_t skillDrain = 0;
    for (int i = 0; i < skill->GetModuleCount(); ++i) {
        const GPMDBSkillAbnormalTemplateS* m = skill->GetModule(i);
        const GPMDBSkillEffectTemplate* linked = m != nullptr ? m->GetEffect() : nullptr;
        // The duration test looks at the module being processed, not the one in the loop. If
        // several linked effects have kind 114, the last one sets the drain percentage.
        if (linked != nullptr && linked->GetKind() == 114 && module->GetDuration() == 1) {
            skillDrain = static_cast<int32_t>(linked->GetValue1());
        }
    }

    // Variants combine up to three traits: 4, 6, 7 and 8 force a critical, 3, 5, 7 and 8 pierce,
    // and 2, 5, 6 and 8 halve defence, so 8 does all three.
    const uint32_t v = o.variant;
    bool forced = false;
    bool rolled = false;
    int32_t rate = 0;
    if (o.alwaysCritical || v == 4 || v == 6 || v == 7 || v == 8) {
        forced = true;
    } else {
        rate = Scaled(a, a->GetCritical());
        rolled = r1 < rate;
    }
    if (a->GetType() == 1) {
        game->GetRateStats()->AddCriticalSample(static_cast<uint32_t>(rate), rolled);
    }
    const bool piercing = o.piercing || v == 3 || v == 5 || v == 7 || v == 8;

    const int32_t blockRate = Scaled(t, t->GetBlock());
    const bool blockRoll = r2 < blockRate;
    if (a->GetType() == 1) {
        game->GetRateStats()->AddBlockSample(static_cast<uint32_t>(blockRate), blockRoll);
    }
    const bool guard = HasImmunity(t, 19);
    // Immunity 19 marks a hit as blocked unless it is a forced critical. Without it, a block needs
    // its roll and no rolled critical; if both rolls succeed they cancel out and the hit lands as
    // a normal one.
    const bool blocked = guard ? !forced : (blockRoll && !rolled);

    // The parts added by abnormals and passives are taken out to get a base. The minimum damage
    // and the defence floor rest on that base, so buffs and debuffs do not move them.
    const int32_t attackBonusParts =
        Wrap32(static_cast<int64_t>(a->GetAbnormalAttack()) + a->GetPassiveAttack());
    int32_t baseAttack = Scaled(a, Wrap32(static_cast<int64_t>(a->GetAttack()) - attackBonusParts));
    const int32_t baseDefence =
        Scaled(t, Wrap32(static_cast<int64_t>(t->GetDefence()) -
                         (static_cast<int64_t>(t->GetAbnormalDefence()) + t->GetPassiveDefence())));
    // A base defence of 500 debuffed to 50 still counts as 100 under the normal rules.
    const int32_t floor = std::max(1, GetDefenceReduction(baseDefence, t));
    int32_t attack = Scaled(a, a->GetAttack());
    int32_t defence = std::max(Scaled(t, t->GetDefence()), floor);
    if (GCPacketParser::IsSiegeBoss(game, a) || GCPacketParser::IsRaidBoss(game, a) ||
        GCPacketParser::GetStageBossRule(game, a) != 0) {
        // A boss has its buffs turned into a percentage, which is applied to a base that includes
        // the boss bonus. With attack 1300, 300 of it from buffs, and a boss bonus of 500: b is
        // 1000, p is 30, boss is 1500 and attack becomes 1950.
        const int32_t b = Wrap32(static_cast<int64_t>(a->GetAttack()) - attackBonusParts);
        const int32_t s = attackBonusParts;
        // A net penalty gives p 0, so debuffs do not weaken these bosses. A base under 100 makes
        // the divisor 0, which Div32 turns into 0.
        int32_t p = s >= 1 ? Div32(s, GPMoveObject::Truncate(static_cast<float>(b) * 0.01f)) : 0;
        ClampBonusPercent(p, a);
        const int32_t boss = Wrap32(static_cast<int64_t>(BattleUnit::GetBossAttackBonus(a)) + b);
        attack = Wrap32(static_cast<int64_t>(GPMoveObject::Truncate(
                            static_cast<float>(Wrap32(static_cast<int64_t>(p) * boss)) * 0.01f)) +
                        boss);
        baseAttack = boss;
    }
    if (InArena()) {
        // The arena cut comes after the floor, so defence can end up below it here.
        defence = GPMoveObject::Truncate(static_cast<float>(defence) * 0.6f);
    }
    const int32_t minimum = std::max(1, Wrap32(5 * static_cast<int64_t>(baseAttack)) / 100);

    const int mode = BattleRecord::GetTargetMode(skill);
    const uint32_t targetCount = game->GetSkillTargetCount();
    const uint32_t value1 = e->GetValue1();
    const uint32_t value2 = e->GetValue2();

    GPDamageLog log;
    int32_t damage = 0;
    int outcome = 0;
    bool half = false;
    bool bonusHit = false;
    int32_t totalBonus = 0;
    int32_t maxHPBonus = 0;
    int32_t areaReduction = 0;
    int32_t reduction = 0;
    if (!o.fixedDamage) {
        float numerator = 0.0f;
        if (v == 0) {
            // Attack times skill percentage times 120, over defence plus 100. Attack 1000, value1
            // 150 and defence 500 give 180000 / 600 = 300; with defence halved the divisor is 350
            // and the result 514.
            numerator = static_cast<float>(attack) * (static_cast<float>(value1) * 0.01f) * 120.0f;
            half = o.halfDefence && t->GetUnitFlag(21) == 0;
        } else {
            // Fewer than five targets raise the percentage and more lower it: value1 100 and
            // value2 25 give 175 against two targets and 100 against five.
            const int32_t percent =
                Wrap32(static_cast<int64_t>(value1) + (5 - static_cast<int64_t>(targetCount)) * value2);
            numerator = static_cast<float>(attack) * (static_cast<float>(percent) * 0.01f) * 120.0f;
            half = v == 2 || v == 5 || v == 6 || v == 8;
        }
        const float denominator = half ? static_cast<float>(defence) * 0.5f + 100.0f
                                       : static_cast<float>(Wrap32(static_cast<int64_t>(defence) + 100));
        damage = std::max(minimum, GPMoveObject::Truncate(numerator / denominator));

        if (a->GetDamageBonus() != 0 || a->GetExtraDamageBonus() != 0 || t->GetDamageTakenBonus() >= 1) {
            int32_t up = 0;
            int32_t down = 0;
            if (InArena()) {
                // Each level of difference is worth 2 points: level 60 against 55 gives up 10, and
                // the reverse gives down -10, each behind its own unit flag.
                const int32_t gap = a->GetLevel() - t->GetLevel();
                if (a->GetLevelFlag1() != 0 && gap > 0) {
                    up = 2 * gap;
                }
                if (t->GetLevelFlag2() != 0 && -gap >= 1) {
                    down = -2 * -gap;
                }
            }
            int32_t p = Wrap32(
                static_cast<int64_t>(down) + up +
                Scaled(a, Wrap32(static_cast<int64_t>(a->GetDamageBonus()) + a->GetExtraDamageBonus())));
            ClampBonusPercent(p, a);
            int32_t tb = Scaled(t, t->GetDamageTakenBonus());
            ClampBonusPercent(tb, a);
            // Each part is clamped on its own, so the sum can reach 160 either way. 50 plus 25
            // turns 200 damage into 350; a sum under -100 makes damage negative until the floor of
            // 1 further down.
            totalBonus = p + tb;
            damage = Wrap32(static_cast<int64_t>(PercentOf(damage, totalBonus)) + damage);
        }

        // While this test holds no critical takes effect; a forced one can then still end as a
        // block if the block roll succeeded.
        const bool tutorial = Game::GameManager::GetInstance().IsTutorialEventAtWave(1101, 0);
        const bool rolledHit = rolled && !blockRoll && !guard && !tutorial;
        const bool forcedHit = forced && !guard && !tutorial;
        if (rolledHit || forcedHit) {
            // The stat comes on top of 150 percent: a critical damage of 50 makes 200 percent and
            // turns 300 into 600.
            const int32_t m = Wrap32(static_cast<int64_t>(Scaled(a, a->GetCriticalDamage())) + 150);
            damage = PercentOf(damage, m);
            if (skillResult != nullptr) {
                skillResult->SetCriticalFlag(rolledHit ? 1 : 0);
            }
            outcome = 1;
        } else if (blocked && !o.unblockable) {
            // Without block reduction the hit is halved; a reduction of 50 makes the divisor 2.5,
            // so 500 becomes 200.
            const float divisor = static_cast<float>(t->GetBlockReduction() + 200) * 0.01f;
            damage = std::max(1, GPMoveObject::Truncate(static_cast<float>(damage) / divisor));
            outcome = 2;
        }

        if (o.maxHPBonus && t->GetUnitFlag(10) == 0) {
            // Twice the attack caps the share of max HP. With 10000 max HP, value2 25, attack 1000
            // and no scaling, the share is 2500 and 2000 is added.
            maxHPBonus = std::min(Scaled(a, Wrap32(2 * static_cast<int64_t>(a->GetAttack()))),
                                  PercentOf(t->GetMaxHP(), static_cast<int32_t>(value2)));
            damage = Wrap32(static_cast<int64_t>(damage) + maxHPBonus);
        }
        if (o.split) {
            // A target count of 0 gives 0 instead of a division by zero, and the floor that
            // follows lifts it to 1.
            damage = targetCount == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(damage) / targetCount);
        }
        // This floor must come before the target-mode rules, or it would lift an immune hit from 0
        // back to 1.
        damage = std::max(1, damage);

        if (!piercing) {
            damage = ApplyTargetModeRules(mode, t, damage, true, &areaReduction);
        }

        // Intelligence counts in modes 12 to 15, a forced bonus hit in any mode. The factor lies
        // just under 0.3, so 100 damage gains 29 rather than 30.
        bonusHit = (mode >= 12 && mode <= 15 && r3 < Scaled(a, a->GetIntelligence())) ||
                   BattleUnit::IsForcedBonusHit(a);
        if (bonusHit) {
            damage = Wrap32(static_cast<int64_t>(GPMoveObject::Truncate(static_cast<float>(damage) *
                                                                        kIntelligenceBonusFactor)) +
                            damage);
        }

        // The reductions do not add up: abnormal 6 covers both attack types and goes before the
        // physical 4 and the magic 5.
        if (HasAbnormal(t, 6)) {
            reduction = t->GetDamageReduction();
        } else if (IsPhysical(a) && HasAbnormal(t, 4)) {
            reduction = t->GetPhysicalDamageReduction();
        } else if (IsMagic(a) && HasAbnormal(t, 5)) {
            reduction = t->GetMagicDamageReduction();
        }
        const int32_t cut = PercentOf(damage, reduction);
        if (cut >= 1 && !piercing) {
            damage = std::max(1, Wrap32(static_cast<int64_t>(damage) - cut));
        }
    } else {
        // Fixed damage skips critical, block, bonuses and reductions, but the target-mode
        // immunities still apply.
        damage = static_cast<int32_t>(value1);
        if (!piercing) {
            damage = ApplyTargetModeRules(mode, t, damage, false, &areaReduction);
        }
    }

    const bool immune =
        HasImmunity(t, 3) || (IsPhysical(a) && HasImmunity(t, 1)) || (IsMagic(a) && HasImmunity(t, 2));
    if (immune && !piercing) {
        game->AddReportWord(kImmuneCountWord, 1);
        damage = 0;
    }
    // Abnormals 31 and 33 stop piercing and fixed hits too, unlike the immunities before them,
    // which piercing ignores.
    if (HasAbnormal(t, 31) || HasAbnormal(t, 33)) {
        damage = 0;
    }
    int32_t d = damage;

    int32_t drain = 0;
    if (HasAbnormal(a, 8) || skillDrain >= 1) {
        // Drain is taken from d before reflection lowers it, with the attacker's and the skill's
        // percentages added first.
        drain = Scaled(
            a, PercentOf(d, Wrap32(static_cast<int64_t>(BattleUnit::GetDrainPercent(a)) + skillDrain)));
    }

    int32_t rawReflect = 0;
    if (HasAbnormal(t, 3)) {
        rawReflect = PercentOf(d, BattleUnit::GetReflectPercent(t));
    } else if (IsPhysical(a) && HasAbnormal(t, 1)) {
        rawReflect = PercentOf(d, BattleUnit::GetPhysicalReflectPercent(t));
    } else if (IsMagic(a) && HasAbnormal(t, 2)) {
        rawReflect = PercentOf(d, BattleUnit::GetMagicReflectPercent(t));
    }
    int32_t r = Scaled(t, rawReflect);
    int32_t reflected = 0;
    bool killedByReflect = false;
    bool reflectEntry = false;
    auto gainPending = [a](int32_t amount) {
        BattleUnit::SetPendingHP(a, Wrap32(static_cast<int64_t>(BattleUnit::GetPendingHP(a)) + amount));
    };
    auto losePending = [a, &killedByReflect](int32_t amount) {
        // An attacker already at 0 is not marked as killed again, so its death sequence does not
        // run a second time.
        const int32_t before = BattleUnit::GetPendingHP(a);
        const int64_t after = static_cast<int64_t>(before) - amount;
        if (after < 1) {
            BattleUnit::SetPendingHP(a, 0);
            if (before != 0) {
                killedByReflect = true;
            }
        } else {
            BattleUnit::SetPendingHP(a, static_cast<int32_t>(after));
        }
    };
    if (r < 1) {
        if (drain >= 1) {
            gainPending(drain);
        }
    } else {
        r = std::min(r, Scaled(t, t->GetAttack()));
        reflectEntry = true;
        bool done = false;
        if (HasAbnormal(a, 31)) {
            // Under abnormal 31 reflection costs the attacker no HP and just eats into the drain:
            // 50 drained against 30 reflected leaves 20.
            drain = drain - r > 0 ? drain - r : 0;
            r = 0;
        }
        if (HasAbnormal(a, 33)) {
            // Abnormal 33 spares the attacker's HP as well, but settles the drain here and skips
            // the netting that follows. A result of 0 or less counts as no drain from then on.
            drain = Wrap32(static_cast<int64_t>(drain) - r);
            if (drain > 0) {
                gainPending(drain);
            }
            done = true;
        }
        if (!done) {
            // Drain and reflection reach pending HP as one net change, so a reflection covered by
            // the drain cannot kill the attacker: 30 drained against 50 reflected costs 20.
            if (r >= 1 && drain >= 1) {
                if (drain > r) {
                    gainPending(drain - r);
                    drain -= r;
                    reflected = r;
                } else if (drain == r) {
                    reflected = r;
                } else {
                    losePending(r - drain);
                    reflected = r - drain;
                }
            } else if (r >= 1) {
                losePending(r);
                reflected = r;
            } else if (drain >= 1) {
                gainPending(drain);
            }
        }
        reflectEntry = drain < 1;
        if (reflected >= 1 && !o.fixedDamage) {
            // The target is spared what it reflected, down to 1. A hit of 0 has nothing to reflect
            // and so is not raised here.
            d = std::max(1, Wrap32(static_cast<int64_t>(d) - reflected));
        }
    }

    // From here d is final: the tally, the log, the strike shares and the target's pending HP use
    // the same number.
    BattleTally::AddDamage(d);
    log.SetHalfDefence(half ? 1 : 0);
    log.SetAttack(static_cast<uint32_t>(attack));
    log.SetValue1(value1);
    log.SetDefence(static_cast<uint32_t>(defence));
    log.SetMinimum(static_cast<uint32_t>(minimum));
    log.SetDamageBonus1(static_cast<uint32_t>(a->GetDamageBonus()));
    log.SetDamageBonus2(static_cast<uint32_t>(a->GetExtraDamageBonus()));
    log.SetDamageTakenBonus(static_cast<uint32_t>(t->GetDamageTakenBonus()));
    log.SetTotalBonusPercent(static_cast<uint32_t>(totalBonus));
    log.SetRolledCritical(rolled ? 1 : 0);
    log.SetForcedCritical(forced ? 1 : 0);
    log.SetCriticalPercent(static_cast<uint32_t>(rate));
    log.SetBlocked(blocked ? 1 : 0);
    log.SetUnblockable(o.unblockable ? 1 : 0);
    log.SetMaxHPOption(o.maxHPBonus ? 1 : 0);
    log.SetTargetUnitFlag10(t->GetUnitFlag(10));
    log.SetMaxHPBonus(static_cast<uint32_t>(maxHPBonus));
    log.SetSplitOption(o.split ? 1 : 0);
    log.SetTargetCount(targetCount);
    log.SetTargetMode(static_cast<uint16_t>(mode));
    log.SetPiercing(piercing ? 1 : 0);
    log.SetAreaReduction(static_cast<uint32_t>(areaReduction));
    log.SetImmunity16Count(static_cast<uint32_t>(t->GetImmunityCount(16)));
    log.SetBonusHit(bonusHit ? 1 : 0);
    log.SetReductionAmount(static_cast<uint32_t>(reduction));
    log.SetImmune(immune ? 1 : 0);
    log.SetTargetAbnormal31Count(static_cast<uint32_t>(t->GetAbnormalCount(31)));
    log.SetTargetAbnormal33Count(static_cast<uint32_t>(t->GetAbnormalCount(33)));
    log.SetDamage(static_cast<uint32_t>(d));
    game->SampleRecord202(&log);
    a->SetDamageValue(static_cast<uint32_t>(d));

    // The loops index this array by strike, so the hit count must not exceed kMaxHits.
    int32_t shares[GPMDBSkillHitData::kMaxHits] = {};
    const int hitCount = hitData != nullptr ? hitData->GetHitCount() : 0;
    if (hitData != nullptr && skillResult != nullptr) {
        const int32_t total = static_cast<int32_t>(hitData->GetTotalRatio());
        for (int i = 0; total >= 1 && i < hitCount; ++i) {
            int32_t ratio = hitData->GetHitValue2(i);
            if (ratio < 0) {
                std::puts("GCSkillManager::ProcessModuleDamageCommon() DamageRatio Error. ");
                ratio = 0;
            }
            // With d 250, a ratio of 30 in a total of 100 gives 75. The minimum of 1 lets the
            // shares of a small hit add up to more than d, and would show 1 for a hit of 0, which
            // is why the packet call tests d itself.
            shares[i] = std::max(1, Wrap32(static_cast<int64_t>(ratio) * d) / total);
        }
    }

    const int32_t pendingBefore = BattleUnit::GetPendingHP(t);
    // This also holds for a target already at 0, so the death sequence checks pendingBefore again
    // to keep such a target from dying twice.
    const bool targetDies = static_cast<int64_t>(pendingBefore) - d < 1 && !CannotDie(game, t);
    const bool attackerDies = killedByReflect && !CannotDie(game, a);
    t->SetDead(targetDies ? 1 : 0);
    BattleUnit::SetKilledFlag(t, targetDies ? 1 : 0);
    BattleUnit::SetKilledByReflectFlag(a, attackerDies ? 1 : 0);
    // The pending HP drops before any trigger runs: a triggered skill that hits this target again inside the
    // cascade must see it at 0, or the death sequence would run again and again without end.
    BattleUnit::SetPendingHP(
        t, static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(pendingBefore) - d)));
    if (t->GetTriggerSkillSlot(5) != 0) {
        FireSkillTriggers(user, game, t, a, 5);
    }
    // One hit can kill both units; the attacker's sequence runs first, after the target's slot 5
    // triggers.
    if (attackerDies) {
        DeathSequence(user, game, a);
    }
    if (targetDies && pendingBefore >= 1) {
        DeathSequence(user, game, t);
    }

    uint32_t extraCode = 0;
    uint32_t extraValue = 0;
    uint32_t attackerField = attackerDies ? 1 : 0;
    // An entry carries one extra pair: drain goes before reflection, and without either the
    // attacker's death field is cleared.
    if (drain >= 1) {
        extraCode = 114;
        extraValue = static_cast<uint32_t>(drain);
    } else if (reflectEntry) {
        extraCode = 100;
        extraValue = static_cast<uint32_t>(reflected);
    } else {
        attackerField = 0;
    }
    const uint8_t code = HitResultCode(o.resultClass, outcome);
    if (hitData != nullptr && skillResult != nullptr) {
        for (int i = 0; i < hitCount; ++i) {
            // Strikes without a hit value are left out but the others keep their index i; the
            // entry index moves on once per target.
            if (hitData->GetHitValue(i) >= 1) {
                skillResult->SetEffectEntryWithPair(t->GetType(), t->GetUID(), code,
                                                    d == 0 ? 0 : static_cast<uint32_t>(shares[i]),
                                                    targetDies ? 1 : 0, 1, extraCode, extraValue,
                                                    attackerField, i, bonusHit ? 1 : 0, piercing ? 1 : 0);
            }
        }
        skillResult->AdvanceEntryIndex();
    } else if (passiveResult != nullptr) {
        passiveResult->AddEffectEntryWithPair(t->GetType(), t->GetUID(), code, static_cast<uint32_t>(d),
                                              targetDies ? 1 : 0, 1, extraCode, extraValue, attackerField,
                                              bonusHit ? 1 : 0, piercing ? 1 : 0);
    }
    return 1;
}
