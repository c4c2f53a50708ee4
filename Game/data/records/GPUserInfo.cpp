/*
 * Stores one user's account values and guards the array fields: indexed access is range-checked,
 * and block setters copy a fixed number of bytes or ignore null. Reset gives most fields their
 * defaults in place and leaves the others alone. Two sets of eight 16-bit quest values arrive
 * packed in pairs of 64-bit words, and the second set can also be read back packed or as a date.
 */
#include "Game/data/records/GPUserInfo.h"

#include <cstring>

#include "Game/protocol/core/GPWire.h"

namespace {

bool InRange(int index, int count) {
    return index >= 0 && index < count;
}

// Value 0 sits in the lowest 16 bits of its word: a first word of 0x0004000300020001 gives 1, 2,
// 3, 4 in values 0 to 3, and the second word fills 4 to 7. The target must have room for eight
// values.
void UnpackQuestValues(uint16_t* values, uint64_t first, uint64_t second) {
    for (int i = 0; i < 4; ++i) {
        values[i] = static_cast<uint16_t>(first >> (16 * i));
        values[4 + i] = static_cast<uint16_t>(second >> (16 * i));
    }
}

} // namespace

GPUserInfo::GPUserInfo() {
    // Needed for the non-zero defaults: the member initializers leave the stamina and fame limits
    // at 0.
    Reset();
}

// A field not listed here keeps its value, so a new member that must start over with the record
// has to be added to this list.
void GPUserInfo::Reset() {
    m_userIndex = 0;
    m_accountKind = 1;
    m_shopCounter = 0;
    m_level = 0;
    m_exp = 0;
    m_stamina = 0;
    m_maxStamina = 7;
    m_towerStamina = 0;
    m_maxTowerStamina = 5;
    m_arenaStamina = 0;
    m_maxArenaStamina = 5;
    m_fame = 0;
    m_fameLimit = 100;
    m_userValue1 = 0;
    m_skillPreset = 0;
    m_currentDeck = 0;
    m_battleDeck = 0;
    std::memset(m_formationLevels, 0, sizeof(m_formationLevels));
    std::memset(m_playerSkills, 0, sizeof(m_playerSkills));
    m_autoBattle = 0;
    m_battleSpeed = 0;
    m_heroSortOrder = 0;
    m_heroSortMode = 0;
    m_staminaCharging = 0;
    m_spare1 = 0;
    m_staminaChargeTime = 0;
    m_towerStaminaChargeTime = 0;
    m_arenaStaminaChargeTime = 0;
    m_spare2 = 0;
    m_modeBuffPercent = 0;
    m_lastStageID = 0;
    // Cleared in place, so pointers already handed out for the clear counts and stars stay valid
    // and read zeros afterwards.
    std::memset(m_stageClearCounts, 0, sizeof(m_stageClearCounts));
    std::memset(m_stageStars, 0, sizeof(m_stageStars));
    std::memset(m_tutorialFlags, 0, sizeof(m_tutorialFlags));
    m_inviteCount = 0;
    m_optionFlags = 0;
    m_guildIndex = 0;
    m_spare3 = 0;
    m_userValue3 = 0;
    m_siegePoints = 0;
    m_towerTryCount = 0;
    m_eventValue1 = 0;
    m_eventValue2 = 0;
    m_mimicChargeTime = 0;
    m_mimicCount = 0;
    m_playMode = 0;
    m_attendanceKind = 0;
    m_attendanceValue = 0;
    m_clearTime = 0;
    m_clearStars = 0;
    m_vipGrade = 0;
    std::memset(m_shopFlags, 0, sizeof(m_shopFlags));
    std::memset(m_dailyCounts, 0, sizeof(m_dailyCounts));
    m_peltaVipType = 0;
    m_userByte = 0;
    m_extraItemSlots = 0;
    m_extraHeroSlots = 0;
    std::memset(m_wildCardBytes, 0, sizeof(m_wildCardBytes));
    std::memset(m_shopBytes, 0, sizeof(m_shopBytes));
    m_buffSkillID = 0;
    m_buffSkillValue = 0;
    m_itemMakingEndTime = 0;
}

int GPUserInfo::AddStamina(int16_t amount, bool allowOverflow) {
    m_stamina = static_cast<int16_t>(m_stamina + amount);
    if (allowOverflow) {
        // Only a sum above 999 counts as cut: 990 plus 9 stays 999 and answers 1, while 990 plus
        // 20 is lowered to 999 and answers 0.
        if (m_stamina >= kStaminaOverflowCap + 1) {
            m_stamina = kStaminaOverflowCap;
            return 0;
        }
        return 1;
    }
    // This also lowers a stamina that was above the limit before the call: with limit 7, 12 plus 1
    // ends at 7.
    if (m_stamina > m_maxStamina) {
        m_stamina = m_maxStamina;
    }
    return 1;
}

int16_t GPUserInfo::GetFormationLevel(int index) const {
    return InRange(index, kFormationCount) ? m_formationLevels[index] : int16_t{0};
}

int GPUserInfo::SetFormationLevel(int index, int16_t level) {
    // Level 0 cannot be stored, so a 0 from GetFormationLevel means the formation was not set
    // since the last Reset, or the index is out of range.
    if (!InRange(index, kFormationCount) || level < 1 || level > kMaxFormationLevel) {
        return 0;
    }
    m_formationLevels[index] = level;
    return 1;
}

uint32_t GPUserInfo::GetPlayerSkill(int preset, int slot) const {
    if (!InRange(preset, kSkillPresetCount) || !InRange(slot, kSkillSlotCount)) {
        return 0;
    }
    return m_playerSkills[preset][slot];
}

int GPUserInfo::SetPlayerSkill(int preset, int slot, uint32_t skillID) {
    if (!InRange(preset, kSkillPresetCount) || !InRange(slot, kSkillSlotCount)) {
        return 0;
    }
    m_playerSkills[preset][slot] = skillID;
    return 1;
}

uint8_t GPUserInfo::GetTutorialFlag(int index) const {
    // Steps the record cannot hold count as done, so no tutorial waits on them.
    return InRange(index, kTutorialFlagCount) ? m_tutorialFlags[index] : uint8_t{1};
}

int GPUserInfo::SetTutorialFlag(int index, uint8_t value) {
    if (!InRange(index, kTutorialFlagCount)) {
        return 0;
    }
    m_tutorialFlags[index] = value;
    return 1;
}

void GPUserInfo::SetTutorialFlags(const uint8_t* bytes) {
    // The size comes from the member array, so the caller's buffer must hold at least 100 bytes.
    // The bytes are copied and the buffer may go away afterwards.
    if (bytes != nullptr) {
        std::memcpy(m_tutorialFlags, bytes, sizeof(m_tutorialFlags));
    }
}

uint8_t GPUserInfo::GetShopFlag(int index) const {
    // SetShopFlags stores ten bytes, but this getter reaches only the first seven; indexes 7 to 9
    // answer 0 whatever is stored.
    return InRange(index, kReadableShopFlags) ? m_shopFlags[index] : uint8_t{0};
}

void GPUserInfo::SetShopFlags(const uint8_t* bytes) {
    if (bytes != nullptr) {
        std::memcpy(m_shopFlags, bytes, sizeof(m_shopFlags));
    }
}

uint32_t GPUserInfo::GetTowerFloor() const {
    return m_towerTryCount;
}

void GPUserInfo::SetTowerFloor(uint32_t value) {
    m_towerTryCount = value;
}

int32_t GPUserInfo::GetDailyCount(int index) const {
    return InRange(index, kDailyCountCount) ? m_dailyCounts[index] : 0;
}

void GPUserInfo::SetDailyCount(int index, int32_t value) {
    if (InRange(index, kDailyCountCount)) {
        m_dailyCounts[index] = value;
    }
}

void GPUserInfo::ClearDailyCounts() {
    std::memset(m_dailyCounts, 0, sizeof(m_dailyCounts));
}

void GPUserInfo::ResetDailyCounts() {
    // Starts at 1 to spare counter 0, which ClearDailyCounts does zero.
    for (int i = 1; i < kDailyCountCount; ++i) {
        m_dailyCounts[i] = 0;
    }
}

void GPUserInfo::SetQuestValuesA(uint64_t first, uint64_t second) {
    UnpackQuestValues(m_questValuesA, first, second);
}

void GPUserInfo::SetQuestValuesB(uint64_t first, uint64_t second) {
    UnpackQuestValues(m_questValuesB, first, second);
}

void GPUserInfo::GetQuestValuesB(uint64_t& first, uint64_t& second) const {
    first = 0;
    second = 0;
    for (int i = 0; i < 4; ++i) {
        // The inverse of UnpackQuestValues. Widening to 64 bits before the shift is required,
        // because a 16-bit value would otherwise be shifted as int, too narrow for shifts of 32
        // and 48.
        first |= static_cast<uint64_t>(m_questValuesB[i]) << (16 * i);
        second |= static_cast<uint64_t>(m_questValuesB[4 + i]) << (16 * i);
    }
}

GPDateTime GPUserInfo::GetPackageEndDate() const {
    GPDateTime date;
    for (int i = 0; i < kQuestValueCount; ++i) {
        // Value i goes to byte offset 2 * i, so the eight values fill bytes 0 to 15 of the date.
        // The result is a separate copy; later changes to the quest values do not reach it.
        GPWire::StoreU16(date.GetBytes() + 2 * i, m_questValuesB[i]);
    }
    return date;
}

void GPUserInfo::SetShopRecord(const uint8_t* bytes) {
    if (bytes != nullptr) {
        std::memcpy(m_shopRecord, bytes, sizeof(m_shopRecord));
    }
}

void GPUserInfo::SetShopBytes(const uint8_t* bytes) {
    if (bytes != nullptr) {
        std::memcpy(m_shopBytes, bytes, sizeof(m_shopBytes));
    }
}

void GPUserInfo::SetItemMakingSlots(const uint8_t* bytes) {
    if (bytes != nullptr) {
        // Reads nine bytes from the caller. Reset does not clear these slots, so they last until
        // the next non-null call.
        std::memcpy(m_itemMakingSlots, bytes, sizeof(m_itemMakingSlots));
    }
}
