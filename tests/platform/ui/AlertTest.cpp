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

} // namespace
