// The guild, arena, siege, item, friend, event and raid requests and the empty-bodied reports as the game
// server on 127.0.0.1 receives them: hand-written golden bytes (the stamped sequence left out, a local
// date-time checked apart), each also read at an odd address through the packet schema.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GCDeck.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/protocol/guild/GPPacketDataGuild.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/GCGuildData.h"
#include "tests/Game/protocol/PacketBytes.h"
#include "devworld/GameServerPeer.h"

namespace {

using PacketBytes::OddCopy;
using TestSupport::GameServerPeer;
using RowBytes = std::vector<uint8_t>;

// A golden packet written by hand: zeros of the packet's size with fields poked at literal offsets.
struct Golden {
    // Header supplies the size and id; bytes 4 and 5, where a sent packet carries its stamp, must
    // stay zero here because CheckRows zeroes them in the received copy before comparing.
    Golden(uint16_t size, uint16_t id) : bytes(PacketBytes::Header(size, id)) {}
    // Stores the low width bytes of value, least significant first: Le(50, 0x1234, 2) puts 0x34 at
    // 50 and 0x12 at 51. Width may be at most 8, the size of value, and at() throws if the offset
    // runs past the packet. Returning the object lets a row chain its fields in one expression.
    Golden& Le(size_t at, uint64_t value, int width) {
        for (int i = 0; i < width; ++i) {
            bytes.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
        }
        return *this;
    }
    Golden& Text(size_t at, const char* text) {
        PacketBytes::PokeText(bytes, at, text);
        return *this;
    }
    // Copies the whole name record as raw bytes. Unlike Le, memcpy checks no bounds, so the offset
    // must leave kSize bytes before the packet's end. The layouts below give the record 36 bytes,
    // for example 6 to 41 in the 42-byte packets.
    Golden& Name(size_t at, const GPUserName& name) {
        std::memcpy(bytes.data() + at, name.GetBytes(), GPUserName::kSize);
        return *this;
    }
    RowBytes bytes;
};

// One row of a table: send issues the request and returns whether it went out, and expected is the
// entire packet with its sequence and any date-time left zero. Offset 0 can mean "no date-time"
// because the header sits there.
struct RowCase {
    std::string name;
    std::function<bool(GameNetClient&)> send;
    RowBytes expected;
    // Offset of a 16-byte local date-time, 0 for none.
    size_t dateTimeAt = 0;
};

// Shared by the rows and by the guild name check after them, so the two must keep using the same
// record.
const GPUserName kRowName("Brannoc", 0x0A0B0C0D);

class RequestRowsTest : public ::testing::Test {
protected:
    // Writes the state that some requests read from singletons instead of from their arguments.
    // The singletons outlive a single test, so the values are set again before each one. Changing
    // a number here means changing the golden bytes that expect it.
    void SetUp() override {
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.SetGameSendMode(2);
        clients.CreateUser();
        GCLocalUser* user = clients.GetUser();
        user->SetCurrentDeckIndex(2);
        user->SetAutoBattle(1);
        user->SetBattleSpeed(2);
        // The only 4 seeded here. Both 1344 rows expect a 4 at byte 7 although neither passes one
        // as an argument.
        user->GetDeck(3)->SetFormation(4);
        clients.SetStageId(1203);
        Game::GameManager& game = Game::GameManager::GetInstance();
        // Expected in 3403 and 3411. This key and the serial below have eight different bytes
        // each, so a wrong byte order or a shifted field cannot go unnoticed.
        game.SetRaidTargetKey(0xAABBCCDD11223344ull);
        game.SetBattleSerial(0x0102030405060708ull);
        // Set to true, like the siege damage to 99 below, so that the first test can tell a value
        // cleared by its requests from one that was never set.
        game.GetArenaModel().SetLocalResultFlag(true);
        game.SetSiegeDamage(99);
        // A fatal failure in SetUp makes gtest skip the test body, so no request is tried without
        // a connection.
        ASSERT_TRUE(m_peer.Connect(GameNetClient::GetInstance()));
    }
    // A new fixture, and with it a new peer, is made for each test. The tests rely on this when
    // they count received packets from zero.
    GameServerPeer m_peer;
};

// The golden bytes read at an odd address: the schema's catalogue size and a valid view.
void ExpectSchemaReads(const RowCase& c) {
    // The id is little-endian at bytes 2 and 3: 1302 is stored as 0x16, 0x05 and read back as 0x16
    // | (0x05 << 8).
    const uint16_t id = static_cast<uint16_t>(c.expected[2] | (c.expected[3] << 8));
    const GPPacketInfo* info = GPPacketSchema::Find(id);
    // A fatal assertion returns from this helper only; CheckRows still goes on to send the row.
    ASSERT_NE(info, nullptr) << c.name;
    // A record with a counted list is sent with its entries only: the fixed part alone when it has none.
    EXPECT_EQ(info->fixedPart, c.expected.size()) << c.name;
    // This reads the golden bytes, not the received ones, so a mistake in a hand-written layout
    // shows up apart from a mistake in the sender.
    const OddCopy odd(c.expected);
    // Checks the premise of the test: at an even address the view would pass without having proved
    // anything about unaligned reads.
    ASSERT_EQ(reinterpret_cast<uintptr_t>(odd.Data()) % 2, 1u);
    const GPPacketView view(odd.Data(), odd.Size());
    EXPECT_TRUE(view.IsValid()) << c.name << ": " << GPPacketView::DescribeStatus(view.GetStatus());
    EXPECT_EQ(view.GetPacketID(), id) << c.name;
}

// Sends the rows one at a time and waits for each packet before the next goes out, so the packet
// at position index belongs to the current row. The peer must have received nothing beforehand. A
// failed ASSERT drops the remaining rows, while a failed EXPECT lets them run.
void CheckRows(GameServerPeer& peer, const std::vector<RowCase>& cases) {
    GameNetClient& client = GameNetClient::GetInstance();
    GCClientManager& clients = GCClientManager::GetInstance();
    size_t index = 0;
    for (const RowCase& c : cases) {
        ExpectSchemaReads(c);
        // Each row is a second past the last, so no repeat guard stands in its way.
        clients.SetTimeMs(clients.GetTimeMs() + 5000);
        ASSERT_TRUE(c.send(client)) << c.name;
        const uint16_t id = static_cast<uint16_t>(c.expected[2] | (c.expected[3] << 8));
        // The packet arrives some time after send returns, so this waits until the peer holds one
        // more packet than the rows have used.
        ASSERT_TRUE(peer.WaitUntil([&] { return peer.Received().size() > index; })) << c.name;
        // A copy, so blanking the stamp and the date-time below does not alter what the peer has
        // recorded.
        GameServerPeer::Packet got = peer.Received()[index++];
        ASSERT_EQ(got.id, id) << c.name;
        // Guarantees a full header before bytes 4 and 5 are written.
        ASSERT_GE(got.bytes.size(), 6u) << c.name;
        got.bytes[4] = 0;
        got.bytes[5] = 0;
        // The clock decides these 16 bytes, so they can only be checked for plausibility: a year
        // from 2020 on, a month from 1 to 12 and four zero bytes at the end. They are then zeroed
        // to match the golden packet.
        if (c.dateTimeAt != 0) {
            ASSERT_GE(got.bytes.size(), c.dateTimeAt + 16) << c.name;
            uint8_t* dt = got.bytes.data() + c.dateTimeAt;
            const int year = dt[0] | (dt[1] << 8);
            const int month = dt[2] | (dt[3] << 8);
            EXPECT_GE(year, 2020) << c.name;
            EXPECT_TRUE(month >= 1 && month <= 12) << c.name;
            // The OR of the four bytes is zero only if each of them is zero.
            EXPECT_EQ(dt[12] | dt[13] | dt[14] | dt[15], 0) << c.name;
            std::memset(dt, 0, 16);
        }
        // Compares length and content together, so a byte the golden packet leaves at zero must be
        // zero on the wire too.
        EXPECT_EQ(got.bytes, c.expected) << c.name;
    }
}

// Only builds the table; nothing is sent until CheckRows calls each row's send.
std::vector<RowCase> GuildArenaSiegeRows() {
    std::vector<RowCase> rows;
    // The lambdas capture n by value. Each row then owns its name, and the &n it passes stays
    // valid after this function has returned.
    const GPUserName n = kRowName;
    rows.push_back(
        {"1302", [n](GameNetClient& c) { return c.SendRequest1302(&n); }, Golden(42, 1302).Name(6, n).bytes});
    // A null name is not refused: the packet goes out at full size with the 36 name bytes zero.
    rows.push_back({"1302 without a name record", [](GameNetClient& c) { return c.SendRequest1302(nullptr); },
                    Golden(42, 1302).bytes});
    // The text field runs from 42 to 169, 128 bytes, and the number follows it: 300 is sent as
    // 0x2C, 0x01.
    rows.push_back({"1305", [n](GameNetClient& c) { return c.SendRequest1305(&n, 300, "we raid"); },
                    Golden(172, 1305).Name(6, n).Text(42, "we raid").Le(170, 300, 2).bytes});
    rows.push_back({"1308", [n](GameNetClient& c) { return c.SendRequest1308(&n, 2); },
                    Golden(43, 1308).Name(6, n).Le(42, 2, 1).bytes});
    // The 1308 row above sends its 2 unchanged, but here any copying of the argument would fail: 2
    // must become 1, while 0 in the next row stays 0.
    rows.push_back({"1311 accept 2 goes as 1", [n](GameNetClient& c) { return c.SendRequest1311(2, &n); },
                    Golden(43, 1311).Name(6, n).Le(42, 1, 1).bytes});
    rows.push_back({"1311 reject", [n](GameNetClient& c) { return c.SendRequest1311(0, &n); },
                    Golden(43, 1311).Name(6, n).bytes});
    rows.push_back(
        {"1317", [n](GameNetClient& c) { return c.SendRequest1317(&n); }, Golden(42, 1317).Name(6, n).bytes});
    // Every form of 1320 has the same 270 bytes, and the kind at byte 6 decides which field is
    // filled: text at 7 for kind 1, text at 135 for kind 2, one byte at 263 for kind 3. The _2 and
    // _3 senders use 264 and 265 to 269. Fields that a form does not use must stay zero.
    rows.push_back({"1320 kind 1", [](GameNetClient& c) { return c.SendRequest1320(1, "first text"); },
                    Golden(270, 1320).Le(6, 1, 1).Text(7, "first text").bytes});
    rows.push_back({"1320 kind 2", [](GameNetClient& c) { return c.SendRequest1320(2, "second text"); },
                    Golden(270, 1320).Le(6, 2, 1).Text(135, "second text").bytes});
    // The text "x" is dropped because this kind fills neither text field, yet the request still
    // succeeds.
    rows.push_back({"1320 kind 5, the kind alone", [](GameNetClient& c) { return c.SendRequest1320(5, "x"); },
                    Golden(270, 1320).Le(6, 5, 1).bytes});
    rows.push_back({"1320 kind 1, null text", [](GameNetClient& c) { return c.SendRequest1320(1, nullptr); },
                    Golden(270, 1320).Le(6, 1, 1).bytes});
    rows.push_back({"1320_2", [](GameNetClient& c) { return c.SendRequest1320_2(6, 9); },
                    Golden(270, 1320).Le(6, 6, 1).Le(264, 9, 1).bytes});
    rows.push_back({"1320_3", [](GameNetClient& c) { return c.SendRequest1320_3(7, 0x01020304, 5); },
                    Golden(270, 1320).Le(6, 7, 1).Le(265, 0x01020304, 4).Le(269, 5, 1).bytes});
    // 1326 and 1329 are both 43 bytes long but order their fields differently: here the byte comes
    // before the name, in 1329 after it.
    rows.push_back({"1326 kind 1", [n](GameNetClient& c) { return c.SendRequest1326(1, &n); },
                    Golden(43, 1326).Le(6, 1, 1).Name(7, n).bytes});
    rows.push_back({"1329 flag 1", [n](GameNetClient& c) { return c.SendRequest1329(1, &n); },
                    Golden(43, 1329).Name(6, n).Le(42, 1, 1).bytes});
    rows.push_back(
        {"1332", [n](GameNetClient& c) { return c.SendRequest1332(&n); }, Golden(42, 1332).Name(6, n).bytes});
    rows.push_back(
        {"1338", [](GameNetClient& c) { return c.SendRequest1338(25); }, Golden(7, 1338).Le(6, 25, 1).bytes});
    // Bytes 8 to 23 are where 1344_2 puts its date-time. This row gives no dateTimeAt, so the
    // comparison requires them to be zero.
    rows.push_back({"1344", [n](GameNetClient& c) { return c.SendRequest1344(&n); },
                    Golden(61, 1344).Le(7, 4, 1).Name(24, n).Le(60, 1, 1).bytes});
    rows.push_back({"1344_2", [](GameNetClient& c) { return c.SendRequest1344_2(1); },
                    Golden(61, 1344).Le(6, 1, 1).Le(7, 4, 1).bytes, 8});
    // The packet order is not the argument order: the third argument comes first, at 6, then the
    // first at 14 and the second at 18. Byte 20 stays zero.
    rows.push_back(
        {"1353", [](GameNetClient& c) { return c.SendRequest1353(0x11223344, 0x5566, 0x0102030405060708); },
         Golden(21, 1353).Le(6, 0x0102030405060708, 8).Le(14, 0x11223344, 4).Le(18, 0x5566, 2).bytes});
    // Converting -1 to an unsigned byte keeps its low eight bits, which gives 255.
    rows.push_back({"1363, a u8 given -1", [](GameNetClient& c) { return c.SendRequest1363(-1); },
                    Golden(7, 1363).Le(6, 255, 1).bytes});
    rows.push_back({"1366", [](GameNetClient& c) { return c.SendRequest1366(100, 1, 3); },
                    Golden(12, 1366).Le(6, 100, 4).Le(10, 1, 1).Le(11, 3, 1).bytes});
    rows.push_back({"1369", [](GameNetClient& c) { return c.SendRequest1369(55); },
                    Golden(10, 1369).Le(6, 55, 4).bytes});
    // 20110 is neither an argument nor a value from SetUp; the row pins what the request sends for
    // area 2 and level 10. The date-time fills 16 to 31, and byte 32 stays zero.
    rows.push_back({"1372 area 2 level 10", [](GameNetClient& c) { return c.SendRequest1372(2, 10, 1); },
                    Golden(33, 1372).Le(6, 10, 4).Le(10, 20110, 4).Le(14, 2, 1).Le(15, 1, 1).bytes, 16});
    // The default branch stands for the last id, 1378. An id added to this list needs its own
    // case, or its row would send 1378 and fail the id check.
    for (const uint16_t id : {1314, 1323, 1335, 1341, 1350, 1357, 1360, 1378}) {
        rows.push_back({std::to_string(id) + " header only",
                        [id](GameNetClient& c) {
                            switch (id) {
                            case 1314:
                                return c.SendRequest1314();
                            case 1323:
                                return c.SendRequest1323();
                            case 1335:
                                return c.SendRequest1335();
                            case 1341:
                                return c.SendRequest1341();
                            case 1350:
                                return c.SendRequest1350();
                            case 1357:
                                return c.SendRequest1357();
                            case 1360:
                                return c.SendRequest1360();
                            default:
                                return c.SendRequest1378();
                            }
                        },
                        Golden(6, id).bytes});
    }
    return rows;
}

std::vector<RowCase> ItemFriendEventRaidRows() {
    std::vector<RowCase> rows;
    const GPUserName n = kRowName;
    rows.push_back({"305", [](GameNetClient& c) { return c.SendRequest305(); }, Golden(6, 305).bytes});
    // Only the positive values are sent, moved together: of 5, 0, -3, 7 and 9 three remain, so the
    // count at 7 is 3 and the 8-byte slots at 11, 19 and 27 hold 5, 7 and 9. The last two slots,
    // 35 to 50, stay zero.
    rows.push_back({"853 (5, 0, -3, 7, 9)",
                    [](GameNetClient& c) { return c.SendRequest853(2, 5, 0, -3, 7, 9, 7777); },
                    Golden(55, 853)
                        .Le(6, 2, 1)
                        .Le(7, 3, 4)
                        .Le(11, 5, 8)
                        .Le(19, 7, 8)
                        .Le(27, 9, 8)
                        .Le(51, 7777, 4)
                        .bytes});
    rows.push_back({"2160", [](GameNetClient& c) { return c.SendRequest2160(1, 2, 3, 4, 5, 6); },
                    Golden(55, 2160)
                        .Le(6, 1, 8)
                        .Le(14, 2, 8)
                        .Le(22, 3, 8)
                        .Le(30, 4, 8)
                        .Le(38, 5, 8)
                        .Le(46, 6, 8)
                        .bytes});
    rows.push_back({"2170", [](GameNetClient& c) { return c.SendRequest2170(11, 12, 3); },
                    Golden(24, 2170).Le(6, 11, 8).Le(14, 12, 8).Le(22, 3, 1).bytes});
    // The value ends at byte 13, and the last byte of the 15 is expected to be zero.
    rows.push_back({"2180", [](GameNetClient& c) { return c.SendRequest2180(13); },
                    Golden(15, 2180).Le(6, 13, 8).bytes});
    // The sixth argument is 0 and so needs no Le call; byte 24, between the 8-byte value and the
    // closing 6, is simply left at zero.
    rows.push_back({"2200", [](GameNetClient& c) { return c.SendRequest2200(1, 2, 3, 4, 0x55, 0, 6); },
                    Golden(29, 2200)
                        .Le(6, 1, 4)
                        .Le(10, 2, 4)
                        .Le(14, 3, 1)
                        .Le(15, 4, 1)
                        .Le(16, 0x55, 8)
                        .Le(25, 6, 4)
                        .bytes});
    // The value takes bytes 6 to 9; 10 and 11 are zero but still count towards the length sent.
    rows.push_back({"2900 goes as 12 bytes", [](GameNetClient& c) { return c.SendRequest2900(5); },
                    Golden(12, 2900).Le(6, 5, 4).bytes});
    rows.push_back({"2920", [](GameNetClient& c) { return c.SendRequest2920("friend-key", 1); },
                    Golden(71, 2920).Text(6, "friend-key").Le(70, 1, 1).bytes});
    // Here the third argument goes ahead of the key and the second behind it, which moves the key
    // to 7. In 2920 and 2940 the key starts at 6.
    rows.push_back({"2930", [](GameNetClient& c) { return c.SendRequest2930("friend-key", 2, 1); },
                    Golden(72, 2930).Le(6, 1, 1).Text(7, "friend-key").Le(71, 2, 1).bytes});
    rows.push_back({"2940", [](GameNetClient& c) { return c.SendRequest2940("friend-key", 3); },
                    Golden(71, 2940).Text(6, "friend-key").Le(70, 3, 1).bytes});
    // 62 ASCII bytes and a three-byte character would pass the 63 bytes the field keeps before its
    // terminator.
    const std::string longKey = std::string(62, 'k') + "\xE2\x82\xAC" + "tail";
    // Two layouts share this loop: 2920 and 2940 have 71 bytes with the key at 6, 2930 and 2960
    // have 72 with a leading byte and the key at 7. With 62 bytes used, the next character would
    // make 65, more than 63, so it is dropped whole, and so is the tail after it.
    for (const uint16_t id : {2920, 2930, 2940, 2960}) {
        Golden g(id == 2920 || id == 2940 ? 71 : 72, id);
        g.Text(id == 2920 || id == 2940 ? 6 : 7, std::string(62, 'k').c_str());
        if (id == 2920 || id == 2940) {
            g.Le(70, 1, 1);
        } else {
            g.Le(6, 2, 1).Le(71, 1, 1);
        }
        // The lambda keeps its own copy of longKey, since it runs after this function has
        // returned. As in the other id loops, default stands for the last id, 2960.
        rows.push_back({std::to_string(id) + " cut at a character inside its field",
                        [id, longKey](GameNetClient& c) {
                            switch (id) {
                            case 2920:
                                return c.SendRequest2920(longKey.c_str(), 1);
                            case 2930:
                                return c.SendRequest2930(longKey.c_str(), 1, 2);
                            case 2940:
                                return c.SendRequest2940(longKey.c_str(), 1);
                            default:
                                return c.SendRequest2960(longKey.c_str(), 1, 2);
                            }
                        },
                        g.bytes});
    }
    {
        // 126 single bytes and one two-byte character make exactly 128, the width of both text
        // fields. They are filled to the last byte with no terminator, unlike the friend keys
        // above, and only "more" is cut off.
        const std::string longText = std::string(126, 'i') + "\xC3\xA9" + "more";
        rows.push_back(
            {"1305 text filling its field",
             [n, longText](GameNetClient& c) { return c.SendRequest1305(&n, 1, longText.c_str()); },
             Golden(172, 1305)
                 .Name(6, n)
                 .Text(42, (std::string(126, 'i') + "\xC3\xA9").c_str())
                 .Le(170, 1, 2)
                 .bytes});
        rows.push_back(
            {"1320 text filling its field",
             [longText](GameNetClient& c) { return c.SendRequest1320(2, longText.c_str()); },
             Golden(270, 1320).Le(6, 2, 1).Text(135, (std::string(126, 'i') + "\xC3\xA9").c_str()).bytes});
    }
    rows.push_back({"2940 null text", [](GameNetClient& c) { return c.SendRequest2940(nullptr, 3); },
                    Golden(71, 2940).Le(70, 3, 1).bytes});
    rows.push_back(
        {"2950", [n](GameNetClient& c) { return c.SendRequest2950(&n); }, Golden(42, 2950).Name(6, n).bytes});
    // Gives the same bytes as 2950. The two senders differ in their repeat guard, which the frame
    // clock test covers.
    rows.push_back({"2950_2", [n](GameNetClient& c) { return c.SendRequest2950_2(&n); },
                    Golden(42, 2950).Name(6, n).bytes});
    rows.push_back({"2966", [](GameNetClient& c) { return c.SendRequest2966(7, 3); },
                    Golden(12, 2966).Le(6, 7, 4).Le(10, 3, 2).bytes});
    rows.push_back(
        {"2970", [n](GameNetClient& c) { return c.SendRequest2970(&n); }, Golden(42, 2970).Name(6, n).bytes});
    rows.push_back(
        {"2980", [n](GameNetClient& c) { return c.SendRequest2980(&n); }, Golden(42, 2980).Name(6, n).bytes});
    // Bytes 6 to 9 tell the two senders of 3060 apart, 71 here and 72 in the next row, and neither
    // number is an argument. The text is cut from 12 bytes to 9, filling 14 to 22.
    rows.push_back({"3060 cut to 9 bytes",
                    [](GameNetClient& c) { return c.SendRequest3060("abcdefghijkl", 1); },
                    Golden(53, 3060).Le(6, 71, 4).Le(10, 1, 4).Text(14, "abcdefghi").Le(52, 1, 1).bytes});
    // Nine bytes would end inside the last two-byte character: the name keeps whole characters.
    rows.push_back({"3060_2 cut at a character",
                    [](GameNetClient& c) { return c.SendRequest3060_2("abcdefgh\xC3\xA9", 0x1234, 0); },
                    Golden(53, 3060).Le(6, 72, 4).Le(10, 2, 4).Text(14, "abcdefgh").Le(50, 0x1234, 2).bytes});
    // Arguments 3 and 4 leave no gap: 5 follows directly at 14 as two bytes and 6 at 16 as one.
    rows.push_back({"3100 without its third and fourth values",
                    [](GameNetClient& c) { return c.SendRequest3100(1, 2, 3, 4, 5, 6); },
                    Golden(17, 3100).Le(6, 1, 4).Le(10, 2, 4).Le(14, 5, 2).Le(16, 6, 1).bytes});
    rows.push_back({"3153", [](GameNetClient& c) { return c.SendRequest3153(2, 99); },
                    Golden(18, 3153).Le(6, 2, 4).Le(10, 99, 8).bytes});
    rows.push_back({"3160", [](GameNetClient& c) { return c.SendRequest3160(0x99); },
                    Golden(15, 3160).Le(6, 0x99, 8).bytes});
    rows.push_back({"3163", [](GameNetClient& c) { return c.SendRequest3163(0x98); },
                    Golden(15, 3163).Le(6, 0x98, 8).bytes});
    // In 3166, 3172 and 3175 the last argument is sent first, at byte 6, and the others follow in
    // their own order.
    rows.push_back({"3166", [](GameNetClient& c) { return c.SendRequest3166(0x21, 0x97); },
                    Golden(23, 3166).Le(6, 0x97, 8).Le(14, 0x21, 8).bytes});
    rows.push_back({"3172", [](GameNetClient& c) { return c.SendRequest3172(0x31, 0x32, 0x33, 0x96); },
                    Golden(32, 3172).Le(6, 0x96, 8).Le(14, 0x31, 8).Le(22, 0x32, 8).Le(30, 0x33, 1).bytes});
    rows.push_back({"3175", [](GameNetClient& c) { return c.SendRequest3175(0x41, 0x42, 4, 0x95); },
                    Golden(32, 3175).Le(6, 0x95, 8).Le(14, 0x41, 8).Le(22, 0x42, 8).Le(30, 4, 1).bytes});
    // -2 in two bytes is 0xFFFE, sent as 0xFE, 0xFF.
    rows.push_back({"3200", [](GameNetClient& c) { return c.SendRequest3200(-2); },
                    Golden(8, 3200).Le(6, 0xFFFE, 2).bytes});
    rows.push_back(
        {"3300", [](GameNetClient& c) { return c.SendRequest3300(7); }, Golden(10, 3300).Le(6, 7, 4).bytes});
    rows.push_back(
        {"3303", [](GameNetClient& c) { return c.SendRequest3303(8); }, Golden(10, 3303).Le(6, 8, 4).bytes});
    rows.push_back({"3400", [](GameNetClient& c) { return c.SendRequest3400(100); },
                    Golden(10, 3400).Le(6, 100, 4).bytes});
    // The 8 bytes at 10 come from the raid target key set in SetUp; the caller passes only the 1.
    rows.push_back({"3403 with the selected raid", [](GameNetClient& c) { return c.SendRequest3403(1); },
                    Golden(18, 3403).Le(6, 1, 4).Le(10, 0xAABBCCDD11223344ull, 8).bytes});
    rows.push_back({"3416", [](GameNetClient& c) { return c.SendRequest3416(3, 0x77); },
                    Golden(18, 3416).Le(6, 3, 4).Le(10, 0x77, 8).bytes});
    rows.push_back({"3419", [](GameNetClient& c) { return c.SendRequest3419(4, 0x88); },
                    Golden(19, 3419).Le(6, 4, 4).Le(10, 0x88, 8).bytes});
    rows.push_back({"3422", [](GameNetClient& c) { return c.SendRequest3422(5, 1); },
                    Golden(16, 3422).Le(6, 5, 4).Le(10, 1, 1).Le(11, 1, 4).bytes});
    // The number at byte 10 is not an argument: 3426 sends 2 there and 3429 sends 3.
    rows.push_back({"3426", [](GameNetClient& c) { return c.SendRequest3426(6); },
                    Golden(15, 3426).Le(6, 6, 4).Le(10, 2, 4).bytes});
    rows.push_back({"3429", [](GameNetClient& c) { return c.SendRequest3429(7); },
                    Golden(15, 3429).Le(6, 7, 4).Le(10, 3, 4).bytes});
    // As in the guild table, default stands for the last id, here 3438, so a new id needs its own
    // case.
    for (const uint16_t id : {2963, 3080, 3150, 3178, 3435, 3438}) {
        rows.push_back({std::to_string(id) + " header only",
                        [id](GameNetClient& c) {
                            switch (id) {
                            case 2963:
                                return c.SendRequest2963();
                            case 3080:
                                return c.SendRequest3080();
                            case 3150:
                                return c.SendRequest3150();
                            case 3178:
                                return c.SendRequest3178();
                            case 3435:
                                return c.SendRequest3435();
                            default:
                                return c.SendRequest3438();
                            }
                        },
                        Golden(6, id).bytes});
    }
    // The empty reports: the header, zeros and the ten entries {0, 0, -1} of the report body.
    {
        // The report body starts at 31 here and at 38 in 3411, and is 4111 bytes long in both.
        // Apart from 31 and 32, the values poked in front of it are not arguments of the call.
        Golden g(4150, 340);
        g.Le(6, 1203, 4).Le(10, 2, 1).Le(11, 1, 1).Le(12, 2, 1).Le(17, 1, 1).Le(22, 31, 4).Le(26, 32, 4);
        // The entries are 12 bytes each and start 3603 bytes into the body, at 3634. Their third
        // number sits 8 bytes in, so the first -1 is at 3642 and the last at 3750.
        for (int e = 0; e < 10; ++e) {
            g.Le(31 + 3603 + 12 * e + 8, 0xFFFFFFFFu, 4);
        }
        // In 340 the battle serial closes the packet, filling its last 8 bytes; 3411 carries it
        // near the front, at 18.
        g.Le(4142, 0x0102030405060708ull, 8);
        rows.push_back({"340 from the tower's hero selection",
                        [](GameNetClient& c) { return c.SendRequest340(31, 32); }, g.bytes});
    }
    {
        Golden g(4149, 3411);
        // This request takes no arguments, so the key, the serial and the stage 1203 all come from
        // SetUp. Bytes 6 to 9 are expected to be zero.
        g.Le(10, 0xAABBCCDD11223344ull, 8).Le(18, 0x0102030405060708ull, 8).Le(26, 1203, 4);
        g.Le(30, 2, 1).Le(31, 1, 1).Le(32, 2, 1);
        for (int e = 0; e < 10; ++e) {
            g.Le(38 + 3603 + 12 * e + 8, 0xFFFFFFFFu, 4);
        }
        rows.push_back({"3411", [](GameNetClient& c) { return c.SendRequest3411(); }, g.bytes});
    }
    return rows;
}

TEST_F(RequestRowsTest, GuildArenaAndSiegeRequestsAtTheirLayouts) {
    CheckRows(m_peer, GuildArenaSiegeRows());
    EXPECT_EQ(Game::GameManager::GetInstance().GetGuildUI().GetJoinRequestGuildName(), kRowName.GetName())
        << "the guild screens keep the join request's guild name";
    // SetUp left this flag true and the damage at 99, so false and 0 here show that sending the
    // rows cleared them.
    EXPECT_FALSE(Game::GameManager::GetInstance().GetArenaModel().IsLocalResultFlag());
    EXPECT_EQ(Game::GameManager::GetInstance().GetSiegeDamage(), 0u);
}

TEST_F(RequestRowsTest, ItemFriendEventAndRaidRequestsAtTheirLayouts) {
    CheckRows(m_peer, ItemFriendEventRaidRows());
}

TEST_F(RequestRowsTest, GuardsOnTheFrameClockRefuseWithoutBuilding) {
    GCClientManager& clients = GCClientManager::GetInstance();
    GameNetClient& c = GameNetClient::GetInstance();
    const GPUserName n = kRowName;
    // One call at a given clock time and whether it should go out. The steps depend on each other
    // through the times the guards remember, so their order matters.
    struct Step {
        uint32_t ms;
        const char* name;
        std::function<bool()> send;
        bool sent;
    };
    // Search and info share one slot. The info sent at 1999 restarts it, so a search fails at 3998
    // and passes at 3999, exactly 2000 later. The flag 1 info at 2500 does not restart it, or 3999
    // would be too early as well. Refused calls do not either: the info passes at 1999 right after
    // a refused search. The friend battle at 4000 and the user link at 5000 go through straight
    // after other requests, so they use other slots.
    const Step steps[] = {
        {0, "guild search", [&] { return c.SendRequest1326(6, &n); }, true},
        {999, "guild info within 1 s of the search", [&] { return c.SendRequest1329(0, &n); }, false},
        {1999, "guild search within 2 s", [&] { return c.SendRequest1326(6, &n); }, false},
        {1999, "guild list kind 1 is not guarded", [&] { return c.SendRequest1326(1, &n); }, true},
        {1999, "guild info after 1 s", [&] { return c.SendRequest1329(0, &n); }, true},
        {2500, "guild info flag 1 is never guarded", [&] { return c.SendRequest1329(1, &n); }, true},
        {3998, "guild search within 2 s of the info", [&] { return c.SendRequest1326(2, &n); }, false},
        {3999, "guild search kind 2", [&] { return c.SendRequest1326(2, &n); }, true},
        {4000, "friend battle", [&] { return c.SendRequest1344(&n); }, true},
        {4999, "arena reward shares the arena slot", [&] { return c.SendRequest1350(); }, false},
        {5000, "arena reward after 1 s", [&] { return c.SendRequest1350(); }, true},
        {5000, "user link", [&] { return c.SendRequest2950(&n); }, true},
        {5999, "user link within 1 s", [&] { return c.SendRequest2950(&n); }, false},
        {5999, "friend search form is unguarded", [&] { return c.SendRequest2950_2(&n); }, true},
    };
    // Only the length of this vector is used: one entry for each step that should reach the
    // server.
    std::vector<uint16_t> expectedIds;
    for (const Step& step : steps) {
        // The guard's slots start at 0: a clock past the longest guard lets the first request through.
        clients.SetTimeMs(step.ms + 10000);
        EXPECT_EQ(step.send(), step.sent) << step.name;
        if (step.sent) {
            expectedIds.push_back(0);
        }
    }
    // The heartbeat marks the end of the stream. Once it has arrived, everything sent before it
    // has arrived too, so the count is final: nine accepted steps and the heartbeat make 10.
    ASSERT_TRUE(c.SendHeartbeat());
    ASSERT_TRUE(m_peer.WaitForPacket(10));
    EXPECT_EQ(m_peer.Received().size(), expectedIds.size() + 1) << "refused requests send nothing";
}

// The call refused before the master flag is set must send nothing, because the loop takes the
// first packet received as the answer to its first case.
TEST_F(RequestRowsTest, GuildSettingToggleOnlyWithTheGuildWindowOpen) {
    GameNetClient& c = GameNetClient::GetInstance();
    Game::GuildUI& window = Game::GameManager::GetInstance().GetGuildUI();
    EXPECT_FALSE(c.SendRequest1320(3, nullptr)) << "closed window";
    window.SetMaster(true);
    struct Case {
        uint8_t flag;
        uint8_t sent;
    };
    // The request sends the opposite of the flag's lowest bit and ignores the others: 0xFE has
    // that bit clear and gives 1, 0x03 has it set and gives 0. A plain test for non-zero would get
    // 0xFE wrong.
    const Case cases[] = {{0x01, 0}, {0x00, 1}, {0xFE, 1}, {0x03, 0}};
    size_t index = 0;
    for (const Case& k : cases) {
        GPPacketDataGuild guild;
        // The flag is byte 15 of the guild record. A new record is set before each send, so each
        // round must read the current value.
        guild.GetBytes()[15] = k.flag;
        GCGuildData::GetInstance().SetMyGuild(&guild);
        // The clock does not move between rounds, so this also shows that kind 3 has no repeat
        // guard. The text is not sent: only bytes 6 and 263 are expected to be filled in.
        ASSERT_TRUE(c.SendRequest1320(3, "ignored"));
        ASSERT_TRUE(m_peer.WaitUntil([&] { return m_peer.Received().size() > index; }));
        const GameServerPeer::Packet got = m_peer.Received()[index++];
        RowBytes expected = Golden(270, 1320).Le(6, 3, 1).Le(263, k.sent, 1).bytes;
        RowBytes bytes = got.bytes;
        bytes.at(4) = 0;
        bytes.at(5) = 0;
        EXPECT_EQ(bytes, expected) << "guild flag " << int(k.flag);
    }
}

TEST_F(RequestRowsTest, RecordsThatAreMadeAndDroppedSendNothing) {
    GameNetClient& c = GameNetClient::GetInstance();
    EXPECT_FALSE(c.SendRequest380());
    EXPECT_FALSE(c.SendRequest2806());
    // Not kept for a resend either: the heartbeat is the only packet the server ever sees.
    EXPECT_EQ(c.GetSavedRequestLength(), 0u);
    // An absent packet cannot be waited for, so the heartbeat is sent last. If either refused
    // request had sent something, it would already be in the list when packet 10 arrives, and the
    // count would exceed 1.
    ASSERT_TRUE(c.SendHeartbeat());
    ASSERT_TRUE(m_peer.WaitForPacket(10));
    EXPECT_EQ(m_peer.Received().size(), 1u);
}

} // namespace
