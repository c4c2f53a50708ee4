// The client-state helpers' rows: local posts and their conditions (read back from the received queue),
// requests with client values (read back by a game-server peer), reads of the user record, and the chat
// channel change.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

using TestSupport::GameServerPeer;

// Sets up what both directions need: the network switch for the requests and eight packet buffers
// for the local posts. The manager is a singleton, so its user outlives the local heroes of a test
// body.
class ClientStateHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_clients.CreateUser();
        m_clients.SetNetworkEnabled(true);
        GCPacketParser::GetInstance().AllocateBuffers(8);
    }
    // The ids queued since the last call, their buffers back in the pool.
    std::vector<std::vector<uint8_t>> Posted() {
        std::vector<std::vector<uint8_t>> posted;
        GCPacketParser& parser = GCPacketParser::GetInstance();
        while (GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true)) {
            // The bytes are copied before the buffer returns to the pool, since a pooled buffer
            // can be filled again by the next post.
            posted.emplace_back(buffer->bytes, buffer->bytes + buffer->length);
            parser.GetFreePool()->Push(buffer);
        }
        return posted;
    }
    GCClientManager& m_clients = GCClientManager::GetInstance();
};

TEST_F(ClientStateHelpersTest, LocalPostsAndTheirConditions) {
    struct Case {
        const char* name;
        void (*post)();
        int environment;
        std::vector<uint8_t> expected; // empty: nothing posted
    };
    // Each expected packet starts with its total size and its id, both 16-bit little-endian, then
    // two zero bytes; the payload begins at offset 6. In the first row 7 is the size, 164 + 1 *
    // 256 = 420 the id and 3 the speed.
    const Case cases[] = {
        {"420 speed 3 in development", [] { PostLocalPacket420(3); }, 0, {7, 0, 164, 1, 0, 0, 3}},
        {"420 speed 3 live", [] { PostLocalPacket420(3); }, 3, {}},
        {"420 speed 2 live", [] { PostLocalPacket420(2); }, 3, {7, 0, 164, 1, 0, 0, 2}},
        {"410 toggles auto battle", [] { ToggleAutoBattle(); }, 0, {7, 0, 154, 1, 0, 0, 1}},
        {"391", [] { PostLocalPacket391(); }, 0, {10, 0, 135, 1, 0, 0, 1, 0, 0, 0}},
        {"3556", [] { PostLocalPacket3556(); }, 0, {6, 0, 0xE4, 0x0D, 0, 0}},
    };
    for (const Case& c : cases) {
        // The environment has to be in place before Load, which takes it into the settings that
        // the post then goes by. Of the 420 rows, speed 3 goes out in environment 0 but not in 3,
        // while speed 2 still goes out in 3.
        TestSupport::Bridge().serverEnvironment = c.environment;
        ServerSettings::GetInstance().Load();
        c.post();
        const std::vector<std::vector<uint8_t>> posted = Posted();
        if (c.expected.empty()) {
            EXPECT_TRUE(posted.empty()) << c.name;
        } else {
            ASSERT_EQ(posted.size(), 1u) << c.name;
            EXPECT_EQ(posted[0], c.expected) << c.name;
        }
    }
}

TEST_F(ClientStateHelpersTest, APlayerSkillPostsItsKindWithBothUnits) {
    GCHero a;
    a.SetType(1);
    // No two bytes of the uid are equal, so the expected packet shows its byte order:
    // little-endian, from 8 down to 1.
    a.SetUID(0x0102030405060708ull);
    GCHero b;
    b.SetType(2);
    b.SetUID(0x1112131415161718ull);
    for (const int kind : {1, 2, 3}) {
        SCOPED_TRACE(kind);
        PostLocalPacket520(&a, &b, kind);
        const std::vector<std::vector<uint8_t>> posted = Posted();
        ASSERT_EQ(posted.size(), 1u);
        std::vector<uint8_t> expected(56, 0);
        // Only the id depends on the kind: 1 gives 500, while 2 and 3 both give 520 with otherwise
        // equal bytes.
        const uint16_t id = kind == 1 ? 500 : 520;
        const uint8_t header[] = {56, 0, static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
        std::memcpy(expected.data(), header, sizeof header);
        // From offset 6: the first unit's type in four bytes and its uid in eight, the same for
        // the second unit, then two 32-bit ones. That makes 32 bytes up to offset 38; the
        // remaining 18 of the 56 stay zero.
        const uint8_t units[] = {1,    0,    0,    0,    8,    7,    6,    5,    4, 3, 2, 1, 2, 0, 0, 0,
                                 0x18, 0x17, 0x16, 0x15, 0x14, 0x13, 0x12, 0x11, 1, 0, 0, 0, 1, 0, 0, 0};
        std::memcpy(expected.data() + 6, units, sizeof units);
        EXPECT_EQ(posted[0], expected);
    }
    // Without either unit nothing is posted.
    PostLocalPacket520(&a, nullptr, 1);
    PostLocalPacket520(nullptr, &b, 2);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(ClientStateHelpersTest, RequestsFillInTheClientValues) {
    GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    GCLocalUser* user = m_clients.GetUser();
    user->SetCurrentDeckIndex(2);
    Game::GameManager& manager = Game::GameManager::GetInstance();

    // 260 twice within the 2-second guard goes once.
    EXPECT_TRUE(SendRequest260(11001));
    EXPECT_FALSE(SendRequest260(11001));
    GameServerPeer::Packet entry;
    ASSERT_TRUE(peer.WaitForPacket(260, &entry));
    ASSERT_GE(entry.bytes.size(), 11u);
    EXPECT_EQ(entry.bytes[10], 2) << "the current deck";

    struct ModeCase {
        uint32_t mode;
        uint8_t sent;
    };
    size_t n = 0;
    // Modes 1 and 2 are sent as 0, and other modes as their low byte. 258 is 0x102, whose low byte
    // is 2, yet it is sent as 2 and not 0: the comparison is made on the whole value, before it is
    // narrowed.
    for (const ModeCase& c : {ModeCase{2, 0}, ModeCase{1, 0}, ModeCase{258, 2}, ModeCase{3, 3}}) {
        EXPECT_TRUE(SendRequest880(5, 6, c.mode, 0xFFFFFFFFu));
        GameServerPeer::Packet equip;
        // The index picks the n-th packet of this id, so each case reads its own answer and not
        // the first one again.
        ASSERT_TRUE(peer.WaitForPacket(880, &equip, n++));
        ASSERT_GE(equip.bytes.size(), 23u);
        EXPECT_EQ(equip.bytes[22], c.sent) << c.mode;
    }

    GCHero hero;
    hero.SetUID(501);
    user->GetDeck(4)->SetHero(3, &hero);
    user->GetDeck(2)->SetHero(1, &hero);
    struct DeckCase {
        int editMode;
        uint32_t deck;
        uint32_t slot;
    };
    // The index counts packets of one id, so it starts over for 840.
    n = 0;
    for (const DeckCase& c : {DeckCase{0, 2, 1}, DeckCase{1, 4, 3}, DeckCase{2, 5, 0}, DeckCase{3, 2, 152}}) {
        // The edit mode chooses the deck, and the hero's slot is looked up there. Mode 0 takes the
        // current deck 2, where the hero is in slot 1; mode 1 takes deck 4 and finds slot 3; mode
        // 2 takes deck 5, where the hero was not placed, and sends 0. Mode 3 names deck 2 but
        // sends 152 instead of slot 1.
        manager.SetDeckEditMode(c.editMode);
        EXPECT_TRUE(SendRequest840(501));
        GameServerPeer::Packet removal;
        ASSERT_TRUE(peer.WaitForPacket(840, &removal, n++));
        ASSERT_GE(removal.bytes.size(), 11u);
        EXPECT_EQ(removal.bytes[6], c.deck) << c.editMode;
        EXPECT_EQ(removal.bytes[10], c.slot) << c.editMode;
    }
    // The decks hold the address of the local hero and outlive it, so both slots are emptied
    // before the test ends.
    user->GetDeck(4)->SetHero(3, nullptr);
    user->GetDeck(2)->SetHero(1, nullptr);

    // The key is not an argument of the request, which reads it from the manager. Its low byte
    // 0x0D comes first in little-endian order, hence the check at offset 10.
    manager.SetRaidTargetKey(0x0A0B0C0D);
    EXPECT_TRUE(SendRequest3406(1, 2));
    GameServerPeer::Packet raid;
    ASSERT_TRUE(peer.WaitForPacket(3406, &raid));
    ASSERT_GE(raid.bytes.size(), 11u);
    EXPECT_EQ(raid.bytes[10], 0x0D);
    EXPECT_TRUE(SendRequest2103(1, 2, 0x1FF));
    GameServerPeer::Packet upgrade;
    ASSERT_TRUE(peer.WaitForPacket(2103, &upgrade));
    ASSERT_GE(upgrade.bytes.size(), 23u);
    EXPECT_EQ(upgrade.bytes[22], 0xFF) << "the low byte";
    EXPECT_TRUE(manager.IsHeroUpgradeRequested());
}

TEST_F(ClientStateHelpersTest, ReadsOfTheUserRecord) {
    GCLocalUser* user = m_clients.GetUser();
    struct Case {
        uint8_t extraHeroes, extraItems;
        int heroCapacity, itemCapacity;
    };
    // Each extra slot count is worth five places: 99 + 2 * 5 = 109 heroes and 50 + 1 * 5 = 55
    // items.
    for (const Case& c : {Case{0, 0, 99, 50}, Case{2, 1, 109, 55}}) {
        user->SetExtraHeroSlotCount(c.extraHeroes);
        user->SetExtraItemSlotCount(c.extraItems);
        EXPECT_EQ(GetHeroCapacity(), c.heroCapacity);
        EXPECT_EQ(GetItemCapacity(), c.itemCapacity);
    }
    m_clients.SetTimeMs(42);
    EXPECT_EQ(GetNowMs(), 42u);
    ChangeSecondBattleFlag(true, false);
    EXPECT_TRUE(IsSecondBattleFlagSet());
}

TEST_F(ClientStateHelpersTest, ChatChannelChanges) {
    GPChatServerList& servers = GPChatServerList::GetInstance();
    servers.SetChannelsPerServer(2);
    GameServerPeer chatPeer;
    servers.AddChannelServer("127.0.0.1", chatPeer.Port());
    // Two entries with two channels each give channels 1 to 4, so the 0 and 5 tried below lie just
    // outside the range. Both entries lead to the same peer.
    servers.AddChannelServer("127.0.0.1", chatPeer.Port());
    ChatNetClient& chat = ChatNetClient::GetInstance();
    ChangeChatChannel(1); // no sink yet: nothing
    ASSERT_TRUE(chatPeer.Connect(chat, GCNetworkEventSink::kChatClient));

    // An invalid channel posts nothing to the server and keeps the connection.
    for (const int n : {0, 5}) {
        ChangeChatChannel(n);
        EXPECT_TRUE(chat.IsConnected()) << n;
    }
    EXPECT_EQ(chatPeer.Received().size(), 0u);

    // Guild chat moves to channel chat, dropping the connection and reconnecting now.
    m_clients.SetChatRoomKind(GCClientManager::kGuildChat);
    // The channel change stamps the reconnect time with the current clock, so a known value is set
    // first.
    m_clients.SetTimeMs(5000);
    ChangeChatChannel(3);
    EXPECT_FALSE(chat.IsConnected());
    EXPECT_EQ(m_clients.GetChatRoomKind(), GCClientManager::kChannelChat);
    EXPECT_EQ(servers.GetRequestedChannel(), 3);
    EXPECT_EQ(chat.GetEventSink()->GetReconnectTimeMs(), 5000u);
}

} // namespace
