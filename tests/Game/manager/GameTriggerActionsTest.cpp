// Trigger actions and content requests in a started game: a button in a saved layout tapped through
// GameTouch, its action run in the next frame's queue run by the current play; delays on the scaled game
// time; who answers an action; which views refill.
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/ChunkedFile.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtility.h"
#include "engine/core/StringUtil.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UINode.h"
#include "engine/ui/UIView.h"
#include "engine/ui/ViewFactory.h"
#include "tests/support/StartedGame.h"

#include <string>
#include <vector>

namespace {

using Engine::PointerTo;
using Game::GameManager;
using Game::UINode;
using Game::UIRect;

std::string TextOf(const std::basic_string<unsigned int>& text) {
    const std::basic_string<unsigned char> bytes = Engine::U32StringToUTF8(text);
    return std::string(bytes.begin(), bytes.end());
}

// A play on the game manager's own scene that notes the actions it is asked and the refreshes; it can
// answer an action by closing the layout of its node.
class TriggerPlay : public Game::BaseGamePlay {
public:
    TriggerPlay() : BaseGamePlay(1) {}
    void UseScene(const PointerTo<Game::Scene>& scene) { m_scene = scene; }

    bool OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                         const std::basic_string<unsigned int>& text) override {
        UINode* object = node.Get();
        actions.push_back((object != nullptr ? object->GetName() : std::string("(no node)")) + " " + action +
                          (text.empty() ? "" : " [" + TextOf(text) + "]"));
        if (closesLayout && object != nullptr) {
            Game::Action::CloseUIFile(PointerTo<UINode>(node));
        }
        return answers;
    }
    void UpdateCharacterUI() override { actions.push_back("refresh"); }
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}

    std::vector<std::string> actions;
    bool answers = true;
    bool closesLayout = false;
};

// A node's own action handler.
class NodeHandler : public Game::UIEventHandler {
public:
    bool OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string& action,
                         const std::basic_string<unsigned int>&) override {
        actions.push_back(action);
        return true;
    }
    std::vector<std::string> actions;
};

// A view that notes its node's name whenever it refills.
std::vector<std::string> g_refilledViews;

class RefillView : public Game::UIView {
public:
    const char* GetTypeName() const override { return "RefillView"; }
    Engine::WeakPointerTo<Game::UIView> GetWeakPointer() override {
        return Engine::WeakPointerTo<RefillView>(this);
    }
    PointerTo<Game::UIView> CopyRaw() const override {
        return PointerTo<RefillView>(const_cast<RefillView*>(this)).CopyRaw();
    }
    void UpdateContent() override {
        const UINode* node = GetOwner().Get();
        g_refilledViews.push_back(node != nullptr ? node->GetName() : "(none)");
    }
};

class GameTriggerActionsTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        StartedGame::SetUp();
        g_refilledViews.clear();
    }

    GameManager& Game() { return GameManager::GetInstance(); }

    // A layout whose root holds a button at the screen's centre with an action and its command text.
    void WritePopup(const std::string& file, const std::string& name) {
        PointerTo<UINode> root;
        root.Create()->SetName(name);
        root->SetRect(UIRect(-3, 2, 6, 4));
        PointerTo<UINode> button;
        button.Create()->SetName(name + " close");
        button->SetRect(UIRect(-1, 0.5f, 2, 1));
        button->AttachView(Game::ViewFactory::GetInstance().CreateView("Button"), "Button");
        button->SetFlags(0);
        button->SetActionName("Close popup.");
        button->SetActionText(Engine::UTF8ToU32String("Close."));
        root->AddChild(button, true);
        WriteRoot(file, root);
    }

    // A layout with one node of the type "Quest ScrollView", named after the layout.
    void WriteListLayout(const std::string& file, const std::string& name) {
        PointerTo<UINode> root;
        root.Create()->SetName(name);
        PointerTo<UINode> list;
        list.Create()->SetName(name + " list");
        list->AttachView(Game::ViewFactory::GetInstance().CreateView("Quest ScrollView"), "Quest ScrollView");
        root->AddChild(list, true);
        WriteRoot(file, root);
    }

    void WriteRoot(const std::string& file, const PointerTo<UINode>& root) {
        Engine::MakeDirectories(Engine::GetDirectoryPath(m_dir.File("res/" + file)));
        ASSERT_TRUE(Engine::SaveChunkedFile(m_dir.File("res/" + file).c_str(), UINode::kTagLayoutRoot, root));
    }

    // The started game with the trigger play current on the manager's own scene.
    TriggerPlay* StartWithTriggerPlay() {
        StartGame();
        const PointerTo<Game::Scene> scene = Game().GetScene();
        PointerTo<TriggerPlay> play;
        TriggerPlay* object = play.Create();
        object->UseScene(scene);
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        plays.SetPlay(1, play);
        plays.ChangePlay(1, false, false, true);
        // Frozen: the limiter's waits move the test clock, not the wall clock.
        Engine::Clock::SetTestTime(1000.0);
        return object;
    }

    // A touch at a UI point, in the pixels of the 1136 x 640 surface.
    static Game::TouchInput TouchAt(float uiX, float uiY, bool began) {
        const float width = 6.25f * 1136.0f / 640.0f;
        Game::TouchInput touch;
        touch.began = began ? 1 : 0;
        touch.ended = began ? 0 : 1;
        touch.hasPosition = began ? 1 : 0;
        touch.x = static_cast<int>((uiX + width / 2) / width * 1136.0f);
        touch.y = static_cast<int>((3.125f - uiY) / 6.25f * 640.0f);
        return touch;
    }
};

TEST_F(GameTriggerActionsTest, AButtonWhoseActionClosesItsLayoutClosesItInTheNextFramesQueueRun) {
    WritePopup("ui/popup.vyu", "popup");
    TriggerPlay* play = StartWithTriggerPlay();
    play->closesLayout = true;
    const PointerTo<UINode> popup = Game::Action::OpenUIFile("ui/popup.vyu", false);
    ASSERT_TRUE(popup);
    const size_t openBefore = OpenLayouts().size();
    const UIRect rect = popup->FindNode("popup close", false)->GetScreenRect(nullptr, true);
    const float x = rect.x + rect.width / 2;
    const float y = rect.y - rect.height / 2;

    Game::TouchInput press = TouchAt(x, y, true);
    GameTouch(&press);
    Game::TouchInput release = TouchAt(x, y, false);
    GameTouch(&release);
    // The touch traversal is over; the action waits for the queue.
    EXPECT_TRUE(play->actions.empty());
    ASSERT_EQ(OpenLayouts().size(), openBefore);
    EXPECT_EQ(OpenLayouts().back(), "ui/popup.vyu");

    GameFrame(1.0 / 30);
    EXPECT_EQ(play->actions, std::vector<std::string>{"popup close Close popup. [Close.]"});
    EXPECT_EQ(OpenLayouts().size(), openBefore - 1);
    GameFrame(1.0 / 30);
    EXPECT_EQ(play->actions.size(), 1u);
}

TEST_F(GameTriggerActionsTest, ADelayCountsScaledGameTimeAndDiesWithItsLayout) {
    WritePopup("ui/popup.vyu", "popup");
    TriggerPlay* play = StartWithTriggerPlay();
    Game().SetGameSpeed(2.0);
    struct Case {
        bool closeFirst;
        std::vector<std::string> afterOneFrame;
        std::vector<std::string> afterTwoFrames;
    };
    const Case cases[] = {
        {false, {}, {"popup close later"}},
        {true, {}, {}},
    };
    for (const Case& c : cases) {
        play->actions.clear();
        PointerTo<UINode> popup = Game::Action::OpenUIFile("ui/popup.vyu", false);
        EXPECT_TRUE(Game().OnTriggerAction(popup->FindNode("popup close", false), "later", {}, 0.5f));
        GameFrame(0.125);
        EXPECT_EQ(play->actions, c.afterOneFrame) << c.closeFirst;
        if (c.closeFirst) {
            Game::Action::CloseUIFile(popup);
            popup.Release();
        }
        // 0.25 s of frames at double speed: half a second of game time.
        GameFrame(0.125);
        EXPECT_EQ(play->actions, c.afterTwoFrames) << c.closeFirst;
        if (!c.closeFirst) {
            Game::Action::CloseUIFile(popup);
        }
    }
}

TEST_F(GameTriggerActionsTest, WhoAnswersAnAction) {
    TriggerPlay* play = StartWithTriggerPlay();
    PointerTo<UINode> node;
    node.Create()->SetName("own handler");
    NodeHandler handler;
    node->SetEventHandler(&handler);
    struct Case {
        const char* what;
        float delay;
        bool playAnswers;
        bool uiHandler;
        bool handled;
        bool nodeHandlerAsked;
        bool playAsked;
    };
    const Case cases[] = {
        // At once: past the node's handler, the play first.
        {"now, the play answers", -1, true, true, true, false, true},
        {"now, the play declines: the UI handler", -1, false, true, true, false, true},
        {"now, nobody left to answer", -1, false, false, false, false, true},
        // Queued: the node's handler alone.
        {"next frame", 0, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        play->actions.clear();
        handler.actions.clear();
        play->answers = c.playAnswers;
        if (!c.uiHandler) {
            Game().GetUIHandler().Release();
        }
        if (c.delay == -1) {
            EXPECT_TRUE(Game().OnTriggerAction(node, "act", {}, c.delay)) << c.what;
            EXPECT_EQ(Game().HandleTriggerAction(node, "act", {}), c.handled) << c.what;
        } else {
            EXPECT_TRUE(Game().OnTriggerAction(node, "act", {}, c.delay)) << c.what;
            GameFrame(1.0 / 30);
        }
        EXPECT_EQ(!handler.actions.empty(), c.nodeHandlerAsked) << c.what;
        EXPECT_EQ(!play->actions.empty(), c.playAsked) << c.what;
        if (!c.uiHandler) {
            Game().GetUIHandler().Create();
        }
    }
    // A suppressed node triggers nothing.
    node->SetFlag(UINode::kFlagActionSuppressed, true);
    play->actions.clear();
    EXPECT_FALSE(Game().OnTriggerAction(node, "act", {}, -1));
    EXPECT_TRUE(play->actions.empty());
}

TEST_F(GameTriggerActionsTest, AnActionQueuedWithoutANodeReachesThePlayWithTheEmptyNode) {
    TriggerPlay* play = StartWithTriggerPlay();
    EXPECT_TRUE(Game().OnTriggerAction(Engine::WeakPointerTo<UINode>(), "orphan", {}, 0));
    GameFrame(1.0 / 30);
    EXPECT_EQ(play->actions, std::vector<std::string>{"(no node) orphan"});
    // Without a UI handler (after the end of the game, say) the action is dropped quietly.
    play->answers = false;
    Game().GetUIHandler().Release();
    EXPECT_TRUE(Game().OnTriggerAction(Engine::WeakPointerTo<UINode>(), "late", {}, 0));
    GameFrame(1.0 / 30);
    EXPECT_EQ(play->actions.back(), "(no node) late");
}

TEST_F(GameTriggerActionsTest, UpdateUIViewContentsRefillsTheTopLayoutOrTheWholeRootThenThePlay) {
    WriteListLayout("ui/lower.vyu", "lower");
    WriteListLayout("ui/upper.vyu", "upper");
    TriggerPlay* play = StartWithTriggerPlay();
    Game::ViewFactory::RegisterClass("Quest ScrollView", &Game::ViewFactory::TransformTo<RefillView>);
    Game::Action::OpenUIFile("ui/lower.vyu", false);
    Game::Action::OpenUIFile("ui/upper.vyu", false);
    struct Case {
        bool topOnly;
        std::vector<std::string> refilled;
    };
    const Case cases[] = {
        {true, {"upper list"}},
        {false, {"lower list", "upper list"}},
    };
    for (const Case& c : cases) {
        g_refilledViews.clear();
        play->actions.clear();
        Game().UpdateUIViewContents(c.topOnly);
        EXPECT_EQ(g_refilledViews, c.refilled) << c.topOnly;
        EXPECT_EQ(play->actions, std::vector<std::string>{"refresh"}) << c.topOnly;
    }
}

TEST_F(GameTriggerActionsTest, UnloadedContentNodesReachTheUIHandlerWhileThereIsOne) {
    StartGame();
    PointerTo<UINode> dialog;
    dialog.Create()->SetName("logout_dlg");
    Game::UIHandler* handler = Game().GetUIHandler().Get();
    ASSERT_NE(handler, nullptr);
    handler->logoutPending = 1;
    Game().OnUINodeUnloaded(dialog);
    EXPECT_EQ(handler->logoutPending, 0);
    // Without a UI handler: nothing, and no fault.
    Game().GetUIHandler().Release();
    Game().OnUINodeUnloaded(dialog);
    Game().OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<Game::UIView>(), false);
}

} // namespace
