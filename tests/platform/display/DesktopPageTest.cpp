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
#include "tests/support/DesktopExpectation.h"
#include "tests/support/DesktopPictureCheck.h"

// gtest before Xlib, whose macros (None, Bool) would rename gtest's own names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace DesktopPageTests {
namespace {

// The in-game page's bars as its built-in layout has them (the bundle ships no layout of its own): UIKit's
// 44 points high, the title bar at the top of the screen, the tool bar at its bottom, the page between them
// the screen's whole width.
constexpr double kBarPoints = 44.0;
const TestSupport::ServedPage kEventPage{"Event", {40, 170, 150}};
const TestSupport::ServedPage kChangedPage{"Event", {200, 90, 60}};
// An event page longer than its slot, as event pages are: its colour far below its word.
constexpr const char* kLongPageRest = "<div style='height:3000px'></div>";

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
        for (const auto& [path, rest] : {std::pair{"/page.html", ""}, {"/long.html", kLongPageRest}}) {
            m_server.SetHandler(path,
                                [rest = std::string(rest)](const TestSupport::LoopbackHttpServer::Request&) {
                                    TestSupport::LoopbackHttpServer::Reply reply;
                                    reply.body = TestSupport::PageDocument(kEventPage);
                                    reply.body.insert(reply.body.rfind("</body>"), rest);
                                    reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
                                    return reply;
                                });
        }
    }

    // Where the page lies by its Part, on the root.
    Platform::CGRect ExpectedPage() const {
        const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
        const Platform::CGPoint corner = OnRoot({0.0, kBarPoints});
        const double scale = PixelsPerPoint();
        return {corner.x, corner.y, screen.size.width * scale, (screen.size.height - 2 * kBarPoints) * scale};
    }

    // The page's window lies where ExpectedPage puts it, within a pixel.
    bool PageInItsSlot(Platform::CGRect* placed) const {
        const unsigned long window = ShownPageWindow();
        *placed = window != 0 ? RootPlace(window) : Platform::CGRect{};
        const Platform::CGRect expected = ExpectedPage();
        return std::abs(placed->origin.x - expected.origin.x) <= 1.0 &&
               std::abs(placed->origin.y - expected.origin.y) <= 1.0 &&
               std::abs(placed->size.width - expected.size.width) <= 1.0 &&
               std::abs(placed->size.height - expected.size.height) <= 1.0;
    }

    // Opens the page as the platform's facade does, and turns until it came up, loaded and shows.
    std::shared_ptr<ZKGameWebViewController> OpenPage(const std::string& path = "/page.html") {
        const std::string url = m_server.GetBaseUrl() + path;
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

// The game's window resized by the window manager in one step, narrower and back: after each, the page takes
// its slot between its bars and keeps it as its content changes.
TEST_F(DesktopPageTest, APageTakesItsSlotAfterEachResizeOfTheWindowManager) {
    const std::shared_ptr<ZKGameWebViewController> page = OpenPage("/long.html");
    ASSERT_TRUE(page);
    const TestSupport::ServedPage* shown = &kEventPage;
    for (const std::pair<int, int>& size : {std::pair{900, 700}, {1136, 640}}) {
        const int width = size.first;
        const int height = size.second;
        const std::string what =
            "after the window took " + std::to_string(width) + " x " + std::to_string(height);
        // Asked of the window manager, which gives it when it will.
        XResizeWindow(XDisplay(), GameXWindow(), static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(XDisplay(), False);
        ASSERT_TRUE(RefreshFramesUntil([&] {
            const Platform::CGRect place = GamePlace();
            const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
            return place.size.width == width && place.size.height == height &&
                   std::abs(screen.size.width * PixelsPerPoint() - width) < 0.5;
        })) << what
            << ": the window manager or the program never took it";
        Platform::CGRect placed;
        EXPECT_TRUE(RefreshFramesUntil([&] { return PageInItsSlot(&placed); }))
            << what << " the page lies at " << placed.origin.x << "," << placed.origin.y << " "
            << placed.size.width << " x " << placed.size.height;
        // The page's script changes its colour and adds to its content; the page shows it in its slot.
        shown = shown == &kEventPage ? &kChangedPage : &kEventPage;
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", shown->colour.r, shown->colour.g,
                      shown->colour.b);
        page->GetWebView()->EvaluateScript(std::string("document.body.style.background = '") + colour +
                                               "'; document.body.appendChild(document.createElement('p'));",
                                           nullptr);
        const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
        const Platform::CGRect region{0.0, kBarPoints, screen.size.width,
                                      screen.size.height - 2 * kBarPoints};
        EXPECT_TRUE(RefreshFramesUntil([&] {
            TestSupport::ShownScreen read;
            read.picture = TestSupport::ReadWindow(GameWindow());
            read.scale = PixelsPerPoint();
            return TestSupport::CheckPageRegion(read, region, shown->colour).empty();
        })) << what
            << ": the page never shows its new colour in its slot";
        EXPECT_TRUE(PageInItsSlot(&placed))
            << what << ", once its content changed, the page lies at " << placed.origin.x << ","
            << placed.origin.y << " " << placed.size.width << " x " << placed.size.height;
    }
}

} // namespace
} // namespace DesktopPageTests
