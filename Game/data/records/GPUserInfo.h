#pragma once

#include <cstdint>

#include "Game/protocol/core/GPDateTime.h"

// The account-level record of one user: level, staminas, fame, deck and skill choices, stage progress,
// tutorial and option bytes, daily counters and the event, shop and raid values the handlers store. It is
// the base part of every user record; the local user's copy is the one the game mostly reads.
//
// Fields marked "kept" below survive Reset (they start at 0 on construction).
class GPUserInfo {
public:
    static constexpr int kFormationCount = 4;
    static constexpr int kSkillPresetCount = 3;
    static constexpr int kSkillSlotCount = 14;
    static constexpr int kStageArraySize = 450;
    static constexpr int kTutorialFlagCount = 100;
    static constexpr int kShopFlagCount = 10;
    static constexpr int kReadableShopFlags = 7;
    static constexpr int kDailyCountCount = 6;
    static constexpr int kQuestValueCount = 8;
    static constexpr int kShopRecordSize = 10;
    static constexpr int kShopByteCount = 20;
    static constexpr int kItemMakingSlotCount = 9;
    static constexpr int kMaxFormationLevel = 40;
    static constexpr int16_t kStaminaOverflowCap = 999;

    GPUserInfo();
    ~GPUserInfo() = default;

    // The defaults (stamina limit 7, tower and arena limits 5, fame limit 100, the rest 0); kept fields
    // keep their values.
    void Reset();

    uint32_t GetUserIndex() const { return m_userIndex; }
    void SetUserIndex(uint32_t value) { m_userIndex = value; }
    int16_t GetLevel() const { return m_level; }
    void SetLevel(int16_t value) { m_level = value; }
    uint32_t GetExp() const { return m_exp; }
    void SetExp(uint32_t value) { m_exp = value; }

    int16_t GetStamina() const { return m_stamina; }
    void SetStamina(int16_t value) { m_stamina = value; }
    // Adds in 16 bits. With allowOverflow the stamina may pass the limit but not 999 (answer 0 when it was
    // cut there, else 1); without, it is lowered to the limit (answer 1).
    int AddStamina(int16_t amount, bool allowOverflow);
    int16_t GetMaxStamina() const { return m_maxStamina; }
    void SetMaxStamina(int16_t value) { m_maxStamina = value; }
    int16_t GetTowerStamina() const { return m_towerStamina; }
    void SetTowerStamina(int16_t value) { m_towerStamina = value; }
    int16_t GetMaxTowerStamina() const { return m_maxTowerStamina; }
    void SetMaxTowerStamina(int16_t value) { m_maxTowerStamina = value; }
    int16_t GetArenaStamina() const { return m_arenaStamina; }
    void SetArenaStamina(int16_t value) { m_arenaStamina = value; }

    int16_t GetFame() const { return m_fame; }
    // A negative value is stored as 0.
    void SetFame(int16_t value) { m_fame = value < 0 ? int16_t{0} : value; }
    int16_t GetFameLimit() const { return m_fameLimit; }
    void SetFameLimit(int16_t value) { m_fameLimit = value; }

    uint32_t GetUserValue1() const { return m_userValue1; }
    void SetUserValue1(uint32_t value) { m_userValue1 = value; }

    uint8_t GetSkillPresetIndex() const { return m_skillPreset; }
    void SetSkillPresetIndex(uint8_t value) { m_skillPreset = value; }
    uint8_t GetCurrentDeckIndex() const { return m_currentDeck; }
    void SetCurrentDeckIndex(uint8_t value) { m_currentDeck = value; }
    uint8_t GetBattleDeckIndex() const { return m_battleDeck; }
    void SetBattleDeckIndex(uint8_t value) { m_battleDeck = value; }

    // Formation 0..3; 0 for any other index.
    int16_t GetFormationLevel(int index) const;
    // Stores only for formation 0..3 and level 1..40: 1, else 0.
    int SetFormationLevel(int index, int16_t level);

    // Preset 0..2, slot 0..13; outside, 0 and nothing stored.
    uint32_t GetPlayerSkill(int preset, int slot) const;
    int SetPlayerSkill(int preset, int slot, uint32_t skillID);

    uint8_t GetAutoBattle() const { return m_autoBattle; }
    void SetAutoBattle(uint8_t value) { m_autoBattle = value; }
    // 1 normal, 2 double, any other value four times.
    uint8_t GetBattleSpeed() const { return m_battleSpeed; }
    void SetBattleSpeed(uint8_t value) { m_battleSpeed = value; }

    // Order flag: 0 ascending, 1 descending; mode 1..7.
    uint8_t GetHeroSortOrder() const { return m_heroSortOrder; }
    uint32_t GetHeroSortMode() const { return m_heroSortMode; }
    void SetHeroSort(uint8_t orderFlag, uint32_t mode) {
        m_heroSortOrder = orderFlag;
        m_heroSortMode = mode;
    }

    uint8_t IsStaminaCharging() const { return m_staminaCharging; }
    void SetStaminaCharging(uint8_t value) { m_staminaCharging = value; }
    uint8_t IsTowerStaminaCharging() const { return m_towerStaminaCharging; }
    void SetTowerStaminaCharging(uint8_t value) { m_towerStaminaCharging = value; }
    uint8_t IsArenaStaminaCharging() const { return m_arenaStaminaCharging; }
    void SetArenaStaminaCharging(uint8_t value) { m_arenaStaminaCharging = value; }

    // Game clock (ms) at which the next point arrives.
    uint64_t GetStaminaChargeTime() const { return m_staminaChargeTime; }
    void SetStaminaChargeTime(uint64_t value) { m_staminaChargeTime = value; }
    uint64_t GetTowerStaminaChargeTime() const { return m_towerStaminaChargeTime; }
    void SetTowerStaminaChargeTime(uint64_t value) { m_towerStaminaChargeTime = value; }
    uint64_t GetArenaStaminaChargeTime() const { return m_arenaStaminaChargeTime; }
    void SetArenaStaminaChargeTime(uint64_t value) { m_arenaStaminaChargeTime = value; }

    // Read by the battle setup; no answer of the server carries it, so it keeps its default.
    uint32_t GetModeBuffPercent() const { return m_modeBuffPercent; }

    uint32_t GetLastStageID() const { return m_lastStageID; }
    void SetLastStageID(uint32_t value) { m_lastStageID = value; }

    // Clear counts and stars per stage sequence (450 each), handed to the stage progress by reference.
    uint8_t* GetStageClearCounts() { return m_stageClearCounts; }
    const uint8_t* GetStageClearCounts() const { return m_stageClearCounts; }
    uint8_t* GetStageStars() { return m_stageStars; }
    const uint8_t* GetStageStars() const { return m_stageStars; }

    // 100 tutorial-progress bytes; 0 = step not done.
    uint8_t* GetTutorialFlags() { return m_tutorialFlags; }
    const uint8_t* GetTutorialFlags() const { return m_tutorialFlags; }
    // Byte 0..99; 1 (done) for any other index.
    uint8_t GetTutorialFlag(int index) const;
    // Stores only for 0..99: 1, else 0.
    int SetTutorialFlag(int index, uint8_t value);
    // Copies 100 bytes; null copies nothing.
    void SetTutorialFlags(const uint8_t* bytes);

    // Day-dungeon entries: byte i non-zero when entry i needs no payment. They are the wild-card bytes
    // below, so only indexes 0..kWildCardByteCount-1 exist.
    uint8_t* GetDayDungeonFlags() { return m_wildCardBytes; }
    const uint8_t* GetDayDungeonFlags() const { return GetWildCardBytes(); }
    // Whether entry `index` needs no payment: its byte (an index past the bytes, from a stage id of another
    // shape or an edited setting, has none), or byte 0, which frees every entry.
    bool IsDayDungeonEntryFree(int index) const {
        const uint8_t* flags = GetDayDungeonFlags();
        return flags[0] != 0 || (index >= 0 && index < kWildCardByteCount && flags[index] != 0);
    }

    uint32_t GetInviteCount() const { return m_inviteCount; }
    void SetInviteCount(uint32_t value) { m_inviteCount = value; }

    uint8_t GetOptionFlags() const { return m_optionFlags; }
    void SetOptionFlags(uint8_t value) { m_optionFlags = value; }
    // True when any bit of the mask is set.
    bool HasOptionFlag(uint8_t mask) const { return (m_optionFlags & mask) != 0; }
    void SetOptionFlag(uint8_t mask) { m_optionFlags = static_cast<uint8_t>(m_optionFlags | mask); }
    void ClearOptionFlag(uint8_t mask) { m_optionFlags = static_cast<uint8_t>(m_optionFlags & ~mask); }

    uint32_t GetGuildIndex() const { return m_guildIndex; }
    void SetGuildIndex(uint32_t value) { m_guildIndex = value; }
    int16_t GetUserValue3() const { return m_userValue3; }
    void SetUserValue3(int16_t value) { m_userValue3 = value; }
    // The limitless tower's try count, which the login answer and the tower answers 311 and 341 carry as the
    // tower floor: both names are its accessors.
    uint32_t GetTowerTryCount() const { return m_towerTryCount; }
    void SetTowerTryCount(uint32_t value) { m_towerTryCount = value; }
    uint32_t GetTowerFloor() const;
    void SetTowerFloor(uint32_t value);
    uint32_t GetSiegePoints() const { return m_siegePoints; }
    void SetSiegePoints(uint32_t value) { m_siegePoints = value; }
    uint32_t GetEventValue1() const { return m_eventValue1; }
    void SetEventValue1(uint32_t value) { m_eventValue1 = value; }
    uint32_t GetEventValue2() const { return m_eventValue2; }
    void SetEventValue2(uint32_t value) { m_eventValue2 = value; }
    // The mimic's next charge, in whole seconds on the game manager's clock.
    uint32_t GetMimicChargeTime() const { return m_mimicChargeTime; }
    uint32_t GetMimicChargeEndTime() const { return m_mimicChargeTime; }
    void SetMimicChargeTime(uint32_t value) { m_mimicChargeTime = value; }
    uint32_t GetMimicCount() const { return m_mimicCount; }
    void SetMimicCount(uint32_t value) { m_mimicCount = value; }
    uint32_t GetPlayMode() const { return m_playMode; }
    void SetPlayMode(uint32_t value) { m_playMode = value; }
    uint32_t GetAttendanceKind() const { return m_attendanceKind; }
    void SetAttendanceKind(uint32_t value) { m_attendanceKind = value; }
    uint32_t GetAttendanceValue() const { return m_attendanceValue; }
    void SetAttendanceValue(uint32_t value) { m_attendanceValue = value; }
    // Seconds and stars 1..3 of the last stage clear.
    uint32_t GetClearTime() const { return m_clearTime; }
    void SetClearTime(uint32_t value) { m_clearTime = value; }
    uint8_t GetClearStars() const { return m_clearStars; }
    void SetClearStars(uint8_t value) { m_clearStars = value; }
    uint8_t GetVipGrade() const { return m_vipGrade; }
    void SetVipGrade(uint8_t value) { m_vipGrade = value; }

    // Flags 0..6 are readable; 0 for any other index.
    uint8_t GetShopFlag(int index) const;
    // Copies 10 bytes; null copies nothing.
    void SetShopFlags(const uint8_t* bytes);

    // Counter 0..5; outside, 0 and nothing stored.
    int32_t GetDailyCount(int index) const;
    void SetDailyCount(int index, int32_t value);
    // Zeroes counters 0..5.
    void ClearDailyCounts();
    // Zeroes counters 1..5; counter 0 keeps its value.
    void ResetDailyCounts();

    uint8_t GetPeltaVipType() const { return m_peltaVipType; }
    void SetPeltaVipType(uint8_t value) { m_peltaVipType = value; }
    uint8_t GetUserByte() const { return m_userByte; }
    void SetUserByte(uint8_t value) { m_userByte = value; }
    // The event value the login and shop answers store with the two package dates.
    uint32_t GetUserValue4() const { return m_userValue4; }
    void SetUserValue4(uint32_t value) { m_userValue4 = value; }
    void SetEventValueB(uint32_t value) { SetUserValue4(value); }

    // Eight 16-bit values given as two 64-bit halves, four values each, lowest 16 bits first.
    void SetQuestValuesA(uint64_t first, uint64_t second);
    void SetQuestValuesB(uint64_t first, uint64_t second);
    void GetQuestValuesB(uint64_t& first, uint64_t& second) const;

    // 10 bytes; null copies nothing.
    const uint8_t* GetShopRecord() const { return m_shopRecord; }
    void SetShopRecord(const uint8_t* bytes);

    uint8_t GetExtraItemSlotCount() const { return m_extraItemSlots; }
    void SetExtraItemSlotCount(uint8_t value) { m_extraItemSlots = value; }
    uint8_t GetExtraHeroSlotCount() const { return m_extraHeroSlots; }
    void SetExtraHeroSlotCount(uint8_t value) { m_extraHeroSlots = value; }

    // 20 bytes; null copies nothing.
    const uint8_t* GetShopBytes() const { return m_shopBytes; }
    void SetShopBytes(const uint8_t* bytes);

    // Read by the battle setup like the mode buff, and like it carried by no answer.
    uint32_t GetBuffSkillID() const { return m_buffSkillID; }
    uint32_t GetBuffSkillValue() const { return m_buffSkillValue; }

    // End (seconds) of the raid item production, its nine slot bytes and its value.
    uint32_t GetItemMakingEndTime() const { return m_itemMakingEndTime; }
    void SetItemMakingEndTime(uint32_t value) { m_itemMakingEndTime = value; }
    const uint8_t* GetItemMakingSlots() const { return m_itemMakingSlots; }
    // 9 bytes; null copies nothing.
    void SetItemMakingSlots(const uint8_t* bytes);
    uint32_t GetItemMakingValue() const { return m_itemMakingValue; }
    void SetItemMakingValue(uint32_t value) { m_itemMakingValue = value; }
    // Shared screens: the user counter the special shop kind 63 tests (1 or more opens its notice); no
    // answer sets it yet.
    uint32_t GetShopCounter() const { return m_shopCounter; }
    void SetShopCounter(uint32_t value) { m_shopCounter = value; }

    // Event box as the box screens read it: the box the answers give (0 none) is the event box count, and
    // the server time (seconds) from which it may be opened is the event box's charge time.
    uint32_t GetEventBoxId() const { return m_mimicCount; }
    void SetEventBoxId(uint32_t id) { m_mimicCount = id; }
    uint32_t GetEventBoxTime() const { return GetMimicChargeTime(); }
    void SetEventBoxTime(uint32_t time) { SetMimicChargeTime(time); }
    // The lucky-box value the hero choice tests is the count of lucky boxes left: one box left lets the
    // chosen hero count.
    uint32_t GetLuckyBoxState() const { return m_eventValue2; }

    // The wild-card bytes, also the week-dungeon levels: one entry byte per week-dungeon level (the login
    // answer, the week dungeon's start and result); index 0..4. Null copies nothing.
    static constexpr int kWildCardByteCount = 5;
    void SetWildCardBytes(const uint8_t* bytes);
    uint8_t* GetWildCardBytes() { return m_wildCardBytes; }
    const uint8_t* GetWildCardBytes() const { return m_wildCardBytes; }
    void SetWeekDungeonLevels(const uint8_t* bytes) { SetWildCardBytes(bytes); }
    const uint8_t* GetWeekDungeonLevels() const { return GetWildCardBytes(); }
    uint8_t m_wildCardBytes[kWildCardByteCount] = {};

    // Package quests: the end date of the player's package is the second date record the package answers
    // store (quest values B, read as a date record); the quest list shows its month and day.
    GPDateTime GetPackageEndDate() const;

    // The player's account kind (1..3). No answer fills it yet, so it starts (and resets) as the first kind,
    // under which the special quests of every account show.
    int32_t GetAccountKind() const { return m_accountKind; }
    void SetAccountKind(int32_t kind) { m_accountKind = kind; }
    int32_t m_accountKind = 1;

private:
    uint32_t m_userIndex = 0;
    int16_t m_level = 0;
    uint32_t m_exp = 0;
    int16_t m_stamina = 0;
    int16_t m_maxStamina = 0;
    int16_t m_towerStamina = 0;
    int16_t m_maxTowerStamina = 0;
    int16_t m_arenaStamina = 0;
    int16_t m_maxArenaStamina = 0;
    int16_t m_fame = 0;
    int16_t m_fameLimit = 0;
    uint32_t m_userValue1 = 0;
    uint8_t m_skillPreset = 0;
    uint8_t m_currentDeck = 0;
    uint8_t m_battleDeck = 0;
    int16_t m_formationLevels[kFormationCount] = {};
    uint32_t m_playerSkills[kSkillPresetCount][kSkillSlotCount] = {};
    uint8_t m_autoBattle = 0;
    uint8_t m_battleSpeed = 0;
    uint8_t m_heroSortOrder = 0;
    uint32_t m_heroSortMode = 0;
    uint8_t m_staminaCharging = 0;
    uint8_t m_towerStaminaCharging = 0; // kept
    uint8_t m_arenaStaminaCharging = 0; // kept
    uint16_t m_spare1 = 0;
    uint64_t m_staminaChargeTime = 0;
    uint64_t m_towerStaminaChargeTime = 0;
    uint64_t m_arenaStaminaChargeTime = 0;
    uint8_t m_spare2 = 0;
    uint32_t m_modeBuffPercent = 0;
    uint32_t m_lastStageID = 0;
    uint8_t m_stageClearCounts[kStageArraySize] = {};
    uint8_t m_stageStars[kStageArraySize] = {};
    uint8_t m_tutorialFlags[kTutorialFlagCount] = {};
    uint32_t m_inviteCount = 0;
    uint8_t m_optionFlags = 0;
    uint32_t m_guildIndex = 0;
    uint64_t m_spare3 = 0;
    int16_t m_userValue3 = 0;
    uint32_t m_siegePoints = 0;
    uint32_t m_towerTryCount = 0;
    uint32_t m_eventValue1 = 0;
    uint32_t m_eventValue2 = 0;
    uint32_t m_mimicChargeTime = 0;
    uint32_t m_mimicCount = 0;
    uint32_t m_playMode = 0;
    uint32_t m_attendanceKind = 0;
    uint32_t m_attendanceValue = 0;
    uint32_t m_clearTime = 0;
    uint8_t m_clearStars = 0;
    uint8_t m_vipGrade = 0;
    uint8_t m_shopFlags[kShopFlagCount] = {};
    int32_t m_dailyCounts[kDailyCountCount] = {};
    uint8_t m_peltaVipType = 0;
    uint8_t m_userByte = 0;
    uint32_t m_userValue4 = 0;                      // kept
    uint16_t m_questValuesA[kQuestValueCount] = {}; // kept
    uint16_t m_questValuesB[kQuestValueCount] = {};
    uint8_t m_shopRecord[kShopRecordSize] = {}; // kept
    uint8_t m_extraItemSlots = 0;
    uint8_t m_extraHeroSlots = 0;
    uint8_t m_shopBytes[kShopByteCount] = {};
    uint32_t m_buffSkillID = 0;
    uint32_t m_buffSkillValue = 0;
    uint32_t m_itemMakingEndTime = 0;
    uint8_t m_itemMakingSlots[kItemMakingSlotCount] = {}; // kept
    uint32_t m_itemMakingValue = 0;                       // kept
    uint32_t m_shopCounter = 0;
};
