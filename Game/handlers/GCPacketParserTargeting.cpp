// Whom a battle unit hits: the target of a normal attack or of a skill that asks for the weakest or the
// strongest member of a deck.
#include "Game/handlers/GCPacketParser.h"

#include <climits>

#include "Game/battle/BattleUnitFields.h"
#include "Game/battle/GCSkillManager.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/data/units/GPMoveObject.h"

namespace {

constexpr int kHiddenGroup = 2;
constexpr int kGuardKind = 20;
constexpr int kTauntKind = 19;

// The null test lives here, and the other helpers rely on it: TargetIsHidden and TargetHPPercent
// read the unit unchecked.
bool TargetIsStanding(const GPMoveObject* unit) {
    return unit != nullptr && BattleUnit::IsAlive(unit);
}

bool TargetIsHidden(const GPMoveObject* unit) {
    return unit->GetAbnormalGroupCount(kHiddenGroup) >= 1;
}

// Counts standing members that are not hidden. Guarding and taunting members are included, which
// is why a guard count can reach this number.
int TargetCountVisible(const GPDeck* deck) {
    int visible = 0;
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        const GPMoveObject* unit = deck->GetHero(i);
        if (TargetIsStanding(unit) && !TargetIsHidden(unit)) {
            ++visible;
        }
    }
    return visible;
}

int TargetHPPercent(const GPMoveObject* unit) {
    const int32_t maxHP = unit->GetMaxHP();
    // The product is taken in 64 bits, since 30,000,000 HP times 100 no longer fits in 32. A
    // maximum of 0 gives 0, and fractions are cut: 1 HP of 300 counts as 0 percent.
    return maxHP == 0 ? 0 : static_cast<int>(static_cast<int64_t>(unit->GetHP()) * 100 / maxHP);
}

// Effect kind 108 is avoided by everyone, 106 by physical and 107 by magic attackers; a unit held up by its
// survive charges is not worth a hit either.
bool IsToAvoid(const GPMoveObject* attacker, const GPMoveObject* unit) {
    // Without an attacker the attack type is 0, so kinds 106 and 107 do not matter and just kind
    // 108 and the survive charges count.
    const GCSkillManager& manager = GCSkillManager::GetInstance();
    if (manager.HasAbnormalEffectKind(unit, 108)) {
        return true;
    }
    const uint32_t attackType = attacker != nullptr ? attacker->GetAttackType() : 0;
    if ((attackType == 1 && manager.HasAbnormalEffectKind(unit, 106)) ||
        (attackType == 2 && manager.HasAbnormalEffectKind(unit, 107))) {
        return true;
    }
    return BattleUnit::IsSurviving(unit);
}

// At most one entry per deck slot: the target walk runs every turn and stays off the heap.
struct TargetSlotList {
    GPMoveObject* units[GPDeck::kSlotCount] = {};
    int weights[GPDeck::kSlotCount] = {};
    int count = 0;
    bool empty() const { return count == 0; }
    // There is no bound check: callers push a unit at most once per deck slot, which keeps the
    // count within the arrays.
    void push(GPMoveObject* unit, int weight = 0) {
        units[count] = unit;
        weights[count] = weight;
        ++count;
    }
};

// The list must not be empty, so callers test that first.
GPMoveObject* PickUniform(const TargetSlotList& list) {
    return list.units[GCRandom::Below(list.count)];
}

// Chooses without looking at HP. Hidden and guarding members are passed over while others remain,
// a taunting one beats the rest, and otherwise the slot weights decide. On false `out` is left
// untouched.
bool FindPlainTarget(const GPDeck* deck, GPMoveObject** out) {
    const int alive = deck->GetAliveCount();
    const int visible = TargetCountVisible(deck);
    int hiddenSeen = 0;
    int guardedSeen = 0;
    TargetSlotList taunting;
    TargetSlotList weighted;
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        GPMoveObject* unit = deck->GetHero(slot);
        if (!TargetIsStanding(unit)) {
            continue;
        }
        if (TargetIsHidden(unit)) {
            ++hiddenSeen;
            // A hidden member is hit when no other is left: with 3 alive and 3 hidden, the first
            // two are passed over and the third is taken.
            if (alive == 1 || hiddenSeen >= alive) {
                *out = unit;
                return true;
            }
            continue;
        }
        if (unit->GetAbnormalCount(kGuardKind) >= 1) {
            if (visible > 1) {
                ++guardedSeen;
            }
            // Guards are passed over until all visible members turn out to be guarding. With two
            // visible and both guarding, the first is skipped, and the second loses its guard and
            // is hit.
            if (visible == 1 || guardedSeen >= visible) {
                GCPacketParser::EndGuard(unit);
                *out = unit;
                return true;
            }
            continue;
        }
        // Tested after the guard, so a member with both counts as guarding.
        if (unit->GetAbnormalCount(kTauntKind) >= 1) {
            taunting.push(unit);
            continue;
        }
        weighted.push(unit, GPGameRule::GetInstance().GetTargetSlotWeight(
                                static_cast<int>(deck->GetFormation()), slot + 1));
    }
    if (!taunting.empty()) {
        *out = PickUniform(taunting);
        return true;
    }
    int64_t sum = 0;
    for (int i = 0; i < weighted.count; ++i) {
        sum += weighted.weights[i];
    }
    // The sum is kept in 64 bits and checked because the random draw takes an int and needs a
    // positive range.
    if (weighted.empty() || sum <= 0 || sum > INT_MAX) {
        return false;
    }
    const int r = GCRandom::Below(static_cast<int>(sum));
    int64_t running = 0;
    for (int i = 0; i < weighted.count; ++i) {
        running += weighted.weights[i];
        // With weights 50, 30 and 20 and a roll of 65, the running sum goes 50, then 80, and the
        // second unit is taken. The strict comparison means a weight of 0 is not picked.
        if (running > r) {
            *out = weighted.units[i];
            return true;
        }
    }
    return false;
}

// Looks for the lowest HP percent instead of a weighted roll. It walks the whole deck before
// deciding, because a taunting member found late still overrides the weakest one.
bool FindSmartTarget(const GPDeck* deck, const GPMoveObject* attacker, GPMoveObject** out) {
    const int alive = deck->GetAliveCount();
    const int visible = TargetCountVisible(deck);
    int hiddenSeen = 0;
    int guardedSeen = 0;
    int bestPercent = INT_MAX;
    GPMoveObject* taken = nullptr;
    TargetSlotList taunting;
    TargetSlotList avoided;
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        GPMoveObject* unit = deck->GetHero(slot);
        if (!TargetIsStanding(unit)) {
            continue;
        }
        if (TargetIsHidden(unit)) {
            ++hiddenSeen;
            if (alive != 1 && hiddenSeen < alive) {
                continue;
            }
            taken = unit;
        }
        if (unit->GetAbnormalCount(kGuardKind) >= 1) {
            ++guardedSeen;
            if (visible == 1 || guardedSeen >= visible) {
                taken = unit;
                GCPacketParser::EndGuard(unit);
            }
            continue;
        }
        if (unit->GetAbnormalCount(kTauntKind) >= 1) {
            taunting.push(unit);
            continue;
        }
        if (IsToAvoid(attacker, unit)) {
            // Members to avoid are set aside while others may remain. If the unit is the one
            // visible member, it is taken at once.
            if (visible != 1 && avoided.count < visible) {
                avoided.push(unit);
                continue;
            }
            taken = unit;
        }
        const int percent = TargetHPPercent(unit);
        // Strictly lower, so on equal percents the earlier slot stays chosen.
        if (percent < bestPercent) {
            bestPercent = percent;
            taken = unit;
        }
    }
    if (!taunting.empty()) {
        *out = PickUniform(taunting);
        return true;
    }
    // The avoided members come into play when nobody else was taken, again by lowest percent.
    if (taken == nullptr && !avoided.empty()) {
        int lowest = INT_MAX;
        for (int i = 0; i < avoided.count; ++i) {
            GPMoveObject* unit = avoided.units[i];
            if (TargetHPPercent(unit) < lowest) {
                lowest = TargetHPPercent(unit);
                taken = unit;
            }
        }
    }
    if (taken == nullptr) {
        return false;
    }
    *out = taken;
    return true;
}

} // namespace

bool GCPacketParser::RollIntelligence(GPMoveObject* unit) {
    if (unit == nullptr) {
        return false;
    }
    // A scaled intelligence of 30 succeeds on rolls 0 to 29, so in 30 of 100 cases; 100 or more
    // always succeeds. The result is stored on the unit either way, replacing that of an earlier
    // roll.
    const bool proc = GCRandom::Below(100) < GCSkillManager::Scaled(unit, unit->GetIntelligence());
    BattleUnit::SetIntelligenceProc(unit, proc ? 1 : 0);
    return proc;
}

// A nonzero flag forces the smart choice and marks the caster as if its roll had succeeded.
// Otherwise RollIntelligence decides, and a null caster gets the plain choice.
bool GCPacketParser::FindAttackTarget(const GPDeck* deck, GPMoveObject* caster, GPMoveObject** out,
                                      int flag) {
    if (deck == nullptr || out == nullptr) {
        return false;
    }
    bool smart = false;
    if (flag != 0) {
        if (caster != nullptr) {
            BattleUnit::SetIntelligenceProc(caster, 1);
        }
        smart = true;
    } else {
        smart = RollIntelligence(caster);
    }
    return smart ? FindSmartTarget(deck, caster, out) : FindPlainTarget(deck, out);
}

bool GCPacketParser::FindHighestStatTarget(const GPDeck* deck, const GPMoveObject* /*caster*/,
                                           GPMoveObject** out, int mode) {
    if (deck == nullptr || out == nullptr) {
        return false;
    }
    int64_t best = 0;
    int bestSlot = 0;
    for (int slot = 0; slot < GPDeck::kSlotCount; ++slot) {
        const GPMoveObject* unit = deck->GetHero(slot);
        if (!TargetIsStanding(unit)) {
            continue;
        }
        // Mode 17 compares attack, mode 18 defence and any other mode maximum HP. The comparison
        // uses the scaled value, not the raw one.
        const int32_t raw = mode == 17   ? unit->GetAttack()
                            : mode == 18 ? unit->GetDefence()
                                         : unit->GetMaxHP();
        const int32_t value = GCSkillManager::Scaled(unit, raw);
        // A guarded member keeps the earlier best.
        if (value > best && !TargetIsHidden(unit) && unit->GetAbnormalCount(kGuardKind) < 1) {
            best = value;
            bestSlot = slot;
        }
    }
    GPMoveObject* chosen = deck->GetHero(bestSlot);
    if (chosen == nullptr) {
        return false;
    }
    *out = chosen;
    return true;
}
