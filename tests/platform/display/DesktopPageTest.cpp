// On a desktop whose window manager places the windows (weston with Xwayland, as tests/run_isolated.py
// --wayland gives it), the in-game web page lies in the game's window where the program puts it, whatever
// the window manager would do with a window of its own; the player's click on its close icon closes it, and
// a click on the page gives the page the keyboard without the game losing the focus: it keeps drawing.
#include "devworld/LoopbackHttpServer.h"
#include "platform/gl/GLContext.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZKPlatform.h"
#include "tests/shell/LiveDesktop.h"
#include "tests/support/DesktopPictureCheck.h"

// gtest before Xlib, whose macros (None, Bool) would rename gtest's own names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace DesktopPageTests {
namespace {

// The in-game page's bars as its built-in layout has them (the bundle ships no layout of its own): UIKit's
// 44 points high, the title bar at the top of the screen, the tool bar at its bottom, the page between them
// the screen's whole width.
constexpr double kBarPoints = 44.0;
const TestSupport::ServedPage kEventPage{"Event", {40, 170, 150}};

::testing::AssertionResult OnWaylandWithXwayland() {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') {
            return ::testing::AssertionFailure()
                   << name << " is not set: run under run_isolated.py --wayland";
        }
    }
    return ::testing::AssertionSuccess();
}

class DesktopPageTest : public ShellTests::LiveDesktopTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(OnWaylandWithXwayland());
        LiveDesktopTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_server.SetHandler("/page.html", [](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = TestSupport::PageDocument(kEventPage);
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
    }

    // Where the page lies by its Part, on the root.
    Platform::CGRect ExpectedPage() const {
        const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
        const Platform::CGPoint corner = OnRoot({0.0, kBarPoints});
        const double scale = PixelsPerPoint();
        return {corner.x, corner.y, screen.size.width * scale, (screen.size.height - 2 * kBarPoints) * scale};
    }

    // Opens the page as the platform's facade does, and turns until it came up, loaded and shows.
    std::shared_ptr<ZKGameWebViewController> OpenPage() {
        const std::string url = m_server.GetBaseUrl() + "/page.html";
        ZKPlatform::GetInstance()->ZKOpenUrl(reinterpret_cast<const unsigned char*>(url.c_str()));
        const bool up = FramesUntil([] {
            const std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
            return page && page->IsPresented() && !page->IsPresenting() && !page->IsLoading() &&
                   page->GetTitleLabel() == kEventPage.word && ShownPageWindow() != 0;
        });
        EXPECT_TRUE(up) << "the page never came up and showed";
        return ZKGameWebViewController::GetPresented();
    }

    TestSupport::LoopbackHttpServer m_server;
};

TEST_F(DesktopPageTest, APageLiesAtItsPlaceInTheGamesWindowAndItsCloseIconClosesIt) {
    const std::shared_ptr<ZKGameWebViewController> page = OpenPage();
    ASSERT_TRUE(page);
    const unsigned long window = ShownPageWindow();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(Inside(window, GameXWindow())) << "the page is a window of its own, not one in the game's";
    const Platform::CGRect placed = RootPlace(window);
    const Platform::CGRect expected = ExpectedPage();
    EXPECT_NEAR(placed.origin.x, expected.origin.x, 1.0);
    EXPECT_NEAR(placed.origin.y, expected.origin.y, 1.0);
    EXPECT_NEAR(placed.size.width, expected.size.width, 1.0);
    EXPECT_NEAR(placed.size.height, expected.size.height, 1.0);

    // The close icon where the tool bar lays out its slot, clicked as a player clicks it.
    Platform::UIToolbar* bar = page->GetToolBar();
    ASSERT_NE(bar, nullptr);
    const auto close = std::find(bar->items.begin(), bar->items.end(), page->GetBarItem("close:"));
    ASSERT_NE(close, bar->items.end());
    const std::vector<Platform::CGRect> slots = bar->ItemFrames();
    ASSERT_EQ(slots.size(), bar->items.size());
    const Platform::CGRect& slot = slots[static_cast<std::size_t>(close - bar->items.begin())];
    ASSERT_GT(slot.size.width, 0.0) << "the close control has no slot";
    const Platform::CGRect barFrame = bar->FrameInRoot();
    ClickAt(OnRoot({barFrame.origin.x + slot.GetMidX(), barFrame.origin.y + slot.GetMidY()}));
    EXPECT_TRUE(FramesUntil([] {
        return ZKGameWebViewController::GetPresented() == nullptr && ShownPageWindow() == 0;
    })) << "the page stays after the click on its close icon";
}

TEST_F(DesktopPageTest, AClickGivesThePageTheKeyboardAndTheGameKeepsDrawing) {
    const std::shared_ptr<ZKGameWebViewController> page = OpenPage();
    ASSERT_TRUE(page);
    const unsigned long window = ShownPageWindow();
    ASSERT_NE(window, 0u);
    const Platform::CGRect expected = ExpectedPage();
    ClickAt({expected.GetMidX(), expected.GetMidY()});
    EXPECT_TRUE(FramesUntil([&] { return Inside(FocusWindow(), window); }))
        << "the keyboard is not the page's: the X focus is on " << FocusWindow();

    // A second of frames with the page holding the keyboard: the game is not paused and draws each of them.
    Platform::GLContext* context = m_view->GetContext();
    ASSERT_NE(context, nullptr);
    Drain();
    m_game.messages.clear();
    const std::uint64_t swaps = context->GetSwapCount();
    constexpr int kFrames = 60;
    for (int i = 0; i < kFrames; ++i) {
        Frame();
    }
    EXPECT_FALSE(m_view->IsPaused());
    EXPECT_GE(context->GetSwapCount() - swaps, static_cast<std::uint64_t>(kFrames));
    Drain();
    const std::vector<std::string> keys = MessageKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "AppPaused"), 0) << "the game was paused";
    EXPECT_TRUE(Inside(FocusWindow(), window)) << "the page lost the keyboard";
}

} // namespace
} // namespace DesktopPageTests
