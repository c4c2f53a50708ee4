// The game-server login of a started game against a kit server on 127.0.0.1: the blocking wait for the
// connection, the account logins by platform, the failed-login retry with the auth login, and the
// auth-login task. Requests are read back as the server received them, byte for byte.
#include "Game/data/records/GPChatServerList.h"
#include "Game/session/Game_Login_Manager.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/Clock.h"
#include "tests/Game/manager/ShellGameFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using ShellTests::Bytes;

// StartLoginGame stores this as the app version, and both login packets are expected to carry it
// as the 32-bit value at offset 6.
constexpr uint32_t kLoginTestVersion = 321;

// A port on 127.0.0.1 nobody listens on: bound, then closed.
uint16_t ClosedLoginPort() {
    const int socketFd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind picks a free one and getsockname has to
    // read back which. Without a listen call, a connection to it is refused at once instead of
    // timing out.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socketFd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socketFd);
    // The socket calls keep the port in network byte order, while the settings file and the
    // connect calls here take it in host order.
    return ntohs(address.sin_port);
}

// Each test starts the game first, then chooses its server: the kit peer, a closed port, or
// whatever address PointSettingsAt writes. Tests that pass the address directly need no settings
// file.
class GameServerLoginTest : public ShellTests::ShellGame {
protected:
    void StartLoginGame() {
        StartGame();
        GCClientManager::GetInstance().SetAppVersion(kLoginTestVersion);
    }

    // The server settings' game server, through the development builds' override file.
    void PointSettingsAt(const std::string& host, uint16_t port) {
        m_dir.Write("ip_debug.txt", host + " " + std::to_string(port));
        ServerSettings::GetInstance().Load();
    }
    void PointSettingsAt(uint16_t port) { PointSettingsAt("127.0.0.1", port); }

    // The account-login texts at 78, 334, 590, 846 and 974.
    static std::vector<std::string> AccountTexts(const Bytes& packet) {
        // The fields touch: 78 + 256 = 334, 334 + 256 = 590, 590 + 256 = 846, 846 + 128 = 974, and
        // 974 + 16 = 990, which is the packet size the login test expects.
        const std::pair<size_t, size_t> fields[] = {{78, 256}, {334, 256}, {590, 256}, {846, 128}, {974, 16}};
        std::vector<std::string> texts;
        for (const auto& [offset, size] : fields) {
            // Starts as false for each field, so only TextAt can make the check below pass.
            bool padded = false;
            texts.push_back(TextAt(packet, offset, size, &padded));
            EXPECT_TRUE(padded) << offset;
        }
        return texts;
    }
};

TEST_F(GameServerLoginTest, ConnectAndWaitBringsTheConnectionUpWithSequenceOne) {
    StartLoginGame();
    StartPeer();
    // Switched off beforehand, so finding it on after the call shows that ConnectAndWait enabled
    // it.
    GCClientManager::GetInstance().SetNetworkEnabled(false);
    EXPECT_TRUE(Manager().ConnectAndWait(true, "127.0.0.1", m_peer->Port()));
    EXPECT_TRUE(GameNetClient::GetInstance().IsConnected());
    EXPECT_TRUE(GCClientManager::GetInstance().IsNetworkEnabled());
    EXPECT_STREQ(GPChatServerList::GetInstance().GetGameServerAddress(), "127.0.0.1");
    EXPECT_EQ(GPChatServerList::GetInstance().GetGameServerPort(), m_peer->Port());
    // Up already: nothing new starts.
    EXPECT_TRUE(Manager().ConnectAndWait(true, "127.0.0.1", m_peer->Port()));
    // Still one client after the second call: the live connection was kept and no other was
    // opened.
    EXPECT_EQ(m_peer->ClientCount(), 1u);
    GameNetClient::GetInstance().SendRequest3010();
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The sequence is a little-endian 16-bit number in bytes 4 and 5, so bytes 01 00 give 1. The
    // shift binds tighter than the OR.
    EXPECT_EQ(sent[0][4] | sent[0][5] << 8, 1) << "the first packet after the connect carries sequence 1";
}

TEST_F(GameServerLoginTest, AClosedPortEndsTheWaitWithoutTheDrop) {
    StartLoginGame();
    // A pending request serves as a probe: the drop at the end of the wait clears it, so its state
    // afterwards tells which way the wait ended.
    GCClientManager::GetInstance().SetPendingRequest(true, 3500);
    // The result is true although the connection failed, so a caller has to ask GameNetClient
    // whether it is connected.
    EXPECT_TRUE(Manager().ConnectAndWait(true, "127.0.0.1", ClosedLoginPort()));
    EXPECT_FALSE(GameNetClient::GetInstance().IsConnected());
    EXPECT_FALSE(GameNetClient::GetInstance().IsConnecting());
    // Only the drop after the last step clears the pending request: the refusal ended the wait before.
    EXPECT_TRUE(GCClientManager::GetInstance().IsRequestPending());
}

TEST_F(GameServerLoginTest, ASilentServerIsDroppedAfterTheLastOfTheWaitSteps) {
    StartLoginGame();
    // With false the peer leaves the client's connection unanswered, so neither success nor
    // refusal can end the wait early.
    StartPeer(false);
    GCClientManager::GetInstance().SetPendingRequest(true, 3500);
    // Frozen: each 50 ms step moves the test clock, so the whole wait shows in it.
    Engine::Clock::SetTestTime(100.0);
    EXPECT_TRUE(Manager().ConnectAndWait(true, "127.0.0.1", m_peer->Port()));
    // The wait takes 101 steps of 0.05 s, which is 5.05 s on the test clock. The tolerance absorbs
    // the rounding of repeated additions.
    EXPECT_NEAR(Engine::Clock().GetSeconds() - 100.0, 101 * 0.05, 1e-6);
    EXPECT_FALSE(GameNetClient::GetInstance().IsConnecting());
    EXPECT_FALSE(GameNetClient::GetInstance().IsConnected());
    // Unlike after a refused connection, the pending request is gone, because the wait ran to its
    // end and dropped the connection.
    EXPECT_FALSE(GCClientManager::GetInstance().IsRequestPending());
    // Without connect, nothing in progress: no step at all.
    EXPECT_TRUE(Manager().ConnectAndWait(false, "127.0.0.1", m_peer->Port()));
    EXPECT_NEAR(Engine::Clock().GetSeconds() - 100.0, 101 * 0.05, 1e-6);
}

TEST_F(GameServerLoginTest, TheAccountLoginGoesByPlatform) {
    StartLoginGame();
    StartPeer();
    PointSettingsAt(m_peer->Port());
    // Longer than the 64-byte name field, to show the cut: 63 characters are kept and the last
    // byte stays free for the terminator.
    const std::string longName(70, 'n');
    Send("OndriUserData", "UserID", longName.c_str());
    Send("OndriUserData", "AccessToken", "token");
    SendValues("SendCorraInfoToNative", {"p1", "p2", "p3", "p4", "p5"});

    // ids lists the expected request ids and texts the five fields AccountTexts reads. Both are
    // empty where nothing may be sent.
    struct Case {
        int platform;
        bool result;
        std::vector<uint16_t> ids;
        std::vector<std::string> texts;
    };
    // "p1" appears in no row: the first text is the access token, and the other four come from the
    // second to fifth values.
    const Case cases[] = {
        {0, true, {3500}, {"token", "p2", "p3", "p4", "p5"}},
        {1, true, {3503}, {"token", "p2", "p3", "p4", "p5"}},
        // A guest's token goes as the second value too.
        {2, true, {3500}, {"token", "token", "p3", "p4", "p5"}},
        {3, true, {}, {}},
    };
    for (const Case& c : cases) {
        // Sent again for each case, so that each login starts from the same five values whatever
        // the login before did with them.
        SendValues("SendCorraInfoToNative", {"p1", "p2", "p3", "p4", "p5"});
        Send("SetQuenmarMessangerPlatform", "",
             c.platform == 0   ? "pelta"
             : c.platform == 1 ? "moorlo"
                               : "guest");
        // No platform name in this test gives 3, so this case first selects "guest" like case 2
        // and then replaces it by the direct call. The requests are counted after both calls, so
        // neither may send one.
        if (c.platform == 3) {
            Manager().StartServerLoginWithAccount(longName.c_str(), "token", 3, "p2", "p3", "p4", "p5");
        }
        EXPECT_EQ(Manager().StartServerLogin(), c.result) << c.platform;
        EXPECT_TRUE(GameNetClient::GetInstance().IsConnected());
        const std::vector<Bytes> sent = TakeRequests();
        // An assertion, because the loop reads ids[0]. With equal sizes, an empty list means the
        // loop body does not run for platform 3.
        ASSERT_EQ(sent.size(), c.ids.size()) << c.platform;
        for (const Bytes& packet : sent) {
            ASSERT_EQ(packet.size(), 990u);
            EXPECT_EQ(Id(packet), c.ids[0]);
            EXPECT_EQ(U32At(packet, 6), kLoginTestVersion);
            EXPECT_EQ(U32At(packet, 10), 2u);
            bool padded = false;
            EXPECT_EQ(TextAt(packet, 14, 64, &padded), std::string(63, 'n')) << "the name keeps 63 bytes";
            EXPECT_TRUE(padded);
            EXPECT_EQ(AccountTexts(packet), c.texts) << c.platform;
        }
    }

    // A guest without the fourth or fifth value sends nothing.
    Send("SetQuenmarMessangerPlatform", "", "guest");
    // Only the fourth value is empty, and that is enough to refuse the login although the fifth is
    // given.
    SendValues("SendCorraInfoToNative", {"p1", "p2", "p3", "", "p5"});
    EXPECT_FALSE(Manager().StartServerLogin());
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{});
}

TEST_F(GameServerLoginTest, AFailedConnectionReportsTheFailedLogin) {
    StartLoginGame();
    PointSettingsAt(ClosedLoginPort());
    Send("SetQuenmarMessangerPlatform", "", "pelta");
    // The platform is valid and only the connection fails, so the false result comes from the
    // closed port.
    EXPECT_FALSE(Manager().StartServerLogin());
    EXPECT_FALSE(Manager().IsPlatformLoginSucceeded());
    // A failed login still counts as answered. Code that waits for the answer has to check the
    // success flag separately.
    EXPECT_TRUE(Manager().IsPlatformLoginAnswered());
}

TEST_F(GameServerLoginTest, FailedLoginsByAnswerAndRetry) {
    StartLoginGame();
    PointSettingsAt(ClosedLoginPort());
    Game::UIHandler* handler = Manager().GetUIHandler().Get();
    ASSERT_NE(handler, nullptr);
    // The first two fields are the input: whether the platform had answered, and the argument of
    // OnServerLoginFailed. The others are the state expected after the call, with verified and
    // boxes counting bridge calls and message boxes.
    struct Case {
        bool answered;
        bool retry;
        bool answeredAfter;
        bool relogin;
        size_t verified;
        bool busyAfter;
        size_t boxes;
    };
    // Before the platform's answer a retry asks it to verify the token again; after the answer it
    // goes to the server itself. The login button is freed only in the two answered rows.
    const Case cases[] = {
        {false, false, true, false, 0, true, 0},
        {false, true, false, true, 1, true, 0},
        {true, false, true, false, 0, false, 0},
        // The retry reads the address file and tries the server settings' address, which fails here.
        {true, true, true, true, 0, false, 1},
    };
    for (const Case& c : cases) {
        // The rows share one game. Row 1 leaves the login answered and row 2 leaves relogin mode
        // on, so each row goes back to the platform login before it sets its own state.
        Send("GoBackToOndriLogin");
        if (c.answered) {
            Send("OndriNeedsLogin");
        }
        // Fetched again after the messages, so that the flag is set and read on the handler the
        // manager holds now.
        handler = Manager().GetUIHandler().Get();
        handler->loginBusy = 1;
        // Cleared after the set-up messages, so the counts below cover only what
        // OnServerLoginFailed does.
        TestSupport::Bridge().calls.clear();
        TestSupport::Bridge().messageBoxes.clear();
        // True in all four rows, even the one whose retry cannot connect: the result does not tell
        // whether the login recovered.
        EXPECT_TRUE(Manager().OnServerLoginFailed(c.retry));
        EXPECT_EQ(Manager().IsPlatformLoginAnswered(), c.answeredAfter) << c.answered << c.retry;
        EXPECT_EQ(Manager().IsServerReloginMode(), c.relogin) << c.answered << c.retry;
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeVerifiedToken").size(), c.verified);
        EXPECT_EQ(handler->loginBusy != 0, c.busyAfter) << c.answered << c.retry;
        EXPECT_EQ(TestSupport::Bridge().messageBoxes.size(), c.boxes) << c.answered << c.retry;
    }
}

TEST_F(GameServerLoginTest, ARetryThatCannotConnectShowsTheBoxOnlyWhenAsked) {
    StartLoginGame();
    Manager().GetUIHandler()->loginBusy = 1;
    // The first argument asks for the failure box. The connection fails the same way in both
    // calls, so that argument alone makes the difference.
    EXPECT_FALSE(Manager().RetryServerLogin(false, "127.0.0.1", ClosedLoginPort(), "user", false));
    EXPECT_TRUE(TestSupport::Bridge().messageBoxes.empty());
    EXPECT_FALSE(Manager().IsPlatformSessionReady());

    EXPECT_FALSE(Manager().RetryServerLogin(true, "127.0.0.1", ClosedLoginPort(), "user", false));
    using Box = TestSupport::NativeBridgeRecorder::MessageBox;
    // The whole list is compared, so this also shows that there is exactly one box and that the
    // quiet call before added none.
    EXPECT_EQ(TestSupport::Bridge().messageBoxes,
              (std::vector<Box>{{"msgbox_fail_login_server_title", "msgbox_fail_login_server_msg",
                                 "msgbox_ok_btn", "", "msgbox_cancel_btn", "RetryLoginCancel", false}}));
    EXPECT_EQ(Manager().GetUIHandler()->loginBusy, 0);
    EXPECT_FALSE(Manager().IsPlatformSessionReady());
}

TEST_F(GameServerLoginTest, ARetryKeepsTheUserIdByLengthAndSendsTheAuthLogin) {
    StartLoginGame();
    StartPeer();
    // All eight bytes differ, so swapped halves or a wrong byte order would show in the packet.
    GCClientManager::GetInstance().SetAccountSerial(0x1122334455667788ull);
    Send("ChannelID", "", "77");
    Send("SetQuenmarMessangerPlatform", "", "moorlo");
    // 40 characters: 10 digits, 26 small letters and 4 capitals. The stored id keeps 36, which
    // cuts exactly "ABCD".
    const std::string userId40 = "0123456789abcdefghijklmnopqrstuvwxyzABCD";
    EXPECT_TRUE(Manager().RetryServerLogin(true, "127.0.0.1", m_peer->Port(), userId40.c_str(), false));
    EXPECT_TRUE(Manager().IsPlatformSessionReady());
    EXPECT_EQ(Manager().GetLoginUserId(), userId40.substr(0, 36));
    // Reads the full 64 bytes with an explicit length, so the zeros take part in the comparison:
    // 36 id bytes plus 28 zeros.
    EXPECT_EQ(std::string(Manager().GetLoginId(), 64), userId40.substr(0, 36) + std::string(28, '\0'));

    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    const Bytes& packet = sent[0];
    ASSERT_EQ(packet.size(), 170u);
    EXPECT_EQ(Id(packet), 20);
    EXPECT_EQ(U32At(packet, 6), kLoginTestVersion);
    EXPECT_EQ(U32At(packet, 10), 1u) << "messenger B's platform code";
    bool padded = false;
    EXPECT_EQ(TextAt(packet, 14, 64, &padded), userId40) << "the retry sends the id it was given";
    EXPECT_TRUE(padded);
    EXPECT_EQ(U32At(packet, 78), 2u);
    EXPECT_EQ(TextAt(packet, 82, 74, &padded), "");
    EXPECT_TRUE(padded);
    // The flag is 1 here because no "UserID" message was sent. The relogin test below sends one
    // and expects 0.
    EXPECT_EQ(packet[157], 1) << "no platform user id";
    // The serial goes as two 32-bit halves, the low one first: 0x1122334455667788 gives 0x55667788
    // at 158 and 0x11223344 at 162.
    EXPECT_EQ(U32At(packet, 158), 0x55667788u);
    EXPECT_EQ(U32At(packet, 162), 0x11223344u);
    // The channel arrives as the text "77" and leaves as a number.
    EXPECT_EQ(U32At(packet, 166), 77u);
}

TEST_F(GameServerLoginTest, WhatARetrySendsByIdAndGuestState) {
    StartLoginGame();
    StartPeer();
    struct Case {
        const char* userId;
        bool guestRequest;
        bool guestSignIn;
        bool resourcesDone;
        std::vector<uint16_t> ids;
    };
    // A guest request sends 11 with or without an id. Otherwise an empty id or an active guest
    // sign-in holds the login back, and 20 goes out only when neither applies.
    const Case cases[] = {
        {"", false, false, false, {}},
        {"", true, false, false, {11}},
        {"u", true, false, false, {11}},
        {"u", false, false, false, {20}},
        {"u", false, true, false, {}},
        // The patch's end sends the auth login the case before held back, then the retry sends its own.
        {"u", false, true, true, {20, 20}},
    };
    // The rows run on one game and in order. The last one needs the login that the row before it
    // left waiting.
    for (const Case& c : cases) {
        Manager().SetGuestSignInActive(c.guestSignIn);
        // With the patch disabled, starting it ends it at once, and that end releases a waiting
        // auth login.
        if (c.resourcesDone) {
            Manager().SetResourcePatchEnabled(false);
            Manager().StartResourcePatch();
        }
        // True even for the rows that send nothing: a login held back is not a failure.
        EXPECT_TRUE(Manager().RetryServerLogin(true, "127.0.0.1", m_peer->Port(), c.userId, c.guestRequest));
        EXPECT_EQ(TakeRequestIds(), c.ids) << c.userId << c.guestRequest << c.guestSignIn;
    }
    // A null id is refused, while the empty id in the first rows is accepted and only waits.
    EXPECT_FALSE(Manager().RetryServerLogin(true, "127.0.0.1", m_peer->Port(), nullptr, false));
}

// The server accepts a platform login while a guest's patch still runs, or before the platform's user id
// came: the auth login goes out once both are there, once.
TEST_F(GameServerLoginTest, AHeldBackRetrySendsItsAuthLoginOnceThePatchEndsAndTheIdCame) {
    StartLoginGame();
    StartPeer();
    Manager().SetGuestSignInActive(true);
    // Two things are missing here, the id and the patch's end. The steps below supply them one at
    // a time.
    EXPECT_TRUE(Manager().RetryServerLogin(true, "127.0.0.1", m_peer->Port(), "", false));
    Send("OndriUserData", "UserID", "guest-7");
    EXPECT_TRUE(TakeRequestIds().empty()) << "the patch still runs";
    Manager().SetResourcePatchEnabled(false);
    Manager().StartResourcePatch();
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 20);
    EXPECT_EQ(TextAt(sent[0], 14, 64), "guest-7");
    // Both triggers are repeated, to show that sending the login used up the waiting state.
    Manager().StartResourcePatch();
    Send("OndriUserData", "UserID", "guest-7");
    EXPECT_TRUE(TakeRequestIds().empty()) << "once";

    // After the patch, an answer that comes before the id waits for the id.
    EXPECT_TRUE(Manager().RetryServerLogin(true, "127.0.0.1", m_peer->Port(), "", false));
    EXPECT_TRUE(TakeRequestIds().empty());
    // The patch has ended by now, so the id alone releases the login.
    Send("OndriUserData", "UserID", "guest-8");
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{20});
}

TEST_F(GameServerLoginTest, ReloginModeRetriesWithTheAddressFileAndTheAuthLogin) {
    StartLoginGame();
    StartPeer();
    PointSettingsAt(m_peer->Port());
    // The file names a host other than the peer. The login still reaches the peer, so the
    // connection uses the server settings' address.
    m_dir.Write("ip.txt", "elsewhere 1 user pass name");
    // The bytes C3 A9 are one character in UTF-8. The packet carries it as the single byte E9, its
    // Latin-1 code.
    Send("OndriUserData", "UserID", "u-\xC3\xA9");
    Send("OndriNeedsLogin");
    Manager().SetServerReloginMode(true);
    EXPECT_TRUE(Manager().StartServerLogin());
    EXPECT_TRUE(GameNetClient::GetInstance().IsConnected());
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Id(sent[0]), 20);
    EXPECT_EQ(TextAt(sent[0], 14, 64), "u-\xE9") << "the platform id, one byte per character";
    EXPECT_EQ(sent[0][157], 0);
}

TEST_F(GameServerLoginTest, PlatformCodesByTestHostAndPlatform) {
    StartLoginGame();
    Manager().SetLoginTestHosts("pelta-test", "moorlo-test");
    struct Case {
        const char* host;
        const char* platform;
        int code;
    };
    // A test host's code replaces the platform's: "moorlo-test" gives 999 for both "pelta" and
    // "guest". The last row shows that the comparison is case-sensitive, since "Pelta-test" counts
    // as a live host.
    const Case cases[] = {
        {"live", "pelta", 2},         {"live", "moorlo", 1},         {"live", "guest", 2},
        {"pelta-test", "pelta", 998}, {"moorlo-test", "pelta", 999}, {"moorlo-test", "guest", 999},
        {"Pelta-test", "pelta", 2},
    };
    for (const Case& c : cases) {
        // Nothing connects in this test, so the port is arbitrary and only the host matters.
        PointSettingsAt(c.host, 1);
        Send("SetQuenmarMessangerPlatform", "", c.platform);
        EXPECT_EQ(Manager().GetLoginPlatformCode(), c.code) << c.host << " " << c.platform;
    }
    Manager().StartServerLoginWithAccount("", "", 3, "", "", "", "");
    PointSettingsAt("live", 1);
    EXPECT_EQ(Manager().GetLoginPlatformCode(), 0) << "no platform";
    // Without configured test hosts no host is one.
    Manager().SetLoginTestHosts("", "");
    // This host gave 998 above. With the test hosts emptied it counts as live, and the platform's
    // own code 1 is used.
    PointSettingsAt("pelta-test", 1);
    Send("SetQuenmarMessangerPlatform", "", "moorlo");
    EXPECT_EQ(Manager().GetLoginPlatformCode(), 1);
}

TEST_F(GameServerLoginTest, TheAuthLoginTaskRunsOneSecondAfterItIsAsked) {
    StartLoginGame();
    ConnectToPeer();
    // The empty id holds back the login this retry would send, so the only request 20 below comes
    // from the task.
    ASSERT_TRUE(Manager().RetryServerLogin(false, "127.0.0.1", m_peer->Port(), "", false));
    Engine::Clock::SetTestTime(500.0);
    Manager().OnSendAuthLogin();
    // Seven frames make 0.875 s, just short of the second. The eighth makes exactly 1.0, because
    // 0.125 has no rounding error in binary.
    for (int i = 0; i < 7; ++i) {
        GameFrame(0.125);
    }
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{});
    GameFrame(0.125);
    EXPECT_EQ(TakeRequestIds(), std::vector<uint16_t>{20});
}

TEST_F(GameServerLoginTest, AnAuthRetryIsArmedAndFreesTheTitlesLoginButton) {
    StartLoginGame();
    // Set to busy first, so that the 0 read at the end shows the retry released the button.
    Manager().GetUIHandler()->loginBusy = 1;
    Manager().ScheduleAuthLoginRetry();
    EXPECT_TRUE(Game_Login_Manager::GetInstance().IsAuthWaitArmed());
    EXPECT_EQ(Manager().GetUIHandler()->loginBusy, 0);
}

} // namespace
