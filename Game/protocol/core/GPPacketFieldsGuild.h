/*
 * Holds the body layouts as one constexpr array per packet, with kGPGuildPacketFields as the way
 * from an id to its array. Fields are packed without gaps from offset 6 on, so each offset is the
 * previous one plus the previous size, and a resized field or record shifts all that follow.
 * Record and Entries name their layouts by string and state the size as a number; a renamed or
 * resized type therefore has to be updated here by hand. Lists with a room of 0 are the last field
 * of their packet, while lists without a count field have a fixed number of slots.
 */
#pragma once

#include "Game/protocol/core/GPPacketField.h"

// Packet schema: the fields of the guild, arena and siege packets (ids 1302..1380). Offsets count from the
// start of the packet, header included; header-only packets have no entry.
namespace GPGuildFields {
using namespace GPFields;
using GPFieldFlag::ResendFlag;

inline constexpr GPPacketField k1302[] = {Record("GuildName", 6, 36, "GPUserName")};

inline constexpr GPPacketField k1304[] = {U32("Code", 6)};

inline constexpr GPPacketField k1305[] = {
    Record("GuildName", 6, 36, "GPUserName"),
    Text("Introduction", 42, 128),
    U16("Value", 170),
};

// The 382-byte guild record starts at 14 here but at 7 in k1330, so offsets inside it have to be
// taken from the start of the record, not of the packet.
inline constexpr GPPacketField k1306[] = {U64("Gold", 6), Record("Guild", 14, 382, "GPPacketDataGuild")};

inline constexpr GPPacketField k1307[] = {U32("Code", 6)};

inline constexpr GPPacketField k1308[] = {Record("GuildName", 6, 36, "GPUserName"), U8("Flag", 42)};

// The name covers the same 36 bytes as in k1308 but is declared as Text and not as a GPUserName
// record. AnswerKind is also signed, where the byte at 42 in k1308 is unsigned.
inline constexpr GPPacketField k1309[] = {Text("GuildName", 6, 36), I8("AnswerKind", 42)};

inline constexpr GPPacketField k1310[] = {U32("Code", 6)};

inline constexpr GPPacketField k1311[] = {Record("GuildName", 6, 36, "GPUserName"), U8("Flag", 42)};

inline constexpr GPPacketField k1312[] = {Text("MemberName", 6, 36), I8("Accepted", 42)};

inline constexpr GPPacketField k1313[] = {U32("Code", 6)};

inline constexpr GPPacketField k1316[] = {U32("Code", 6)};

inline constexpr GPPacketField k1317[] = {Record("MemberName", 6, 36, "GPUserName")};

inline constexpr GPPacketField k1318[] = {Text("MemberName", 6, 36)};

inline constexpr GPPacketField k1319[] = {U32("Code", 6)};

// Both texts keep their full 128 bytes however short they are: 7 + 128 = 135 and 135 + 128 = 263,
// where the single-byte settings begin.
inline constexpr GPPacketField k1320[] = {
    U8("Kind", 6),           Text("Notice", 7, 128), Text("Introduction", 135, 128), U8("JoinOption", 263),
    U8("SkillSetting", 264), U32("SiegeValue", 265), U8("SiegeSetting", 269),
};

// TextCode is six raw bytes, 12..17, with no number type or text handling implied. Records takes
// all that follows from 18.
inline constexpr GPPacketField k1321[] = {
    I8("Kind", 6), I8("JoinOption", 7), U32("Value", 8), Bytes("TextCode", 12, 6), Rest("Records", 18),
};

inline constexpr GPPacketField k1322[] = {U32("Code", 6)};

inline constexpr GPPacketField k1325[] = {U32("Code", 6)};

inline constexpr GPPacketField k1326[] = {U8("ListKind", 6), Record("GuildName", 7, 36, "GPUserName")};

// Count is a signed byte, so at most 127 guilds can be stated, and such a list ends at 8 + 127 *
// 76 = 9660. A count byte of 128 or more reads as negative.
inline constexpr GPPacketField k1327[] = {
    I8("ListKind", 6),
    I8("Count", 7),
    Entries("Guilds", 8, "GPPacketDataSimpleGuild", 76, 0, "Count"),
};

inline constexpr GPPacketField k1328[] = {U32("Code", 6)};

inline constexpr GPPacketField k1329[] = {Record("GuildName", 6, 36, "GPUserName"), U8("Kind", 42)};

// RewardSeconds lies between Count and the list, so the members do not start right after their
// count. Member i is at 394 + 63 * i, the second at 457.
inline constexpr GPPacketField k1330[] = {
    U8("OwnGuild", 6),
    Record("Guild", 7, 382, "GPPacketDataGuild"),
    I8("Count", 389),
    U32("RewardSeconds", 390),
    Entries("Members", 394, "GCPacketDataGuildMember", 63, 0, "Count"),
};

inline constexpr GPPacketField k1331[] = {U32("Code", 6)};

inline constexpr GPPacketField k1332[] = {Record("Name", 6, 36, "GPUserName")};

inline constexpr GPPacketField k1333[] = {Text("Name", 6, 36)};

inline constexpr GPPacketField k1334[] = {U32("Code", 6)};

// The one-byte SeasonFlag leaves SeasonSeconds at 7 and ArenaValue at 11. The user record fills
// 13..108, directly before TutorialFlag.
inline constexpr GPPacketField k1336[] = {
    I8("SeasonFlag", 6),     U32("SeasonSeconds", 7),
    I16("ArenaValue", 11),   Record("UserInfo", 13, 96, "GPPacketDataArenaUserInfo"),
    U8("TutorialFlag", 109),
};

inline constexpr GPPacketField k1337[] = {U32("Code", 6)};

inline constexpr GPPacketField k1338[] = {U8("Page", 6)};

inline constexpr GPPacketField k1339[] = {
    I8("ListKind", 6),
    I8("Count", 7),
    Entries("Ranks", 8, "GPPacketDataArenaRankInfo", 117, 0, "Count"),
};

inline constexpr GPPacketField k1340[] = {U32("Code", 6)};

// Unlike the rank list in k1339, this one has a u32 count and a stated room of 100 entries, ending
// at 10 + 100 * 73 = 7310 when full.
inline constexpr GPPacketField k1342[] = {
    U32("Count", 6),
    Entries("Ranks", 10, "GPPacketDataFriendRank", 73, 100, "Count"),
};

inline constexpr GPPacketField k1344[] = {
    U8("Value", 6),
    U8("Formation", 7),
    Record("DateTime", 8, 16, "GPDateTime"),
    Record("OpponentName", 24, 36, "GPUserName"),
    U8("Flag", 60),
};

// The null count name means that no field counts the heroes: five slots are always laid out, 157 +
// 5 * 44 = 377. A reader cannot learn from a count how many are filled. The fourteen u32 values
// likewise end at 379 + 56 = 435, where OpponentValue4 starts.
inline constexpr GPPacketField k1345[] = {
    I16("ArenaStamina", 6),
    I16("ArenaStaminaChargeSeconds", 8),
    U32("Ruby", 10),
    Record("Opponent", 14, 132, "GPPacketDataRankEntry"),
    I8("OpponentValue1", 146),
    I16("OpponentValue2", 147),
    I16("OpponentPart1", 149),
    I16("OpponentPart2", 151),
    I16("OpponentPart3", 153),
    I16("NotUsed", 155),
    Entries("Heroes", 157, "GPPacketDataDeckHero", 44, 5, nullptr),
    I16("OpponentValue3", 377),
    Values("OpponentValues", 379, GPFieldType::U32, 14),
    I16("OpponentValue4", 435),
    U32("RankValue", 437),
    U32("DailyCount1", 441),
    U64("BattleValue", 445),
    U8("Flag", 453),
};

inline constexpr GPPacketField k1346[] = {U32("Code", 6), U32("SecondCode", 10)};

// The battle report sits in the middle, so its size fixes BattleValue: 14 + 4111 = 4125. The
// resend flag comes before the report, at 12.
inline constexpr GPPacketField k1347[] = {
    U8("ResultFlag", 6),      U8("Flag", 7),
    U32("PlayValue", 8),      U8("ResendFlag", 12, ResendFlag),
    U8("DeckIndex", 13),      Record("Report", 14, 4111, "GPBattleReport"),
    U64("BattleValue", 4125),
};

inline constexpr GPPacketField k1348[] = {
    U8("Outcome", 6),  U32("Rank", 7),  I16("Value1", 11),     I16("Value2", 13),       I16("ArenaValue", 15),
    U16("Value3", 17), I16("Fame", 19), I8("ResultValue", 21), I16("ResultValue2", 22), U64("Value64", 24),
};

inline constexpr GPPacketField k1349[] = {U32("Code", 6)};

inline constexpr GPPacketField k1351[] = {U32("RewardKind", 6), U32("RewardAmount", 10), U32("Rank", 14)};

inline constexpr GPPacketField k1352[] = {U32("Code", 6)};

inline constexpr GPPacketField k1353[] = {
    U64("Value", 6),
    U32("RankValue", 14),
    U16("RankValue2", 18),
    U8("ResendFlag", 20, ResendFlag),
};

// The NotUsed entries have real types and widths and hold their places: without the two at 18 and
// 20, ArenaValue would no longer be at 22.
inline constexpr GPPacketField k1354[] = {
    U32("NotUsed1", 6),  U32("Topaz", 10),      U32("RankingPoints", 14), I16("NotUsed2", 18),
    I16("NotUsed3", 20), I16("ArenaValue", 22), I16("NotUsed4", 24),
};

inline constexpr GPPacketField k1355[] = {U32("Code", 6)};

inline constexpr GPPacketField k1359[] = {U32("Code", 6)};

inline constexpr GPPacketField k1361[] = {
    Unused("NotRead", 6, 2),
    Values("FirstValues", 8, GPFieldType::U32, 2),
    Values("SecondValues", 16, GPFieldType::U32, 2),
};

inline constexpr GPPacketField k1362[] = {U32("Code", 6)};

inline constexpr GPPacketField k1363[] = {U8("Value", 6)};

// Seven castles are always present, with no count field: 6 + 7 * 43 = 307, where MainLevel starts.
// Castle i is at 6 + 43 * i, the last at 264.
inline constexpr GPPacketField k1364[] = {
    Entries("Castles", 6, "SiegeCastleRecord", 43, 7, nullptr),
    I8("MainLevel", 307),
    U8("LevelUpFlag", 308),
    Bytes("LevelData", 309, 8),
    Rest("Records", 317),
};

inline constexpr GPPacketField k1365[] = {U32("Code", 6)};

inline constexpr GPPacketField k1366[] = {U32("Value", 6), U8("Byte1", 10), U8("Byte2", 11)};

// The record layout is a nested type, and its qualified name is only a string here, so the
// compiler does not notice when it goes stale. Record i is at 16 + 46 * i.
inline constexpr GPPacketField k1367[] = {
    U8("SeasonFlag", 6),
    U32("CastleLevel", 7),
    U32("Minutes", 11),
    I8("Count", 15),
    Entries("Records", 16, "GPPacketCastleRankAck::CAGuildRecord", 46, 0, "Count"),
};

inline constexpr GPPacketField k1369[] = {U32("Value", 6)};

// Minutes and ExtraValue separate Count from the list, which starts at 21. Member i is at 21 + 44
// * i, the second at 65.
inline constexpr GPPacketField k1370[] = {
    U32("ValueA", 6),
    U32("ValueB", 10),
    I8("ShownValue", 14),
    I8("Count", 15),
    U32("Minutes", 16),
    I8("ExtraValue", 20),
    Entries("Members", 21, "GPPacketGuildContributionAck::GuildContribution", 44, 0, "Count"),
};

inline constexpr GPPacketField k1371[] = {U32("Code", 6)};

inline constexpr GPPacketField k1372[] = {
    U32("Value", 6),
    U32("StageID", 10),
    U8("DeckIndex", 14),
    U8("Value2", 15),
    Record("DateTime", 16, 16, "GPDateTime"),
    Unused("Reserved", 32, 1),
};

// WaveCount is a u32, but there is room for only three waves, at 29, 353 and 677, ending at 1001.
// A larger count has no slots to match it.
inline constexpr GPPacketField k1373[] = {
    I8("SiegeLevel", 6),
    U32("StageID", 7),
    U32("WaveCount", 11),
    U8("DeckIndex", 15),
    U32("Ruby", 16),
    U8("TimeLimitFlag", 20),
    U32("DailyCount4", 21),
    U32("SiegePoints", 25),
    Entries("Waves", 29, "GPWeekDungeonWaveData", 324, 3, "WaveCount"),
};

inline constexpr GPPacketField k1374[] = {U32("Code", 6), U32("SecondCode", 10)};

// The same 4111-byte report as in k1347, but here it is the last field, at 26..4136. The resend
// flag is at 21, with KeptValue between it and the report.
inline constexpr GPPacketField k1375[] = {
    U8("FirstByte", 6),
    U8("SecondByte", 7),
    U32("ReportedValue", 8),
    U32("Value", 12),
    U8("Byte", 16),
    U32("Value2", 17),
    U8("ResendFlag", 21, ResendFlag),
    U32("KeptValue", 22),
    Record("Report", 26, 4111, "GPBattleReport"),
};

inline constexpr GPPacketField k1376[] = {Unused("NotRead", 6, 2), U32("Value", 8)};

inline constexpr GPPacketField k1377[] = {U32("Code", 6)};

inline constexpr GPPacketField k1379[] = {I8("BoxLevel", 6)};

inline constexpr GPPacketField k1380[] = {U32("Code", 6)};

} // namespace GPGuildFields

// A packet is found by this table only if it has a row here; its array alone is not enough. Rows
// ascend by id with gaps (1302 is followed by 1304), so the position in the table is not the id
// minus 1302.
inline constexpr GPPacketFieldSet kGPGuildPacketFields[] = {
    {1302, GPGuildFields::k1302}, {1304, GPGuildFields::k1304}, {1305, GPGuildFields::k1305},
    {1306, GPGuildFields::k1306}, {1307, GPGuildFields::k1307}, {1308, GPGuildFields::k1308},
    {1309, GPGuildFields::k1309}, {1310, GPGuildFields::k1310}, {1311, GPGuildFields::k1311},
    {1312, GPGuildFields::k1312}, {1313, GPGuildFields::k1313}, {1316, GPGuildFields::k1316},
    {1317, GPGuildFields::k1317}, {1318, GPGuildFields::k1318}, {1319, GPGuildFields::k1319},
    {1320, GPGuildFields::k1320}, {1321, GPGuildFields::k1321}, {1322, GPGuildFields::k1322},
    {1325, GPGuildFields::k1325}, {1326, GPGuildFields::k1326}, {1327, GPGuildFields::k1327},
    {1328, GPGuildFields::k1328}, {1329, GPGuildFields::k1329}, {1330, GPGuildFields::k1330},
    {1331, GPGuildFields::k1331}, {1332, GPGuildFields::k1332}, {1333, GPGuildFields::k1333},
    {1334, GPGuildFields::k1334}, {1336, GPGuildFields::k1336}, {1337, GPGuildFields::k1337},
    {1338, GPGuildFields::k1338}, {1339, GPGuildFields::k1339}, {1340, GPGuildFields::k1340},
    {1342, GPGuildFields::k1342}, {1344, GPGuildFields::k1344}, {1345, GPGuildFields::k1345},
    {1346, GPGuildFields::k1346}, {1347, GPGuildFields::k1347}, {1348, GPGuildFields::k1348},
    {1349, GPGuildFields::k1349}, {1351, GPGuildFields::k1351}, {1352, GPGuildFields::k1352},
    {1353, GPGuildFields::k1353}, {1354, GPGuildFields::k1354}, {1355, GPGuildFields::k1355},
    {1359, GPGuildFields::k1359}, {1361, GPGuildFields::k1361}, {1362, GPGuildFields::k1362},
    {1363, GPGuildFields::k1363}, {1364, GPGuildFields::k1364}, {1365, GPGuildFields::k1365},
    {1366, GPGuildFields::k1366}, {1367, GPGuildFields::k1367}, {1369, GPGuildFields::k1369},
    {1370, GPGuildFields::k1370}, {1371, GPGuildFields::k1371}, {1372, GPGuildFields::k1372},
    {1373, GPGuildFields::k1373}, {1374, GPGuildFields::k1374}, {1375, GPGuildFields::k1375},
    {1376, GPGuildFields::k1376}, {1377, GPGuildFields::k1377}, {1379, GPGuildFields::k1379},
    {1380, GPGuildFields::k1380},
};
