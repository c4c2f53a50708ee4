// A log-out button written with the layout writer, opened on the headless context and tapped through the
// scene's mouse dispatch: the next frame's task runs the node's trigger, which asks the kit peer on
// 127.0.0.1 to log the player out; the next village entry shows the after-login notices again.
#include "Game/session/GCClientManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "tests/Game/ui/triggers/TriggersGame.h"
#include "devworld/LayoutWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TriggerTests::NodeRef;

Game::GameMouseInput LogOutTouch(float x, float y, bool ended) {
    Game::GameMouseInput input;
    input.began = ended ? 0 : 1;
    input.ended = ended ? 1 : 0;
    input.hasPosition = ended ? 0 : 1;
    input.screenX = x;
    input.screenY = y;
    return input;
}

class LogOutTapTest : public TriggerTests::TriggersGame {
protected:
    void Tap(const NodeRef& node) {
        const Game::UIRect r = node->GetScreenRect(nullptr, true);
        const float x = r.x + r.width * 0.5f;
        const float y = r.y - r.height * 0.5f;
        Game::Scene& scene = *M().GetScene();
        scene.DispatchMouseInput(LogOutTouch(x, y, false));
        scene.DispatchMouseInput(LogOutTouch(x, y, true));
    }
};

TEST_F(LogOutTapTest, ATapOnLogOutAsksTheServerNextFrameEveryTime) {
    StartConnected();
    TestSupport::LayoutWriter::Node root;
    root.name = "account_page";
    const Game::UIRect screen = Game::GameManager::GetInstance().GetUIScreenRect();
    root.rect[0] = screen.x;
    root.rect[1] = screen.y;
    root.rect[2] = screen.width;
    root.rect[3] = screen.height;
    TestSupport::LayoutWriter::Node button;
    button.name = "log_out";
    button.typeName = "Button";
    button.hasView = true;
    button.actionName = "Close UI file.";
    button.rect[0] = -1;
    button.rect[1] = 1;
    button.rect[2] = 2;
    button.rect[3] = 2;
    root.children.push_back(button);
    ASSERT_TRUE(TestSupport::LayoutWriter::Write(m_dir.File("res/ui/account_page.vyu"), root));
    // The village entry shows the after-login notices once.
    for (const size_t shown : {2u, 0u}) {
        TestSupport::Bridge().calls.clear();
        GCClientManager::GetInstance().OnVillageEntered();
        EXPECT_EQ(BridgeCalls("NativeShowNotice").size(), shown);
    }
    TakeRequests();

    for (int tap = 0; tap < 2; ++tap) {
        SCOPED_TRACE(tap);
        NodeRef page = Game::Action::OpenUIFile("ui/account_page.vyu", false);
        NodeRef logOut = NodeOf(page, "log_out");
        ASSERT_TRUE(logOut);
        Tap(logOut);
        EXPECT_EQ(Handler().logoutPending, tap == 0 ? 0 : 1) << "nothing runs within the tap";
        RunFrames(2);
        EXPECT_EQ(Handler().logoutPending, 1);
        EXPECT_TRUE(M().IsLoggingOut());
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(Id(sent[0]), 3010);
        EXPECT_EQ(sent[0].size(), 6u);
        // After its name's trigger the button's own command ran: its layout is closed.
        const std::vector<std::string> open = OpenLayouts();
        EXPECT_EQ(std::count(open.begin(), open.end(), "ui/account_page.vyu"), 0);
        TestSupport::Bridge().calls.clear();
        GCClientManager::GetInstance().OnVillageEntered();
        EXPECT_EQ(BridgeCalls("NativeShowNotice").size(), 2u) << "shown again after the log-out";
        TakeRequests();
        RunFrames(5); // the button's click lock ends
    }
}

} // namespace
