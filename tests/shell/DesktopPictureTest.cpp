// What the player sees of every window the SDKs put over the game: each one opened through its entry point
// and run through the desktop loop as the shell runs it; at rest its picture is the painting of its views at
// their frames, the views stay and wait for no layout, a web body is asked for once, a click where a button
// is painted reaches it, and where it moves a picture half-way shows it between its places.
#include "tests/shell/ShellFixture.h"

#include "devworld/LoopbackHttpServer.h"
#include "devworld/PNGWriter.h"
#include "devworld/PlatformBundle.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/web/UIWebView.h"
#include "Game/manager/NativeBridge.h"
#include "platform/foundation/PlistValue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "sdk/messenger_a/QMUiKit.h"
#include "sdk/messenger_a/SetHeadImageViewController.h"
#include "sdk/messenger_a/UINotifyView.h"
#include "sdk/messenger_a/setHeadImageDelegate.h"
#include "sdk/platform/AdvertisementAlertView.h"
#include "sdk/platform/AdvertisementHelper.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/PicDBHelper.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZIZodaScrollTextView.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKWebContentView.h"
#include "shell/ViewController.h"
#include "tests/support/DesktopPictureCheck.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

namespace DesktopPictureTests {
namespace {

using TestSupport::DesktopFrame;
using TestSupport::DesktopPicture;

constexpr const char* kScene = "9";
// A few seconds of the loop, and the frames after which nothing may have changed.
constexpr int kSettleFrames = 180;
constexpr int kSteadyFrames = 30;

std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + std::string(i % 7 == 0 ? "notice" : "word") + std::to_string(i);
    }
    return text;
}

// A 40 x 30 picture of two colours, as the platform serves a notice's picture.
std::string PictureBytes() {
    TestSupport::PNGWriter png;
    png.width = 40;
    png.height = 30;
    png.colorType = 2;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const bool left = x < png.width / 2;
            for (const int channel : {left ? 200 : 20, 90, left ? 30 : 220}) {
                png.samples.push_back(static_cast<uint16_t>(channel));
            }
        }
    }
    return png.Encode();
}

class DesktopPictureTest;

// One window over the game: how it is opened and what the check looks at.
struct Window {
    std::string name;
    // Opens it through its entry point.
    std::function<void(DesktopPictureTest&)> open;
    // The event it waits for before it can come to rest (a page loaded); none: it rests by the clock.
    std::function<bool(DesktopPictureTest&)> ready;
    // The desktop windows it shows.
    std::function<std::vector<DesktopPicture>(DesktopPictureTest&)> pictures;
    // A loopback path asked for once, if any.
    std::string page;
    // The buttons a player sees on it, at least.
    std::size_t buttons = 0;
    // Checks the pictures half-way through its motion (right after `open`), if it moves.
    std::function<void(DesktopPictureTest&)> halfway;
    // Runs after the rest checks, before the clicks: what a player does with it besides clicking.
    std::function<void(DesktopPictureTest&)> use;
    // The frames until it is looked at, and those it then stays the same (a toast goes by itself).
    int settle = kSettleFrames;
    int steady = kSteadyFrames;
};

std::ostream& operator<<(std::ostream& out, const Window& window) {
    return out << window.name;
}

// Answers the head-image page's choice with an upload of its own number.
class HeadImageAnswer : public setHeadImageDelegate {
public:
    int didFinishedSetUserLocalPic(SetHeadImageViewController&, std::shared_ptr<const Platform::UIImage>,
                                   const std::string&) override {
        return 7;
    }
    bool didCancelled(int) override { return true; }
};

class DesktopPictureTest : public ShellTests::ShellTest, public testing::WithParamInterface<Window> {
public:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(ShipPlatformBundle());
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("NeedNotice", "YES");
        info.SetValue("PeltaAppID", "1101");
        info.SetValue("UISupportedInterfaceOrientations",
                      "UIInterfaceOrientationLandscapeLeft,UIInterfaceOrientationLandscapeRight");
        Platform::WallClock::SetTestTime(1000);
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        Platform::Reachability::GetInstance().SetRoutedForTesting(true);
        // The desktop's screen: the game's window, in landscape, at the desktop's corner.
        Platform::UIWindow::SetScreenSize(568, 320);
        ZKGameWebViewController::SetScreen(568, 320, false);
        Platform::UIScreenWindow::SetHostOrigin(0, 0);
        LoadController();
        DesktopFrame();
    }
    void TearDown() override {
        if (auto presented = ZKGameWebViewController::GetPresented()) {
            presented->dismiss();
        }
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        m_headKit.reset();
        m_server.ReleaseStalls();
        Platform::Reachability::GetInstance().SetRoutedForTesting(std::nullopt);
        ShellTest::TearDown();
    }

    // A page on loopback.
    std::string Serve(const std::string& path, const std::string& title) {
        m_server.SetHandler(path, [title](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = "<html><head><title>" + title + "</title></head><body>" + title + "</body></html>";
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
        return m_server.GetBaseUrl() + path;
    }
    // A notice of the platform's store for the scene: kind 0 an alert, 1 a scrolling notice; the body a
    // text (0), a picture (1) or a page (2).
    void Notice(int style, int kind, const std::string& text, int body = 0, const std::string& bodyUrl = "") {
        ASSERT_TRUE(
            MessageDBHelper::shareInstance()->insert({{"messageId", "n1"},
                                                      {"openId", ""},
                                                      {"appid", "x1101x"},
                                                      {"noticeType", kind},
                                                      {"showStyle", style},
                                                      {"beginTime", 0},
                                                      {"endTime", 5000},
                                                      {"updateTime", 1},
                                                      {"scene", kScene},
                                                      {"messageTitle", "系统公告"},
                                                      {"messageContent", text},
                                                      {"messageUrl", Serve("/details.html", "Details")},
                                                      {"contentType", body},
                                                      {"contentUrl", bodyUrl}}));
    }
    // The notice's picture, downloaded and checked as the platform's pictures are.
    void PictureOfNotice() {
        const std::string bytes = PictureBytes();
        ASSERT_FALSE(bytes.empty());
        m_server.SetContent("/picture.png", bytes);
        const std::string url = m_server.GetBaseUrl() + "/picture.png";
        ZELKITImgManger::sharedImgManger().addList(
            nlohmann::json::array(
                {{{"picUrl", url}, {"hashValue", OpenApiCommon::md5HexDigest(bytes)}, {"screenDir", 2}}}),
            "n1");
        const auto checked = [] {
            const nlohmann::json rows =
                PicDBHelper::shareInstance()->query("", {{"messageId", "n1"}}, nullptr);
            return rows.size() == 1 && rows[0].value("picStatus", nlohmann::json()) == "success";
        };
        ASSERT_TRUE(Platform::UIWebView::RunUntil(checked));
        // The downloaded picture's hash is checked a second later.
        for (int i = 0; i < 70; ++i) {
            DesktopFrame();
        }
    }
    static void ShowAlertNotice() {
        ZKPlatform::GetInstance()->ZKShowNotice(eMSG_NOTICETYPE_ALERT,
                                                reinterpret_cast<const unsigned char*>(kScene));
    }
    static KXAlertView* Alert() { return KXAlertView::getPopedView(); }
    static CustomizeView* Band(long tag) {
        KXAlertView* alert = Alert();
        return alert != nullptr ? dynamic_cast<CustomizeView*>(alert->viewWithTag(tag)) : nullptr;
    }
    static std::vector<DesktopPicture> Application(DesktopPictureTest&) {
        return TestSupport::ApplicationPictures();
    }
    static std::shared_ptr<ZKGameWebViewController> Page() { return ZKGameWebViewController::GetPresented(); }
    // The in-game web page's own window.
    static std::optional<DesktopPicture> PagePicture() {
        std::shared_ptr<ZKGameWebViewController> page = Page();
        if (!page || page->GetViewController() == nullptr) {
            return std::nullopt;
        }
        return TestSupport::OwnWindowPicture("the web page's window",
                                             const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow()),
                                             page->GetViewController()->view());
    }
    // The web page's window and the application's windows over it.
    static std::vector<DesktopPicture> PageAndApplication(DesktopPictureTest&) {
        std::vector<DesktopPicture> pictures;
        if (std::optional<DesktopPicture> page = PagePicture()) {
            pictures.push_back(std::move(*page));
        }
        for (DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }
    // Opens the web page through the facade.
    void OpenPage() {
        ZKPlatform::GetInstance()->ZKOpenUrl(
            reinterpret_cast<const unsigned char*>(Serve("/page.html", "Event").c_str()));
        DesktopFrame();
    }
    static bool PageLoaded(DesktopPictureTest&) {
        std::shared_ptr<ZKGameWebViewController> page = Page();
        return page && !page->IsLoading() && page->GetTitleLabel() == "Event";
    }

    // Frames until `done`, on the loop's own clock; real time passes only for the loopback.
    bool FramesUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            DesktopFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    void WaitFor(const Window& window) {
        if (window.ready) {
            EXPECT_TRUE(FramesUntil([&] { return window.ready(*this); }))
                << window.name << " never got to what it waits for";
        }
    }

    const std::string& PackageFolder() const { return m_package; }

    TestSupport::LoopbackHttpServer m_server;
    HeadImageAnswer m_headAnswer;
    std::unique_ptr<QMUiKit> m_headKit;
};

TEST_P(DesktopPictureTest, AtRestThePictureIsItsViewsAtTheirFramesAndAClickOnAButtonReachesIt) {
    const Window& window = GetParam();
    window.open(*this);
    if (HasFatalFailure()) {
        return;
    }
    if (window.halfway) {
        window.halfway(*this);
    }
    WaitFor(window);
    TestSupport::ExpectSettlesAndStays([this, &window] { return window.pictures(*this); }, window.settle,
                                       window.steady);
    if (!window.page.empty()) {
        EXPECT_EQ(m_server.CountRequests(window.page), 1)
            << window.page << " over " << window.settle + window.steady << " frames";
    }
    if (window.use) {
        window.use(*this);
        if (HasFatalFailure()) {
            return;
        }
    }

    TestSupport::ExpectEveryButtonReached(window.pictures(*this), window.buttons, window.name);
}

// The alert bounces in: half-way its picture is neither where it starts nor where it ends.
void AlertBounceHalfway(DesktopPictureTest&) {
    DesktopFrame();
    KXAlertView* alert = KXAlertView::getPopedView();
    ASSERT_NE(alert, nullptr);
    const Platform::UIView::Animation* bounce = alert->animationForKey("transform.scale");
    ASSERT_NE(bounce, nullptr) << "the alert does not bounce in";
    const double half = bounce->delay + bounce->duration / 2.0 -
                        (Platform::MainQueue::GetInstance().Now() - bounce->beginTime);
    DesktopFrame(half);
    for (const DesktopPicture& picture : TestSupport::ApplicationPictures()) {
        SCOPED_TRACE(picture.name + " half-way through the bounce");
        EXPECT_EQ(TestSupport::CompareWithPicture(picture, TestSupport::PaintPresented(picture)), "");
        EXPECT_NE(TestSupport::CompareWithPicture(picture, TestSupport::PaintModel(picture)), "")
            << "half-way the picture already shows the alert where it ends";
    }
}

// The long text dragged by 60 points stays there.
void DragTheText(DesktopPictureTest&) {
    CustomizeView* band = DesktopPictureTest::Band(AnnouncementManager::kContentTag);
    ASSERT_NE(band, nullptr);
    std::vector<DesktopPicture> pictures = TestSupport::ApplicationPictures();
    ASSERT_FALSE(pictures.empty());
    DesktopPicture& picture = pictures[0];
    ASSERT_NE(picture.screen, nullptr);
    const Platform::CGPoint middle{band->bounds().size.width / 2.0, band->bounds().size.height / 2.0};
    const Platform::CGPoint at = TestSupport::PointInPicture(picture, *band, middle, true);
    Platform::UIScrollView* scroll = band->ScrollViewAt(middle, nullptr);
    ASSERT_NE(scroll, nullptr) << "no scroll view under the long text";
    ASSERT_TRUE(picture.screen->Press(at.x, at.y));
    picture.screen->MoveTo(at.x, at.y - 30);
    picture.screen->MoveTo(at.x, at.y - 60);
    ASSERT_TRUE(picture.screen->Release(at.x, at.y - 60));
    const std::weak_ptr<Platform::UIView> dragged = scroll->weak_from_this();
    const double offset = scroll->contentOffset().y;
    EXPECT_NEAR(offset, 60.0, 1e-6);
    for (int frame = 0; frame < kSteadyFrames; ++frame) {
        DesktopFrame();
    }
    CustomizeView* after = DesktopPictureTest::Band(AnnouncementManager::kContentTag);
    ASSERT_NE(after, nullptr);
    Platform::UIScrollView* now = after->ScrollViewAt(middle, nullptr);
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(dragged.expired()) << "the scroll view dragged is gone";
    EXPECT_EQ(now, dragged.lock().get()) << "another scroll view stands under the text";
    EXPECT_NEAR(now->contentOffset().y, offset, 1e-6) << "the text went back from where it was dragged";
    // Until its indicators have faded and nothing moves (a few seconds at the most).
    const auto resting = [now] {
        for (const DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            if (!TestSupport::MotionsUnderWay(picture).empty()) {
                return false;
            }
        }
        return now->IndicatorAlpha() <= 0.0 && !now->isDecelerating();
    };
    for (int frame = 0; frame < kSettleFrames && !resting(); ++frame) {
        DesktopFrame();
    }
    EXPECT_EQ(now->IndicatorAlpha(), 0.0) << "the indicators never fade";
    TestSupport::ExpectAtRest(TestSupport::ApplicationPictures(), "after the drag");
}

// The page is read down: its bars slide away over 0.3 s.
void ReadDownHalfway(DesktopPictureTest& test) {
    ASSERT_TRUE(test.FramesUntil([&test] { return DesktopPictureTest::PageLoaded(test); }));
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    std::optional<DesktopPicture> picture = DesktopPictureTest::PagePicture();
    ASSERT_TRUE(picture);
    Platform::UIView* title = page->GetTitleBar();
    Platform::UIView* tools = page->GetToolBar();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(tools, nullptr);
    const Platform::CGRect titleFrom = TestSupport::RectInPicture(*picture, *title, false);
    const Platform::CGRect toolsFrom = TestSupport::RectInPicture(*picture, *tools, false);
    page->scrollViewWillBeginDragging(0.0);
    page->scrollViewDidScroll(40.0);
    const Platform::CGRect titleTo = TestSupport::RectInPicture(*picture, *title, false);
    const Platform::CGRect toolsTo = TestSupport::RectInPicture(*picture, *tools, false);
    DesktopFrame(0.0);
    DesktopFrame(0.15);
    TestSupport::ExpectBetween(*picture, *title, titleFrom, titleTo, "the title bar sliding away");
    TestSupport::ExpectBetween(*picture, *tools, toolsFrom, toolsTo, "the tool bar sliding away");
}

// A tip on the page moves to its place for the turned screen over 0.3 s.
void TipHalfway(DesktopPictureTest& test) {
    ASSERT_TRUE(test.FramesUntil([&test] { return DesktopPictureTest::PageLoaded(test); }));
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    page->showTips("链接已复制");
    for (int frame = 0; frame < 30; ++frame) {
        DesktopFrame();
    }
    std::optional<DesktopPicture> picture = DesktopPictureTest::PagePicture();
    ASSERT_TRUE(picture);
    Platform::UIView* tip = reinterpret_cast<Platform::UIView*>(page->GetTipsView());
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->superview(), nullptr) << "the tip is not on the page";
    const Platform::CGRect from = TestSupport::RectInPicture(*picture, *tip, false);
    // The game's window made narrower: the interface turns to the new size.
    page->didRotateFromInterfaceOrientation(480, 320, false);
    picture = DesktopPictureTest::PagePicture();
    ASSERT_TRUE(picture);
    const Platform::CGRect to = TestSupport::RectInPicture(*picture, *tip, false);
    DesktopFrame(0.0);
    DesktopFrame(0.15);
    TestSupport::ExpectBetween(*picture, *tip, from, to, "the tip moving to its place");
}

// The share sheet slides up over 0.2 s and the tool bar moves with it.
void ShareSheetHalfway(DesktopPictureTest& test) {
    ASSERT_TRUE(test.FramesUntil([&test] { return DesktopPictureTest::PageLoaded(test); }));
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    std::optional<DesktopPicture> picture = DesktopPictureTest::PagePicture();
    ASSERT_TRUE(picture);
    Platform::UIView* tools = page->GetToolBar();
    ASSERT_NE(tools, nullptr);
    const Platform::CGRect from = TestSupport::RectInPicture(*picture, *tools, false);
    page->showMore();
    const Platform::CGRect to = TestSupport::RectInPicture(*picture, *tools, false);
    std::shared_ptr<LVActionSheet> sheet = page->GetShareSheet();
    ASSERT_TRUE(sheet) << "no share sheet";
    DesktopFrame(0.0);
    DesktopFrame(0.1);
    TestSupport::ExpectBetween(*picture, *tools, from, to, "the tool bar moving with the sheet");
    for (const DesktopPicture& window : TestSupport::ApplicationPictures()) {
        const std::vector<std::shared_ptr<Platform::UIView>> views = TestSupport::ViewsOf(window);
        if (std::find(views.begin(), views.end(), sheet) == views.end()) {
            continue;
        }
        const Platform::UIView::Animation* slide = sheet->animationForKey("frame");
        ASSERT_NE(slide, nullptr) << "the sheet does not slide";
        const Platform::CGPoint origin = window.area.origin;
        const auto inPicture = [&origin](const Platform::CGRect& r) {
            return Platform::CGRect{r.origin.x - origin.x, r.origin.y - origin.y, r.size.width,
                                    r.size.height};
        };
        TestSupport::ExpectBetween(window, *sheet, inPicture(slide->fromFrame), inPicture(slide->toFrame),
                                   "the share sheet sliding up");
    }
}

// The page is presented over the game: its window comes in, not at once.
void PresentationHalfway(DesktopPictureTest&) {
    TestSupport::ExpectSlide(
        TestSupport::DesktopPlaces(
            [] {
                std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
                return page ? const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow()) : nullptr;
            },
            0.6),
        "the web page presented");
}

// The page dismissed: its window goes, not at once.
void Dismissal(DesktopPictureTest&) {
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    ASSERT_TRUE(page);
    Platform::UIScreenWindow* screen = const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow());
    ASSERT_NE(screen, nullptr);
    const Platform::CGRect rest = screen->GetDesktopFrame();
    page->dismiss();
    std::vector<Platform::CGRect> places{rest};
    for (const Platform::CGRect& place : TestSupport::DesktopPlaces(
             [page] { return const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow()); }, 0.6)) {
        places.push_back(place);
    }
    ASSERT_GE(places.size(), 3u) << "the web page's window goes at once: shown on " << places.size() - 1
                                 << " frames after the dismissal";
    EXPECT_EQ(TestSupport::Between(places.front(), places.back(), places[places.size() / 2]), "")
        << "the web page's window half-way through its dismissal";
}

// The pause ad's pictures as the download leaves them, its buttons switched on.
void OpenPauseAd(DesktopPictureTest& test) {
    const std::string config = test.PackageFolder() + "/" + DevWorld::kPlatformBundleName +
                               "/AdvertisementResources/AdvertisementConfig.plist";
    std::optional<Platform::PlistValue> settings = Platform::PropertyList::ReadFile(config);
    ASSERT_TRUE(settings) << config;
    settings->Set("NeedUpdateAd", Platform::PlistValue(true));
    ASSERT_TRUE(Platform::PropertyList::WriteFile(config, *settings));
    const std::string url = test.m_server.GetBaseUrl() + "/ad.png";
    const std::string picture = PictureBytes();
    const std::string path = ZELKITImgManger::PicturePath(ZELKITImgManger::PictureName(url, "h1"));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << picture;
    AdvertisementHelper::sharedInstance().parserAdvertiseData(
        {{"msg", "success"},
         {"ret", 0},
         {"adInfoList", {{{"adid", "a1"}, {"timestamp", 100}, {"picUrl", url}, {"hashValue", "h1"}}}},
         {"adPosList", {{{"posid", "1"}, {"pLooptime", 5}, {"adids", {"a1"}}}}}});
    ZKPlatform::GetInstance()->ZKShowPauseAd();
    ASSERT_NE(dynamic_cast<AdvertisementAlertView*>(KXAlertView::getPopedView()), nullptr) << "no pause ad";
}

// Messenger A's head-image page in the UI kit's window, as the authorisation object opens it.
void OpenHeadImagePage(DesktopPictureTest& test) {
    // The page is portrait only.
    Platform::UIWindow::SetScreenSize(320, 568);
    test.m_headKit = std::make_unique<QMUiKit>(std::string("1101"));
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 200 * 100; ++i) {
        rgba.insert(rgba.end(),
                    {static_cast<std::uint8_t>(i % 200), static_cast<std::uint8_t>(i / 200), 90, 255});
    }
    auto picture =
        std::make_shared<const Platform::UIImage>(*Platform::UIImage::FromPixels(200, 100, std::move(rgba)));
    ASSERT_TRUE(
        test.m_headKit->popSetHeadImageViewWnd(&test.m_headAnswer, picture, std::nullopt, std::nullopt));
    DesktopFrame();
}

SetHeadImageViewController* HeadImagePage(DesktopPictureTest& test) {
    if (!test.m_headKit || !test.m_headKit->window()) {
        return nullptr;
    }
    return dynamic_cast<SetHeadImageViewController*>(test.m_headKit->window()->rootViewController().get());
}

// The head-image page's toast: its choice offline, where the page says so.
void OpenToast(DesktopPictureTest& test) {
    OpenHeadImagePage(test);
    SetHeadImageViewController* page = HeadImagePage(test);
    ASSERT_NE(page, nullptr);
    Platform::Reachability::GetInstance().SetRoutedForTesting(false);
    page->selectBtnClick();
    DesktopFrame(0.02);
    ASSERT_TRUE(page->notifyView()) << "no toast";
}

// The toast fades in: half-way its box, picture and text are between transparent and shown. The toast's
// own alpha stays 1: what fades is its parts' alpha and its box's colour.
void ToastHalfway(DesktopPictureTest& test) {
    SetHeadImageViewController* page = HeadImagePage(test);
    ASSERT_NE(page, nullptr);
    const std::shared_ptr<UINotifyView> toast = page->notifyView();
    ASSERT_TRUE(toast);
    DesktopFrame(0.25);
    const double box = toast->backgroundView().presentation().backgroundColor.alpha;
    EXPECT_GT(box, 0.05) << "the toast's box half-way through its fade in";
    EXPECT_LT(box, toast->destinationOpacity() - 0.05) << "the toast's box half-way through its fade in";
    for (const Platform::UIView* part :
         std::initializer_list<const Platform::UIView*>{&toast->imageView(), &toast->textLabel()}) {
        EXPECT_GT(part->presentationAlpha(), 0.05)
            << "the toast's " << TestSupport::Describe(*part) << " half-way";
        EXPECT_LT(part->presentationAlpha(), 0.95)
            << "the toast's " << TestSupport::Describe(*part) << " half-way";
    }
    for (const DesktopPicture& picture : TestSupport::ApplicationPictures()) {
        EXPECT_EQ(TestSupport::CompareWithPicture(picture, TestSupport::PaintPresented(picture)), "")
            << "the picture half-way through the toast's fade in";
    }
}

// Messenger A's login, as the game asks for it: the kit's window slides in and the others aside.
void OpenMessengerALogin(DesktopPictureTest& test) {
    QMSdkSettings::GetInstance().authorizeBase = test.m_server.GetBaseUrl();
    const std::size_t before = Platform::UIApplication::GetInstance().GetWindows().size();
    NativeLoginPelta();
    DesktopFrame(0.0);
    ASSERT_GT(Platform::UIApplication::GetInstance().GetWindows().size(), before) << "no login window";
}

void LoginSlide(DesktopPictureTest&) {
    // The kit's window: the last window of the application.
    TestSupport::ExpectSlide(TestSupport::DesktopPlaces(
                                 [] {
                                     const auto windows = Platform::UIApplication::GetInstance().GetWindows();
                                     return windows.empty()
                                                ? nullptr
                                                : Platform::UIWindowScreen::GetInstance().GetScreenWindow(
                                                      *windows.back());
                                 },
                                 0.5),
                             "messenger A's login window sliding in");
}

// The notice alerts: every style the bundle ships (the store's showStyle 1 to 3, any other Custom) with a
// short text, a long text, a picture and a page.
struct AlertKind {
    const char* name;
    int showStyle;
};
const AlertKind kAlertStyles[] = {{"White", 1}, {"Blue", 2}, {"Black", 3}, {"Custom", 0}};

std::vector<Window> Windows() {
    std::vector<Window> windows;
    for (const AlertKind& style : kAlertStyles) {
        const int showStyle = style.showStyle;
        const auto name = [&style](const char* body) {
            return std::string("NoticeAlert") + style.name + body;
        };
        windows.push_back({name("ShortText"),
                           [showStyle](DesktopPictureTest& test) {
                               test.Notice(showStyle, 0, "今天维护两小时。");
                               DesktopPictureTest::ShowAlertNotice();
                           },
                           nullptr, &DesktopPictureTest::Application, "", 2, &AlertBounceHalfway, nullptr});
        windows.push_back({name("LongText"),
                           [showStyle](DesktopPictureTest& test) {
                               test.Notice(showStyle, 0, Words(200));
                               DesktopPictureTest::ShowAlertNotice();
                           },
                           nullptr, &DesktopPictureTest::Application, "", 2, nullptr, &DragTheText});
        windows.push_back({name("Picture"),
                           [showStyle](DesktopPictureTest& test) {
                               test.PictureOfNotice();
                               test.Notice(showStyle, 0, "picture", 1);
                               DesktopPictureTest::ShowAlertNotice();
                           },
                           nullptr, &DesktopPictureTest::Application, "", 2, nullptr, nullptr});
        windows.push_back({name("Page"),
                           [showStyle](DesktopPictureTest& test) {
                               test.Notice(showStyle, 0, "page", 2, test.Serve("/body.html", "Body"));
                               DesktopPictureTest::ShowAlertNotice();
                           },
                           [](DesktopPictureTest&) {
                               CustomizeView* band =
                                   DesktopPictureTest::Band(AnnouncementManager::kContentTag);
                               return band != nullptr && band->loadingView != nullptr &&
                                      band->loadingView->isHidden() && band->contentWebView != nullptr &&
                                      !band->contentWebView->isHidden();
                           },
                           &DesktopPictureTest::Application, "/body.html", 2, nullptr, nullptr});
    }
    // The loading overlay over a page body that does not come.
    windows.push_back({"LoadingOverlay",
                       [](DesktopPictureTest& test) {
                           TestSupport::LoopbackHttpServer::Rule stall;
                           stall.stallAfter = 0;
                           test.m_server.SetRule("/slow.html", stall);
                           test.Notice(1, 0, "page", 2, test.Serve("/slow.html", "Slow"));
                           DesktopPictureTest::ShowAlertNotice();
                       },
                       [](DesktopPictureTest&) {
                           CustomizeView* band = DesktopPictureTest::Band(AnnouncementManager::kContentTag);
                           return band != nullptr && band->loadingView != nullptr &&
                                  !band->loadingView->isHidden() &&
                                  band->loadingView->wLbl->text() == "加载中...";
                       },
                       &DesktopPictureTest::Application, "/slow.html", 2, nullptr, nullptr});
    windows.push_back({"ScrollingBanner",
                       [](DesktopPictureTest& test) {
                           test.Notice(0, 1, "欢迎来到开发世界");
                           NativeShowNotice(1, kScene, 0.0f);
                       },
                       nullptr, &DesktopPictureTest::Application, "", 0, nullptr, nullptr});
    // The in-game web page: presented, read down, with a tip, with its share sheet, dismissed.
    const auto page = [](DesktopPictureTest& test) { test.OpenPage(); };
    windows.push_back({"WebPage", page, &DesktopPictureTest::PageLoaded,
                       &DesktopPictureTest::PageAndApplication, "/page.html", 2, &PresentationHalfway,
                       nullptr});
    windows.push_back({"WebPageReadDown", page, &DesktopPictureTest::PageLoaded,
                       &DesktopPictureTest::PageAndApplication, "/page.html", 0, &ReadDownHalfway, nullptr});
    Window tip{"WebPageTip",
               page,
               &DesktopPictureTest::PageLoaded,
               &DesktopPictureTest::PageAndApplication,
               "/page.html",
               2,
               &TipHalfway,
               nullptr};
    // Looked at while the tip is still up.
    tip.settle = 30;
    windows.push_back(tip);
    windows.push_back(
        {"WebPageShareSheet",
         [](DesktopPictureTest& test) {
             PermissionDBHeper::shareInstance()->updateWith({{"ZKSendToPelta", 1}, {"ZKSendToMoorvin", 1}});
             test.OpenPage();
         },
         &DesktopPictureTest::PageLoaded, &DesktopPictureTest::PageAndApplication, "/page.html", 3,
         &ShareSheetHalfway, nullptr});
    windows.push_back({"WebPageDismissal", page, &DesktopPictureTest::PageLoaded,
                       &DesktopPictureTest::PageAndApplication, "/page.html", 0, nullptr, &Dismissal});
    windows.push_back({"AdvertisementAlert", &OpenPauseAd, nullptr, &DesktopPictureTest::Application, "", 1,
                       nullptr, nullptr});
    windows.push_back({"MessengerALogin", &OpenMessengerALogin, nullptr, &DesktopPictureTest::Application, "",
                       1, &LoginSlide, nullptr});
    windows.push_back({"MessengerAHeadImage", &OpenHeadImagePage, nullptr, &DesktopPictureTest::Application,
                       "", 2, nullptr, nullptr});
    // The toast shows for a second after its fade in: looked at in between.
    Window toast{"MessengerAToast", &OpenToast, nullptr, &DesktopPictureTest::Application, "", 0,
                 &ToastHalfway,     nullptr};
    toast.settle = 20;
    toast.steady = 15;
    windows.push_back(toast);
    return windows;
}

INSTANTIATE_TEST_SUITE_P(Windows, DesktopPictureTest, testing::ValuesIn(Windows()),
                         [](const testing::TestParamInfo<Window>& info) { return info.param.name; });

} // namespace
} // namespace DesktopPictureTests
