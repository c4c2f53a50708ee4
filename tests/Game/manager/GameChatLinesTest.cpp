// Chat lines, the GM banner and the operations notices in a started game with real chat views.
#include "Game/screens/UIChattingBox.h"
#include "Game/screens/UIChattingBox_Live.h"
#include "Game/session/GCClientManager.h"
#include "Game/manager/NativeBridge.h"
#include "engine/ui/UITextbox.h"
#include "devworld/NameTableWriter.h"
#include "tests/Game/manager/ViewPopupsGame.h"

namespace {

class GameChatLinesTest : public ViewPopupsTests::ViewPopupsGame {
protected:
    void SetUp() override {
        ViewPopupsGame::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so it has to be checked
        // here before files are written.
        if (HasFatalFailure()) {
            return;
        }
        // Small layouts with just the nodes and view types the tests look up, written before
        // StartGame is called.
        WriteTyped("ui/chat.vyu", {"chat", "Chatting Box", {}});
        WriteTyped("ui/live.vyu", {"live_root", "", {{"live", "Chatting Box Live", {}}}});
        WriteTyped("ui/gm_banner.vyu",
                   {"gm_root", "", {{"message_gm", "Textbox", {}}, {"message_back", "", {}}}});
        WriteTyped("ui/gmop.vyu", {"gmop", "", {{"txt_error_title", "", {}}, {"txt_error_msg", "", {}}}});
        WriteTexts("ux/ui_text.txt", {{"chat_gm", "<GM>"}});
    }
    Game::GameManager& M() { return Game::GameManager::GetInstance(); }
    // Copies the kept messages, oldest first, as UTF-8.
    std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const Game::stChatting& line : M().GetChatMessages()) {
            out.push_back(Utf8(line.message));
        }
        return out;
    }
};

TEST_F(GameChatLinesTest, NullTextsAreStoredAsUnknownAndTheListKeepsFortyNineLines) {
    StartGame();
    Game::Action::OpenUIFile("ui/chat.vyu", false);
    Game::UIChattingBox* box = M().GetChattingBox().Get();
    ASSERT_NE(box, nullptr);
    M().AddChatMessage(3, nullptr, nullptr, 7, 8, 3, 1234, 9);
    // Refers into the list itself. The loop below pushes this line out, so it must not be used
    // after that.
    const Game::stChatting& first = M().GetChatMessages().Item(M().GetChatMessages().head);
    EXPECT_EQ(Utf8(first.name), "Unknown Name");
    EXPECT_EQ(Utf8(first.message), "Unknown Message");
    EXPECT_EQ(first.route, 7);
    EXPECT_EQ(first.routeSource, 8);
    EXPECT_EQ(first.linkKind, 3);
    EXPECT_EQ(first.linkId, 1234);
    EXPECT_EQ(first.reasonCode, 9);
    // Adds 49 lines to the first one. At i = 49 the list is full; at i = 50 the oldest goes, so
    // the messages run from "2" to "50".
    for (int i = 2; i <= 50; ++i) {
        M().AddChatMessage(1, "amy", std::to_string(i).c_str(), 0, 0, 0, 0, 0);
        EXPECT_EQ(box->GetLineCount(), std::min(i, 49)) << i;
    }
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 49u);
    EXPECT_EQ(messages.front(), "2");
    EXPECT_EQ(messages.back(), "50");
    // The box dropped its oldest line node too: its first line is now the second message.
    Engine::PointerTo<Game::UINode> firstLine = box->GetOwner()->FindNode("chat_line", false);
    ASSERT_TRUE(firstLine);
    const Game::UINode::ChildList& pieces = firstLine->GetChildren();
    ASSERT_GT(pieces.count, 0u);
    // A line node is made of several pieces, and the last one carries the message.
    EXPECT_EQ(Utf8(pieces.Item(pieces.tail)->GetText()), "chat_normal : 2");
}

TEST_F(GameChatLinesTest, OrdinaryLinesStampTheTimeAndRefreshTheLiveLineOnlyWithoutTheChatBox) {
    StartGame();
    Game::Action::OpenUIFile("ui/live.vyu", false);
    Game::UIChattingBox_Live* live = M().GetChattingBoxLive().Get();
    ASSERT_NE(live, nullptr);
    GCClientManager::GetInstance().SetTimeMs(4321);
    M().AddChatMessage(1, "amy", "hello", 0, 0, 0, 0, 0);
    EXPECT_EQ(M().GetLastChatTimeMs(), 4321u);
    // With no chat box open, an ordinary line brings the live line into view.
    EXPECT_FALSE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));

    // The chat box hides the line as it loads; lines while it is open do not bring it back.
    Game::Action::OpenUIFile("ui/chat.vyu", false);
    EXPECT_TRUE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    M().AddChatMessage(2, "bo", "guild", 0, 0, 0, 0, 0);
    EXPECT_TRUE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    // The box loaded the kept line and follows the new one.
    EXPECT_EQ(M().GetChattingBox()->GetLineCount(), 2);
}

TEST_F(GameChatLinesTest, AChatRestrictionClosesTheChatLayoutAndBringsBackTheLiveLine) {
    TestSupport::NameTableWriter names;
    AddPopupGameNames(names);
    // CloseLayout493AndRefreshChat goes by the number 493, so the name table gives that number the
    // chat layout. The table must be on disk before the game starts.
    names.Add(493, "ui/chat.vyu");
    ASSERT_TRUE(names.Write(m_dir.File("gamedata.dat")));
    StartGame();
    Game::Action::OpenUIFile("ui/live.vyu", false);
    Game::UIChattingBox_Live* live = M().GetChattingBoxLive().Get();
    ASSERT_NE(live, nullptr);
    GCClientManager::GetInstance().SetTimeMs(4321);
    // Gives the live line something to show when it comes back later.
    M().AddChatMessage(1, "amy", "hello", 0, 0, 0, 0, 0);
    Game::Action::OpenUIFile("ui/chat.vyu", false);
    ASSERT_EQ(CountOpen("ui/chat.vyu"), 1);
    ASSERT_TRUE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));

    M().CloseLayout493AndRefreshChat();
    EXPECT_EQ(CountOpen("ui/chat.vyu"), 0);
    EXPECT_FALSE(live->GetOwner()->HasFlag(Game::UINode::kFlagHidden));
    // Without the chat layout open it only refreshes the line.
    M().CloseLayout493AndRefreshChat();
    EXPECT_EQ(CountOpen("ui/live.vyu"), 1);
}

// The separator is a backslash followed by the letter n, two characters and not a line break,
// which is why the literals double the backslash.
struct GmSplitCase {
    const char* arrived;
    const char* stored;
};

TEST_F(GameChatLinesTest, GmLinesSplitOnTheTwoCharacterSeparatorAndOpenOneBanner) {
    StartGame();
    // The ordinary line is stamped 100 and the GM lines come at 900, so the final check can tell
    // whether a GM line moved the time.
    GCClientManager::GetInstance().SetTimeMs(100);
    M().AddChatMessage(1, "amy", "hi", 0, 0, 0, 0, 0);
    GCClientManager::GetInstance().SetTimeMs(900);
    // The prefix goes in front and again behind each separator that has text on both sides. A
    // separator at the very start or end adds none, so the second and third cases gain only one
    // prefix.
    const std::vector<GmSplitCase> cases = {
        {"A\\nB", "<GM>A\\n<GM>B"},
        {"A\\n", "<GM>A\\n"},
        {"\\nB", "<GM>\\nB"},
        {"plain", "<GM>plain"},
        {"A\\nB\\nC", "<GM>A\\n<GM>B\\n<GM>C"},
    };
    // The cases run in one game, so from the second on a banner is already open, and the count of
    // 1 shows that it does not pile up.
    for (const GmSplitCase& c : cases) {
        SCOPED_TRACE(c.arrived);
        M().AddChatMessage(4, "gm", c.arrived, 0, 0, 0, 0, 0);
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), c.stored);
        // One banner at a time, showing the text as it arrived.
        EXPECT_EQ(CountOpen("ui/gm_banner.vyu"), 1);
        // Fetched anew for each case, since a node kept from the case before may no longer be the
        // open banner.
        Engine::PointerTo<Game::UINode> banner = OpenRoot("ui/gm_banner.vyu");
        EXPECT_EQ(NodeText(banner, "message_gm"), c.arrived);
        Engine::PointerTo<Game::UINode> message = banner->FindNode("message_gm", true);
        Engine::PointerTo<Game::UINode> back = banner->FindNode("message_back", true);
        // The cast relies on message_gm being declared a Textbox in SetUp.
        const float lineHeight = dynamic_cast<Game::UITextbox*>(message->GetView().Get())->GetLineHeight();
        EXPECT_FLOAT_EQ(back->GetRect().y, message->GetRect().y - 0.125f);
        // The backdrop starts 0.125 above the text and is 0.25 taller than one line, which leaves
        // 0.125 below as well. The height follows a single line, also for texts with separators.
        EXPECT_FLOAT_EQ(back->GetRect().height, lineHeight + 0.25f);
    }
    // GM lines leave the live chat's time alone.
    EXPECT_EQ(M().GetLastChatTimeMs(), 100u);
}

TEST_F(GameChatLinesTest, OperationsNoticesQueueAndOnlyTheFirstIsMarkedNoBack) {
    StartGame();
    M().PushGmopNotice(U32("first"), false);
    M().PushGmopNotice(U32("second"), false);
    EXPECT_EQ(CountOpen("ui/gmop.vyu"), 1);
    Engine::PointerTo<Game::UINode> popup = OpenRoot("ui/gmop.vyu");
    EXPECT_TRUE(popup->HasFlag(Game::Action::kFlagNoBack));
    EXPECT_EQ(NodeText(popup, "txt_error_title"), "System");
    EXPECT_EQ(NodeText(popup, "txt_error_msg"), "first");
    // The notice on screen stays in the queue until it is closed, so both are counted.
    EXPECT_EQ(M().GetGmopNotices().size(), 2u);

    M().CloseGmopNotice();
    EXPECT_EQ(CountOpen("ui/gmop.vyu"), 1);
    // The second notice has its own popup, so the node is looked up again.
    popup = OpenRoot("ui/gmop.vyu");
    EXPECT_FALSE(popup->HasFlag(Game::Action::kFlagNoBack));
    EXPECT_EQ(NodeText(popup, "txt_error_msg"), "second");
    M().CloseGmopNotice();
    EXPECT_EQ(CountOpen("ui/gmop.vyu"), 0);
    EXPECT_TRUE(M().GetGmopNotices().empty());
}

TEST_F(GameChatLinesTest, ANoticeThatQuitsEmptiesTheQueueAndQuits) {
    StartGame();
    // The hook throws in place of ending the process, so the quit can be caught and checked below.
    SetQuitApplicationHook(ShellTests::ThrowingQuitHook);
    M().PushGmopNotice(U32("bye"), true);
    M().PushGmopNotice(U32("later"), false);
    // Starts at a value other than the expected 0, so a quit that never happens fails the check.
    int status = -1;
    try {
        M().CloseGmopNotice();
    } catch (const ShellTests::QuitCalled& quit) {
        status = quit.status;
    }
    // Placed after the catch, so the hook is removed whether or not the quit was called.
    SetQuitApplicationHook(nullptr);
    EXPECT_EQ(status, 0);
    // The exception leaves CloseGmopNotice at the quit call, so the queue must have been emptied
    // before it, including "later", which was never shown.
    EXPECT_TRUE(M().GetGmopNotices().empty());
}

} // namespace
