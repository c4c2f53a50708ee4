/*
 * Drives the app delegate and view controller by hand through launch, resign, foreground, active
 * and disappear calls, then checks what arrived at the recording game, the badge and the view.
 * Messages to the game pass through the main queue, so a test sees them in m_game.messages only
 * after Drain. The queue, badge, wall clock and login state are reached through singletons or
 * static calls, so tests set the values they rely on before acting.
 */
#include "tests/shell/ShellFixture.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/push/PushService.h"
#include "shell/ShellLoginState.h"

#include <nlohmann/json.hpp>

namespace ShellTests {
namespace {

class LifeCycleTest : public ShellTest {
protected:
    // Queued startup messages are drained before the list is cleared, so a test starts with only
    // its own messages to come. A failed ASSERT here leaves this helper alone, not the test that
    // called it.
    void StartShell() {
        m_delegate = std::make_unique<Shell::AppDelegate>();
        m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object());
        LoadController();
        ASSERT_TRUE(m_controller->ViewDidAppear());
        Drain();
        m_game.messages.clear();
    }
};

// LoadController is left out on purpose: the delegate has launched, but has no controller to pass
// its calls through.
TEST_F(LifeCycleTest, NothingReachesTheGameWhileThereIsNoController) {
    m_delegate = std::make_unique<Shell::AppDelegate>();
    m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object());
    Platform::PushService::GetInstance().SetBadgeNumber(2);
    m_delegate->WillResignActive();
    m_delegate->WillEnterForeground();
    m_delegate->DidBecomeActive();
    Drain();
    EXPECT_TRUE(m_game.messages.empty());
    // The badge is the platform's, cleared all the same.
    EXPECT_EQ(Platform::PushService::GetInstance().GetBadgeNumber(), 0);
}

TEST_F(LifeCycleTest, ResignPausesAfterPostingAndBecomeActiveResumesBeforePosting) {
    StartShell();
    m_delegate->WillResignActive();
    EXPECT_TRUE(m_view->IsPaused());
    // One message is still queued while the view is already paused, so delivery does not wait on
    // the view running.
    EXPECT_EQ(Platform::MainQueue::GetInstance().GetPendingCount(), 1u);
    EXPECT_TRUE(m_game.messages.empty());
    Drain();
    ASSERT_EQ(MessageKeys(), std::vector<std::string>{"AppPaused"});
    EXPECT_EQ(m_game.messages[0].subkey, "");
    EXPECT_EQ(m_game.messages[0].value, "  ");

    Platform::PushService::GetInstance().SetBadgeNumber(5);
    m_delegate->DidBecomeActive();
    EXPECT_FALSE(m_view->IsPaused());
    EXPECT_EQ(Platform::PushService::GetInstance().GetBadgeNumber(), 0);
    Drain();
    // The list was not cleared after the pause, so it holds both messages in order.
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"AppPaused", "AppResumed"}));
}

TEST_F(LifeCycleTest, SetPushRegistersBadgeSoundAndAlertAndClearsTheBadge) {
    StartShell();
    Platform::PushService& push = Platform::PushService::GetInstance();
    // The badge starts above zero so that the zero below proves it was cleared.
    push.SetBadgeNumber(3);
    m_controller->SetPush();
    EXPECT_EQ(push.GetRegisteredTypes(), 7);
    EXPECT_EQ(push.GetBadgeNumber(), 0);
}

TEST_F(LifeCycleTest, TheLoginTimerPostsOnceWhenItsWaitIsOver) {
    const double start = 2000.0;
    const char* const kUnHide = "UnHideLoginButton";
    const char* const kShare = "ZelkitOnShareNotifyCallback";
    const struct {
        const char* name;
        bool hidden;
        bool clearedByLogin;
        bool shareOwed;
        int foregroundEntries;
        // Posted before the six seconds are up, and by the end.
        std::vector<std::string> early;
        // This is the whole list, early messages included, since nothing is cleared between the
        // two checks. In "wait then share" the owed share is held back during the login wait, then
        // follows the unhide message.
        std::vector<std::string> expected;
    } cases[] = {
        {"wait over", true, false, false, 1, {}, {kUnHide}},
        {"flag cleared first", true, true, false, 1, {}, {}},
        {"wait then share", true, false, true, 1, {}, {kUnHide, kShare}},
        // Without a login wait the owed share is posted on entering the foreground.
        {"share only", false, false, true, 1, {kShare}, {kShare}},
        {"two entries in one wait", true, false, false, 2, {}, {kUnHide}},
        {"nothing pending", false, false, false, 1, {}, {}},
    };
    StartShell();
    Shell::ShellLoginState& state = Shell::ShellLoginState::GetInstance();
    for (const auto& c : cases) {
        // The case before left the clock at 2006.0, so each case goes back to 2000.0 before its
        // wait begins.
        Platform::WallClock::SetTestTime(start);
        m_game.messages.clear();
        if (c.hidden) {
            state.HideLoginButtons(start);
        }
        if (c.shareOwed) {
            state.SetShareCallbackPending();
        }
        for (int i = 0; i < c.foregroundEntries; ++i) {
            m_delegate->WillEnterForeground();
        }
        // The clock now reads 2005.9, a tenth of a second short of the end of a wait begun at
        // 2000.0.
        Platform::WallClock::SetTestTime(start + 5.9);
        // Short of six seconds a hidden button's timer still waits; without a login wait the timer ends by
        // itself, having posted what it owed at once.
        if (!c.hidden) {
            m_controller->WaitForLoginTimers();
        }
        Drain();
        EXPECT_EQ(MessageKeys(), c.early) << c.name;
        // The true result shows the flag was still set at 5.9 seconds. With it cleared, the timer
        // ends without posting.
        if (c.clearedByLogin) {
            EXPECT_TRUE(state.ClearLoginButtonHidden()) << c.name;
        }
        Platform::WallClock::SetTestTime(start + 6.0);
        // The timers must end before the drain, or a message posted late would miss the check. At
        // 2006.0 exactly six seconds have passed, which already counts as over.
        m_controller->WaitForLoginTimers();
        Drain();
        EXPECT_EQ(MessageKeys(), c.expected) << c.name;
        // Both flags must be down here, as the next case uses the same login state and sets only
        // what it needs.
        EXPECT_FALSE(state.IsLoginButtonHidden()) << c.name;
        EXPECT_FALSE(state.IsShareCallbackPending()) << c.name;
    }
}

TEST_F(LifeCycleTest, AStoppedLoginTimerPostsNoOwedShareAndLeavesItOwed) {
    const double start = 2000.0;
    StartShell();
    Shell::ShellLoginState& state = Shell::ShellLoginState::GetInstance();
    Platform::WallClock::SetTestTime(start);
    state.HideLoginButtons(start);
    state.SetShareCallbackPending();
    m_delegate->WillEnterForeground();
    // Stopped inside the login wait; the stop returns once the timer thread has ended.
    m_controller->StopLoginTimers();
    Drain();
    EXPECT_TRUE(m_game.messages.empty());
    EXPECT_TRUE(state.IsShareCallbackPending());

    // The login flow shows the buttons again; the next timer posts the share, once.
    ASSERT_TRUE(state.ClearLoginButtonHidden());
    m_delegate->WillEnterForeground();
    m_controller->WaitForLoginTimers();
    // A second entry finds nothing owed, so the list checked below still holds one share message.
    m_delegate->WillEnterForeground();
    m_controller->WaitForLoginTimers();
    Drain();
    EXPECT_EQ(MessageKeys(), std::vector<std::string>{"ZelkitOnShareNotifyCallback"});
    EXPECT_FALSE(state.IsShareCallbackPending());
}

TEST_F(LifeCycleTest, DisappearingFinalisesAndAppearingStartsAgain) {
    StartShell();
    m_controller->ViewDidDisappear();
    EXPECT_EQ(m_view->GetContext(), nullptr);
    EXPECT_EQ(m_view->GetDisplayLink()->inRunLoop, false);
    // Clearing the events leaves only those caused by appearing again.
    m_game.events.clear();
    ASSERT_TRUE(m_controller->ViewDidAppear());
    EXPECT_EQ(m_game.events, (std::vector<std::string>{"SetViewSize 1136x640", "SetViewSize 1136x640"}));
    m_controller->DidReceiveMemoryWarning();
}

} // namespace
} // namespace ShellTests
