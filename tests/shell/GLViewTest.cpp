#include "tests/shell/ShellFixture.h"

#include "Game/manager/GameEntries.h"
#include "Game/manager/NativeBridge.h"
#include "Game/ui/triggers/ActionScreenShot.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIWebView.h"
#include "engine/ui/ViewFactory.h"
#include "platform/gl/GLContext.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/ui/Alert.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/WebViewRegistry.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/ZKAuthRecord.h"

#include <GLES2/gl2.h>
#include <png.h>

#include <cmath>
#include <cstring>

namespace ShellTests {
namespace {

struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

DecodedPng DecodePng(const std::vector<uint8_t>& data) {
    DecodedPng decoded;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) {
        return decoded;
    }
    image.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr) == 0) {
        decoded.rgba.clear();
        return decoded;
    }
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    return decoded;
}

class GLViewTest : public ShellTest {
protected:
    void StartView() {
        LoadController();
        ASSERT_TRUE(m_controller->ViewDidAppear());
        Drain();
        m_game.messages.clear();
        m_game.events.clear();
        m_time = m_game.GetTotalTime();
        // After the view's own start time, and a whole second: the quarter steps added to it and the frame
        // times taken from them stay exact whatever the machine's uptime.
        m_link = std::ceil(Platform::WallClock::MonotonicSeconds()) + 1.0;
    }
    // The game time one frame added, or 0 when no frame ran.
    double FrameTime() {
        const double now = m_game.GetTotalTime();
        const double added = now - m_time;
        m_time = now;
        return added;
    }
    double m_time = 0;
    double m_link = 500.0;
};

TEST_F(GLViewTest, FramesRunOnlyFromTheLinkWhileNothingPausesThem) {
    StartView();
    Shell::GLView& view = *m_view;
    view.TickDisplayLink(m_link);
    FrameTime();
    view.TickDisplayLink(m_link += 0.25);
    EXPECT_DOUBLE_EQ(FrameTime(), 0.25);

    NativeSetRenderPaused(true);
    view.TickDisplayLink(m_link += 0.25);
    EXPECT_EQ(FrameTime(), 0.0);
    NativeSetRenderPaused(false);

    view.OnPause();
    view.TickDisplayLink(m_link += 0.25);
    EXPECT_EQ(FrameTime(), 0.0);
    view.OnResume();

    // Another sender, or none while a link exists, draws nothing.
    Shell::DisplayLink other;
    view.DrawView(&other);
    view.DrawView(nullptr);
    EXPECT_EQ(FrameTime(), 0.0);
    // Skipped frames keep no time of their own: the next frame's time runs from the last one drawn.
    view.TickDisplayLink(m_link += 0.5);
    EXPECT_DOUBLE_EQ(FrameTime(), 1.0);

    // The stopped link draws nothing.
    view.DeactivateDisplayLink();
    view.TickDisplayLink(m_link += 0.5);
    EXPECT_EQ(FrameTime(), 0.0);
}

TEST_F(GLViewTest, AFrameWithoutALinkTakesThreeHundredthsOfASecond) {
    LoadController();
    ASSERT_TRUE(m_view->SetupGLES());
    GameInitialize(m_view->GetContext()->Width(), m_view->GetContext()->Height());
    m_time = m_game.GetTotalTime();
    m_view->DrawView(nullptr);
    EXPECT_DOUBLE_EQ(FrameTime(), static_cast<double>(0.03f));
}

TEST_F(GLViewTest, ALostFramebufferRebuildsTheContextAndTellsTheGame) {
    StartView();
    int reads = 0;
    Shell::GLView::SetErrorReader([&reads] { return ++reads == 2 ? 0x0506u : 0u; });
    Platform::GLContext* context = m_view->GetContext();
    m_view->TickDisplayLink(m_link);
    EXPECT_TRUE(m_game.events.empty());
    m_view->TickDisplayLink(m_link += 0.1);
    EXPECT_EQ(m_game.events, (std::vector<std::string>{"ReloadGraphics", "SetViewSize 1136x640"}));
    // The same surface, a new context: the next frames run on it.
    EXPECT_EQ(m_view->GetContext(), context);
    m_view->TickDisplayLink(m_link += 0.1);
    EXPECT_EQ(m_game.events.size(), 2u);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GLViewTest, AScreenshotIsTakenOneFrameAfterTheRequestIsCounted) {
    StartView();
    Shell::ScreenShotState& shot = Shell::GetScreenShotState();
    NativeRequestScreenShot();
    m_view->TickDisplayLink(m_link);
    EXPECT_TRUE(shot.requested);
    EXPECT_EQ(shot.frameCount, 1);
    EXPECT_FALSE(shot.ready);
    m_view->TickDisplayLink(m_link += 0.1);
    EXPECT_FALSE(shot.requested);
    ASSERT_TRUE(shot.ready);
    const DecodedPng png = DecodePng(shot.data);
    EXPECT_EQ(png.width, 1136);
    EXPECT_EQ(png.height, 640);
    Drain();
    ASSERT_EQ(m_game.messages.size(), 1u);
    EXPECT_EQ(m_game.messages[0], (NotingGame::Message{"AndroidScreenShot", "Success", "  ", true}));
    // A new request clears the ready mark.
    NativeRequestScreenShot();
    EXPECT_FALSE(shot.ready);
}

// A shot that cannot be taken (a guest's, or one without a GL surface) is answered with "Failure": the game
// drops its waiting step, puts back the nodes it hid for the picture, and takes the next shot.
TEST_F(GLViewTest, AFailedScreenshotIsAnsweredAndTheNextOneIsTaken) {
    StartView();
    Shell::ScreenShotState& shot = Shell::GetScreenShotState();
    auto logIn = [](ePlatform platform) {
        LoginRet record;
        record.flag = eFlag_Succ;
        record.platform = platform;
        record.open_id = "me";
        record.token = {{1, "acc", 4000000000}, {2, "pay", 4000000000}, {6, "gtok", 4000000000}};
        ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(record));
    };
    Engine::PointerTo<Game::UINode> badge;
    badge.Create()->SetName("badge");
    badge->SetFlags(Game::UINode::kFlagShotHidden);
    m_game.GetScene()->GetUIRoot()->AddChild(badge, true);
    const NotingGame::Message failure{"AndroidScreenShot", "Failure", "  ", true};

    for (bool guest : {true, false}) {
        SCOPED_TRACE(guest ? "guest" : "no GL surface");
        Game::Action::DoScreenShot(1);
        ASSERT_TRUE(m_game.HasScreenshotCallback());
        EXPECT_TRUE(badge->HasFlag(Game::UINode::kFlagHidden));
        if (guest) {
            logIn(ePlatform_Guest);
            m_view->TickDisplayLink(m_link += 0.1);
            m_view->TickDisplayLink(m_link += 0.1);
            EXPECT_FALSE(shot.requested);
            ASSERT_EQ(Platform::Alert::GetVisibleAlerts().size(), 1u);
            EXPECT_EQ(Platform::Alert::GetVisibleAlerts()[0]->GetMessage(), "GUEST ERROR");
        } else {
            logIn(ePlatform_Pelta);
            EXPECT_TRUE(Shell::GLView().ScreenShot().empty());
        }
        EXPECT_FALSE(shot.ready);
        Drain();
        EXPECT_EQ(m_game.messages, std::vector<NotingGame::Message>{failure});
        EXPECT_FALSE(m_game.HasScreenshotCallback());
        EXPECT_FALSE(badge->HasFlag(Game::UINode::kFlagHidden));
        m_game.messages.clear();
    }

    // Logged in with a messenger, the next shot is taken.
    Game::Action::DoScreenShot(1);
    EXPECT_TRUE(m_game.HasScreenshotCallback());
    EXPECT_TRUE(shot.requested);
    m_view->TickDisplayLink(m_link += 0.1);
    m_view->TickDisplayLink(m_link += 0.1);
    EXPECT_TRUE(shot.ready);
    Drain();
    const NotingGame::Message success{"AndroidScreenShot", "Success", "  ", true};
    EXPECT_EQ(m_game.messages, std::vector<NotingGame::Message>{success});
    EXPECT_FALSE(m_game.HasScreenshotCallback());
    EXPECT_FALSE(badge->HasFlag(Game::UINode::kFlagHidden));
}

TEST_F(GLViewTest, TheScreenshotHasTheSurfaceSizeTopRowFirst) {
    LoadController();
    ASSERT_TRUE(m_view->SetupGLES());
    // Red over the top half, blue over the bottom (GL counts rows from the bottom).
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 320, 1136, 320);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 1136, 320);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const DecodedPng png = DecodePng(m_view->ScreenShot());
    ASSERT_EQ(png.width, 1136);
    ASSERT_EQ(png.height, 640);
    const uint8_t* top = &png.rgba[0];
    const uint8_t* bottom = &png.rgba[(639u * 1136u) * 4u];
    EXPECT_EQ(std::vector<int>(top, top + 4), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<int>(bottom, bottom + 4), (std::vector<int>{0, 0, 255, 255}));
}

TEST_F(GLViewTest, TouchesBecomeTheGamesTouchRecords) {
    StartView();
    Shell::GLView& view = *m_view;
    view.TouchesBegan(10.5f, 20.25f);
    view.TouchesMoved(12.0f, 21.0f, 10.5f, 20.25f);
    view.TouchesEnded(12.0f, 21.0f);
    const struct {
        uint8_t moved, began, ended;
        int32_t button, x, y, dx, dy;
        uint8_t hasPosition;
    } expected[] = {
        {0, 1, 0, 0, 31, 60, 0, 0, 1},
        {1, 0, 0, 255, 36, 63, 4, 2, 1},
        {0, 0, 1, 0, 36, 63, 0, 0, 0},
    };
    ASSERT_EQ(m_game.touches.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Game::TouchInput& touch = m_game.touches[i];
        EXPECT_EQ(touch.moved, expected[i].moved) << i;
        EXPECT_EQ(touch.began, expected[i].began) << i;
        EXPECT_EQ(touch.ended, expected[i].ended) << i;
        EXPECT_EQ(touch.button, expected[i].button) << i;
        EXPECT_EQ(touch.x, expected[i].x) << i;
        EXPECT_EQ(touch.y, expected[i].y) << i;
        EXPECT_EQ(touch.deltaX, expected[i].dx) << i;
        EXPECT_EQ(touch.deltaY, expected[i].dy) << i;
        EXPECT_EQ(touch.hasPosition, expected[i].hasPosition) << i;
        EXPECT_EQ(touch.reserved0 + touch.reserved2 + touch.reserved3[0] + touch.reserved4[0], 0) << i;
    }
}

TEST_F(GLViewTest, NoTouchReachesTheGameWhilePurchasingNotEvenAnUp) {
    StartView();
    m_view->TouchesBegan(1, 1);
    m_controller->SetIsPurchasing(true);
    EXPECT_TRUE(m_game.IsPurchasing());
    EXPECT_TRUE(m_view->GetIsPurchasing());
    m_view->TouchesMoved(2, 2, 1, 1);
    m_view->TouchesEnded(2, 2);
    EXPECT_EQ(m_game.touches.size(), 1u);
    m_controller->SetIsPurchasing(false);
    EXPECT_FALSE(m_game.IsPurchasing());
    m_view->TouchesBegan(1, 1);
    EXPECT_EQ(m_game.touches.size(), 2u);
}

TEST_F(GLViewTest, ANewSizeReachesTheGameAtTheNextFrameWithItsLetterbox) {
    StartView();
    Shell::GLView& view = *m_view;
    view.TickDisplayLink(m_link);
    m_game.events.clear();
    EXPECT_DOUBLE_EQ(view.GetFrame().width, 1136.0 / 3.0);

    // The surface takes a shape narrower than the design's; the game hears it with the next frame.
    ASSERT_TRUE(view.GetContext()->ResizeSurface(1024, 768));
    view.SetNeedsLayout();
    EXPECT_TRUE(m_game.events.empty());
    view.TickDisplayLink(m_link += 0.1);
    EXPECT_EQ(m_game.events, (std::vector<std::string>{"SetViewSize 1024x768"}));
    EXPECT_FALSE(view.NeedsLayout());
    EXPECT_EQ(m_game.GetSurfaceWidth(), 1024);
    EXPECT_EQ(m_game.GetViewHeight(), 682);
    EXPECT_EQ(m_game.GetViewOffsetY(), 43);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 43, 1024, 682}));
    EXPECT_DOUBLE_EQ(view.GetFrame().width, 1024.0 / 3.0);
    EXPECT_DOUBLE_EQ(view.GetFrame().height, 256.0);
    // The screenshot is of the whole new surface.
    EXPECT_EQ(DecodePng(view.ScreenShot()).width, 1024);

    // Asked again without a new size, or for a surface without area, the game hears nothing.
    view.SetNeedsLayout();
    view.TickDisplayLink(m_link += 0.1);
    EXPECT_EQ(m_game.events.size(), 1u);
    EXPECT_FALSE(view.GetContext()->ResizeSurface(0, 768));

    // Paused (focus lost while the window is resized), the size is still taken at the frame's time.
    view.OnPause();
    ASSERT_TRUE(view.GetContext()->ResizeSurface(1704, 960));
    view.SetNeedsLayout();
    const double before = m_game.GetTotalTime();
    view.TickDisplayLink(m_link += 0.1);
    ASSERT_FALSE(m_game.events.empty());
    EXPECT_EQ(m_game.events.back(), "SetViewSize 1704x960");
    EXPECT_EQ(m_game.GetTotalTime(), before) << "no frame while paused";
    EXPECT_EQ(m_game.GetViewOffsetY(), 0);
    view.OnResume();
}

TEST_F(GLViewTest, ATouchBeforeTheNextFrameLandsInTheNewLayout) {
    StartView();
    Shell::GLView& view = *m_view;
    view.TickDisplayLink(m_link);
    m_game.events.clear();
    ASSERT_TRUE(view.GetContext()->ResizeSurface(1024, 768));
    view.SetNeedsLayout();
    // A point is three pixels at any size; the game measures them against the new viewport.
    view.TouchesBegan(100.0f, 14.5f);
    EXPECT_EQ(m_game.events, (std::vector<std::string>{"SetViewSize 1024x768"}));
    ASSERT_EQ(m_game.touches.size(), 1u);
    EXPECT_EQ(m_game.touches[0].x, 300);
    EXPECT_EQ(m_game.touches[0].y, 43);
    // The top of the letterboxed viewport is the top of the UI screen.
    EXPECT_EQ(m_game.GetViewOffsetY(), m_game.touches[0].y);
    view.TouchesEnded(100.0f, 14.5f);
    EXPECT_EQ(m_game.events.size(), 1u);
}

TEST_F(GLViewTest, AWebPageOverTheGameTakesItsNodesPlaceAtTheNewSize) {
    StartView();
    Shell::GLView& view = *m_view;
    view.TickDisplayLink(m_link);
    const Engine::PointerTo<Game::Scene>& scene = m_game.GetScene();
    ASSERT_TRUE(scene && scene->GetUIRoot());
    Engine::PointerTo<Game::UINode> node;
    node.Create();
    node->SetName("event_page");
    node->SetRect(Game::UIRect(-2.5f, 1.25f, 5.0f, 2.5f));
    node->AttachView(Game::ViewFactory::GetInstance().CreateView("WebView"), "WebView");
    const int index = scene->GetUIRoot()->AddChild(node, true);
    auto* web = dynamic_cast<Game::UIWebView*>(node->GetView().Get());
    ASSERT_NE(web, nullptr);
    // The surface first: a page made in this process may take Mesa's surfaceless display down with it.
    ASSERT_TRUE(view.GetContext()->ResizeSurface(1704, 960));
    web->OpenWebView("");
    Platform::WebViewRegistry& pages = Platform::WebViewRegistry::GetInstance();
    const Platform::WebView* page = pages.Find("event_page");
    ASSERT_NE(page, nullptr);
    const double widthBefore = page->GetFrame().size.width;

    view.SetNeedsLayout();
    view.TickDisplayLink(m_link += 0.1);
    const Game::GameManager::PixelRect pixels =
        m_game.GetScreenRectInPixels(node->GetScreenRect(nullptr, true));
    const Platform::CGRect frame = page->GetFrame();
    EXPECT_EQ(frame, Platform::CGRect(pixels.x, pixels.y, pixels.width, pixels.height));
    EXPECT_NEAR(frame.size.width, widthBefore * 1.5, 1.0);
    // The page on screen goes along at the screen's next placing, which the desktop loop makes every turn.
    Platform::UIScreenWindow::SyncShown();
    const auto* shown = static_cast<const Platform::UIWebView*>(page->native.get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetX(), frame.origin.x);
    EXPECT_EQ(shown->GetY(), frame.origin.y);
    EXPECT_EQ(shown->GetWidth(), frame.size.width);
    EXPECT_EQ(shown->GetHeight(), frame.size.height);
    web->Reset();
    scene->GetUIRoot()->RemoveChildAt(index);
}

} // namespace
} // namespace ShellTests
