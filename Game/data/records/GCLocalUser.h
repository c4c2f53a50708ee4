#pragma once

#include <cstdint>

#include "Game/data/records/GCArenaOpponent.h"
#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCSkillPickTable.h"
#include "Game/data/records/GCUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/data/records/GPWildCardList.h"

class GCHero;
class GPMoveObject;

// The local player's whole client-side state: the user record plus the decks, inventory and currencies,
// mail, wild cards, quests, battle bookkeeping, countdown timers and counters. One exists, owned by the
// client manager.
class GCLocalUser : public GCUser {
public:
    static constexpr int kDeckCount = 6;
    static constexpr int kSlotCount = 5;
    static constexpr int kInviteFlagCount = 5;
    static constexpr int kTimerCount = 9;
    static constexpr int kGachaCounterCount = 11;
    static constexpr int kSurvivorCount = 6;
    static constexpr double kDefaultTimerDuration = 86400.0;
    static constexpr uint32_t kAllSkillLogic = 65535;

    GCLocalUser();
    ~GCLocalUser() = default;
    GCLocalUser(const GCLocalUser&) = delete;
    GCLocalUser& operator=(const GCLocalUser&) = delete;

    // Back to the state before login; the mail box keeps its content. Heroes and items are not given back
    // to their pools, only forgotten.
    void Reset();

    // Login values.
    uint32_t GetAccountValue() const { return m_accountValue; }
    void SetAccountValue(uint32_t value) { m_accountValue = value; }
    uint32_t GetLoginValue() const { return m_loginValue; }
    void SetLoginValue(uint32_t value) { m_loginValue = value; }
    // The best limitless-tower stage number.
    uint32_t GetTowerRecordStage() const { return m_towerRecord; }
    void SetTowerRecordStage(uint32_t stage) { m_towerRecord = stage; }
    // Set once the account snapshot (answer 81) has been stored: from then on the stamina recharges and the
    // daily counters reset on their timer. The snapshot-received flag is this byte.
    uint8_t IsLoginComplete() const { return m_loginComplete; }
    void SetLoginComplete(uint8_t complete) { m_loginComplete = complete; }
    void SetSnapshotReceived(uint8_t received) { m_loginComplete = received; }

    // Decks: 0..5 (null outside), the current one by the user info's index, and the enemy deck.
    GCDeck* GetDeck(int i) { return i >= 0 && i < kDeckCount ? &m_decks[i] : nullptr; }
    const GCDeck* GetDeck(int i) const { return i >= 0 && i < kDeckCount ? &m_decks[i] : nullptr; }
    GCDeck* GetCurrentDeck() { return GetDeck(GetCurrentDeckIndex()); }
    const GCDeck* GetCurrentDeck() const { return GetDeck(GetCurrentDeckIndex()); }
    GCDeck* GetEnemyDeck() { return &m_enemyDeck; }
    bool IsHeroInAnyDeck(uint64_t uid) const;
    // Empties the first slot holding the uid in each of the six decks; true when any was found.
    bool RemoveHeroFromDecks(uint64_t uid);
    // The deck's fighting power plus the costume bonuses of its heroes; 0 for an index outside 0..5.
    uint32_t CalcDeckFightingPower(int deckIndex, int32_t wAttack, int32_t wDefence, int32_t wHP,
                                   int32_t wCritical, int32_t wBlock, int32_t wCounter, int32_t wSpeed) const;
    uint32_t CalcCurrentDeckFightingPower(int32_t wAttack, int32_t wDefence, int32_t wHP, int32_t wCritical,
                                          int32_t wBlock, int32_t wCounter, int32_t wSpeed) const;
    // Prepares every unit of the deck for a battle (heroes are the units of object type 1).
    void ResetDeckForBattle(GCDeck* deck);
    void ResetCurrentDeckForBattle() { ResetDeckForBattle(GetCurrentDeck()); }
    // Only what the deck choice shows: each hero idle and ready, abnormal lists empty, full HP, alive,
    // without revive option; the battle bonuses and counters stay.
    void ResetDeckHeroes(GCDeck* deck);

    // The wild card in play and the fallen hero it replaced.
    void SetWildCardHero(GCHero* hero);
    GCHero* GetWildCardHero() const { return m_wildCardHero; }
    void ClearWildCardHero() { m_wildCardHero = nullptr; }
    void SetReplacedHero(GCHero* hero) { m_replacedHero = hero; }
    GCHero* GetReplacedHero() const { return m_replacedHero; }
    void ClearReplacedHero() { m_replacedHero = nullptr; }

    // Slot replacements by slot 0..4 (null and no change outside).
    GPMoveObject* GetAllySubstitute(int i) const { return Get(m_allySubstitutes, i); }
    void SetAllySubstitute(int i, GPMoveObject* unit) { Put(m_allySubstitutes, i, unit); }
    GPMoveObject* GetAllyReplaced(int i) const { return Get(m_allyReplaced, i); }
    void SetAllyReplaced(int i, GPMoveObject* unit) { Put(m_allyReplaced, i, unit); }
    GPMoveObject* GetEnemySubstitute(int i) const { return Get(m_enemySubstitutes, i); }
    void SetEnemySubstitute(int i, GPMoveObject* unit) { Put(m_enemySubstitutes, i, unit); }
    GPMoveObject* GetEnemyReplaced(int i) const { return Get(m_enemyReplaced, i); }
    void SetEnemyReplaced(int i, GPMoveObject* unit) { Put(m_enemyReplaced, i, unit); }
    // Index i of both ally (enemy) arrays, or all five entries of both.
    void ClearAllySlot(int i);
    void ClearAllySlots();
    void ClearEnemySlot(int i);
    void ClearEnemySlots();
    // Exchange two entries; both indexes must be 0..4.
    void SwapAllySubstitutes(int i, int j) { Swap(m_allySubstitutes, i, j); }
    void SwapEnemySubstitutes(int i, int j) { Swap(m_enemySubstitutes, i, j); }
    // Exchange two replaced units, then put the unit now at i at (xi, 0, zi) and the one at j at (xj, 0, zj):
    // home, position and destination.
    void SwapAllyReplaced(int i, int j, float xi, float zi, float xj, float zj);
    void SwapEnemyReplaced(int i, int j, float xi, float zi, float xj, float zj);
    // Puts the replaced unit of slot i (0..4) at (x, 0, z): home, position and destination.
    void PlaceBattleSlotUnit(int i, float x, float z);
    void PlaceEnemyBattleSlotUnit(int i, float x, float z);

    // The skill preview's hero and its dummy target, which the preview's start answer creates; both null
    // outside a preview.
    GCHero* GetGuestHero() const { return m_guestHero; }
    void SetGuestHero(GCHero* hero) { m_guestHero = hero; }
    GPMoveObject* GetGuestUnit() const { return m_guestUnit; }
    void SetGuestUnit(GPMoveObject* unit) { m_guestUnit = unit; }

    // Deck snapshot taken when a battle starts. TakeAllySnapshot stores the uids by slot, gives each unit
    // its team slot, stores the formation, sets the flag and answers the formation.
    uint32_t TakeAllySnapshot(const GPDeck* deck);
    uint32_t TakeEnemySnapshot(const GPDeck* deck);
    void ClearAllySnapshot();
    void ClearEnemySnapshot();
    void ClearSnapshotExtra();
    uint64_t GetAllySnapshotUID(int i) const { return i >= 0 && i < kSlotCount ? m_allyUIDs[i] : 0; }
    uint64_t GetEnemySnapshotUID(int i) const { return i >= 0 && i < kSlotCount ? m_enemyUIDs[i] : 0; }
    uint32_t GetAllySnapshotFormation() const { return m_allyFormation; }
    uint32_t GetEnemySnapshotFormation() const { return m_enemyFormation; }
    uint8_t IsSnapshotTaken() const { return m_snapshotTaken; }
    uint32_t GetSnapshotValue() const { return m_snapshotValue; }
    void SetSnapshotValue(uint32_t value) { m_snapshotValue = value; }

    // Timers 0..8 in seconds (0 or no change outside).
    double GetTimerDuration(int i) const { return ValidTimer(i) ? m_timerDurations[i] : 0.0; }
    void SetTimerDuration(int i, double seconds);
    double GetTimerEnd(int i) const { return ValidTimer(i) ? m_timerEnds[i] : 0.0; }
    void SetTimerEnd(int i, double seconds);
    double GetTimerRemaining(int i, double now) const;
    // The part of the duration still to run; 1 when time is left on a timer of duration 0.
    double GetTimerRatio(int i, double now) const;
    // Kinds 1 and 2 are timers 1 and 2; every other kind reports finished.
    bool IsTimerFinished(int kind, double now) const;
    // When finished, the new end is (now - end) + (duration + now), 0 when negative: true.
    bool RestartTimerIfFinished(int i, double now);

    // Other values.
    void SetInviteRewardFlag(int i, uint8_t value) {
        if (i >= 0 && i < kInviteFlagCount) {
            m_inviteFlags[i] = value;
        }
    }
    uint8_t* GetInviteRewardFlags() { return m_inviteFlags; }
    void SetElementRange(int32_t lowest, int32_t highest) {
        m_elementLowest = lowest;
        m_elementHighest = highest;
    }
    int32_t GetElementLowest() const { return m_elementLowest; }
    int32_t GetElementHighest() const { return m_elementHighest; }
    bool IsElementHero(uint32_t templateID) const;
    uint32_t GetSkillLogicFlags() const { return m_skillLogicFlags; }
    // Every switch on, whatever the configuration value.
    void SetSkillLogicFlags(uint32_t) { m_skillLogicFlags = kAllSkillLogic; }
    // The arena result values by living heroes 0..5; 1 outside.
    int16_t GetArenaWinValue(int count) const { return ValidSurvivor(count) ? m_survivorTable1[count] : 1; }
    int16_t GetArenaLossValue(int count) const { return ValidSurvivor(count) ? m_survivorTable2[count] : 1; }
    uint32_t GetGachaCounter(int i) const {
        return i >= 0 && i < kGachaCounterCount ? m_gachaCounters[i] : 0;
    }
    void SetGachaCounter(int i, uint32_t value) {
        if (i >= 0 && i < kGachaCounterCount) {
            m_gachaCounters[i] = value;
        }
    }

    GPInventory* GetInventory() { return &m_inventory; }
    GPMailBox* GetMailBox() { return &m_mailBox; }
    GPWildCardList* GetWildCards() { return &m_wildCards; }
    GPQuestList* GetQuests() { return &m_quests; }
    GCSkillPickTable* GetSkillPicks() { return &m_skillPicks; }
    GCArenaOpponent* GetArenaOpponent() { return &m_arenaOpponent; }

    // Orderings of the hero list and the present box.
    void SortHeroes(uint8_t orderFlag, uint32_t mode);
    void SortHeroesBySavedOrder() { SortHeroes(GetHeroSortOrder(), GetHeroSortMode()); }
    // The starter pair of the tutorial on top (the first starter at firstSlot 0 or 1), new heroes before,
    // element heroes after.
    void ArrangeHeroesForStarter(int firstSlot);
    // Whether the hero with the smallest uid is of template 4001 or 4004.
    bool IsFirstHeroStarterA() const;
    // Picks heroes for the five places of the deck's formation; writes their uids up to the first empty
    // place and answers whether any was written.
    bool BuildRecommendedTeam(int deckIndex, uint64_t* uids) const;
    void SortMails(GPMailBox* box, uint32_t mode);
    void SortMailsBySavedMode(GPMailBox* box);

    // The star grade (0 to 3) of the last stage clear: the user record's clear stars, which the clear
    // answer stores.
    uint8_t GetLastClearStars() const { return GetClearStars(); }
    void SetLastClearStars(uint8_t stars) { SetClearStars(stars); }

    // Decks of a wave: the battle's ally and enemy snapshot (uids by slot, team slots, formation).
    uint32_t SetDeckForBattle(const GPDeck* deck);
    uint32_t SetEnemyDeckForBattle(const GPDeck* deck);

private:
    static bool ValidTimer(int i) { return i >= 0 && i < kTimerCount; }
    static bool ValidSurvivor(int i) { return i >= 0 && i < kSurvivorCount; }
    static GPMoveObject* Get(GPMoveObject* const* slots, int i) {
        return i >= 0 && i < kSlotCount ? slots[i] : nullptr;
    }
    static void Put(GPMoveObject** slots, int i, GPMoveObject* unit) {
        if (i >= 0 && i < kSlotCount) {
            slots[i] = unit;
        }
    }
    static void Swap(GPMoveObject** slots, int i, int j);
    static void SwapAndPlace(GPMoveObject** slots, int i, int j, float xi, float zi, float xj, float zj);
    void ResetLocalBlock();

    uint32_t m_accountValue;
    uint32_t m_loginValue;
    uint32_t m_towerRecord;
    GCDeck m_decks[kDeckCount];
    GCDeck m_enemyDeck;
    GCHero* m_wildCardHero;
    GCHero* m_replacedHero;
    GPMoveObject* m_allySubstitutes[kSlotCount];
    GPMoveObject* m_allyReplaced[kSlotCount];
    GPMoveObject* m_enemySubstitutes[kSlotCount];
    GPMoveObject* m_enemyReplaced[kSlotCount];
    GCHero* m_guestHero;
    GPMoveObject* m_guestUnit;
    GPInventory m_inventory;
    GPMailBox m_mailBox;
    GPWildCardList m_wildCards;
    uint64_t m_snapshotExtra[kSlotCount];
    uint64_t m_allyUIDs[kSlotCount];
    uint64_t m_enemyUIDs[kSlotCount];
    uint32_t m_allyFormation;
    uint32_t m_enemyFormation;
    uint8_t m_snapshotTaken;
    uint32_t m_snapshotValue;
    GCSkillPickTable m_skillPicks;
    uint8_t m_loginComplete;
    GPQuestList m_quests;
    uint8_t m_inviteFlags[kInviteFlagCount];
    int32_t m_elementLowest;
    int32_t m_elementHighest;
    uint32_t m_skillLogicFlags;
    GCArenaOpponent m_arenaOpponent;
    int16_t m_survivorTable1[kSurvivorCount];
    int16_t m_survivorTable2[kSurvivorCount];
    double m_timerDurations[kTimerCount];
    double m_timerEnds[kTimerCount];
    uint32_t m_gachaCounters[kGachaCounterCount];
};
