#include "platform/ui/Alert.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <memory>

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

// A key that answers a dialog (Escape closes it, as its close box does) may free the alert in the completion,
// as an owner closing its window does: the dialog's answer ends there, and the alert is gone.
TEST_F(AlertTest, AKeyThatAnswersADialogMayFreeItsAlertInTheCompletion) {
    auto alert =
        std::make_unique<Platform::Alert>("title", "message", "Cancel", std::vector<std::string>{"OK"});
    std::vector<int> answers;
    alert->Show([&](int index) {
        answers.push_back(index);
        alert.reset();
    });
    // The dialog on the server, shown.
    GtkWidget* dialog = nullptr;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (dialog == nullptr && std::chrono::steady_clock::now() < limit) {
        Platform::IterateUIEvents();
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* item = toplevels; item != nullptr; item = item->next) {
            if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data))) {
                dialog = GTK_WIDGET(item->data);
            }
        }
        g_list_free(toplevels);
    }
    ASSERT_NE(dialog, nullptr) << "the dialog never shows";
    // Escape pressed on the dialog, as the toolkit hands the keyboard's press to it.
    GdkEvent* key = gdk_event_new(GDK_KEY_PRESS);
    key->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(dialog)));
    key->key.send_event = TRUE;
    key->key.time = GDK_CURRENT_TIME;
    key->key.keyval = GDK_KEY_Escape;
    // The toolkit's key bindings look the key up by its code on the keyboard.
    GdkKeymapKey* codes = nullptr;
    gint count = 0;
    ASSERT_TRUE(gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gtk_widget_get_display(dialog)),
                                                  GDK_KEY_Escape, &codes, &count) &&
                count > 0)
        << "the keyboard has no Escape";
    key->key.hardware_keycode = static_cast<guint16>(codes[0].keycode);
    g_free(codes);
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(dialog));
    gdk_event_set_device(key, gdk_seat_get_keyboard(seat));
    gtk_main_do_event(key);
    gdk_event_free(key);
    while (alert != nullptr && std::chrono::steady_clock::now() < limit) {
        Platform::IterateUIEvents();
    }
    EXPECT_EQ(alert, nullptr) << "the key never answered the dialog";
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_TRUE(Platform::Alert::GetVisibleAlerts().empty());
}

} // namespace
