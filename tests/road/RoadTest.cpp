// The whole road in one process: the shell's view controller on a headless GL context, the development
// world's content pack and servers on 127.0.0.1, and a player who only touches the buttons on screen. From a
// first start through the brand, the title and a guest login, the patch, the game-server login, the
// village, the world map and a won stage back to the village. The road to the village runs once more in the
// game's window on the test's display, through the desktop loop's turns, where the world's notice is read
// off the display over the village. A failing step saves the screen of every step so far into the test's
// folder (KELVARIN_ROAD_LOG set: for a passing run too), with the end of the log.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Game/manager/GameManager.h"
#include "Game/plays/BattlefieldPlay.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/plays/WorldMapPlay.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "devworld/ContentPack.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/PNGWriter.h"
#include "devworld/PlatformBundle.h"
#include "devworld/TempDir.h"
#include "devworld/World.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/NullPointerCount.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIFileReference.h"
#include "engine/ui/UINode.h"
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/WallClock.h"
#include "platform/gl/GLContext.h"
#include "platform/keychain/Keychain.h"
#include "platform/log/Log.h"
#include "platform/push/PushService.h"
#include "platform/ui/Alert.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIScreenCompositor.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/AnnouncementManager.h"
#include "sdk/platform/KXAlertView.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "shell/AppDelegate.h"
#include "platform/ui/ScreenFacts.h"
#include "shell/DesktopApp.h"
#include "shell/GLView.h"
#include "shell/ServerSettingsFile.h"
#include "shell/ViewController.h"
#include "tests/support/GameWindow.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace {

using Game::PlayModuleManager;
using Game::UINode;

// A bound for a step that never comes, far above a step's time on a loaded machine.
constexpr double kStepLimitSeconds = 240.0;

// The game's window on the test's display: the desktop program's first window on a display of this size
// (twice the design size), away from the desktop's corner, so a picture placed from the corner shows.
constexpr int kWindowWidth = 2 * Shell::DesktopApp::kDesignWidth;
constexpr int kWindowHeight = 2 * Shell::DesktopApp::kDesignHeight;
constexpr int kWindowX = 88;
constexpr int kWindowY = 200;

// One start of the program: the application delegate, the view controller and its GL view, launched and
// shown as the desktop program does it. In a window, as the desktop program starts: the toolkit, the
// screen of the window in the game's points, the view's context in a window of the display, the delegate's
// window, then
// after the view appeared the views over the game composed on each of its frames and the desktop loop.
struct Program {
    explicit Program(bool inWindow = false) : window(inWindow) {
        if (window) {
            Platform::InitializeUIToolkit();
            Shell::DesktopApp::FitScreenToWindow(kWindowWidth, kWindowHeight);
            Shell::GLView::SetContextFactory([](std::string* error) {
                std::unique_ptr<Platform::GLContext> context =
                    Platform::GLContext::CreateInWindow("Kelvarin", kWindowWidth, kWindowHeight, error);
                if (context) {
                    SDL_SetWindowPosition(static_cast<SDL_Window*>(context->GetWindowHandle()), kWindowX,
                                          kWindowY);
                }
                return context;
            });
        }
        delegate.DidFinishLaunchingWithOptions(nlohmann::json::object());
        controller.SetGlView(&view);
        controller.ViewDidLoad();
        if (window) {
            delegate.SetWindow(Platform::UIApplication::GetInstance().GetDelegateWindow());
            if (controller.PrefersStatusBarHidden()) {
                controller.HideStatusBar();
            }
            view.DidMoveToWindow();
        }
    }
    ~Program() {
        app.reset();
        if (window) {
            // The pages leave the game's window before it goes.
            Platform::UIWebView::SetHostWindow(0);
        }
        controller.ViewDidDisappear();
        if (window) {
            Platform::GLContext::SetWindowSwapHook(nullptr);
        }
        Platform::MainQueue::GetInstance().Drain();
        controller.StopLoginTimers();
        controller.StopNoticeThreads();
        view.FinalGLES();
        if (window) {
            Shell::GLView::SetContextFactory(nullptr);
        }
    }
    bool Appear() {
        if (!controller.ViewDidAppear()) {
            return false;
        }
        if (!window) {
            return true;
        }
        Platform::GLContext* context = view.GetContext();
        if (context == nullptr || context->GetWindowHandle() == nullptr) {
            return false;
        }
        Platform::GLContext::SetWindowSwapHook([](Platform::GLContext& shown) {
            Platform::UIScreenCompositor::GetInstance().ComposeOverGameFrame(shown.Width(), shown.Height(),
                                                                             shown.GetSerial());
        });
        app = std::make_unique<Shell::DesktopApp>(delegate, controller, view);
        auto* sdl = static_cast<SDL_Window*>(context->GetWindowHandle());
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        app->MoveScreen(x, y);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(sdl, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
            Platform::UIWebView::SetHostWindow(static_cast<unsigned long>(info.info.x11.window));
        }
        return true;
    }
    void* WindowHandle() {
        Platform::GLContext* context = view.GetContext();
        return window && context != nullptr ? context->GetWindowHandle() : nullptr;
    }
    const bool window;
    Shell::AppDelegate delegate;
    Shell::ViewController controller;
    Shell::GLView view;
    // The desktop loop, in a window.
    std::unique_ptr<Shell::DesktopApp> app;
};

using TestSupport::ScreenPicture;

// What the alert's backdrop lets through at a pixel of a window of `width` x `height`: the backdrop is black
// from alpha 0.1 at the window's middle to 0.7 at half its diagonal.
double BackdropKeeps(int x, int y, int width, int height) {
    const double t = std::min(1.0, std::hypot(x + 0.5 - width / 2.0, y + 0.5 - height / 2.0) /
                                       std::hypot(width / 2.0, height / 2.0));
    return 1.0 - (0.1 + (0.7 - 0.1) * t);
}

double Luminance(const ScreenPicture::Colour& c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

bool Near(const ScreenPicture::Colour& seen, double r, double g, double b, double slack) {
    return std::abs(seen.r - r) <= slack && std::abs(seen.g - g) <= slack && std::abs(seen.b - b) <= slack;
}

bool Same(const ScreenPicture::Colour& a, const ScreenPicture::Colour& b, int slack) {
    return Near(a, b.r, b.g, b.b, slack);
}

std::string Describe(const ScreenPicture::Colour& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class RoadTest : public testing::Test {
protected:
    void SetUp() override {
        m_package = m_dir.File("package");
        m_content = m_dir.File("content");
        Engine::MakeDirectoryChain(m_package);
        Engine::MakeDirectoryChain(m_content);
        ASSERT_TRUE(DevWorld::WriteContentPack({m_package, m_content}));
        m_world = std::make_unique<DevWorld::World>(
            DevWorld::World::Config{m_content, DevWorld::World::PatchVersionsOf(m_content)});
        UseFolders();
        // The program finds the world the way a user's own servers are found: the settings file in its
        // configuration folder.
        ASSERT_TRUE(m_world->WriteSettingsFile(Shell::ServerSettingsFile::GetDefaultPath()));
        m_nullHitsAtStart = Engine::GetNullPointerHitCount();
    }

    // The program's folders and stored files, the clocks and the log: what a process start sets up.
    void UseFolders() {
        Platform::AppFolders& folders = Platform::AppFolders::GetInstance();
        folders.SetPackageFolder(m_package);
        folders.SetCachesFolder(m_dir.File("caches"));
        folders.SetDocumentsFolder(m_dir.File("documents"));
        folders.SetLibraryFolder(m_dir.File("library"));
        for (const char* folder : {"caches", "documents", "library"}) {
            Engine::MakeDirectoryChain(m_dir.File(folder));
        }
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("documents/defaults.txt"));
        Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("keychain"));
        Platform::PushService::GetInstance().SetTokenFilePath(m_dir.File("documents/token"));
        // The road waits on servers and timers of real time.
        Engine::Clock::UseSystemTime();
        Platform::WallClock::UseSystemTime();
        // The log of the run, shown when a step fails.
        Platform::SetLogLevel(Platform::LogLevel::Debug);
        Platform::SetLogSink([this](Platform::LogLevel, const char* tag, const char* message) {
            std::lock_guard<std::mutex> lock(m_logMutex);
            m_log.push_back(std::string(tag) + ": " + message);
        });
    }

    void TearDown() override {
        m_program.reset();
        Platform::SetLogSink({});
        if (HasFailure() || std::getenv("KELVARIN_ROAD_LOG") != nullptr) {
            SaveShots();
        }
    }

    void Start(bool inWindow = false) {
        m_program = std::make_unique<Program>(inWindow);
        ASSERT_TRUE(m_program->Appear());
    }

    // The program in its window, at the title with its id box and login button, before any other login;
    // the box holds its first text.
    void StartAtTheIdBox() {
        ASSERT_NO_FATAL_FAILURE(Start(true));
        ASSERT_NE(m_program->WindowHandle(), nullptr);
        ASSERT_TRUE(FramesUntil("title", [] {
            return Visible("btn_login") != nullptr && Visible("edit_userid") != nullptr &&
                   Game::GameManager::GetInstance().IsPlatformLoginPending();
        }));
        ASSERT_EQ(BoxText(), "userID") << "the box's first text without an address file";
    }

    // Runs frames as the desktop loop does (main queue, then the display link) until `done` holds; a
    // screen of the step is kept for the failure report.
    bool FramesUntil(const std::string& step, const std::function<bool()>& done) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(kStepLimitSeconds);
        bool reached = done();
        while (!reached && std::chrono::steady_clock::now() < deadline) {
            Frame();
            reached = done();
        }
        Keep(step);
        if (!reached) {
            ADD_FAILURE() << "not reached: " << step << " (" << Where() << ")";
        }
        return reached;
    }

    void Frame() {
        if (m_program->app) {
            m_program->app->RunOnce(Platform::WallClock::MonotonicSeconds());
        } else {
            Platform::MainQueue::GetInstance().Drain();
            m_program->view.TickDisplayLink(Platform::WallClock::MonotonicSeconds());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The node of that name under the scene's UI root, visible on screen; null when there is none.
    static UINode* Visible(const std::string& name) {
        const Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return nullptr;
        }
        Engine::PointerTo<UINode> node = scene->GetUIRoot()->FindNode(name, false);
        for (UINode* at = node.Get(); at != nullptr; at = at->GetParent().Get()) {
            if (at->HasFlag(UINode::kFlagHidden)) {
                return nullptr;
            }
        }
        return node.Get();
    }

    // Where a node is drawn, in the surface's pixels from the top left, worked out from the surface's size
    // as the game lays out (not from the game's own view geometry): the UI screen is 6.25 units high over
    // the viewport, which keeps the full width and is centred between bands where the surface is narrower
    // than 3:2. DrawnAt gives the node's middle, moved `unitsRight` of the node's units to the right.
    struct Box {
        float left = 0;
        float top = 0;
        float right = 0;
        float bottom = 0;
    };
    Box DrawnBox(UINode& node) const {
        const Game::UIRect rect = node.GetScreenRect(nullptr, true);
        const Platform::GLContext& context = *m_program->view.GetContext();
        const float width = static_cast<float>(context.Width());
        const float height = static_cast<float>(context.Height());
        const float viewHeight = width / height < 1.5f ? std::trunc(width / 1.5f) : height;
        const float viewTop = height - std::trunc((height - viewHeight) / 2) - viewHeight;
        const float unit = viewHeight / 6.25f;
        return {width / 2 + rect.x * unit, viewTop + viewHeight / 2 - rect.y * unit,
                width / 2 + (rect.x + rect.width) * unit,
                viewTop + viewHeight / 2 - (rect.y - rect.height) * unit};
    }
    struct Point {
        float x = 0;
        float y = 0;
    };
    Point DrawnAt(UINode& node, float unitsRight = 0.0f) const {
        const Box box = DrawnBox(node);
        const float unit = (box.right - box.left) / node.GetScreenRect(nullptr, true).width;
        return {(box.left + box.right) / 2 + unitsRight * unit, (box.top + box.bottom) / 2};
    }

    // The player's finger on the middle of the named button, as the window's touches reach the view (in a
    // window: the mouse's press and release, through the desktop loop).
    bool Touch(const std::string& name) {
        if (!FramesUntil("before touching " + name, [&] { return Visible(name) != nullptr; })) {
            return false;
        }
        const Point at = DrawnAt(*Visible(name));
        if (m_program->app) {
            Click(at.x, at.y);
            return true;
        }
        const float scale = m_program->view.GetContentScale();
        m_program->view.TouchesBegan(at.x / scale, at.y / scale);
        Frame();
        m_program->view.TouchesEnded(at.x / scale, at.y / scale);
        Frame();
        return true;
    }

    // A click of the mouse at a pixel of the game's window, through the desktop loop.
    void Click(float x, float y) {
        for (const uint32_t type : {uint32_t(SDL_MOUSEBUTTONDOWN), uint32_t(SDL_MOUSEBUTTONUP)}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = static_cast<int>(x);
            event.button.y = static_cast<int>(y);
            SDL_PushEvent(&event);
            Frame();
        }
    }

    // The colour of the last frame at a pixel counted from the top left; a point off the frame is a failure
    // (and no colour).
    std::array<int, 3> ColourAt(const std::string& pixels, int x, int y) const {
        const Platform::GLContext& context = *m_program->view.GetContext();
        if (x < 0 || y < 0 || x >= context.Width() || y >= context.Height() ||
            pixels.size() < static_cast<size_t>(context.Width()) * context.Height() * 4) {
            ADD_FAILURE() << "(" << x << ", " << y << ") is off the " << context.Width() << "x"
                          << context.Height() << " frame of " << pixels.size() << " bytes";
            return {-1, -1, -1};
        }
        const size_t at = (static_cast<size_t>(context.Height() - 1 - y) * context.Width() + x) * 4;
        return {static_cast<uint8_t>(pixels[at]), static_cast<uint8_t>(pixels[at + 1]),
                static_cast<uint8_t>(pixels[at + 2])};
    }

    // Runs turns of the desktop loop until one shows the layers over the game as the turn before it showed
    // them: no layer came or went or was painted again, and the window showed a new frame.
    bool FramesUntilLayersRest(const std::string& step) {
        std::vector<std::pair<const Platform::UIScreenWindow*, uint64_t>> last;
        std::optional<uint64_t> swaps;
        return FramesUntil(step, [&] {
            std::vector<std::pair<const Platform::UIScreenWindow*, uint64_t>> now;
            for (const Platform::UIScreenWindow* layer : Platform::UIScreenWindow::ShownWindows()) {
                now.emplace_back(layer, layer->GetPaintCount());
            }
            const uint64_t shown = m_program->view.GetContext()->GetSwapCount();
            const bool rest = swaps && shown > *swaps && now == last;
            last = std::move(now);
            swaps = shown;
            return rest;
        });
    }

    static Game::PlayType CurrentPlay() { return PlayModuleManager::GetInstance().GetCurrentPlayType(); }

    // The layout files open under the UI root, oldest first.
    static std::vector<std::string> OpenLayouts() {
        std::vector<std::string> names;
        const Engine::PointerTo<Game::Scene>& scene = Game::GameManager::GetInstance().GetScene();
        if (!scene || !scene->GetUIRoot()) {
            return names;
        }
        for (Engine::PointerTo<UINode>& child : scene->GetUIRoot()->GetChildren()) {
            if (child && child->GetFileReference()) {
                names.push_back(child->GetFileReference()->GetFileName());
            }
        }
        return names;
    }

    // Where the game is: the play, the title's state and the open layouts.
    static std::string Where() {
        std::string text = "play " + std::to_string(CurrentPlay());
        Engine::PointerTo<Game::BaseGamePlay> title =
            PlayModuleManager::GetInstance().GetPlay(PlayModuleManager::kPlayMain);
        if (auto* main = dynamic_cast<Game::MainPlay*>(title.Get())) {
            text += ", title state " + std::to_string(main->GetState());
        }
        text += ", layouts:";
        for (const std::string& name : OpenLayouts()) {
            text += " " + name;
        }
        return text;
    }

    static bool IsOpen(const std::string& layout) {
        for (const std::string& name : OpenLayouts()) {
            if (name.find(layout) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    size_t GameServerSaw(uint16_t id) {
        const std::vector<uint16_t> ids = m_world->Game().IdsOnAnyConnection();
        return static_cast<size_t>(std::count(ids.begin(), ids.end(), id));
    }

    // The ids the auth logins the game server saw carried (the 64-byte text at offset 14), in order.
    std::vector<std::string> AuthLoginIds() {
        constexpr size_t kIdOffset = 14;
        constexpr size_t kIdSize = 64;
        std::vector<std::string> ids;
        for (const auto& packet : m_world->Game().ReceivedOnAnyConnection(20)) {
            if (packet.bytes.size() < kIdOffset + kIdSize) {
                ids.push_back("(a short auth login)");
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(packet.bytes.data() + kIdOffset);
            ids.emplace_back(text, strnlen(text, kIdSize));
        }
        return ids;
    }

    // The text of the title's id box; "(no box)" while none is shown.
    static std::string BoxText() {
        UINode* box = Visible("edit_userid");
        if (box == nullptr) {
            return "(no box)";
        }
        const auto bytes = Engine::U32StringToUTF8(box->GetText());
        return std::string(bytes.begin(), bytes.end());
    }

    // Keeps the screen as it is now, named after the step: in a window, the window's part of the display.
    void Keep(const std::string& step) {
        if (!m_program || m_program->view.GetContext() == nullptr) {
            return;
        }
        if (void* window = m_program->WindowHandle()) {
            const TestSupport::ScreenPicture shown = TestSupport::ReadWindow(window);
            std::string pixels(static_cast<size_t>(shown.width) * shown.height * 4, '\xff');
            for (int y = 0; y < shown.height; ++y) {
                for (int x = 0; x < shown.width; ++x) {
                    const size_t from = (static_cast<size_t>(y) * shown.width + x) * 3;
                    const size_t to = (static_cast<size_t>(shown.height - 1 - y) * shown.width + x) * 4;
                    for (size_t c = 0; c < 3; ++c) {
                        pixels[to + c] = static_cast<char>(shown.rgb[from + c]);
                    }
                }
            }
            m_shots.push_back({step, shown.width, shown.height, std::move(pixels)});
            return;
        }
        Platform::GLContext& context = *m_program->view.GetContext();
        m_shots.push_back({step, context.Width(), context.Height(), context.ReadPixels()});
    }

    void SaveShots() {
        const std::string folder =
            testing::TempDir() + "road-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        Engine::MakeDirectoryChain(folder);
        int index = 0;
        for (const Shot& shot : m_shots) {
            TestSupport::PNGWriter png;
            png.width = shot.width;
            png.height = shot.height;
            png.colorType = 6;
            png.samples.resize(shot.pixels.size());
            // GL rows come bottom first.
            const size_t stride = static_cast<size_t>(shot.width) * 4;
            for (int row = 0; row < shot.height; ++row) {
                const size_t from = static_cast<size_t>(shot.height - 1 - row) * stride;
                for (size_t i = 0; i < stride; ++i) {
                    png.samples[static_cast<size_t>(row) * stride + i] =
                        static_cast<uint8_t>(shot.pixels[from + i]);
                }
            }
            std::string name = std::to_string(index++) + " " + shot.step;
            for (char& c : name) {
                c = (c == '/' || c == ' ') ? '_' : c;
            }
            const std::string file = folder + "/" + name + ".png";
            std::ofstream(file, std::ios::binary) << png.Encode();
        }
        std::printf("road screens kept in %s\n", folder.c_str());
        std::lock_guard<std::mutex> lock(m_logMutex);
        const size_t shown = std::min<size_t>(m_log.size(), 120);
        for (size_t i = m_log.size() - shown; i < m_log.size(); ++i) {
            std::printf("log: %s\n", m_log[i].c_str());
        }
    }

    struct Shot {
        std::string step;
        int width;
        int height;
        std::string pixels;
    };

    TestSupport::TempDir m_dir;
    std::string m_package;
    std::string m_content;
    std::unique_ptr<DevWorld::World> m_world;
    std::unique_ptr<Program> m_program;
    std::vector<Shot> m_shots;
    std::mutex m_logMutex;
    std::vector<std::string> m_log;
    uint64_t m_nullHitsAtStart = 0;
};

TEST_F(RoadTest, AFirstStartPlaysFromTheBrandToAWonStageAndBackToTheVillage) {
    Start();
    ASSERT_TRUE(FramesUntil("brand", [] { return IsOpen("ui_title_bi_00.vyu"); }));
    ASSERT_TRUE(FramesUntil("title", [] { return Visible("btn_guest_login_ok") != nullptr; }));
    EXPECT_EQ(CurrentPlay(), PlayModuleManager::kPlayMain);
    EXPECT_EQ(GameServerSaw(5), 1u) << "the title asks the game server for its versions";

    ASSERT_TRUE(Touch("btn_guest_login_ok"));
    ASSERT_TRUE(FramesUntil("village", [] { return CurrentPlay() == Game::VillagePlay::kType; }));
    // The platform's guest login, then the game server's: platform login, auth login, entering.
    for (uint16_t id : {uint16_t(3500), uint16_t(20), uint16_t(50)}) {
        EXPECT_EQ(GameServerSaw(id), 1u) << "request " << id;
    }
    EXPECT_EQ(m_world->Platform().CountRequests("/auth/guest_register/"), 1);

    ASSERT_TRUE(Touch("btn_world_map"));
    ASSERT_TRUE(FramesUntil("world map", [] { return CurrentPlay() == Game::WorldMapPlay::kType; }));
    ASSERT_TRUE(Touch("stage_101"));
    ASSERT_TRUE(Touch("btn_gotobattlefield"));
    ASSERT_TRUE(FramesUntil("battle", [] { return CurrentPlay() == Game::BattlefieldPlay::kType; }));
    EXPECT_EQ(GameServerSaw(260), 1u) << "the stage start";
    EXPECT_TRUE(FramesUntil("stage title gone", [] { return !IsOpen("ui_stage.vyu"); }));
    ASSERT_TRUE(FramesUntil("won", [] { return Visible("btn_gotovillage") != nullptr; }));
    EXPECT_EQ(GameServerSaw(290), 1u) << "the stage result";
    ASSERT_TRUE(Touch("btn_gotovillage"));
    ASSERT_TRUE(FramesUntil("village again", [] { return CurrentPlay() == Game::VillagePlay::kType; }));

    EXPECT_EQ(Engine::GetNullPointerHitCount() - m_nullHitsAtStart, 0u)
        << "the road waited on an empty reference";
}

// The window of the desktop resized under the title: the title's page covers each new shape (letterboxed
// where narrower than 3:2) and its button answers the finger where it is drawn.
TEST_F(RoadTest, AResizedViewShowsTheWholeTitleAndItsButtonAnswersWhereItIsDrawn) {
    Start();
    ASSERT_TRUE(FramesUntil("title", [] { return Visible("btn_guest_login_ok") != nullptr; }));
    const struct {
        int width, height;
        int bandRows;
    } shapes[] = {{1704, 960, 0}, {852, 480, 0}, {1024, 768, 43}};
    for (const auto& shape : shapes) {
        const std::string step =
            "title at " + std::to_string(shape.width) + "x" + std::to_string(shape.height);
        SCOPED_TRACE(step);
        ASSERT_TRUE(m_program->view.GetContext()->ResizeSurface(shape.width, shape.height));
        m_program->view.SetNeedsLayout();
        Frame();
        Frame();
        Keep(step);
        const std::string pixels = m_program->view.GetContext()->ReadPixels();
        // The title's page where the layout puts it at this size: from edge to edge across the middle, and
        // up to its top and bottom edges (the surface's own, or the layout's inside a letterboxed viewport);
        // nothing of it is cut off by an old viewport.
        const int inset = 3;
        const int column = shape.width / 4;
        const std::array<int, 3> page = ColourAt(pixels, inset, shape.height / 2);
        EXPECT_GT(page[0] + page[1] + page[2], 30) << "undrawn";
        EXPECT_EQ(ColourAt(pixels, shape.width - 1 - inset, shape.height / 2), page);
        ASSERT_NE(Visible("ui_title_bg"), nullptr);
        const Box edges = DrawnBox(*Visible("ui_title_bg"));
        const int top = std::max(0, static_cast<int>(std::ceil(edges.top)));
        const int bottom = std::min(shape.height - 1, static_cast<int>(edges.bottom) - 1);
        EXPECT_EQ(top == 0, shape.bandRows == 0);
        EXPECT_EQ(ColourAt(pixels, column, top + 1), page) << "the page's top, row " << top;
        EXPECT_EQ(ColourAt(pixels, column, bottom - 1), page) << "the page's bottom, row " << bottom;
        if (shape.bandRows > 0) {
            EXPECT_NE(ColourAt(pixels, column, top - 2), page) << "above the page";
            EXPECT_NE(ColourAt(pixels, column, bottom + 2), page) << "below the page";
        }
        // The button's blue left of its label, where the layout puts it at this size.
        ASSERT_NE(Visible("btn_guest_login_ok"), nullptr);
        const Point blue = DrawnAt(*Visible("btn_guest_login_ok"), -1.6f);
        const std::array<int, 3> button =
            ColourAt(pixels, static_cast<int>(blue.x), static_cast<int>(blue.y));
        EXPECT_NEAR(button[0], 40, 24);
        EXPECT_NEAR(button[1], 110, 24);
        EXPECT_NEAR(button[2], 220, 24);
    }
    // The last shape is letterboxed: the finger lands on the button all the same.
    ASSERT_TRUE(Touch("btn_guest_login_ok"));
    EXPECT_TRUE(FramesUntil("platform login", [this] { return GameServerSaw(3500) == 1; }));
    EXPECT_EQ(Engine::GetNullPointerHitCount() - m_nullHitsAtStart, 0u)
        << "the road waited on an empty reference";
}

// A messenger login kept from an earlier run is resumed at start: no login button, straight to the patch and
// the game server's account login with the stored token.
TEST_F(RoadTest, AStoredMessengerLoginGoesStraightToThePatchAndTheVillage) {
    LoginRet login;
    login.flag = eFlag_Succ;
    login.platform = ePlatform_Pelta;
    login.open_id = "pelta-player";
    login.token = {{1, "access-token", 4000000000}, {2, "pay-token", 4000000000}};
    login.pf = "pf";
    login.pf_key = "pfkey";
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(login));

    Start();
    // The start button answers once the platform's login is back, which a loaded machine may show later
    // than the button.
    ASSERT_TRUE(FramesUntil("platform login back",
                            [] { return Game::GameManager::GetInstance().IsPlatformLoginPending(); }));
    ASSERT_TRUE(Touch("btn_login_using_ondri_id"));
    EXPECT_EQ(Visible("btn_guest_login_ok"), nullptr) << "no login choice on the way";
    ASSERT_TRUE(FramesUntil("village", [] { return CurrentPlay() == Game::VillagePlay::kType; }));
    for (uint16_t id : {uint16_t(3500), uint16_t(20), uint16_t(50)}) {
        EXPECT_EQ(GameServerSaw(id), 1u) << "request " << id;
    }
    EXPECT_EQ(m_world->Platform().CountRequests("/auth/guest_register/"), 0);
    EXPECT_EQ(Engine::GetNullPointerHitCount() - m_nullHitsAtStart, 0u)
        << "the road waited on an empty reference";
}

// The development world's notice shown over the village in the game's window, as the player sees it on the
// display: the alert lies on a backdrop that dims the village around it (black from alpha 0.1 at the
// middle to 0.7 at the corners, so more at the window's edges than near the alert), its rounded corners show
// the dimmed village, and its panel is where the alert is. The village's own picture is read off the display
// before the notice shows and after it closed; where it stayed the same, the display under the backdrop is
// that picture dimmed by the backdrop, not the backdrop over a plain background.
TEST_F(RoadTest, TheWorldsNoticeOverTheVillageShowsTheVillageDimmedAroundItOnTheDisplay) {
    // The platform SDK's resources, which the program ships beside itself.
    ASSERT_TRUE(DevWorld::WritePlatformBundle(m_package));
    ASSERT_NO_FATAL_FAILURE(Start(true));
    void* window = m_program->WindowHandle();
    ASSERT_NE(window, nullptr);
    const Platform::CGRect place = TestSupport::WindowPlace(window);
    EXPECT_EQ(place.origin.x, kWindowX);
    EXPECT_EQ(place.origin.y, kWindowY);
    ASSERT_EQ(m_program->view.GetContext()->Width(), kWindowWidth);
    ASSERT_EQ(m_program->view.GetContext()->Height(), kWindowHeight);
    // The screen is the window in the game's points: the design's, at twice its size.
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    ASSERT_EQ(screen.size.width, Shell::DesktopApp::kDesignWidth);
    ASSERT_EQ(screen.size.height, Shell::DesktopApp::kDesignHeight);
    constexpr double kScale = 2.0;
    ASSERT_EQ(Platform::ScreenFacts::GetInstance().GetScale(), kScale);

    ASSERT_TRUE(FramesUntil("title", [] { return Visible("btn_guest_login_ok") != nullptr; }));
    ASSERT_TRUE(Touch("btn_guest_login_ok"));
    ASSERT_TRUE(FramesUntil("village", [] { return CurrentPlay() == Game::VillagePlay::kType; }));
    ZKPlatform* platform = ZKPlatform::GetInstance();
    const auto* scene = reinterpret_cast<const unsigned char*>(DevWorld::World::kNoticeScene);
    ASSERT_TRUE(FramesUntil("the world's notices", [&] {
        return !platform->ZKGetNoticeData(eMSG_NOTICETYPE_ALERT, scene).empty();
    }));
    ASSERT_TRUE(FramesUntilLayersRest("the village"));
    const ScreenPicture before = TestSupport::ReadWindow(window);

    platform->ZKShowNotice(eMSG_NOTICETYPE_ALERT, scene);
    KXAlertView* alert = nullptr;
    ASSERT_TRUE(FramesUntil("the notice's bounce", [&] {
        alert = KXAlertView::getPopedView();
        return alert != nullptr && alert->animationForKey("transform.scale") == nullptr &&
               alert->superview() != nullptr && alert->superview()->animationForKey("opacity") == nullptr;
    }));
    ASSERT_TRUE(FramesUntilLayersRest("the notice"));
    const ScreenPicture shown = TestSupport::ReadWindow(window);
    alert = KXAlertView::getPopedView();
    ASSERT_NE(alert, nullptr);
    // The alert's frame in the window's pixels.
    const Platform::CGRect points = alert->PresentedFrameOnScreen();
    const Platform::CGRect frame{points.origin.x * kScale, points.origin.y * kScale,
                                 points.size.width * kScale, points.size.height * kScale};
    ASSERT_GT(frame.size.width, 100.0);
    ASSERT_GT(frame.size.height, 100.0);
    ASSERT_LT(frame.size.width, kWindowWidth - 100.0);
    ASSERT_LT(frame.size.height, kWindowHeight - 100.0);
    const int left = static_cast<int>(std::lround(frame.GetMinX()));
    const int top = static_cast<int>(std::lround(frame.GetMinY()));
    const int right = static_cast<int>(std::lround(frame.GetMaxX()));
    const int bottom = static_cast<int>(std::lround(frame.GetMaxY()));
    Platform::UIScreenWindow* layer = Platform::UIWindowScreen::GetInstance().GetScreenWindow(
        *Platform::UIApplication::GetInstance().GetDelegateWindow());
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->GetPicture().has_value());
    // A copy: the layer is painted again once the alert goes.
    const Platform::UIImage picture = *layer->GetPicture();
    ASSERT_EQ(layer->GetPictureScale(), kScale);
    const Platform::CGRect painted = layer->GetScreenFrame();
    // The painter's picture at a pixel of the window, RGBA; alpha -1 off the picture.
    const auto paintedAt = [&](int x, int y) -> std::array<int, 4> {
        const int px = x - static_cast<int>(std::lround(painted.origin.x * kScale));
        const int py = y - static_cast<int>(std::lround(painted.origin.y * kScale));
        if (px < 0 || py < 0 || px >= picture.GetWidth() || py >= picture.GetHeight()) {
            return {0, 0, 0, -1};
        }
        const uint8_t* p =
            &picture
                 .GetPixels()[(static_cast<size_t>(py) * picture.GetWidth() + static_cast<size_t>(px)) * 4];
        return {p[0], p[1], p[2], p[3]};
    };

    // The player closes it; the village is read again once the frame without it is shown.
    auto* close = dynamic_cast<Platform::UIButton*>(alert->viewWithTag(AnnouncementManager::kCancelTag));
    ASSERT_NE(close, nullptr);
    const Platform::CGRect closeFrame = close->PresentedFrameOnScreen();
    Click(static_cast<float>(closeFrame.GetMidX() * kScale),
          static_cast<float>(closeFrame.GetMidY() * kScale));
    ASSERT_TRUE(FramesUntil("the notice closed", [] { return KXAlertView::getPopedView() == nullptr; }));
    ASSERT_TRUE(FramesUntilLayersRest("the village again"));
    const ScreenPicture after = TestSupport::ReadWindow(window);
    ASSERT_EQ(before.width, kWindowWidth);
    ASSERT_EQ(before.height, kWindowHeight);
    ASSERT_EQ(shown.width, kWindowWidth);
    ASSERT_EQ(after.width, kWindowWidth);
    ASSERT_EQ(shown.height, kWindowHeight);
    ASSERT_EQ(after.height, kWindowHeight);

    // The village's picture where it stayed the same while the notice was up.
    const auto still = [&](int x, int y) { return Same(before.At(x, y), after.At(x, y), 2); };
    const auto dimmed = [&](int x, int y, const ScreenPicture& village) {
        const double keep = BackdropKeeps(x, y, kWindowWidth, kWindowHeight);
        const ScreenPicture::Colour c = village.At(x, y);
        return Near(shown.At(x, y), c.r * keep, c.g * keep, c.b * keep, 6);
    };

    // Around the alert: every still pixel of the village shows dimmed by the backdrop there, which is no
    // plain grey but varies as the village does.
    struct Region {
        const char* name;
        double shown = 0;
        double village = 0;
        double expected = 0;
        size_t pixels = 0;
    };
    Region nearAlert{"near the alert"};
    Region edges{"at the window's edges"};
    constexpr int kBand = 48;
    size_t backdrop = 0;
    size_t stillPixels = 0;
    size_t asDimmed = 0;
    size_t asGrey = 0;
    std::vector<std::pair<double, double>> luminances;
    std::string firstMiss;
    for (int y = 0; y < kWindowHeight; y += 2) {
        for (int x = 0; x < kWindowWidth; x += 2) {
            if (x >= left - 2 && x < right + 2 && y >= top - 2 && y < bottom + 2) {
                continue;
            }
            ++backdrop;
            if (!still(x, y)) {
                continue;
            }
            ++stillPixels;
            const double keep = BackdropKeeps(x, y, kWindowWidth, kWindowHeight);
            if (dimmed(x, y, before)) {
                ++asDimmed;
            } else if (firstMiss.empty()) {
                firstMiss = "at (" + std::to_string(x) + ", " + std::to_string(y) +
                            "): " + Describe(shown.At(x, y)) + " over the village's " +
                            Describe(before.At(x, y)) + " dimmed to " + std::to_string(keep);
            }
            if (Near(shown.At(x, y), 255 * keep, 255 * keep, 255 * keep, 6)) {
                ++asGrey;
            }
            const double village = Luminance(before.At(x, y));
            luminances.emplace_back(Luminance(shown.At(x, y)), village * keep);
            const int outside = std::max({left - x, x - right, top - y, y - bottom});
            const int fromEdge = std::min({x, y, kWindowWidth - 1 - x, kWindowHeight - 1 - y});
            for (Region* region : {&nearAlert, &edges}) {
                if ((region == &nearAlert && outside < kBand) || (region == &edges && fromEdge < kBand)) {
                    region->shown += Luminance(shown.At(x, y));
                    region->village += village;
                    region->expected += village * keep;
                    ++region->pixels;
                }
            }
        }
    }
    ASSERT_GT(stillPixels, backdrop / 2) << "the village moved nearly everywhere";
    EXPECT_GT(asDimmed, stillPixels * 97 / 100)
        << asDimmed << " of " << stillPixels << " still pixels show the village dimmed; first miss "
        << firstMiss;
    EXPECT_LT(asGrey, stillPixels / 20)
        << asGrey << " of " << stillPixels << " still pixels show the backdrop over white";
    // The displayed luminance follows the village's dimmed luminance.
    double meanShown = 0;
    double meanDimmed = 0;
    for (const auto& [seen, expected] : luminances) {
        meanShown += seen;
        meanDimmed += expected;
    }
    meanShown /= static_cast<double>(luminances.size());
    meanDimmed /= static_cast<double>(luminances.size());
    double covariance = 0;
    double varianceShown = 0;
    double varianceDimmed = 0;
    for (const auto& [seen, expected] : luminances) {
        covariance += (seen - meanShown) * (expected - meanDimmed);
        varianceShown += (seen - meanShown) * (seen - meanShown);
        varianceDimmed += (expected - meanDimmed) * (expected - meanDimmed);
    }
    const double spread = std::sqrt(varianceShown / static_cast<double>(luminances.size()));
    const double correlation = covariance / std::sqrt(varianceShown * varianceDimmed);
    std::printf(
        "around the alert: %zu of %zu pixels still, %zu of them the village dimmed, %zu the backdrop over "
        "white; luminance spread %.1f, correlation with the village dimmed %.3f\n",
        stillPixels, backdrop, asDimmed, asGrey, spread, correlation);
    EXPECT_GT(spread, 8.0) << "the backdrop's area is nearly one colour";
    EXPECT_GT(correlation, 0.95) << "the backdrop's area does not vary as the village does";
    // Dimmed: darker than the village, and more at the edges than near the alert.
    for (const Region* region : {&nearAlert, &edges}) {
        ASSERT_GT(region->pixels, 1000u) << region->name;
        const double kept = region->shown / region->village;
        std::printf("%s: luminance %.1f on the display, %.1f in the village (%.3f of it; the backdrop keeps "
                    "%.3f)\n",
                    region->name, region->shown / static_cast<double>(region->pixels),
                    region->village / static_cast<double>(region->pixels), kept,
                    region->expected / region->village);
        EXPECT_NEAR(kept, region->expected / region->village, 0.04) << region->name;
        EXPECT_LT(kept, 1.0) << region->name;
    }
    EXPECT_LT(edges.shown / edges.village, nearAlert.shown / nearAlert.village - 0.15)
        << "the edges are dimmed no more than near the alert";
    EXPECT_LT(edges.shown / static_cast<double>(edges.pixels),
              nearAlert.shown / static_cast<double>(nearAlert.pixels))
        << "the edges show no darker than near the alert";

    // The alert's rounded corners: the corner pixels of its frame lie outside the rounded panel and show the
    // village dimmed; a little further in, the panel shows.
    const struct {
        int x, y, inX, inY;
    } corners[] = {{left, top, 1, 1},
                   {right - 1, top, -1, 1},
                   {left, bottom - 1, 1, -1},
                   {right - 1, bottom - 1, -1, -1}};
    for (const auto& corner : corners) {
        SCOPED_TRACE("the alert's corner at (" + std::to_string(corner.x) + ", " + std::to_string(corner.y) +
                     ")");
        for (const auto& [dx, dy] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{0, 1}}) {
            const int x = corner.x + dx * corner.inX;
            const int y = corner.y + dy * corner.inY;
            EXPECT_TRUE(dimmed(x, y, before) || dimmed(x, y, after))
                << "at (" << x << ", " << y << "): " << Describe(shown.At(x, y)) << ", the village "
                << Describe(before.At(x, y)) << " dimmed to "
                << BackdropKeeps(x, y, kWindowWidth, kWindowHeight);
            EXPECT_LT(paintedAt(x, y)[3], 255) << "the panel is painted on its corner";
        }
        std::printf("the alert's corner at (%d, %d): %s on the display, the village %s\n", corner.x, corner.y,
                    Describe(shown.At(corner.x, corner.y)).c_str(),
                    Describe(before.At(corner.x, corner.y)).c_str());
        const int x = corner.x + 8 * corner.inX;
        const int y = corner.y + 8 * corner.inY;
        const std::array<int, 4> panel = paintedAt(x, y);
        EXPECT_EQ(panel[3], 255) << "the panel is not opaque inside its corner";
        EXPECT_TRUE(Near(shown.At(x, y), panel[0], panel[1], panel[2], 4))
            << "inside the corner, at (" << x << ", " << y << "): " << Describe(shown.At(x, y));
    }

    // The alert's panel where the alert is: its opaque parts show as painted.
    size_t opaque = 0;
    size_t asPainted = 0;
    for (int y = top + 8; y < bottom - 8; y += 3) {
        for (int x = left + 8; x < right - 8; x += 3) {
            const std::array<int, 4> paint = paintedAt(x, y);
            if (paint[3] != 255) {
                continue;
            }
            ++opaque;
            if (Near(shown.At(x, y), paint[0], paint[1], paint[2], 4)) {
                ++asPainted;
            }
        }
    }
    const size_t grid =
        static_cast<size_t>((right - left - 16) / 3) * static_cast<size_t>((bottom - top - 16) / 3);
    EXPECT_GT(opaque, grid / 2) << "the panel is mostly not opaque";
    EXPECT_GT(asPainted, opaque * 99 / 100)
        << asPainted << " of " << opaque << " opaque panel pixels show it";
    EXPECT_EQ(Engine::GetNullPointerHitCount() - m_nullHitsAtStart, 0u)
        << "the road waited on an empty reference";
}

// "Log in with id" pressed on the box's first text, in the game's window through the desktop loop, as a
// player meets the title before any other login: the game server gets the auth login with that text and
// answers with the account, which takes the game from the title into the village. The title's login is
// over: its login-started flag is clear, the village is what the display shows and its button leads on.
TEST_F(RoadTest, TheIdLoginOnTheBoxsFirstTextEndsInTheVillage) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheIdBox());
    void* window = m_program->WindowHandle();

    ASSERT_TRUE(Touch("btn_login"));
    ASSERT_TRUE(FramesUntil("the village or a message", [] {
        return CurrentPlay() == Game::VillagePlay::kType || !Platform::Alert::GetVisibleAlerts().empty();
    }));
    for (const Platform::Alert* alert : Platform::Alert::GetVisibleAlerts()) {
        ADD_FAILURE() << "a message instead of the village: \"" << alert->GetTitle() << "\", \""
                      << alert->GetMessage() << "\"";
    }
    ASSERT_EQ(CurrentPlay(), Game::VillagePlay::kType);
    EXPECT_EQ(AuthLoginIds(), std::vector<std::string>{"userID"});
    EXPECT_EQ(GameServerSaw(50), 1u) << "the enter request";
    EXPECT_EQ(GameServerSaw(3500), 0u) << "no platform login on the way";
    const Game::UIHandler* handler = Game::GameManager::GetInstance().GetUIHandler().Get();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->loginBusy, 0) << "the login-started flag";

    // On the display: the village's button, blue left of its label where the layout draws it, and no title.
    ASSERT_TRUE(FramesUntil("the village's button", [] { return Visible("btn_world_map") != nullptr; }));
    ASSERT_TRUE(FramesUntilLayersRest("the village at rest"));
    EXPECT_EQ(Visible("btn_login"), nullptr);
    const ScreenPicture shown = TestSupport::ReadWindow(window);
    ASSERT_EQ(shown.width, kWindowWidth);
    ASSERT_NE(Visible("btn_world_map"), nullptr);
    const Point blue = DrawnAt(*Visible("btn_world_map"), -1.2f);
    const ScreenPicture::Colour button = shown.At(static_cast<int>(blue.x), static_cast<int>(blue.y));
    EXPECT_TRUE(Near(button, 40, 110, 220, 24)) << "the village's button shows " << Describe(button);

    ASSERT_TRUE(Touch("btn_world_map"));
    EXPECT_TRUE(FramesUntil("world map", [] { return CurrentPlay() == Game::WorldMapPlay::kType; }));
    EXPECT_EQ(Engine::GetNullPointerHitCount() - m_nullHitsAtStart, 0u)
        << "the road waited on an empty reference";
}

// The title's id box, in the game's window through the desktop loop: what the player types over the box's
// first text stays in it through a refresh of the open views (the one the account's answers and the daily
// reset make), on the display and in the text the login reads, and "Log in with id" then logs in with it.
TEST_F(RoadTest, TheIdBoxKeepsWhatIsTypedThroughARefreshAndLogsInWithIt) {
    ASSERT_NO_FATAL_FAILURE(StartAtTheIdBox());
    void* window = m_program->WindowHandle();
    // The box's part of the window; the text is drawn inside the node's rectangle.
    const Box place = DrawnBox(*Visible("edit_userid"));
    const auto boxPicture = [&] {
        const ScreenPicture picture = TestSupport::ReadWindow(window);
        std::vector<ScreenPicture::Colour> pixels;
        for (int y = static_cast<int>(place.top); y < static_cast<int>(place.bottom); ++y) {
            for (int x = static_cast<int>(place.left); x < static_cast<int>(place.right); ++x) {
                pixels.push_back(picture.At(x, y));
            }
        }
        return pixels;
    };
    // Pixels of two pictures of the box that differ by more than a shade.
    const auto differing = [](const std::vector<ScreenPicture::Colour>& a,
                              const std::vector<ScreenPicture::Colour>& b) {
        size_t count = a.size() == b.size() ? 0 : std::max(a.size(), b.size());
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            count += Same(a[i], b[i], 24) ? 0 : 1;
        }
        return count;
    };
    ASSERT_TRUE(FramesUntilLayersRest("title at rest"));
    const std::vector<ScreenPicture::Colour> placeholder = boxPicture();

    ASSERT_TRUE(Touch("edit_userid"));
    ASSERT_TRUE(
        FramesUntil("the box takes the keyboard", [this] { return m_program->view.IsFirstResponder(); }));
    for (const char* key : {"p", "l", "a", "y", "e", "r", "1"}) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, key, sizeof(event.text.text));
        SDL_PushEvent(&event);
        Frame();
    }
    ASSERT_EQ(BoxText(), "player1");
    Frame();
    const std::vector<ScreenPicture::Colour> typed = boxPicture();
    ASSERT_GT(differing(typed, placeholder), 200u) << "the typed id does not show";

    // The open views refill their contents; the box's own fill would put the first text back.
    for (int refresh = 0; refresh < 3; ++refresh) {
        Game::RefreshUIViewContents(false);
        Frame();
    }
    EXPECT_EQ(BoxText(), "player1");
    const std::vector<ScreenPicture::Colour> refreshed = boxPicture();
    // Only the caret, a bar a pixel or two wide, may differ from the picture right after typing.
    EXPECT_LT(differing(refreshed, typed), 120u) << "the box no longer shows what was typed";
    EXPECT_GT(differing(refreshed, placeholder), 200u) << "the box shows its first text again";

    ASSERT_TRUE(Touch("btn_login"));
    ASSERT_TRUE(FramesUntil("village", [] { return CurrentPlay() == Game::VillagePlay::kType; }));
    EXPECT_EQ(AuthLoginIds(), std::vector<std::string>{"player1"});
}

} // namespace
