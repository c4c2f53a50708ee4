// What the player sees of every window the SDKs put over the game, read off the display: each one opened
// through its entry point over the game's window (away from the desktop's corner, the game drawing its
// moving picture under it frame after frame) and run through the desktop loop as the shell runs it. At rest
// (on the events it waits for) the display shows its views painted at their frames blended over the game's
// frame and every page where it lies, a backdrop dims the game, no text overlaps another, the views stay and
// wait for no layout, a page is asked for once, a click where a button is painted (through the shell's
// input path) reaches it, and where it moves the display half-way shows it between its places.
#include "tests/shell/NoticeSetUp.h"
#include "tests/shell/ShellFixture.h"

#include "devworld/LoopbackHttpServer.h"
#include "devworld/PNGWriter.h"
#include "devworld/PlatformBundle.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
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
#include "platform/store/LocalStore.h"
#include "platform/ui/UIButton.h"
#include "sdk/platform/GameAlertView.h"
#include "sdk/platform/WebView/GameWebPresentViewController.h"
#include "shell/ViewController.h"
#include "tests/shell/PictureDesktop.h"
#include "tests/support/DesktopPictureCheck.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace DesktopPictureTests {
namespace {

using TestSupport::DesktopFrame;
using TestSupport::DesktopPicture;
using TestSupport::ServedPage;

constexpr const char* kScene = ShellTests::kNoticeScene;
// The frames after rest in which nothing may change.
constexpr int kSteadyFrames = 30;
// The game's window in landscape, as the desktop opens it, and the head-image page's portrait one.
constexpr int kLandscapeWidth = 568;
constexpr int kLandscapeHeight = 320;

// Every page a row serves, each of its own colour (none of the game's) with a word of its own.
const ServedPage kBodyPage{"Body", {236, 140, 30}};
const ServedPage kEventPage{"Event", {40, 170, 150}};
const ServedPage kAuthorizePage{"Authorize", {150, 80, 210}};
const ServedPage kDetailsPage{"Details", {230, 110, 160}};
// The notice's picture: of its own colour, with a dark band for its word.
const ServedPage kPicturePage{"Picture", {120, 200, 240}};
// The link of the store's product the store sheet shows.
constexpr const char* kStoreLink = "https://itunes.apple.com/app/id123456789";

std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + std::string(i % 7 == 0 ? "notice" : "word") + std::to_string(i);
    }
    return text;
}

// A picture as the platform serves a notice's picture, larger than the body it fills: the picture page's
// colour, with a dark band across its middle where a page has its word.
std::string PictureBytes() {
    TestSupport::PNGWriter png;
    png.width = 320;
    png.height = 140;
    png.colorType = 2;
    const TestSupport::ScreenPicture::Colour& colour = kPicturePage.colour;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            const bool band = y >= 40 && y < 56 && x >= 30 && x < 230;
            for (const int channel : {band ? 0 : colour.r, band ? 0 : colour.g, band ? 0 : colour.b}) {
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
    // The event it waits for besides its motions' end (a page loaded, a picture shown); none: only those.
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
    // The pages that show at rest.
    std::vector<ServedPage> pages;
    // An alert over the game: its backdrop dims the game, darker at the edges than at the middle.
    bool alert = false;
    // The alert's corners are rounded: they show the dimmed game.
    bool roundedCorners = false;
    // The frames it then stays the same (a toast goes by itself).
    int steady = kSteadyFrames;
    // Its game window stands upright (the head-image page is portrait only).
    bool portrait = false;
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

// How much of the game's colour the display shows at a point: one share for the three channels where the
// game is dimmed (a grey or a white over it gives none); the spread of the shares, too.
struct Kept {
    double share = 0.0;
    double spread = 1.0;
};
Kept GameKept(const TestSupport::DisplayRead& shown, int x, int y) {
    const TestSupport::ScreenPicture::Colour seen = shown.picture.At(x, y);
    const TestSupport::ScreenPicture::Colour game = TestSupport::GameWindow::GameColour(x, y, shown.frame);
    const double shares[3] = {seen.r / static_cast<double>(game.r), seen.g / static_cast<double>(game.g),
                              seen.b / static_cast<double>(game.b)};
    const auto [low, high] = std::minmax({shares[0], shares[1], shares[2]});
    return {(shares[0] + shares[1] + shares[2]) / 3.0, high - low};
}

// Around the alert the display shows the game dimmed by the backdrop, darker at the window's edges than
// near its middle, and rounded corners of the alert show the dimmed game too.
void ExpectBackdropDimsTheGame(const TestSupport::DisplayRead& rest, bool roundedCorners) {
    KXAlertView* alert = KXAlertView::getPopedView();
    ASSERT_NE(alert, nullptr) << "no alert at rest";
    ASSERT_GT(rest.picture.width, 0) << "the display was not read";
    // In the display's pixels: the window's, the screen's points at its scale.
    const double scale = Platform::ScreenFacts::GetInstance().GetScale();
    const Platform::CGRect points = Platform::UIApplication::GetInstance().GetScreenBounds();
    const Platform::CGRect screen{0.0, 0.0, points.size.width * scale, points.size.height * scale};
    const Platform::CGRect shown = alert->PresentedFrameOnScreen();
    const Platform::CGRect box{shown.origin.x * scale, shown.origin.y * scale, shown.size.width * scale,
                               shown.size.height * scale};
    // The backdrop as it is made: black from alpha 0.1 at the window's middle to 0.7 at its corners.
    const auto backdropAlpha = [&screen](int x, int y) {
        const double cx = screen.size.width / 2.0;
        const double cy = screen.size.height / 2.0;
        const double t = std::min(1.0, std::hypot(x + 0.5 - cx, y + 0.5 - cy) / std::hypot(cx, cy));
        return 0.1 + (0.7 - 0.1) * t;
    };
    struct Spot {
        const char* where;
        int x, y;
    };
    const int w = static_cast<int>(screen.size.width);
    const int h = static_cast<int>(screen.size.height);
    const int margin = static_cast<int>(std::lround(6.0 * scale));
    std::vector<Spot> edges{{"the top left corner", 2, 2}, {"the bottom right corner", w - 3, h - 3}};
    std::vector<Spot> near;
    if (box.GetMinX() > 2.0 * margin) {
        near.push_back(
            {"left of the alert", static_cast<int>(box.GetMinX()) - margin, static_cast<int>(box.GetMidY())});
    }
    if (box.GetMinY() > 2.0 * margin) {
        near.push_back(
            {"above the alert", static_cast<int>(box.GetMidX()), static_cast<int>(box.GetMinY()) - margin});
    }
    ASSERT_FALSE(near.empty()) << "the alert at " << box.origin.x << ", " << box.origin.y
                               << " leaves no backdrop near the middle";
    double darkestNear = 1.0;
    double lightestEdge = 0.0;
    for (const std::vector<Spot>* spots : {&edges, &near}) {
        for (const Spot& spot : *spots) {
            const Kept kept = GameKept(rest, spot.x, spot.y);
            const double expected = 1.0 - backdropAlpha(spot.x, spot.y);
            EXPECT_LT(kept.spread, 0.08) << spot.where << " (" << spot.x << ", " << spot.y
                                         << "): the display is not the game's colour dimmed";
            EXPECT_NEAR(kept.share, expected, 0.05)
                << spot.where << " (" << spot.x << ", " << spot.y << "): the game kept behind the backdrop";
            if (spots == &edges) {
                lightestEdge = std::max(lightestEdge, kept.share);
            } else {
                darkestNear = std::min(darkestNear, kept.share);
            }
        }
    }
    EXPECT_LT(lightestEdge + 0.1, darkestNear)
        << "the backdrop is not darker at the edges than near the middle";
    if (roundedCorners) {
        const int x = static_cast<int>(std::floor(box.GetMinX()));
        const int y = static_cast<int>(std::floor(box.GetMinY()));
        const Kept kept = GameKept(rest, x, y);
        EXPECT_LT(kept.spread, 0.08) << "the alert's rounded corner (" << x << ", " << y
                                     << ") does not show the game";
        EXPECT_NEAR(kept.share, 1.0 - backdropAlpha(x, y), 0.06)
            << "the alert's rounded corner (" << x << ", " << y << ") shows the game dimmed by the backdrop";
    }
}

class DesktopPictureTest : public ShellTests::ShellTest, public testing::WithParamInterface<Window> {
public:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(ShipPlatformBundle());
        ShellTests::UseNoticeSettings();
        // The desktop's screen: the game's window, away from the desktop's corner.
        const bool portrait = GetParam().portrait;
        ASSERT_TRUE(m_desktop.Open(portrait ? kLandscapeHeight : kLandscapeWidth,
                                   portrait ? kLandscapeWidth : kLandscapeHeight));
        ZKGameWebViewController::SetScreen(kLandscapeWidth, kLandscapeHeight, false);
        LoadController();
        m_desktop.Connect(*m_controller, *m_view);
        for (const auto& [path, page] :
             {std::pair{"/body.html", kBodyPage}, std::pair{"/page.html", kEventPage},
              std::pair{"/details.html", kDetailsPage}, std::pair{"/oauth2.0/m_authorize", kAuthorizePage}}) {
            ServePage(path, page);
        }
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
        m_windowsUp.clear();
        m_server.ReleaseStalls();
        Platform::Reachability::GetInstance().SetRoutedForTesting(std::nullopt);
        ShellTest::TearDown();
    }

    // A page on loopback: its colour and word (and what else the row puts on it).
    std::string ServePage(const std::string& path, const ServedPage& page, const std::string& more = "") {
        m_server.SetHandler(path, [page, more](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = TestSupport::PageDocument(page);
            if (!more.empty()) {
                reply.body.insert(reply.body.rfind("</body>"), more);
            }
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
        return m_server.GetBaseUrl() + path;
    }
    std::string Url(const std::string& path) const { return m_server.GetBaseUrl() + path; }
    // A notice of the platform's store for the scene: kind 0 an alert, 1 a scrolling notice; the body a
    // text (0), a picture (1) or a page (2).
    void Notice(int style, int kind, const std::string& text, int body = 0, const std::string& bodyUrl = "",
                const std::string& id = "n1") {
        ASSERT_TRUE(ShellTests::InsertNotice(id, style, kind, text, body, bodyUrl, Url("/details.html")));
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
        // Downloaded, then its hash checked (a second later).
        const auto checked = [] {
            const nlohmann::json rows =
                PicDBHelper::shareInstance()->query("", {{"messageId", "n1"}}, nullptr);
            return rows.size() == 1 && rows[0].value("picStatus", nlohmann::json()) == "success" &&
                   rows[0].value("localHashValue", nlohmann::json()).is_string() &&
                   rows[0].value("localHashValue", nlohmann::json()) ==
                       rows[0].value("hashValue", nlohmann::json());
        };
        ASSERT_TRUE(FramesUntil(checked)) << "the notice's picture is never downloaded and checked";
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
    // The notice's picture or page body has loaded and shows, fitted to its band.
    static bool BodyLoaded(DesktopPictureTest&) {
        CustomizeView* band = Band(AnnouncementManager::kContentTag);
        return band != nullptr && band->loadingView != nullptr && band->loadingView->isHidden() &&
               band->contentWebView != nullptr && !band->contentWebView->isHidden() &&
               !band->contentWebView->GetWebView().IsLoading() &&
               band->contentWebView->contentSize().width > 0.0;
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
    // The web page's window, what it presents over it and the application's windows over them.
    static std::vector<DesktopPicture> PageAndApplication(DesktopPictureTest&) {
        std::vector<DesktopPicture> pictures;
        if (std::optional<DesktopPicture> page = PagePicture()) {
            pictures.push_back(std::move(*page));
        }
        if (std::shared_ptr<ZKGameWebViewController> page = Page();
            page && page->GetViewController() != nullptr && page->GetPresentedWindow() != nullptr &&
            page->GetViewController()->presentedViewController() != nullptr) {
            pictures.push_back(
                TestSupport::OwnWindowPicture("the store sheet's window", page->GetPresentedWindow(),
                                              page->GetViewController()->presentedViewController()->view()));
        }
        for (DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }
    // Opens the web page through the facade.
    void OpenPage() {
        ZKPlatform::GetInstance()->ZKOpenUrl(
            reinterpret_cast<const unsigned char*>(Url("/page.html").c_str()));
        DesktopFrame();
    }
    static bool PageLoaded(DesktopPictureTest&) {
        std::shared_ptr<ZKGameWebViewController> page = Page();
        return page && !page->IsLoading() && page->GetTitleLabel() == kEventPage.word;
    }
    // Loaded, and its colour on the display.
    bool PageShows() {
        return FramesUntil([this] {
            return PageLoaded(*this) && TestSupport::PagesShown(PageAndApplication(*this), {kEventPage});
        });
    }

    // Frames until `done`, on the loop's own clock; real time passes only for the loopback and the pages.
    static bool FramesUntil(const std::function<bool()>& done, double seconds = 1.0 / 60.0) {
        return ShellTests::PictureDesktop::FramesUntil(done, seconds, std::chrono::seconds(30));
    }

    const std::string& PackageFolder() const { return m_package; }
    TestSupport::TempDir& Dir() { return m_dir; }

    ShellTests::PictureDesktop m_desktop;
    TestSupport::LoopbackHttpServer m_server;
    HeadImageAnswer m_headAnswer;
    std::unique_ptr<QMUiKit> m_headKit;
    // The windows up before messenger A's login, with where they stood.
    std::vector<std::pair<std::shared_ptr<Platform::UIWindow>, Platform::CGRect>> m_windowsUp;
};

TEST_P(DesktopPictureTest, AtRestTheDisplayShowsItsViewsOverTheGameAndAClickOnAButtonReachesIt) {
    const Window& window = GetParam();
    window.open(*this);
    if (HasFatalFailure()) {
        return;
    }
    if (window.halfway) {
        window.halfway(*this);
        if (HasFatalFailure()) {
            return;
        }
    }
    const auto pictures = [this, &window] { return window.pictures(*this); };
    const TestSupport::DisplayRead rest = TestSupport::ExpectComesToRestAndStays(
        pictures,
        window.ready ? std::function<bool()>([this, &window] { return window.ready(*this); }) : nullptr,
        window.pages, window.steady);
    if (!window.page.empty()) {
        EXPECT_EQ(m_server.CountRequests(window.page), 1) << window.page << " from its opening to its rest";
    }
    for (const std::string& overlap : TestSupport::OverlappingTexts(pictures())) {
        ADD_FAILURE() << "at rest, a text overlaps another: " << overlap;
    }
    if (window.alert) {
        ExpectBackdropDimsTheGame(rest, window.roundedCorners);
    }
    if (window.use) {
        window.use(*this);
        if (HasFatalFailure()) {
            return;
        }
    }

    TestSupport::ExpectEveryButtonReached(pictures(), window.buttons, window.name);
}

// The alert bounces in: half-way the display shows it as presented, not yet where it ends.
void AlertBounceHalfway(DesktopPictureTest&) {
    DesktopFrame();
    KXAlertView* alert = KXAlertView::getPopedView();
    ASSERT_NE(alert, nullptr);
    const Platform::UIView::Animation* bounce = alert->animationForKey("transform.scale");
    ASSERT_NE(bounce, nullptr) << "the alert does not bounce in";
    const double half = bounce->delay + bounce->duration / 2.0 -
                        (Platform::MainQueue::GetInstance().Now() - bounce->beginTime);
    DesktopFrame(half);
    const std::vector<DesktopPicture> pictures = TestSupport::ApplicationPictures();
    const TestSupport::DisplayRead shown =
        TestSupport::ExpectDisplayShowsPresented(pictures, "half-way through the bounce");
    EXPECT_NE(TestSupport::CompareWithDisplay(TestSupport::ComposeOverGame(pictures, shown.frame, false),
                                              shown.picture, {}, pictures, false),
              "")
        << "half-way the display already shows the alert where it ends";
}

// The long text dragged by 60 points (through the pointer, on the display) stays there, and nothing of it
// shows outside its scroll view.
void DragTheText(DesktopPictureTest&) {
    CustomizeView* band = DesktopPictureTest::Band(AnnouncementManager::kContentTag);
    ASSERT_NE(band, nullptr);
    std::vector<DesktopPicture> pictures = TestSupport::ApplicationPictures();
    ASSERT_FALSE(pictures.empty());
    const DesktopPicture& picture = pictures[0];
    const Platform::CGPoint middle{band->bounds().size.width / 2.0, band->bounds().size.height / 2.0};
    const Platform::CGPoint inPicture = TestSupport::PointInPicture(picture, *band, middle, true);
    const Platform::CGPoint origin = TestSupport::PictureOrigin(picture, true);
    const Platform::CGPoint at{std::floor(origin.x + inPicture.x), std::floor(origin.y + inPicture.y)};
    Platform::UIScrollView* scroll = band->ScrollViewAt(middle, nullptr);
    ASSERT_NE(scroll, nullptr) << "no scroll view under the long text";
    TestSupport::PointerPress(at.x, at.y);
    TestSupport::PointerMove(at.x, at.y - 30);
    TestSupport::PointerMove(at.x, at.y - 60);
    TestSupport::PointerRelease(at.x, at.y - 60);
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
    // Until its indicators have faded and nothing moves.
    std::string why;
    EXPECT_TRUE(TestSupport::FramesUntilAtRest(
        [] { return TestSupport::ApplicationPictures(); },
        [now] { return now->IndicatorAlpha() <= 0.0 && !now->isDecelerating(); }, {}, &why))
        << why;
    EXPECT_EQ(now->IndicatorAlpha(), 0.0) << "the indicators never fade";
    const TestSupport::DisplayRead shown =
        TestSupport::ExpectAtRest(TestSupport::ApplicationPictures(), "after the drag");
    EXPECT_EQ(TestSupport::ContentOutsideScrollView(TestSupport::ApplicationPictures(), *now, shown.picture),
              "")
        << "the text dragged 60 points";
    // Cut to its scroll view, the dragged text lies over no other.
    for (const std::string& overlap : TestSupport::OverlappingTexts(TestSupport::ApplicationPictures())) {
        ADD_FAILURE() << "after the drag, a text overlaps another: " << overlap;
    }
}

// The page is read down: its bars slide away over 0.3 s, the page between them on the display.
void ReadDownHalfway(DesktopPictureTest& test) {
    ASSERT_TRUE(test.PageShows()) << "the page never shows";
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
    const std::vector<DesktopPicture> shown = DesktopPictureTest::PageAndApplication(test);
    // The page grows as they go: its own process paints it anew at each size, so half-way it may show
    // anything where it lies.
    TestSupport::ExpectBetween(*picture, *title, titleFrom, titleTo, "the title bar sliding away", shown);
    EXPECT_EQ(TestSupport::Between(toolsFrom, toolsTo, TestSupport::RectInPicture(*picture, *tools, true)),
              "")
        << "the tool bar sliding away half-way";
}

// A tip on the page moves to its place for the turned screen over 0.3 s.
void TipHalfway(DesktopPictureTest& test) {
    ASSERT_TRUE(test.PageShows()) << "the page never shows";
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    page->showTips("链接已复制");
    // Until the tip has come.
    ASSERT_TRUE(test.FramesUntil([&test] {
        for (const DesktopPicture& picture : DesktopPictureTest::PageAndApplication(test)) {
            if (!TestSupport::MotionsUnderWay(picture).empty()) {
                return false;
            }
        }
        return true;
    })) << "the tip never comes to rest";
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
    TestSupport::ExpectBetween(*picture, *tip, from, to, "the tip moving to its place",
                               DesktopPictureTest::PageAndApplication(test));
}

// The share sheet slides up over 0.2 s and the tool bar moves with it.
void ShareSheetHalfway(DesktopPictureTest& test) {
    ASSERT_TRUE(test.PageShows()) << "the page never shows";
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
    const std::vector<DesktopPicture> shown = DesktopPictureTest::PageAndApplication(test);
    TestSupport::ExpectBetween(*picture, *tools, from, to, "the tool bar moving with the sheet", shown);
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
        EXPECT_EQ(TestSupport::Between(inPicture(slide->fromFrame), inPicture(slide->toFrame),
                                       TestSupport::RectInPicture(window, *sheet, true)),
                  "")
            << "the share sheet sliding up half-way";
    }
}

// The page's window from the game window's bottom edge to its place.
Platform::UIScreenWindow* PageLayer() {
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    return page ? const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow()) : nullptr;
}

// The page is presented over the game: it slides up, on the display half-way.
void PresentationHalfway(DesktopPictureTest& test) {
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    TestSupport::ExpectSlideOnDisplay(
        &PageLayer, screen, [&test] { return DesktopPictureTest::PageAndApplication(test); }, 0.6,
        "the web page presented");
}

// The page dismissed: it slides down, its page between its bars on the display half-way, and its window
// goes at the end.
void Dismissal(DesktopPictureTest& test) {
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    ASSERT_TRUE(page);
    Platform::UIScreenWindow* screen = const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow());
    ASSERT_NE(screen, nullptr);
    const Platform::CGRect rest = screen->GetScreenFrame();
    // The pictures of the page as it goes: the controller is no longer the one presented.
    const auto pictures = [page] {
        std::vector<DesktopPicture> shown{TestSupport::OwnWindowPicture(
            "the web page's window", const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow()),
            page->GetViewController()->view())};
        for (DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            shown.push_back(std::move(picture));
        }
        return shown;
    };
    page->dismiss();
    TestSupport::ExpectSlideOnDisplay(
        [page] { return const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow()); },
        rest.Offset(0.0, rest.size.height), pictures, 0.6, "the web page dismissed", {kEventPage});
    EXPECT_TRUE(test.FramesUntil([page] {
        const Platform::UIScreenWindow* layer = page->GetScreenWindow();
        return layer == nullptr || !Platform::UIScreenWindow::IsShownWindow(layer);
    })) << "the page's window stays after its slide";
}

// A store link on the page, clicked: the store sheet slides up over it, on the display half-way.
void OpenStoreSheet(DesktopPictureTest& test) {
    const std::string products = test.Dir().Write(
        "store.json",
        R"({"products":[{"id":"123456789","title":"Storm Blade","price":6,"priceLocale":"zh_CN@currency=CNY"}]})");
    ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
    test.ServePage("/page.html", kEventPage,
                   std::string("<a id='store' href='") + kStoreLink + "' style='font-size:30px'>store</a>");
    test.OpenPage();
    ASSERT_TRUE(test.PageShows()) << "the page never shows";
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    ASSERT_TRUE(page);
    page->GetWebView()->EvaluateScript("document.getElementById('store').click()", nullptr);
    ASSERT_TRUE(test.FramesUntil([page] { return page->GetPresentedWindow() != nullptr; }))
        << "the store sheet never comes";
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    TestSupport::ExpectSlideOnDisplay([page] { return page->GetPresentedWindow(); }, screen,
                                      [&test] { return DesktopPictureTest::PageAndApplication(test); }, 0.6,
                                      "the store sheet presented");
}

bool StoreSheetLoaded(DesktopPictureTest&) {
    std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
    GameWebPresentViewController* sheet = page ? page->GetStoreSheet() : nullptr;
    return sheet != nullptr && sheet->IsPresented() && !sheet->IsLoading() &&
           sheet->GetLoadedTitle() == "Storm Blade";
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

// The scrolling notice's band as the style's layout property list gives it (its "BannerView" entry): its
// colour and alpha, its height and the width of its icon at its left.
struct BandLayout {
    TestSupport::ScreenPicture::Colour colour;
    double alpha = 1.0;
    double height = 0.0;
    double iconWidth = 0.0;
};

testing::AssertionResult ReadBandLayout(int showStyle, BandLayout* band) {
    const std::string path =
        AnnouncementManager::getPrefixPathByStyle(AnnouncementManager::getStyleByInt(showStyle)) + "/" +
        AnnouncementManager::kLayoutFileName;
    const std::optional<Platform::PlistValue> layout = Platform::PropertyList::ReadFile(path);
    const Platform::PlistValue* banner = layout ? layout->Find("BannerView") : nullptr;
    const Platform::PlistValue* view = banner != nullptr ? banner->Find("view") : nullptr;
    const Platform::PlistValue* icon = banner != nullptr ? banner->Find("icon") : nullptr;
    if (view == nullptr || icon == nullptr) {
        return testing::AssertionFailure() << path << " has no banner's view and icon";
    }
    const auto number = [](const Platform::PlistValue* dict, const char* key) {
        const Platform::PlistValue* value = dict->Find(key);
        return value != nullptr && value->IsNumber() ? value->GetReal() : -1.0;
    };
    const Platform::PlistValue* colour = view->Find("backgroudColor");
    if (colour == nullptr || !colour->IsString() || colour->GetString().size() != 7 ||
        colour->GetString()[0] != '#') {
        return testing::AssertionFailure() << path << ": the banner's colour is not #RRGGBB";
    }
    const std::string hex = colour->GetString();
    const auto channel = [&hex](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16); };
    band->colour = {channel(0), channel(1), channel(2)};
    band->alpha = number(view, "backgroudColorAlpha");
    band->height = number(view, "viewHeight");
    band->iconWidth = number(icon, "viewWidth");
    if (band->alpha < 0.0 || band->height <= 0.0 || band->iconWidth < 0.0) {
        return testing::AssertionFailure() << path << ": the banner's alpha, height or icon width is missing";
    }
    return testing::AssertionSuccess();
}

bool NearColour(const TestSupport::ScreenPicture::Colour& seen, const double expected[3], double slack) {
    return std::abs(seen.r - expected[0]) <= slack && std::abs(seen.g - expected[1]) <= slack &&
           std::abs(seen.b - expected[2]) <= slack;
}

std::string ColourText(const double c[3]) {
    std::ostringstream text;
    text << "(" << std::lround(c[0]) << ", " << std::lround(c[1]) << ", " << std::lround(c[2]) << ")";
    return text.str();
}

// The scrolling notice's band on the display: from the window's left edge to its right one, along its top,
// `layout.height` points high, its colour blended over what lies under it (`under`: the game kept, or the
// alert's backdrop that the band lies over taking `dim` of the game at a pixel), the text aside; and just
// under it what lies under it. The band's text moves: pixels near where it is painted are left out.
void ExpectBandOnDisplay(const TestSupport::DisplayRead& shown, const BandLayout& layout,
                         const std::function<double(int x, int y)>& dim, const std::string& what,
                         int beyond = 0) {
    ASSERT_GT(shown.picture.width, 0) << "the display was not read";
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    const double scale = shown.picture.width / screen.size.width;
    ZIZodaScrollTextView* band = AnnouncementManager::sharedInstance().GetScrollTextView().get();
    ASSERT_NE(band, nullptr) << "no band";
    ASSERT_TRUE(band->textLbl);
    const Platform::CGRect text = band->textLbl->PresentedFrameOnScreen();
    const int textLeft = static_cast<int>((text.GetMinX() - 40.0) * scale);
    const int textRight = static_cast<int>((text.GetMaxX() + 40.0) * scale);
    const int bandBottom = static_cast<int>(layout.height * scale);
    int checked = 0;
    int rightmost = 0;
    for (const int y : {2, bandBottom / 2, bandBottom - 3}) {
        for (int x = static_cast<int>((layout.iconWidth + 3.0) * scale); x < shown.picture.width - 1;
             x += 7) {
            if (x >= textLeft && x <= textRight) {
                continue;
            }
            const TestSupport::ScreenPicture::Colour game =
                TestSupport::GameWindow::GameColour(x, y, shown.frame);
            const double keep = 1.0 - dim(x, y);
            const double c[3] = {static_cast<double>(layout.colour.r), static_cast<double>(layout.colour.g),
                                 static_cast<double>(layout.colour.b)};
            const double g[3] = {static_cast<double>(game.r), static_cast<double>(game.g),
                                 static_cast<double>(game.b)};
            double over[3];
            double under[3];
            for (int i = 0; i < 3; ++i) {
                over[i] = layout.alpha * c[i] + (1.0 - layout.alpha) * g[i] * keep;
                under[i] = (layout.alpha * c[i] + (1.0 - layout.alpha) * g[i]) * keep;
            }
            const TestSupport::ScreenPicture::Colour seen = shown.picture.At(x, y);
            EXPECT_TRUE(NearColour(seen, over, 6.0))
                << what << ": at (" << x << ", " << y << ") the display shows (" << seen.r << ", " << seen.g
                << ", " << seen.b << "), the band's colour over what lies under it is " << ColourText(over)
                << (keep < 1.0 ? ", under the backdrop it would be " + ColourText(under) : std::string());
            ++checked;
            rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_GT(checked, 30) << what << ": too little of the band looked at";
    EXPECT_TRUE(rightmost >= shown.picture.width - 8 || textRight >= shown.picture.width - 8)
        << what << ": the band's right end not looked at";
    EXPECT_GT(rightmost, beyond) << what << ": the band not looked at beyond " << beyond;
    // Under the band, what lies under it.
    for (int x = 3; x < shown.picture.width - 1; x += 23) {
        const int y = bandBottom + 3;
        const TestSupport::ScreenPicture::Colour game =
            TestSupport::GameWindow::GameColour(x, y, shown.frame);
        const double keep = 1.0 - dim(x, y);
        const double expected[3] = {game.r * keep, game.g * keep, game.b * keep};
        const TestSupport::ScreenPicture::Colour seen = shown.picture.At(x, y);
        EXPECT_TRUE(NearColour(seen, expected, 6.0))
            << what << ": just under the band at (" << x << ", " << y << ") the display shows (" << seen.r
            << ", " << seen.g << ", " << seen.b << "), not " << ColourText(expected);
    }
}

// An alert's backdrop as it is made: black from alpha 0.1 at the window's middle to 0.7 at its corners.
double BackdropAlpha(int x, int y) {
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    const double cx = screen.size.width / 2.0;
    const double cy = screen.size.height / 2.0;
    const double t = std::min(1.0, std::hypot(x + 0.5 - cx, y + 0.5 - cy) / std::hypot(cx, cy));
    return 0.1 + (0.7 - 0.1) * t;
}

// The band's window above the status bar: its band is on the screen.
bool BandUp() {
    ZIZodaScrollTextView* band = AnnouncementManager::sharedInstance().GetScrollTextView().get();
    return band != nullptr && band->window() != nullptr &&
           Platform::UIWindowScreen::GetInstance().GetScreenWindow(*band->window()) != nullptr;
}

// The scrolling notice's band is up; then a notice alert comes, on its backdrop over the game.
void OpenBandThenAlert(DesktopPictureTest& test) {
    test.Notice(0, 1, "欢迎来到开发世界");
    NativeShowNotice(1, kScene, 0.0f);
    ASSERT_TRUE(test.FramesUntil(&BandUp)) << "the band never comes up";
    test.Notice(1, 0, "今天维护两小时。", 0, "", "n2");
    DesktopPictureTest::ShowAlertNotice();
    ASSERT_TRUE(test.FramesUntil([] { return KXAlertView::getPopedView() != nullptr; })) << "no notice alert";
}

// The band lies above the status bar, the alerts in the application's window: over the backdrop, the band
// shows its own colour over the dimmed game.
void BandLiesOverTheBackdrop(DesktopPictureTest&) {
    BandLayout layout;
    ASSERT_TRUE(ReadBandLayout(0, &layout));
    const TestSupport::DisplayRead shown =
        TestSupport::ExpectAtRest(TestSupport::ApplicationPictures(), "the band over the alert");
    ExpectBandOnDisplay(shown, layout, &BackdropAlpha, "the band over the alert's backdrop");
}

// The game's window made 900 x 700 as a player resizes it.
constexpr int kResizedWidth = 900;
constexpr int kResizedHeight = 700;

void OpenBandAndResize(DesktopPictureTest& test) {
    test.Notice(0, 1, "欢迎来到开发世界");
    NativeShowNotice(1, kScene, 0.0f);
    ASSERT_TRUE(test.FramesUntil(&BandUp)) << "the band never comes up";
    ASSERT_TRUE(test.m_desktop.Resize(kResizedWidth, kResizedHeight));
    DesktopFrame();
}

// After the resize the band spans the window along its top, the game under it.
void BandSpansTheResizedWindow(DesktopPictureTest&) {
    BandLayout layout;
    ASSERT_TRUE(ReadBandLayout(0, &layout));
    const TestSupport::DisplayRead shown =
        TestSupport::ExpectAtRest(TestSupport::ApplicationPictures(), "the band after the resize");
    EXPECT_EQ(shown.picture.width, kResizedWidth);
    EXPECT_EQ(shown.picture.height, kResizedHeight);
    // Beyond the window's old width, too.
    ExpectBandOnDisplay(
        shown, layout, [](int, int) { return 0.0; }, "the band after the resize",
        static_cast<int>(kLandscapeWidth * shown.picture.width / kResizedWidth) + 20);
}

// The web page's bars: the built-in layout's 44 points, the shipped bar picture's grey.
constexpr double kWebBarPoints = 44.0;
constexpr int kWebBarGrey = 247;

void OpenPageAndResize(DesktopPictureTest& test) {
    test.OpenPage();
    ASSERT_TRUE(test.PageShows()) << "the page never shows";
    ASSERT_TRUE(test.FramesUntil([] {
        std::shared_ptr<ZKGameWebViewController> page = DesktopPictureTest::Page();
        return page && page->IsPresented();
    })) << "the page is never presented";
    ASSERT_TRUE(test.m_desktop.Resize(kResizedWidth, kResizedHeight));
    DesktopFrame();
}

// After the resize the title bar lies along the window's top, the tool bar along its new bottom, each the
// window's width, and the page between them across the whole window.
void PageFillsTheResizedWindow(DesktopPictureTest& test) {
    const TestSupport::DisplayRead shown = TestSupport::ExpectAtRest(
        DesktopPictureTest::PageAndApplication(test), "the page after the resize", {kEventPage});
    ASSERT_EQ(shown.picture.width, kResizedWidth);
    ASSERT_EQ(shown.picture.height, kResizedHeight);
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    const double scale = shown.picture.width / screen.size.width;
    const int bar = static_cast<int>(kWebBarPoints * scale);
    const int h = shown.picture.height;
    const int w = shown.picture.width;
    const double grey[3] = {kWebBarGrey, kWebBarGrey, kWebBarGrey};
    const double page[3] = {static_cast<double>(kEventPage.colour.r),
                            static_cast<double>(kEventPage.colour.g),
                            static_cast<double>(kEventPage.colour.b)};
    struct Strip {
        const char* what;
        int y;
        const double* colour;
    };
    // The bars' rows above and below their controls; the page's rows clear of its word.
    const Strip strips[] = {{"the title bar", 4, grey},
                            {"the tool bar", h - bar + 4, grey},
                            {"the tool bar", h - 4, grey},
                            {"the page", h / 2 + 40, page},
                            {"the page", h - bar - 6, page}};
    for (const Strip& strip : strips) {
        int wrong = 0;
        std::string first;
        for (int x = 60; x < w - 1; x += 11) {
            const TestSupport::ScreenPicture::Colour seen = shown.picture.At(x, strip.y);
            if (!NearColour(seen, strip.colour, 6.0)) {
                if (wrong++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(strip.y) + ") shows (" +
                            std::to_string(seen.r) + ", " + std::to_string(seen.g) + ", " +
                            std::to_string(seen.b) + ")";
                }
            }
        }
        EXPECT_EQ(wrong, 0) << strip.what << " across the resized window, " << ColourText(strip.colour)
                            << " expected: " << first;
    }
}

// The game's plain text alert, through its one class operation.
void OpenGameAlert(DesktopPictureTest&) {
    GameAlertView::qlnoticeWithMsg("今天维护两小时，请稍后再来。", "提示", "确定", "取消");
    ASSERT_NE(dynamic_cast<GameAlertView*>(KXAlertView::getPopedView()), nullptr) << "no game alert";
}

// Messenger A's head-image page in the UI kit's window, as the authorisation object opens it.
void OpenHeadImagePage(DesktopPictureTest& test) {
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
    TestSupport::ExpectDisplayShowsPresented(TestSupport::ApplicationPictures(),
                                             "half-way through the toast's fade in");
}

// Messenger A's login, as the game asks for it while the scrolling notice is up: the kit's window slides in
// and the notice's window aside.
void OpenMessengerALogin(DesktopPictureTest& test) {
    test.Notice(0, 1, "欢迎来到开发世界");
    NativeShowNotice(1, kScene, 0.0f);
    test.m_windowsUp.clear();
    ASSERT_TRUE(test.FramesUntil([] {
        for (const std::shared_ptr<Platform::UIWindow>& window :
             Platform::UIApplication::GetInstance().GetWindows()) {
            if (Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window) != nullptr) {
                return true;
            }
        }
        return false;
    })) << "the scrolling notice never comes up";
    for (const std::shared_ptr<Platform::UIWindow>& window :
         Platform::UIApplication::GetInstance().GetWindows()) {
        if (Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window) != nullptr) {
            test.m_windowsUp.emplace_back(window, window->frame());
        }
    }
    QMSdkSettings::GetInstance().authorizeBase = test.m_server.GetBaseUrl();
    const std::size_t before = Platform::UIApplication::GetInstance().GetWindows().size();
    NativeLoginPelta();
    DesktopFrame(0.0);
    ASSERT_GT(Platform::UIApplication::GetInstance().GetWindows().size(), before) << "no login window";
}

// Half-way the kit's window and the windows it moves aside are on the display between their places.
void LoginSlide(DesktopPictureTest& test) {
    const std::shared_ptr<Platform::UIWindow> kit =
        Platform::UIApplication::GetInstance().GetWindows().back();
    ASSERT_FALSE(test.m_windowsUp.empty());
    const Platform::CGRect from = kit->presentationFrame();
    const Platform::CGRect to = kit->frame();
    ASSERT_GT(std::abs(to.origin.x - from.origin.x), 1.0) << "the login window does not slide";
    ASSERT_TRUE(test.FramesUntil([&] {
        const double share =
            (kit->presentationFrame().origin.x - from.origin.x) / (to.origin.x - from.origin.x);
        return share > 1.0 / 3.0;
    })) << "the login window never comes";
    EXPECT_EQ(TestSupport::Between(from, to, kit->presentationFrame()), "") << "the login window half-way";
    for (const auto& [window, stood] : test.m_windowsUp) {
        EXPECT_EQ(TestSupport::Between(stood, window->frame(), window->presentationFrame()), "")
            << "a window moved aside, half-way";
        EXPECT_NE(Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window), nullptr)
            << "a window moved aside is off the display half-way";
    }
    TestSupport::ExpectDisplayShowsPresented(TestSupport::ApplicationPictures(),
                                             "half-way through the login window's slide");
}

// The notice alerts: every style the bundle ships (the store's showStyle 1 to 3, any other Custom) with a
// short text, a long text, a picture and a page. The picture and page bodies show their pages only where
// the notice's body is a page of its own on the screen.
struct AlertKind {
    const char* name;
    int showStyle;
};
const AlertKind kAlertStyles[] = {{"White", 1}, {"Blue", 2}, {"Black", 3}, {"Custom", 0}};

Window Row(std::string name, std::function<void(DesktopPictureTest&)> open,
           std::function<bool(DesktopPictureTest&)> ready,
           std::function<std::vector<DesktopPicture>(DesktopPictureTest&)> pictures, std::string page,
           std::size_t buttons, std::function<void(DesktopPictureTest&)> halfway = nullptr,
           std::function<void(DesktopPictureTest&)> use = nullptr) {
    Window row;
    row.name = std::move(name);
    row.open = std::move(open);
    row.ready = std::move(ready);
    row.pictures = std::move(pictures);
    row.page = std::move(page);
    row.buttons = buttons;
    row.halfway = std::move(halfway);
    row.use = std::move(use);
    return row;
}

// The corners of an alert: the notice alerts' are rounded, the game's and the pause advertisement's square.
enum class Corners { kSquare, kRounded };

Window AlertRow(std::string name, std::function<void(DesktopPictureTest&)> open, Corners corners) {
    Window row = Row(std::move(name), std::move(open), nullptr, &DesktopPictureTest::Application, "", 2);
    row.alert = true;
    row.roundedCorners = corners == Corners::kRounded;
    return row;
}

std::vector<Window> Windows() {
    std::vector<Window> windows;
    for (const AlertKind& style : kAlertStyles) {
        const int showStyle = style.showStyle;
        const auto name = [&style](const char* body) {
            return std::string("NoticeAlert") + style.name + body;
        };
        Window text = AlertRow(
            name("ShortText"),
            [showStyle](DesktopPictureTest& test) {
                test.Notice(showStyle, 0, "今天维护两小时。");
                DesktopPictureTest::ShowAlertNotice();
            },
            Corners::kRounded);
        text.halfway = &AlertBounceHalfway;
        windows.push_back(text);
        Window longText = AlertRow(
            name("LongText"),
            [showStyle](DesktopPictureTest& test) {
                test.Notice(showStyle, 0, Words(200));
                DesktopPictureTest::ShowAlertNotice();
            },
            Corners::kRounded);
        longText.use = &DragTheText;
        windows.push_back(longText);
        Window picture = AlertRow(
            name("Picture"),
            [showStyle](DesktopPictureTest& test) {
                test.PictureOfNotice();
                test.Notice(showStyle, 0, "picture", 1);
                DesktopPictureTest::ShowAlertNotice();
            },
            Corners::kRounded);
        picture.ready = &DesktopPictureTest::BodyLoaded;
        picture.pages = {kPicturePage};
        windows.push_back(picture);
        Window page = AlertRow(
            name("Page"),
            [showStyle](DesktopPictureTest& test) {
                test.Notice(showStyle, 0, "page", 2, test.Url("/body.html"));
                DesktopPictureTest::ShowAlertNotice();
            },
            Corners::kRounded);
        page.ready = &DesktopPictureTest::BodyLoaded;
        page.page = "/body.html";
        page.pages = {kBodyPage};
        windows.push_back(page);
    }
    // The loading overlay over a page body that does not come.
    Window loading = AlertRow(
        "LoadingOverlay",
        [](DesktopPictureTest& test) {
            TestSupport::LoopbackHttpServer::Rule stall;
            stall.stallAfter = 0;
            test.m_server.SetRule("/slow.html", stall);
            test.Notice(1, 0, "page", 2, test.ServePage("/slow.html", kBodyPage));
            DesktopPictureTest::ShowAlertNotice();
        },
        Corners::kRounded);
    loading.ready = [](DesktopPictureTest&) {
        CustomizeView* band = DesktopPictureTest::Band(AnnouncementManager::kContentTag);
        return band != nullptr && band->loadingView != nullptr && !band->loadingView->isHidden() &&
               band->loadingView->wLbl->text() == "加载中...";
    };
    loading.page = "/slow.html";
    windows.push_back(loading);
    Window gameAlert = AlertRow("GameAlert", &OpenGameAlert, Corners::kSquare);
    gameAlert.halfway = &AlertBounceHalfway;
    windows.push_back(gameAlert);
    Window ad = AlertRow("AdvertisementAlert", &OpenPauseAd, Corners::kSquare);
    ad.buttons = 1;
    windows.push_back(ad);
    windows.push_back(Row(
        "ScrollingBanner",
        [](DesktopPictureTest& test) {
            test.Notice(0, 1, "欢迎来到开发世界");
            NativeShowNotice(1, kScene, 0.0f);
        },
        nullptr, &DesktopPictureTest::Application, "", 0));
    // Up before an alert, the band lies over its backdrop: its window lies above the status bar.
    windows.push_back(Row("ScrollingBannerOverAlert", &OpenBandThenAlert, nullptr,
                          &DesktopPictureTest::Application, "", 2, nullptr, &BandLiesOverTheBackdrop));
    windows.push_back(Row("ScrollingBannerResized", &OpenBandAndResize, nullptr,
                          &DesktopPictureTest::Application, "", 0, nullptr, &BandSpansTheResizedWindow));
    // The in-game web page: presented, read down, with a tip, with its share sheet, its store sheet,
    // dismissed.
    const auto page = [](DesktopPictureTest& test) { test.OpenPage(); };
    const auto webRow = [&page](const char* name, std::size_t buttons,
                                std::function<void(DesktopPictureTest&)> halfway,
                                std::function<void(DesktopPictureTest&)> use) {
        Window row = Row(name, page, &DesktopPictureTest::PageLoaded, &DesktopPictureTest::PageAndApplication,
                         "/page.html", buttons, std::move(halfway), std::move(use));
        row.pages = {kEventPage};
        return row;
    };
    windows.push_back(webRow("WebPage", 2, &PresentationHalfway, nullptr));
    windows.push_back(webRow("WebPageReadDown", 0, &ReadDownHalfway, nullptr));
    windows.push_back(webRow("WebPageTip", 2, &TipHalfway, nullptr));
    Window share = webRow("WebPageShareSheet", 3, &ShareSheetHalfway, nullptr);
    // The sheet's backdrop lies over the whole page: a page under a view shows none of itself.
    share.pages = {};
    share.open = [](DesktopPictureTest& test) {
        PermissionDBHeper::shareInstance()->updateWith({{"ZKSendToPelta", 1}, {"ZKSendToMoorvin", 1}});
        test.OpenPage();
    };
    windows.push_back(share);
    windows.push_back(webRow("WebPageDismissal", 0, nullptr, &Dismissal));
    Window resized = webRow("WebPageResized", 2, nullptr, &PageFillsTheResizedWindow);
    resized.open = &OpenPageAndResize;
    windows.push_back(resized);
    // The sheet covers the page whole.
    windows.push_back(Row("StoreSheet", &OpenStoreSheet, &StoreSheetLoaded,
                          &DesktopPictureTest::PageAndApplication, "/page.html", 1));
    Window login = Row("MessengerALogin", &OpenMessengerALogin, nullptr, &DesktopPictureTest::Application,
                       "/oauth2.0/m_authorize", 1, &LoginSlide);
    login.pages = {kAuthorizePage};
    windows.push_back(login);
    Window head =
        Row("MessengerAHeadImage", &OpenHeadImagePage, nullptr, &DesktopPictureTest::Application, "", 2);
    head.portrait = true;
    windows.push_back(head);
    // The toast shows for a second after its fade in: looked at in between.
    Window toast =
        Row("MessengerAToast", &OpenToast, nullptr, &DesktopPictureTest::Application, "", 0, &ToastHalfway);
    toast.steady = 15;
    toast.portrait = true;
    windows.push_back(toast);
    return windows;
}

INSTANTIATE_TEST_SUITE_P(Windows, DesktopPictureTest, testing::ValuesIn(Windows()),
                         [](const testing::TestParamInfo<Window>& info) { return info.param.name; });

} // namespace
} // namespace DesktopPictureTests
