// Golden packets written by hand, byte by byte at literal offsets, each read back at an odd address.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/login/GPPacket12.h"
#include "Game/protocol/connection/GPPacket120.h"
#include "Game/protocol/login/GPPacket20.h"
#include "Game/protocol/login/GPPacket21.h"
#include "Game/protocol/login/GPPacket260.h"
#include "Game/protocol/friends/GPPacket27.h"
#include "Game/protocol/battle/GPPacket290.h"
#include "Game/protocol/login/GPPacket50.h"
#include "Game/protocol/login/GPPacket81.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/protocol/PacketBytes.h"

namespace {
namespace GPPacketGoldenTests {

using PacketBytes::Header;
using PacketBytes::OddCopy;
using PacketBytes::Poke;
using PacketBytes::PokeText;

// The base reference does not carry the size of the concrete packet, so the caller passes it as a
// literal, such as 170 for GPPacket20. The size must not exceed the object that packet refers to,
// as the range is read straight from GetBytes.
std::vector<uint8_t> BytesOf(const GPPacketBase& packet, size_t size) {
    return std::vector<uint8_t>(packet.GetBytes(), packet.GetBytes() + size);
}

// The checks are EXPECT and not ASSERT because a fatal gtest assertion needs a function returning
// void; a failed check is recorded and the call still goes on to As. The caller therefore tests
// the result with ASSERT_NE before using it, and keeps odd alive for as long as it reads through
// the pointer.
template <class R> const R* ReadOdd(const OddCopy& odd) {
    // An odd start puts every field at an even offset on an odd address: with the buffer at 1001,
    // offset 6 lies at 1007.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(odd.Data()) % 2, 1u);
    GPPacketView view(odd.Data(), odd.Size());
    EXPECT_TRUE(view.IsValid()) << GPPacketView::DescribeStatus(view.GetStatus());
    return view.As<R>();
}

// Compares without printing the bytes: secret texts must not reach the test output.
void ExpectSameBytes(const std::vector<uint8_t>& built, const std::vector<uint8_t>& golden) {
    // Sizes go first, because the loop indexes built by the length of golden. A fatal failure here
    // leaves this helper but not the test that called it.
    ASSERT_EQ(built.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i) {
        // ASSERT_TRUE prints the expression and the index, where ASSERT_EQ would print both byte
        // values. Stopping at the first difference also keeps a shifted field from reporting each
        // byte after it.
        ASSERT_TRUE(built[i] == golden[i]) << "first difference at byte " << i;
    }
}

TEST(GPPacketGoldenTest, GuestAccountAnswer12) {
    auto golden = Header(106, 12);
    PokeText(golden, 6, "guest-0001");
    std::memset(golden.data() + 70, 'g', 36); // unterminated 36-byte text
    OddCopy odd(golden);
    const GPPacket12* p = ReadOdd<GPPacket12>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->GetGuestID() == "guest-0001");
    // All 36 bytes are 'g' with no zero among them, so the getter has to stop by itself; it gives
    // 35 characters and leaves out the last byte.
    EXPECT_EQ(p->GetGuestLogin().size(), 35u);
}

TEST(GPPacketGoldenTest, AuthLogin20) {
    auto golden = Header(170, 20);
    // Integers are little-endian: 0xE9 + 0x03 * 256 = 233 + 768 = 1001.
    Poke(golden, 6, {0xE9, 0x03, 0, 0});         // app version 1001
    Poke(golden, 10, {2, 0, 0, 0});              // login platform
    PokeText(golden, 14, "user-77");             // user id
    Poke(golden, 78, {2, 0, 0, 0});              // value 2
    PokeText(golden, 82, "login-text");          // login text
    Poke(golden, 157, {1});                      // no platform user id
    Poke(golden, 158, {8, 7, 6, 5, 4, 3, 2, 1}); // account value
    Poke(golden, 166, {0x10, 0x27, 0, 0});       // channel 10000

    GPPacket20 built;
    ASSERT_EQ(built.Set(1001, 2, "user-77", 2, "login-text", 1, 0x0102030405060708ull, 10000), 1);
    // Building is checked apart from reading: hand-written bytes catch a wrong offset that Set and
    // the getters share, which a round trip through both would let pass.
    ExpectSameBytes(BytesOf(built, 170), golden);

    OddCopy odd(golden);
    const GPPacket20* p = ReadOdd<GPPacket20>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetAppVersion(), 1001u);
    EXPECT_EQ(p->GetNoUserID(), 1u);
    EXPECT_EQ(p->GetAccountValue(), 0x0102030405060708ull);
    EXPECT_EQ(p->GetChannelID(), 10000u);
    EXPECT_TRUE(p->GetUserID() == "user-77");
}

TEST(GPPacketGoldenTest, AuthLoginAnswer21) {
    auto golden = Header(71, 21);
    Poke(golden, 6, {0});
    Poke(golden, 7, {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01});
    // The name record takes 36 bytes from offset 15: 32 for the text and, at 15 + 32 = 47, a u32
    // that GetName()->GetValue() returns as 0x2A = 42.
    PokeText(golden, 15, "Rhea");
    Poke(golden, 47, {0x2A, 0, 0, 0});
    Poke(golden, 51, {0x01, 0x02, 0, 0});
    Poke(golden, 55, {0xFF, 0xFF, 0xFF, 0xFF});
    Poke(golden, 67, {9, 0, 0, 0});
    OddCopy odd(golden);
    const GPPacket21* p = ReadOdd<GPPacket21>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetResult(), 0u);
    EXPECT_EQ(p->GetAccountValue(), 0x0123456789ABCDEFull);
    EXPECT_EQ(p->GetName()->GetName(), "Rhea");
    EXPECT_EQ(p->GetName()->GetValue(), 42u);
    EXPECT_EQ(p->GetClientValue1(), 0x0201u);
    EXPECT_EQ(p->GetClientValue2(), 0xFFFFFFFFu);
    EXPECT_EQ(p->GetExtraValue32(), 9u);
}

TEST(GPPacketGoldenTest, MessengerFriendAnswer27) {
    auto golden = Header(95, 27);
    PokeText(golden, 6, "friend-key");
    // One signed byte: 0xFE reads as -2, where an unsigned read would give 254. Being one byte
    // wide, it also moves the next u32 to offset 71.
    Poke(golden, 70, {0xFE});             // kind -2
    Poke(golden, 71, {1, 0, 0, 0});       // answer kind
    Poke(golden, 75, {0x39, 0x30, 0, 0}); // 12345
    Poke(golden, 87, {3, 0, 0, 0});
    Poke(golden, 91, {0xA0, 0x86, 0x01, 0}); // 100000
    OddCopy odd(golden);
    const GPPacket27* p = ReadOdd<GPPacket27>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetFriendKey(), "friend-key");
    EXPECT_EQ(p->GetFriendKind(), -2);
    EXPECT_EQ(p->GetAnswerKind(), 1u);
    EXPECT_EQ(p->GetFriendValue(), 12345u);
    EXPECT_EQ(p->GetInviteCount(), 3u);
    EXPECT_EQ(p->GetFame(), 100000u);
}

TEST(GPPacketGoldenTest, EnterGameServer50) {
    auto golden = Header(1163, 50);
    Poke(golden, 6, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88});
    PokeText(golden, 14, "Rhea");
    Poke(golden, 46, {5, 0, 0, 0});
    Poke(golden, 50, {1});
    Poke(golden, 51, {2, 0, 0, 0});
    PokeText(golden, 55, "device-a");
    PokeText(golden, 119, "device-b");
    PokeText(golden, 183, "device-c");
    Poke(golden, 247, {7, 0, 0, 0});
    PokeText(golden, 251, "pay-1");
    PokeText(golden, 507, "pay-2");
    PokeText(golden, 763, "pay-3");
    PokeText(golden, 1019, "pay-4");
    // The field runs from 1147 to the end at 1163, with no room for a terminator after 16
    // characters. The builder must copy them all, while GetPaymentText5 below gives 15 of them.
    std::memset(golden.data() + 1147, 'p', 16); // 16-byte buffer copied whole

    GPUserName name("Rhea", 5);
    std::string fifth(16, 'p');
    GPPacket50 built;
    ASSERT_EQ(built.Set(0x8877665544332211ull, &name, 1, 2, "device-a", "device-b", "device-c", 7, "pay-1",
                        "pay-2", "pay-3", "pay-4", fifth.c_str()),
              1);
    ExpectSameBytes(BytesOf(built, 1163), golden);
    EXPECT_EQ(built.Set(1, nullptr, 1, 2, "a", "b", "c", 7, "1", "2", "3", "4", "5"), 0);
    GPPacket50 empty;
    EXPECT_EQ(empty.Set(1, &name, 1, 2, "a", "b", "c", 7, "1", nullptr, "3", "4", "5"), 0);
    // The refused packet must equal a fresh one, so Set may not leave the account value or the
    // first texts behind when a later argument is null.
    ExpectSameBytes(BytesOf(empty, 1163), BytesOf(GPPacket50(), 1163));

    OddCopy odd(golden);
    const GPPacket50* p = ReadOdd<GPPacket50>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetAccountValue(), 0x8877665544332211ull);
    EXPECT_EQ(p->GetChannelID(), 7u);
    EXPECT_EQ(p->GetDeviceText3(), "device-c");
    EXPECT_EQ(p->GetPaymentText5().size(), 15u);
}

TEST(GPPacketGoldenTest, AccountState81) {
    auto golden = Header(2744, 81);
    Poke(golden, 6, {0x40, 0xE2, 0x01, 0});     // user index 123456
    Poke(golden, 22, {0xFE, 0xFF});             // level -2 (widened with its sign)
    Poke(golden, 28, {0x10, 0x27, 0, 0});       // ruby 10000
    // The 1 stands in the fifth byte, so the value is 2^32; a getter that cut gold to 32 bits
    // would return 0.
    Poke(golden, 32, {0, 0, 0, 0, 1, 0, 0, 0}); // gold 2^32
    Poke(golden, 40, {0x2C, 0x01});             // stamina 300
    // The first and last bytes of two adjoining 450-byte arrays are marked: 66 + 450 = 516 starts
    // the second, and 516 + 449 = 965 ends it. Four different values expose an array that is
    // shifted or one byte short.
    Poke(golden, 66, {0xA1});
    Poke(golden, 515, {0xA2});
    Poke(golden, 516, {0xB1});
    Poke(golden, 965, {0xB2});
    Poke(golden, 966, {0x39, 0x4A, 0, 0}); // stage id 19001
    Poke(golden, 975, {4});                // deck index
    Poke(golden, 982, {3});                // collection entry 0: both marks
    Poke(golden, 1481, {1});               // collection entry 499
    Poke(golden, 1483, {1, 0, 1});         // tutorial flags
    Poke(golden, 1589, {0xFF});            // option flags -1
    Poke(golden, 1618, {5, 0, 0, 0});      // currency 0
    Poke(golden, 1634, {9, 0, 0, 0});      // currency 4
    Poke(golden, 1646, {0x65, 0, 0, 0});   // skill preset 0 slot 0: 101
    // Presets hold 14 slots of four bytes, so preset 2 slot 13 is at 1646 + 4 * (2 * 14 + 13) =
    // 1810.
    Poke(golden, 1810, {0x66, 0, 0, 0});   // skill preset 2 slot 13: 102
    Poke(golden, 2572, {1, 1, 0, 1, 0, 1, 1});
    Poke(golden, 2590, {1, 0, 0, 0});             // daily counter 0
    Poke(golden, 2610, {6, 0, 0, 0});             // daily counter 5
    Poke(golden, 2639, {1, 0, 0, 0});             // balance check value
    Poke(golden, 2647, {0x34, 0x12});             // quest value A 0
    Poke(golden, 2677, {0x78, 0x56});             // quest value B 7
    Poke(golden, 2689, {3});                      // extra item slots
    Poke(golden, 2740, {0xDD, 0xCC, 0xBB, 0xAA}); // last field
    OddCopy odd(golden);
    const GPPacket81* p = ReadOdd<GPPacket81>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetUserIndex(), 123456u);
    EXPECT_EQ(p->GetLevel(), -2);
    EXPECT_EQ(p->GetRuby(), 10000u);
    EXPECT_EQ(p->GetGold(), 1ull << 32);
    EXPECT_EQ(p->GetStamina(), 300);
    ASSERT_EQ(p->GetStageProgress1().size(), 450u);
    EXPECT_EQ(p->GetStageProgress1().front(), 0xA1);
    EXPECT_EQ(p->GetStageProgress1().back(), 0xA2);
    EXPECT_EQ(p->GetStageProgress2().front(), 0xB1);
    EXPECT_EQ(p->GetStageProgress2().back(), 0xB2);
    EXPECT_EQ(p->GetTowerStageID(), 19001u);
    EXPECT_EQ(p->GetDeckIndex(), 4u);
    ASSERT_EQ(p->GetCollectionMarks().size(), 500u);
    EXPECT_EQ(p->GetCollectionMarks()[0], 3);
    EXPECT_EQ(p->GetCollectionMarks()[499], 1);
    EXPECT_EQ(p->GetTutorialFlags()[2], 1);
    EXPECT_EQ(p->GetOptionFlags(), -1);
    EXPECT_EQ(p->GetCurrency(0), 5u);
    EXPECT_EQ(p->GetCurrency(4), 9u);
    EXPECT_EQ(p->GetCurrency(5), 0u);
    EXPECT_EQ(p->GetPlayerSkill(0, 0), 101u);
    EXPECT_EQ(p->GetPlayerSkill(2, 13), 102u);
    // Preset 3 and slot 14 expect 0, and so does daily counter -1 below; a caller cannot tell such
    // an answer from a stored zero.
    EXPECT_EQ(p->GetPlayerSkill(3, 0), 0u);
    EXPECT_EQ(p->GetPlayerSkill(0, 14), 0u);
    EXPECT_EQ(p->GetSettingFlag(6), 1u);
    EXPECT_EQ(p->GetSettingFlag(2), 0u);
    EXPECT_EQ(p->GetDailyCount(0), 1u);
    EXPECT_EQ(p->GetDailyCount(5), 6u);
    EXPECT_EQ(p->GetDailyCount(-1), 0u);
    EXPECT_EQ(p->GetBalanceCheckValue(), 1u);
    EXPECT_EQ(p->GetQuestValueA(0), 0x1234u);
    EXPECT_EQ(p->GetQuestValueB(7), 0x5678u);
    EXPECT_EQ(p->GetExtraItemSlotCount(), 3u);
    EXPECT_EQ(p->GetItemMakingValue(), 0xAABBCCDDu);
}

TEST(GPPacketGoldenTest, ChatServerList120) {
    // Two servers: the list runs to the end of the second entry.
    auto golden = Header(10 + 2 * 108, 120);
    Poke(golden, 6, {2, 0, 0, 0});
    // An entry is 108 bytes: a u32, a 100-byte address and a u32 port. Entry 1 therefore starts at
    // 10 + 108 = 118, with its address at 122 and its port at 222.
    Poke(golden, 10, {1, 0, 0, 0});
    PokeText(golden, 14, "chat-a.example");
    Poke(golden, 114, {0x50, 0xC3, 0, 0}); // port 50000
    Poke(golden, 118, {2, 0, 0, 0});
    PokeText(golden, 122, "chat-b.example");
    Poke(golden, 222, {0x51, 0xC3, 0, 0});
    OddCopy odd(golden);
    const GPPacket120* p = ReadOdd<GPPacket120>(odd);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetServerCount(), 2);
    EXPECT_EQ(p->GetServer(0)->GetAddress(), "chat-a.example");
    EXPECT_EQ(p->GetServer(0)->GetPort(), 50000u);
    EXPECT_EQ(p->GetServer(1)->GetValue(), 2u);
    EXPECT_EQ(p->GetServer(1)->GetPort(), 50001u);
    EXPECT_EQ(p->GetServer(2), nullptr);
    EXPECT_EQ(p->GetServer(-1), nullptr);
}

TEST(GPPacketGoldenTest, EnterStage260) {
    auto golden = Header(28, 260);
    Poke(golden, 6, {0xF9, 0x2A, 0, 0}); // stage 11001
    Poke(golden, 10, {2});
    // Six u16 values, 12 bytes in all: the year is 0xE8 + 0x07 * 256 = 2024, and the seconds end
    // at byte 22.
    Poke(golden, 11, {0xE8, 0x07, 3, 0, 5, 0, 14, 0, 7, 0, 9, 0}); // 2024-03-05 14:07:09
    GPDateTime when;
    when.Set(2024, 3, 5, 14, 7, 9);
    GPPacket260 built;
    ASSERT_EQ(built.Set(11001, 2, &when, 0), 1);
    ExpectSameBytes(BytesOf(built, 28), golden);
    EXPECT_EQ(GPPacket260().Set(1, 1, nullptr, 0), 0);

    OddCopy odd(golden);
    const GPPacket260* p = ReadOdd<GPPacket260>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetStageID(), 11001u);
    EXPECT_EQ(p->GetDeckIndex(), 2u);
    EXPECT_EQ(p->GetDateTime()->GetYear(), 2024u);
    EXPECT_EQ(p->GetDateTime()->GetSecond(), 9u);
}

TEST(GPPacketGoldenTest, StageReport290WithAReport) {
    GPBattleReportSummary head;
    head.SetFirstValue(0x11223344);
    GPBattleReport::DamageSamples damages;
    damages[4].SetDamage(0x01020304);
    GPBattleReport report;
    report.Set(&head, nullptr, nullptr, &damages, nullptr, nullptr, nullptr, nullptr, 0xA1, 0xA2, 0xA3, 0xA4,
               0xA5);

    GPPacket290 built;
    ASSERT_EQ(built.Set(11001, 3, 1, 2, -1, &report, 0x0807060504030201ull), 1);
    ASSERT_EQ(built.SetSideSlot(1, 2, 0x55, 1), 1);
    // Groups run from 0 to 2 and slots from 0 to 4. The refused calls return 0, and the full
    // comparison below shows that they wrote no byte of the packet.
    EXPECT_EQ(built.SetSideSlot(3, 0, 1, 1), 0);
    EXPECT_EQ(built.SetSideSlot(0, 5, 1, 1), 0);
    built.SetEntryValues(7, 0x99);
    built.SetResendFlag(1);

    auto golden = Header(4282, 290);
    Poke(golden, 6, {0xF9, 0x2A, 0, 0});
    Poke(golden, 10, {3, 1, 2});
    Poke(golden, 76, {0x55, 0, 0, 0, 0, 0, 0, 0, 1}); // group 1 slot 2: 13 + 45 + 18
    // 148 stays 0: the caller gave -1.
    Poke(golden, 152, {1, 7, 0x99, 0, 0, 0, 0x99, 0, 0, 0, 1});
    Poke(golden, 163, {0x44, 0x33, 0x22, 0x11});            // report head
    // The report starts at 163; its samples start 1855 bytes in and are 202 bytes apart, with the
    // damage 138 bytes into a sample, which gives 2964.
    Poke(golden, 163 + 1855 + 4 * 202 + 138, {4, 3, 2, 1}); // damage sample 4
    // The test sets no timed entry, yet the third value of all ten must be -1 and not zero.
    // Entries are 12 bytes apart and that value is at byte 8 of each.
    for (int i = 0; i < 10; ++i) {
        Poke(golden, 163 + 3603 + 12 * i + 8, {0xFF, 0xFF, 0xFF, 0xFF});
    }
    // The five tail values take 4, 4, 8, 8 and 4 bytes. That puts 0xA4 at 4083 + 16 = 4099 in the
    // report, the offset in its getter's name, and ends the report at 4111, so 163 + 4111 = 4274
    // starts the battle value.
    Poke(golden, 163 + 4083,
         {0xA1, 0, 0, 0, 0xA2, 0, 0, 0, 0xA3, 0, 0, 0, 0, 0, 0, 0, 0xA4, 0, 0, 0, 0, 0, 0, 0, 0xA5, 0, 0, 0});
    Poke(golden, 4274, {1, 2, 3, 4, 5, 6, 7, 8});
    ExpectSameBytes(BytesOf(built, 4282), golden);

    OddCopy odd(golden);
    const GPPacket290* p = ReadOdd<GPPacket290>(odd);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSideSlot(1, 2)->GetValue(), 0x55u);
    EXPECT_EQ(p->GetSideSlot(1, 2)->GetFlag(), 1u);
    EXPECT_EQ(p->GetSideSlot(2, 5), nullptr);
    EXPECT_EQ(p->GetResendFlag(), 1u);
    EXPECT_EQ(p->GetEntryValueCopy(), 0x99u);
    EXPECT_EQ(p->GetReport()->GetHead()->GetFirstValue(), 0x11223344u);
    EXPECT_EQ(p->GetReport()->GetDamageSample(4)->GetDamage(), 0x01020304u);
    EXPECT_EQ(p->GetReport()->GetTimedEntry(9)->GetThird(), -1);
    EXPECT_EQ(p->GetReport()->GetValue4099(), 0xA4u);
    EXPECT_EQ(p->GetBattleValue(), 0x0807060504030201ull);
}

} // namespace GPPacketGoldenTests
} // namespace
