#pragma once

#include <cstdint>
#include <ctime>
#include <map>

#include "Game/data/records/GCHeroSpawnList.h"
#include "Game/data/records/GPGame.h"
#include "Game/protocol/core/GPActionEntry.h"
#include "Game/protocol/core/GPAttackRecord.h"
#include "Game/protocol/core/GPBattleReport.h"
#include "Game/protocol/core/GPDamageLog.h"
#include "Game/protocol/core/GPHealLog.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"
#include "Game/protocol/login/GPPacketDataWave.h"
#include "Game/protocol/core/GPRateStat.h"
#include "Game/protocol/battle/GPTowerWaveData.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"

class GPDeck;
class GPMDBHeroTemplateS;
class GPMoveObject;
class GPPacket700;
class GPSkillCoolTimeSet;

// The state of the play in progress: the common play state plus the battle's turn order, skill
// bookkeeping, per-battle values, the report the battle-result requests send, and the deaths whose
// animation the play must finish before the battle goes on.
class GCGame : public GPGame {
public:
    static constexpr int kMaxTurnUnits = 10;
    static constexpr int kSkillEffectGroups = 5;
    static constexpr int kSkillEffectsPerGroup = 15;
    static constexpr int kReportWordCount = 98;
    static constexpr int kTurnCountWord = 0;
    static constexpr int kKindCounterAt = 65;
    static constexpr int kKindCounterCount = 23;
    static constexpr int kSampleCount = 5;
    static constexpr int kTimedEntryCount = 10;
    static constexpr int kActionEntryCount = 15;
    static constexpr int kWaveSlotCount = 3;
    static constexpr int kSideRows = 3;
    static constexpr int kSideSlots = 5;
    static constexpr int kSlotDetailCount = 3;
    static constexpr uint32_t kFastSkillDelay = 3000;
    static constexpr uint32_t kSkillDelay = 10600;
    static constexpr uint32_t kUnitSkillDelay = 5600;
    static constexpr uint32_t kReadySoonWindow = 10601;
    static constexpr uint32_t kDefaultReportValue = 10000;
    // Report words of the enemy statistics: the wave spawns count every enemy in them, the arena's sync
    // records its opponents' max HP. A boss is an enemy of a boss template. Word 24 also takes the stage
    // boss's damage from the skill hits.
    static constexpr int kEnemyCountWord = 2;
    static constexpr int kMaxEnemyHPWord = 4;
    static constexpr int kMinEnemyHPWord = 5;
    static constexpr int kEnemyHPSumWord = 11;
    static constexpr int kBossCountWord = 14;
    static constexpr int kMaxBossHPWord = 16;
    static constexpr int kMinBossHPWord = 17;
    static constexpr int kBossHPSumWord = 21;
    static constexpr int kGroup66CountWord = 24;
    // The heroes a revival brought back in this battle (the revive handler counts them); the battle-result
    // requests send it.
    static constexpr int kHeroReviveCountWord = 27;

    using Clock = time_t (*)();

    // One death whose animation the play must finish.
    struct SkillDeadAnimationEndData {
        int64_t uid = 0;
        uint8_t done = 0;
        // The map's size when the entry was added; renumbered when an entry leaves.
        uint32_t sequence = 0;
        // The caller's value: the object type of the dead unit.
        uint64_t value = 0;
    };

    // One per-side slot value of the stage-result request.
    struct SideSlot {
        uint64_t value = 0;
        uint8_t flag = 0;
    };

    GCGame();
    ~GCGame();
    GCGame(const GCGame&) = delete;
    GCGame& operator=(const GCGame&) = delete;

    void Reset();
    // The report back to its defaults: words 0..97 (5, 8, 17, 19, 43 and 47 at 10000, the others 0), the
    // samples, the rate record, the timed and action entries and the verification value.
    void ResetReport();
    // The clock the reset time is read from (seconds); null restores the system clock.
    void SetClock(Clock clock) { m_clock = clock; }
    int64_t GetResetTime() const { return m_resetTime; }
    int32_t GetResultMarker() const { return m_resultMarker; }

    // Stage values.
    uint32_t GetStageValue() const { return m_stageValue; }
    void SetStageValue(uint32_t value) { m_stageValue = value; }
    // Flags 0..3 (the fourth is the last); 0 or no change outside.
    uint8_t GetStageFlag(int i) const { return i >= 0 && i < 4 ? m_stageFlags[i] : 0; }
    void SetStageFlag(int i, uint8_t value) {
        if (i >= 0 && i < 4) {
            m_stageFlags[i] = value;
        }
    }
    uint32_t GetSum1() const { return m_sum1; }
    void AddSum1(uint32_t value) { m_sum1 += value; }
    uint32_t GetSum2() const { return m_sum2; }
    void AddSum2(uint32_t value) { m_sum2 += value; }

    // Wave records held per battle family, pointer slots 0..2 (null outside). A record stored in a slot
    // belongs to the game, which deletes it with the Delete operations and on Reset.
    GPPacketDataWave** GetStageWaveSlot(int i) { return Slot(m_stageWaves, i); }
    GPTowerWaveData** GetTowerWaveSlot(int i) { return Slot(m_towerWaves, i); }
    GPWeekDungeonWaveData** GetWeekDungeonWaveSlot(int i) { return Slot(m_weekDungeonWaves, i); }
    // The siege's wave records have the week dungeon's layout.
    GPWeekDungeonWaveData** GetSiegeWaveSlot(int i) { return Slot(m_siegeWaves, i); }
    void DeleteStageWaveData(int i) { Delete(m_stageWaves, i); }
    void DeleteTowerWaveData(int i) { Delete(m_towerWaves, i); }
    void DeleteWeekDungeonWaveData(int i) { Delete(m_weekDungeonWaves, i); }
    void DeleteSiegeWaveData(int i) { Delete(m_siegeWaves, i); }
    // Per-slot hero spawn lists of the raid answers (slot 0..2, null outside): the raid start copies its
    // first wave into slot 0, and the boss's entrance spawns that list's first entry.
    GCHeroSpawnList* GetSlotDetail(int i) {
        return i >= 0 && i < kSlotDetailCount ? &m_slotDetails[i] : nullptr;
    }

    // Turn order.
    // The living units of the ally deck, then of the enemy deck, fastest first; equal speeds are ordered by
    // draws of 0..999 (r1 for the earlier entry, r2 for the later one, per compared pair).
    void BuildTurnOrder(const GPDeck* allyDeck, const GPDeck* enemyDeck);
    // The unit at the cursor (null when the order is empty); the cursor moves on, back to 0 after the last.
    GPMoveObject* NextActor();
    // Inserts the unit at the cursor; refused when null or when ten units are in the order.
    bool InsertActorAtCursor(GPMoveObject* unit);
    // Takes the unit out of the turn order and marks it dead; a hero also falls in the play, loses its
    // reserved skills and sets the hero-removed flag. Nothing for a null deck or unit.
    void RemoveDeadObject(const GPDeck* deck, GPMoveObject* unit);
    int32_t GetTurnCursor() const { return m_cursor; }
    GPMoveObject* GetTurnUnit(int i) const { return i >= 0 && i < m_turnCount ? m_turnUnits[i] : nullptr; }
    // The battle's tick counter, one per turn tick; it travels as the report's first word.
    uint32_t GetTurnCount() const { return GetReportWord(kTurnCountWord); }
    void SetTurnCount(uint32_t count) { SetReportWord(kTurnCountWord, count); }
    GPMoveObject* GetFirstUnit() const { return m_firstUnit; }
    GPMoveObject* GetCurrentUnit() const { return m_currentUnit; }
    void SetCurrentUnit(GPMoveObject* unit) { m_currentUnit = unit; }
    void CountCycle();
    void NextCycle();
    void CountAction() { ++m_counter; }
    uint32_t GetCounter() const { return m_counter; }
    uint32_t GetCycleCounter() const { return m_cycleCounter; }
    uint8_t IsCycleArmed() const { return m_cycleArmed; }

    // Skills.
    // Number of targets of the skill being resolved, set by the battle logic before the damage rules run.
    uint32_t GetSkillTargetCount() const { return m_skillTargetCount; }
    void SetSkillTargetCount(uint32_t count) { m_skillTargetCount = count; }
    uint8_t GetFastSkillFlag() const { return m_fastSkill; }
    void SetFastSkillFlag(uint8_t flag) { m_fastSkill = flag; }
    // Entries 0 and 1 of the set get the template's two active skills with their cooldowns in ms (each
    // entry reset first when clear is set). Nothing for a null set or template.
    void InitSkillSlots(GPSkillCoolTimeSet* coolTimes, const GPMDBHeroTemplateS* heroTemplate, bool clear);
    void InitDeckSkillSlots(const GPDeck* allyDeck, const GPDeck* enemyDeck);
    void InitHeroSkillSlots(GPMoveObject* hero, uint32_t startTime);
    void InitHeroSkillSlotsKeepDelay(GPMoveObject* hero, uint32_t readyTime1, uint32_t readyTime2);
    void SetDeckSkillStartTime(const GPDeck* allyDeck, const GPDeck* enemyDeck, uint32_t time);
    // Delays the skills of the living units of the given decks that are ready or ready in less than 10601 ms
    // to now + 3000 ms (fast-skill flag set) or now + 10600 ms; sets report words 1, 63 and 64 and lists
    // the delayed skills of heroes in the packet (ten at most).
    void DelayDeckSkills(uint32_t mode, const GPDeck* allyDeck, const GPDeck* enemyDeck, uint32_t now,
                         GPPacket700* packet);
    // The same for one unit with 5600 ms, leaving the report alone.
    void DelayUnitSkills(GPMoveObject* unit, uint32_t now, GPPacket700* packet);
    // Copies the entry into group 0..4 at the index of the count all groups share; false for a null entry, a
    // group outside or a count of 15.
    bool AddSkillEffect(const GPPacketDataSkillEffect* entry, int group);
    const GPPacketDataSkillEffect* GetSkillEffectEntry(int group, int index) const;
    int32_t GetSkillEffectCount() const { return m_effectCount; }
    // All 75 entries zeroed and the count with them.
    void ClearSkillEffectEntries();
    // The 3 x 5 side-slot records.
    void ClearSkillSlotRecords();
    // The count of abnormal effects shown in the current action.
    uint32_t GetShownEffectCount() const { return m_shownEffectCount; }
    void AddShownEffect() { ++m_shownEffectCount; }
    void ClearShownEffectCount() { m_shownEffectCount = 0; }
    uint64_t GetTurnTime() const { return m_turnTime; }
    void SetTurnTime(uint64_t time) { m_turnTime = time; }
    void ClearTurnTime() { m_turnTime = 0; }

    // Death animations.
    uint32_t AddSkillDeadAnimationEnd(int64_t uid, uint64_t value);
    // Marks the entry done; true when every entry is done. False for an absent uid.
    bool SetSkillDeadAnimationEnded(int64_t uid);
    const SkillDeadAnimationEndData* FindDeadAnimationBySequence(uint32_t sequence) const;
    // Erases the entry and renumbers the others 0, 1, 2 ... in uid order.
    bool RemoveDeadAnimation(int64_t uid);
    // The first entry in uid order of a hero or unit that waits to revive through its trigger-2 skill.
    bool FindReviveWaitingDeath(uint32_t* sequence) const;
    void ClearDeadAnimations() { m_deadAnimations.clear(); }
    int GetDeathAnimationCount() const { return static_cast<int>(m_deadAnimations.size()); }

    // Battle values and the units acting.
    uint32_t GetBattleValue1() const { return m_battleValue1; }
    void SetBattleValue1(uint32_t value) { m_battleValue1 = value; }
    uint32_t GetBattleValue2() const { return m_battleValue2; }
    void SetBattleValue2(uint32_t value) { m_battleValue2 = value; }
    uint32_t GetBattleValue3() const { return m_battleValue3; }
    void SetBattleValue3(uint32_t value) { m_battleValue3 = value; }
    void SetActorPair(GPMoveObject* actor, GPMoveObject* target) {
        m_actor = actor;
        m_actorTarget = target;
    }
    GPMoveObject* GetActor() const { return m_actor; }
    GPMoveObject* GetActorTarget() const { return m_actorTarget; }
    bool HasActorPair() const { return m_actor != nullptr && m_actorTarget != nullptr; }
    void ClearActorPair() { SetActorPair(nullptr, nullptr); }
    void SetThirdUnit(GPMoveObject* unit) { m_thirdUnit = unit; }
    GPMoveObject* GetThirdUnit() const { return m_thirdUnit; }
    bool HasThirdUnit() const { return m_thirdUnit != nullptr; }
    // Row 0..2, slot 0..4; null or false outside.
    SideSlot* GetSideSlot(int row, int slot);
    bool SetSideSlot(int row, int slot, uint64_t value, uint8_t flag);

    // Report words 0..97 (0 outside); words 29..40 have no writer and stay 0.
    uint32_t GetReportWord(int i) const { return i >= 0 && i < kReportWordCount ? m_words[i] : 0; }
    bool SetReportWord(int i, uint32_t value);
    bool AddReportWord(int i, uint32_t value);
    // Kinds 0..22 are words 65..87.
    uint32_t GetCountByKind(int kind) const {
        return kind >= 0 && kind < kKindCounterCount ? m_words[kKindCounterAt + kind] : 0;
    }
    void SetCountByKind(int kind, uint32_t value) {
        if (kind >= 0 && kind < kKindCounterCount) {
            m_words[kKindCounterAt + kind] = value;
        }
    }
    void ClearKindCounters() {
        for (int kind = 0; kind < kKindCounterCount; ++kind) {
            m_words[kKindCounterAt + kind] = 0;
        }
    }
    // Words 91..97, the wild card's part of the report.
    void ClearWildCardReport();
    // Ignores ids 9501..9518; else fills the first action entry whose id is 0 (nothing when all are used).
    void AddAction(uint32_t id, const uint32_t values[5]);

    // Samples of at most five records each.
    void SampleRecord203(const GPAttackRecord* record);
    void SampleRecord202(const GPDamageLog* record);
    void SampleRecord138(const GPHealLog* record);
    GPAttackRecord* GetAttackSamples() { return m_attackSamples; }
    int32_t GetAttackSampleCount() const { return m_attackSampleCount; }
    GPDamageLog* GetDamageSamples() { return m_damageSamples; }
    int32_t GetDamageSampleCount() const { return m_damageSampleCount; }
    GPHealLog* GetHealSamples() { return m_healSamples; }
    int32_t GetHealSampleCount() const { return m_healSampleCount; }
    GPRateStat* GetRateStats() { return &m_rateStats; }
    GPBattleTimedEntry* GetTimedEntries() { return m_timedEntries; }
    GPActionEntry* GetActionEntries() { return m_actionEntries; }

    // Report sums 1..5 (0 outside); adding to 2 and 3 and setting 4 mark the report changed.
    uint32_t GetReportSum(int i) const { return i >= 1 && i <= 5 ? m_reportSums[i - 1] : 0; }
    void AddReportSum1(uint32_t value) { m_reportSums[0] += value; }
    void AddReportSums(uint32_t value2, uint32_t value3);
    void SetReportSum4(uint32_t value);
    void AddReportSum5(uint32_t value) { m_reportSums[4] += value; }
    uint8_t GetReportFlag() const { return m_reportFlag; }
    void SetReportFlag(uint8_t flag) { m_reportFlag = flag; }
    uint64_t GetDeckVerificationSum() const { return m_verification; }
    void SetDeckVerificationSum(uint64_t value) { m_verification = value; }
    // --- Battle sync: the bytes the phase machines keep between frames ---
    // The hero-removed byte: set when a fallen hero leaves the turn order; the sync refreshes the views and
    // clears it.
    bool IsViewRefreshRequested() const { return GetHeroRemoved() != 0; }
    void SetViewRefreshRequested(bool requested) { SetHeroRemoved(requested ? 1 : 0); }
    // The wave display of the current wave has started.
    bool IsWaveDisplayShown() const { return m_waveDisplayShown != 0; }
    void SetWaveDisplayShown(bool shown) { m_waveDisplayShown = shown ? 1 : 0; }
    // The wave just cleared was the last one.
    bool IsLastWave() const { return m_lastWave != 0; }
    void SetLastWave(bool last) { m_lastWave = last ? 1 : 0; }
    // The raid-skip option as the raid battle took it at its start.
    bool IsRaidSkip() const { return m_raidSkip != 0; }
    void SetRaidSkip(bool skip) { m_raidSkip = skip ? 1 : 0; }
    // Deck 4 (set) or deck 5 (clear) fights the raid boss.
    bool IsFirstRaidParty() const { return m_firstRaidParty != 0; }
    void SetFirstRaidParty(bool first) { m_firstRaidParty = first ? 1 : 0; }
    // The side slots of waves 0..2 hold who stood in each deck slot and whether it fell: 0 (nothing stored)
    // for a wave above 2 or a slot above 4.
    int SetWaveSlotResult(uint32_t wave, uint32_t slot, uint64_t uid, bool fallen) {
        return SetSideSlot(static_cast<int>(wave), static_cast<int>(slot), uid, fallen ? 1 : 0) ? 1 : 0;
    }

    // Arena and raid: the raid damage of this battle, which the damage answers add to and flag, and the
    // game-speed lock an arena battle holds until its fight starts.
    uint32_t GetRaidDamage() const { return m_raidDamage; }
    // Also raises the running total of the raid damage.
    void AddRaidDamage(uint32_t damage) {
        m_raidDamage += damage;
        m_raidDamageTotal += damage;
        m_raidDamageChanged = 1;
    }
    uint32_t GetRaidDamageTotal() const { return m_raidDamageTotal; }
    void ResetRaidDamage() {
        m_raidDamage = 0;
        m_raidDamageTotal = 0;
        m_raidDamageChanged = 0;
    }
    bool IsRaidDamageChanged() const { return m_raidDamageChanged != 0; }
    void SetRaidDamageChanged(bool changed) { m_raidDamageChanged = changed ? 1 : 0; }
    bool IsSpeedLocked() const { return m_speedLocked != 0; }
    void SetSpeedLocked(bool locked) { m_speedLocked = locked ? 1 : 0; }
    // Siege boss damage: what the present battle dealt to the invulnerable siege boss; reset with the state.
    int32_t GetBossDamage() const { return m_bossDamage; }
    void AddBossDamage(int32_t amount) {
        m_bossDamage =
            static_cast<int32_t>(static_cast<uint32_t>(m_bossDamage) + static_cast<uint32_t>(amount));
    }

    // Battle start and wave answers: the last-wave mark, the stage's wave gold, the enemies' statistics
    // the result requests send, and the boss record (value, drop kind, drop slot).
    // The nine enemy statistics, kept in their report words: a view whose getters and setters read and
    // write those words, so the record and the reports are one storage.
    class BattleStats {
    public:
        explicit BattleStats(GCGame& game) : m_game(game) {}
        uint32_t GetEnemyCount() const { return m_game.GetReportWord(kEnemyCountWord); }
        void SetEnemyCount(uint32_t v) { m_game.SetReportWord(kEnemyCountWord, v); }
        uint32_t GetBossCount() const { return m_game.GetReportWord(kBossCountWord); }
        void SetBossCount(uint32_t v) { m_game.SetReportWord(kBossCountWord, v); }
        uint32_t GetGroup66Count() const { return m_game.GetReportWord(kGroup66CountWord); }
        void SetGroup66Count(uint32_t v) { m_game.SetReportWord(kGroup66CountWord, v); }
        uint32_t GetHighestMaxHP() const { return m_game.GetReportWord(kMaxEnemyHPWord); }
        void SetHighestMaxHP(uint32_t v) { m_game.SetReportWord(kMaxEnemyHPWord, v); }
        uint32_t GetLowestMaxHP() const { return m_game.GetReportWord(kMinEnemyHPWord); }
        void SetLowestMaxHP(uint32_t v) { m_game.SetReportWord(kMinEnemyHPWord, v); }
        uint32_t GetHighestBossMaxHP() const { return m_game.GetReportWord(kMaxBossHPWord); }
        void SetHighestBossMaxHP(uint32_t v) { m_game.SetReportWord(kMaxBossHPWord, v); }
        uint32_t GetLowestBossMaxHP() const { return m_game.GetReportWord(kMinBossHPWord); }
        void SetLowestBossMaxHP(uint32_t v) { m_game.SetReportWord(kMinBossHPWord, v); }
        uint32_t GetMaxHPSum() const { return m_game.GetReportWord(kEnemyHPSumWord); }
        void SetMaxHPSum(uint32_t v) { m_game.SetReportWord(kEnemyHPSumWord, v); }
        uint32_t GetBossMaxHPSum() const { return m_game.GetReportWord(kBossHPSumWord); }
        void SetBossMaxHPSum(uint32_t v) { m_game.SetReportWord(kBossHPSumWord, v); }

    private:
        GCGame& m_game;
    };
    BattleStats GetBattleStats() { return BattleStats(*this); }
    // Counts one spawned enemy of that max HP in the enemy statistics.
    void AddEnemyStats(uint32_t maxHP, bool boss, bool group66);
    void AddWaveGold(uint32_t gold) { m_waveGoldTotal += gold; }
    uint32_t GetWaveGoldTotal() const { return m_waveGoldTotal; }
    uint32_t GetBattleExpTotal() const { return GetReportWord(60); }
    void SetBossInfo(uint32_t value, uint32_t dropKind, uint8_t slot) {
        SetBattleStartValues(value, dropKind, slot);
    }
    uint32_t GetBossDropKind() const { return GetBattleStartValue2(); }
    uint8_t GetBossSlot() const { return GetBattleStartFlag(); }
    // Battle turn answers: the shared entry count back to 0 before the next group is stored; the entries
    // stay.
    void ResetSkillEffectCount() { m_effectCount = 0; }
    // Heroes brought back by a revival in this battle: report word 27.
    uint32_t GetHeroReviveCount() const { return GetReportWord(kHeroReviveCountWord); }
    void SetHeroReviveCount(uint32_t count) { SetReportWord(kHeroReviveCountWord, count); }

private:
    template <typename T> static T** Slot(T** slots, int i) {
        return i >= 0 && i < kWaveSlotCount ? &slots[i] : nullptr;
    }
    template <typename T> static void Delete(T** slots, int i) {
        if (i >= 0 && i < kWaveSlotCount) {
            delete slots[i];
            slots[i] = nullptr;
        }
    }
    void DeleteWaveRecords();
    void InitUnitSkillSlots(GPMoveObject* unit, bool setReady, uint32_t ready1, uint32_t ready2,
                            bool keepDelay);
    void DelayUnit(GPMoveObject* unit, uint32_t now, uint32_t delay, GPPacket700* packet, bool report,
                   uint32_t mode);

    // Stage values.
    uint32_t m_stageValue = 0;
    uint8_t m_stageFlags[4] = {};
    uint32_t m_sum1 = 0;
    uint32_t m_sum2 = 0;
    // Held wave records, owned.
    GPPacketDataWave* m_stageWaves[kWaveSlotCount] = {};
    GPTowerWaveData* m_towerWaves[kWaveSlotCount] = {};
    GPWeekDungeonWaveData* m_weekDungeonWaves[kWaveSlotCount] = {};
    GPWeekDungeonWaveData* m_siegeWaves[kWaveSlotCount] = {};
    GCHeroSpawnList m_slotDetails[kSlotDetailCount];
    // Turn order.
    int32_t m_cursor = 0;
    int32_t m_turnCount = 0;
    GPMoveObject* m_turnUnits[kMaxTurnUnits] = {};
    uint8_t m_fastSkill = 1;
    uint32_t m_skillTargetCount = 0;
    uint32_t m_battleValue1 = 0;
    uint32_t m_battleValue2 = 0;
    uint32_t m_battleValue3 = 0;
    int32_t m_effectCount = 0;
    uint32_t m_shownEffectCount = 0;
    uint64_t m_turnTime = 0;
    GPPacketDataSkillEffect m_effects[kSkillEffectGroups][kSkillEffectsPerGroup];
    GPMoveObject* m_actor = nullptr;
    GPMoveObject* m_actorTarget = nullptr;
    GPMoveObject* m_thirdUnit = nullptr;
    std::map<int64_t, SkillDeadAnimationEndData> m_deadAnimations;
    SideSlot m_sideSlots[kSideRows][kSideSlots];
    uint32_t m_counter = 0;
    uint32_t m_cycleCounter = 0;
    uint8_t m_cycleArmed = 0;
    GPMoveObject* m_firstUnit = nullptr;
    GPMoveObject* m_currentUnit = nullptr;
    uint8_t m_reportFlag = 0;
    // Battle report.
    uint32_t m_words[kReportWordCount] = {};
    GPAttackRecord m_attackSamples[kSampleCount];
    int32_t m_attackSampleCount = 0;
    GPDamageLog m_damageSamples[kSampleCount];
    int32_t m_damageSampleCount = 0;
    GPHealLog m_healSamples[kSampleCount];
    int32_t m_healSampleCount = 0;
    GPRateStat m_rateStats;
    GPBattleTimedEntry m_timedEntries[kTimedEntryCount];
    GPActionEntry m_actionEntries[kActionEntryCount];
    // Clocks.
    int32_t m_resultMarker = -1;
    int64_t m_resetTime = 0;
    Clock m_clock = nullptr;
    // Report sums.
    uint32_t m_reportSums[5] = {};
    uint64_t m_verification = 0;
    // --- Battle sync: the bytes the phase machines keep between frames ---
    uint8_t m_waveDisplayShown = 0;
    uint8_t m_lastWave = 0;
    uint8_t m_raidSkip = 0;
    uint8_t m_firstRaidParty = 0;

    // Arena and raid.
    uint32_t m_raidDamage = 0;
    uint32_t m_raidDamageTotal = 0;
    uint8_t m_raidDamageChanged = 0;
    uint8_t m_speedLocked = 0;
    // Siege boss damage.
    int32_t m_bossDamage = 0;
    // Battle start and wave answers.
    uint32_t m_waveGoldTotal = 0;
};
