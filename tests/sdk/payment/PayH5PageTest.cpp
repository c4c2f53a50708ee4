/*
 * Drives a payment page controller and the builders of its page addresses, mostly by feeding it
 * navigations and status codes by hand and reading back what it reported. Delegate calls and
 * posted notifications are flattened into strings, so an expected sequence compares as a plain
 * list with its order intact. The session, screen facts, application and user defaults are
 * process-wide singletons: the fixture rewrites the main session values before each of its tests,
 * and tests that alter screen or application state put it back at their end. The last test instead
 * runs a real web view against a loopback https server.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/PayTool.h"
#include "sdk/payment/RZGlobalInfoManager.h"
#include "sdk/payment/UIH5ViewController.h"
#include "platform/web/UIWebView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Every delegate call of a page as one line.
class RecordingH5Delegate : public UIH5ViewControllerDelegate {
public:
    void onClose() override { calls.push_back("close"); }
    void onH5RequestPayProduct(const std::string& productId, const std::string& zoneId, bool deposit,
                               const std::string& productType) override {
        // The word "deposit" appears only when the flag is true, so a lost flag shows up as a
        // different string: "pay gem60 1 Consumable" instead of "pay gem60 1 deposit Consumable".
        calls.push_back("pay " + productId + " " + zoneId + " " + (deposit ? "deposit " : "") + productType);
    }
    void onPageError(const std::string& page, const PayH5Error& error) override {
        calls.push_back("error " + page + " " + error.domain + " " + std::to_string(error.code));
    }
    void onPageLoadError(const std::string& page, const PayH5Error& error) override {
        calls.push_back("loadError " + page + " " + error.domain + " " + std::to_string(error.code));
    }
    void onPageRefresh(const std::string& page) override { calls.push_back("refresh " + page); }
    void onPageLoadSucess(const std::string& page) override { calls.push_back("loaded " + page); }
    void onRepay() override { calls.push_back("repay"); }
    std::vector<std::string> calls;
};

// The session is filled in before each test because the path builders and the host choice read it
// from the singleton, not from arguments. The observer is registered under the fixture's own
// address, which is also the key for removing it.
class PayH5PageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
        session.SetHosts("rel.pay.test", "hk.pay.test", "sandbox.pay.test", "10.0.0.9");
        // The region is set on purpose to one that has a host of its own, hk.pay.test, so that
        // getting rel.pay.test in "release" proves the region is not consulted.
        session.setLocal("hongkong");
        session.setCurrentSetting("release");
        session.setOfferID("OFF");
        session.OpenId = "OID";
        session.OpenKey = "OKEY";
        session.SessionID = "SID";
        session.SessionType = "ST";
        session.PfStr = "PF";
        session.PfKeyStr = "PFK";
        session.ZoneId = "1";
        page.setDelegate(&delegate);
        // This name is what the delegate receives as the page. A refresh asked for by the 404 page
        // is therefore still reported as "refresh list".
        page.setPage("list");
        Platform::NotificationCenter::GetDefault().AddObserver(
            this, "", [this](const std::string& name, const Platform::NotificationCenter::UserInfo& info) {
                // A notice becomes its name followed by " key=value" for each entry, in the order
                // the info is iterated; expected strings rely on offerid coming before productid.
                // A notice without info is just its name.
                std::string line = name;
                for (const auto& [key, value] : info) {
                    line += " " + key + "=" + value;
                }
                notices.push_back(line);
            });
    }
    // The notification center outlives the fixture and the lambda holds the fixture's address, so
    // a later post would reach a destroyed object if the observer stayed registered.
    void TearDown() override { Platform::NotificationCenter::GetDefault().RemoveObserver(this); }

    // A document on https and the release host, which is what the controller requires before it
    // listens to a bridge call.
    std::string Document() const { return "https://rel.pay.test/h5/mall/mp.html?page=list"; }

    // Declared before the page so that it is destroyed after it: the page holds a pointer to the
    // delegate.
    RecordingH5Delegate delegate;
    UIH5ViewController page{1};
    std::vector<std::string> notices;
};

TEST_F(PayH5PageTest, PagePathsCarryTheSessionInQueryOrder) {
    RZGlobalInfoManager& session = RZGlobalInfoManager::singleton();
    session.IsFristFlag = 1;
    session.quantity = 3;
    session.serviceType = "gem";
    session.serviceCode = "GEM";
    const std::string common =
        "offerId=OFF&openId=OID&openKey=OKEY&sessionId=SID&sessionType=ST&saveType=1&pf=PF&pfKey=PFK&zoneId=1"
        "&gameCoinName=Gem&sdkVersion=1.3.7a";
    // The directory gains its missing slashes: "h5/mall" becomes "/h5/mall/", while "/r/" below is
    // not doubled. The first flag becomes saveType=1, the second picks mp.html or mp_hor.html, and
    // the last number becomes ts.
    EXPECT_EQ(PayTool::getH5ListPagePathByDirectory("h5/mall", "Gem", true, "{}", "[1]", false, 42),
              "/h5/mall/mp.html?reqFrom=sdk&page=list&" + common +
                  "&mpJson={}&recommendList=[1]&firstCharge=1&ts=42");
    EXPECT_EQ(PayTool::getH5ResultPagePathByDirectory("/r/", "Gem", true, "{}", "[]", "gem60", "60", true, 7),
              "/r/mp_hor.html?reqFrom=sdk&page=result&" + common +
                  "&mpJson={}&recommendList=[]&firstCharge=1&saveNumber=60&productid=gem60&ts=7");
    EXPECT_EQ(PayTool::getH5ListPagePathByDirectory("", "Gem", true, "{}", "[]", false, 1), std::nullopt);
    EXPECT_EQ(PayTool::getH5ResultPagePathByDirectory("", "Gem", true, "{}", "[]", "p", "1", false, 1),
              std::nullopt);
    EXPECT_EQ(PayTool::getH5ChannelPagePathWithgameName("Gem", true, "gem60", "item", "var", false, 9),
              std::nullopt);
    // The channel path takes no directory argument; it comes from otherPath. Its saveNumber is the
    // session's quantity, 3, whereas the result page's saveNumber is the amount passed in, 60.
    session.otherPath = "/pay/";
    EXPECT_EQ(PayTool::getH5ChannelPagePathWithgameName("Gem", false, "gem60", "item", "var", false, 9),
              "/pay/pay.html?reqFrom=sdk&" +
                  std::string(common).replace(common.find("saveType=1"), 10, "saveType=0") +
                  "&firstCharge=1&productid=gem60&payItem=item&varItem=var&ts=9&saveNumber=3&serviceType=gem"
                  "&serviceCode=GEM");

    // The production host in "release" whatever the region, the sandbox otherwise.
    EXPECT_EQ(PayTool::getH5Host(), "rel.pay.test");
    for (const char* env : {"test", "dev"}) {
        session.setCurrentSetting(env);
        EXPECT_EQ(PayTool::getH5Host(), "sandbox.pay.test") << env;
    }
    // Braces, quotes, spaces and non-ASCII bytes are percent-encoded, the latter byte by byte,
    // while the characters that structure the address, such as ':', '?', '=' and '&', stay as they
    // are.
    EXPECT_EQ(PayTool::H5Url("h.test", "/d/mp.html?mpJson={\"a\": 1}&x=\xE4\xB8\xAD"),
              "https://h.test/d/mp.html?mpJson=%7B%22a%22:%201%7D&x=%E4%B8%AD");
}

TEST_F(PayH5PageTest, BridgeNavigationsCallTheirHandlerAndAreRefused) {
    // One navigation with the delegate calls and the notices it must cause; an empty list means
    // that nothing of that kind may happen.
    struct Case {
        const char* url;
        std::vector<std::string> calls;
        std::vector<std::string> notices;
    };
    // The page parameter picks the handler and action the step within it. A list call without an
    // action, or a call without a page, posts the cancel notice with absent ids left blank, but an
    // address with no parameters does nothing. A result cancel closes the page unless
    // webRoute=true, which posts the payok notice instead. In the last case "saveNumber=b=c" keeps
    // only "b", and "broken" has no '=', so it is reported as an error; parsing still goes on, and
    // the purchase follows with zone 2.
    const Case cases[] = {
        {"https://x/kavobill.sdk.ios?page=list&action=pay&saveNumber=gem60&zoneId=1",
         {"pay gem60 1 deposit Consumable"},
         {}},
        {"https://x/kavobill.sdk.ios?page=list&action=close", {"close"}, {}},
        {"https://x/kavobill.sdk.ios?page=list&action=error&detail=bad",
         {"error list H5ListCallBackError:bad -1"},
         {}},
        {"https://x/kavobill.sdk.ios?page=list&offerId=O&productId=P",
         {},
         {"com.quenmar.corra.iap.jbh5cancel offerid=O productid=P"}},
        {"https://x/kavobill.sdk.ios?action=close",
         {},
         {"com.quenmar.corra.iap.jbh5cancel offerid= productid="}},
        {"https://x/kavobill.sdk.ios", {}, {}},
        {"https://x/kavobill.sdk.ios?", {}, {}},
        {"https://x/kavobill.sdk.ios?page=result&action=repay", {"repay"}, {}},
        {"https://x/kavobill.sdk.ios?page=result&action=cancel&offerId=O", {"close"}, {}},
        {"https://x/kavobill.sdk.ios?page=result&action=cancel&webRoute=true&offerId=O&productId=P",
         {},
         {"com.quenmar.corra.iap.jbh5payok offerid=O productid=P"}},
        {"https://x/kavobill.sdk.ios?page=404&action=returntogame", {"close"}, {}},
        {"https://x/kavobill.sdk.ios?page=404&action=refresh", {"refresh list"}, {}},
        {"objc://back", {}, {"com.quenmar.corra.iap.jbh5payok"}},
        {"https://x/kavobill.sdk.ios?page=list&action=pay&saveNumber=b=c&broken&zoneId=2",
         {"error list H5ParamParseCountError:broken -1", "pay b 2 deposit Consumable"},
         {}},
    };
    for (const Case& c : cases) {
        // All cases share one page and its recorders, so both lists are emptied to keep one case's
        // calls out of the next.
        delegate.calls.clear();
        notices.clear();
        EXPECT_FALSE(page.shouldStartLoadWithRequest(c.url, Document())) << c.url;
        EXPECT_EQ(delegate.calls, c.calls) << c.url;
        EXPECT_EQ(notices, c.notices) << c.url;
    }
    // An ordinary link is let through, which shows that the refusals above come from the bridge
    // addresses and not from the controller refusing everything.
    EXPECT_TRUE(page.shouldStartLoadWithRequest("https://rel.pay.test/h5/next.html", Document()));
}

TEST_F(PayH5PageTest, BridgeCallsFromOtherDocumentsAreRefusedUnheard) {
    const std::string pay = "https://x/kavobill.sdk.ios?page=list&action=pay&saveNumber=gem60&zoneId=1";
    // Each document breaks the match differently: plain http, another host, a host that merely
    // starts with the right name, a local file that was not set as the 404 page, and no document
    // at all.
    for (const char* document : {"http://rel.pay.test/h5/mp.html", "https://evil.test/mp.html",
                                 "https://rel.pay.test.evil.test/mp.html", "file:///tmp/404.html", ""}) {
        // The return value is false for an accepted bridge call too, so only the empty recorders
        // checked after the loop tell ignored calls from handled ones.
        EXPECT_FALSE(page.shouldStartLoadWithRequest(pay, document)) << document;
        EXPECT_FALSE(page.shouldStartLoadWithRequest("objc://back", document)) << document;
    }
    EXPECT_TRUE(delegate.calls.empty());
    EXPECT_TRUE(notices.empty());
}

TEST_F(PayH5PageTest, AFailedStatusShowsTheLocal404PageWhichMayCallBack) {
    std::vector<std::string> probes;
    // The probe stands in for the status request: loadScheme only hands it the address, and the
    // test then supplies the answer through didReceiveResponse or didFailStatusCheck.
    page.setStatusProbe([&](const std::string& url) { probes.push_back(url); });
    page.loadScheme("https", "rel.pay.test", "/h5/list/mp.html?page=list");
    ASSERT_EQ(probes.size(), 1u);
    page.didReceiveResponse(200);
    EXPECT_EQ(page.LoadedUrl(), "https://rel.pay.test/h5/list/mp.html?page=list");
    page.webViewDidFinishLoad(false);

    page.setLocal404("file:///bundle/404.html", "<html>404</html>");
    page.didReceiveResponse(404);
    EXPECT_TRUE(page.Showing404());
    EXPECT_EQ(page.LoadedUrl(), "file:///bundle/404.html");
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(HttpClientHelper::GetReportActions().empty());
    EXPECT_EQ(HttpClientHelper::GetReportActions().back(), "sdk.iap.mallpage.h5.loadfailure");
    page.webViewDidFinishLoad(true);
    // The bridge address is recognised without a scheme, and the configured 404 file counts as an
    // accepted document. The refresh probes the address again, hence two probes.
    EXPECT_FALSE(page.shouldStartLoadWithRequest("kavobill.sdk.ios?page=404&action=refresh",
                                                 "file:///bundle/404.html"));
    EXPECT_EQ(probes.size(), 2u);

    // From here a failed status reaches the delegate as loadError, with the status as its code, or
    // 0 when no response came. The earlier 404 gave no loadError because the local page took its
    // place.
    page.setLocal404("", "");
    page.didReceiveResponse(500);
    page.didFailStatusCheck("connection refused");
    EXPECT_EQ(delegate.calls,
              (std::vector<std::string>{"loaded list", "loaded 404", "refresh list",
                                        "loadError list HTTP错误 500", "loadError list HTTP错误 0"}));
}

TEST_F(PayH5PageTest, TheSdksAgentIsTheDefaultWhileAPageLives) {
    const std::string raw = Platform::UIWebView::DefaultUserAgent();
    // A missing default reads as an empty string below, so an empty agent here would let the final
    // comparison pass without proving anything.
    ASSERT_FALSE(raw.empty());
    Platform::UserDefaults& defaults = Platform::UserDefaults::GetInstance();
    {
        UIH5ViewController other(1);
        other.view();
        EXPECT_EQ(other.rawUserAgent(), raw);
        EXPECT_EQ(defaults.GetString("UserAgent").value_or(""), raw + " CorraIAPSDK/1.3.7a");
    }
    // Leaving the scope destroys the controller, which puts the plain agent back. The fixture's
    // own page is still alive, but its view was never asked for.
    EXPECT_EQ(defaults.GetString("UserAgent").value_or(""), raw);
}

TEST_F(PayH5PageTest, TheWebViewKeepsItsMarginsAndFitsTheContent) {
    Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    screen.SetStatusBarFrame(0, 0, 320, 20);
    struct Case {
        const char* name;
        double width, height;
        int idiom;
        bool ratio;
        Platform::CGSize padding;
    };
    // Phone margins are 10 on a 320 by 480 screen and, when scaled, grow with each side
    // separately: 375 by 600 gives 11.71875 and 12.5. On a pad they stay 100 either way.
    const Case cases[] = {
        {"phone", 320, 480, 0, false, {10, 10}},
        {"phone, scaled", 375, 600, 0, true, {10 * 375 / 320.0, 10 * 600 / 480.0}},
        {"pad, scaled or not", 768, 1024, 1, true, {100, 100}},
    };
    for (const Case& c : cases) {
        screen.SetBounds(c.width, c.height);
        Platform::UIApplication::GetInstance().SetUserInterfaceIdiom(c.idiom);
        UIH5ViewController other(1);
        other.setUseScreenSizeRatio(c.ratio);
        const Platform::CGSize padding = other.getPadding();
        EXPECT_DOUBLE_EQ(padding.width, c.padding.width) << c.name;
        EXPECT_DOUBLE_EQ(padding.height, c.padding.height) << c.name;
        const Platform::CGRect slot = other.webSlot()->frame();
        // The bar's 20 points come off the top only, the margins off both ends. The plain phone
        // gives x 10, y 30, width 320 - 20 = 300 and height 480 - 20 - 20 = 440.
        EXPECT_EQ(slot, Platform::CGRect(padding.width, padding.height + 20, c.width - 2 * padding.width,
                                         c.height - 20 - 2 * padding.height))
            << c.name;
        EXPECT_TRUE(other.webSlot()->isHidden()) << c.name;
    }
    Platform::UIApplication::GetInstance().SetUserInterfaceIdiom(0);
    screen.SetBounds(320, 480);
    UIH5ViewController other(1);
    // A short page is centred; a tall one is cut to the screen less twice the status bar.
    other.FitContentHeight(100);
    // Centred on the whole screen, bar included: (480 - 100) / 2 = 190.
    EXPECT_EQ(other.webSlot()->frame(), Platform::CGRect(10, 190, 300, 100));
    other.FitContentHeight(1000);
    // The height is capped at 480 - 2 * 20 = 440, which centring then places at y = 20, just under
    // the bar.
    EXPECT_EQ(other.webSlot()->frame(), Platform::CGRect(10, 20, 300, 440));

    // Older systems: no room for the bar before iOS 7, and on iOS 7 the landscape sides are the portrait
    // bounds swapped, less the bar's width.
    const std::string version = screen.GetSystemVersion();
    // In landscape on these systems the bar is reported on its side, so its thickness is the
    // width, 20, and not the height.
    screen.SetStatusBarFrame(0, 0, 20, 480);
    struct Old {
        const char* version;
        long orientation;
        Platform::CGRect slot;
    };
    // On 6.1 the slot is the screen less the margins: 300 by 460 upright, 460 by 300 sideways. On
    // 7.1 sideways the bar also counts, so y is 10 + 20 = 30 and the height 320 - 20 - 20 = 260.
    const Old olds[] = {
        {"6.1", 1, {10, 10, 300, 460}}, {"6.1", 3, {10, 10, 460, 300}}, {"7.1", 3, {10, 30, 460, 260}}};
    for (const Old& o : olds) {
        screen.SetSystemVersion(o.version);
        UIH5ViewController old(o.orientation);
        EXPECT_EQ(old.webSlot()->frame(), o.slot) << o.version << " " << o.orientation;
    }
    // Before iOS 7 a short page is centred in the room below the bar.
    screen.SetSystemVersion("6.1");
    screen.SetStatusBarFrame(0, 0, 320, 20);
    UIH5ViewController old(1);
    old.FitContentHeight(100);
    // The room is 480 - 20 = 460, so y is (460 - 100) / 2 = 180, ten less than on newer systems.
    EXPECT_EQ(old.webSlot()->frame(), Platform::CGRect(10, 180, 300, 100));
    // The version is process-wide. The checks above are EXPECTs, which do not leave the test on
    // failure, so a failed case cannot skip this restore.
    screen.SetSystemVersion(version);
}

// The payment pages turn with the one status-bar orientation and size their margins by the one interface
// idiom that the application reports to every SDK.
TEST_F(PayH5PageTest, ThePagesFollowTheApplicationsOrientationAndIdiom) {
    struct Case {
        long orientation;
        int idiom;
        double angle;
        double padding;
    };
    const Case cases[] = {{3, 1, std::numbers::pi / 2.0, 100.0}, {4, 0, -std::numbers::pi / 2.0, 10.0}};
    Platform::UIApplication& application = Platform::UIApplication::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        // Orientation and idiom are set before the controller is built. The rotation is read from
        // the application alone, while the controller is also given the orientation as an
        // argument.
        application.SetStatusBarOrientation(c.orientation);
        application.SetUserInterfaceIdiom(c.idiom);
        EXPECT_NEAR(CommonUtility::transformForCurrentOrientation().GetAngle(), c.angle, 1e-12);
        UIH5ViewController other(c.orientation);
        other.setUseScreenSizeRatio(false);
        EXPECT_DOUBLE_EQ(other.getPadding().width, c.padding);
    }
    application.SetStatusBarOrientation(1);
    application.SetUserInterfaceIdiom(0);
}
} // namespace

#include "tests/support/MainQueuePump.h"
#include "tests/support/PaymentServerPeer.h"
#include "devworld/TestCertificateAuthority.h"

namespace {

// The list page, served over https by the payment server's host, loads in WebKitGTK and buys through the
// bridge; the same call from a page of another host is refused unheard.
TEST(PayH5WebPageTest, TheListPageLoadsOverHttpsAndBuysThroughTheBridge) {
    if (!Platform::UIWebView::IsAvailable()) {
        GTEST_SKIP() << "web views need a display";
    }
    TestSupport::PaymentServerPeer peer;
    peer.Configure();
    // The server's certificate comes from the test authority, which the web view has to be told to
    // trust before it will load the page over https.
    Platform::UIWebView::SetTrustedCaFile(TestSupport::TestCertificateAuthority::Shared().GetCaFile());
    // With "test" as the setting, getH5Host returns the sandbox host rather than the release one.
    RZGlobalInfoManager::singleton().setCurrentSetting("test");
    RZGlobalInfoManager::singleton().setOfferID(peer.offerId);
    const std::string page =
        "<html><head><title>mall</title></head><body><img src='held.png'><script>"
        "window.location.href = 'https://x/kavobill.sdk.ios?page=list&action=pay&saveNumber=gem60&zoneId=1';"
        "</script></body></html>";
    // The page text is captured by value because the handler lives in the server, and peer,
    // declared earlier, is destroyed after the local string.
    peer.Server().SetHandler("/h5/mall/mp.html", [page](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.body = page;
        reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        return reply;
    });
    // The page's picture is held back, so its script buys while the page still loads, as a player's quick
    // tap does: the page must still show once its load ends.
    peer.Server().SetContent("/h5/mall/held.png", "picture");
    TestSupport::LoopbackHttpServer::Rule held;
    held.stallAfter = 0;
    peer.Server().SetRule("/h5/mall/held.png", held);

    // Declared before the controller for the same reason as in the fixture: the delegate must
    // outlive the object that points to it.
    RecordingH5Delegate delegate;
    UIH5ViewController controller(1);
    controller.setDelegate(&delegate);
    controller.setPage("list");
    controller.webView();
    // Directory and flag must yield /h5/mall/mp.html, the path the handler above is registered
    // for; passing true as the second flag would ask for mp_hor.html.
    const auto path = PayTool::getH5ListPagePathByDirectory("h5/mall", "Gem", true, "{}", "[]", false, 1);
    ASSERT_TRUE(path);
    controller.loadScheme("https", PayTool::getH5Host(), *path);
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return !delegate.calls.empty(); }));
    // Only the purchase may be recorded yet: the picture is still held, so the load cannot have
    // ended.
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"pay gem60 1 deposit Consumable"});
    peer.Server().ReleaseStalls();
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] { return delegate.calls.size() >= 2; }));
    // The load still completes after the script's navigation was refused, so refusing a bridge
    // call does not abandon the page it came from.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"pay gem60 1 deposit Consumable", "loaded list"}));
    EXPECT_TRUE(controller.webView().IsVisible());
}

} // namespace
