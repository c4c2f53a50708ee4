/*
 * Describes each packet layout as a constant table of named fields and ties the tables to their
 * packet ids in kGPBattlePacketFields. A lookup goes in two steps: GPFindFieldSet picks the table
 * by id, then GPFindField picks the field by name. The names are therefore keys, and renaming one
 * breaks any record that asks for the old name. A new packet needs both a table and a row in the
 * set at the end. The arrays are inline constexpr, so several source files can include them and
 * the spans in the set stay valid for the whole run.
 */
#pragma once

#include "Game/protocol/core/GPPacketField.h"

// Packet schema: the fields of the battle, deck, hero and item packets (ids 300..882). Offsets count from the
// start of the packet, header included; header-only packets have no entry.
namespace GPBattleFields {
using namespace GPFields;
using GPFieldFlag::ResendFlag;

// Fields follow each other without padding, so an offset is the previous offset plus the previous
// width: Level at 27 takes two bytes and Exp starts at 29. Item and Hero keep their 28 and 31
// bytes whatever HasItem and HasHero hold, because the offsets behind them are constants. Changing
// the width of one field means moving all that follow.
inline constexpr GPPacketField k300[] = {
    U32("StageID", 6),
    U32("Value2", 10),
    U32("ResultValue", 14),
    U64("Gold", 18),
    U8("StaminaFlag", 26),
    I16("Level", 27),
    U32("Exp", 29),
    U8("NewMail", 33),
    U8("HasItem", 34),
    Record("Item", 35, 28, "GPPacketDataItem"),
    U32("ItemKind", 63),
    U8("HasHero", 67),
    Record("Hero", 68, 31, "GPPacketDataHero"),
    Bytes("InventoryRecord", 99, 56),
    U8("ClearStars", 155),
    U32("ClearTime", 156),
    F32("ResultFloat", 160),
};

inline constexpr GPPacketField k301[] = {U32("Code", 6)};

inline constexpr GPPacketField k302[] = {U32("Value1", 6), U32("Value2", 10)};

// RewardEntries has no count field and a capacity of 10, so it is a fixed block of 71 * 10 = 710
// bytes, and Reward starts at 37 + 710 = 747. GPIsOpenEnded answers false for it.
inline constexpr GPPacketField k303[] = {
    U32("Kind", 6),
    Unused("NotRead", 10, 4),
    U32("ResultValue", 14),
    U64("Gold", 18),
    I16("Stamina", 26),
    I16("StaminaChargeSeconds", 28),
    U8("LevelUp", 30),
    I16("Level", 31),
    U32("Exp", 33),
    Entries("RewardEntries", 37, "GPPacketDataRewardEntry", 71, 10, nullptr),
    Record("Reward", 747, 52, "GPPacketDataReward"),
    F32("ResultFloat", 799),
    U32("DailyCount5", 803),
    U32("TimerSeconds", 807),
    U32("Ruby", 811),
};

inline constexpr GPPacketField k306[] = {U32("Ruby", 6)};

// DateTime embeds the whole 16-byte record, including its four trailing zero bytes, which is why
// Value sits at 11 + 16 = 27.
inline constexpr GPPacketField k310[] = {
    U32("StageID", 6),
    U8("DeckIndex", 10),
    Record("DateTime", 11, 16, "GPDateTime"),
    U8("Value", 27),
};

// WaveCount tells how many of the three wave slots are used, but it does not move what follows:
// BattleValue stays at 19 + 344 * 3 = 1051 even with a single wave. A larger capacity would shift
// both BattleValue and TowerFloor.
inline constexpr GPPacketField k311[] = {
    U32("StageID", 6),
    U32("WaveCount", 10),
    U8("DeckIndex", 14),
    I16("TowerStamina", 15),
    I16("TowerStaminaChargeSeconds", 17),
    Entries("Waves", 19, "GPTowerWaveData", 344, 3, "WaveCount"),
    U64("BattleValue", 1051),
    U32("TowerFloor", 1059),
};

inline constexpr GPPacketField k312[] = {U32("Code", 6), I16("Value1", 10), I16("Value2", 12)};

// The embedded report makes this a large packet: 31 + 4111 = 4142, and BattleValue ends it at 4150
// bytes, within the 8192 of kMaxPacketSize. In the ResendFlag line the string is the field's name,
// while the last argument is the flag bit that marks it as the byte to set on a resend.
inline constexpr GPPacketField k340[] = {
    U32("StageID", 6),
    U8("DeckIndex", 10),
    U8("AutoBattle", 11),
    U8("BattleSpeed", 12),
    U32("SenderValue", 13),
    U8("One", 17),
    U32("Zero", 18),
    U32("UpkeepValue", 22),
    U32("CallerValue", 26),
    U8("ResendFlag", 30, ResendFlag),
    Record("Report", 31, 4111, "GPBattleReport"),
    U64("BattleValue", 4142),
};

// Runs like 300 from HasItem to Hero, with the same offsets 34 to 98, but goes on with a 52-byte
// Reward at 99 instead of the inventory bytes. The unused 12 bytes at 155 are listed so that the
// table covers the gap up to TowerFloor at 167.
inline constexpr GPPacketField k341[] = {
    U32("StageID", 6),
    U32("RewardValue1", 10),
    U32("RewardValue2", 14),
    I16("RewardValue3", 18),
    U32("Ruby", 20),
    U64("Gold", 24),
    I16("Fame", 32),
    U8("HasItem", 34),
    Record("Item", 35, 28, "GPPacketDataItem"),
    U32("ItemKind", 63),
    U8("HasHero", 67),
    Record("Hero", 68, 31, "GPPacketDataHero"),
    Record("Reward", 99, 52, "GPPacketDataReward"),
    U32("ResultValue", 151),
    Unused("NotRead", 155, 12),
    U32("TowerFloor", 167),
};

inline constexpr GPPacketField k342[] = {U32("Code", 6)};

inline constexpr GPPacketField k352[] = {U32("Value", 6)};

// Only the byte at 13 carries a value. The two reserved areas around it give the packet its full
// length, 14 + 4091 = 4105 bytes.
inline constexpr GPPacketField k380[] = {
    Unused("Reserved6", 6, 7),
    U8("ResendFlag", 13, ResendFlag),
    Unused("Reserved14", 14, 4091),
};

// Hero keeps its place when HasHero is zero, so Reward is found at 15 + 31 = 46 in either case.
inline constexpr GPPacketField k381[] = {
    U32("Value1", 6),
    I16("Value2", 10),
    I16("Fame", 12),
    U8("HasHero", 14),
    Record("Hero", 15, 31, "GPPacketDataHero"),
    Record("Reward", 46, 52, "GPPacketDataReward"),
};

inline constexpr GPPacketField k382[] = {U32("Code", 6)};

inline constexpr GPPacketField k391[] = {U32("StageID", 6)};

inline constexpr GPPacketField k392[] = {U32("Value", 6)};

inline constexpr GPPacketField k410[] = {U8("AutoBattle", 6)};

inline constexpr GPPacketField k420[] = {U8("BattleSpeed", 6)};

inline constexpr GPPacketField k430[] = {U64("HeroUID", 6)};

// An object is named by a pair, a u32 type at 6 and a u64 uid at 10, and many tables below begin
// with the same two fields. Three packed floats follow the action state here, ending the packet at
// 34 bytes.
inline constexpr GPPacketField k441[] = {
    U32("ObjectType", 6), U64("ObjectUID", 10), U32("ActionState", 18),
    F32("X", 22),         F32("Y", 26),         F32("Z", 30),
};

// Adds a second pair for the target at 18 and 22, for 30 bytes in all. The tables for 460, 530,
// 540, 550, 630, 640 and 650 have this same layout, yet each id keeps its own table because fields
// are looked up by id.
inline constexpr GPPacketField k451[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("TargetType", 18),
    U64("TargetUID", 22),
};

inline constexpr GPPacketField k460[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("TargetType", 18),
    U64("TargetUID", 22),
};

// Single-byte flags lie between the u32 values, so many of those are unaligned: HitKind at 30 is
// one byte and Amount follows at 31. The last flag is at 64, which makes 65 bytes.
inline constexpr GPPacketField k470[] = {
    U32("ObjectType", 6),         U64("ObjectUID", 10),     U32("TargetType", 18),
    U64("TargetUID", 22),         U8("HitKind", 30),        U32("Amount", 31),
    U32("ModuleID", 35),          U8("SkipReactions", 39),  U32("EffectKind", 40),
    U32("SecondEffectKind", 44),  U32("SecondValue", 48),   U32("EffectFlag", 52),
    U8("RemoveReservations", 56), U8("DrainFlag", 57),      U8("HealCasterFlag", 58),
    U32("ProjectileSerial", 59),  U8("Effect3616Flag", 63), U8("Effect3626Flag", 64),
};

inline constexpr GPPacketField k480[] = {U32("ObjectType", 6), U64("ObjectUID", 10)};

inline constexpr GPPacketField k490[] = {U32("ObjectType", 6), U64("ObjectUID", 10), U8("Flag", 18)};

// Matches 520 in offsets and widths up to byte 48, then parts from it: here a u8 at 49 comes
// before a u32 at 50, while 520 has the u32 at 49 and the u8 at 53. Both end at 56 bytes, so the
// length alone does not tell them apart.
inline constexpr GPPacketField k500[] = {
    U32("ObjectType", 6), U64("ObjectUID", 10), U32("TargetType", 18), U64("TargetUID", 22),
    U32("Value30", 30),   U32("Value34", 34),   U8("Byte38", 38),      U8("Byte39", 39),
    U8("Byte40", 40),     U32("Value41", 41),   U32("SyncValue4", 45), U8("Byte49", 49),
    U32("Value50", 50),   U8("Byte54", 54),     U8("Byte55", 55),
};

inline constexpr GPPacketField k510[] = {U32("ObjectType", 6), U64("ObjectUID", 10), U8("MoveFlag", 18)};

// SyncValue5 covers bytes 49 to 52, so a reader using the 500 layout would take its first byte for
// Byte49 and get a wrong u32 at 50.
inline constexpr GPPacketField k520[] = {
    U32("ObjectType", 6),  U64("ObjectUID", 10),  U32("TargetType", 18), U64("TargetUID", 22),
    U32("SyncValue2", 30), U32("SyncValue3", 34), U8("Byte38", 38),      U8("Byte39", 39),
    U8("Byte40", 40),      U32("Value41", 41),    U32("SyncValue4", 45), U32("SyncValue5", 49),
    U8("Byte53", 53),      U8("StateFlag1", 54),  U8("StateFlag2", 55),
};

inline constexpr GPPacketField k530[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("TargetType", 18),
    U64("TargetUID", 22),
};

inline constexpr GPPacketField k540[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("TargetType", 18),
    U64("TargetUID", 22),
};

inline constexpr GPPacketField k550[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("TargetType", 18),
    U64("TargetUID", 22),
};

inline constexpr GPPacketField k560[] = {U32("ObjectType", 6), U64("ObjectUID", 10)};

inline constexpr GPPacketField k570[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("PeriodicDamage", 18),
    U32("Reason", 22),
};

inline constexpr GPPacketField k580[] = {U64("HeroUID", 6), U32("SkillID", 14)};

inline constexpr GPPacketField k581[] = {U64("HeroUID", 6), U32("SkillID", 14)};

inline constexpr GPPacketField k582[] = {U32("Code", 6)};

// Count gives the number of used entries, up to the ten the table allows. With all ten present the
// packet is 38 + 41 * 10 = 448 bytes long.
inline constexpr GPPacketField k600[] = {
    U32("ObjectType", 6), U64("ObjectUID", 10),
    U32("SkillID", 18),   U32("SkillSlot", 22),
    U32("Value26", 26),   U32("TargetKind", 30),
    U32("Count", 34),     Entries("Entries", 38, "GPPacketDataSkillEffect", 41, 10, "Count"),
};

// Effects uses the same 41-byte entry as 600, but without a count field, so it is a fixed block of
// 75 slots. The two flags behind it depend on that: 34 + 41 * 75 = 3109.
inline constexpr GPPacketField k610[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("SkillID", 18),
    U32("HitKind", 22),
    U32("TargetKind", 26),
    I32("EntryIndex", 30),
    Entries("Effects", 34, "GPPacketDataSkillEffect", 41, 75, nullptr),
    U8("HitFlag", 3109),
    U8("CriticalFlag", 3110),
};

inline constexpr GPPacketField k611[] = {U32("Value", 6)};

inline constexpr GPPacketField k620[] = {
    U32("ObjectType", 6), U64("ObjectUID", 10),    U32("TargetType", 18),
    U64("TargetUID", 22), U8("PlacementMode", 30),
};

inline constexpr GPPacketField k630[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("TargetType", 18),
    U64("TargetUID", 22),
};

inline constexpr GPPacketField k635[] = {U32("ObjectType", 6), U64("ObjectUID", 10), U32("HitNumber", 18)};

inline constexpr GPPacketField k640[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("TargetType", 18),
    U64("TargetUID", 22),
};

inline constexpr GPPacketField k650[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("TargetType", 18),
    U64("TargetUID", 22),
};

// Same offsets and widths as the type and target pairs of 451, but the last two fields are named
// Value1 and Value2, so a lookup of TargetType or TargetUID fails for 660, 670 and 680.
inline constexpr GPPacketField k660[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("Value1", 18),
    U64("Value2", 22),
};

inline constexpr GPPacketField k670[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("Value1", 18),
    U64("Value2", 22),
};

inline constexpr GPPacketField k680[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("Value1", 18),
    U64("Value2", 22),
};

inline constexpr GPPacketField k690[] = {U32("ObjectType", 6), U64("ObjectUID", 10)};

// The record name is plain text to the compiler, so the 16 beside it has to agree by hand with the
// size of that entry type. Ten entries end at 10 + 16 * 10 = 170.
inline constexpr GPPacketField k700[] = {
    U32("Count", 6),
    Entries("Entries", 10, "GPPacket700::Entry", 16, 10, "Count"),
};

// Offset and entry size are both 22 here by coincidence of the layout: the first entry starts at
// 22, the second at 44, and a full list of 99 ends at 22 + 22 * 99 = 2200.
inline constexpr GPPacketField k710[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("Count", 18),
    Entries("Entries", 22, "GPPacket710::Entry", 22, 99, "Count"),
};

inline constexpr GPPacketField k720[] = {
    U32("ObjectType", 6),
    U64("ObjectUID", 10),
    U32("Damage", 18),
    U8("MayFall", 22),
};

inline constexpr GPPacketField k730[] = {U32("ObjectType", 6), U64("ObjectUID", 10), U64("DropValue", 18)};

inline constexpr GPPacketField k740[] = {U32("ObjectType", 6), U64("ObjectUID", 10)};

inline constexpr GPPacketField k750[] = {U32("ObjectType", 6), U64("ObjectUID", 10)};

inline constexpr GPPacketField k760[] = {U32("Result", 6), U8("Value", 10)};

inline constexpr GPPacketField k770[] = {U32("Result", 6), U8("Value", 10)};

inline constexpr GPPacketField k780[] = {U32("Result", 6)};

inline constexpr GPPacketField k781[] = {U32("Result", 6)};

inline constexpr GPPacketField k790[] = {U32("Value", 6)};

// Capacity 0 means the table sets no limit, so the packet's length has to bound Count. Five
// entries of 10 bytes need 10 + 5 * 10 = 60 bytes. The field's own width comes out as 0, so End()
// gives 10, not the end of the list.
inline constexpr GPPacketField k800[] = {
    U32("Count", 6),
    Entries("Entries", 10, "GPPacketDataObjectHP", 10, 0, "Count"),
};

inline constexpr GPPacketField k810[] = {U64("Value", 6)};

inline constexpr GPPacketField k811[] = {U64("HeroUID", 6)};

// Six u32 values read by index, covering bytes 6 to 29. The element width comes from
// GPScalarWidth, so changing the type here also changes the size of the block.
inline constexpr GPPacketField k820[] = {Values("Formations", 6, GPFieldType::U32, 6)};

inline constexpr GPPacketField k821[] = {Values("Formations", 6, GPFieldType::U32, 6)};

inline constexpr GPPacketField k830[] = {
    U8("DeckIndex", 6), U32("Value1", 7), U64("Value64", 11),
    U32("Value2", 19),  U8("One", 23),    U32("FightingPower", 24),
};

// Two slot and hero pairs with SwapFlag between them. The one-byte flag at 19 puts the second pair
// at 20 and 24, and the packet ends at 32 bytes.
inline constexpr GPPacketField k831[] = {
    U8("DeckIndex", 6), U32("Slot", 7),        U64("HeroUID", 11),
    U8("SwapFlag", 19), U32("SecondSlot", 20), U64("SecondHeroUID", 24),
};

inline constexpr GPPacketField k832[] = {U32("Code", 6)};

// DeckIndex is a u32 in 840 and 841, but a u8 in 830, 831, 850, 851 and 854. Using the one-byte
// form here would leave Slot three bytes off, at 7 instead of 10.
inline constexpr GPPacketField k840[] = {
    U32("DeckIndex", 6),
    U32("Slot", 10),
    U64("HeroUID", 14),
    U32("FightingPower", 22),
};

inline constexpr GPPacketField k841[] = {U32("DeckIndex", 6), U32("Slot", 10), U64("HeroUID", 14)};

inline constexpr GPPacketField k850[] = {
    U8("DeckIndex", 6),     U32("Value", 7),          U64("FirstValue", 11),
    U64("SecondValue", 19), U32("FightingPower", 27),
};

inline constexpr GPPacketField k851[] = {
    U8("DeckIndex", 6),
    U32("Slot", 7),
    U64("OldHeroUID", 11),
    U64("NewHeroUID", 19),
};

// Values always takes five u64 slots, 11 + 8 * 5 = 51, and Count is not linked to it, because the
// Values builder leaves countField null. A reader of the array has to apply Count itself.
inline constexpr GPPacketField k853[] = {
    U8("FirstValue", 6),
    I32("Count", 7),
    Values("Values", 11, GPFieldType::U64, 5),
    U32("LastValue", 51),
};

// HeroCount is likewise a plain field beside a fixed block, so the packet stays 51 bytes long with
// fewer than five heroes.
inline constexpr GPPacketField k854[] = {
    U8("DeckIndex", 6),
    U32("HeroCount", 7),
    Values("HeroUIDs", 11, GPFieldType::U64, 5),
};

inline constexpr GPPacketField k860[] = {U8("HeroSortOrder", 6), U32("HeroSortMode", 7),
                                         U8("ItemSortOrder", 11)};

inline constexpr GPPacketField k861[] = {U8("HeroSortOrder", 6), U32("HeroSortMode", 7),
                                         U8("ItemSortOrder", 11)};

inline constexpr GPPacketField k871[] = {U32("MailSortOrder", 6)};

// Slot is at 22 as in 881, after two u64 uids; the u32 at 23 and the last byte at 27 exist only in
// 880.
inline constexpr GPPacketField k880[] = {
    U64("FirstUID", 6), U64("SecondUID", 14), U8("Slot", 22), U32("Value", 23), U8("One", 27),
};

inline constexpr GPPacketField k881[] = {U64("HeroUID", 6), U64("ItemUID", 14), U8("Slot", 22)};

inline constexpr GPPacketField k882[] = {U32("Code", 6)};

} // namespace GPBattleFields

// Maps each id to its table. GPFindFieldSet scans from the top and returns the first match, so a
// second row with the same id would never be reached, and an id without a row gives an empty span.
// The rows leave out the third member, so complete keeps its default of true and each table counts
// as the full layout of its packet. The ids are in ascending order for reading only; the scan does
// not depend on it.
inline constexpr GPPacketFieldSet kGPBattlePacketFields[] = {
    {300, GPBattleFields::k300}, {301, GPBattleFields::k301}, {302, GPBattleFields::k302},
    {303, GPBattleFields::k303}, {306, GPBattleFields::k306}, {310, GPBattleFields::k310},
    {311, GPBattleFields::k311}, {312, GPBattleFields::k312}, {340, GPBattleFields::k340},
    {341, GPBattleFields::k341}, {342, GPBattleFields::k342}, {352, GPBattleFields::k352},
    {380, GPBattleFields::k380}, {381, GPBattleFields::k381}, {382, GPBattleFields::k382},
    {391, GPBattleFields::k391}, {392, GPBattleFields::k392}, {410, GPBattleFields::k410},
    {420, GPBattleFields::k420}, {430, GPBattleFields::k430}, {441, GPBattleFields::k441},
    {451, GPBattleFields::k451}, {460, GPBattleFields::k460}, {470, GPBattleFields::k470},
    {480, GPBattleFields::k480}, {490, GPBattleFields::k490}, {500, GPBattleFields::k500},
    {510, GPBattleFields::k510}, {520, GPBattleFields::k520}, {530, GPBattleFields::k530},
    {540, GPBattleFields::k540}, {550, GPBattleFields::k550}, {560, GPBattleFields::k560},
    {570, GPBattleFields::k570}, {580, GPBattleFields::k580}, {581, GPBattleFields::k581},
    {582, GPBattleFields::k582}, {600, GPBattleFields::k600}, {610, GPBattleFields::k610},
    {611, GPBattleFields::k611}, {620, GPBattleFields::k620}, {630, GPBattleFields::k630},
    {635, GPBattleFields::k635}, {640, GPBattleFields::k640}, {650, GPBattleFields::k650},
    {660, GPBattleFields::k660}, {670, GPBattleFields::k670}, {680, GPBattleFields::k680},
    {690, GPBattleFields::k690}, {700, GPBattleFields::k700}, {710, GPBattleFields::k710},
    {720, GPBattleFields::k720}, {730, GPBattleFields::k730}, {740, GPBattleFields::k740},
    {750, GPBattleFields::k750}, {760, GPBattleFields::k760}, {770, GPBattleFields::k770},
    {780, GPBattleFields::k780}, {781, GPBattleFields::k781}, {790, GPBattleFields::k790},
    {800, GPBattleFields::k800}, {810, GPBattleFields::k810}, {811, GPBattleFields::k811},
    {820, GPBattleFields::k820}, {821, GPBattleFields::k821}, {830, GPBattleFields::k830},
    {831, GPBattleFields::k831}, {832, GPBattleFields::k832}, {840, GPBattleFields::k840},
    {841, GPBattleFields::k841}, {850, GPBattleFields::k850}, {851, GPBattleFields::k851},
    {853, GPBattleFields::k853}, {854, GPBattleFields::k854}, {860, GPBattleFields::k860},
    {861, GPBattleFields::k861}, {871, GPBattleFields::k871}, {880, GPBattleFields::k880},
    {881, GPBattleFields::k881}, {882, GPBattleFields::k882},
};
