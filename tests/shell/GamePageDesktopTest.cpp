// The game's own pages (the web views it opens over its view, such as the policy page) lie in the game's
// view: under the SDKs' windows, which show over them where they overlap, and back whole when those go.
#include "Game/manager/NativeBridge.h"
#include "devworld/LoopbackHttpServer.h"
#include "platform/foundation/MainQueue.h"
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

constexpr int kWidth = 568;
constexpr int kHeight = 320;
// The policy page, in the game's surface pixels (its points on this screen): across the window's middle,
// where the alert comes up.
constexpr int kPageX = 60;
constexpr int kPageY = 40;
constexpr int kPageWidth = 448;
constexpr int kPageHeight = 240;
const TestSupport::ServedPage kPolicyPage{"Policy", {236, 140, 30}};
// The top of the document, which holds its word in black.
constexpr int kWordBand = 64;

bool IsPageColour(const ScreenPicture::Colour& colour) {
    return std::abs(colour.r - kPolicyPage.colour.r) <= 12 &&
           std::abs(colour.g - kPolicyPage.colour.g) <= 12 && std::abs(colour.b - kPolicyPage.colour.b) <= 12;
}

class GamePageDesktopTest : public ShellTests::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(ShipPlatformBundle());
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        ASSERT_TRUE(m_desktop.Open(kWidth, kHeight));
        LoadController();
        m_desktop.Connect(*m_controller, *m_view);
        m_server.SetHandler("/policy.html", [](const TestSupport::LoopbackHttpServer::Request&) {
            TestSupport::LoopbackHttpServer::Reply reply;
            reply.body = TestSupport::PageDocument(kPolicyPage);
            reply.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return reply;
        });
        TestSupport::DesktopFrame();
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
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < limit) {
            TestSupport::DesktopFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // The pixels of the page's frame on the display that show the page.
    int PagePixelsShown(const ScreenPicture& shown) const {
        int count = 0;
        for (int y = kPageY; y < kPageY + kPageHeight; ++y) {
            for (int x = kPageX; x < kPageX + kPageWidth; ++x) {
                count += IsPageColour(shown.At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }
    // The page shows at its place: its colour below its word (the document's top band) over the frame's
    // whole width, and not a pixel beyond the frame's sides and bottom.
    bool PageShowsWhole() {
        const ScreenPicture shown = m_desktop.Window().ReadWindow();
        for (int y = kPageY + kWordBand; y < kPageY + kPageHeight; ++y) {
            for (int x = kPageX; x < kPageX + kPageWidth; ++x) {
                if (!IsPageColour(shown.At(x, y))) {
                    return false;
                }
            }
            if (IsPageColour(shown.At(kPageX - 1, y)) || IsPageColour(shown.At(kPageX + kPageWidth, y))) {
                return false;
            }
        }
        for (int x = kPageX; x < kPageX + kPageWidth; ++x) {
            if (IsPageColour(shown.At(x, kPageY + kPageHeight))) {
                return false;
            }
        }
        return true;
    }

    ShellTests::PictureDesktop m_desktop;
    TestSupport::LoopbackHttpServer m_server;
};

TEST_F(GamePageDesktopTest, AGamePageLiesUnderAnSdkAlertWhichShowsWhereTheyOverlap) {
    NativeOpenWebView("policy", kPageX, kPageY, kPageWidth, kPageHeight,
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
    ASSERT_EQ(shown.width, kWidth);
    // The alert's backdrop dims the whole screen: the page lies under it, nowhere shown.
    EXPECT_EQ(PagePixelsShown(shown), 0) << "the page shows over the alert's backdrop";
    // Where the alert's panel lies over the page, the alert's own opaque pixels show.
    const Platform::UIScreenWindow* layer = nullptr;
    for (Platform::UIScreenWindow* screen : Platform::UIScreenWindow::ShownWindows()) {
        if (screen->GetPicture() && screen->TakesTouchAt({static_cast<double>(kWidth) / 2, kHeight / 2.0})) {
            layer = screen;
        }
    }
    ASSERT_NE(layer, nullptr) << "no layer holds the alert";
    const Platform::UIImage& picture = *layer->GetPicture();
    const Platform::CGRect frame = layer->GetScreenFrame();
    const Platform::CGRect box = alert->PresentedFrameOnScreen();
    const Platform::CGRect overlap = box.Intersection({kPageX, kPageY, kPageWidth, kPageHeight});
    ASSERT_FALSE(overlap.IsEmpty()) << "the alert does not lie over the page";
    int opaque = 0;
    int differing = 0;
    for (int y = static_cast<int>(overlap.GetMinY()); y < static_cast<int>(overlap.GetMaxY()); ++y) {
        for (int x = static_cast<int>(overlap.GetMinX()); x < static_cast<int>(overlap.GetMaxX()); ++x) {
            const TestSupport::PicturePixel own = TestSupport::PixelAt(
                picture, x - static_cast<int>(frame.origin.x), y - static_cast<int>(frame.origin.y));
            if (own.a != 255) {
                continue;
            }
            ++opaque;
            const ScreenPicture::Colour at = shown.At(x, y);
            differing +=
                std::abs(at.r - own.r) > 8 || std::abs(at.g - own.g) > 8 || std::abs(at.b - own.b) > 8;
        }
    }
    EXPECT_GT(opaque, static_cast<int>(overlap.size.width * overlap.size.height / 2))
        << "the alert's panel is not opaque where it lies over the page";
    EXPECT_EQ(differing, 0) << "of " << opaque << " pixels of the alert's panel over the page";

    // The alert goes: the page shows whole again.
    alert->dismiss();
    EXPECT_TRUE(FramesUntil([&] { return KXAlertView::getPopedView() == nullptr && PageShowsWhole(); }))
        << "the page does not come back whole once the alert goes";
}

} // namespace
} // namespace GamePageDesktopTests
