// The game manager's network tick and connection upkeep against kit servers on 127.0.0.1: scripted frames
// (the login manager's tick, then the network tick, as the frame loop runs them) with the clocks set by
// the test.
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCUserPool.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/data/units/GCProjectilePool.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "devworld/KitServerPeer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Bytes = TestSupport::KitServerPeer::Bytes;
using Game::GameManager;
using Game::PlayModuleManager;

// What these play types decide in the cases below: on 1 both idle requests go out, on 7 neither
// does, on 12 the delayed request does but the refresh does not, and on 13 the refresh does not. A
// timed-out request also ends differently on 12.
constexpr Game::PlayType kVillagePlay = 1;
constexpr Game::PlayType kBattlefieldPlay = 7;
constexpr Game::PlayType kTitlePlay = 12;
constexpr Game::PlayType kLoadingPlay = 13;
// A frame length the float timers add up exactly.
constexpr double kFrameSeconds = 0.125;
// The first byte of a kit message that carries a game packet. The packet's own header starts at
// the byte after it, so offsets in a raw message are one higher than in the packet.
constexpr uint8_t kKitUserMessage = 2;
// A game packet id the server ignores, below the ids that touch the retained request.
constexpr uint8_t kNetTickMarker = 4;

// Records the failed logins the request time-out reports.
class NetTickManager : public GameManager {
public:
    // Keeps the retry flag of each report, so a test can check both how many failures were
    // reported and with which flag.
    bool OnServerLoginFailed(bool retry) override {
        failedLogins.push_back(retry);
        return true;
    }
    std::vector<bool> failedLogins;
};

// The peer takes its protocol version from the client's own constant, so the two agree when that
// constant changes.
TestSupport::KitServerPeer::Config NetTickPeerConfig() {
    TestSupport::KitServerPeer::Config config;
    config.protocolVersion = NetClientWrapper::kProtocolVersion;
    return config;
}

using NetTickView = TestSupport::KitServerPeer::ClientView;

// The packet ids of the game packets (kit user messages) a peer's client sent, in order.
std::vector<uint16_t> NetTickPacketIds(const NetTickView& view) {
    std::vector<uint16_t> ids;
    for (const Bytes& message : view.opened) {
        // Seven bytes are the kit's kind byte plus a bare 6-byte header, so anything shorter holds
        // no game packet and is passed over. The id is little-endian after the 2-byte length: 2052
        // arrives as 4 and 8, and 4 | 8 << 8 gives 2052 again.
        if (message.size() >= 7 && message[0] == kKitUserMessage) {
            ids.push_back(static_cast<uint16_t>(message[3] | message[4] << 8));
        }
    }
    return ids;
}

// The first game packet with the id.
std::optional<Bytes> NetTickPacket(const NetTickView& view, uint16_t id) {
    for (const Bytes& message : view.opened) {
        if (message.size() >= 7 && message[0] == kKitUserMessage && (message[3] | message[4] << 8) == id) {
            // The kind byte is dropped here. Offsets in the result are those of the packet: length
            // at 0, id at 2, body from 6.
            return Bytes(message.begin() + 1, message.end());
        }
    }
    return std::nullopt;
}

// Reads four bytes in the host's byte order. The packet must hold offset + 4 bytes, so callers
// assert its size first. The copy makes unaligned offsets such as 10 or 82 no problem.
uint32_t NetTickU32(const Bytes& packet, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, packet.data() + offset, sizeof value);
    return value;
}

// Waits (bounded) while running the kit client's frame calls through the test's step.
bool NetTickPumpUntil(const std::function<void()>& step, const std::function<bool()>& condition,
                      int timeoutMs = 10000) {
    // The limit runs on real time, apart from the clocks the test sets: a wait made of frames of
    // no time can last seconds here and leave the game's timers where they were.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The step runs before the condition is looked at, so at least one step happens even if
        // the condition already holds. The deadline comes last, so the result of the final step
        // still counts.
        step();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A port on 127.0.0.1 that nobody listens on.
int NetTickClosedPort() {
    // The zeroed address has port 0, which lets the system pick a free port, and getsockname reads
    // back which one it was. The socket is closed without ever listening, so a connect to that
    // port is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Shared ground for the network tests. The clients, pools and parser are singletons, while the
// manager and the game peer belong to the fixture. Tests connect with ConnectGame, move time with
// Frame or Frames, and read what the peer received with FlushGame, which runs no frame and so
// leaves the timers alone.
class GameManagerNetworkTest : public testing::Test {
protected:
    void SetUp() override {
        GameManager::SetInstance(&m_manager);
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        // Any index but 0 will do: with 0 no heartbeat goes out. Tests that must not see
        // heartbeats set it back to 0.
        clients.GetUser()->SetUserIndex(7);
        PlayModuleManager::GetInstance().SetCurrentPlayType(kVillagePlay);
    }

    // The manager is a member of the fixture and dies right after this, so the global pointer to
    // it has to go first.
    void TearDown() override { GameManager::SetInstance(nullptr); }

    // One frame as the frame loop runs the network: the login manager's tick, then the network tick.
    int Frame(double seconds) {
        // The clock moves before the two ticks, so both see the time at the end of the frame. A
        // frame of 0 seconds still runs the connections but advances no timer.
        m_realTime += seconds;
        m_manager.SetNetworkClocksForTest(m_realTime, m_realTime);
        // Handed back for tests that check it: 1 while a request is in flight, 2 in the frame that
        // finds the connection idle.
        const int tick = Game_Login_Manager::GetInstance().Tick(static_cast<float>(seconds));
        m_manager.UpdateNetwork(seconds);
        return tick;
    }
    void Frames(int count, double seconds = kFrameSeconds) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    // Connects the game-server client to a new peer and runs frames of no time until it is up.
    void ConnectGame() {
        m_gamePeer = std::make_unique<TestSupport::KitServerPeer>(NetTickPeerConfig());
        // A new peer's record starts empty, so the count kept for the previous peer would hide its
        // first packets.
        m_seenGamePackets = 0;
        GameNetClient& game = GameNetClient::GetInstance();
        ASSERT_TRUE(game.Connect("127.0.0.1", m_gamePeer->Port()));
        // Connect only starts the attempt; the connection comes up in later frames. Frames of no
        // time keep the clock at its value and the heartbeat timer unmoved, so the sums in the
        // tests start from known numbers.
        ASSERT_TRUE(NetTickPumpUntil([&] { Frame(0); }, [&] { return game.IsConnected(); }));
    }

    // Sends a marker packet (an id below 201, which leaves the retained request alone) on the game
    // connection and waits until the peer has it: everything sent before it has arrived too. Answers the
    // ids the peer got since the last flush, the marker left out.
    std::vector<uint16_t> FlushGame() {
        // A bare header, little-endian: length 6, then the id, then two zero bytes.
        uint8_t marker[6] = {6, 0, kNetTickMarker, 0, 0, 0};
        GameNetClient::GetInstance().SendPacket(reinterpret_cast<GPPacketBase*>(marker), 6);
        std::vector<uint16_t> ids;
        EXPECT_TRUE(
            NetTickPumpUntil([&] { ids = NetTickPacketIds(m_gamePeer->Snapshot(0)); },
                             [&] { return ids.size() > m_seenGamePackets && ids.back() == kNetTickMarker; }));
        // The wait above is only an EXPECT, so after a time-out the code still gets here. Without
        // this check the range below could end before it starts.
        if (ids.size() <= m_seenGamePackets) {
            return {};
        }
        // Skips what earlier flushes covered and drops the marker at the end. With 3 packets seen
        // and 5 there now, index 3 is the one fresh id and index 4 is the marker.
        std::vector<uint16_t> fresh(ids.begin() + static_cast<std::ptrdiff_t>(m_seenGamePackets),
                                    ids.end() - 1);
        // The marker is counted as well, so the next flush starts behind it.
        m_seenGamePackets = ids.size();
        return fresh;
    }

    NetTickManager m_manager;
    // Seconds. The start at 100 is why the millisecond times in the tests count from 100000.
    double m_realTime = 100.0;
    std::unique_ptr<TestSupport::KitServerPeer> m_gamePeer;
    // Game packets of the current peer that FlushGame has already covered, markers included.
    size_t m_seenGamePackets = 0;
};

// --- Heartbeat ---

struct HeartbeatCase {
    uint32_t userId;
    bool sent;
};

class GameManagerHeartbeatTest : public GameManagerNetworkTest,
                                 public testing::WithParamInterface<HeartbeatCase> {};

// The frame length is a binary fraction, so the sums are exact: 239 frames make 29.875 s and the
// 240th reaches 30 s, which is enough to send.
TEST_P(GameManagerHeartbeatTest, GoesOutEvery30SecondsOfConnectedFramesWithAUser) {
    ConnectGame();
    // Set after connecting, since SetUp has already put 7 there. This is what makes the case with
    // user 0 differ.
    GCClientManager::GetInstance().GetUser()->SetUserIndex(GetParam().userId);
    Frames(239);
    EXPECT_FLOAT_EQ(m_manager.GetHeartbeatTimer(), 29.875f);
    EXPECT_EQ(FlushGame(), std::vector<uint16_t>{}) << "nothing before 30 s";
    Frame(kFrameSeconds);
    EXPECT_EQ(m_manager.GetHeartbeatTimer(), 0.0f) << "the timer starts again with or without a user";
    EXPECT_EQ(FlushGame(), GetParam().sent ? std::vector<uint16_t>{10} : std::vector<uint16_t>{});
    if (GetParam().sent) {
        const Bytes heartbeat = *NetTickPacket(m_gamePeer->Snapshot(0), 10);
        EXPECT_EQ(heartbeat.size(), 6u) << "a bare header, as a kit user message";
    }
    // Frame times above 1 s count as 1 s; a disconnected client does not advance the timer.
    Frames(20, 5.0);
    // Twenty frames of 5 s add 20, not 100. That stays below 30, so no heartbeat resets the timer
    // and the check after the disconnect compares with the same value.
    EXPECT_FLOAT_EQ(m_manager.GetHeartbeatTimer(), 20.0f);
    GameNetClient::GetInstance().Disconnect(true);
    Frames(20, 1.0);
    EXPECT_FLOAT_EQ(m_manager.GetHeartbeatTimer(), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(UserIds, GameManagerHeartbeatTest,
                         testing::Values(HeartbeatCase{7, true}, HeartbeatCase{1, true},
                                         HeartbeatCase{0, false}));

// --- Received packets ---

std::vector<std::string>* g_netTickLog = nullptr;

// The handlers are free functions and reach the running test's log through the global pointer. A
// test must set it before a packet can be delivered, and clears it at its end because the log is a
// local variable.
bool NetTickRecordQuestList(const GPPacketView& packet) {
    // The free count is taken while the handler runs, which shows whether the packet being handled
    // still holds its buffer.
    g_netTickLog->push_back("2052 free " +
                            std::to_string(GCPacketParser::GetInstance().GetFreeBufferCount()));
    return packet.GetPacketID() == 2052;
}

// Posts packet 3022 while the drain runs.
bool NetTickPostReview(const GPPacketView&) {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    g_netTickLog->push_back("3021 free " + std::to_string(parser.GetFreeBufferCount()));
    // The id is split into low and high byte: 3022 is 0x0BCE, so the bytes are 0xCE and 0x0B.
    const uint8_t review[6] = {6, 0, 3022 & 0xFF, 3022 >> 8, 0, 0};
    return parser.PushPacket(review, sizeof review, GCPacketSource::GameServer);
}

bool NetTickRecordReview(const GPPacketView&) {
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The queued count leaves out the packet being handled: with two 3022 packets waiting, the
    // first one sees 1 and the second 0.
    g_netTickLog->push_back("3022 free " + std::to_string(parser.GetFreeBufferCount()) + " queued " +
                            std::to_string(parser.GetQueuedCount()));
    return true;
}

TEST_F(GameManagerNetworkTest, APeersMessageReachesItsHandlerInTheFrameThatReceivesIt) {
    std::vector<std::string> log;
    g_netTickLog = &log;
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The game's handlers make way for the test's, on a parser with the game's 100 buffers.
    GCPacketParser::ResetInstance();
    ASSERT_TRUE(parser.AllocateBuffers(100));
    // Registered before the connection is made, so the handler is in place whenever the answer
    // arrives.
    ASSERT_TRUE(parser.RegisterHandler(2052, NetTickRecordQuestList));
    ConnectGame();

    // The quest list request waits for its answer; the peer answers with a user message of its own.
    uint8_t request[6] = {6, 0, 2050 & 0xFF, 2050 >> 8, 0, 0};
    ASSERT_EQ(GameNetClient::GetInstance().SendPacket(reinterpret_cast<GPPacketBase*>(request), 6), 1);
    GCClientManager& clients = GCClientManager::GetInstance();
    EXPECT_TRUE(clients.IsRequestPending());
    EXPECT_EQ(clients.GetPendingRequestId(), 2050u);
    // The length of 10 covers the 6-byte header and the 4 body bytes, but not the kind byte in
    // front.
    m_gamePeer->SendKitMessage(0, {kKitUserMessage, 10, 0, 2052 & 0xFF, 2052 >> 8, 0, 0, 1, 2, 3, 4});

    bool queuedAfterAFrame = false;
    ASSERT_TRUE(NetTickPumpUntil(
        [&] {
            Frame(0);
            // Remembers any frame that left a packet in the queue. A look after the loop alone
            // would miss a packet that waited one frame and was handled in the next.
            queuedAfterAFrame = queuedAfterAFrame || parser.GetQueuedCount() != 0;
        },
        [&] { return !log.empty(); }));
    EXPECT_FALSE(queuedAfterAFrame) << "no packet waits for a later frame";
    // One of the 100 buffers is still held by the packet while its handler runs.
    EXPECT_EQ(log, std::vector<std::string>{"2052 free 99"});
    EXPECT_FALSE(clients.IsRequestPending()) << "2052 answers the pending request";
    EXPECT_EQ(parser.GetFreeBufferCount(), 100);
    g_netTickLog = nullptr;
}

// Two 3021 packets take two buffers, leaving 98. The first handler posts a 3022, so the second
// finds 97 free and posts another, leaving 96 for both 3022 handlers. If each buffer came back
// right after its handler, the second line would read 98. The order also shows that posted packets
// queue up behind those already waiting.
TEST_F(GameManagerNetworkTest, TheDrainTakesWhatItsHandlersPostAndReturnsBuffersOnlyAtTheEnd) {
    std::vector<std::string> log;
    g_netTickLog = &log;
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // The game's handlers make way for the test's, on a parser with the game's 100 buffers.
    GCPacketParser::ResetInstance();
    ASSERT_TRUE(parser.AllocateBuffers(100));
    parser.RegisterHandler(3021, NetTickPostReview);
    parser.RegisterHandler(3022, NetTickRecordReview);
    const uint8_t first[6] = {6, 0, 3021 & 0xFF, 3021 >> 8, 0, 0};
    ASSERT_TRUE(parser.PushPacket(first, sizeof first, GCPacketSource::GameServer));
    ASSERT_TRUE(parser.PushPacket(first, sizeof first, GCPacketSource::GameServer));
    // Called directly, with no connection: the packets were pushed by hand, so the queue is all
    // the drain needs.
    m_manager.ProcessReceivedPackets();
    EXPECT_EQ(log, (std::vector<std::string>{"3021 free 98", "3021 free 97", "3022 free 96 queued 1",
                                             "3022 free 96 queued 0"}));
    EXPECT_EQ(parser.GetQueuedCount(), 0);
    EXPECT_EQ(parser.GetFreeBufferCount(), 100);
    g_netTickLog = nullptr;
}

// --- Request time-out ---

struct TimeoutCase {
    const char* name;
    uint32_t pendingId;
    // Wider than the 32-bit time the client keeps, so a case can place the request just before or
    // after the point where that time wraps.
    uint64_t sentAtMs;
    double ageMs;
    Game::PlayType play;
    bool reloginMode;
    bool timedOut;
};

class GameManagerTimeoutTest : public GameManagerNetworkTest,
                               public testing::WithParamInterface<TimeoutCase> {};

// Sets up a request of a given id, send time and age, runs one network tick and checks which of
// three outcomes follows: nothing yet, a disconnect left for the login manager, or, on the title,
// a disconnect at once.
TEST_P(GameManagerTimeoutTest, AnUnansweredRequestTimesOutAsTabled) {
    const TimeoutCase& c = GetParam();
    ConnectGame();
    PlayModuleManager::GetInstance().SetCurrentPlayType(c.play);
    m_manager.SetServerReloginMode(c.reloginMode);
    // Brings the heartbeat timer to 1.25 s, so that its reset to 0 by the time-out can be seen.
    Frames(10);
    ASSERT_GT(m_manager.GetHeartbeatTimer(), 0.0f);
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetPendingRequest(true, c.pendingId);
    // Keeps the low 32 bits, as a millisecond counter of that width would: a send time of
    // 4294967296 + 3000 is stored as 3000.
    clients.SetPendingSinceMs(static_cast<uint32_t>(c.sentAtMs % 4294967296ull));
    // Half a millisecond more keeps the truncation to whole ms off the boundary.
    m_manager.SetNetworkClocksForTest((static_cast<double>(c.sentAtMs) + c.ageMs + 0.5) / 1000.0, 0.0);
    // The network tick runs without the login tick before it, so the state it leaves behind can be
    // checked before the login manager acts on it.
    m_manager.UpdateNetwork(0.0);

    GameNetClient& game = GameNetClient::GetInstance();
    if (!c.timedOut) {
        EXPECT_EQ(game.GetLoginState(), GameNetClient::None);
        EXPECT_TRUE(clients.IsRequestPending());
        EXPECT_TRUE(game.IsConnected());
        EXPECT_TRUE(m_manager.failedLogins.empty());
        return;
    }
    // Away from the title the tick only marks the connection as lost. The request stays pending
    // and the connection stays up until the login manager's next tick.
    if (c.play != kTitlePlay) {
        EXPECT_EQ(game.GetLoginState(), GameNetClient::DetectDisconnect);
        EXPECT_EQ(m_manager.GetHeartbeatTimer(), 0.0f);
        EXPECT_TRUE(clients.IsRequestPending()) << "the reconnect clears it";
        // The login manager then drops the connection without running the kit in that frame.
        Game_Login_Manager::GetInstance().Tick(0.0f);
        EXPECT_FALSE(game.IsConnected());
        EXPECT_TRUE(m_gamePeer->WaitForClose(0));
        return;
    }
    // On the title the connection is dropped and the failure shown at once.
    EXPECT_FALSE(clients.IsRequestPending());
    EXPECT_EQ(clients.GetPendingRequestId(), 0u);
    EXPECT_FALSE(game.IsConnected());
    EXPECT_TRUE(m_gamePeer->WaitForClose(0));
    // In relogin mode the connection is dropped just the same but no failed login is reported.
    // Otherwise there is exactly one report, with the retry flag false.
    EXPECT_EQ(m_manager.failedLogins, c.reloginMode ? std::vector<bool>{} : std::vector<bool>{false});
}

// An age equal to the limit still passes: 5000 ms for most ids, 20000 ms for 2806 and 2790. The
// wrap cases hold the age to unsigned 32-bit subtraction: sent at 4294966296 and checked 5001 ms
// later, the clock reads 4001, and 4001 - 4294966296 modulo 2^32 is 5001 again. A signed or wider
// difference would come out negative.
INSTANTIATE_TEST_SUITE_P(
    Requests, GameManagerTimeoutTest,
    testing::Values(
        TimeoutCase{"Quests5000", 2050, 100000, 5000, kVillagePlay, false, false},
        TimeoutCase{"Quests5001", 2050, 100000, 5001, kVillagePlay, false, true},
        TimeoutCase{"Billing12000", 2806, 100000, 12000, kVillagePlay, false, false},
        TimeoutCase{"Billing20000", 2806, 100000, 20000, kVillagePlay, false, false},
        TimeoutCase{"Billing20001", 2806, 100000, 20001, kVillagePlay, false, true},
        TimeoutCase{"Coupon12000", 2790, 100000, 12000, kBattlefieldPlay, false, false},
        TimeoutCase{"Coupon20001", 2790, 100000, 20001, kBattlefieldPlay, false, true},
        TimeoutCase{"TitleLogin", 3500, 100000, 5001, kTitlePlay, false, true},
        TimeoutCase{"TitleRelogin", 3500, 100000, 5001, kTitlePlay, true, true},
        TimeoutCase{"BeforeTheWrap", 2050, 4294967296ull - 1000, 500, kVillagePlay, false, false},
        TimeoutCase{"AcrossTheWrap4999", 2050, 4294967296ull - 1000, 4999, kVillagePlay, false, false},
        TimeoutCase{"AcrossTheWrap5001", 2050, 4294967296ull - 1000, 5001, kVillagePlay, false, true},
        TimeoutCase{"AfterTheWrap", 2050, 4294967296ull + 3000, 5001, kVillagePlay, false, true}),
    [](const testing::TestParamInfo<TimeoutCase>& info) { return std::string(info.param.name); });

// Here the send itself stamps the time, at 100000. One frame and 39 more bring the clock to
// 105000, an age of exactly 5000 ms, which still passes; the next frame makes it 5125. The
// connection falls one frame later still, because the login tick runs before the network tick that
// found the time-out.
TEST_F(GameManagerNetworkTest, AnUnansweredRequestSentThroughTheKitTimesOutAfterFiveSeconds) {
    ConnectGame();
    uint8_t request[6] = {6, 0, 2050 & 0xFF, 2050 >> 8, 0, 0};
    ASSERT_EQ(GameNetClient::GetInstance().SendPacket(reinterpret_cast<GPPacketBase*>(request), 6), 1);
    EXPECT_EQ(GCClientManager::GetInstance().GetPendingSinceMs(), 100000u);
    EXPECT_EQ(Frame(kFrameSeconds), 1) << "the login tick reports the request in flight";
    Frames(39);
    EXPECT_EQ(GameNetClient::GetInstance().GetLoginState(), GameNetClient::None) << "5.0 s is not too old";
    Frame(kFrameSeconds);
    EXPECT_EQ(GameNetClient::GetInstance().GetLoginState(), GameNetClient::DetectDisconnect);
    EXPECT_EQ(Frame(kFrameSeconds), 1);
    EXPECT_FALSE(GameNetClient::GetInstance().IsConnected());
    EXPECT_TRUE(m_gamePeer->WaitForClose(0));
}

// --- Idle jobs: the delayed request 2800 and the refresh retry 3023 ---

struct DelayedCase {
    Game::PlayType play;
    bool sent;
};

class GameManagerDelayedRequestTest : public GameManagerNetworkTest,
                                      public testing::WithParamInterface<DelayedCase> {};

// Two things hold the request back: its 2 s delay and the kept copy of an earlier request. The
// first half lets the delay pass while the copy is there, the second half tests the delay alone.
TEST_P(GameManagerDelayedRequestTest, GoesOutAfterTwoSecondsOnceNoRequestCopyIsKept) {
    ConnectGame();
    PlayModuleManager::GetInstance().SetCurrentPlayType(GetParam().play);
    // A billing request leaves its copy for a resend; its answer ended the wait but not the copy yet.
    uint8_t billing[6] = {6, 0, 2806 & 0xFF, 2806 >> 8, 0, 0};
    GameNetClient& game = GameNetClient::GetInstance();
    game.SendPacket(reinterpret_cast<GPPacketBase*>(billing), 6);
    ASSERT_EQ(game.GetSavedRequestLength(), 6u);
    // Ends the wait but leaves the copy, so from here on the copy is the one thing in the way.
    GCClientManager::GetInstance().SetPendingRequest(false, 0);
    EXPECT_EQ(FlushGame(), std::vector<uint16_t>{2806});

    // Goes into the body of packet 2800; four different bytes would show a wrong order or offset.
    m_manager.SetPendingShopItemId(0xA1B2C3D4);
    m_manager.SetVerifyRetryPending(true);
    Frames(4, 0.5);
    Frames(4, 0.5);
    EXPECT_TRUE(m_manager.IsVerifyRetryPending()) << "held while the copy is kept";
    EXPECT_EQ(FlushGame(), std::vector<uint16_t>{});

    game.ClearSavedRequest();
    // A frame of no time is enough: the 4 s that passed while the copy was kept have counted
    // towards the delay.
    EXPECT_EQ(Frame(0.0), 2);
    // Cleared on the battlefield too, where nothing is sent, so the request is dropped there and
    // not saved for a later play.
    EXPECT_FALSE(m_manager.IsVerifyRetryPending());
    EXPECT_EQ(FlushGame(), GetParam().sent ? std::vector<uint16_t>{2800} : std::vector<uint16_t>{});
    if (GetParam().sent) {
        const Bytes packet = *NetTickPacket(m_gamePeer->Snapshot(0), 2800);
        // The 6-byte header and the 4-byte item id at offset 6.
        ASSERT_EQ(packet.size(), 10u);
        EXPECT_EQ(NetTickU32(packet, 6), 0xA1B2C3D4u);
    }

    // Without a copy: 2.0 s exactly is not yet past the delay.
    m_manager.SetVerifyRetryPending(true);
    Frames(4, 0.5);
    EXPECT_TRUE(m_manager.IsVerifyRetryPending());
    // Brings the wait to 2.125 s. That the frames before it did not send also shows that the timer
    // started again from 0 after the first request.
    Frame(kFrameSeconds);
    EXPECT_FALSE(m_manager.IsVerifyRetryPending());
    EXPECT_EQ(FlushGame(), GetParam().sent ? std::vector<uint16_t>{2800} : std::vector<uint16_t>{});
}

INSTANTIATE_TEST_SUITE_P(Plays, GameManagerDelayedRequestTest,
                         testing::Values(DelayedCase{kVillagePlay, true},
                                         DelayedCase{kBattlefieldPlay, false},
                                         DelayedCase{kTitlePlay, true}));

struct RefreshCase {
    Game::PlayType play;
    int sent;
};

class GameManagerRefreshRetryTest : public GameManagerNetworkTest,
                                    public testing::WithParamInterface<RefreshCase> {};

// Runs 400 frames of 0.25 s, 100 s in all, far past the third request, so a fourth would show up.
TEST_P(GameManagerRefreshRetryTest, RequestsTheUserDataEveryTenSecondsThreeTimesAtMost) {
    ConnectGame();
    // No keep-alives in between: a user id of 0.
    GCClientManager::GetInstance().GetUser()->SetUserIndex(0);
    PlayModuleManager::GetInstance().SetCurrentPlayType(GetParam().play);
    m_manager.StartRefreshRetry();
    std::vector<double> sentAt;
    double elapsed = 0;
    for (int i = 0; i < 400; ++i) {
        Frame(0.25);
        elapsed += 0.25;
        // Flushed after every frame, so a packet can be dated to the frame that sent it.
        const std::vector<uint16_t> ids = FlushGame();
        if (!ids.empty()) {
            EXPECT_EQ(ids, std::vector<uint16_t>{3023});
            sentAt.push_back(elapsed);
        }
    }
    // The wait must be more than 10 s, so the 41st frame sends, at 10.25 s, and the timer starts
    // again from 0: 20.5 and 30.75 follow. Multiples of 0.25 add up exactly, which lets the times
    // be compared for equality. Plays that send nothing cut the list to length 0.
    std::vector<double> expected = {10.25, 20.5, 30.75};
    expected.resize(static_cast<size_t>(GetParam().sent));
    EXPECT_EQ(sentAt, expected);
    // The retry ends and its count returns to 0 in every play tabled here, also where no packet
    // went out.
    EXPECT_FALSE(m_manager.IsRefreshRetryActive());
    EXPECT_EQ(m_manager.GetRefreshRetryCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Plays, GameManagerRefreshRetryTest,
                         testing::Values(RefreshCase{kVillagePlay, 3}, RefreshCase{kTitlePlay, 0},
                                         RefreshCase{kLoadingPlay, 0}, RefreshCase{kBattlefieldPlay, 0}));

TEST_F(GameManagerNetworkTest, TheRefreshRetryWaitsWhileARequestCopyIsKept) {
    m_manager.StartRefreshRetry();
    uint8_t billing[6] = {6, 0, 2806 & 0xFF, 2806 >> 8, 0, 0};
    GameNetClient& game = GameNetClient::GetInstance();
    // No connection is made in this test; the copy of the request is kept even so.
    game.SendPacket(reinterpret_cast<GPPacketBase*>(billing), 6);
    ASSERT_EQ(game.GetSavedRequestLength(), 6u);
    // More than the 10 s wait, yet the kept copy refuses it and no try is counted.
    EXPECT_FALSE(m_manager.CheckRefreshRetry(11.0f));
    EXPECT_EQ(m_manager.GetRefreshRetryCount(), 0u);
    game.ClearSavedRequest();
    EXPECT_TRUE(m_manager.CheckRefreshRetry(0.0f)) << "the time already waited counts";
    EXPECT_EQ(m_manager.GetRefreshRetryCount(), 1u);
}

// --- Chat connection ---

struct ChatEnterCase {
    const char* name;
    // Kind 3 is channel chat and enters with packet 220; kind 4 is guild chat and enters with 223.
    uint32_t roomKind;
    uint32_t guildIndex;
    int requestedChannel;
    uint16_t enterId;
    // The room within the kind: 0 with no channel asked for, the group for a requested channel, or
    // the guild's index.
    uint32_t enterValue;
};

class GameManagerChatEnterTest : public GameManagerNetworkTest,
                                 public testing::WithParamInterface<ChatEnterCase> {};

// One peer is the server the case should reach, the other must stay without a client. The server
// lists are filled so that a wrong choice of server or of list ends at the other peer.
TEST_P(GameManagerChatEnterTest, EntersTheRoomOfItsKindOnceConnected) {
    const ChatEnterCase& c = GetParam();
    ConnectGame();
    TestSupport::KitServerPeer chatPeer(NetTickPeerConfig());
    TestSupport::KitServerPeer otherPeer(NetTickPeerConfig());
    GPChatServerList& servers = GPChatServerList::GetInstance();
    // The round robin starts at the user's server (the enter-game-server answer sets it).
    servers.SetPreferredChannel(7);
    // Channel chat: two servers, 100 channels each; channel 102 lies on the second one, in group 51.
    servers.AddChannelServer("127.0.0.1", c.requestedChannel == 0 ? chatPeer.Port() : otherPeer.Port());
    servers.AddChannelServer("127.0.0.1", c.requestedChannel == 0 ? otherPeer.Port() : chatPeer.Port());
    // Guild 2 belongs to the second server of this list, so the expected peer goes in second.
    servers.AddGuildServer("127.0.0.1", otherPeer.Port());
    servers.AddGuildServer("127.0.0.1", chatPeer.Port());
    servers.SetRequestedChannel(c.requestedChannel);
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetChatRoomKind(c.roomKind);
    clients.GetUser()->SetGuildIndex(c.guildIndex);
    clients.SetAppVersion(1070);
    clients.SetAccountSerial(0x0102030405060708ull);
    clients.SetAccountId("guest-42");
    ChatNetClient& chat = ChatNetClient::GetInstance();
    chat.SetChatEnabled(true);

    ASSERT_TRUE(NetTickPumpUntil([&] { Frame(0); }, [&] { return chat.IsConnected(); }));
    EXPECT_FALSE(chat.IsConnectNowRequested()) << "the first connect used it";
    // The upkeep asks to enter in the first frame that finds the connection up.
    ASSERT_TRUE(NetTickPumpUntil([&] { Frame(0); },
                                 [&] { return NetTickPacket(chatPeer.Snapshot(0), c.enterId).has_value(); }));
    const Bytes enter = *NetTickPacket(chatPeer.Snapshot(0), c.enterId);
    // The fields checked end the sum: the value at 82 and the one at 86 take four bytes each,
    // which makes 90. The account id at 10 is read up to its first zero byte.
    ASSERT_EQ(enter.size(), 90u);
    EXPECT_EQ(NetTickU32(enter, 6), 1070u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(enter.data() + 10)), "guest-42");
    EXPECT_EQ(NetTickU32(enter, 82), c.enterValue);
    EXPECT_EQ(NetTickU32(enter, 86), 2u);
    EXPECT_EQ(chat.GetEventSink()->GetEnterState(), 1u);
    // The requested channel is used up by entering.
    EXPECT_EQ(servers.GetRequestedChannel(), 0);
    EXPECT_EQ(otherPeer.ClientCount(), 0u);

    // The chat keep-alive follows the game server's.
    Frames(240);
    ASSERT_TRUE(chatPeer.WaitForView(
        0, [&](const NetTickView& view) { return NetTickPacket(view, 10).has_value(); }));
    EXPECT_EQ(FlushGame(), std::vector<uint16_t>{10});
    EXPECT_EQ(NetTickPacketIds(chatPeer.Snapshot(0)), (std::vector<uint16_t>{c.enterId, 10}))
        << "entered once";
}

INSTANTIATE_TEST_SUITE_P(Rooms, GameManagerChatEnterTest,
                         testing::Values(ChatEnterCase{"NextChannelServer", 3, 0, 0, 220, 0},
                                         ChatEnterCase{"RequestedChannel", 3, 5, 102, 220, 51},
                                         ChatEnterCase{"Guild", 4, 2, 0, 223, 2}),
                         [](const testing::TestParamInfo<ChatEnterCase>& info) {
                             return std::string(info.param.name);
                         });

// The user's guild index is not set here, so there is no guild server to pick. The reconnect time
// stays 0 because no attempt was made.
TEST_F(GameManagerNetworkTest, GuildChatWithoutAGuildMakesNoAttempt) {
    TestSupport::KitServerPeer chatPeer(NetTickPeerConfig());
    GPChatServerList::GetInstance().AddGuildServer("127.0.0.1", chatPeer.Port());
    GCClientManager::GetInstance().SetChatRoomKind(4);
    ChatNetClient& chat = ChatNetClient::GetInstance();
    chat.SetChatEnabled(true);
    Frames(3);
    EXPECT_FALSE(chat.IsConnecting());
    EXPECT_FALSE(chat.IsConnectNowRequested()) << "used up all the same";
    EXPECT_EQ(chat.GetEventSink()->GetReconnectTimeMs(), 0u);
}

// Follows the reconnect time through the clock, which starts at 100000 ms. Each attempt sets it to
// the time of the attempt plus 10000, whether the clock or connect-now caused it.
TEST_F(GameManagerNetworkTest, ChatReconnectsNoSoonerThanTenSecondsUnlessAskedToConnectNow) {
    const int closedPort = NetTickClosedPort();
    GPChatServerList::GetInstance().AddChannelServer("127.0.0.1", static_cast<uint32_t>(closedPort));
    GPChatServerList::GetInstance().SetPreferredChannel(7);
    GCClientManager& clients = GCClientManager::GetInstance();
    ChatNetClient& chat = ChatNetClient::GetInstance();
    GCNetworkEventSink* sink = chat.GetEventSink();
    chat.SetChatEnabled(true);

    // Start-up asks for a connect at once; the attempt fails (nobody listens).
    Frame(0);
    EXPECT_EQ(sink->GetReconnectTimeMs(), 110000u);
    // Waits for the refusal in frames of no time, so the clock still reads 100000 afterwards.
    ASSERT_TRUE(NetTickPumpUntil([&] { Frame(0); }, [&] { return !chat.IsConnecting(); }));
    EXPECT_FALSE(chat.IsConnected());

    // With the chat view closed nothing is tried; with it open, only once the clock passed the time.
    Frames(79);
    EXPECT_EQ(sink->GetReconnectTimeMs(), 110000u);
    clients.SetChatViewOpen(true);
    Frame(kFrameSeconds);
    EXPECT_EQ(clients.GetTimeMs(), 110000u);
    EXPECT_EQ(sink->GetReconnectTimeMs(), 110000u) << "equal is not past";
    Frame(kFrameSeconds);
    // The clock reads 110125 here, the first value past 110000, and the attempt sets the next time
    // 10 s on from it.
    EXPECT_EQ(sink->GetReconnectTimeMs(), 120125u);
    ASSERT_TRUE(NetTickPumpUntil([&] { Frame(0); }, [&] { return !chat.IsConnecting(); }));

    // Connect-now does not wait, and is used up.
    Frame(kFrameSeconds * 8);
    EXPECT_EQ(sink->GetReconnectTimeMs(), 120125u);
    chat.SetConnectNowRequested(true);
    Frame(kFrameSeconds);
    EXPECT_EQ(sink->GetReconnectTimeMs(), 121250u);
    EXPECT_FALSE(chat.IsConnectNowRequested());
    ASSERT_TRUE(NetTickPumpUntil([&] { Frame(0); }, [&] { return !chat.IsConnecting(); }));

    // While chat is off nothing happens at all, connect-now included.
    chat.SetChatEnabled(false);
    chat.SetConnectNowRequested(true);
    // 25 s take the clock to 136250, well past the reconnect time, so it is the switch and not the
    // wait that holds the attempt back.
    Frames(200);
    EXPECT_TRUE(chat.IsConnectNowRequested());
    EXPECT_EQ(sink->GetReconnectTimeMs(), 121250u);
    // Nor while the chat configuration has not arrived.
    chat.SetChatEnabled(true);
    // A value of 0 holds back the upkeep, so connect-now stays set until the value is there again.
    GPChatServerList::GetInstance().SetChatValue1(0);
    Frames(3);
    EXPECT_TRUE(chat.IsConnectNowRequested());
    GPChatServerList::GetInstance().SetChatValue1(150);
    Frame(kFrameSeconds);
    EXPECT_FALSE(chat.IsConnectNowRequested());
}

TEST_F(GameManagerNetworkTest, AChatConnectionThatIsOffIsNotRun) {
    TestSupport::KitServerPeer chatPeer(NetTickPeerConfig());
    GPChatServerList::GetInstance().AddChannelServer("127.0.0.1", chatPeer.Port());
    GPChatServerList::GetInstance().SetPreferredChannel(7);
    ChatNetClient& chat = ChatNetClient::GetInstance();
    chat.SetChatEnabled(true);
    ASSERT_TRUE(NetTickPumpUntil([&] { Frame(0); }, [&] { return chat.IsConnected(); }));
    ASSERT_TRUE(NetTickPumpUntil([&] { Frame(0); },
                                 [&] { return NetTickPacket(chatPeer.Snapshot(0), 220).has_value(); }));
    // The peer closes; with chat off the client never hears of it, since its frame call is not run.
    chat.SetChatEnabled(false);
    chatPeer.Close(0);
    ASSERT_TRUE(chatPeer.WaitForClose(0));
    Frames(50, 0.0);
    // Real time for the close to reach the client's socket. The frames after it are the ones that
    // would notice if the chat client were run.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Frames(50, 0.0);
    EXPECT_TRUE(chat.IsConnected());
    EXPECT_EQ(chat.GetEventSink()->GetEnterState(), 1u);
    chat.SetChatEnabled(true);
    // Once chat is on again its frame call finds the close, and the enter state falls back to 0.
    ASSERT_TRUE(
        NetTickPumpUntil([&] { Frame(0); }, [&] { return chat.GetEventSink()->GetEnterState() == 0; }));
}

// --- Network objects ---

TEST_F(GameManagerNetworkTest, ASecondStartKeepsThePoolTotalsAndMakesTheClientsAgain) {
    struct Totals {
        int users, heroes, items, units, projectiles, buffers;
        // Compares all six counts, so one check covers every pool and the parser.
        bool operator==(const Totals&) const = default;
    };
    // Reads the counts afresh at each call, so the same check serves before the shutdown and after
    // the second start.
    const auto totals = [] {
        return Totals{GCUserPool::GetInstance().GetAllocatedCount(),
                      GCHeroPool::GetInstance().GetAllocatedCount(),
                      GCItemPool::GetInstance().GetAllocatedCount(),
                      GCUnitObjectPool::GetInstance().GetAllocatedCount(),
                      GCProjectilePool::GetInstance().GetAllocatedCount(),
                      GCPacketParser::GetInstance().GetBufferCount()};
    };
    // In the order of the members: users, heroes, items, units, projectiles, buffers.
    const Totals expected{20, 229, 1360, 20, 100, 100};
    EXPECT_EQ(totals(), expected);
    EXPECT_TRUE(GameNetClient::GetInstance().HasClient());
    EXPECT_TRUE(ChatNetClient::GetInstance().HasClient());
    EXPECT_EQ(GameNetClient::GetInstance().GetEventSink()->GetClientKind(), 2u);
    EXPECT_EQ(ChatNetClient::GetInstance().GetEventSink()->GetClientKind(), 3u);

    // The local user's heroes and items go back to their pools at shutdown.
    ConnectGame();
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    GCHero* hero = GCHeroPool::GetInstance().Acquire(true);
    GCHeroPool::GetInstance().Add(hero, true);
    user->AddHero(hero);
    GPItem* item = GCItemPool::GetInstance().Acquire(true);
    GCItemPool::GetInstance().Add(item, true);
    user->GetInventory()->AddItem(item);
    ChatNetClient::GetInstance().SetChatEnabled(true);
    // Login state and chat are moved off their resting values, so the checks after the shutdown
    // show that it reset them.
    GameNetClient::GetInstance().SetLoginState(GameNetClient::WaitAuthLoginAck);
    // One of the 229 heroes is now with the user. The shutdown has to bring it back for the count
    // to be full again.
    EXPECT_EQ(GCHeroPool::GetInstance().GetFreeCount(), 228);

    m_manager.ShutdownNetwork();
    EXPECT_EQ(GCHeroPool::GetInstance().GetFreeCount(), 229);
    EXPECT_EQ(GCItemPool::GetInstance().GetFreeCount(), 1360);
    EXPECT_EQ(user->GetHeroCount(), 0);
    EXPECT_FALSE(ChatNetClient::GetInstance().IsChatEnabled());
    EXPECT_EQ(GameNetClient::GetInstance().GetLoginState(), GameNetClient::None);
    EXPECT_FALSE(GameNetClient::GetInstance().HasClient());
    EXPECT_FALSE(ChatNetClient::GetInstance().HasClient());
    EXPECT_TRUE(m_gamePeer->WaitForClose(0));

    ASSERT_TRUE(m_manager.InitNetworkObjects());
    // The second start must not add to the pools: with another set of heroes the total would be
    // 458, not 229.
    EXPECT_EQ(totals(), expected);
    EXPECT_TRUE(GameNetClient::GetInstance().HasClient());
    // The new client connects and talks as the first did.
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    // A user other than 0 is needed for the heartbeat that ends the test.
    GCClientManager::GetInstance().GetUser()->SetUserIndex(7);
    ConnectGame();
    // No frame so far in this test has taken any time, so these 30 s yield exactly one heartbeat,
    // now over the new client.
    Frames(240);
    EXPECT_EQ(FlushGame(), std::vector<uint16_t>{10});
}

} // namespace
