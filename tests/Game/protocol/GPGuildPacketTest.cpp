// Guild, arena and siege packets: golden buffers written by hand and read back at an odd address, the
// bounded guild texts, and the requests that refuse a missing record or text.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/guild/GPPacket1302.h"
#include "Game/protocol/guild/GPPacket1305.h"
#include "Game/protocol/guild/GPPacket1306.h"
#include "Game/protocol/guild/GPPacket1309.h"
#include "Game/protocol/guild/GPPacket1320.h"
#include "Game/protocol/guild/GPPacket1326.h"
#include "Game/protocol/guild/GPPacket1330.h"
#include "Game/protocol/arena/GPPacket1344.h"
#include "Game/protocol/arena/GPPacket1345.h"
#include "Game/protocol/arena/GPPacket1346.h"
#include "Game/protocol/arena/GPPacket1347.h"
#include "Game/protocol/arena/GPPacket1353.h"
#include "Game/protocol/siege/GPPacket1367.h"
#include "Game/protocol/siege/GPPacket1372.h"
#include "Game/protocol/siege/GPPacket1374.h"
#include "Game/protocol/siege/GPPacket1375.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {
namespace GPGuildPacketTests {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using PacketBytes::Poke;
using PacketBytes::PokeText;

// Copies the whole record, so unlike a view of the used part it also covers fields a test never
// set.
template <class R> std::vector<uint8_t> Bytes(const R& r) {
    return {r.GetBytes(), r.GetBytes() + sizeof(R)};
}

// Reads the packet from an odd address, where a field accessed through an aligned pointer would be
// at fault on some platforms. The OddCopy has to outlive the returned pointer, and the pointer has
// to be checked for null before use.
template <class R> const R* ReadOdd(const OddCopy& odd) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(odd.Data()) % 2, 1u);
    GPPacketView view(odd.Data(), odd.Size());
    EXPECT_TRUE(view.IsValid()) << GPPacketView::DescribeStatus(view.GetStatus());
    return view.As<R>();
}

// Returns at the first difference, because one shifted field would otherwise report nearly every
// byte after it.
void ExpectSameBytes(const std::vector<uint8_t>& built, const std::vector<uint8_t>& golden) {
    ASSERT_EQ(built.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        ASSERT_EQ(built[i], golden[i]) << "first difference at byte " << i;
    }
}

// The opponent record starts at 14, so a record offset plus 14 gives the packet offset: 65 becomes
// 79. Five heroes of 44 bytes run from 157 to 377, and fourteen 4-byte values from 379 to 435.
TEST(GPGuildPacketTest, ArenaBattleAccepted1345) {
    auto golden = Header(454, 1345);
    Poke(golden, 6, {5, 0});
    Poke(golden, 8, {0x10, 0x0E});           // 3600 s
    Poke(golden, 10, {0xA0, 0x86, 0x01, 0}); // ruby 100000
    PokeText(golden, 14, "rival-key");
    Poke(golden, 79, {0xE8, 0x03});  // ranking points 1000 (record offset 65)
    Poke(golden, 95, {0x39, 0x30});  // hero 12345 (record offset 81)
    PokeText(golden, 110, "Rival");  // name (record offset 96)
    Poke(golden, 146, {0xFD});       // -3
    Poke(golden, 147, {0xFF, 0xFF}); // -1
    Poke(golden, 153, {7, 0});
    for (size_t i = 0; i < 5; ++i) {
        Poke(golden, 157 + 44 * i, {static_cast<uint8_t>(0x51 + i), 0x14}); // template 0x1451 + i
    }
    // This is 157 + 176 + 43 = 376, the last byte of the hero block, directly before the 16-bit
    // value at 377. The byte 0x80 reads as -128 only if the getter treats it as signed.
    Poke(golden, 157 + 4 * 44 + 38 + 5, {0x80}); // last hero's byte 5: -128
    Poke(golden, 377, {0x34, 0x12});
    // Value 13 is the last of the fourteen, at 379 + 52 = 431. Index 14 must give 0 and not the
    // bytes at 435, which hold the next field.
    Poke(golden, 379 + 13 * 4, {0x0D, 0xF0, 0xAD, 0x0B});
    Poke(golden, 435, {0xFE, 0xFF});
    Poke(golden, 437, {4});
    Poke(golden, 441, {2});
    Poke(golden, 445, {1, 2, 3, 4, 5, 6, 7, 8});
    Poke(golden, 453, {1});

    OddCopy odd(golden);
    const GPPacket1345* p = ReadOdd<GPPacket1345>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetArenaStamina(), 5);
    EXPECT_EQ(p->GetArenaStaminaChargeSeconds(), 3600);
    EXPECT_EQ(p->GetRuby(), 100000u);
    EXPECT_EQ(p->GetOpponent()->GetKeyText(), "rival-key");
    EXPECT_EQ(p->GetOpponent()->GetRankingPoints(), 1000u);
    EXPECT_EQ(p->GetOpponent()->GetRepresentativeHeroID(), 12345u);
    EXPECT_EQ(p->GetOpponent()->GetName(), "Rival");
    EXPECT_EQ(p->GetOpponentValue1(), -3);
    EXPECT_EQ(p->GetOpponentValue2(), -1);
    EXPECT_EQ(p->GetOpponentPart3(), 7);
    ASSERT_EQ(p->GetHeroCount(), 5);
    EXPECT_EQ(p->GetHero(0)->GetTemplateID(), 0x1451u);
    EXPECT_EQ(p->GetHero(4)->GetTemplateID(), 0x1455u);
    EXPECT_EQ(p->GetHero(4)->GetByte(5), -128);
    EXPECT_EQ(p->GetHero(5), nullptr);
    EXPECT_EQ(p->GetOpponentValue3(), 0x1234);
    EXPECT_EQ(p->GetOpponentValue(13), 0x0BADF00Du);
    EXPECT_EQ(p->GetOpponentValue(14), 0u);
    EXPECT_EQ(p->GetOpponentValue4(), -2);
    EXPECT_EQ(p->GetRankValue(), 4u);
    EXPECT_EQ(p->GetDailyCount1(), 2u);
    EXPECT_EQ(p->GetBattleValue(), 0x0807060504030201ull);
    EXPECT_EQ(p->GetFlag(), 1u);
}

// The guild record takes bytes 7 to 388, the member count is at 389 and the members start at 394.
// With 63 bytes each, member 1 begins at 457, so its name is at 457 + 27 = 484, just as member 0
// has its own at 394 + 27 = 421.
TEST(GPGuildPacketTest, OwnGuildWithTwoMembers1330) {
    auto golden = Header(394 + 2 * 63, 1330);
    Poke(golden, 6, {1});
    Poke(golden, 7, {0x2A, 0, 0, 0});           // guild index 42
    Poke(golden, 38, {3});                      // level (record offset 31)
    PokeText(golden, 61, "Order");              // name (record offset 54)
    // The notice field is filled to its last byte. The getter has to stop by itself and returns
    // 127 characters, one fewer than the field holds.
    std::memset(golden.data() + 133, 'n', 128); // notice without a terminator (record offset 126)
    Poke(golden, 389, {2});
    Poke(golden, 390, {0x10, 0x0E, 0, 0});
    Poke(golden, 395, {1});                   // member 0: state
    Poke(golden, 400, {50, 0});               // level
    Poke(golden, 417, {0x40, 0x42, 0x0F, 0}); // fighting power 1000000
    PokeText(golden, 421, "Ana");
    Poke(golden, 458, {2});                      // member 1: applicant
    // The time is a signed 32-bit number, so these bytes read as -60 and not as a huge positive
    // value.
    Poke(golden, 459, {0xC4, 0xFF, 0xFF, 0xFF}); // -60 minutes
    PokeText(golden, 484, "Bo");

    OddCopy odd(golden);
    const GPPacket1330* p = ReadOdd<GPPacket1330>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetOwnGuild(), 1u);
    EXPECT_EQ(p->GetGuild()->GetGuildIndex(), 42u);
    EXPECT_EQ(p->GetGuild()->GetLevel(), 3);
    EXPECT_EQ(p->GetGuild()->GetName(), "Order");
    EXPECT_EQ(p->GetGuild()->GetNotice(), std::string(127, 'n'));
    EXPECT_EQ(p->GetRewardSeconds(), 3600u);
    ASSERT_EQ(p->GetMemberCount(), 2);
    EXPECT_EQ(p->GetMember(0)->GetState(), 1);
    EXPECT_EQ(p->GetMember(0)->GetLevel(), 50);
    EXPECT_EQ(p->GetMember(0)->GetFightingPower(), 1000000u);
    EXPECT_EQ(p->GetMember(0)->GetName(), "Ana");
    EXPECT_EQ(p->GetMember(1)->GetState(), 2);
    EXPECT_EQ(p->GetMember(1)->GetLastConnection(), -60);
    EXPECT_EQ(p->GetMember(1)->GetName(), "Bo");
    // Index 2 is the first past the count, and a negative index is refused as well, so a caller
    // can test the pointer instead of the range.
    EXPECT_EQ(p->GetMember(2), nullptr);
    EXPECT_EQ(p->GetMember(-1), nullptr);
}

// The size follows from the count at byte 15: 16 + 3 x 46 = 154. The castle level at byte 7 is
// also 3, but it is a separate field.
TEST(GPGuildPacketTest, CastleRankingWithThreeRecords1367) {
    auto golden = Header(16 + 3 * 46, 1367);
    Poke(golden, 6, {1});
    Poke(golden, 7, {3});
    Poke(golden, 11, {90});
    Poke(golden, 15, {3});
    const char* names[] = {"Alpha", "Beta", "Gamma"};
    for (size_t i = 0; i < 3; ++i) {
        size_t at = 16 + 46 * i;
        PokeText(golden, at, names[i]);
        Poke(golden, at + 36, {static_cast<uint8_t>(i), 0});
        // Only the second byte is set, so the points are 256 times 3 - i: record 1 gets 2 x 256 =
        // 0x200.
        Poke(golden, at + 38, {0, static_cast<uint8_t>(3 - i), 0, 0});
        Poke(golden, at + 42, {0xEE, 0xEE, 0xEE, 0xEE}); // not read
    }
    // Overwrites the name Gamma from 108 to 143. With no zero left in the field, the getter
    // returns 35 characters and does not run on into the guild mark at 144.
    std::memset(golden.data() + 16 + 2 * 46, 'g', 36); // the last name fills its field

    OddCopy odd(golden);
    const GPPacketCastleRankAck* p = ReadOdd<GPPacketCastleRankAck>(odd);
    ASSERT_NE(p, nullptr);
    // The same bytes can be asked for under either type name and give the same address, so both
    // names lead to one record.
    EXPECT_EQ(GPPacketView(odd.Data(), odd.Size()).As<GPPacket1367>(), p);
    EXPECT_EQ(p->GetSeasonFlag(), 1u);
    EXPECT_EQ(p->GetCastleLevel(), 3u);
    EXPECT_EQ(p->GetMinutes(), 90u);
    ASSERT_EQ(p->GetRecordCount(), 3);
    EXPECT_EQ(p->GetRecord(0)->GetGuildName(), "Alpha");
    EXPECT_EQ(p->GetRecord(1)->GetGuildMark(), 1);
    EXPECT_EQ(p->GetRecord(1)->GetSiegePoints(), 0x200);
    EXPECT_EQ(p->GetRecord(2)->GetGuildName(), std::string(35, 'g'));
    EXPECT_EQ(p->GetRecord(3), nullptr);
    static_assert(sizeof(GPPacketCastleRankAck::CAGuildRecord) == 46);
}

// Both answers have the same 14 bytes: a 4-byte code at 6 and a 4-byte second code at 10. The
// second codes differ, 3 and 2, so the two packets are told apart in the checks.
TEST(GPGuildPacketTest, FailureAnswersWithASecondCode) {
    auto golden = Header(14, 1346);
    Poke(golden, 6, {0x20, 0x03}); // 800
    Poke(golden, 10, {3});
    OddCopy odd(golden);
    const GPPacket1346* p = ReadOdd<GPPacket1346>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetCode(), 800u);
    EXPECT_EQ(p->GetSecondCode(), 3u);

    auto siege = Header(14, 1374);
    Poke(siege, 6, {0x20, 0x03});
    Poke(siege, 10, {2});
    OddCopy oddSiege(siege);
    const GPPacket1374* q = ReadOdd<GPPacket1374>(oddSiege);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->GetCode(), 800u);
    EXPECT_EQ(q->GetSecondCode(), 2u);
}

TEST(GPGuildPacketTest, ReportsAndTheirResendFlags) {
    GPBattleReport report;
    GPPacket1347 arena;
    ASSERT_EQ(arena.Set(1, 0, 0x01020304, 5, &report, 0x1122334455667788ull), 1);
    arena.SetResendFlag(1);
    auto golden = Header(4133, 1347);
    // Byte 12 is the resend flag, between the 4-byte value at 8 and the 5 at 13, so the order on
    // the wire is not the order of Set's arguments.
    Poke(golden, 6, {1, 0, 4, 3, 2, 1, 1, 5});
    for (size_t i = 0; i < 10; ++i) {
        // The report starts at 14, its timed entries 3603 bytes in, and the third number of an
        // entry 8 bytes further: the first -1 is at 3625. An otherwise empty report is zero.
        Poke(golden, 14 + 3603 + 12 * i + 8, {0xFF, 0xFF, 0xFF, 0xFF});
    }
    Poke(golden, 4125, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11});
    ExpectSameBytes(Bytes(arena), golden);

    GPPacket1375 siege;
    ASSERT_EQ(siege.Set(1, 2, 3, 4, 5, 6, 7, &report), 1);
    siege.SetResendFlag(1);
    // The flag at 21 sits between the sixth value at 17 and the seventh at 22. Reading both
    // neighbours shows that setting it did not spill into them.
    EXPECT_EQ(siege.GetBytes()[21], 1);
    EXPECT_EQ(GPWire::LoadU32(siege.GetBytes() + 22), 7u);
    EXPECT_EQ(GPWire::LoadU32(siege.GetBytes() + 17), 6u);
    EXPECT_EQ(GPWire::LoadI32(siege.GetBytes() + 26 + 3611), -1); // the report's first timed entry

    GPPacket1353 retry;
    retry.Set(0x0102030405060708ull, 0xAABBCCDD, 0xFFFE);
    retry.SetResendFlag(1);
    auto retryGolden = Header(21, 1353);
    // The parts are 8, 4 and 2 bytes long with the lowest byte first, then the flag at 20, which
    // makes 21 bytes in all.
    Poke(retryGolden, 6, {8, 7, 6, 5, 4, 3, 2, 1, 0xDD, 0xCC, 0xBB, 0xAA, 0xFE, 0xFF, 1});
    ExpectSameBytes(Bytes(retry), retryGolden);
}

TEST(GPGuildPacketTest, DateTimesOfTheArenaAndSiegeEntries) {
    GPDateTime time;
    time.Set(2024, 12, 31, 23, 59, 58);
    GPUserName opponent("Rival", 9);

    GPPacket1344 arena;
    ASSERT_EQ(arena.Set(1, 3, &opponent, 1), 1);
    // Set takes no date here and leaves the 16 bytes from 8 to 23 zero. SetDateTime fills them in
    // a second step, unlike 1372 below, whose Set takes the date and refuses null.
    EXPECT_EQ(std::vector<uint8_t>(arena.GetBytes() + 8, arena.GetBytes() + 24), std::vector<uint8_t>(16, 0));
    arena.SetDateTime(time);
    auto golden = Header(61, 1344);
    // The six date parts are 16 bits each and end at byte 19; 2024 is 0x07E8, so E8 comes first.
    // The last 4 bytes of the 16 remain zero.
    Poke(golden, 6, {1, 3, 0xE8, 0x07, 12, 0, 31, 0, 23, 0, 59, 0, 58, 0});
    PokeText(golden, 24, "Rival");
    Poke(golden, 56, {9});
    Poke(golden, 60, {1});
    ExpectSameBytes(Bytes(arena), golden);

    GPPacket1372 siege;
    ASSERT_EQ(siege.Set(7, 30001, 2, 1, &time), 1);
    EXPECT_EQ(siege.GetDateTime()->GetYear(), 2024u);
    EXPECT_EQ(GPWire::LoadU16(siege.GetBytes() + 16), 2024);
    // The date takes bytes 16 to 31, so this is the first byte after it, and copying the date must
    // leave it zero.
    EXPECT_EQ(siege.GetBytes()[32], 0);
}

// Texts fill their 128 bytes without a terminator, cut before a character that would not fit whole.
TEST(GPGuildPacketTest, GuildTextsAreCutAtACharacterBoundary) {
    // 126 letters and two 2-byte characters make 130 bytes. The first of those characters fills
    // bytes 126 and 127 exactly and is kept; the second has no room, so 128 bytes are stored with
    // no terminator.
    std::string longText(126, 'a');
    longText += "\xC3\xA9\xC3\xA9"; // two 2-byte characters from byte 126
    GPUserName name("Order", 0);

    GPPacket1305 create;
    ASSERT_EQ(create.Set(&name, longText.c_str(), 0x0102), 1);
    // The length is given explicitly because a full field has no zero to stop at. The text starts
    // at 42, after the 36-byte name record, and ends where the 16-bit value begins, at 170.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(create.GetBytes()) + 42, 128),
              longText.substr(0, 128));
    EXPECT_EQ(GPWire::LoadU16(create.GetBytes() + 170), 0x0102);

    // Two ways to reach 127 stored bytes: a text that is exactly that long, and one whose last
    // character would need bytes 127 and 128. That character is dropped whole, so byte 127 of the
    // field stays 0 and no half character is sent.
    std::string exact(127, 'b');
    std::string across(127, 'a');
    across += "\xC3\xA9"; // a 2-byte character from byte 127
    GPPacket1320 settings;
    ASSERT_EQ(settings.Set(2, exact.c_str(), across.c_str(), 1, 2, 3, 4), 1);
    EXPECT_EQ(settings.GetNotice(), exact);
    EXPECT_EQ(settings.GetBytes()[7 + 127], 0);
    EXPECT_EQ(settings.GetIntroduction(), std::string(127, 'a'));
    EXPECT_EQ(settings.GetBytes()[135 + 127], 0);
    EXPECT_EQ(settings.GetJoinOption(), 1u);
    EXPECT_EQ(settings.GetSkillSetting(), 2u);
    EXPECT_EQ(settings.GetSiegeValue(), 3u);
    EXPECT_EQ(settings.GetSiegeSetting(), 4u);

    GPPacket1320 one;
    one.SetKind(1);
    one.SetIntroduction("intro");
    // The single setter accepts null and leaves the text empty, whereas Set refuses the whole
    // request when either text is null.
    one.SetNotice(nullptr);
    EXPECT_EQ(one.GetNotice(), "");
    EXPECT_EQ(one.GetIntroduction(), "intro");
}

TEST(GPGuildPacketTest, ReceivedGuildTextsEndInsideTheirFields) {
    auto answer = Header(43, 1309);
    std::memset(answer.data() + 6, 'x', 36);
    // The answer kind follows the name directly. A getter that ran past the 36-byte field would
    // pick up this 0xFF as part of the name; read as a signed byte it is -1.
    Poke(answer, 42, {0xFF});
    OddCopy odd(answer);
    const GPPacket1309* p = ReadOdd<GPPacket1309>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetGuildName(), std::string(35, 'x'));
    EXPECT_EQ(p->GetAnswerKind(), -1);

    auto created = Header(396, 1306);
    // The introduction is the last field: 14 + 254 + 128 = 396, the end of the packet. A getter
    // looking for a terminator would leave the buffer, so it has to stop at 127 characters.
    std::memset(created.data() + 14 + 254, 'i', 128); // introduction without a terminator
    OddCopy oddCreated(created);
    const GPPacket1306* c = ReadOdd<GPPacket1306>(oddCreated);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetGuild()->GetIntroduction().size(), 127u);
}

// One row of the parameterized test: a label that becomes part of the test's name, and a check
// that hides which packet type it works on.
struct NullCase {
    const char* name;
    std::function<bool()> refusedAndUnchanged;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of NullCase.
// Without it, a failing case would be printed as raw bytes.
void PrintTo(const NullCase& c, std::ostream* os) {
    *os << c.name;
}

// Wraps one call of Set in a check that needs no packet type. R is named by the caller because it
// cannot be deduced, while F comes from the lambda. The record is built inside the returned
// function, so each run starts from a fresh one.
template <class R, class F> std::function<bool()> Refuses(F set) {
    return [set] {
        R record;
        std::vector<uint8_t> before = Bytes(record);
        // Set must run before the second copy is taken, and the && guarantees that order. A Set
        // that returned 0 after storing some arguments would still fail the comparison.
        return set(record) == 0 && Bytes(record) == before;
    };
}

// Being at namespace scope, it can be used in the lambdas below without a capture, and its address
// stays valid while the tests run.
const GPUserName kName("Order", 1);
const GPDateTime kTime;

class GPGuildPacketNullTest : public testing::TestWithParam<NullCase> {};

TEST_P(GPGuildPacketNullTest, ReturnsZeroAndWritesNothing) {
    EXPECT_TRUE(GetParam().refusedAndUnchanged());
}

// Each row passes null for one pointer and usable values for the rest, so a refusal can only come
// from that pointer. Packets with two pointers get a row for each. The labels must be unique and
// contain only letters, digits or underscores, because the last lambda turns them into test names.
INSTANTIATE_TEST_SUITE_P(
    Cases, GPGuildPacketNullTest,
    testing::Values(
        NullCase{"Name1302", Refuses<GPPacket1302>([](GPPacket1302& p) { return p.Set(nullptr); })},
        NullCase{"Name1305",
                 Refuses<GPPacket1305>([](GPPacket1305& p) { return p.Set(nullptr, "intro", 1); })},
        NullCase{"Introduction1305",
                 Refuses<GPPacket1305>([](GPPacket1305& p) { return p.Set(&kName, nullptr, 1); })},
        NullCase{"Notice1320",
                 Refuses<GPPacket1320>([](GPPacket1320& p) { return p.Set(1, nullptr, "i", 1, 2, 3, 4); })},
        NullCase{"Introduction1320",
                 Refuses<GPPacket1320>([](GPPacket1320& p) { return p.Set(1, "n", nullptr, 1, 2, 3, 4); })},
        NullCase{"Name1326", Refuses<GPPacket1326>([](GPPacket1326& p) { return p.Set(3, nullptr); })},
        NullCase{"Opponent1344",
                 Refuses<GPPacket1344>([](GPPacket1344& p) { return p.Set(1, 2, nullptr, 1); })},
        NullCase{"Report1347",
                 Refuses<GPPacket1347>([](GPPacket1347& p) { return p.Set(1, 1, 1, 1, nullptr, 1); })},
        NullCase{"DateTime1372",
                 Refuses<GPPacket1372>([](GPPacket1372& p) { return p.Set(1, 2, 3, 4, nullptr); })},
        NullCase{"Report1375",
                 Refuses<GPPacket1375>([](GPPacket1375& p) { return p.Set(1, 2, 3, 4, 5, 6, 7, nullptr); })}),
    [](const testing::TestParamInfo<NullCase>& info) { return info.param.name; });

} // namespace GPGuildPacketTests
} // namespace
