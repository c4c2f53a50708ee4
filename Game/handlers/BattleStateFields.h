#pragma once

#include <algorithm>
#include <cstdint>

#include "Game/data/records/GCGame.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/handlers/GCPacketParser.h"

// Where the battle computation keeps its play-state values. The play state names none of them, so they live
// in fields it keeps for the battle and in the report words the battle-result requests send:
//
//   battle value 1     skill side: 0 none yet, 1 the own side used the last contested skill, 2 the enemy side
//   battle value 2     cool-time arm pending: the next tick arms every skill cooldown
//   actor pair         the pending counterattack (counterattacker, its target)
//   third unit         the pending extra attack
//   wild-card request  helper ready; wild-card state: helper used; use-today-hero: the wildcard of the day
//   battle flag        forced critical: the helper has just joined
//
//   report word  3 hits nullified by immunity or barrier   word 28 helpers joined
//   words 7 / 8       highest / lowest damage dealt to enemy units (8 starts at 10000)
//   word  9           highest damage;  word 10 highest critical damage; word 12 the times it rose
//   words 18 / 19 / 20  damage dealt to boss units: highest / lowest (starts at 10000) / total
//   word 22           effective damage (capped by the victim's HP);  word 45 total damage dealt
//   words 46 / 47 / 48  damage taken by own heroes: total / lowest (starts at 10000) / highest
//   words 49 / 52     hits dealt / hits taken;  words 53, 54 further hit counters;  word 55 hits from bosses
//   words 15 / 24 / 25  siege boss / stage boss / raid boss damage totals
//   word 60           experience given;  words 88 / 89  immunity value sum / maximum
//   words 91..97      helper record: joined, level, fighting power, attack, defence, max HP, template id
namespace BattleState {

enum Word : int {
    kImmuneHits = 3,
    kHighestDealt = 7,
    kLowestDealt = 8,
    kHighestDamage = 9,
    kHighestCritical = 10,
    kHighestCriticalRises = 12,
    kSiegeBossDamage = 15,
    kBossHighest = 18,
    kBossLowest = 19,
    kBossTotal = 20,
    kEffectiveDamage = 22,
    kStageBossDamage = 24,
    kRaidBossDamage = 25,
    kHelperCount = 28,
    kTotalDealt = 45,
    kTakenTotal = 46,
    kTakenLowest = 47,
    kTakenHighest = 48,
    kHitsDealt = 49,
    kHitsTaken = 52,
    kHitsTakenA = 53,
    kHitsTakenB = 54,
    kHitsFromBosses = 55,
    kExpTotal = 60,
    kImmunitySum = 88,
    kImmunityMax = 89,
    kHelperJoined = 91,
    kHelperLevel = 92,
    kHelperPower = 93,
    kHelperAttack = 94,
    kHelperDefence = 95,
    kHelperMaxHP = 96,
    kHelperTemplate = 97,
};

inline uint32_t GetSkillSide(const GCGame* g) {
    return g->GetBattleValue1();
}
inline void SetSkillSide(GCGame* g, uint32_t side) {
    g->SetBattleValue1(side);
}
inline bool IsCoolTimeArmPending(const GCGame* g) {
    return g->GetBattleValue2() != 0;
}
inline void SetCoolTimeArmPending(GCGame* g, bool pending) {
    g->SetBattleValue2(pending ? 1 : 0);
}
inline bool IsHelperReady(const GCGame* g) {
    return g->GetWildCardRequest() != 0;
}
inline void SetHelperReady(GCGame* g, bool ready) {
    g->SetWildCardRequest(ready ? 1 : 0);
}
inline void SetHelperUsed(GCGame* g) {
    g->SetWildCardState(1);
}
inline bool IsForcedCritical(const GCGame* g) {
    return g->GetBattleFlag() != 0;
}
inline void SetForcedCritical(GCGame* g, bool on) {
    g->SetBattleFlag(on ? 1 : 0);
}
inline void AddWord(GCGame* g, int word, uint32_t value) {
    g->AddReportWord(word, value);
}
inline void RaiseWord(GCGame* g, int word, uint32_t value) {
    g->SetReportWord(word, std::max(g->GetReportWord(word), value));
}
inline void LowerWord(GCGame* g, int word, uint32_t value) {
    g->SetReportWord(word, std::min(g->GetReportWord(word), value));
}

// When every member of the deck without a guard (abnormal kind 20) is down, the guarded ones lose it.
inline void EndGuardsOfLastStanding(GPDeck* deck) {
    if (deck == nullptr) {
        return;
    }
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        const GPMoveObject* unit = deck->GetHero(i);
        if (unit != nullptr && unit->GetAbnormalCount(20) < 1 &&
            unit->GetActionState() != GPMoveObject::kDeadState) {
            return;
        }
    }
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        GPMoveObject* unit = deck->GetHero(i);
        if (unit != nullptr && unit->GetAbnormalCount(20) >= 1) {
            GCPacketParser::EndGuard(unit);
        }
    }
}

} // namespace BattleState
