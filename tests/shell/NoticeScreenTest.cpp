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
#include "platform/ui/UIScrollView.h"
#include "sdk/platform/CustomizeLoadingView.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/ZKWebContentView.h"
#include "tests/support/DesktopPictureCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <initializer_list>

namespace ShellTests {
namespace {

using Plist = Platform::PlistValue;
using Platform::UIWindowScreen;

// Goes through the braced pairs in order with one Set for each. A value may itself be a Dict
// result, which is how the whole layout below is written as nested calls.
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
    // Starts in the view's own coordinates and goes up one superview at a time, adding where the
    // view lies in its parent and taking off its bounds origin, which is not zero in a scrolled
    // view. A 140 x 44 button at (0, 190) in an alert at (20, 160) gives (70, 22), then (70, 212),
    // then (90, 372). The root's own frame is left out, so the result is in the window's
    // coordinates.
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
    // With no picture, or a point outside it, the answer is -1, so a check for an alpha above 0
    // fails there instead of reading past the pixels.
    const std::optional<Platform::UIImage>& picture = window.GetPicture();
    if (!picture || x < 0 || y < 0 || x >= picture->GetWidth() || y >= picture->GetHeight()) {
        return -1;
    }
    // Four bytes a pixel, rows packed, alpha last; fractions of a point are cut off. In a picture
    // 320 wide the point (5, 5) reads byte (5 * 320 + 5) * 4 + 3 = 6423.
    return picture
        ->GetPixels()[(static_cast<std::size_t>(y) * picture->GetWidth() + static_cast<std::size_t>(x)) * 4 +
                      3];
}

// Runs the SDK's notices on clocks the tests move themselves. A test stores a notice, loads the
// controller, asks for the notice and then calls Turn or Frames; what it checks on the desktop is
// the state after the last of those turns. Page loads are the exception: they go over loopback in
// real time and are waited for with RunUntil.
class NoticeScreenTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("NeedNotice", "YES");
        info.SetValue("PeltaAppID", "APP");
        // The notices stored by Notice run from 0 to 5000, so a clock held at 1000 lies within
        // their time.
        Platform::WallClock::SetTestTime(1000);
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        Platform::ScreenFacts::GetInstance().SetBounds(320, 568);
        Platform::UIApplication::GetInstance().SetStatusBarOrientation(1);
        // An ASSERT that fails in this helper returns only from the helper. Standing last in
        // SetUp, it leaves nothing to run on without a layout, and gtest then skips the test's
        // body.
        WriteNoticeLayout();
    }
    // The presented page is reached through a static call, so it is dismissed here and does not
    // carry over into the next test. The null checks cover tests that end before a page or a
    // controller exists. The base's TearDown comes last, after the notice threads have been
    // stopped.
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
        // One font entry serves the title and both content labels, and one button entry serves
        // both buttons, so a change to either shows in several places of the alert.
        const Plist font = Dict({{"font", 14.0},
                                 {"labelLeft", 10.0},
                                 {"labelTop", 5.0},
                                 {"labelWidth", 260.0},
                                 {"labelHeight", 20.0},
                                 {"fontColor", "#000000"}});
        const Plist button =
            Dict({{"buttonLeft", 0.0}, {"buttonTop", 0.0}, {"buttonWidth", 140.0}, {"buttonHeight", 44.0}});
        // Two sizes here are relied on by the tests: the banner's 320 x 30 is the picture size the
        // scrolling notice is checked for, and the content's height of 150 is what the notice of
        // 200 words must overflow.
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
        // The empty file goes in first so that the folder is there when the property list is
        // written into it.
        m_dir.Write(folder + "/.keep", "");
        ASSERT_TRUE(
            Platform::PropertyList::WriteFile(m_dir.File(folder + "/AnnouncementViewLayout.plist"), layout));
    }
    // A notice of the platform's store: kind 0 an alert, 1 a scrolling notice; white style.
    void Notice(const std::string& id, const std::string& scene, int kind, const std::string& link = "",
                const std::string& content = "", const std::string& page = "") {
        // The appid is SetUp's APP between two x's, a pairing to keep if either changes. An empty
        // content falls back to "notice " and the id; a page switches contentType from 0 to 2. A
        // failed insert ends this helper but not the test that called it.
        ASSERT_TRUE(MessageDBHelper::shareInstance()->insert(
            {{"messageId", id},
             {"openId", ""},
             {"appid", "xAPPx"},
             {"noticeType", kind},
             {"showStyle", 1},
             {"beginTime", 0},
             {"endTime", 5000},
             {"updateTime", 1},
             {"scene", scene},
             {"messageTitle", "title " + id},
             {"messageContent", content.empty() ? "notice " + id : content},
             {"messageUrl", link},
             {"contentType", page.empty() ? 0 : 2},
             {"contentUrl", page}}));
    }
    // The frames of the desktop loop, 1/60 s each.
    void Frames(int count) {
        // Many small turns are not the same as one long one: work queued or an animation started
        // in one frame gets its time in the next ones. Thirty frames make half a second.
        for (int i = 0; i < count; ++i) {
            Turn(1.0 / 60.0);
        }
    }
    // The alert of a scene's notice, shown and come to rest (its bounce over) on the desktop.
    KXAlertView* ShowAlertOf(const char* scene) {
        // Twenty frames are a third of a second, by which time the scale animation has to be gone.
        // The checks here do not stop the test, and the result may be null, so callers assert on
        // it before using it.
        ZKPlatform::GetInstance()->ZKShowNotice(eMSG_NOTICETYPE_ALERT,
                                                reinterpret_cast<const unsigned char*>(scene));
        Frames(20);
        KXAlertView* alert = KXAlertView::getPopedView();
        EXPECT_NE(alert, nullptr);
        // The null test comes first so that a missing alert is reported by the line above and not
        // dereferenced here.
        EXPECT_TRUE(alert == nullptr || alert->animationForKey("transform.scale") == nullptr);
        return alert;
    }
    // The delegate's window is painted as its views stand, each where its frame is.
    static void ExpectPaintedAsItStands() {
        // Comparing the list with an empty one makes a failure print the views that are off. The
        // second check then sets the painted picture against the views.
        Platform::UIScreenWindow* screen = DelegateScreen();
        ASSERT_NE(screen, nullptr);
        Platform::UIWindow& window = *Platform::UIApplication::GetInstance().GetDelegateWindow();
        EXPECT_EQ(TestSupport::ViewsNotAtTheirFrames(window), std::vector<std::string>{});
        EXPECT_TRUE(TestSupport::PictureIsTheWindowsViews(*screen, window));
    }
    // One turn of the desktop loop: what is due runs, then the SDK windows follow.
    void Turn(double seconds = 0.0) {
        // The order matters: moving the clock makes work due, Drain runs it, and Sync comes last
        // so that the desktop windows show what that work left behind. With the default of 0
        // seconds no time passes, yet queued work still runs.
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Drain();
        Platform::UIWindowScreen::GetInstance().Sync();
    }
    // Null means that the delegate's window has no window on the desktop, which the tests read as
    // nothing of it lying over the game. It is looked up anew on each call because a Sync may have
    // added or removed that window.
    static Platform::UIScreenWindow* DelegateScreen() {
        return Platform::UIWindowScreen::GetInstance().GetScreenWindow(
            *Platform::UIApplication::GetInstance().GetDelegateWindow());
    }
    // Clicks the desktop window of the delegate's window at the centre of one of its views.
    static bool ClickOn(const Platform::UIView& view) {
        // The point comes from the views' frames, not from the painted pixels; tests that care
        // about the difference use PaintedCentre. False stands both for no desktop window and for
        // a click that Click itself turns down.
        Platform::UIScreenWindow* screen = DelegateScreen();
        if (screen == nullptr) {
            return false;
        }
        const Platform::CGPoint at = CentreInWindow(view);
        return screen->Click(at.x, at.y);
    }
    // An event page served on loopback; the notice's details link to it.
    std::string ServePage() {
        // The page's title, Event, is what callers wait for in the page's title label, so the two
        // must change together.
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
        // Stores and shows the notice itself, so the controller has to be loaded before. Its
        // checks let the test go on, and it returns null without an alert or a page, which is why
        // callers assert on the result.
        Notice("41", "9", 0, ServePage());
        ZKPlatform::GetInstance()->ZKShowNotice(eMSG_NOTICETYPE_ALERT,
                                                reinterpret_cast<const unsigned char*>("9"));
        Turn(0.5);
        KXAlertView* alert = KXAlertView::getPopedView();
        EXPECT_NE(alert, nullptr);
        if (alert == nullptr) {
            return nullptr;
        }
        // The cast gives null both for a missing tag and for a view that is not a button, so one
        // check covers the two.
        auto* details =
            dynamic_cast<Platform::UIButton*>(alert->viewWithTag(AnnouncementManager::kConfirmTag));
        EXPECT_NE(details, nullptr);
        EXPECT_TRUE(details != nullptr && ClickOn(*details));
        Turn(0.5);
        std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
        EXPECT_TRUE(page != nullptr);
        if (page) {
            // The load takes real time, which the test clock does not drive. The title is checked
            // along with IsLoading because a page that has not begun to load may not count as
            // loading either.
            EXPECT_TRUE(Platform::UIWebView::RunUntil([&] {
                return !page->IsLoading() && page->GetTitleLabel() == "Event";
            })) << page->GetTitleLabel();
            // The page's slide up ends.
            Turn(0.5);
        }
        return page;
    }

    // gtest builds a new fixture for each test, so request counts and rules start afresh. As a
    // member the server also lives until after TearDown, where a page may still be dismissed.
    TestSupport::LoopbackHttpServer m_server;
};

TEST_F(NoticeScreenTest, TheScrollingNoticeTheGameAsksForRunsOverTheGameUntilItsTimeIsUp) {
    // Kind 1 and scene 7 have to match the first two arguments of NativeShowNotice below for the
    // banner to come up.
    Notice("31", "7", 1);
    LoadController();
    Turn();
    NativeShowNotice(1, "7", 5.0f);
    Turn();
    const std::shared_ptr<ZIZodaScrollTextView>& banner =
        AnnouncementManager::sharedInstance().GetScrollTextView();
    ASSERT_TRUE(banner);
    // The window is held by pointer because the later checks look up this same window after the
    // banner has gone.
    Platform::UIWindow* window = banner->window();
    ASSERT_NE(window, nullptr);
    Platform::UIScreenWindow* screen = Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsShown());
    // Only the banner's strip is covered, so the game keeps its clicks below it.
    ASSERT_TRUE(screen->GetPicture().has_value());
    EXPECT_EQ(screen->GetPicture()->GetWidth(), 320);
    EXPECT_EQ(screen->GetPicture()->GetHeight(), 30);

    // Moves the clock by exactly the 5 seconds asked for, so the banner has to go at its time and
    // not a turn later.
    Turn(5.0);
    EXPECT_EQ(Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window), nullptr);

    // The game hides a banner it no longer wants at once.
    NativeShowNotice(1, "7", 0.0f);
    Turn();
    // Asserted so that the check after the hide means something: it would also pass for a banner
    // that never came back.
    ASSERT_NE(Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window), nullptr);
    NativeHideScrollNotice();
    Turn();
    EXPECT_EQ(Platform::UIWindowScreen::GetInstance().GetScreenWindow(*window), nullptr);
}

TEST_F(NoticeScreenTest, TheScrollingNoticesTextPassesRightToLeftOverAndOver) {
    Notice("32", "7", 1);
    LoadController();
    Turn();
    // A long time, so that the banner is still up after the one and a quarter passes measured
    // below.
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
    // The first comparison is with the strip's right edge, where a pass begins.
    double before = strip;
    std::vector<double> seen;
    for (const double share : {0.25, 0.5, 0.75}) {
        SCOPED_TRACE(share);
        Turn(pass / 4);
        // The presentation frame is where the running animation has the text now; the plain frame
        // does not follow it.
        const double x = banner->textLbl->presentationFrame().origin.x;
        EXPECT_LT(x, strip);
        EXPECT_GT(x, -width);
        EXPECT_LT(x, before) << "the text moves left";
        // A pass covers the strip and the text's own width, from just off the right edge to just
        // off the left. With a strip of 320 and a text of 100 the way is 420, so x is 215, 110 and
        // 5 at the three quarters.
        EXPECT_NEAR(x, strip - share * (strip + width), 1e-6) << "at an even pace";
        before = x;
        seen.push_back(x);
        // The exact comparison holds because the value comes straight from the list and 0.5 has an
        // exact binary form.
        if (share == 0.5) {
            // The strip's picture shows the text going by: pixels other than the background's.
            ASSERT_TRUE(screen->GetPicture().has_value());
            const Platform::UIImage& picture = *screen->GetPicture();
            const std::vector<std::uint8_t>& pixels = picture.GetPixels();
            ASSERT_GE(pixels.size(), 4u);
            // The last pixel, the bottom right corner, stands for the background. Pixels that
            // differ from it in one of the four bytes count as text, smoothed edges included.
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
    // Three quarters and another half make 1.25 passes, so the text must be back where it was
    // after the first quarter. The animation still being there shows that it repeats.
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
    // The alert lay on the delegate's window while the page has a desktop window of its own, so
    // the first is gone as the second shows.
    EXPECT_EQ(DelegateScreen(), nullptr);
    ASSERT_NE(page->GetScreenWindow(), nullptr);
    EXPECT_TRUE(page->GetScreenWindow()->IsShown());
    EXPECT_TRUE(page->GetWebView()->IsVisible());
    Platform::UIToolbar* bar = page->GetToolBar();
    ASSERT_NE(bar, nullptr);
    // The bar's frame in the root's coordinates is needed because the picture covers the whole
    // page and not just the bar.
    const Platform::CGRect barFrame = bar->FrameInRoot();
    const std::optional<Platform::UIImage>& picture = page->GetScreenWindow()->GetPicture();
    ASSERT_TRUE(picture.has_value());
    // Same byte arithmetic as AlphaAt, for the middle of the tool bar; 255 means that the bar is
    // painted there with nothing showing through.
    EXPECT_EQ(picture->GetPixels()[(static_cast<std::size_t>(barFrame.GetMidY()) * picture->GetWidth() +
                                    static_cast<std::size_t>(barFrame.GetMidX())) *
                                       4 +
                                   3],
              255);
}

TEST_F(NoticeScreenTest, ThePagesShareOpensTheIconSheetOverItAndItsCancelClosesIt) {
    // The two share targets are allowed before the page opens, so that the sheet has cells to
    // show; an empty sheet fails the test further down.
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
    // Read after the picture is set, since the slots depend on it. The frames go by the same index
    // as the bar's items, so the distance from the first item picks the right one.
    const std::vector<Platform::CGRect> slots = bar->ItemFrames();
    const Platform::CGRect& slot = slots[static_cast<std::size_t>(more - bar->items.begin())];
    const Platform::CGRect barFrame = bar->FrameInRoot();
    // The slot lies in the bar's coordinates, hence the bar's origin is added. The cast is needed
    // because the page hands out a const window and Click changes it.
    ASSERT_TRUE(const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow())
                    ->Click(barFrame.origin.x + slot.GetMidX(), barFrame.origin.y + slot.GetMidY()));
    std::shared_ptr<LVActionSheet> sheet = page->GetShareSheet();
    ASSERT_TRUE(sheet);
    // Two turns, so that whatever the first one starts or queues gets its time in the second.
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
    // Guards the use of the first cell below, as the null check guards the cancel button.
    ASSERT_FALSE(sheet->items().empty());
    ASSERT_NE(sheet->GetCancelButton(), nullptr);
    EXPECT_EQ(sheet->GetCancelButton()->titleForState(), "取  消");
    const Platform::CGPoint cell = CentreInWindow(*sheet->items()[0]);
    EXPECT_GT(AlphaAt(*screen, cell.x, cell.y), 0);
    EXPECT_GT(AlphaAt(*screen, 5, 5), 0) << "the backdrop dims the page";

    ASSERT_TRUE(ClickOn(*sheet->GetCancelButton()));
    Turn(0.2);
    // The shared pointer keeps the sheet alive, so it can still be asked after closing. The sheet,
    // the page's own state and the desktop window all have to agree that it is gone.
    EXPECT_FALSE(sheet->IsOnScreen());
    EXPECT_FALSE(page->IsShareSheetOpen());
    EXPECT_EQ(DelegateScreen(), nullptr);
}

TEST_F(NoticeScreenTest, ATextNoticeAtRestIsPaintedAsItStandsAndItsDetailsWorkWhereTheyArePainted) {
    LoadController();
    Turn();
    Notice("51", "9", 0, ServePage());
    KXAlertView* alert = ShowAlertOf("9");
    ASSERT_NE(alert, nullptr);
    Frames(30);
    ExpectPaintedAsItStands();
    auto* details = dynamic_cast<Platform::UIButton*>(alert->viewWithTag(AnnouncementManager::kConfirmTag));
    auto* close = dynamic_cast<Platform::UIButton*>(alert->viewWithTag(AnnouncementManager::kCancelTag));
    ASSERT_NE(details, nullptr);
    ASSERT_NE(close, nullptr);
    // The painted centre has to equal the one worked out from the frames, otherwise a player would
    // see a button in one place and have to click another.
    for (const Platform::UIButton* button : {close, details}) {
        EXPECT_EQ(TestSupport::PaintedCentre(*button), CentreInWindow(*button)) << button->titleForState();
    }
    // Frame after frame the same views, and no layout pass waits.
    const auto views = TestSupport::TreeViews(alert->shared_from_this());
    for (int frame = 0; frame < 10; ++frame) {
        Turn(1.0 / 60.0);
        ASSERT_EQ(TestSupport::TreeViews(alert->shared_from_this()), views) << frame;
        EXPECT_EQ(TestSupport::PendingLayouts(*Platform::UIApplication::GetInstance().GetDelegateWindow()),
                  std::vector<std::string>{});
    }
    // This click goes where the button is seen, not where its frame says, so it tests the pair of
    // painting and hit testing together.
    const Platform::CGPoint painted = TestSupport::PaintedCentre(*details);
    ASSERT_TRUE(DelegateScreen()->Click(painted.x, painted.y));
    Turn(0.5);
    std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
    ASSERT_TRUE(page) << "the details clicked where they are painted open the notice's page";
    EXPECT_TRUE(Platform::UIWebView::RunUntil([&] {
        return !page->IsLoading() && page->GetTitleLabel() == "Event";
    })) << page->GetTitleLabel();
}

TEST_F(NoticeScreenTest, ALongNoticeDraggedBySixtyPointsStaysThereAndItsIndicatorsFade) {
    std::string words;
    for (int i = 0; i < 200; ++i) {
        // The std::string makes the plus join text; with two literals it would not compile. The
        // result is word0 word1 up to word199.
        words += (i == 0 ? "" : " ") + std::string("word") + std::to_string(i);
    }
    LoadController();
    Turn();
    Notice("52", "9", 0, "", words);
    KXAlertView* alert = ShowAlertOf("9");
    ASSERT_NE(alert, nullptr);
    Frames(30);
    ExpectPaintedAsItStands();
    auto* scroll = dynamic_cast<Platform::UIScrollView*>(alert->viewWithTag(KXAlertView::kFlashScrollTag));
    ASSERT_NE(scroll, nullptr) << "200 words do not fit the content band";
    // Keeps the scroll view alive through the loop below. If the alert replaced it, the pointer
    // would stay usable and a new view could not turn up at the same address and pass as the old
    // one.
    const std::shared_ptr<Platform::UIView> held = scroll->shared_from_this();
    // The content needs more than 60 points of room to scroll, or the drag would run into its end
    // and the offset could not reach 60.
    ASSERT_GT(scroll->contentSize().height, scroll->bounds().size.height + 60.0);
    Platform::UIScreenWindow* screen = DelegateScreen();
    ASSERT_NE(screen, nullptr);
    const Platform::CGPoint at = TestSupport::PaintedCentre(*scroll);
    // With the centre at y 250 the pointer goes 280, 250, 220: 60 points up, so the content's
    // offset grows by 60. All three points stay inside the band, and each has its own turn.
    ASSERT_TRUE(screen->Press(at.x, at.y + 30));
    Turn(1.0 / 60.0);
    screen->MoveTo(at.x, at.y);
    Turn(1.0 / 60.0);
    screen->MoveTo(at.x, at.y - 30);
    Turn(1.0 / 60.0);
    EXPECT_TRUE(screen->Release(at.x, at.y - 30));
    // Exactly 60: no part of the drag is lost at its start and none is added by a glide after the
    // release.
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 60.0);
    EXPECT_DOUBLE_EQ(scroll->IndicatorAlpha(), 1.0);
    for (int frame = 0; frame < 30; ++frame) {
        Turn(1.0 / 60.0);
        // For half a second the same view must stay in the alert and its offset must not drift or
        // spring back.
        ASSERT_EQ(alert->viewWithTag(KXAlertView::kFlashScrollTag), held.get()) << frame;
        ASSERT_DOUBLE_EQ(scroll->contentOffset().y, 60.0) << frame;
    }
    ExpectPaintedAsItStands();
    // The indicators, held since the release, fade: half way through 0.15 s later, gone 0.2 s after.
    Frames(9);
    // Now 39 frames, or 0.65 s, after the release. The wide range asks for a fade under way
    // without fixing its curve; 12 frames more, at 0.85 s, it has to be over.
    EXPECT_GT(scroll->IndicatorAlpha(), 0.2);
    EXPECT_LT(scroll->IndicatorAlpha(), 0.8);
    Frames(12);
    EXPECT_EQ(scroll->IndicatorAlpha(), 0.0);
    EXPECT_DOUBLE_EQ(scroll->contentOffset().y, 60.0);
}

TEST_F(NoticeScreenTest, AWebNoticeAsksForItsPageOnceAndShowsTheLoadingOverlayUntilItLoads) {
    m_server.SetHandler("/body.html", [](const TestSupport::LoopbackHttpServer::Request&) {
        TestSupport::LoopbackHttpServer::Reply reply;
        reply.body = "<html><body>body</body></html>";
        reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        return reply;
    });
    // The rule holds the reply back until ReleaseStalls, which gives the test a loading state as
    // long as it needs.
    TestSupport::LoopbackHttpServer::Rule stall;
    stall.stallAfter = 0;
    m_server.SetRule("/body.html", stall);
    LoadController();
    Turn();
    Notice("53", "9", 0, "", "", m_server.GetBaseUrl() + "/body.html");
    KXAlertView* alert = ShowAlertOf("9");
    ASSERT_NE(alert, nullptr);
    // Null stands for no overlay showing, be it missing, hidden or not attached to the band. The
    // band is looked up by tag on each call, as the alert is built again when the screen turns.
    const auto overlay = [&]() -> CustomizeLoadingView* {
        auto* band = dynamic_cast<CustomizeView*>(alert->viewWithTag(AnnouncementManager::kContentTag));
        return band != nullptr && band->loadingView && !band->loadingView->isHidden() &&
                       band->loadingView->superview() == band
                   ? band->loadingView.get()
                   : nullptr;
    };
    // Waits for both, so that the frames counted below start with the request already at the
    // server and the overlay up.
    ASSERT_TRUE(Platform::UIWebView::RunUntil(
        [&] { return overlay() != nullptr && m_server.CountRequests("/body.html") >= 1; }));
    // Sixty frames of the desktop loop, the toolkit turned in each as the shell does: one request, the
    // overlay up all along.
    for (int frame = 0; frame < 60; ++frame) {
        Turn(1.0 / 60.0);
        Platform::UIWebView::Pump();
        ASSERT_NE(overlay(), nullptr) << frame;
    }
    ExpectPaintedAsItStands();
    EXPECT_EQ(m_server.CountRequests("/body.html"), 1);
    // The held reply is let go first, then the rule is removed so that the load after the screen
    // turns is not held as well.
    m_server.ReleaseStalls();
    m_server.ClearRule("/body.html");
    // The condition also does work: it turns the main queue while RunUntil turns the toolkit,
    // since the overlay may need both to go.
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] {
        Turn(1.0 / 60.0);
        return overlay() == nullptr;
    }));
    auto* band = dynamic_cast<CustomizeView*>(alert->viewWithTag(AnnouncementManager::kContentTag));
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(band->contentWebView);
    EXPECT_FALSE(band->contentWebView->isHidden());
    // Half a second more, in which a late second request would show in the count.
    Frames(30);
    EXPECT_EQ(m_server.CountRequests("/body.html"), 1);

    // Turned as the desktop turns it (the screen and its windows take the new shape), the alert is built
    // again for the new orientation and its page loads once more, once.
    Platform::UIWindow::SetScreenSize(568, 320);
    // Counts go on from the first load, so one more makes 2. The alert's animations must be over
    // too, as the picture is compared with the views right after.
    ASSERT_TRUE(Platform::UIWebView::RunUntil([&] {
        Turn(1.0 / 60.0);
        return m_server.CountRequests("/body.html") == 2 && overlay() == nullptr &&
               alert->animations().empty();
    }));
    Frames(30);
    ExpectPaintedAsItStands();
    EXPECT_EQ(m_server.CountRequests("/body.html"), 2);
}

} // namespace
} // namespace ShellTests
