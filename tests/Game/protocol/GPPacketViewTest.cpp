/*
 * Checks which received packets GPPacketView accepts and how it reads their fields. A refused view
 * reports a status and hands out no info, record or fields; an accepted one gives the record type
 * of its own id and generic reads by field name. Two tables drive the parameterized tests: one
 * pairs malformed packets with the expected status, the other holds packets whose count is set
 * against their length. There the bytes pass through OddCopy before a view is laid over them, and
 * the view points into that copy, so the copy has to outlive it.
 */
#include "Game/protocol/core/GPPacketView.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/mail/GPPacket100.h"
#include "Game/protocol/login/GPPacket12.h"
#include "Game/protocol/login/GPPacket130.h"
#include "Game/protocol/heroes/GPPacket240.h"
#include "Game/protocol/heroes/GPPacket250.h"
#include "Game/protocol/connection/GPPacket5.h"
#include "Game/protocol/heroes/GPPacket90.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {
namespace GPPacketViewTests {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using PacketBytes::Poke;
using Status = GPPacketView::Status;

// One malformed packet and the status it must be refused with. bytes is a function, so the packet
// is built when the test runs and not when the table is registered.
struct RefusalCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    Status status;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class GPPacketViewRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(GPPacketViewRefusalTest, Refuses) {
    std::vector<uint8_t> bytes = GetParam().bytes();
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    EXPECT_EQ(view.GetStatus(), GetParam().status) << GPPacketView::DescribeStatus(view.GetStatus());
    EXPECT_FALSE(view.IsValid());
    // Nothing may be reachable from a refused view. Several rows carry id 5, so a null GPPacket5
    // there comes from the refusal and not from a foreign id.
    EXPECT_EQ(view.GetInfo(), nullptr);
    EXPECT_EQ(view.As<GPPacket5>(), nullptr);
    EXPECT_TRUE(view.GetFields().empty());
}

// Writes a header that declares headerSize, then cuts or extends the buffer to length, so the two
// can disagree. headerSize must be at least 4, because Header writes four bytes.
std::vector<uint8_t> Truncated(uint16_t headerSize, uint16_t id, size_t length) {
    auto bytes = Header(headerSize, id);
    bytes.resize(length);
    return bytes;
}

// Nine bytes declared as 10 are also below the ten bytes of id 5, yet give SizeMismatch, so the
// sizes are compared before the fixed part. The packet of 8193 bytes declares its true size and
// fails on the 8192 limit alone. Id 81 needs 2744 bytes, so 2743 fails. In id 90 the count fills
// offsets 14 to 17, so 17 bytes cut off its last byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, GPPacketViewRefusalTest,
    testing::Values(
        RefusalCase{"Empty", [] { return std::vector<uint8_t>{}; }, Status::TooShort},
        RefusalCase{"FiveBytes", [] { return Truncated(5, 5, 5); }, Status::TooShort},
        RefusalCase{"SevenBytesOfATenByteId", [] { return Header(7, 5); }, Status::BelowFixedPart},
        RefusalCase{"HeaderSizeAboveLength", [] { return Truncated(10, 5, 9); }, Status::SizeMismatch},
        RefusalCase{"HeaderSizeBelowLength",
                    [] {
                        // The header still says 10 while 11 bytes arrive: a trailing byte is
                        // refused, not ignored.
                        auto b = Header(10, 5);
                        b.push_back(0);
                        return b;
                    },
                    Status::SizeMismatch},
        RefusalCase{"LongerThan8192", [] { return Header(8193, 5); }, Status::TooLong},
        RefusalCase{"UnknownId", [] { return Header(10, 8); }, Status::UnknownID},
        RefusalCase{"IdBeyondTheCatalogue", [] { return Header(10, 60000); }, Status::UnknownID},
        RefusalCase{"AnswerBelowItsReadExtent", [] { return Header(2743, 81); }, Status::BelowFixedPart},
        RefusalCase{"ListBelowItsCount", [] { return Header(17, 90); }, Status::BelowFixedPart}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A null pointer with a claimed length of 100 must drop the length too, or later bounds would be
// computed from bytes that do not exist.
TEST(GPPacketViewTest, NullDataIsTooShort) {
    GPPacketView view(nullptr, 100);
    EXPECT_EQ(view.GetStatus(), Status::TooShort);
    EXPECT_EQ(view.GetLength(), 0u);
}

// Entries are bounded by min(count, capacity, (length - array offset) / entry size); a negative count reads
// as 0. The view and the record agree.
struct BoundCase {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;
    const char* array;
    int entries;
    std::function<int(const GPPacketView&)> recordCount;
};

void PrintTo(const BoundCase& c, std::ostream* os) {
    *os << c.name;
}

class GPPacketViewBoundTest : public testing::TestWithParam<BoundCase> {};

// CountEntries works from the field description and recordCount from the record's getter, so a
// wrong bound in either one shows up as its own failure.
TEST_P(GPPacketViewBoundTest, BoundsEntries) {
    const BoundCase& c = GetParam();
    std::vector<uint8_t> bytes = c.bytes();
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    ASSERT_TRUE(view.IsValid()) << GPPacketView::DescribeStatus(view.GetStatus());
    const GPPacketField* array = view.FindField(c.array);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(view.CountEntries(*array), c.entries);
    EXPECT_EQ(c.recordCount(view), c.entries);
    if (c.entries > 0) {
        std::span<const uint8_t> last = view.GetEntry(*array, c.entries - 1);
        // Checked before the pointers, because the end of an empty span would prove nothing about
        // the entry.
        ASSERT_EQ(last.size(), array->entrySize);
        EXPECT_LE(last.data() + last.size(), odd.Data() + odd.Size());
    }
    // The count is an exclusive limit: with 2 entries, index 2 is already empty. -1 must not turn
    // into a huge unsigned offset.
    EXPECT_TRUE(view.GetEntry(*array, c.entries).empty());
    EXPECT_TRUE(view.GetEntry(*array, -1).empty());
}

// size sets both the buffer length and the header, so these packets pass the size check and the
// entry bound alone is under test.
std::vector<uint8_t> WithCount(uint16_t size, uint16_t id, size_t countAt,
                               std::initializer_list<uint8_t> count) {
    auto bytes = Header(size, id);
    Poke(bytes, countAt, count);
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GPPacketViewBoundTest,
    testing::Values(
        BoundCase{"RestrictionsClaiming1000In40Bytes",
                  [] {
                      // The claim is 0x03E8 = 1000, but 40 bytes have room for only one whole
                      // restriction.
                      return WithCount(40, 130, 6, {0xE8, 0x03, 0, 0});
                  },
                  "Restrictions", 1,
                  [](const GPPacketView& v) { return v.As<GPPacket130>()->GetRestrictionCount(); }},
        BoundCase{"ItemsCounting300",
                  [] {
                      // 2C 01 00 00 is 300, more than the 250 places of the array.
                      return WithCount(7018, 90, 14, {0x2C, 0x01, 0, 0});
                  },
                  "Items", 250, [](const GPPacketView& v) { return v.As<GPPacket90>()->GetItemCount(); }},
        BoundCase{"ItemsCounting300InALongerPacket",
                  [] {
                      // The same count in 982 more bytes still gives 250, so here the capacity is
                      // the limit and not the length.
                      return WithCount(8000, 90, 14, {0x2C, 0x01, 0, 0});
                  },
                  "Items", 250, [](const GPPacketView& v) { return v.As<GPPacket90>()->GetItemCount(); }},
        BoundCase{"HeroesOneByteShortOfTheLast",
                  [] {
                      // 102 bytes leave 92 after the first 10, and 92 / 31 is 2: a hero missing
                      // one byte is not handed out.
                      return WithCount(10 + 3 * 31 - 1, 250, 6, {3, 0, 0, 0});
                  },
                  "Heroes", 2, [](const GPPacketView& v) { return v.As<GPPacket250>()->GetHeroCount(); }},
        BoundCase{"HeroesExactlyThree",
                  [] {
                      // One byte more than the row above: 93 / 31 is exactly 3, so the bound must
                      // not be one too strict.
                      return WithCount(10 + 3 * 31, 250, 6, {3, 0, 0, 0});
                  },
                  "Heroes", 3, [](const GPPacketView& v) { return v.As<GPPacket250>()->GetHeroCount(); }},
        BoundCase{"NegativeCount",
                  [] {
                      // All ones is -1 as a signed 32-bit count. Taken as unsigned it would be
                      // over four billion, and the length would decide the result instead of the
                      // sign.
                      return WithCount(1210, 100, 6, {0xFF, 0xFF, 0xFF, 0xFF});
                  },
                  "Quests", 0, [](const GPPacketView& v) { return v.As<GPPacket100>()->GetQuestCount(); }},
        BoundCase{"ItemChangesEndingBeforeTheirArray",
                  [] {
                      // The count ends at 24 but the items start at 28, so length minus array
                      // offset is -4. That has to read as no room; in unsigned arithmetic it would
                      // wrap to a huge value and let all five through.
                      return WithCount(24, 240, 20, {5, 0, 0, 0});
                  },
                  "Items", 0, [](const GPPacketView& v) { return v.As<GPPacket240>()->GetItemCount(); }},
        BoundCase{"ItemChangesWithTwo",
                  [] {
                      // 28 + 2 * 32 is 92 bytes: two whole items arrive, so the claimed five are
                      // cut to two.
                      return WithCount(28 + 2 * 32, 240, 20, {5, 0, 0, 0});
                  },
                  "Items", 2, [](const GPPacketView& v) { return v.As<GPPacket240>()->GetItemCount(); }}),
    [](const testing::TestParamInfo<BoundCase>& info) { return info.param.name; });

// The 64-byte field at offset 6 is filled without a zero in it. Byte 70 is zero, so a plain strlen
// would find 64 characters; the reader stops at the width less one, 63.
TEST(GPPacketViewTest, UnterminatedTextReadsAs63Characters) {
    auto bytes = Header(106, 12);
    std::memset(bytes.data() + 6, 'x', 64);
    OddCopy odd(bytes);
    GPPacketView view(odd.Data(), odd.Size());
    ASSERT_TRUE(view.IsValid());
    EXPECT_EQ(view.As<GPPacket12>()->GetGuestID().size(), 63u);
    EXPECT_EQ(view.ReadText(*view.FindField("GuestID")).size(), 63u);
}

// A valid view still gives null for the record type of another id: this packet is id 5, so
// GPPacket12 is refused. A caller has to test the pointer and not just IsValid.
TEST(GPPacketViewTest, HandsOutOnlyTheRecordOfItsId) {
    auto bytes = Header(10, 5);
    Poke(bytes, 6, {7, 0, 0, 0});
    GPPacketView view(bytes.data(), bytes.size());
    ASSERT_TRUE(view.IsValid());
    EXPECT_EQ(view.GetPacketID(), 5);
    ASSERT_NE(view.As<GPPacket5>(), nullptr);
    EXPECT_EQ(view.As<GPPacket5>()->GetValue(), 7u);
    EXPECT_EQ(view.As<GPPacket12>(), nullptr);
    EXPECT_EQ(view.ReadInteger(*view.FindField("Value")), 7);
}

// FF FF is -1 and 80 is -128 when read signed; unsigned they would be 65535 and 128. ReadInteger
// therefore has to respect both the width and the sign of the field.
TEST(GPPacketViewTest, ReadsSignedFieldsWithTheirSign) {
    auto bytes = Header(2744, 81);
    Poke(bytes, 22, {0xFF, 0xFF});
    Poke(bytes, 1589, {0x80});
    GPPacketView view(bytes.data(), bytes.size());
    ASSERT_TRUE(view.IsValid());
    EXPECT_EQ(view.ReadInteger(*view.FindField("Level")), -1);
    EXPECT_EQ(view.ReadInteger(*view.FindField("OptionFlags")), -128);
}

// Each Header temporary lives until the end of its full expression, so the view may use the bytes
// within the statement but must not be kept past it.
TEST(GPPacketViewTest, AnswerOnlyIdsAreCheckedAgainstTheirFixedPart) {
    // 2501's mail entries start at 24: a packet with no mail is 24 bytes long.
    EXPECT_TRUE(GPPacketView(Header(24, 2501).data(), 24).IsValid());
    EXPECT_EQ(GPPacketView(Header(23, 2501).data(), 23).GetStatus(), Status::BelowFixedPart);
    // A variable request: 2900 without entries.
    EXPECT_TRUE(GPPacketView(Header(12, 2900).data(), 12).IsValid());
}

} // namespace GPPacketViewTests
} // namespace
