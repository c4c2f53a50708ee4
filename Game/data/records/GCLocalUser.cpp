/*
 * Keeps the state that belongs to the local player on top of GCUser: decks, battle slot
 * replacements, deck snapshots, timers and the order of heroes and mails. ResetLocalBlock is the
 * common start state of construction and Reset. The hero orderings share one pattern: split the
 * hero list into runs, order the runs, join them in a local array and hand that to RewriteHeroes
 * with the old count. Methods that follow master data pointers hold the GPMDBManager table lock
 * for as long as they use them.
 */
#include "Game/data/records/GCLocalUser.h"

#include "Game/data/records/GCHero.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/units/GPMoveObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

constexpr int16_t kSurvivorDefaults1[GCLocalUser::kSurvivorCount] = {3, 3, 3, 4, 4, 5};
constexpr int16_t kSurvivorDefaults2[GCLocalUser::kSurvivorCount] = {2, 2, 2, 1, 1, 1};

// The sorts of this class: for i = 1 .. n - 1 and j = 0 .. i - 1, entries j and i are exchanged when entry i
// goes before entry j. Where the keys end in a unique value any correct sort gives the same result; where
// ties stay, this procedure fixes the order.
template <typename T, typename Before> void ExchangeSort(T* entries, int n, Before before) {
    // Not a stable sort: with larger first, A5 B5 C7 becomes C7 B5 A5, because C changes places
    // with A and the tie between A and B is then left as it stands. Replacing it with std::sort or
    // std::stable_sort would change the order of ties.
    for (int i = 1; i < n; ++i) {
        for (int j = 0; j < i; ++j) {
            if (before(entries[i], entries[j])) {
                std::swap(entries[i], entries[j]);
            }
        }
    }
}

// Compares key lists: the first key that differs decides, larger first.
template <typename... Keys> bool LargerFirst(const std::tuple<Keys...>& a, const std::tuple<Keys...>& b) {
    // The comparison is strict, so two equal lists answer false both ways, as std::sort requires
    // of its predicate.
    return a > b;
}

// Idle, ready, no abnormal lists, full HP, alive, no revive option. The max HP counts the bonuses as they
// stand, so a caller that clears bonuses does so first.
void MakeHeroReady(GPMoveObject* unit) {
    unit->SetActionState(GPMoveObject::kIdleState);
    // The hero state belongs to GPHero, and static_cast checks nothing at run time, so the type
    // has to be tested before the cast.
    if (unit->GetType() == 1) {
        static_cast<GPHero*>(unit)->SetHeroState(GPHero::kStateReady);
    }
    unit->ClearAbnormalList();
    unit->ClearAbnormalTemplateList();
    unit->SetHP(unit->GetMaxHP());
    unit->SetDead(0);
    unit->SetReviveOption(0);
}

} // namespace

GCLocalUser::GCLocalUser() {
    // ResetLocalBlock does not touch these three arrays, so they need their own zeroing before the
    // object is first read.
    std::memset(m_snapshotExtra, 0, sizeof m_snapshotExtra);
    std::memset(m_allyUIDs, 0, sizeof m_allyUIDs);
    std::memset(m_enemyUIDs, 0, sizeof m_enemyUIDs);
    ResetLocalBlock();
}

void GCLocalUser::Reset() {
    GCUser::Reset();
    ResetLocalBlock();
}

void GCLocalUser::ResetLocalBlock() {
    m_accountValue = 0;
    m_loginValue = 0;
    m_towerRecord = 0;
    for (GCDeck& deck : m_decks) {
        deck.Reset();
    }
    m_enemyDeck.Reset();
    // Just the pointers are dropped here; the heroes and the unit behind them are neither released
    // nor changed.
    m_wildCardHero = nullptr;
    m_replacedHero = nullptr;
    m_guestHero = nullptr;
    m_guestUnit = nullptr;
    m_inventory.Reset();
    m_wildCards.Reset();
    m_snapshotValue = 0;
    m_skillPicks.Reset();
    m_loginComplete = 0;
    m_quests.Reset();
    std::memset(m_inviteFlags, 0, sizeof m_inviteFlags);
    ClearAllySlots();
    ClearEnemySlots();
    m_allyFormation = 0;
    m_enemyFormation = 0;
    m_snapshotTaken = 0;
    m_elementLowest = 0;
    m_elementHighest = 0;
    m_skillLogicFlags = 0;
    std::memcpy(m_survivorTable1, kSurvivorDefaults1, sizeof m_survivorTable1);
    std::memcpy(m_survivorTable2, kSurvivorDefaults2, sizeof m_survivorTable2);
    for (int i = 0; i < kTimerCount; ++i) {
        // An end of 0.0 makes a timer count as finished for any clock value from 0 up, while its
        // duration is already in place for the first restart.
        m_timerDurations[i] = kDefaultTimerDuration;
        m_timerEnds[i] = 0.0;
    }
    std::memset(m_gachaCounters, 0, sizeof m_gachaCounters);
}

// Decks.

bool GCLocalUser::IsHeroInAnyDeck(uint64_t uid) const {
    // A hero may stand in several decks; the first match is enough here, whereas
    // RemoveHeroFromDecks has to visit them all.
    for (const GCDeck& deck : m_decks) {
        if (deck.HasHero(uid)) {
            return true;
        }
    }
    return false;
}

bool GCLocalUser::RemoveHeroFromDecks(uint64_t uid) {
    bool found = false;
    for (GCDeck& deck : m_decks) {
        // Slot 0 means the hero is not in this deck. Any other answer goes to TakeHero unchanged;
        // it is not the index GetHero takes, where 0 is a real place.
        const int slot = deck.GetHeroSlot(uid);
        if (slot != 0) {
            deck.TakeHero(slot);
            found = true;
        }
    }
    return found;
}

uint32_t GCLocalUser::CalcDeckFightingPower(int deckIndex, int32_t wAttack, int32_t wDefence, int32_t wHP,
                                            int32_t wCritical, int32_t wBlock, int32_t wCounter,
                                            int32_t wSpeed) const {
    // The result is the deck's own weighted power plus the weighted costume bonuses of its heroes.
    // The critical, block and counter weights act on the deck's share alone. An index without a
    // deck gives 0.
    const GCDeck* deck = GetDeck(deckIndex);
    if (deck == nullptr) {
        return 0;
    }
    uint32_t power = static_cast<uint32_t>(
        deck->GetFightingPower(wAttack, wDefence, wHP, wCritical, wBlock, wCounter, wSpeed));
    const GPMDBManager& manager = GPMDBManager::GetInstance();
    // Held until the return, because the costume pointers found below lead into the master data
    // tables.
    GPMDBManager::TableLock tables(manager);
    // Unsigned arithmetic wraps where signed overflow would be undefined, and negative bonuses
    // still subtract: a bonus of -3 with weight 2 becomes 4294967290, and adding that to a power
    // of 100 gives 94.
    const auto term = [](int32_t value, int32_t weight) {
        return static_cast<uint32_t>(value) * static_cast<uint32_t>(weight);
    };
    for (int i = 0; i < GCDeck::kSlotCount; ++i) {
        const GPMoveObject* hero = deck->GetHero(i);
        if (hero == nullptr || hero->GetCostumeID() < 1) {
            continue;
        }
        const GPMDBCostumeTemplate* costume = manager.FindCostumeTemplate(hero->GetCostumeID());
        if (costume == nullptr) {
            continue;
        }
        // The alternative attack bonus counts only when the first one is 0: 0 and 40 give 40,
        // while 15 and 40 give 15. The two are never added together.
        const int32_t attack =
            costume->GetAttackBonus() != 0 ? costume->GetAttackBonus() : costume->GetAttackBonusAlt();
        power += term(attack, wAttack) + term(costume->GetDefenceBonus(), wDefence) +
                 term(costume->GetHPBonus(), wHP) +
                 term(static_cast<int32_t>(costume->GetAttackSpeedBonus()), wSpeed);
    }
    return power;
}

uint32_t GCLocalUser::CalcCurrentDeckFightingPower(int32_t wAttack, int32_t wDefence, int32_t wHP,
                                                   int32_t wCritical, int32_t wBlock, int32_t wCounter,
                                                   int32_t wSpeed) const {
    return CalcDeckFightingPower(GetCurrentDeckIndex(), wAttack, wDefence, wHP, wCritical, wBlock, wCounter,
                                 wSpeed);
}

void GCLocalUser::ResetDeckForBattle(GCDeck* deck) {
    if (deck == nullptr) {
        return;
    }
    for (int i = 0; i < GCDeck::kSlotCount; ++i) {
        GPMoveObject* unit = deck->GetHero(i);
        if (unit == nullptr) {
            continue;
        }
        // The bonuses go before MakeHeroReady, which fills the HP up to the current maximum. In
        // the other order a unit with 1000 HP and a bonus of 200 would start with 1200 HP over a
        // maximum of 1000.
        unit->ResetAbnormalState();
        unit->ResetLeaderBonus();
        unit->ResetFormationBonus();
        unit->ResetCostumeBonus();
        unit->ResetPassiveBonus();
        unit->ResetItemOptions();
        unit->ResetSecondOptions();
        unit->ClearBoost();
        MakeHeroReady(unit);
        // A counter trigger the last battle left pending does not fire in this one.
        unit->SetStateFlag4(0);
        unit->ResetSkillCounters();
        unit->ClearSkillEffects();
        unit->ResetBattleFlag1();
        unit->ResetBattleFlag2();
        unit->ResetBattleFlag6();
        unit->ResetBattleFlag8();
        unit->ResetBattleFlag9();
    }
}

void GCLocalUser::ResetDeckHeroes(GCDeck* deck) {
    if (deck == nullptr) {
        return;
    }
    // Unlike ResetDeckForBattle this leaves the bonuses, boosts, skill counters and battle flags
    // alone, so the HP is filled to a maximum that still includes the bonuses.
    for (int i = 0; i < GCDeck::kSlotCount; ++i) {
        if (GPMoveObject* unit = deck->GetHero(i)) {
            MakeHeroReady(unit);
        }
    }
}

// Wild card and slot replacements.

void GCLocalUser::SetWildCardHero(GCHero* hero) {
    // Null is allowed and empties the place; any other hero is marked as a wild card before it is
    // kept.
    if (hero != nullptr) {
        hero->SetWildCard(1);
    }
    m_wildCardHero = hero;
}

void GCLocalUser::ClearAllySlot(int i) {
    // The substitute and the replaced unit of a slot are cleared as a pair, so neither is left
    // behind without the other.
    Put(m_allySubstitutes, i, nullptr);
    Put(m_allyReplaced, i, nullptr);
}

void GCLocalUser::ClearAllySlots() {
    for (int i = 0; i < kSlotCount; ++i) {
        ClearAllySlot(i);
    }
}

void GCLocalUser::ClearEnemySlot(int i) {
    Put(m_enemySubstitutes, i, nullptr);
    Put(m_enemyReplaced, i, nullptr);
}

void GCLocalUser::ClearEnemySlots() {
    for (int i = 0; i < kSlotCount; ++i) {
        ClearEnemySlot(i);
    }
}

void GCLocalUser::Swap(GPMoveObject** slots, int i, int j) {
    // An index outside the slots leaves the array as it is; i equal to j is harmless.
    if (i >= 0 && i < kSlotCount && j >= 0 && j < kSlotCount) {
        std::swap(slots[i], slots[j]);
    }
}

void GCLocalUser::SwapAndPlace(GPMoveObject** slots, int i, int j, float xi, float zi, float xj, float zj) {
    if (i < 0 || i >= kSlotCount || j < 0 || j >= kSlotCount) {
        return;
    }
    // The points belong to the slots and not to the units: after the swap, the unit that came from
    // slot j is placed at (xi, zi) and the one from slot i at (xj, zj). An empty slot is swapped
    // like any other and its point goes unused.
    std::swap(slots[i], slots[j]);
    const auto place = [](GPMoveObject* unit, float x, float z) {
        if (unit != nullptr) {
            // Home, position and destination all get the same point, so none of them still names
            // the place the unit had before.
            unit->SetHomePosition(x, 0.0f, z);
            unit->SetPosition(x, 0.0f, z);
            unit->SetDestination(x, 0.0f, z);
        }
    };
    place(slots[i], xi, zi);
    place(slots[j], xj, zj);
}

void GCLocalUser::SwapAllyReplaced(int i, int j, float xi, float zi, float xj, float zj) {
    SwapAndPlace(m_allyReplaced, i, j, xi, zi, xj, zj);
}

void GCLocalUser::SwapEnemyReplaced(int i, int j, float xi, float zi, float xj, float zj) {
    SwapAndPlace(m_enemyReplaced, i, j, xi, zi, xj, zj);
}

void GCLocalUser::PlaceBattleSlotUnit(int i, float x, float z) {
    // Swapping a slot with itself changes nothing, which leaves the range check and the placing;
    // the unit is put on the same point twice.
    SwapAndPlace(m_allyReplaced, i, i, x, z, x, z);
}

void GCLocalUser::PlaceEnemyBattleSlotUnit(int i, float x, float z) {
    SwapAndPlace(m_enemyReplaced, i, i, x, z, x, z);
}

// Snapshot.

uint32_t GCLocalUser::TakeAllySnapshot(const GPDeck* deck) {
    // Clearing comes first, so a null deck leaves an empty snapshot that is not marked as taken,
    // and an empty slot keeps uid 0.
    ClearAllySnapshot();
    if (deck == nullptr) {
        return 0;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (GPMoveObject* unit = deck->GetHero(i)) {
            m_allyUIDs[i] = unit->GetUID();
            // The deck is const but its units are written to: each learns its slot here, counted
            // from 1, so index 0 becomes team slot 1.
            unit->SetTeamSlot(static_cast<uint32_t>(i + 1));
        }
    }
    m_allyFormation = deck->GetFormation();
    m_snapshotTaken = 1;
    return m_allyFormation;
}

uint32_t GCLocalUser::TakeEnemySnapshot(const GPDeck* deck) {
    // Works as TakeAllySnapshot does, except that m_snapshotTaken follows the ally side and is not
    // changed here.
    ClearEnemySnapshot();
    if (deck == nullptr) {
        return 0;
    }
    for (int i = 0; i < kSlotCount; ++i) {
        if (GPMoveObject* unit = deck->GetHero(i)) {
            m_enemyUIDs[i] = unit->GetUID();
            unit->SetTeamSlot(static_cast<uint32_t>(i + 1));
        }
    }
    m_enemyFormation = deck->GetFormation();
    return m_enemyFormation;
}

void GCLocalUser::ClearAllySnapshot() {
    // Uids, formation and the taken mark go together; m_snapshotExtra stays and has its own
    // clearing method.
    std::memset(m_allyUIDs, 0, sizeof m_allyUIDs);
    m_allyFormation = 0;
    m_snapshotTaken = 0;
}

void GCLocalUser::ClearEnemySnapshot() {
    std::memset(m_enemyUIDs, 0, sizeof m_enemyUIDs);
    m_enemyFormation = 0;
}

void GCLocalUser::ClearSnapshotExtra() {
    std::memset(m_snapshotExtra, 0, sizeof m_snapshotExtra);
}

// Timers.

void GCLocalUser::SetTimerDuration(int i, double seconds) {
    if (ValidTimer(i)) {
        // A negative duration is stored as 0, which GetTimerRatio and RestartTimerIfFinished treat
        // as a timer without a period.
        m_timerDurations[i] = seconds < 0.0 ? 0.0 : seconds;
    }
}

void GCLocalUser::SetTimerEnd(int i, double seconds) {
    if (ValidTimer(i)) {
        m_timerEnds[i] = seconds < 0.0 ? 0.0 : seconds;
    }
}

double GCLocalUser::GetTimerRemaining(int i, double now) const {
    // An end equal to now already counts as finished, so the answer is never negative. An unknown
    // timer also gives 0.
    if (!ValidTimer(i) || m_timerEnds[i] <= now) {
        return 0.0;
    }
    return m_timerEnds[i] - now;
}

double GCLocalUser::GetTimerRatio(int i, double now) const {
    if (!ValidTimer(i) || m_timerEnds[i] <= now) {
        return 0.0;
    }
    // A running timer without a duration reports a full ratio, which also keeps the division below
    // away from 0.
    if (m_timerDurations[i] <= 0.0) {
        return 1.0;
    }
    // With end 130, now 100 and duration 60 this gives 0.5. The end is set apart from the
    // duration, so the ratio can pass 1: a duration of 20 gives 1.5.
    return (m_timerEnds[i] - now) / m_timerDurations[i];
}

bool GCLocalUser::IsTimerFinished(int kind, double now) const {
    // Kinds 1 and 2 index the timers directly. Any other kind answers finished, even 0, and so
    // never reaches the array.
    if (kind != 1 && kind != 2) {
        return true;
    }
    return m_timerEnds[kind] <= now;
}

bool GCLocalUser::RestartTimerIfFinished(int i, double now) {
    if (!ValidTimer(i) || m_timerEnds[i] > now) {
        return false;
    }
    // The new period keeps the old phase: a late check (a suspended app) does not move the next end.
    const double duration = m_timerDurations[i];
    double end = now;
    if (duration > 0.0) {
        // Whole periods are added until the end lies after now. With end 100, duration 30 and now
        // 175, floor(75 / 30) + 1 is 3 and the new end is 190. When now equals the end, exactly
        // one period is added. A duration of 0 skips this and ends the timer at now, so the next
        // check finds it finished again.
        end = m_timerEnds[i] + (std::floor((now - m_timerEnds[i]) / duration) + 1.0) * duration;
    }
    m_timerEnds[i] = end < 0.0 ? 0.0 : end;
    return true;
}

bool GCLocalUser::IsElementHero(uint32_t templateID) const {
    // Both bounds belong to the range. After ResetLocalBlock they are both 0, so only template id
    // 0 passes.
    const int64_t id = static_cast<int32_t>(templateID);
    return id >= m_elementLowest && id <= m_elementHighest;
}

// Hero orderings.

void GCLocalUser::SortHeroes(uint8_t orderFlag, uint32_t mode) {
    const int count = GetHeroCount();
    GCHero* newHeroes[kMaxHeroes];
    GCHero* deckHeroes[kMaxHeroes];
    GCHero* elementHeroes[kMaxHeroes];
    GCHero* others[kMaxHeroes];
    int n = 0, d = 0, s = 0, r = 0;
    for (int i = 0; i < count; ++i) {
        GCHero* hero = GetHero(i);
        if (hero == nullptr) {
            continue;
        }
        // The tests run in a fixed order and the first match decides, so a new hero that is also
        // in a deck stays with the new ones. Outside mode 1 the deck run remains empty and deck
        // heroes are sorted among the rest.
        if (hero->IsNew() != 0) {
            newHeroes[n++] = hero;
        } else if (mode == 1 && IsHeroInAnyDeck(hero->GetUID())) {
            deckHeroes[d++] = hero;
        } else if (IsElementHero(hero->GetTemplateID())) {
            elementHeroes[s++] = hero;
        } else {
            others[r++] = hero;
        }
    }

    // Received time is the only key of the new heroes, so ties keep the exchange procedure's order.
    ExchangeSort(newHeroes, n, [](const GCHero* a, const GCHero* b) {
        return a->GetReceivedTime() > b->GetReceivedTime();
    });

    // Template id and uid close the key lists as tie breakers, compared as signed numbers with the
    // larger first.
    const auto tail = [](const GCHero* h) {
        return std::make_tuple(static_cast<int32_t>(h->GetTemplateID()), static_cast<int64_t>(h->GetUID()));
    };
    // A later key matters only when all earlier ones tie: grade 5 at level 10 goes before grade 4
    // at level 40.
    const auto gradeFirst = [&](const GCHero* h) {
        return std::tuple_cat(std::make_tuple(h->GetGrade(), h->GetLevel(), h->GetEnchant()), tail(h));
    };
    const auto byKeys = [](auto keys) {
        return [keys](const GCHero* a, const GCHero* b) { return LargerFirst(keys(a), keys(b)); };
    };
    // Every key list below ends in the uid: a total order, so std::sort gives the exchange procedure's
    // result.
    const auto sortBy = [](GCHero** heroes, int k, auto before) { std::sort(heroes, heroes + k, before); };
    switch (mode) {
    case 1:
        sortBy(deckHeroes, d, byKeys(gradeFirst));
        sortBy(others, r, byKeys([&](const GCHero* h) {
                   // In mode 1 the heroes outside the decks are ordered by open extra slots before
                   // grade; the deck and element runs are not.
                   return std::tuple_cat(std::make_tuple(h->GetOpenExtraSlotCount()), gradeFirst(h));
               }));
        sortBy(elementHeroes, s, byKeys(gradeFirst));
        break;
    case 2:
    case 3:
    case 4:
    case 5: {
        // Modes 2 to 5 differ only in this leading key; default stands for mode 5, the one value
        // left in this branch.
        const auto stat = [mode](const GCHero* h) -> int32_t {
            switch (mode) {
            case 2:
                return h->GetAttack();
            case 3:
                return h->GetDefence();
            case 4:
                return h->GetMaxHP();
            default:
                return h->GetAttackSpeed();
            }
        };
        const auto keys =
            byKeys([&](const GCHero* h) { return std::tuple_cat(std::make_tuple(stat(h)), gradeFirst(h)); });
        sortBy(others, r, keys);
        sortBy(elementHeroes, s, keys);
        break;
    }
    case 6:
        sortBy(others, r, byKeys(gradeFirst));
        sortBy(elementHeroes, s, byKeys(gradeFirst));
        break;
    case 7: {
        const auto keys = byKeys([&](const GCHero* h) {
            return std::tuple_cat(std::make_tuple(h->GetLevel(), h->GetGrade(), h->GetEnchant()), tail(h));
        });
        sortBy(others, r, keys);
        sortBy(elementHeroes, s, keys);
        break;
    }
    // Any mode without a case of its own, 0 included, sorts by enchant first.
    default: {
        const auto keys = byKeys([&](const GCHero* h) {
            return std::tuple_cat(std::make_tuple(h->GetEnchant(), h->GetGrade(), h->GetLevel()), tail(h));
        });
        sortBy(others, r, keys);
        sortBy(elementHeroes, s, keys);
        break;
    }
    }

    GCHero* list[kMaxHeroes];
    int at = 0;
    const auto append = [&](GCHero** heroes, int k, bool reversed) {
        for (int i = 0; i < k; ++i) {
            list[at++] = heroes[reversed ? k - 1 - i : i];
        }
    };
    // With runs N = n1 n2, D = d1 d2 and R = r1 r2, a set flag gives n1 n2 d1 d2 r1 r2. A flag of
    // 0 gives n1 n2 r2 r1 d2 d1 in mode 1, and r2 r1 n2 n1 in the other modes, where D is empty.
    if (orderFlag != 0) {
        append(newHeroes, n, false);
        append(deckHeroes, d, false);
        append(others, r, false);
    } else if (mode == 1) {
        // N stays first; the run D + R is written back reversed as one run.
        append(newHeroes, n, false);
        append(others, r, true);
        append(deckHeroes, d, true);
    } else {
        // The run N + R is written back reversed as one run.
        append(others, r, true);
        append(newHeroes, n, true);
    }
    // Element heroes close the list in both directions; the flag only reverses the order among
    // themselves.
    append(elementHeroes, s, orderFlag == 0);
    // Empty entries inside the count were dropped; they go behind the heroes.
    for (int i = at; i < count; ++i) {
        list[i] = nullptr;
    }
    RewriteHeroes(list, count);
}

bool GCLocalUser::IsFirstHeroStarterA() const {
    // The lowest uid, compared as a signed number, stands for the first hero, wherever it is in
    // the list. Without heroes the answer is false, and ArrangeHeroesForStarter then works with
    // templates 4003 and 4006.
    const GCHero* first = nullptr;
    for (int i = 0; i < GetHeroCount(); ++i) {
        const GCHero* hero = GetHero(i);
        if (hero != nullptr && (first == nullptr || static_cast<int64_t>(hero->GetUID()) <
                                                        static_cast<int64_t>(first->GetUID()))) {
            first = hero;
        }
    }
    return first != nullptr && (first->GetTemplateID() == 4001 || first->GetTemplateID() == 4004);
}

void GCLocalUser::ArrangeHeroesForStarter(int firstSlot) {
    const bool pairA = IsFirstHeroStarterA();
    const uint32_t starters[2] = {pairA ? 4001u : 4003u, pairA ? 4004u : 4006u};
    // Maps each starter template to its place among the leads. With pair 4001 and 4004, a
    // firstSlot of 0 puts 4001 in front, and any other value puts 4004 there.
    const int leadOf[2] = {firstSlot != 0 ? 1 : 0, firstSlot != 0 ? 0 : 1};

    const int count = GetHeroCount();
    GCHero* newHeroes[kMaxHeroes];
    GCHero* elementHeroes[kMaxHeroes];
    GCHero* others[kMaxHeroes];
    GCHero* leads[2] = {nullptr, nullptr};
    int n = 0, s = 0, p = 0;
    for (int i = 0; i < count; ++i) {
        GCHero* hero = GetHero(i);
        if (hero == nullptr) {
            continue;
        }
        // New and element heroes are taken out before the starter test, so a starter hero still
        // marked new does not become a lead.
        if (hero->IsNew() != 0) {
            newHeroes[n++] = hero;
            continue;
        }
        if (IsElementHero(hero->GetTemplateID())) {
            elementHeroes[s++] = hero;
            continue;
        }
        bool placed = false;
        for (int k = 0; k < 2 && !placed; ++k) {
            if (hero->GetTemplateID() != starters[k]) {
                continue;
            }
            // A reference to the pointer, so the assignments below change the leads array itself.
            // For uids 30, 10, 20 of one starter template, 30 leads until 10 displaces it, and 20
            // then fails the test: 10 leads and the others receive 30, 20.
            GCHero*& lead = leads[leadOf[k]];
            if (lead == nullptr) {
                lead = hero;
                placed = true;
            } else if (static_cast<int64_t>(hero->GetUID()) < static_cast<int64_t>(lead->GetUID())) {
                // The earliest hero of the starter template leads; the one it displaces joins the others.
                others[p++] = lead;
                lead = hero;
                placed = true;
            }
        }
        if (!placed) {
            others[p++] = hero;
        }
    }

    GCHero* list[kMaxHeroes];
    int at = 0;
    for (int i = 0; i < n; ++i) {
        list[at++] = newHeroes[i];
    }
    // A missing starter leaves no gap.
    for (GCHero* lead : leads) {
        if (lead != nullptr) {
            list[at++] = lead;
        }
    }
    for (int i = 0; i < p; ++i) {
        list[at++] = others[i];
    }
    for (int i = 0; i < s; ++i) {
        list[at++] = elementHeroes[i];
    }
    for (int i = at; i < count; ++i) {
        list[i] = nullptr;
    }
    RewriteHeroes(list, count);
}

bool GCLocalUser::BuildRecommendedTeam(int deckIndex, uint64_t* uids) const {
    const GCDeck* deck = GetDeck(deckIndex);
    if (deck == nullptr || uids == nullptr) {
        return false;
    }
    enum Role { Guard, Striker, Support };
    // One row for each formation 1 to 4, one role for each team place. Places are filled from left
    // to right, so an earlier place has first choice of the heroes.
    static const Role kFormations[4][5] = {
        {Guard, Guard, Striker, Support, Striker},
        {Guard, Guard, Guard, Support, Striker},
        {Guard, Striker, Support, Striker, Striker},
        {Guard, Guard, Guard, Guard, Support},
    };
    const uint32_t formation = deck->GetFormation();
    // The formation indexes kFormations less 1, so anything outside 1 to 4 has to stop here.
    if (formation < 1 || formation > 4) {
        return false;
    }

    const GPMDBManager& manager = GPMDBManager::GetInstance();
    // The candidates keep template pointers into the tables, so the lock is held until the team is
    // complete.
    GPMDBManager::TableLock tables(manager);
    struct Candidate {
        const GCHero* hero;
        const GPMDBHeroTemplateS* heroTemplate;
    };
    Candidate candidates[kMaxHeroes];
    int count = 0;
    for (int i = 0; i < GetHeroCount(); ++i) {
        if (const GCHero* hero = GetHero(i)) {
            candidates[count++] = Candidate{hero, manager.FindHeroTemplate(hero->GetTemplateID())};
        }
    }

    const auto pick = [&](Role role) -> int {
        int best = -1;
        const auto better = [&](const GCHero* a, const GCHero* b) {
            // a strictly before b; the earlier candidate wins ties.
            const int16_t defA = static_cast<int16_t>(a->GetDefence());
            const int16_t defB = static_cast<int16_t>(b->GetDefence());
            switch (role) {
            case Guard:
                return std::make_tuple(defA, a->GetMaxHP(), a->GetAttack()) >
                       std::make_tuple(defB, b->GetMaxHP(), b->GetAttack());
            case Striker:
                return std::make_tuple(a->GetAttack(), a->GetDefence(), a->GetMaxHP()) >
                       std::make_tuple(b->GetAttack(), b->GetDefence(), b->GetMaxHP());
            case Support:
                break;
            }
            return std::make_tuple(a->GetAttack(), a->GetMaxHP()) >
                   std::make_tuple(b->GetAttack(), b->GetMaxHP());
        };
        if (role == Support) {
            for (int i = 0; i < count; ++i) {
                const GPMDBHeroTemplateS* t = candidates[i].heroTemplate;
                // Support wants the job 4 hero with the most max HP; the strict comparison keeps
                // the earlier hero on a tie. If there is none, best is still -1 and the loop below
                // chooses among all candidates by attack, then max HP.
                if (t != nullptr && t->GetJob() == 4 &&
                    (best < 0 || candidates[i].hero->GetMaxHP() > candidates[best].hero->GetMaxHP())) {
                    best = i;
                }
            }
            if (best >= 0) {
                return best;
            }
        }
        for (int i = 0; i < count; ++i) {
            if (best < 0 || better(candidates[i].hero, candidates[best].hero)) {
                best = i;
            }
        }
        return best;
    };

    const GCHero* team[kSlotCount] = {};
    for (int place = 0; place < kSlotCount; ++place) {
        const int chosen = pick(kFormations[formation - 1][place]);
        // No candidates are left. They only become fewer, so every later place stays empty as well
        // and the team has no gap in the middle.
        if (chosen < 0) {
            continue;
        }
        team[place] = candidates[chosen].hero;
        // Every candidate of the chosen hero's group leaves, the chosen one included.
        const GPMDBHeroTemplateS* chosenTemplate = candidates[chosen].heroTemplate;
        const Candidate* chosenEntry = &candidates[chosen];
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            const bool sameGroup = chosenTemplate != nullptr && candidates[i].heroTemplate != nullptr &&
                                   candidates[i].heroTemplate->GetGroupID() == chosenTemplate->GetGroupID();
            // The address comparison removes the chosen hero even when it has no template. Writing
            // in place works because kept never passes i, so no unread entry is overwritten.
            if (&candidates[i] != chosenEntry && !sameGroup) {
                candidates[kept++] = candidates[i];
            }
        }
        count = kept;
    }

    int written = 0;
    for (const GCHero* hero : team) {
        if (hero == nullptr) {
            break;
        }
        // Only the filled places are written, so the caller provides room for kSlotCount uids and
        // finds the rest of the array unchanged.
        uids[written++] = hero->GetUID();
    }
    return written > 0;
}

// Mail orderings.

void GCLocalUser::SortMails(GPMailBox* box, uint32_t mode) {
    if (box == nullptr) {
        return;
    }
    // The mode is saved before the count is checked, so even an empty box remembers it for
    // SortMailsBySavedMode.
    box->SetBoxValue(mode);
    const int count = box->GetMailCount();
    if (count <= 0) {
        return;
    }
    // Sort indexes, then copy the mails into their new places.
    int order[GPMailBox::kCapacity];
    int written = 0;
    const auto mail = [box](int i) -> const GPMail& { return *box->GetMail(i); };
    const auto byOrderValueThenID = [&](int a, int b) {
        return std::make_tuple(mail(a).GetOrderValue(), mail(a).GetMailID()) >
               std::make_tuple(mail(b).GetOrderValue(), mail(b).GetMailID());
    };

    if (mode == 1 || mode == 2) {
        int empty[GPMailBox::kCapacity];
        int e = 0;
        for (int i = 0; i < count; ++i) {
            // In modes 1 and 2 a mail id of 0 marks an empty entry. These are set aside and go
            // behind the sorted mails in their old order.
            if (mail(i).GetMailID() != 0) {
                order[written++] = i;
            } else {
                empty[e++] = i;
            }
        }
        if (mode == 1) {
            // Mode 1 puts the smaller order value first, but among equal values the larger mail
            // id.
            ExchangeSort(order, written, [&](int a, int b) {
                if (mail(a).GetOrderValue() != mail(b).GetOrderValue()) {
                    return mail(a).GetOrderValue() < mail(b).GetOrderValue();
                }
                return mail(a).GetMailID() > mail(b).GetMailID();
            });
        } else {
            // Mode 2 uses the second order value, larger first, with the larger mail id deciding
            // ties.
            ExchangeSort(order, written, [&](int a, int b) {
                return std::make_tuple(mail(a).GetOrderValue2(), mail(a).GetMailID()) >
                       std::make_tuple(mail(b).GetOrderValue2(), mail(b).GetMailID());
            });
        }
        for (int i = 0; i < e; ++i) {
            order[written++] = empty[i];
        }
    } else {
        const GPMDBManager& manager = GPMDBManager::GetInstance();
        GPMDBManager::TableLock tables(manager);
        const auto boxKind = [&](const GPMail& m) -> int {
            if (m.GetReward4() <= 0) {
                return 0;
            }
            // Looked up only for a positive id; an id without a random box gives kind 0, the same
            // as a mail without a box.
            const GPMDBRandomBox* randomBox = manager.FindRandomBox(static_cast<uint32_t>(m.GetReward4()));
            return randomBox != nullptr ? randomBox->GetKind() : 0;
        };
        const auto groupOf = [&](const GPMail& m) -> int {
            // The first match decides, so the order of the tests matters: a mail with Reward6 and
            // a box of kind 3 lands in group 4, while with a box of kind 1 it lands in group 3. A
            // box of any other kind does not stop the tests for Reward1 to Reward3.
            if (m.GetReward0() > 0) {
                return 1;
            }
            if (m.GetReward5() > 0) {
                return 2;
            }
            const int kind = boxKind(m);
            if (kind == 1) {
                return 3;
            }
            if (m.GetReward6() > 0) {
                return 4;
            }
            if (kind >= 2 && kind <= 5) {
                return 5;
            }
            if (m.GetReward1() > 0) {
                return 6;
            }
            if (m.GetReward2() > 0) {
                return 7;
            }
            if (m.GetReward3() > 0) {
                return 8;
            }
            return 0;
        };
        // Index 0 collects the mails without a group. The numbers give the order of the tests and
        // not the place in the box: groups 6, 7 and 8 are written before group 2.
        int groups[9][GPMailBox::kCapacity];
        int sizes[9] = {};
        for (int i = 0; i < count; ++i) {
            const int g = groupOf(mail(i));
            groups[g][sizes[g]++] = i;
        }
        for (int g = 1; g <= 2; ++g) {
            // Groups 1 and 2 compare the order value alone, so their ties depend on the exchange
            // procedure; the later groups settle ties by mail id.
            ExchangeSort(groups[g], sizes[g],
                         [&](int a, int b) { return mail(a).GetOrderValue() > mail(b).GetOrderValue(); });
        }
        for (int g = 3; g <= 8; ++g) {
            ExchangeSort(groups[g], sizes[g], byOrderValueThenID);
        }
        // Mails of no group follow group 5 in their order, so the box stays a permutation of itself.
        for (int g : {1, 6, 7, 8, 2, 3, 4, 5, 0}) {
            for (int i = 0; i < sizes[g]; ++i) {
                order[written++] = groups[g][i];
            }
        }
    }

    // All mails are copied out before any is written back. With order 1, 0, writing straight into
    // the box would overwrite mail 0 before it had been moved.
    GPMail sorted[GPMailBox::kCapacity];
    for (int i = 0; i < written; ++i) {
        sorted[i] = mail(order[i]);
    }
    for (int i = 0; i < written; ++i) {
        *box->GetMail(i) = sorted[i];
    }
}

void GCLocalUser::SortMailsBySavedMode(GPMailBox* box) {
    if (box != nullptr) {
        // The box value is the mode the last SortMails call stored, and sorting stores the same
        // value again.
        SortMails(box, box->GetBoxValue());
    }
}
