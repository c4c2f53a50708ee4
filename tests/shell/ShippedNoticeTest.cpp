// The platform notices end to end with what the build ships: the platform SDK's resource bundle beside the
// program, the development world's platform server answering the SDK's notice query, the shell's launch on
// the desktop's screen, the scrolling notice the game asks for, a notice alert built from the shipped layout,
// and its details button opening the world's page in the in-game web view.
#include "tests/shell/ShellFixture.h"

#include "Game/manager/NativeBridge.h"
#include "devworld/ContentPack.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/PlatformBundle.h"
#include "devworld/World.h"
#include "engine/core/FileUtility.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/AnnouncementAlertView.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZIZodaScrollTextView.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AppDelegate.h"
#include "shell/ServerSettingsFile.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/DesktopPictureCheck.h"

#include <filesystem>

namespace ShippedNoticeTests {
namespace {

// The bundle the build writes beside the program.
const unsigned char* Scene() {
    return reinterpret_cast<const unsigned char*>(DevWorld::World::kNoticeScene);
}

// A view's centre in the window at the root of its tree.
Platform::CGPoint CentreInRoot(const Platform::UIView& view) {
    double x = view.bounds().GetMinX() + view.bounds().size.width / 2.0;
    double y = view.bounds().GetMinY() + view.bounds().size.height / 2.0;
    for (const Platform::UIView* node = &view; node->superview() != nullptr; node = node->superview()) {
        x += node->frame().GetMinX() - node->bounds().GetMinX();
        y += node->frame().GetMinY() - node->bounds().GetMinY();
    }
    return {x, y};
}

class ShippedNoticeTest : public ShellTests::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(ShipPlatformBundle());
        // The registration the development world's Info.txt gives the program, notices on.
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("PeltaAppID", DevWorld::kAppId);
        info.SetValue("PeltaAppKey", DevWorld::kAppKey);
        info.SetValue("NeedNotice", "YES");
        // The desktop's screen: the game's window, whose shape turns the interface to landscape.
        Platform::UIWindow::SetScreenSize(568, 320);
        // The world's notices are valid by the real date; its servers answer in real time.
        Platform::WallClock::UseSystemTime();
        m_world = std::make_unique<DevWorld::World>(DevWorld::World::Config{m_content.Path(), {}});
        Platform::AppFolders::GetInstance().SetLibraryFolder(m_dir.File("config"));
        ASSERT_TRUE(m_world->WriteSettingsFile(Shell::ServerSettingsFile::GetDefaultPath()));
    }
    void TearDown() override {
        if (auto presented = ZKGameWebViewController::GetPresented()) {
            presented->dismiss();
        }
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        ShellTest::TearDown();
        m_world.reset();
    }

    // One turn of the desktop loop.
    static void Turn() {
        Platform::MainQueue::GetInstance().Drain();
        Platform::UIWindowScreen::GetInstance().Sync();
    }
    static Platform::UIScreenWindow* DelegateScreen() {
        return Platform::UIWindowScreen::GetInstance().GetScreenWindow(
            *Platform::UIApplication::GetInstance().GetDelegateWindow());
    }
    static int AlphaAt(const Platform::UIScreenWindow& window, const Platform::CGPoint& at) {
        const std::optional<Platform::UIImage>& picture = window.GetPicture();
        if (!picture || at.x < 0 || at.y < 0 || at.x >= picture->GetWidth() || at.y >= picture->GetHeight()) {
            return -1;
        }
        return picture->GetPixels()
            [(static_cast<std::size_t>(at.y) * picture->GetWidth() + static_cast<std::size_t>(at.x)) * 4 + 3];
    }

    TestSupport::TempDir m_content;
    std::unique_ptr<DevWorld::World> m_world;
};

TEST_F(ShippedNoticeTest, TheWorldsNoticesShowWithTheShippedBundleAndTheDetailsOpenTheirPage) {
    // The launch reads the settings and sets the SDK up: its first use reports the device to the platform
    // server, which answers with the world's notices.
    m_delegate = std::make_unique<Shell::AppDelegate>();
    m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object());
    LoadController();
    ZKPlatform* platform = ZKPlatform::GetInstance();
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil(
        [&] { return !platform->ZKGetNoticeData(eMSG_NOTICETYPE_ALERT, Scene()).empty(); }));
    const auto queries = m_world->Platform().GetRequests("/notice/gather_data/");
    ASSERT_FALSE(queries.empty());
    EXPECT_NE(queries[0].query.find("&sig="), std::string::npos) << "the query is signed with the notice key";
    ASSERT_EQ(platform->ZKGetNoticeData(eMSG_NOTICETYPE_SCROLL, Scene()).size(), 1u);

    // The game asks for the scene's scrolling notice: the shipped banner runs over the game's window.
    NativeShowNotice(1, DevWorld::World::kNoticeScene, 0.0f);
    Turn();
    const std::shared_ptr<ZIZodaScrollTextView>& banner =
        AnnouncementManager::sharedInstance().GetScrollTextView();
    ASSERT_TRUE(banner) << "no banner from the shipped layout";
    ASSERT_TRUE(banner->textLbl);
    EXPECT_NE(banner->textLbl->text().find("欢迎来到开发世界"), std::string::npos) << banner->textLbl->text();
    ASSERT_NE(banner->window(), nullptr);
    Platform::UIScreenWindow* strip =
        Platform::UIWindowScreen::GetInstance().GetScreenWindow(*banner->window());
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->IsShown());
    ASSERT_TRUE(strip->GetPicture().has_value());
    EXPECT_EQ(strip->GetPicture()->GetWidth(), 568);
    EXPECT_EQ(strip->GetPicture()->GetHeight(), 30);
    // Its icon, a picture of the bundle, is painted at the strip's left end.
    EXPECT_EQ(AlphaAt(*strip, {16, 15}), 255);

    // The scene's alert notice, in the style its record names (none: Custom), from the shipped layout.
    platform->ZKShowNotice(eMSG_NOTICETYPE_ALERT, Scene());
    Turn();
    auto* alert = dynamic_cast<AnnouncementAlertView*>(KXAlertView::getPopedView());
    ASSERT_NE(alert, nullptr) << "no alert from the shipped layout";
    // It bounces in (and lays itself out again) before it is looked at.
    ASSERT_TRUE(TestSupport::PumpMainQueueUntil(
        [&] { return alert->animationForKey("transform.scale") == nullptr; }));
    for (int frame = 0; frame < 30; ++frame) {
        Turn();
    }
    ASSERT_TRUE(alert->model && alert->model->msgID);
    EXPECT_EQ(*alert->model->msgID, DevWorld::World::kAlertNoticeId);
    EXPECT_EQ(alert->style, 3);
    auto* title = dynamic_cast<CustomizeView*>(alert->viewWithTag(AnnouncementManager::kTitleTag));
    ASSERT_NE(title, nullptr);
    EXPECT_NE(title->leftBgView, nullptr) << "the title band's pictures are shipped";
    ASSERT_NE(alert->viewWithTag(AnnouncementManager::kContentTag), nullptr);
    auto* close = dynamic_cast<Platform::UIButton*>(alert->viewWithTag(AnnouncementManager::kCancelTag));
    auto* details = dynamic_cast<Platform::UIButton*>(alert->viewWithTag(AnnouncementManager::kConfirmTag));
    ASSERT_NE(close, nullptr);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(close->titleForState(), "关闭");
    EXPECT_EQ(details->titleForState(), "详情");
    EXPECT_NE(details->backgroundImageForState(), nullptr);
    // The alert fits the window and is painted over the game.
    const Platform::CGRect frame = alert->frame();
    EXPECT_LE(frame.size.width, 568.0);
    EXPECT_LE(frame.size.height, 320.0);
    Platform::UIScreenWindow* screen = DelegateScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(AlphaAt(*screen, CentreInRoot(*title)), 255);
    // At rest it is painted as it stands: every band and button where its frame is, the picture the
    // painting of those views; frame after frame the same views, no layout pass pending.
    Platform::UIWindow& window = *Platform::UIApplication::GetInstance().GetDelegateWindow();
    EXPECT_EQ(TestSupport::ViewsNotAtTheirFrames(window), std::vector<std::string>{});
    EXPECT_TRUE(TestSupport::PictureIsTheWindowsViews(*screen, window));
    for (const Platform::UIButton* button : {close, details}) {
        EXPECT_EQ(AlphaAt(*screen, TestSupport::PaintedCentre(*button)), 255) << button->titleForState();
        EXPECT_EQ(TestSupport::PaintedCentre(*button), CentreInRoot(*button)) << button->titleForState();
    }
    const auto views = TestSupport::TreeViews(alert->shared_from_this());
    for (int frame = 0; frame < 5; ++frame) {
        Turn();
        EXPECT_EQ(TestSupport::TreeViews(alert->shared_from_this()), views) << frame;
        EXPECT_EQ(TestSupport::PendingLayouts(window), std::vector<std::string>{}) << frame;
    }

    // The details, clicked where they are painted, open the notice's page from the world's server in the
    // in-game web view.
    const Platform::CGPoint painted = TestSupport::PaintedCentre(*details);
    ASSERT_TRUE(screen->Click(painted.x, painted.y));
    Turn();
    std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
    ASSERT_TRUE(page);
    EXPECT_TRUE(Platform::UIWebView::RunUntil([&] {
        return !page->IsLoading() && page->GetTitleLabel() == DevWorld::World::kNoticePageTitle;
    })) << page->GetTitleLabel();
    EXPECT_EQ(m_world->Platform().CountRequests(DevWorld::World::kNoticePagePath), 1);
    // The alert leaves when its dismissal ends, which the page's load neither waits for nor orders.
    EXPECT_TRUE(TestSupport::PumpMainQueueUntil([] { return KXAlertView::getPopedView() == nullptr; }));
    // Its bars carry the shipped pictures.
    for (const char* action : {"back:", "forward:", "home:", "close:"}) {
        ASSERT_TRUE(page->GetBarItem(action)) << action;
        EXPECT_NE(page->GetBarItem(action)->image, nullptr) << action;
    }
}

} // namespace
} // namespace ShippedNoticeTests
