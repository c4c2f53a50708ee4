// Every request builder's packet as the game server receives it (send mode 2, opened by the peer): golden
// bytes with the stamped sequence left out and the local date-time checked apart.
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/protocol/PacketBytes.h"
#include "devworld/GameServerPeer.h"

namespace {

using PacketBytes::Header;
using PacketBytes::PokeText;
using TestSupport::GameServerPeer;
using BuilderBytes = std::vector<uint8_t>;

// Writes the low `width` bytes of the value, lowest first: 10203 (0x27DB) at width 4 becomes DB 27
// 00 00. The width must not exceed 8, the size of the value. A wrong offset throws through at()
// and does not grow the packet.
void PokeLE(BuilderBytes& bytes, size_t at, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) {
        bytes.at(at + static_cast<size_t>(i)) = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Copies a ready-made block, here the 36 bytes of a user name. Unlike PokeLE it has no bounds
// check, so the caller must make sure that at + n lies inside the packet.
void PokeBytes(BuilderBytes& bytes, size_t at, const uint8_t* data, size_t n) {
    std::memcpy(bytes.data() + at, data, n);
}

// One request to send and the packet it must produce. The name is kept as a bare pointer, so it
// has to be a string literal or something else that outlives the case.
struct BuilderCase {
    const char* name;
    // Runs later, in CheckBuilders, when the function that built the case has returned. Its
    // captures must therefore be copies, as with the user name below.
    std::function<bool(GameNetClient&)> send;
    // The whole packet with its sequence bytes left at zero; CheckBuilders zeroes the same two
    // bytes in what arrives.
    BuilderBytes expected;
    // Offset of a 16-byte local date-time, 0 for none.
    size_t dateTimeAt = 0;
};

class RequestBuildersTest : public ::testing::Test {
protected:
    // This state belongs to singletons that other tests change too, so it is set afresh each time.
    // Send mode 2 gives the enciphered type that CheckBuilders expects, and the account serial
    // reappears inside packet 20. If the connection fails, the fatal assertion keeps the test body
    // from running.
    void SetUp() override {
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.SetGameSendMode(2);
        clients.SetAccountSerial(0x1122334455667788ull);
        ASSERT_TRUE(m_peer.Connect(GameNetClient::GetInstance()));
    }
    GameServerPeer m_peer;
};

// Each block starts from Header(size, id) and pokes in the fields that are not zero, so a field
// left out here is asserted to be zero. The cases are sent in list order over one connection.
std::vector<BuilderCase> LoginCases() {
    std::vector<BuilderCase> cases;
    const GPUserName name("Aria", 0x01020304);
    {
        BuilderBytes b = Header(10, 5);
        PokeLE(b, 6, 0x01020304, 4);
        cases.push_back({"5", [](GameNetClient& c) { return c.SendRequest5(0x01020304); }, b});
    }
    cases.push_back({"10", [](GameNetClient& c) { return c.SendHeartbeat(); }, Header(6, 10)});
    cases.push_back({"11", [](GameNetClient& c) { return c.SendRequest11(); }, Header(6, 11)});
    cases.push_back({"14", [](GameNetClient& c) { return c.SendRequest14(); }, Header(6, 14)});
    {
        BuilderBytes b = Header(78, 17);
        PokeLE(b, 6, 77, 4);
        // The 2 at offset 10 comes from the builder: the caller passes just 77 and the text.
        PokeLE(b, 10, 2, 4);
        PokeText(b, 14, "deactivate");
        cases.push_back({"17", [](GameNetClient& c) { return c.SendRequest17(77, "deactivate"); }, b});
    }
    {
        BuilderBytes b = Header(170, 20);
        PokeLE(b, 6, 10203, 4);
        // The 2 is passed once but stands in the packet twice, at offsets 10 and 78.
        PokeLE(b, 10, 2, 4);
        PokeText(b, 14, "account-64");
        PokeLE(b, 78, 2, 4);
        PokeText(b, 82, "extra");
        b[157] = 1;
        // The account serial is not an argument either. The builder takes it from the client
        // manager, where SetUp stored this value.
        PokeLE(b, 158, 0x1122334455667788ull, 8);
        PokeLE(b, 166, 31, 4);
        cases.push_back(
            {"20", [](GameNetClient& c) { return c.SendAuthLogin(10203, 2, "account-64", "extra", 1, 31); },
             b});
    }
    {
        BuilderBytes b = Header(75, 26);
        // The number at offset 6 tells the two builders of packet 26 apart: SendRequest26 writes 2
        // and SendRequest26_2 writes 1. A null text here still sends, with the field left zero,
        // whereas packet 17 refuses one.
        PokeLE(b, 6, 2, 4);
        PokeText(b, 10, "friend");
        b[74] = 1;
        cases.push_back({"26", [](GameNetClient& c) { return c.SendRequest26("friend", 1); }, b});
        BuilderBytes z = Header(75, 26);
        PokeLE(z, 6, 2, 4);
        cases.push_back({"26 null text", [](GameNetClient& c) { return c.SendRequest26(nullptr, 0); }, z});
        BuilderBytes s = Header(75, 26);
        PokeLE(s, 6, 1, 4);
        PokeText(s, 10, "friend");
        cases.push_back({"26_2", [](GameNetClient& c) { return c.SendRequest26_2("friend"); }, s});
    }
    {
        BuilderBytes b = Header(110, 30);
        // The user name travels as its full 36-byte block, from offset 6 up to 42, where the next
        // number begins.
        PokeBytes(b, 6, name.GetBytes(), 36);
        PokeLE(b, 42, 1, 4);
        PokeText(b, 46, "acct");
        cases.push_back({"30", [name](GameNetClient& c) { return c.SendRequest30(&name, 1, "acct"); }, b});
    }
    {
        BuilderBytes b = Header(115, 40);
        PokeBytes(b, 6, name.GetBytes(), 36);
        PokeLE(b, 42, 2, 4);
        PokeText(b, 46, "search");
        PokeLE(b, 110, 2, 4);
        // The argument -1 is narrowed to a single byte and arrives as 0xFF. The packet ends right
        // after it, at 115 bytes.
        b[114] = 0xFF;
        cases.push_back({"40, a u8 given -1",
                         [name](GameNetClient& c) { return c.SendRequest40(&name, 2, "search", -1); }, b});
    }
    {
        BuilderBytes b = Header(1163, 50);
        PokeLE(b, 6, 0xA1A2A3A4A5A6A7A8ull, 8);
        PokeBytes(b, 14, name.GetBytes(), 36);
        b[50] = 1;
        PokeLE(b, 51, 2, 4);
        // Each device text and payment text is different, so two swapped arguments would show as
        // bytes at the wrong offset. The device texts stand 64 bytes apart, at 55, 119 and 183, in
        // argument order.
        PokeText(b, 55, "dev-b");
        PokeText(b, 119, "dev-c");
        PokeText(b, 183, "dev-a");
        PokeLE(b, 247, 31, 4);
        // The payment fields shrink towards the end: three of 256 bytes, one of 128 and one of 16.
        // The last starts at 1147 and ends at 1163, the size of the packet.
        PokeText(b, 251, "pay1");
        PokeText(b, 507, "pay2");
        PokeText(b, 763, "pay3");
        PokeText(b, 1019, "pay4");
        PokeText(b, 1147, "pay5");
        cases.push_back({"50",
                         [name](GameNetClient& c) {
                             return c.SendEnterGameServer(0xA1A2A3A4A5A6A7A8ull, &name, 1, 2, "dev-b",
                                                          "dev-c", "dev-a", 31, "pay1", "pay2", "pay3",
                                                          "pay4", "pay5");
                         },
                         b});
    }
    {
        BuilderBytes b = Header(54, 60);
        PokeLE(b, 6, 99, 8);
        PokeBytes(b, 14, name.GetBytes(), 36);
        PokeLE(b, 50, 1, 4);
        cases.push_back({"60", [name](GameNetClient& c) { return c.SendRequest60(99, &name, 1); }, b});
    }
    cases.push_back({"70", [](GameNetClient& c) { return c.SendRequest70(); }, Header(6, 70)});
    // Both ids share one layout and one set of arguments, so a single block covers them and just
    // the id and the builder called differ.
    for (const uint16_t id : {3500, 3503}) {
        BuilderBytes b = Header(990, id);
        PokeLE(b, 6, 10203, 4);
        PokeLE(b, 10, 2, 4);
        PokeText(b, 14, "platform-user");
        // 255 characters in a 256-byte field fill offsets 78 to 332 and leave one zero at 333,
        // directly before the next text.
        PokeText(b, 78, std::string(255, 'a').c_str());
        PokeText(b, 334, "p2");
        PokeText(b, 590, "p3");
        PokeText(b, 846, "p4");
        // Sixteen characters fill the last field completely, from 974 to the packet's end at 990,
        // so no terminating zero follows them.
        PokeText(b, 974, "0123456789abcdef");
        const std::string longText(255, 'a');
        // Captures id and longText by value, since both are gone by the time the case is sent.
        cases.push_back(
            {id == 3500 ? "3500" : "3503",
             [id, longText](GameNetClient& c) {
                 char user[64] = "platform-user";
                 // An array of 16 has no room for the literal's terminating zero, hence the memcpy
                 // of exactly 16 bytes. The builder must therefore stop after 16 bytes; reading on
                 // for a terminator would run past the array.
                 char fifth[16];
                 std::memcpy(fifth, "0123456789abcdef", 16);
                 return id == 3500
                            ? c.SendRequest3500(10203, 2, user, longText.c_str(), "p2", "p3", "p4", fifth)
                            : c.SendRequest3503(10203, 2, user, longText.c_str(), "p2", "p3", "p4", fifth);
             },
             b});
    }
    {
        // The long text would fill the 128 bytes from offset 79 to the end. Passing null leaves
        // them zero, and the request still goes out.
        BuilderBytes b = Header(207, 3510);
        PokeLE(b, 6, 4, 4);
        PokeLE(b, 10, 5, 4);
        PokeText(b, 14, "acct");
        b[78] = 1;
        cases.push_back({"3510, a missing text stays zero",
                         [](GameNetClient& c) { return c.SendRequest3510(4, 5, "acct", 1, nullptr); }, b});
    }
    cases.push_back({"3432", [](GameNetClient& c) { return c.SendRequest3432(); }, Header(6, 3432)});
    // One byte longer than a bare header: the builder takes no argument, and byte 6 stays zero.
    cases.push_back({"3536", [](GameNetClient& c) { return c.SendRequest3536(); }, Header(7, 3536)});
    {
        BuilderBytes b = Header(7, 3539);
        b[6] = 9;
        cases.push_back({"3539", [](GameNetClient& c) { return c.SendRequest3539(9); }, b});
    }
    {
        BuilderBytes b = Header(918, 3542);
        PokeText(b, 6, "t1");
        // A missing text keeps its place. The third one stands at 518, which is 6 plus two fields
        // of 256, although the second was null. The missing fifth leaves the packet's tail zero in
        // the same way.
        PokeText(b, 518, "t3");
        PokeText(b, 774, "t4");
        cases.push_back(
            {"3542 with missing texts",
             [](GameNetClient& c) { return c.SendRequest3542("t1", nullptr, "t3", "t4", nullptr); }, b});
    }
    return cases;
}

std::vector<BuilderCase> RequestCases() {
    std::vector<BuilderCase> cases;
    {
        // The date-time fills offsets 11 to 26, between the byte at 10 and the flag at 27. It is
        // taken from the local clock during the send, so these bytes stay zero here and the 11 in
        // the case tells CheckBuilders where to look.
        BuilderBytes b = Header(28, 260);
        PokeLE(b, 6, 11001, 4);
        b[10] = 2;
        b[27] = 1;
        cases.push_back({"260", [](GameNetClient& c) { return c.SendRequest260(11001, 2, 1); }, b, 11});
        BuilderBytes t = Header(28, 310);
        PokeLE(t, 6, 10005, 4);
        t[10] = 3;
        cases.push_back({"310", [](GameNetClient& c) { return c.SendRequest310(10005, 3, 0); }, t, 11});
    }
    {
        BuilderBytes b = Header(14, 302);
        PokeLE(b, 6, 11001, 4);
        PokeLE(b, 10, 10, 4);
        cases.push_back({"302", [](GameNetClient& c) { return c.SendRequest302(11001, 10); }, b});
        BuilderBytes h = Header(14, 810);
        PokeLE(h, 6, 0x0102030405060708ull, 8);
        cases.push_back({"810", [](GameNetClient& c) { return c.SendRequest810(0x0102030405060708ull); }, h});
    }
    {
        BuilderBytes b = Header(30, 820);
        // Six 32-bit numbers in a row from offset 6; the last, 6, stands at 26 and ends the packet
        // at 30. Giving each its own value makes a change of order visible.
        for (int i = 0; i < 6; ++i) {
            PokeLE(b, 6 + 4 * static_cast<size_t>(i), static_cast<uint64_t>(i + 1), 4);
        }
        cases.push_back({"820",
                         [](GameNetClient& c) {
                             const uint32_t f[6] = {1, 2, 3, 4, 5, 6};
                             return c.SendRequest820(f);
                         },
                         b});
    }
    // The step 0xFFFFFFFF, or -1, goes out as 0, while 3 goes out unchanged. Both 830 and 880
    // follow this rule, so the loop builds a case of each for either step.
    for (const uint32_t step : {0xFFFFFFFFu, 3u}) {
        BuilderBytes b = Header(28, 830);
        b[6] = 1;
        PokeLE(b, 7, 2, 4);
        PokeLE(b, 11, 77, 8);
        PokeLE(b, 19, step == 3 ? 3 : 0, 4);
        b[23] = 1;
        PokeLE(b, 24, 5000, 4);
        cases.push_back({step == 3 ? "830 step 3" : "830 step -1",
                         [step](GameNetClient& c) { return c.SendRequest830(1, 2, 77, 5000, step); }, b});
        BuilderBytes e = Header(28, 880);
        PokeLE(e, 6, 5, 8);
        PokeLE(e, 14, 6, 8);
        e[22] = 3;
        PokeLE(e, 23, step == 3 ? 3 : 0, 4);
        // No argument carries this 1; the builder sets it whatever the step is.
        e[27] = 1;
        cases.push_back({step == 3 ? "880 step 3" : "880 step -1",
                         [step](GameNetClient& c) { return c.SendRequest880(5, 6, 3, step); }, e});
    }
    {
        BuilderBytes b = Header(26, 840);
        PokeLE(b, 6, 4, 4);
        PokeLE(b, 10, 2, 4);
        PokeLE(b, 14, 77, 8);
        PokeLE(b, 22, 900, 4);
        cases.push_back({"840", [](GameNetClient& c) { return c.SendRequest840(4, 2, 77, 900); }, b});
        BuilderBytes r = Header(31, 850);
        r[6] = 1;
        PokeLE(r, 7, 3, 4);
        // The two 64-bit values, 77 and 78, lie side by side at 11 and 19. They differ so that an
        // exchange of the two would be noticed.
        PokeLE(r, 11, 77, 8);
        PokeLE(r, 19, 78, 8);
        PokeLE(r, 27, 901, 4);
        cases.push_back({"850", [](GameNetClient& c) { return c.SendRequest850(1, 3, 77, 78, 901); }, r});
        BuilderBytes s = Header(12, 860);
        s[6] = 2;
        PokeLE(s, 7, 5, 4);
        s[11] = 1;
        cases.push_back({"860", [](GameNetClient& c) { return c.SendRequest860(2, 5, 1); }, s});
    }
    {
        BuilderBytes b = Header(15, 2030);
        // The argument -1 becomes the 16-bit value 0xFFFF. Byte 6, before it, stays zero.
        PokeLE(b, 7, 0xFFFF, 2);
        PokeLE(b, 9, 12, 2);
        PokeLE(b, 11, 7, 4);
        cases.push_back({"2030", [](GameNetClient& c) { return c.SendRequest2030(-1, 12, 7); }, b});
    }
    cases.push_back({"2050", [](GameNetClient& c) { return c.SendRequest2050(); }, Header(6, 2050)});
    {
        BuilderBytes b = Header(59, 2100);
        PokeLE(b, 6, 9, 8);
        // The 5 at offset 54 is written by the builder even when all five ids are zero; the ids
        // themselves take the 40 bytes between the first value and this number.
        PokeLE(b, 54, 5, 4);
        cases.push_back({"2100 with zero ids",
                         [](GameNetClient& c) {
                             const uint64_t ids[5] = {};
                             return c.SendRequest2100(9, ids);
                         },
                         b});
    }
    {
        BuilderBytes b = Header(24, 2103);
        PokeLE(b, 6, 1, 8);
        PokeLE(b, 14, 2, 8);
        b[22] = 3;
        cases.push_back({"2103", [](GameNetClient& c) { return c.SendRequest2103(1, 2, 3); }, b});
        // Three requests with the same layout: two 64-bit values and a final byte at 22 that stays
        // zero. They share one case name, so the id comparison in CheckBuilders is what tells them
        // apart on a failure.
        for (const uint16_t id : {2110, 2120, 2130}) {
            BuilderBytes h = Header(23, id);
            PokeLE(h, 6, 1, 8);
            PokeLE(h, 14, 2, 8);
            cases.push_back({"2110..2130",
                             [id](GameNetClient& c) {
                                 return id == 2110   ? c.SendRequest2110(1, 2)
                                        : id == 2120 ? c.SendRequest2120(1, 2)
                                                     : c.SendRequest2130(1, 2);
                             },
                             h});
        }
    }
    for (const uint16_t id : {2140, 2150, 2300}) {
        BuilderBytes b = Header(14, id);
        PokeLE(b, 6, 44, 8);
        cases.push_back({"one u64",
                         [id](GameNetClient& c) {
                             return id == 2140   ? c.SendRequest2140(44)
                                    : id == 2150 ? c.SendRequest2150(44)
                                                 : c.SendRequest2300(44);
                         },
                         b});
    }
    {
        BuilderBytes b = Header(16, 2203);
        PokeLE(b, 6, 1, 4);
        PokeLE(b, 10, 2, 4);
        b[14] = 3;
        b[15] = 4;
        cases.push_back({"2203", [](GameNetClient& c) { return c.SendRequest2203(1, 2, 3, 4); }, b});
        BuilderBytes m = Header(14, 2500);
        PokeLE(m, 6, 1, 4);
        PokeLE(m, 10, 2, 4);
        cases.push_back({"2500", [](GameNetClient& c) { return c.SendRequest2500(1, 2); }, m});
        // The two arguments end at offset 18; the last four of the 22 bytes stay zero.
        BuilderBytes r = Header(22, 2510);
        PokeLE(r, 6, 3, 8);
        PokeLE(r, 14, 4, 4);
        cases.push_back({"2510", [](GameNetClient& c) { return c.SendRequest2510(3, 4); }, r});
    }
    cases.push_back({"2503", [](GameNetClient& c) { return c.SendRequest2503(); }, Header(6, 2503)});
    for (const uint16_t id : {2790, 2800}) {
        BuilderBytes b = Header(10, id);
        PokeLE(b, 6, 1, 4);
        cases.push_back(
            {"one u32",
             [id](GameNetClient& c) { return id == 2790 ? c.SendRequest2790(1) : c.SendRequest2800(1); }, b});
    }
    cases.push_back({"2803", [](GameNetClient& c) { return c.SendRequest2803(); }, Header(6, 2803)});
    cases.push_back({"2807", [](GameNetClient& c) { return c.SendRequest2807(); }, Header(6, 2807)});
    cases.push_back({"2830", [](GameNetClient& c) { return c.SendRequest2830(); }, Header(6, 2830)});
    {
        BuilderBytes b = Header(72, 2960);
        // The last argument, 1, comes first in the packet, and the middle one, 2, comes last,
        // after the 64-byte text.
        b[6] = 1;
        PokeText(b, 7, "friend");
        b[71] = 2;
        cases.push_back({"2960", [](GameNetClient& c) { return c.SendRequest2960("friend", 2, 1); }, b});
    }
    cases.push_back({"3010", [](GameNetClient& c) { return c.SendRequest3010(); }, Header(6, 3010)});
    cases.push_back({"3020", [](GameNetClient& c) { return c.SendRequest3020(); }, Header(6, 3020)});
    cases.push_back({"3023", [](GameNetClient& c) { return c.SendRequest3023(); }, Header(6, 3023)});
    {
        BuilderBytes b = Header(32, 3070);
        PokeLE(b, 6, 9001, 4);
        b[10] = 1;
        PokeLE(b, 11, 5, 4);
        // The offset 15 marks the date-time, which runs to 30; the byte after it holds the last
        // argument, 0. In 3406 below, the date-time starts at 22 and is the end of the packet.
        cases.push_back({"3070", [](GameNetClient& c) { return c.SendRequest3070(9001, 1, 5, 0); }, b, 15});
        BuilderBytes r = Header(38, 3406);
        PokeLE(r, 6, 2, 4);
        PokeLE(r, 10, 0xABCDEF, 8);
        PokeLE(r, 18, 3, 4);
        cases.push_back({"3406", [](GameNetClient& c) { return c.SendRequest3406(2, 0xABCDEF, 3); }, r, 22});
    }
    cases.push_back({"3545", [](GameNetClient& c) { return c.SendRequest3545(); }, Header(6, 3545)});
    return cases;
}

// Sends one case at a time and waits for its packet before going on, so the n-th packet received
// belongs to the n-th case. This needs a peer that has received nothing yet. A failed ASSERT
// leaves the function and so drops the remaining cases, while a failed EXPECT lets them run.
void CheckBuilders(GameServerPeer& peer, const std::vector<BuilderCase>& cases) {
    GameNetClient& client = GameNetClient::GetInstance();
    size_t index = 0;
    for (const BuilderCase& c : cases) {
        ASSERT_TRUE(c.send(client)) << c.name;
        // Reads the id back out of the expected header, low byte first: 4 and 1 give 4 + 256 =
        // 260.
        const uint16_t id = static_cast<uint16_t>(c.expected[2] | (c.expected[3] << 8));
        ASSERT_TRUE(peer.WaitUntil([&] { return peer.Received().size() > index; })) << c.name;
        // A copy, so the bytes that change from run to run can be blanked below without touching
        // the peer's record.
        GameServerPeer::Packet got = peer.Received()[index++];
        EXPECT_EQ(got.id, id) << c.name;
        EXPECT_EQ(got.encryptedType, id == 10 ? 0 : 38) << c.name << ": fast cipher, the keep-alive in clear";
        // The sequence depends on how many packets went out before this one, so it is cleared to
        // match the expected bytes. Its values are checked in the send tests.
        got.bytes.at(4) = 0;
        got.bytes.at(5) = 0;
        // The clock's value can't be known beforehand, so it is checked for plausibility: year and
        // month are 16-bit numbers, low byte first, so 2024 reads as E8 07.
        if (c.dateTimeAt != 0) {
            const uint8_t* dt = got.bytes.data() + c.dateTimeAt;
            const int year = dt[0] | (dt[1] << 8);
            const int month = dt[2] | (dt[3] << 8);
            EXPECT_GE(year, 2020) << c.name;
            EXPECT_TRUE(month >= 1 && month <= 12) << c.name;
            EXPECT_EQ(dt[12] | dt[13] | dt[14] | dt[15], 0)
                << c.name << ": the date-time ends in 4 zero bytes";
            // With the 16 bytes cleared, one comparison of the whole packet still covers its
            // length and each byte around the date-time.
            std::fill(got.bytes.begin() + static_cast<long>(c.dateTimeAt),
                      got.bytes.begin() + static_cast<long>(c.dateTimeAt) + 16, 0);
        }
        EXPECT_EQ(got.bytes, c.expected) << c.name;
    }
}

TEST_F(RequestBuildersTest, LoginRequestsAtTheirLayouts) {
    CheckBuilders(m_peer, LoginCases());
}

TEST_F(RequestBuildersTest, StageDeckItemFriendAndRaidRequestsAtTheirLayouts) {
    CheckBuilders(m_peer, RequestCases());
}

// A false result alone would not prove that nothing was sent, so the test ends by looking at what
// the peer actually received.
TEST_F(RequestBuildersTest, RefusedFillsSendNothing) {
    GameNetClient& client = GameNetClient::GetInstance();
    const GPUserName name("Aria", 1);
    const char* t = "x";
    // These lambdas may capture by reference, unlike those in BuilderCase, because they run while
    // this function's locals are still alive.
    struct Case {
        const char* name;
        std::function<bool()> send;
    };
    const Case cases[] = {
        {"17 null text", [&] { return client.SendRequest17(1, nullptr); }},
        {"20 null id", [&] { return client.SendAuthLogin(1, 2, nullptr, "", 0, 0); }},
        {"20 null text", [&] { return client.SendAuthLogin(1, 2, "id", nullptr, 0, 0); }},
        {"30 null name", [&] { return client.SendRequest30(nullptr, 1, "id"); }},
        {"40 null name", [&] { return client.SendRequest40(nullptr, 1, "id", 0); }},
        {"50 null name",
         [&] { return client.SendEnterGameServer(1, nullptr, 0, 2, t, t, t, 0, t, t, t, t, t); }},
        {"50 device 1",
         [&] { return client.SendEnterGameServer(1, &name, 0, 2, nullptr, t, t, 0, t, t, t, t, t); }},
        {"50 device 2",
         [&] { return client.SendEnterGameServer(1, &name, 0, 2, t, nullptr, t, 0, t, t, t, t, t); }},
        {"50 device 3",
         [&] { return client.SendEnterGameServer(1, &name, 0, 2, t, t, nullptr, 0, t, t, t, t, t); }},
        {"50 pay 1",
         [&] { return client.SendEnterGameServer(1, &name, 0, 2, t, t, t, 0, nullptr, t, t, t, t); }},
        {"50 pay 2",
         [&] { return client.SendEnterGameServer(1, &name, 0, 2, t, t, t, 0, t, nullptr, t, t, t); }},
        {"50 pay 3",
         [&] { return client.SendEnterGameServer(1, &name, 0, 2, t, t, t, 0, t, t, nullptr, t, t); }},
        {"50 pay 4",
         [&] { return client.SendEnterGameServer(1, &name, 0, 2, t, t, t, 0, t, t, t, nullptr, t); }},
        {"50 pay 5",
         [&] { return client.SendEnterGameServer(1, &name, 0, 2, t, t, t, 0, t, t, t, t, nullptr); }},
        {"60 null name", [&] { return client.SendRequest60(1, nullptr, 1); }},
        {"820 null array", [&] { return client.SendRequest820(nullptr); }},
        {"2100 null array", [&] { return client.SendRequest2100(1, nullptr); }},
        {"2806 never sends", [&] { return client.SendRequest2806(); }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.send()) << c.name;
    }
    // 3020 goes at most once per run.
    EXPECT_TRUE(client.SendRequest3020());
    EXPECT_FALSE(client.SendRequest3020());
    // The heartbeat serves as a marker. It is sent last, so once it arrives, a packet let out by
    // one of the refused calls would already be in the list and push the count above 2.
    ASSERT_TRUE(client.SendHeartbeat());
    ASSERT_TRUE(m_peer.WaitForPacket(10));
    const std::vector<GameServerPeer::Packet> received = m_peer.Received();
    ASSERT_EQ(received.size(), 2u) << "only 3020 and the keep-alive arrived";
    EXPECT_EQ(received[0].id, 3020);
}

TEST_F(RequestBuildersTest, LocalPostsQueueWithoutSending) {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The pool gets exactly two buffers, so the first two posts use it up and the third finds
    // none.
    parser.AllocateBuffers(2);
    GameNetClient::PostLocalPacket400();
    GameNetClient::PostLocalPacket580(0x0102030405060708ull, 9);
    GameNetClient::PostLocalPacket400(); // the pool is empty: dropped without a word
    EXPECT_EQ(parser.GetQueuedCount(), 2);
    // The buffers come out in the order they were posted, 400 before 580. Each holds a complete
    // packet with its header, in the same form as one from a server.
    GCPacketBuffer* first = parser.GetReceivedQueue()->Pop(true);
    GCPacketBuffer* second = parser.GetReceivedQueue()->Pop(true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(BuilderBytes(first->bytes, first->bytes + first->length), Header(6, 400));
    BuilderBytes expected = Header(18, 580);
    PokeLE(expected, 6, 0x0102030405060708ull, 8);
    PokeLE(expected, 14, 9, 4);
    EXPECT_EQ(BuilderBytes(second->bytes, second->bytes + second->length), expected);
    // Popping took both buffers out of the queue, so the test has to hand them back to the pool or
    // the parser, a singleton, would be two short.
    parser.GetFreePool()->Push(first);
    parser.GetFreePool()->Push(second);
}

// Every fixed-width text field of the packets the client sends, given a text exactly as long as the field:
// the server receives all of its bytes, the last one included, with no terminating zero. The chat line
// (2000) is the one text that keeps a terminator: it carries 1..199 bytes and its length.
struct FullTextRow {
    uint16_t id;
    // Field names as the packet schema spells them. The tests look up each one's offset and width
    // by this name, so a different spelling finds no field.
    std::vector<const char*> fields;
    bool chat; // on the chat connection
    // Receives a function that turns a field name into the text to send. The row thus fixes which
    // argument belongs to which field and leaves the text itself to the test.
    std::function<bool(const std::function<const char*(const char*)>&)> send;
};

// Builds the rows without sending anything. They are used after this function returns, so what
// their lambdas refer to must live on: the name is static and both clients are singletons.
std::vector<FullTextRow> FullTextRows() {
    using Texts = std::function<const char*(const char*)>;
    static const GPUserName name("Aria", 1);
    GameNetClient& g = GameNetClient::GetInstance();
    ChatNetClient& chat = ChatNetClient::GetInstance();
    const std::vector<const char*> pay = {"PaymentText1", "PaymentText2", "PaymentText3", "PaymentText4",
                                          "PaymentText5"};
    // Packets 3500 and 3503 take the same six texts, the user id first and then the five payment
    // texts, so one list serves both rows.
    std::vector<const char*> login = {"UserID"};
    login.insert(login.end(), pay.begin(), pay.end());
    // Packet 1320 has two rows because one call fills one of its two texts: a first argument of 1
    // goes with Notice, 2 with Introduction.
    return {
        {17, {"Text"}, false, [&g](const Texts& t) { return g.SendRequest17(1, t("Text")); }},
        {20,
         {"UserID", "LoginText"},
         false,
         [&g](const Texts& t) { return g.SendAuthLogin(1, 2, t("UserID"), t("LoginText"), 0, 3); }},
        {26, {"FriendKey"}, false, [&g](const Texts& t) { return g.SendRequest26(t("FriendKey"), 1); }},
        {30, {"Text"}, false, [&g](const Texts& t) { return g.SendRequest30(&name, 1, t("Text")); }},
        {40, {"Text"}, false, [&g](const Texts& t) { return g.SendRequest40(&name, 2, t("Text"), 0); }},
        {50,
         {"DeviceText1", "DeviceText2", "DeviceText3", "PaymentText1", "PaymentText2", "PaymentText3",
          "PaymentText4", "PaymentText5"},
         false,
         [&g](const Texts& t) {
             return g.SendEnterGameServer(1, &name, 0, 2, t("DeviceText1"), t("DeviceText2"),
                                          t("DeviceText3"), 4, t("PaymentText1"), t("PaymentText2"),
                                          t("PaymentText3"), t("PaymentText4"), t("PaymentText5"));
         }},
        {220,
         {"AccountText"},
         true,
         [&chat](const Texts& t) { return chat.SendRequest220(1, t("AccountText"), 2, 3); }},
        {223,
         {"AccountText"},
         true,
         [&chat](const Texts& t) { return chat.SendRequest223(1, t("AccountText"), 2, 3); }},
        {1305,
         {"Introduction"},
         false,
         [&g](const Texts& t) { return g.SendRequest1305(&name, 1, t("Introduction")); }},
        {1320, {"Notice"}, false, [&g](const Texts& t) { return g.SendRequest1320(1, t("Notice")); }},
        {1320,
         {"Introduction"},
         false,
         [&g](const Texts& t) { return g.SendRequest1320(2, t("Introduction")); }},
        {2920, {"FriendKey"}, false, [&g](const Texts& t) { return g.SendRequest2920(t("FriendKey"), 1); }},
        {2930,
         {"FriendKey"},
         false,
         [&g](const Texts& t) { return g.SendRequest2930(t("FriendKey"), 1, 1); }},
        {2940, {"FriendKey"}, false, [&g](const Texts& t) { return g.SendRequest2940(t("FriendKey"), 1); }},
        {2960,
         {"FriendKey"},
         false,
         [&g](const Texts& t) { return g.SendRequest2960(t("FriendKey"), 1, 1); }},
        {3500, login, false,
         [&g](const Texts& t) {
             return g.SendRequest3500(1, 2, t("UserID"), t("PaymentText1"), t("PaymentText2"),
                                      t("PaymentText3"), t("PaymentText4"), t("PaymentText5"));
         }},
        {3503, login, false,
         [&g](const Texts& t) {
             return g.SendRequest3503(1, 2, t("UserID"), t("PaymentText1"), t("PaymentText2"),
                                      t("PaymentText3"), t("PaymentText4"), t("PaymentText5"));
         }},
        {3510,
         {"Text", "LongText"},
         false,
         [&g](const Texts& t) { return g.SendRequest3510(1, 2, t("Text"), 0, t("LongText")); }},
        {3542, pay, false,
         [&g](const Texts& t) {
             return g.SendRequest3542(t("PaymentText1"), t("PaymentText2"), t("PaymentText3"),
                                      t("PaymentText4"), t("PaymentText5"));
         }},
    };
}

// Compares the table with the schema in both directions: a text field without a row fails, and so
// does a row whose field the schema no longer lists. Nothing is sent, so this test needs no peer.
TEST(FullWidthTextTest, TheTableCoversEveryTextFieldTheClientSends) {
    std::set<std::pair<uint16_t, std::string>> sent;
    for (const GPPacketInfo& info : GPPacketSchema::GetCatalogue()) {
        // Skips packets that the client doesn't send on either connection. Packet 2000 is left out
        // because its text keeps a terminator and so can't fill its field.
        if ((info.directions & (GPDirection::Request | GPDirection::ChatRequest)) == 0 || info.id == 2000) {
            continue;
        }
        for (const GPPacketField& f : GPPacketSchema::GetFields(info.id)) {
            if (f.type == GPFieldType::Text) {
                sent.insert({info.id, f.name});
            }
        }
    }
    std::set<std::pair<uint16_t, std::string>> rows;
    for (const FullTextRow& row : FullTextRows()) {
        for (const char* field : row.fields) {
            rows.insert({row.id, field});
        }
    }
    EXPECT_EQ(rows, sent);
}

TEST_F(RequestBuildersTest, AFixedTextAsLongAsItsFieldFillsItWithoutATerminator) {
    GameServerPeer chatPeer;
    ChatNetClient& chat = ChatNetClient::GetInstance();
    ASSERT_TRUE(chat.Create(GCNetworkEventSink::kChatClient, 10000));
    ASSERT_TRUE(chatPeer.Connect(chat, GCNetworkEventSink::kChatClient));
    // Each peer keeps its own list of received packets, so each needs its own position in it.
    size_t gameCount = 0;
    size_t chatCount = 0;
    for (const FullTextRow& row : FullTextRows()) {
        // Each field its own letter, the last byte another, so a lost or moved byte shows.
        std::map<std::string, std::string> texts;
        char letter = 'a';
        for (const char* field : row.fields) {
            const GPPacketField* f = GPPacketSchema::FindField(row.id, field);
            ASSERT_NE(f, nullptr) << row.id << " " << field;
            // Builds a text of exactly the field's width. In packet 3500 the user id gets 'a' and
            // the fifth payment text 'f'; that field is 16 bytes wide, so its text is fifteen 'f'
            // and a 'Z'.
            texts[field] = std::string(f->width - 1u, letter++) + "Z";
        }
        // The returned pointers lead into the strings of the map, which is not changed again
        // before the send. A field name that the row doesn't list throws and is not sent as null.
        const auto text = [&texts](const char* field) { return texts.at(field).c_str(); };
        // Each row a few seconds past the last, so no repeat guard stands in its way.
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetTimeMs(clients.GetTimeMs() + 5000);
        ASSERT_TRUE(row.send(text)) << row.id;
        GameServerPeer& peer = row.chat ? chatPeer : m_peer;
        // A reference, so the increment below moves the counter of the connection this row used
        // and leaves the other one alone.
        size_t& index = row.chat ? chatCount : gameCount;
        ASSERT_TRUE(GameServerPeer::WaitUntil([&] { return peer.Received().size() > index; })) << row.id;
        const GameServerPeer::Packet got = peer.Received()[index++];
        ASSERT_EQ(got.id, row.id);
        for (const char* field : row.fields) {
            const GPPacketField* f = GPPacketSchema::FindField(row.id, field);
            // Must be fatal: the comparison below forms iterators up to the field's end, which
            // would run past a packet that is too short.
            ASSERT_GE(got.bytes.size(), f->End()) << row.id;
            // Takes the full width of the field and doesn't stop at a zero, so a last byte
            // replaced by a terminator shows up as a difference from the expected 'Z'.
            EXPECT_EQ(std::string(got.bytes.begin() + f->offset, got.bytes.begin() + f->End()), texts[field])
                << row.id << " " << field;
        }
    }
}

} // namespace
