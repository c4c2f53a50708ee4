// The M commands in a started game: real cameras of a play's scene, glides on the game manager's task
// queue under frames of 0.1 s (the game clock standing while the game is paused), nodes of written
// layouts, and a zone list found by its type name. A chained "&Test code11." shows whether the chain ran.
#include "Game/screens/UIZoneSelectScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "engine/core/TaskQueue.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/Game/manager/RecordingPlay.h"
#include "tests/Game/ui/triggers/TriggersGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {
namespace MovementTests {

using TriggerTests::NodeRef;

constexpr const char* kMoveProbe = "&Test code11.";
constexpr float kWorldWidth = 11.111111f;

class MovementCommandsTest : public TriggerTests::TriggersGame {
protected:
    // A play made current on the started scene (its UI root holds the layouts), the camera at (3, 20, 7)
    // with the custom zoom 1.
    void StartWithCamera() {
        StartGame();
        Engine::PointerTo<Game::Scene> scene = M().GetScene();
        scene->ResetCamera();
        Engine::PointerTo<TestPlays::RecordingPlay> play;
        play.Create();
        play->GetScene() = scene;
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        plays.SetPlay(1, play);
        plays.ChangePlay(1, false, false, true);
        Camera().SetPosition(Engine::Vector3<float>(3, 20, 7));
        TestSupport::ResetBridge();
    }
    Engine::Camera& Camera() { return *M().GetScene()->GetCamera(); }

    // Runs the command through the UI handler's entry; whether its chain ran.
    bool Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        const size_t before = TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
        Handler().OnTriggerAction(
            Engine::WeakPointerTo<Game::UINode>(node), command,
            Engine::StringToU32String(text.empty() ? kMoveProbe : text + "\r\n" + kMoveProbe));
        return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size() > before;
    }

    static int Queued(const char* typeName) {
        const auto& tasks = Game::GameManager::GetInstance().GetTaskQueue()->GetTasks();
        int found = 0;
        for (int index = tasks.head; index != 0; index = tasks.Next(index)) {
            const Engine::Task* task = tasks.nodes[index].element.Get();
            found += task != nullptr && std::strcmp(task->GetTypeName(), typeName) == 0 ? 1 : 0;
        }
        return found;
    }

    static float CentreX(const NodeRef& node) { return node->GetRect().x + node->GetRect().width * 0.5f; }
    static float CentreY(const NodeRef& node) { return node->GetRect().y - node->GetRect().height * 0.5f; }
};

// Each step starts from the camera's custom zoom and stops at its limit; the zoom glides over the seconds
// of line 2 and scales the visible world.
TEST_F(MovementCommandsTest, ZoomStepsStopAtTheirLimitsAndScaleTheVisibleWorld) {
    StartWithCamera();
    struct Case {
        const char* command;
        float from;
        float to;
    };
    const Case cases[] = {
        {"Move custom camera Zoom In.", 0.7f, 0.6f},
        {"Move custom camera Zoom In.", 1.0f, 0.8f},
        {"Move custom camera Zoom Out.", 1.4f, 1.5f},
        {"Move custom camera Zoom Out.", 1.0f, 1.2f},
    };
    for (const Case& c : cases) {
        Camera().SetCustomZoom(c.from);
        const char* lines = std::strcmp(c.command, "Move custom camera Zoom In.") == 0 ? "0.2\r\n0.6\r\n0.5"
                                                                                       : "0.2\r\n1.5\r\n0.5";
        EXPECT_TRUE(Run(c.command, lines)) << c.command << " " << c.from;
        RunFrames(2);
        const float between = Camera().GetCustomZoom();
        EXPECT_GT(std::abs(between - c.from), 0.0f) << c.from;
        EXPECT_GT(std::abs(between - c.to), 1e-4f) << c.from;
        RunFrames(6);
        EXPECT_NEAR(Camera().GetCustomZoom(), c.to, 1e-5f) << c.command << " " << c.from;
        EXPECT_NEAR(Camera().GetOrthographicWidth(), c.to * kWorldWidth, 1e-4f) << c.from;
        EXPECT_EQ(Camera().GetPosition(), Engine::Vector3<float>(3, 20, 7));
    }
}

TEST_F(MovementCommandsTest, TheCustomCameraIsSetAtOnceWithoutTouchingAQueuedGlide) {
    StartWithCamera();
    EXPECT_TRUE(Run("Move custom camera.", "9\r\n9\r\n2\r\n10"));
    ASSERT_EQ(Queued("MoveCustomCameraTask"), 1);
    EXPECT_TRUE(Run("Move custom camera set.", "5\r\n3\r\n1"));
    EXPECT_EQ(Camera().GetPosition(), Engine::Vector3<float>(5, 0, 3));
    EXPECT_FLOAT_EQ(Camera().GetOrthographicWidth(), kWorldWidth);
    EXPECT_FLOAT_EQ(Camera().GetOrthographicHeight(), kWorldWidth / M().GetViewAspect());
    EXPECT_FLOAT_EQ(Camera().GetOrthographicNear(), 1.0f);
    EXPECT_FLOAT_EQ(Camera().GetOrthographicFar(), 1000.0f);
    EXPECT_TRUE(Camera().IsCustomCamera());
    EXPECT_FLOAT_EQ(Camera().GetCustomZoom(), 1.0f);
    EXPECT_EQ(Queued("MoveCustomCameraTask"), 1);
}

// A glide of a kind removes the queued one of that kind, whatever it moves; node glides go on the real
// clock while the game is paused, custom camera glides on the game clock wait.
TEST_F(MovementCommandsTest, NodesGlideWhilePausedTheCustomCameraWaitsAndANewGlideReplacesTheOld) {
    StartWithCamera();
    const NodeRef page = OpenTree(
        "ui/move.vyu", {.name = "move", .children = {{.name = "a"}, {.name = "b"}, {.name = "button"}}});
    const NodeRef a = NodeOf(page, "a");
    const NodeRef b = NodeOf(page, "b");
    const NodeRef button = NodeOf(page, "button");
    const Game::UIRect startA = a->GetRect();
    Game::Action::PauseGame();
    EXPECT_TRUE(Run("Move node.", "a\r\n5\r\n5\r\n0.5", button));
    EXPECT_TRUE(Run("Move node.", "b\r\n5\r\n-5\r\n0.5", button));
    EXPECT_TRUE(Run("Move custom camera.", "9\r\n1\r\n2\r\n0.5"));
    EXPECT_EQ(Queued("MoveNodeTask"), 1);
    RunFrames(8);
    EXPECT_EQ(a->GetRect().x, startA.x);
    EXPECT_EQ(a->GetRect().y, startA.y);
    EXPECT_FLOAT_EQ(CentreX(b), 5.0f);
    EXPECT_FLOAT_EQ(CentreY(b), -5.0f);
    EXPECT_EQ(Camera().GetPosition(), Engine::Vector3<float>(3, 20, 7));
    EXPECT_FLOAT_EQ(Camera().GetCustomZoom(), 1.0f);

    Game::Action::UnpauseGame();
    // A second custom glide replaces the first, which never arrives.
    EXPECT_TRUE(Run("Move custom camera.", "-1\r\n4\r\n0.5\r\n0.5"));
    EXPECT_EQ(Queued("MoveCustomCameraTask"), 1);
    RunFrames(8);
    EXPECT_EQ(Camera().GetPosition(), Engine::Vector3<float>(-1, 20, 4));
    EXPECT_FLOAT_EQ(Camera().GetCustomZoom(), 0.5f);
    EXPECT_FLOAT_EQ(Camera().GetOrthographicWidth(), 0.5f * kWorldWidth);

    // "self" is the triggering node; a name nothing near has, or no triggering node, moves nothing.
    EXPECT_TRUE(Run("Move node.", "self\r\n-2\r\n2", button));
    RunFrames(1);
    EXPECT_FLOAT_EQ(CentreX(button), -2.0f);
    EXPECT_FLOAT_EQ(CentreY(button), 2.0f);
    for (const NodeRef& from : {button, NodeRef()}) {
        EXPECT_TRUE(Run("Move node.", from ? "nowhere\r\n1\r\n1" : "a\r\n1\r\n1", from));
        EXPECT_EQ(Queued("MoveNodeTask"), 0);
    }
}

// The camera glides of the scene: the duration is read only from its own line, a negative one jumps at
// once inside the command.
TEST_F(MovementCommandsTest, CameraGlidesReadTheirDurationOnlyFromTheirOwnLine) {
    StartWithCamera();
    EXPECT_TRUE(Run("Move camera.", ""));
    EXPECT_EQ(Queued("MoveCameraTask"), 1);
    RunFrames(1);
    EXPECT_EQ(Camera().GetPosition(), Engine::Vector3<float>(0, 20, 0));
    EXPECT_TRUE(Run("Move camera.", "4\r\n-6\r\n-1"));
    EXPECT_EQ(Camera().GetPosition(), Engine::Vector3<float>(4, 20, -6));
    EXPECT_EQ(Queued("MoveCameraTask"), 0);
    EXPECT_TRUE(Run("Move custom camera.", "2\r\n2\r\n0.25\r\n-1"));
    EXPECT_EQ(Camera().GetPosition(), Engine::Vector3<float>(2, 20, 2));
    EXPECT_FLOAT_EQ(Camera().GetCustomZoom(), 0.25f);
    EXPECT_EQ(Queued("MoveCustomCameraTask"), 0);
    // The play keeps the camera as its battle setting.
    EXPECT_TRUE(Run("Move Camera Battle Setting.", ""));
    Game::BaseGamePlay& play = *Game::PlayModuleManager::GetInstance().GetCurrentPlay();
    EXPECT_EQ(play.GetCameraPosition(), Engine::Vector3<float>(2, 20, 2));
    EXPECT_FLOAT_EQ(play.GetCameraZoom(), 0.25f * kWorldWidth);
}

TEST_F(MovementCommandsTest, ZoneStepsGoToTheZoneListAndMemoryClearOnlyRunsTheChain) {
    StartWithCamera();
    for (const char* command : {"Move to next zone.", "Move to previous zone.", "Memory Clear."}) {
        EXPECT_TRUE(Run(command, "")) << command;
    }
    const NodeRef map = OpenTree(
        "ui/zones.vyu", {.name = "zones", .children = {{.name = "list", .type = "Zone Select ScrollView"}}});
    Game::UIZoneSelectScrollView* list = ViewAt<Game::UIZoneSelectScrollView>(map, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(Run("Move to next zone.", ""));
    EXPECT_TRUE(Run("Move to next zone.", ""));
    EXPECT_TRUE(Run("Move to previous zone.", ""));
    EXPECT_EQ(list->GetSelectedItem(), 0) << "an empty strip has no zone to move to";
}

} // namespace MovementTests
} // namespace
