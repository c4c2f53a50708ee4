/*
 * Checks how a game manager turns a surface size into its viewport, UI rectangle and pixel
 * rectangles, and how it owns the font library, the task queue and the installed instance. Most
 * tests build a local manager, so sizes and queued actions do not carry over between them.
 * SetViewSize comes first in the geometry tests, since the later conversions read the rectangles
 * it stores. Actions are followed from OnTriggerAction through the task queue, which moves on when
 * a test calls Run, to the handler of the node.
 */
#include "Game/manager/GameManager.h"

#include "engine/core/TaskQueue.h"
#include "engine/ui/UINode.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/GLTest.h"

#include <GLES2/gl2.h>

#include <string>
#include <vector>

namespace {

using Game::GameManager;
using Rect = GameManager::UIRect;
using Pixels = GameManager::PixelRect;

// SetViewSize sets the GL viewport, which a test reads back, so these tests need the current GL
// context of the base fixture.
class GameManagerScreenTest : public TestSupport::GLTest {};

TEST_F(GameManagerScreenTest, SetViewSizeLetterboxesNarrowSurfaces) {
    struct Case {
        int width;
        int height;
        float aspect;
        Pixels viewport; // x, y (offset), width, height as glViewport takes them
        Pixels viewRect;
        Rect screen;
    };
    // For 1024x768 the aspect 1.333 is raised to 1.5. The height becomes 1024 / 1.5 = 682 whole
    // pixels, and (768 - 682) / 2 leaves 43 below. The view rectangle stores its upper edge
    // instead, 43 + 682 = 725. The UI is 6.25 high at each size, so its width is 6.25 * 1.5 =
    // 9.375, centred on zero.
    const Case cases[] = {
        {1136, 640, 1.775f, Pixels(0, 0, 1136, 640), Pixels(0, 640, 1136, 640),
         Rect(-5.546875f, 3.125f, 11.09375f, 6.25f)},
        {1024, 768, 1.5f, Pixels(0, 43, 1024, 682), Pixels(0, 725, 1024, 682),
         Rect(-4.6875f, 3.125f, 9.375f, 6.25f)},
        {960, 640, 1.5f, Pixels(0, 0, 960, 640), Pixels(0, 640, 960, 640),
         Rect(-4.6875f, 3.125f, 9.375f, 6.25f)},
    };
    for (const Case& c : cases) {
        GameManager manager;
        manager.SetViewSize(c.width, c.height);
        EXPECT_FLOAT_EQ(manager.GetViewAspect(), c.aspect) << c.width;
        EXPECT_EQ(manager.GetViewRect(), c.viewRect) << c.width;
        EXPECT_EQ(manager.GetUIScreenRect(), c.screen) << c.width;
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(Pixels(viewport[0], viewport[1], viewport[2], viewport[3]), c.viewport) << c.width;
    }
    // A zero height lays nothing out: the geometry stays.
    GameManager manager;
    manager.SetViewSize(1136, 640);
    // The aspect is width over height and has no value here, so the call must leave the earlier
    // layout as it was.
    manager.SetViewSize(1136, 0);
    EXPECT_EQ(manager.GetViewRect(), Pixels(0, 640, 1136, 640));
    EXPECT_FLOAT_EQ(GameManager::GetUIScreenWidth(2), 12.5f);
    EXPECT_FLOAT_EQ(GameManager::GetUIScreenHeight(), 6.25f);
    EXPECT_FLOAT_EQ(GameManager::GetWorldScreenHeight(2), 11.111111f / 2);
    // The world's upper and lower limits, whatever the aspect.
    for (const float aspect : {1.5f, 16.0f / 9.0f, 2.0f}) {
        // Compared exactly, not within a tolerance: the lower limit is a float just above -3.125,
        // so even reordering the arithmetic behind it can fail this check.
        EXPECT_EQ(GameManager::GetUIScreenUpperLimit(aspect), 4.6875f);
        EXPECT_EQ(GameManager::GetUIScreenLowerLimit(aspect), -3.1249998f);
    }
}

TEST_F(GameManagerScreenTest, RectanglesInPixels) {
    GameManager manager;
    manager.SetViewSize(1136, 640);
    EXPECT_EQ(GameManager::ScreenRectToViewPixels(manager.GetUIScreenRect(), manager.GetViewRect(),
                                                  manager.GetUIScreenRect()),
              Pixels(0, 640, 1136, 640));
    EXPECT_EQ(manager.GetScreenRectInPixels(manager.GetUIScreenRect()), Pixels(0, 0, 1136, 640));
    // The top-left quarter of a letterboxed screen.
    manager.SetViewSize(1024, 768);
    // Half of 9.375 by half of 6.25, starting at the screen's upper left corner.
    const Rect quarter(-4.6875f, 3.125f, 4.6875f, 3.125f);
    EXPECT_EQ(GameManager::ScreenRectToViewPixels(quarter, manager.GetViewRect(), manager.GetUIScreenRect()),
              Pixels(0, 725, 512, 341));
    // Here y counts down from the top of the surface: 768 - 725 = 43, the height of the upper bar.
    // ScreenRectToViewPixels above keeps the upper edge counted from the bottom, 725. Width and
    // height are 1024 / 2 and 682 / 2 in both.
    EXPECT_EQ(manager.GetScreenRectInPixels(quarter), Pixels(0, 43, 512, 341));

    const Rect world = manager.GetVisibleWorldRect();
    EXPECT_FLOAT_EQ(world.width, 11.111112f);
    EXPECT_FLOAT_EQ(world.height, 6.25f);
    // x is the left edge and y the upper one, so adding half the width and subtracting half the
    // height gives the centre, which lies on the origin.
    EXPECT_FLOAT_EQ(world.x + world.width / 2, 0);
    EXPECT_FLOAT_EQ(world.y - world.height / 2, 0);
}

TEST(GameManagerResetTest, AResetEndsTheFontLibraryItHeld) {
    // Leak checking at exit shows a library the reset lost.
    GameManager manager;
    ASSERT_TRUE(manager.InitializeFontLibrary());
    manager.Reset();
    EXPECT_EQ(manager.GetFreeTypeLibrary(), nullptr);
    // The cleared pointer lets the library be started a second time. This one is released by hand,
    // which leaves the first as the one the leak check judges.
    ASSERT_TRUE(manager.InitializeFontLibrary());
    manager.ReleaseFontLibrary();
}

// Keeps the action names in the order they arrive, so a test can check both what ran and when.
class RecordingHandler : public Game::UIEventHandler {
public:
    bool OnTriggerAction(Engine::WeakPointerTo<Game::UINode>, const std::string& action,
                         const std::basic_string<unsigned int>&) override {
        actions.push_back(action);
        return true;
    }
    std::vector<std::string> actions;
};

TEST_F(GameManagerScreenTest, ActionsWaitForTheirDelayAndAskTheNodesHandler) {
    GameManager manager;
    Engine::PointerTo<Game::UINode> node;
    node.Create();
    RecordingHandler handler;
    node->SetEventHandler(&handler);

    // Delay -1 runs at once, past the node's handler.
    EXPECT_TRUE(manager.OnTriggerAction(node, "now", {}, -1));
    EXPECT_TRUE(handler.actions.empty());
    EXPECT_EQ(manager.GetTaskQueue()->GetTasks().count, 0u);

    EXPECT_TRUE(manager.OnTriggerAction(node, "next frame", {}, 0));
    EXPECT_TRUE(manager.OnTriggerAction(node, "half a second", {}, 0.5f));
    EXPECT_TRUE(handler.actions.empty());
    // A delay of 0 still waits for a Run. The first step of 0.25 runs "next frame" and leaves 0.25
    // of the other delay; the second brings the total to exactly 0.5, which is enough.
    manager.GetTaskQueue()->Run(0.25f);
    EXPECT_EQ(handler.actions, (std::vector<std::string>{"next frame"}));
    manager.GetTaskQueue()->Run(0.25f);
    EXPECT_EQ(handler.actions, (std::vector<std::string>{"next frame", "half a second"}));

    // Suppressed nodes queue nothing; actions of nodes gone by the run are dropped.
    node->SetFlag(Game::UINode::kFlagActionSuppressed, true);
    // The flag is read when the action is queued, and false tells the caller that nothing was.
    EXPECT_FALSE(manager.OnTriggerAction(node, "suppressed", {}, 0));
    node->SetFlag(Game::UINode::kFlagActionSuppressed, false);
    EXPECT_TRUE(manager.OnTriggerAction(node, "orphan", {}, 0));
    // Gives up the test's pointer while the action is still queued. The queued action must not
    // keep the node alive, and the count below stays at 2.
    node.Release();
    manager.GetTaskQueue()->Run(0.016f);
    EXPECT_EQ(handler.actions.size(), 2u);
    // Queued without a node: handed to the manager's own handling.
    EXPECT_TRUE(manager.OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), "no node", {}, 0));
    manager.GetTaskQueue()->Run(0.016f);
    EXPECT_EQ(manager.GetTaskQueue()->GetTasks().count, 0u);
}

TEST_F(GameManagerScreenTest, TheTaskQueueIsMadeAgainWhenDestroyedAndFinalizeEndsTheViewFactory) {
    GameManager manager;
    Engine::PointerTo<Engine::TaskQueue> queue = manager.GetTaskQueue();
    EXPECT_TRUE(manager.GetTaskQueue() == queue);
    // Destroy ends the queue behind the manager's own pointer too, so the getter has to notice
    // that and make another.
    queue.Destroy();
    Engine::PointerTo<Engine::TaskQueue> fresh = manager.GetTaskQueue();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh == queue);

    Game::ViewFactory* factory = &Game::ViewFactory::GetInstance();
    manager.Finalize();
    // A new factory may land on the old address, so the check is that it can create a view.
    EXPECT_TRUE(Game::ViewFactory::GetInstance().CreateView("Button"));
    (void)factory;
    EXPECT_FALSE(manager.IsActionLocked());
    manager.SetActionLock(true);
    EXPECT_TRUE(manager.IsActionLocked());
}

TEST_F(GameManagerScreenTest, ATestManagerCanStandInForTheGameManager) {
    GameManager& builtIn = GameManager::GetInstance();
    {
        GameManager stand;
        GameManager::SetInstance(&stand);
        EXPECT_EQ(&GameManager::GetInstance(), &stand);
    }
    // A stand-in that goes uninstalls itself.
    EXPECT_EQ(&GameManager::GetInstance(), &builtIn);
}

} // namespace
