/*
 * Gives read access to the state the client receives on entering the game; the class has no
 * setters. Fields are looked up by name in three ways: single numbers through the Read calls,
 * numbered values through ReadValue, and raw byte areas through AreaOf, which the caller must
 * decode. Small fields are widened to 32 bits, and the signedness of the return type follows that
 * of the field. The player skills are a two-dimensional table stored flat, so their getter checks
 * and combines two indices itself.
 */
#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPLoginPacket.h"

// Account state at entering the game: the local user record, stage progress, settings, player skills,
// tutorial flags, timers and the inventory limits.
class GPPacket81 : public GPLoginPacket<81> {
public:
    // These two sizes shape the flat skill table, 3 * 14 = 42 ids. Changing kSkillSlots moves the
    // ids of presets 1 and 2.
    static constexpr int kSkillPresets = 3;
    static constexpr int kSkillSlots = 14;

    uint32_t GetUserIndex() const { return ReadU32("UserIndex"); }
    uint64_t GetAccountValue() const { return ReadU64("AccountValue"); }
    uint32_t GetUserValue() const { return ReadU32("UserValue"); }
    // Sign-extended from 16 bits: 0xFFFF comes back as -1, not 65535. The same holds for the other
    // ReadI16 getters below, such as the stamina values and fame.
    int32_t GetLevel() const { return ReadI16("Level"); }
    uint32_t GetExp() const { return ReadU32("Exp"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    // Needs 64 bits, unlike ruby; storing it in a uint32_t would lose everything above 4294967295.
    uint64_t GetGold() const { return ReadU64("Gold"); }
    int32_t GetStamina() const { return ReadI16("Stamina"); }
    int32_t GetStaminaChargeSeconds() const { return ReadI16("StaminaChargeSeconds"); }
    int32_t GetTowerStamina() const { return ReadI16("TowerStamina"); }
    int32_t GetTowerStaminaChargeSeconds() const { return ReadI16("TowerStaminaChargeSeconds"); }
    int32_t GetArenaStamina() const { return ReadI16("ArenaStamina"); }
    int32_t GetArenaStaminaChargeSeconds() const { return ReadI16("ArenaStaminaChargeSeconds"); }
    int32_t GetFame() const { return ReadI16("Fame"); }
    uint64_t GetUnusedValue() const { return ReadU64("UnusedValue"); }
    uint32_t GetLastStageID() const { return ReadU32("LastStageID"); }
    // The span counts bytes, not stages, and does not own them, so copy what must outlive the
    // packet.
    std::span<const uint8_t> GetStageProgress1() const { return AreaOf("StageProgress1"); }
    std::span<const uint8_t> GetStageProgress2() const { return AreaOf("StageProgress2"); }
    // Stored by the local user only when below 19001.
    uint32_t GetTowerStageID() const { return ReadU32("TowerStageID"); }
    uint32_t GetUserValue1() const { return ReadU32("UserValue1"); }
    uint32_t GetSkillPresetIndex() const { return ReadU8("SkillPresetIndex"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    // One byte on the wire, widened without a sign, so the result lies in 0..255 and is not
    // reduced to 0 or 1.
    uint32_t GetAutoBattle() const { return ReadU8("AutoBattle"); }
    uint32_t GetBattleSpeed() const { return ReadU8("BattleSpeed"); }
    uint32_t GetHeroSortOrder() const { return ReadU8("HeroSortOrder"); }
    uint32_t GetHeroSortMode() const { return ReadU8("HeroSortMode"); }
    uint32_t GetItemSortOrder() const { return ReadU8("ItemSortOrder"); }
    uint32_t GetByte981() const { return ReadU8("Byte981"); }
    // One byte per collection entry 0..499: bits 0 and 1 are its two marks.
    std::span<const uint8_t> GetCollectionMarks() const { return AreaOf("CollectionMarks"); }
    uint32_t GetByte1482() const { return ReadU8("Byte1482"); }
    std::span<const uint8_t> GetTutorialFlags() const { return AreaOf("TutorialFlags"); }
    uint32_t GetInviteCount() const { return ReadU32("InviteCount"); }
    int32_t GetGameManagerValue() const { return ReadI16("GameManagerValue"); }
    // Read as a signed byte: with bit 7 set, 0x80 becomes -128 and bits 8 to 31 are set too. Test
    // single bits, or mask with 0xFF before comparing the whole value.
    int32_t GetOptionFlags() const { return ReadI8("OptionFlags"); }
    uint32_t GetGuildIndex() const { return ReadU32("GuildIndex"); }
    uint32_t GetClientFlag() const { return ReadU8("ClientFlag"); }
    // Signed 16-bit, while UserValue, UserValue1 and UserValue4 are unsigned 32-bit; the four are
    // separate fields.
    int32_t GetUserValue3() const { return ReadI16("UserValue3"); }
    std::span<const uint8_t> GetWildCardBytes() const { return AreaOf("WildCardBytes"); }
    uint32_t GetEventSeconds() const { return ReadU32("EventSeconds"); }
    uint32_t GetEventValue2() const { return ReadU32("EventValue2"); }
    uint32_t GetAttendanceKind() const { return ReadU32("AttendanceKind"); }
    uint32_t GetAttendanceValue() const { return ReadU32("AttendanceValue"); }
    // Currency values 0..4 of the inventory; 0 outside.
    uint32_t GetCurrency(int i) const { return ReadValue<GPFieldType::U32>("Currencies", i); }
    uint32_t GetTimerSeconds1() const { return ReadU32("TimerSeconds1"); }
    uint32_t GetTimerSeconds2() const { return ReadU32("TimerSeconds2"); }
    // Skill id of preset 0..2, slot 0..13; 0 outside.
    uint32_t GetPlayerSkill(int preset, int slot) const {
        // Both indices are checked separately because the flat index alone would accept a wrong
        // pair: preset 0 with slot 14 gives 14, which is slot 0 of preset 1.
        if (preset < 0 || preset >= kSkillPresets || slot < 0 || slot >= kSkillSlots) {
            return 0;
        }
        // Slots of one preset lie side by side: preset 1, slot 3 is entry 1 * 14 + 3 = 17, and
        // preset 2, slot 13 is entry 41, the last.
        return ReadValue<GPFieldType::U32>("PlayerSkills", preset * kSkillSlots + slot);
    }
    // The 10-byte record {u64, u16} kept by the client manager.
    std::span<const uint8_t> GetClientRecord() const { return AreaOf("ClientRecord"); }
    // Setting flags 0..6 (the client reads the first six); 0 outside.
    uint32_t GetSettingFlag(int i) const { return ReadValue<GPFieldType::U8>("SettingFlags", i); }
    // Unsigned here, whereas packet 3546 returns its PeltaVipType signed; the two agree only for
    // 0..127.
    uint32_t GetPeltaVipType() const { return ReadU8("PeltaVipType"); }
    uint32_t GetCurrencyAmount3() const { return ReadU32("CurrencyAmount3"); }
    uint32_t GetVipGrade() const { return ReadU8("VipGrade"); }
    uint32_t GetUserByte() const { return ReadU8("UserByte"); }
    // Daily counters 0..5; 0 outside.
    uint32_t GetDailyCount(int i) const { return ReadValue<GPFieldType::U32>("DailyCounts", i); }
    uint32_t GetTimerSeconds3() const { return ReadU32("TimerSeconds3"); }
    uint32_t GetTimerSeconds4() const { return ReadU32("TimerSeconds4"); }
    uint32_t GetTimerSeconds5() const { return ReadU32("TimerSeconds5"); }
    // User flags 0..4; 0 outside.
    uint32_t GetUserFlag(int i) const { return ReadValue<GPFieldType::U8>("UserFlags", i); }
    uint64_t GetInventoryValue() const { return ReadU64("InventoryValue"); }
    // While nonzero, the enter-game-server answer does not ask for the balance.
    uint32_t GetBalanceCheckValue() const { return ReadU32("BalanceCheckValue"); }
    uint32_t GetUserValue4() const { return ReadU32("UserValue4"); }
    // The index goes straight to ReadValue, which gives 0 outside the field, so a 0 may mean
    // either a stored zero or a wrong index. A and B are separate arrays of 16-bit values.
    uint32_t GetQuestValueA(int i) const { return ReadValue<GPFieldType::U16>("QuestValuesA", i); }
    uint32_t GetQuestValueB(int i) const { return ReadValue<GPFieldType::U16>("QuestValuesB", i); }
    std::span<const uint8_t> GetShopRecord() const { return AreaOf("ShopRecord"); }
    // Held in one byte, so at most 255 extra slots can be reported; the hero count below has the
    // same limit.
    uint32_t GetExtraItemSlotCount() const { return ReadU8("ExtraItemSlotCount"); }
    uint32_t GetExtraHeroSlotCount() const { return ReadU8("ExtraHeroSlotCount"); }
    std::span<const uint8_t> GetShopBytes() const { return AreaOf("ShopBytes"); }
    uint32_t GetSiegePoints() const { return ReadU32("SiegePoints"); }
    uint32_t GetTowerFloor() const { return ReadU32("TowerFloor"); }
    uint32_t GetMimicChargeSeconds() const { return ReadU32("MimicChargeSeconds"); }
    uint32_t GetMimicCount() const { return ReadU32("MimicCount"); }
    uint32_t GetItemMakingEndTime() const { return ReadU32("ItemMakingEndTime"); }
    // Indexing this span yields single bytes and not slots; the caller has to apply the slot
    // layout.
    std::span<const uint8_t> GetItemMakingSlots() const { return AreaOf("ItemMakingSlots"); }
    uint32_t GetItemMakingValue() const { return ReadU32("ItemMakingValue"); }
};
