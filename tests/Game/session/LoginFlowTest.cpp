// The login and reconnect road of a started game against game and chat peers on 127.0.0.1: the platform
// login, the keep-alive, a lost link while a request waits, an overdue request, the duplicate-login block
// and the chat enter.
#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GCLocalUser.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "engine/core/Clock.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/StartedGame.h"

namespace {

using TestSupport::GameServerPeer;

// One eighth of a second has an exact binary form, so frames add up without rounding: 24 are
// exactly 3.0 s, 40 are 5.0 s and 240 are 30.0 s. The boundary checks rest on this.
constexpr double kLoginFlowStep = 0.125;
constexpr int kLoginFlowVillage = 1;

// Drives the frame loop of a started game against m_peer. Frames waits for the network without
// moving the game's timers, Timed moves them by known amounts, and both log state changes through
// Record. On the peer, connection 0 is the first login and connection 1 the reconnect.
class LoginFlowTest : public TestSupport::StartedGame {
protected:
    // The game started with "ip_debug.txt" naming the peer, then logged in on the platform.
    void StartLoggedIn() {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // StartGame runs.
        std::ofstream(m_dir.File("ip_debug.txt")) << "127.0.0.1 " << m_peer.Port();
        StartGame();
        Game::GameManager& manager = Game::GameManager::GetInstance();
        manager.SetMessengerPlatform(0);
        manager.GetPlatformUser().userId = "platform-user";
        manager.SetLoginId("account-1");
        // The connect waits on the real clock; the frames after it run on the test clock.
        ASSERT_TRUE(manager.StartServerLogin());
        Engine::Clock::SetTestTime(1000.0);
        ASSERT_TRUE(m_peer.WaitForPacket(3500, &m_login));
        // The relogin mode turns on once the answer to 3500 has been handled. From then on a new
        // connection leads to the auth login 20 instead of a second platform login.
        ASSERT_TRUE(Frames([] { return Game::GameManager::GetInstance().IsServerReloginMode(); }));
        GCClientManager::GetInstance().GetUser()->SetUserIndex(7);
        TestPlays::InstallCurrentPlay(kLoginFlowVillage);
    }

    // Frames of no time until the condition holds, recording each new login state (bounded).
    bool Frames(const std::function<bool()>& condition) {
        // The order is frame, record, condition, so the state that ends the wait is itself
        // recorded.
        return GameServerPeer::WaitUntil([&] {
            GameFrame(0.0);
            Record();
            return condition();
        });
    }
    void Timed(int frames, double step = kLoginFlowStep) {
        for (int i = 0; i < frames; ++i) {
            GameFrame(step);
            Record();
        }
    }
    // Stores a state only when it differs from the last one. It looks once per frame, so a state
    // entered and left within one frame is not seen.
    void Record() {
        const uint32_t state = GameNetClient::GetInstance().GetLoginState();
        if (m_states.empty() || m_states.back() != state) {
            m_states.push_back(state);
        }
    }

    GameServerPeer m_peer;
    GameServerPeer::Packet m_login;
    std::vector<uint32_t> m_states;
};

TEST_F(LoginFlowTest, ThePlatformLoginGoesOutFastCipheredAndItsAnswerArmsTheRelogin) {
    StartLoggedIn();
    ASSERT_EQ(m_login.bytes.size(), 990u);
    EXPECT_EQ(m_login.encryptedType, 38);
    EXPECT_EQ(m_login.mode, 2) << "the fast cipher: credentials never go in clear";
    EXPECT_EQ(m_login.sequence, 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(m_login.bytes.data() + 14)), "platform-user");
    EXPECT_EQ(GameNetClient::GetInstance().GetLoginState(), GameNetClient::None);

    // Thirty seconds of frames: the keep-alive, in clear.
    Timed(239);
    EXPECT_EQ(m_peer.Count(10), 0u);
    Timed(1);
    GameServerPeer::Packet keepAlive;
    ASSERT_TRUE(m_peer.WaitForPacket(10, &keepAlive));
    EXPECT_EQ(keepAlive.encryptedType, 0);
}

TEST_F(LoginFlowTest, ALostLinkWhileARequestWaitsReconnectsReauthenticatesAndResends) {
    // The peer keeps silent on 2100, so the request is still pending when the link goes; a loss
    // with no waiting request would not start the reconnect.
    m_peer.SetStep(2100, GameServerPeer::Step::Silent);
    StartLoggedIn();
    GameNetClient& game = GameNetClient::GetInstance();
    const uint64_t ids[5] = {11, 12, 13, 14, 15};
    ASSERT_TRUE(game.SendRequest2100(99, ids));
    GameServerPeer::Packet first;
    ASSERT_TRUE(m_peer.WaitForPacket(2100, &first));
    ASSERT_TRUE(GCClientManager::GetInstance().IsRequestPending());
    // The log restarts here so that it opens with None and leaves out the states of the first
    // login.
    m_states.clear();
    Record();

    m_peer.Drop(0);
    // These frames carry no time, so the auth wait still stands at zero when the timed frames
    // begin.
    ASSERT_TRUE(Frames([&] { return game.GetLoginState() == GameNetClient::AuthLoginReq; }));
    EXPECT_EQ(m_peer.Count(20, 1), 0u);
    // The auth login waits for more than 3.0 s of frames.
    Timed(24);
    EXPECT_EQ(m_peer.Count(20, 1), 0u) << "3.0 s exactly is not past the wait";
    // The 25th frame brings the wait to 3.125 s.
    Timed(1);
    GameServerPeer::Packet auth, enter, again;
    ASSERT_TRUE(m_peer.WaitForPacket(20, &auth, 0, 1));
    ASSERT_EQ(auth.bytes.size(), 170u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(auth.bytes.data() + 14)), "account-1");
    ASSERT_TRUE(Frames([&] { return m_peer.Count(50, 1) == 1; }));
    ASSERT_TRUE(m_peer.WaitForPacket(50, &enter, 0, 1));
    EXPECT_EQ(enter.bytes.at(50), 1) << "entered as a reconnect";
    ASSERT_TRUE(Frames([&] { return m_peer.Count(2100, 1) == 1; }));
    ASSERT_TRUE(m_peer.WaitForPacket(2100, &again, 0, 1));
    EXPECT_EQ(again.bytes.at(58), 1) << "marked as sent again";
    EXPECT_NE(again.sequence, first.sequence);
    // Bytes 4 and 5 hold the sequence number and byte 58 the resend mark. With those three set
    // alike, any other difference between the two packets fails the comparison.
    std::vector<uint8_t> sameBody = first.bytes;
    sameBody[4] = again.bytes[4];
    sameBody[5] = again.bytes[5];
    sameBody[58] = 1;
    EXPECT_EQ(again.bytes, sameBody);
    ASSERT_TRUE(Frames([&] { return game.GetLoginState() == GameNetClient::None; }));
    const std::vector<uint32_t> expected = {GameNetClient::None,
                                            GameNetClient::DetectDisconnect,
                                            GameNetClient::TryConnect,
                                            GameNetClient::Connecting,
                                            GameNetClient::AuthLoginReq,
                                            GameNetClient::WaitAuthLoginAck,
                                            GameNetClient::EnterGameServerReq,
                                            GameNetClient::None};
    std::vector<uint32_t> seen;
    for (const uint32_t state : m_states) {
        // TryConnect and Connecting may fall in one frame.
        if (seen.empty() || seen.back() != state) {
            seen.push_back(state);
        }
    }
    // If TryConnect was never seen, it is put in front of Connecting, so that both timings compare
    // with one expected list.
    if (std::find(seen.begin(), seen.end(), GameNetClient::TryConnect) == seen.end()) {
        seen.insert(std::find(seen.begin(), seen.end(), GameNetClient::Connecting),
                    GameNetClient::TryConnect);
    }
    EXPECT_EQ(seen, expected);
}

TEST_F(LoginFlowTest, AnOverdueRequestReconnectsAndTheDuplicateBlockSilencesTheClient) {
    m_peer.SetStep(2050, GameServerPeer::Step::Silent);
    StartLoggedIn();
    GameNetClient& game = GameNetClient::GetInstance();
    ASSERT_TRUE(game.SendRequest2050());
    // 40 frames end exactly on the 5.0 s limit; the 41st makes 5.125 s and turns the unanswered
    // request into a reconnect.
    Timed(40);
    EXPECT_EQ(game.GetLoginState(), GameNetClient::None) << "5.0 s is not overdue";
    Timed(1);
    ASSERT_TRUE(Frames(
        [&] { return m_peer.Count(20, 1) == 0 && game.GetLoginState() == GameNetClient::AuthLoginReq; }));
    Timed(25);
    ASSERT_TRUE(m_peer.WaitForPacket(20, nullptr, 0, 1));
    // The enter's answer makes the client send 2830; it must have landed before the counting below.
    ASSERT_TRUE(Frames([&] {
        return game.GetLoginState() == GameNetClient::None && m_peer.Count(50, 1) == 1 &&
               m_peer.Count(2830, 1) == 1;
    }));

    // The server reports a duplicate connection: nothing more leaves the client.
    m_peer.Send(GameServerPeer::ZeroRecord(3000), 2, 1);
    ASSERT_TRUE(Frames([] { return GCClientManager::GetInstance().IsDuplicateLoginBlocked(); }));
    const size_t before = m_peer.Received(1).size();
    EXPECT_FALSE(game.SendRequest2050());
    EXPECT_FALSE(game.SendHeartbeat());
    // 250 frames are 31.25 s, enough for a keep-alive to fall due at 30.0 s, so an unchanged count
    // shows that the block stops that too.
    Timed(250);
    EXPECT_EQ(m_peer.Received(1).size(), before);
    EXPECT_EQ(game.GetLoginState(), GameNetClient::None);
}

TEST_F(LoginFlowTest, TheChatPeerGetsTheEnterRequestAndAnswersIt) {
    StartLoggedIn();
    GameServerPeer chatPeer;
    ChatNetClient& chat = ChatNetClient::GetInstance();
    ASSERT_TRUE(chatPeer.Connect(chat, GCNetworkEventSink::kChatClient));
    GCClientManager& clients = GCClientManager::GetInstance();
    ASSERT_TRUE(chat.SendRequest220(clients.GetAppVersion(), "account-1", 5, 3));
    GameServerPeer::Packet enter;
    ASSERT_TRUE(chatPeer.WaitForPacket(220, &enter));
    EXPECT_EQ(enter.bytes.size(), 90u);
    EXPECT_EQ(enter.encryptedType, 38);
    EXPECT_FALSE(chat.SendRequest2000(1, "hello")) << "not before the room is entered";
    // The answer comes through the chat connection and the game's packet drain.
    ASSERT_TRUE(GameServerPeer::PumpUntil(chat, [&] {
        // Pumping the chat client puts the answer into the packet queue, and this call hands it on
        // to be processed. Without it the answer would stay queued and the wait for IsEntered
        // would run out.
        Game::GameManager::GetInstance().ProcessReceivedPackets();
        return chat.IsEntered();
    }));
    // The longest accepted text is 199 characters; one more, an empty text and a null pointer are
    // all refused.
    const std::string longest(199, 'x');
    EXPECT_TRUE(chat.SendRequest2000(1, longest.c_str()));
    EXPECT_FALSE(chat.SendRequest2000(1, std::string(200, 'x').c_str()));
    EXPECT_FALSE(chat.SendRequest2000(1, ""));
    EXPECT_FALSE(chat.SendRequest2000(1, nullptr));
    GameServerPeer::Packet line;
    ASSERT_TRUE(chatPeer.WaitForPacket(2000, &line));
    // Byte 10 carries the text's length and not its first character, which would read as 120.
    EXPECT_EQ(line.bytes.at(10), 199);
}

} // namespace
