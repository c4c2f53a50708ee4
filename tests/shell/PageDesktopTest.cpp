// The in-game page on the display, through the program's own loop and the X server's input, as a player meets
// it: a page opened over another (a second notice's details) closes by its close icon and leaves the first
// page and the game going, and the first closes after it; after the game's window changes size in one step
// (maximised and restored, a window manager's own resize) the page lies in its slot between its bars, its
// close icon shown, and stays there as its content changes, and a click on that icon closes it. Every place
// is typed here, in the screen's points, and read off the root.
#include "devworld/LoopbackHttpServer.h"
#include "devworld/PlatformBundle.h"
#include "platform/gl/GLContext.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZKPlatform.h"
#include "tests/shell/LiveDesktop.h"
#include "tests/shell/NoticeSetUp.h"
#include "tests/support/DesktopExpectation.h"
#include "tests/support/DesktopPictureCheck.h"

// gtest before Xlib, whose macros (None, Bool) would rename gtest's own names.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <X11/Xlib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace PageDesktopTests {
namespace {

using Platform::CGPoint;
using Platform::CGRect;
using TestSupport::Colour;
using TestSupport::ShownScreen;

// The page's bars: 44 points high each, the title bar along the top of the screen, the tool bar along its
// bottom, the page between them across the whole width. The tool bar's items lie 12 points in from its ends,
// as the platform's bars lay their items out: the close icon, the last of them, a picture of 28 x 28 points,
// ends 12 points from the right edge, in the middle of the bar's height.
constexpr double kBarHeight = 44.0;
constexpr double kBarEdgeMargin = 12.0;
constexpr double kCloseIconSide = 28.0;
const Colour kBarColour{247, 247, 247};
const TestSupport::ServedPage kFirstPage{"First", {40, 170, 150}};
const TestSupport::ServedPage kSecondPage{"Second", {200, 90, 60}};
// An event page longer than the page's slot, as event pages are: below its word, more of its colour, far
// taller than any window.
constexpr const char* kLongPageRest = "<div style='height:3000px'></div>";
// The scene of the second notice, apart from the first's.
constexpr const char* kSecondScene = "10";

// The game draws its design's 320 points over its picture's height: the whole window's, or in a window
// narrower than 3 : 2 the letterboxed picture's, two thirds of the window's width in whole pixels.
double ScaleOf(int width, int height) {
    const int picture = width * 2 < height * 3 ? width * 2 / 3 : height;
    return picture / 320.0;
}

std::string SizeText(int width, int height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

std::string Css(const Colour& colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r & 255, colour.g & 255, colour.b & 255);
    return text;
}

std::string RectText(const CGRect& rect) {
    return std::to_string(static_cast<int>(std::lround(rect.origin.x))) + "," +
           std::to_string(static_cast<int>(std::lround(rect.origin.y))) + " " +
           std::to_string(static_cast<int>(std::lround(rect.size.width))) + " x " +
           std::to_string(static_cast<int>(std::lround(rect.size.height)));
}

class PageDesktopTest : public ShellTests::LiveDesktopTest {
protected:
    void SetUp() override {
        LiveDesktopTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        ShellTests::UseNoticeSettings();
        for (const auto& [path, page, more] : {std::tuple{"/first.html", kFirstPage, ""},
                                               {"/second.html", kSecondPage, ""},
                                               {"/long.html", kFirstPage, kLongPageRest}}) {
            m_server.SetHandler(path, [page = page, more = std::string(more)](
                                          const TestSupport::LoopbackHttpServer::Request&) {
                TestSupport::LoopbackHttpServer::Reply reply;
                reply.body = TestSupport::PageDocument(page);
                reply.body.insert(reply.body.rfind("</body>"), more);
                reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
                return reply;
            });
        }
    }
    void TearDown() override {
        // A second page left over the first goes first.
        while (std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented()) {
            page->dismiss();
        }
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        LiveDesktopTest::TearDown();
    }

    // The screen in points.
    static Platform::CGSize Screen() { return Platform::UIApplication::GetInstance().GetScreenBounds().size; }
    std::string BundleFile(const std::string& path) const {
        return m_package + "/" + DevWorld::kPlatformBundleName + "/" + path;
    }

    // The game's window as the display shows it now (one XGetImage of the root), once the frame drawn last
    // and what the pages asked for reached the server.
    ShownScreen Read() {
        Frame();
        ShownScreen shown;
        shown.picture = TestSupport::ReadWindow(GameWindow());
        shown.scale = PixelsPerPoint();
        return shown;
    }
    static std::string PageText(const std::shared_ptr<ZKGameWebViewController>& page) {
        return page ? page->GetTitleLabel() : "(none)";
    }
    // The page on screen now is `page`, loaded, its slide up over, its window shown.
    static bool PageUp(const TestSupport::ServedPage& page) {
        const std::shared_ptr<ZKGameWebViewController> shown = ZKGameWebViewController::GetPresented();
        return shown && !shown->IsPresenting() && !shown->IsLoading() &&
               shown->GetTitleLabel() == page.word && shown->GetWebView() != nullptr &&
               shown->GetWebView()->IsVisible() && ShownPageWindow() != 0;
    }

    // Where the page lies on the root by its bars: the screen's width, between the bars.
    CGRect ExpectedPageOnRoot() const {
        const double scale = PixelsPerPoint();
        const CGPoint corner = OnRoot({0.0, kBarHeight});
        const double bottom = std::lround((Screen().height - kBarHeight) * scale);
        return {corner.x, corner.y, std::lround(Screen().width * scale) * 1.0,
                bottom - std::lround(kBarHeight * scale)};
    }
    // The page's window lies where its slot is on the root; the frames run until it does.
    void ExpectPageInItsSlot(const std::string& when) {
        const CGRect expected = ExpectedPageOnRoot();
        CGRect placed;
        const bool there = RefreshFramesUntil([&] {
            const unsigned long window = ShownPageWindow();
            placed = window != 0 ? RootPlace(window) : CGRect{};
            return std::abs(placed.origin.x - expected.origin.x) <= 1.0 &&
                   std::abs(placed.origin.y - expected.origin.y) <= 1.0 &&
                   std::abs(placed.size.width - expected.size.width) <= 1.0 &&
                   std::abs(placed.size.height - expected.size.height) <= 1.0;
        });
        ASSERT_TRUE(there) << when << " the page's window lies at " << RectText(placed) << ", not at "
                           << RectText(expected);
    }
    // The close icon's frame in the screen's points.
    static CGRect CloseIcon() {
        const Platform::CGSize screen = Screen();
        return {screen.width - kBarEdgeMargin - kCloseIconSide,
                screen.height - kBarHeight + (kBarHeight - kCloseIconSide) / 2.0, kCloseIconSide,
                kCloseIconSide};
    }

    // The page's colour between its bars, the bars' pictures along the top and the bottom, the close icon at
    // the tool bar's right end; "" when all shows as it should.
    std::string CheckPageBetweenItsBars(const ShownScreen& shown, const TestSupport::ServedPage& page) {
        const double w = Screen().width;
        const double h = Screen().height;
        const auto bar = [](double, double) { return kBarColour; };
        TestSupport::PicturePlace titleBar;
        titleBar.name = "webview_titlebg.png";
        titleBar.picture = TestSupport::ReadPicture(BundleFile("WebViewResources/" + titleBar.name));
        titleBar.frame = {0.0, 0.0, w, kBarHeight};
        titleBar.under = bar;
        TestSupport::PicturePlace toolBar;
        toolBar.name = "webview_toolbg.png";
        toolBar.picture = TestSupport::ReadPicture(BundleFile("WebViewResources/" + toolBar.name));
        toolBar.frame = {0.0, h - kBarHeight, w, kBarHeight};
        toolBar.caps = {0.0, 10.0};
        toolBar.under = bar;
        TestSupport::PicturePlace close;
        close.name = "webview_close.png";
        close.picture = TestSupport::ReadPicture(BundleFile("WebViewResources/" + close.name));
        close.frame = CloseIcon();
        // Over the bar's own picture below its line.
        close.under = bar;
        std::string why;
        for (const std::string& each :
             {TestSupport::CheckPicture(shown, titleBar,
                                        {{1.5, 2.5}, {w / 2.0, 2.5}, {w - 1.5, 20.0}, {1.5, 38.0}}),
              TestSupport::CheckPicture(
                  shown, toolBar, {{1.5, 0.5}, {w / 2.0, 0.5}, {w - 1.5, 0.5}, {1.5, 4.5}, {w - 1.5, 42.5}}),
              TestSupport::CheckPicture(shown, close,
                                        {{14.0, 14.0},
                                         {14.0, 5.0},
                                         {5.0, 14.0},
                                         {23.0, 14.0},
                                         {14.0, 23.0},
                                         {1.5, 1.5},
                                         {26.5, 26.5}}),
              TestSupport::CheckPageRegion(shown, {0.0, kBarHeight, w, h - 2.0 * kBarHeight}, page.colour)}) {
            if (!each.empty()) {
                why += (why.empty() ? "" : "; ") + each;
            }
        }
        return why;
    }

    // The page shows between its bars as the display is read, once its own process painted it anew.
    void ExpectPageBetweenItsBars(const TestSupport::ServedPage& page, const std::string& when) {
        std::string why;
        const bool shows = RefreshFramesUntil([&] {
            why = CheckPageBetweenItsBars(Read(), page);
            return why.empty();
        });
        EXPECT_TRUE(shows) << when << ": " << why;
    }

    // A click on the close icon where it is painted, as a player clicks it.
    void ClickCloseIcon() {
        const CGRect icon = CloseIcon();
        ClickAt(OnRoot({icon.GetMidX(), icon.GetMidY()}));
    }

    // The current notice alert, come to rest; its details button clicked where it is painted.
    void ClickDetailsOfTheAlert(const std::string& which) {
        KXAlertView* alert = nullptr;
        ASSERT_TRUE(FramesUntil([&] {
            alert = KXAlertView::getPopedView();
            return alert != nullptr && alert->animations().empty() && alert->GetBackdrop() != nullptr &&
                   alert->GetBackdrop()->animations().empty();
        })) << which
            << " notice's alert never comes to rest";
        const auto* details =
            dynamic_cast<Platform::UIButton*>(alert->viewWithTag(AnnouncementManager::kConfirmTag));
        ASSERT_NE(details, nullptr) << which << " notice's alert has no details";
        ClickAt(OnRoot(TestSupport::PaintedCentre(*details)));
    }

    // The platform's notices of a scene, as the game asks for them.
    static void ShowAlertNotices(const char* scene) {
        ZKPlatform::GetInstance()->ZKShowNotice(eMSG_NOTICETYPE_ALERT,
                                                reinterpret_cast<const unsigned char*>(scene));
    }
    // An alert notice of `scene` in the platform's store, whose details open `details`.
    static testing::AssertionResult InsertNotice(const std::string& id, const char* scene,
                                                 const std::string& details) {
        if (!MessageDBHelper::shareInstance()->insert({{"messageId", id},
                                                       {"openId", ""},
                                                       {"appid", "x1101x"},
                                                       {"noticeType", 0},
                                                       {"showStyle", 1},
                                                       {"beginTime", 0},
                                                       {"endTime", 5000},
                                                       {"updateTime", 1},
                                                       {"scene", scene},
                                                       {"messageTitle", "系统公告"},
                                                       {"messageContent", id},
                                                       {"messageUrl", details},
                                                       {"contentType", 0},
                                                       {"contentUrl", ""}})) {
            return testing::AssertionFailure() << "the notice " << id << " did not go into the store";
        }
        return testing::AssertionSuccess();
    }

    TestSupport::LoopbackHttpServer m_server;
};

TEST_F(PageDesktopTest, APageOpenedOverAnotherClosesAloneAndTheFirstThenClosesToo) {
    // A notice whose details open a page; with that page up, the game shows the notices of another scene,
    // whose alert comes over the page, and its details open a second page over the first.
    ASSERT_TRUE(ShellTests::InsertNotice("n1", 1, 0, "first", 0, "", m_server.GetBaseUrl() + "/first.html"));
    ShowAlertNotices(ShellTests::kNoticeScene);
    ASSERT_NO_FATAL_FAILURE(ClickDetailsOfTheAlert("the first"));
    ASSERT_TRUE(FramesUntil([] { return PageUp(kFirstPage); }))
        << "the first notice's details open no page: " << PageText(ZKGameWebViewController::GetPresented());
    std::shared_ptr<ZKGameWebViewController> first = ZKGameWebViewController::GetPresented();
    ASSERT_TRUE(InsertNotice("n2", kSecondScene, m_server.GetBaseUrl() + "/second.html"));
    ShowAlertNotices(kSecondScene);
    ASSERT_NO_FATAL_FAILURE(ClickDetailsOfTheAlert("the second"));
    ASSERT_TRUE(FramesUntil([] { return PageUp(kSecondPage); }))
        << "the second notice's details open no page over the first: "
        << PageText(ZKGameWebViewController::GetPresented());
    const std::weak_ptr<ZKGameWebViewController> second = ZKGameWebViewController::GetPresented();
    ExpectPageBetweenItsBars(kSecondPage, "the second page over the first");

    // Its close icon closes it alone: the first page shows between its bars again and the game goes on.
    ClickCloseIcon();
    ASSERT_TRUE(FramesUntil([&] { return second.expired() && PageUp(kFirstPage); }))
        << "the second page stays, or the first does not show again: "
        << PageText(ZKGameWebViewController::GetPresented());
    EXPECT_EQ(ZKGameWebViewController::GetPresented(), first);
    ExpectPageBetweenItsBars(kFirstPage, "the first page after the second closed");
    Platform::GLContext* context = m_view->GetContext();
    ASSERT_NE(context, nullptr);
    const std::uint64_t swaps = context->GetSwapCount();
    ASSERT_TRUE(FramesUntil([&] { return context->GetSwapCount() > swaps + 10; }))
        << "the game stopped drawing after the second page closed";

    // Then the first closes the same way, and the game is left.
    ClickCloseIcon();
    EXPECT_TRUE(FramesUntil([] {
        return ZKGameWebViewController::GetPresented() == nullptr && ShownPageWindow() == 0;
    })) << "the first page stays after a click on its close icon";
    first.reset();
}

// A page opened on the game's window, which lies at `corner` of the display and then takes the sizes of
// `steps` one after another, each in one step, as a window manager's maximise and restore give them.
struct ResizeRow {
    const char* name;
    CGPoint corner;
    std::vector<std::pair<int, int>> steps;
};

std::ostream& operator<<(std::ostream& out, const ResizeRow& row) {
    return out << row.name;
}

class PageResizeTest : public PageDesktopTest, public testing::WithParamInterface<ResizeRow> {
protected:
    // The game's window lies wholly on the display (the root), so that the display shows all of it.
    bool WindowOnTheDisplay() const {
        XWindowAttributes root{};
        XGetWindowAttributes(XDisplay(), DefaultRootWindow(XDisplay()), &root);
        const CGRect place = GamePlace();
        return place.GetMinX() >= 0.0 && place.GetMinY() >= 0.0 && place.GetMaxX() <= root.width &&
               place.GetMaxY() <= root.height;
    }
};

TEST_P(PageResizeTest, APageTakesItsSlotBetweenItsBarsAfterEveryStepAndItsCloseIconClosesIt) {
    const CGPoint corner = GetParam().corner;
    XMoveWindow(XDisplay(), GameXWindow(), static_cast<int>(corner.x), static_cast<int>(corner.y));
    XSync(XDisplay(), False);
    ASSERT_TRUE(FramesUntil([&] { return GamePlace().origin == corner; }))
        << "the game's window never moves to " << corner.x << ", " << corner.y;
    ZKPlatform::GetInstance()->ZKOpenUrl(
        reinterpret_cast<const unsigned char*>((m_server.GetBaseUrl() + "/long.html").c_str()));
    ASSERT_TRUE(FramesUntil([] { return PageUp(kFirstPage); })) << "the page never comes up";
    const std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
    const TestSupport::ServedPage* shown = &kFirstPage;
    for (const auto& [width, height] : GetParam().steps) {
        const std::string what = "after the window took " + SizeText(width, height);
        ASSERT_TRUE(ResizeGameWindow(width, height)) << "the program never takes " << SizeText(width, height);
        // The screen is the window in the game's points.
        EXPECT_NEAR(Screen().width, width / ScaleOf(width, height), 1e-6) << what;
        EXPECT_NEAR(Screen().height, height / ScaleOf(width, height), 1e-6) << what;
        ASSERT_NO_FATAL_FAILURE(ExpectPageInItsSlot(what));
        // What lies off the display is not shown: the display is read where the window lies on it whole.
        if (!WindowOnTheDisplay()) {
            continue;
        }
        ExpectPageBetweenItsBars(*shown, what);
        // The page's script then changes it, as pages' scripts do: its colour, and a line more of content.
        // The toolkit lays the page's window out anew for its content; the page stays in its slot.
        shown = shown == &kFirstPage ? &kSecondPage : &kFirstPage;
        page->GetWebView()->EvaluateScript("document.body.style.background = '" + Css(shown->colour) +
                                               "'; document.body.appendChild(document.createElement('p'));",
                                           nullptr);
        ExpectPageBetweenItsBars(*shown, what + ", once the page's content changed");
        ExpectPageInItsSlot(what + ", once the page's content changed");
    }
    ASSERT_TRUE(WindowOnTheDisplay()) << "the row ends with the window off the display";
    ClickCloseIcon();
    EXPECT_TRUE(FramesUntil([] {
        return ZKGameWebViewController::GetPresented() == nullptr && ShownPageWindow() == 0;
    })) << "the page stays after a click on its close icon";
}

// Maximised as on a display of 1280 x 800 with the window in its middle: the larger window runs past the
// display's right edge. The others lie near the display's corner, where their largest size fits on it.
const ResizeRow kResizeRows[] = {
    {"MaximisedAndRestored", {712, 100}, {{1280, 800}, {1136, 640}}},
    {"FromALetterboxedWindow", {20, 20}, {{900, 700}, {1136, 640}}},
    {"ThroughALetterboxedWindowToAWiderOne", {20, 20}, {{1704, 960}, {900, 700}, {1600, 640}}},
};

INSTANTIATE_TEST_SUITE_P(Steps, PageResizeTest, testing::ValuesIn(kResizeRows),
                         [](const testing::TestParamInfo<ResizeRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace PageDesktopTests
