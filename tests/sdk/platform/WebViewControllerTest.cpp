/*
 * Drives the SDK's web page controller from opening to dismissal, against pages served by a
 * loopback server. Tests open a page through ZKPlatform or build a controller with initWithHome,
 * act on it by calls, scripts, taps or clicks, and then read back its frames, bars, observer and
 * windows. Two kinds of waiting are in play: slides, tips and delays run on MainQueue's test
 * clock, moved by Advance, while loads, scripts and scroll reports come through the page's own
 * loop, run by UIWebView::RunUntil. The platform observer, screen size, orientation and presented
 * controller are reached through singletons and statics, so a test sets them before it opens its
 * page and dismisses the page before the fixture goes.
 */
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/log/Log.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIProgressView.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/WebView/GameWebPresentViewController.h"
#include "sdk/platform/WebView/ActionSheetItem.h"
#include "sdk/platform/WebView/GameWebViewObserver.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/WebView/LVActionSheetCell.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"
#include "devworld/PNGWriter.h"

#include <algorithm>
#include <initializer_list>
#include <cstdio>
#include <tuple>

namespace {

// The game's observer: records what reaches it.
class WebGameObserver : public ZKPlatformObserver {
public:
    void OnLoginNotify(LoginRet&) override { events.push_back("login"); }
    // The flag is kept in the entry, so a share result of 0 is recorded as "share 0". The other
    // recorded events carry just their name.
    void OnShareNotify(ShareRet& ret) override { events.push_back("share " + std::to_string(ret.flag)); }
    void OnWakeupNotify(WakeupRet&) override { events.push_back("wakeup"); }
    void OnRelationNotify(RelationRet&) override { events.push_back("relation"); }
    // This callback and the next two leave no entry, so an empty events list proves nothing about
    // them.
    void OnLocationNotify(RelationRet&) override {}
    void OnLocationGotNotify(LocationRet&) override {}
    void OnFeedbackNotify(int, const std::string&) override {}
    // Differs on purpose from the empty string the web view's observer answers, so the two
    // observers can be told apart by this call.
    std::string OnCrashExtMessageNotify() override { return "game"; }
    std::vector<std::string> events;
};

// The ids are what the tests' scripts click or submit. The body is 3000 pixels high so that
// scrolls as far as 900 have room. The digits after "id" in the store link are the product number
// the store sheet is expected to ask for.
const char* const kHomePage =
    "<html><head><title>Home</title></head><body style='height:3000px'>"
    "<a id='next' href='/second.html'>next</a>"
    "<a id='store' href='https://itunes.apple.com/app/id123456789'>store</a>"
    "<form id='form' method='post' action='/posted.html'><input name='k' value='v'></form>"
    "</body></html>";

// Shared ground for the page tests: a game window with a root controller, an observer for the
// game, three served pages and helpers for opening and waiting. The game window matters because
// its root controller is what the page is presented from.
class WebViewControllerTest : public PlatformSdkTest {
protected:
    void SetUp() override {
        PlatformSdkTest::SetUp();
        // A failure here ends SetUp and GoogleTest skips the test body, but TearDown still runs;
        // that is why TearDown checks for a presented page first.
        ASSERT_TRUE(Platform::UIWebView::IsAvailable()) << "web views need a display";
        Platform::UIWebView::SetTrustedCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
        Serve("/home.html", kHomePage);
        Serve("/second.html", "<html><head><title>Second</title></head><body>two</body></html>");
        Serve("/posted.html", "<html><head><title>Posted</title></head><body>posted</body></html>");
        // Installed before a page opens, because the web controller puts its own observer in this
        // place and hands the earlier one back on dismissal.
        ZKPlatform::GetInstance()->ZKSetObserver(&m_game);
        // The game's window with its controller, as the shell puts it up, over the whole screen.
        Platform::ScreenFacts::GetInstance().SetBounds(320, 480);
        m_gameWindow = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
        // The controller needs to be in place before the window becomes key: a page opened over a
        // normal-level key window is presented by the controller of that window's first subview.
        m_gameWindow->setRootViewController(m_gameController);
        m_gameWindow->makeKeyAndVisible();
    }
    void TearDown() override {
        // A test may end with its page still up. Dismissing it puts the game's observer back and
        // ends the presentation while the fixture's server and window still exist.
        if (auto presented = ZKGameWebViewController::GetPresented()) {
            presented->dismiss();
        }
        PlatformSdkTest::TearDown();
    }
    void Serve(const std::string& path, const std::string& html) {
        // The handler holds its own copy of the markup, so callers may pass a temporary string;
        // the page can be requested several times, long after Serve has returned.
        Server().SetHandler(path, [html](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = html;
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
    }
    // Makes the next page open signed and its home control enabled. Needs to run before Open, as
    // the address is signed when the page is opened.
    void LogIn() {
        LoginRet record;
        record.platform = 2;
        record.open_id = "webOpenId";
        // The last value lies 9000 past the fixture's kNow, so it is still ahead of that time
        // while the test runs.
        record.token = {{1, "webToken", static_cast<int64_t>(kNow) + 9000}};
        ZKAuthRecord::SaveLoginRecord(record);
        ZKPlatform::GetInstance()->SetCurrentPlatform(2);
    }
    // Opens the page through the facade and waits until its title shows.
    std::shared_ptr<ZKGameWebViewController> Open(const std::string& path, const std::string& title) {
        const std::string url = Server().GetBaseUrl() + path;
        // The pointer is into url, which stays alive until this helper returns.
        ZKPlatform::GetInstance()->ZKOpenUrl(reinterpret_cast<const unsigned char*>(url.c_str()));
        // Runs what the facade put on the main queue, so that the controller is up before
        // GetPresented is asked for it.
        Platform::MainQueue::GetInstance().Drain();
        std::shared_ptr<ZKGameWebViewController> controller = ZKGameWebViewController::GetPresented();
        // A fatal assertion can't be used in a function that returns a value, so this records the
        // failure and goes on. Callers therefore assert on the returned pointer before using it.
        EXPECT_TRUE(controller != nullptr);
        if (controller) {
            EXPECT_TRUE(WaitForTitle(*controller, title)) << controller->GetTitleLabel();
        }
        return controller;
    }
    // Both halves of the condition are needed. A reload ends with the title it began with, so the
    // title alone would already match while the page is still loading. The answer is false when
    // the wait runs out.
    bool WaitForTitle(ZKGameWebViewController& controller, const std::string& title) {
        return Platform::UIWebView::RunUntil(
            [&] { return !controller.IsLoading() && controller.GetTitleLabel() == title; });
    }
    // Turns the view's asynchronous script call into a plain one by running the page's loop until
    // the callback has come. The result is text even for numbers: a scroll position of 400 comes
    // back as "400". The callback's first argument isn't looked at.
    std::string Script(ZKGameWebViewController& controller, const std::string& script) {
        bool done = false;
        std::string result;
        controller.GetWebView()->EvaluateScript(script, [&](bool, const std::string& text) {
            result = text;
            done = true;
        });
        Platform::UIWebView::RunUntil([&] { return done; });
        return result;
    }
    // Moves the test clock and then drains the queue, so work that has come due is done on return.
    // Real time doesn't pass here, which lets tests stop half way through a 0.3 s slide.
    void Advance(double seconds) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
    }

    WebGameObserver m_game;
    // Declared before the window, so it is destroyed after the window that uses it as its root.
    std::shared_ptr<Platform::UIViewController> m_gameController =
        std::make_shared<Platform::UIViewController>();
    std::shared_ptr<Platform::UIWindow> m_gameWindow;
};

// Follows one signed page through its whole life: observer swapped in, slide up, dismissal,
// observer handed back, slide down, window gone.
TEST_F(WebViewControllerTest, OpensSignedOverTheGameAndGivesTheObserverBackOnDismiss) {
    LogIn();
    std::vector<std::string> notices;
    auto& center = Platform::NotificationCenter::GetDefault();
    for (const char* name : {"nKXAlertViewCanShowNext", "nKXAlertViewDismissed"}) {
        // The callback writes to a local list by reference, so the observer has to be removed
        // before the test returns.
        center.AddObserver(this, name, [&notices, name](const auto&...) { notices.push_back(name); });
    }
    std::shared_ptr<ZKGameWebViewController> controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    EXPECT_EQ(ZKPlatform::GetInstance()->GetObserver(), controller->GetObserver());
    EXPECT_TRUE(controller->GetWebView()->IsVisible());
    // The query is read from what the server received, so this checks the address that was really
    // requested and not just the one the controller holds.
    const auto requests = Server().GetRequests("/home.html");
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests[0].query.find("zelkitEncodeParam="), std::string::npos);
    EXPECT_NE(requests[0].query.find("openid=webOpenId"), std::string::npos);
    EXPECT_EQ(controller->GetRefreshImage(), "refresh.png");
    // Opening leaves the page in its presenting state, since loading doesn't move the test clock.
    // It counts as presented after the 0.3 s slide.
    EXPECT_TRUE(controller->IsPresenting());
    Advance(0.3);
    EXPECT_TRUE(controller->IsPresented());

    controller->dismiss();
    // The observer is back as soon as dismiss returns, before the page has finished sliding away.
    // A result that arrives during the slide therefore goes to the game.
    EXPECT_EQ(ZKPlatform::GetInstance()->GetObserver(), &m_game);
    // The page slides down off the screen; its window goes at the end.
    EXPECT_TRUE(controller->GetScreenWindow()->IsShown());
    Advance(0.3);
    EXPECT_FALSE(controller->GetScreenWindow()->IsShown());
    // Comparing whole lists checks the order and also that each notice was sent exactly once.
    EXPECT_EQ(notices, (std::vector<std::string>{"nKXAlertViewCanShowNext", "nKXAlertViewDismissed"}));
    EXPECT_EQ(ZKGameWebViewController::GetPresented(), nullptr);
    center.RemoveObserver(this);
}

// The activity centre opens at its configured address with the game's parameters joined to its query;
// parameters longer than 256 characters open nothing.
TEST_F(WebViewControllerTest, TheActivityCentreOpensWithTheGamesParameters) {
    LogIn();
    Serve("/evco.html", "<html><head><title>Evco</title></head><body>evco</body></html>");
    // The configured value has a space at either end, and the home address expected below has
    // neither: blanks around the address are dropped.
    Platform::AppInfo::GetInstance().SetValue("EVCO_URL",
                                              " " + Server().GetBaseUrl() + "/evco.html?from=sdk ");
    // 257 characters is one past the limit, the shortest length that is refused.
    const std::string longParams(257, 'p');
    EXPECT_FALSE(ZKPlatform::GetInstance()->ZKOpenEvcoCenter(
        reinterpret_cast<const unsigned char*>(longParams.c_str())));
    // Without this drain the next check would pass even if the refused call had queued an opening.
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(ZKGameWebViewController::GetPresented(), nullptr);
    EXPECT_TRUE(ZKPlatform::GetInstance()->ZKOpenEvcoCenter(reinterpret_cast<const unsigned char*>("act=7")));
    Platform::MainQueue::GetInstance().Drain();
    const std::shared_ptr<ZKGameWebViewController> controller = ZKGameWebViewController::GetPresented();
    ASSERT_TRUE(controller);
    // The address already has a query, so the parameters join it with "&": "?from=sdk" and "act=7"
    // give "?from=sdk&act=7".
    EXPECT_EQ(controller->GetHomeUrl(), Server().GetBaseUrl() + "/evco.html?from=sdk&act=7");
    EXPECT_TRUE(WaitForTitle(*controller, "Evco"));
}

// On the desktop the bars show in a window of their own under the page, painted from the view layer, and a
// click on the close control's slot closes the page.
TEST_F(WebViewControllerTest, TheBarsShowOnTheDesktopAndTakeClicks) {
    LogIn();
    std::shared_ptr<ZKGameWebViewController> controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    // Lets the slide up end, so the bar is painted at its resting place when its pixels are read.
    Advance(0.3);
    const Platform::UIScreenWindow* window = controller->GetScreenWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    Platform::UIToolbar* bar = controller->GetToolBar();
    ASSERT_NE(bar, nullptr);
    // Given in the root view's coordinates, which are also the ones used for the window's picture
    // and for clicks.
    const Platform::CGRect barFrame = bar->FrameInRoot();
    const std::optional<Platform::UIImage>& picture = window->GetPicture();
    ASSERT_TRUE(picture.has_value());
    // The tool bar is opaque where it lies; the title bar holds the page's title in ink.
    const auto alphaAt = [&](double x, double y) -> int {
        // Guards the index below. A point outside fails the test by itself, and the -1 returned
        // can't be taken for an alpha value.
        if (x < 0 || y < 0 || x >= picture->GetWidth() || y >= picture->GetHeight()) {
            ADD_FAILURE() << "no pixel " << x << "," << y << " in the window's picture";
            return -1;
        }
        // Rows lie one after another with four bytes a pixel, alpha last. In a picture 320 wide,
        // pixel (2, 1) has its alpha at (1 * 320 + 2) * 4 + 3 = 1291.
        const std::size_t at =
            (static_cast<std::size_t>(y) * picture->GetWidth() + static_cast<std::size_t>(x)) * 4 + 3;
        return picture->GetPixels()[at];
    };
    EXPECT_EQ(alphaAt(barFrame.GetMidX(), barFrame.GetMidY()), 255);

    const auto close = std::find(bar->items.begin(), bar->items.end(), controller->GetBarItem("close:"));
    ASSERT_NE(close, bar->items.end());
    // The test's resources hold no bar pictures: the close control gets one to have a slot.
    (*close)->image = std::make_shared<Platform::UIImage>(
        *Platform::UIImage::FromPixels(20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255)));
    // The frames are asked for after the close control has its picture, since its slot depends on
    // it. The size check makes sure that frames and items run in parallel, so the control's
    // position in items also finds its frame.
    const std::vector<Platform::CGRect> slots = bar->ItemFrames();
    ASSERT_EQ(slots.size(), bar->items.size());
    const Platform::CGRect& slot = slots[static_cast<std::size_t>(close - bar->items.begin())];
    std::vector<std::string> notices;
    Platform::NotificationCenter::GetDefault().AddObserver(
        this, "nKXAlertViewDismissed", [&notices](const auto&...) { notices.push_back("dismissed"); });
    // Slot frames count from the bar's corner, so the bar's origin is added to get a point in the
    // window. The accessor hands out a const window, hence the cast for Click.
    const_cast<Platform::UIScreenWindow*>(window)->Click(barFrame.origin.x + slot.GetMidX(),
                                                         barFrame.origin.y + slot.GetMidY());
    // The notice is out before the clock has moved, so it marks the start of the close and not the
    // end of the slide.
    EXPECT_EQ(notices, std::vector<std::string>{"dismissed"});
    // The page slides down off the screen; its window goes at the end.
    Advance(0.3);
    EXPECT_FALSE(window->IsShown());
    // The callback refers to the local notices, so it has to go before they do.
    Platform::NotificationCenter::GetDefault().RemoveObserver(this);
}

// Through the desktop loop as the shell runs it, frame by frame on the test clock: the page slides up
// when shown, its bars slide aside when it is read down, the tool bar leaves for the share sheet and comes
// back, the tip moves after a turn, and the page slides down when closed. Half way through each motion the
// painted picture shows it between its places.
TEST_F(WebViewControllerTest, WhatMovesOnThePageMovesOnTheDesktopFrameByFrame) {
    // Set before the page opens so that it starts in landscape, where reading down moves the bars
    // away.
    Platform::UIApplication::GetInstance().SetStatusBarOrientation(3);
    std::shared_ptr<ZKGameWebViewController> controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    const Platform::UIScreenWindow* window = controller->GetScreenWindow();
    ASSERT_NE(window, nullptr);
    Platform::UIView& root = *controller->GetViewController()->view();
    // The page comes up over the game's window.
    const double cover = root.frame().size.height;
    // Advances by the given time in three equal steps and repaints the windows after each.
    // frames(0.15) makes steps of 0.05 s, which is half of a 0.3 s slide. Without Sync the picture
    // would still show the earlier state.
    const auto frames = [&](double seconds) {
        for (int i = 0; i < 3; ++i) {
            Advance(seconds / 3);
            Platform::UIWindowScreen::GetInstance().Sync();
        }
    };
    // Both ends are excluded and may come in either order. A view that hasn't started or has
    // already arrived thus fails the check.
    const auto between = [](double value, double a, double b) {
        return value > std::min(a, b) && value < std::max(a, b);
    };

    // Shown: the page comes up from below the screen; its own window rides with it.
    frames(0.15);
    // presentationFrame is where the view is drawn at this moment of the slide; frame is already
    // its final place.
    EXPECT_TRUE(between(root.presentationFrame().GetMinY(), cover, 0)) << root.presentationFrame().GetMinY();
    EXPECT_FALSE(controller->IsPresented());
    const Platform::UIWebView* page = controller->GetWebView();
    ASSERT_NE(page, nullptr);
    // The web view has a position of its own apart from the view tree, so it needs its own check
    // that it rides along.
    EXPECT_TRUE(between(page->GetY(), cover, controller->GetWebViewFrame().y)) << page->GetY();
    frames(0.15);
    EXPECT_TRUE(controller->IsPresented());
    const double h = root.bounds().size.height;
    EXPECT_EQ(root.presentationFrame().GetMinY(), 0);
    EXPECT_EQ(page->GetY(), controller->GetWebViewFrame().y);

    // Read down in landscape: the bars leave over 0.3 s.
    Platform::UIView& title = *controller->GetTitleBar();
    const double bar = title.frame().size.height;
    // Looks at one pixel, five columns in from the left edge, in the given row: opaque with a
    // first byte of 247 is the bars' colour. The picture is fetched anew at each call, so the
    // answer belongs to the latest repaint.
    const auto grey = [&](int y) {
        const Platform::UIImage& picture = *window->GetPicture();
        const std::uint8_t* p =
            &picture.GetPixels()[(static_cast<std::size_t>(y) * picture.GetWidth() + 5) * 4];
        return p[0] == 247 && p[3] == 255;
    };
    ASSERT_TRUE(grey(static_cast<int>(bar * 0.75))) << "the title bar is painted at rest";
    // The drag begins at 0 and the scroll to 100 is well past the 5 points that set the bars
    // moving.
    controller->scrollViewWillBeginDragging(0);
    controller->scrollViewDidScroll(100);
    EXPECT_EQ(controller->GetTitleBarFrame().Bottom(), 0) << "the model is where the slide ends";
    frames(0.15);
    // The pixel rows are chosen for the half-way point. With a bar of 44 that has gone half its
    // way, the lower edge is at 22: row 5 is still covered and row 33, three quarters down, is
    // free. The tool bar mirrors this at the bottom.
    EXPECT_TRUE(between(title.presentationFrame().GetMinY(), -bar, 0)) << title.presentationFrame().GetMinY();
    EXPECT_TRUE(between(controller->GetToolBar()->presentationFrame().GetMinY(), h - bar, h));
    EXPECT_TRUE(grey(5)) << "half way the title bar still covers the top";
    EXPECT_FALSE(grey(static_cast<int>(bar * 0.75))) << "and no more its lower part";
    EXPECT_TRUE(grey(static_cast<int>(h - 5))) << "the tool bar still covers the bottom";
    EXPECT_FALSE(grey(static_cast<int>(h - bar * 0.75))) << "and no more its upper part";
    EXPECT_TRUE(between(page->GetY(), bar, 0)) << "the page grows with the bars";
    frames(0.15);
    EXPECT_EQ(title.presentationFrame().GetMaxY(), 0);
    EXPECT_FALSE(grey(5));
    // A new touch that starts at 100 and goes back to 0 brings the bars in again.
    controller->scrollViewWillBeginDragging(100);
    controller->scrollViewDidScroll(0);
    frames(0.3);
    EXPECT_EQ(title.presentationFrame().GetMinY(), 0);

    // The share sheet: the tool bar leaves over 0.2 s and comes back over 0.2 s when the sheet goes.
    Platform::UIToolbar& tools = *controller->GetToolBar();
    controller->showMore();
    ASSERT_NE(controller->GetShareSheet(), nullptr);
    // Half of the tool bar's 0.2 s slide.
    frames(0.1);
    EXPECT_TRUE(between(tools.presentationFrame().GetMinY(), h - bar, h))
        << tools.presentationFrame().GetMinY();
    EXPECT_TRUE(grey(static_cast<int>(h - 5)));
    EXPECT_FALSE(grey(static_cast<int>(h - bar * 0.75)));
    // Long enough for the rest of the bar's slide and the sheet's own arrival, so what follows is
    // read at rest.
    frames(0.6);
    EXPECT_FALSE(grey(static_cast<int>(h - 5))) << "the bar has left for the sheet";
    EXPECT_EQ(tools.presentationFrame().GetMinY(), h);
    // Cancelled, the sheet slides away first; then the bar comes back.
    controller->GetShareSheet()->dismiss();
    // Uses up the sheet's own 0.2 s slide. The bar starts back after that, so the next 0.1 s lands
    // in the middle of its return.
    Advance(0.2);
    frames(0.1);
    EXPECT_TRUE(between(tools.presentationFrame().GetMinY(), h - bar, h))
        << tools.presentationFrame().GetMinY();
    frames(0.15);
    EXPECT_EQ(tools.presentationFrame().GetMinY(), h - bar);

    // A tip on the page moves to its place for the new size over 0.3 s after a turn.
    controller->showTips("tip");
    Platform::UITipView* tip = controller->GetTipsView();
    ASSERT_NE(tip, nullptr);
    // Copied before the turn, because the tip's frame takes its new value at once while the drawn
    // frame follows over 0.3 s.
    const Platform::CGRect before = tip->frame();
    controller->didRotateFromInterfaceOrientation(320, 480, true);
    const Platform::CGRect after = tip->frame();
    // If both widths were equal, nothing could lie strictly between them and the check half way
    // would have no meaning.
    ASSERT_NE(before.size.width, after.size.width);
    frames(0.15);
    EXPECT_TRUE(between(tip->presentationFrame().size.width, before.size.width, after.size.width));
    frames(0.15);
    EXPECT_EQ(tip->presentationFrame(), after);

    // Closed: the page slides down and its window goes at the end.
    controller->dismiss();
    // The window has to stay until the slide ends: taking it away at once would cut the motion
    // off. 0.15 s is half way, and the following 0.2 s go past the end.
    frames(0.15);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(between(root.presentationFrame().GetMinY(), 0, root.superview()->bounds().size.height))
        << root.presentationFrame().GetMinY();
    frames(0.2);
    EXPECT_FALSE(window->IsShown());
}

// The tool bar's background keeps its top 10 pixels and stretches below them.
TEST_F(WebViewControllerTest, TheToolBarsBackgroundStretchesBelowItsTopCap) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    ASSERT_NE(controller->GetToolBar(), nullptr);
    EXPECT_EQ(controller->GetToolBar()->backgroundImageInsets, (Platform::UIEdgeInsets{10, 0, 0, 0}));
}

// A controller that is dropped without dismiss still puts the earlier observer back, and a null
// earlier observer comes back as null. The controller is never shown here, so reset lets go of it
// and its destructor does the work.
TEST_F(WebViewControllerTest, DestructionWithoutDismissRestoresTheObserver) {
    // The casts give the list one element type; a plain nullptr next to an observer's address
    // would not let it be deduced.
    for (ZKPlatformObserver* earlier :
         {static_cast<ZKPlatformObserver*>(&m_game), static_cast<ZKPlatformObserver*>(nullptr)}) {
        ZKPlatform::GetInstance()->ZKSetObserver(earlier);
        // The second argument is the observer to give back later. It is passed in, so the same
        // pointer is set on the platform first.
        auto controller = ZKGameWebViewController::initWithHome("", earlier, "");
        EXPECT_EQ(ZKPlatform::GetInstance()->GetObserver(), controller->GetObserver());
        EXPECT_TRUE(controller->GetUrlList().empty());
        controller.reset();
        EXPECT_EQ(ZKPlatform::GetInstance()->GetObserver(), earlier);
    }
}

// Walks through one browsing session and checks the address list after each step. Going back,
// forward or home leaves its length alone. Following a link and sending the form add one entry
// each, and so does the reload of the posted page.
TEST_F(WebViewControllerTest, LinksAndFormsGrowTheAddressListOthersDoNot) {
    LogIn();
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->GetUrlList().size(), 1u);
    // An action that isn't one of the four named words is run as a script in the page.
    struct Step {
        std::string action;
        std::string title;
        size_t listSize;
    };
    // The steps depend on each other and can't be reordered: the list grows 1, 2, 3, 4 with the
    // link, the form and the reload, and stays at 4 for the moves after that.
    const std::vector<Step> steps = {
        {"document.getElementById('next').click()", "Second", 2},
        {"back", "Home", 2},
        {"document.getElementById('form').submit()", "Posted", 3},
        {"reload", "Posted", 4},
        {"back", "Home", 4},
        {"forward", "Posted", 4},
        {"home", "Home", 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        if (step.action == "back") {
            controller->back();
        } else if (step.action == "forward") {
            controller->forward();
        } else if (step.action == "reload") {
            controller->refresh();
        } else if (step.action == "home") {
            controller->home();
        } else {
            controller->GetWebView()->EvaluateScript(step.action, nullptr);
        }
        // Waits for the load to begin before waiting for its end. The reload shows "Posted" before
        // and after, so without this the title check could pass on the old page. The outcome is
        // ignored because a quick load may have begun and ended already.
        Platform::UIWebView::RunUntil([&] { return controller->IsLoading(); }, 5.0);
        EXPECT_TRUE(WaitForTitle(*controller, step.title)) << controller->GetTitleLabel();
        EXPECT_EQ(controller->GetUrlList().size(), step.listSize);
    }
    // home: the first entry signed once more.
    ASSERT_FALSE(Server().GetRequests("/home.html").empty());
    // The first entry was stored with its signature, and going home signs it again. The request
    // therefore carries the parameter twice, and the second search starts just past the first hit.
    const std::string last = Server().GetRequests("/home.html").back().query;
    const size_t first = last.find("zelkitEncodeParam=");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(last.find("zelkitEncodeParam=", first + 1), std::string::npos);
    EXPECT_TRUE(controller->IsHomeEnabled());
}

// Without a login record the address is requested as given, with no query added, and there is no
// signed home to return to.
TEST_F(WebViewControllerTest, WithoutALoginTheHomeControlIsDisabled) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    EXPECT_EQ(Server().GetRequests("/home.html").at(0).query, "");
    EXPECT_FALSE(controller->IsHomeEnabled());
}

// A store link clicked in the page opens the store sheet while the page keeps its title. The test
// then follows the sheet to its closing by a click on the desktop.
TEST_F(WebViewControllerTest, StoreLinksOpenTheStoreSheetNeverThePage) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    // The delay is tested for a page that is still sliding up, so the clock must not be advanced
    // between Open and the click.
    ASSERT_TRUE(controller->IsPresenting());
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    // Other delayed work may be queued already, such as the end of the slide. The click is
    // therefore noticed as growth over this count and not as a fixed number.
    const size_t delayed = queue.GetDelayedCount();
    controller->GetWebView()->EvaluateScript("document.getElementById('store').click()", nullptr);
    // The click reaches the controller through the page's own loop, however long that takes on a busy
    // machine; the queue's clock stands still meanwhile.
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return queue.GetDelayedCount() > delayed; }));
    // While the controller is still being presented the sheet waits a second.
    EXPECT_FALSE(controller->IsStoreSheetPresented());
    // Exactly the delay. The page's own slide has ended within this second as well.
    Advance(1.0);
    ASSERT_TRUE(controller->IsStoreSheetPresented());
    ASSERT_NE(controller->GetStoreSheet(), nullptr);
    EXPECT_EQ(controller->GetStoreSheet()->GetRequestedProduct(), "123456789");
    EXPECT_EQ(controller->GetTitleLabel(), "Home");
    // A second link meanwhile is ignored.
    controller->openApp("https://itunes.apple.com/app/id987654321");
    // Still the first product: the second request came while the sheet was going up, and it
    // neither replaced the product nor queued another sheet.
    EXPECT_EQ(controller->GetStoreSheet()->GetRequestedProduct(), "123456789");
    // After 0.3 s the controller's own answer turns false although the sheet is still up, as
    // sheet->IsPresented() shows below. The two calls answer different questions and can't be
    // swapped.
    Advance(0.3);
    EXPECT_FALSE(controller->IsStoreSheetPresented());

    // The sheet is on the desktop over the page, and a click on its finish control takes it away.
    GameWebPresentViewController* sheet = controller->GetStoreSheet();
    EXPECT_TRUE(sheet->IsPresented());
    Platform::UIScreenWindow* window = controller->GetPresentedWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(sheet->view()->subviews().empty());
    // The bar is expected to be the sheet's first subview, and the cast gives null for another
    // type, which the next assertion catches.
    auto* bar = dynamic_cast<Platform::UIToolbar*>(sheet->view()->subviews().front().get());
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->ItemFrames().empty());
    // The finish control is the last item on the bar. Its frame is passed to Click without adding
    // the bar's origin, so this relies on the bar lying at the window's top left corner.
    const Platform::CGRect finish = bar->ItemFrames().back();
    EXPECT_TRUE(window->Click(finish.GetMidX(), finish.GetMidY()));
    // The sheet stops being presented with the click itself, while its window lasts until the
    // slide is over.
    EXPECT_FALSE(sheet->IsPresented());
    // The sheet slides down; its window goes at the end.
    Advance(0.3);
    EXPECT_EQ(controller->GetPresentedWindow(), nullptr);
}

// Covers what the bridge tells a page: install states, the fallback reply, the refusal for hosts
// that aren't listed, what gets logged, and how a message id is sent back.
TEST_F(WebViewControllerTest, TheBridgeAnswersInstallStatesToTheSdksPages) {
    // Has to be registered before the page asks, as this scheme is what makes the first case
    // answer yes. No app takes "unknownapp", so that case answers no.
    Platform::AppUrl::GetInstance().RegisterApp("com.example.pelta", {"peltaapp"},
                                                [](const std::string&, const std::string&) { return true; });
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    // Each call names done, a function that the loop defines in the page just before the call. A
    // request without packageUrl counts as not installed and still gets an answer.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ZKWebBridge.callHandler('getInstallState', {packageUrl: 'peltaapp://open'}, done)",
         "get_install_state:yes"},
        {"ZKWebBridge.callHandler('getInstallState', {packageUrl: 'unknownapp://open'}, done)",
         "get_install_state:no"},
        {"ZKWebBridge.callHandler('getInstallState', {other: 1}, done)", "get_install_state:no"},
        {"ZKWebBridge.send({hello: 1}, done)", "Right back atcha"},
    };
    for (const auto& [call, expected] : cases) {
        SCOPED_TRACE(call);
        // The answer is cleared first because two neighbouring cases expect the same "no"; a
        // leftover would let the second pass without a reply.
        Script(*controller, "window.answer = ''; var done = function(t) { window.answer = t; }; " + call);
        // A structured binding can't be captured by a lambda before C++20, so the lambda gets an
        // ordinary reference.
        const std::string& reply = expected;
        EXPECT_TRUE(Platform::UIWebView::RunUntil(
            [&] { return Script(*controller, "window.answer") == reply; }, 5.0));
    }
    // Pages of other hosts are never told.
    ZKGameWebViewController::SetSigningHosts({"sdk.example.com"});
    // The same app was reported as installed a moment ago. Now the page's host isn't among the
    // signing hosts, and the reply is "no" instead of no reply, so the page's callback still runs.
    Script(*controller, "window.answer = ''; ZKWebBridge.callHandler('getInstallState', {packageUrl: "
                        "'peltaapp://open'}, function(t) { window.answer = t; })");
    EXPECT_TRUE(Platform::UIWebView::RunUntil(
        [&] { return Script(*controller, "window.answer") == "get_install_state:no"; }, 5.0));

    // The SDK's log keeps the handler asked for and the message's length, never what the page sent.
    ZKUserDefaults::SetBool("zelkitLogDisenabled", true);
    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Info);
    // The sink writes to a local list by reference and has to be taken off before the test ends.
    // It is also removed before the checks, so their own output isn't collected.
    Platform::SetLogSink(
        [&](Platform::LogLevel, const char*, const char* message) { lines.emplace_back(message); });
    // The data holds a marker text that must not turn up in the log, while the handler's name and
    // the length of the whole message must.
    const std::string message =
        R"({"id":7,"handlerName":"testObjcCallback","data":{"access_token":"page-secret-token"}})";
    controller->HandleBridgeMessage(message);
    Platform::SetLogSink(nullptr);
    // Exactly one line is expected, and its byte count comes from the message itself, so the text
    // above can change without touching this check.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) {
                                return line.find("handler testObjcCallback, " +
                                                 std::to_string(message.size()) + " bytes") !=
                                       std::string::npos;
                            }),
              1);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("page-secret-token"), std::string::npos) << line;
    }

    // The reply names the page's id as the page wrote it, also past the signed 64-bit range (not -1).
    Script(*controller,
           "window.answer = ''; ZKWebBridge._reply = function(id) { window.answer = String(id); };");
    // The id is 2^64 - 1. A script number can't hold it exactly and rounds it to 2^64, which
    // prints as 18446744073709552000. An id squeezed into a signed 64-bit value would show up as
    // -1 instead.
    controller->HandleBridgeMessage(R"({"id":18446744073709551615,"handlerName":"testObjcCallback"})");
    EXPECT_TRUE(Platform::UIWebView::RunUntil(
        [&] { return Script(*controller, "window.answer") == "18446744073709552000"; }, 5.0));
}

// Calls the web view's observer directly with results and checks which of them show a tip, where
// it lies and how long it stays. The game's own observer must hear none of them.
TEST_F(WebViewControllerTest, ResultsBecomeTipsOverThePage) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    GameWebViewObserver* observer = controller->GetObserver();
    ASSERT_NE(observer, nullptr);
    // An empty tip means that the result must leave the page without one.
    struct Case {
        std::string name;
        std::function<void()> call;
        std::string tip;
    };
    // For logins, flag 0 gives a tip and 1002 doesn't. For shares, 0 and 2002 give tips, while -7
    // and 1001 stay silent, although 1001 is a cancellation too.
    const std::vector<Case> cases = {
        {"login",
         [&] {
             LoginRet r;
             r.flag = 0;
             observer->OnLoginNotify(r);
         },
         "登录成功"},
        {"failed login",
         [&] {
             LoginRet r;
             r.flag = 1002;
             observer->OnLoginNotify(r);
         },
         ""},
        {"share",
         [&] {
             ShareRet r;
             r.flag = 0;
             observer->OnShareNotify(r);
         },
         "分享成功"},
        {"cancelled share",
         [&] {
             ShareRet r;
             r.flag = 2002;
             observer->OnShareNotify(r);
         },
         "取消分享"},
        {"guest share",
         [&] {
             ShareRet r;
             r.flag = -7;
             observer->OnShareNotify(r);
         },
         ""},
        {"messenger A cancel",
         [&] {
             ShareRet r;
             r.flag = 1001;
             observer->OnShareNotify(r);
         },
         ""},
        {"wake-up",
         [&] {
             WakeupRet r;
             observer->OnWakeupNotify(r);
         },
         ""},
        {"relation",
         [&] {
             RelationRet r;
             observer->OnRelationNotify(r);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // This relies on the case before having cleaned up: a case that shows a tip also waits
        // until it is gone.
        EXPECT_EQ(controller->GetTip().visible, !c.tip.empty());
        if (!c.tip.empty()) {
            EXPECT_EQ(controller->GetTip().text, c.tip);
            const ZKWebRect& web = controller->GetWebViewFrame();
            const ZKWebRect& tip = controller->GetTip().frame;
            // The tip keeps 80 points free on both sides and starts 100 above the page's lower
            // edge. On a page 320 wide it is 320 - 160 = 160 wide.
            EXPECT_EQ(tip.x, 80);
            EXPECT_EQ(tip.y, web.height - 100);
            EXPECT_EQ(tip.width, web.width - 160);
            EXPECT_EQ(tip.height, 40);
            // Checks both sides of the 3 s lifetime: still there after 2.9 s, gone 0.1 s later.
            Advance(2.9);
            EXPECT_TRUE(controller->GetTip().visible);
            Advance(0.1);
            EXPECT_FALSE(controller->GetTip().visible);
        }
    }
    // Three tips were shown above, yet a single view was made: it is used again each time.
    EXPECT_EQ(controller->GetTipViewsMade(), 1);
    EXPECT_EQ(observer->OnCrashExtMessageNotify(), "");
    EXPECT_TRUE(m_game.events.empty());
    // An empty text makes no tip appear, so callers needn't check for it.
    controller->showTips("");
    EXPECT_FALSE(controller->GetTip().visible);
    controller->showTips("again");
    controller->didRotateFromInterfaceOrientation(568, 320, false);
    // A tip that is up during a turn is laid out again for the new page width.
    EXPECT_EQ(controller->GetTip().frame.width, controller->GetWebViewFrame().width - 160);
    EXPECT_DOUBLE_EQ(controller->GetLastAnimationSeconds(), 0.3);
}

// Checks the scroll rule by calling the scroll handlers directly, without a loaded page.
TEST_F(WebViewControllerTest, BarsMoveOutOfTheWayInLandscapeOnly) {
    struct Case {
        bool portrait;
        double from;
        double to;
        bool decelerating;
        bool barsShown;
    };
    // In landscape, 5 points down keep the bars and 5.5 move them away, so the limit itself still
    // counts as no movement. Going from 100 back to 50 brings hidden bars in. In portrait, or
    // while the page is coasting, 100 points down leave them where they are.
    const std::vector<Case> cases = {
        {true, 0, 100, false, true},   {false, 0, 5, false, true},  {false, 0, 5.5, false, false},
        {false, 100, 50, false, true}, {false, 0, 100, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.portrait) + " " + std::to_string(c.to));
        // Comes before the controller is made, so that its first layout already has the size and
        // orientation of the case.
        ZKGameWebViewController::SetScreen(c.portrait ? 320 : 568, c.portrait ? 568 : 320, c.portrait);
        auto controller = ZKGameWebViewController::initWithHome("", nullptr, "");
        // Sets the state the case starts from: at the top the bars are shown, and a drag that
        // begins further down starts with them hidden.
        controller->showTabBar(c.from <= 0, false);
        controller->scrollViewWillBeginDragging(c.from);
        if (c.decelerating) {
            // Ending the touch with true puts the controller into its coasting state, in which the
            // scroll below must not move the bars.
            controller->scrollViewDidEndDragging(true);
        }
        controller->scrollViewDidScroll(c.to);
        // A bar that has stepped aside lies above the screen with a negative y, so the sign alone
        // tells the two states apart.
        EXPECT_EQ(controller->GetTitleBarFrame().y >= 0, c.barsShown);
        const double h = c.portrait ? 568 : 320;
        if (c.barsShown) {
            EXPECT_EQ(controller->GetToolBarFrame().Bottom(), h);
            EXPECT_EQ(controller->GetWebViewFrame().y, controller->GetTitleBarFrame().Bottom());
        } else {
            // Aside, the bars lie just outside the screen, one ending at 0 and the other starting
            // at h, and the page takes the full height.
            EXPECT_EQ(controller->GetTitleBarFrame().Bottom(), 0);
            EXPECT_EQ(controller->GetToolBarFrame().y, h);
            EXPECT_EQ(controller->GetWebViewFrame().height, h);
        }
    }
}

// The page's own scrolling reaches the bars: dragging on in landscape moves them away, dragging back brings
// them again; in portrait a scroll on brings them back too.
TEST_F(WebViewControllerTest, ThePagesScrollMovesTheBarsInLandscapeAndBringsThemInPortrait) {
    Platform::UIApplication::GetInstance().SetStatusBarOrientation(3);
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    ASSERT_GE(controller->GetTitleBarFrame().y, 0);
    const auto barsShown = [&] { return controller->GetTitleBarFrame().y >= 0; };
    // The mousedown is what begins a drag for the controller; the scroll that follows is measured
    // from there. Scripts can't move a real pointer, so the event is sent by hand. The closing
    // text is just the script's result.
    const auto drag = [&](int to) {
        Script(*controller, "document.dispatchEvent(new MouseEvent('mousedown', {bubbles: true})); "
                            "window.scrollTo(0, " +
                                std::to_string(to) + "); 'scrolled'");
    };
    // Has to come between two drags, so that the next mousedown starts a new touch and the
    // distance counts from the new place.
    const auto release = [&] {
        Script(*controller, "document.dispatchEvent(new MouseEvent('mouseup', {bubbles: true})); 'up'");
    };
    drag(400);
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return !barsShown(); }));
    EXPECT_EQ(controller->GetTitleBarFrame().Bottom(), 0);
    EXPECT_EQ(controller->GetWebViewFrame().y, 0);
    release();
    // From 400 up to 120 is a move back, which brings the bars in again.
    drag(120);
    ASSERT_TRUE(Platform::UIWebView::RunUntil(barsShown));
    EXPECT_EQ(controller->GetWebViewFrame().y, controller->GetTitleBarFrame().Bottom());
    release();
    drag(600);
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return !barsShown(); }));
    release();
    // The page stays open through the change of orientation. Scrolling on from 600 to 900 would
    // keep the bars away in landscape, but in portrait it shows them.
    Platform::UIApplication::GetInstance().SetStatusBarOrientation(1);
    drag(900);
    EXPECT_TRUE(Platform::UIWebView::RunUntil(barsShown));
    release();
}

// A slow read-on in landscape, reports of 2 points each under one touch, 400 points in all: the movement
// counts from where the touch began, so the bars step aside once, past the first 5 points. After a touch
// back up has brought them again and ended, the page coasting down moves no bar.
TEST_F(WebViewControllerTest, ADragMovesTheBarsFromWhereItBeganAndACoastingPageMovesNone) {
    Platform::UIApplication::GetInstance().SetStatusBarOrientation(3);
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    // After each of the page's reports the page also tells the test, which reads the bars then.
    std::vector<bool> shown;
    // Counts the page's reports. The waits below use it, since the number of loop turns a scroll
    // needs isn't fixed.
    int steps = 0;
    controller->GetWebView()->AddMessageHandler("zktest", [&](const std::string&) {
        shown.push_back(controller->GetTitleBarFrame().y >= 0);
        ++steps;
    });
    // The test's listener comes after the page's own, so its message follows the page's report.
    Script(*controller, R"JS(
      window.addEventListener('scroll', function() {
        window.webkit.messageHandlers.zktest.postMessage('step');
      }, {passive: true});
      window.zkSteps = function(count, by, before) {
        before();
        var left = count;
        var next = function() {
          if (--left === 0) { window.removeEventListener('scroll', next); return; }
          window.scrollBy(0, by);
        };
        window.addEventListener('scroll', next, {passive: true});
        window.scrollBy(0, by);
      };
      'ready')JS");
    // What the mouse does before the steps: the page hears the button go down (a drag begins) or up.
    const auto before = [](std::initializer_list<const char*> kinds) {
        // Builds the text of a script function that sends the given mouse events in order. It is
        // put into the zkSteps call, which runs it before the first scroll.
        std::string body;
        for (const char* kind : kinds) {
            body += std::string("document.dispatchEvent(new MouseEvent('") + kind + "', {bubbles: true}));";
        }
        return "function() {" + body + "}";
    };
    // zkSteps scrolls once and then once more for each scroll event it hears, until the count is
    // used up. Calling scrollBy 200 times in a row would let the browser merge the moves into few
    // events, and the small steps would be lost.
    Script(*controller, "window.zkSteps(200, 2, " + before({"mousedown"}) + "); 'started'");
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return steps >= 200; }));
    ASSERT_EQ(shown.size(), 200u);
    // Shown through 2 and 4 points, aside from 6 on, and never back.
    EXPECT_TRUE(shown[0] && shown[1]);
    // With the limit at 5 points, the reports at 2 and 4 still see the bars and the one at 6
    // doesn't. Had the distance been taken from one report to the next, it would stay at 2 and the
    // bars would never leave.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), true), 2);
    EXPECT_EQ(controller->GetTitleBarFrame().Bottom(), 0);
    EXPECT_EQ(Script(*controller, "window.scrollY"), "400");

    // The touch ends and a new one takes the page back up by 50 points: the bars come back.
    Script(*controller, "window.zkSteps(1, -50, " + before({"mouseup", "mousedown"}) + "); 'up'");
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return steps >= 201; }));
    ASSERT_TRUE(shown.back());
    // The new touch is still down, so the page isn't coasting yet; the mouseup in the next call
    // starts that.
    ASSERT_FALSE(controller->isDecelerating());
    // With the touch ended, the page coasts down 100 points in steps of 20, each more than 5 points past
    // where the touch began.
    Script(*controller, "window.zkSteps(5, 20, " + before({"mouseup"}) + "); 'coasting'");
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return steps >= 206; }));
    EXPECT_TRUE(controller->isDecelerating());
    // 400 - 50 + 5 * 20 = 450: all the steps were really scrolled, so the bars staying put isn't
    // due to a page that didn't move.
    EXPECT_EQ(Script(*controller, "window.scrollY"), "450");
    // Starts at index 200, the report of the move back up, and takes in the five coasting reports
    // after it.
    EXPECT_TRUE(std::all_of(shown.begin() + 200, shown.end(), [](bool b) { return b; }));
    EXPECT_GE(controller->GetTitleBarFrame().y, 0);
}

// The bars' pictures in the SDK's bundle, each of its own size so a test can tell which one a slot holds.
class WebViewBarsTest : public WebViewControllerTest {
protected:
    void SetUp() override {
        WebViewControllerTest::SetUp();
        // Points the SDK at the test's own folder before a controller is made, so the bars find
        // the pictures written below.
        Platform::AppFolders::GetInstance().SetPackageFolder(m_dir.File("package"));
        int side = 10;
        // The order fixes the sizes the tests compare with, counting up from 10: back 10, refresh
        // 13, stop 14, tool bar background 18, my_back 20. A new name belongs at the end, or the
        // expected numbers shift.
        for (const char* name :
             {"webview_back.png", "webview_forward.png", "webview_home.png", "refresh.png",
              "webview_stop.png", "webview_recommend.png", "webview_more.png", "webview_close.png",
              "webview_toolbg.png", "webview_titlebg.png", "my_back.png"}) {
            WritePicture(name, side++);
        }
    }
    void WritePicture(const std::string& name, int side) {
        TestSupport::PNGWriter png;
        png.width = side;
        png.height = side;
        // Type 6 is colour with alpha in the PNG format, so a picture needs side * side * 4 sample
        // bytes.
        png.colorType = 6;
        png.samples.assign(static_cast<std::size_t>(side) * side * 4, 90);
        m_dir.Write("package/ZKPlatformResources.bundle/WebViewResources/" + name, png.Encode());
    }
    // A missing picture counts as 0, which is the size of none of the written ones, so a
    // comparison fails cleanly instead of reading through null.
    static int SideOf(const std::shared_ptr<const Platform::UIImage>& image) {
        return image ? image->GetWidth() : 0;
    }
    // Gives the bar's actions in the order its items stand. The items are matched by identity with
    // what GetBarItem returns for the known names; one that matches no name is left out.
    static std::vector<std::string> Actions(ZKGameWebViewController& controller) {
        std::vector<std::string> actions;
        for (const auto& item : controller.GetToolBar()->items) {
            for (const char* action :
                 {"back:", "forward:", "home:", "refresh:", "showRecommandUrl:", "showMore:", "close:"}) {
                if (controller.GetBarItem(action) == item) {
                    actions.push_back(action);
                }
            }
        }
        return actions;
    }
};

// Lays the bars out three times: with no layout file, with a file that isn't a dictionary, and
// with a layout of its own. The first two must both fall back to the built-in bars.
TEST_F(WebViewBarsTest, TheBarsFollowTheLayoutFileOrTheBuiltInOne) {
    Platform::PlistValue custom = Platform::PlistValue::MakeDictionary();
    custom.Set("barHeight", 50.0);
    Platform::PlistValue items = Platform::PlistValue::MakeArray();
    // Holds cases a layout may bring: a picture of its own, an action nobody knows, an empty
    // picture name and insets. The last number is the first of four insets, and 0 means that none
    // are written.
    const std::tuple<const char*, const char*, double> entries[] = {
        {"close:", "webview_close.png", 0.0},
        {"back:", "my_back.png", 2.0},
        {"explode:", "my_back.png", 0.0},
        {"refresh:", "", 0.0},
        {"showRecommandUrl:", "webview_recommend.png", 5.0}};
    for (const auto& [action, image, inset] : entries) {
        Platform::PlistValue item = Platform::PlistValue::MakeDictionary();
        item.Set("action", action);
        item.Set("image", image);
        if (inset != 0.0) {
            Platform::PlistValue insets = Platform::PlistValue::MakeArray();
            // Four different values show whether the sides keep their order: 2 gives 2, 3, 4, 5.
            for (double side : {inset, inset + 1, inset + 2, inset + 3}) {
                insets.Append(Platform::PlistValue(side));
            }
            item.Set("imageInsets", insets);
        }
        items.Append(item);
    }
    // An entry of the wrong type must be passed over without spoiling the ones before it.
    items.Append(Platform::PlistValue("not a dictionary"));
    // Set once the array is complete, so this doesn't depend on whether Set copies its value.
    custom.Set("items", items);
    struct Case {
        const char* name;
        std::optional<Platform::PlistValue> layout;
        double barHeight;
        std::vector<std::string> actions;
        // The side of the picture expected on the back item: 10 for the built-in one, 20 for
        // my_back.png.
        int backPicture;
    };
    const Case cases[] = {
        {"no file",
         std::nullopt,
         44,
         {"back:", "forward:", "home:", "refresh:", "showRecommandUrl:", "showMore:", "close:"},
         10},
        {"not a dictionary",
         Platform::PlistValue("bars"),
         44,
         {"back:", "forward:", "home:", "refresh:", "showRecommandUrl:", "showMore:", "close:"},
         10},
        // Unknown actions and entries without one are skipped.
        {"own layout", custom, 50, {"close:", "back:", "refresh:", "showRecommandUrl:"}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file =
            m_dir.File("package/ZKPlatformResources.bundle/ZKGameWebViewController.plist");
        // Clears what an earlier case or run may have left, so that "no file" really starts
        // without one.
        std::remove(file.c_str());
        if (c.layout) {
            ASSERT_TRUE(Platform::PropertyList::WriteFile(file, *c.layout));
        }
        ZKGameWebViewController::SetScreen(320, 480, true);
        auto controller = ZKGameWebViewController::initWithHome("", nullptr, "");
        controller->show();
        ASSERT_NE(controller->GetToolBar(), nullptr);
        EXPECT_EQ(Actions(*controller), c.actions);
        EXPECT_EQ(SideOf(controller->GetBarItem("back:")->image), c.backPicture);
        // An empty layout never equals custom, so the cases that fall back expect no insets.
        const Platform::UIEdgeInsets backInsets =
            c.layout == custom ? Platform::UIEdgeInsets{2, 3, 4, 5} : Platform::UIEdgeInsets{};
        EXPECT_EQ(controller->GetBarItem("back:")->imageInsets, backInsets);
        // Without recommendation rows the recommendation item loses its insets and goes dim.
        EXPECT_EQ(controller->GetBarItem("showRecommandUrl:")->imageInsets, Platform::UIEdgeInsets{});
        EXPECT_FALSE(controller->GetBarItem("showRecommandUrl:")->enabled);
        // With bars of 50 on a 320 by 480 screen, the tool bar starts at 430 and the page is 480 -
        // 100 = 380 high. With the built-in 44 it is 436 and 392.
        EXPECT_EQ(controller->GetTitleBar()->frame(), Platform::CGRect(0, 0, 320, c.barHeight));
        EXPECT_EQ(controller->GetToolBar()->frame(),
                  Platform::CGRect(0, 480 - c.barHeight, 320, c.barHeight));
        EXPECT_EQ(controller->GetWebHolder()->frame(),
                  Platform::CGRect(0, c.barHeight, 320, 480 - 2 * c.barHeight));
        EXPECT_EQ(controller->GetWebView()->GetHeight(), static_cast<float>(480 - 2 * c.barHeight));
        EXPECT_EQ(SideOf(controller->GetToolBar()->backgroundImage), 18) << "webview_toolbg.png";
        // The refresh slot shows the stop picture until a page ends loading; a tap on it stops or reloads.
        ASSERT_NE(controller->GetBarItem("refresh:")->customView, nullptr);
        // 14 is the side of webview_stop.png. The cast to a reference throws if the item's view
        // isn't an image view, which also fails the test.
        EXPECT_EQ(SideOf(dynamic_cast<Platform::UIImageView&>(*controller->GetBarItem("refresh:")->customView)
                             .image()),
                  14);
        // The progress bar sits on the title bar's bottom edge, 2.5 high.
        EXPECT_EQ(controller->GetProgressView()->frame(), Platform::CGRect(0, c.barHeight - 2.5, 320, 2.5));
        // Takes the page down before the next case writes another layout and makes its own
        // controller.
        controller->dismiss();
    }
}

// Checks the bar items against a real page: what is enabled after loading, going on and going
// back, and that tapping an item does the same as calling the controller.
TEST_F(WebViewBarsTest, ControlsFollowThePageAndTheRecommendationRows) {
    LogIn();
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->GetTitleLabelView()->text(), "Home");
    EXPECT_TRUE(controller->GetBarItem("home:")->enabled);
    // Nothing has been visited before the home page, so there is nowhere to go back to yet.
    EXPECT_FALSE(controller->GetBarItem("back:")->enabled);
    EXPECT_FALSE(controller->GetBarItem("showRecommandUrl:")->enabled) << "no recommendation rows";
    EXPECT_EQ(controller->GetBarItem("showRecommandUrl:")->customView, nullptr);
    EXPECT_EQ(
        SideOf(dynamic_cast<Platform::UIImageView&>(*controller->GetBarItem("refresh:")->customView).image()),
        13)
        << "refresh.png once loaded";
    controller->GetWebView()->EvaluateScript("document.getElementById('next').click()", nullptr);
    ASSERT_TRUE(WaitForTitle(*controller, "Second"));
    EXPECT_EQ(controller->GetTitleLabelView()->text(), "Second");
    EXPECT_TRUE(controller->GetBarItem("back:")->enabled);
    // The bar's own back item goes back.
    EXPECT_TRUE(controller->GetBarItem("back:")->Tap());
    ASSERT_TRUE(WaitForTitle(*controller, "Home"));
    EXPECT_TRUE(controller->GetBarItem("forward:")->enabled);
    // Nothing attaches a progress tracker; a report still moves the bar.
    EXPECT_EQ(controller->GetProgressView()->progress(), 0.0f);
    // Half of the 320 wide bar gives a fill of 160.
    controller->webViewProgress(0.5f);
    EXPECT_DOUBLE_EQ(controller->GetProgressView()->fillView().frame().size.width, 160.0);
    // The close item dismisses.
    EXPECT_TRUE(controller->GetBarItem("close:")->Tap());
    // The close item has already cleared the presented controller when Tap returns, without
    // waiting for the slide.
    EXPECT_EQ(ZKGameWebViewController::GetPresented(), nullptr);
}

// Checks how the presenter is found from the windows that are up, and what show does when there is
// none.
TEST_F(WebViewBarsTest, ThePresenterIsTheNormalLevelWindowsControllerElseTheDelegatesWindowTakesTheView) {
    auto other = std::make_shared<Platform::UIViewController>();
    struct Case {
        const char* name;
        double keyLevel;
        bool normalWindowBelow;
        bool keyHasRoot;
        bool firstSubviewOfOther;
        // 0: none, 1: the key window's root, 2: the window below's root, 3: the other controller
        int presenter;
    };
    // A key window above normal level is passed over for a normal one below it; if there is none,
    // nobody presents. Within the chosen window the controller of the first subview wins, even
    // over the window's own root.
    const Case cases[] = {
        {"normal key window", Platform::kUIWindowLevelNormal, false, true, false, 1},
        {"first subview's controller first", Platform::kUIWindowLevelNormal, false, true, true, 3},
        {"status-bar key window over a normal one", Platform::kUIWindowLevelStatusBar, true, true, false, 2},
        {"alert key window alone", Platform::kUIWindowLevelAlert, false, true, false, 0},
        {"normal key window without subviews", Platform::kUIWindowLevelNormal, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the fixture's game window and those of the case before, which would otherwise be
        // found as normal-level windows.
        Platform::UIWindow::ResetInstance();
        auto belowRoot = std::make_shared<Platform::UIViewController>();
        auto below = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
        if (c.normalWindowBelow) {
            below->setRootViewController(belowRoot);
            // Made key first, so that the window made key after it takes that role and this one
            // stays in the list behind it.
            below->makeKeyAndVisible();
        }
        auto keyRoot = std::make_shared<Platform::UIViewController>();
        auto key = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 320, 480));
        key->setWindowLevel(c.keyLevel);
        // Added before the root controller is set, so that it stands in front of the root's view
        // among the subviews. The other order would test the plain case again.
        if (c.firstSubviewOfOther) {
            key->addSubview(other->view());
        }
        if (c.keyHasRoot) {
            key->setRootViewController(keyRoot);
        }
        key->makeKeyAndVisible();
        Platform::UIViewController* expected = c.presenter == 1   ? keyRoot.get()
                                               : c.presenter == 2 ? belowRoot.get()
                                               : c.presenter == 3 ? other.get()
                                                                  : nullptr;
        EXPECT_EQ(ZKGameWebViewController::getCurrentRootViewController(), expected);

        auto controller = ZKGameWebViewController::initWithHome("", nullptr, "");
        controller->show();
        if (expected != nullptr) {
            EXPECT_EQ(expected->presentedViewController().get(), controller->GetViewController());
            EXPECT_TRUE(controller->IsPresenting());
            // The progress bar joins the title bar when the slide up is over, not when show is
            // called.
            EXPECT_EQ(controller->GetProgressView()->superview(), nullptr);
            Advance(0.3);
            EXPECT_TRUE(controller->IsPresented());
            EXPECT_EQ(controller->GetProgressView()->superview(), controller->GetTitleBar());
        } else {
            Platform::UIWindow* delegateWindow = Platform::UIWindow::GetDelegateWindow();
            // With nobody to present it, the view goes straight into the delegate's window. No
            // slide takes place, so neither presenting nor presented becomes true.
            EXPECT_EQ(controller->GetViewController()->view()->superview(), delegateWindow);
            EXPECT_FALSE(controller->IsPresenting());
            EXPECT_FALSE(controller->IsPresented());
        }
        controller->dismiss();
        if (expected != nullptr) {
            EXPECT_EQ(expected->presentedViewController(), nullptr);
            // Presented, the view slides down and leaves at the end.
            Advance(0.3);
        }
        EXPECT_EQ(controller->GetViewController()->view()->superview(), nullptr);
        // The other controller is shared by the cases. Its view is taken out here so that it
        // doesn't stay in a window of this case.
        other->view()->removeFromSuperview();
    }
}

// Asks a named handler and the default one in a single script and waits just for the second
// answer. This works because the answers come in the order of the calls.
TEST_F(WebViewBarsTest, TheTestHandlerAndTheDefaultHandlerAnswer) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    Script(*controller, "window.answer = 'none'; ZKWebBridge.callHandler('testObjcCallback', {a: 1}, "
                        "function(t) { window.answer = t; }); ZKWebBridge.send({}, function(t) { "
                        "window.after = t; });");
    // The default handler's answer comes after the test handler's.
    ASSERT_TRUE(Platform::UIWebView::RunUntil(
        [&] { return Script(*controller, "window.after") == "Right back atcha"; }, 5.0));
    EXPECT_EQ(Script(*controller, "window.answer"), "Response from testObjcCallback");
}

// Follows one tip view through showing, fading and being used again. The view is taken off the
// page when it isn't needed, but kept for the next text.
TEST_F(WebViewBarsTest, TipsAreOneViewOnThePageThatFadesAndLeaves) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    controller->showTips("first");
    Platform::UITipView* tip = controller->GetTipsView();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->superview(), controller->GetWebHolder());
    EXPECT_EQ(tip->label().text(), "first");
    const Platform::CGRect page = controller->GetWebHolder()->frame();
    EXPECT_EQ(tip->frame(), Platform::CGRect(80, page.size.height - 100, page.size.width - 160, 40));
    EXPECT_TRUE(tip->isShowing());
    Advance(3.0);
    // The tip counts as gone when its 3 s are over, while its view stays on the page for the 0.3 s
    // fade.
    EXPECT_FALSE(controller->GetTip().visible);
    EXPECT_EQ(tip->superview(), controller->GetWebHolder()) << "still fading";
    Advance(0.3);
    EXPECT_EQ(tip->superview(), nullptr);
    // A second tip comes back in the same view; a new tip during a fade keeps it.
    controller->showTips("second");
    EXPECT_EQ(controller->GetTipsView(), tip);
    EXPECT_EQ(tip->superview(), controller->GetWebHolder());
    // 3.1 s is 0.1 s into the fade. The third text arrives then, and the end of the old fade,
    // still inside the next 0.3 s, must not take the view away.
    Advance(3.1);
    controller->showTips("third");
    Advance(0.3);
    EXPECT_TRUE(tip->isShowing());
    EXPECT_EQ(tip->label().text(), "third");
    EXPECT_EQ(controller->GetTipViewsMade(), 1);
}

} // namespace

namespace {

// Sends a signed page to a friend and checks that what leaves the SDK is the plain address. It
// also checks the tool bar making room for the sheet and the guard against a quick second tap.
TEST_F(WebViewControllerTest, TheShareSheetSendsThePageWithoutItsSigning) {
    LogIn();
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    // The sheet's entries for these two services depend on permissions, so both are granted before
    // the sheet is built.
    PermissionDBHeper::shareInstance()->updateWith({{"ZKSendToPelta", 1}, {"ZKSendToMoorvin", 1}});
    ASSERT_TRUE(ZKAuthRecord::CheckPermission("ZKSendToPelta"));
    ASSERT_TRUE(ZKAuthRecord::CheckPermission("ZKSendToMoorvin"));
    // Read before the sheet opens. It is compared again after the sheet has gone, to see that the
    // bar is back at the same place.
    const double barTop = controller->GetToolBar()->frame().GetMinY();
    controller->showMore();
    auto sheet = controller->GetShareSheet();
    ASSERT_TRUE(sheet);
    // The tool bar leaves at the bottom while the sheet is up.
    EXPECT_EQ(controller->GetToolBar()->frame().GetMinY(),
              barTop + controller->GetToolBar()->frame().size.height);
    // A second tap within 0.3 s opens nothing more.
    controller->showMore();
    // The same sheet is still there: the second call neither replaced nor closed it.
    EXPECT_EQ(controller->GetShareSheet(), sheet);
    std::vector<std::string> titles;
    for (const auto& item : controller->GetMoreItems()) {
        titles.push_back(item->title);
    }
    EXPECT_EQ(titles,
              (std::vector<std::string>{"分享谈圃", "分享Brisk", "默洛好友", "Pelta好友", "浏览器打开"}));
    ASSERT_EQ(sheet->items().size(), 5u);
    EXPECT_EQ(sheet->items()[3]->titleLabel->text(), "Pelta好友");

    // The item's action hears the share dictionary.
    ActionSheetItem::ShareData shared;
    bool heard = false;
    ASSERT_GE(controller->GetMoreItems().size(), 4u);
    // Takes the place of the item's own action, so the share data ends up in the test and isn't
    // passed on to a service.
    controller->GetMoreItems()[3]->block = [&](const ActionSheetItem::ShareData& share) {
        shared = share;
        heard = true;
    };
    ASSERT_TRUE(sheet->items()[3]->TapAt({35, 35}));
    // The time the sheet needs to slide away, after which the bar's frame is back.
    Advance(0.2);
    EXPECT_EQ(controller->GetToolBar()->frame().GetMinY(), barTop) << "the bar is back with the sheet gone";
    // The share data is put together with the page's help, so the page's loop has to run here;
    // moving the clock alone would not bring it.
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return heard; }));
    EXPECT_EQ(shared.texts["title"], "Home");
    EXPECT_EQ(shared.texts["summary"], "Home");
    // The page was opened with signing parameters in its query. The shared address has none, so
    // the login's data isn't handed to whoever gets the link.
    EXPECT_EQ(shared.texts["url"], Server().GetBaseUrl() + "/home.html");
    EXPECT_EQ(shared.texts["share_url"], shared.texts["url"]);
    ASSERT_TRUE(shared.hasData);
    EXPECT_LE(shared.data.size(), 32768u);
    EXPECT_EQ(shared.texts["mediaTag"], "MSG_INVITE");

    // After 0.3 s "more" opens the sheet again.
    Advance(0.3);
    controller->showMore();
    // The guard time has passed, so a new sheet is made instead of the old one being shown again.
    EXPECT_NE(controller->GetShareSheet(), sheet);
}

// A guest who tries to share is refused. The refusal must reach the web view's observer, not the
// game's, and show no tip.
TEST_F(WebViewControllerTest, GuestSharesReachOnlyTheWebViewsObserver) {
    LoginRet guest;
    // The platform in the record and the one set as current have to agree for the session to count
    // as a guest's.
    guest.platform = 5;
    guest.open_id = "guestId";
    guest.token = {{6, "guestTok", static_cast<int64_t>(kNow) + 9000}};
    ZKAuthRecord::SaveLoginRecord(guest);
    ZKPlatform::GetInstance()->SetCurrentPlatform(5);
    PermissionDBHeper::shareInstance()->updateWith({{"ZKSendToPelta", 1}, {"ZKSendToMoorvin", 1}});
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    controller->showMore();
    auto sheet = controller->GetShareSheet();
    ASSERT_TRUE(sheet);
    // "Pelta好友", then "分享谈圃": both back-ends refuse a guest with -7.
    for (int index : {3, 0}) {
        ASSERT_GT(sheet->items().size(), static_cast<std::size_t>(index));
        ASSERT_TRUE(sheet->items()[static_cast<std::size_t>(index)]->TapAt({35, 35}));
        Advance(0.2);
        // The condition never becomes true, so this simply runs the page's loop for a full second
        // and gives the share time to come through.
        Platform::UIWebView::RunUntil([&] { return false; }, 1.0);
        // Passes the 0.3 s in which a second "more" is ignored; without it the next showMore would
        // open nothing.
        Advance(0.3);
        controller->showMore();
        // Each opening makes a new sheet, so the one from the last round must not be tapped again.
        sheet = controller->GetShareSheet();
        ASSERT_TRUE(sheet);
    }
    // Both refusals reached the web view's observer, which shows no tip for them.
    const std::string log = LogText();
    // Has to match the logged line letter for letter, its double space and spelling included.
    const std::string refusal = "GameWebViewObserver  OnShareNotify shareRet.erroCode = -7";
    const std::size_t first = log.find(refusal);
    ASSERT_NE(first, std::string::npos) << log;
    // The second search starts past the first hit, so two separate refusals are needed, one for
    // each tapped item.
    EXPECT_NE(log.find(refusal, first + 1), std::string::npos);
    EXPECT_FALSE(controller->GetTip().visible);
    EXPECT_TRUE(m_game.events.empty());
}

} // namespace

namespace {

// A load that fails shows the user no tip: it writes a log line and the refresh picture takes the
// place of the stop picture.
TEST_F(WebViewControllerTest, AFailingPageOnlyLogsAndBringsTheRefreshPictureBack) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    Server().SetHandler("/gone.html", [](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        // The connection is closed without a reply, so the load itself fails. An error status
        // would still have delivered a page.
        reply.closeWithoutAnswer = true;
        return reply;
    });
    controller->loadUrl(Server().GetBaseUrl() + "/gone.html");
    // The start and the failure may come in one turn of the page's events: wait for the failure itself.
    ASSERT_TRUE(Platform::UIWebView::RunUntil(
        [&] { return LogText().find("Load failed,reson:") != std::string::npos && !controller->IsLoading(); },
        10.0));
    EXPECT_EQ(controller->GetRefreshImage(), "refresh.png");
    EXPECT_FALSE(controller->GetTip().visible);
    // An address that does not parse loads nothing and leaves the list empty.
    controller->loadUrl("http^x://broken");
    // Loading by address starts the list anew, so the entry of the earlier page is gone too,
    // although nothing took its place.
    EXPECT_TRUE(controller->GetUrlList().empty());
    controller->home();
    // With an empty list there is no first entry to go to, and home does nothing.
    EXPECT_FALSE(controller->IsLoading());
}

// The store link waits a second while the page is sliding up. If the page is closed and released
// in that time, the waiting work must not reach a controller that no longer exists.
TEST_F(WebViewControllerTest, ADelayedStoreLinkDiesWithItsController) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    ASSERT_TRUE(controller->IsPresenting());
    controller->GetWebView()->EvaluateScript("document.getElementById('store').click()", nullptr);
    // Gives the click time to reach the controller. The test clock stands still, so the delay it
    // starts is still running when the page is dismissed.
    Platform::UIWebView::RunUntil([&] { return false; }, 0.5);
    controller->dismiss();
    // Gives up the test's own reference, so that it doesn't keep the controller alive past the
    // delay.
    controller.reset();
    EXPECT_EQ(ZKGameWebViewController::GetPresented(), nullptr);
    // Passes the moment at which the sheet would have opened, and the end of the slide down with
    // it.
    Advance(1.0);
    EXPECT_EQ(Platform::MainQueue::GetInstance().GetDelayedCount(), 0u);
}

} // namespace

namespace {

// Checks the orientations the controller accepts and how its view turns after the status bar when
// it is told of a change.
TEST_F(WebViewControllerTest, ItTurnsWithTheSystemAndItsViewTurnsToTheStatusBarWhenAsked) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->shouldAutorotate());
    EXPECT_TRUE(controller->shouldAutorotateToInterfaceOrientation(4));
    // One bit for each of the orientations 1 to 4: 2 + 4 + 8 + 16 = 30.
    EXPECT_EQ(controller->supportedInterfaceOrientations(), 30u);
    const double pi = 3.14159265358979323846;
    // Pairs a status bar orientation with its angle: 3 turns a quarter one way and 4 a quarter the
    // other way. The unknown value 0 is treated like upright.
    const std::pair<long, double> turns[] = {{1, 0}, {2, pi}, {3, pi / 2}, {4, -pi / 2}, {0, 0}};
    for (const auto& [orientation, angle] : turns) {
        Platform::UIApplication::GetInstance().SetStatusBarOrientation(orientation);
        EXPECT_EQ(ZKGameWebViewController::transformForCurrentOrientation(),
                  Platform::CGAffineTransform::Rotation(angle))
            << orientation;
    }
    // A turn runs once at a time: a second notice meanwhile changes nothing; a half turn takes twice as long.
    Platform::UIView& view = *controller->GetViewController()->view();
    Platform::UIApplication::GetInstance().SetStatusBarOrientation(2);
    controller->deviceOrientationChanged();
    EXPECT_TRUE(controller->IsRotating());
    // The transform has its final value at once, while IsRotating tells whether the motion is
    // still going on.
    EXPECT_EQ(view.transform(), Platform::CGAffineTransform::Rotation(pi));
    Platform::UIApplication::GetInstance().SetStatusBarOrientation(3);
    controller->deviceOrientationChanged();
    // The notice that came during the turn is dropped, not kept for later. The view stays at the
    // half turn until deviceOrientationChanged is called again below.
    EXPECT_EQ(view.transform(), Platform::CGAffineTransform::Rotation(pi));
    const double quarter = Platform::UIApplication::GetInstance().GetStatusBarOrientationAnimationDuration();
    // A half turn lasts two quarters: at 1.5 it is still going, and one more quarter takes it past
    // the end.
    Advance(quarter * 1.5);
    EXPECT_TRUE(controller->IsRotating());
    Advance(quarter);
    EXPECT_FALSE(controller->IsRotating());
    controller->deviceOrientationChanged();
    // From the half turn to a quarter is a quarter turn, so this one is over after a single
    // duration.
    EXPECT_EQ(view.transform(), Platform::CGAffineTransform::Rotation(pi / 2));
    Advance(quarter + 0.01);
    EXPECT_FALSE(controller->IsRotating());
}

// Calls the load notices by hand, without a page behind them, to check each one's effect on the
// refresh picture.
TEST_F(WebViewControllerTest, PagesLoadedAndFailedSetTheRefreshPictureAndTheTestBannerShows) {
    auto controller = Open("/home.html", "Home");
    ASSERT_TRUE(controller);
    // Each starts from a load under way, so the stop picture shows until the result comes.
    controller->DidStartLoad(*controller->GetWebView());
    EXPECT_EQ(controller->GetRefreshImage(), "webview_stop.png");
    controller->loadFailed();
    EXPECT_EQ(controller->GetRefreshImage(), "refresh.png");
    controller->DidStartLoad(*controller->GetWebView());
    controller->pageLoaded();
    EXPECT_EQ(controller->GetRefreshImage(), "refresh.png");
    // The home page is still the sole one visited, so the finished load leaves the back control
    // off.
    EXPECT_FALSE(controller->IsBackEnabled());
    // The test banner needs a White layout; without one it is not built.
    EXPECT_FALSE(ZKGameWebViewController::showAlert());
}

} // namespace
