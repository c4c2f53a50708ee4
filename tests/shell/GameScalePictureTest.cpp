// The SDKs' windows at the game's scale, read off the display: on a window of twice and three times the
// game's 568 x 320 design the game draws its design that many times its size, and so do the SDKs' windows
// over it. Each window is opened through its entry point and run through the desktop loop as the shell runs
// it; where it lies and what its texts look like are checked against the frames its own layout gives (the
// notice alert's layout file, the payment panel's and the web page's fixed sizes) on a screen of the
// design's size, times the window's scale, and a click where a button lies at that scale reaches it.
#include "tests/shell/NoticeSetUp.h"
#include "tests/shell/ShellFixture.h"

#include "devworld/LoopbackHttpServer.h"
#include "devworld/PlatformBundle.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/PlistValue.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Reachability.h"
#include "platform/foundation/WallClock.h"
#include "platform/keychain/Keychain.h"
#include "platform/store/LocalStore.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIViewController.h"
#include "platform/web/UIWebView.h"
#include "sdk/payment/CommonUtility.h"
#include "sdk/payment/GameCoinPromotionViewController.h"
#include "sdk/payment/HttpClientHelper.h"
#include "sdk/payment/IAPPayHelper.h"
#include "sdk/payment/RZCorraInterface.h"
#include "sdk/payment/RZKeyManager.h"
#include "sdk/payment/UIGameCoinPromotionView.h"
#include "sdk/payment/UIPayHeaderView.h"
#include "sdk/payment/UITotalViewController.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/MessageDBHelper.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/ViewController.h"
#include "tests/shell/PictureDesktop.h"
#include "tests/support/DesktopPictureCheck.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/PaymentServerPeer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <tuple>

namespace GameScalePictureTests {
namespace {

using Platform::CGRect;
using TestSupport::DesktopFrame;
using TestSupport::DesktopPicture;
using TestSupport::ScreenPicture;
using TestSupport::ServedPage;

// The game's design, in points: the screen every window of its shape shows, the window's multiple of it.
constexpr double kDesignWidth = 568.0;
constexpr double kDesignHeight = 320.0;

// A window of the game, and the scale the game draws its design at in it.
struct WindowSize {
    const char* name;
    int width;
    int height;
    double scale;
};
std::ostream& operator<<(std::ostream& out, const WindowSize& size) {
    return out << size.width << " x " << size.height;
}

// The desktop's first window on a 1280 x 800 display, and on a 1920 x 1080 one.
const WindowSize kSizes[] = {{"TwiceTheDesign", 1136, 640, 2.0}, {"ThreeTimesTheDesign", 1704, 960, 3.0}};

// A frame in points times the scale: the display's pixels it covers.
CGRect ToPixels(const CGRect& points, double scale) {
    return {points.origin.x * scale, points.origin.y * scale, points.size.width * scale,
            points.size.height * scale};
}

bool Near(const ScreenPicture::Colour& a, const ScreenPicture::Colour& b, int slack) {
    return std::abs(a.r - b.r) <= slack && std::abs(a.g - b.g) <= slack && std::abs(a.b - b.b) <= slack;
}

std::string Text(const ScreenPicture::Colour& colour) {
    return "(" + std::to_string(colour.r) + ", " + std::to_string(colour.g) + ", " +
           std::to_string(colour.b) + ")";
}

// A layout colour, "#RRGGBB", on the 0-255 scale.
ScreenPicture::Colour LayoutColour(const std::string& text) {
    unsigned r = 0, g = 0, b = 0;
    if (text.size() < 7 || std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3) {
        ADD_FAILURE() << "no colour in \"" << text << "\"";
        return {-1, -1, -1};
    }
    return {static_cast<int>(r), static_cast<int>(g), static_cast<int>(b)};
}

// The game's colour at a pixel dimmed by black of `alpha`, as a backdrop shows it.
ScreenPicture::Colour Dimmed(int x, int y, std::uint64_t frame, double alpha) {
    const ScreenPicture::Colour game = TestSupport::GameWindow::GameColour(x, y, frame);
    const auto keep = [alpha](int c) { return static_cast<int>(std::lround(c * (1.0 - alpha))); };
    return {keep(game.r), keep(game.g), keep(game.b)};
}

// The pixels of `area` (the display's pixels, inset by `inset` on every side) whose colour `ink` takes.
std::size_t CountInk(const ScreenPicture& shown, const CGRect& area, int inset,
                     const std::function<bool(const ScreenPicture::Colour&)>& ink) {
    std::size_t count = 0;
    for (int y = static_cast<int>(std::ceil(area.GetMinY())) + inset;
         y < static_cast<int>(std::floor(area.GetMaxY())) - inset; ++y) {
        for (int x = static_cast<int>(std::ceil(area.GetMinX())) + inset;
             x < static_cast<int>(std::floor(area.GetMaxX())) - inset; ++x) {
            count += ink(shown.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

// A layer's edge on the display: `outside` holds a pixel `kEdgeSlack` pixels out from where the edge
// should be, `inside` one as far in; the edge lies between them.
constexpr int kEdgeSlack = 3;
struct EdgeProbe {
    const char* edge;
    int outX, outY, inX, inY;
};
std::vector<EdgeProbe> EdgeProbes(const CGRect& box) {
    const int left = static_cast<int>(std::lround(box.GetMinX()));
    const int right = static_cast<int>(std::lround(box.GetMaxX()));
    const int top = static_cast<int>(std::lround(box.GetMinY()));
    const int bottom = static_cast<int>(std::lround(box.GetMaxY()));
    std::vector<EdgeProbe> probes;
    for (const double share : {0.3, 0.5, 0.7}) {
        const int y = static_cast<int>(box.GetMinY() + box.size.height * share);
        const int x = static_cast<int>(box.GetMinX() + box.size.width * share);
        probes.push_back({"left", left - kEdgeSlack, y, left + kEdgeSlack - 1, y});
        probes.push_back({"right", right + kEdgeSlack - 1, y, right - kEdgeSlack, y});
        probes.push_back({"top", x, top - kEdgeSlack, x, top + kEdgeSlack - 1});
        probes.push_back({"bottom", x, bottom + kEdgeSlack - 1, x, bottom - kEdgeSlack});
    }
    return probes;
}

// The notice alert of a style's layout on a screen of the design's size, as its notice layout reads the
// file: each band's landscape frame ("horizontalViewWidth" and "horizontalViewHeight" over "viewWidth" and
// "viewHeight", at "viewLeft", "viewTop"), 100 points narrower on a screen less than 568 points high; the
// alert as wide as its widest band and as high as its title, content and bottom bands together (a text
// longer than its band keeps the band's height), centred on the screen. Its title label at its font
// entry's frame in the title band, in the entry's colour; the two buttons sharing the bottom band's row,
// each half the alert's width.
struct AlertLayout {
    CGRect alert;
    CGRect titleLabel;
    ScreenPicture::Colour titleColour{-1, -1, -1};
    CGRect cancelButton;
};

double Number(const Platform::PlistValue* entry, const char* key) {
    const Platform::PlistValue* value = entry != nullptr ? entry->Find(key) : nullptr;
    return value != nullptr && value->IsNumber() ? value->GetReal() : 0.0;
}

std::optional<AlertLayout> ReadAlertLayout(const std::string& file) {
    const std::optional<Platform::PlistValue> layout = Platform::PropertyList::ReadFile(file);
    const Platform::PlistValue* alert = layout ? layout->Find("AlertView") : nullptr;
    if (alert == nullptr) {
        ADD_FAILURE() << "no \"AlertView\" in " << file;
        return std::nullopt;
    }
    const bool smallScreen = kDesignHeight < 568.0;
    const auto band = [&](const char* name) {
        const Platform::PlistValue* entry = alert->Find(name);
        const Platform::PlistValue* view = entry != nullptr ? entry->Find("view") : nullptr;
        const double width = Number(view, "horizontalViewWidth") != 0.0 ? Number(view, "horizontalViewWidth")
                                                                        : Number(view, "viewWidth");
        const double height = Number(view, "horizontalViewHeight") != 0.0
                                  ? Number(view, "horizontalViewHeight")
                                  : Number(view, "viewHeight");
        return CGRect{Number(view, "viewLeft"), Number(view, "viewTop"), width - (smallScreen ? 100.0 : 0.0),
                      height};
    };
    const CGRect title = band("title");
    const CGRect content = band("content");
    const CGRect bottom = band("bottom");
    AlertLayout result;
    const double width = std::max({title.size.width, content.size.width, bottom.size.width});
    const double height = title.size.height + content.size.height + bottom.size.height;
    result.alert = {(kDesignWidth - width) / 2.0, (kDesignHeight - height) / 2.0, width, height};
    const Platform::PlistValue* font = alert->Find("title")->Find("font");
    result.titleLabel = {title.origin.x + Number(font, "labelLeft"),
                         title.origin.y + Number(font, "labelTop"), Number(font, "labelWidth"),
                         Number(font, "labelHeight")};
    const Platform::PlistValue* colour = font != nullptr ? font->Find("fontColor") : nullptr;
    result.titleColour = LayoutColour(colour != nullptr && colour->IsString() ? colour->GetString() : "");
    const double buttonHeight = Number(alert->Find("cancelButton"), "buttonHeight");
    result.cancelButton = {0.0, height - buttonHeight, width / 2.0, buttonHeight};
    return result;
}

using ShellTests::PictureDesktop;

// The label's text on the display: its ink (pixels `ink` takes) inside `label` (the display's pixels), none
// in `outside` (areas beside it, the display's pixels), and as sharp as the window's pixels.
void ExpectTextAtScale(const ScreenPicture& shown, const CGRect& label, const std::vector<CGRect>& outside,
                       const std::function<bool(const ScreenPicture::Colour&)>& ink, double scale,
                       const std::string& what) {
    // A glyph's strokes at the scale: a few dozen full-contrast pixels a point of text height at least.
    const std::size_t inside = CountInk(shown, label, 0, ink);
    EXPECT_GE(inside, static_cast<std::size_t>(40.0 * scale))
        << what << ": its text's ink inside its frame, the pixels " << label.origin.x << ", "
        << label.origin.y << ", " << label.size.width << " x " << label.size.height;
    for (const CGRect& beside : outside) {
        EXPECT_EQ(CountInk(shown, beside, 1, ink), 0u)
            << what << ": ink beside its frame, in the pixels " << beside.origin.x << ", " << beside.origin.y
            << ", " << beside.size.width << " x " << beside.size.height;
    }
}

class GameScaleTest : public ShellTests::ShellTest, public testing::WithParamInterface<WindowSize> {
protected:
    // The game's window of the row's size, the desktop's input path through the shell's loop.
    void OpenDesktop() {
        ASSERT_TRUE(m_desktop.Open(GetParam().width, GetParam().height));
        LoadController();
        m_desktop.Connect(*m_controller, *m_view);
        DesktopFrame();
    }
    // The screen the SDKs lay out on: the design's points, at the window's multiple of the design.
    void ExpectScreenAtScale() {
        const CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
        EXPECT_EQ(screen, CGRect(0.0, 0.0, kDesignWidth, kDesignHeight));
        EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetScale(), GetParam().scale);
    }
    double Scale() const { return GetParam().scale; }

    ShellTests::PictureDesktop m_desktop;
};

// ---- The notice alert and the in-game web page

const ServedPage kEventPage{"Event", {40, 170, 150}};

class NoticeAndPageAtScaleTest : public GameScaleTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(ShipPlatformBundle());
        ShellTests::UseNoticeSettings();
        m_server.SetHandler("/page.html", [](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = TestSupport::PageDocument(kEventPage);
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
        OpenDesktop();
    }
    void TearDown() override {
        if (auto presented = ZKGameWebViewController::GetPresented()) {
            presented->dismiss();
        }
        if (m_controller) {
            m_controller->StopNoticeThreads();
        }
        m_server.ReleaseStalls();
        Platform::Reachability::GetInstance().SetRoutedForTesting(std::nullopt);
        ShellTest::TearDown();
    }

    TestSupport::LoopbackHttpServer m_server;
};

// The White style's notice alert with a text longer than its band: on the display it lies where its layout
// puts it on the design's screen, times the scale (about half the window's width), over the game dimmed by
// its backdrop; its title's text lies in its label's frame, sharp; a click at the middle of its "关闭"
// button closes it, and the game hears nothing of the click.
TEST_P(NoticeAndPageAtScaleTest, TheNoticeAlertLiesAtItsLayoutsFrameTimesTheScaleAndItsTitleIsSharp) {
    const std::optional<AlertLayout> layout =
        ReadAlertLayout(m_package + "/" + DevWorld::kPlatformBundleName +
                        "/AnnouncementResources/WhiteAlertImages/AnnouncementViewLayout.plist");
    ASSERT_TRUE(layout);
    std::string text;
    for (int i = 0; i < 200; ++i) {
        text += (i == 0 ? "" : " ") + std::string("word") + std::to_string(i);
    }
    ASSERT_TRUE(
        MessageDBHelper::shareInstance()->insert({{"messageId", "n1"},
                                                  {"openId", ""},
                                                  {"appid", "x1101x"},
                                                  {"noticeType", 0},
                                                  {"showStyle", 1},
                                                  {"beginTime", 0},
                                                  {"endTime", 5000},
                                                  {"updateTime", 1},
                                                  {"scene", "9"},
                                                  {"messageTitle", "系统公告"},
                                                  {"messageContent", text},
                                                  {"messageUrl", m_server.GetBaseUrl() + "/page.html"},
                                                  {"contentType", 0},
                                                  {"contentUrl", ""}}));
    ZKPlatform::GetInstance()->ZKShowNotice(eMSG_NOTICETYPE_ALERT,
                                            reinterpret_cast<const unsigned char*>("9"));
    ASSERT_TRUE(PictureDesktop::FramesUntil([] { return KXAlertView::getPopedView() != nullptr; }))
        << "no notice alert";
    ASSERT_TRUE(PictureDesktop::ComesToRest([] { return TestSupport::ApplicationPictures(); }));
    ExpectScreenAtScale();
    const std::vector<DesktopPicture> pictures = TestSupport::ApplicationPictures();
    const TestSupport::DisplayRead rest = TestSupport::ExpectAtRest(pictures, "with the notice alert");
    ASSERT_EQ(rest.picture.width, GetParam().width);
    ASSERT_EQ(rest.picture.height, GetParam().height);

    // Where the alert lies: inside its frame the alert's bands, outside it the game under the backdrop
    // (black from alpha 0.1 at the window's middle to 0.7 at its corners).
    const CGRect box = ToPixels(layout->alert, Scale());
    EXPECT_NEAR(box.size.width / GetParam().width, 0.49, 0.02) << "the alert's share of the window's width";
    const auto backdropAlpha = [](int x, int y) {
        const double cx = GetParam().width / 2.0;
        const double cy = GetParam().height / 2.0;
        const double t = std::min(1.0, std::hypot(x + 0.5 - cx, y + 0.5 - cy) / std::hypot(cx, cy));
        return 0.1 + (0.7 - 0.1) * t;
    };
    for (const EdgeProbe& probe : EdgeProbes(box)) {
        const ScreenPicture::Colour out = rest.picture.At(probe.outX, probe.outY);
        const ScreenPicture::Colour in = rest.picture.At(probe.inX, probe.inY);
        EXPECT_TRUE(
            Near(out, Dimmed(probe.outX, probe.outY, rest.frame, backdropAlpha(probe.outX, probe.outY)), 8))
            << "outside the alert's " << probe.edge << " edge, at (" << probe.outX << ", " << probe.outY
            << "), the display shows " << Text(out) << ", not the game under the backdrop";
        EXPECT_FALSE(
            Near(in, Dimmed(probe.inX, probe.inY, rest.frame, backdropAlpha(probe.inX, probe.inY)), 24))
            << "inside the alert's " << probe.edge << " edge, at (" << probe.inX << ", " << probe.inY
            << "), the display shows the game under the backdrop " << Text(in);
    }

    // The title's text: in its label's frame, none between it and the alert's edges, sharp.
    KXAlertView* alert = KXAlertView::getPopedView();
    ASSERT_NE(alert, nullptr);
    Platform::UIView* band = alert->viewWithTag(AnnouncementManager::kTitleTag);
    ASSERT_NE(band, nullptr) << "no title band";
    const Platform::UILabel* title = nullptr;
    for (const std::shared_ptr<Platform::UIView>& view : band->subviews()) {
        title = title != nullptr ? title : dynamic_cast<const Platform::UILabel*>(view.get());
    }
    ASSERT_NE(title, nullptr) << "no title label";
    const CGRect label =
        ToPixels(layout->titleLabel.Offset(layout->alert.origin.x, layout->alert.origin.y), Scale());
    const CGRect titleBand{box.GetMinX(), box.GetMinY(), box.size.width, label.GetMaxY() - box.GetMinY()};
    const ScreenPicture::Colour ink = layout->titleColour;
    ExpectTextAtScale(
        rest.picture, label,
        {{titleBand.GetMinX() + 4.0 * Scale(), titleBand.GetMinY() + 4.0 * Scale(),
          label.GetMinX() - titleBand.GetMinX() - 4.0 * Scale(), titleBand.size.height - 8.0 * Scale()},
         {label.GetMaxX(), titleBand.GetMinY() + 4.0 * Scale(),
          titleBand.GetMaxX() - 4.0 * Scale() - label.GetMaxX(), titleBand.size.height - 8.0 * Scale()}},
        [ink](const ScreenPicture::Colour& seen) { return Near(seen, ink, 40); }, Scale(),
        "the alert's title");
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(TestSupport::CompareTextSharpness(pictures.front(), *title, rest.picture), "");

    // A click at the middle of the "关闭" button, where it lies at the scale.
    const CGRect cancel =
        ToPixels(layout->cancelButton.Offset(layout->alert.origin.x, layout->alert.origin.y), Scale());
    m_game.touches.clear();
    m_desktop.ClickAt(static_cast<int>(cancel.GetMidX()), static_cast<int>(cancel.GetMidY()));
    EXPECT_TRUE(PictureDesktop::FramesUntil([] { return KXAlertView::getPopedView() == nullptr; }))
        << "a click at the middle of the close button does not close the alert";
    EXPECT_TRUE(m_game.touches.empty()) << "the click on the alert reached the game";
}

// The in-game web page on the display: its title bar along the top and its tool bar along the bottom, each
// the bars' height (44 points: the bundle ships no bar layout of its own) times the scale, the page
// between them laid out in the screen's points and shown at the scale; the title's text sharp.
TEST_P(NoticeAndPageAtScaleTest, TheWebPagesBarsAreTheirHeightTimesTheScaleAndThePageShowsAtTheScale) {
    constexpr double kBarHeight = 44.0;
    ZKPlatform::GetInstance()->ZKOpenUrl(
        reinterpret_cast<const unsigned char*>((m_server.GetBaseUrl() + "/page.html").c_str()));
    const auto page = [] { return ZKGameWebViewController::GetPresented(); };
    const auto pictures = [&page] {
        std::vector<DesktopPicture> shown;
        if (page() && page()->GetViewController() != nullptr) {
            shown.push_back(TestSupport::OwnWindowPicture(
                "the web page's window", const_cast<Platform::UIScreenWindow*>(page()->GetScreenWindow()),
                page()->GetViewController()->view()));
        }
        for (DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            shown.push_back(std::move(picture));
        }
        return shown;
    };
    ASSERT_TRUE(PictureDesktop::ComesToRest(
        pictures,
        [&page] { return page() && !page()->IsLoading() && page()->GetTitleLabel() == kEventPage.word; },
        {kEventPage}));
    ExpectScreenAtScale();
    const TestSupport::DisplayRead rest =
        TestSupport::ExpectAtRest(pictures(), "with the web page", {kEventPage});
    ASSERT_EQ(rest.picture.width, GetParam().width);

    // Down two columns clear of the page's word: the bars, then the page between them.
    const double bar = kBarHeight * Scale();
    const int bottomBar = static_cast<int>(std::lround((kDesignHeight - kBarHeight) * Scale()));
    for (const double share : {0.6, 0.9}) {
        const int x = static_cast<int>(GetParam().width * share);
        std::size_t wrong = 0;
        std::string first;
        for (int y = 2; y < GetParam().height - 2; ++y) {
            const bool pageRow = y >= bar + 2 && y < bottomBar - 2;
            const bool barRow = y < bar - 2 || y >= bottomBar + 2;
            if (!pageRow && !barRow) {
                continue;
            }
            const bool pageColour = Near(rest.picture.At(x, y), kEventPage.colour, 10);
            if (pageColour != pageRow) {
                if (wrong++ == 0) {
                    first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                            Text(rest.picture.At(x, y));
                }
            }
        }
        EXPECT_EQ(wrong, 0u) << "pixels down the column at x " << x
                             << " where the bars and the page should lie at the scale; first " << first;
    }
    // The page is laid out in the screen's points: as wide as the screen, shown at the scale.
    std::string width;
    page()->GetWebView()->EvaluateScript(
        "String(window.innerWidth)",
        [&width](bool ok, const std::string& got) { width = ok ? got : "(failed)"; });
    ASSERT_TRUE(PictureDesktop::FramesUntil([&width] { return !width.empty(); }));
    EXPECT_EQ(width, "568") << "the page's width in its own pixels";
    // Its word, 40 of its pixels high, of which its capitals take about three quarters.
    int top = GetParam().height;
    int bottom = -1;
    for (int y = static_cast<int>(bar) + 2; y < bottomBar - 2; ++y) {
        for (int x = 2; x < GetParam().width / 2; ++x) {
            const ScreenPicture::Colour seen = rest.picture.At(x, y);
            if (seen.r + seen.g + seen.b < 90 * 3) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, top) << "the page's word shows nowhere";
    EXPECT_GE(bottom - top + 1, 0.6 * 40.0 * Scale()) << "the page's word's height on the display";
    EXPECT_LE(bottom - top + 1, 0.9 * 40.0 * Scale()) << "the page's word's height on the display";

    // The title's text, sharp.
    const Platform::UILabel* title = page()->GetTitleLabelView();
    ASSERT_NE(title, nullptr);
    const std::vector<DesktopPicture> shown = pictures();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(TestSupport::CompareTextSharpness(shown.front(), *title, rest.picture), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, NoticeAndPageAtScaleTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) { return info.param.name; });

// ---- The payment panel

constexpr const char* kGoods = R"({"ret":0,"first_save_flag":0,
  "product_list":[
    {"name":"gems","price":"600","num":"60","productid":"com.quenmar.gem60"},
    {"name":"gems","price":"3000","num":"300","productid":"com.quenmar.gem300"}],
  "mp_info":{"utp_mpinfo":[{"num":"300","send_type":"1","send_rate":"10"}]}})";

class PaymentAtScaleTest : public GameScaleTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        Platform::MainQueue::GetInstance().UseTestClock(1000.0);
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::AppFolders::GetInstance().SetLibraryFolder(m_dir.File("library"));
        // The SDK's pictures come from the bundle the program ships, beside the test program.
        Platform::AppFolders::GetInstance().SetPackageFolder(
            std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
        m_peer.Configure();
        CommonUtility::SetAlertPresenter(
            [](const std::string&, const std::string&, const std::string&, std::function<void()> completion) {
                if (completion) {
                    Platform::MainQueue::GetInstance().Post(std::move(completion));
                }
            });
        const std::string products = m_dir.Write(
            "products.json",
            R"({"products":[{"id":"com.quenmar.gem60","title":"60 gems","price":6,"priceLocale":"zh_CN@currency=CNY"},)"
            R"({"id":"com.quenmar.gem300","title":"300 gems","price":30,"priceLocale":"zh_CN@currency=CNY"}]})");
        ASSERT_TRUE(Platform::LocalStore::GetInstance().LoadProducts(products));
        OpenDesktop();
        // The payment's parent as the shell's purchase sets it.
        Quenmar::Corra::IAP::RZCorraInterface::GetInstance()->SetParentViewController(
            m_controller->GetPlatformController());
    }
    void TearDown() override {
        m_peer.Server().ReleaseStalls();
        CommonUtility::SetAlertPresenter(nullptr);
        ShellTest::TearDown();
    }

    IAPPayHelper& Helper() { return IAPPayHelper::getIntanceIapHelp(); }
    UITotalViewController* Container() { return Helper().payListViewCtrler().get(); }
    GameCoinPromotionViewController* Panel() {
        return Container() == nullptr
                   ? nullptr
                   : dynamic_cast<GameCoinPromotionViewController*>(
                         Container()->hasViewController(UITotalViewController::kPromotionPage).get());
    }
    Platform::UIScreenWindow* Layer() { return m_controller->GetPaymentScreen()->GetWindow(); }
    std::vector<DesktopPicture> Pictures() {
        std::vector<DesktopPicture> pictures;
        Platform::UIViewController* platform = m_controller->GetPlatformController();
        if (Layer() != nullptr && platform->presentedViewController() != nullptr) {
            pictures.push_back(TestSupport::OwnWindowPicture("the payment container's window", Layer(),
                                                             platform->presentedViewController()->view()));
        }
        for (DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            pictures.push_back(std::move(picture));
        }
        return pictures;
    }
    void Launch() {
        RZKeyManager::sharedInstance().storeKeys(m_peer.offerId, "open-1", m_peer.secKey, m_peer.payKey,
                                                 m_peer.keyTime);
        ASSERT_TRUE(Helper().registerPay(m_peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken",
                                         "pf-1", "pfkey-1", "test"));
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([] {
            return SingalHttpSubject::getIntanceHttpSubject().HeldCount() == 0 &&
                   Platform::MainQueue::GetInstance().GetPendingCount() == 0;
        }));
        m_peer.Script("pay_goodsinfo", {kGoods, kGoods, kGoods});
        Helper().LaunchPay(m_peer.offerId, "open-1", "open-key-1", "session-1", "kp_actoken", "pf-1",
                           "pfkey-1", "1", "var-picture", true, 0, "", "gems");
        DesktopFrame();
    }

    TestSupport::PaymentServerPeer m_peer;
};

// The payment panel in landscape: its card as wide as the design's screen less its padding (10 times the
// screen's width over 480 on each side) times the scale, centred; its header's title in the title's frame
// (15 points in, 16 down, 20 high) times the scale, sharp; a click at the middle of its header's close area
// (the 52 x 52 points at its top right) closes it.
TEST_P(PaymentAtScaleTest, ThePanelLiesAtItsFrameTimesTheScaleAndItsTitleIsSharp) {
    Launch();
    ASSERT_TRUE(PictureDesktop::FramesUntil([this] { return Panel() != nullptr && Panel()->goodsResolve(); }))
        << "the panel never shows";
    ASSERT_TRUE(PictureDesktop::ComesToRest([this] { return Pictures(); }));
    ExpectScreenAtScale();
    const TestSupport::DisplayRead rest = TestSupport::ExpectAtRest(Pictures(), "with the payment panel");
    ASSERT_EQ(rest.picture.width, GetParam().width);

    // The card: the container's colour, from its padding on the left to its padding on the right.
    const ScreenPicture::Colour card{239, 239, 244};
    const double padding = 10.0 * kDesignWidth / 480.0;
    const double cardWidth = kDesignWidth - 2.0 * padding;
    const double left = padding * Scale();
    const double right = (padding + cardWidth) * Scale();
    // Its top and bottom on the display, down its left margin (inside the list's 10 points of margin).
    const int column = static_cast<int>(left + 5.0 * Scale());
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < GetParam().height; ++y) {
        if (Near(rest.picture.At(column, y), card, 4)) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "the panel's card shows nowhere down the column at x " << column;
    EXPECT_NEAR((top + bottom + 1) / 2.0, kDesignHeight * Scale() / 2.0, 2.0) << "the card's middle";
    // Its edges, across its header.
    const int headerRow = top + static_cast<int>(8.0 * Scale());
    for (const auto& [x, inside, edge] : {std::tuple{static_cast<int>(left) - kEdgeSlack, false, "left"},
                                          std::tuple{static_cast<int>(left) + kEdgeSlack, true, "left"},
                                          std::tuple{static_cast<int>(right) - kEdgeSlack - 1, true, "right"},
                                          std::tuple{static_cast<int>(right) + kEdgeSlack, false, "right"}}) {
        EXPECT_EQ(Near(rest.picture.At(x, headerRow), card, 4), inside)
            << (inside ? "inside" : "outside") << " the card's " << edge << " edge, at (" << x << ", "
            << headerRow << "), the display shows " << Text(rest.picture.At(x, headerRow));
    }

    // The header's title: its dark text between 16 and 36 points down the card, from 15 points in.
    const CGRect title{left + 15.0 * Scale(), top + 16.0 * Scale(), 90.0 * Scale(), 20.0 * Scale()};
    const auto dark = [](const ScreenPicture::Colour& seen) {
        return seen.r < 100 && seen.g < 100 && seen.b < 100;
    };
    // A label as high as its font's size: its glyphs may reach a little past it, as the font's line is
    // higher than its size.
    const double overhang = 3.0 * Scale();
    ExpectTextAtScale(rest.picture, title,
                      {{title.GetMinX(), top + 2.0, title.size.width, title.GetMinY() - overhang - top - 2.0},
                       {title.GetMinX(), title.GetMaxY() + overhang, title.size.width, 12.0 * Scale()}},
                      dark, Scale(), "the panel's title");
    const Platform::UIView* label = Panel()->promotionView()->header() != nullptr
                                        ? Panel()->promotionView()->header()->viewWithTag(3)
                                        : nullptr;
    ASSERT_NE(dynamic_cast<const Platform::UILabel*>(label), nullptr) << "no title label in the header";
    const std::vector<DesktopPicture> pictures = Pictures();
    ASSERT_FALSE(pictures.empty());
    EXPECT_EQ(TestSupport::CompareTextSharpness(pictures.front(), *label, rest.picture), "");

    // A click at the middle of the close area.
    m_game.touches.clear();
    m_desktop.ClickAt(static_cast<int>(right - 26.0 * Scale()), static_cast<int>(top + 26.0 * Scale()));
    EXPECT_TRUE(PictureDesktop::FramesUntil([this] {
        return m_controller->GetPlatformController()->presentedViewController() == nullptr;
    })) << "a click at the middle of the panel's close area does not close it";
    EXPECT_TRUE(m_game.touches.empty()) << "the click on the panel reached the game";
}

INSTANTIATE_TEST_SUITE_P(Windows, PaymentAtScaleTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) { return info.param.name; });

} // namespace
} // namespace GameScalePictureTests
