/*
 * Lays out each packet body as a constexpr array built with the GPFields helpers, then pairs every
 * array with its packet id in kGPFriendsPacketFields. Body offsets begin at 6, and within an array
 * each field starts exactly where the one before it ends, so widening or inserting a field means
 * shifting every later offset by hand. Bytes without a named value are covered by an Unused entry,
 * which keeps that chain unbroken. An Entries field gives its entry size, its room and the name of
 * its count field as a string, which has to match a field of the same array. A Rest field takes
 * whatever follows and is therefore last.
 */
#pragma once

#include "Game/protocol/core/GPPacketField.h"

// Packet schema: the fields of the friend, chat, mail and event packets (ids 2000..2999). Offsets count from
// the start of the packet, header included. Header-only packets have no entry. Names are the accessor names
// of the records.
namespace GPFriendsFields {
using namespace GPFields;
using GPFieldFlag::ResendFlag;

// Text has a fixed room of 200 bytes (14..213). TextLength is a plain u32 and nothing in the Text
// entry refers to it, so the schema by itself does not hold the length to 200.
inline constexpr GPPacketField k2000[] = {U32("ChatValue", 6), U32("TextLength", 10), Text("Text", 14, 200)};

// Posted locally for the client's own lines and received from the chat server alike.
inline constexpr GPPacketField k2001[] = {
    U32("ChatKind", 6), Record("Name", 10, 36, "GPUserName"), U32("Value", 46), Text("Text", 50, 200),
    U8("Flag", 250),
};

// k2011 repeats these five values behind a 36-byte name, so an offset there is the offset here
// plus 36: Route is at 14 here and at 50 there. The arrays are independent, and a change to one
// has to be carried to the other by hand.
inline constexpr GPPacketField k2010[] = {
    U32("HeroTemplateID", 6), U32("ItemTemplateID", 10), U32("Route", 14),
    U32("RouteValue1", 18),   U32("RouteValue2", 22),
};

inline constexpr GPPacketField k2011[] = {
    Record("Name", 6, 36, "GPUserName"),
    U32("HeroTemplateID", 42),
    U32("ItemTemplateID", 46),
    U32("Route", 50),
    U32("RouteValue1", 54),
    U32("RouteValue2", 58),
};

inline constexpr GPPacketField k2013[] = {U32("ChannelGroup", 6)};

inline constexpr GPPacketField k2014[] = {U32("ChannelIndex", 6)};

// A lone u32 Code at 6 is the shape of many ids in this schema. Each id still has its own array,
// so one layout can grow without touching the others. Not every Code sits at 6: k2832 has it at 10
// and k2968 at 8.
inline constexpr GPPacketField k2015[] = {U32("Code", 6)};

// The fourth argument marks the byte as the resend flag independently of its name. The flag's
// offset differs from packet to packet (12 here, 58 in k2100, 14 in k2180), so it has to be taken
// from the entry and not assumed.
inline constexpr GPPacketField k2020[] = {
    U32("TutorialStep", 6),
    U8("StepValue1", 10),
    U8("StepValue2", 11),
    U8("ResendFlag", 12, ResendFlag),
};

inline constexpr GPPacketField k2021[] = {
    U32("TutorialFlagIndex", 6),
    U8("TutorialFlagValue", 10),
    U8("ShowSkipPopup", 11),
};

// The single reserved byte puts every value on an odd offset: 7, 9 and 11. The layout is packed,
// so a C++ struct with default alignment would not match it.
inline constexpr GPPacketField k2030[] = {
    Unused("Reserved", 6, 1),
    U16("QuestValue1", 7),
    U16("QuestValue2", 9),
    U32("Value", 11),
};

// HasHero does not change the layout: the 31 hero bytes are there either way, because Reward has
// the fixed offset 84 + 31 = 115. Quests then takes everything from 115 + 52 = 167 to the end, and
// the schema gives no entry size for it.
inline constexpr GPPacketField k2031[] = {
    Unused("Reserved", 6, 16),
    U32("RewardValue1", 22),
    U32("RewardValue2", 26),
    I16("Stamina", 30),
    I16("RewardValue3", 32),
    U32("Ruby", 34),
    U64("Gold", 38),
    I16("Value1", 46),
    I16("Fame", 48),
    U8("Value2", 50),
    Bytes("Bytes51", 51, 32),
    U8("HasHero", 83),
    Record("Hero", 84, 31, "GPPacketDataHero"),
    Record("Reward", 115, 52, "GPPacketDataReward"),
    Rest("Quests", 167),
};

inline constexpr GPPacketField k2032[] = {U32("Code", 6)};

// Count is a u32 but there is room for only 100 entries of 12 bytes. A full list ends at 10 + 100
// * 12 = 1210.
inline constexpr GPPacketField k2051[] = {
    U32("Count", 6),
    Entries("Quests", 10, "GPPacketDataQuest", 12, 100, "Count"),
};

inline constexpr GPPacketField k2052[] = {U32("Code", 6)};

// All five u64 slots are present whatever MaterialCount says: 14 + 5 * 8 = 54, where the count
// starts. Values takes no count name, unlike Entries, so the link between the slots and the count
// is not expressed in the schema. The count is signed, so a reader can meet a negative one.
inline constexpr GPPacketField k2100[] = {
    U64("HeroUID", 6),
    Values("MaterialUIDs", 14, GPFieldType::U64, 5),
    I32("MaterialCount", 54),
    U8("ResendFlag", 58, ResendFlag),
};

// The hero-entry and material-result counts sit before their arrays.
inline constexpr GPPacketField k2101[] = {
    U8("Success", 6),
    U64("HeroUID", 7),
    U8("Enchant", 15),
    I16("EnchantPoint", 16),
    U64("Gold", 18),
    Unused("Reserved", 26, 1),
    U32("HeroEntryCount", 27),
    Entries("Heroes", 31, "GPPacketDataHero", 31, 2, "HeroEntryCount"),
    U32("MaterialCount", 93),
    Entries("MaterialResults", 97, "GPPacketDataEnchantHero", 16, 5, "MaterialCount"),
};

// The Kind byte at 22 pushes the resend flag to 23. In k2110, k2120 and k2130, which also carry
// two u64 UIDs but no Kind, the flag itself is at 22.
inline constexpr GPPacketField k2103[] = {
    U64("HeroUID", 6),
    U64("MaterialUID", 14),
    U8("Kind", 22),
    U8("ResendFlag", 23, ResendFlag),
};

// The eight reserved bytes at 15..22 have to stay for Value to remain at 23. Records starts at 35,
// and neither a count nor an entry size is given for it here.
inline constexpr GPPacketField k2104[] = {
    U64("HeroUID", 6), U8("UnlockFlags", 14), Unused("Reserved", 15, 8),
    U32("Value", 23),  U64("Gold", 27),       Rest("Records", 35),
};

inline constexpr GPPacketField k2110[] = {
    U64("HeroUID1", 6),
    U64("HeroUID2", 14),
    U8("ResendFlag", 22, ResendFlag),
};

// Hero entries (room for three) with their count, then the hero-book update and what follows.
inline constexpr GPPacketField k2111[] = {
    Unused("Reserved", 6, 16), U32("TemplateID", 22),
    U32("HeroEntryCount", 26), Entries("Heroes", 30, "GPPacketDataHero", 31, 3, "HeroEntryCount"),
    Rest("Records", 123),
};

inline constexpr GPPacketField k2120[] = {
    U64("HeroUID", 6),
    U64("MaterialUID", 14),
    U8("ResendFlag", 22, ResendFlag),
};

// The hero entries follow the count at 25 in the rest of the packet.
inline constexpr GPPacketField k2121[] = {
    U64("HeroUID", 6),     I16("MaxLevel", 14),       U64("Gold", 16),
    U8("UnlockFlags", 24), U32("HeroEntryCount", 25), Rest("Records", 29),
};

inline constexpr GPPacketField k2130[] = {
    U64("HeroUID", 6),
    U64("MaterialUID", 14),
    U8("ResendFlag", 22, ResendFlag),
};

// Hero entries (room for three) with their count, then the hero-book update and what follows.
inline constexpr GPPacketField k2131[] = {
    Unused("Reserved", 6, 16),
    U32("TemplateID", 22),
    U64("Gold", 26),
    U32("HeroEntryCount", 34),
    Entries("Heroes", 38, "GPPacketDataHero", 31, 3, "HeroEntryCount"),
    Rest("Records", 131),
};

inline constexpr GPPacketField k2140[] = {U64("HeroUID", 6)};

// k2151 has the same offsets, but it is a separate array, so an edit here does not reach it.
inline constexpr GPPacketField k2141[] = {
    Unused("Reserved", 6, 8),
    U32("Value", 14),
    U64("Gold", 18),
    Rest("Records", 26),
};

inline constexpr GPPacketField k2150[] = {U64("UID", 6)};

inline constexpr GPPacketField k2151[] = {
    Unused("Reserved", 6, 8),
    U32("Value", 14),
    U64("Gold", 18),
    Rest("Records", 26),
};

// Five slots as in k2100, but with no count behind them: the resend flag follows directly at 14 +
// 40 = 54, where k2100 keeps its count. How many slots are filled cannot be read from a field of
// this packet.
inline constexpr GPPacketField k2160[] = {
    U64("ItemUID", 6),
    Values("MaterialUIDs", 14, GPFieldType::U64, 5),
    U8("ResendFlag", 54, ResendFlag),
};

// The one-byte Level shifts the rest off alignment: EnchantPoint is at 15, Value at 17, Gold at 21
// and Records at 29.
inline constexpr GPPacketField k2161[] = {
    U64("ItemUID", 6), U8("Level", 14), I16("EnchantPoint", 15),
    U32("Value", 17),  U64("Gold", 21), Rest("Records", 29),
};

inline constexpr GPPacketField k2170[] = {
    U64("ItemUID", 6),
    U64("MaterialUID", 14),
    U8("Kind", 22),
    U8("ResendFlag", 23, ResendFlag),
};

// The item entries follow the count at 35 in the rest of the packet.
inline constexpr GPPacketField k2171[] = {
    U64("ItemUID", 6), Unused("Reserved", 14, 9), U32("Value", 23),
    U64("Gold", 27),   U32("ItemEntryCount", 35), Rest("Records", 39),
};

// With one UID and nothing between, the resend flag comes at 6 + 8 = 14, not at 23 as in k2170.
inline constexpr GPPacketField k2180[] = {U64("ItemUID", 6), U8("ResendFlag", 14, ResendFlag)};

// The item entries follow the count at 35 in the rest of the packet.
inline constexpr GPPacketField k2181[] = {
    U64("ItemUID", 6), Unused("Reserved", 14, 9), U32("Value", 23),
    U64("Gold", 27),   U32("ItemEntryCount", 35), Rest("Records", 39),
};

// The resend flag is not the last field here: SelectionValue follows it at 25. Code that took the
// final byte for the flag would hit the top or bottom byte of that u32.
inline constexpr GPPacketField k2200[] = {
    U32("Value1", 6),          U32("Value2", 10), U8("Byte1", 14),
    U8("Byte2", 15),           U64("Serial", 16), U8("ResendFlag", 24, ResendFlag),
    U32("SelectionValue", 25),
};

// The bought item is a 28-byte item entry and its u32 kind; the hero entries are counted by the
// i8 at 385, after the array.
inline constexpr GPPacketField k2201[] = {
    U32("CashItemID", 6),
    U8("HasItem", 10),
    Record("Item", 11, 28, "GPPacketDataItem"),
    U32("ItemKind", 39),
    U8("HasHeroes", 43),
    Entries("Heroes", 44, "GPPacketDataHero", 31, 11, "HeroEntryCount"),
    I8("HeroEntryCount", 385),
    U32("CostumeID", 386),
    U32("UnusedValue1", 390),
    U32("UnusedValue2", 394),
    I16("StaminaToAdd", 398),
    Unused("Reserved", 400, 4),
    U32("Ruby", 404),
    U64("Gold", 408),
    I16("UnusedValue3", 416),
    I16("Fame", 418),
    Record("Reward", 420, 52, "GPPacketDataReward"),
    U8("ResultValue", 472),
    U32("TimerSeconds1", 473),
    U32("TimerSeconds2", 477),
    U32("CurrencyAmount3", 481),
    U64("PurchaseSerial", 485),
    U32("SiegePoints", 493),
    Bytes("ShopBytes", 497, 20),
};

inline constexpr GPPacketField k2202[] = {U32("Code", 6), U32("Value", 10)};

// This is the first part of k2200: the same four fields at 6, 10, 14 and 15. k2204 goes one field
// further with the serial at 16, so an offset changed in one of the three breaks the shared
// prefix.
inline constexpr GPPacketField k2203[] = {
    U32("Value1", 6),
    U32("Value2", 10),
    U8("Byte1", 14),
    U8("Byte2", 15),
};

inline constexpr GPPacketField k2204[] = {
    U32("Value1", 6), U32("Value2", 10), U8("Byte1", 14), U8("Byte2", 15), U64("Serial", 16),
};

inline constexpr GPPacketField k2300[] = {U64("HeroUID", 6)};

// HeroBookUpdate uses the GPPacketDataReward layout, like the fields called Reward elsewhere. Its
// 52 bytes run from 23 to 74, so a change in that record's size moves DailyCount3 as well as the
// fields after Reward in k2201.
inline constexpr GPPacketField k2301[] = {
    U64("HeroUID", 6),      I16("Level", 14),  I16("Value", 16),
    U32("Ruby", 18),        U8("NewMail", 22), Record("HeroBookUpdate", 23, 52, "GPPacketDataReward"),
    U32("DailyCount3", 75),
};

inline constexpr GPPacketField k2302[] = {U32("Code", 6), U32("SubCode", 10)};

inline constexpr GPPacketField k2500[] = {U32("Value1", 6), U32("Value2", 10)};

// Mailbox flags 0..5, the server's mail count, the count of the mail entries that follow.
inline constexpr GPPacketField k2501[] = {
    Values("Flags", 6, GPFieldType::U8, 6),
    U32("ServerMailCount", 12),
    U32("MailRecordCount", 16),
    U32("TotalMailCount", 20),
    Entries("Mails", 24, "GPPacketDataMail", 106, 50, "MailRecordCount"),
};

inline constexpr GPPacketField k2504[] = {U64("AccountValue", 6)};

inline constexpr GPPacketField k2505[] = {U32("Code", 6)};

inline constexpr GPPacketField k2510[] = {U64("MailID", 6), U32("Value1", 14), U32("Value2", 18)};

// GoldGained is a u32 while Gold is a u64, so the two cannot be read with the same width. The item
// and hero bytes keep their place whatever HasItem and HasHero hold: the item spans 81..108,
// ItemKind follows at 109, and the hero spans 114..144 before Reward at 145.
inline constexpr GPPacketField k2511[] = {
    U64("MailID", 6),
    U32("RubyGained", 14),
    U32("GoldGained", 18),
    I16("StaminaGained", 22),
    I16("FameGained", 24),
    U32("CurrencyKind", 26),
    U32("CurrencyGained", 30),
    U32("Kind10Gained", 34),
    U32("Ruby", 38),
    U64("Gold", 42),
    I16("UnusedValue", 50),
    I16("Fame", 52),
    I16("UserValue3", 54),
    Values("Currencies", 56, GPFieldType::U32, 5),
    U32("Kind10Amount", 76),
    U8("HasItem", 80),
    Record("Item", 81, 28, "GPPacketDataItem"),
    U32("ItemKind", 109),
    U8("HasHero", 113),
    Record("Hero", 114, 31, "GPPacketDataHero"),
    Record("Reward", 145, 52, "GPPacketDataReward"),
};

inline constexpr GPPacketField k2512[] = {U32("Code", 6)};

// Both values are signed 16-bit, so neither can carry more than 32767. k2610 and k2630 have the
// same shape.
inline constexpr GPPacketField k2600[] = {I16("Fame", 6), I16("FameLimit", 8)};

inline constexpr GPPacketField k2610[] = {I16("Stamina", 6), I16("MaxStamina", 8)};

inline constexpr GPPacketField k2620[] = {I16("StaminaChargeSeconds", 6)};

inline constexpr GPPacketField k2630[] = {I16("TowerStamina", 6), I16("MaxTowerStamina", 8)};

inline constexpr GPPacketField k2640[] = {I16("TowerStaminaChargeSeconds", 6)};

// The whole body is one undivided Rest field. Its inner structure, entry size and count are not
// described here, and the same holds for k2808.
inline constexpr GPPacketField k2650[] = {Rest("Records", 6)};

inline constexpr GPPacketField k2790[] = {U32("Value", 6)};

inline constexpr GPPacketField k2792[] = {U32("Code", 6)};

inline constexpr GPPacketField k2800[] = {U32("Value", 6)};

// The two runs of eight u16 values lie back to back: 39 + 16 = 55 and 55 + 16 = 71, the end of the
// packet. Changing the length of the first run moves the second.
inline constexpr GPPacketField k2801[] = {
    U32("Ruby", 6),
    I16("ProductKind", 10),
    U32("CurrencyAmount3", 12),
    U8("VipGrade", 16),
    U8("NewMail", 17),
    U32("EventValue2", 18),
    U64("InventoryValue", 22),
    U8("ResetDailyCounts", 30),
    U32("TimerSeconds8", 31),
    U32("UserValue4", 35),
    Values("QuestValuesA", 39, GPFieldType::U16, 8),
    Values("QuestValuesB", 55, GPFieldType::U16, 8),
};

inline constexpr GPPacketField k2802[] = {U32("Code", 6)};

// Nothing in the body is named, yet the entry still records its extent: 6 + 7125 = 7131 bytes in
// total. Without it the packet would look like a header-only one, which has no entry at all.
inline constexpr GPPacketField k2806[] = {Unused("Reserved", 6, 7125)};

inline constexpr GPPacketField k2808[] = {Rest("Records", 6)};

// Value i is at 10 + 4 * i, so the ninth (i = 8) is at 42 and the packet ends at 46.
inline constexpr GPPacketField k2810[] = {
    Unused("Reserved", 6, 4),
    Values("Values", 10, GPFieldType::U32, 9),
};

// Several names recur from k2801 but at other offsets: VipGrade is at 14 and not 16,
// ResetDailyCounts at 23 and not 30, TimerSeconds8 at 24 and not 31. Only Ruby at 6 is in the same
// place, so the two packets cannot share a reader with fixed offsets.
inline constexpr GPPacketField k2831[] = {
    U32("Ruby", 6),
    U32("Topaz", 10),
    U8("VipGrade", 14),
    Unused("Reserved", 15, 8),
    U8("ResetDailyCounts", 23),
    U32("TimerSeconds8", 24),
};

inline constexpr GPPacketField k2832[] = {Unused("Reserved", 6, 4), U32("Code", 10)};

// Count is a u16 and could state far more than the 100 keys there is room for. A full list ends at
// 12 + 100 * 64 = 6412.
inline constexpr GPPacketField k2900[] = {
    U32("ListKind", 6),
    U16("Count", 10),
    Entries("Entries", 12, "GPFriendListKey", 64, 100, "Count"),
};

// The room is given as 0, so this entry sets no fixed capacity and the size of the list comes from
// Count. That works because Friends is the last field and no later offset depends on it. Friend i
// starts at 14 + 142 * i, the third at 298. Count is signed here, unlike the u16 in k2900.
inline constexpr GPPacketField k2901[] = {
    U32("ListKind", 6),
    U8("ClearFirst", 10),
    U8("SendPendingList", 11),
    I16("Count", 12),
    Entries("Friends", 14, "GPPacketDataFriend", 142, 0, "Count"),
};

inline constexpr GPPacketField k2902[] = {U32("Code", 6)};

// The 64-byte key recurs in the packets below, shifted by what precedes it: it is at 6 here, at 7
// behind one byte and at 10 behind a u32. The byte after it moves along, to 70, 71 or 74.
inline constexpr GPPacketField k2920[] = {Text("FriendKey", 6, 64), U8("Kind", 70)};

inline constexpr GPPacketField k2921[] = {Text("Name", 6, 36)};

inline constexpr GPPacketField k2922[] = {U32("Code", 6)};

inline constexpr GPPacketField k2930[] = {U8("AnswerKind", 6), Text("FriendKey", 7, 64), U8("Kind", 71)};

// Same offsets as k2930, but Kind is signed here. A byte of 0xFF reads as -1 in this packet and as
// 255 in that one, so values from the two should not be compared without a conversion.
inline constexpr GPPacketField k2931[] = {U8("AnswerKind", 6), Text("FriendKey", 7, 64), I8("Kind", 71)};

inline constexpr GPPacketField k2932[] = {U32("Value", 6), Text("FriendKey", 10, 64), I8("Kind", 74)};

inline constexpr GPPacketField k2940[] = {Text("FriendKey", 6, 64), U8("Kind", 70)};

inline constexpr GPPacketField k2941[] = {Text("FriendKey", 6, 64), I8("Kind", 70)};

inline constexpr GPPacketField k2942[] = {U32("Code", 6), Text("FriendKey", 10, 64), I8("Kind", 74)};

inline constexpr GPPacketField k2950[] = {Record("Name", 6, 36, "GPUserName")};

inline constexpr GPPacketField k2952[] = {U32("Code", 6)};

inline constexpr GPPacketField k2960[] = {U8("Kind", 6), Text("FriendKey", 7, 64), U8("FriendKind", 71)};

// OptionFlags is signed, while k2990 carries a field of that name as a u8. With the top bit set it
// reads as negative here, which matters when it is widened before a bit test.
inline constexpr GPPacketField k2961[] = {
    U8("Value1", 6), Text("FriendKey", 7, 64), I8("Kind", 71), U32("Value2", 72), I8("OptionFlags", 76),
};

inline constexpr GPPacketField k2962[] = {U32("Code", 6), Text("FriendKey", 10, 64), I8("Kind", 74)};

inline constexpr GPPacketField k2964[] = {I16("Fame", 6), I16("UserValue3", 8)};

inline constexpr GPPacketField k2965[] = {U32("Code", 6)};

inline constexpr GPPacketField k2966[] = {U32("Value", 6), U16("RewardIndex", 10)};

inline constexpr GPPacketField k2967[] = {I16("InviteRewardFlag", 6)};

// The two reserved bytes put Code at 8, so a reader made for the usual Code at 6 would mix them
// into the value.
inline constexpr GPPacketField k2968[] = {Unused("Reserved", 6, 2), U32("Code", 8)};

inline constexpr GPPacketField k2970[] = {Record("Name", 6, 36, "GPUserName")};

// Five 27-byte hero entries: a hero entry without its last u32.
inline constexpr GPPacketField k2971[] = {
    Text("Name", 6, 36),
    Text("FriendKey", 42, 64),
    I8("FriendValue1", 106),
    I16("FriendValue2", 107),
    I8("FriendValue3", 109),
    U32("FriendValue4", 110),
    Entries("Heroes", 114, "GPPacketDataFriendBattleHero", 27, 5, nullptr),
    U32("FriendValue5", 249),
    U32("FriendValue6", 253),
};

inline constexpr GPPacketField k2972[] = {U32("Code", 6)};

inline constexpr GPPacketField k2980[] = {Record("Name", 6, 36, "GPUserName")};

// The 36 bytes that hold the name in k2980 are reserved here, so Count is at 42. A full list of
// 100 deck heroes ends at 46 + 100 * 44 = 4446.
inline constexpr GPPacketField k2981[] = {
    Unused("Reserved", 6, 36),
    U32("Count", 42),
    Entries("DeckHeroes", 46, "GPPacketDataDeckHero", 44, 100, "Count"),
};

inline constexpr GPPacketField k2982[] = {U32("Code", 6)};

inline constexpr GPPacketField k2990[] = {U8("OptionFlags", 6)};

} // namespace GPFriendsFields

// Links each id to its array. An array added above also needs a row here, or this table does not
// know the packet. Rows ascend by id but with gaps, so an id cannot be turned into an index by
// subtraction: 2010 is ten above 2000 but has index 2. The id is typed twice in a row, and the
// compiler does not check that both agree.
inline constexpr GPPacketFieldSet kGPFriendsPacketFields[] = {
    {2000, GPFriendsFields::k2000}, {2001, GPFriendsFields::k2001}, {2010, GPFriendsFields::k2010},
    {2011, GPFriendsFields::k2011}, {2013, GPFriendsFields::k2013}, {2014, GPFriendsFields::k2014},
    {2015, GPFriendsFields::k2015}, {2020, GPFriendsFields::k2020}, {2021, GPFriendsFields::k2021},
    {2030, GPFriendsFields::k2030}, {2031, GPFriendsFields::k2031}, {2032, GPFriendsFields::k2032},
    {2051, GPFriendsFields::k2051}, {2052, GPFriendsFields::k2052}, {2100, GPFriendsFields::k2100},
    {2101, GPFriendsFields::k2101}, {2103, GPFriendsFields::k2103}, {2104, GPFriendsFields::k2104},
    {2110, GPFriendsFields::k2110}, {2111, GPFriendsFields::k2111}, {2120, GPFriendsFields::k2120},
    {2121, GPFriendsFields::k2121}, {2130, GPFriendsFields::k2130}, {2131, GPFriendsFields::k2131},
    {2140, GPFriendsFields::k2140}, {2141, GPFriendsFields::k2141}, {2150, GPFriendsFields::k2150},
    {2151, GPFriendsFields::k2151}, {2160, GPFriendsFields::k2160}, {2161, GPFriendsFields::k2161},
    {2170, GPFriendsFields::k2170}, {2171, GPFriendsFields::k2171}, {2180, GPFriendsFields::k2180},
    {2181, GPFriendsFields::k2181}, {2200, GPFriendsFields::k2200}, {2201, GPFriendsFields::k2201},
    {2202, GPFriendsFields::k2202}, {2203, GPFriendsFields::k2203}, {2204, GPFriendsFields::k2204},
    {2300, GPFriendsFields::k2300}, {2301, GPFriendsFields::k2301}, {2302, GPFriendsFields::k2302},
    {2500, GPFriendsFields::k2500}, {2501, GPFriendsFields::k2501}, {2504, GPFriendsFields::k2504},
    {2505, GPFriendsFields::k2505}, {2510, GPFriendsFields::k2510}, {2511, GPFriendsFields::k2511},
    {2512, GPFriendsFields::k2512}, {2600, GPFriendsFields::k2600}, {2610, GPFriendsFields::k2610},
    {2620, GPFriendsFields::k2620}, {2630, GPFriendsFields::k2630}, {2640, GPFriendsFields::k2640},
    {2650, GPFriendsFields::k2650}, {2790, GPFriendsFields::k2790}, {2792, GPFriendsFields::k2792},
    {2800, GPFriendsFields::k2800}, {2801, GPFriendsFields::k2801}, {2802, GPFriendsFields::k2802},
    {2806, GPFriendsFields::k2806}, {2808, GPFriendsFields::k2808}, {2810, GPFriendsFields::k2810},
    {2831, GPFriendsFields::k2831}, {2832, GPFriendsFields::k2832}, {2900, GPFriendsFields::k2900},
    {2901, GPFriendsFields::k2901}, {2902, GPFriendsFields::k2902}, {2920, GPFriendsFields::k2920},
    {2921, GPFriendsFields::k2921}, {2922, GPFriendsFields::k2922}, {2930, GPFriendsFields::k2930},
    {2931, GPFriendsFields::k2931}, {2932, GPFriendsFields::k2932}, {2940, GPFriendsFields::k2940},
    {2941, GPFriendsFields::k2941}, {2942, GPFriendsFields::k2942}, {2950, GPFriendsFields::k2950},
    {2952, GPFriendsFields::k2952}, {2960, GPFriendsFields::k2960}, {2961, GPFriendsFields::k2961},
    {2962, GPFriendsFields::k2962}, {2964, GPFriendsFields::k2964}, {2965, GPFriendsFields::k2965},
    {2966, GPFriendsFields::k2966}, {2967, GPFriendsFields::k2967}, {2968, GPFriendsFields::k2968},
    {2970, GPFriendsFields::k2970}, {2971, GPFriendsFields::k2971}, {2972, GPFriendsFields::k2972},
    {2980, GPFriendsFields::k2980}, {2981, GPFriendsFields::k2981}, {2982, GPFriendsFields::k2982},
    {2990, GPFriendsFields::k2990},
};
