/*
 * Lays out, as compile-time tables, where the body fields of one group of packets sit. Given the
 * set at the end, GPPacketRecord picks the table for its packet id and resolves an accessor's
 * field name and type to an offset while compiling, so a misspelt name or a wrong type stops the
 * build. Its static assertion also requires each table to run in offset order, without overlap and
 * within the packet's size. Moving or widening one field therefore means moving the fields after
 * it too.
 */
#pragma once

#include "Game/protocol/core/GPPacketField.h"

// Packet schema: the fields of the login, account and stage-entry packets (ids 5..290). Offsets count from
// the start of the packet, header included. Header-only packets have no entry. Names are the accessor
// names of the records (GetStageID reads "StageID").
namespace GPLoginFields {
using namespace GPFields;
using GPFieldFlag::ResendFlag;
using GPFieldFlag::Secret;

// Bodies start at 6 because the header comes first, with the size at 0 and the packet id at 2.
// GPLayoutFits begins its check at 6, so a field placed lower would not compile.
inline constexpr GPPacketField k5[] = {U32("Value", 6)};

inline constexpr GPPacketField k6[] = {
    U32("ClientValue1", 6),   U32("ClientValue2", 10),  U32("SettingValue1", 14),
    U32("SettingValue2", 18), U32("SettingValue3", 22),
};

// A text occupies its full width whatever its length: 6 + 64 = 70 is where the second one starts.
// WriteText may fill all 36 bytes of GuestLogin and leave no terminator, so a reader has to stay
// within the width; WriteTerminatedText keeps one byte back and stores at most 35.
inline constexpr GPPacketField k12[] = {
    Text("GuestID", 6, 64, Secret),
    Text("GuestLogin", 70, 36, Secret),
};

inline constexpr GPPacketField k13[] = {U32("Value", 6)};

inline constexpr GPPacketField k17[] = {U32("Value", 6), U32("Value2", 10), Text("Text", 14, 64)};

inline constexpr GPPacketField k20[] = {
    U32("AppVersion", 6), U32("LoginPlatform", 10),          Text("UserID", 14, 64, Secret),
    U32("Value2", 78),    Text("LoginText", 82, 74, Secret), Unused("Reserved", 156, 1),
    U8("NoUserID", 157),  U64("AccountValue", 158),          U32("ChannelID", 166),
};

// Fields are packed without alignment padding: the one-byte Result pushes the u64 to 7 and the
// name to 15. The numbers are therefore read and written through the GPWire load and store helpers
// at byte offsets.
inline constexpr GPPacketField k21[] = {
    U8("Result", 6),         U64("AccountValue", 7),  Record("Name", 15, 36, "GPUserName"),
    U32("ClientValue1", 51), U32("ClientValue2", 55), U64("ExtraValue64", 59),
    U32("ExtraValue32", 67),
};

inline constexpr GPPacketField k22[] = {
    U32("Code", 6),
    Unused("Reserved", 10, 8),
    U64("RestrictionValue1", 18),
    U64("RestrictionValue2", 26),
};

inline constexpr GPPacketField k26[] = {U32("Kind", 6), Text("FriendKey", 10, 64), U8("Value", 74)};

// FriendKind is signed, so its accessor has to use ReadI8; a ReadU8 handle on it does not compile.
inline constexpr GPPacketField k27[] = {
    Text("FriendKey", 6, 64),  I8("FriendKind", 70),   U32("AnswerKind", 71), U32("FriendValue", 75),
    Unused("Reserved", 79, 8), U32("InviteCount", 87), U32("Fame", 91),
};

inline constexpr GPPacketField k28[] = {Text("FriendKey", 6, 64), I8("FriendKind", 70), U32("Result", 71)};

inline constexpr GPPacketField k30[] = {
    Record("Name", 6, 36, "GPUserName"),
    U32("LoginPlatform", 42),
    Text("Text", 46, 64),
};

inline constexpr GPPacketField k32[] = {U32("Code", 6)};

inline constexpr GPPacketField k40[] = {
    Record("Name", 6, 36, "GPUserName"),
    U32("LoginPlatform", 42),
    Text("Text", 46, 64),
    U32("Value2", 110),
    U8("Flag", 114),
};

inline constexpr GPPacketField k41[] = {Unused("Reserved", 6, 8), Record("Name", 14, 36, "GPUserName")};

inline constexpr GPPacketField k42[] = {U32("Code", 6)};

// The name record is embedded whole, 36 bytes from 14 to 50. A RecordField handle compiles only if
// this width equals the record type's size and the record name matches, so a change to that type
// has to be made in every table that embeds it.
inline constexpr GPPacketField k50[] = {
    U64("AccountValue", 6),
    Record("Name", 14, 36, "GPUserName"),
    U8("Relogin", 50),
    U32("Value2", 51),
    Text("DeviceText1", 55, 64),
    Text("DeviceText2", 119, 64),
    Text("DeviceText3", 183, 64),
    U32("ChannelID", 247),
    Text("PaymentText1", 251, 256, Secret),
    Text("PaymentText2", 507, 256, Secret),
    Text("PaymentText3", 763, 256, Secret),
    Text("PaymentText4", 1019, 128, Secret),
    Text("PaymentText5", 1147, 16, Secret),
};

inline constexpr GPPacketField k60[] = {
    U64("AccountValue", 6),
    Record("Name", 14, 36, "GPUserName"),
    U32("Value1", 50),
};

// The fields run without a gap from 6 to 2744, so unread stretches are listed as Unused to keep
// the later offsets explainable. Values entries are fixed arrays without a count: PlayerSkills
// holds 42 u32 values, 1646 + 42 x 4 = 1814, where ClientRecord starts. ReadValue answers 0 for an
// index outside the capacity, and WriteValue then writes nothing and returns 0.
inline constexpr GPPacketField k81[] = {
    U32("UserIndex", 6),
    U64("AccountValue", 10),
    U32("UserValue", 18),
    I16("Level", 22),
    U32("Exp", 24),
    U32("Ruby", 28),
    U64("Gold", 32),
    I16("Stamina", 40),
    I16("StaminaChargeSeconds", 42),
    I16("TowerStamina", 44),
    I16("TowerStaminaChargeSeconds", 46),
    I16("ArenaStamina", 48),
    I16("ArenaStaminaChargeSeconds", 50),
    I16("Fame", 52),
    U64("UnusedValue", 54),
    U32("LastStageID", 62),
    Bytes("StageProgress1", 66, 450),
    Bytes("StageProgress2", 516, 450),
    U32("TowerStageID", 966),
    U32("UserValue1", 970),
    U8("SkillPresetIndex", 974),
    U8("DeckIndex", 975),
    U8("AutoBattle", 976),
    U8("BattleSpeed", 977),
    U8("HeroSortOrder", 978),
    U8("HeroSortMode", 979),
    U8("ItemSortOrder", 980),
    U8("Byte981", 981),
    Bytes("CollectionMarks", 982, 500),
    U8("Byte1482", 1482),
    Bytes("TutorialFlags", 1483, 100),
    U32("InviteCount", 1583),
    I16("GameManagerValue", 1587),
    I8("OptionFlags", 1589),
    U32("GuildIndex", 1590),
    U8("ClientFlag", 1594),
    I16("UserValue3", 1595),
    Bytes("WildCardBytes", 1597, 5),
    U32("EventSeconds", 1602),
    U32("EventValue2", 1606),
    U32("AttendanceKind", 1610),
    U32("AttendanceValue", 1614),
    Values("Currencies", 1618, GPFieldType::U32, 5),
    U32("TimerSeconds1", 1638),
    U32("TimerSeconds2", 1642),
    Values("PlayerSkills", 1646, GPFieldType::U32, 42),
    Bytes("ClientRecord", 1814, 10),
    Unused("Reserved1824", 1824, 748),
    Values("SettingFlags", 2572, GPFieldType::U8, 7),
    Unused("Reserved2579", 2579, 3),
    U8("PeltaVipType", 2582),
    U32("CurrencyAmount3", 2583),
    U8("VipGrade", 2587),
    Unused("Reserved2588", 2588, 1),
    U8("UserByte", 2589),
    Values("DailyCounts", 2590, GPFieldType::U32, 6),
    U32("TimerSeconds3", 2614),
    U32("TimerSeconds4", 2618),
    U32("TimerSeconds5", 2622),
    Values("UserFlags", 2626, GPFieldType::U8, 5),
    U64("InventoryValue", 2631),
    U32("BalanceCheckValue", 2639),
    U32("UserValue4", 2643),
    Values("QuestValuesA", 2647, GPFieldType::U16, 8),
    Values("QuestValuesB", 2663, GPFieldType::U16, 8),
    Bytes("ShopRecord", 2679, 10),
    U8("ExtraItemSlotCount", 2689),
    U8("ExtraHeroSlotCount", 2690),
    Bytes("ShopBytes", 2691, 20),
    U32("SiegePoints", 2711),
    U32("TowerFloor", 2715),
    U32("MimicChargeSeconds", 2719),
    U32("MimicCount", 2723),
    U32("ItemMakingEndTime", 2727),
    Bytes("ItemMakingSlots", 2731, 9),
    U32("ItemMakingValue", 2740),
};

inline constexpr GPPacketField k82[] = {U32("Value", 6)};

// The arguments after the record name are the entry stride, the capacity and the count field.
// Readers get the smallest of Count, 250 and what fits the header's size: a size of 74 leaves (74
// - 18) / 28 = 2 entries even if Count says 5. The stride belongs to the table, not to the entry
// type: packet 240 lists the same type 32 bytes apart.
inline constexpr GPPacketField k90[] = {
    Unused("Reserved", 6, 8),
    U32("Count", 14),
    Entries("Items", 18, "GPPacketDataItem", 28, 250, "Count"),
};

inline constexpr GPPacketField k100[] = {
    U32("Count", 6),
    Entries("Quests", 10, "GPPacketDataQuest", 12, 100, "Count"),
};

inline constexpr GPPacketField k110[] = {U32("GameValue", 6), U32("UserValue", 10)};

inline constexpr GPPacketField k120[] = {
    U32("Count", 6),
    Entries("Servers", 10, "GPPacketDataChatServer", 108, 50, "Count"),
};

// Capacity 0 means no fixed upper limit, so reading is bounded by Count and the header's size
// alone. SlotOf and AppendEntry answer null for such an array, which makes it unsuitable for
// building entries through them.
inline constexpr GPPacketField k130[] = {
    U32("Count", 6),
    Entries("Restrictions", 10, "GPPacketDataRestriction", 17, 0, "Count"),
};

inline constexpr GPPacketField k220[] = {
    U32("AppVersion", 6),    Text("AccountText", 10, 64), U64("AccountSerial", 74),
    U32("ChannelGroup", 82), U32("Value2", 86),
};

inline constexpr GPPacketField k221[] = {U32("ChannelIndex", 6)};

inline constexpr GPPacketField k222[] = {U32("Code", 6)};

// Same offsets as packet 220, but the u32 at 82 goes by another name, so accessors cannot be
// shared by name.
inline constexpr GPPacketField k223[] = {
    U32("AppVersion", 6),  Text("AccountText", 10, 64), U64("AccountSerial", 74),
    U32("GuildIndex", 82), U32("Value2", 86),
};

inline constexpr GPPacketField k225[] = {U32("Code", 6)};

inline constexpr GPPacketField k230[] = {U64("UnitUID", 6)};

// The four bytes at 24 lie beyond the read extent and are not read; the 32-byte entries start at 28.
inline constexpr GPPacketField k240[] = {
    U8("HasGold", 6), U64("Gold", 7),   U8("HasRuby", 15),
    U32("Ruby", 16),  U32("Count", 20), Entries("Items", 28, "GPPacketDataItem", 32, 0, "Count"),
};

inline constexpr GPPacketField k250[] = {
    U32("Count", 6),
    Entries("Heroes", 10, "GPPacketDataHero", 31, 0, "Count"),
};

inline constexpr GPPacketField k260[] = {
    U32("StageID", 6),
    U8("DeckIndex", 10),
    Record("DateTime", 11, 16, "GPDateTime"),
    U8("Value", 27),
};

// Room for three waves is part of the layout whatever WaveCount says: 28 + 3 x 332 = 1024, so
// BattleValue stays at 1024 with a single wave. A WaveCount of 5 still yields at most 3 entries,
// and a negative one yields none.
inline constexpr GPPacketField k261[] = {
    U32("StageID", 6),
    U32("WaveCount", 10),
    U8("DeckIndex", 14),
    U32("StartValue1", 15),
    U32("StartValue2", 19),
    U8("StartValue3", 23),
    I16("Stamina", 24),
    I16("StaminaChargeSeconds", 26),
    Entries("Waves", 28, "GPPacketDataWave", 332, 3, "WaveCount"),
    U64("BattleValue", 1024),
};

// The charge field is called StaminaChargeTime here and StaminaChargeSeconds in packet 261. Lookup
// goes by the exact name, so the two are not interchangeable.
inline constexpr GPPacketField k262[] = {U32("Code", 6), I16("Stamina", 10), I16("StaminaChargeTime", 12)};

// SideSlots has no count field, so readers see all 15 slots, 13 + 15 x 9 = 148, as far as the
// header's size allows. AppendEntry answers null without a count; slots are reached for writing
// with SlotOf. The report is embedded at 163 and ends at 4274, which fixes the place of
// BattleValue.
inline constexpr GPPacketField k290[] = {
    U32("StageID", 6),
    U8("DeckIndex", 10),
    U8("AutoBattle", 11),
    U8("BattleSpeed", 12),
    Entries("SideSlots", 13, "GPBattleSideSlot", 9, 15, nullptr),
    U32("CallerValue", 148),
    U8("One", 152),
    U8("EntryByte", 153),
    U32("EntryValue", 154),
    U32("EntryValueCopy", 158),
    U8("ResendFlag", 162, ResendFlag),
    Record("Report", 163, 4111, "GPBattleReport"),
    U64("BattleValue", 4274),
};

} // namespace GPLoginFields

// Ties each packet id to its table; a new table has no effect on a record until it is listed here.
// The fit check sees only offsets and widths, so pairing 220 with the table of 223 would pass it
// and fail only where an accessor asks for ChannelGroup.
inline constexpr GPPacketFieldSet kGPLoginPacketFields[] = {
    {5, GPLoginFields::k5},     {6, GPLoginFields::k6},     {12, GPLoginFields::k12},
    {13, GPLoginFields::k13},   {17, GPLoginFields::k17},   {20, GPLoginFields::k20},
    {21, GPLoginFields::k21},   {22, GPLoginFields::k22},   {26, GPLoginFields::k26},
    {27, GPLoginFields::k27},   {28, GPLoginFields::k28},   {30, GPLoginFields::k30},
    {32, GPLoginFields::k32},   {40, GPLoginFields::k40},   {41, GPLoginFields::k41},
    {42, GPLoginFields::k42},   {50, GPLoginFields::k50},   {60, GPLoginFields::k60},
    {81, GPLoginFields::k81},   {82, GPLoginFields::k82},   {90, GPLoginFields::k90},
    {100, GPLoginFields::k100}, {110, GPLoginFields::k110}, {120, GPLoginFields::k120},
    {130, GPLoginFields::k130}, {220, GPLoginFields::k220}, {221, GPLoginFields::k221},
    {222, GPLoginFields::k222}, {223, GPLoginFields::k223}, {225, GPLoginFields::k225},
    {230, GPLoginFields::k230}, {240, GPLoginFields::k240}, {250, GPLoginFields::k250},
    {260, GPLoginFields::k260}, {261, GPLoginFields::k261}, {262, GPLoginFields::k262},
    {290, GPLoginFields::k290},
};
