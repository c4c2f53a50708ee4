// The friend-record store: keys, the relation-state rules, the three lists and the arena ranking request
// read at a kit server on 127.0.0.1.
#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/SystemMessage.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/Clock.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "devworld/KitServerPeer.h"
#include "tests/support/StartedGame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A friend entry: account id at 36, platform byte at 100, relation state at 101.
GPPacketDataFriend FriendEntry(const std::string& id, int platform, int32_t state) {
    GPPacketDataFriend entry;
    std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
    // At most 63 id bytes are copied, ending at offset 98 from a start at 36. Byte 99 therefore
    // keeps its zero from the memset, and an overlong id stays terminated and cannot run into the
    // platform byte at 100.
    std::memcpy(entry.GetBytes() + 36, id.data(), id.size() < 63 ? id.size() : 63);
    entry.GetBytes()[100] = static_cast<uint8_t>(platform);
    // Offset 101 is not aligned for an int32_t, so the four bytes are copied instead of being
    // assigned through a cast pointer.
    std::memcpy(entry.GetBytes() + 101, &state, sizeof state);
    return entry;
}

// Goes through SetData, so id, platform and state are read from the byte offsets that FriendEntry
// fills. The entry is a local that dies on return, so the record must have taken what it needs by
// then.
GCPacketDataFriend FriendRecord(const std::string& id, int platform, int32_t state) {
    const GPPacketDataFriend entry = FriendEntry(id, platform, state);
    GCPacketDataFriend record;
    record.SetData(&entry);
    return record;
}

// The store and the game manager are reached through GetInstance, so they are shared state and not
// members of the fixture. The exact key lists, map sizes and counts below hold only when a test
// begins with an empty store.
class FriendRecordStoreTest : public ::testing::Test {
protected:
    FriendRecordStore& Store() { return FriendRecordStore::GetInstance(); }
    // The user id decides whether Add accepts states 0 and 2, so the tests that call Add set it
    // first.
    void SetPlatformUser(const char* id) { Game::GameManager::GetInstance().GetPlatformUser().userId = id; }
};

TEST_F(FriendRecordStoreTest, KeysAreTheAccountIdAndThePlatformDigit) {
    SetPlatformUser("me");
    Store().Add(FriendRecord("alice", 2, 1));
    // The platform is part of the key, so the same account id on another platform is a second
    // record and does not replace the first.
    Store().Add(FriendRecord("alice", 3, 1));
    std::vector<std::string> keys;
    for (const auto& [key, record] : Store().GetMap()) {
        keys.push_back(key);
    }
    // The keys are compared in the order the map yields them; here the order of insertion and the
    // sorted order are the same.
    EXPECT_EQ(keys, (std::vector<std::string>{"alice_2", "alice_3"}));
    ASSERT_NE(Store().Find("alice", 3), nullptr);
    // The kind is the platform number stored at byte 100, not the relation state, which is 1 for
    // both records.
    EXPECT_EQ(Store().Find("alice", 3)->GetKind(), 3);
    EXPECT_EQ(Store().Find("alice", 4), nullptr);
    // A null id has to be answered as a plain miss.
    EXPECT_EQ(Store().Find(nullptr, 2), nullptr);
    Store().Remove("alice", 2);
    EXPECT_EQ(Store().Find("alice", 2), nullptr);
    EXPECT_NE(Store().Find("alice", 3), nullptr);
}

TEST_F(FriendRecordStoreTest, WithoutAPlatformUserIdStatesZeroAndTwoAreIgnored) {
    struct Case {
        bool platformUser;
        int32_t state;
        bool stored;
    };
    // All eight pairings of user id and state. States 1 and 3 are stored either way; 0 and 2
    // depend on the user id.
    const Case cases[] = {{false, 0, false}, {false, 1, true}, {false, 2, false}, {false, 3, true},
                          {true, 0, true},   {true, 1, true},  {true, 2, true},   {true, 3, true}};
    int n = 0;
    for (const Case& c : cases) {
        SetPlatformUser(c.platformUser ? "me" : "");
        // A fresh id for each case keeps an earlier record from answering the lookup: case 2
        // stores friend2, and case 3 must then not find friend3.
        const std::string id = "friend" + std::to_string(++n);
        Store().Add(FriendRecord(id, 1, c.state));
        EXPECT_EQ(Store().Find(id.c_str(), 1) != nullptr, c.stored) << "state " << c.state;
    }
}

TEST_F(FriendRecordStoreTest, AtMost31RecordsOfStateThreeCountedByWhatIsHeld) {
    SetPlatformUser("me");
    // Fills the store exactly to the limit, f1 to f31, so the first step below tries one too many.
    for (int i = 1; i <= 31; ++i) {
        Store().Add(FriendRecord("f" + std::to_string(i), 1, 3));
    }
    EXPECT_EQ(Store().GetRelationThreeCount(), 31u);
    // The steps run in order on one store and build on each other: the expected counts go 31, 31,
    // 30, 31, 31, 31. Moving or removing a step changes what the later ones start from.
    struct Step {
        const char* what;
        std::function<void(FriendRecordStore&)> act;
        const char* id; // the record looked for afterwards
        bool held;
        uint32_t count;
    };
    const Step steps[] = {
        {"the 32nd is not stored", [](FriendRecordStore& s) { s.Add(FriendRecord("f32", 1, 3)); }, "f32",
         false, 31},
        {"other states are not limited", [](FriendRecordStore& s) { s.Add(FriendRecord("g1", 1, 1)); }, "g1",
         true, 31},
        {"a key held already is not counted again",
         [](FriendRecordStore& s) {
             // Erase takes the whole key, while Remove takes id and platform apart. Dropping f1
             // brings the count to 30; f2 is still held, so adding it again must leave 30.
             // Counting calls instead of held records would give 31.
             s.Erase("f1_1");
             s.Add(FriendRecord("f2", 1, 3));
         },
         "f1", false, 30},
        {"after an erase the next one is stored",
         [](FriendRecordStore& s) { s.Add(FriendRecord("f32", 1, 3)); }, "f32", true, 31},
        {"erasing another state leaves the count", [](FriendRecordStore& s) { s.Erase("g1_1"); }, "g1", false,
         31},
        {"a missing key changes nothing", [](FriendRecordStore& s) { s.Erase("nobody_1"); }, "f32", true, 31},
    };
    for (const Step& step : steps) {
        step.act(Store());
        EXPECT_EQ(Store().Find(step.id, 1) != nullptr, step.held) << step.what;
        EXPECT_EQ(Store().GetRelationThreeCount(), step.count) << step.what;
    }
    // A held state-3 record keeps its first copy.
    Store().Add(FriendRecord("f2", 1, 3));
    // f2 to f32 are left, 31 records: f1 and g1 were erased, and the repeated f2 made no second
    // entry.
    EXPECT_EQ(Store().GetMap().size(), 31u);
}

TEST_F(FriendRecordStoreTest, TheCountNeverGoesBelowZeroAndClearingTheFriendsEmptiesIt) {
    SetPlatformUser("me");
    Store().Add(FriendRecord("a", 1, 3));
    Store().Add(FriendRecord("b", 1, 3));
    Store().SetArenaRankingReceived(true);
    // A list received again starts from nothing: the limit counts only what is held.
    Store().ClearFriends();
    EXPECT_TRUE(Store().GetMap().empty());
    EXPECT_EQ(Store().GetRelationThreeCount(), 0u);
    EXPECT_FALSE(Store().IsArenaRankingReceived());
    // The count starts again at 0, so the same id now gives 1. A count that survived the clearing
    // would give 3.
    Store().Add(FriendRecord("a", 1, 3));
    EXPECT_EQ(Store().GetRelationThreeCount(), 1u);
    Store().Erase("a_1");
    // The second erase finds no such key. The count is unsigned, so lowering it once more would
    // wrap to a huge number and block every later state-3 record.
    Store().Erase("a_1");
    EXPECT_EQ(Store().GetRelationThreeCount(), 0u);
}

TEST_F(FriendRecordStoreTest, PlatformFriendsCountOncePerPlatformHeldUnderTheirIdAsBytes) {
    SetPlatformUser("me");
    Store().Add(FriendRecord("bo", 1, 1));
    Store().Add(FriendRecord("bo", 0, 1));
    // The escape ends before the v, which is no hexadecimal digit, so the id is the single byte E9
    // followed by "va".
    Store().Add(FriendRecord("\xE9va", 1, 1));
    Store().Add(FriendRecord("cy", 2, 1));
    // Feeds the game one message of the platform's friend list. Begin opens the list, and a friend
    // is an ItemBegin followed by its UserID, so the order of the calls below matters.
    auto send = [](const char* subKey, const char* value) {
        Game::SystemMessage message;
        message.key = "QuenmarFriendList";
        message.subKey = subKey;
        message.value = value;
        GamePushSystemMessage(&message);
    };
    send("Begin", "  ");
    for (const char* id : {"bo", "\xC3\xA9va", "cy"}) {
        send("ItemBegin", "  ");
        send("UserID", id);
    }
    // bo on platforms 1 and 0, the accented id (UTF-8 in the list, one byte in the record) on 1; cy on
    // neither.
    EXPECT_EQ(Game::GameManager::GetInstance().CountPlatformFriendsInGame(), 3);
    send("Begin", "  ");
}

TEST_F(FriendRecordStoreTest, ClearEmptiesTheListsButKeepsTheRankingMark) {
    SetPlatformUser("me");
    Store().Add(FriendRecord("a", 1, 3));
    // The two further lists are filled straight through their map references, with no Add and no
    // state rule in between.
    Store().GetKind4Entries()["k4"] = FriendEntry("x", 1, 0);
    Store().GetKind5Entries()["k5"] = FriendEntry("y", 1, 0);
    Store().SetKind4ListRequested(true);
    Store().SetKind5ListRequested(true);
    Store().SetArenaRankingReceived(true);
    Store().Clear();
    EXPECT_TRUE(Store().GetMap().empty());
    EXPECT_TRUE(Store().GetKind4Entries().empty());
    EXPECT_TRUE(Store().GetKind5Entries().empty());
    EXPECT_FALSE(Store().IsKind4ListRequested());
    EXPECT_FALSE(Store().IsKind5ListRequested());
    EXPECT_EQ(Store().GetRelationThreeCount(), 0u);
    // This is the difference from ClearFriends, which resets the mark as well.
    EXPECT_TRUE(Store().IsArenaRankingReceived());
}

TEST_F(FriendRecordStoreTest, TheFurtherListsFindAndEraseByKeyAndKindFourByName) {
    auto& four = Store().GetKind4Entries();
    four["c"] = FriendEntry("sam", 2, 0);
    four["a"] = FriendEntry("sam", 1, 0);
    // The state 7 serves only to tell this entry from "c", which has the same name and platform.
    four["b"] = FriendEntry("sam", 2, 7);
    four["d"] = FriendEntry("samuel", 2, 0);
    // Key order: "b" comes before "c".
    GPPacketDataFriend* found = Store().FindKind4EntryByName("sam", 2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetRelationState(), 7);
    // The whole name has to match: "sa" does not find "sam", just as "sam" passes over "samuel".
    EXPECT_EQ(Store().FindKind4EntryByName("sa", 2), nullptr);
    EXPECT_EQ(Store().FindKind4EntryByName("sam", 4), nullptr);
    EXPECT_EQ(Store().FindKind4EntryByName(nullptr, 2), nullptr);
    // Comparing addresses shows that the lookup returns the entry inside the map and not a copy.
    // The key is present, so the subscript inserts nothing.
    EXPECT_EQ(Store().FindKind4Entry("a"), &four["a"]);
    Store().EraseKind4Entry("a");
    EXPECT_EQ(Store().FindKind4Entry("a"), nullptr);

    Store().GetKind5Entries()["x_1"] = FriendEntry("x", 1, 0);
    EXPECT_NE(Store().FindKind5Entry("x_1"), nullptr);
    Store().EraseKind5Entry("x_1");
    // Erasing with a null key must be accepted and change nothing.
    Store().EraseKind5Entry(nullptr);
    EXPECT_EQ(Store().FindKind5Entry("x_1"), nullptr);
    EXPECT_EQ(Store().FindKind5Entry(nullptr), nullptr);
}

// The arena ranking request on a game connected to a kit server.
class FriendRankingRequestTest : public TestSupport::StartedGame {
protected:
    void StartConnected() {
        StartGame();
        TestPlays::InstallCurrentPlay(1);
        // The game clock is held at a fixed time, while the waits in this fixture run on the real
        // steady clock.
        Engine::Clock::SetTestTime(1000.0);
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.GetUser()->SetUserIndex(7);
        TestSupport::KitServerPeer::Config config;
        // Taken from the client's own constant, so both ends still agree when it changes.
        config.protocolVersion = NetClientWrapper::kProtocolVersion;
        m_peer = std::make_unique<TestSupport::KitServerPeer>(config);
        ASSERT_TRUE(GameNetClient::GetInstance().Connect("127.0.0.1", m_peer->Port()));
        // A successful Connect is not yet a finished connection; frames have to run until the
        // client reports it.
        ASSERT_TRUE(PumpFrames([] { return GameNetClient::GetInstance().IsConnected(); }));
    }

    // Runs game frames until the condition holds, for at most ten real seconds. The condition is
    // tested first, so one that holds already returns true without running a frame.
    bool PumpFrames(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            GameFrame(0.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The ids of the game packets the peer received as kit user messages, in order.
    std::vector<uint16_t> PeerIds() {
        std::vector<uint16_t> ids;
        for (const TestSupport::KitServerPeer::Bytes& message : m_peer->Snapshot(0).opened) {
            // Seven bytes are the leading kind byte and the smallest packet of six. The length is
            // tested first, so the id bytes read below exist.
            if (message.size() >= 7 && message[0] == 2) {
                // The id is in bytes 2 and 3 of the packet, low byte first, moved on by one
                // through the kind byte. 1341 arrives as 3D 05: 61 + 5 * 256.
                ids.push_back(static_cast<uint16_t>(message[3] | message[4] << 8));
            }
        }
        return ids;
    }

    // Sends a marker packet and waits until the peer has it: everything sent before it has arrived.
    std::vector<uint16_t> IdsUpToMarker() {
        // The peer sees these bytes behind the kind byte, so PeerIds reads 4 and 0 as id 4.
        uint8_t marker[6] = {6, 0, 4, 0, 0, 0};
        GameNetClient::GetInstance().SendPacket(reinterpret_cast<GPPacketBase*>(marker), 6);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        std::vector<uint16_t> ids = PeerIds();
        // The size is tested before back(), which must not be called on an empty list: with no
        // marker counted yet, an empty list gives 0 <= 0 and the loop goes on waiting.
        while (ids.size() <= m_markers || ids.back() != 4) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the marker did not arrive";
                return {};
            }
            // Only sleeps and runs no GameFrame, so the marker has to get out without a further
            // frame.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ids = PeerIds();
        }
        ++m_markers;
        return ids;
    }

    std::unique_ptr<TestSupport::KitServerPeer> m_peer;
    // Markers that have arrived so far, raised only after a successful wait.
    size_t m_markers = 0;
};

TEST_F(FriendRankingRequestTest, RequestArenaRankingOnceSendsUntilTheAnswerArrived) {
    StartConnected();
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    store.RequestArenaRankingOnce();
    // Setting the mark by hand stands for the answer, so the next request must send nothing.
    store.SetArenaRankingReceived(true);
    store.RequestArenaRankingOnce();
    // Clearing the friends forgets the answer: asked again.
    store.ClearFriends();
    store.RequestArenaRankingOnce();
    // The first and third requests each send 1341, the second sends none, and the marker ends the
    // list. The list is compared whole, so a packet of another kind sent in between would fail the
    // test too.
    EXPECT_EQ(IdsUpToMarker(), (std::vector<uint16_t>{1341, 1341, 4}));
}

} // namespace
