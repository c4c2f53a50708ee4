// What the player sees of the SDKs' windows over the game, against what the windows' descriptions put there
// rather than what the views paint: each row opens a window through its entry point over the game's window
// (the game drawing its moving picture under it), waits for the motions to end, and reads the display. Its
// expectations are typed here or read from the configuration the window is made from (a notice style's
// layout file and pictures in the shipped resource bundle): where each text's ink lies and that it can be
// read, the pictures' own pixels at their caps and middles, what lies over what, the pages' regions, the
// rounded corners along their arcs, where a click goes, and that a window closed as a player closes it
// leaves the bare game. The painter's own picture is one expectation among them.
//
// Every place is in the screen's points; the display is read in the window's pixels, a point being the
// window's multiple of the game's design size (568 x 320) of them.
#include "tests/shell/NoticeSetUp.h"
#include "tests/shell/ShellFixture.h"

#include "Game/manager/NativeBridge.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/PNGWriter.h"
#include "devworld/PlatformBundle.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PlistValue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/TextMeasure.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebViewRegistry.h"
#include "sdk/messenger_a/QMSdkSettings.h"
#include "sdk/messenger_a/QMUiKit.h"
#include "sdk/messenger_a/SetHeadImageViewController.h"
#include "sdk/messenger_a/UINotifyView.h"
#include "sdk/messenger_a/setHeadImageDelegate.h"
#include "sdk/platform/AdvertisementHelper.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/CustomizeLoadingView.h"
#include "sdk/platform/CustomizeView.h"
#include "sdk/platform/ZKWebContentView.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/GameAlertView.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/PicDBHelper.h"
#include "platform/store/LocalStore.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/WebView/GameWebPresentViewController.h"
#include "sdk/platform/WebView/LVActionSheet.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZELKITImgManger.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/ViewController.h"
#include "tests/shell/PictureDesktop.h"
#include "tests/support/DesktopExpectation.h"
#include "tests/support/DesktopPictureCheck.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace DesktopExpectationTests {
namespace {

using Platform::CGPoint;
using Platform::CGRect;
using TestSupport::Colour;
using TestSupport::ColourAt;
using TestSupport::DesktopFrame;
using TestSupport::ShownScreen;

// The game's design size: the screen in points, whatever the window's size.
constexpr double kDesignWidth = 568.0;
constexpr double kDesignHeight = 320.0;
constexpr const char* kScene = ShellTests::kNoticeScene;

// A page a row serves: a body of its colour with one big dark word.
const TestSupport::ServedPage kBodyPage{"Body", {236, 140, 30}};
const TestSupport::ServedPage kEventPage{"Event", {40, 170, 150}};

struct WindowSize {
    int width;
    int height;
};

// ---- What the windows' descriptions give

// The notice styles: the store's showStyle and the style's folder of the resource bundle.
struct NoticeStyle {
    const char* name;
    int showStyle;
    const char* folder;
};
const NoticeStyle kNoticeStyles[] = {{"White", 1, "WhiteAlertImages"},
                                     {"Blue", 2, "BlueAlertImages"},
                                     {"Black", 3, "BlackAlertImages"},
                                     {"Custom", 0, "CustomImages"}};

// A screen less than 568 points high takes 100 points off a landscape band's width (and 20 off the height of
// its web frame).
constexpr double kSmallScreenHeight = 568.0;
// The notice alert: its corners' radius, the space under the notice's title and under a text that fits.
constexpr double kNoticeCornerRadius = 6.0;
constexpr double kNoticeTitleSpace = 20.0;
constexpr double kNoticeTextSpace = 10.0;
// The title the title band shows when its layout gives none.
constexpr const char* kDefaultNoticeTitle = "系统公告";
// The slices of a band's background: 50-point caps at each end, the middle stretched between 15-point caps.
constexpr double kSliceCap = 50.0;
constexpr double kMiddleSliceCap = 15.0;
// A configured button's separator lines along its top and right edges.
const Colour kButtonLine{223, 223, 223};

// One label of a band, from its "font" entry.
struct FontEntry {
    double size = 0.0;
    CGRect frame;
    int align = 0;
    Colour colour{0, 0, 0};
};

// One band of a notice style's layout, landscape, as the layout file gives it.
struct BandEntry {
    CGRect frame;
    CGRect webFrame;
    Colour background{0, 0, 0};
    double backgroundAlpha = 0.0;
    std::string slices[3];
    FontEntry font;
    std::string text;
};

struct ButtonEntry {
    CGRect frame;
    double fontSize = 0.0;
    Colour title{0, 0, 0};
    Colour background{0, 0, 0};
    std::string picture;
};

double Number(const Platform::PlistValue* dict, const char* key) {
    const Platform::PlistValue* value = dict != nullptr ? dict->Find(key) : nullptr;
    return value != nullptr && value->IsNumber() ? value->GetReal() : 0.0;
}

std::string Text(const Platform::PlistValue* dict, const char* key) {
    const Platform::PlistValue* value = dict != nullptr ? dict->Find(key) : nullptr;
    return value != nullptr && value->IsString() ? value->GetString() : std::string();
}

// A landscape frame from the frame keys.
CGRect LandscapeFrame(const Platform::PlistValue* view) {
    const double width = Number(view, "horizontalViewWidth");
    const double height = Number(view, "horizontalViewHeight");
    return {Number(view, "viewLeft"), Number(view, "viewTop"),
            width != 0.0 ? width : Number(view, "viewWidth"),
            height != 0.0 ? height : Number(view, "viewHeight")};
}

FontEntry ReadFont(const Platform::PlistValue* font) {
    FontEntry entry;
    entry.size = Number(font, "font");
    entry.frame = {Number(font, "labelLeft"), Number(font, "labelTop"), Number(font, "labelWidth"),
                   Number(font, "labelHeight")};
    entry.align = static_cast<int>(Number(font, "textAlign"));
    entry.colour = TestSupport::ColourFromText(Text(font, "fontColor"));
    return entry;
}

BandEntry ReadBand(const Platform::PlistValue* band, double screenHeight) {
    BandEntry entry;
    const Platform::PlistValue* view = band != nullptr ? band->Find("view") : nullptr;
    entry.frame = LandscapeFrame(view);
    entry.webFrame = LandscapeFrame(band != nullptr ? band->Find("webView") : nullptr);
    if (screenHeight < kSmallScreenHeight) {
        entry.frame.size.width -= 100.0;
        entry.webFrame.size.width -= 100.0;
        entry.webFrame.size.height -= 20.0;
    }
    entry.background = TestSupport::ColourFromText(Text(view, "backgroudColor"));
    entry.backgroundAlpha = Number(view, "backgroudColorAlpha");
    entry.slices[0] = Text(view, "backgroundLeftImage");
    entry.slices[1] = Text(view, "backgroundMidImage");
    entry.slices[2] = Text(view, "backgroundRightImage");
    entry.font = ReadFont(band != nullptr ? band->Find("font") : nullptr);
    entry.text = Text(band, "text");
    return entry;
}

ButtonEntry ReadButton(const Platform::PlistValue* button) {
    ButtonEntry entry;
    entry.frame = {Number(button, "buttonLeft"), Number(button, "buttonTop"), Number(button, "buttonWidth"),
                   Number(button, "buttonHeight")};
    entry.fontSize = Number(button, "buttonTitleFontSize");
    entry.title = TestSupport::ColourFromText(Text(button, "titleColor"));
    entry.background = TestSupport::ColourFromText(Text(button, "backgroudColor"));
    entry.picture = Text(button, "btnImage");
    return entry;
}

// A notice style's layout as its file in the shipped bundle gives it.
struct NoticeLayout {
    std::string folder;
    BandEntry title;
    BandEntry content;
    FontEntry contentTitle;
    FontEntry contentText;
    BandEntry bottom;
    ButtonEntry cancel;
    ButtonEntry confirm;
    BandEntry banner;
    Platform::PlistValue bannerIcon;
};

// The height of `lines` lines of the system font of `size`.
double LineHeight(double size, int lines = 1) {
    return Platform::TextMeasure::GetInstance().LineHeight(Platform::UIFont::systemFontOfSize(size)) * lines;
}

// The game draws its design's 320 points over its picture's height: the whole window's, or in a window
// narrower than 3 : 2 the letterboxed picture's, two thirds of the window's width in whole pixels. The SDKs'
// screen is the window in those points.
double ScaleOf(const WindowSize& size) {
    const int picture = size.width * 2 < size.height * 3 ? size.width * 2 / 3 : size.height;
    return picture / kDesignHeight;
}

// The messenger's resource bundle, beside the program: the head-image page's pictures.
constexpr const char* kMessengerBundle = "QuenmarOpenApi_IOS_Bundle.bundle";

// Answers the head-image page as the authorisation object does: a choice starts an upload of its own
// number, a cancel closes the kit's window a tenth of a second later.
class HeadImageAnswer : public setHeadImageDelegate {
public:
    int didFinishedSetUserLocalPic(SetHeadImageViewController&, std::shared_ptr<const Platform::UIImage>,
                                   const std::string&) override {
        return 7;
    }
    bool didCancelled(int) override {
        Platform::MainQueue::GetInstance().PostAfter(0.1, [this] {
            if (kit != nullptr) {
                kit->doClose();
            }
        });
        return true;
    }
    QMUiKit* kit = nullptr;
};

// ---- The row's fixture

class DesktopExpectationTest;

// One window over the game and what it is expected to show.
struct Row {
    std::string name;
    std::function<void(DesktopExpectationTest&)> run;
};

std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << row.name;
}

class DesktopExpectationTest : public ShellTests::ShellTest,
                               public testing::WithParamInterface<std::tuple<Row, WindowSize>> {
public:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(ShipPlatformBundle());
        ShellTests::UseNoticeSettings();
        m_size = std::get<1>(GetParam());
        ASSERT_TRUE(m_desktop.Open(Size().width, Size().height));
        ZKGameWebViewController::SetScreen(Width(), Height(), false);
        LoadController();
        m_desktop.Connect(*m_controller, *m_view);
        ServePage("/body.html", kBodyPage);
        ServePage("/page.html", kEventPage);
        ServePage("/details.html", kEventPage);
        Platform::NotificationCenter::GetDefault().AddObserver(
            this, "nKXAlertViewDismissed",
            [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { ++m_dismissed; });
        DesktopFrame();
    }
    void TearDown() override {
        Platform::NotificationCenter::GetDefault().RemoveObserver(this);
        if (auto presented = ZKGameWebViewController::GetPresented()) {
            presented->dismiss();
        }
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        m_server.ReleaseStalls();
        m_headAnswer.kit = nullptr;
        m_headKit.reset();
        Platform::Reachability::GetInstance().SetRoutedForTesting(std::nullopt);
        ShellTest::TearDown();
    }

    // The game's window as it stands: the row's size, or what the row resized it to.
    const WindowSize& Size() const { return m_size; }
    // Pixels of the window to a point.
    double Scale() const { return ScaleOf(Size()); }
    // The screen in points.
    double Width() const { return Size().width / Scale(); }
    double Height() const { return Size().height / Scale(); }
    ShownScreen Read() {
        TestSupport::ShowNow();
        return TestSupport::ReadShown(m_desktop.Window(), Scale());
    }

    // A page on loopback: its colour and word, and what else the row puts on it.
    void ServePage(const std::string& path, const TestSupport::ServedPage& page,
                   const std::string& more = "") {
        m_server.SetHandler(path, [page, more](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = TestSupport::PageDocument(page);
            if (!more.empty()) {
                reply.body.insert(reply.body.rfind("</body>"), more);
            }
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
    }
    std::string Url(const std::string& path) const { return m_server.GetBaseUrl() + path; }
    TestSupport::TempDir& Dir() { return m_dir; }

    // A notice of the platform's store for the scene: kind 0 an alert, 1 a scrolling notice; its body a text
    // (0), a picture (1) or a page (2).
    void Notice(int style, int kind, const std::string& text, int body = 0, const std::string& bodyUrl = "") {
        ASSERT_TRUE(ShellTests::InsertNotice("n" + std::to_string(++m_notices), style, kind, text, body,
                                             bodyUrl, Url("/details.html")));
    }
    static void ShowAlertNotice() {
        ZKPlatform::GetInstance()->ZKShowNotice(eMSG_NOTICETYPE_ALERT,
                                                reinterpret_cast<const unsigned char*>(kScene));
    }

    std::string PackageFile(const std::string& path) const { return m_package + "/" + path; }
    // A file of the shipped resource bundle.
    std::string BundleFile(const std::string& path) const {
        return m_package + "/" + DevWorld::kPlatformBundleName + "/" + path;
    }
    NoticeLayout ReadLayout(const NoticeStyle& style) {
        NoticeLayout layout;
        layout.folder = std::string("AnnouncementResources/") + style.folder;
        const std::string path = BundleFile(layout.folder + "/AnnouncementViewLayout.plist");
        std::optional<Platform::PlistValue> file = Platform::PropertyList::ReadFile(path);
        if (!file) {
            ADD_FAILURE() << "no layout at " << path;
            return layout;
        }
        const Platform::PlistValue* alert = file->Find("AlertView");
        const Platform::PlistValue* content = alert != nullptr ? alert->Find("content") : nullptr;
        layout.title = ReadBand(alert != nullptr ? alert->Find("title") : nullptr, Height());
        layout.content = ReadBand(content, Height());
        const Platform::PlistValue* contentTitle =
            content != nullptr ? content->Find("contentTitle") : nullptr;
        const Platform::PlistValue* contentText = content != nullptr ? content->Find("contentText") : nullptr;
        layout.contentTitle = ReadFont(contentTitle != nullptr ? contentTitle->Find("font") : nullptr);
        layout.contentText = ReadFont(contentText != nullptr ? contentText->Find("font") : nullptr);
        layout.bottom = ReadBand(alert != nullptr ? alert->Find("bottom") : nullptr, Height());
        layout.cancel = ReadButton(alert != nullptr ? alert->Find("cancelButton") : nullptr);
        layout.confirm = ReadButton(alert != nullptr ? alert->Find("confirmButton") : nullptr);
        const Platform::PlistValue* banner = file->Find("BannerView");
        layout.banner = ReadBand(banner, kSmallScreenHeight);
        if (banner != nullptr && banner->Find("icon") != nullptr) {
            layout.bannerIcon = *banner->Find("icon");
        }
        return layout;
    }
    std::optional<Platform::UIImage> Picture(const std::string& folder, const std::string& name) {
        return TestSupport::ReadPicture(BundleFile(folder + "/" + name));
    }

    // Frames of the desktop loop until `done`, on the loop's own clock.
    static bool FramesUntil(const std::function<bool()>& done, double seconds = 1.0 / 60.0) {
        return ShellTests::PictureDesktop::FramesUntil(done, seconds);
    }
    // Until the application's windows stand still (and `ready`), and the pages show.
    void ComesToRest(const std::function<bool()>& ready = nullptr,
                     const std::vector<TestSupport::ServedPage>& pages = {},
                     const std::function<std::vector<TestSupport::DesktopPicture>()>& pictures = nullptr) {
        EXPECT_TRUE(ShellTests::PictureDesktop::ComesToRest(
            pictures ? pictures : [] { return TestSupport::ApplicationPictures(); }, ready, pages));
    }
    // The painter's own picture of the views, over the game: one expectation among the others.
    void ExpectPainterPicture(
        const std::vector<TestSupport::ServedPage>& pages = {},
        const std::function<std::vector<TestSupport::DesktopPicture>()>& pictures = nullptr) {
        TestSupport::ExpectAtRest(pictures ? pictures() : TestSupport::ApplicationPictures(), "at rest",
                                  pages);
    }

    // A click of the player's pointer at a point of the screen (through the shell's input path, which takes
    // the screen's points): how many touches the game's view received of it.
    std::size_t Click(double x, double y) {
        const std::size_t before = m_game.touches.size();
        // Apart in time from the one before, so that no two read as one double tap.
        Platform::MainQueue::GetInstance().AdvanceClock(0.5);
        TestSupport::PointerPress(x, y);
        TestSupport::PointerRelease(x, y);
        return m_game.touches.size() - before;
    }
    // After the window's closing event, the desktop's next frame shows the bare game.
    void ExpectBareGameAfter(const std::function<bool()>& closed, const std::string& what) {
        ASSERT_TRUE(FramesUntil(closed)) << what << " never closes";
        DesktopFrame();
        EXPECT_EQ(TestSupport::CheckBareGame(Read()), "") << "after " << what << " closed";
    }

    // A click of the player's pointer at a point of the screen through the X server, to whichever window the
    // server gives it (a page's own, or the game's).
    testing::AssertionResult ClickThroughServer(double x, double y) {
        return m_desktop.ClickThroughServer(x, y);
    }

    // The game's window resized as a player resizes it, through the shell's own path.
    void Resize(int width, int height) {
        ASSERT_TRUE(m_desktop.Resize(width, height));
        m_size = {width, height};
        DesktopFrame();
    }

    // The messenger's head-image page in the kit's own window, as the authorisation object opens it for a
    // picture of 640 x 320 whose red and green climb across and down it, over again every 64 pixels.
    void OpenHeadImagePage() {
        std::error_code error;
        std::filesystem::copy(std::string(KELVARIN_PROGRAM_DIR) + "/" + kMessengerBundle,
                              m_package + "/" + kMessengerBundle, std::filesystem::copy_options::recursive,
                              error);
        ASSERT_FALSE(error) << "the build ships no messenger bundle beside the program: " << error.message();
        m_headKit = std::make_unique<QMUiKit>(std::string("1101"));
        m_headAnswer.kit = m_headKit.get();
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < kHeadPictureWidth * kHeadPictureHeight; ++i) {
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(i % kHeadPictureWidth % 64 * 4),
                                     static_cast<std::uint8_t>(i / kHeadPictureWidth % 64 * 4), 90, 255});
        }
        m_headPicture = Platform::UIImage::FromPixels(kHeadPictureWidth, kHeadPictureHeight, std::move(rgba));
        ASSERT_TRUE(m_headPicture);
        ASSERT_TRUE(m_headKit->popSetHeadImageViewWnd(
            &m_headAnswer, std::make_shared<const Platform::UIImage>(*m_headPicture), std::nullopt,
            std::nullopt));
        // The kit gives the page its picture a moment after its window shows.
        ASSERT_TRUE(FramesUntil([this] {
            return HeadImagePage() != nullptr && HeadImagePage()->keptImage();
        })) << "the head-image page never takes its picture";
    }
    SetHeadImageViewController* HeadImagePage() const {
        if (!m_headKit || !m_headKit->window()) {
            return nullptr;
        }
        return dynamic_cast<SetHeadImageViewController*>(m_headKit->window()->rootViewController().get());
    }
    static constexpr int kHeadPictureWidth = 640;
    static constexpr int kHeadPictureHeight = 320;

    ShellTests::PictureDesktop m_desktop;
    TestSupport::LoopbackHttpServer m_server;
    int m_notices = 0;
    int m_dismissed = 0;
    WindowSize m_size{0, 0};
    HeadImageAnswer m_headAnswer;
    std::unique_ptr<QMUiKit> m_headKit;
    std::optional<Platform::UIImage> m_headPicture;
};

// Half-way through an alert's bounce in (0.3 s: scale 0.01, 1.1, 0.9 and 1.0 evenly spaced, the backdrop
// that holds it fading in from 0 to 1) the alert stands at about its own size and shows at about half its
// opacity over the game: at each point, `colour` between a quarter and three quarters of the way over it.
void ExpectHalfOpacityHalfway(DesktopExpectationTest& test, const std::vector<CGPoint>& points,
                              const Colour& colour, const std::string& what) {
    DesktopFrame(0.0);
    DesktopFrame(0.15);
    const ShownScreen shown = test.Read();
    for (const CGPoint& point : points) {
        const Colour seen = shown.At(point.x, point.y);
        const Colour game = shown.Game(point.x, point.y);
        const Colour faint = TestSupport::Blend(colour, 0.25, game);
        const Colour strong = TestSupport::Blend(colour, 0.75, game);
        const auto between = [](int v, int a, int b) {
            return v >= std::min(a, b) - 4 && v <= std::max(a, b) + 4;
        };
        EXPECT_TRUE(between(seen.r, faint.r, strong.r) && between(seen.g, faint.g, strong.g) &&
                    between(seen.b, faint.b, strong.b))
            << "half-way through its bounce " << what << " at (" << point.x << ", " << point.y << ") shows "
            << TestSupport::ColourName(seen) << ", not its " << TestSupport::ColourName(colour)
            << " at about half its opacity over the game " << TestSupport::ColourName(game);
    }
}

// ---- The notice alerts

// Where the notice alert puts its parts (in the alert's points), from its style's layout: the title band, the
// content band with the notice's title and text, the bottom band with the two buttons sharing its row.
struct NoticeAlertPlan {
    CGRect box;
    CGRect title;
    CGRect titleLabel;
    std::string titleText;
    CGRect content;
    CGRect noticeTitle;
    CGRect text;
    CGRect bottom;
    CGRect cancel;
    CGRect confirm;
};

// A notice's body: a text of so many lines, a text that scrolls in the band's configured height, a page, or
// a picture.
enum class Body { kLines, kScrolling, kPage, kPicture };

// The alert centred on the screen, its origin on the screen's pixels.
NoticeAlertPlan PlanNoticeAlert(const NoticeLayout& layout, double screenWidth, double screenHeight,
                                Body body, int textLines = 1) {
    NoticeAlertPlan plan;
    const double width = std::max(
        {layout.title.frame.size.width, layout.content.frame.size.width, layout.bottom.frame.size.width});
    plan.title = layout.title.frame;
    plan.titleLabel = layout.title.font.frame;
    plan.titleText = layout.title.text.empty() ? kDefaultNoticeTitle : layout.title.text;
    double y = plan.title.GetMaxY();
    // The notice's own title, centred in the band, then its text below a space; a text that does not fit
    // scrolls in what is left of the band.
    plan.content = layout.content.frame;
    const FontEntry& title = layout.contentTitle;
    plan.noticeTitle = {(plan.content.size.width - title.frame.size.width) / 2.0, title.frame.origin.y,
                        title.frame.size.width, title.frame.size.height};
    const double titleBottom = title.frame.origin.y + LineHeight(title.size) + kNoticeTitleSpace;
    const FontEntry& text = layout.contentText;
    const double textWidth = plan.content.size.width - 2.0 * text.frame.origin.x;
    if (body == Body::kLines) {
        plan.text = {text.frame.origin.x, titleBottom, textWidth, LineHeight(text.size, textLines)};
        plan.content.size.height = static_cast<float>(titleBottom + plan.text.size.height + kNoticeTextSpace);
    } else if (body == Body::kScrolling) {
        plan.text = {text.frame.origin.x, titleBottom, textWidth, plan.content.size.height - titleBottom};
    } else if (body == Body::kPicture) {
        // The picture fills the band's own frame; a small screen takes 32 points off its height in
        // landscape.
        if (screenHeight < kSmallScreenHeight) {
            plan.content.size.height -= 32.0;
        }
        plan.noticeTitle = {};
        plan.text = {};
    } else {
        // The page fills the band's web frame; a small screen takes 32 points off its height in landscape.
        plan.content = layout.content.webFrame;
        if (screenHeight < kSmallScreenHeight) {
            plan.content.size.height -= 32.0;
        }
        plan.noticeTitle = {};
        plan.text = {};
    }
    y = plan.content.GetMaxY();
    plan.bottom = layout.bottom.frame;
    if (plan.bottom.origin.y == 0.0) {
        plan.bottom.origin.y = y;
    }
    y = plan.bottom.GetMaxY();
    // The buttons stand on the bottom edge of what is above, half the width each.
    plan.cancel = {0.0, y - layout.cancel.frame.size.height, width / 2.0, layout.cancel.frame.size.height};
    plan.confirm = {width / 2.0, y - layout.confirm.frame.size.height, width / 2.0,
                    layout.confirm.frame.size.height};
    // Centred, its origin on a whole pixel of the screen.
    const double pixel = 1.0 / Platform::ScreenFacts::GetInstance().GetScale();
    double x0 = screenWidth / 2.0 - width / 2.0;
    double y0 = screenHeight / 2.0 - y / 2.0;
    x0 -= std::fmod(x0, pixel);
    y0 -= std::fmod(y0, pixel);
    plan.box = {x0, y0, width, y};
    return plan;
}

CGRect On(const CGRect& box, const CGRect& part) {
    return part.Offset(box.origin.x, box.origin.y);
}

// What the notice alert shows under its texts: the bands' pictures over their colours, the buttons'
// pictures, the dimmed game around it.
struct NoticeAlertLook {
    NoticeAlertPlan plan;
    std::vector<TestSupport::PicturePlace> titleSlices;
    TestSupport::PicturePlace cancel;
    TestSupport::PicturePlace confirm;
    Colour content;
};

NoticeAlertLook LookOf(DesktopExpectationTest& test, const NoticeLayout& layout, const NoticeAlertPlan& plan,
                       const ShownScreen& shown) {
    NoticeAlertLook look;
    look.plan = plan;
    const CGRect title = On(plan.box, plan.title);
    const Colour titleColour = layout.title.background;
    const auto solid = [](const Colour& colour) { return [colour](double, double) { return colour; }; };
    // Left and right caps at their own size; the middle stretched between its caps.
    const CGRect slices[3] = {
        {title.origin.x, title.origin.y, kSliceCap, title.size.height},
        {title.origin.x + kSliceCap, title.origin.y, title.size.width - 2 * kSliceCap, title.size.height},
        {title.GetMaxX() - kSliceCap, title.origin.y, kSliceCap, title.size.height}};
    const int order[3] = {0, 1, 2};
    for (int i : order) {
        TestSupport::PicturePlace place;
        place.name = layout.title.slices[i];
        place.picture = test.Picture(layout.folder, layout.title.slices[i]);
        place.frame = slices[i];
        place.caps = i == 1 ? Platform::CGSize{kMiddleSliceCap, kMiddleSliceCap}
                            : Platform::CGSize{kSliceCap, title.size.height};
        place.under = solid(titleColour);
        look.titleSlices.push_back(std::move(place));
    }
    const auto button = [&](const ButtonEntry& entry, const CGRect& frame) {
        TestSupport::PicturePlace place;
        place.name = entry.picture;
        place.picture = test.Picture(layout.folder, entry.picture);
        place.frame = On(plan.box, frame);
        place.under = solid(entry.background);
        return place;
    };
    look.cancel = button(layout.cancel, plan.cancel);
    look.confirm = button(layout.confirm, plan.confirm);
    look.content = layout.content.background;
    (void)shown;
    return look;
}

// The picture's own colour at a point of the screen, for a point of its frame.
Colour PictureColourAt(const TestSupport::PicturePlace& place, double x, double y) {
    const CGPoint at = TestSupport::PictureSpot(place, {x - place.frame.origin.x, y - place.frame.origin.y});
    const int px = std::clamp(static_cast<int>(std::floor(at.x)), 0, place.picture->GetWidth() - 1);
    const int py = std::clamp(static_cast<int>(std::floor(at.y)), 0, place.picture->GetHeight() - 1);
    const std::uint8_t* p =
        &place.picture->GetPixels()[(static_cast<std::size_t>(py) * place.picture->GetWidth() + px) * 4];
    return TestSupport::Blend({p[0], p[1], p[2]}, p[3] / 255.0, place.under(x, y));
}

// What the alert shows at a point of the screen where no text is.
Colour NoticeUnder(const NoticeAlertLook& look, const ShownScreen& shown, double x, double y) {
    const CGRect box = look.plan.box;
    if (!box.Contains({x, y})) {
        return TestSupport::DimmedGame(shown, x, y);
    }
    for (const TestSupport::PicturePlace& slice : look.titleSlices) {
        if (slice.frame.Contains({x, y})) {
            return PictureColourAt(slice, x, y);
        }
    }
    for (const TestSupport::PicturePlace* button : {&look.cancel, &look.confirm}) {
        if (button->frame.Contains({x, y})) {
            // Its separators along its top and right edges.
            if (y < button->frame.GetMinY() + 1.0 || x >= button->frame.GetMaxX() - 1.0) {
                return kButtonLine;
            }
            return PictureColourAt(*button, x, y);
        }
    }
    return look.content;
}

// The notice alert at rest: its texts where the layout puts them and legible, its title band's pictures, its
// corners rounded along their arcs, the backdrop dimming the game around it, the painter's picture; a click
// on the backdrop stays with the alert, one on "关闭" closes it without reaching the game, and the bare game
// is left.
void ExpectNoticeAlert(DesktopExpectationTest& test, const NoticeStyle& style, Body body,
                       const std::string& text, const std::function<bool()>& ready = nullptr,
                       const std::vector<TestSupport::ServedPage>& pages = {},
                       const std::optional<Platform::UIImage>& picture = std::nullopt) {
    const NoticeLayout layout = test.ReadLayout(style);
    const NoticeAlertPlan plan = PlanNoticeAlert(layout, test.Width(), test.Height(), body);
    test.ComesToRest([ready] { return KXAlertView::getPopedView() != nullptr && (!ready || ready()); },
                     pages);
    // A picture body is no page of one colour the painter's comparison can tell: its own pixels are
    // checked below.
    if (body != Body::kPicture) {
        test.ExpectPainterPicture(pages);
    }
    const ShownScreen shown = test.Read();
    const NoticeAlertLook look = LookOf(test, layout, plan, shown);
    const auto under = [&look, &shown](double x, double y) { return NoticeUnder(look, shown, x, y); };
    const CGRect box = plan.box;
    // Each text's rectangle, and how far around it no ink of its may lie: within its own band, up to the
    // next text, clear of the alert's rounded corners and of the buttons' separator lines.
    const CGRect content = On(box, plan.content);
    const CGRect noticeTitle = plan.noticeTitle.Offset(content.origin.x, content.origin.y);
    const CGRect noticeText = plan.text.Offset(content.origin.x, content.origin.y);
    const CGRect cancel = On(box, plan.cancel);
    const CGRect confirm = On(box, plan.confirm);
    const auto inset = [](const CGRect& r, double by) {
        return CGRect{r.origin.x + by, r.origin.y + by, r.size.width - 2 * by, r.size.height - 2 * by};
    };
    struct Line {
        std::string name;
        CGRect rect;
        Colour ink;
        CGRect around;
        double minInk;
    };
    std::vector<Line> lines{
        {"the title \"" + plan.titleText + "\"",
         On(box, plan.titleLabel),
         layout.title.font.colour,
         {box.origin.x + kNoticeCornerRadius, box.origin.y + 1.0, box.size.width - 2 * kNoticeCornerRadius,
          (body == Body::kPage || body == Body::kPicture ? content.GetMinY() : noticeTitle.GetMinY()) -
              box.GetMinY() - 1.0},
         20.0},
        {"\"关闭\"", cancel, layout.cancel.title, inset(cancel, 1.5), 10.0},
        {"\"详情\"", confirm, layout.confirm.title, inset(confirm, 1.5), 10.0},
    };
    if (body == Body::kLines || body == Body::kScrolling) {
        lines.push_back({"the notice's title",
                         noticeTitle,
                         layout.contentTitle.colour,
                         {content.origin.x, content.origin.y, content.size.width,
                          noticeText.GetMinY() - content.GetMinY()},
                         20.0});
        lines.push_back({"the notice's text \"" + text.substr(0, 24) + "\"",
                         noticeText,
                         layout.contentText.colour,
                         {content.origin.x, noticeTitle.GetMaxY(), content.size.width,
                          content.GetMaxY() - noticeTitle.GetMaxY() - 1.0},
                         20.0});
    } else if (body == Body::kPage) {
        // The page's own process paints it at its size: the row waits for the colour on the display.
        const Colour page = pages.at(0).colour;
        test.FramesUntil([&] { return TestSupport::CheckPageRegion(test.Read(), content, page).empty(); });
        EXPECT_EQ(TestSupport::CheckPageRegion(test.Read(), content, page), "")
            << style.name << ": the notice's page in its band's web frame";
    } else {
        // The picture file, its own pixels at the band's corners and middle; the page's own process paints
        // it, so the row waits for it on the display.
        TestSupport::PicturePlace place;
        place.name = "the notice's picture";
        place.picture = picture;
        place.frame = content;
        place.under = [colour = look.content](double, double) { return colour; };
        const double w = content.size.width;
        const double h = content.size.height;
        const std::vector<CGPoint> points{
            {2.5, 2.5}, {w - 2.5, 2.5}, {2.5, h - 2.5}, {w - 2.5, h - 2.5}, {w / 2.0, h / 2.0}};
        test.FramesUntil([&] { return TestSupport::CheckPicture(test.Read(), place, points).empty(); });
        EXPECT_EQ(TestSupport::CheckPicture(test.Read(), place, points), "")
            << style.name << ": the notice's picture where its body lies";
    }
    for (const Line& line : lines) {
        TestSupport::TextExpectation expectation;
        expectation.name = line.name;
        expectation.rect = line.rect;
        expectation.ink = line.ink;
        expectation.under = under;
        expectation.around = line.around;
        expectation.minInk = line.minInk;
        EXPECT_EQ(TestSupport::CheckText(shown, expectation), "") << style.name;
    }
    // The title band's slices: each cap's and the middle's own pixels, away from the title's text.
    for (const TestSupport::PicturePlace& slice : look.titleSlices) {
        std::vector<CGPoint> points;
        for (double y : {3.5, 12.5, 40.5}) {
            points.push_back({1.5, y});
            points.push_back({slice.frame.size.width - 1.5, y});
        }
        EXPECT_EQ(TestSupport::CheckPicture(shown, slice, points), "") << style.name;
    }
    EXPECT_EQ(TestSupport::CheckRoundedCorners(
                  shown, box, kNoticeCornerRadius,
                  [&shown](double x, double y) { return TestSupport::DimmedGame(shown, x, y); }, under),
              "")
        << style.name << ": the alert's corners";
    std::vector<CGPoint> around;
    for (double t = 0.05; t < 1.0; t += 0.15) {
        around.push_back({box.GetMinX() * t, box.GetMidY()});
        around.push_back({box.GetMidX(), box.GetMinY() * t});
        around.push_back({box.GetMaxX() + (test.Width() - box.GetMaxX()) * t, box.GetMaxY() - 2.0});
    }
    EXPECT_EQ(TestSupport::CheckColours(
                  shown, "the backdrop around the alert", around,
                  [&shown](double x, double y) { return TestSupport::DimmedGame(shown, x, y); }),
              "");
    // The backdrop takes the touches around the alert.
    EXPECT_EQ(test.Click(box.GetMinX() / 2.0, box.GetMidY()), 0u)
        << "a click on the backdrop reached the game";
    ASSERT_NE(KXAlertView::getPopedView(), nullptr) << "a click on the backdrop closed the alert";
    const int dismissed = test.m_dismissed;
    EXPECT_EQ(test.Click(cancel.GetMidX(), cancel.GetMidY()), 0u) << "the click on \"关闭\" reached the game";
    test.ExpectBareGameAfter([&test, dismissed] { return test.m_dismissed > dismissed; }, "the notice alert");
}

std::string Words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + std::string(i % 7 == 0 ? "notice" : "word") + std::to_string(i);
    }
    return text;
}

// The notice's page body has loaded and shows.
bool NoticeBodyLoaded() {
    KXAlertView* alert = KXAlertView::getPopedView();
    auto* band = alert != nullptr
                     ? dynamic_cast<CustomizeView*>(alert->viewWithTag(AnnouncementManager::kContentTag))
                     : nullptr;
    return band != nullptr && band->loadingView != nullptr && band->loadingView->isHidden() &&
           band->contentWebView != nullptr && !band->contentWebView->isHidden() &&
           !band->contentWebView->GetWebView().IsLoading();
}

Colour Solid(const Colour& colour, double, double) {
    return colour;
}

// ---- The game's alert

// The game's alert: its three panels of the White image set, 276 points wide (40, 150 and 40 high), centred
// on the screen; the title centred in the top panel, the message in the middle one, the two buttons side by
// side in the bottom one, the cancel button first.
constexpr double kGameAlertWidth = 276.0;
constexpr double kGameAlertPanels[3] = {40.0, 150.0, 40.0};
constexpr const char* kGameAlertFolder = "AnnouncementResources/WhiteAlertImages";
// An unset label's font.
constexpr double kDefaultFontSize = 17.0;

struct GameAlertPlan {
    CGRect box;
    CGRect panels[3];
};

GameAlertPlan PlanGameAlert(double screenWidth, double screenHeight) {
    GameAlertPlan plan;
    const double height = kGameAlertPanels[0] + kGameAlertPanels[1] + kGameAlertPanels[2];
    plan.box = {screenWidth / 2.0 - kGameAlertWidth / 2.0, screenHeight / 2.0 - height / 2.0, kGameAlertWidth,
                height};
    double y = plan.box.origin.y;
    for (int i = 0; i < 3; ++i) {
        plan.panels[i] = {plan.box.origin.x, y, kGameAlertWidth, kGameAlertPanels[i]};
        y += kGameAlertPanels[i];
    }
    return plan;
}

// A panel's background: its left and right slices at their own size, the middle one stretched between.
std::vector<TestSupport::PicturePlace> PanelSlices(DesktopExpectationTest& test, const std::string& folder,
                                                   const CGRect& panel, const std::string& suffix,
                                                   const Colour& under) {
    std::vector<TestSupport::PicturePlace> slices;
    const CGRect frames[3] = {
        {panel.origin.x, panel.origin.y, kSliceCap, panel.size.height},
        {panel.origin.x + kSliceCap, panel.origin.y, panel.size.width - 2 * kSliceCap, panel.size.height},
        {panel.GetMaxX() - kSliceCap, panel.origin.y, kSliceCap, panel.size.height}};
    const char* words[3] = {"left", "mid", "right"};
    for (int i = 0; i < 3; ++i) {
        TestSupport::PicturePlace place;
        place.name = std::string(words[i]) + suffix;
        place.picture = test.Picture(folder, place.name);
        place.frame = frames[i];
        place.caps = i == 1 ? Platform::CGSize{kMiddleSliceCap, kMiddleSliceCap}
                            : Platform::CGSize{kSliceCap, panel.size.height};
        place.under = [under](double x, double y) { return Solid(under, x, y); };
        slices.push_back(std::move(place));
    }
    return slices;
}

// The nine slices of the alert's three panels, each over white.
std::vector<TestSupport::PicturePlace> GameAlertSlices(DesktopExpectationTest& test,
                                                       const GameAlertPlan& plan) {
    const Colour white{255, 255, 255};
    std::vector<TestSupport::PicturePlace> slices;
    const char* suffixes[3] = {"_top.png", "_mid.png", "_bottom.png"};
    for (int i = 0; i < 3; ++i) {
        for (TestSupport::PicturePlace& slice :
             PanelSlices(test, kGameAlertFolder, plan.panels[i], suffixes[i], white)) {
            slices.push_back(std::move(slice));
        }
    }
    return slices;
}

// What lies under the alert's texts: its panels' slices, and around them the game dimmed by its backdrop.
Colour GameAlertUnder(const std::vector<TestSupport::PicturePlace>& slices, const ShownScreen& shown,
                      double x, double y) {
    for (const TestSupport::PicturePlace& slice : slices) {
        if (slice.frame.Contains({x, y})) {
            return PictureColourAt(slice, x, y);
        }
    }
    return TestSupport::DimmedGame(shown, x, y);
}

void GameAlertRow(DesktopExpectationTest& test) {
    const std::string message = "今天维护两小时，请稍后再来。";
    GameAlertView::qlnoticeWithMsg(message, "提示", "确定", "取消");
    ASSERT_NE(KXAlertView::getPopedView(), nullptr) << "no game alert";
    const GameAlertPlan plan = PlanGameAlert(test.Width(), test.Height());
    const CGRect box = plan.box;
    std::vector<CGPoint> halfway;
    for (double x : {box.GetMinX() + 20.0, box.GetMaxX() - 20.0}) {
        for (double y : {plan.panels[1].GetMinY() + 20.0, plan.panels[1].GetMaxY() - 20.0}) {
            halfway.push_back({x, y});
        }
    }
    ExpectHalfOpacityHalfway(test, halfway, {255, 255, 255}, "the game's alert");
    test.ComesToRest();
    test.ExpectPainterPicture();
    const ShownScreen shown = test.Read();
    const std::vector<TestSupport::PicturePlace> slices = GameAlertSlices(test, plan);
    const auto under = [&](double x, double y) { return GameAlertUnder(slices, shown, x, y); };
    const CGRect strip = plan.panels[2];
    const CGRect halves[2] = {{strip.origin.x, strip.origin.y, strip.size.width / 2.0, strip.size.height},
                              {strip.GetMidX(), strip.origin.y, strip.size.width / 2.0, strip.size.height}};
    const double titleHeight = LineHeight(kDefaultFontSize);
    struct Line {
        std::string name;
        CGRect rect;
        CGRect around;
    };
    const auto centred = [titleHeight](const CGRect& panel) {
        return CGRect{panel.origin.x, panel.GetMidY() - titleHeight / 2.0, panel.size.width, titleHeight};
    };
    const auto inner = [](const CGRect& r) {
        return CGRect{r.origin.x + 2.0, r.origin.y + 2.0, r.size.width - 4.0, r.size.height - 4.0};
    };
    const Line lines[] = {{"the title \"提示\"", centred(plan.panels[0]), inner(plan.panels[0])},
                          {"the message", centred(plan.panels[1]), inner(plan.panels[1])},
                          {"\"取消\"", halves[0], inner(halves[0])},
                          {"\"确定\"", halves[1], inner(halves[1])}};
    for (const Line& line : lines) {
        TestSupport::TextExpectation expectation;
        expectation.name = line.name;
        expectation.rect = line.rect;
        expectation.under = under;
        expectation.around = line.around;
        expectation.minInk = 10.0;
        EXPECT_EQ(TestSupport::CheckText(shown, expectation), "") << "the game's alert";
    }
    // Its panels' own pictures, at their caps and middles.
    for (const TestSupport::PicturePlace& slice : slices) {
        std::vector<CGPoint> points;
        for (double y : {2.5, 8.5}) {
            points.push_back({1.5, y});
            points.push_back({slice.frame.size.width / 2.0, y});
            points.push_back({slice.frame.size.width - 1.5, y});
        }
        EXPECT_EQ(TestSupport::CheckPicture(shown, slice, points), "") << "the game's alert";
    }
    // Square corners: the alert's own panel to its very corner.
    EXPECT_EQ(TestSupport::CheckColours(shown, "the game's alert's corners",
                                        {{box.GetMinX() + 0.5, box.GetMinY() + 0.5},
                                         {box.GetMaxX() - 0.5, box.GetMinY() + 0.5},
                                         {box.GetMinX() + 0.5, box.GetMaxY() - 0.5},
                                         {box.GetMaxX() - 0.5, box.GetMaxY() - 0.5}},
                                        under, 12),
              "");
    EXPECT_EQ(
        TestSupport::CheckColours(
            shown, "the backdrop around the game's alert",
            {{box.GetMinX() / 2.0, box.GetMidY()}, {4.0, 4.0}, {test.Width() - 4.0, test.Height() - 4.0}},
            [&shown](double x, double y) { return TestSupport::DimmedGame(shown, x, y); }),
        "");
    // Every pixel row down each slice shows the panel's own picture: where a slice's caps shrink into its
    // panel's height they meet inside a pixel, and the game may not show through there. Away from the
    // texts: each centred in its line, no wider than a square glyph a character.
    std::vector<CGRect> texts;
    for (const auto& [text, line] : {std::pair<std::string, CGRect>{"提示", lines[0].rect},
                                     {message, lines[1].rect},
                                     {"取消", lines[2].rect},
                                     {"确定", lines[3].rect}}) {
        const double glyphs = static_cast<double>(
            std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
        const double width = glyphs * kDefaultFontSize + 4.0;
        const double middle = line.GetMidY();
        texts.push_back(
            {line.GetMidX() - width / 2.0, middle - titleHeight / 2.0 - 2.0, width, titleHeight + 4.0});
    }
    for (const TestSupport::PicturePlace& slice : slices) {
        std::vector<CGPoint> points;
        for (double y = 0.5 / shown.scale; y < slice.frame.size.height; y += 1.0 / shown.scale) {
            for (double x : {1.5, slice.frame.size.width / 2.0, slice.frame.size.width - 1.5}) {
                const CGPoint at{slice.frame.origin.x + x, slice.frame.origin.y + y};
                if (std::none_of(texts.begin(), texts.end(),
                                 [&at](const CGRect& r) { return r.Contains(at); })) {
                    points.push_back({x, y});
                }
            }
        }
        EXPECT_EQ(TestSupport::CheckPicture(shown, slice, points), "") << "the game's alert, row by row";
    }
    // A click on "确定" closes it, and the game receives none of it.
    EXPECT_EQ(test.Click(halves[1].GetMidX(), halves[1].GetMidY()), 0u)
        << "the click on \"确定\" reached the game";
    test.ExpectBareGameAfter([] { return KXAlertView::getPopedView() == nullptr; }, "the game's alert");
}

// ---- The pause advertisement

// 300 points wide: the gallery at (10, 10) 280 x 140, the strip of buttons below it from y 160, 70 high, of
// RGB 241, a line of RGB 217 just above it; the configured button of the pause, 280 x 50 at (10, 10) of the
// strip, its picture stretchable with 6-point caps at its left and top.
constexpr double kAdWidth = 300.0;
constexpr double kAdHeight = 230.0;
constexpr double kAdStripTop = 160.0;
constexpr double kAdButtonCaps = 6.0;
const Colour kAdStrip{241, 241, 241};
const Colour kAdLine{217, 217, 217};

void AdvertisementRow(DesktopExpectationTest& test) {
    const std::string folder = "AdvertisementResources";
    const std::string config = test.BundleFile(folder + "/AdvertisementConfig.plist");
    std::optional<Platform::PlistValue> settings = Platform::PropertyList::ReadFile(config);
    ASSERT_TRUE(settings) << config;
    const Platform::PlistValue* pause = settings->Find("AD_PAUSE");
    ASSERT_TRUE(pause != nullptr && pause->IsArray() && pause->GetArray().size() == 1)
        << "the pause advertisement's one button";
    const Platform::PlistValue& entry = pause->GetArray()[0];
    settings->Set("NeedUpdateAd", Platform::PlistValue(true));
    ASSERT_TRUE(Platform::PropertyList::WriteFile(config, *settings));
    // One picture of the pause position, downloaded.
    const std::string url = test.Url("/ad.png");
    const std::string path = ZELKITImgManger::PicturePath(ZELKITImgManger::PictureName(url, "h1"));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        TestSupport::PNGWriter png;
        png.width = 280;
        png.height = 140;
        png.colorType = 2;
        png.samples.assign(static_cast<std::size_t>(png.width) * png.height * 3, 200);
        std::ofstream(path, std::ios::binary) << png.Encode();
    }
    AdvertisementHelper::sharedInstance().parserAdvertiseData(
        {{"msg", "success"},
         {"ret", 0},
         {"adInfoList", {{{"adid", "a1"}, {"timestamp", 100}, {"picUrl", url}, {"hashValue", "h1"}}}},
         {"adPosList", {{{"posid", "1"}, {"pLooptime", 5}, {"adids", {"a1"}}}}}});
    ZKPlatform::GetInstance()->ZKShowPauseAd();
    ASSERT_NE(KXAlertView::getPopedView(), nullptr) << "no pause advertisement";
    test.ComesToRest();
    test.ExpectPainterPicture();
    const ShownScreen shown = test.Read();
    const CGRect box{test.Width() / 2.0 - kAdWidth / 2.0, test.Height() / 2.0 - kAdHeight / 2.0, kAdWidth,
                     kAdHeight};
    const CGRect button{box.origin.x + 10.0, box.origin.y + kAdStripTop + 10.0, kAdWidth - 20.0, 50.0};
    TestSupport::PicturePlace face;
    face.name = Text(&entry, "image");
    face.picture = test.Picture(folder, face.name);
    face.frame = button;
    face.caps = {kAdButtonCaps, kAdButtonCaps};
    const Colour buttonColour = TestSupport::ColourFromText(Text(&entry, "bgColor"));
    face.under = [buttonColour](double x, double y) { return Solid(buttonColour, x, y); };
    std::vector<CGPoint> points;
    for (double y : {3.5, 25.0, 40.0}) {
        for (double x : {0.5, 1.5, 3.5, 5.5, 20.0, button.size.width - 20.0, button.size.width - 5.5,
                         button.size.width - 3.5, button.size.width - 0.5}) {
            points.push_back({x, y});
        }
    }
    EXPECT_EQ(TestSupport::CheckPicture(shown, face, points), "") << "the advertisement's button";
    EXPECT_EQ(TestSupport::CheckColours(shown, "the line over the button strip",
                                        {{box.GetMinX() + 3.0, box.GetMinY() + kAdStripTop - 0.5},
                                         {box.GetMidX(), box.GetMinY() + kAdStripTop - 0.5},
                                         {box.GetMaxX() - 3.0, box.GetMinY() + kAdStripTop - 0.5}},
                                        [](double x, double y) { return Solid(kAdLine, x, y); }),
              "");
    EXPECT_EQ(TestSupport::CheckColours(shown, "the button strip",
                                        {{box.GetMinX() + 4.0, box.GetMinY() + kAdStripTop + 4.0},
                                         {box.GetMidX(), box.GetMaxY() - 4.0},
                                         {box.GetMaxX() - 4.0, box.GetMaxY() - 4.0}},
                                        [](double x, double y) { return Solid(kAdStrip, x, y); }),
              "");
    EXPECT_EQ(TestSupport::CheckColours(shown, "the advertisement's white",
                                        {{box.GetMinX() + 0.5, box.GetMinY() + 0.5},
                                         {box.GetMaxX() - 0.5, box.GetMinY() + 0.5},
                                         {box.GetMinX() + 4.0, box.GetMinY() + 80.0}},
                                        [](double x, double y) {
                                            return Solid({255, 255, 255}, x, y);
                                        }),
              "");
    TestSupport::TextExpectation title;
    title.name = "the button's title \"" + Text(&entry, "title") + "\"";
    title.rect = button;
    title.under = [&face](double x, double y) { return PictureColourAt(face, x, y); };
    title.around = {button.origin.x + 1.0, button.origin.y + 1.0, button.size.width - 2.0,
                    button.size.height - 2.0};
    title.minInk = 10.0;
    EXPECT_EQ(TestSupport::CheckText(shown, title), "");
    // The button tells the game; it does not reach the game's view.
    EXPECT_EQ(test.Click(button.GetMidX(), button.GetMidY()), 0u)
        << "the click on the button reached the game";
    // The game closes it, as its answer to the button.
    ZKPlatform::GetInstance()->ZKCloseAd();
    test.ExpectBareGameAfter([] { return KXAlertView::getPopedView() == nullptr; },
                             "the pause advertisement");
}

// ---- The scrolling banner

// Along the top edge, the layout's height; the icon's area at its left; the text in the system font of the
// layout's size from the icon's right edge, the font's top from the band's top and as much from its bottom,
// moving from just past the right edge to just past the left one at 40 points a second.
constexpr double kBannerSpeed = 40.0;
constexpr const char* kBannerText = "欢迎来到开发世界";
// Five spaces follow each scrolling notice's text.
constexpr const char* kBannerSeparator = "     ";

struct BannerPlan {
    CGRect band;
    CGRect icon;
    CGRect text;
    Colour background;
    double alpha = 0.0;
    Colour ink;
    Colour iconColour;
    std::string iconPicture;
    double textWidth = 0.0;
};

BannerPlan PlanBanner(const NoticeLayout& layout, double screenWidth) {
    BannerPlan plan;
    const double height = layout.banner.frame.size.height > 0.0 ? layout.banner.frame.size.height : 30.0;
    plan.band = {0.0, 0.0, screenWidth, height};
    plan.icon = {Number(&layout.bannerIcon, "viewLeft"), 0.0, Number(&layout.bannerIcon, "viewWidth"),
                 height};
    const double top = layout.banner.font.frame.origin.y;
    plan.text = {plan.icon.GetMaxX(), top, screenWidth - plan.icon.GetMaxX(), height - 2.0 * top};
    plan.background = layout.banner.background;
    plan.alpha = layout.banner.backgroundAlpha;
    plan.ink = layout.banner.font.colour;
    plan.iconColour = TestSupport::ColourFromText(Text(&layout.bannerIcon, "backgroudColor"));
    plan.iconPicture = Text(&layout.bannerIcon, "iconPath");
    plan.textWidth = Platform::TextMeasure::GetInstance().WidthOf(
        std::string(kBannerText) + kBannerSeparator,
        Platform::UIFont::systemFontOfSize(layout.banner.font.size));
    return plan;
}

// The banner shows; the test clock's time then.
double ShowBanner(DesktopExpectationTest& test) {
    test.Notice(0, 1, kBannerText);
    NativeShowNotice(1, kScene, 0.0f);
    EXPECT_TRUE(test.FramesUntil(
        [] {
            for (const std::shared_ptr<Platform::UIWindow>& window :
                 Platform::UIApplication::GetInstance().GetWindows()) {
                if (window->windowLevel() > Platform::kUIWindowLevelNormal && !window->subviews().empty()) {
                    return true;
                }
            }
            return false;
        },
        0.0))
        << "the banner never comes";
    return Platform::MainQueue::GetInstance().Now();
}

// The clock moved on until the text, which started its pass just past the right edge when the banner showed,
// lies in the middle of the band.
void BannerTextToTheMiddle(const BannerPlan& plan, double shownAt) {
    const double duration = plan.textWidth / kBannerSpeed;
    const double way = plan.band.size.width + plan.textWidth;
    // Along its pass: from x = the band's width to the middle.
    const double middle =
        (plan.band.size.width - (plan.band.size.width - plan.textWidth) / 2.0) / way * duration;
    const double now = std::fmod(Platform::MainQueue::GetInstance().Now() - shownAt, duration);
    DesktopFrame(std::fmod(middle - now + duration, duration));
}

// What the band shows over what lies under it.
Colour BannerOver(const BannerPlan& plan, const Colour& under) {
    return TestSupport::Blend(plan.background, plan.alpha, under);
}

void ExpectBanner(DesktopExpectationTest& test, const BannerPlan& plan, const ShownScreen& shown,
                  const ColourAt& under, const std::string& what) {
    std::vector<CGPoint> points;
    for (double x = plan.icon.GetMaxX() + 8.0; x < plan.band.GetMaxX() - 2.0; x += 24.0) {
        points.push_back({x, plan.band.GetMinY() + 1.5});
        points.push_back({x, plan.band.GetMaxY() - 1.5});
    }
    EXPECT_EQ(TestSupport::CheckColours(shown, "the banner's band " + what, points,
                                        [&](double x, double y) { return BannerOver(plan, under(x, y)); }),
              "");
    TestSupport::PicturePlace icon;
    icon.name = plan.iconPicture;
    icon.picture = test.Picture("AnnouncementResources/WhiteAlertImages", plan.iconPicture);
    icon.frame = plan.icon;
    const Colour iconColour = plan.iconColour;
    icon.under = [iconColour](double x, double y) { return Solid(iconColour, x, y); };
    EXPECT_EQ(TestSupport::CheckPicture(shown, icon,
                                        {{1.5, 1.5}, {10.0, 15.0}, {14.0, 15.0}, {30.5, 28.5}, {25.5, 3.5}}),
              "")
        << "the banner's icon " << what;
    TestSupport::TextExpectation text;
    text.name = std::string("the banner's text ") + what;
    text.rect = plan.text;
    text.ink = plan.ink;
    text.under = [&](double x, double y) {
        return plan.band.Contains({x, y}) ? BannerOver(plan, under(x, y)) : under(x, y);
    };
    text.around = {plan.icon.GetMaxX(), 0.0, plan.band.size.width - plan.icon.GetMaxX(),
                   plan.band.GetMaxY() + 12.0};
    text.minInk = 20.0;
    EXPECT_EQ(TestSupport::CheckText(shown, text), "");
}

void BannerRow(DesktopExpectationTest& test) {
    const NoticeLayout layout = test.ReadLayout(kNoticeStyles[3]);
    const BannerPlan plan = PlanBanner(layout, test.Width());
    const double shownAt = ShowBanner(test);
    DesktopFrame(0.0);
    test.ExpectPainterPicture();
    BannerTextToTheMiddle(plan, shownAt);
    const ShownScreen shown = test.Read();
    ExpectBanner(
        test, plan, shown, [&shown](double x, double y) { return shown.Game(x, y); }, "over the game");
    // It takes no touch: a click on it reaches the game.
    EXPECT_GE(test.Click(plan.band.GetMidX(), plan.band.GetMidY()), 1u)
        << "a click on the banner never reached the game";
    // The game takes it away.
    ZKPlatform::GetInstance()->ZKHideScrollNotice();
    test.ExpectBareGameAfter([] { return TestSupport::ApplicationPictures().empty(); }, "the banner");
}

// A banner that comes while an alert is up lies over the alert's backdrop: its level is above the
// application's windows.
void BannerOverAlertRow(DesktopExpectationTest& test) {
    GameAlertView::qlnoticeWithMsg("今天维护两小时，请稍后再来。", "提示", "确定", "取消");
    test.ComesToRest();
    const NoticeLayout layout = test.ReadLayout(kNoticeStyles[3]);
    const BannerPlan plan = PlanBanner(layout, test.Width());
    const double shownAt = ShowBanner(test);
    test.ComesToRest();
    BannerTextToTheMiddle(plan, shownAt);
    const ShownScreen shown = test.Read();
    ExpectBanner(
        test, plan, shown, [&shown](double x, double y) { return TestSupport::DimmedGame(shown, x, y); },
        "over the alert's backdrop");
}

// A banner up before an alert comes lies over the alert's backdrop all the same.
void AlertOverAnEarlierBannerRow(DesktopExpectationTest& test) {
    const NoticeLayout layout = test.ReadLayout(kNoticeStyles[3]);
    const BannerPlan plan = PlanBanner(layout, test.Width());
    const double shownAt = ShowBanner(test);
    GameAlertView::qlnoticeWithMsg("今天维护两小时，请稍后再来。", "提示", "确定", "取消");
    test.ComesToRest();
    BannerTextToTheMiddle(plan, shownAt);
    const ShownScreen shown = test.Read();
    ExpectBanner(
        test, plan, shown, [&shown](double x, double y) { return TestSupport::DimmedGame(shown, x, y); },
        "over the backdrop of the alert that came after it");
}

// ---- Messenger A's login

// The kit's own window over the whole screen: the navigation bar along the top (the platform's, 44 points),
// "关闭" on its left, the login page below it to the bottom.
constexpr double kNavigationBarHeight = 44.0;
const Colour kNavigationBar{247, 247, 247};
const TestSupport::ServedPage kAuthorizePage{"Authorize", {150, 80, 210}};

// The first tool bar of a window's views, depth first.
Platform::UIToolbar* BarOf(const Platform::UIView& view) {
    if (auto* bar = dynamic_cast<Platform::UIToolbar*>(const_cast<Platform::UIView*>(&view))) {
        return bar;
    }
    for (const std::shared_ptr<Platform::UIView>& child : view.subviews()) {
        if (child != nullptr) {
            if (Platform::UIToolbar* bar = BarOf(*child)) {
                return bar;
            }
        }
    }
    return nullptr;
}

void MessengerALoginRow(DesktopExpectationTest& test) {
    test.ServePage("/oauth2.0/m_authorize", kAuthorizePage);
    QMSdkSettings::GetInstance().authorizeBase = test.Url("");
    const std::size_t before = Platform::UIApplication::GetInstance().GetWindows().size();
    NativeLoginPelta();
    DesktopFrame(0.0);
    ASSERT_GT(Platform::UIApplication::GetInstance().GetWindows().size(), before) << "no login window";
    const std::shared_ptr<Platform::UIWindow> kit =
        Platform::UIApplication::GetInstance().GetWindows().back();
    test.ComesToRest(nullptr, {kAuthorizePage});
    test.ExpectPainterPicture({kAuthorizePage});
    const double w = test.Width();
    const double h = test.Height();
    const CGRect page{0.0, kNavigationBarHeight, w, h - kNavigationBarHeight};
    test.FramesUntil(
        [&] { return TestSupport::CheckPageRegion(test.Read(), page, kAuthorizePage.colour).empty(); });
    const ShownScreen shown = test.Read();
    EXPECT_EQ(TestSupport::CheckPageRegion(shown, page, kAuthorizePage.colour), "")
        << "the login page below its bar";
    Platform::UIToolbar* bar = BarOf(*kit);
    ASSERT_NE(bar, nullptr) << "no navigation bar";
    ASSERT_FALSE(bar->items.empty());
    const std::vector<CGRect> slots = bar->ItemFrames();
    ASSERT_FALSE(slots.empty());
    const CGRect close = slots[0];
    TestSupport::TextExpectation title;
    title.name = "the bar's \"关闭\"";
    title.rect = {0.0, 0.0, w / 2.0, kNavigationBarHeight};
    title.under = [](double x, double y) { return Solid(kNavigationBar, x, y); };
    title.around = {0.0, 0.0, w / 2.0, kNavigationBarHeight - 1.0};
    title.minInk = 10.0;
    EXPECT_EQ(TestSupport::CheckText(shown, title), "");
    EXPECT_EQ(test.Click(close.GetMidX(), close.GetMidY()), 0u) << "the click on \"关闭\" reached the game";
    // The game tells of the cancelled login in an alert of its own, which the player answers.
    ASSERT_TRUE(test.FramesUntil([] {
        return TestSupport::ApplicationPictures().empty() && !Platform::Alert::GetVisibleAlerts().empty();
    })) << "the login window stays, or the game tells nothing of the cancel";
    Platform::Alert::GetVisibleAlerts().front()->PressButton(0);
    test.ExpectBareGameAfter([] { return Platform::Alert::GetVisibleAlerts().empty(); },
                             "messenger A's login");
}

// ---- The in-game web page

// Full screen: the title bar along the top, the tool bar along the bottom (44 points each, as the layout
// the program ships has them), the page between them. The bars' pictures: the title bar's stretched whole
// (its line along its bottom edge), the tool bar's resizable below its top 10 pixels (its line along its top
// edge); the progress bar, 2.5 points high, on the title bar's lower edge.
constexpr double kWebBarHeight = 44.0;
constexpr double kWebProgressHeight = 2.5;
const Colour kWebBar{247, 247, 247};

std::vector<TestSupport::DesktopPicture> PagePictures() {
    std::vector<TestSupport::DesktopPicture> pictures;
    std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
    if (page && page->GetViewController() != nullptr) {
        pictures.push_back(TestSupport::OwnWindowPicture(
            "the web page's window", const_cast<Platform::UIScreenWindow*>(page->GetScreenWindow()),
            page->GetViewController()->view()));
    }
    for (TestSupport::DesktopPicture& picture : TestSupport::ApplicationPictures()) {
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

// The page's close control, where the tool bar has its slot: the game receives nothing of the click, and the
// page goes, leaving the bare game.
void ClosePageAsAPlayer(DesktopExpectationTest& test) {
    std::shared_ptr<ZKGameWebViewController> controller = ZKGameWebViewController::GetPresented();
    ASSERT_TRUE(controller);
    Platform::UIToolbar* bar = controller->GetToolBar();
    ASSERT_NE(bar, nullptr);
    const std::shared_ptr<Platform::UIBarButtonItem> close = controller->GetBarItem("close:");
    ASSERT_TRUE(close) << "no close control";
    const std::vector<CGRect> slots = bar->ItemFrames();
    const auto at = std::find(bar->items.begin(), bar->items.end(), close);
    ASSERT_TRUE(at != bar->items.end() && static_cast<std::size_t>(at - bar->items.begin()) < slots.size());
    const CGRect slot = slots[static_cast<std::size_t>(at - bar->items.begin())];
    const Platform::UIScreenWindow* layer = controller->GetScreenWindow();
    EXPECT_EQ(test.Click(slot.GetMidX(), test.Height() - kWebBarHeight + slot.GetMidY()), 0u)
        << "the click on the close control reached the game";
    test.ExpectBareGameAfter(
        [controller, layer] {
            return ZKGameWebViewController::GetPresented() != controller &&
                   (controller->GetScreenWindow() == nullptr ||
                    !Platform::UIScreenWindow::IsShownWindow(layer));
        },
        "the web page");
}

// The page opened and at rest, its page on the display.
void OpenWebPage(DesktopExpectationTest& test) {
    ZKPlatform::GetInstance()->ZKOpenUrl(
        reinterpret_cast<const unsigned char*>(test.Url("/page.html").c_str()));
    test.ComesToRest(
        [] {
            std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
            return page && !page->IsLoading() && page->GetTitleLabel() == kEventPage.word;
        },
        {kEventPage}, &PagePictures);
}

// The page at rest between its bars: the bars' pictures and the page whole.
void ExpectPageBetweenItsBars(DesktopExpectationTest& test, const ShownScreen& shown,
                              const std::string& when) {
    const double w = test.Width();
    const double h = test.Height();
    const std::string folder = "WebViewResources";
    TestSupport::PicturePlace titleBar;
    titleBar.name = "webview_titlebg.png";
    titleBar.picture = test.Picture(folder, titleBar.name);
    titleBar.frame = {0.0, 0.0, w, kWebBarHeight};
    titleBar.under = [](double x, double y) { return Solid(kWebBar, x, y); };
    TestSupport::PicturePlace toolBar;
    toolBar.name = "webview_toolbg.png";
    toolBar.picture = test.Picture(folder, toolBar.name);
    toolBar.frame = {0.0, h - kWebBarHeight, w, kWebBarHeight};
    toolBar.caps = {0.0, 10.0};
    toolBar.under = titleBar.under;
    EXPECT_EQ(TestSupport::CheckPicture(shown, titleBar,
                                        {{1.5, 2.5}, {w / 2.0, 2.5}, {w - 1.5, 20.0}, {1.5, 38.0}}),
              "")
        << "the title bar " << when;
    EXPECT_EQ(TestSupport::CheckPicture(
                  shown, toolBar, {{1.5, 0.5}, {w / 2.0, 0.5}, {w - 1.5, 0.5}, {1.5, 4.5}, {w - 1.5, 42.5}}),
              "")
        << "the tool bar " << when;
    EXPECT_EQ(TestSupport::CheckPageRegion(shown, {0.0, kWebBarHeight, w, h - 2.0 * kWebBarHeight},
                                           kEventPage.colour),
              "")
        << "the page between its bars " << when;
}

// ---- The share sheet

// Over the whole screen: the backdrop, black at alpha 0.5; along the bottom the footer, 60 high, and the
// grid above it, both black at alpha 0.8, the grid (70 + 35) points high a row; the cancel button across the
// footer less 10 points each side, 45 high, its picture stretchable with a left cap of 5 and titled "取  消"
// in white; the cells 70 x 70, as many columns as (70 + 35)-point steps fit the width, 30 points more apart
// each when fewer than that, the icon 57 x 57 at (6.5, 0), the title in white under it at (0, 63), 70 x 13.
constexpr double kSheetFooter = 60.0;
constexpr double kSheetCell = 70.0;
constexpr double kSheetGap = 35.0;
constexpr double kSheetFewer = 30.0;

struct ShareItem {
    const char* title;
    const char* icon;
};
// The items with both messengers' permissions granted, in the list's order.
const ShareItem kShareItems[] = {{"分享谈圃", "share_tanpu.png"},
                                 {"分享Brisk", "share_brisk.png"},
                                 {"默洛好友", "share_moorvin.png"},
                                 {"Pelta好友", "share_pelta.png"},
                                 {"浏览器打开", "share_safari.png"}};

void ShareSheetRow(DesktopExpectationTest& test) {
    PermissionDBHeper::shareInstance()->updateWith({{"ZKSendToPelta", 1}, {"ZKSendToMoorvin", 1}});
    OpenWebPage(test);
    std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
    ASSERT_TRUE(page);
    page->showMore();
    ASSERT_TRUE(page->GetShareSheet()) << "no share sheet";
    test.ComesToRest(nullptr, {}, &PagePictures);
    test.ExpectPainterPicture({}, &PagePictures);
    const ShownScreen shown = test.Read();
    const double w = test.Width();
    const double h = test.Height();
    const int n = static_cast<int>(std::size(kShareItems));
    const int columns = static_cast<int>(w / (kSheetCell + kSheetGap));
    const int rows = (n + columns - 1) / columns;
    const double grid = (kSheetCell + kSheetGap) * std::min(rows, 2);
    const double gridTop = h - grid - kSheetFooter;
    const double extra = n < columns ? kSheetFewer : 0.0;
    const Colour dark =
        TestSupport::Blend({0, 0, 0}, 0.8, TestSupport::Blend({0, 0, 0}, 0.5, {255, 255, 255}));
    const auto overDark = [dark](double x, double y) { return Solid(dark, x, y); };
    // The backdrop over the title bar.
    TestSupport::PicturePlace titleBar;
    titleBar.picture = test.Picture("WebViewResources", "webview_titlebg.png");
    titleBar.frame = {0.0, 0.0, w, kWebBarHeight};
    titleBar.under = [](double x, double y) { return Solid(kWebBar, x, y); };
    EXPECT_EQ(TestSupport::CheckColours(
                  shown, "the backdrop over the title bar", {{3.0, 3.0}, {w - 3.0, 30.0}},
                  [&titleBar](double x, double y) {
                      return TestSupport::Blend({0, 0, 0}, 0.5, PictureColourAt(titleBar, x, y));
                  }),
              "");
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int column = i - row * columns;
        const double cx = (2 * column + 1) * w / (2 * columns) + extra * column;
        const double cy = gridTop + (2 * row + 1) * grid / (2 * std::min(rows, 2));
        const CGRect cell{cx - kSheetCell / 2.0, cy - kSheetCell / 2.0, kSheetCell, kSheetCell};
        TestSupport::PicturePlace icon;
        icon.name = kShareItems[i].icon;
        icon.picture = test.Picture("WebViewResources", icon.name);
        icon.frame = {cell.origin.x + 6.5, cell.origin.y, 57.0, 57.0};
        icon.under = overDark;
        EXPECT_EQ(
            TestSupport::CheckPicture(shown, icon, {{28.5, 3.0}, {3.0, 28.5}, {53.0, 28.5}, {10.0, 10.0}}),
            "")
            << "the share sheet's icon " << i;
        TestSupport::TextExpectation title;
        title.name = std::string("the share item \"") + kShareItems[i].title + "\"";
        title.rect = {cell.origin.x, cell.origin.y + 63.0, kSheetCell, 13.0};
        title.ink = Colour{255, 255, 255};
        title.under = overDark;
        title.around = {cell.origin.x - 10.0, cell.origin.y + 58.0, kSheetCell + 20.0, 24.0};
        title.minInk = 6.0;
        EXPECT_EQ(TestSupport::CheckText(shown, title), "");
    }
    const CGRect cancel{10.0, h - kSheetFooter, w - 20.0, 45.0};
    TestSupport::PicturePlace face;
    face.name = "btn_cancel.png";
    face.picture = test.Picture("WebViewResources", face.name);
    face.frame = cancel;
    face.caps = {5.0, 0.0};
    face.under = overDark;
    EXPECT_EQ(TestSupport::CheckPicture(shown, face,
                                        {{0.5, 32.5},
                                         {2.5, 32.5},
                                         {4.5, 32.5},
                                         {30.0, 32.5},
                                         {30.0, 10.5},
                                         {cancel.size.width - 4.5, 32.5},
                                         {cancel.size.width - 2.5, 32.5},
                                         {cancel.size.width - 0.5, 32.5}}),
              "")
        << "the share sheet's cancel button";
    TestSupport::TextExpectation title;
    title.name = "the cancel button's \"取  消\"";
    title.rect = cancel;
    title.ink = Colour{255, 255, 255};
    title.under = [&face](double x, double y) { return PictureColourAt(face, x, y); };
    title.around = {cancel.origin.x + 6.0, cancel.origin.y + 1.0, cancel.size.width - 12.0,
                    cancel.size.height - 2.0};
    title.minInk = 10.0;
    EXPECT_EQ(TestSupport::CheckText(shown, title), "");
    // Cancelled as a player cancels it: the game receives nothing, the page shows whole between its bars
    // again.
    EXPECT_EQ(test.Click(cancel.GetMidX(), cancel.GetMidY()), 0u)
        << "the click on the cancel button reached the game";
    ASSERT_TRUE(test.FramesUntil([&page] { return !page->GetShareSheet(); })) << "the share sheet stays";
    test.ComesToRest(nullptr, {kEventPage}, &PagePictures);
    ExpectPageBetweenItsBars(test, test.Read(), "after the share sheet");
    ClosePageAsAPlayer(test);
}

// ---- The store sheet

// Over the whole screen, over the page: the sheet's white, its bar of RGB 247 44 points high along its top
// with its finish control, the product's title legible.
constexpr const char* kStoreLink = "https://itunes.apple.com/app/id123456789";
constexpr const char* kStoreTitle = "Storm Blade";

void StoreSheetRow(DesktopExpectationTest& test) {
    const std::string products = test.Dir().Write(
        "store.json",
        R"({"products":[{"id":"123456789","title":"Storm Blade","price":6,"priceLocale":"zh_CN@currency=CNY"}]})");
    ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
    test.ServePage("/page.html", kEventPage,
                   std::string("<a id='store' href='") + kStoreLink + "' style='font-size:30px'>store</a>");
    OpenWebPage(test);
    std::shared_ptr<ZKGameWebViewController> page = ZKGameWebViewController::GetPresented();
    ASSERT_TRUE(page);
    page->GetWebView()->EvaluateScript("document.getElementById('store').click()", nullptr);
    ASSERT_TRUE(test.FramesUntil([page] {
        GameWebPresentViewController* sheet = page->GetStoreSheet();
        return sheet != nullptr && sheet->IsPresented() && !sheet->IsLoading() &&
               sheet->GetLoadedTitle() == kStoreTitle;
    })) << "the store sheet never shows the product";
    const auto pictures = [page] {
        std::vector<TestSupport::DesktopPicture> shown = PagePictures();
        if (page->GetPresentedWindow() != nullptr &&
            page->GetViewController()->presentedViewController() != nullptr) {
            shown.push_back(
                TestSupport::OwnWindowPicture("the store sheet's window", page->GetPresentedWindow(),
                                              page->GetViewController()->presentedViewController()->view()));
        }
        return shown;
    };
    test.ComesToRest(nullptr, {}, pictures);
    test.ExpectPainterPicture({}, pictures);
    const ShownScreen shown = test.Read();
    const double w = test.Width();
    const double h = test.Height();
    const Colour white{255, 255, 255};
    // Nothing of the page or the game anywhere.
    std::vector<CGPoint> points;
    for (double y = kWebBarHeight + 40.0; y < h; y += 23.0) {
        for (double x = 3.0; x < w; x += 29.0) {
            points.push_back({x, y});
        }
    }
    EXPECT_EQ(TestSupport::CheckColours(shown, "the store sheet over the page", points,
                                        [white](double x, double y) { return Solid(white, x, y); }),
              "");
    EXPECT_EQ(TestSupport::CheckColours(shown, "the store sheet's bar",
                                        {{3.0, 3.0}, {w / 2.0, 22.0}, {3.0, 40.0}},
                                        [](double x, double y) { return Solid(kWebBar, x, y); }),
              "");
    TestSupport::TextExpectation title;
    title.name = std::string("the product's title \"") + kStoreTitle + "\"";
    title.rect = {0.0, kWebBarHeight, w, 40.0};
    title.under = [white](double x, double y) { return Solid(white, x, y); };
    title.around = {0.0, kWebBarHeight + 1.0, w, h - kWebBarHeight - 1.0};
    title.minInk = 10.0;
    EXPECT_EQ(TestSupport::CheckText(shown, title), "");
}

// The page's title in the title bar, above the progress bar, legible over the bar's picture.
void ExpectPageTitle(DesktopExpectationTest& test, const ShownScreen& shown, const std::string& when) {
    const double w = test.Width();
    TestSupport::PicturePlace titleBar;
    titleBar.picture = test.Picture("WebViewResources", "webview_titlebg.png");
    titleBar.frame = {0.0, 0.0, w, kWebBarHeight};
    titleBar.under = [](double x, double y) { return Solid(kWebBar, x, y); };
    TestSupport::TextExpectation text;
    text.name = "the page's title \"" + kEventPage.word + "\"";
    text.rect = {0.0, 0.0, w, kWebBarHeight - kWebProgressHeight};
    text.under = [&](double x, double y) {
        return y < kWebBarHeight ? PictureColourAt(titleBar, x, y) : kEventPage.colour;
    };
    // Down into the page, above its word.
    text.around = {0.0, 0.0, w, kWebBarHeight + 6.0};
    text.unjudged = {{0.0, kWebBarHeight - kWebProgressHeight - 1.0, w, kWebProgressHeight + 2.0}};
    text.minInk = 10.0;
    EXPECT_EQ(TestSupport::CheckText(shown, text), "") << when;
}

void WebPageRow(DesktopExpectationTest& test) {
    OpenWebPage(test);
    test.ExpectPainterPicture({kEventPage}, &PagePictures);
    const ShownScreen shown = test.Read();
    ExpectPageBetweenItsBars(test, shown, "at rest");
    ExpectPageTitle(test, shown, "at rest");
    ClosePageAsAPlayer(test);
}

// ---- After a resize

// The game's window resized as a player resizes it: to 900 x 700, narrower than 3 : 2, whose screen is 480
// points wide and 373 high; then to 1600 x 640, whose screen is 800 points wide.
const WindowSize kResizedWindows[] = {{900, 700}, {1600, 640}};

std::string SizeText(const WindowSize& size) {
    return std::to_string(size.width) + " x " + std::to_string(size.height);
}

// After each resize the band spans the window along its top, to its very right edge, its text inside its
// label's margins; the game takes it away and the bare game is left.
void BannerResizedRow(DesktopExpectationTest& test) {
    const NoticeLayout layout = test.ReadLayout(kNoticeStyles[3]);
    const double shownAt = ShowBanner(test);
    for (const WindowSize& size : kResizedWindows) {
        test.Resize(size.width, size.height);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
        const std::string what = "after a resize to " + SizeText(size);
        const BannerPlan plan = PlanBanner(layout, test.Width());
        BannerTextToTheMiddle(plan, shownAt);
        const ShownScreen shown = test.Read();
        ASSERT_EQ(shown.picture.width, size.width);
        const auto game = [&shown](double x, double y) { return shown.Game(x, y); };
        ExpectBanner(test, plan, shown, game, what);
        const double edge = plan.band.GetMaxX() - 0.5 / test.Scale();
        EXPECT_EQ(
            TestSupport::CheckColours(shown, "the banner's band at the window's right edge " + what,
                                      {{edge, plan.band.GetMinY() + 1.5}, {edge, plan.band.GetMaxY() - 1.5}},
                                      [&](double x, double y) { return BannerOver(plan, game(x, y)); }),
            "");
    }
    ZKPlatform::GetInstance()->ZKHideScrollNotice();
    test.ExpectBareGameAfter([] { return TestSupport::ApplicationPictures().empty(); },
                             "the banner after the resizes");
}

// After a resize to 900 x 700 the page's bars lie along the new top and bottom at their height, the page
// whole between them, its title in its bar; its close control closes it and leaves the bare game.
void WebPageResizedRow(DesktopExpectationTest& test) {
    OpenWebPage(test);
    const WindowSize size = kResizedWindows[0];
    test.Resize(size.width, size.height);
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    const std::string what = "after a resize to " + SizeText(size);
    test.ComesToRest(nullptr, {kEventPage}, &PagePictures);
    // The page's own process paints it anew at its size.
    const CGRect region{0.0, kWebBarHeight, test.Width(), test.Height() - 2.0 * kWebBarHeight};
    test.FramesUntil(
        [&] { return TestSupport::CheckPageRegion(test.Read(), region, kEventPage.colour).empty(); });
    const ShownScreen shown = test.Read();
    ASSERT_EQ(shown.picture.width, size.width);
    ASSERT_EQ(shown.picture.height, size.height);
    ExpectPageBetweenItsBars(test, shown, what);
    ExpectPageTitle(test, shown, what);
    ClosePageAsAPlayer(test);
}

// ---- The notice's picture body

// A picture of the band's size in the notice style's layout, a point a pixel, whose red and green climb
// across and down it, over again every 64 pixels: the picture's place shows in its every pixel.
std::optional<Platform::UIImage> BandPicture(const CGRect& band, std::string* bytes) {
    TestSupport::PNGWriter png;
    png.width = static_cast<int>(std::lround(band.size.width));
    png.height = static_cast<int>(std::lround(band.size.height));
    png.colorType = 2;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            for (const int channel : {x % 64 * 4, y % 64 * 4, 150}) {
                png.samples.push_back(static_cast<std::uint16_t>(channel));
            }
        }
    }
    *bytes = png.Encode();
    return Platform::UIImage::FromData(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
}

void NoticePictureRow(DesktopExpectationTest& test, const NoticeStyle& style) {
    const NoticeLayout layout = test.ReadLayout(style);
    const NoticeAlertPlan plan = PlanNoticeAlert(layout, test.Width(), test.Height(), Body::kPicture);
    std::string bytes;
    const std::optional<Platform::UIImage> picture = BandPicture(plan.content, &bytes);
    ASSERT_TRUE(picture);
    test.Notice(style.showStyle, 0, "picture", 1);
    // The notice's landscape picture, downloaded and checked as the platform's pictures are.
    const std::string url = test.Url("/picture.png");
    test.m_server.SetContent("/picture.png", bytes);
    const std::string id = "n" + std::to_string(test.m_notices);
    ZELKITImgManger::sharedImgManger().addList(
        nlohmann::json::array(
            {{{"picUrl", url}, {"hashValue", OpenApiCommon::md5HexDigest(bytes)}, {"screenDir", 2}}}),
        id);
    ASSERT_TRUE(test.FramesUntil([&id] {
        const nlohmann::json rows = PicDBHelper::shareInstance()->query("", {{"messageId", id}}, nullptr);
        return rows.size() == 1 && rows[0].value("picStatus", nlohmann::json()) == "success" &&
               rows[0].value("localHashValue", nlohmann::json()) ==
                   rows[0].value("hashValue", nlohmann::json());
    })) << "the notice's picture is never downloaded and checked";
    DesktopExpectationTest::ShowAlertNotice();
    ExpectNoticeAlert(test, style, Body::kPicture, "picture", &NoticeBodyLoaded, {}, picture);
}

// ---- Messenger A's head-image page and its toast

// The page over the whole screen (portrait, W x H): the picture in its scroll view on black, the crop window
// W x W between two bands of black at alpha 0.6, each (H - W) / 2 high, framed by a white line one point
// wide; the messenger's icon (18 x 20) centred in the top band; the tool bar, 55 high, along the bottom
// band's lower edge, "取消" at its left, "选取" at its right, "移动和缩放" in white in a 90 x 30 label at its
// middle. The picture shows its shorter side 320 points long, its middle under the 320-point square at the
// crop window's top left.
constexpr double kHeadBar = 55.0;
constexpr double kHeadShownSide = 320.0;
const Colour kBlack{0, 0, 0};
const Colour kWhite{255, 255, 255};

struct HeadPagePlan {
    double band = 0.0;
    CGRect window;
    CGRect toolbar;
    CGRect hint;
    CGRect icon;
    TestSupport::PicturePlace picture;
};

HeadPagePlan PlanHeadPage(DesktopExpectationTest& test) {
    HeadPagePlan plan;
    const double w = test.Width();
    const double h = test.Height();
    plan.band = static_cast<float>((h - w) / 2.0);
    plan.window = {0.0, plan.band, w, w};
    plan.toolbar = {0.0, plan.window.GetMaxY() + static_cast<float>(plan.band - kHeadBar), w, kHeadBar};
    plan.hint = {(w - 90.0) / 2.0, plan.toolbar.origin.y + (kHeadBar - 30.0) / 2.0, 90.0, 30.0};
    plan.icon = {w / 2.0 - 9.0, plan.band / 2.0 - 10.0, 18.0, 20.0};
    const double pw = DesktopExpectationTest::kHeadPictureWidth;
    const double ph = DesktopExpectationTest::kHeadPictureHeight;
    const double dw = pw > ph ? pw * kHeadShownSide / ph : kHeadShownSide;
    const double dh = pw > ph ? kHeadShownSide : ph * kHeadShownSide / pw;
    plan.picture.name = "the picture framed";
    plan.picture.picture = test.m_headPicture;
    plan.picture.frame = {-(dw - kHeadShownSide) / 2.0, plan.band - (dh - kHeadShownSide) / 2.0, dw, dh};
    plan.picture.under = [](double x, double y) { return Solid(kBlack, x, y); };
    return plan;
}

// What the page shows at a point where none of its texts, its icon or its frame line is.
Colour HeadPageUnder(const HeadPagePlan& plan, double x, double y) {
    if (plan.window.Contains({x, y}) && plan.picture.frame.Contains({x, y})) {
        return PictureColourAt(plan.picture, x, y);
    }
    return kBlack;
}

std::optional<Platform::UIImage> MessengerPicture(DesktopExpectationTest& test, const std::string& name) {
    return TestSupport::ReadPicture(test.PackageFile(std::string(kMessengerBundle) + "/" + name + ".png"));
}

void ExpectHeadImagePage(DesktopExpectationTest& test, const HeadPagePlan& plan, const ShownScreen& shown,
                         const std::string& when) {
    const double w = test.Width();
    const double h = test.Height();
    // The picture's own pixels at the corners and middle of what the window shows of it (clear of the
    // frame line), in its place.
    const CGRect& frame = plan.picture.frame;
    const double left = -frame.origin.x;
    EXPECT_EQ(TestSupport::CheckPicture(shown, plan.picture,
                                        {{left + 10.0, 20.0},
                                         {left + w - 20.0, 20.0},
                                         {left + 10.0, 300.0},
                                         {left + w - 20.0, 300.0},
                                         {left + w / 2.0 - 0.5, 150.0}}),
              "")
        << when;
    EXPECT_EQ(TestSupport::CheckColours(shown, "the crop window's white frame line " + when,
                                        {{0.5, plan.window.GetMidY()},
                                         {w - 0.5, plan.window.GetMidY()},
                                         {w / 2.0, plan.window.GetMinY() + 0.5},
                                         {w / 2.0, plan.window.GetMaxY() - 0.5}},
                                        [](double x, double y) { return Solid(kWhite, x, y); }),
              "");
    // Black below the picture in the window, in the bands (black over black) and all around the icon and
    // the bar's texts: nothing of the game anywhere.
    std::vector<CGPoint> dark{{w / 2.0, plan.window.GetMinY() + (kHeadShownSide + w) / 2.0},
                              {4.0, 4.0},
                              {w - 4.0, plan.band - 4.0},
                              {4.0, plan.window.GetMaxY() + 4.0},
                              {w - 4.0, plan.toolbar.GetMinY() - 4.0},
                              {w / 2.0, plan.toolbar.GetMinY() + 4.0},
                              {w / 2.0, h - 4.0}};
    EXPECT_EQ(TestSupport::CheckColours(shown, "the page's black " + when, dark,
                                        [](double x, double y) { return Solid(kBlack, x, y); }),
              "");
    TestSupport::PicturePlace icon;
    icon.name = "peltaicon";
    icon.picture = MessengerPicture(test, icon.name);
    icon.frame = plan.icon;
    icon.under = [](double x, double y) { return Solid(kBlack, x, y); };
    EXPECT_EQ(TestSupport::CheckPicture(
                  shown, icon, {{9.0, 10.0}, {0.5, 0.5}, {17.5, 0.5}, {17.5, 19.5}, {1.5, 8.5}, {16.5, 8.5}}),
              "")
        << "the messenger's icon " << when;
    struct Line {
        std::string name;
        CGRect rect;
        std::optional<Colour> ink;
        CGRect around;
    };
    const CGRect& bar = plan.toolbar;
    const double side = (w - 90.0) / 2.0;
    const Line lines[] = {
        {"the hint \"移动和缩放\"", plan.hint, kWhite, {80.0, bar.origin.y, w - 160.0, kHeadBar}},
        {"\"取消\"",
         {0.0, bar.origin.y, side, kHeadBar},
         std::nullopt,
         {0.0, bar.origin.y - 20.0, side, kHeadBar + 20.0}},
        {"\"选取\"",
         {w - side, bar.origin.y, side, kHeadBar},
         std::nullopt,
         {w - side, bar.origin.y - 20.0, side, kHeadBar + 20.0}},
    };
    for (const Line& line : lines) {
        TestSupport::TextExpectation expectation;
        expectation.name = line.name;
        expectation.rect = line.rect;
        expectation.ink = line.ink;
        expectation.under = [](double x, double y) { return Solid(kBlack, x, y); };
        expectation.around = line.around;
        expectation.minInk = 10.0;
        EXPECT_EQ(TestSupport::CheckText(shown, expectation), "") << "the head-image page " << when;
    }
}

// The tool bar's item `index`, where the bar puts it on the screen.
CGRect HeadBarItem(DesktopExpectationTest& test, const HeadPagePlan& plan, std::size_t index) {
    Platform::UIToolbar* bar = test.m_headKit->window() ? BarOf(*test.m_headKit->window()) : nullptr;
    if (bar == nullptr || bar->ItemFrames().size() <= index) {
        ADD_FAILURE() << "no item " << index << " on the head-image page's tool bar";
        return {};
    }
    return bar->ItemFrames()[index].Offset(plan.toolbar.origin.x, plan.toolbar.origin.y);
}

// "取消" clicked: the game receives nothing of it, the kit's window closes and the bare game is left.
void CloseHeadImagePageAsAPlayer(DesktopExpectationTest& test, const HeadPagePlan& plan) {
    const CGRect cancel = HeadBarItem(test, plan, 0);
    EXPECT_EQ(test.Click(cancel.GetMidX(), cancel.GetMidY()), 0u) << "the click on \"取消\" reached the game";
    test.ExpectBareGameAfter([&test] { return !test.m_headKit->window(); }, "the head-image page");
}

void HeadImageRow(DesktopExpectationTest& test) {
    test.OpenHeadImagePage();
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    test.ComesToRest();
    const HeadPagePlan plan = PlanHeadPage(test);
    ExpectHeadImagePage(test, plan, test.Read(), "at rest");
    CloseHeadImagePageAsAPlayer(test, plan);
}

// The toast: 280 x 45, centred on the page, its corners rounded at 10 points, black at alpha 0.75 over the
// page once it has faded in (0.5 s); the picture at half its size and the text in white bold 14-point
// letters beside it, the two centred together in the box. The page takes it away 1.1 s after it came.
constexpr double kToastWidth = 280.0;
constexpr double kToastHeight = 45.0;
constexpr double kToastRadius = 10.0;
constexpr double kToastOpacity = 0.75;
constexpr double kToastFontSize = 14.0;
constexpr const char* kOfflineToast = "网络有问题，检查一下网络再重试:)";

// "选取" clicked with no network: the page says so in its toast, which goes by itself; the page stays, and
// "取消" closes it.
void HeadImageToastRow(DesktopExpectationTest& test) {
    test.OpenHeadImagePage();
    if (testing::Test::HasFatalFailure()) {
        return;
    }
    test.ComesToRest();
    const HeadPagePlan plan = PlanHeadPage(test);
    SetHeadImageViewController* page = test.HeadImagePage();
    ASSERT_NE(page, nullptr);
    Platform::Reachability::GetInstance().SetRoutedForTesting(false);
    const CGRect select = HeadBarItem(test, plan, 2);
    EXPECT_EQ(test.Click(select.GetMidX(), select.GetMidY()), 0u) << "the click on \"选取\" reached the game";
    ASSERT_TRUE(test.FramesUntil([page] { return page->notifyView() != nullptr; })) << "no toast";
    // Faded in, before the page takes it away.
    DesktopFrame(0.55);
    const ShownScreen shown = test.Read();
    const double w = test.Width();
    const double h = test.Height();
    const CGRect box{w / 2.0 - kToastWidth / 2.0, h / 2.0 - kToastHeight / 2.0, kToastWidth, kToastHeight};
    const double textWidth = Platform::TextMeasure::GetInstance().WidthOf(
        kOfflineToast, Platform::UIFont::boldSystemFontOfSize(kToastFontSize));
    TestSupport::PicturePlace icon;
    icon.name = "error";
    icon.picture = MessengerPicture(test, icon.name);
    ASSERT_TRUE(icon.picture);
    const double iw = icon.picture->GetWidth() / 2.0;
    const double ih = icon.picture->GetHeight() / 2.0;
    icon.frame = {box.origin.x + (kToastWidth - iw - textWidth) / 2.0,
                  box.origin.y + (kToastHeight - ih) / 2.0, iw, ih};
    const auto pageAt = [&plan](double x, double y) { return HeadPageUnder(plan, x, y); };
    const auto toast = [&pageAt](double x, double y) {
        return TestSupport::Blend(kBlack, kToastOpacity, pageAt(x, y));
    };
    icon.under = toast;
    EXPECT_EQ(TestSupport::CheckPicture(shown, icon,
                                        {{iw / 2.0, ih / 2.0},
                                         {1.0, 1.0},
                                         {iw - 1.0, 1.0},
                                         {1.0, ih - 1.0},
                                         {iw - 1.0, ih - 1.0},
                                         {iw / 2.0, 1.9},
                                         {iw / 2.0, ih - 1.9}}),
              "")
        << "the toast's picture";
    TestSupport::TextExpectation text;
    text.name = std::string("the toast's \"") + kOfflineToast + "\"";
    text.rect = {icon.frame.GetMaxX(), box.origin.y, textWidth, kToastHeight};
    text.ink = kWhite;
    text.under = [&](double x, double y) { return box.Contains({x, y}) ? toast(x, y) : pageAt(x, y); };
    text.around = {box.origin.x - 8.0, box.origin.y - 8.0, kToastWidth + 16.0, kToastHeight + 16.0};
    text.unjudged = {icon.frame};
    text.minInk = 20.0;
    EXPECT_EQ(TestSupport::CheckText(shown, text), "");
    EXPECT_EQ(TestSupport::CheckColours(shown, "the toast's box",
                                        {{box.GetMinX() + 4.0, box.GetMidY()},
                                         {box.GetMaxX() - 4.0, box.GetMidY()},
                                         {box.GetMidX(), box.GetMinY() + 3.0},
                                         {box.GetMidX(), box.GetMaxY() - 3.0}},
                                        toast),
              "");
    EXPECT_EQ(TestSupport::CheckRoundedCorners(shown, box, kToastRadius, pageAt, toast), "")
        << "the toast's corners";
    // It goes by itself: the page shows whole again, "选取" now "重试".
    ASSERT_TRUE(test.FramesUntil([page] { return page->notifyView() == nullptr; })) << "the toast stays";
    test.ComesToRest();
    const ShownScreen after = test.Read();
    EXPECT_EQ(TestSupport::CheckColours(after, "where the toast was",
                                        {{box.GetMinX() + 4.0, box.GetMidY()},
                                         {box.GetMidX(), box.GetMidY()},
                                         {box.GetMaxX() - 4.0, box.GetMidY()}},
                                        pageAt),
              "");
    ExpectHeadImagePage(test, plan, after, "after the toast");
    CloseHeadImagePageAsAPlayer(test, plan);
}

// ---- A label's new text on a layer at rest

// The page names itself anew and moves to a part of itself, as a page's own script does: the title bar's
// label takes the new title, and nothing else of the web page's layer changes (the page's own process paints
// the page), nothing moves. The bar's title is the bold system font of 17 points, centred in the bar less 60
// points at each side.
constexpr const char* kNewPageTitle = "活动的第二页";
constexpr double kWebTitleFontSize = 17.0;

void WebPageRetitledRow(DesktopExpectationTest& test) {
    OpenWebPage(test);
    std::shared_ptr<ZKGameWebViewController> controller = ZKGameWebViewController::GetPresented();
    ASSERT_TRUE(controller && controller->GetWebView() != nullptr);
    bool answered = false;
    controller->GetWebView()->EvaluateScript(
        "document.title = " + Platform::UIWebView::ScriptStringLiteral(kNewPageTitle) +
            "; location.hash = 'two';",
        [&answered](bool, const std::string&) { answered = true; });
    ASSERT_TRUE(test.FramesUntil([&] { return answered; })) << "the page's script never ran";
    test.ComesToRest([controller] { return controller->GetTitleLabel() == kNewPageTitle; }, {kEventPage},
                     &PagePictures);
    ASSERT_FALSE(controller->IsLoading()) << "the page loaded again: more than the title changed";
    const ShownScreen shown = test.Read();
    const double w = test.Width();
    const Platform::UIFont font = Platform::UIFont::boldSystemFontOfSize(kWebTitleFontSize);
    const double width = Platform::TextMeasure::GetInstance().WidthOf(kNewPageTitle, font);
    TestSupport::PicturePlace titleBar;
    titleBar.picture = test.Picture("WebViewResources", "webview_titlebg.png");
    titleBar.frame = {0.0, 0.0, w, kWebBarHeight};
    titleBar.under = [](double x, double y) { return Solid(kWebBar, x, y); };
    TestSupport::TextExpectation text;
    text.name = std::string("the page's new title \"") + kNewPageTitle + "\" at rest";
    text.rect = {w / 2.0 - width / 2.0 - 1.0, 0.0, width + 2.0, kWebBarHeight - kWebProgressHeight};
    text.under = [&](double x, double y) {
        return y < kWebBarHeight ? PictureColourAt(titleBar, x, y) : kEventPage.colour;
    };
    text.around = {0.0, 0.0, w, kWebBarHeight + 6.0};
    text.unjudged = {{0.0, kWebBarHeight - kWebProgressHeight - 1.0, w, kWebProgressHeight + 2.0}};
    text.minInk = 10.0;
    EXPECT_EQ(TestSupport::CheckText(shown, text), "");
    EXPECT_EQ(TestSupport::CheckInkSize(shown, text, width, kWebTitleFontSize, LineHeight(kWebTitleFontSize)),
              "");
    test.ExpectPainterPicture({kEventPage}, &PagePictures);
    ClosePageAsAPlayer(test);
}

// ---- Two windows of one level

// A window at the normal level made after the application's, as the messenger kits make theirs, lies over
// the application's window wherever the two overlap, whenever what they hold came: over the game's alert
// that bounces in after it, half-way and at rest; a click where its button is painted over the alert's
// "确定" presses its button, not the alert's. The window covers the alert's right half from the middle of
// its message panel down past its bottom and beyond its right edge: a panel of (40, 170, 150), its button
// of (200, 60, 90) over the alert's "确定" less 10 points each side and 5 above and below.
const Colour kLaterPanel{40, 170, 150};
const Colour kLaterButton{200, 60, 90};

void TwoWindowsOfOneLevelRow(DesktopExpectationTest& test) {
    const GameAlertPlan plan = PlanGameAlert(test.Width(), test.Height());
    const CGRect box = plan.box;
    const CGRect strip = plan.panels[2];
    const CGRect confirm{strip.GetMidX(), strip.origin.y, strip.size.width / 2.0, strip.size.height};
    const CGRect area{box.GetMidX(), plan.panels[1].GetMidY(), box.size.width / 2.0 + 30.0,
                      box.GetMaxY() + 20.0 - plan.panels[1].GetMidY()};
    const CGRect buttonFrame{confirm.origin.x + 10.0, confirm.origin.y + 5.0, confirm.size.width - 20.0,
                             confirm.size.height - 10.0};
    auto window = std::make_shared<Platform::UIWindow>(area);
    window->setWindowLevel(Platform::kUIWindowLevelNormal);
    auto panel = std::make_shared<Platform::UIView>(CGRect{0.0, 0.0, area.size.width, area.size.height});
    panel->setBackgroundColor(Platform::UIColor::FromBytes(kLaterPanel.r, kLaterPanel.g, kLaterPanel.b));
    std::shared_ptr<Platform::UIButton> button = Platform::UIButton::buttonWithFrame(
        {buttonFrame.origin.x - area.origin.x, buttonFrame.origin.y - area.origin.y, buttonFrame.size.width,
         buttonFrame.size.height});
    button->setBackgroundColor(Platform::UIColor::FromBytes(kLaterButton.r, kLaterButton.g, kLaterButton.b));
    int pressed = 0;
    button->setAction([&pressed](Platform::UIButton&) { ++pressed; });
    panel->addSubview(button);
    window->addSubview(panel);
    window->makeKeyAndVisible();
    test.ComesToRest();

    // The later window's panel and button, each a point in from their edges and clear of the other.
    std::vector<CGPoint> panelPoints;
    for (double x : {area.GetMinX() + 1.5, area.GetMidX(), std::min(area.GetMaxX(), test.Width()) - 1.5}) {
        for (double y : {area.GetMinY() + 1.5, area.GetMinY() + 20.0, area.GetMaxY() - 1.5}) {
            panelPoints.push_back({x, y});
        }
    }
    panelPoints.push_back({buttonFrame.GetMinX() - 4.0, buttonFrame.GetMidY()});
    const std::vector<CGPoint> buttonPoints{{buttonFrame.GetMinX() + 1.5, buttonFrame.GetMidY()},
                                            {buttonFrame.GetMidX(), buttonFrame.GetMinY() + 1.5},
                                            {buttonFrame.GetMaxX() - 1.5, buttonFrame.GetMaxY() - 1.5}};
    const auto expectLaterWindow = [&](const ShownScreen& shown, const std::string& when) {
        EXPECT_EQ(TestSupport::CheckColours(shown, "the later window's panel " + when, panelPoints,
                                            [](double x, double y) { return Solid(kLaterPanel, x, y); }),
                  "");
        EXPECT_EQ(TestSupport::CheckColours(shown, "the later window's button " + when, buttonPoints,
                                            [](double x, double y) { return Solid(kLaterButton, x, y); }),
                  "");
    };
    expectLaterWindow(test.Read(), "before the alert");

    // The alert bounces in, after the window: half-way through, the window still lies over it where they
    // overlap, the alert shows at about half its opacity elsewhere.
    GameAlertView::qlnoticeWithMsg("今天维护两小时，请稍后再来。", "提示", "确定", "取消");
    ASSERT_NE(KXAlertView::getPopedView(), nullptr) << "no game alert";
    ExpectHalfOpacityHalfway(test,
                             {{box.GetMinX() + 20.0, plan.panels[1].GetMinY() + 20.0},
                              {box.GetMinX() + 20.0, plan.panels[1].GetMaxY() - 20.0}},
                             {255, 255, 255}, "the game's alert beside the later window");
    expectLaterWindow(test.Read(), "half-way through the alert's bounce");

    // At rest: the window over the alert where they overlap; the alert's left half, its backdrop around.
    test.ComesToRest();
    const ShownScreen shown = test.Read();
    expectLaterWindow(shown, "over the alert at rest");
    const std::vector<TestSupport::PicturePlace> slices = GameAlertSlices(test, plan);
    for (const TestSupport::PicturePlace& slice : slices) {
        if (slice.frame.GetMaxX() <= area.GetMinX()) {
            EXPECT_EQ(
                TestSupport::CheckPicture(shown, slice, {{1.5, 2.5}, {1.5, slice.frame.size.height - 2.5}}),
                "")
                << "the alert beside the later window";
        }
    }
    EXPECT_EQ(TestSupport::CheckColours(
                  shown, "the backdrop around the alert and the later window",
                  {{4.0, 4.0}, {test.Width() - 4.0, 4.0}, {box.GetMinX() / 2.0, box.GetMidY()}},
                  [&shown](double x, double y) { return TestSupport::DimmedGame(shown, x, y); }),
              "");

    // A click where the later window's button is painted, over the alert's "确定": the button takes it, the
    // alert stays, the game gets none of it.
    EXPECT_EQ(test.Click(buttonFrame.GetMidX(), buttonFrame.GetMidY()), 0u) << "the click reached the game";
    EXPECT_EQ(pressed, 1) << "the click on the later window's button did not press it";
    test.ComesToRest();
    EXPECT_NE(KXAlertView::getPopedView(), nullptr) << "the click under the later window closed the alert";

    // The window goes: the alert shows whole, and its "确定" closes it.
    window->setHidden(true);
    window->resignVisible();
    window.reset();
    test.ComesToRest();
    EXPECT_EQ(test.Click(confirm.GetMidX(), confirm.GetMidY()), 0u)
        << "the click on \"确定\" reached the game";
    test.ExpectBareGameAfter([] { return KXAlertView::getPopedView() == nullptr; }, "the game's alert");
}

// ---- Texts at the game's scale

// The game's alert's texts (each one line of the system font of 17 points) as large as their font measures
// them: the title "提示", the message, "取消" and "确定".
void GameAlertTextSizesRow(DesktopExpectationTest& test) {
    const std::string message = "今天维护两小时，请稍后再来。";
    GameAlertView::qlnoticeWithMsg(message, "提示", "确定", "取消");
    ASSERT_NE(KXAlertView::getPopedView(), nullptr) << "no game alert";
    const GameAlertPlan plan = PlanGameAlert(test.Width(), test.Height());
    test.ComesToRest();
    const ShownScreen shown = test.Read();
    const std::vector<TestSupport::PicturePlace> slices = GameAlertSlices(test, plan);
    const Platform::UIFont font = Platform::UIFont::systemFontOfSize(kDefaultFontSize);
    const double lineHeight = LineHeight(kDefaultFontSize);
    const CGRect strip = plan.panels[2];
    const auto centred = [lineHeight](const CGRect& r) {
        return CGRect{r.origin.x, r.GetMidY() - lineHeight / 2.0 - 1.0, r.size.width, lineHeight + 2.0};
    };
    const std::pair<std::string, CGRect> texts[] = {
        {"提示", centred(plan.panels[0])},
        {message, centred(plan.panels[1])},
        {"取消", centred({strip.origin.x, strip.origin.y, strip.size.width / 2.0, strip.size.height})},
        {"确定", centred({strip.GetMidX(), strip.origin.y, strip.size.width / 2.0, strip.size.height})}};
    for (const auto& [words, rect] : texts) {
        TestSupport::TextExpectation text;
        text.name = "the game's alert's \"" + words + "\" at scale " + std::to_string(shown.scale);
        text.rect = rect;
        text.under = [&](double x, double y) { return GameAlertUnder(slices, shown, x, y); };
        EXPECT_EQ(TestSupport::CheckInkSize(shown, text,
                                            Platform::TextMeasure::GetInstance().WidthOf(words, font),
                                            kDefaultFontSize, lineHeight),
                  "");
    }
    EXPECT_EQ(test.Click(texts[3].second.GetMidX(), texts[3].second.GetMidY()), 0u);
    test.ExpectBareGameAfter([] { return KXAlertView::getPopedView() == nullptr; }, "the game's alert");
}

// ---- The band's text through its pass

// The band's label holds the notice's text and the five spaces after it, a whole number of points wide
// from the band's right edge, and moves left by its own width and the band's in one pass. Its text's ink:
// coming in at the band's right edge, half-way along it and going under the icon at its left, along the
// band where the pass puts it (cut only by the band's right edge and the icon over it), down inside the
// label's margins, as tall as its font; nothing of it below the band.
void BannerPassRow(DesktopExpectationTest& test) {
    const NoticeLayout layout = test.ReadLayout(kNoticeStyles[3]);
    const BannerPlan plan = PlanBanner(layout, test.Width());
    const double shownAt = ShowBanner(test);
    Platform::TextMeasure& measure = Platform::TextMeasure::GetInstance();
    const Platform::UIFont font = Platform::UIFont::systemFontOfSize(layout.banner.font.size);
    const double lineWidth = measure.WidthOf(std::string(kBannerText) + kBannerSeparator, font);
    const double inkWidth = measure.WidthOf(kBannerText, font);
    const double duration = lineWidth / kBannerSpeed;
    const double w = plan.band.size.width;
    const double way = w + std::ceil(lineWidth);
    const struct {
        const char* name;
        double left;
    } moments[] = {{"coming in at the band's right edge", w - 0.4 * inkWidth},
                   {"half-way along the band", (w - inkWidth) / 2.0},
                   {"going under the icon", plan.icon.GetMaxX() - 0.4 * inkWidth}};
    for (const auto& moment : moments) {
        // The text's left end lies at `left` (w - way * t / duration) at time t of the pass.
        const double at = (w - moment.left) / way * duration;
        const double now = std::fmod(Platform::MainQueue::GetInstance().Now() - shownAt, duration);
        DesktopFrame(std::fmod(at - now + duration, duration));
        const ShownScreen shown = test.Read();
        TestSupport::TextExpectation text;
        text.name =
            std::string("the band's text ") + moment.name + " at scale " + std::to_string(shown.scale);
        text.rect = {plan.icon.GetMaxX(), plan.text.origin.y, w - plan.icon.GetMaxX(), plan.text.size.height};
        text.ink = plan.ink;
        text.under = [&](double x, double y) {
            return plan.band.Contains({x, y}) ? BannerOver(plan, shown.Game(x, y)) : shown.Game(x, y);
        };
        text.around = {plan.icon.GetMaxX(), 0.0, w - plan.icon.GetMaxX(), plan.band.GetMaxY() + 12.0};
        text.minInk = 10.0;
        EXPECT_EQ(TestSupport::CheckText(shown, text), "");
        const CGRect box = TestSupport::InkBox(shown, text);
        const double left = std::max(moment.left, plan.icon.GetMaxX());
        const double right = std::min(moment.left + inkWidth, w);
        EXPECT_TRUE(std::abs(box.GetMinX() - left) <= 2.5 && std::abs(box.GetMaxX() - right) <= 2.5)
            << text.name << ": its ink spans x " << box.GetMinX() << " to " << box.GetMaxX()
            << ", where the pass"
            << " puts the text's visible part from " << left << " to " << right;
        EXPECT_GE(box.size.height, layout.banner.font.size * 0.6)
            << text.name << ": its ink is " << box.size.height << " points tall, its font "
            << layout.banner.font.size;
        if (moment.left > plan.icon.GetMaxX() && moment.left + inkWidth < w) {
            EXPECT_EQ(TestSupport::CheckInkSize(shown, text, inkWidth, layout.banner.font.size,
                                                LineHeight(layout.banner.font.size)),
                      "");
            TestSupport::ExpectDisplayShowsPresented(TestSupport::ApplicationPictures(), text.name);
        }
    }
    ZKPlatform::GetInstance()->ZKHideScrollNotice();
    test.ExpectBareGameAfter([] { return TestSupport::ApplicationPictures().empty(); }, "the banner");
}

// ---- A page partly under the band

// One of the game's own pages near the top of the screen (in its points: 200, 10, 240 x 150), the band over
// its top 20 points: the page shows where the band leaves it, down to its bottom right corner, and takes
// the player's click there, through the X server as a player's click comes (its script names where the
// press landed, in the page's own points); the game gets none of it. Under the band the band shows, over
// the game rather than the page.
const TestSupport::ServedPage kCornerPage{"Corner", {90, 60, 200}};
const CGRect kCornerPageFrame{200.0, 10.0, 240.0, 150.0};

void PagePartlyUnderTheBandRow(DesktopExpectationTest& test) {
    test.ServePage(
        "/corner.html", kCornerPage,
        "<script>document.onmousedown = function(e) { document.title = 'pressed ' + e.clientX + ' ' + "
        "e.clientY; };</script>");
    const NoticeLayout layout = test.ReadLayout(kNoticeStyles[3]);
    const BannerPlan plan = PlanBanner(layout, test.Width());
    const double shownAt = ShowBanner(test);
    const double scale = test.Scale();
    const CGRect frame = kCornerPageFrame;
    NativeOpenWebView("corner", static_cast<int>(std::lround(frame.origin.x * scale)),
                      static_cast<int>(std::lround(frame.origin.y * scale)),
                      static_cast<int>(std::lround(frame.size.width * scale)),
                      static_cast<int>(std::lround(frame.size.height * scale)),
                      test.Url("/corner.html").c_str());
    const Platform::WebView* view = Platform::WebViewRegistry::GetInstance().Find("corner");
    ASSERT_NE(view, nullptr);
    const auto* page = static_cast<const Platform::UIWebView*>(view->native.get());
    ASSERT_NE(page, nullptr);
    const CGRect uncovered{frame.origin.x, plan.band.GetMaxY(), frame.size.width,
                           frame.GetMaxY() - plan.band.GetMaxY()};
    ASSERT_TRUE(test.FramesUntil([&] {
        return !page->IsLoading() && page->GetTitle() == kCornerPage.word &&
               TestSupport::CheckPageRegion(test.Read(), uncovered, kCornerPage.colour).empty();
    })) << "the page never shows where the band leaves it: "
        << TestSupport::CheckPageRegion(test.Read(), uncovered, kCornerPage.colour);
    BannerTextToTheMiddle(plan, shownAt);
    const ShownScreen shown = test.Read();
    EXPECT_EQ(TestSupport::CheckPageRegion(shown, uncovered, kCornerPage.colour), "")
        << "the page where the band leaves it, half-way through the band's pass";
    std::vector<CGPoint> covered;
    for (double x = frame.GetMinX() + 2.0; x < frame.GetMaxX() - 1.0; x += 17.0) {
        covered.push_back({x, plan.band.GetMaxY() - 1.5});
    }
    EXPECT_EQ(
        TestSupport::CheckColours(shown, "the band over the page's top", covered,
                                  [&](double x, double y) { return BannerOver(plan, shown.Game(x, y)); }),
        "");

    // The click in the uncovered bottom right corner, 6 points in from the page's edges.
    const CGPoint corner{frame.GetMaxX() - 6.0, frame.GetMaxY() - 6.0};
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);
    ASSERT_TRUE(test.ClickThroughServer(corner.x, corner.y));
    ASSERT_TRUE(test.FramesUntil([&] { return page->GetTitle().rfind("pressed ", 0) == 0; }))
        << "the page never took the click in its uncovered corner";
    double x = -1.0;
    double y = -1.0;
    std::istringstream pressedAt(page->GetTitle().substr(8));
    pressedAt >> x >> y;
    EXPECT_NEAR(x, corner.x - frame.origin.x, 2.0) << page->GetTitle();
    EXPECT_NEAR(y, corner.y - frame.origin.y, 2.0) << page->GetTitle();
    SDL_PumpEvents();
    SDL_Event event;
    EXPECT_EQ(SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONDOWN), 0)
        << "the click on the page reached the game's window";
    // The pointer's way there and back is nothing the rows after this one push themselves.
    SDL_FlushEvents(SDL_MOUSEMOTION, SDL_MOUSEWHEEL);

    NativeCloseWebView("corner");
    ZKPlatform::GetInstance()->ZKHideScrollNotice();
    test.ExpectBareGameAfter(
        [] {
            return TestSupport::ApplicationPictures().empty() &&
                   Platform::WebViewRegistry::GetInstance().Find("corner") == nullptr;
        },
        "the band and the page");
}

std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (const NoticeStyle& style : kNoticeStyles) {
        const std::string name = std::string("NoticeAlert") + style.name;
        rows.push_back({name + "ShortText", [style](DesktopExpectationTest& test) {
                            const std::string text = "今天维护两小时。";
                            test.Notice(style.showStyle, 0, text);
                            DesktopExpectationTest::ShowAlertNotice();
                            ExpectNoticeAlert(test, style, Body::kLines, text);
                        }});
        rows.push_back({name + "LongText", [style](DesktopExpectationTest& test) {
                            const std::string text = Words(200);
                            test.Notice(style.showStyle, 0, text);
                            DesktopExpectationTest::ShowAlertNotice();
                            ExpectNoticeAlert(test, style, Body::kScrolling, text);
                        }});
        rows.push_back({name + "Page", [style](DesktopExpectationTest& test) {
                            test.Notice(style.showStyle, 0, "page", 2, test.Url("/body.html"));
                            DesktopExpectationTest::ShowAlertNotice();
                            ExpectNoticeAlert(test, style, Body::kPage, "page", &NoticeBodyLoaded,
                                              {kBodyPage});
                        }});
        rows.push_back(
            {name + "Picture", [style](DesktopExpectationTest& test) { NoticePictureRow(test, style); }});
    }
    rows.push_back({"GameAlert", &GameAlertRow});
    rows.push_back({"AdvertisementAlert", &AdvertisementRow});
    rows.push_back({"ScrollingBanner", &BannerRow});
    rows.push_back({"ScrollingBannerOverAnAlert", &BannerOverAlertRow});
    rows.push_back({"MessengerALogin", &MessengerALoginRow});
    rows.push_back({"WebPage", &WebPageRow});
    rows.push_back({"WebPageShareSheet", &ShareSheetRow});
    rows.push_back({"WebPageStoreSheet", &StoreSheetRow});
    rows.push_back({"ScrollingBannerResized", &BannerResizedRow});
    rows.push_back({"WebPageResized", &WebPageResizedRow});
    rows.push_back({"WebPageRetitled", &WebPageRetitledRow});
    rows.push_back({"TwoWindowsOfOneLevel", &TwoWindowsOfOneLevelRow});
    return rows;
}

TEST_P(DesktopExpectationTest, TheDisplayShowsWhatTheWindowsDescriptionsPutThere) {
    std::get<0>(GetParam()).run(*this);
}

// The game's window at its design size and at the default window's twice it, where the SDKs' screen is the
// window in the game's points at scale 2.
const WindowSize kWindowSizes[] = {{568, 320}, {1136, 640}};

// Rows the layers pass once they are stacked by their windows' levels rather than by when they first showed.
std::vector<Row> LevelRows() {
    return {{"AlertUnderAnEarlierBanner", &AlertOverAnEarlierBannerRow}};
}

INSTANTIATE_TEST_SUITE_P(ByLevel, DesktopExpectationTest,
                         testing::Combine(testing::ValuesIn(LevelRows()), testing::ValuesIn(kWindowSizes)),
                         [](const testing::TestParamInfo<std::tuple<Row, WindowSize>>& info) {
                             const WindowSize& size = std::get<1>(info.param);
                             return std::get<0>(info.param).name + "At" + std::to_string(size.width) + "x" +
                                    std::to_string(size.height);
                         });

// Messenger A's head-image page stands upright: the window a letterboxed portrait one, the screen 480
// points wide at scale 1 and at scale 1.5.
std::vector<Row> PortraitRows() {
    return {{"MessengerAHeadImage", &HeadImageRow}, {"MessengerAToast", &HeadImageToastRow}};
}
const WindowSize kPortraitSizes[] = {{480, 852}, {720, 1000}};

INSTANTIATE_TEST_SUITE_P(Portrait, DesktopExpectationTest,
                         testing::Combine(testing::ValuesIn(PortraitRows()),
                                          testing::ValuesIn(kPortraitSizes)),
                         [](const testing::TestParamInfo<std::tuple<Row, WindowSize>>& info) {
                             const WindowSize& size = std::get<1>(info.param);
                             return std::get<0>(info.param).name + "At" + std::to_string(size.width) + "x" +
                                    std::to_string(size.height);
                         });

// At the game's scale, on the desktop's first window on a 1280 x 800 display and on a 1920 x 1080 one: the
// texts as large as their fonts, the band's text where its pass puts it, a page partly under the band.
std::vector<Row> ScaleRows() {
    return {{"GameAlertTextSizes", &GameAlertTextSizesRow},
            {"ScrollingBannerThroughItsPass", &BannerPassRow},
            {"GamePagePartlyUnderTheBand", &PagePartlyUnderTheBandRow}};
}
const WindowSize kScaledSizes[] = {{1136, 640}, {1704, 960}};

INSTANTIATE_TEST_SUITE_P(AtScale, DesktopExpectationTest,
                         testing::Combine(testing::ValuesIn(ScaleRows()), testing::ValuesIn(kScaledSizes)),
                         [](const testing::TestParamInfo<std::tuple<Row, WindowSize>>& info) {
                             const WindowSize& size = std::get<1>(info.param);
                             return std::get<0>(info.param).name + "At" + std::to_string(size.width) + "x" +
                                    std::to_string(size.height);
                         });

INSTANTIATE_TEST_SUITE_P(Rows, DesktopExpectationTest,
                         testing::Combine(testing::ValuesIn(Rows()), testing::ValuesIn(kWindowSizes)),
                         [](const testing::TestParamInfo<std::tuple<Row, WindowSize>>& info) {
                             const WindowSize& size = std::get<1>(info.param);
                             return std::get<0>(info.param).name + "At" + std::to_string(size.width) + "x" +
                                    std::to_string(size.height);
                         });

} // namespace
} // namespace DesktopExpectationTests
