// Message boxes, countdown timers and their texts, and the request guard with the per-login reset, in a
// started game with real text tables.
#include "Game/data/records/GCCostumeList.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/ui/triggers/ActionUI.h"
#include "tests/Game/manager/SharedScreensGame.h"

#include <cmath>

namespace {

using SharedScreensTests::SharedScreensGame;

// Drives the game manager of a started game through message boxes, countdown timers, time texts,
// the request guard and the login reset. A test starts the game first, then acts through M() and
// reads the outcome from M(), the user or the open layouts. Time is moved by hand on two separate
// clocks: M().Update advances the game clock behind the timers, and GCClientManager::SetTimeMs
// sets the millisecond clock behind the request guard.
class SharedMessageTimerTest : public SharedScreensGame {
protected:
    void StartWithTables() {
        WriteTexts(
            "ux/message_text.txt",
            {{"[@!title]", "T:"}, {"System", "Sys"}, {"err_msg_LackOfRuby", "No rubies"}, {"err_empty", ""}});
        WriteTexts("ux/ui_text.txt", {{"day", "d"},
                                      {"hour", "h"},
                                      {"minute", "m"},
                                      {"second", "s"},
                                      {"last_time", "Last"},
                                      {"time_before", "(ago)"}});
        StartWithData();
    }
    std::string Text(const Game::GameManager::ViewText& text) { return Utf8(text); }
};

TEST_F(SharedMessageTimerTest, MessageBoxBuildsTitleAndMessageFromTheTable) {
    StartWithTables();
    struct Case {
        const char* what;
        const char* titleKey;
        const char* messageKey;
        const char* title;
        const char* message;
    };
    // The two texts fall back differently. A message key that is absent or has an empty value is
    // shown as the key itself, while an absent title key leaves only the prefix.
    const std::vector<Case> cases = {
        {"both keys in the table", "System", "err_msg_LackOfRuby", "T:Sys", "No rubies"},
        {"message key absent: its own bytes", "System", "err_unknown_key", "T:Sys", "err_unknown_key"},
        {"empty message value: the key", "System", "err_empty", "T:Sys", "err_empty"},
        {"title key absent: the prefix alone", "NoSuchTitle", "err_msg_LackOfRuby", "T:", "No rubies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().ShowMessageBox(403, c.titleKey, c.messageKey);
        Engine::PointerTo<Game::UINode> box = TopLayout();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->GetFileReference()->GetFileName(), "ui/message_box.vyu");
        EXPECT_EQ(NodeText(box, "txt_error_title"), c.title);
        EXPECT_EQ(NodeText(box, "txt_error_msg"), c.message);
        Game::Action::CloseUIFile(box);
    }
}

TEST_F(SharedMessageTimerTest, MessageBoxesStackAndOnlyTheNoBackFormMarksItsRoot) {
    StartWithTables();
    const std::vector<std::string> before = OpenPopups();
    M().ShowMessageBox(9999, "System", "err_msg_LackOfRuby");
    EXPECT_EQ(OpenPopups(), before) << "an id without a layout opens nothing";

    M().ShowMessageBox(403, "System", "err_msg_LackOfRuby");
    Engine::PointerTo<Game::UINode> first = TopLayout();
    M().ShowMessageBox(403, "System", "err_unknown_key");
    Engine::PointerTo<Game::UINode> second = TopLayout();
    // Both boxes come from the same layout file, so only the count and the root pointers can show
    // that the second did not replace the first.
    ASSERT_EQ(OpenPopups().size(), before.size() + 2) << ::testing::PrintToString(OpenPopups());
    EXPECT_NE(first.Get(), second.Get());
    EXPECT_EQ(NodeText(second, "txt_error_msg"), "err_unknown_key");
    EXPECT_FALSE(first->HasFlag(Game::Action::kFlagNoBack));

    // The explicit length 9 keeps the zero byte inside the string: Body, the zero, rest. Without
    // it the std::string constructor would stop at the zero and the cut would go untested.
    Engine::PointerTo<Game::UINode> marked =
        M().ShowErrorPopupNoBack("ui/message_box.vyu", U32("Title"), U32(std::string("Body\0rest", 9)));
    ASSERT_TRUE(marked);
    EXPECT_TRUE(marked->HasFlag(Game::Action::kFlagNoBack));
    EXPECT_EQ(NodeText(marked, "txt_error_msg"), "Body");
    for (Engine::PointerTo<Game::UINode>& child : marked->GetChildren()) {
        EXPECT_FALSE(child->HasFlag(Game::Action::kFlagNoBack)) << "only the root carries the mark";
    }
}

TEST_F(SharedMessageTimerTest, TimersReadLeftTimeProgressAndFinishOnTheGameClock) {
    StartWithTables();
    struct Case {
        const char* what;
        uint32_t timer;
        double duration;
        double left;
        double expectLeft;
        double expectProgress;
    };
    // Progress is left time over duration, so 30 of 120 gives 0.25. A passed end reads 0 and not
    // -5, and a duration of 0 with time left reads as full progress instead of a division by zero.
    const std::vector<Case> cases = {
        {"30 of 120 s left", 1, 120, 30, 30, 0.25},
        {"end passed", 2, 120, -5, 0, 0},
        {"zero duration with time left", 3, 0, 10, 10, 1},
        {"negative duration stored as 0", 4, -50, 10, 10, 1},
        {"index outside 0..8 reads 0", 9, 100, 50, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        M().SetTimerDuration(c.timer, c.duration);
        M().SetTimerRemaining(c.timer, c.left);
        EXPECT_DOUBLE_EQ(M().GetTimerRemaining(c.timer), c.expectLeft);
        EXPECT_DOUBLE_EQ(M().GetTimerProgress(c.timer), c.expectProgress);
    }
    // Timer 3 gets 500 s and still counts as finished. Timers 1 and 2 keep their table values: 30
    // s left, and an end 5 s in the past.
    M().SetTimerRemaining(3, 500);
    EXPECT_TRUE(M().IsTimerFinished(3)) << "only the free draws 1 and 2 run";
    EXPECT_FALSE(M().IsTimerFinished(1));
    EXPECT_TRUE(M().IsTimerFinished(2));
}

TEST_F(SharedMessageTimerTest, WithoutAUserTimersReadNothing) {
    StartGame();
    // The started game made its user; a client manager made afresh has none.
    GCClientManager::ResetInstance();
    ASSERT_EQ(GCClientManager::GetInstance().GetUser(), nullptr);
    M().SetTimerRemaining(1, 100);
    EXPECT_EQ(M().GetTimerRemaining(1), 0.0);
    EXPECT_EQ(M().GetTimerProgress(1), 0.0);
    // Without a user a timer counts as finished, yet RestartTimerIfExpired reports no restart.
    EXPECT_TRUE(M().IsTimerFinished(1));
    EXPECT_FALSE(M().RestartTimerIfExpired(6));
}

TEST_F(SharedMessageTimerTest, DailyResetRunsOncePerExpiryAndKeepsItsPhase) {
    StartWithTables();
    User().SetLoginComplete(1);
    M().SetTimerDuration(6, 10);
    M().SetTimerRemaining(6, 2);
    // Left time plus clock gives the end as a fixed point, which can be compared across frames
    // while the left time shrinks.
    const double firstEnd = M().GetGameClock() + 2;
    User().SetDailyCount(0, 7);
    // Frames of 0.2 s; the check runs about once a second.
    for (int i = 0; i < 20; ++i) {
        M().Update(0.2);
    }
    EXPECT_EQ(User().GetDailyCount(0), 0) << "the reset came due";
    // Counted from the start, the timer was due at 2 s and the frames ran to 4 s. The new end must
    // be 12 s, one period after the old end and not after the moment the check noticed it.
    EXPECT_NEAR(M().GetTimerRemaining(6) + M().GetGameClock(), firstEnd + 10, 1e-6) << "old end + one period";
    User().SetDailyCount(0, 7);
    // These frames bring the clock to 8 s, still short of the end at 12 s, so the new count must
    // survive.
    for (int i = 0; i < 20; ++i) {
        M().Update(0.2);
    }
    EXPECT_EQ(User().GetDailyCount(0), 7) << "once per expiry";
    // A suspension of 35 s: the next end stays on the old phase.
    M().Update(35.0);
    // The long frame takes the clock to 43 s; another 1.2 s lets the once-a-second check run.
    for (int i = 0; i < 6; ++i) {
        M().Update(0.2);
    }
    EXPECT_EQ(User().GetDailyCount(0), 0);
    const double end = M().GetTimerRemaining(6) + M().GetGameClock();
    // The old phase has ends at 2, 12, 22, 32, 42 and 52 s. At about 44 s the next is 52, which
    // lies 50 s, five whole periods, after the first.
    EXPECT_NEAR(std::fmod(end - firstEnd, 10.0), 0.0, 1e-6);
    EXPECT_GT(end, M().GetGameClock());
}

TEST_F(SharedMessageTimerTest, RemainAndLastTimeTexts) {
    StartWithTables();
    struct RemainCase {
        int seconds;
        int units;
        const char* text;
    };
    // 90061 s is 1 day, 1 hour, 1 minute and 1 second. The units limit how many parts are written,
    // largest first, and 0 still gives one. Zero parts are left out, so 172800 s is just 2d.
    const std::vector<RemainCase> remain = {{90061, 4, "1d1h1m1s"}, {90061, 2, "1d1h"}, {90061, 0, "1d"},
                                            {3600, 2, "1h"},        {0, 3, ""},         {-5, 3, ""},
                                            {59, 1, "59s"},         {172800, 3, "2d"}};
    for (const RemainCase& c : remain) {
        EXPECT_EQ(Text(M().MakeRemainTimeText(c.seconds, c.units)), c.text) << c.seconds << " / " << c.units;
    }
    struct LastCase {
        int minutes;
        bool ago;
        int units;
        const char* text;
    };
    // With ago false one unit is written after a space: 130 minutes give 2h and lose the 10. 1380
    // minutes (23 hours) already read 1d, while 1379 stay at 22h. With ago true 0 minutes read 1m,
    // and 1501 minutes (1440 + 60 + 1) are cut to the units asked for.
    const std::vector<LastCase> last = {{0, true, 2, "Last 1m(ago)"},
                                        {1400, false, 2, " 1d"},
                                        {130, false, 2, " 2h"},
                                        {1380, false, 2, " 1d"},
                                        {1379, false, 2, " 22h"},
                                        {0, false, 2, ""},
                                        {1501, true, 2, "Last 1d1h(ago)"},
                                        {1501, true, 10, "Last 1d1h1m(ago)"},
                                        {45, false, 1, " 45m"}};
    for (const LastCase& c : last) {
        EXPECT_EQ(Text(M().MakeLastTimeText(c.minutes, c.ago, c.units)), c.text) << c.minutes;
    }
}

TEST_F(SharedMessageTimerTest, RequestGuardRefusesWithinItsTimePerSlot) {
    StartWithTables();
    GCClientManager& clients = GCClientManager::GetInstance();
    struct Step {
        uint32_t atMs;
        uint32_t slot;
        bool allowed;
    };
    const uint32_t t0 = 50000;
    // The rows build on each other, so their order matters. The guard time is over at exactly 1000
    // ms, and a refused ask does not restart it: had the one at t0 + 900 counted, slot 1 would be
    // refused at t0 + 1000. Slot 7 is refused even on its first ask.
    const std::vector<Step> steps = {
        {t0, 1, true},
        {t0 + 500, 1, false},
        {t0 + 900, 1, false},
        {t0 + 900, 2, true},
        {t0 + 1000, 1, true},
        {t0 + 1000, 7, false},
        {t0 + 1500, 1, false},
        // A clock that wrapped below the stored time is let through.
        {100, 1, true},
    };
    for (const Step& s : steps) {
        clients.SetTimeMs(s.atMs);
        EXPECT_EQ(M().IsRequestAllowed(s.slot, 1), s.allowed) << "slot " << s.slot << " at " << s.atMs;
    }
}

TEST_F(SharedMessageTimerTest, PerLoginResetClearsTheLoginsState) {
    StartWithTables();
    GCClientManager& clients = GCClientManager::GetInstance();
    clients.SetTimeMs(5000);
    ASSERT_TRUE(M().IsRequestAllowed(3, 2));
    // Each value set here differs from the one expected after the reset, so a field left untouched
    // fails its check.
    M().SetInventoryTab(1);
    M().SetLoginPopupsShown(true);
    M().SetMapFocused(1);
    M().GetTutorial().SetStep(10, 2);
    M().GetFriendState().helpCount = 4;
    M().SetSelectedStageId(1005);
    M().SetChatBlock(2, 99999);
    M().AddChatMessage(1, "a", "hello", 0, 0, 0, 0, 0);
    GCCostumeList::GetInstance().Add(7, 1);
    FriendRecordStore::GetInstance().SetArenaRankingReceived(true);

    M().ClearLoginState();
    EXPECT_EQ(M().GetInventoryTab(), 0u);
    EXPECT_FALSE(M().IsLoginPopupsShown());
    EXPECT_EQ(M().IsMapFocused(), 0);
    EXPECT_EQ(M().GetTutorial().GetStep(), Game::Tutorial::kNoStep);
    EXPECT_EQ(M().GetFriendState().helpCount, 0u);
    EXPECT_EQ(M().GetSelectedStageId(), 0u);
    EXPECT_EQ(M().GetChatBlockState(), 0);
    EXPECT_EQ(M().GetChatMessages().count, 0u);
    EXPECT_EQ(GCCostumeList::GetInstance().GetCount(), 0);
    EXPECT_FALSE(FriendRecordStore::GetInstance().IsArenaRankingReceived()) << "1341 is asked again";
    // The guard starts over: allowed once the clock itself reads 2000 ms, however recent the last pass.
    clients.SetTimeMs(1999);
    // The last pass was at 5000 ms, and a clock below the stored time would be let through as
    // wrapped. The refusal shows that the stored time is back at 0, from where 1999 ms falls short
    // of 2000.
    EXPECT_FALSE(M().IsRequestAllowed(3, 2));
    clients.SetTimeMs(2000);
    EXPECT_TRUE(M().IsRequestAllowed(3, 2));
}

} // namespace
