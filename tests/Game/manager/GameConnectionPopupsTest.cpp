// The popups around the game-server connection in a started game: the connecting popup, the server
// request (manual, and the automatic one of a lost link in and outside the title), the storage popup with
// a real patcher, and the small queries.
#include "Game/data/records/GPChatServerList.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/Clock.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/ui/UIButton.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/Game/manager/ShellGameFixture.h"

namespace {

// Drives the connection popups through the manager of a started game and reads the result back
// from three places: the open layouts, the login state of the game-server client and the manager's
// own request counter. A local peer stands in for the server where a real link is needed, so the
// address, the enabled network and the login state have to be set before a connect is tried. The
// automatic server request takes one path on the title and another in any other play, so those
// tests first settle which play is current. Client and manager are singletons, and each test
// arranges the state it relies on itself.
class GameConnectionPopupsTest : public ShellTests::ShellGame {
protected:
    // The server request and the storage popup open the same layout file, so both groups of tests
    // look it up here and tell the two apart by the button inside.
    Engine::PointerTo<Game::UINode> ServerRequestLayout() { return OpenRoot("ui_popup_server_request.vyu"); }
};

TEST_F(GameConnectionPopupsTest, TheConnectingPopupIsReplacedNeverDoubled) {
    StartGame();
    Manager().ShowConnectingPopup();
    Manager().ShowConnectingPopup();
    EXPECT_EQ(CountOpen("ui/connecting.vyu"), 1);
    Engine::PointerTo<Game::UINode> popup = OpenRoot("ui/connecting.vyu");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->HasFlag(Game::Action::kFlagNoBack));
    Manager().CloseConnectingPopup();
    // The second close finds nothing open and has to leave the state as it is.
    Manager().CloseConnectingPopup();
    EXPECT_EQ(CountOpen("ui/connecting.vyu"), 0);
    EXPECT_FALSE(Manager().IsConnectingPopupOpen());
}

TEST_F(GameConnectionPopupsTest, ConnectGameServerActsOnlyWhileTryingToConnect) {
    StartGame();
    StartPeer();
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    GPChatServerList::GetInstance().SetGameServerAddress("127.0.0.1", m_peer->Port());
    GameNetClient& client = GameNetClient::GetInstance();
    // In these states the call still returns true although it starts nothing, so the return value
    // does not tell whether a connect began; only the client's state and the popup do.
    for (const uint32_t state : {GameNetClient::None, GameNetClient::DetectDisconnect,
                                 GameNetClient::Connecting, GameNetClient::AuthLoginReq}) {
        client.SetLoginState(state);
        EXPECT_TRUE(Manager().ConnectGameServer());
        EXPECT_FALSE(client.IsConnecting()) << state;
        EXPECT_EQ(client.GetLoginState(), state);
        EXPECT_FALSE(Manager().IsConnectingPopupOpen()) << state;
    }
    // TryConnect is the one state here that starts a connect: the client moves on to Connecting
    // and the popup opens within the same call.
    client.SetLoginState(GameNetClient::TryConnect);
    EXPECT_TRUE(Manager().ConnectGameServer());
    EXPECT_TRUE(client.IsConnecting());
    EXPECT_EQ(client.GetLoginState(), GameNetClient::Connecting);
    EXPECT_TRUE(Manager().IsConnectingPopupOpen());
    // The link completes only while the network is pumped; until then the client is connecting,
    // not connected.
    ASSERT_TRUE(PumpUntil([&] { return client.IsConnected(); }));
    ASSERT_TRUE(m_peer->WaitForClients(1));
}

TEST_F(GameConnectionPopupsTest, AManualServerRequestOpensTheRequestLayoutWithoutBack) {
    StartGame();
    Manager().ShowConnectingPopup();
    // Opening the request takes down the connecting popup, and the second call must leave one
    // layout rather than stack another.
    Manager().ShowServerRequestPopup(true);
    Manager().ShowServerRequestPopup(true);
    EXPECT_FALSE(Manager().IsConnectingPopupOpen());
    EXPECT_EQ(CountOpen("ui_popup_server_request.vyu"), 1);
    Engine::PointerTo<Game::UINode> layout = ServerRequestLayout();
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->HasFlag(Game::Action::kFlagNoBack));
    // The manual request is recognised by the suffixed button name; the lookup of the plain name
    // finding nothing shows that the other button is absent.
    EXPECT_TRUE(layout->FindNode("btn_server_connection__2", true));
    EXPECT_FALSE(layout->FindNode("btn_server_connection", true));
    Manager().CloseServerRequestPopup();
    EXPECT_EQ(CountOpen("ui_popup_server_request.vyu"), 0);
}

TEST_F(GameConnectionPopupsTest, ALostLinkOutsideTheTitleReconnectsOnceSilentlyThenAsks) {
    StartGame();
    StartPeer();
    // Play type 1 takes the place of the title, which would send the automatic request down its
    // disconnecting path.
    TestPlays::InstallCurrentPlay(1);
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetNetworkEnabled(true);
    GPChatServerList::GetInstance().SetGameServerAddress("127.0.0.1", m_peer->Port());
    GameNetClient& client = GameNetClient::GetInstance();

    // A pending request is set up before each of the first two calls so that dropping it can be
    // seen.
    clients.SetPendingRequest(true, 2050);
    client.SetLoginState(GameNetClient::TryConnect);
    // The first loss raises the count from 0 to 1 and reconnects without asking, which needs the
    // TryConnect state set just above.
    Manager().ShowServerRequestPopup(false);
    EXPECT_EQ(Manager().GetServerRequestCount(), 1u);
    EXPECT_FALSE(clients.IsRequestPending());
    EXPECT_TRUE(client.IsConnecting()) << "reconnects at once";
    EXPECT_EQ(CountOpen("ui/server_lost.vyu"), 0);

    clients.SetPendingRequest(true, 2050);
    // With the count going from 1 to 2 the player is asked instead: the connecting popup left by
    // the first try closes and the lost-server popup opens.
    Manager().ShowServerRequestPopup(false);
    EXPECT_EQ(Manager().GetServerRequestCount(), 2u);
    EXPECT_FALSE(clients.IsRequestPending());
    EXPECT_FALSE(Manager().IsConnectingPopupOpen());
    EXPECT_EQ(CountOpen("ui/server_lost.vyu"), 1);
    Engine::PointerTo<Game::UINode> popup = OpenRoot("ui/server_lost.vyu");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->HasFlag(Game::Action::kFlagNoBack));

    Manager().ShowServerRequestPopup(false);
    EXPECT_EQ(Manager().GetServerRequestCount(), 3u);
    EXPECT_EQ(CountOpen("ui/server_lost.vyu"), 1) << "the earlier popup was closed";
}

TEST_F(GameConnectionPopupsTest, ALostLinkOnTheTitleDisconnectsAndEnablesTheAccountCheck) {
    WriteTree("ui/account.vyu", {"account", {{"account_check_btn", {}}}});
    StartGame();
    ConnectToPeer();
    Engine::PointerTo<Game::UINode> layout = Game::Action::OpenUIFile("ui/account.vyu", false);
    ASSERT_TRUE(layout);
    Engine::PointerTo<Game::UINode> button = layout->FindNode("account_check_btn", true);
    // Button and handler are put into the state of a login under way, so that their release below
    // is a visible change.
    button->SetFlag(Game::UINode::kFlagActionSuppressed, true);
    button->SetDarkness(0.5f);
    Manager().GetUIHandler()->loginBusy = 1;
    // A manual request is opened first because the automatic one on the title has to close it as
    // well.
    Manager().ShowServerRequestPopup(true);
    GCClientManager::GetInstance().SetPendingRequest(true, 20);
    GameNetClient::GetInstance().SetLoginState(GameNetClient::WaitAuthLoginAck);
    // Starting from 1 shows that the title path does not count: outside the title this call would
    // make it 2 and open the lost-server popup.
    Manager().SetServerRequestCount(1);

    // Type 12 is the title; under another play type the expectations below would test the wrong
    // path.
    ASSERT_EQ(Game::PlayModuleManager::GetInstance().GetCurrentPlayType(), 12);
    Manager().ShowServerRequestPopup(false);
    EXPECT_FALSE(GameNetClient::GetInstance().IsConnected());
    EXPECT_FALSE(GCClientManager::GetInstance().IsRequestPending());
    EXPECT_EQ(GameNetClient::GetInstance().GetLoginState(), GameNetClient::None);
    EXPECT_FALSE(Manager().IsServerRequestPopupOpen());
    EXPECT_EQ(Manager().GetServerRequestCount(), 1u);
    EXPECT_FALSE(button->HasFlag(Game::UINode::kFlagActionSuppressed));
    EXPECT_EQ(Manager().GetUIHandler()->loginBusy, 0);
    // The peer confirms that the link was really closed, not just marked so in the client.
    EXPECT_TRUE(m_peer->WaitForClose(0));
}

TEST_F(GameConnectionPopupsTest, TheStoragePopupNamesItsButtonAndItsCloseReleasesThePatcher) {
    WriteTexts("boot2/ux/ui_text.txt", {{"msgbox_savespace_msg", "Free some space"}});
    StartGame();
    // With the clock fixed at 100.0 the pause made by closing can be read off exactly.
    Engine::Clock::SetTestTime(100.0);
    Game::ResourcePatcher patcher;
    Manager().SetResourcePatcher(&patcher);
    Manager().ShowStorageSpacePopup(1);
    Manager().ShowStorageSpacePopup(1);
    EXPECT_EQ(CountOpen("ui_popup_server_request.vyu"), 1);
    Engine::PointerTo<Game::UINode> layout = ServerRequestLayout();
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->HasFlag(Game::Action::kFlagNoBack));
    EXPECT_TRUE(layout->FindNode("btn_common_messagebox_001", true));
    EXPECT_EQ(layout->FindNode("txt_formation", true)->GetText(), Engine::UTF8ToU32String("Free some space"));

    // Closing without resume leaves the patcher waiting; the popup's button (resume 1) releases it after
    // its pause.
    Manager().CloseStorageSpacePopup(0);
    EXPECT_EQ(CountOpen("ui_popup_server_request.vyu"), 0);
    // Even a close without resume pauses for 0.2 s, taking the test clock from 100.0 to 100.2.
    EXPECT_NEAR(Engine::Clock().GetSeconds(), 100.2, 1e-6);
    Manager().ShowStorageSpacePopup(1);
    Manager().CloseStorageSpacePopup(1);
    EXPECT_FALSE(Manager().IsStorageSpacePopupOpen());
    EXPECT_FALSE(patcher.IsWaitingForStorage());
    // The patcher is a local object, so the manager must let go of its address before the test
    // ends.
    Manager().SetResourcePatcher(nullptr);
}

TEST_F(GameConnectionPopupsTest, TheTitlesServerRequestWaitAndTheVersionText) {
    StartGame();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    // The wait flag belongs to the title's own class; a null cast would mean that another play is
    // current.
    auto* title = dynamic_cast<Game::MainPlay*>(plays.GetCurrentPlay().Get());
    ASSERT_NE(title, nullptr);
    title->serverRequestWait = 1;
    // The retry button of the manual server request.
    Manager().ShowServerRequestPopup(true);
    ASSERT_TRUE(ServerRequestLayout());
    Engine::PointerTo<Game::UINode> retry = ServerRequestLayout()->FindNode("btn_server_connection__2", true);
    ASSERT_TRUE(retry);
    // The press goes straight to the handler with the button's node, without any touch input.
    Manager().GetUIHandler()->OnTriggerActionByNodeName(Engine::WeakPointerTo<Game::UINode>(retry), "", {});
    EXPECT_EQ(title->serverRequestWait, 0);
    // Clearing succeeds again although the wait is already 0, so the result does not mean that
    // something was waiting.
    EXPECT_TRUE(Manager().ClearTitleServerRequestWait());

    struct Case {
        int version;
        const char* text;
    };
    // The last two digits become the second and third part and the rest the first, so 1005 gives
    // 10, 0 and 5, while a short number such as 7 is filled up with zeros.
    for (const Case& c : {Case{142, "1.4.2"}, Case{1005, "10.0.5"}, Case{7, "0.0.7"}, Case{0, "0.0.0"}}) {
        EXPECT_EQ(Game::GameManager::FormatAppVersion(c.version), c.text);
    }
    GCClientManager::GetInstance().SetAppVersion(231);
    EXPECT_EQ(Manager().GetAppVersionText(), "2.3.1");
}

} // namespace
