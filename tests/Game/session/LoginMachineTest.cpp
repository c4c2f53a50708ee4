// The login state machine frame by frame, with the game-server connection to peers on 127.0.0.1: the
// connection step by (state, connection), the timers, the auth wait and the enter request's flag.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/login/GPPacket21.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/session/ServerSettings.h"
#include "devworld/GameServerPeer.h"
#include "devworld/TempDir.h"
#include "engine/core/DataPath.h"
#include "engine/core/FileUtility.h"
#include "platform/foundation/AppFolders.h"
#include "platform/log/Log.h"

namespace {

using TestSupport::GameServerPeer;

// Drives the login state machine by hand: a test sets the login state, calls UpdateConnection or
// Tick with a chosen step, and reads the state back. No frame loop runs, so the timers move by
// exactly the steps given. The parser needs its buffers because received packets are queued in
// them.
class LoginMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_clients.SetNetworkEnabled(true);
        GCPacketParser::GetInstance().AllocateBuffers(16);
    }
    GameNetClient& m_game = GameNetClient::GetInstance();
    GCClientManager& m_clients = GCClientManager::GetInstance();
    Game_Login_Manager& m_login = Game_Login_Manager::GetInstance();
    Game::GameManager& m_manager = Game::GameManager::GetInstance();
};

// Without a connection, a single step is enough to send the other states in the table to
// TryConnect, however far the login had come.
TEST_F(LoginMachineTest, UnconnectedStatesGoToTryConnectExceptIdleOnes) {
    struct Case {
        uint32_t from;
        uint32_t to;
    };
    const Case cases[] = {
        {GameNetClient::None, GameNetClient::None},
        {GameNetClient::TryConnect, GameNetClient::TryConnect},
        {GameNetClient::DetectDisconnect, GameNetClient::TryConnect},
        {GameNetClient::Connecting, GameNetClient::TryConnect},
        {GameNetClient::AuthLoginReq, GameNetClient::TryConnect},
        {GameNetClient::WaitAuthLoginAck, GameNetClient::TryConnect},
        {GameNetClient::EnterGameServerReq, GameNetClient::TryConnect},
        {GameNetClient::WaitEnterGameServerAck, GameNetClient::TryConnect},
    };
    for (const Case& c : cases) {
        m_game.SetLoginState(c.from);
        // Marked before each step, so that a row shows whether the step cleared it: the two rows
        // whose state stays keep the mark, the six others lose it.
        m_clients.SetPendingRequest(true, 2100);
        m_login.UpdateConnection(0.1f);
        EXPECT_EQ(m_game.GetLoginState(), c.to) << c.from;
        // The link-lost step clears the pending request; without a kept address nothing connects.
        EXPECT_EQ(m_clients.IsRequestPending(), c.to == c.from) << c.from;
        EXPECT_FALSE(m_game.IsConnecting());
    }
}

// With a live connection, Connecting depends on the relogin mode: with it on, the machine goes to
// AuthLoginReq and arms the auth wait; with it off, it sends the platform login 3500 and goes to
// None. DetectDisconnect closes the link instead, keeps its state for that frame and does not run
// the kit.
TEST_F(LoginMachineTest, ConnectedStates) {
    struct Case {
        uint32_t from;
        bool relogin;
        uint32_t to;
        bool stillConnected;
        bool pumped;
    };
    const Case cases[] = {
        {GameNetClient::DetectDisconnect, false, GameNetClient::DetectDisconnect, false, false},
        {GameNetClient::Connecting, true, GameNetClient::AuthLoginReq, true, true},
        {GameNetClient::Connecting, false, GameNetClient::None, true, true},
        {GameNetClient::None, false, GameNetClient::None, true, true},
        {GameNetClient::WaitAuthLoginAck, false, GameNetClient::WaitAuthLoginAck, true, true},
    };
    // A messenger-A player: the platform login is 3500.
    m_manager.SetMessengerPlatform(0);
    for (const Case& c : cases) {
        GameServerPeer peer;
        GameNetClient::ResetInstance();
        GCPacketParser::ResetInstance();
        GCPacketParser::GetInstance().AllocateBuffers(16);
        Game_Login_Manager::ResetInstance();
        ASSERT_TRUE(peer.Connect(m_game));
        m_manager.SetServerReloginMode(c.relogin);
        m_game.SetLoginState(c.from);
        // A packet waits in the kit: it reaches the queue only when the kit is run.
        peer.Send(GameServerPeer::ZeroRecord(2051), 0);
        ASSERT_TRUE(GameServerPeer::WaitUntil([&] { return peer.Kit().Snapshot(0).messages.size() > 0; }));
        // Arrival on the client side cannot be seen before the kit is run, so a fixed pause gives
        // the packet time to cross the loopback.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        m_login.UpdateConnection(0.1f);
        EXPECT_EQ(m_game.GetLoginState(), c.to) << c.from << c.relogin;
        EXPECT_EQ(m_game.IsConnected(), c.stillConnected) << c.from;
        if (c.pumped) {
            // Run in the state reached: the waiting packet comes through.
            EXPECT_TRUE(GameServerPeer::WaitUntil([&] {
                // The count is read before the next update, so the first pass judges the update
                // already made above. Later passes give a slow packet more chances without adding
                // any time.
                const bool queued = GCPacketParser::GetInstance().GetQueuedCount() > 0;
                m_login.UpdateConnection(0.0f);
                return queued;
            })) << c.from
                << c.relogin;
        } else {
            EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), 0) << "the kit is not run";
        }
        EXPECT_EQ(m_login.IsAuthWaitArmed(), c.to == GameNetClient::AuthLoginReq);
        if (c.from == GameNetClient::Connecting && !c.relogin) {
            EXPECT_TRUE(peer.WaitForPacket(3500)) << "the platform login";
        }
        if (!c.stillConnected) {
            EXPECT_TRUE(peer.Kit().WaitForClose(0));
        }
        m_manager.SetServerReloginMode(false);
    }
}

// One tick counts for at most 1.0 s, so 19 ticks of 5.0 s give 19.0 s and not 95.0 s. Two half
// seconds then lead to 19.5 and 20.0, and reaching the limit is enough to end the attempt.
TEST_F(LoginMachineTest, AConnectIsAbandonedOnTheFrameThatReachesTwentySeconds) {
    GameServerPeer::Config config;
    // A silent peer never completes the connect, so the attempt stays open until the timer ends
    // it.
    config.silent = true;
    GameServerPeer peer(config);
    ASSERT_TRUE(m_game.Create(2, 10000));
    ASSERT_TRUE(m_game.Connect("127.0.0.1", peer.Port()));
    m_game.SetLoginState(GameNetClient::Connecting);
    for (int i = 0; i < 19; ++i) {
        m_login.Tick(5.0f); // counts as 1.0
    }
    EXPECT_FLOAT_EQ(m_login.GetConnectTimer(), 19.0f);
    EXPECT_TRUE(m_game.IsConnecting());
    m_login.Tick(0.5f);
    EXPECT_TRUE(m_game.IsConnecting()) << "19.5 s";
    m_login.Tick(0.5f);
    EXPECT_FALSE(m_game.IsConnecting()) << "20.0 s ends the attempt";
    EXPECT_FLOAT_EQ(m_login.GetConnectTimer(), 0.0f);
    // This tick finds Connecting with no attempt left and takes the unconnected way to TryConnect.
    m_login.Tick(0.1f);
    EXPECT_EQ(m_game.GetLoginState(), GameNetClient::TryConnect);
}

// The wait counts only once armed, which the step from Connecting to AuthLoginReq does in the
// normal flow. After that 1.0, 2.0 and 3.0 s still wait and 3.01 s sends. This limit has to be
// passed, unlike the connect limit, which ends the attempt when it is reached.
TEST_F(LoginMachineTest, TheAuthLoginGoesOnTheFirstFramePastThreeSeconds) {
    GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(m_game));
    m_manager.SetLoginId("account-9");
    m_game.SetLoginState(GameNetClient::AuthLoginReq);
    EXPECT_EQ(m_login.Tick(0.5f), 0) << "not armed: nothing";
    EXPECT_EQ(m_game.GetLoginState(), GameNetClient::AuthLoginReq);
    m_login.ArmAuthWait();
    EXPECT_EQ(m_login.Tick(2.0f), 1) << "capped at 1.0";
    EXPECT_EQ(m_login.Tick(1.0f), 1);
    EXPECT_EQ(m_login.Tick(1.0f), 1);
    EXPECT_EQ(m_game.GetLoginState(), GameNetClient::AuthLoginReq) << "3.0 s exactly still waits";
    EXPECT_EQ(m_login.Tick(0.01f), 1);
    EXPECT_EQ(m_game.GetLoginState(), GameNetClient::WaitAuthLoginAck);
    EXPECT_FALSE(m_login.IsAuthWaitArmed());
    GameServerPeer::Packet auth;
    ASSERT_TRUE(peer.WaitForPacket(20, &auth));
    ASSERT_GE(auth.bytes.size(), 158u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(auth.bytes.data() + 14)), "account-9");
    EXPECT_EQ(auth.bytes[157], 1) << "no platform user id";
}

// At None, Tick gives 2 when nothing is pending and 1 when a request waits. TryConnect and
// EnterGameServerReq give 0 even with a request pending, so a login under way outranks the pending
// mark in the result.
TEST_F(LoginMachineTest, TickAnswersByStateAndPendingRequest) {
    struct Case {
        uint32_t state;
        bool pending;
        int result;
    };
    const Case cases[] = {{GameNetClient::None, false, 2},
                          {GameNetClient::None, true, 1},
                          {GameNetClient::DetectDisconnect, false, 2},
                          {GameNetClient::TryConnect, true, 0},
                          {GameNetClient::EnterGameServerReq, true, 0}};
    for (const Case& c : cases) {
        m_game.SetLoginState(c.state);
        m_clients.SetPendingRequest(c.pending, 50);
        // Unconnected DetectDisconnect moves on to TryConnect in the same frame.
        const int result = m_login.Tick(0.0f);
        if (c.state != GameNetClient::DetectDisconnect) {
            EXPECT_EQ(result, c.result) << c.state << c.pending;
        }
    }
}

// The flag in byte 50 comes from the login state at the call: AuthLoginReq and WaitAuthLoginAck
// give 1 and move on to EnterGameServerReq, while None and EnterGameServerReq give 0 and stay. So
// a second enter sent from EnterGameServerReq is no longer marked as a reconnect.
TEST_F(LoginMachineTest, TheEnterRequestIsAReconnectOnlyAfterTheAuthLogin) {
    GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(m_game));
    struct Case {
        uint32_t state;
        uint8_t flag;
        uint32_t after;
    };
    const Case cases[] = {{GameNetClient::AuthLoginReq, 1, GameNetClient::EnterGameServerReq},
                          {GameNetClient::WaitAuthLoginAck, 1, GameNetClient::EnterGameServerReq},
                          {GameNetClient::None, 0, GameNetClient::None},
                          {GameNetClient::EnterGameServerReq, 0, GameNetClient::EnterGameServerReq}};
    GPPacket21 answer;
    size_t n = 0;
    for (const Case& c : cases) {
        m_game.SetLoginState(c.state);
        EXPECT_TRUE(RequestEnterGameServer(&answer));
        EXPECT_EQ(m_game.GetLoginState(), c.after);
        GameServerPeer::Packet enter;
        // The rows send on one connection, so n picks the packet with id 50 that belongs to this
        // row.
        ASSERT_TRUE(peer.WaitForPacket(50, &enter, n++));
        ASSERT_EQ(enter.bytes.size(), 1163u);
        EXPECT_EQ(enter.bytes[50], c.flag) << c.state;
        EXPECT_EQ(enter.bytes[51], 2);
    }
    EXPECT_FALSE(RequestEnterGameServer(nullptr));
}

TEST_F(LoginMachineTest, AServerWithAnotherKeyIsRefusedWhenAKeyIsConfigured) {
    std::vector<uint8_t> otherKey = TestSupport::KitServerPeer::PublicKeySha256();
    // Flipping all bits of one byte gives a key that is certain to differ from the server's.
    otherKey[0] ^= 0xFF;
    struct Case {
        const char* name;
        std::vector<uint8_t> key;
        bool connects;
    };
    const Case cases[] = {{"none configured", {}, true},
                          {"the server's key", TestSupport::KitServerPeer::PublicKeySha256(), true},
                          {"another server's key", otherKey, false}};
    for (const Case& c : cases) {
        GameNetClient::ResetInstance();
        // An empty key means that none is configured. The key has to be in place before Connect,
        // which fails on a mismatch.
        ServerSettings::GetInstance().SetExpectedServerKey(c.key);
        GameServerPeer peer;
        EXPECT_EQ(peer.Connect(m_game), c.connects) << c.name;
    }
}

// Key pairs are chosen relative to the one kept when a connection's turn starts. For the game
// client first is 0, so the rows use pairs 0, 1, 0, 1 and the last one makes 1 the kept pair. The
// chat client then starts from 1 and uses 1, 0, 1, 0, which leaves pair 0 in the file.
TEST_F(LoginMachineTest, WithNoKeyConfiguredBothConnectionsPinTheFirstKeyOfTheirServer) {
    TestSupport::TempDir dir;
    // Two separate folders let the test tell where the list is written: it belongs in the
    // documents folder and must not appear in this one.
    TestSupport::TempDir caches;
    std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", caches.Path().c_str());
    Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.Path());
    // The kit logs from its networker thread.
    std::mutex errorsLock;
    std::vector<std::string> errors;
    Platform::SetLogLevel(Platform::LogLevel::Error);
    Platform::SetLogSink([&](Platform::LogLevel, const char*, const char* message) {
        std::lock_guard<std::mutex> lock(errorsLock);
        errors.push_back(message);
    });
    ChatNetClient& chat = ChatNetClient::GetInstance();
    struct Connection {
        const char* name;
        NetClientWrapper& wrapper;
        int kind;
    } connections[] = {{"game", m_game, 2}, {"chat", chat, 3}};
    // In turn on one port, for both connections: the kept key connects (the game's first key is kept), a
    // changed key is refused, the kept key connects again, and a configured key is taken over the kept one
    // and kept in its place; so the chat connection, on the same server, starts from the game's last key.
    struct Case {
        bool otherKey;
        bool configured;
        bool connects;
    } cases[] = {{false, false, true}, {true, false, false}, {false, false, true}, {true, true, true}};
    // Port 0 lets the first peer pick a free port. Later peers take that same port, since the list
    // names a server by address and port.
    uint16_t port = 0;
    int keptKey = 0;
    for (const Connection& connection : connections) {
        SCOPED_TRACE(connection.name);
        const int first = keptKey;
        for (const Case& base : cases) {
            const struct {
                int keyPair;
                bool configured;
                bool connects;
            } c = {base.otherKey ? 1 - first : first, base.configured, base.connects};
            GameNetClient::ResetInstance();
            ChatNetClient::ResetInstance();
            const std::vector<uint8_t> key = c.configured
                                                 ? TestSupport::KitServerPeer::PublicKeySha256(c.keyPair)
                                                 : std::vector<uint8_t>();
            ServerSettings::GetInstance().SetExpectedServerKey(key);
            ServerSettings::GetInstance().SetExpectedChatServerKey(key);
            GameServerPeer::Config config;
            config.port = port;
            config.keyPair = c.keyPair;
            GameServerPeer peer(config);
            port = peer.Port();
            {
                std::lock_guard<std::mutex> lock(errorsLock);
                // Older messages are dropped so that a match below belongs to this row's attempt.
                errors.clear();
            }
            EXPECT_EQ(c.connects, peer.Connect(connection.wrapper, connection.kind)) << c.keyPair;
            if (!c.connects) {
                const std::string named = "The server 127.0.0.1:" + std::to_string(port);
                std::lock_guard<std::mutex> lock(errorsLock);
                EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                                        [&](const std::string& e) { return e.find(named) == 0; }));
            }
            if (c.configured) {
                keptKey = c.keyPair;
            }
        }
    }
    const std::string pins = TestSupport::TempDir::Read(dir.File("server_keys.txt"));
    const std::string keptHex = TestSupport::KitServerPeer::PublicKeySha256Hex(keptKey);
    // One exact line serves game and chat together: when a configured key took over, the server's
    // entry was replaced and not added to.
    EXPECT_EQ("127.0.0.1 " + std::to_string(port) + " " + keptHex + "\n", pins);
    EXPECT_EQ(1, std::count(pins.begin(), pins.end(), '\n')) << pins;
    EXPECT_FALSE(Engine::IsFileExist(caches.File("server_keys.txt"))) << "the kept keys never land in Caches";
}

// ServerKeyFilePath does more than return a path: the first call moves the list from the data
// folder to the documents folder. Once the documents folder has its list, another one in the data
// folder is deleted and none of it is merged.
TEST_F(LoginMachineTest, KeptServerKeysMoveOutOfTheCachesFolderOnceAndAPlantedCopyIsDropped) {
    TestSupport::TempDir documents;
    TestSupport::TempDir caches;
    std::snprintf(Engine::GetDataDirectoryBuffer(), 1024, "%s", caches.Path().c_str());
    Platform::AppFolders::GetInstance().SetDocumentsFolder(documents.Path());
    const std::string kept = "game.example 7000 " + std::string(64, 'a') + "\n";
    std::ofstream(caches.File("server_keys.txt")) << kept;

    EXPECT_EQ(documents.File("server_keys.txt"), NetClientWrapper::ServerKeyFilePath());
    EXPECT_EQ(kept, TestSupport::TempDir::Read(documents.File("server_keys.txt")));
    EXPECT_FALSE(Engine::IsFileExist(caches.File("server_keys.txt")));

    // A list that turns up in the Caches folder later (content, another program) is not taken.
    std::ofstream(caches.File("server_keys.txt")) << "game.example 7000 " << std::string(64, 'b');
    EXPECT_EQ(documents.File("server_keys.txt"), NetClientWrapper::ServerKeyFilePath());
    EXPECT_EQ(kept, TestSupport::TempDir::Read(documents.File("server_keys.txt")));
    EXPECT_FALSE(Engine::IsFileExist(caches.File("server_keys.txt")));
}

TEST_F(LoginMachineTest, AClosedPortOrARefusingServerNeverConnects) {
    GameServerPeer::Config config;
    config.refuseConnects = true;
    GameServerPeer refusing(config);
    EXPECT_FALSE(refusing.Connect(m_game));
    uint16_t closedPort = 0;
    {
        // A peer is opened and closed at once to learn a port number on which nothing listens any
        // more.
        GameServerPeer gone;
        closedPort = gone.Port();
    }
    GameNetClient::ResetInstance();
    ASSERT_TRUE(m_game.Create(2, 10000));
    // The failure may show at once as false or later while the connection is pumped; both ways
    // must end unconnected.
    if (m_game.Connect("127.0.0.1", closedPort)) {
        EXPECT_TRUE(GameServerPeer::PumpUntil(m_game, [&] { return !m_game.IsConnecting(); }));
    }
    EXPECT_FALSE(m_game.IsConnected());
}

} // namespace
