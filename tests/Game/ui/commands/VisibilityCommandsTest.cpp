// "Hide node.", "Hide layer automatically." and the conditional nested commands in a started game: layouts
// written as typed trees and opened in the current scene, the background layer a sprite file written with
// the scene-file writer, the fade run by the game manager's task queue frame by frame.
#include "Game/manager/GameEntries.h"
#include "Game/ui/triggers/ActionGame.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "engine/core/TaskQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteNode.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "devworld/SceneFileWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
namespace VisibilityCommandTests {

using DetailTests::NodeRef;
namespace Sf = TestSupport::SceneFile;

class VisibilityCommandsTest : public DetailTests::DetailGame {
protected:
    void Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command,
                                  Engine::StringToU32String(text));
    }

    // Two layouts: "ui/below.vyu" with the button and a check box, "ui/top.vyu" above it.
    NodeRef OpenBelowAndTop() {
        const NodeRef below = OpenTree(
            "ui/below.vyu",
            {.name = "below",
             .children = {{.name = "button"}, {.name = "btn_x"}, {.name = "self"}, {.name = "box"}}});
        OpenTree("ui/top.vyu", {.name = "top"});
        return below;
    }

    static int QueuedFades() {
        const auto& tasks = Game::GameManager::GetInstance().GetTaskQueue()->GetTasks();
        int found = 0;
        for (int index = tasks.head; index != 0; index = tasks.Next(index)) {
            const Engine::Task* task = tasks.nodes[index].element.Get();
            found +=
                task != nullptr && std::strcmp(task->GetTypeName(), "AutomaticalHidingTask") == 0 ? 1 : 0;
        }
        return found;
    }
};

TEST_F(VisibilityCommandsTest, HideNodeHidesTheNamedNodeAndKnowsNoSelf) {
    StartWithData();
    const NodeRef below = OpenBelowAndTop();
    const NodeRef button = NodeOf(below, "button");
    Run("Hide node.", "btn_x", button);
    EXPECT_TRUE(Hidden(below, "btn_x"));
    // "self" is a name like any other: the node called so hides, the triggering node stays.
    Run("Hide node.", "self", button);
    EXPECT_TRUE(Hidden(below, "self"));
    EXPECT_FALSE(Hidden(below, "button"));
    // A name that matches nothing changes nothing, and the chain still runs.
    const std::vector<std::string> open = OpenLayouts();
    Run("Hide node.", "nothing\r\n&Close UI file.\r\ntop", button);
    EXPECT_EQ(OpenLayouts().size(), open.size() - 1);
}

TEST_F(VisibilityCommandsTest, ConditionalCommandsRunTheNestedCommandWithTheTriggeringNode) {
    StartWithData();
    struct Case {
        const char* command;
        bool checked;
        bool closes;
    };
    const Case cases[] = {{"If node is checked perform action.", true, true},
                          {"If node is checked perform action.", false, false},
                          {"If node is unchecked perform action.", false, true},
                          {"If node is unchecked perform action.", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.checked ? " checked" : " unchecked"));
        const NodeRef below = OpenBelowAndTop();
        const NodeRef button = NodeOf(below, "button");
        button->SetFlag(Game::UINode::kFlagChecked, c.checked);
        Run(c.command, "self\r\nClose UI file.\r\nself", button);
        EXPECT_EQ(OpenRoot("ui/below.vyu").Get() == nullptr, c.closes);
        // Left open for the next case: close what is left.
        while (OpenRoot("ui/below.vyu") || OpenRoot("ui/top.vyu")) {
            Game::Action::CloseTopUIFile();
        }
    }
}

TEST_F(VisibilityCommandsTest, TheTestedNodeIsNotTheOneTheNestedCommandGets) {
    StartWithData();
    const NodeRef below = OpenBelowAndTop();
    const NodeRef box = OpenTree("ui/box.vyu", {.name = "boxes", .children = {{.name = "tested"}}});
    NodeOf(box, "tested")->SetFlag(Game::UINode::kFlagChecked, true);
    // The tested node lies in "ui/box.vyu"; "self" of the nested command is the button of "ui/below.vyu".
    Run("If node is checked perform action.", "tested\r\nClose UI file.\r\nself", NodeOf(below, "button"));
    EXPECT_FALSE(OpenRoot("ui/below.vyu"));
    EXPECT_TRUE(OpenRoot("ui/box.vyu"));
    // Only a line 0: no nested command, the layout stays.
    Run("If node is checked perform action.", "tested", NodeOf(box, "tested"));
    EXPECT_TRUE(OpenRoot("ui/box.vyu"));
    // No node of the name, or no triggering node for "self": nothing runs.
    Run("If node is unchecked perform action.", "missing\r\nClose UI file.\r\ntop");
    Run("If node is unchecked perform action.", "self\r\nClose UI file.\r\ntop");
    EXPECT_TRUE(OpenRoot("ui/box.vyu"));
}

// The chain after the nested command runs twice: once as the nested command's chain, once as the outer.
TEST_F(VisibilityCommandsTest, AChainAfterTheNestedCommandRunsTwice) {
    StartWithData();
    const NodeRef below = OpenBelowAndTop();
    OpenTree("ui/third.vyu", {.name = "third"});
    const NodeRef button = NodeOf(below, "button");
    button->SetFlag(Game::UINode::kFlagChecked, true);
    const size_t before = OpenLayouts().size();
    Run("If node is checked perform action.", "self\r\nHide node.\r\nbtn_x\r\n&Close UI file.\r\ntop",
        button);
    EXPECT_TRUE(Hidden(below, "btn_x"));
    EXPECT_EQ(OpenLayouts().size(), before - 2);
    EXPECT_FALSE(OpenRoot("ui/third.vyu"));
    EXPECT_FALSE(OpenRoot("ui/top.vyu"));
    EXPECT_TRUE(OpenRoot("ui/below.vyu"));
}

TEST_F(VisibilityCommandsTest, TheLayerFadesOverSixTenthsOfGameTimeRestartsAndHoldsWhilePaused) {
    StartWithData();
    // A fading root over one fading and one fixed node.
    Engine::PointerTo<Sf::SpriteNodeBody> root = Sf::SpriteNodeBody::Named("root");
    root->flags = Game::SpriteNode::kFlagFade;
    Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("fading"))->flags = Game::SpriteNode::kFlagFade;
    Sf::SpriteNodeBody::Add(root, Sf::SpriteNodeBody::Named("fixed"));
    Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/spr/back.vys")));
    ASSERT_TRUE(Sf::SaveSpriteFile(m_dir.File("res/spr/back.vys"), root));
    Game::Scene& scene = *M().GetScene();
    scene.SetBackgroundSprite("spr/back.vys");
    ASSERT_TRUE(scene.GetBackground());
    Game::SpriteNode& layer = *scene.GetBackground();
    const auto alphaOf = [&layer](const std::string& name) {
        const auto& children = layer.GetChildren();
        for (int index = children.head; index != 0; index = children.Next(index)) {
            if (children.nodes[index].element->GetName() == name) {
                return children.nodes[index].element->GetAlpha();
            }
        }
        ADD_FAILURE() << name;
        return -1.0f;
    };

    Run("Hide layer automatically.", "");
    EXPECT_EQ(QueuedFades(), 1);
    RunFrames(3);
    const float half = layer.GetAlpha();
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);
    EXPECT_FLOAT_EQ(alphaOf("fading"), half);
    EXPECT_FLOAT_EQ(alphaOf("fixed"), 1.0f);

    Game::Action::PauseGame();
    RunFrames(10);
    EXPECT_FLOAT_EQ(layer.GetAlpha(), half);
    Game::Action::UnpauseGame();

    // A second call removes the first fade and starts again from 1.
    Run("Hide layer automatically.", "");
    EXPECT_EQ(QueuedFades(), 1);
    GameFrame(0.0);
    EXPECT_FLOAT_EQ(layer.GetAlpha(), 1.0f);
    RunFrames(7);
    EXPECT_FLOAT_EQ(layer.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(alphaOf("fading"), 0.0f);
    EXPECT_EQ(QueuedFades(), 0);
}

} // namespace VisibilityCommandTests
} // namespace
