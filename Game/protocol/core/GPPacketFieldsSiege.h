/*
 * Describes the packet bodies of a second id range in the same compile-time form, ending in a set
 * that GPPacketRecord searches by packet id. Several layouts differ by a single inserted field or
 * by the signedness of a field with the same name, so offsets and types cannot be carried over
 * from a similar packet. Open-ended fields, whether entry arrays or rest areas, come last in their
 * table, and their usable length follows from the header's size. Field names are part of the
 * contract, because accessors find their offsets by them.
 */
#pragma once

#include "Game/protocol/core/GPPacketField.h"

// Packet schema: the fields of the siege, arena, raid and connection packets (ids 3000..3560). Offsets count
// from the start of the packet, header included. Header-only packets have no entry. Names are the accessor
// names of the records.
namespace GPSiegeFields {
using namespace GPFields;
using GPFieldFlag::ResendFlag;
using GPFieldFlag::Secret;

inline constexpr GPPacketField k3000[] = {U32("NoticeKind", 6)};

inline constexpr GPPacketField k3024[] = {
    I16("Stamina", 6),       I16("StaminaChargeSeconds", 8),
    I16("TowerStamina", 10), I16("TowerStaminaChargeSeconds", 12),
    I16("ArenaStamina", 14), I16("ArenaStaminaChargeSeconds", 16),
};

// The single unused byte keeps the following numbers at odd offsets: 7, 11 and 19. Dropping it
// would shift all three.
inline constexpr GPPacketField k3040[] = {
    Unused("Reserved", 6, 1),
    U32("RestrictionValue", 7),
    U64("Value1", 11),
    U64("Value2", 19),
};

inline constexpr GPPacketField k3060[] = {
    U32("RenameKind", 6), U32("Value", 10), Record("Name", 14, 36, "GPUserName"),
    U16("Value2", 50),    U8("Value3", 52),
};

// The unused stretches keep their places between the fields: 50 + 38 = 88, where Value2 starts.
// They carry different names because lookup goes by name within a table.
inline constexpr GPPacketField k3061[] = {
    Unused("Reserved", 6, 4),    U32("Value1", 10), Record("Name", 14, 36, "GPUserName"),
    Unused("Reserved2", 50, 38), U8("Value2", 88),  U32("Ruby", 89),
};

inline constexpr GPPacketField k3062[] = {U32("Value1", 6), U32("Value2", 10)};

// Like packet 260 but with a u32 at 11, which moves the date-time from 11 to 15 and the closing
// byte from 27 to 31.
inline constexpr GPPacketField k3070[] = {
    U32("StageID", 6), U8("DeckIndex", 10), U32("Value", 11), Record("DateTime", 15, 16, "GPDateTime"),
    U8("Flag", 31),
};

// Three wave places are laid out even when WaveCount is lower: 19 + 3 x 324 = 991, where PlayValue
// starts. The wave type and stride differ from those of packet 261, so code for one wave record
// does not fit the other.
inline constexpr GPPacketField k3071[] = {
    U32("StageID", 6),
    U32("WaveCount", 10),
    U8("DeckIndex", 14),
    I16("Stamina", 15),
    I16("StaminaChargeSeconds", 17),
    Entries("Waves", 19, "GPWeekDungeonWaveData", 324, 3, "WaveCount"),
    U32("PlayValue", 991),
    U32("Ruby", 995),
    U32("DailyCount2", 999),
};

inline constexpr GPPacketField k3072[] = {U32("Code", 6), U32("Value", 10)};

inline constexpr GPPacketField k3081[] = {U32("Ruby", 6)};

inline constexpr GPPacketField k3082[] = {U32("Code", 6), U32("Value", 10)};

// The report is the same 4111-byte record as in packets 290 and 3411, here from 18 to 4129.
// Changing the record's size means changing the width in all three tables and the offset of what
// follows it in packet 290.
inline constexpr GPPacketField k3090[] = {
    U32("StageID", 6),
    U8("DeckIndex", 10),
    U8("AutoBattle", 11),
    U8("BattleSpeed", 12),
    U32("Value", 13),
    U8("ResendFlag", 17, ResendFlag),
    Record("Report", 18, 4111, "GPBattleReport"),
};

// Item and Hero take up their bytes whatever HasItem and HasHero hold, so later offsets never
// move; RecordOf answers a pointer without looking at either flag, and a caller has to test the
// flag itself. WildCardBytes runs from 139 to the header's size: a size of 144 gives 5 bytes, and
// a packet that ends at 139 gives none.
inline constexpr GPPacketField k3091[] = {
    U32("Value1", 6),
    U32("Value2", 10),
    U64("Gold", 14),
    U8("HasItem", 22),
    Record("Item", 23, 28, "GPPacketDataItem"),
    U32("ItemKind", 51),
    U8("HasHero", 55),
    Record("Hero", 56, 31, "GPPacketDataHero"),
    Record("Reward", 87, 52, "GPPacketDataReward"),
    Rest("WildCardBytes", 139),
};

inline constexpr GPPacketField k3092[] = {U32("Code", 6)};

inline constexpr GPPacketField k3100[] = {
    U32("Value1", 6),
    U32("Value2", 10),
    U16("Value3", 14),
    U8("Value4", 16),
};

// Holds 14 skill values where packet 81 holds 42 under the same name. The limit comes from this
// table, so index 14 already reads as 0 here.
inline constexpr GPPacketField k3101[] = {
    Values("PlayerSkills", 6, GPFieldType::U32, 14),
    U32("UserValue1", 62),
    U32("Ruby", 66),
    U32("Value", 70),
    U8("PresetIndex", 74),
};

inline constexpr GPPacketField k3102[] = {U32("Code", 6), U32("Value", 10)};

// Costume list: entry i is {u64 wearer uid, u32 costume id} at 7 + 12 x i, as many as the i8 count
// and the length allow.
inline constexpr GPPacketField k3151[] = {
    I8("Count", 6),
    Entries("Costumes", 7, "GPPacketDataCostumeEntry", 12, 0, "Count"),
};

// Kept at its 18 bytes: a u64 once listed at 18 would lie beyond the packet's end, so it is not part
// of the layout.
inline constexpr GPPacketField k3153[] = {U32("Kind", 6), U64("HeroUID", 10)};

// The costume id and the heroes that put it on and take it off (0 = none).
inline constexpr GPPacketField k3154[] = {
    U32("CostumeID", 6),
    U64("PutOnHeroUID", 10),
    U64("TakeOffHeroUID", 18),
};

// A one-byte flag follows directly after the u64, at 14, and is tagged with the ResendFlag field
// flag. In the longer requests below it stays the last field, so its offset differs from packet to
// packet.
inline constexpr GPPacketField k3160[] = {U64("TicketValue", 6), U8("ResendFlag", 14, ResendFlag)};

inline constexpr GPPacketField k3161[] = {Unused("Reserved", 6, 8), U32("Ruby", 14)};

inline constexpr GPPacketField k3162[] = {U32("Code", 6)};

inline constexpr GPPacketField k3163[] = {U64("TicketValue", 6), U8("ResendFlag", 14, ResendFlag)};

inline constexpr GPPacketField k3164[] = {Unused("Reserved", 6, 8), U32("Ruby", 14)};

inline constexpr GPPacketField k3165[] = {U32("Code", 6)};

inline constexpr GPPacketField k3166[] = {
    U64("TicketValue", 6),
    U64("CombineValue", 14),
    U8("ResendFlag", 22, ResendFlag),
};

// Heroes and Reward are plain byte areas here, not records: 22 + 62 = 84 and 84 + 52 = 136. A
// RecordField handle on them does not compile, so whoever wants records has to take them out of
// the area. The 62 bytes are twice the 31-byte width used for a hero record elsewhere.
inline constexpr GPPacketField k3167[] = {
    Unused("Reserved", 6, 8), U32("TemplateID", 14),   U32("Value1", 18),
    Bytes("Heroes", 22, 62),  Bytes("Reward", 84, 52), U32("Value2", 136),
};

inline constexpr GPPacketField k3168[] = {U32("Code", 6)};

inline constexpr GPPacketField k3171[] = {U32("Code", 6)};

// The u64 at 22 and the byte at 30 are sent as 0.
inline constexpr GPPacketField k3172[] = {
    U64("TicketValue", 6),      U64("UpgradeValue", 14),          Unused("Reserved", 22, 8),
    Unused("Reserved2", 30, 1), U8("ResendFlag", 31, ResendFlag),
};

// Records is an open byte area with neither a count nor a stride in the schema. Its length is the
// header's size minus 43, and splitting it is left to the reader of the bytes.
inline constexpr GPPacketField k3173[] = {
    Unused("Reserved", 6, 8), U64("ItemUID", 14), Unused("Reserved2", 22, 13),
    U32("Value1", 35),        U32("Value2", 39),  Rest("Records", 43),
};

inline constexpr GPPacketField k3174[] = {U32("Code", 6)};

inline constexpr GPPacketField k3175[] = {
    U64("TicketValue", 6),
    U64("HeroUID", 14),
    U64("ItemUID", 22),
    U8("Slot", 30),
    U8("ResendFlag", 31, ResendFlag),
};

// Slot takes one byte at 30, so the u32 Ruby follows unaligned at 31, the place of the resend byte
// in packet 3175.
inline constexpr GPPacketField k3176[] = {
    Unused("Reserved", 6, 8), U64("HeroUID", 14), U64("ItemUID", 22), U8("Slot", 30), U32("Ruby", 31),
};

inline constexpr GPPacketField k3177[] = {U32("Code", 6)};

inline constexpr GPPacketField k3179[] = {U64("TicketValue", 6)};

// Unsigned here, while packet 3201 lists the same name as I16. Handles check the type, so this one
// needs ReadU16 and that one ReadI16; the bytes FF FF would read as 65535 here and as -1 there.
inline constexpr GPPacketField k3200[] = {U16("FormationIndex", 6)};

inline constexpr GPPacketField k3201[] = {
    I16("FormationIndex", 6),
    I16("FormationLevel", 8),
    U64("Gold", 10),
};

inline constexpr GPPacketField k3202[] = {U32("Code", 6)};

inline constexpr GPPacketField k3300[] = {U32("Value", 6)};

// The bytes before the item and the hero, at 38 and 71, are listed as unused, so this packet has
// no HasItem or HasHero to look up. Both records are still at fixed places: 39 + 28 = 67 and 72 +
// 31 = 103.
inline constexpr GPPacketField k3301[] = {
    U32("RewardKind", 6),
    U32("RewardValue", 10),
    U32("EventValue2", 14),
    U32("EventSeconds", 18),
    U32("Ruby", 22),
    U64("Gold", 26),
    I16("Stamina", 34),
    I16("Fame", 36),
    Unused("Reserved", 38, 1),
    Record("Item", 39, 28, "GPPacketDataItem"),
    U32("ItemKind", 67),
    Unused("Reserved2", 71, 1),
    Record("Hero", 72, 31, "GPPacketDataHero"),
    Record("Reward", 103, 52, "GPPacketDataReward"),
};

inline constexpr GPPacketField k3302[] = {U32("Code", 6)};

inline constexpr GPPacketField k3303[] = {U32("Value", 6)};

// Close to packet 3301 up to Fame, but the u32 at 38 moves everything after it by four: the item
// starts at 43 and not 39, the hero at 76 and not 72. The bytes before them are named flags here,
// which a caller has to test before using the records.
inline constexpr GPPacketField k3304[] = {
    U32("RewardKind", 6),
    U32("RewardValue", 10),
    U32("MimicCount", 14),
    U32("MimicSeconds", 18),
    U32("Ruby", 22),
    U64("Gold", 26),
    I16("Stamina", 34),
    I16("Fame", 36),
    U32("Kind10Amount", 38),
    U8("HasItem", 42),
    Record("Item", 43, 28, "GPPacketDataItem"),
    U32("ItemKind", 71),
    U8("HasHero", 75),
    Record("Hero", 76, 31, "GPPacketDataHero"),
    Record("Reward", 107, 52, "GPPacketDataReward"),
};

inline constexpr GPPacketField k3305[] = {U32("Code", 6)};

inline constexpr GPPacketField k3400[] = {U32("PageValue", 6)};

// Entry i starts at 10 + 75 x i. With no capacity, only Count and the header's size bound the
// reading: a size of 160 leaves room for (160 - 10) / 75 = 2 entries. Count is signed, and a
// negative one counts as 0.
inline constexpr GPPacketField k3401[] = {
    U8("Value1", 6),
    U8("Value2", 7),
    I16("Count", 8),
    Entries("Raids", 10, "GPPacketDataRaidClient", 75, 0, "Count"),
};

inline constexpr GPPacketField k3403[] = {U32("Kind", 6), U64("RaidUID", 10)};

// The count sits at 10, after four unused bytes, and the 55-byte entries start right behind it at
// 12.
inline constexpr GPPacketField k3404[] = {
    Unused("Reserved", 6, 4),
    I16("Count", 10),
    Entries("Participants", 12, "GPPacketDataRaidPlayUserClient", 55, 0, "Count"),
};

// Kept at its 38 bytes: a u16 once listed at 22 overlapped the date-time that sits there, so only
// the date-time is part of the layout.
inline constexpr GPPacketField k3406[] = {
    U32("RaidIndex", 6),
    U64("RaidUID", 10),
    U32("Value", 18),
    Record("DateTime", 22, 16, "GPDateTime"),
};

// The raid reads wave record 0 only; all three are readable.
inline constexpr GPPacketField k3407[] = {
    U32("StageID", 6),
    Unused("Reserved", 10, 4),
    U8("DeckIndex", 14),
    I16("Stamina", 15),
    I16("StaminaChargeSeconds", 17),
    Entries("Waves", 19, "GPWeekDungeonWaveData", 324, 3, nullptr),
    U32("UnusedValue", 991),
    U32("Ruby", 995),
    U32("RaidValue", 999),
    Unused("Reserved2", 1003, 8),
    U64("BattleValue", 1011),
};

inline constexpr GPPacketField k3408[] = {U32("Code", 6)};

// Similar to the battle result in packet 3090, but the u64 values and DamageTotal push the flag to
// 37 and the report to 38, which ends at 4149.
inline constexpr GPPacketField k3411[] = {
    U32("RaidIndex", 6),
    U64("RaidUID", 10),
    U64("BattleValue", 18),
    U32("StageID", 26),
    U8("DeckIndex", 30),
    U8("AutoBattle", 31),
    U8("BattleSpeed", 32),
    U32("DamageTotal", 33),
    U8("ResendFlag", 37, ResendFlag),
    Record("Report", 38, 4111, "GPBattleReport"),
};

// RaidUniqueID is a u32, while RaidUID in the neighbouring tables is a u64. The two names need
// different handles and widths.
inline constexpr GPPacketField k3412[] = {
    U32("RaidUniqueID", 6), Unused("Reserved", 10, 8), U32("Score", 18),
    U32("MyScore", 22),     U32("ResultCode", 26),     U32("StageID", 30),
};

inline constexpr GPPacketField k3413[] = {U32("Code", 6)};

inline constexpr GPPacketField k3415[] = {Unused("Reserved", 6, 12), U32("HP1", 18), U32("HP2", 22)};

inline constexpr GPPacketField k3416[] = {U32("RaidIndex", 6), U64("RaidUID", 10)};

inline constexpr GPPacketField k3419[] = {
    U32("RaidIndex", 6),
    U64("RaidUID", 10),
    U8("ResendFlag", 18, ResendFlag),
};

inline constexpr GPPacketField k3420[] = {U32("RankingCode", 6), U32("RaidUniqueID", 10)};

inline constexpr GPPacketField k3421[] = {U32("Code", 6)};

// The one-byte Kind puts RequestSerial at 11 and the flag at 15. Packets 3426 and 3429 have no
// such byte and carry them at 10 and 14.
inline constexpr GPPacketField k3422[] = {
    U32("Value", 6),
    U8("Kind", 10),
    U32("RequestSerial", 11),
    U8("ResendFlag", 15, ResendFlag),
};

// The item record is always present, from 46 to 74, and no HasItem flag goes with it. The nine
// unused bytes at 78 put Kind10Flag at 87.
inline constexpr GPPacketField k3423[] = {
    U32("ResultKind", 6),
    U32("CurrencyKind1", 10),
    U32("CurrencyAmount1", 14),
    U32("Value1", 18),
    U32("CurrencyKind2", 22),
    U32("CurrencyAmount2", 26),
    U32("Value2", 30),
    U32("Kind10Amount", 34),
    U32("Kind10Condition", 38),
    U32("RecipeID", 42),
    Record("Item", 46, 28, "GPPacketDataItem"),
    U32("ItemKind", 74),
    Unused("Reserved", 78, 9),
    U8("Kind10Flag", 87),
};

// The whole body is one open area, so its length is the header's size minus 6: a size of 15 gives
// 9 bytes. Packet 81 has the same name as a fixed 9-byte area; reading this one takes a RestField
// handle, which refuses fixed areas.
inline constexpr GPPacketField k3425[] = {Rest("ItemMakingSlots", 6)};

inline constexpr GPPacketField k3426[] = {
    U32("Value", 6),
    U32("RequestSerial", 10),
    U8("ResendFlag", 14, ResendFlag),
};

inline constexpr GPPacketField k3427[] = {
    U32("CurrencyKind1", 6),    U32("CurrencyAmount1", 10),   U32("Value1", 14),
    U32("CurrencyKind2", 18),   U32("CurrencyAmount2", 22),   U32("Value2", 26),
    U32("ItemMakingValue", 30), U32("ItemMakingEndTime", 34),
};

inline constexpr GPPacketField k3428[] = {U32("Code", 6)};

inline constexpr GPPacketField k3429[] = {
    U32("Value", 6),
    U32("RequestSerial", 10),
    U8("ResendFlag", 14, ResendFlag),
};

// Has the same two currency pairs as packet 3427 but no value after each, so the second pair
// starts at 14 and not 18.
inline constexpr GPPacketField k3430[] = {
    U32("CurrencyKind1", 6),    U32("CurrencyAmount1", 10), U32("CurrencyKind2", 14),
    U32("CurrencyAmount2", 18), U32("RecipeID", 22),
};

inline constexpr GPPacketField k3433[] = {I16("Kind", 6), U32("Value", 8), I16("EventValue", 12)};

inline constexpr GPPacketField k3436[] = {U32("Ruby", 6), U32("Value", 10), U8("ExtraItemSlotCount", 14)};

// Same layout as packet 3436; only the name of the byte at 14 tells which slot count it carries.
inline constexpr GPPacketField k3439[] = {U32("Ruby", 6), U32("Value", 10), U8("ExtraHeroSlotCount", 14)};

// Hero entries, then the six deck formations, the thirty deck-slot hero uids (deck d, slot s at
// 5807 + 8 x (5 d + s - 1)) and the four formation levels.
inline constexpr GPPacketField k3442[] = {
    U32("OwnerUserIndex", 6),
    Unused("Reserved", 10, 8),
    U64("RepresentativeHeroUID", 18),
    U32("HeroEntryCount", 26),
    Entries("Heroes", 30, "GPPacketDataHeroListEntry", 29, 199, "HeroEntryCount"),
    Values("DeckFormations", 5801, GPFieldType::U8, 6),
    Values("DeckSlotHeroUIDs", 5807, GPFieldType::U64, 30),
    Values("FormationLevels", 6047, GPFieldType::I16, 4),
};

// The five payment texts take 3 x 256 + 128 + 16 = 912 bytes, here from 78 to 990. Packets 50,
// 3503 and 3542 repeat the block at other starts, so a changed width has to be carried through all
// four tables and the offsets behind it.
inline constexpr GPPacketField k3500[] = {
    U32("Value", 6),
    U32("Value2", 10),
    Text("UserID", 14, 64, Secret),
    Text("PaymentText1", 78, 256, Secret),
    Text("PaymentText2", 334, 256, Secret),
    Text("PaymentText3", 590, 256, Secret),
    Text("PaymentText4", 846, 128, Secret),
    Text("PaymentText5", 974, 16, Secret),
};

inline constexpr GPPacketField k3501[] = {U64("AccountValue", 6)};

inline constexpr GPPacketField k3502[] = {U32("Code", 6)};

inline constexpr GPPacketField k3503[] = {
    U32("Value", 6),
    U32("Value2", 10),
    Text("UserID", 14, 64, Secret),
    Text("PaymentText1", 78, 256, Secret),
    Text("PaymentText2", 334, 256, Secret),
    Text("PaymentText3", 590, 256, Secret),
    Text("PaymentText4", 846, 128, Secret),
    Text("PaymentText5", 974, 16, Secret),
};

inline constexpr GPPacketField k3504[] = {U64("AccountValue", 6)};

inline constexpr GPPacketField k3505[] = {U32("Code", 6)};

inline constexpr GPPacketField k3510[] = {
    U32("Value1", 6), U32("Value2", 10), Text("Text", 14, 64), U8("Flag", 78), Text("LongText", 79, 128),
};

// The only body byte is unused, so there is nothing for an accessor to look up.
inline constexpr GPPacketField k3536[] = {Unused("Reserved", 6, 1)};

// EventFlags has no count field; the number of bytes is the header's size minus 10, and a packet
// that ends at 10 has none.
inline constexpr GPPacketField k3537[] = {U32("EventValue", 6), Rest("EventFlags", 10)};

inline constexpr GPPacketField k3539[] = {U8("Value", 6)};

// Signed, unlike the byte of packet 3539: FF reads as -1 here and as 255 there.
inline constexpr GPPacketField k3540[] = {I8("Value", 6)};

inline constexpr GPPacketField k3541[] = {U32("Code", 6)};

inline constexpr GPPacketField k3542[] = {
    Text("PaymentText1", 6, 256, Secret),   Text("PaymentText2", 262, 256, Secret),
    Text("PaymentText3", 518, 256, Secret), Text("PaymentText4", 774, 128, Secret),
    Text("PaymentText5", 902, 16, Secret),
};

// PeltaVipType is an I8 here but a U8 in packet 81. Sharing one accessor between the two does not
// compile, since the handle checks the type.
inline constexpr GPPacketField k3546[] = {Unused("Reserved", 6, 1), I8("PeltaVipType", 7)};

inline constexpr GPPacketField k3551[] = {U8("DeckIndex", 6)};

inline constexpr GPPacketField k3554[] = {U32("MailSortOrder", 6)};

inline constexpr GPPacketField k3559[] = {U32("Value", 6)};

} // namespace GPSiegeFields

// Each id has to stand beside the table of the same number. Many tables are identical, such as the
// single Code field of 3502 and 3505, so a swapped pair among them would still compile and only
// show once one of the layouts changes.
inline constexpr GPPacketFieldSet kGPSiegePacketFields[] = {
    {3000, GPSiegeFields::k3000}, {3024, GPSiegeFields::k3024}, {3040, GPSiegeFields::k3040},
    {3060, GPSiegeFields::k3060}, {3061, GPSiegeFields::k3061}, {3062, GPSiegeFields::k3062},
    {3070, GPSiegeFields::k3070}, {3071, GPSiegeFields::k3071}, {3072, GPSiegeFields::k3072},
    {3081, GPSiegeFields::k3081}, {3082, GPSiegeFields::k3082}, {3090, GPSiegeFields::k3090},
    {3091, GPSiegeFields::k3091}, {3092, GPSiegeFields::k3092}, {3100, GPSiegeFields::k3100},
    {3101, GPSiegeFields::k3101}, {3102, GPSiegeFields::k3102}, {3151, GPSiegeFields::k3151},
    {3153, GPSiegeFields::k3153}, {3154, GPSiegeFields::k3154}, {3160, GPSiegeFields::k3160},
    {3161, GPSiegeFields::k3161}, {3162, GPSiegeFields::k3162}, {3163, GPSiegeFields::k3163},
    {3164, GPSiegeFields::k3164}, {3165, GPSiegeFields::k3165}, {3166, GPSiegeFields::k3166},
    {3167, GPSiegeFields::k3167}, {3168, GPSiegeFields::k3168}, {3171, GPSiegeFields::k3171},
    {3172, GPSiegeFields::k3172}, {3173, GPSiegeFields::k3173}, {3174, GPSiegeFields::k3174},
    {3175, GPSiegeFields::k3175}, {3176, GPSiegeFields::k3176}, {3177, GPSiegeFields::k3177},
    {3179, GPSiegeFields::k3179}, {3200, GPSiegeFields::k3200}, {3201, GPSiegeFields::k3201},
    {3202, GPSiegeFields::k3202}, {3300, GPSiegeFields::k3300}, {3301, GPSiegeFields::k3301},
    {3302, GPSiegeFields::k3302}, {3303, GPSiegeFields::k3303}, {3304, GPSiegeFields::k3304},
    {3305, GPSiegeFields::k3305}, {3400, GPSiegeFields::k3400}, {3401, GPSiegeFields::k3401},
    {3403, GPSiegeFields::k3403}, {3404, GPSiegeFields::k3404}, {3406, GPSiegeFields::k3406},
    {3407, GPSiegeFields::k3407}, {3408, GPSiegeFields::k3408}, {3411, GPSiegeFields::k3411},
    {3412, GPSiegeFields::k3412}, {3413, GPSiegeFields::k3413}, {3415, GPSiegeFields::k3415},
    {3416, GPSiegeFields::k3416}, {3419, GPSiegeFields::k3419}, {3420, GPSiegeFields::k3420},
    {3421, GPSiegeFields::k3421}, {3422, GPSiegeFields::k3422}, {3423, GPSiegeFields::k3423},
    {3425, GPSiegeFields::k3425}, {3426, GPSiegeFields::k3426}, {3427, GPSiegeFields::k3427},
    {3428, GPSiegeFields::k3428}, {3429, GPSiegeFields::k3429}, {3430, GPSiegeFields::k3430},
    {3433, GPSiegeFields::k3433}, {3436, GPSiegeFields::k3436}, {3439, GPSiegeFields::k3439},
    {3442, GPSiegeFields::k3442}, {3500, GPSiegeFields::k3500}, {3501, GPSiegeFields::k3501},
    {3502, GPSiegeFields::k3502}, {3503, GPSiegeFields::k3503}, {3504, GPSiegeFields::k3504},
    {3505, GPSiegeFields::k3505}, {3510, GPSiegeFields::k3510}, {3536, GPSiegeFields::k3536},
    {3537, GPSiegeFields::k3537}, {3539, GPSiegeFields::k3539}, {3540, GPSiegeFields::k3540},
    {3541, GPSiegeFields::k3541}, {3542, GPSiegeFields::k3542}, {3546, GPSiegeFields::k3546},
    {3551, GPSiegeFields::k3551}, {3554, GPSiegeFields::k3554}, {3559, GPSiegeFields::k3559},
};
