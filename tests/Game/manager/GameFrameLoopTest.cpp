// The frame loop on a started game: the limiter on the test clock, the clocks, the current play's update
// and drawing, the user-data refresh, the waiting popup and the touch velocity.
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "tests/support/StartedGame.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using Game::GameManager;

class GameFrameLoopTest : public TestSupport::StartedGame {
protected:
    GameManager& Game() { return GameManager::GetInstance(); }
};

TEST_F(GameFrameLoopTest, TheLimiterSleepsInMillisecondsUntilTheFrameTimeIsReached) {
    StartGame();
    // The title's boot steps stay out of the measured sleeps (its version check pauses between tries).
    dynamic_cast<Game::MainPlay&>(*Game::PlayModuleManager::GetInstance().GetMainPlay().Get()).state =
        Game::MainPlay::kDone;
    struct Case {
        int quality; // -1: the reset rate of 60
        double seconds;
        int sleeps;
    };
    const Case cases[] = {
        {2, 0.0167, 12},                // 35 per second: until about 0.0286 s have passed
        {2, 1.0 / 35, 0},               // the frame's own time reaches it
        {2, 0.5, 0},      {0, 0.0, 60}, // 15 per second would need 67 sleeps: at most 60
        {-1, 0.0, 17},                  // 60 per second
    };
    for (const Case& c : cases) {
        if (c.quality >= 0) {
            Game().SetOptionAnimationQuality(c.quality);
        } else {
            GameFinalize();
            m_started = false;
            ASSERT_EQ(Game().GetFramesPerSecond(), 60);
        }
        Engine::Clock::SetTestTime(1000.0);
        Game().Frame(c.seconds);
        const double slept = Engine::Clock().GetSeconds() - 1000.0;
        EXPECT_NEAR(slept, c.sleeps * 0.001, 1e-6) << c.quality << " " << c.seconds;
    }
}

TEST_F(GameFrameLoopTest, ClocksAndTheCurrentPlaysUpdateFollowTheClampedAndScaledTime) {
    StartGame();
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    Game().SetGameSpeed(2.0);
    Game().SetGameSpeedFactor(1.5);
    const double clamp = static_cast<double>(0.2f);
    GameFrame(0.5);
    EXPECT_DOUBLE_EQ(Game().GetTotalTime(), 0.5);
    EXPECT_DOUBLE_EQ(Game().GetRealTime(), clamp);
    EXPECT_DOUBLE_EQ(Game().GetGameTime(), clamp * 3.0);
    GameFrame(0.1);
    ASSERT_EQ(play->updates.size(), 2u);
    EXPECT_DOUBLE_EQ(play->updates[1].frameTime, 0.1);
    EXPECT_DOUBLE_EQ(play->updates[1].scaledTime, 0.1 * 3.0);
    EXPECT_DOUBLE_EQ(play->updates[1].realTime, clamp + 0.1);
    EXPECT_DOUBLE_EQ(play->updates[1].gameTime, clamp * 3.0 + 0.3);
    // The current play draws the frame.
    EXPECT_EQ(play->calls, (std::vector<std::string>{"render", "render"}));
}

TEST_F(GameFrameLoopTest, TasksRunOnTheScaledTime) {
    StartGame();
    std::vector<std::string> runs;
    struct NoteTask : Engine::Task {
        void Run() override { runs->push_back(name); }
        std::vector<std::string>* runs = nullptr;
        std::string name;
    };
    const std::pair<float, const char*> tasks[] = {{0.25f, "quarter"}, {0.5f, "half"}};
    for (const auto& [delay, name] : tasks) {
        Engine::PointerTo<NoteTask> task;
        task.Create()->runs = &runs;
        task->name = name;
        task->delay = delay;
        Game().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
    }
    Game().SetGameSpeedFactor(2.0);
    Game().Update(0.15);
    EXPECT_EQ(runs, std::vector<std::string>{"quarter"});
    Game().Update(0.15);
    EXPECT_EQ(runs, (std::vector<std::string>{"quarter", "half"}));
}

TEST_F(GameFrameLoopTest, TheUserDataRefreshWaitsFor600SecondsOutsideTitleLoadingAndBattles) {
    StartGame();
    Game().GetPlatformUser().userId = "messenger-user";
    int& refreshes = TestSupport::Bridge().userDataRefreshes;
    // 600 s on the title screen: the timer grows, nothing is asked.
    for (int frame = 0; frame < 3001; ++frame) {
        Game().Update(0.2);
    }
    EXPECT_EQ(refreshes, 0);
    for (Game::PlayType type : {13u, 7u, 17u}) {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(type);
        Game().Update(0.2);
        EXPECT_EQ(refreshes, 0) << type;
    }
    // The first frame in the village asks once and starts over.
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(1);
    Game().Update(0.2);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FLOAT_EQ(Game().GetUserDataRefreshTimer(), 0.0f);
    // Without a platform user nothing is asked.
    Game().GetPlatformUser().userId.clear();
    for (int frame = 0; frame < 3001; ++frame) {
        Game().Update(0.2);
    }
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GameFrameLoopTest, TheWaitingPopupOpensOnceAndItsCloseClearsTheRequestCount) {
    StartGame();
    Game().ShowWaitPopup();
    Game().ShowWaitPopup();
    // Over the title's brand animation.
    EXPECT_EQ(OpenLayouts(), (std::vector<std::string>{"boot1/ux/ui_title_bi_00.vyu", "ui/wait.vyu"}));
    EXPECT_TRUE(Game().IsWaitPopupOpen());
    Game().SetServerRequestCount(3);
    Game().HideWaitPopup();
    EXPECT_EQ(OpenLayouts(), std::vector<std::string>{"boot1/ux/ui_title_bi_00.vyu"});
    EXPECT_FALSE(Game().IsWaitPopupOpen());
    EXPECT_EQ(Game().GetServerRequestCount(), 0u);
}

TEST_F(GameFrameLoopTest, AFreeDiskAnswerKeepsItsRequestPaired) {
    StartGame();
    TestSupport::Bridge().freeDiskSpace = 4321;
    Game().RequestFreeDiskSpace();
    EXPECT_EQ(Game().GetFreeDiskSpace(), -1);
    GameFrame(1.0 / 35);
    EXPECT_EQ(Game().GetFreeDiskSpace(), 4321);
    EXPECT_EQ(TestSupport::Bridge().freeDiskSpaceQueries, 1);
    // No request, no question.
    GameFrame(1.0 / 35);
    EXPECT_EQ(TestSupport::Bridge().freeDiskSpaceQueries, 1);
}

TEST_F(GameFrameLoopTest, TouchVelocityIsSampledEveryThirdFrame) {
    StartGame(1136, 640);
    TestPlays::InstallCurrentPlay(1);
    Game::TouchInput down;
    down.began = 1;
    down.hasPosition = 1;
    down.x = 500;
    down.y = 100;
    GameTouch(&down);
    Game::TouchInput move;
    move.moved = 1;
    move.hasPosition = 1;
    move.x = 500;
    move.y = 200;
    move.deltaY = 100;
    GameTouch(&move);
    const double dt = 1.0 / 60;
    Game().Update(dt);
    Game().Update(dt);
    EXPECT_FLOAT_EQ(Game().GetTouchVelocityY(), 0.0f);
    Game().Update(dt);
    // (11.111111 / 1.775 / 640) world units per pixel, 100 pixels in 0.05 s.
    EXPECT_NEAR(Game().GetTouchVelocityY(), 19.56, 0.01);
    EXPECT_FLOAT_EQ(Game().GetTouchVelocityX(), 0.0f);
    // Three more frames without movement: still.
    for (int frame = 0; frame < 3; ++frame) {
        Game().Update(dt);
    }
    EXPECT_FLOAT_EQ(Game().GetTouchVelocityY(), 0.0f);
}

TEST_F(GameFrameLoopTest, WhileTheBattleSyncIsPausedTheGameClockAndTheTasksStand) {
    StartGame();
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    int runs = 0;
    struct CountTask : Engine::Task {
        void Run() override { ++*runs; }
        int* runs = nullptr;
    };
    Engine::PointerTo<CountTask> task;
    task.Create()->runs = &runs;
    task->delay = 0.05f;
    Game().GetTaskQueue()->Push(Engine::PointerTo<Engine::Task>(task));
    GCClientManager::GetInstance().SetBattleSyncPaused(true);
    Game().Update(0.1);
    EXPECT_DOUBLE_EQ(Game().GetGameTime(), 0.0);
    EXPECT_DOUBLE_EQ(Game().GetRealTime(), 0.1);
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(play->updates.size(), 1u);
    EXPECT_DOUBLE_EQ(play->updates[0].scaledTime, 0.0);
    GCClientManager::GetInstance().SetBattleSyncPaused(false);
    Game().Update(0.1);
    EXPECT_DOUBLE_EQ(Game().GetGameTime(), 0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(GameFrameLoopTest, TheEssentialUpdateDialogShowsOncePerReset) {
    StartGame();
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetAppVersion(100);
    clients.SetUpdateEssentialVersion(101);
    auto& dialogs = TestSupport::Bridge().updateDialogs;
    for (int frame = 0; frame < 3; ++frame) {
        GameFrame(1.0 / 35);
    }
    // No text table in the data folder: the keys stand for their texts.
    const TestSupport::NativeBridgeRecorder::UpdateDialog essential{"msgbox_appupdate_essential_title",
                                                                    "msgbox_appupdate_essential_msg", true};
    EXPECT_EQ(dialogs, std::vector<TestSupport::NativeBridgeRecorder::UpdateDialog>{essential});
    EXPECT_TRUE(Game().IsAppUpdateNoticeShown());
    GameFinalize();
    clients.SetAppVersion(100);
    clients.SetUpdateEssentialVersion(101);
    GameInitialize(kGameWidth, kGameHeight);
    GameFrame(1.0 / 35);
    EXPECT_EQ(dialogs.size(), 2u);
    // At or above the essential version nothing is shown, whatever the recommended one says.
    GameFinalize();
    clients.SetAppVersion(100);
    clients.SetUpdateEssentialVersion(100);
    clients.SetUpdateRecommendedVersion(101);
    GameInitialize(kGameWidth, kGameHeight);
    GameFrame(1.0 / 35);
    EXPECT_EQ(dialogs.size(), 2u);
}

TEST_F(GameFrameLoopTest, TheWaitingPopupFollowsTheLoginTick) {
    StartGame();
    TestPlays::InstallCurrentPlay(1);
    GCClientManager& clients = GCClientManager::GetInstance();
    // Before the resources are ready an awaited answer opens nothing.
    clients.SetPendingRequest(true, 20);
    GameFrame(1.0 / 35);
    EXPECT_FALSE(Game().IsWaitPopupOpen());
    Game().SetResourcePatchEnabled(false);
    Game().StartResourcePatch();
    struct Step {
        bool pending;
        bool purchasing;
        bool open;
    };
    const Step steps[] = {
        {true, false, true},   // an answer is awaited
        {false, false, false}, // none awaited and not connected: closed, the request count cleared
        {false, true, true},   // a purchase keeps it open
        {false, false, false},
    };
    for (const Step& step : steps) {
        clients.SetPendingRequest(step.pending, step.pending ? 20 : 0);
        Game().SetPurchasing(step.purchasing);
        Game().SetServerRequestCount(2);
        GameFrame(1.0 / 35);
        EXPECT_EQ(Game().IsWaitPopupOpen(), step.open) << step.pending << step.purchasing;
        EXPECT_EQ(Game().GetServerRequestCount(), step.pending ? 2u : 0u) << step.pending << step.purchasing;
    }
}

TEST_F(GameFrameLoopTest, TheTitlesTimetableWaitEndsWithOneMessageBox) {
    Engine::Clock::SetTestTime(5000.0);
    StartGame();
    auto& boxes = TestSupport::Bridge().messageBoxes;
    for (bool ready : {false, true}) {
        boxes.clear();
        Game().SetTimetable(1, 5000.5, 0);
        if (ready) {
            Game().SetResourcePatchEnabled(false);
            Game().StartResourcePatch();
        }
        GameFrame(1.0 / 35);
        EXPECT_TRUE(Game().IsTimetableActive()) << ready;
        Engine::Clock::SetTestTime(5001.0);
        GameFrame(1.0 / 35);
        EXPECT_FALSE(Game().IsTimetableActive()) << ready;
        EXPECT_EQ(Game().GetTimetableExpiredCount(), 1u) << ready;
        EXPECT_EQ(Game().IsWaitPopupOpen(), ready);
        GameFrame(1.0 / 35);
        EXPECT_EQ(boxes.size(), ready ? 1u : 0u);
        Engine::Clock::SetTestTime(5000.0);
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "msgbox_fail_login_server_title");
    EXPECT_EQ(boxes[0].firstButton, "msgbox_ok_btn");
    EXPECT_FALSE(boxes[0].exitAfter);
}

TEST_F(GameFrameLoopTest, TheDailyResetClearsTheCountsWhenTimerSixRunsOut) {
    StartGame();
    TestPlays::RecordingPlay* play = TestPlays::InstallCurrentPlay(1);
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    ASSERT_NE(user, nullptr);
    user->SetTimerDuration(6, 100.0);
    user->SetTimerEnd(6, 3.5);
    user->SetDailyCount(0, 7);
    // Before the login has completed the timers are not looked at.
    for (int frame = 0; frame < 14; ++frame) {
        Game().Update(0.15);
    }
    EXPECT_EQ(user->GetDailyCount(0), 7);
    user->SetLoginComplete(1);
    // Checked once a second on the frame clock: at 3.15 s the timer still runs.
    for (int frame = 0; frame < 7; ++frame) {
        Game().Update(0.15);
    }
    EXPECT_EQ(user->GetDailyCount(0), 7);
    EXPECT_TRUE(play->calls.empty());
    // At 4.2 s it has run out: the counts clear, the views refresh, the timer starts over.
    for (int frame = 0; frame < 7; ++frame) {
        Game().Update(0.15);
    }
    EXPECT_EQ(user->GetDailyCount(0), 0);
    EXPECT_EQ(play->calls, std::vector<std::string>{"refresh"});
    EXPECT_GT(user->GetTimerEnd(6), 100.0);
}

} // namespace
