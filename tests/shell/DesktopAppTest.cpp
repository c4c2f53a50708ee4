#include "tests/shell/ShellFixture.h"

#include "engine/ui/IMEDelegate.h"
#include "platform/foundation/ApplicationNotifications.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/gl/GLContext.h"
#include "platform/log/Log.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/WebViewRegistry.h"
#include "platform/web/UIWebView.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "shell/DesktopApp.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <tuple>

namespace ShellTests {
namespace {

class DesktopTypingBox : public TextInput::IMEDelegate {
public:
    bool CanAttachWithIME() override { return true; }
    bool CanDetachWithIME() override { return true; }
    void InsertText(const char* text) override { typed.push_back(text); }
    void DeleteBackward() override { typed.push_back("<back>"); }
    std::vector<std::string> typed;
};

// SDL events pushed into SDL's own queue and handled by the desktop loop.
class DesktopAppTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        m_delegate = std::make_unique<Shell::AppDelegate>();
        m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object());
        LoadController();
        ASSERT_TRUE(m_controller->ViewDidAppear());
        Drain();
        m_game.messages.clear();
        m_app = std::make_unique<Shell::DesktopApp>(*m_delegate, *m_controller, *m_view);
    }
    void TearDown() override {
        m_app.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        ShellTest::TearDown();
    }
    void PushWindowEvent(uint8_t kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        SDL_PushEvent(&event);
    }
    void PushMouse(uint32_t type, int x, int y, uint8_t button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    void PushText(uint32_t type, const char* text) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_TEXTINPUT) {
            SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
        } else {
            SDL_strlcpy(event.edit.text, text, sizeof(event.edit.text));
        }
        SDL_PushEvent(&event);
    }

    std::unique_ptr<Shell::DesktopApp> m_app;
};

TEST_F(DesktopAppTest, WindowEventsAreTheApplicationsLifeCycle) {
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    m_app->PumpEvents();
    EXPECT_TRUE(m_view->IsPaused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    m_app->PumpEvents();
    EXPECT_FALSE(m_view->IsPaused());
    m_controller->WaitForLoginTimers();
    Drain();
    EXPECT_EQ(MessageKeys(), (std::vector<std::string>{"AppPaused", "AppResumed"}));
    EXPECT_FALSE(m_app->IsQuitRequested());

    // The dialogs over the game follow its window (the pages lie in it).
    ASSERT_TRUE(Platform::InitializeUIToolkit());
    Platform::Alert dialog("对话框", "over the game", "OK", {});
    dialog.Show([](int) {});
    const auto moveTo = [this](int x, int y) {
        SDL_Event moved{};
        moved.type = SDL_WINDOWEVENT;
        moved.window.event = SDL_WINDOWEVENT_MOVED;
        moved.window.data1 = x;
        moved.window.data2 = y;
        SDL_PushEvent(&moved);
        m_app->PumpEvents();
    };
    int at[2][2] = {};
    moveTo(40, 25);
    ASSERT_TRUE(dialog.GetPlacedPosition(&at[0][0], &at[0][1]));
    moveTo(140, 75);
    ASSERT_TRUE(dialog.GetPlacedPosition(&at[1][0], &at[1][1]));
    EXPECT_EQ(at[1][0] - at[0][0], 100);
    EXPECT_EQ(at[1][1] - at[0][1], 50);
    dialog.Dismiss();

    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Info);
    Platform::SetLogSink(
        [&](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    SDL_Event warning{};
    warning.type = Shell::DesktopApp::GetMemoryWarningEventType();
    SDL_PushEvent(&warning);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(m_app->RunOnce(1.0));
    EXPECT_TRUE(m_app->IsQuitRequested());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "memory warning"), lines.end());
    Platform::SetLogSink(nullptr);
}

TEST_F(DesktopAppTest, WindowEventsPostTheApplicationsLifeCycleNotificationsTheSdksObserve) {
    std::vector<std::string> posted;
    int owner = 0;
    Platform::NotificationCenter::GetDefault().AddObserver(
        &owner, "", [&](const std::string& name, const Platform::NotificationCenter::UserInfo&) {
            if (name.rfind("UIApplication", 0) == 0) {
                posted.push_back(name);
            }
        });
    const struct {
        std::vector<uint8_t> events;
        std::vector<std::string> expected;
    } cases[] = {
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED},
         {Platform::kApplicationWillResignActiveNotification,
          FyxCrashModule::kDidEnterBackgroundNotification}},
        // A second minimise while in the background is no second entry.
        {{SDL_WINDOWEVENT_MINIMIZED}, {}},
        {{SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
         {ZKCommonMethods::kWillEnterForegroundNotification,
          Platform::kApplicationDidBecomeActiveNotification}},
        // A restore without a minimise before it is no foreground entry; focus alone only activates.
        {{SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {Platform::kApplicationWillResignActiveNotification,
          Platform::kApplicationDidBecomeActiveNotification}},
    };
    for (const auto& c : cases) {
        posted.clear();
        for (uint8_t event : c.events) {
            PushWindowEvent(event);
        }
        m_app->PumpEvents();
        EXPECT_EQ(posted, c.expected) << c.events.size();
    }
    EXPECT_STREQ(FyxCrashModule::kWillEnterForegroundNotification,
                 Platform::kApplicationWillEnterForegroundNotification);
    EXPECT_STREQ(ZKCommonMethods::kDidEnterBackgroundNotification,
                 Platform::kApplicationDidEnterBackgroundNotification);
    Platform::NotificationCenter::GetDefault().RemoveObserver(&owner);
}

TEST_F(DesktopAppTest, TheLeftButtonIsATouchInSurfacePixels) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 30, 60);
    PushMouse(SDL_MOUSEMOTION, 36, 63);
    PushMouse(SDL_MOUSEBUTTONUP, 36, 63);
    PushMouse(SDL_MOUSEBUTTONDOWN, 9, 9, SDL_BUTTON_RIGHT);
    PushMouse(SDL_MOUSEMOTION, 12, 12);
    m_app->PumpEvents();
    ASSERT_EQ(m_game.touches.size(), 3u);
    EXPECT_EQ(m_game.touches[0].began, 1);
    EXPECT_EQ(m_game.touches[0].x, 30);
    EXPECT_EQ(m_game.touches[0].y, 60);
    EXPECT_EQ(m_game.touches[1].moved, 1);
    EXPECT_EQ(m_game.touches[1].deltaX, 6);
    EXPECT_EQ(m_game.touches[1].deltaY, 3);
    EXPECT_EQ(m_game.touches[2].ended, 1);
    EXPECT_EQ(m_game.touches[2].x, 36);
}

TEST_F(DesktopAppTest, KeyboardTextReachesTheEditBoxOnlyWhileTheViewHasTheKeyboard) {
    DesktopTypingBox box;
    ASSERT_TRUE(box.AttachWithIME());
    PushText(SDL_TEXTINPUT, "lost");
    m_app->PumpEvents();
    ASSERT_TRUE(m_view->BecomeFirstResponder());
    PushText(SDL_TEXTINPUT, "é");
    PushText(SDL_TEXTEDITING, "ka");
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_RETURN);
    PushKey(SDLK_a);
    m_app->PumpEvents();
    EXPECT_EQ(box.typed, (std::vector<std::string>{"é", "<back>", "\n"}));
    PushText(SDL_TEXTEDITING, "ka");
    m_app->PumpEvents();
    ASSERT_TRUE(m_view->GetMarkedText().has_value());
    EXPECT_EQ(*m_view->GetMarkedText(), "ka");
}

TEST_F(DesktopAppTest, AResizedWindowIsTheScreensAndTheGamesViewsSizeFromTheNextFrame) {
    Platform::ScreenFacts::GetInstance().SetBounds(568, 320);
    auto window = std::make_shared<Platform::UIWindow>(Platform::CGRect(0, 0, 568, 320));
    window->makeKeyAndVisible();
    ASSERT_TRUE(Platform::InitializeUIToolkit());
    Platform::Alert alert("notice", "", "OK", {});
    alert.Show([](int) {});
    SDL_Event moved{};
    moved.type = SDL_WINDOWEVENT;
    moved.window.event = SDL_WINDOWEVENT_MOVED;
    moved.window.data1 = 40;
    moved.window.data2 = 25;
    SDL_PushEvent(&moved);
    m_app->RunOnce(1.0);
    m_game.events.clear();
    int alertX = 0;
    int alertY = 0;
    ASSERT_TRUE(alert.GetPlacedPosition(&alertX, &alertY)) << "the alert is over the moved window";

    // The drawable follows the window (here by hand, as the headless surface has no window).
    ASSERT_TRUE(m_view->GetContext()->ResizeSurface(1136, 720));
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 1136;
    resized.window.data2 = 720;
    SDL_PushEvent(&resized);
    m_app->PumpEvents();
    // The game's picture spans the window's 720 pixels of height, where its design has 320 points: the
    // screen is the window at 2.25 pixels a point.
    EXPECT_DOUBLE_EQ(Platform::ScreenFacts::GetInstance().GetScale(), 2.25);
    EXPECT_DOUBLE_EQ(Platform::ScreenFacts::GetInstance().GetWidth(), 1136 / 2.25);
    EXPECT_DOUBLE_EQ(Platform::ScreenFacts::GetInstance().GetHeight(), 320);
    EXPECT_EQ(window->frame(), Platform::CGRect(0, 0, 1136 / 2.25, 320))
        << "the SDKs' windows over the screen follow";
    EXPECT_TRUE(m_view->NeedsLayout());
    EXPECT_TRUE(m_game.events.empty());
    int x = 0;
    int y = 0;
    ASSERT_TRUE(alert.GetPlacedPosition(&x, &y));
    EXPECT_EQ(x - alertX, (1136 - 568) / 2) << "the alert stays in the middle of the window";
    EXPECT_EQ(y - alertY, (720 - 320) / 2);
    EXPECT_TRUE(m_app->RunOnce(2.0));
    EXPECT_EQ(m_game.events, (std::vector<std::string>{"SetViewSize 1136x720"}));
    EXPECT_EQ(m_game.GetViewOffsetY(), 0);

    // A size without area (a window shrunk to nothing) changes nothing.
    resized.window.data1 = 0;
    SDL_PushEvent(&resized);
    m_app->RunOnce(3.0);
    EXPECT_DOUBLE_EQ(Platform::ScreenFacts::GetInstance().GetWidth(), 1136 / 2.25);
    EXPECT_DOUBLE_EQ(Platform::ScreenFacts::GetInstance().GetScale(), 2.25);
    EXPECT_EQ(m_game.events.size(), 1u);
    alert.PressButton(0);
}

// A window made larger or smaller: the screen takes the new scale and bounds at the window's event, the
// layers over the game are painted at the new scale at the next turn, though nothing of them changed, and
// a click lands on a layer's button where it lies at the scale.
TEST_F(DesktopAppTest, AResizedWindowGivesTheScreenItsScaleAndTheLayersArePaintedAtIt) {
    auto panel = std::make_shared<Platform::UIView>(Platform::CGRect(100, 50, 120, 60));
    panel->setBackgroundColor({1, 0, 0, 1});
    auto button = std::make_shared<Platform::UIButton>(Platform::CGRect(20, 10, 40, 20));
    int pressed = 0;
    button->setAction([&pressed](Platform::UIButton&) { ++pressed; });
    panel->addSubview(button);
    Platform::UIScreenWindow layer(panel);
    layer.Show();
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    for (const auto& [width, height, scale] : {std::tuple{1136, 640, 2.0}, std::tuple{1704, 960, 3.0}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        resized.window.data1 = width;
        resized.window.data2 = height;
        SDL_PushEvent(&resized);
        m_app->PumpEvents();
        EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetScale(), scale);
        EXPECT_EQ(Platform::UIApplication::GetInstance().GetScreenBounds(), Platform::CGRect(0, 0, 568, 320));
        m_app->RunOnce(1.0);
        ASSERT_TRUE(layer.GetPicture().has_value());
        EXPECT_EQ(layer.GetPictureScale(), scale);
        EXPECT_EQ(layer.GetPicture()->GetWidth(), static_cast<int>(120 * scale));
        EXPECT_EQ(layer.GetPicture()->GetHeight(), static_cast<int>(60 * scale));
        // The button's middle, (140, 70) of the screen, is that many window units in.
        m_game.touches.clear();
        pressed = 0;
        PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(140 * scale), static_cast<int>(70 * scale));
        PushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(140 * scale), static_cast<int>(70 * scale));
        m_app->PumpEvents();
        EXPECT_EQ(pressed, 1) << "the click at the button's middle";
        EXPECT_TRUE(m_game.touches.empty());
        // Its middle in window units read as points lies off the panel: the game's.
        PushMouse(SDL_MOUSEBUTTONDOWN, 140, 70);
        PushMouse(SDL_MOUSEBUTTONUP, 140, 70);
        m_app->PumpEvents();
        EXPECT_EQ(pressed, 1);
        EXPECT_EQ(m_game.touches.size(), 2u) << "a click beside the panel is the game's";
    }
}

// The desktop loop over a real window of the virtual display, as the program runs it.
class DesktopWindowTest : public DesktopAppTest {
protected:
    void SetUp() override {
        Shell::GLView::SetContextFactory([](std::string* error) {
            return Platform::GLContext::CreateInWindow("Kelvarin", 568, 320, error);
        });
        DesktopAppTest::SetUp();
    }
};

TEST_F(DesktopWindowTest, AClickRightAfterTheWindowGrewLandsWhereTheGrownViewDrawsIt) {
    Platform::GLContext* context = m_view->GetContext();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->IsWindow());
    m_app->RunOnce(1.0);
    m_game.events.clear();
    SDL_SetWindowSize(static_cast<SDL_Window*>(context->GetWindowHandle()), 1136, 640);
    // The click comes in the same turn as the size change, before any frame.
    PushMouse(SDL_MOUSEBUTTONDOWN, 600, 300);
    PushMouse(SDL_MOUSEBUTTONUP, 600, 300);
    m_app->PumpEvents();
    EXPECT_EQ(m_game.events, (std::vector<std::string>{"SetViewSize 1136x640"}));
    ASSERT_EQ(m_game.touches.size(), 2u);
    EXPECT_EQ(m_game.touches[0].x, 600);
    EXPECT_EQ(m_game.touches[0].y, 300);
    EXPECT_EQ(m_game.GetSurfaceWidth(), 1136);
    // The frame then draws over the whole window.
    EXPECT_TRUE(m_app->RunOnce(2.0));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<int>(viewport, viewport + 4), (std::vector<int>{0, 0, 1136, 640}));
    // Twice the design's size: the SDKs' screen is the design's 568 x 320 points at 2 pixels a point.
    EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetWidth(), 568);
    EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetHeight(), 320);
    EXPECT_EQ(Platform::ScreenFacts::GetInstance().GetScale(), 2);
}

// The toolkit binds a GL context of its own on this thread only while it draws the first page of the
// process (it makes its shared context once): the page is shown in a re-executed child of the test program,
// where it is the first.
TEST_F(DesktopWindowTest, TheGameDrawsInItsOwnContextAfterAPageShowedOverIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Platform::GLContext* context = m_view->GetContext();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->IsWindow());
    m_app->RunOnce(1.0);
    const EGLContext game = eglGetCurrentContext();
    ASSERT_NE(game, EGL_NO_CONTEXT);
    // The child's exit status: 0 when the toolkit bound another context in its turns and each of the game's
    // frames after them went into the game's own.
    const auto showPage = [this, game]() -> int {
        Platform::UIWebView page(20, 20, 200, 120);
        bool loaded = false;
        struct Loaded : Platform::UIWebViewDelegate {
            explicit Loaded(bool& flag) : done(flag) {}
            void DidFinishLoad(Platform::UIWebView&) override { done = true; }
            bool& done;
        } delegate(loaded);
        page.SetDelegate(&delegate);
        page.LoadHtml("<html><body style=\"background:rgb(30,150,110)\">page</body></html>");
        page.Show();
        if (!Platform::UIWebView::RunUntil([&] { return loaded; })) {
            std::fprintf(stderr, "the page never loads\n");
            return 1;
        }
        // The turns after which the toolkit left another context bound: without one the test tells
        // nothing.
        int switched = eglGetCurrentContext() != game ? 1 : 0;
        int turns = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (double t = 2.0; (turns < 5 || switched == 0) && std::chrono::steady_clock::now() < limit;
             t += 0.1, ++turns) {
            Platform::UIWebView::Pump();
            switched += eglGetCurrentContext() != game ? 1 : 0;
            if (!m_app->RunOnce(t) || eglGetCurrentContext() != game) {
                std::fprintf(stderr, "at %.1f s the game's frame went into no context of its own\n", t);
                return 2;
            }
            // The toolkit's next turn has something to do.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (switched == 0) {
            std::fprintf(stderr, "the toolkit never bound another context in %d turns\n", turns);
            return 3;
        }
        page.SetDelegate(nullptr);
        return 0;
    };
    EXPECT_EXIT(std::_Exit(showPage()), testing::ExitedWithCode(0), "");
}

// The game draws its design's 320 points of height over its picture's height: the whole window's, or in a
// window narrower than 3 : 2 the letterboxed picture's, two thirds of the window's width. The SDKs' screen
// is the window in those points.
TEST(DesktopAppWindowSize, TheSdksScreenIsTheWindowInTheGamesPointsAtTheScaleTheGameDrawsItsDesignAt) {
    const struct {
        int width, height;
        double scale;
    } cases[] = {
        {568, 320, 1.0},           {1136, 640, 2.0},          {1704, 960, 3.0},
        {800, 450, 450.0 / 320.0}, {1136, 720, 2.25},         {1920, 800, 2.5},
        {480, 320, 1.0},           {900, 700, 600.0 / 320.0}, {1024, 768, 682.0 / 320.0},
        {320, 568, 213.0 / 320.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(Shell::DesktopApp::GameScale(c.width, c.height), c.scale);
        Shell::DesktopApp::FitScreenToWindow(c.width, c.height);
        const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
        EXPECT_DOUBLE_EQ(screen.GetScale(), c.scale);
        EXPECT_DOUBLE_EQ(screen.GetWidth(), c.width / c.scale);
        EXPECT_DOUBLE_EQ(screen.GetHeight(), c.height / c.scale);
        EXPECT_FLOAT_EQ(Platform::WebViewRegistry::GetInstance().GetScreenScale(),
                        static_cast<float>(c.scale))
            << "the game's own pages take their frames in the screen's pixels";
    }
    EXPECT_DOUBLE_EQ(Shell::DesktopApp::GameScale(0, 0), 1.0);
}

TEST(DesktopAppWindowSize, TheFirstWindowIsTheLargestWholeMultipleOfTheDesignSizeThatFits) {
    using Size = Shell::DesktopApp::Size;
    EXPECT_EQ(Shell::DesktopApp::kDesignWidth, 568);
    EXPECT_EQ(Shell::DesktopApp::kDesignHeight, 320);
    const struct {
        int width, height;
        Size expected;
    } cases[] = {
        {1280, 800, {1136, 640}}, {1280, 770, {1136, 640}},  {1366, 768, {1136, 640}},
        {1136, 640, {1136, 640}}, {1135, 800, {568, 320}},   {1920, 639, {568, 320}},
        {1024, 768, {568, 320}},  {568, 320, {568, 320}},    {400, 300, {568, 320}},
        {0, 0, {568, 320}},       {1920, 1080, {1704, 960}}, {3840, 2160, {3408, 1920}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shell::DesktopApp::FitDesignSize(c.width, c.height), c.expected)
            << c.width << "x" << c.height;
    }
}

} // namespace
} // namespace ShellTests
