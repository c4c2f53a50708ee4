#include "platform/ui/Alert.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Real GTK dialogs on the test's X server, answered through the dialog's own response.
class AlertTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Platform::InitializeUIToolkit()) << "the dialogs need a display"; }
};

TEST_F(AlertTest, TheCompletionRunsOnceWithThePressedOrTheCancelIndex) {
    const struct {
        const char* name;
        std::string cancel;
        std::vector<std::string> others;
        int press; // -1: closed by the window manager
        int expected;
    } cases[] = {
        {"cancel pressed", "Cancel", {"A", "B"}, 0, 0},
        {"second other pressed", "Cancel", {"A", "B"}, 2, 2},
        {"closed", "Cancel", {"A"}, -1, 0},
        {"closed without cancel", "", {"A"}, -1, -1},
        {"only other pressed", "", {"A", "B"}, 1, 1},
    };
    for (const auto& c : cases) {
        Platform::Alert alert("title", "message", c.cancel, c.others);
        std::vector<int> answers;
        alert.Show([&](int index) { answers.push_back(index); });
        Platform::IterateUIEvents();
        ASSERT_TRUE(alert.IsVisible()) << c.name;
        ASSERT_EQ(Platform::Alert::GetVisibleAlerts(), std::vector<Platform::Alert*>{&alert}) << c.name;
        if (c.press >= 0) {
            alert.PressButton(c.press);
        } else {
            alert.Dismiss();
        }
        Platform::IterateUIEvents();
        alert.PressButton(0);
        alert.Dismiss();
        EXPECT_EQ(answers, std::vector<int>{c.expected}) << c.name;
        EXPECT_FALSE(alert.IsVisible()) << c.name;
        EXPECT_TRUE(Platform::Alert::GetVisibleAlerts().empty()) << c.name;
    }
}

TEST_F(AlertTest, DialogsAreNotModalAndLiveSideBySide) {
    Platform::Alert first("one", "", "OK", {});
    Platform::Alert second("two", "", "OK", {"More"});
    std::vector<std::string> answers;
    first.Show([&](int index) { answers.push_back("one:" + std::to_string(index)); });
    second.Show([&](int index) { answers.push_back("two:" + std::to_string(index)); });
    Platform::IterateUIEvents();
    EXPECT_EQ(Platform::Alert::GetVisibleAlerts().size(), 2u);
    second.PressButton(1);
    first.PressButton(0);
    EXPECT_EQ(answers, (std::vector<std::string>{"two:1", "one:0"}));
}

TEST_F(AlertTest, AlertsShowCentredOverTheGameWindowAndFollowIt) {
    Platform::Alert unplaced("before", "", "OK", {});
    unplaced.Show([](int) {});
    int x = 0;
    int y = 0;
    EXPECT_FALSE(unplaced.GetPlacedPosition(&x, &y)) << "no game window yet: the window manager places it";

    Platform::Alert::SetHostFrame(100, 50, 568, 320);
    ASSERT_TRUE(unplaced.GetPlacedPosition(&x, &y)) << "an alert up goes over the game window";
    Platform::Alert alert("title", "message", "OK", {"More"});
    alert.Show([](int) {});
    Platform::IterateUIEvents();
    ASSERT_TRUE(alert.GetPlacedPosition(&x, &y));
    const int left = x;
    const int top = y;
    EXPECT_GT(left, 100);
    EXPECT_LT(left, 100 + 568 / 2);
    EXPECT_GT(top, 50);
    EXPECT_LT(top, 50 + 320 / 2);

    // The window grows to twice its size, its corner where it was: the alert stays in its middle.
    Platform::Alert::SetHostFrame(100, 50, 1136, 640);
    ASSERT_TRUE(alert.GetPlacedPosition(&x, &y));
    EXPECT_EQ(x, left + 284);
    EXPECT_EQ(y, top + 160);
    // The window moves: the alert goes along.
    Platform::Alert::SetHostFrame(0, 0, 1136, 640);
    ASSERT_TRUE(alert.GetPlacedPosition(&x, &y));
    EXPECT_EQ(x, left + 184);
    EXPECT_EQ(y, top + 110);
    alert.PressButton(0);
    EXPECT_FALSE(alert.GetPlacedPosition(&x, &y)) << "an answered alert is gone";
    unplaced.PressButton(0);
    Platform::Alert::SetHostFrame(0, 0, 0, 0);
}

} // namespace
