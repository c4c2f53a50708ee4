/*
 * Shows notices in real web views and checks what the user would see: the loading overlay, the
 * retry after a failure, store links, closing from the page, zoom to fit and a still picture once
 * everything has settled. A model goes to AnnouncementManager, which builds an alert whose content
 * band holds the web view and its overlay. Some tests show the alert through the manager, while
 * others only build it and look at the band. Page loads need real time and are waited for, whereas
 * spinner turns and dismissals follow the main queue's clock, which the tests advance themselves.
 */
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/UIActivityIndicatorView.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/UIViewPainter.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/AnnouncementAlertView.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZKWebContentView.h"
#include "tests/sdk/platform/NoticeFixture.h"
#include "tests/support/DesktopPictureCheck.h"

namespace {

// Notices whose bodies are web pages and pictures, in real WebKit views (under Xvfb).
class NoticeWebTest : public NoticeTest {
protected:
    void SetUp() override {
        NoticeTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so a machine
        // without a display reports this message instead of failing somewhere inside a web view.
        ASSERT_TRUE(Platform::UIWebView::IsAvailable()) << "web views need a display";
        WriteLayout("WhiteAlertImages", StandardLayout());
        m_pages = std::make_unique<TestSupport::LoopbackHttpServer>();
        // The empty name subscribes to all notifications. The handler then keeps those whose name
        // starts with "nKXAlertView", in the order they were posted, which the closing test
        // compares.
        Platform::NotificationCenter::GetDefault().AddObserver(
            this, "", [this](const std::string& name, const Platform::NotificationCenter::UserInfo&) {
                if (name.rfind("nKXAlertView", 0) == 0) {
                    posted.push_back(name);
                }
            });
    }
    void TearDown() override {
        // The manager and the application are reset while the server is still there, so they are
        // not left holding notices whose pages belong to a server that is already gone.
        AnnouncementManager::ResetInstance();
        Platform::UIApplication::ResetInstance();
        m_pages.reset();
    }

    void ServePage(const std::string& path, const std::string& html) {
        // The handler keeps its own copy of the page, because it runs when a request comes in,
        // long after the caller's text may have been destroyed.
        m_pages->SetHandler(path, [html](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = html;
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
    }
    // A notice with web content (contentType 2). Tests that need another kind change contentType
    // afterwards: 1 for pictures and 0 for plain text, in which case the URL stays set but must
    // not be loaded.
    static AnnouncementManager::Model WebNotice(const std::string& url) {
        auto model = std::make_shared<PushMessageDataModel>();
        model->msgID = "w1";
        model->msgTitle = "Web";
        model->setNoticeType(0);
        model->showStyle = 1;
        model->contentType = 2;
        model->contentUrl = url;
        return model;
    }
    // Looks the band up by its tag. The result is null if no view has the tag or the tagged view
    // is of another class, so callers check it before use.
    static CustomizeView* Band(KXAlertView& alert) {
        return dynamic_cast<CustomizeView*>(alert.viewWithTag(AnnouncementManager::kContentTag));
    }
    static bool Wait(const std::function<bool()>& done) { return Platform::UIWebView::RunUntil(done, 20.0); }
    // Gives the text only while the overlay is visible. Before the overlay exists and after it is
    // hidden the result is "", so comparing it with a message checks both the wording and the
    // visibility.
    static std::string OverlayText(CustomizeView& band) {
        return band.loadingView && !band.loadingView->isHidden() ? band.loadingView->wLbl->text() : "";
    }

    std::unique_ptr<TestSupport::LoopbackHttpServer> m_pages;
    std::vector<std::string> posted;
};

TEST_F(NoticeWebTest, LoadingOverlayThenThePage) {
    ServePage("/notice", "<html><body>notice</body></html>");
    TestSupport::LoopbackHttpServer::Rule stall;
    // The server holds the reply until the stall is released. This keeps the page loading for as
    // long as the checks of the overlay need.
    stall.stallAfter = 0;
    m_pages->SetRule("/notice", stall);
    AnnouncementManager::sharedInstance().showAlertWithModelList(
        {WebNotice(m_pages->GetBaseUrl() + "/notice")});
    KXAlertView* alert = KXAlertView::getPopedView();
    ASSERT_NE(alert, nullptr);
    CustomizeView* band = Band(*alert);
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(Wait([&] { return OverlayText(*band) == "加载中..."; }));
    EXPECT_TRUE(band->loadingView->aView->isAnimating());
    EXPECT_FALSE(band->loadingView->IsTapAttached());
    // The overlay and the page take turns: the web view stays hidden while the overlay shows, and
    // appears when the load has finished and the overlay goes.
    EXPECT_TRUE(band->contentWebView->isHidden());
    m_pages->ReleaseStalls();
    m_pages->ClearRule("/notice");
    ASSERT_TRUE(Wait([&] { return band->loadingView->isHidden(); }));
    EXPECT_FALSE(band->contentWebView->isHidden());
}

TEST_F(NoticeWebTest, TheOverlaysSpinnerTurnsWhileThePageLoadsAndStopsWhenItFails) {
    ServePage("/slow", "<html><body>slow</body></html>");
    TestSupport::LoopbackHttpServer::Rule stall;
    stall.stallAfter = 0;
    m_pages->SetRule("/slow", stall);
    std::string closed;
    {
        // The server lives only inside this block. Its address stays in the string, but nothing
        // listens on that port afterwards, so loading it fails with a refused connection and needs
        // no outside network.
        TestSupport::LoopbackHttpServer gone;
        closed = gone.GetBaseUrl() + "/notice";
    }
    struct Case {
        std::string url;
        const char* text;
        bool turns;
    };
    const Case cases[] = {{m_pages->GetBaseUrl() + "/slow", "加载中...", true},
                          {closed, "加载失败，点击重试", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The alert is built but never shown. The band starts loading all the same, and rendering
        // the overlay directly is enough to compare its pixels.
        auto alert = AnnouncementManager::getAlertViewWithStyle(
            0, "关闭", [] {}, "详情", nullptr, WebNotice(c.url));
        ASSERT_TRUE(alert);
        CustomizeView* band = Band(*alert);
        ASSERT_NE(band, nullptr);
        ASSERT_TRUE(Wait([&] { return OverlayText(*band) == c.text; }));
        const auto& spinner = band->loadingView->aView;
        ASSERT_TRUE(spinner);
        EXPECT_EQ(spinner->activityIndicatorViewStyle(), Platform::UIActivityIndicatorViewStyle::kGray);
        EXPECT_EQ(spinner->isAnimating(), c.turns);
        const Platform::UIImage first = Platform::UIViewPainter::Render(*band->loadingView);
        auto& queue = Platform::MainQueue::GetInstance();
        // A quarter turn, since a full one would bring the spinner back to where it started and
        // the two pictures could be equal. A running spinner must differ between them, and a
        // stopped one must not.
        queue.AdvanceClock(Platform::UIActivityIndicatorView::kTurnSeconds / 4);
        const Platform::UIImage later = Platform::UIViewPainter::Render(*band->loadingView);
        EXPECT_EQ(first.GetPixels() != later.GetPixels(), c.turns);
    }
    m_pages->ReleaseStalls();
}

TEST_F(NoticeWebTest, FailureOffersARetryThatOnlyThenReloads) {
    // Nothing listens there any more.
    std::string closed;
    {
        TestSupport::LoopbackHttpServer gone;
        closed = gone.GetBaseUrl() + "/notice";
    }
    auto alert = AnnouncementManager::getAlertViewWithStyle(
        0, "关闭", [] {}, "详情", nullptr, WebNotice(closed));
    ASSERT_TRUE(alert);
    CustomizeView* band = Band(*alert);
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(Wait([&] { return OverlayText(*band) == "加载失败，点击重试"; }))
        << (band->loadingView ? band->loadingView->wLbl->text() : "no overlay") << " "
        << band->contentWebView->GetWebView().GetUrl() << " "
        << band->contentWebView->GetWebView().IsLoading() << " " << band->contentWebView->GetRequestedUrl();
    EXPECT_TRUE(band->loadingView->IsTapAttached());
    EXPECT_TRUE(band->contentWebView->isHidden());
    ServePage("/again", "<html><body>again</body></html>");
    // The retry loads whatever currentReq holds at the time of the tap. Pointing it at a page that
    // works lets the request count show that the reload came from the tap and not from the first
    // URL.
    band->currentReq = m_pages->GetBaseUrl() + "/again";
    band->loadingView->Tap();
    ASSERT_TRUE(Wait([&] { return m_pages->CountRequests("/again") == 1 && band->loadingView->isHidden(); }));
    // Taps while loading or shown do nothing.
    band->loadingView->showLoadingTips();
    band->loadingView->Tap();
    // The condition is never true, so this simply runs the web views for 0.3 s, long enough for a
    // wrongly sent request to reach the server before it is counted.
    Platform::UIWebView::RunUntil([] { return false; }, 0.3);
    EXPECT_EQ(m_pages->CountRequests("/again"), 1);
}

TEST_F(NoticeWebTest, StoreLinksLeaveForTheStoreWithoutAnOverlay) {
    // Must match the host the page redirects to, and must be set before the load, because the band
    // decides by this value whether a link leads to the store.
    Platform::AppInfo::GetInstance().SetValue(CustomizeView::kStoreHostKey, "apps.example.invalid");
    ServePage(
        "/store",
        "<html><body><script>location.href = 'https://apps.example.invalid/app/id1';</script></body></html>");
    auto alert = AnnouncementManager::getAlertViewWithStyle(
        0, "关闭", [] {}, "详情", nullptr, WebNotice(m_pages->GetBaseUrl() + "/store"));
    CustomizeView* band = Band(*alert);
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(Wait([&] { return band->_openApp; }));
    EXPECT_EQ(band->currentReq, "https://apps.example.invalid/app/id1");
    // Names under .invalid never resolve, so a web view that really tried to load the link would
    // fail. The half second gives such a failure time to show the retry overlay, which must not
    // appear.
    Platform::UIWebView::RunUntil([] { return false; }, 0.5);
    EXPECT_NE(OverlayText(*band), "加载失败，点击重试");
}

TEST_F(NoticeWebTest, PageClosesTheAlertThroughTheBridge) {
    // The page posts its message from a timer 50 ms after its script ran, so the request to close
    // comes from a page that is already in place.
    ServePage("/close",
              "<html><body><script>setTimeout(function() {"
              "window.webkit.messageHandlers.closeAlert.postMessage(1); }, 50);</script></body></html>");
    AnnouncementManager::sharedInstance().showAlertWithModelList(
        {WebNotice(m_pages->GetBaseUrl() + "/close")});
    ASSERT_NE(KXAlertView::getPopedView(), nullptr);
    ASSERT_TRUE(Wait([&] { return !posted.empty(); }));
    // The cancel block ("关闭") runs first, then the dismissal notifies.
    auto& queue = Platform::MainQueue::GetInstance();
    // The wait above ends with the first notification. The dismissal finishes on the main queue's
    // clock, so the second one comes only after that clock has been moved and the queue drained.
    queue.AdvanceClock(0.25);
    queue.Drain();
    EXPECT_EQ(posted, (std::vector<std::string>{"nKXAlertViewCanShowNext", "nKXAlertViewDismissed"}));
    EXPECT_EQ(KXAlertView::getPopedView(), nullptr);
}

TEST_F(NoticeWebTest, PictureNoticesLoadThePictureOfTheOrientation) {
    const std::string png = Png(4);
    const std::string path = m_dir.Write("portrait.png", png);
    struct Case {
        int64_t screenDir;
        bool loads;
    };
    // The same file is offered for direction 1 and then for direction 2. Only the first fits the
    // current orientation, so in the second case the web view must not be asked for the picture at
    // all.
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        auto model = WebNotice("");
        model->contentType = 1;
        PicDataModel picture;
        picture.screenDir = c.screenDir;
        picture.picPath = path;
        model->picArray = {picture};
        auto alert = AnnouncementManager::getAlertViewWithStyle(
            0, "关闭", [] {}, "详情", nullptr, model);
        ASSERT_TRUE(alert);
        auto web = std::dynamic_pointer_cast<ZKWebContentView>(alert->contentWebView);
        ASSERT_TRUE(web);
        // The picture is handed over inline as a data URL. The expected label is image/gif even
        // though the file holds a PNG, so the prefix doesn't depend on the file's type.
        EXPECT_EQ(web->GetRequestedUrl().rfind("data:image/gif;base64,", 0) == 0, c.loads) << c.screenDir;
    }
}

TEST_F(NoticeWebTest, ALoadedPageIsFittedByItsOwnContentSize) {
    const std::string big = "<html><body style=\"margin:0\"><div id=\"mapid\" "
                            "style=\"width:1000px;height:800px\"></div></body></html>";
    const std::string bigWithoutMap =
        "<html><body style=\"margin:0\"><div style=\"width:1000px;height:800px\"></div></body></html>";
    ServePage("/big", big);
    ServePage("/plain", bigWithoutMap);
    struct Case {
        const char* name;
        int contentType;
        long orientation;
        const char* path;
        // In portrait the smaller ratio wins: 300 / 1000 = 0.3 and 200 / 800 = 0.25, so 0.25 fits
        // the whole page. In landscape the zoom stays 1.0 and the width is cut to the panel's 300,
        // while the height of 800 remains.
        double zoom;
        Platform::CGSize contentSize;
        // body zoom | body text alignment | the map element's margin ("-" without one)
        const char* pageStyle;
    };
    // The panel is 300 x 200: the page's ratios are 0.3 across and 0.25 down.
    const Case cases[] = {
        {"picture in portrait", 1, 1, "/big", 0.25, {1000, 800}, "0.25|center|auto"},
        {"picture upside down", 1, 2, "/big", 0.25, {1000, 800}, "0.25|center|auto"},
        {"picture without the map element", 1, 1, "/plain", 0.25, {1000, 800}, "0.25|center|-"},
        {"web page in portrait", 2, 1, "/big", 0.25, {1000, 800}, "||"},
        {"picture in landscape", 1, 3, "/big", 1.0, {300, 800}, "||"},
        {"web page in landscape", 2, 4, "/big", 1.0, {300, 800}, "||"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the page loads, because the fitting depends on the orientation: 1 and 2 are
        // the portrait cases, 3 and 4 the landscape ones.
        Platform::UIApplication::GetInstance().SetStatusBarOrientation(c.orientation);
        auto band = std::make_shared<CustomizeView>(Platform::CGRect(0, 0, 300, 200));
        band->contentType = c.contentType;
        auto web = std::make_shared<ZKWebContentView>(band->bounds());
        // The band has to be the delegate before LoadUrl is called, as it does the fitting when
        // the load is reported. It is passed as a raw pointer, so the band must live as long as
        // the web view may call it.
        web->SetDelegate(band.get());
        band->addSubview(web);
        band->contentWebView = web;
        web->LoadUrl(m_pages->GetBaseUrl() + c.path);
        ASSERT_TRUE(Wait([&] { return web->contentSize().width > 0.0; }));
        EXPECT_DOUBLE_EQ(web->GetZoomScale(), c.zoom);
        EXPECT_DOUBLE_EQ(web->contentSize().width, c.contentSize.width);
        EXPECT_DOUBLE_EQ(web->contentSize().height, c.contentSize.height);
        std::string style;
        bool answered = false;
        // The answer comes later through the callback. A script that fails leaves answered false,
        // so the wait below runs out instead of comparing an empty style.
        web->GetWebView().EvaluateScript(
            "var m = document.getElementById('mapid'); document.body.style.zoom + '|' + "
            "document.body.style.textAlign + '|' + (m ? m.style.margin : '-')",
            [&](bool ok, const std::string& text) {
                answered = ok;
                style = text;
            });
        ASSERT_TRUE(Wait([&] { return answered; }));
        EXPECT_EQ(style, c.pageStyle);
        // "||" means that zoom, alignment and margin are all unset, and exactly then the band must
        // have no zoom scripts. That covers web pages in any orientation and pictures in
        // landscape.
        EXPECT_EQ(band->zoomScripts.empty(), std::string(c.pageStyle) == "||");
    }
}

TEST_F(NoticeWebTest, EveryKindOfNoticeComesToRestOnTheDesktopAndKeepsItsViews) {
    ServePage("/body", "<html><body>body</body></html>");
    const std::string picture = m_dir.Write("portrait.png", Png(4));
    std::string words;
    for (int i = 0; i < 200; ++i) {
        words += " word" + std::to_string(i);
    }
    struct Case {
        const char* name;
        int contentType;
        std::string content;
    };
    const Case cases[] = {
        {"a short text", 0, "short"}, {"a long text", 0, words}, {"a picture", 1, ""}, {"a web page", 2, ""}};
    auto& queue = Platform::MainQueue::GetInstance();
    Platform::UIWindowScreen& screen = Platform::UIWindowScreen::GetInstance();
    // One frame of the running program at 60 per second: time moves, due work runs, the windows
    // are brought up to date and the web views get their turn. Work done by the queue is therefore
    // on screen in the same frame.
    const auto frame = [&] {
        queue.AdvanceClock(1.0 / 60.0);
        queue.Drain();
        screen.Sync();
        Platform::UIWebView::Pump();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = WebNotice(m_pages->GetBaseUrl() + "/body");
        model->contentType = c.contentType;
        model->msgContent = c.content;
        if (c.contentType == 1) {
            PicDataModel portrait;
            portrait.screenDir = 1;
            portrait.picPath = picture;
            model->picArray = {portrait};
        }
        AnnouncementManager::sharedInstance().showAlertWithModelList({model});
        KXAlertView* alert = KXAlertView::getPopedView();
        ASSERT_NE(alert, nullptr);
        // Read before any frame has run, so it shows what was requested while the alert was being
        // built. Text notices have no web view and give an empty string.
        const std::string requested =
            alert->contentWebView
                ? std::dynamic_pointer_cast<ZKWebContentView>(alert->contentWebView)->GetRequestedUrl()
                : std::string();
        // 40 frames are two thirds of a second on the queue's clock, which gives the alert time to
        // finish appearing before its views are recorded.
        for (int i = 0; i < 40; ++i) {
            frame();
        }
        // A page arrives in real time, which the frames above don't wait for. The hidden overlay
        // tells that it is there, and only then is the view tree final.
        if (c.contentType == 2) {
            ASSERT_TRUE(
                Wait([&] { return Band(*alert)->loadingView && Band(*alert)->loadingView->isHidden(); }));
        }
        // The views as they are at rest. For 30 more frames, half a second, the tree must stay the
        // same and no layout may be pending, so a view that is replaced or laid out again in every
        // frame is caught.
        const auto views = TestSupport::TreeViews(alert->shared_from_this());
        Platform::UIWindow& window = *Platform::UIApplication::GetInstance().GetDelegateWindow();
        for (int i = 0; i < 30; ++i) {
            SCOPED_TRACE(i);
            frame();
            ASSERT_EQ(TestSupport::TreeViews(alert->shared_from_this()), views);
            ASSERT_EQ(TestSupport::PendingLayouts(window), std::vector<std::string>{});
        }
        EXPECT_EQ(TestSupport::ViewsNotAtTheirFrames(window), std::vector<std::string>{});
        Platform::UIScreenWindow* shown = screen.GetScreenWindow(window);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(TestSupport::PictureIsTheWindowsViews(*shown, window));
        if (c.contentType == 1) {
            EXPECT_EQ(requested.rfind("data:image/gif;base64,", 0), 0u)
                << "the picture loaded once, when built";
        }
        // All four models carry this URL, but only the web notice may fetch it, and only once. A
        // second request would mean that the page was loaded again while the alert stood still.
        EXPECT_EQ(m_pages->CountRequests("/body"), c.contentType == 2 ? 1 : 0);
        // Dismissed without animation, so a single frame is enough for the alert to be gone. The
        // manager is then reset so that the next kind of notice starts without anything left from
        // this one.
        alert->dismissWithStyle(0, false);
        frame();
        ASSERT_EQ(KXAlertView::getPopedView(), nullptr);
        AnnouncementManager::ResetInstance();
    }
}

} // namespace
