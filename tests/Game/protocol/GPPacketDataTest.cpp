/*
 * Pins the byte layout and the edge cases of the protocol's data records against literal offsets
 * and values. Compile-time assertions fix the record sizes first. The tests then work in two
 * directions: some fill a record through its setters and check the raw bytes from GetBytes, others
 * lay a hand-made buffer under a record pointer and check the getters. Two of them build records
 * over a garbage fill to find bytes that nothing writes. No record is shared between tests; the
 * one piece of process-wide state touched is the time zone, which its test saves first and sets
 * back at its end.
 */
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <type_traits>

#include <gtest/gtest.h>

#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/guild/GCPacketDataGuildMember.h"
#include "Game/protocol/core/GPBattleReport.h"
#include "Game/protocol/connection/GPPacketDataChatServer.h"
#include "Game/protocol/core/GPPacketDataDeckHero.h"
#include "Game/protocol/heroes/GPPacketDataEnchantHero.h"
#include "Game/protocol/arena/GPPacketDataFriendRank.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/protocol/mail/GPPacketDataMail.h"
#include "Game/protocol/battle/GPPacketDataObjectHP.h"
#include "Game/protocol/mail/GPPacketDataQuest.h"
#include "Game/protocol/raid/GPPacketDataRaidClient.h"
#include "Game/protocol/raid/GPPacketDataRaidPlayUserClient.h"
#include "Game/protocol/arena/GPPacketDataRankEntry.h"
#include "Game/protocol/login/GPPacketDataRestriction.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/battle/GPPacketDataRewardEntry.h"
#include "Game/protocol/guild/GPPacketDataSimpleGuild.h"
#include "Game/protocol/battle/GPPacketDataSkillEffect.h"
#include "Game/protocol/login/GPPacketDataWave.h"
#include "Game/protocol/battle/GPTowerWaveData.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {

// Tells whether R can stand for exactly N wire bytes. An alignment of 1 rules out padding and lets
// a record sit at any address, such as the date at byte 1 of the restriction entry; the trivial
// copy allows memcpy in and out. A record that gains a virtual method or a wider alignment fails
// here.
template <class R, size_t N> constexpr bool Packed() {
    return sizeof(R) == N && alignof(R) == 1 && std::is_standard_layout_v<R> &&
           std::is_trivially_copyable_v<R>;
}
// Composite sizes follow from their parts: the wave's 332 is 12 + 5 * 64, the tower wave's 344 is
// 4 + 5 * 68, and the reward entry's 71 ends with a 31-byte hero at 40. Resizing a nested record
// therefore stops the build until the records that hold it agree.
static_assert(Packed<GPUserName, 36>() && Packed<GPDateTime, 16>() && Packed<GPPacketDataWave, 332>() &&
              Packed<GPTowerWaveData, 344>() && Packed<GPWeekDungeonWaveData, 324>() &&
              Packed<GPPacketDataSpawn, 64>() && Packed<GPPacketDataHero, 31>() &&
              Packed<GPPacketDataDeckHero, 44>() && Packed<GPPacketDataMail, 106>() &&
              Packed<GPPacketDataItem, 28>() && Packed<GPPacketDataReward, 52>() &&
              Packed<GPPacketDataObjectHP, 10>() && Packed<GPPacketDataSkillEffect, 41>() &&
              Packed<GPPacketDataQuest, 12>() && Packed<GPPacketDataChatServer, 108>() &&
              Packed<GPPacketDataFriendRank, 73>() && Packed<GPPacketDataFriend, 142>() &&
              Packed<GCPacketDataFriend, 167>() && Packed<GPPacketDataRaidClient, 75>() &&
              Packed<GPPacketDataRaidPlayUserClient, 55>() && Packed<GPPacketDataEnchantHero, 16>() &&
              Packed<GPPacketDataRankEntry, 132>() && Packed<GPPacketDataGuild, 382>() &&
              Packed<GPPacketDataSimpleGuild, 76>() && Packed<GCPacketDataGuildMember, 63>() &&
              Packed<GPPacketDataRestriction, 17>() && Packed<GPPacketDataRewardEntry, 71>() &&
              Packed<GPBattleReport, 4111>() && Packed<GPAttackRecord, 203>() && Packed<GPDamageLog, 202>() &&
              Packed<GPHealLog, 138>() && Packed<GPRateStat, 48>() && Packed<GPActionEntry, 24>() &&
              Packed<GPBattleReportSummary, 136>() && Packed<GPBattleReportStats, 704>());

// Constructs a record over bytes that hold garbage, so a test sees what the constructor really writes.
template <class R> R* OverGarbage(void* storage) {
    // The fill is nonzero, so a byte the constructor skips stays 0xA5 and fails a comparison with
    // zero. The storage must hold sizeof(R) bytes and outlive the returned pointer, which must not
    // be deleted.
    std::memset(storage, 0xA5, sizeof(R));
    return new (storage) R();
}

TEST(GPPacketDataTest, WaveSpawnsExistBelowTheirCount) {
    GPPacketDataWave wave;
    wave.SetSpawnCount(3);
    EXPECT_NE(wave.GetSpawn(2), nullptr);
    EXPECT_EQ(wave.GetSpawn(3), nullptr);
    EXPECT_EQ(wave.GetSpawn(-1), nullptr);
    // The stored count may exceed the five entries the record has room for: 9 is kept as given,
    // yet GetSpawn answers null at index 5 instead of reading past the 332 bytes.
    wave.SetSpawnCount(9);
    EXPECT_NE(wave.GetSpawn(4), nullptr);
    EXPECT_EQ(wave.GetSpawn(5), nullptr);

    // The spawn entries sit at 12 + 64 i, the tower's at 4 + 68 i and the short waves' at 4 + 64 i.
    GPTowerWaveData tower;
    tower.SetSpawnCount(5);
    GPWeekDungeonWaveData shortWave;
    shortWave.SetSpawnCount(5);
    EXPECT_EQ(wave.GetSpawn(1)->GetBytes() - wave.GetBytes(), 12 + 64);
    EXPECT_EQ(tower.GetSpawn(4)->GetBytes() - tower.GetBytes(), 4 + 4 * 68);
    EXPECT_EQ(shortWave.GetSpawn(4)->GetBytes() - shortWave.GetBytes(), 4 + 4 * 64);

    wave.GetSpawnSlot(0)->Set(9001, -3, 1, 2, 3, 4, 5, 6, 7, 8, 1.25f, 2, 5);
    EXPECT_EQ(wave.GetSpawn(0)->GetHeroTemplateID(), 9001u);
    EXPECT_EQ(wave.GetSpawn(0)->GetLevel(), -3);
    EXPECT_EQ(wave.GetSpawn(0)->GetModelScale(), 1.25f);
    EXPECT_EQ(wave.GetSpawn(0)->GetSlot(), 5u);
    EXPECT_EQ(wave.GetBytes()[12 + 31 + 3], 0x3F); // f32 1.25 at 31, high byte last
    // Clearing wipes the entries but leaves the count, so index 0 still passes GetSpawn's check
    // and yields a zeroed spawn rather than null.
    wave.ClearSpawns();
    EXPECT_EQ(wave.GetSpawn(0)->GetHeroTemplateID(), 0u);
    EXPECT_EQ(wave.GetSpawnCount(), 9u);
}

TEST(GPPacketDataTest, RaidBossLevel) {
    struct Case {
        uint32_t type, value1, value2, level;
    };
    // Type 1 takes the level from value1 and type 2 from value2; the 99 in the other field would
    // give a different level if the wrong one were read. The expected levels fit a division by
    // four, rounded up, with a floor of 1: 12 gives 3, 5 gives 2, 4 and 0 give 1.
    for (Case c : {Case{1, 12, 99, 3}, Case{1, 0, 99, 1}, Case{2, 99, 12, 3}, Case{2, 99, 0, 1},
                   Case{1, 4, 0, 1}, Case{1, 5, 0, 2}}) {
        GPPacketDataRaidClient raid;
        raid.Set(1, 2, "finder", 3, c.value1, c.value2, c.type, 5, 6, 1);
        EXPECT_EQ(raid.GetBossLevel(), c.level) << c.type << " " << c.value1 << " " << c.value2;
    }
    GPPacketDataRaidClient raid;
    raid.Set(7, 0x1122334455667788ull, "finder", 30001, 10, 20, 2, 5000, 600, 1);
    const uint8_t* b = raid.GetBytes();
    EXPECT_EQ(b[4], 0x88);
    EXPECT_EQ(b[12], 'f');
    EXPECT_EQ(b[48], 0x31);
    EXPECT_EQ(b[62], 2);
    EXPECT_EQ(b[74], 1);
    EXPECT_EQ(raid.GetFinderName(), "finder");
    EXPECT_EQ(raid.GetRemainSeconds(), 600u);
}

TEST(GPPacketDataTest, RankEntryResetKeepsTheKindAndTheName) {
    GPPacketDataRankEntry entry;
    std::memset(entry.GetBytes(), 0x5A, GPPacketDataRankEntry::kSize);
    entry.Reset();
    for (size_t i = 0; i < GPPacketDataRankEntry::kSize; ++i) {
        bool kept = i == 64 || i >= 96;
        ASSERT_EQ(entry.GetBytes()[i], kept ? 0x5A : 0) << "byte " << i;
    }
    entry.SetPreviousRankingPoints(77);
    entry.SetPreviousWinStreak(-4);
    EXPECT_EQ(entry.GetPreviousRankingPoints(), 77u);
    EXPECT_EQ(entry.GetPreviousWinStreak(), -4);
    // All 36 name bytes are 0x5A, with no terminator among them, so 35 is the reader's own limit:
    // it stops one short of the field's end.
    EXPECT_EQ(entry.GetName().size(), 35u);
}

TEST(GPPacketDataTest, FriendRecordCopiesTheEntryAndClearsItsFlag) {
    std::vector<uint8_t> bytes(142, 0);
    PacketBytes::PokeText(bytes, 0, "Nick");
    PacketBytes::PokeText(bytes, 36, "account-id-9");
    bytes[100] = 0xFF;
    PacketBytes::Poke(bytes, 101, {2, 0, 0, 0});
    PacketBytes::OddCopy odd(bytes);
    const auto* entry = reinterpret_cast<const GPPacketDataFriend*>(odd.Data());

    GCPacketDataFriend record;
    record.SetFlag(1);
    record.SetClientValue(5);
    // SetData takes over the entry's 142 bytes and resets the flag to 0, while the client value
    // set before the call survives. The record is 25 bytes longer than the entry, which leaves
    // room for such state of its own.
    record.SetData(entry);
    EXPECT_EQ(record.GetFlag(), 0u);
    EXPECT_EQ(record.GetClientValue(), 5u);
    EXPECT_EQ(record.GetName(), "account-id-9");
    EXPECT_EQ(record.GetNickname(), "Nick");
    EXPECT_EQ(record.GetKind(), -1);
    EXPECT_EQ(record.GetRelationState(), 2);
    EXPECT_EQ(std::memcmp(record.GetBytes(), bytes.data(), 142), 0);
    record.SetData(nullptr);
    EXPECT_EQ(record.GetName(), "account-id-9");
}

TEST(GPPacketDataTest, GuildRecords) {
    GPPacketDataGuild guild;
    // The notice field runs from 126 to 253. Of the 200 characters 127 are kept, and byte 253
    // stays 0 as the terminator, without which the notice would run on into the introduction at
    // 254.
    guild.SetNotice(std::string(200, 'n').c_str());
    guild.SetIntroduction("hello");
    const uint8_t levels[6] = {1, 2, 3, 4, 5, 6};
    guild.SetSkillLevels(levels);
    EXPECT_EQ(guild.GetNotice().size(), 127u);
    EXPECT_EQ(guild.GetBytes()[126], 'n');
    EXPECT_EQ(guild.GetBytes()[253], 0);
    EXPECT_EQ(guild.GetBytes()[254], 'h');
    EXPECT_EQ(guild.GetIntroduction(), "hello");
    EXPECT_EQ(guild.GetSkillLevel(0), 1u);
    EXPECT_EQ(guild.GetSkillLevel(5), 6u);
    EXPECT_EQ(guild.GetSkillLevel(6), 0u);
    EXPECT_EQ(guild.GetBytes()[32 + 5], 6);

    GPPacketDataSimpleGuild simple;
    simple.Set(-1, "Guild", "Master", 0, 1);
    EXPECT_EQ(simple.GetMark(), -1);
    EXPECT_EQ(simple.GetBytes()[2], 'G');
    EXPECT_EQ(simple.GetBytes()[38], 'M');
    EXPECT_TRUE(simple.HasFlag(1));
    EXPECT_FALSE(simple.HasFlag(2));

    std::vector<uint8_t> bytes(63, 0);
    bytes[1] = 2;
    PacketBytes::Poke(bytes, 2, {0xF6, 0xFF, 0xFF, 0xFF});
    PacketBytes::Poke(bytes, 23, {0x10, 0x27, 0, 0});
    // The name fills its 36 bytes right up to the end of the 63-byte record, so a search for a
    // terminator would leave the buffer. The reader has to stop by itself and gives 35 characters.
    std::memset(bytes.data() + 27, 'm', 36);
    PacketBytes::OddCopy odd(bytes);
    const auto* member = reinterpret_cast<const GCPacketDataGuildMember*>(odd.Data());
    EXPECT_EQ(member->GetState(), 2);
    EXPECT_EQ(member->GetLastConnection(), -10);
    EXPECT_EQ(member->GetFightingPower(), 10000u);
    EXPECT_EQ(member->GetName().size(), 35u);
}

TEST(GPPacketDataTest, SampleRecordsStartZeroed) {
    // One buffer serves all three records, the largest taking 203 bytes. Since OverGarbage refills
    // it, a pointer from one call is stale after the next: the checks on attack must finish before
    // damage is built. The records are trivially copyable and so need no destructor call.
    alignas(8) unsigned char storage[256];
    EXPECT_EQ(GPWire::LoadU32(OverGarbage<GPAttackRecord>(storage)->GetBytes() + 199), 0u);
    const uint8_t* attack = OverGarbage<GPAttackRecord>(storage)->GetBytes();
    for (size_t i = 0; i < GPAttackRecord::kSize; ++i) {
        ASSERT_EQ(attack[i], 0);
    }
    const uint8_t* damage = OverGarbage<GPDamageLog>(storage)->GetBytes();
    for (size_t i = 0; i < GPDamageLog::kSize; ++i) {
        ASSERT_EQ(damage[i], 0);
    }
    const uint8_t* heal = OverGarbage<GPHealLog>(storage)->GetBytes();
    for (size_t i = 0; i < GPHealLog::kSize; ++i) {
        ASSERT_EQ(heal[i], 0);
    }

    GPAttackRecord record;
    const uint32_t parts[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    record.Set(501, 30, 2, parts, 1, 1, 1, 150);
    record.SetFinalDamage(999);
    // The abnormal entries take 3 bytes each from 173: a 2-byte value, low byte first, then a
    // single byte. Index 9 covers 200 to 202, the end of the record; index 10 would start past it
    // and is refused.
    EXPECT_TRUE(record.SetTargetAbnormal(9, 0x0102, 3));
    EXPECT_FALSE(record.SetTargetAbnormal(10, 1, 1));
    EXPECT_EQ(GPWire::LoadU32(record.GetBytes() + 35), 8u);
    EXPECT_EQ(record.GetBytes()[39], 1);
    EXPECT_EQ(GPWire::LoadU32(record.GetBytes() + 45), 150u);
    EXPECT_EQ(GPWire::LoadU32(record.GetBytes() + 139), 999u);
    EXPECT_EQ(record.GetBytes()[173 + 27], 0x02);
    EXPECT_EQ(record.GetBytes()[173 + 29], 3);

    GPHealLog heal2;
    heal2.SetBonusPercent(-5);
    heal2.SetTargetTemplateID(77);
    EXPECT_EQ(GPWire::LoadI32(heal2.GetBytes() + 65), -5);
    EXPECT_EQ(GPWire::LoadU32(heal2.GetBytes() + 134), 77u);
}

TEST(GPPacketDataTest, RateStatAccumulates) {
    // A sample adds its value to the sum and one to the tries whether it hit or not; hits grows on
    // true alone. So 30 with a hit and 20 without give 50, 2 and 1. A kind takes 12 bytes, which
    // puts the speed sum at 36 and leaves the block counters untouched.
    GPRateStat stat;
    stat.AddCriticalSample(30, true);
    stat.AddCriticalSample(20, false);
    EXPECT_EQ(stat.GetSum(GPRateStat::Critical), 50u);
    EXPECT_EQ(stat.GetTries(GPRateStat::Critical), 2u);
    EXPECT_EQ(stat.GetHits(GPRateStat::Critical), 1u);
    stat.AddSpeedSample(7, true);
    EXPECT_EQ(GPWire::LoadU32(stat.GetBytes() + 36), 7u);
    EXPECT_EQ(stat.GetTries(GPRateStat::Block), 0u);
}

TEST(GPPacketDataTest, DateTimeFromTheLocalClock) {
    const char* previous = std::getenv("TZ");
    // The setenv below may invalidate the pointer that getenv returned, so the text is copied now.
    // Afterwards previous serves just to tell whether the variable was set.
    std::string saved = previous ? previous : "";
    setenv("TZ", "UTC", 1);
    tzset();
    GPDateTime when;
    ASSERT_TRUE(when.SetLocalTime(1709647629)); // 2024-03-05 14:07:09 UTC
    EXPECT_EQ(when.GetYear(), 2024u);
    EXPECT_EQ(when.GetMonth(), 3u);
    EXPECT_EQ(when.GetDay(), 5u);
    EXPECT_EQ(when.GetHour(), 14u);
    EXPECT_EQ(when.GetMinute(), 7u);
    EXPECT_EQ(when.GetSecond(), 9u);
    EXPECT_EQ(GPWire::LoadU32(when.GetBytes() + 12), 0u);

    GPDateTime now;
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(now.SetNow());
    std::tm expected{};
    // The zone is UTC at this point, so gmtime_r gives what the local clock should show. The
    // comparison stops at the year because the two clock readings are taken at slightly different
    // moments.
    gmtime_r(&before, &expected);
    EXPECT_EQ(now.GetYear(), static_cast<uint32_t>(expected.tm_year + 1900));
    if (previous) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST(GPPacketDataTest, RestrictionAndRewardEntries) {
    std::vector<uint8_t> bytes(71, 0);
    PacketBytes::Poke(bytes, 8, {9, 0, 0, 0, 0, 0, 0, 0});      // item uid
    PacketBytes::Poke(bytes, 36, {2, 0, 0, 0});                 // item kind
    PacketBytes::Poke(bytes, 40 + 8, {0x44, 0x33, 0x22, 0x11}); // hero template
    PacketBytes::OddCopy odd(bytes);
    const auto* reward = reinterpret_cast<const GPPacketDataRewardEntry*>(odd.Data());
    EXPECT_EQ(reward->GetItem()->GetItemUID(), 9u);
    EXPECT_EQ(reward->GetItemKind(), 2u);
    EXPECT_EQ(reward->GetHero()->GetTemplateID(), 0x11223344u);

    std::vector<uint8_t> restriction(17, 0);
    restriction[0] = 0xFE;
    PacketBytes::Poke(restriction, 1, {0xE8, 0x07, 12, 0});
    PacketBytes::OddCopy oddRestriction(restriction);
    const auto* entry = reinterpret_cast<const GPPacketDataRestriction*>(oddRestriction.Data());
    EXPECT_EQ(entry->GetKind(), -2);
    EXPECT_EQ(entry->GetTime()->GetYear(), 2024u);
    EXPECT_EQ(entry->GetTime()->GetMonth(), 12u);
    EXPECT_EQ(entry->GetTimeBytes()[0], 0xE8);
}

TEST(GPPacketDataTest, BattleReportLayout) {
    // An area starts where the one before it ends: 136 + 704 = 840, five attacks of 203 reach
    // 1855, five damages of 202 reach 2865, five heals of 138 reach 3555, 48 bytes of rates reach
    // 3603 and ten timed entries of 12 reach 3723. Fifteen actions of 24 end at 4083, and 28 bytes
    // of plain values bring the record to 4111.
    EXPECT_EQ(GPBattleReport::kBodyAt, 136u);
    EXPECT_EQ(GPBattleReport::kAttacksAt, 840u);
    EXPECT_EQ(GPBattleReport::kDamagesAt, 1855u);
    EXPECT_EQ(GPBattleReport::kHealsAt, 2865u);
    EXPECT_EQ(GPBattleReport::kRatesAt, 3555u);
    EXPECT_EQ(GPBattleReport::kTimedAt, 3603u);
    EXPECT_EQ(GPBattleReport::kActionsAt, 3723u);

    GPBattleReportSummary head;
    head.SetFirstValue(1);
    GPDateTime start;
    start.Set(2024, 1, 2, 3, 4, 5);
    head.SetStartTime(start);
    // The summary's values start at 20, after a 4-byte number and the 16-byte date, so index 28 is
    // the last one, at 20 + 28 * 4 = 132. Index 29 would fall outside the 136 bytes and is refused
    // with 0.
    head.SetValue(28, 0x2828);
    EXPECT_EQ(head.SetValue(29, 1), 0);
    GPBattleReportStats body;
    body.SetValue(0, 0xB0);
    body.SetValue(42, 0xB42);
    // The offsets expected below fit 200 bytes per first index from 176 on: three texts of 64
    // bytes, then two 4-byte group values. Text 2 of index 0 is at 176 + 128, text 0 of index 1 at
    // 376, and group value 1 of index 1 at 376 + 192 + 4 = 572.
    body.SetHeroStatus(0, 2, "1,2,3,4,5,6");
    body.SetHeroStatus(1, 0, "7,8,9,10,11,12");
    body.SetGroupValue(1, 1, 0x568);
    body.SetCount(22, 0x22);
    body.SetClosingValue(8, 0x700);
    GPBattleReport::AttackSamples attacks;
    attacks[0].SetFinalDamage(0xA0);
    GPBattleReport::HealSamples heals;
    heals[4].SetAmount(0x4E);
    GPRateStat rates;
    rates.AddBlockSample(9, true);
    GPBattleReport::TimedEntries timed;
    timed[3].Set(1, 2, 3);
    GPBattleReport::ActionEntries actions;
    actions[14].SetID(0xAC);

    GPBattleReport report;
    report.Set(&head, &body, &attacks, nullptr, &heals, &rates, &timed, &actions, 1, 2, 3, 4, 5);
    const uint8_t* b = report.GetBytes();
    EXPECT_EQ(GPWire::LoadU32(b + 0), 1u);
    EXPECT_EQ(GPWire::LoadU16(b + 4), 2024u);
    EXPECT_EQ(GPWire::LoadU32(b + 132), 0x2828u);
    EXPECT_EQ(GPWire::LoadU32(b + 136 + 4), 0xB0u);
    EXPECT_EQ(GPWire::LoadU32(b + 136 + 172), 0xB42u);
    EXPECT_EQ(std::memcmp(b + 136 + 176 + 128, "1,2,3,4,5,6", 12), 0);
    EXPECT_EQ(std::memcmp(b + 136 + 376, "7,8,9,10,11,12", 15), 0);
    EXPECT_EQ(GPWire::LoadU32(b + 136 + 572), 0x568u);
    EXPECT_EQ(GPWire::LoadU32(b + 136 + 664), 0x22u);
    EXPECT_EQ(GPWire::LoadU32(b + 136 + 700), 0x700u);
    EXPECT_EQ(GPWire::LoadU32(b + 840 + 139), 0xA0u);
    EXPECT_EQ(GPWire::LoadU32(b + 2865 + 4 * 138 + 70), 0x4Eu);
    EXPECT_EQ(GPWire::LoadU32(b + 3555 + 12 + 8), 1u);
    EXPECT_EQ(GPWire::LoadU32(b + 3603 + 36), 1u);
    EXPECT_EQ(GPWire::LoadI32(b + 3603 + 36 + 8), 3);
    EXPECT_EQ(GPWire::LoadI32(b + 3603 + 8), -1);
    EXPECT_EQ(GPWire::LoadU32(b + 3723 + 14 * 24), 0xACu);
    EXPECT_EQ(GPWire::LoadU32(b + 4083), 1u);
    EXPECT_EQ(GPWire::LoadU32(b + 4087), 2u);
    EXPECT_EQ(GPWire::LoadU64(b + 4091), 3u);
    EXPECT_EQ(GPWire::LoadU64(b + 4099), 4u);
    EXPECT_EQ(GPWire::LoadU32(b + 4107), 5u);

    // A null area keeps what the record holds.
    GPBattleReport::DamageSamples damages;
    damages[0].SetDamage(0xDD);
    report.Set(nullptr, nullptr, nullptr, &damages, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
    EXPECT_EQ(GPWire::LoadU32(b + 0), 1u);
    EXPECT_EQ(GPWire::LoadU32(b + 840 + 139), 0xA0u);
    EXPECT_EQ(GPWire::LoadU32(b + 1855 + 138), 0xDDu);
}

TEST(GPPacketDataTest, ReportWithEveryAreaNullHasAllBytesDefined) {
    auto storage = std::make_unique<unsigned char[]>(sizeof(GPBattleReport));
    GPBattleReport* report = OverGarbage<GPBattleReport>(storage.get());
    report->Set(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0);
    const uint8_t* b = report->GetBytes();
    for (size_t i = 0; i < GPBattleReport::kSize; ++i) {
        // In the timed area the last four bytes of a 12-byte entry hold a signed -1, which is FF
        // FF FF FF. Byte 3611 is 8 into the first entry and must be FF; byte 3615 starts the
        // second and must be 0.
        bool minusOne = i >= 3603 && i < 3723 && (i - 3603) % 12 >= 8;
        ASSERT_EQ(b[i], minusOne ? 0xFF : 0) << "byte " << i;
    }
    // The array frees plain bytes and knows nothing of the record built in them, so the record's
    // lifetime is ended by hand before the storage goes.
    report->~GPBattleReport();
}

TEST(GPPacketDataTest, SmallEntries) {
    GPPacketDataDeckHero hero;
    std::memset(hero.GetBytes(), 0x77, GPPacketDataDeckHero::kSize);
    hero.Reset();
    for (size_t i = 0; i < GPPacketDataDeckHero::kSize; ++i) {
        ASSERT_EQ(hero.GetBytes()[i], 0);
    }
    // Six 4-byte values sit at 14 to 37 and six signed bytes at 38 to 43. Index 5 is the last of
    // both, at 34 and 43; a value at index 6 would land on the bytes, so it is refused.
    EXPECT_EQ(hero.SetValue(5, 6), 1);
    EXPECT_EQ(hero.SetValue(6, 6), 0);
    EXPECT_EQ(hero.SetByte(5, -1), 1);
    EXPECT_EQ(GPWire::LoadU32(hero.GetBytes() + 34), 6u);
    EXPECT_EQ(hero.GetByte(5), -1);
    EXPECT_EQ(hero.GetBytes()[43], 0xFF);

    GPPacketDataEnchantHero enchant;
    enchant.Set(1, -2, 3, 0, 1);
    EXPECT_TRUE(enchant.IsEnchantUp());
    EXPECT_EQ(enchant.GetEnchantPoint(), -2);

    std::vector<uint8_t> mail(106, 0);
    // With just two bytes set, reward 2 must be a signed 16-bit field that GetReward widens: FF FF
    // becomes -1, not 65535. Reward 8 is the record's last four bytes, and index 9 answers 0.
    PacketBytes::Poke(mail, 66, {0xFF, 0xFF});
    PacketBytes::Poke(mail, 74, {7, 0, 0, 0});
    PacketBytes::Poke(mail, 102, {8, 0, 0, 0});
    PacketBytes::OddCopy odd(mail);
    const auto* m = reinterpret_cast<const GPPacketDataMail*>(odd.Data());
    EXPECT_EQ(static_cast<int32_t>(m->GetReward(2)), -1);
    EXPECT_EQ(m->GetReward(7), 7u);
    EXPECT_EQ(m->GetReward(8), 8u);
    EXPECT_EQ(m->GetReward(9), 0u);
}

} // namespace
