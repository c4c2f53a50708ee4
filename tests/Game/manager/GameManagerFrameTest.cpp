// The program's frame road on the headless context: the game manager's frames advance its clocks, run its
// one task queue with the scaled time, update the scene on screen and draw it.
#include "Game/manager/GameManager.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "tests/engine/scene/SpriteSceneFixture.h"
#include "tests/engine/ui/ProbeView.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using TestSupport::Rgba;

// Notes the frame in which the queue ran it.
class NoteTask : public Engine::Task {
public:
    void Run() override { runs->push_back(name); }
    std::vector<std::string>* runs = nullptr;
    std::string name;
};

class GameManagerFrameTest : public SpriteScene::Fixture {
protected:
    void SetUp() override {
        SpriteScene::Fixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        m_manager = std::make_unique<Game::GameManager>();
        Game::GameManager::SetInstance(m_manager.get());
        m_manager->SetViewSize(kWidth, kHeight);
    }

    void TearDown() override {
        if (m_manager) {
            m_manager->GetTaskQueue()->Clear();
        }
        Game::GameManager::SetInstance(nullptr);
        m_manager.reset();
        SpriteScene::Fixture::TearDown();
    }

    // The manager's own scene takes layout 471 as its UI root: a red image over the UI rectangle given.
    void WriteRootLayout(const Game::UIRect& rect) {
        WriteAtlas();
        WriteLayout("root", 1, rect);
        Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 471, "ui/root.vyu");
    }

    void Queue(float delay, const std::string& name) {
        PointerTo<NoteTask> task;
        task.Create()->runs = &m_runs;
        task->name = name;
        task->delay = delay;
        m_manager->GetTaskQueue()->Push(PointerTo<Engine::Task>(task));
    }

    std::unique_ptr<Game::GameManager> m_manager;
    std::vector<std::string> m_runs;
};

TEST_F(GameManagerFrameTest, FramesDrawTheSceneOnScreenOverAClearedSurface) {
    WriteRootLayout(Game::UIRect(-1, 1, 2, 2));
    // Left over from before: the frame clears it.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (int frame = 0; frame < 3; ++frame) {
        m_manager->Frame(1.0 / 30);
        m_context->SwapBuffers();
    }
    glFinish();
    ASSERT_TRUE(m_manager->GetScene()->GetUIRoot());
    // The 64 x 64 surface is letterboxed to 3:2; the image sits at the centre of the UI screen.
    EXPECT_TRUE(LivingScene::NearPixel(ReadPixel(kWidth / 2, kHeight / 2), 255, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(ReadPixel(2, 2), 0, 0, 0));
    EXPECT_TRUE(LivingScene::NearPixel(ReadPixel(kWidth - 3, kHeight / 2), 0, 0, 0));
    EXPECT_EQ(m_manager->GetFrameCount(), 3u);
}

TEST_F(GameManagerFrameTest, EachFrameUpdatesTheSceneOnScreen) {
    WriteRootLayout(Game::UIRect(-1, 1, 2, 2));
    std::vector<std::string> events;
    PointerTo<Game::UINode> image = m_manager->FindUINode("root image");
    ASSERT_TRUE(image);
    TestSupport::ProbeView* probe = TestSupport::AttachProbe(*image, &events);
    for (int frame = 0; frame < 4; ++frame) {
        m_manager->Frame(1.0 / 30);
    }
    probe->events = nullptr;
    EXPECT_EQ(events, std::vector<std::string>(4, "root image:update"));
}

TEST_F(GameManagerFrameTest, ClocksClampTheFrameTimeAndScaleTheGameClock) {
    // 0.2 as a float, widened: the clamp's exact value.
    const double clamp = static_cast<double>(0.2f);
    struct Case {
        double speed;
        double seconds;
        double real;
        double game;
    };
    const Case cases[] = {
        {1.0, 0.05, 0.05, 0.05},
        {1.0, 0.5, clamp, clamp},
        {2.0, 0.1, 0.1, 0.2},
        {4.0, 0.5, clamp, clamp * 4},
    };
    for (const Case& c : cases) {
        Game::GameManager manager;
        manager.SetGameSpeed(c.speed);
        manager.Update(c.seconds);
        EXPECT_DOUBLE_EQ(manager.GetTotalTime(), c.seconds) << c.speed << " " << c.seconds;
        EXPECT_DOUBLE_EQ(manager.GetRealTime(), c.real) << c.speed << " " << c.seconds;
        EXPECT_DOUBLE_EQ(manager.GetGameTime(), c.game) << c.speed << " " << c.seconds;
        EXPECT_EQ(manager.GetFrameCount(), 1u);
    }
}

TEST_F(GameManagerFrameTest, TheOneTaskQueueRunsWithTheScaledFrameTime) {
    Queue(0, "next frame");
    Queue(0.3f, "after 0.3 s of game time");
    Queue(1.0f, "after a second");
    // 0.15 s of game time.
    m_manager->Frame(0.15);
    EXPECT_EQ(m_runs, std::vector<std::string>{"next frame"});
    // A long frame counts 0.2 s, doubled: 0.55 s in all.
    m_manager->SetGameSpeed(2.0);
    m_manager->Frame(2.0);
    EXPECT_EQ(m_runs, (std::vector<std::string>{"next frame", "after 0.3 s of game time"}));
    EXPECT_EQ(m_manager->GetTaskQueue()->GetTasks().count, 1u);
    // 0.2 s at four times the speed: 1.35 s in all.
    m_manager->SetGameSpeed(4.0);
    m_manager->Frame(1.0);
    EXPECT_EQ(m_runs.size(), 3u);
    EXPECT_EQ(m_manager->GetTaskQueue()->GetTasks().count, 0u);
}

TEST_F(GameManagerFrameTest, AFrameAnswersAPendingFreeSpaceRequest) {
    m_manager->SetFreeDiskSpaceOverride(2468);
    m_manager->RequestFreeDiskSpace();
    EXPECT_EQ(m_manager->GetFreeDiskSpace(), -1);
    m_manager->Frame(1.0 / 30);
    EXPECT_EQ(m_manager->GetFreeDiskSpace(), 2468);
}

} // namespace
