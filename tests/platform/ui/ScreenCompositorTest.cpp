// The views over the game are composed on the game's own frame in its window: what the display shows is the
// game's picture with the layers blended over it by their alpha, the game's frame moving underneath.
#include "platform/foundation/MainQueue.h"
#include "platform/gl/GLContext.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIScreenCompositor.h"
#include "platform/ui/UIScreenPresenter.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "tests/support/GameWindow.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace ScreenCompositorTests {
namespace {

using Platform::CGRect;
using Platform::UIColor;
using Platform::UIScreenWindow;
using Platform::UIView;
using TestSupport::GameWindow;
using TestSupport::ScreenPicture;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

::testing::AssertionResult Near(const ScreenPicture::Colour& seen, int r, int g, int b, int slack = 3) {
    if (std::abs(seen.r - r) <= slack && std::abs(seen.g - g) <= slack && std::abs(seen.b - b) <= slack) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "seen (" << seen.r << ", " << seen.g << ", " << seen.b
                                         << "), expected (" << r << ", " << g << ", " << b << ")";
}

::testing::AssertionResult IsGame(const ScreenPicture& picture, int x, int y, std::uint64_t frame,
                                  double keep = 1.0) {
    const ScreenPicture::Colour game = GameWindow::GameColour(x, y, frame);
    return Near(picture.At(x, y), static_cast<int>(game.r * keep + 0.5),
                static_cast<int>(game.g * keep + 0.5), static_cast<int>(game.b * keep + 0.5));
}

class ScreenCompositorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Away from the desktop's corner, so a picture placed from the corner shows as wrong.
        m_window = GameWindow::Open(kWidth, kHeight, 37, 53, &error);
        ASSERT_NE(m_window, nullptr) << error;
    }
    void TearDown() override {
        m_layers.clear();
        m_window.reset();
    }
    // A layer over the game: a backdrop of black at half alpha over the whole window, with a red square
    // of rounded corners on it.
    UIScreenWindow& ShowDimmedSquare(const CGRect& square) {
        auto backdrop = std::make_shared<UIView>(CGRect(0, 0, kWidth, kHeight));
        backdrop->setBackgroundColor({0, 0, 0, 0.5});
        m_square = std::make_shared<UIView>(square);
        m_square->setBackgroundColor({1, 0, 0, 1});
        m_square->setCornerRadius(20);
        backdrop->addSubview(m_square);
        m_layers.push_back(std::make_unique<UIScreenWindow>(backdrop));
        m_layers.back()->Show();
        return *m_layers.back();
    }

    std::unique_ptr<GameWindow> m_window;
    std::vector<std::unique_ptr<UIScreenWindow>> m_layers;
    std::shared_ptr<UIView> m_square;
};

TEST_F(ScreenCompositorTest, TheGameShowsThroughWhatIsNotOpaqueAndGoesOnMovingUnderneath) {
    ShowDimmedSquare({100, 80, 120, 100});
    m_window->DrawFrame();
    ScreenPicture shown = m_window->ReadWindow();
    ASSERT_EQ(shown.width, kWidth);
    ASSERT_EQ(shown.height, kHeight);
    const std::uint64_t first = m_window->GetFrame();
    // The backdrop dims the game by half; the square is red; its rounded corner shows the dimmed game.
    EXPECT_TRUE(IsGame(shown, 10, 10, first, 0.5));
    EXPECT_TRUE(IsGame(shown, 390, 290, first, 0.5));
    EXPECT_TRUE(Near(shown.At(160, 130), 255, 0, 0));
    EXPECT_TRUE(IsGame(shown, 101, 81, first, 0.5));
    EXPECT_TRUE(Near(shown.At(110, 130), 255, 0, 0));

    // The game's frame moves on under the layer: at points a band edge passed since, under the backdrop
    // and on either side of the square, the display shows the new frame's colour and not the old one's.
    for (int i = 0; i < 5; ++i) {
        m_window->DrawFrame();
    }
    const std::uint64_t later = m_window->GetFrame();
    shown = m_window->ReadWindow();
    struct Spot {
        int x, y;
    };
    for (const Spot spot :
         {Spot{10, 20}, Spot{34, 20}, Spot{15, 250}, Spot{302, 250}, Spot{50, 130}, Spot{265, 130}}) {
        const ScreenPicture::Colour before = GameWindow::GameColour(spot.x, spot.y, first);
        const ScreenPicture::Colour after = GameWindow::GameColour(spot.x, spot.y, later);
        ASSERT_FALSE(before.r == after.r && before.g == after.g && before.b == after.b)
            << "no band edge passed (" << spot.x << ", " << spot.y << ") between frames " << first << " and "
            << later;
        EXPECT_TRUE(IsGame(shown, spot.x, spot.y, later, 0.5)) << spot.x << ", " << spot.y;
        EXPECT_FALSE(IsGame(shown, spot.x, spot.y, first, 0.5)) << spot.x << ", " << spot.y;
    }
}

TEST_F(ScreenCompositorTest, LayersStackInTheOrderShownAndAPausedGameStillShowsThemChange) {
    ShowDimmedSquare({100, 80, 120, 100});
    auto top = std::make_shared<UIView>(CGRect(150, 100, 40, 40));
    top->setBackgroundColor({0, 0, 1, 1});
    UIScreenWindow upper(top);
    upper.Show();
    m_window->DrawFrame();
    ScreenPicture shown = m_window->ReadWindow();
    EXPECT_TRUE(Near(shown.At(170, 120), 0, 0, 255)) << "the layer shown last lies over the first";
    // The first shown again rises over the other.
    m_layers.front()->Show();
    m_window->DrawFrame();
    shown = m_window->ReadWindow();
    EXPECT_TRUE(Near(shown.At(170, 120), 255, 0, 0));

    // The game draws no more; the square moves: the kept frame is shown again with the layers as they are.
    const std::uint64_t last = m_window->GetFrame();
    m_square->setFrame({20, 20, 60, 60});
    UIScreenWindow::SyncShown();
    Platform::UIScreenCompositor& compositor = Platform::UIScreenCompositor::GetInstance();
    ASSERT_TRUE(compositor.ComposeOverKeptFrame(kWidth, kHeight, m_window->GetContextSerial()));
    m_window->Swap();
    shown = m_window->ReadWindow();
    EXPECT_TRUE(Near(shown.At(50, 50), 255, 0, 0));
    EXPECT_TRUE(IsGame(shown, 130, 170, last, 0.5)) << "the square's old place shows the kept frame dimmed";
    // Nothing changed since: nothing to show again.
    EXPECT_FALSE(compositor.ComposeOverKeptFrame(kWidth, kHeight, m_window->GetContextSerial()));
}

// Layers stack as the platform stacks its windows: by level first, so a strip of a window above the status
// bar that came up before an alert's backdrop in the application's window lies over it; then, in one
// window, by where their views lie in it, so a controller presented while the one before slides down lies
// over it, though the window's own layer comes up later to show the one going.
TEST_F(ScreenCompositorTest, LayersStackByWindowLevelThenByWhereTheirViewsLieInTheirWindow) {
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    queue.UseTestClock(0.0);
    Platform::UIWindowScreen& screen = Platform::UIWindowScreen::GetInstance();
    auto stripWindow = std::make_shared<Platform::UIWindow>(CGRect(0, 0, kWidth, kHeight));
    auto strip = std::make_shared<UIView>(CGRect(0, 0, kWidth, 40));
    strip->setBackgroundColor({0, 1, 0, 1});
    stripWindow->addSubview(strip);
    stripWindow->setWindowLevel(Platform::kUIWindowLevelStatusBar + 1);
    stripWindow->makeKeyAndVisible();
    screen.Sync();

    auto window = std::make_shared<Platform::UIWindow>(CGRect(0, 0, kWidth, kHeight));
    auto root = std::make_shared<Platform::UIViewController>();
    window->setRootViewController(root);
    // The game's stand-in shows nothing.
    root->view()->setHidden(true);
    window->makeKeyAndVisible();
    auto backdrop = std::make_shared<UIView>(CGRect(0, 0, kWidth, kHeight));
    backdrop->setBackgroundColor({0, 0, 0, 0.5});
    window->addSubview(backdrop);
    screen.Sync();
    m_window->DrawFrame();
    ScreenPicture shown = m_window->ReadWindow();
    EXPECT_TRUE(Near(shown.At(200, 20), 0, 255, 0)) << "the strip lies over the backdrop that came after it";
    EXPECT_TRUE(IsGame(shown, 200, 150, m_window->GetFrame(), 0.5)) << "the backdrop dims the game";
    backdrop->removeFromSuperview();
    screen.Sync();

    // One controller presented, then dismissed, sliding down; another presented while it goes.
    Platform::UIScreenPresenter presenter(*root);
    auto going = std::make_shared<Platform::UIViewController>();
    going->view()->setBackgroundColor({0, 0, 1, 1});
    ASSERT_TRUE(root->presentViewController(going, false, nullptr));
    screen.Sync();
    ASSERT_TRUE(root->dismissViewControllerAnimated(true, nullptr));
    queue.AdvanceClock(Platform::UIViewController::kPresentSeconds / 15.0);
    screen.Sync();
    auto coming = std::make_shared<Platform::UIViewController>();
    coming->view()->setBackgroundColor({1, 1, 0, 1});
    ASSERT_TRUE(root->presentViewController(coming, true, nullptr));
    queue.AdvanceClock(Platform::UIViewController::kPresentSeconds * 0.4);
    screen.Sync();
    m_window->DrawFrame();
    shown = m_window->ReadWindow();
    const double goingTop = going->view()->presentationFrame().origin.y;
    const double comingTop = coming->view()->presentationFrame().origin.y;
    ASSERT_GT(goingTop, 2.0) << "the first does not slide down";
    ASSERT_LT(goingTop + 4.0, comingTop) << "the second does not come up below the first";
    ASSERT_LT(comingTop + 4.0, kHeight) << "the second is not on the screen yet";
    const int both = static_cast<int>((comingTop + kHeight) / 2.0);
    EXPECT_TRUE(Near(shown.At(200, both), 255, 255, 0)) << "where both lie, the one coming shows";
    const int first = static_cast<int>((goingTop + comingTop) / 2.0);
    EXPECT_TRUE(Near(shown.At(200, first), 0, 0, 255)) << "above the one coming, the one going shows";
    EXPECT_TRUE(Near(shown.At(200, 20), 0, 255, 0)) << "the strip lies over both";
    queue.AdvanceClock(1.0);
    queue.Drain();
    UIView::ResetAnimations();
}

// Frames of the loop as the shell turns them: the clock on, the layers brought up to date, the game's frame
// drawn and the layers composed over it.
void Frames(GameWindow& window, int count, double seconds) {
    for (int i = 0; i < count; ++i) {
        Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
        queue.AdvanceClock(seconds);
        queue.Drain();
        UIScreenWindow::SyncShown();
        window.DrawFrame();
    }
}

TEST_F(ScreenCompositorTest, ALayerAtRestIsNotPaintedNorUploadedAgainAndTheRunningGameKeepsNoCopy) {
    Platform::MainQueue::GetInstance().UseTestClock(0.0);
    Platform::UIScreenCompositor& compositor = Platform::UIScreenCompositor::GetInstance();
    // The game running with nothing over it: its frames are shown as drawn, none copied.
    const std::uint64_t copies = compositor.GetFrameCopyCount();
    Frames(*m_window, 10, 1.0 / 60.0);
    EXPECT_EQ(compositor.GetFrameCopyCount(), copies) << "a copy of the game's frame with nothing shown";

    UIScreenWindow& layer = ShowDimmedSquare({100, 80, 120, 100});
    Frames(*m_window, 2, 1.0 / 60.0);
    const std::uint64_t paints = layer.GetPaintCount();
    const std::uint64_t uploads = compositor.GetUploadCount();
    Frames(*m_window, 60, 1.0 / 60.0);
    EXPECT_EQ(layer.GetPaintCount(), paints) << "the layer at rest was painted again";
    EXPECT_EQ(compositor.GetUploadCount(), uploads) << "the layer at rest was uploaded again";
    EXPECT_EQ(compositor.GetFrameCopyCount(), copies) << "a copy of the running game's frame under a layer";
    // And it is on the display over the frame drawn last.
    const ScreenPicture shown = m_window->ReadWindow();
    EXPECT_TRUE(IsGame(shown, 10, 10, m_window->GetFrame(), 0.5));
    EXPECT_TRUE(Near(shown.At(160, 130), 255, 0, 0));

    // Paused, the game's frame is drawn again and kept once for the layers that change over it.
    const std::uint64_t last = m_window->GetFrame();
    for (const double x : {20.0, 40.0}) {
        m_square->setFrame({x, 20, 60, 60});
        UIScreenWindow::SyncShown();
        ASSERT_TRUE(compositor.ComposeOverKeptFrame(kWidth, kHeight, m_window->GetContextSerial()));
        m_window->Swap();
        const ScreenPicture paused = m_window->ReadWindow();
        EXPECT_TRUE(Near(paused.At(static_cast<int>(x) + 30, 50), 255, 0, 0));
        EXPECT_TRUE(IsGame(paused, 130, 170, last, 0.5)) << "the kept frame under the moved square";
    }
    EXPECT_EQ(compositor.GetFrameCopyCount(), copies + 1);
}

// A view moving on its own in a layer: a blue box sliding through a dark strip that clips it (square, and
// rounded). The display shows it where it is presented, cut by the strip, frame after frame, and nothing is
// painted again.
TEST_F(ScreenCompositorTest, AMovingViewIsMovedOnTheDisplayInsideItsClipWithoutAPaint) {
    Platform::MainQueue::GetInstance().UseTestClock(0.0);
    for (const double radius : {0.0, 8.0}) {
        SCOPED_TRACE(radius);
        auto strip = std::make_shared<UIView>(CGRect(0, 40, kWidth, 30));
        strip->setBackgroundColor({0.2, 0.2, 0.2, 1});
        strip->setClipsToBounds(true);
        strip->setCornerRadius(radius);
        auto box = std::make_shared<UIView>(CGRect(kWidth, -10, 40, 50));
        box->setBackgroundColor({0, 0, 1, 1});
        strip->addSubview(box);
        auto root = std::make_shared<UIView>(CGRect(0, 0, kWidth, kHeight));
        root->addSubview(strip);
        m_layers.push_back(std::make_unique<UIScreenWindow>(root));
        UIScreenWindow& layer = *m_layers.back();
        layer.Show();
        // 400 points in 4 seconds: 100 points a second.
        UIView::Animate(4.0, 0.0, UIView::kAnimationCurveLinear, [&box] { box->setFrame({0, -10, 40, 50}); });
        Frames(*m_window, 1, 0.0);
        Platform::UIScreenCompositor& compositor = Platform::UIScreenCompositor::GetInstance();
        const std::uint64_t paints = layer.GetPaintCount();
        const std::uint64_t uploads = compositor.GetUploadCount();
        for (const int seconds : {1, 2, 3}) {
            Frames(*m_window, 1, 1.0);
            const ScreenPicture shown = m_window->ReadWindow();
            const int left = kWidth - 100 * seconds;
            SCOPED_TRACE(left);
            // Inside the strip: the box from its left edge on, the strip before it.
            EXPECT_TRUE(Near(shown.At(left + 2, 55), 0, 0, 255));
            EXPECT_TRUE(Near(shown.At(left + 37, 45), 0, 0, 255));
            EXPECT_TRUE(Near(shown.At(left - 3, 55), 51, 51, 51));
            EXPECT_TRUE(Near(shown.At(left + 43, 55), 51, 51, 51));
            // Above and below the strip the box is cut off: the game shows.
            EXPECT_TRUE(IsGame(shown, left + 20, 35, m_window->GetFrame()));
            EXPECT_TRUE(IsGame(shown, left + 20, 73, m_window->GetFrame()));
        }
        EXPECT_EQ(layer.GetPaintCount(), paints) << "a view that only moves was painted again";
        EXPECT_EQ(compositor.GetUploadCount(), uploads);
        // At rest again it is in the layer's own picture, where the model puts it.
        Frames(*m_window, 1, 1.5);
        EXPECT_TRUE(Near(m_window->ReadWindow().At(20, 55), 0, 0, 255));
        m_layers.clear();
    }
}

TEST_F(ScreenCompositorTest, TheGamesGLStateIsLeftAsItWas) {
    ShowDimmedSquare({100, 80, 120, 100});
    glViewport(5, 6, 70, 80);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    m_window->Swap();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[0], 5);
    EXPECT_EQ(viewport[3], 80);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST_RGB, &destination);
    EXPECT_EQ(destination, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glDeleteTextures(1, &texture);
}

// The screen's points at `scale` pixels each: the window in those points.
void UseScale(double scale) {
    Platform::ScreenFacts::GetInstance().SetScale(scale);
    Platform::UIWindow::SetScreenSize(kWidth / scale, kHeight / scale);
}

TEST_F(ScreenCompositorTest, AtTheScreensScaleALayerIsPaintedThatManyPixelsAPointAndStaysSharp) {
    // A red panel at (20, 10) of 60 x 40 points with a blue line a point wide 10 points in.
    auto panel = std::make_shared<UIView>(CGRect(20, 10, 60, 40));
    panel->setBackgroundColor({1, 0, 0, 1});
    auto line = std::make_shared<UIView>(CGRect(10, 0, 1, 40));
    line->setBackgroundColor({0, 0, 1, 1});
    panel->addSubview(line);
    UIScreenWindow layer(panel);
    UseScale(2.0);
    layer.Show();
    ASSERT_TRUE(layer.GetPicture().has_value());
    EXPECT_EQ(layer.GetPicture()->GetWidth(), 120);
    EXPECT_EQ(layer.GetPicture()->GetHeight(), 80);
    EXPECT_EQ(layer.GetPictureScale(), 2.0);
    m_window->DrawFrame();
    ScreenPicture shown = m_window->ReadWindow();
    const std::uint64_t frame = m_window->GetFrame();
    // In the window's pixels: the panel from (40, 20) to (160, 100), the line two whole pixels wide at 60,
    // as sharp as the pixels.
    EXPECT_TRUE(IsGame(shown, 39, 60, frame));
    EXPECT_TRUE(Near(shown.At(40, 60), 255, 0, 0));
    EXPECT_TRUE(Near(shown.At(59, 60), 255, 0, 0));
    EXPECT_TRUE(Near(shown.At(60, 60), 0, 0, 255));
    EXPECT_TRUE(Near(shown.At(61, 60), 0, 0, 255));
    EXPECT_TRUE(Near(shown.At(62, 60), 255, 0, 0));
    EXPECT_TRUE(Near(shown.At(159, 99), 255, 0, 0));
    EXPECT_TRUE(IsGame(shown, 160, 60, frame));
    EXPECT_TRUE(IsGame(shown, 100, 100, frame));
    EXPECT_TRUE(IsGame(shown, 100, 19, frame));

    // At three pixels a point the same tree is painted again, though nothing of it changed.
    UseScale(3.0);
    UIScreenWindow::SyncShown();
    ASSERT_TRUE(layer.GetPicture().has_value());
    EXPECT_EQ(layer.GetPicture()->GetWidth(), 180);
    EXPECT_EQ(layer.GetPictureScale(), 3.0);
    m_window->DrawFrame();
    shown = m_window->ReadWindow();
    EXPECT_TRUE(IsGame(shown, 59, 90, m_window->GetFrame()));
    EXPECT_TRUE(Near(shown.At(60, 90), 255, 0, 0));
    EXPECT_TRUE(Near(shown.At(89, 90), 255, 0, 0));
    for (const int x : {90, 91, 92}) {
        EXPECT_TRUE(Near(shown.At(x, 90), 0, 0, 255)) << x;
    }
    EXPECT_TRUE(Near(shown.At(93, 90), 255, 0, 0));
    EXPECT_TRUE(Near(shown.At(239, 149), 255, 0, 0));
    EXPECT_TRUE(IsGame(shown, 240, 90, m_window->GetFrame()));
}

TEST_F(ScreenCompositorTest, AtAScaleOfPixelsBetweenPointsAWindowsPartLiesOnTheWindowsPixels) {
    // Two and a half pixels a point: a red panel from (13.2, 9.2) of 20 x 16 points in a window of the
    // whole screen lies on whole pixels, (33, 23) to (83, 63), though its whole points do not.
    UseScale(2.5);
    auto window = std::make_shared<Platform::UIWindow>(CGRect(0, 0, kWidth / 2.5, kHeight / 2.5));
    auto panel = std::make_shared<UIView>(CGRect(13.2, 9.2, 20, 16));
    panel->setBackgroundColor({1, 0, 0, 1});
    window->addSubview(panel);
    window->makeKeyAndVisible();
    Platform::UIWindowScreen::GetInstance().Sync();
    m_window->DrawFrame();
    const ScreenPicture shown = m_window->ReadWindow();
    const std::uint64_t frame = m_window->GetFrame();
    // Its edges as sharp as the pixels: no pixel of it a blend of the panel and the game.
    for (const int y : {23, 40, 62}) {
        EXPECT_TRUE(IsGame(shown, 32, y, frame)) << y;
        EXPECT_TRUE(Near(shown.At(33, y), 255, 0, 0)) << y;
        EXPECT_TRUE(Near(shown.At(82, y), 255, 0, 0)) << y;
        EXPECT_TRUE(IsGame(shown, 83, y, frame)) << y;
    }
    for (const int x : {33, 60, 82}) {
        EXPECT_TRUE(IsGame(shown, x, 22, frame)) << x;
        EXPECT_TRUE(Near(shown.At(x, 23), 255, 0, 0)) << x;
        EXPECT_TRUE(Near(shown.At(x, 62), 255, 0, 0)) << x;
        EXPECT_TRUE(IsGame(shown, x, 63, frame)) << x;
    }
}

TEST_F(ScreenCompositorTest, ATouchGoesToTheTopmostLayerWhoseViewsLieUnderIt) {
    auto panel = std::make_shared<UIView>(CGRect(50, 50, 100, 100));
    UIScreenWindow layer(panel);
    layer.Show();
    EXPECT_EQ(UIScreenWindow::WindowForTouchAt({60, 60}), &layer);
    EXPECT_EQ(UIScreenWindow::WindowForTouchAt({10, 10}), nullptr) << "the game's";
    panel->setUserInteractionEnabled(false);
    EXPECT_EQ(UIScreenWindow::WindowForTouchAt({60, 60}), nullptr);
}

} // namespace
} // namespace ScreenCompositorTests
