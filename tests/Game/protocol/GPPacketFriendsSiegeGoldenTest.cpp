// Requests of the friend, chat, mail, event, siege, arena, raid and connection packets built and compared
// with buffers written by hand at literal offsets; their setters, adders and text copies.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/friends/GPPacket2000.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/protocol/mail/GPPacket2030.h"
#include "Game/protocol/heroes/GPPacket2100.h"
#include "Game/protocol/heroes/GPPacket2160.h"
#include "Game/protocol/login/GPPacket2200.h"
#include "Game/protocol/login/GPPacket2204.h"
#include "Game/protocol/friends/GPPacket2900.h"
#include "Game/protocol/friends/GPPacket2920.h"
#include "Game/protocol/friends/GPPacket2930.h"
#include "Game/protocol/friends/GPPacket2940.h"
#include "Game/protocol/friends/GPPacket2950.h"
#include "Game/protocol/friends/GPPacket2960.h"
#include "Game/protocol/friends/GPPacket2970.h"
#include "Game/protocol/friends/GPPacket2980.h"
#include "Game/protocol/login/GPPacket3060.h"
#include "Game/protocol/battle/GPPacket3070.h"
#include "Game/protocol/battle/GPPacket3090.h"
#include "Game/protocol/heroes/GPPacket3153.h"
#include "Game/protocol/heroes/GPPacket3172.h"
#include "Game/protocol/raid/GPPacket3406.h"
#include "Game/protocol/raid/GPPacket3411.h"
#include "Game/protocol/raid/GPPacket3422.h"
#include "Game/protocol/login/GPPacket3500.h"
#include "Game/protocol/login/GPPacket3503.h"
#include "Game/protocol/login/GPPacket3510.h"
#include "Game/protocol/login/GPPacket3542.h"
#include "Game/protocol/battle/GPPacket3559.h"
#include "Game/protocol/core/GPPacketDump.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/protocol/FriendsSiegeRecords.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {
namespace GPPacketFriendsSiegeGoldenTests {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using PacketBytes::Poke;
using PacketBytes::PokeText;

// Copies the whole record, sizeof(R) bytes, and not the length its header states. For the friend
// list the two differ: unused entries are included, so a comparison also notices writes beyond the
// sent part.
template <class R> std::vector<uint8_t> Bytes(const R& r) {
    return {r.GetBytes(), r.GetBytes() + sizeof(R)};
}

// Compares without printing the bytes: the payment and user texts must not reach the test output.
void ExpectSameBytes(const std::vector<uint8_t>& built, const std::vector<uint8_t>& golden) {
    // A failed ASSERT leaves this helper but not the test that called it. Checking the sizes first
    // keeps the loop within both buffers, and comparing inside ASSERT_TRUE keeps the values out of
    // the failure message.
    ASSERT_EQ(built.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        ASSERT_TRUE(built[i] == golden[i]) << "first difference at byte " << i;
    }
}

GPDateTime When() {
    GPDateTime when;
    when.Set(2024, 3, 5, 14, 7, 9);
    return when;
}

// The local date-time of When() as the wire carries it.
void PokeWhen(std::vector<uint8_t>& bytes, size_t at) {
    // Six 2-byte numbers, low byte first, then four zero bytes: 2024 is 0x07E8 and so goes out as
    // E8 07. These bytes must be kept in step with When().
    Poke(bytes, at, {0xE8, 0x07, 3, 0, 5, 0, 14, 0, 7, 0, 9, 0, 0, 0, 0, 0});
}

TEST(GPPacketFriendsSiegeGoldenTest, QuestReward2030) {
    auto golden = Header(15, 2030);
    Poke(golden, 7, {0x34, 0x12});
    Poke(golden, 9, {0x06, 0x05});
    Poke(golden, 11, {0x0D, 0x0C, 0x0B, 0x0A});
    GPPacket2030 built;
    ASSERT_EQ(built.Set(0x1234, 0x0506, 0x0A0B0C0D), 1);
    ExpectSameBytes(Bytes(built), golden);
}

TEST(GPPacketFriendsSiegeGoldenTest, HeroEnchant2100TakesFiveUIDs) {
    auto golden = Header(59, 2100);
    Poke(golden, 6, {8, 7, 6, 5, 4, 3, 2, 1});
    Poke(golden, 14, {0x11, 0, 0, 0, 0, 0, 0, 0x10});
    Poke(golden, 22, {0x22, 0, 0, 0, 0, 0, 0, 0x20});
    // The five UID slots take 14 to 53 whether used or not, so the count stays at 54 and reads 2
    // after two adds.
    Poke(golden, 54, {2, 0, 0, 0});
    GPPacket2100 built;
    built.SetHeroUID(0x0102030405060708ull);
    ASSERT_EQ(built.AddMaterialUID(0x1000000000000011ull), 1);
    ASSERT_EQ(built.AddMaterialUID(0x2000000000000022ull), 1);
    ExpectSameBytes(Bytes(built), golden);

    for (int i = 2; i < 5; ++i) {
        ASSERT_EQ(built.AddMaterialUID(100 + i), 1) << i;
    }
    const std::vector<uint8_t> full = Bytes(built);
    // With the five slots taken, a sixth UID is refused with 0 and changes no byte, the count
    // included. Writing it anyway would land on 54, where the count is.
    EXPECT_EQ(built.AddMaterialUID(999), 0);
    ExpectSameBytes(Bytes(built), full);
    EXPECT_EQ(built.GetMaterialCount(), 5);
    // The loop above added 102, 103 and 104 at indexes 2 to 4. An index outside the slots answers
    // 0, the same as an unused slot would.
    EXPECT_EQ(built.GetMaterialUID(4), 104u);
    EXPECT_EQ(built.GetMaterialUID(5), 0u);
    EXPECT_EQ(built.GetResendFlag(), 0u);
}

TEST(GPPacketFriendsSiegeGoldenTest, ItemEnchant2160TakesFiveMaterials) {
    GPPacket2160 built;
    built.Set(1, 2, 3, 4, 5, 6);
    auto golden = Header(55, 2160);
    for (int i = 0; i < 6; ++i) {
        Poke(golden, 6 + 8 * i, {static_cast<uint8_t>(i + 1)});
    }
    ExpectSameBytes(Bytes(built), golden);
    // Set takes six UIDs but only five of them are materials, so material indexes run from 0 to 4.
    // Both 5 and -1 are refused without touching the record.
    EXPECT_EQ(built.SetMaterialUID(5, 9), 0);
    EXPECT_EQ(built.SetMaterialUID(-1, 9), 0);
    ExpectSameBytes(Bytes(built), golden);
}

TEST(GPPacketFriendsSiegeGoldenTest, Purchase2200FromATicket2204) {
    auto ticketBytes = Header(24, 2204);
    // The body bytes run from 0x86 to 0x97 and all differ, so a copy that is shifted, short or
    // reordered shows up in the comparison.
    for (size_t i = 6; i < 24; ++i) {
        ticketBytes[i] = static_cast<uint8_t>(0x80 + i);
    }
    OddCopy odd(ticketBytes);
    const GPPacket2204* ticket = GPPacketView(odd.Data(), odd.Size()).As<GPPacket2204>();
    ASSERT_NE(ticket, nullptr);

    GPPacket2200 built;
    ASSERT_EQ(built.SetFromTicket(ticket, 0x01020304), 1);
    auto golden = Header(29, 2200);
    // The ticket's 18 body bytes keep their offsets, 6 to 23, in the purchase request. The resend
    // flag follows at 24 and the 32-bit argument at 25, low byte first.
    std::copy(ticketBytes.begin() + 6, ticketBytes.end(), golden.begin() + 6);
    Poke(golden, 25, {4, 3, 2, 1});
    ExpectSameBytes(Bytes(built), golden);

    built.SetResendFlag(1);
    golden[24] = 1;
    ExpectSameBytes(Bytes(built), golden);
    EXPECT_EQ(GPPacket2200().SetFromTicket(nullptr, 1), 0);
}

TEST(GPPacketFriendsSiegeGoldenTest, Rename3060) {
    auto golden = Header(53, 3060);
    Poke(golden, 6, {71, 0, 0, 0});
    Poke(golden, 10, {1, 0, 0, 0});
    PokeText(golden, 14, "Rhea");
    // The name record takes 36 bytes from 14: 32 for the text, then its number, 42, at 14 + 32 =
    // 46. The fields after it start at 50.
    Poke(golden, 46, {0x2A, 0, 0, 0});
    Poke(golden, 50, {0x34, 0x12});
    Poke(golden, 52, {1});
    GPUserName name("Rhea", 42);
    GPPacket3060 built;
    ASSERT_EQ(built.Set(71, 1, &name, 0x1234, 1), 1);
    ExpectSameBytes(Bytes(built), golden);
}

TEST(GPPacketFriendsSiegeGoldenTest, WeekDungeonEntry3070) {
    auto golden = Header(32, 3070);
    Poke(golden, 6, {0x41, 0x9C, 0, 0}); // stage 40001
    Poke(golden, 10, {2});
    Poke(golden, 11, {7, 0, 0, 0});
    PokeWhen(golden, 15);
    Poke(golden, 31, {1});
    const GPDateTime when = When();
    GPPacket3070 built;
    ASSERT_EQ(built.Set(40001, 2, 7, &when, 1), 1);
    ExpectSameBytes(Bytes(built), golden);
    EXPECT_EQ(GPPacket3070().Set(40001, 2, 7, nullptr, 1), 0);

    GPPacket3070 now;
    // The clock's value can't be known beforehand, so just a lower bound for the year is checked.
    // The zero stage shows that setting the date leaves the other fields alone.
    ASSERT_EQ(now.SetDateTimeNow(), 1);
    EXPECT_GE(now.GetDateTime()->GetYear(), 2024u);
    EXPECT_EQ(now.GetStageID(), 0u);
}

TEST(GPPacketFriendsSiegeGoldenTest, ItemUpgradeRetry3172SignExtendsItsValue) {
    auto golden = Header(32, 3172);
    Poke(golden, 6, {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11});
    // The value is widened to 64 bits with its sign: -2 becomes FE followed by seven FF. Widening
    // it as unsigned 32-bit would leave the upper four bytes 0.
    Poke(golden, 14, {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    GPPacket3172 built;
    built.Set(0x1122334455667788ull, -2);
    ExpectSameBytes(Bytes(built), golden);
    built.SetResendFlag(1);
    golden[31] = 1;
    ExpectSameBytes(Bytes(built), golden);
}

TEST(GPPacketFriendsSiegeGoldenTest, RaidEntry3406WritesOnlyTheDateAt22) {
    auto golden = Header(38, 3406);
    Poke(golden, 6, {9, 0, 0, 0});
    Poke(golden, 10, {1, 2, 3, 4, 5, 6, 7, 8});
    Poke(golden, 18, {0xFF, 0xFF, 0xFF, 0xFF});
    PokeWhen(golden, 22);
    const GPDateTime when = When();
    GPPacket3406 built;
    ASSERT_EQ(built.Set(9, 0x0807060504030201ull, 0xFFFFFFFF, &when), 1);
    ExpectSameBytes(Bytes(built), golden);

    // With a zero date every byte from 22 on stays zero, whatever the other values.
    const GPDateTime zero;
    GPPacket3406 blank;
    // The other arguments have all bits set, so any of them spilling past byte 21 would turn one
    // of these bytes nonzero. The date's 16 bytes, 22 to 37, are the end of the record.
    ASSERT_EQ(blank.Set(0xFFFFFFFF, ~0ull, 0xFFFFFFFF, &zero), 1);
    for (size_t i = 22; i < 38; ++i) {
        EXPECT_EQ(blank.GetBytes()[i], 0) << i;
    }
    EXPECT_EQ(sizeof(GPPacket3406), 38u);
}

TEST(GPPacketFriendsSiegeGoldenTest, Costume3153EndsAtByte17) {
    // On the stack: a write past byte 17 would be a stack overrun for the sanitizer.
    GPPacket3153 built;
    ASSERT_EQ(built.Set(0xFFFFFFFF, ~0ull), 1);
    static_assert(sizeof(GPPacket3153) == 18);
    auto golden = Header(18, 3153);
    // The body is a 4-byte and an 8-byte number, 6 + 4 + 8 = 18. With all bits set in both, a
    // field that is too narrow or misplaced leaves a zero byte in the record.
    std::fill(golden.begin() + 6, golden.end(), 0xFF);
    ExpectSameBytes(Bytes(built), golden);
}

GPBattleReport PatternReport() {
    GPBattleReport report;
    for (size_t i = 0; i < GPBattleReport::kSize; ++i) {
        // Neighbouring bytes differ by 7, wrapped to 8 bits: byte 36 is 253 and byte 37 is 4. As 7
        // is odd the pattern repeats after 256 bytes, so a report copied a few bytes off does not
        // compare equal.
        report.GetBytes()[i] = static_cast<uint8_t>(i * 7 + 1);
    }
    return report;
}

TEST(GPPacketFriendsSiegeGoldenTest, RaidReport3411HeadAndWholeReport) {
    auto golden = Header(4149, 3411);
    Poke(golden, 6, {3, 0, 0, 0});
    Poke(golden, 10, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80});
    Poke(golden, 18, {0xAA, 0, 0, 0, 0, 0, 0, 0xBB});
    Poke(golden, 26, {0x51, 0xC3, 0, 0}); // stage 50001
    Poke(golden, 30, {4, 1, 2});
    Poke(golden, 33, {0x40, 0x42, 0x0F, 0}); // damage 1000000
    const GPBattleReport report = PatternReport();
    // The report starts right after the 38-byte head and makes up the rest: 38 + 4111 = 4149. The
    // resend flag is the head's last byte, 37, directly in front of it.
    std::memcpy(golden.data() + 38, report.GetBytes(), GPBattleReport::kSize);
    GPPacket3411 built;
    ASSERT_EQ(built.Set(3, 0x8070605040302010ull, 0xBB000000000000AAull, 50001, 4, 1, 2, 1000000, &report),
              1);
    ExpectSameBytes(Bytes(built), golden);
    built.SetResendFlag(1);
    EXPECT_EQ(built.GetBytes()[37], 1);
}

TEST(GPPacketFriendsSiegeGoldenTest, WeekDungeonReport3090CopiesTheReportWhole) {
    const GPBattleReport report = PatternReport();
    GPPacket3090 built;
    ASSERT_EQ(built.Set(40001, 1, 1, 2, 95, &report), 1);
    EXPECT_EQ(sizeof(built), 4129u);
    EXPECT_EQ(std::memcmp(built.GetBytes() + 18, report.GetBytes(), GPBattleReport::kSize), 0);
    EXPECT_EQ(built.GetBytes()[17], 0) << "resend flag";
    EXPECT_EQ(built.GetValue(), 95u);
}

TEST(GPPacketFriendsSiegeGoldenTest, ServerLogin3500And3503) {
    const std::string user(64, 'u'); // a full 64-byte buffer
    const std::string fifth(16, 'f');
    auto golden = Header(990, 3500);
    Poke(golden, 6, {1, 0, 0, 0});
    Poke(golden, 10, {2, 0, 0, 0});
    // The user text fills its 64 bytes with no terminator, and so does the fifth text its 16. A
    // reader of this packet has to stop at the field's length. The three payment texts at 78, 334
    // and 590 have 256 bytes each, the fourth at 846 has 128.
    std::memset(golden.data() + 14, 'u', 64);
    PokeText(golden, 78, "pay-1");
    PokeText(golden, 334, "pay-2");
    PokeText(golden, 590, "pay-3");
    PokeText(golden, 846, "pay-4");
    std::memset(golden.data() + 974, 'f', 16);
    GPPacket3500 login;
    ASSERT_EQ(login.Set(1, 2, user.c_str(), "pay-1", "pay-2", "pay-3", "pay-4", fifth.c_str()), 1);
    ExpectSameBytes(Bytes(login), golden);

    GPPacket3503 relogin;
    ASSERT_EQ(relogin.Set(1, 2, user.c_str(), "pay-1", "pay-2", "pay-3", "pay-4", fifth.c_str()), 1);
    // Both logins share one body layout, so the same buffer serves again with just the packet id
    // in bytes 2 and 3 replaced: 3503 is 0x0DAF, written as AF 0D.
    golden[2] = static_cast<uint8_t>(3503 & 0xFF);
    golden[3] = static_cast<uint8_t>(3503 >> 8);
    ExpectSameBytes(Bytes(relogin), golden);

    // A payment text longer than its field fills it, without a terminator.
    const std::string longText(300, 'p');
    GPPacket3500 cut;
    ASSERT_EQ(cut.Set(1, 2, "u", longText.c_str(), "2", "3", longText.c_str(), "5"), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.GetBytes()) + 78, 256), std::string(256, 'p'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cut.GetBytes()) + 846, 128), std::string(128, 'p'));
}

TEST(GPPacketFriendsSiegeGoldenTest, DumpsRedactTheUserAndPaymentTexts) {
    const std::string z64(64, 'Z');
    const std::string z300(300, 'Z');
    GPPacket3500 login;
    ASSERT_EQ(
        login.Set(0x2A, 2, z64.c_str(), z300.c_str(), z300.c_str(), z300.c_str(), z300.c_str(), z64.c_str()),
        1);
    GPPacket3542 texts;
    ASSERT_EQ(texts.Set(z300.c_str(), z300.c_str(), z300.c_str(), z300.c_str(), z64.c_str()), 1);
    struct Dumped {
        std::string dump;
        size_t secretBytes;
    };
    const Dumped dumps[] = {
        {GPPacketDump::Format(login.GetBytes(), login.GetSize(), 990), 64 + 3 * 256 + 128 + 16},
        {GPPacketDump::Format(texts.GetBytes(), texts.GetSize(), 918), 3 * 256 + 128 + 16},
    };
    for (const Dumped& d : dumps) {
        size_t stars = 0;
        for (size_t at = d.dump.find(" **"); at != std::string::npos; at = d.dump.find(" **", at + 1)) {
            ++stars;
        }
        // A hidden byte prints as " **", so the stars count hidden bytes: 64 + 768 + 128 + 16 =
        // 976 for the login, which is the packet after its first 14 bytes, and 912 for the texts
        // packet, its whole body. A field missing from the redaction lowers the count.
        EXPECT_EQ(stars, d.secretBytes);
        // 'Z' is 5a: neither the texts nor their bytes appear (asserted without printing the dump).
        EXPECT_TRUE(d.dump.find("5a") == std::string::npos && d.dump.find('Z') == std::string::npos);
    }
}

TEST(GPPacketFriendsSiegeGoldenTest, PaymentTexts3542) {
    const std::string fifth(16, 'f');
    auto golden = Header(918, 3542);
    // The same five text fields as in the login, without the two numbers and the user text before
    // them, so their offsets are 72 lower: 78 becomes 6 and 974 becomes 902.
    PokeText(golden, 6, "pay-1");
    PokeText(golden, 262, "pay-2");
    PokeText(golden, 518, "pay-3");
    PokeText(golden, 774, "pay-4");
    std::memset(golden.data() + 902, 'f', 16);
    GPPacket3542 built;
    ASSERT_EQ(built.Set("pay-1", "pay-2", "pay-3", "pay-4", fifth.c_str()), 1);
    ExpectSameBytes(Bytes(built), golden);
}

TEST(GPPacketFriendsSiegeGoldenTest, SystemMessage3510CutsItsTexts) {
    auto golden = Header(207, 3510);
    Poke(golden, 6, {5, 0, 0, 0});
    Poke(golden, 10, {6, 0, 0, 0});
    PokeText(golden, 14, "short");
    Poke(golden, 78, {1});
    const std::string longText(200, 'x');
    // The second text has room for 128 bytes, 79 to 206, and the cut text fills them to the end of
    // the packet without a terminator. The first text's field ends at 77, before the byte at 78.
    std::memset(golden.data() + 79, 'x', 128);
    GPPacket3510 built;
    ASSERT_EQ(built.Set(5, 6, "short", 1, longText.c_str()), 1);
    ExpectSameBytes(Bytes(built), golden);
}

TEST(GPPacketFriendsSiegeGoldenTest, SmallRequestsWriteOnlyTheirFields) {
    GPPacket3422 p3422;
    ASSERT_EQ(p3422.Set(0xFFFFFFFF, 0xFF, 0x0A0B0C0D), 1);
    auto g3422 = Header(16, 3422);
    // The 32-bit and the 8-bit value, both with all bits set, meet at 10 and make five FF in a
    // row; the third value starts at 11. Byte 15 is not written by Set and stays 0.
    Poke(g3422, 6, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    Poke(g3422, 11, {0x0D, 0x0C, 0x0B, 0x0A});
    ExpectSameBytes(Bytes(p3422), g3422);

    GPPacket3559 p3559;
    ASSERT_EQ(p3559.Set(0x01020304), 1);
    auto g3559 = Header(10, 3559);
    Poke(g3559, 6, {4, 3, 2, 1});
    ExpectSameBytes(Bytes(p3559), g3559);
}

// Chat line 2000: the text is cut to 199 bytes at a character boundary and its length is what was copied.
struct ChatCase {
    const char* name;
    std::string text;
    // Expected length in bytes, not in characters: 66 of the three-byte characters make 198.
    size_t kept;
};

// Found by the test library when it prints a parameter; the short name stands in for the long text
// and its non-ASCII bytes.
void PrintTo(const ChatCase& c, std::ostream* os) {
    *os << c.name;
}

std::string Repeat(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
        out += piece;
    }
    return out;
}

class GPPacket2000TextTest : public testing::TestWithParam<ChatCase> {};

static_assert(GPPacket2000::kMaxTextBytes == 199);

TEST_P(GPPacket2000TextTest, KeepsWholeCharactersUpTo199Bytes) {
    const ChatCase& c = GetParam();
    GPPacket2000 line;
    line.Set(1, c.text.c_str());
    EXPECT_EQ(line.GetTextLength(), c.kept);
    EXPECT_EQ(line.GetText(), std::string_view(c.text).substr(0, c.kept));
    EXPECT_EQ(line.GetChatValue(), 1u);
    // Text starts at 14 and has 200 bytes, one more than the longest line, so the byte at 213 is a
    // terminator even for 199 kept bytes. The rest of the field must be zero too.
    for (size_t i = 14 + c.kept; i < 214; ++i) {
        ASSERT_EQ(line.GetBytes()[i], 0) << i;
    }
}

// The cuts around 199 bytes: a 67th three-byte character would end at 201, so 198 bytes stay. Four
// bytes after 197 would also end at 201 and are dropped whole, while four after 195 end exactly at
// 199 and are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, GPPacket2000TextTest,
    testing::Values(ChatCase{"Ascii250", std::string(250, 'a'), 199},
                    ChatCase{"Ascii199", std::string(199, 'a'), 199}, ChatCase{"Empty", "", 0},
                    ChatCase{"Cjk100", Repeat("\xE4\xB8\xAD", 100), 198},
                    ChatCase{"FourByteAcross199", std::string(197, 'a') + "\xF0\x9F\x98\x80", 197},
                    ChatCase{"FourByteEndingAt199", std::string(195, 'a') + "\xF0\x9F\x98\x80", 199}),
    [](const testing::TestParamInfo<ChatCase>& info) { return info.param.name; });

TEST(GPPacketFriendsSiegeGoldenTest, ChatLineWithoutATextKeepsItsValue) {
    GPPacket2000 line;
    line.Set(7, nullptr);
    auto golden = Header(214, 2000);
    Poke(golden, 6, {7, 0, 0, 0});
    ExpectSameBytes(Bytes(line), golden);

    GPPacket2001 local;
    // Null name and text are accepted here, unlike in the requests that refuse them: their fields,
    // 10 to 45 and 50 to 249, stay zero and the three numbers are still written.
    local.Set(5, nullptr, 3, nullptr, 1);
    auto golden2001 = Header(251, 2001);
    Poke(golden2001, 6, {5, 0, 0, 0});
    Poke(golden2001, 46, {3, 0, 0, 0});
    Poke(golden2001, 250, {1});
    ExpectSameBytes(Bytes(local), golden2001);

    GPUserName system("System", 0);
    local.Set(5, &system, 3, std::string(300, 's').c_str(), 1);
    EXPECT_EQ(local.GetName()->GetName(), "System");
    EXPECT_EQ(local.GetText().size(), 199u);
}

TEST(GPPacketFriendsSiegeGoldenTest, FriendList2900GoesOutWithItsEntries) {
    GPPacket2900 list;
    list.SetListKind(5);
    EXPECT_EQ(list.GetSize(), 6412);
    // A new list states its full extent, 12 + 100 * 64 = 6412. AddEntry does not adjust the size,
    // so UpdateSize has to be called after the last entry and before sending; with no entries it
    // gives 12, with three 204.
    list.UpdateSize();
    EXPECT_EQ(list.GetSize(), 12);

    const std::string key(64, 'k'); // copied whole, no terminator
    ASSERT_EQ(list.AddEntry("first"), 1);
    ASSERT_EQ(list.AddEntry(key.c_str()), 1);
    ASSERT_EQ(list.AddEntry("third"), 1);
    EXPECT_EQ(list.AddEntry(nullptr), 0);
    list.UpdateSize();
    EXPECT_EQ(list.GetSize(), 204);
    auto golden = Header(204, 2900);
    Poke(golden, 6, {5, 0, 0, 0});
    Poke(golden, 10, {3, 0});
    PokeText(golden, 12, "first");
    std::memset(golden.data() + 76, 'k', 64);
    PokeText(golden, 140, "third");
    ExpectSameBytes(std::vector<uint8_t>(list.GetBytes(), list.GetBytes() + list.GetSize()), golden);
    GPPacketView view(list.GetBytes(), list.GetSize());
    ASSERT_TRUE(view.IsValid());
    EXPECT_EQ(view.As<GPPacket2900>()->GetEntryCount(), 3);
    // The 64-byte key goes out whole, but GetText reads at most 63 characters, so reading an entry
    // back does not give the full key.
    EXPECT_EQ(view.As<GPPacket2900>()->GetEntry(1)->GetText().size(), 63u);

    for (int i = 3; i < 100; ++i) {
        ASSERT_EQ(list.AddEntry("more"), 1) << i;
    }
    const std::vector<uint8_t> full = Bytes(list);
    // The hundredth entry was the last that fits. A further one is refused with 0, and neither the
    // entries nor the count change.
    EXPECT_EQ(list.AddEntry("one too many"), 0);
    ExpectSameBytes(Bytes(list), full);
    list.UpdateSize();
    EXPECT_EQ(list.GetSize(), 6412);
}

// Set given a null text or record writes nothing and answers 0.
struct NullCase {
    const char* name;
    std::function<bool()> refusedAndUnchanged;
};

void PrintTo(const NullCase& c, std::ostream* os) {
    *os << c.name;
}

// Wraps a setter call in a check that can be stored and run later. A new record is made on each
// run and its bytes are compared before and after, so a Set that writes some fields before it
// notices the null fails even though it returned 0.
template <class R, class F> std::function<bool()> Refuses(F set) {
    return [set] {
        R record;
        std::vector<uint8_t> before = Bytes(record);
        return set(record) == 0 && Bytes(record) == before;
    };
}

const GPUserName kName("Rhea", 1);
const GPBattleReport kReport;

class GPPacketFriendsSiegeNullTest : public testing::TestWithParam<NullCase> {};

TEST_P(GPPacketFriendsSiegeNullTest, ReturnsZeroAndWritesNothing) {
    EXPECT_TRUE(GetParam().refusedAndUnchanged());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GPPacketFriendsSiegeNullTest,
    testing::Values(
        NullCase{"Key2920", Refuses<GPPacket2920>([](GPPacket2920& p) { return p.Set(nullptr, 1); })},
        NullCase{"Key2930", Refuses<GPPacket2930>([](GPPacket2930& p) { return p.Set(1, nullptr, 1); })},
        NullCase{"Key2940", Refuses<GPPacket2940>([](GPPacket2940& p) { return p.Set(nullptr, 1); })},
        NullCase{"Key2960", Refuses<GPPacket2960>([](GPPacket2960& p) { return p.Set(1, nullptr, 1); })},
        NullCase{"Name2950", Refuses<GPPacket2950>([](GPPacket2950& p) { return p.Set(nullptr); })},
        NullCase{"Name2970", Refuses<GPPacket2970>([](GPPacket2970& p) { return p.Set(nullptr); })},
        NullCase{"Name2980", Refuses<GPPacket2980>([](GPPacket2980& p) { return p.Set(nullptr); })},
        NullCase{"Name3060", Refuses<GPPacket3060>([](GPPacket3060& p) { return p.Set(71, 1, nullptr, 0, 1); })},
        NullCase{"Report3090",
                 Refuses<GPPacket3090>([](GPPacket3090& p) { return p.Set(1, 1, 1, 1, 1, nullptr); })},
        NullCase{"Report3411",
                 Refuses<GPPacket3411>([](GPPacket3411& p) { return p.Set(1, 2, 3, 4, 5, 6, 7, 8, nullptr); })},
        NullCase{"Text3500",
                 Refuses<GPPacket3500>([](GPPacket3500& p) { return p.Set(1, 2, "u", "1", "2", nullptr, "4", "5"); })},
        NullCase{"User3503",
                 Refuses<GPPacket3503>([](GPPacket3503& p) { return p.Set(1, 2, nullptr, "1", "2", "3", "4", "5"); })},
        NullCase{"Text3510", Refuses<GPPacket3510>([](GPPacket3510& p) { return p.Set(1, 2, "a", 1, nullptr); })},
        NullCase{"Text3542",
                 Refuses<GPPacket3542>([](GPPacket3542& p) { return p.Set("1", "2", "3", "4", nullptr); })},
        NullCase{"Key2920Given",
                 [] {
                     // The opposite of the other cases: a key that is given must be accepted. All
                     // 64 characters go in, and the getter stops at 63 because the field has no
                     // terminator.
                     GPPacket2920 p;
                     return p.Set(std::string(64, 'k').c_str(), 2) == 1 && p.GetFriendKey().size() == 63 &&
                            p.GetKind() == 2;
                 }}),
    [](const testing::TestParamInfo<NullCase>& info) { return info.param.name; });

// Every retained request is built with its resend flag 0, and the flag's setter writes that byte only.
template <class R> void CheckResendFlag(int& checked) {
    // Compares two independent sources: the schema's entry for the packet id and the presence of
    // SetResendFlag in the record type. A record must have both or neither, so adding one without
    // the other fails here.
    const GPPacketField* flag = GPPacketSchema::FindResendFlag(R::kPacketID);
    if constexpr (requires(R r) { r.SetResendFlag(1); }) {
        ASSERT_NE(flag, nullptr) << R::kPacketID;
        R record;
        std::vector<uint8_t> expected = Bytes(record);
        EXPECT_EQ(expected[flag->offset], 0) << R::kPacketID;
        record.SetResendFlag(1);
        // Changing one byte of the earlier copy and comparing the whole record shows that the
        // setter wrote the flag at the schema's offset and nothing else.
        expected[flag->offset] = 1;
        EXPECT_TRUE(Bytes(record) == expected) << R::kPacketID;
        ++checked;
    } else {
        EXPECT_EQ(flag, nullptr) << R::kPacketID;
    }
}

// The list argument carries no data; it is there so that the compiler can deduce the record types,
// over which the fold runs the check in list order.
template <class... R> void CheckResendFlags(PacketRecordList<R...>, int& checked) {
    (CheckResendFlag<R>(checked), ...);
}

TEST(GPPacketFriendsSiegeGoldenTest, ResendFlagsStartAtZero) {
    int checked = 0;
    CheckResendFlags(FriendsRecords{}, checked);
    CheckResendFlags(SiegeRecords{}, checked);
    // The total guards against a silent loss: a record that lost both its setter and its schema
    // entry would still pass the check above, but would no longer be counted. Adding or removing a
    // record with a resend flag means changing this number.
    EXPECT_EQ(checked, 21);
}

} // namespace GPPacketFriendsSiegeGoldenTests
} // namespace
