// The resource patch on screen in a started game: the patch layout and its four nodes, the file counter,
// the percentage, the gauge and the dots, the finish and failure reports, the after-patch step, and a whole
// patch run against a loopback content server.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/ServerSettings.h"
#include "engine/resources/ResourcePatcher.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UINode.h"
#include "tests/Game/manager/TriggerGame.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/MasterDataWriter.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "devworld/ZipFixture.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Game::GameManager;
using Game::UINode;

const char* const kPatchNodes[] = {"txt_progress", "txt_progress_percent", "resource_patch_gauge_percent",
                                   "resource_patch_gauge_percent_bg"};

std::string PatchNodeText(const char* name) {
    const Engine::PointerTo<UINode> node = GameManager::GetInstance().FindUINode(name);
    return node ? std::string(node->GetText().begin(), node->GetText().end()) : std::string("(none)");
}

bool PatchNodeHidden(const char* name) {
    const Engine::PointerTo<UINode> node = GameManager::GetInstance().FindUINode(name);
    return !node || node->HasFlag(UINode::kFlagHidden);
}

float PatchGaugeValue() {
    const Engine::PointerTo<UINode> node =
        GameManager::GetInstance().FindUINode("resource_patch_gauge_percent");
    const auto* gauge = node ? dynamic_cast<const Game::UIBarGauge*>(node->GetView().Get()) : nullptr;
    return gauge != nullptr ? gauge->GetValue() : -1.0f;
}

class GamePatchProgressTest : public TestTriggers::TriggerGame {
protected:
    void SetUp() override {
        TriggerGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(TestSupport::NameTableWriter()
                        .Add(471, "ui/root.vyu")
                        .Add(357, "ui/patch.vyu")
                        .Add(358, "ui/ready.vyu")
                        .Add(365, "ui/wait.vyu")
                        .Add(10003, m_server.GetBaseUrl() + "/")
                        .Add(10004, "download_record.txt")
                        .Add(10016, "master.mdb")
                        .Add(10028, "text/patch.txt")
                        .Add(10033, "patch_list.txt")
                        .Add(10034, "removed_list.txt")
                        .Write(m_dir.File("gamedata.dat")));
        WriteTypedLayout("ui/patch.vyu", "patch",
                         {{"txt_progress", "Textbox"},
                          {"txt_progress_percent", "Textbox"},
                          {"resource_patch_gauge_percent", "BarGauge"},
                          {"resource_patch_gauge_percent_bg", "ImageView"},
                          {"patch art", ""}});
        m_dir.Write("res/text/patch.txt", "msgbox_alert_title\nNotice\nmsgbox_retrypatch_msg\nTry the patch "
                                          "again?\nmsgbox_retry_btn\nRetry\nmsgbox_exit_btn\nQuit\n");
    }

    void TearDown() override {
        m_server.Stop();
        TriggerGame::TearDown();
    }

    GameManager& Game() { return GameManager::GetInstance(); }

    bool IsOpen(const std::string& file) {
        const std::vector<std::string> open = OpenLayouts();
        return std::find(open.begin(), open.end(), file) != open.end();
    }

    TestSupport::LoopbackHttpServer m_server;
    TestSupport::TempDir m_scratch;
};

TEST_F(GamePatchProgressTest, ThePatchStartOpensTheScreenWithItsNodesHiddenAndKeepsTheScreenAwake) {
    StartGame();
    Game().SetOptionPowerSavingMode(1);
    TestSupport::Bridge().autoSleep.clear();
    Game().OnPatchDownloadProgress("a.zip", 10, 5, 0, 0);
    ASSERT_TRUE(Game().IsPatchDownloadActive());
    Game().OnPatchStart();
    ASSERT_FALSE(OpenLayouts().empty());
    EXPECT_EQ(OpenLayouts().back(), "ui/patch.vyu");
    for (const char* name : kPatchNodes) {
        EXPECT_TRUE(Game().FindUINode(name)) << name;
        EXPECT_TRUE(PatchNodeHidden(name)) << name;
    }
    EXPECT_FALSE(PatchNodeHidden("patch art"));
    EXPECT_EQ(TestSupport::Bridge().autoSleep, std::vector<bool>{false});
    EXPECT_FALSE(Game().IsPatchDownloadActive());
}

TEST_F(GamePatchProgressTest, TheFileCounterShowsCurrentOfTotalAndHidesForZeroAndMinusOne) {
    StartGame();
    Game().OnPatchStart();
    struct Case {
        int current;
        int total;
        bool hidden;
        const char* text;
    };
    const Case cases[] = {{1, 12, false, "1/12"},
                          {0, 12, true, "1/12"},
                          {3, 12, false, "3/12"},
                          {-1, 12, true, "3/12"},
                          {12, 12, false, "12/12"}};
    for (const Case& c : cases) {
        Game().OnPatchFileProgress("entry.zip", c.current, c.total);
        EXPECT_EQ(PatchNodeHidden("txt_progress"), c.hidden) << c.current;
        EXPECT_EQ(PatchNodeText("txt_progress"), c.text) << c.current;
    }
}

TEST_F(GamePatchProgressTest, DownloadProgressShowsThePercentageAndTheUnclampedGauge) {
    StartGame();
    Game().OnPatchStart();
    struct Case {
        double total;
        double now;
        const char* text;
        float gauge;
    };
    const Case cases[] = {
        {1024, 512, "50.00%", 0.5f},       {1, 0.03125, "03.12%", 0.03125f}, {1000, 1000, "100.00%", 1.0f},
        {100, 12.345, "12.34%", 0.12345f}, {100, 150, "150.00%", 1.5f},
    };
    for (const Case& c : cases) {
        Game().OnPatchDownloadProgress("a.zip", c.total, c.now, 0, 0);
        EXPECT_EQ(PatchNodeText("txt_progress_percent"), c.text);
        EXPECT_FLOAT_EQ(PatchGaugeValue(), c.gauge) << c.text;
        for (const char* name : kPatchNodes) {
            EXPECT_FALSE(PatchNodeHidden(name)) << name;
        }
        EXPECT_TRUE(Game().IsPatchDownloadActive());
    }
}

TEST_F(GamePatchProgressTest, WithoutASizeTheDotsTurnFourReportsEach) {
    StartGame();
    Game().OnPatchStart();
    // A sized report first starts the cycle from its beginning.
    Game().OnPatchDownloadProgress("a.zip", 1024, 512, 0, 0);
    std::vector<std::string> seen;
    for (int i = 0; i < 28; ++i) {
        Game().OnPatchDownloadProgress("a.zip", 0, 0, 0, 0);
        seen.push_back(PatchNodeText("txt_progress_percent"));
    }
    std::vector<std::string> expected;
    for (const char* dots : {"......", ".", "..", "...", "....", "....."}) {
        expected.insert(expected.end(), 4, dots);
    }
    // One report without change, then the cycle again with three of the first.
    expected.push_back(".....");
    expected.insert(expected.end(), 3, "......");
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(PatchGaugeValue(), 0.0f);
    // A sized report, then none again: the dots start over.
    Game().OnPatchDownloadProgress("a.zip", 4, 1, 0, 0);
    EXPECT_EQ(PatchNodeText("txt_progress_percent"), "25.00%");
    Game().OnPatchDownloadProgress("a.zip", 0, 0, 0, 0);
    EXPECT_EQ(PatchNodeText("txt_progress_percent"), "......");
}

TEST_F(GamePatchProgressTest, WithAnotherLayoutInPlaceOfTheScreenOnlyTheActiveMarkIsSet) {
    StartGame();
    Game().OnPatchFileProgress("a.zip", 2, 4);
    Game().OnPatchDownloadProgress("a.zip", 2, 1, 0, 0);
    EXPECT_TRUE(Game().IsPatchDownloadActive());
    EXPECT_FALSE(IsOpen("ui/patch.vyu"));
}

TEST_F(GamePatchProgressTest, AFailedFinishKeepsTheScreenAndDeletesThePatcher) {
    StartGame();
    Game().SetOptionPowerSavingMode(1);
    Game().OnPatchStart();
    Game().OnPatchDownloadProgress("a.zip", 2, 1, 0, 0);
    auto* patcher = new Game::ResourcePatcher();
    Game().SetResourcePatcher(patcher);
    TestSupport::Bridge().autoSleep.clear();
    // Handed in from outside: the caller keeps it.
    Game().OnPatchFinished(false);
    EXPECT_EQ(Game().GetResourcePatcher(), nullptr);
    delete patcher;
    ASSERT_FALSE(OpenLayouts().empty());
    EXPECT_EQ(OpenLayouts().back(), "ui/patch.vyu");
    for (const char* name : kPatchNodes) {
        EXPECT_TRUE(PatchNodeHidden(name)) << name;
    }
    EXPECT_FALSE(Game().IsResourcesReadyDone());
    EXPECT_FALSE(Game().IsPatchDownloadActive());
    EXPECT_EQ(TestSupport::Bridge().autoSleep, std::vector<bool>{true});
}

TEST_F(GamePatchProgressTest, APatchFailureAsksToRetryOrQuitWithTheTextsOfItsFile) {
    StartGame();
    Game().OnPatchStart();
    TestSupport::Bridge().autoSleep.clear();
    Game().OnPatchFailed(101, "Cannot unpack the archive");
    ASSERT_EQ(TestSupport::Bridge().messageBoxes.size(), 1u);
    const TestSupport::NativeBridgeRecorder::MessageBox expected{
        "Notice", "Try the patch again?", "Retry", "RestartPatchOK", "Quit", "RestartPatchCancel", false};
    EXPECT_EQ(TestSupport::Bridge().messageBoxes[0], expected);
    EXPECT_EQ(TestSupport::Bridge().autoSleep, std::vector<bool>{false});
    // The screen stays under the box.
    ASSERT_FALSE(OpenLayouts().empty());
    EXPECT_EQ(OpenLayouts().back(), "ui/patch.vyu");
}

TEST_F(GamePatchProgressTest, AWaitingPatcherIsLetGoAndWithoutOneNothingHappens) {
    StartGame();
    Game().OnPatchWaitingForResume();
    Game::ResourcePatcher patcher;
    Game().SetResourcePatcher(&patcher);
    Game().OnPatchWaitingForResume();
    EXPECT_TRUE(Game().ClearPatcherStop());
    Game().SetResourcePatcher(nullptr);
}

TEST_F(GamePatchProgressTest, TheAfterPatchStepAppliesTheServerSettingsAndTheClientValues) {
    StartGame();
    for (bool alternate : {false, true}) {
        ServerSettings::GetInstance().SetAlternateServerMode(alternate);
        GPChatServerList::GetInstance().SetChannelsPerServer(7);
        GPChatServerList::GetInstance().SetChatValue1(1);
        GPChatServerList::GetInstance().SetChatValue2(2);
        GCClientManager::GetInstance().SetGameSendMode(0);
        GCClientManager::GetInstance().SetChatSendMode(0);
        Game().ApplyAfterPatchSettings();
        EXPECT_EQ(Game().IsAlternateServer(), alternate);
        EXPECT_EQ(Game().IsFriendInviteHidden(), alternate);
        EXPECT_EQ(Game().IsCashEventHidden(), alternate);
        EXPECT_EQ(Game().GetServerKind(), ServerSettings::GetInstance().GetEnvironmentName());
        EXPECT_EQ(GPChatServerList::GetInstance().GetChannelsPerServer(), 100);
        EXPECT_EQ(GPChatServerList::GetInstance().GetChatValue1(), 150);
        EXPECT_EQ(GPChatServerList::GetInstance().GetChatValue2(), 20);
        EXPECT_EQ(GCClientManager::GetInstance().GetGameSendMode(), 2u);
        EXPECT_EQ(GCClientManager::GetInstance().GetChatSendMode(), 2u);
        EXPECT_EQ(GCClientManager::GetInstance().GetUser()->GetSkillLogicFlags(), 65535u);
    }
}

TEST_F(GamePatchProgressTest, WithThePatchOffTheEndOfThePatchPhaseRunsTheAfterPatchStep) {
    TestSupport::MasterDataWriter master;
    master.Add(8).U32(0, 5);
    ASSERT_TRUE(master.Write(m_dir.File("res/master.mdb")));
    StartGame();
    GCClientManager::GetInstance().SetGameSendMode(0);
    Game().SetResourcePatchEnabled(false);
    Game().StartResourcePatch();
    EXPECT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    EXPECT_EQ(GCClientManager::GetInstance().GetGameSendMode(), 2u);
    EXPECT_EQ(GPChatServerList::GetInstance().GetChannelsPerServer(), 100);
}

// The whole patch through the frame loop: the title asks for it, the screen follows the worker's reports,
// and the ready layout opens once the master data is in.
TEST_F(GamePatchProgressTest, APatchRunShowsItsProgressThenOpensTheReadyLayoutWithTheMasterData) {
    const auto zip = [this](const std::string& name,
                            const std::vector<TestSupport::ZipFixtureEntry>& entries) {
        EXPECT_TRUE(TestSupport::WriteZipFixture(m_scratch.File(name), entries));
        return TestSupport::TempDir::Read(m_scratch.File(name));
    };
    StartGame();
    // The patch folder as the server settings name it (with the environment's word).
    std::string patchPath;
    ServerSettings::GetInstance().GetPatchPath(patchPath);
    ASSERT_EQ(patchPath.compare(0, m_server.GetBaseUrl().size(), m_server.GetBaseUrl()), 0) << patchPath;
    const std::string folder = patchPath.substr(m_server.GetBaseUrl().size());
    TestSupport::MasterDataWriter master;
    master.Add(8).U32(0, 77);
    const std::vector<uint8_t> masterBytes = master.Build();
    m_server.SetContent(folder + "/full/002/patch_list.txt", "base.zip\n");
    m_server.SetContent(folder + "/full/002/base.zip", zip("base.zip", {{"base/one.txt", "one", false}}));
    m_server.SetContent(folder + "/patch/3/patch_list.txt", "three.zip\nfour.zip\n");
    m_server.SetContent(folder + "/patch/3/three.zip",
                        zip("three.zip", {{"three.txt", std::string(40000, 't'), false}}));
    m_server.SetContent(folder + "/patch/3/four.zip", zip("four.zip", {{"four.txt", "four", true}}));
    m_server.SetContent(
        folder + "/mdb/6.zip",
        zip("mdb.zip", {{"master.mdb", std::string(masterBytes.begin(), masterBytes.end()), false}}));
    Game().SetFreeDiskSpaceOverride(1000000);
    ServerSettings::GetInstance().SetVersionNumbers(2, 3, 6);
    // On the running clock: a frozen one would let the worker's 500 s hold for the game's resume pass in
    // a few thousand yields, before a loaded machine runs the frame that resumes it.
    Game().StartResourcePatch();
    ASSERT_NE(Game().GetResourcePatcher(), nullptr);
    ASSERT_FALSE(OpenLayouts().empty());
    EXPECT_EQ(OpenLayouts().back(), "ui/patch.vyu");

    std::set<std::string> counters;
    std::set<std::string> percentages;
    // The loop ends on the ready event; the deadline only stops a run that never gets there, and is far past
    // what a download of these few files takes on a loaded machine.
    // A patcher that finished without success, or a failure box, ends the wait too.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (!Game().IsResourcesReadyDone() && Game().GetResourcePatcher() != nullptr &&
           TestSupport::Bridge().messageBoxes.empty() && std::chrono::steady_clock::now() < deadline) {
        // Frames that take no game time: the title play's own 5 s step time-out, which opens the
        // server-request popup over the patch screen, never runs out however long a loaded machine takes
        // to download.
        GameFrame(0.0);
        if (!PatchNodeHidden("txt_progress")) {
            counters.insert(PatchNodeText("txt_progress"));
        }
        if (!PatchNodeHidden("txt_progress_percent")) {
            percentages.insert(PatchNodeText("txt_progress_percent"));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Game().IsResourcesReadyDone())
        << "patcher " << (Game().GetResourcePatcher() != nullptr ? "still running" : "gone")
        << "; failure box: "
        << (TestSupport::Bridge().messageBoxes.empty() ? "none"
                                                       : TestSupport::Bridge().messageBoxes[0].message)
        << "; top layout: " << (OpenLayouts().empty() ? "none" : OpenLayouts().back())
        << "; pages asked for: " << m_server.GetRequestLog().size();
    EXPECT_TRUE(counters.count("1/1")) << counters.size();
    EXPECT_TRUE(counters.count("2/2")) << counters.size();
    EXPECT_TRUE(percentages.count("100.00%")) << percentages.size();
    // The patch screen went; the ready layout is open; the patcher is gone.
    ASSERT_FALSE(OpenLayouts().empty());
    EXPECT_EQ(OpenLayouts().back(), "ui/ready.vyu");
    EXPECT_FALSE(IsOpen("ui/patch.vyu"));
    EXPECT_EQ(Game().GetResourcePatcher(), nullptr);
    EXPECT_TRUE(GPMDBManager::GetInstance().IsLoaded());
    EXPECT_EQ(TestSupport::TempDir::Read(m_dir.File("four.txt")), "four");
    EXPECT_EQ(Game().GetResourceVersion(), 3);
}

} // namespace
