// The received-packet view over the battle, guild, arena and siege answers and the variable local packet
// 710: every entry array is bounded by min(count, capacity, what the length holds), an i8 count below 0
// reads as 0, and data read up to the end of a packet stops at its length.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/guild/GPPacket1321.h"
#include "Game/protocol/guild/GPPacket1327.h"
#include "Game/protocol/guild/GPPacket1330.h"
#include "Game/protocol/arena/GPPacket1339.h"
#include "Game/protocol/arena/GPPacket1342.h"
#include "Game/protocol/siege/GPPacket1364.h"
#include "Game/protocol/siege/GPPacket1367.h"
#include "Game/protocol/siege/GPPacket1370.h"
#include "Game/protocol/siege/GPPacket1373.h"
#include "Game/protocol/battle/GPPacket311.h"
#include "Game/protocol/battle/GPPacket610.h"
#include "Game/protocol/battle/GPPacket710.h"
#include "Game/protocol/battle/GPPacket800.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {
namespace GPPacketViewBattleGuildTests {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using PacketBytes::Poke;
using Status = GPPacketView::Status;

// One row of the bounds table. For a counted array, entries is the number of whole entries that
// may be read; for a rest area it is a number of bytes. recordCount asks the typed record the same
// question, so the view and the record are held to one answer.
struct BoundCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* array;
    int entries;
    std::function<int(const GPPacketView&)> recordCount;
};

// gtest finds this overload by argument-dependent lookup, so a failing row prints its name and not
// a dump of the struct's bytes.
void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class GPPacketViewEntryBoundTest : public testing::TestWithParam<BoundCase> {};

// Each row is read twice, through the view's field table and through the typed record, and both
// must give the row's number. The packet is copied with OddCopy first, so a read past its last
// byte leaves the allocation and can be caught.
TEST_P(GPPacketViewEntryBoundTest, BoundsEntries) {
    const BoundCase& c = GetParam();
    std::vector<uint8_t> bytes = c.bytes();
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    ASSERT_TRUE(view.IsValid()) << GPPacketView::DescribeStatus(view.GetStatus());
    const GPPacketField* array = view.FindField(c.array);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(c.recordCount(view), c.entries);
    // The byte length is the whole check for a rest area; the entry checks further down are for
    // counted arrays.
    if (array->IsRest()) {
        // A rest area is bytes up to the received length.
        EXPECT_EQ(static_cast<int>(view.ReadBytes(*array).size()), c.entries);
        return;
    }
    EXPECT_EQ(view.CountEntries(*array), c.entries);
    if (c.entries > 0) {
        // The last counted entry must have its full size and end within the received bytes. A
        // bound that rounded the division up would fail here.
        std::span<const uint8_t> last = view.GetEntry(*array, c.entries - 1);
        ASSERT_EQ(last.size(), array->entrySize);
        EXPECT_LE(last.data() + last.size(), odd.Data() + odd.Size());
    }
    // The index just past the end and a negative index both give an empty span, not a pointer
    // outside the array.
    EXPECT_TRUE(view.GetEntry(*array, c.entries).empty());
    EXPECT_TRUE(view.GetEntry(*array, -1).empty());
}

// Builds a zeroed packet whose header size equals its length, then writes the count bytes, low
// byte first, at countAt. Poke goes through vector::at, so an offset outside the packet throws and
// fails the row.
std::vector<uint8_t> WithCount(uint16_t size, uint16_t id, size_t countAt,
                               std::initializer_list<uint8_t> count) {
    auto bytes = Header(size, id);
    Poke(bytes, countAt, count);
    return bytes;
}

// Adapts a record's count getter to the table's function type; R is deduced from the member
// pointer. As gives null when the id is not R's, and the result is dereferenced unchecked, so the
// getter must belong to the id in the same row.
template <class R> std::function<int(const GPPacketView&)> Count(int (R::*count)() const) {
    return [count](const GPPacketView& v) { return (v.As<R>()->*count)(); };
}

// R appears in no argument, so a row has to name it, and it must match the row's id for the same
// reason as in Count.
template <class R> std::function<int(const GPPacketView&)> RestSize() {
    return [](const GPPacketView& v) { return static_cast<int>(v.As<R>()->GetRecords().size()); };
}

// 127 members in 500 bytes leave 500 - 394 = 106 bytes, which hold one whole 63-byte member.
// Counts 0xFF and 0x80 are -1 and -128 as i8 and give 0 although three members would fit. Ids 1342
// and 710 take 200 as an unsigned byte: the results are 100 and, from (2200 - 22) / 22, 99. One
// missing byte costs the whole fifth arena rank. Id 1364 is 317 bytes without its rest area, so
// 325 bytes leave 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, GPPacketViewEntryBoundTest,
    testing::Values(
        BoundCase{"GuildMembers127In500Bytes", [] { return WithCount(500, 1330, 389, {127}); }, "Members", 1,
                  Count(&GPPacket1330::GetMemberCount)},
        BoundCase{"GuildMembersCountMinusOne", [] { return WithCount(394 + 3 * 63, 1330, 389, {0xFF}); },
                  "Members", 0, Count(&GPPacket1330::GetMemberCount)},
        BoundCase{"GuildMembersCountMinus128", [] { return WithCount(394 + 3 * 63, 1330, 389, {0x80}); },
                  "Members", 0, Count(&GPPacket1330::GetMemberCount)},
        BoundCase{"GuildListCountMinusOne", [] { return WithCount(8 + 2 * 76, 1327, 7, {0xFF}); }, "Guilds",
                  0, Count(&GPPacket1327::GetGuildCount)},
        BoundCase{"GuildListOfTwo", [] { return WithCount(8 + 2 * 76, 1327, 7, {2}); }, "Guilds", 2,
                  Count(&GPPacket1327::GetGuildCount)},
        BoundCase{"HPListClaiming1000In40Bytes",
                  [] {
                      // E8 03 00 00 is 1000, low byte first. The 10-byte fixed part leaves 30 of
                      // the 40 bytes, and only three whole entries fit there.
                      return WithCount(40, 800, 6, {0xE8, 0x03, 0, 0});
                  },
                  "Entries", 3, Count(&GPPacket800::GetEntryCount)},
        BoundCase{"FriendRanks100InAShortMessage", [] { return WithCount(10 + 4 * 73 + 10, 1342, 6, {100}); },
                  "Ranks", 4, Count(&GPPacket1342::GetRankCount)},
        BoundCase{"FriendRanksCounting200", [] { return WithCount(7310, 1342, 6, {200}); }, "Ranks", 100,
                  Count(&GPPacket1342::GetRankCount)},
        BoundCase{"ArenaRanksOneByteShortOfTheFifth", [] { return WithCount(8 + 5 * 117 - 1, 1339, 7, {5}); },
                  "Ranks", 4, Count(&GPPacket1339::GetRankCount)},
        BoundCase{"CastleRanksCountMinusOne", [] { return WithCount(16 + 2 * 46, 1367, 15, {0xFF}); },
                  "Records", 0, Count(&GPPacketCastleRankAck::GetRecordCount)},
        BoundCase{"ContributionsCountedAt15",
                  [] {
                      // 21 + 3 * 44 is 153 bytes, room for exactly three members.
                      auto bytes = WithCount(21 + 3 * 44, 1370, 15, {3});
                      Poke(bytes, 20, {100});
                      return bytes;
                  },
                  "Members", 3, Count(&GPPacketGuildContributionAck::GetMemberCount)},
        BoundCase{"SiegeWavesCounting3InOneRecord", [] { return WithCount(29 + 324, 1373, 11, {3}); },
                  "Waves", 1, Count(&GPPacket1373::GetWaveRecordCount)},
        BoundCase{"TowerWavesCounting9", [] { return WithCount(1063, 311, 10, {9}); }, "Waves", 3,
                  Count(&GPPacket311::GetWaveRecordCount)},
        BoundCase{"Local710WithFive", [] { return WithCount(22 + 22 * 5, 710, 18, {5}); }, "Entries", 5,
                  Count(&GPPacket710::GetEntryCount)},
        BoundCase{"Local710CountingMoreThanItsBytes", [] { return WithCount(22 + 22 * 5, 710, 18, {50}); },
                  "Entries", 5, Count(&GPPacket710::GetEntryCount)},
        BoundCase{"Local710Counting200", [] { return WithCount(2200, 710, 18, {200}); }, "Entries", 99,
                  Count(&GPPacket710::GetEntryCount)},
        BoundCase{"SiegeMapEndingAt317", [] { return Header(317, 1364); }, "Records", 0,
                  RestSize<GPPacket1364>()},
        BoundCase{"SiegeMapWithEightBytesAfter", [] { return Header(325, 1364); }, "Records", 8,
                  RestSize<GPPacket1364>()},
        BoundCase{"SiegeMapCastles", [] { return Header(317, 1364); }, "Castles", 7,
                  Count(&GPPacket1364::GetCastleCount)},
        BoundCase{"GuildSettingsEndingAt18", [] { return Header(18, 1321); }, "Records", 0,
                  RestSize<GPPacket1321>()},
        BoundCase{"GuildSettingsWithLevels", [] { return Header(26, 1321); }, "Records", 8,
                  RestSize<GPPacket1321>()}),
    [](const testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

// Pins both sides of the limit for each id: a packet of exactly the fixed part is accepted with
// nothing behind it, and one byte less is refused. For 1330 that is 394 against 393.
TEST(GPPacketViewBattleGuildTest, RefusesAnswersShorterThanTheirFixedPart) {
    const std::pair<uint16_t, uint16_t> shortest[] = {{1330, 394}, {1364, 317}, {1373, 29}, {1367, 16},
                                                      {1370, 21},  {800, 10},   {710, 22},  {1345, 454}};
    for (auto [id, fixedPart] : shortest) {
        // Adds the id to a failure message, since each pass runs the same two checks.
        SCOPED_TRACE(id);
        std::vector<uint8_t> exact = Header(fixedPart, id);
        EXPECT_TRUE(GPPacketView(exact.data(), exact.size()).IsValid());
        // The header is rebuilt with the smaller size, so declared and received lengths still
        // agree and the refusal is BelowFixedPart, not SizeMismatch. The cast is needed because
        // uint16_t minus int is an int.
        std::vector<uint8_t> below = Header(static_cast<uint16_t>(fixedPart - 1), id);
        EXPECT_EQ(GPPacketView(below.data(), below.size()).GetStatus(), Status::BelowFixedPart);
    }
}

// The rest area starts at 317, so this packet leaves 326 - 317 = 9 bytes, and the span must end on
// the last received byte.
TEST(GPPacketViewBattleGuildTest, DataToTheEndOfThePacket) {
    auto bytes = Header(326, 1364);
    // 0xFE is -2 as a signed byte and would be 254 unsigned. The record's getter and the view's
    // generic read are both checked against it below.
    Poke(bytes, 307, {0xFE});
    Poke(bytes, 317, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    ASSERT_TRUE(view.IsValid());
    std::span<const uint8_t> rest = view.ReadBytes(*view.FindField("Records"));
    ASSERT_EQ(rest.size(), 9u);
    EXPECT_EQ(rest[8], 9);
    EXPECT_EQ(rest.data() + rest.size(), odd.Data() + odd.Size());
    const GPPacket1364* p = view.As<GPPacket1364>();
    ASSERT_NE(p, nullptr);
    // Equal pointers, not just equal bytes: the record and the view both look into the received
    // buffer, so that buffer must outlive them.
    EXPECT_EQ(p->GetRecords().data(), rest.data());
    EXPECT_EQ(p->GetMainLevel(), -2);
    EXPECT_EQ(view.ReadInteger(*view.FindField("MainLevel")), -2);
}

// Goes from writer to reader: a packet filled through the record's setters is copied out as raw
// bytes and read back by the view. One entry was filled, yet 75 are counted, since the full-size
// record has room for that many.
TEST(GPPacketViewBattleGuildTest, SkillResultEntriesAreWhatItsBytesHold) {
    GPPacket610 built;
    built.SetEntryIndex(3);
    ASSERT_TRUE(built.SetCodeEntry(2, 77, 202, 1));
    std::vector<uint8_t> bytes(built.GetBytes(), built.GetBytes() + sizeof(GPPacket610));
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    ASSERT_TRUE(view.IsValid());
    const GPPacketField* effects = view.FindField("Effects");
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(view.CountEntries(*effects), 75);
    // group 1, index 3 is entry 18
    EXPECT_EQ(GPWire::LoadU64(view.GetEntry(*effects, 18).data() + 4), 77u);
    // The same slot as the flat index above: 18 = 1 * 15 + 3, so a group spans 15 entries.
    EXPECT_EQ(view.As<GPPacket610>()->GetEntry(1, 3)->GetCode(), 202u);
}

} // namespace GPPacketViewBattleGuildTests
} // namespace
