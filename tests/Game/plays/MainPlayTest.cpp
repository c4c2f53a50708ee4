// The title play's boot steps on a started game: the version file from a loopback HTTP server, the
// platform login, the connection waits, the update offer and the title screen, under a frozen clock.
#include "Game/manager/GameManager.h"
#include "Game/plays/MainPlay.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/ServerSettings.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/SystemMessage.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "platform/log/Log.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/NameTableWriter.h"
#include "devworld/SceneFileWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "tests/support/StartedGame.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::GameManager;
using Game::MainPlay;
using Game::PlayModuleManager;

// Drives the title play from its first step to the title screen and compares its state after each
// update. The outside world is local: an HTTP server for the version file, a recorder for the
// platform calls and, in some fixtures, a game server peer. The set-up writes the data folder,
// gives the fixture its turn in BeforeStart, freezes the clock and only then starts the game, so
// time passes only through the seconds handed to an update. Some tests walk through the steps in
// order; others write the state and the step timer directly to stand right at a late step or a
// time limit.
class MainPlayTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        TestSupport::StartedGame::SetUp();
        // The table is read at the start, so it must be complete before then. The version file's
        // address contains the loopback server's base URL, which is why that server already has to
        // exist.
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(471, "ui/root.vyu")
                        .Add(358, "ui/ready.vyu")
                        .Add(365, "ui/wait.vyu")
                        .Add(10016, "master.mdb")
                        .Add(338, "ui/title.vyu")
                        .Add(10035, m_server.GetBaseUrl() + "/ver.txt")
                        .Add(10005, m_versionFileName)
                        .Add(5006, "alt-one.example")
                        .Add(5007, "alt-two.example")
                        .Write(m_dir.File("gamedata.dat")));
        WriteTitleLayout();
        // Called after the common files are written and before the start, so an override can add
        // files or settings that the start itself depends on.
        BeforeStart();
        // The clock stands still from here on, and the start already sees it. Without this, real
        // time spent in a slow test could leak into the steps.
        Engine::Clock::SetTestTime(1000.0);
        StartGame();
        // Drops the platform calls made by the start, so that BridgeNames lists just what the test
        // itself caused.
        TestSupport::Bridge().calls.clear();
        // The running app is version 100.
        TestSupport::Bridge().appVersionNumber = 100;
    }

    void TearDown() override {
        // The test time is global; left in place, the clock would stand still for the tests that
        // follow.
        Engine::Clock::UseSystemTime();
        TestSupport::StartedGame::TearDown();
    }

    // What a test puts in the data folder before the game starts.
    virtual void BeforeStart() {}

    void WriteTitleLayout() {
        Engine::PointerTo<Game::UINode> root;
        root.Create()->SetName("title");
        Engine::PointerTo<Game::UINode> button;
        // ShowTitleTest looks this button up by name to see whether the title hid it.
        button.Create()->SetName("btn_Moorlo_login");
        root->AddChild(button, true);
        Engine::MakeDirectories(m_dir.File("res/ui"));
        ASSERT_TRUE(Engine::SaveChunkedFile(m_dir.File("res/ui/title.vyu").c_str(),
                                            Game::UINode::kTagLayoutRoot, root));
    }

    // The version file as the server holds it; without a version, a file without the key.
    void ServeVersion(int version, bool withKey = true) {
        Engine::KeyValueFile file;
        // Without the key the file is still well formed and holds the number under another name,
        // so a reader has to look at the key and not just at the value.
        file.SetString(withKey ? "ver" : "other", std::to_string(version).c_str());
        const std::string path = m_dir.File("served.txt");
        ASSERT_TRUE(file.SaveAs(path.c_str(), false));
        file.SetWriteBack(false);
        // The server hands out the exact bytes that the engine's writer produced, so the game
        // reads the format it expects.
        m_server.SetContent("/ver.txt", TestSupport::TempDir::Read(path));
    }

    // From a first start to the connect step: the version file, then the platform's answer (no login).
    void WalkToConnect() {
        // 101 differs from the running version 100, so the alternate servers stay off.
        ServeVersion(101);
        // One step per frame: from the start to the version file, then to the start of the
        // platform login, then to waiting for its answer.
        Frame(0.01);
        Frame(0.01);
        Frame(0.01);
        ASSERT_EQ(Title().GetState(), MainPlay::kPlatformLogin);
        Game::SystemMessage answer;
        answer.key = "OndriNeedsLogin";
        // The pushed answer is taken into account by the next frame, which moves the title on to
        // the connect step.
        GamePushSystemMessage(&answer);
        Frame(0.01);
        ASSERT_EQ(Title().GetState(), MainPlay::kConnect);
    }

    static MainPlay& Title() {
        // Looked up afresh on each call. The cast is to a reference, so a play of another type
        // throws std::bad_cast instead of giving a null pointer.
        return dynamic_cast<MainPlay&>(*PlayModuleManager::GetInstance().GetMainPlay().Get());
    }
    // Updates without rendering. The state reached can be checked as soon as the call returns.
    static void Frame(double dt) { GameManager::GetInstance().Update(dt); }
    static std::vector<std::string> BridgeNames() {
        std::vector<std::string> names;
        for (const auto& call : TestSupport::Bridge().calls) {
            names.push_back(call.name);
        }
        return names;
    }

    // A member, so it is constructed before SetUp runs and can give its address to the name table.
    TestSupport::LoopbackHttpServer m_server;
    // Name 10005 of the table; a fixture may change it before SetUp.
    std::string m_versionFileName = "version.txt";
};

struct VersionCase {
    const char* name;
    int served; // -1: no "ver" key
    // Whether the alternate servers are still chosen after the version file has been read.
    bool alternate;
};

class VersionFileTest : public MainPlayTest, public testing::WithParamInterface<VersionCase> {};

TEST_P(VersionFileTest, TheRunningVersionSelectsTheAlternateServers) {
    const VersionCase& c = GetParam();
    // For the case without a key the number written is 100, the running version. Code that took
    // the value regardless of its key would keep the alternate servers and fail the case.
    ServeVersion(c.served < 0 ? 100 : c.served, c.served >= 0);
    // The mode is switched on beforehand, so the cases that expect false prove that reading the
    // file turns it off.
    GameManager::GetInstance().SetAlternateServerMode(true);
    EXPECT_EQ(Title().GetState(), MainPlay::kStart);
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kVersionFile);
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kStartPlatformLogin);
    EXPECT_TRUE(Title().IsVersionKnown());
    EXPECT_TRUE(Engine::IsFileExist(m_dir.File("version.txt").c_str()));
    EXPECT_EQ(GameManager::GetInstance().IsAlternateServerMode(), c.alternate);
    ServerSettings& settings = ServerSettings::GetInstance();
    // The connect step takes the alternate host on its own port; the reload after the switch keeps it.
    EXPECT_EQ(settings.IsAlternateServerMode(), c.alternate);
    if (c.alternate) {
        EXPECT_EQ(settings.GetGameServerHost(), "alt-one.example");
    }
    // The port changes together with the host: 2021 with the alternate servers and 12001 without
    // them.
    EXPECT_EQ(settings.GetGameServerPort(), c.alternate ? 2021 : 12001);
    Frame(0.01);
    // The whole list is compared, so a second platform call or one made too early fails as well.
    EXPECT_EQ(BridgeNames(), std::vector<std::string>{"NativeInitPlatform"});
    EXPECT_EQ(Title().GetState(), MainPlay::kPlatformLogin);
    // The file is fetched once and not asked for again by the later steps.
    EXPECT_EQ(m_server.CountRequests("/ver.txt"), 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionFileTest,
                         testing::Values(VersionCase{"Equal", 100, true},
                                         VersionCase{"Different", 101, false},
                                         VersionCase{"NoVersion", -1, false}),
                         [](const testing::TestParamInfo<VersionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainPlayTest, AMissingVersionFileIsRetriedAndNeverReadThenTheTimeoutWaitsForTheRetryButton) {
    m_server.SetStatus("/ver.txt", 404);
    // This frame only enters the version step and sends nothing. Each of the five frames that
    // follow asks once, which gives the five requests counted below.
    Frame(0.01);
    for (int frame = 0; frame < 5; ++frame) {
        Frame(0.2);
    }
    EXPECT_EQ(Title().GetState(), MainPlay::kVersionFile);
    EXPECT_FALSE(Title().IsVersionKnown());
    EXPECT_EQ(m_server.CountRequests("/ver.txt"), 5);
    // The limit is strict: 5.0 s exactly still waits.
    Title().stepTimer = 4.875f;
    // 4.875 and 0.125 are both exact in binary, so the sum is exactly 5.0 and no rounding can push
    // it over the limit.
    Frame(0.125);
    EXPECT_EQ(Title().GetState(), MainPlay::kVersionFile);
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kVersionFileFailed);
    EXPECT_EQ(Title().serverRequestWait, 1);
    // While serverRequestWait is set the failed step holds its place, however many frames pass.
    Frame(0.2);
    EXPECT_EQ(Title().GetState(), MainPlay::kVersionFileFailed);
    // The retry button: the version step again with a fresh timer.
    GameManager::GetInstance().ClearTitleServerRequestWait();
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kVersionFile);
    EXPECT_FLOAT_EQ(Title().GetStepTimer(), 0.0f);
}

// A name table whose version-file name leads outside the data folder: the title fetches nothing, writes
// and reads nothing there, says so, and waits as for a version file that never arrives.
class HostileVersionFileNameTest : public MainPlayTest, public testing::WithParamInterface<std::string> {
protected:
    // The name is chosen in the constructor because SetUp writes it into the name table. The
    // parameter is already available at this point.
    HostileVersionFileNameTest() {
        const std::string folder = std::filesystem::path(m_outside.Path()).filename().string();
        // The three forms lead to the same file: by its full path, by one step up from the data
        // folder, and by going into "a" and then two steps up. The relative forms rely on both
        // temporary folders lying side by side.
        m_versionFileName = GetParam() == "absolute" ? m_outside.File("v.txt")
                            : GetParam() == "up"     ? "../" + folder + "/v.txt"
                                                     : "a/../../" + folder + "/v.txt";
    }

    // A second temporary folder beside the data folder. Members are built before the constructor
    // body, so its path can be used there.
    TestSupport::TempDir m_outside;
};

TEST_P(HostileVersionFileNameTest, NothingIsFetchedOrWrittenOutsideTheDataFolder) {
    // Has to exist before the first frame, or the message looked for at the end would be missed.
    TestSupport::LogCapture log;
    // The running version: taken, it would switch to the alternate servers.
    ServeVersion(100);
    // A valid file that names the running version is already waiting there, so reading it would
    // show up as a known version.
    m_outside.Write("v.txt", "ver\n100\n");
    // With a usable name, three frames lead to the platform login; here the title must still be at
    // the version file.
    for (int frame = 0; frame < 3; ++frame) {
        Frame(0.01);
    }
    EXPECT_EQ(Title().GetState(), MainPlay::kVersionFile);
    EXPECT_FALSE(Title().IsVersionKnown());
    EXPECT_FALSE(GameManager::GetInstance().IsAlternateServerMode());
    // No request at all: the name is turned down before the download and not after it.
    EXPECT_EQ(m_server.CountRequests("/ver.txt"), 0);
    EXPECT_EQ(TestSupport::TempDir::Read(m_outside.File("v.txt")), "ver\n100\n");
    // One entry in the folder means that nothing was left beside v.txt either, such as a partly
    // written download.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_outside.Path()), {}), 1);
    EXPECT_TRUE(log.Mentions('"' + m_versionFileName + '"'));
}

// The words pick the form of the name in the fixture's constructor. Any word other than "absolute"
// and "up" gives the form that first goes into a subfolder.
INSTANTIATE_TEST_SUITE_P(Names, HostileVersionFileNameTest, testing::Values("up", "absolute", "inner"));

TEST_F(MainPlayTest, AVersionFileCutOffMidwayIsNeverRead) {
    // The running version: read whole, it would switch to the alternate servers.
    ServeVersion(100);
    TestSupport::LoopbackHttpServer::Rule stall;
    // Three bytes are sent and then nothing more, so the download has begun but cannot complete.
    stall.stallAfter = 3;
    m_server.SetRule("/ver.txt", stall);
    Frame(0.01);
    // The server stalls three bytes in and then goes away; the frame's download ends with what it has.
    std::thread cut([this] {
        // Waits until the request has arrived, at most 10 s. Stopping the server earlier would
        // test a refused connection instead of a download cut in the middle.
        m_server.WaitForRequests("/ver.txt", 1, 10000);
        m_server.Stop();
    });
    Frame(0.01);
    // The thread uses the fixture's server, and a std::thread that is destroyed unjoined ends the
    // program, so it is joined before anything is checked.
    cut.join();
    EXPECT_EQ(Title().GetState(), MainPlay::kVersionFile);
    EXPECT_FALSE(Title().IsVersionKnown());
    EXPECT_FALSE(GameManager::GetInstance().IsAlternateServerMode());
    EXPECT_FALSE(ServerSettings::GetInstance().IsAlternateServerMode());
}

TEST_F(MainPlayTest, ATimeoutFrameWhoseCheckSucceedsMovesOnWithThePopupWaiting) {
    m_server.SetStatus("/ver.txt", 404);
    Frame(0.01);
    Frame(0.01);
    // The next frame's 0.01 s passes the 5.0 s limit, while the file served below lets the same
    // frame's check succeed.
    Title().stepTimer = 5.0f;
    m_server.ClearRule("/ver.txt");
    ServeVersion(7);
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kStartPlatformLogin);
    // Both outcomes hold at once: the time-out has set the wait, and the successful check has
    // moved the state on instead of to the failed step.
    EXPECT_EQ(Title().serverRequestWait, 1);
    // The first frame starts the platform login and the second finds no answer yet, so the title
    // stays there although the wait is still set.
    Frame(0.01);
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kPlatformLogin);
    // The login's answer clears the wait.
    GameManager::GetInstance().SetPlatformLoginResult(true, false);
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kConnect);
    EXPECT_EQ(Title().serverRequestWait, 0);
}

TEST_F(MainPlayTest, PlatformDataFailuresGoBackToThePlatformLoginAfterTheWait) {
    Title().state = MainPlay::kPlatformLogin;
    // Kind 3 leaves the login step alone; kinds 1 and 2 below send the title to the failed step.
    Title().OnPlatformDataFailed(3);
    EXPECT_EQ(Title().GetState(), MainPlay::kPlatformLogin);
    for (int kind : {1, 2}) {
        Title().state = MainPlay::kPlatformLogin;
        // Set by hand to hold the failed step. The first frame must not leave it, and the frame
        // after the wait is cleared goes back to the start of the platform login.
        Title().serverRequestWait = 1;
        Title().OnPlatformDataFailed(kind);
        EXPECT_EQ(Title().GetState(), MainPlay::kPlatformDataFailed) << kind;
        Frame(0.01);
        EXPECT_EQ(Title().GetState(), MainPlay::kPlatformDataFailed) << kind;
        GameManager::GetInstance().ClearTitleServerRequestWait();
        Frame(0.01);
        EXPECT_EQ(Title().GetState(), MainPlay::kStartPlatformLogin) << kind;
    }
}

TEST_F(MainPlayTest, WithNoGameServerNamedTheConnectStepTriesNothingAndGivesUpAfterThreeSeconds) {
    WalkToConnect();
    Frame(0.01);
    // With no server named no attempt is started, yet the step still changes to connecting and
    // lets its timer run.
    EXPECT_FALSE(GameNetClient::GetInstance().IsConnecting());
    EXPECT_EQ(Title().GetState(), MainPlay::kConnecting);
    // A frame of no time leaves the timer at exactly 3.0 s, which is still within the limit; the
    // following 0.01 s passes it.
    Title().stepTimer = 3.0f;
    Frame(0.0);
    EXPECT_EQ(Title().GetState(), MainPlay::kConnecting);
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kConnectionFailed);
    EXPECT_EQ(Title().serverRequestWait, 1);
    GameManager::GetInstance().ClearTitleServerRequestWait();
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kConnect);
}

TEST_F(MainPlayTest, TheServerInfoStepGivesUpAfterFiveSecondsAndMovesOnWhenTheAnswerIsThere) {
    Title().state = MainPlay::kServerInfo;
    // Starts at the limit, so 0.01 s is enough to give up. The timer is expected back at zero for
    // the step that follows.
    Title().stepTimer = 5.0f;
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kConnectionFailed);
    EXPECT_FLOAT_EQ(Title().GetStepTimer(), 0.0f);
    Title().state = MainPlay::kServerInfo;
    // Stands for an answer that has already arrived; the step then moves on in its first frame.
    ServerSettings::GetInstance().SetServerInfoReceived(true);
    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kAppUpdateCheck);
}

// How the game server on 127.0.0.1 meets the title's connection step.
enum class PeerConnect { Accept, Deny, Silent };

// One way for the peer to behave, with the name that the test shows for it.
struct ConnectCase {
    const char* name;
    PeerConnect peer;
};

class TitleConnectionTest : public MainPlayTest, public testing::WithParamInterface<ConnectCase> {
protected:
    // The user's own game server, named in the data folder the way a developer points the game at one.
    void BeforeStart() override {
        TestSupport::GameServerPeer::Config config;
        // At most one of the two switches is on. In the Accept case both are off and the peer
        // answers normally.
        config.refuseConnects = GetParam().peer == PeerConnect::Deny;
        config.silent = GetParam().peer == PeerConnect::Silent;
        m_peer = std::make_unique<TestSupport::GameServerPeer>(config);
        // The port is known once the peer exists, so the peer is created first and the file
        // written after it, still ahead of the start that reads the setting.
        m_dir.Write("ip_debug.txt", "127.0.0.1 " + std::to_string(m_peer->Port()) + "\n");
    }

    // Frames of no time until the condition holds; the bound is the wall clock's, the title's clocks stand.
    static bool FramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // A frame of no time lets the title look at the network without bringing its own
            // time-outs any closer.
            Frame(0.0);
            // The peer needs real time to answer, and without the pause this loop would spin at
            // full load.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Held by pointer because its configuration depends on the test's parameter and is put
    // together in BeforeStart.
    std::unique_ptr<TestSupport::GameServerPeer> m_peer;
};

TEST_P(TitleConnectionTest, AFirstStartMeetsTheGameServerOfTheSettings) {
    const ConnectCase& c = GetParam();
    TestSupport::GameServerPeer& peer = *m_peer;
    GameNetClient& client = GameNetClient::GetInstance();
    // A first start: no login state, no kept address.
    ASSERT_EQ(client.GetLoginState(), GameNetClient::None);
    WalkToConnect();

    Frame(0.01);
    EXPECT_EQ(Title().GetState(), MainPlay::kConnecting);
    EXPECT_TRUE(client.IsConnecting() || client.IsConnected());
    // The address from the settings has been copied into the server list, where the rest of the
    // client finds the game server.
    EXPECT_STREQ(GPChatServerList::GetInstance().GetGameServerAddress(), "127.0.0.1");
    EXPECT_EQ(GPChatServerList::GetInstance().GetGameServerPort(), peer.Port());
    EXPECT_EQ(client.GetLoginState(), GameNetClient::None) << "the title's connect leaves the login state";

    switch (c.peer) {
    case PeerConnect::Accept:
        // Connected: the server info is asked for once, and its answer moves on and closes the link.
        ASSERT_TRUE(FramesUntil([] { return Title().GetState() == MainPlay::kServerInfo; }));
        // The states are compared as numbers, so this ends at the first one beyond the server
        // info, which the check below then names.
        ASSERT_TRUE(FramesUntil([] { return Title().GetState() > MainPlay::kServerInfo; }));
        EXPECT_EQ(Title().GetState(), MainPlay::kAppUpdateCheck);
        EXPECT_EQ(peer.Count(5), 1u);
        EXPECT_TRUE(ServerSettings::GetInstance().HasServerInfo());
        EXPECT_FALSE(GCClientManager::GetInstance().IsRequestPending());
        EXPECT_FALSE(client.IsConnected());
        // Checks the closing from the other end too: the peer sees the link go down, not just the
        // client's own flag.
        EXPECT_TRUE(peer.Kit().WaitForClose(0));
        // The update check finds nothing to offer and takes a single frame.
        Frame(0.01);
        EXPECT_EQ(Title().GetState(), MainPlay::kReady);
        EXPECT_EQ(Title().serverRequestWait, 0);
        break;
    case PeerConnect::Deny:
        // The refusal ends the attempt; with none running the step waits 3.0 s, strictly.
        ASSERT_TRUE(FramesUntil([&] { return !client.IsConnecting(); }));
        EXPECT_FALSE(client.IsConnected());
        // A frame's time reaches the title at most 0.2 s at a time: the timer is set at the limit instead.
        Title().stepTimer = 3.0f;
        Frame(0.0);
        EXPECT_EQ(Title().GetState(), MainPlay::kConnecting);
        Frame(0.01);
        EXPECT_EQ(Title().GetState(), MainPlay::kConnectionFailed);
        EXPECT_EQ(Title().serverRequestWait, 1);
        // The link was refused, so the server info was never asked for.
        EXPECT_EQ(peer.Count(5), 0u);
        break;
    case PeerConnect::Silent:
        // A connect that never completes is given up after 5.0 s, strictly, and dropped.
        Frame(0.0);
        Title().stepTimer = 5.0f;
        Frame(0.0);
        EXPECT_EQ(Title().GetState(), MainPlay::kConnecting);
        // At exactly 5.0 s the attempt is still running; the frame after it must both fail the
        // step and drop the attempt.
        EXPECT_TRUE(client.IsConnecting());
        Frame(0.01);
        EXPECT_EQ(Title().GetState(), MainPlay::kConnectionFailed);
        EXPECT_EQ(Title().serverRequestWait, 1);
        EXPECT_FALSE(client.IsConnecting());
        EXPECT_FALSE(client.IsConnected());
        break;
    }
    // The accepted connection has moved past this step, so only the two failing cases have a retry
    // to check.
    if (c.peer != PeerConnect::Accept) {
        // The retry button connects again.
        GameManager::GetInstance().ClearTitleServerRequestWait();
        Frame(0.01);
        EXPECT_EQ(Title().GetState(), MainPlay::kConnect);
    }
}

INSTANTIATE_TEST_SUITE_P(Peers, TitleConnectionTest,
                         testing::Values(ConnectCase{"Accept", PeerConnect::Accept},
                                         ConnectCase{"Deny", PeerConnect::Deny},
                                         ConnectCase{"Silent", PeerConnect::Silent}),
                         [](const testing::TestParamInfo<ConnectCase>& info) {
                             return std::string(info.param.name);
                         });

// The title from a first start to the patch: the boot scene, the brand layout whose timer ends it, the
// game server of the settings, and the platform's login answer once the title's buttons are up.
class TitleRoadTest : public MainPlayTest {
protected:
    void BeforeStart() override {
        m_peer = std::make_unique<TestSupport::GameServerPeer>();
        // Points the game at the peer, whose port is known only after its construction.
        m_dir.Write("ip_debug.txt", "127.0.0.1 " + std::to_string(m_peer->Port()) + "\n");
        Engine::MakeDirectories(m_dir.File("res/boot1"));
        Engine::PointerTo<TestSupport::SceneFile::SceneBody> scene;
        scene.Create()->UI("ui/root.vyu");
        ASSERT_TRUE(TestSupport::SceneFile::SaveSceneFile(m_dir.File("res/boot1/main.vyg"), scene));
        TestSupport::LayoutWriter::Node brand;
        brand.name = "brand";
        TestSupport::LayoutWriter::Node timer;
        // The handler recognises the end of the brand by this node name, so a different name would
        // leave the title waiting.
        timer.name = "tmr_end_of_pellucor_bi";
        timer.typeName = "Timer";
        timer.hasView = true;
        // The timer's length in seconds is taken from its text, so the brand ends after half a
        // second of game time.
        timer.text = "0.5";
        brand.children.push_back(timer);
        WriteNodes("boot1/ux/ui_title_bi_00.vyu", brand);
        // The content is not audio; what counts here is that the file exists under this path.
        m_dir.Write("res/boot2/snd/bgm_00_intro.mp3", "not really music");
    }

    static void Platform(const char* key) {
        Game::SystemMessage message;
        message.key = key;
        GamePushSystemMessage(&message);
    }

    // Short frames until the condition holds (bounded by count and by the wall clock): the title's own 5 s
    // step time-out must not run out in game time while a slow machine still connects on loopback.
    static bool FramesUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; frame < 20000 && !condition(); ++frame) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // At 0.005 s a frame the 5 s limit is 1000 frames away, and with the pause below that
            // is at least one second of real time for the connection.
            Frame(0.005);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Checked once more, since the loop may end on its frame count right after the frame that
        // met the condition.
        return condition();
    }

    std::unique_ptr<TestSupport::GameServerPeer> m_peer;
};

TEST_F(TitleRoadTest, ALoginMadeOnTheTitleClosesItAndStartsThePatch) {
    GameManager& manager = GameManager::GetInstance();
    // With patching off, the login at the end can make the resources ready at once.
    manager.SetResourcePatchEnabled(false);
    ServeVersion(101);
    // The brand shows on the boot scene, the play's own.
    Frame(0.01);
    ASSERT_TRUE(Title().GetScene());
    EXPECT_EQ(manager.GetScene().Get(), Title().GetScene().Get());
    EXPECT_EQ(OpenLayouts(), std::vector<std::string>{"boot1/ux/ui_title_bi_00.vyu"});
    ASSERT_TRUE(FramesUntil([] { return Title().GetState() == MainPlay::kPlatformLogin; }));
    // Tells the title that nobody is logged in, which lets it go on to the connection and later
    // show its login buttons.
    Platform("OndriNeedsLogin");
    ASSERT_TRUE(FramesUntil([] { return Title().GetState() == MainPlay::kDone; }));
    EXPECT_EQ(m_peer->Count(5), 1u);
    EXPECT_TRUE(manager.IsPlatformLoginPending()) << "the title waits for the login";
    // The brand layout is gone: the title has taken its place and is the one layout open.
    EXPECT_EQ(OpenLayouts(), std::vector<std::string>{"ui/title.vyu"});
    EXPECT_FALSE(manager.AreResourcesReady());

    // The player logs in through the platform's screens; its answer closes the title and patches.
    Platform("OndriLoginProcessOK");
    // No frame runs between the answer and these checks, so the message takes effect during the
    // push itself.
    EXPECT_TRUE(manager.AreResourcesReady());
    EXPECT_EQ(OpenLayouts(), std::vector<std::string>{"ui/ready.vyu"});
}

// A data folder without the boot scene and the brand layout: the window would stay black, so the log
// names both files as errors.
class MissingBootFilesTest : public MainPlayTest {
protected:
    void BeforeStart() override {
        // The level is remembered before it is changed, because TearDown has to put it back for
        // the tests that follow.
        m_level = Platform::GetLogLevel();
        Platform::SetLogLevel(Platform::LogLevel::Error);
        // Installed before the start, so that errors from the start are kept as well. It captures
        // this fixture and therefore must not outlive it.
        Platform::SetLogSink([this](Platform::LogLevel level, const char*, const char* message) {
            if (level == Platform::LogLevel::Error) {
                m_errors.emplace_back(message);
            }
        });
    }
    void TearDown() override {
        // The sink goes first: it writes into this fixture's list, so nothing logged during the
        // rest of the tear-down may reach it.
        Platform::SetLogSink({});
        Platform::SetLogLevel(m_level);
        MainPlayTest::TearDown();
    }
    // Looks for a part of a line, so the folder in front of the file name does not matter.
    bool Logged(const std::string& part) const {
        for (const std::string& line : m_errors) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    Platform::LogLevel m_level = Platform::LogLevel::Off;
    std::vector<std::string> m_errors;
};

TEST_F(MissingBootFilesTest, TheMissingBootSceneAndBrandLayoutAreLoggedByName) {
    Frame(0.01);
    Frame(0.01);
    // A missing boot scene leaves the play without a scene, and the frames still have to run
    // through.
    EXPECT_FALSE(Title().GetScene());
    EXPECT_TRUE(Logged("boot1/main.vyg is missing"));
    EXPECT_TRUE(Logged("boot1/ux/ui_title_bi_00.vyu is missing"));
}

// The versions the server names and the title's reaction for an app at version 100. State 14 is
// where the title holds for an update, and 11 is where it goes on without one.
struct UpdateCase {
    const char* name;
    uint32_t recommended;
    uint32_t essential;
    bool dialog;
    uint32_t state;
    // The "later" button exists only on the recommended dialog.
    bool later;
    // The state after "later", where there is such a button, and up to three more updates.
    uint32_t stateAfter;
};

class AppUpdateTest : public MainPlayTest, public testing::WithParamInterface<UpdateCase> {};

TEST_P(AppUpdateTest, OffersTheRecommendedUpdateAndHoldsTheForcedOne) {
    const UpdateCase& c = GetParam();
    GCClientManager& client = GCClientManager::GetInstance();
    client.SetUpdateRecommendedVersion(c.recommended);
    client.SetUpdateEssentialVersion(c.essential);
    // The game manager's own forced-update notice stays out of the way.
    TestSupport::Bridge().updateDialogs.clear();
    Title().state = MainPlay::kAppUpdateCheck;
    // The title is updated directly and not through the game manager, so just the title's own
    // dialogs are recorded.
    Title().Update(0.01, 0.01, 0, 0);
    using Dialog = TestSupport::NativeBridgeRecorder::UpdateDialog;
    std::vector<Dialog> expected;
    // When no dialog is expected the list stays empty, so the comparison also proves that none was
    // shown.
    if (c.dialog) {
        expected.push_back({"msgbox_appupdate_recommend_title", "msgbox_appupdate_recommend_msg", false});
    }
    EXPECT_EQ(TestSupport::Bridge().updateDialogs, expected);
    EXPECT_EQ(Title().GetState(), c.state);
    if (c.later) {
        // Choosing "later" on the recommended dialog lets the title go on from state 14 to 11.
        Title().OnUpdateRecommendCancelled();
    }
    // Stops as soon as the dialog step is left. For the forced update all three updates run, 1.5 s
    // in total, and the state must not move.
    for (int frame = 0; frame < 3 && Title().GetState() == MainPlay::kUpdateDialog; ++frame) {
        Title().Update(0.5, 0.5, 0, 0);
    }
    EXPECT_EQ(Title().GetState(), c.stateAfter);
}

// With the app at 100, a recommended 101 is an offer because the essential 90 is already met. An
// essential 105 is not met, so the title holds without a dialog of its own.
INSTANTIATE_TEST_SUITE_P(Limits, AppUpdateTest,
                         testing::Values(UpdateCase{"UpToDate", 100, 90, false, 11, false, 11},
                                         UpdateCase{"Recommended", 101, 90, true, 14, true, 11},
                                         UpdateCase{"Forced", 110, 105, false, 14, false, 14}),
                         [](const testing::TestParamInfo<UpdateCase>& info) {
                             return std::string(info.param.name);
                         });

// What the title finds when the brand ends: whether a patch is running, whether the player is
// logged in, and whether the app behind one login button is missing.
struct TitleCase {
    const char* name;
    bool patching;
    bool loggedIn;
    bool moorloMissing;
};

class ShowTitleTest : public MainPlayTest, public testing::WithParamInterface<TitleCase> {};

TEST_P(ShowTitleTest, WaitsForTheBrandAnimationThenPlaysTheIntroAndShowsTheTitleOrThePatch) {
    const TitleCase& c = GetParam();
    GameManager& manager = GameManager::GetInstance();
    m_dir.Write("res/boot2/snd/bgm_00_intro.mp3", "not really music");
    manager.SetResourcePatchEnabled(c.patching);
    // The platform has already answered; the second argument says whether that answer was a login.
    manager.SetPlatformLoginResult(true, c.loggedIn);
    manager.SetMoorloNotInstalled(c.moorloMissing);
    Title().state = MainPlay::kReady;
    // Three updates go from the ready state to the title step and then stay there, because
    // titleReady is not set yet.
    Title().Update(0.01, 0.01, 0, 0);
    Title().Update(0.01, 0.01, 0, 0);
    Title().Update(0.01, 0.01, 0, 0);
    EXPECT_EQ(Title().GetState(), MainPlay::kTitle) << "waits for the brand animation";
    EXPECT_EQ(OpenLayouts(), std::vector<std::string>{"boot1/ux/ui_title_bi_00.vyu"});

    // Set by hand in place of the brand timer. The title uses it up, so it reads 0 again after the
    // update.
    manager.GetUIHandler()->titleReady = 1;
    Title().Update(0.01, 0.01, 0, 0);
    EXPECT_EQ(Title().GetState(), MainPlay::kDone);
    EXPECT_EQ(manager.GetUIHandler()->titleReady, 0);
    EXPECT_TRUE(manager.IsPlatformLoginPending());
    // During a patch the music plays from a copy under "tmp", and the check below makes sure that
    // the copy is made in that case alone.
    EXPECT_EQ(Game::Action::GetBGMPath(),
              c.patching ? "tmp/boot2/snd/bgm_00_intro.mp3" : "boot2/snd/bgm_00_intro.mp3");
    EXPECT_EQ(Engine::IsFileExist(m_dir.File("res/tmp/boot2/snd/bgm_00_intro.mp3").c_str()), c.patching);
    // A logged-in player does not get the title layout: either nothing is open or the patch's own
    // layout is.
    if (c.loggedIn) {
        EXPECT_TRUE(OpenLayouts().empty() || OpenLayouts() == std::vector<std::string>{"ui/ready.vyu"});
        return;
    }
    ASSERT_EQ(OpenLayouts(), std::vector<std::string>{"ui/title.vyu"});
    Engine::PointerTo<Game::UINode> button =
        manager.GetScene()->GetUIRoot()->FindNode("btn_Moorlo_login", false);
    ASSERT_TRUE(button);
    // The login button is hidden, not removed, when its app is not installed, so it can be found
    // in both cases.
    EXPECT_EQ(button->HasFlag(Game::UINode::kFlagHidden), c.moorloMissing);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowTitleTest,
                         testing::Values(TitleCase{"Title", false, false, false},
                                         TitleCase{"TitleWithoutMoorlo", false, false, true},
                                         TitleCase{"WhilePatching", true, false, false},
                                         TitleCase{"LoggedIn", false, true, false}),
                         [](const testing::TestParamInfo<TitleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MainPlayTest, TheIntroTimersTriggerLeavesTheIntroOnceEvenWhenItFiresTwice) {
    GameManager& manager = GameManager::GetInstance();
    m_dir.Write("res/boot2/snd/bgm_00_intro.mp3", "not really music");
    manager.SetResourcePatchEnabled(false);
    manager.SetPlatformLoginResult(true, false);
    Title().state = MainPlay::kReady;
    Title().Update(0.01, 0.01, 0, 0);
    ASSERT_EQ(OpenLayouts(), std::vector<std::string>{"boot1/ux/ui_title_bi_00.vyu"});
    // This node is not part of the open layout; the handler goes by the name alone.
    Engine::PointerTo<Game::UINode> timer;
    timer.Create()->SetName("tmr_end_of_pellucor_bi");
    // Both triggers come before the next update, so the title meets them as one flag that is
    // already set and leaves the intro once.
    for (int fired = 0; fired < 2; ++fired) {
        EXPECT_TRUE(manager.GetUIHandler()->OnTriggerActionByNodeName(
            Engine::WeakPointerTo<Game::UINode>(timer), "", {}));
    }
    // Enough updates to finish the title step and to show that nothing is opened a second time
    // afterwards.
    for (int update = 0; update < 3; ++update) {
        Title().Update(0.01, 0.01, 0, 0);
    }
    EXPECT_EQ(Title().GetState(), MainPlay::kDone);
    EXPECT_EQ(Game::Action::GetBGMPath(), "boot2/snd/bgm_00_intro.mp3");
    EXPECT_EQ(OpenLayouts(), std::vector<std::string>{"ui/title.vyu"});
}

TEST_F(MainPlayTest, GoingBackToTheLoginRestartsFromTheFirstStep) {
    // Starts from the last step with time on the timer, so that a reset of each can be seen.
    Title().state = MainPlay::kDone;
    Title().stepTimer = 3;
    // Asking for the title again must reset it even though it is already the current play.
    PlayModuleManager::GetInstance().ChangePlay(MainPlay::kType, true, true, true);
    EXPECT_EQ(Title().GetState(), MainPlay::kStart);
    EXPECT_FLOAT_EQ(Title().GetStepTimer(), 0.0f);
    EXPECT_EQ(PlayModuleManager::GetInstance().GetCurrentPlayType(), MainPlay::kType);
}

} // namespace
