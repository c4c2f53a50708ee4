/*
 * Chooses the units a skill acts on, at most five, and writes them to the front of the caller's
 * array. SelectSkillTargets takes two numbers from the skill: the rule decides which deck is
 * searched and who is eligible, the mode how many are taken and by what preference. It first
 * collects candidates through a screening step and PassesRule, then copies all, draws at random,
 * or picks one by weight, HP or attack order. For some single-target modes the final choice is
 * left to GCPacketParser, which gets the deck and not the candidate list. A return of 0 means that
 * no target was found or the input was unusable.
 */
#include "Game/battle/GCSkillManager.h"

#include "Game/battle/BattleUnitFields.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/plays/PlayModuleManager.h"

namespace {

// The caller's out array must have room for this many pointers, since all of them are cleared
// first.
constexpr int kTargetSlots = 5;

bool IsDeadUnit(const GPMoveObject* u) {
    return u->GetActionState() == GPMoveObject::kDeadState;
}

bool HasCategory(const GPMoveObject* u, std::initializer_list<int> categories) {
    for (const GPAbnormal& a : u->GetAbnormalList()) {
        for (int c : categories) {
            if (a.GetKind() == c) {
                return true;
            }
        }
    }
    return false;
}

// Sums param1 over matching abnormals, each counted once even if it matches twice. With with204
// set, a param2 of 204 also counts: param1 10 of kind 2 and param1 7 of kind 5 with param2 204
// give 17 for category 2, and 10 without the option.
int32_t WeightOf(const GPMoveObject* u, std::initializer_list<int> categories, bool with204) {
    int64_t sum = 0;
    for (const GPAbnormal& a : u->GetAbnormalList()) {
        bool counts = with204 && a.GetParam2() == 204;
        for (int c : categories) {
            counts = counts || a.GetKind() == c;
        }
        if (counts) {
            sum += a.GetParam1();
        }
    }
    return static_cast<int32_t>(sum);
}

// Whether a dead unit brings itself back through one of its own triggered revive skills.
bool CanReviveItself(const GPMoveObject* u) {
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    const GPMDBHeroTemplateS* hero = mdb.FindHeroTemplate(u->GetTemplateID());
    if (hero == nullptr) {
        return false;
    }
    bool self = false;
    for (int slot = 1; slot <= GPMoveObject::kSkillSlotCount; ++slot) {
        const GPMDBSkillTemplate* skill = mdb.FindSkillTemplate(hero->GetSkillIDByIndex(slot));
        // The null test sits in the loop condition, so a slot without a skill is simply passed
        // over.
        for (int i = 0; skill != nullptr && i < skill->GetModuleCount(); ++i) {
            const GPMDBSkillAbnormalTemplateS* m = skill->GetModule(i);
            const int16_t moduleClass = m != nullptr ? BattleRecord::GetModuleClass(m) : 0;
            if (moduleClass != 2 && moduleClass != 99 && moduleClass != 100) {
                continue;
            }
            const GPMDBSkillEffectTemplate* linked = m->GetEffect();
            // The module's own effect only points onward: its value1 is the ID of a second effect,
            // and that one's kind decides whether this is a revive.
            const GPMDBSkillEffectTemplate* named =
                linked != nullptr ? mdb.FindSkillEffect(linked->GetValue1()) : nullptr;
            const int kind = named != nullptr ? named->GetKind() : 0;
            if (kind != 202 && kind != 203 && kind != 464 && kind != 468) {
                continue;
            }
            // A value2 of 1 counts however often the slot has triggered; otherwise the slot must
            // not have triggered yet. linked cannot be null here, because a null one leaves kind
            // at 0 and is skipped above.
            if (linked->GetValue2() == 1 || BattleUnit::GetSlotTriggerCount(u, slot) == 0) {
                self = true;
            } else {
                self = false;
                break;
            }
        }
    }
    return self;
}

int32_t HPPercent(const GPMoveObject* u) {
    const int32_t maxHP = u->GetMaxHP();
    // Multiplied in 64 bits to avoid overflow, and rounded down: 999 of 1000 HP gives 99 and still
    // counts as hurt. A max HP of 0 gives 0 and avoids the division.
    return maxHP == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(u->GetHP()) * 100 / maxHP);
}

bool PassesRule(int rule, const GPMoveObject* u) {
    switch (rule) {
    case 1:
    case 2:
    case 3:
        return BattleUnit::IsAlive(u);
    case 4:
        return BattleUnit::IsAlive(u) && HasCategory(u, {2, 6, 7});
    case 5:
        return BattleUnit::IsAlive(u) && HasCategory(u, {3});
    case 6:
        // Leaves out dead units that are going to return by themselves, through a skill or through
        // an unused revive percentage.
        return IsDeadUnit(u) && !CanReviveItself(u) &&
               (u->GetReviveCount() != 0 || u->GetReviveHPPercent() < 1);
    case 7:
        // Units held alive by a death guard together with abnormal 29 are not offered for healing.
        return BattleUnit::IsAlive(u) &&
               !(BattleUnit::GetDeathGuardCount(u) >= 1 && u->GetAbnormalCount(29) >= 1);
    case 9:
        return BattleUnit::IsAlive(u) && HasCategory(u, {2, 6, 7, 100});
    default:
        return false;
    }
}

int CopyAll(GPMoveObject* const* candidates, int n, GPMoveObject** out) {
    for (int i = 0; i < n; ++i) {
        out[i] = candidates[i];
    }
    return n;
}

int PickOne(GPMoveObject* unit, GPMoveObject** out) {
    if (unit == nullptr) {
        return 0;
    }
    out[0] = unit;
    return 1;
}

// c of the n candidates: each is taken with chance c x 100 / n, or at once when no more are left than needed.
int RandomDraw(GPMoveObject* const* candidates, int n, int c, GPMoveObject** out) {
    if (n <= c) {
        return CopyAll(candidates, n, out);
    }
    // Whole percent, rounded down: 2 of 5 gives 40, 2 of 3 gives 66.
    const int p = (c * 100) / n;
    int taken = 0;
    for (int i = 0; i < n && taken < c; ++i) {
        const int left = n - i;
        // The last c candidates are taken without a roll until c are reached, so exactly c units
        // come back however the rolls fall.
        if (left <= c || GCRandom::Below(100) < p) {
            out[taken++] = candidates[i];
        }
    }
    return taken;
}

int DrawCountOfMode(int mode) {
    // Modes 12, 13 and 14 draw 2, 3 and 4 units; any other mode that gets here draws 4.
    return mode >= 12 && mode <= 14 ? mode - 10 : 4;
}

// The candidate with the largest weight sum; a later one wins a tie.
GPMoveObject* HeaviestLaterWins(GPMoveObject* const* candidates, int n,
                                std::initializer_list<int> categories) {
    GPMoveObject* best = nullptr;
    int32_t bestSum = 0;
    for (int i = 0; i < n; ++i) {
        const int32_t sum = WeightOf(candidates[i], categories, false);
        // The null test lets the first candidate in even if its sum is negative, so a non-empty
        // list always yields a unit.
        if (best == nullptr || sum >= bestSum) {
            best = candidates[i];
            bestSum = sum;
        }
    }
    return best;
}

} // namespace

int GCSkillManager::SelectSkillTargets(const GPMDBSkillTemplate* skill, GPMoveObject* caster,
                                       const GPDeck* ownDeck, const GPDeck* opposingDeck,
                                       GPMoveObject** out) {
    if (out == nullptr) {
        return 0;
    }
    for (int i = 0; i < kTargetSlots; ++i) {
        out[i] = nullptr;
    }
    if (skill == nullptr || caster == nullptr || ownDeck == nullptr || opposingDeck == nullptr ||
        GPMDBManager::GetInstance().FindHeroTemplate(caster->GetTemplateID()) == nullptr) {
        return 0;
    }
    const int rule = BattleRecord::GetTargetRule(skill);
    const int mode = BattleRecord::GetTargetMode(skill);
    const int trigger = skill->GetTriggerKind();
    // Rules 1, 3, 4 and 9 search the opposing deck, all others the caster's own.
    const bool opposing = rule == 1 || rule == 3 || rule == 4 || rule == 9;
    const GPDeck* deck = opposing ? opposingDeck : ownDeck;
    const bool arena = Game::PlayModuleManager::GetInstance().GetCurrentPlayType() == 11;

    // Set for a rule 1 skill with a module of class 4 or 13, if at least one living opponent
    // carries an abnormal of the listed kinds. It makes the selection below prefer the unit with
    // the most to remove; without such an opponent the normal choice applies.
    bool dispel = false;
    if (rule == 1) {
        for (int i = 0; i < skill->GetModuleCount(); ++i) {
            const GPMDBSkillAbnormalTemplateS* m = skill->GetModule(i);
            const int16_t moduleClass = m != nullptr ? BattleRecord::GetModuleClass(m) : 0;
            if (moduleClass == 4 || moduleClass == 13) {
                for (int s = 0; s < kTargetSlots && !dispel; ++s) {
                    const GPMoveObject* u = deck->GetHero(s);
                    dispel = u != nullptr && BattleUnit::IsAlive(u) && HasCategory(u, {2, 7, 6, 100});
                }
                break;
            }
        }
    }

    GPMoveObject* candidates[kTargetSlots] = {};
    int n = 0;
    // Trigger kinds 1 and 10 skip the screening, so units in abnormal group 2 stay eligible for
    // them.
    const bool screened = trigger != 1 && trigger != 10;
    const bool auraPass = !arena && SkillHasEffectKind(caster, skill->GetID(), 469);
    for (int s = 0; s < kTargetSlots; ++s) {
        GPMoveObject* u = deck->GetHero(s);
        if (u == nullptr) {
            continue;
        }
        if (screened) {
            const bool grouped = u->GetAbnormalGroupCount(2) >= 1;
            if (opposing) {
                // Abnormal 20 hides a unit only from mode 11; wider modes still reach it.
                if (grouped || (mode == 11 && u->GetAbnormalCount(20) >= 1)) {
                    continue;
                }
            } else if (grouped && !auraPass && rule != 5 && !(rule == 7 && !arena)) {
                continue;
            }
        }
        if (PassesRule(rule, u)) {
            candidates[n++] = u;
        }
    }
    if (n == 0) {
        return 0;
    }

    switch (rule) {
    case 5:
        if (mode == 3) {
            return CopyAll(candidates, n, out);
        }
        return mode == 2 ? PickOne(HeaviestLaterWins(candidates, n, {3}), out) : 0;
    case 7: {
        if (mode == 3) {
            // One hurt unit is enough for the heal to go to all candidates, including those at
            // full HP; if nobody is hurt the skill gets no target.
            for (int i = 0; i < n; ++i) {
                if (HPPercent(candidates[i]) < 100) {
                    return CopyAll(candidates, n, out);
                }
            }
            return 0;
        }
        if (mode != 2) {
            return 0;
        }
        GPMoveObject* lowest = nullptr;
        for (int i = 0; i < n; ++i) {
            const int32_t percent = HPPercent(candidates[i]);
            // The strict comparison keeps the earlier unit on a tie.
            if (percent < 100 && (lowest == nullptr || percent < HPPercent(lowest))) {
                lowest = candidates[i];
            }
        }
        return PickOne(lowest, out);
    }
    case 2:
    case 6:
        if (mode == 3) {
            return CopyAll(candidates, n, out);
        }
        return mode == 2 ? PickOne(candidates[GCRandom::Below(n)], out) : 0;
    case 9:
        if (mode == 15) {
            return CopyAll(candidates, n, out);
        }
        return mode == 11 ? PickOne(HeaviestLaterWins(candidates, n, {2, 7, 6, 100}), out) : 0;
    case 4:
        if (mode == 15) {
            return CopyAll(candidates, n, out);
        }
        // Kind 6 makes a unit eligible under this rule but adds no weight, so a unit with nothing
        // else scores 0.
        return mode == 11 ? PickOne(HeaviestLaterWins(candidates, n, {2, 7}), out) : 0;
    case 1:
    case 3:
        if (rule == 1 && dispel) {
            if (mode == 11) {
                // The first pass finds the best score and how many share it, the second walks to
                // the randomly chosen one. Scores 30, 50, 50 give best 50 and tied 2; with r 1 the
                // third unit is picked.
                int32_t best = 0;
                int tied = 0;
                for (int i = 0; i < n; ++i) {
                    const int32_t score = WeightOf(candidates[i], {2, 7, 6, 100}, true);
                    if (tied == 0 || score > best) {
                        best = score;
                        tied = 1;
                    } else if (score == best) {
                        ++tied;
                    }
                }
                int r = tied > 1 ? GCRandom::Below(tied) : 0;
                for (int i = 0; i < n; ++i) {
                    // r goes down only on a matching score, because && skips the decrement
                    // otherwise.
                    if (WeightOf(candidates[i], {2, 7, 6, 100}, true) == best && r-- == 0) {
                        return PickOne(candidates[i], out);
                    }
                }
                return 0;
            }
            return mode == 15 ? CopyAll(candidates, n, out)
                              : RandomDraw(candidates, n, DrawCountOfMode(mode), out);
        }
        if (mode == 11 || mode == 16) {
            GPMoveObject* picked = nullptr;
            // The search covers the whole opposing deck, so the screening above only decides
            // whether this point is reached. If nothing is found, picked stays null and PickOne
            // returns 0.
            GCPacketParser::FindAttackTarget(opposingDeck, caster, &picked, mode == 16 ? 1 : 0);
            return PickOne(picked, out);
        }
        if (mode >= 17 && mode <= 19) {
            GPMoveObject* picked = nullptr;
            return GCPacketParser::FindHighestStatTarget(opposingDeck, caster, &picked, mode)
                       ? PickOne(picked, out)
                       : 0;
        }
        return mode == 15 ? CopyAll(candidates, n, out)
                          : RandomDraw(candidates, n, DrawCountOfMode(mode), out);
    default:
        return 0;
    }
}
