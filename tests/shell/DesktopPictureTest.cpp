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
#include "platform/web/UIWebView.h"
#include "Game/manager/NativeBridge.h"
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

#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

namespace DesktopPictureTests {
namespace {

using TestSupport::DesktopFrame;
using TestSupport::DesktopPicture;

const std::string kProgramFolder = KELVARIN_PROGRAM_DIR;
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
    // Checks the picture half-way through its motion (called right after `open`), if it moves.
    std::function<void(DesktopPictureTest&)> halfway;
    // Runs after the rest checks, before the clicks: what a player does with it besides clicking.
    std::function<void(DesktopPictureTest&)> use;
};

std::ostream& operator<<(std::ostream& out, const Window& window) {
    return out << window.name;
}

class DesktopPictureTest : public ShellTests::ShellTest, public testing::WithParamInterface<Window> {
public:
    void SetUp() override {
        ShellTest::SetUp();
        std::error_code error;
        std::filesystem::copy(kProgramFolder + "/" + DevWorld::kPlatformBundleName,
                              m_package + "/" + DevWorld::kPlatformBundleName,
                              std::filesystem::copy_options::recursive, error);
        ASSERT_FALSE(error) << "the build ships no platform bundle beside the program: " << error.message();
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("NeedNotice", "YES");
        info.SetValue("PeltaAppID", "APP");
        Platform::WallClock::SetTestTime(1000);
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        // The desktop's screen: the game's window, in landscape.
        Platform::UIWindow::SetScreenSize(568, 320);
        ZKGameWebViewController::SetScreen(568, 320, false);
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
        m_server.ReleaseStalls();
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
        ASSERT_TRUE(MessageDBHelper::shareInstance()->insert({{"messageId", "n1"},
                                                              {"openId", ""},
                                                              {"appid", "xAPPx"},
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
            nlohmann::json::array({{{"picUrl", url}, {"hashValue", OpenApiCommon::md5HexDigest(bytes)}, {"screenDir", 2}}}),
            "n1");
        const auto checked = [] {
            const nlohmann::json rows = PicDBHelper::shareInstance()->query("", {{"messageId", "n1"}}, nullptr);
            return rows.size() == 1 && rows[0].value("picStatus", nlohmann::json()) == "success";
        };
        ASSERT_TRUE(Platform::UIWebView::RunUntil(checked));
        // The downloaded picture's hash is checked a second later.
        for (int i = 0; i < 70; ++i) {
            DesktopFrame();
        }
    }
    static void ShowAlertNotice() {
        ZKPlatform::GetInstance()->ZKShowNotice(eMSG_NOTICETYPE_ALERT, reinterpret_cast<const unsigned char*>(kScene));
    }
    static KXAlertView* Alert() { return KXAlertView::getPopedView(); }
    static CustomizeView* Band(long tag) {
        KXAlertView* alert = Alert();
        return alert != nullptr ? dynamic_cast<CustomizeView*>(alert->viewWithTag(tag)) : nullptr;
    }
    static std::vector<DesktopPicture> Application(DesktopPictureTest&) { return TestSupport::ApplicationPictures(); }
    // The in-game web page's own window, and the application's windows over it.
    static std::vector<DesktopPicture> PageAndApplication(DesktopPictureTest&) {
        std::vector<DesktopPicture> pictures;
        if (std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
            page && page->GetViewController() != nullptr) {
            pictures.push_back(TestSupport::OwnWindowPicture(
                "the web page's window", const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow()),
                page->GetViewController()->view()));
        }
        for (DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }
    // Opens the web page through the facade and waits for its page.
    void OpenPage() {
        ZKPlatform::GetInstance()->ZKOpenUrl(
            reinterpret_cast<const unsigned char*>(Serve("/page.html", "Event").c_str()));
        DesktopFrame();
    }
    static bool PageLoaded(DesktopPictureTest&) {
        std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
        return page && !page->IsLoading() && page->GetTitleLabel() == "Event";
    }

    // Frames until the row's event, on the loop's own clock; real time passes only for the loopback.
    void WaitFor(const Window& window) {
        if (!window.ready) {
            return;
        }
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!window.ready(*this) && std::chrono::steady_clock::now() < limit) {
            DesktopFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(window.ready(*this)) << window.name << " never got to what it waits for";
    }

    TestSupport::LoopbackHttpServer m_server;
};

// The picture at rest is its views painted at their frames; nothing moves and no layout waits.
void ExpectAtRest(const std::vector<DesktopPicture>& pictures, const std::string& when) {
    for (const DesktopPicture& picture : pictures) {
        SCOPED_TRACE(picture.name + " " + when);
        const std::vector<std::string> motions = TestSupport::MotionsUnderWay(picture);
        EXPECT_TRUE(motions.empty()) << motions.size() << " views still move, first " << motions[0];
        const std::vector<std::string> pending = TestSupport::PendingLayouts(picture);
        EXPECT_TRUE(pending.empty()) << pending.size() << " views wait for a layout pass, first " << pending[0];
        const std::string difference = TestSupport::CompareWithPicture(picture, TestSupport::PaintModel(picture));
        EXPECT_EQ(difference, "");
    }
}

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
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        DesktopFrame();
    }
    std::vector<DesktopPicture> pictures = window.pictures(*this);
    ASSERT_FALSE(pictures.empty()) << window.name << " shows no desktop window";
    ExpectAtRest(pictures, "after " + std::to_string(kSettleFrames) + " frames");

    // From then on the same views, frame after frame.
    std::vector<std::set<const Platform::UIView*>> views;
    for (const DesktopPicture& picture : pictures) {
        views.push_back(TestSupport::ViewsOf(picture));
    }
    for (int frame = 1; frame <= kSteadyFrames; ++frame) {
        DesktopFrame();
        bool same = true;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            const std::set<const Platform::UIView*> now = TestSupport::ViewsOf(pictures[i]);
            std::vector<const Platform::UIView*> added;
            std::set_difference(now.begin(), now.end(), views[i].begin(), views[i].end(), std::back_inserter(added));
            const std::size_t gone = views[i].size() + added.size() - now.size();
            if (!added.empty() || gone != 0) {
                ADD_FAILURE() << pictures[i].name << " at frame " << frame << " after rest: " << added.size()
                              << " views new (first " << (added.empty() ? "none" : TestSupport::Describe(*added[0]))
                              << "), " << gone << " gone";
                same = false;
            }
            const std::vector<std::string> pending = TestSupport::PendingLayouts(pictures[i]);
            if (!pending.empty()) {
                ADD_FAILURE() << pictures[i].name << " at frame " << frame << " after rest: " << pending.size()
                              << " views wait for a layout pass, first " << pending[0];
                same = false;
            }
        }
        if (!same) {
            break;
        }
    }
    if (!window.page.empty()) {
        EXPECT_EQ(m_server.CountRequests(window.page), 1) << window.page << " over " << kSettleFrames + kSteadyFrames << " frames";
    }
    if (window.use) {
        window.use(*this);
    }

    pictures = window.pictures(*this);
    std::size_t buttons = 0;
    for (const DesktopPicture& picture : pictures) {
        buttons += TestSupport::PressableButtons(picture).size();
        for (const std::string& failure : TestSupport::ClickEachButtonAsPainted(picture)) {
            ADD_FAILURE() << failure;
        }
    }
    EXPECT_GE(buttons, window.buttons) << "buttons a player can press on " << window.name;
}

// The alert bounces in: half-way its picture is neither where it starts nor where it ends.
void AlertBounceHalfway(DesktopPictureTest&) {
    DesktopFrame();
    KXAlertView* alert = KXAlertView::getPopedView();
    ASSERT_NE(alert, nullptr);
    const Platform::UIView::Animation* bounce = alert->animationForKey("transform.scale");
    ASSERT_NE(bounce, nullptr) << "the alert does not bounce in";
    const double half = bounce->delay + bounce->duration / 2.0 - (Platform::MainQueue::GetInstance().Now() - bounce->beginTime);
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
    const Platform::CGPoint at = TestSupport::PointInPicture(
        picture, *band, {band->bounds().size.width / 2.0, band->bounds().size.height / 2.0}, true);
    Platform::UIScrollView* scroll = band->ScrollViewAt({band->bounds().size.width / 2.0, band->bounds().size.height / 2.0}, nullptr);
    ASSERT_NE(scroll, nullptr) << "no scroll view under the long text";
    ASSERT_TRUE(picture.screen->Press(at.x, at.y));
    picture.screen->MoveTo(at.x, at.y - 30);
    picture.screen->MoveTo(at.x, at.y - 69);
    ASSERT_TRUE(picture.screen->Release(at.x, at.y - 69));
    const std::weak_ptr<Platform::UIView> dragged = scroll->weak_from_this();
    const double offset = scroll->contentOffset().y;
    EXPECT_NEAR(offset, 60.0, 1.0);
    for (int frame = 0; frame < kSteadyFrames; ++frame) {
        DesktopFrame();
    }
    CustomizeView* after = DesktopPictureTest::Band(AnnouncementManager::kContentTag);
    ASSERT_NE(after, nullptr);
    Platform::UIScrollView* now = after->ScrollViewAt({after->bounds().size.width / 2.0, after->bounds().size.height / 2.0}, nullptr);
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(dragged.expired()) << "the scroll view dragged is gone";
    EXPECT_EQ(now, dragged.lock().get()) << "another scroll view stands under the text";
    EXPECT_NEAR(now->contentOffset().y, offset, 1e-6) << "the text went back from where it was dragged";
    for (int frame = 0; frame < kSettleFrames; ++frame) {
        DesktopFrame();
    }
    ExpectAtRest(TestSupport::ApplicationPictures(), "after the drag");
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
        const auto name = [&style](const char* body) { return std::string("NoticeAlert") + style.name + body; };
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
                               CustomizeView* band = DesktopPictureTest::Band(AnnouncementManager::kContentTag);
                               return band != nullptr && band->loadingView != nullptr && band->loadingView->isHidden() &&
                                      band->contentWebView != nullptr && !band->contentWebView->isHidden();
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
                           return band != nullptr && band->loadingView != nullptr && !band->loadingView->isHidden() &&
                                  band->loadingView->wLbl->text() == "加载中...";
                       },
                       &DesktopPictureTest::Application, "/slow.html", 2, nullptr, nullptr});
    windows.push_back({"ScrollingBanner",
                       [](DesktopPictureTest& test) {
                           test.Notice(0, 1, "欢迎来到开发世界");
                           NativeShowNotice(1, kScene, 0.0f);
                       },
                       nullptr, &DesktopPictureTest::Application, "", 0, nullptr, nullptr});
    windows.push_back({"WebPage", [](DesktopPictureTest& test) { test.OpenPage(); }, &DesktopPictureTest::PageLoaded,
                       &DesktopPictureTest::PageAndApplication, "/page.html", 0, nullptr, nullptr});
    return windows;
}

INSTANTIATE_TEST_SUITE_P(Windows, DesktopPictureTest, testing::ValuesIn(Windows()),
                         [](const testing::TestParamInfo<Window>& info) { return info.param.name; });

} // namespace
} // namespace DesktopPictureTests
