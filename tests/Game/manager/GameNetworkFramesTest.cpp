// The network of a started game under scripted GameFrame calls, against a kit server on 127.0.0.1: the
// keep-alive, a request and its answer, and a request that gets none.
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCUserPool.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "engine/core/Clock.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "devworld/KitServerPeer.h"
#include "tests/support/StartedGame.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace {

using FramesBytes = TestSupport::KitServerPeer::Bytes;

// An eighth of a second is exact in binary, so frame times add up without rounding: 8 frames are 1
// s, 40 are 5 s and 240 are 30 s.
constexpr double kFramesStep = 0.125;
// The packet id that ends a Flush. It must differ from the ids the tests look for, such as 10.
constexpr uint8_t kFramesMarker = 4;

// Global because the parser takes a plain function as handler, which has no fixture to count in.
// SetUp clears it for each test.
int g_framesAnswers = 0;

bool FramesCountAnswer(const GPPacketView&) {
    ++g_framesAnswers;
    return true;
}

class GameNetworkFramesTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        g_framesAnswers = 0;
    }

    // Starts the game in the village with a user and a game-server connection to the peer.
    void StartConnected() {
        // The restart test comes here twice, and a game already started must not be started again.
        if (!m_started) {
            StartGame();
        }
        TestPlays::InstallCurrentPlay(1);
        // Frozen: the limiter's waits move the test clock, not the wall clock.
        Engine::Clock::SetTestTime(1000.0);
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.GetUser()->SetUserIndex(7);
        TestSupport::KitServerPeer::Config config;
        config.protocolVersion = NetClientWrapper::kProtocolVersion;
        m_peer = std::make_unique<TestSupport::KitServerPeer>(config);
        ASSERT_TRUE(GameNetClient::GetInstance().Connect("127.0.0.1", m_peer->Port()));
        // Connect only begins the connection; it is completed by the frames pumped here.
        ASSERT_TRUE(PumpFrames([] { return GameNetClient::GetInstance().IsConnected(); }));
    }

    // Frames of no time until the condition holds (bounded by the wall clock).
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

    // Reads the ids from everything the peer has opened so far, oldest first. A game packet starts
    // with the byte 2, then has two bytes of length and the id with its low byte first: 4 and 8
    // give 4 + 8 * 256 = 2052. Messages under 7 bytes or of another kind are skipped.
    std::vector<uint16_t> PeerIds() {
        std::vector<uint16_t> ids;
        for (const FramesBytes& message : m_peer->Snapshot(0).opened) {
            if (message.size() >= 7 && message[0] == 2) {
                ids.push_back(static_cast<uint16_t>(message[3] | message[4] << 8));
            }
        }
        return ids;
    }

    // The game packets the peer got since the last call, up to a marker sent now.
    std::vector<uint16_t> Flush() {
        uint8_t marker[6] = {6, 0, kFramesMarker, 0, 0, 0};
        GameNetClient::GetInstance().SendPacket(reinterpret_cast<GPPacketBase*>(marker), 6);
        std::vector<uint16_t> ids;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The size test comes first for two reasons: it keeps back() away from an empty list, and
        // it stops the marker of an earlier Flush from being taken for the new one.
        for (ids = PeerIds(); ids.size() <= m_seen || ids.back() != kFramesMarker; ids = PeerIds()) {
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the marker did not arrive";
                return {};
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Drops what earlier calls returned and the marker at the end. In the keep-alive test the
        // ids go from {4} to {4, 10, 4}; with m_seen at 1 the second call returns {10}.
        std::vector<uint16_t> fresh(ids.begin() + static_cast<std::ptrdiff_t>(m_seen), ids.end() - 1);
        m_seen = ids.size();
        return fresh;
    }

    std::unique_ptr<TestSupport::KitServerPeer> m_peer;
    // Ids already taken by Flush, markers included. It counts within the current peer's list and
    // must go back to 0 with a new peer.
    size_t m_seen = 0;
};

TEST_F(GameNetworkFramesTest, TheKeepAliveGoesOutAfterThirtySecondsOfFramesAndNotBefore) {
    StartConnected();
    // 239 frames make 29.875 s, one frame short of the keep-alive.
    for (int i = 0; i < 239; ++i) {
        GameFrame(kFramesStep);
    }
    EXPECT_EQ(Flush(), std::vector<uint16_t>{});
    // The frame that reaches 30.0 s sends it. The marker sent by the Flush above did not start the
    // count again.
    GameFrame(kFramesStep);
    EXPECT_EQ(Flush(), std::vector<uint16_t>{10});
}

TEST_F(GameNetworkFramesTest, AnAnswerReachesItsHandlerInTheFrameThatReceivesIt) {
    StartConnected();
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The game's handlers make way for the test's, on a parser with the game's 100 buffers.
    GCPacketParser::ResetInstance();
    ASSERT_TRUE(parser.AllocateBuffers(100));
    ASSERT_TRUE(parser.RegisterHandler(2052, FramesCountAnswer));
    // The first two bytes are the length, which counts the whole packet of 6; the id 2050 follows,
    // low byte first.
    uint8_t request[6] = {6, 0, 2050 & 0xFF, 2050 >> 8, 0, 0};
    ASSERT_EQ(GameNetClient::GetInstance().SendPacket(reinterpret_cast<GPPacketBase*>(request), 6), 1);
    ASSERT_TRUE(GCClientManager::GetInstance().IsRequestPending());
    // The length 10 counts what follows the leading 2: two length bytes, the id, two zero bytes
    // and a body of four.
    m_peer->SendKitMessage(0, {2, 10, 0, 2052 & 0xFF, 2052 >> 8, 0, 0, 9, 9, 9, 9});
    bool leftQueued = false;
    ASSERT_TRUE(PumpFrames([&] {
        // The condition runs between frames, so a packet still queued at this point would have
        // been received in one frame and left for a later one.
        leftQueued = leftQueued || parser.GetQueuedCount() != 0;
        return g_framesAnswers == 1;
    }));
    EXPECT_FALSE(leftQueued);
    EXPECT_FALSE(GCClientManager::GetInstance().IsRequestPending());
    // All 100 are free again, so the answer's buffer went back once its handler had run.
    EXPECT_EQ(parser.GetFreeBufferCount(), 100);
}

TEST_F(GameNetworkFramesTest, ARequestWithoutAnswerDropsTheConnectionAfterFiveSeconds) {
    StartConnected();
    uint8_t request[6] = {6, 0, 2050 & 0xFF, 2050 >> 8, 0, 0};
    ASSERT_EQ(GameNetClient::GetInstance().SendPacket(reinterpret_cast<GPPacketBase*>(request), 6), 1);
    // 40 frames bring the request's age to exactly 5.0 s, and the limit has to be passed, not just
    // reached.
    for (int i = 0; i < 40; ++i) {
        GameFrame(kFramesStep);
    }
    EXPECT_EQ(GameNetClient::GetInstance().GetLoginState(), GameNetClient::None) << "5.0 s is not too old";
    // At 5.125 s the request is too old. This frame only marks the connection as lost; the next
    // one closes it.
    GameFrame(kFramesStep);
    EXPECT_EQ(GameNetClient::GetInstance().GetLoginState(), GameNetClient::DetectDisconnect);
    GameFrame(kFramesStep);
    EXPECT_FALSE(GameNetClient::GetInstance().IsConnected());
    EXPECT_TRUE(m_peer->WaitForClose(0));
}

TEST_F(GameNetworkFramesTest, ARestartedGameKeepsThePoolTotalsAndConnectsAgain) {
    StartConnected();
    GameFinalize();
    EXPECT_FALSE(GameNetClient::GetInstance().HasClient());
    EXPECT_TRUE(m_peer->WaitForClose(0));
    GameInitialize(kGameWidth, kGameHeight);
    // Taken after the second GameInitialize. A pool that added to its old stock would show a
    // doubled total here, such as 458 heroes instead of 229.
    const int totals[] = {GCUserPool::GetInstance().GetAllocatedCount(),
                          GCHeroPool::GetInstance().GetAllocatedCount(),
                          GCItemPool::GetInstance().GetAllocatedCount(),
                          GCUnitObjectPool::GetInstance().GetAllocatedCount(),
                          GCProjectilePool::GetInstance().GetAllocatedCount(),
                          GCPacketParser::GetInstance().GetBufferCount()};
    const int expected[] = {20, 229, 1360, 20, 100, 100};
    EXPECT_TRUE(std::equal(std::begin(totals), std::end(totals), std::begin(expected)));
    EXPECT_EQ(GCHeroPool::GetInstance().GetFreeCount(), 229);
    m_peer.reset();
    // The next peer's list starts empty; with the old count, Flush would skip its first packets or
    // wait for ones that never come.
    m_seen = 0;
    StartConnected();
    // The full 30 s are run again on the new connection, and exactly one keep-alive is expected
    // from them.
    for (int i = 0; i < 240; ++i) {
        GameFrame(kFramesStep);
    }
    EXPECT_EQ(Flush(), std::vector<uint16_t>{10});
}

} // namespace
