// The whole road in one process: the shell's view controller on a headless GL context, the development
// world's content pack and servers on 127.0.0.1, and a player who only touches the buttons on screen. From a
// first start through the brand, the title and a guest login, the patch, the game-server login, the
// village, the world map and a won stage back to the village. A failing step saves the screen of every step
// so far into the test's folder (KELVARIN_ROAD_LOG set: for a passing run too), with the end of the log.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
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
#include "devworld/ContentPack.h"
#include "devworld/GameServerPeer.h"
#include "devworld/LoopbackHttpServer.h"
#include "devworld/PNGWriter.h"
#include "devworld/TempDir.h"
#include "devworld/World.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/NullPointerCount.h"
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
#include "sdk/platform/ZKAuthRecord.h"
#include "shell/AppDelegate.h"
#include "shell/GLView.h"
#include "shell/ServerSettingsFile.h"
#include "shell/ViewController.h"

namespace {

using Game::PlayModuleManager;
using Game::UINode;

// A bound for a step that never comes, far above a step's time on a loaded machine.
constexpr double kStepLimitSeconds = 240.0;

// One start of the program: the application delegate, the view controller and its GL view, launched and
// shown as the desktop program does it.
struct Program {
    Program() {
        delegate.DidFinishLaunchingWithOptions(nlohmann::json::object());
        controller.SetGlView(&view);
        controller.ViewDidLoad();
    }
    ~Program() {
        controller.ViewDidDisappear();
        Platform::MainQueue::GetInstance().Drain();
        controller.StopLoginTimers();
        controller.StopNoticeThreads();
        view.FinalGLES();
    }
    Shell::AppDelegate delegate;
    Shell::ViewController controller;
    Shell::GLView view;
};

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

    void Start() {
        m_program = std::make_unique<Program>();
        ASSERT_TRUE(m_program->controller.ViewDidAppear());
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
        Platform::MainQueue::GetInstance().Drain();
        m_program->view.TickDisplayLink(Platform::WallClock::MonotonicSeconds());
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

    // The player's finger on the middle of the named button, as the window's touches reach the view.
    bool Touch(const std::string& name) {
        if (!FramesUntil("before touching " + name, [&] { return Visible(name) != nullptr; })) {
            return false;
        }
        const Point at = DrawnAt(*Visible(name));
        const float scale = m_program->view.GetContentScale();
        m_program->view.TouchesBegan(at.x / scale, at.y / scale);
        Frame();
        m_program->view.TouchesEnded(at.x / scale, at.y / scale);
        Frame();
        return true;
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

    // Keeps the screen as it is now, named after the step.
    void Keep(const std::string& step) {
        if (!m_program || m_program->view.GetContext() == nullptr) {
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

} // namespace
