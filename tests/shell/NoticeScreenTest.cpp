// What the platform SDK puts over the game reaches the desktop: the scrolling notice the game asks for, a
// notice alert whose details open the event page with its bars, and the page's share sheet of icons.
#include "tests/shell/ShellFixture.h"

#include "Game/manager/NativeBridge.h"
#include "devworld/LoopbackHttpServer.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/PlistValue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/UIWindow.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/WebView/LVActionSheetCell.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZIZodaScrollTextView.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/ViewController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>

namespace ShellTests {
namespace {

using Plist = Platform::PlistValue;
using Platform::UIWindowScreen;

Plist Dict(std::initializer_list<std::pair<const char*, Plist>> entries) {
    Plist dict = Plist::MakeDictionary();
    for (const auto& [key, value] : entries) {
        dict.Set(key, value);
    }
    return dict;
}

Plist Frame(double left, double top, double width, double height) {
    return Dict({{"viewLeft", left}, {"viewTop", top}, {"viewWidth", width}, {"viewHeight", height}});
}

// A point's place in the window at the root of the view's tree, from the view's centre.
Platform::CGPoint CentreInWindow(const Platform::UIView& view) {
    double x = view.bounds().GetMinX() + view.bounds().size.width / 2.0;
    double y = view.bounds().GetMinY() + view.bounds().size.height / 2.0;
    for (const Platform::UIView* node = &view; node->superview() != nullptr; node = node->superview()) {
        x += node->frame().GetMinX() - node->bounds().GetMinX();
        y += node->frame().GetMinY() - node->bounds().GetMinY();
    }
    return {x, y};
}

// The alpha of the picture's pixel at a point.
int AlphaAt(const Platform::UIScreenWindow& window, double x, double y) {
    const std::optional<Platform::UIImage>& picture = window.GetPicture();
    if (!picture || x < 0 || y < 0 || x >= picture->GetWidth() || y >= picture->GetHeight()) {
        return -1;
    }
    return picture
        ->GetPixels()[(static_cast<std::size_t>(y) * picture->GetWidth() + static_cast<std::size_t>(x)) * 4 +
                      3];
}

class NoticeScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("NeedNotice", "YES");
        info.SetValue("PeltaAppID", "APP");
        Platform::WallClock::SetTestTime(1000);
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        Platform::ScreenFacts::GetInstance().SetBounds(320, 568);
        Platform::UIApplication::GetInstance().SetStatusBarOrientation(1);
        WriteNoticeLayout();
    }
    void TearDown() override {
        if (auto presented = ZKGameWebViewController::GetPresented()) {
            presented->dismiss();
        }
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        ShellTest::TearDown();
    }

    // The white style's layout: an alert of title, text and two buttons, and a banner 30 high.
    void WriteNoticeLayout() {
        const Plist font = Dict({{"font", 14.0},
                                 {"labelLeft", 10.0},
                                 {"labelTop", 5.0},
                                 {"labelWidth", 260.0},
                                 {"labelHeight", 20.0},
                                 {"fontColor", "#000000"}});
        const Plist button =
            Dict({{"buttonLeft", 0.0}, {"buttonTop", 0.0}, {"buttonWidth", 140.0}, {"buttonHeight", 44.0}});
        const Plist layout =
            Dict({{"AlertView", Dict({{"title", Dict({{"view", Frame(0, 0, 280, 40)}, {"font", font}})},
                                      {"content", Dict({{"view", Frame(0, 40, 280, 150)},
                                                        {"contentTitle", Dict({{"font", font}})},
                                                        {"contentText", Dict({{"font", font}})}})},
                                      {"bottom", Dict({{"view", Frame(0, 0, 280, 44)}})},
                                      {"cancelButton", button},
                                      {"confirmButton", button}})},
                  {"BannerView", Dict({{"view", Frame(0, 0, 320, 30)},
                                       {"font", Dict({{"font", 12.0}, {"fontColor", "#FFFFFF"}})}})}});
        const std::string folder =
            "package/ZKPlatformResources.bundle/AnnouncementResources/WhiteAlertImages";
        m_dir.Write(folder + "/.keep", "");
        ASSERT_TRUE(
            Platform::PropertyList::WriteFile(m_dir.File(folder + "/AnnouncementViewLayout.plist"), layout));
    }
    // A notice of the platform's store: kind 0 an alert, 1 a scrolling notice; white style.
    void Notice(const std::string& id, const std::string& scene, int kind, const std::string& link = "") {
        ASSERT_TRUE(MessageDBHelper::shareInstance()->insert({{"messageId", id},
                                                              {"openId", ""},
                                                              {"appid", "xAPPx"},
                                                              {"noticeType", kind},
                                                              {"showStyle", 1},
                                                              {"beginTime", 0},
                                                              {"endTime", 5000},
                                                              {"updateTime", 1},
                                                              {"scene", scene},
                                                              {"messageTitle", "title " + id},
                                                              {"messageContent", "notice " + id},
                                                              {"messageUrl", link}}));
    }
    // One turn of the desktop loop: what is due runs, then the SDK windows follow.
    void Turn(double seconds = 0.0) {
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Drain();
        Platform::UIWindowScreen::GetInstance().Sync();
    }
    static Platform::UIScreenWindow* DelegateScreen() {
        return Platform::UIWindowScreen::GetInstance().GetScreenWindow(
            *Platform::UIApplication::GetInstance().GetDelegateWindow());
    }
    // Clicks the desktop window of the delegate's window at the centre of one of its views.
    static bool ClickOn(const Platform::UIView& view) {
        Platform::UIScreenWindow* screen = DelegateScreen();
        if (screen == nullptr) {
            return false;
        }
        const Platform::CGPoint at = CentreInWindow(view);
        return screen->Click(at.x, at.y);
    }
    // An event page served on loopback; the notice's details link to it.
    std::string ServePage() {
        m_server.SetHandler("/event.html", [](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = "<html><head><title>Event</title></head><body>event</body></html>";
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
        return m_server.GetBaseUrl() + "/event.html";
    }
    // Opens the event page from a notice alert's details button, clicked on the desktop.
    std::shared_ptr<ZKGameWebViewController> OpenEventPage() {
        Notice("41", "9", 0, ServePage());
        ZKPlatform::GetInstance()->ZKShowNotice(eMSG_NOTICETYPE_ALERT,
                                                reinterpret_cast<const unsigned char*>("9"));
        Turn(0.5);
        KXAlertView* alert = KXAlertView::getPopedView();
        EXPECT_NE(alert, nullptr);
        if (alert == nullptr) {
            return nullptr;
        }
        auto* details =
            dynamic_cast<Platform::UIButton*>(alert->viewWithTag(AnnouncementManager::kConfirmTag));
        EXPECT_NE(details, nullptr);
        EXPECT_TRUE(details != nullptr && ClickOn(*details));
        Turn(0.5);
        std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
        EXPECT_TRUE(page != nullptr);
        if (page) {
            EXPECT_TRUE(Platform::UIWebView::RunUntil([&] {
                return !page->IsLoading() && page->GetTitleLabel() == "Event";
            })) << page->GetTitleLabel();
        }
        return page;
    }

    TestSupport::LoopbackHttpServer m_server;
};

TEST_F(NoticeScreenTest, TheScrollingNoticeTheGameAsksForRunsOverTheGameUntilItsTimeIsUp) {
    Notice("31", "7", 1);
    LoadController();
    Turn();
    NativeShowNotice(1, "7", 5.0f);
    Turn();
    const std::shared_ptr<ZIZodaScrollTextView>& banner =
        AnnouncementManager::sharedInstance().GetScrollTextView();
    ASSERT_TRUE(banner);
    Platform::UIWindow* window = banner->window();
    ASSERT_NE(window, nullptr);
    Platform::UIScreenWindow* screen = Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsShown());
    // Only the banner's strip is covered, so the game keeps its clicks below it.
    ASSERT_TRUE(screen->GetPicture().has_value());
    EXPECT_EQ(screen->GetPicture()->GetWidth(), 320);
    EXPECT_EQ(screen->GetPicture()->GetHeight(), 30);

    Turn(5.0);
    EXPECT_EQ(Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window), nullptr);

    // The game hides a banner it no longer wants at once.
    NativeShowNotice(1, "7", 0.0f);
    Turn();
    ASSERT_NE(Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window), nullptr);
    NativeHideScrollNotice();
    Turn();
    EXPECT_EQ(Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window), nullptr);
}

TEST_F(NoticeScreenTest, TheScrollingNoticesTextPassesRightToLeftOverAndOver) {
    Notice("32", "7", 1);
    LoadController();
    Turn();
    NativeShowNotice(1, "7", 60.0f);
    Turn();
    const std::shared_ptr<ZIZodaScrollTextView>& banner =
        AnnouncementManager::sharedInstance().GetScrollTextView();
    ASSERT_TRUE(banner);
    ASSERT_NE(banner->window(), nullptr);
    Platform::UIScreenWindow* screen =
        Platform::UIWindowScreen::GetInstance().GetScreenWindow(*banner->window());
    ASSERT_NE(screen, nullptr);
    const double strip = banner->bounds().size.width;
    const double width = banner->textLbl->frame().size.width;
    const double pass = banner->animationInternal;
    ASSERT_GT(width, 0.0);
    ASSERT_GT(pass, 0.0);
    double before = strip;
    std::vector<double> seen;
    for (const double share : {0.25, 0.5, 0.75}) {
        SCOPED_TRACE(share);
        Turn(pass / 4);
        const double x = banner->textLbl->presentationFrame().origin.x;
        EXPECT_LT(x, strip);
        EXPECT_GT(x, -width);
        EXPECT_LT(x, before) << "the text moves left";
        EXPECT_NEAR(x, strip - share * (strip + width), 1e-6) << "at an even pace";
        before = x;
        seen.push_back(x);
        if (share == 0.5) {
            // The strip's picture shows the text going by: pixels other than the background's.
            ASSERT_TRUE(screen->GetPicture().has_value());
            const Platform::UIImage& picture = *screen->GetPicture();
            const std::vector<std::uint8_t>& pixels = picture.GetPixels();
            ASSERT_GE(pixels.size(), 4u);
            const std::vector<std::uint8_t> background(pixels.end() - 4, pixels.end());
            std::size_t ink = 0;
            for (std::size_t i = 0; i + 4 <= pixels.size(); i += 4) {
                ink += std::equal(background.begin(), background.end(), pixels.begin() + i) ? 0 : 1;
            }
            EXPECT_GT(ink, 20u);
        }
    }
    // One pass later the text starts over from the right.
    Turn(pass / 2);
    EXPECT_NEAR(banner->textLbl->presentationFrame().origin.x, seen[0], 1e-6);
    EXPECT_FALSE(banner->textLbl->animations().empty());
}

TEST_F(NoticeScreenTest, ANoticesDetailsOpenTheEventPageOverTheGameWithItsBars) {
    LoadController();
    Turn();
    std::shared_ptr<ZKGameWebViewController> page = OpenEventPage();
    ASSERT_TRUE(page);
    // The alert went; the page and its bars are on the desktop.
    EXPECT_EQ(KXAlertView::getPopedView(), nullptr);
    EXPECT_EQ(DelegateScreen(), nullptr);
    ASSERT_NE(page->GetScreenWindow(), nullptr);
    EXPECT_TRUE(page->GetScreenWindow()->IsShown());
    EXPECT_TRUE(page->GetWebView()->IsVisible());
    Platform::UIToolbar* bar = page->GetToolBar();
    ASSERT_NE(bar, nullptr);
    const Platform::CGRect barFrame = bar->FrameInRoot();
    const std::optional<Platform::UIImage>& picture = page->GetScreenWindow()->GetPicture();
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->GetPixels()[(static_cast<std::size_t>(barFrame.GetMidY()) * picture->GetWidth() +
                                    static_cast<std::size_t>(barFrame.GetMidX())) *
                                       4 +
                                   3],
              255);
}

TEST_F(NoticeScreenTest, ThePagesShareOpensTheIconSheetOverItAndItsCancelClosesIt) {
    PermissionDBHeper::shareInstance()->updateWith({{"ZKSendToPelta", 1}, {"ZKSendToMoorvin", 1}});
    LoadController();
    Turn();
    std::shared_ptr<ZKGameWebViewController> page = OpenEventPage();
    ASSERT_TRUE(page);
    Platform::UIToolbar* bar = page->GetToolBar();
    ASSERT_NE(bar, nullptr);
    const auto more = std::find(bar->items.begin(), bar->items.end(), page->GetBarItem("showMore:"));
    ASSERT_NE(more, bar->items.end());
    // The test's resources hold no bar pictures: the share control gets one to have a slot.
    (*more)->image = std::make_shared<Platform::UIImage>(
        *Platform::UIImage::FromPixels(20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255)));
    const std::vector<Platform::CGRect> slots = bar->ItemFrames();
    const Platform::CGRect& slot = slots[static_cast<std::size_t>(more - bar->items.begin())];
    const Platform::CGRect barFrame = bar->FrameInRoot();
    ASSERT_TRUE(const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow())
                    ->Click(barFrame.origin.x + slot.GetMidX(), barFrame.origin.y + slot.GetMidY()));
    std::shared_ptr<LVActionSheet> sheet = page->GetShareSheet();
    ASSERT_TRUE(sheet);
    Turn(0.2);
    Turn(0.1);

    // The sheet lies on the delegate's window, which covers the screen on the desktop: the backdrop, the
    // grid with one cell a share target, and the cancel button.
    Platform::UIScreenWindow* screen = DelegateScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsShown());
    ASSERT_TRUE(screen->GetPicture().has_value());
    EXPECT_EQ(screen->GetPicture()->GetWidth(), 320);
    EXPECT_EQ(screen->GetPicture()->GetHeight(), 568);
    ASSERT_EQ(sheet->items().size(), page->GetMoreItems().size());
    ASSERT_FALSE(sheet->items().empty());
    ASSERT_NE(sheet->GetCancelButton(), nullptr);
    EXPECT_EQ(sheet->GetCancelButton()->titleForState(), "取  消");
    const Platform::CGPoint cell = CentreInWindow(*sheet->items()[0]);
    EXPECT_GT(AlphaAt(*screen, cell.x, cell.y), 0);
    EXPECT_GT(AlphaAt(*screen, 5, 5), 0) << "the backdrop dims the page";

    ASSERT_TRUE(ClickOn(*sheet->GetCancelButton()));
    Turn(0.2);
    EXPECT_FALSE(sheet->IsOnScreen());
    EXPECT_FALSE(page->IsShareSheetOpen());
    EXPECT_EQ(DelegateScreen(), nullptr);
}

} // namespace
} // namespace ShellTests
