// The game's own pages (the web views it opens over its view, such as the policy page) lie in the game's
// view: under the SDKs' windows, which show over them where they overlap, and back whole when those go; at
// the design's size, at twice it and in a letterboxed window, the page at the screen's scale.
#include "Game/manager/NativeBridge.h"
#include "devworld/LoopbackHttpServer.h"
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/WebViewRegistry.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/GameAlertView.h"
#include "tests/shell/PictureDesktop.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/DesktopPictureCheck.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

namespace GamePageDesktopTests {
namespace {

using TestSupport::ScreenPicture;

// The game's window, and the pixels a point its screen has (the game's scale).
struct WindowSize {
    const char* name;
    int width;
    int height;
    double scale;
};
// The design's own size; twice it; a window narrower than the game's picture, letterboxed, at 600 / 320.
const WindowSize kSizes[] = {{"TheDesign", 568, 320, 1.0},
                             {"TwiceTheDesign", 1136, 640, 2.0},
                             {"ALetterboxedWindow", 900, 700, 1.875}};
// The policy page, in the screen's points: across the window's middle, where the alert comes up.
constexpr double kPageX = 40;
constexpr double kPageY = 40;
constexpr double kPageWidth = 400;
constexpr double kPageHeight = 240;
const TestSupport::ServedPage kPolicyPage{"Policy", {236, 140, 30}};
// The top of the document, which holds its word in black, in its own pixels.
constexpr int kWordBand = 64;

bool IsPageColour(const ScreenPicture::Colour& colour) {
    return std::abs(colour.r - kPolicyPage.colour.r) <= 12 &&
           std::abs(colour.g - kPolicyPage.colour.g) <= 12 && std::abs(colour.b - kPolicyPage.colour.b) <= 12;
}

class GamePageDesktopTest : public ShellTests::ShellTest, public testing::WithParamInterface<WindowSize> {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(ShipPlatformBundle());
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        ASSERT_TRUE(m_desktop.Open(GetParam().width, GetParam().height));
        LoadController();
        m_desktop.Connect(*m_controller, *m_view);
        m_server.SetHandler("/policy.html", [](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = TestSupport::PageDocument(kPolicyPage);
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
        TestSupport::DesktopFrame();
        // The page's place in the game's surface pixels, as the game gives it: its points times the scale.
        const double scale = GetParam().scale;
        m_left = static_cast<int>(std::lround(kPageX * scale));
        m_top = static_cast<int>(std::lround(kPageY * scale));
        m_width = static_cast<int>(std::lround(kPageWidth * scale));
        m_height = static_cast<int>(std::lround(kPageHeight * scale));
    }
    void TearDown() override {
        if (KXAlertView* alert = KXAlertView::getPopedView()) {
            alert->dismiss();
        }
        NativeCloseWebView("policy");
        ShellTest::TearDown();
    }

    bool FramesUntil(const std::function<bool()>& done) {
        // Only a guard against a page that never comes: the wait ends with what it waits for.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(150);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            TestSupport::DesktopFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The pixels of the page's frame on the display that show the page.
    int PagePixelsShown(const ScreenPicture& shown) const {
        int count = 0;
        for (int y = m_top; y < m_top + m_height; ++y) {
            for (int x = m_left; x < m_left + m_width; ++x) {
                count += IsPageColour(shown.At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    // The page shows at its place: its colour below its word (the document's top band, at the page's
    // zoom) over the frame's whole width, and not a pixel beyond the frame's sides and bottom.
    bool PageShowsWhole() {
        const ScreenPicture shown = m_desktop.Window().ReadWindow();
        const int word = static_cast<int>(std::ceil(kWordBand * GetParam().scale));
        for (int y = m_top + word; y < m_top + m_height; ++y) {
            for (int x = m_left; x < m_left + m_width; ++x) {
                if (!IsPageColour(shown.At(x, y))) {
                    return false;
                }
            }
            if (IsPageColour(shown.At(m_left - 1, y)) || IsPageColour(shown.At(m_left + m_width, y))) {
                return false;
            }
        }
        for (int x = m_left; x < m_left + m_width; ++x) {
            if (IsPageColour(shown.At(x, m_top + m_height))) {
                return false;
            }
        }
        return true;
    }

    ShellTests::PictureDesktop m_desktop;
    TestSupport::LoopbackHttpServer m_server;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
};

TEST_P(GamePageDesktopTest, AGamePageLiesUnderAnSdkAlertWhichShowsWhereTheyOverlap) {
    const double scale = GetParam().scale;
    NativeOpenWebView("policy", m_left, m_top, m_width, m_height,
                      (m_server.GetBaseUrl() + "/policy.html").c_str());
    const Platform::WebView* view = Platform::WebViewRegistry::GetInstance().Find("policy");
    ASSERT_NE(view, nullptr);
    const auto* page = static_cast<const Platform::UIWebView*>(view->native.get());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(FramesUntil([&] {
        return !page->IsLoading() && page->GetTitle() == kPolicyPage.word && PageShowsWhole();
    })) << "the policy page never shows whole at its place";

    GameAlertView::qlnoticeWithMsg("今天维护两小时，请稍后再来。", "提示", "确定", "取消");
    KXAlertView* alert = KXAlertView::getPopedView();
    ASSERT_NE(alert, nullptr);
    const auto atRest = [] {
        for (const TestSupport::DesktopPicture& picture : TestSupport::ApplicationPictures()) {
            if (!TestSupport::MotionsUnderWay(picture).empty()) {
                return false;
            }
        }
        return true;
    };
    ASSERT_TRUE(FramesUntil(atRest)) << "the alert never comes to rest";
    TestSupport::DesktopFrame();
    const ScreenPicture shown = m_desktop.Window().ReadWindow();
    ASSERT_EQ(shown.width, GetParam().width);
    // The alert's backdrop dims the whole screen: the page lies under it, nowhere shown.
    EXPECT_EQ(PagePixelsShown(shown), 0) << "the page shows over the alert's backdrop";
    // Where the alert's panel lies over the page, the alert's own opaque pixels show.
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    const Platform::UIScreenWindow* layer = nullptr;
    for (Platform::UIScreenWindow* candidate : Platform::UIScreenWindow::ShownWindows()) {
        if (candidate->GetPicture() && candidate->TakesTouchAt({screen.GetMidX(), screen.GetMidY()})) {
            layer = candidate;
        }
    }
    ASSERT_NE(layer, nullptr) << "no layer holds the alert";
    const Platform::UIImage& picture = *layer->GetPicture();
    ASSERT_EQ(layer->GetPictureScale(), scale);
    const Platform::CGRect frame = layer->GetScreenFrame();
    const Platform::CGRect box = alert->PresentedFrameOnScreen();
    const Platform::CGRect overlap = box.Intersection({kPageX, kPageY, kPageWidth, kPageHeight});
    ASSERT_FALSE(overlap.IsEmpty()) << "the alert does not lie over the page";
    // The layer's picture lies on the display's pixels from its frame's corner on.
    const int pictureLeft = static_cast<int>(std::lround(frame.origin.x * scale));
    const int pictureTop = static_cast<int>(std::lround(frame.origin.y * scale));
    int opaque = 0;
    int differing = 0;
    for (int y = static_cast<int>(std::ceil(overlap.GetMinY() * scale));
         y < static_cast<int>(std::floor(overlap.GetMaxY() * scale)); ++y) {
        for (int x = static_cast<int>(std::ceil(overlap.GetMinX() * scale));
             x < static_cast<int>(std::floor(overlap.GetMaxX() * scale)); ++x) {
            const TestSupport::PicturePixel own =
                TestSupport::PixelAt(picture, x - pictureLeft, y - pictureTop);
            if (own.a != 255) {
                continue;
            }
            ++opaque;
            const ScreenPicture::Colour at = shown.At(x, y);
            differing +=
                std::abs(at.r - own.r) > 8 || std::abs(at.g - own.g) > 8 || std::abs(at.b - own.b) > 8;
        }
    }
    EXPECT_GT(opaque, static_cast<int>(overlap.size.width * overlap.size.height * scale * scale / 2))
        << "the alert's panel is not opaque where it lies over the page";
    EXPECT_EQ(differing, 0) << "of " << opaque << " pixels of the alert's panel over the page";

    // The alert goes: the page shows whole again.
    alert->dismiss();
    EXPECT_TRUE(FramesUntil([&] { return KXAlertView::getPopedView() == nullptr && PageShowsWhole(); }))
        << "the page does not come back whole once the alert goes";
}

INSTANTIATE_TEST_SUITE_P(Windows, GamePageDesktopTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<WindowSize>& info) { return info.param.name; });

} // namespace
} // namespace GamePageDesktopTests
