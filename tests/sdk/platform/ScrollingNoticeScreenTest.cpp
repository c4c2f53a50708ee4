// The scrolling notice on the display over the game's window: its text moves along its band frame after
// frame, shown where its animation presents it, while nothing of the band is painted or uploaded again.
#include "platform/foundation/MainQueue.h"
#include "platform/ui/UIScreenCompositor.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "sdk/platform/AnnouncementViewConfig.h"
#include "sdk/platform/ZIZodaScrollTextView.h"
#include "tests/support/DesktopPictureCheck.h"
#include "tests/support/GameWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ScrollingNoticeScreenTests {
namespace {

using Platform::CGRect;

class ScrollingNoticeScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MainQueue::GetInstance().UseTestClock(0.0);
        std::string error;
        // Away from the desktop's corner, as the game's window is.
        m_window = TestSupport::GameWindow::Open(568, 320, 41, 29, &error);
        ASSERT_NE(m_window, nullptr) << error;
        TestSupport::UseGameWindow(m_window.get());
    }
    void TearDown() override {
        if (m_band) {
            m_band->hide();
            m_band.reset();
        }
        Platform::UIWindowScreen::GetInstance().Sync();
        TestSupport::UseGameWindow(nullptr);
        m_window.reset();
    }

    std::unique_ptr<TestSupport::GameWindow> m_window;
    std::shared_ptr<ZIZodaScrollTextView> m_band;
};

TEST_F(ScrollingNoticeScreenTest, TheTextMovesOnTheDisplayAndNothingIsPaintedAgain) {
    auto config = std::make_shared<AnnouncementViewConfig>();
    config->backgroundColor = Platform::UIColor::FromBytes(20, 30, 110);
    config->fontConfig = std::make_shared<AnnouncementFontConfig>();
    config->fontConfig->fontSize = 16.0f;
    config->fontConfig->fontColor = Platform::UIColor::White();
    m_band = ZIZodaScrollTextView::Make(config);
    m_band->setText("Double experience in every dungeon this weekend");
    m_band->show();
    TestSupport::DesktopFrame(0.0);
    ASSERT_TRUE(m_band->splashWindow);
    const Platform::UIScreenWindow* layer =
        Platform::UIWindowScreen::GetInstance().GetScreenWindow(*m_band->splashWindow);
    ASSERT_NE(layer, nullptr) << "the band is not on the screen";
    // The text comes in from the band's far end: a second in, it is on its way across.
    TestSupport::DesktopFrame(1.0);
    Platform::UIScreenCompositor& compositor = Platform::UIScreenCompositor::GetInstance();
    const std::uint64_t paints = layer->GetPaintCount();
    const std::uint64_t uploads = compositor.GetUploadCount();
    std::vector<CGRect> at;
    std::vector<TestSupport::ScreenPicture> shown;
    for (int i = 0; i < 3; ++i) {
        TestSupport::DesktopFrame(0.5);
        at.push_back(m_band->textLbl->PresentedFrameOnScreen());
        shown.push_back(TestSupport::ExpectDisplayShowsPresented(TestSupport::ApplicationPictures(),
                                                                 "with the notice's text on its way")
                            .picture);
    }
    // Half a second of its pass along the band.
    const Platform::UIView::Animation* pass = m_band->textLbl->animationForKey("frame");
    ASSERT_NE(pass, nullptr) << "the text does not move";
    ASSERT_GT(pass->duration, 0.0);
    const double expected =
        std::abs(pass->toFrame.GetMinX() - pass->fromFrame.GetMinX()) * 0.5 / pass->duration;
    ASSERT_GT(expected, 5.0);
    const double moved =
        std::abs(at[1].GetMinX() - at[0].GetMinX()) + std::abs(at[1].GetMinY() - at[0].GetMinY());
    EXPECT_NEAR(moved, expected, 0.5) << "the text does not move along the band as its pass goes";
    // The band's strip on the display changed (its background is opaque: the game's frame shows not there).
    const CGRect strip = layer->GetScreenFrame();
    ASSERT_FALSE(strip.IsEmpty());
    int differing = 0;
    for (int y = static_cast<int>(strip.GetMinY()); y < static_cast<int>(strip.GetMaxY()); ++y) {
        for (int x = static_cast<int>(strip.GetMinX()); x < static_cast<int>(strip.GetMaxX()); ++x) {
            const TestSupport::ScreenPicture::Colour a = shown[0].At(x, y);
            const TestSupport::ScreenPicture::Colour b = shown[2].At(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
        }
    }
    EXPECT_GT(differing, 50) << "the display shows the band's text standing";
    EXPECT_EQ(layer->GetPaintCount(), paints) << "the band was painted again while its text only moved";
    EXPECT_EQ(compositor.GetUploadCount(), uploads) << "a picture of the band was uploaded again";
}

} // namespace
} // namespace ScrollingNoticeScreenTests
