/*
 * Keeps the running state of a battle: whose turn it is, when skills are ready, which death
 * animations are still playing, and the figures of the battle report. BuildTurnOrder fills the
 * turn array, NextActor walks it with a cursor, and InsertActorAtCursor and RemoveDeadObject edit
 * it while keeping its first m_turnCount entries without gaps. Skill slots are filled from the
 * master data and then given ready times, which the delay methods move. The report is gathered
 * apart from this in numbered words, samples and sums, and Reset restarts it with the rest.
 */
#include "Game/data/records/GCGame.h"

#include "Game/data/records/GCHeroPool.h"
#include "Game/data/rules/GCRandom.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/records/GPDeck.h"
#include "Game/data/records/GPHero.h"
#include "Game/data/mdb/GPMDBHeroRecords.h"
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/units/GPMoveObject.h"
#include "Game/data/units/GPSkillCoolTimeSet.h"
#include "Game/protocol/battle/GPPacket700.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kDefaultWords[] = {5, 8, 17, 19, 43, 47};
// Words 29 to 40 are refused by SetReportWord, and so by AddReportWord.
constexpr int kSilentWordFirst = 29;
constexpr int kSilentWordLast = 40;
constexpr int kWildCardWordFirst = 91;
constexpr uint32_t kIgnoredActionFirst = 9501;
constexpr uint32_t kIgnoredActionLast = 9518;
constexpr uint32_t kReviveEffectCode = 468;

// Visits the units in slot order; a null deck visits nothing. Callers pass the ally deck before
// the enemy deck, which decides the starting places in the turn order and the order of packet
// entries.
template <typename Visit> void ForEachUnit(const GPDeck* deck, Visit visit) {
    if (deck == nullptr) {
        return;
    }
    for (int i = 0; i < GPDeck::kSlotCount; ++i) {
        if (GPMoveObject* unit = deck->GetHero(i)) {
            visit(unit);
        }
    }
}

// Sequence numbers count entries, which stay far below 2^32.
uint32_t SizeOf(const std::map<int64_t, GCGame::SkillDeadAnimationEndData>& map) {
    return static_cast<uint32_t>(map.size());
}

} // namespace

GCGame::GCGame() {
    Reset();
}

GCGame::~GCGame() {
    DeleteWaveRecords();
}

// Both the destructor and Reset come through here, so a new kind of wave record has to be added in
// this one place.
void GCGame::DeleteWaveRecords() {
    for (int i = 0; i < kWaveSlotCount; ++i) {
        DeleteStageWaveData(i);
        DeleteTowerWaveData(i);
        DeleteWeekDungeonWaveData(i);
        DeleteSiegeWaveData(i);
    }
}

// Serves construction and restart alike, so a field added to the battle state needs its starting
// value here.
void GCGame::Reset() {
    GPGame::Reset();
    m_bossDamage = 0;
    m_speedLocked = 0;
    m_stageValue = 0;
    m_sum2 = 0;
    DeleteWaveRecords();
    for (GCHeroSpawnList& detail : m_slotDetails) {
        detail.Clear();
    }
    // Starts on, so DelayDeckSkills uses kFastSkillDelay until the flag is cleared.
    m_fastSkill = 1;
    m_skillTargetCount = 0;
    m_battleValue1 = 0;
    ResetReport();
    ClearSkillEffectEntries();
    m_actor = nullptr;
    m_actorTarget = nullptr;
    m_thirdUnit = nullptr;
    ClearSkillSlotRecords();
    m_shownEffectCount = 0;
    m_turnTime = 0;
    m_counter = 0;
    m_battleValue2 = 0;
    m_cursor = 0;
    m_turnCount = 0;
    for (GPMoveObject*& unit : m_turnUnits) {
        unit = nullptr;
    }
    m_reportFlag = 0;
    for (int i = 0; i < 4; ++i) {
        m_reportSums[i] = 0;
    }
    m_resultMarker = -1;
    m_lastWave = 0;
    m_waveGoldTotal = 0;
    m_resetTime = static_cast<int64_t>(m_clock != nullptr ? m_clock() : std::time(nullptr));
    m_deadAnimations.clear();
    m_waveDisplayShown = 0;
    m_lastWave = 0;
    m_raidSkip = 0;
    m_firstRaidParty = 0;
}

void GCGame::ResetReport() {
    std::memset(m_words, 0, sizeof m_words);
    // Has to follow the memset, which would wipe these words. The lowest-HP figures need a
    // non-zero start, since std::min against 0 would stay 0 for good.
    for (int word : kDefaultWords) {
        m_words[word] = kDefaultReportValue;
    }
    for (GPAttackRecord& record : m_attackSamples) {
        record.Reset();
    }
    for (GPDamageLog& record : m_damageSamples) {
        record.Reset();
    }
    for (GPHealLog& record : m_healSamples) {
        record.Reset();
    }
    m_attackSampleCount = 0;
    m_damageSampleCount = 0;
    m_healSampleCount = 0;
    m_rateStats.Reset();
    for (GPBattleTimedEntry& entry : m_timedEntries) {
        entry.Set(0, 0, -1);
    }
    for (GPActionEntry& entry : m_actionEntries) {
        entry.Reset();
    }
    m_verification = 0;
}

// Turn order.

void GCGame::BuildTurnOrder(const GPDeck* allyDeck, const GPDeck* enemyDeck) {
    // Gathers the units that are not dead, then orders them fastest first. Units beyond
    // kMaxTurnUnits are left out.
    int n = 0;
    const auto collect = [&](GPMoveObject* unit) {
        if (unit->GetActionState() != GPMoveObject::kDeadState && n < kMaxTurnUnits) {
            m_turnUnits[n++] = unit;
        }
    };
    ForEachUnit(allyDeck, collect);
    ForEachUnit(enemyDeck, collect);
    for (int i = n; i < kMaxTurnUnits; ++i) {
        m_turnUnits[i] = nullptr;
    }
    // Ties in speed stay to the draws, so the exchange procedure runs as written, two draws per pair.
    for (int i = 1; i < n; ++i) {
        // Moves unit i forward past earlier units with a lower key.
        for (int j = 0; j < i; ++j) {
            const int32_t r1 = GCRandom::Below(1000);
            const int32_t r2 = GCRandom::Below(1000);
            // The draw only settles equal speeds: speed 12 gives a key of 12000 to 12999, speed 11
            // at most 11999. Draws are fresh for each pair, so of two equally fast units either
            // may come first.
            const int32_t keyJ = static_cast<int32_t>(m_turnUnits[j]->GetAttackSpeed()) * 1000 + r1;
            const int32_t keyI = static_cast<int32_t>(m_turnUnits[i]->GetAttackSpeed()) * 1000 + r2;
            if (keyJ < keyI) {
                std::swap(m_turnUnits[i], m_turnUnits[j]);
            }
        }
    }
    m_cursor = 0;
    m_turnCount = n;
    m_cycleCounter = 0;
    m_cycleArmed = 1;
    // CountCycle recognises a new round by this unit coming up again.
    m_firstUnit = n > 0 ? m_turnUnits[0] : nullptr;
}

GPMoveObject* GCGame::NextActor() {
    if (m_turnCount <= 0) {
        return nullptr;
    }
    if (m_cursor < 0 || m_cursor >= m_turnCount) {
        m_cursor = 0;
    }
    GPMoveObject* unit = m_turnUnits[m_cursor];
    // The cursor moves on before the unit acts, so it already names the following one. With 4
    // units it goes 0, 1, 2, 3, 0.
    m_cursor = m_cursor + 1 >= m_turnCount ? 0 : m_cursor + 1;
    m_currentUnit = unit;
    return unit;
}

// Puts the unit at the cursor, so NextActor returns it next and the unit that was due follows it.
// With the cursor at 2, old entries 2 and up move to 3 and up. Null and a full array are refused.
bool GCGame::InsertActorAtCursor(GPMoveObject* unit) {
    if (unit == nullptr || m_turnCount >= kMaxTurnUnits) {
        return false;
    }
    const int at = m_cursor < 0 ? 0 : (m_cursor > m_turnCount ? m_turnCount : m_cursor);
    for (int i = m_turnCount; i > at; --i) {
        m_turnUnits[i] = m_turnUnits[i - 1];
    }
    m_turnUnits[at] = unit;
    ++m_turnCount;
    return true;
}

// Takes the unit out of the turn order and marks it dead. The mark is set even when the unit is
// not in the order.
void GCGame::RemoveDeadObject(const GPDeck* deck, GPMoveObject* unit) {
    if (deck == nullptr || unit == nullptr) {
        return;
    }
    for (int k = 0; k < m_turnCount; ++k) {
        const GPMoveObject* held = m_turnUnits[k];
        // Matches by type and uid together, not by pointer; the type keeps a hero apart from
        // another unit with the same uid.
        if (held == nullptr || held->GetType() != unit->GetType() || held->GetUID() != unit->GetUID()) {
            continue;
        }
        for (int i = k; i + 1 < m_turnCount; ++i) {
            m_turnUnits[i] = m_turnUnits[i + 1];
        }
        --m_turnCount;
        m_turnUnits[m_turnCount] = nullptr;
        if (m_turnCount <= m_cursor) {
            m_cursor = 0;
        } else if (k < m_cursor) {
            // The entries after k moved down by one, so the cursor follows: with cursor 3 and k 1,
            // the unit due next now sits at 2.
            --m_cursor;
        }
        break;
    }
    unit->SetActionState(GPMoveObject::kDeadState);
    if (unit->GetType() == 1) {
        // Units of object type 1 are heroes.
        static_cast<GPHero*>(unit)->SetHeroState(GPHero::kStateFell);
        RemoveReservedSkillsOf(unit->GetUID());
        SetHeroRemoved(1);
    }
}

// Counts a cycle when the unit last handed out by NextActor is the one that opened the order.
// NextCycle disarms this and BuildTurnOrder arms it again.
void GCGame::CountCycle() {
    if (m_currentUnit == m_firstUnit && m_cycleArmed != 0) {
        ++m_cycleCounter;
    }
}

void GCGame::NextCycle() {
    m_cycleArmed = 0;
    ++m_cycleCounter;
}

// Skills.

void GCGame::InitSkillSlots(GPSkillCoolTimeSet* coolTimes, const GPMDBHeroTemplateS* heroTemplate,
                            bool clear) {
    if (coolTimes == nullptr || heroTemplate == nullptr) {
        return;
    }
    const uint32_t skills[2] = {heroTemplate->GetActiveSkillID1(), heroTemplate->GetActiveSkillID2()};
    const GPMDBManager& manager = GPMDBManager::GetInstance();
    for (int i = 0; i < GPSkillCoolTimeSet::kEntryCount; ++i) {
        GPSkillCoolTime* entry = coolTimes->GetEntry(i);
        if (clear) {
            entry->Reset();
        }
        // An unknown skill id leaves the entry as it stands, ready time and cool time included.
        if (const GPMDBSkillTemplate* skill = manager.FindSkillTemplate(skills[i])) {
            entry->Set(skills[i], entry->GetReadyTime());
            // The template gives seconds and the slots hold milliseconds: a cooldown of 12 becomes
            // 12000.
            entry->SetCoolTime(skill->GetCooldown() * 1000u);
        }
    }
}

void GCGame::InitUnitSkillSlots(GPMoveObject* unit, bool setReady, uint32_t ready1, uint32_t ready2,
                                bool keepDelay) {
    if (unit == nullptr) {
        return;
    }
    const GPMDBManager& manager = GPMDBManager::GetInstance();
    // Held to the end of the method, so it also covers the skill lookups in InitSkillSlots, which
    // takes no lock itself.
    GPMDBManager::TableLock tables(manager);
    const GPMDBHeroTemplateS* heroTemplate = manager.FindHeroTemplate(unit->GetTemplateID());
    if (heroTemplate == nullptr) {
        return;
    }
    GPSkillCoolTimeSet* coolTimes = unit->GetSkillCoolTime();
    uint32_t kept[2] = {};
    for (int i = 0; i < 2; ++i) {
        // Saved now, since InitSkillSlots overwrites the cool times with the template's.
        kept[i] = coolTimes->GetEntry(i)->GetCoolTime();
    }
    InitSkillSlots(coolTimes, heroTemplate, false);
    const uint32_t ready[2] = {ready1, ready2};
    for (int i = 0; i < 2; ++i) {
        GPSkillCoolTime* entry = coolTimes->GetEntry(i);
        // Only a cool time of exactly kSkillDelay is put back; other values stay as InitSkillSlots
        // left them.
        if (keepDelay && kept[i] == kSkillDelay) {
            entry->SetCoolTime(kSkillDelay);
        }
        if (setReady) {
            entry->SetReadyTime(ready[i]);
        }
    }
}

void GCGame::InitDeckSkillSlots(const GPDeck* allyDeck, const GPDeck* enemyDeck) {
    const auto init = [this](GPMoveObject* unit) { InitUnitSkillSlots(unit, false, 0, 0, false); };
    ForEachUnit(allyDeck, init);
    ForEachUnit(enemyDeck, init);
}

void GCGame::InitHeroSkillSlots(GPMoveObject* hero, uint32_t startTime) {
    InitUnitSkillSlots(hero, true, startTime, startTime, false);
}

void GCGame::InitHeroSkillSlotsKeepDelay(GPMoveObject* hero, uint32_t readyTime1, uint32_t readyTime2) {
    InitUnitSkillSlots(hero, true, readyTime1, readyTime2, true);
}

void GCGame::SetDeckSkillStartTime(const GPDeck* allyDeck, const GPDeck* enemyDeck, uint32_t time) {
    const auto start = [time](GPMoveObject* unit) {
        for (int i = 0; i < GPSkillCoolTimeSet::kEntryCount; ++i) {
            GPSkillCoolTime* entry = unit->GetSkillCoolTime()->GetEntry(i);
            if (entry->GetSkillID() >= 1) {
                entry->SetReadyTime(time);
            }
        }
    };
    ForEachUnit(allyDeck, start);
    ForEachUnit(enemyDeck, start);
}

void GCGame::DelayUnit(GPMoveObject* unit, uint32_t now, uint32_t delay, GPPacket700* packet, bool report,
                       uint32_t mode) {
    if (unit == nullptr || unit->GetActionState() == GPMoveObject::kDeadState) {
        return;
    }
    for (int i = 0; i < GPSkillCoolTimeSet::kEntryCount; ++i) {
        GPSkillCoolTime* entry = unit->GetSkillCoolTime()->GetEntry(i);
        const uint32_t ready = entry->GetReadyTime();
        // Ready already, or ready in less than 10601 ms.
        if (ready > now && ready - now >= kReadySoonWindow) {
            continue;
        }
        entry->SetReadyTime(now + delay);
        if (report) {
            // These words describe the delay as a whole, so each further slot of a deck-wide delay
            // writes the same values again.
            m_words[63] = delay;
            m_words[64] = delay;
            m_words[1] = mode == 4 ? 4 : mode == 2 ? 2 : 1;
        }
        // Only heroes get a packet entry; other units are delayed without one.
        if (unit->GetType() == 1 && packet != nullptr) {
            packet->AddEntry(unit->GetUID(), entry->GetSkillID(), delay);
        }
    }
}

void GCGame::DelayDeckSkills(uint32_t mode, const GPDeck* allyDeck, const GPDeck* enemyDeck, uint32_t now,
                             GPPacket700* packet) {
    const uint32_t delay = m_fastSkill != 0 ? kFastSkillDelay : kSkillDelay;
    const auto visit = [&](GPMoveObject* unit) { DelayUnit(unit, now, delay, packet, true, mode); };
    ForEachUnit(allyDeck, visit);
    ForEachUnit(enemyDeck, visit);
}

void GCGame::DelayUnitSkills(GPMoveObject* unit, uint32_t now, GPPacket700* packet) {
    DelayUnit(unit, now, kUnitSkillDelay, packet, false, 0);
}

void GCGame::ClearSkillEffectEntries() {
    m_effectCount = 0;
    for (auto& group : m_effects) {
        for (GPPacketDataSkillEffect& entry : group) {
            entry.Reset();
        }
    }
}

void GCGame::ClearSkillSlotRecords() {
    for (auto& row : m_sideSlots) {
        for (SideSlot& slot : row) {
            slot = SideSlot{};
        }
    }
}

bool GCGame::AddSkillEffect(const GPPacketDataSkillEffect* entry, int group) {
    if (entry == nullptr || group < 0 || group >= kSkillEffectGroups || m_effectCount < 0 ||
        m_effectCount >= kSkillEffectsPerGroup) {
        return false;
    }
    // The count is shared by all groups: after a clear, an entry for group 0 and then one for
    // group 1 land at [0][0] and [1][1]. Together the groups hold at most kSkillEffectsPerGroup
    // entries.
    m_effects[group][m_effectCount] = *entry;
    ++m_effectCount;
    return true;
}

const GPPacketDataSkillEffect* GCGame::GetSkillEffectEntry(int group, int index) const {
    if (group < 0 || group >= kSkillEffectGroups || index < 0 || index >= kSkillEffectsPerGroup) {
        return nullptr;
    }
    // The index was checked against the capacity, not m_effectCount, so a place not yet filled is
    // returned too.
    return &m_effects[group][index];
}

// Death animations.

uint32_t GCGame::AddSkillDeadAnimationEnd(int64_t uid, uint64_t value) {
    SkillDeadAnimationEndData entry;
    entry.uid = uid;
    entry.sequence = SizeOf(m_deadAnimations);
    entry.value = value;
    m_deadAnimations[uid] = entry;
    return entry.sequence;
}

bool GCGame::SetSkillDeadAnimationEnded(int64_t uid) {
    const auto it = m_deadAnimations.find(uid);
    if (it == m_deadAnimations.end()) {
        return false;
    }
    it->second.done = 1;
    // True only once no animation is outstanding; ended entries stay in the map until
    // RemoveDeadAnimation or Reset.
    for (const auto& [key, entry] : m_deadAnimations) {
        if (entry.done == 0) {
            return false;
        }
    }
    return true;
}

const GCGame::SkillDeadAnimationEndData* GCGame::FindDeadAnimationBySequence(uint32_t sequence) const {
    for (const auto& [key, entry] : m_deadAnimations) {
        if (entry.sequence == sequence) {
            return &entry;
        }
    }
    return nullptr;
}

bool GCGame::RemoveDeadAnimation(int64_t uid) {
    if (m_deadAnimations.erase(uid) == 0) {
        return false;
    }
    // Renumbers without gaps in uid order, which may differ from the order of adding. If uids 9,
    // 5, 7 were added as 0, 1, 2, removing 7 leaves 5 as 0 and 9 as 1, so a sequence obtained
    // earlier may no longer fit.
    uint32_t sequence = 0;
    for (auto& [key, entry] : m_deadAnimations) {
        entry.sequence = sequence++;
    }
    return true;
}

// Finds the first death, in uid order, whose unit has a revive option and a revive skill still to
// run. A null sequence pointer drops the number, not the answer.
bool GCGame::FindReviveWaitingDeath(uint32_t* sequence) const {
    for (const auto& [uid, entry] : m_deadAnimations) {
        const GPMoveObject* unit = nullptr;
        // The value given to AddSkillDeadAnimationEnd selects the pool to search. Anything but 1
        // or 2 leaves unit null, and the entry is passed over.
        if (entry.value == 1) {
            unit = GCHeroPool::GetInstance().Find(static_cast<uint64_t>(uid), true);
        } else if (entry.value == 2) {
            unit = GCUnitObjectPool::GetInstance().Find(static_cast<uint64_t>(uid), true);
        }
        if (unit == nullptr || unit->HasReviveOption() == 0 || unit->GetTriggerSkillSlot(2) == 0) {
            continue;
        }
        // A unit with a revive percentage set and no revive counted yet is already due to return,
        // so it is not reported.
        const bool revivePending = unit->GetReviveHPPercent() >= 1 && unit->GetReviveCount() == 0;
        if (revivePending || unit->GetAbnormalCount(32) >= 1) {
            continue;
        }
        bool reviveSkill = false;
        // Slots run from 1 here. A skill qualifies only when its trigger is 2 and its very first
        // effect carries the revive code; a later effect with that code does not count.
        for (int slot = 1; slot <= GPMoveObject::kSkillSlotCount && !reviveSkill; ++slot) {
            const GPPacketDataSkillEffect* first = unit->GetSkillEffectEntry(slot, 0);
            reviveSkill = unit->GetSkillSlotTrigger(slot) == 2 && unit->GetSkillEffectCount(slot) >= 1 &&
                          first != nullptr && first->GetCode() == kReviveEffectCode;
        }
        if (reviveSkill) {
            if (sequence != nullptr) {
                *sequence = entry.sequence;
            }
            return true;
        }
    }
    return false;
}

// Side slots and the report.

GCGame::SideSlot* GCGame::GetSideSlot(int row, int slot) {
    if (row < 0 || row >= kSideRows || slot < 0 || slot >= kSideSlots) {
        return nullptr;
    }
    return &m_sideSlots[row][slot];
}

bool GCGame::SetSideSlot(int row, int slot, uint64_t value, uint8_t flag) {
    SideSlot* entry = GetSideSlot(row, slot);
    if (entry == nullptr) {
        return false;
    }
    entry->value = value;
    entry->flag = flag;
    return true;
}

bool GCGame::SetReportWord(int i, uint32_t value) {
    if (i < 0 || i >= kReportWordCount || (i >= kSilentWordFirst && i <= kSilentWordLast)) {
        return false;
    }
    m_words[i] = value;
    return true;
}

bool GCGame::AddReportWord(int i, uint32_t value) {
    return SetReportWord(i, GetReportWord(i) + value);
}

void GCGame::ClearWildCardReport() {
    for (int i = kWildCardWordFirst; i < kReportWordCount; ++i) {
        m_words[i] = 0;
    }
}

void GCGame::AddAction(uint32_t id, const uint32_t values[5]) {
    if (id >= kIgnoredActionFirst && id <= kIgnoredActionLast) {
        return;
    }
    // An entry with id 0 counts as free. When none is left, the action is dropped and the caller
    // is not told.
    for (GPActionEntry& entry : m_actionEntries) {
        if (entry.GetID() == 0) {
            entry.SetID(id);
            for (int k = 0; k < 5; ++k) {
                entry.SetValue(k, values != nullptr ? values[k] : 0);
            }
            return;
        }
    }
}

void GCGame::SampleRecord203(const GPAttackRecord* record) {
    if (record == nullptr) {
        return;
    }
    int32_t& count = m_attackSampleCount;
    if (count < kSampleCount) {
        m_attackSamples[count < 0 ? 0 : count] = *record;
        count = count < 0 ? 1 : count + 1;
        return;
    }
    // Once the places are full, later records displace kept ones ever less often: with five places
    // and a count of 5 the draw is below 10, a chance of one half; at 45 it is below 50, one in
    // ten. The cap keeps the addition from overflowing.
    const int place = GCRandom::Below(count >= INT32_MAX - kSampleCount ? INT32_MAX : count + kSampleCount);
    count = count == INT32_MAX ? count : count + 1;
    if (place < kSampleCount) {
        m_attackSamples[place] = *record;
    }
}

void GCGame::SampleRecord202(const GPDamageLog* record) {
    if (record == nullptr) {
        return;
    }
    int32_t& count = m_damageSampleCount;
    int place = -1;
    if (count < kSampleCount) {
        place = count < 0 ? 0 : count;
        count = place + 1;
    } else {
        place = GCRandom::Below(count >= INT32_MAX - kSampleCount ? INT32_MAX : count + kSampleCount);
        count = count == INT32_MAX ? count : count + 1;
    }
    if (place < kSampleCount) {
        m_damageSamples[place] = *record;
        // Marks the stored copy; the caller's record is not changed.
        m_damageSamples[place].SetStored(1);
    }
}

void GCGame::SampleRecord138(const GPHealLog* record) {
    if (record == nullptr) {
        return;
    }
    int32_t& count = m_healSampleCount;
    if (count < kSampleCount) {
        m_healSamples[count < 0 ? 0 : count] = *record;
        count = count < 0 ? 1 : count + 1;
        return;
    }
    // The place drawn is the count or beyond, so the first five records stay; the draw is made all the same.
    GCRandom::Below(kSampleCount);
    count = count == INT32_MAX ? count : count + 1;
}

void GCGame::AddReportSums(uint32_t value2, uint32_t value3) {
    m_reportSums[1] += value2;
    m_reportSums[2] += value3;
    m_reportFlag = 1;
}

void GCGame::SetReportSum4(uint32_t value) {
    m_reportSums[3] = value;
    m_reportFlag = 1;
}

// Folds one enemy into the battle statistics. Max HPs of 12000 and then 8000 give highest 12000,
// lowest 8000 and sum 20000. A boss enters the general figures as well as the boss figures.
void GCGame::AddEnemyStats(uint32_t maxHP, bool boss, bool group66) {
    // Lowest values start at 10000 with the report, so an enemy above that leaves them there.
    BattleStats s = GetBattleStats();
    s.SetEnemyCount(s.GetEnemyCount() + 1);
    s.SetHighestMaxHP(std::max(s.GetHighestMaxHP(), maxHP));
    s.SetLowestMaxHP(std::min(s.GetLowestMaxHP(), maxHP));
    s.SetMaxHPSum(s.GetMaxHPSum() + maxHP);
    if (boss) {
        s.SetBossCount(s.GetBossCount() + 1);
        s.SetHighestBossMaxHP(std::max(s.GetHighestBossMaxHP(), maxHP));
        s.SetLowestBossMaxHP(std::min(s.GetLowestBossMaxHP(), maxHP));
        s.SetBossMaxHPSum(s.GetBossMaxHPSum() + maxHP);
    }
    if (group66) {
        s.SetGroup66Count(s.GetGroup66Count() + 1);
    }
}
