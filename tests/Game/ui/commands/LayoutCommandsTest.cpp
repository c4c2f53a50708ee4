// The layout commands in a started game: "Open UI file." and its variants open typed layouts written under
// res/, "Next UI file." replaces the triggering node's layout, the chat and main-notice paths take their
// own ways. A chained "&Test code11." shows whether the chain ran.
#include "Game/protocol/core/GPDateTime.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/ui/UIEditbox.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace LayoutCommandTests {

using DetailTests::NodeRef;

// Run puts this as the last line of the command text. The leading "&" marks a chained command, as
// with "&Wait." below, so its native call is recorded only if the chain got that far.
constexpr const char* kLayoutProbe = "&Test code11.";

size_t LayoutProbes() {
    return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
}

class LayoutCommandsTest : public DetailTests::DetailGame {
protected:
    // Call this before Run, because it starts the game and clears the bridge recorder. Layouts a
    // test needs beyond these can be written before or after it, and the first test does both.
    void StartLayouts() {
        StartWithData();
        for (const char* file : {"ux/a.vyu", "ux/b.vyu", "ui/text.vyu", "ui/p364.vyu"}) {
            WriteViewTree(file, {.name = file, .children = {{.name = "inside"}}});
        }
        NameLayout(364, "ui/p364.vyu");
        // Id 562 gets a name here but no file. The main-notice test depends on that gap: it first
        // sees the fallback to id 364 and then writes the file itself.
        NameLayout(562, "ui/p562.vyu");
        NameLayout(493, "ui/chat.vyu");
        // The input is declared as an Editbox so that the chat test can fetch it as a UIEditbox
        // and read its maximum length.
        WriteViewTree("ui/chat.vyu",
                      {.name = "chat", .children = {{.name = "chatting_input", .type = "Editbox"}}});
        // Reset last, so native calls made while the game starts are not left in the recording.
        TestSupport::ResetBridge();
    }

    // Runs the command through the UI handler's entry with the lines and the probe; whether the chain ran.
    bool Run(const std::string& command, const std::string& lines, const NodeRef& node = NodeRef()) {
        // Comparing with the count before the call lets a test use Run many times without
        // resetting the bridge in between.
        const size_t before = LayoutProbes();
        // With empty lines the probe alone is the text, with no line break in front. Otherwise
        // "ux/a.vyu" becomes "ux/a.vyu\r\n&Test code11.", so a word left out puts the probe on its
        // line. The default node gives the handler a weak pointer to nothing.
        Handler().OnTriggerAction(
            Engine::WeakPointerTo<Game::UINode>(node), command,
            Engine::StringToU32String(lines.empty() ? kLayoutProbe : lines + "\r\n" + kLayoutProbe));
        return LayoutProbes() > before;
    }

    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }

    // Closes from the top down until count layouts remain. Tests pass the number open before a
    // case, so the layouts of the started game stay.
    void CloseAbove(size_t count) {
        while (OpenLayouts().size() > count) {
            Game::Action::CloseTopUIFile();
        }
    }
};

TEST_F(LayoutCommandsTest, EndToEndASavedButtonOpensFullScreenAndClosesItsLayoutHalfASecondLater) {
    WriteViewTree("ux/ui_popup_equipitem.vyu", {.name = "equip"});
    StartLayouts();
    WriteViewTree("ui/buttons.vyu", {.name = "buttons", .children = {{.name = "btn_equip"}}});
    // After the path and its word come two chained commands: wait 0.5, then close "self". Here
    // "self" means the layout holding the button, not the top one, which is why the equip layout
    // must still be open at the end of a round.
    const std::string actionText =
        "ux/ui_popup_equipitem.vyu\r\nfullscreen\r\n&Wait.\r\n0.5\r\n&Close UI file.\r\nself";
    for (const bool paused : {false, true}) {
        const NodeRef buttons =
            OpenTree("ui/buttons.vyu", {.name = "buttons", .children = {{.name = "btn_equip"}}});
        const NodeRef button = NodeOf(buttons, "btn_equip");
        button->SetActionName("Open UI file.");
        button->SetActionText(Engine::StringToU32String(actionText));
        // This test goes through the manager with the node's stored name and text, the way a saved
        // button is fired, and not through Run, so no probe is added.
        M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(button), button->GetActionName(),
                            button->GetActionText(), 0);
        RunFrames(1);
        const NodeRef equip = OpenRoot("ux/ui_popup_equipitem.vyu");
        ASSERT_TRUE(equip) << paused;
        EXPECT_TRUE(equip->HasFlag(Game::UINode::kFlagCovering)) << paused;
        GCClientManager::GetInstance().SetBattleSyncPaused(paused);
        // Unpaused, the buttons layout is still open after these 3 frames and gone after 3 more.
        // Paused, it outlasts 30 frames and closes within 6 after the resume, so frames spent
        // paused must not count towards the wait.
        RunFrames(paused ? 30 : 3);
        EXPECT_TRUE(OpenRoot("ui/buttons.vyu")) << paused;
        GCClientManager::GetInstance().SetBattleSyncPaused(false);
        RunFrames(paused ? 6 : 3);
        EXPECT_FALSE(OpenRoot("ui/buttons.vyu")) << paused;
        EXPECT_TRUE(OpenRoot("ux/ui_popup_equipitem.vyu")) << paused;
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(LayoutCommandsTest, TheWordsCountOnlyOnTheirOwnLinesWholeAndCaseSensitive) {
    StartLayouts();
    const size_t base = OpenLayouts().size();
    struct Case {
        std::string lines;
        bool fullScreen;
        bool noBack;
    };
    // The second line is read for "fullscreen" and the third for "noback". A blank second line
    // keeps the place, so "noback" still counts in the second case. On the second line "noback"
    // sets neither flag, and swapping both words loses both. A trailing space or a capital letter
    // also spoils the match.
    const Case cases[] = {
        {"ux/a.vyu\r\nfullscreen\r\nnoback", true, true},
        {"ux/a.vyu\r\n\r\nnoback", false, true},
        {"ux/a.vyu\r\nnoback", false, false},
        {"ux/a.vyu\r\nnoback\r\nfullscreen", false, false},
        {"ux/a.vyu\r\nfullscreen", true, false},
        {"ux/a.vyu\r\nFullscreen", false, false},
        {"ux/a.vyu\r\nfullscreen ", false, false},
        {"ux/a.vyu\r\nfullscreen\r\nNoback", true, false},
        {"ux/a.vyu", false, false},
    };
    for (const char* command : {"Open UI file.", "Next UI file.", "Open UI file no back."}) {
        // This variant sets the no-back flag whatever the lines say, so the expectation below
        // joins both sources with an or.
        const bool alwaysNoBack = std::string(command) == "Open UI file no back.";
        for (const Case& c : cases) {
            EXPECT_TRUE(Run(command, c.lines)) << command << " / " << c.lines;
            const NodeRef opened = OpenRoot("ux/a.vyu");
            ASSERT_TRUE(opened) << command << " / " << c.lines;
            EXPECT_EQ(opened->HasFlag(Game::UINode::kFlagCovering), c.fullScreen)
                << command << " / " << c.lines;
            EXPECT_EQ(opened->HasFlag(Game::UINode::kFlagNoBack), c.noBack || alwaysNoBack)
                << command << " / " << c.lines;
            // Without this the next case could find the layout, and the flags, of the case before.
            CloseAbove(base);
        }
    }
}

TEST_F(LayoutCommandsTest, TheChatLayoutHonoursTheChattingRestrictionAndLimitsItsInput) {
    StartLayouts();
    NameRestrictionBox();
    const size_t base = OpenLayouts().size();
    // Ends in 2999 and 2001 lie far to either side of the present, so the cases do not hinge on
    // the day the test runs.
    GPDateTime ahead;
    ahead.Set(2999, 1, 1, 0, 0, 0);
    GPDateTime past;
    past.Set(2001, 1, 1, 0, 0, 0);
    struct Case {
        const char* what;
        const GPDateTime* restrictionEnd;
        std::string lines;
        bool opened;
        std::vector<std::string> boxes; // the restriction boxes it opens
        // 28 is the limit the command sets. The 0 of the refused case is never compared, since no
        // chat layout is open to look at.
        int maxLength;
    };
    const std::vector<std::string> chatting = {"msgbox_restriction_chatting_msg"};
    const Case cases[] = {
        {"no restriction", nullptr, "ui/chat.vyu", true, {}, 28},
        {"a restriction in force", &ahead, "ui/chat.vyu", false, chatting, 0},
        {"a restriction over", &past, "ui/chat.vyu", true, {}, 28},
        {"noback skips both", &ahead, "ui/chat.vyu\r\n\r\nnoback", true, {}, -1},
        {"another form of the path", &ahead, "ui//chat.vyu", true, {}, -1},
    };
    for (const Case& c : cases) {
        // Restrictions outlive a case, so they are cleared before the next one sets its own or
        // none.
        M().ClearRestrictions();
        if (c.restrictionEnd != nullptr) {
            M().SetRestriction(2, *c.restrictionEnd);
        }
        // The chain is expected to run even when the restriction keeps the layout from opening.
        EXPECT_TRUE(Run("Open UI file.", c.lines)) << c.what;
        // The short name finds the layout whether it was opened as "ui/chat.vyu" or as
        // "ui//chat.vyu".
        const NodeRef chat = OpenRoot("chat.vyu");
        EXPECT_EQ(static_cast<bool>(chat), c.opened) << c.what;
        EXPECT_EQ(RestrictionMessages(), c.boxes) << c.what;
        if (chat) {
            const auto* input = ViewAt<Game::UIEditbox>(chat, "chatting_input");
            ASSERT_NE(input, nullptr) << c.what;
            // -1: left as the layout has it.
            if (c.maxLength < 0) {
                EXPECT_NE(input->GetMaxLength(), 28) << c.what;
            } else {
                EXPECT_EQ(input->GetMaxLength(), c.maxLength) << c.what;
            }
        }
        CloseAbove(base);
    }
}

TEST_F(LayoutCommandsTest, TheMainNoticeOpensItsLayoutWhenTheFileExistsElseTheOldOne) {
    StartLayouts();
    const size_t base = OpenLayouts().size();
    // Id 562 has no file yet, so the layout of id 364 opens. The "fullscreen" on the second line
    // carries over to that replacement.
    EXPECT_TRUE(Run("Open UI file.", "boot2/ux/ui_main_notice.vyu\r\nfullscreen"));
    EXPECT_EQ(TopLayout(), "ui/p364.vyu");
    EXPECT_TRUE(OpenRoot("ui/p364.vyu")->HasFlag(Game::UINode::kFlagCovering));
    CloseAbove(base);
    // Writing this file is the one change in the set-up between the two runs, so the switch from
    // p364 to p562 comes from the file's existence.
    WriteViewTree("ui/p562.vyu", {.name = "p562"});
    EXPECT_TRUE(Run("Open UI file.", "boot2/ux/ui_main_notice.vyu"));
    EXPECT_EQ(TopLayout(), "ui/p562.vyu");
    EXPECT_FALSE(OpenRoot("ui/p562.vyu")->HasFlag(Game::UINode::kFlagCovering));
    CloseAbove(base);
    // Only "Open UI file." knows the path.
    EXPECT_TRUE(Run("Open UI file no back.", "boot2/ux/ui_main_notice.vyu"));
    EXPECT_EQ(TopLayout(), "boot2/ux/ui_main_notice.vyu");
}

TEST_F(LayoutCommandsTest, TheUITextVariantOpensThePathOfItsKey) {
    WriteTexts("ux/ui_text.txt", {{"popup_text_key", "ui/text.vyu"}});
    StartLayouts();
    const size_t base = OpenLayouts().size();
    EXPECT_TRUE(Run("Open UI file UIText.", "popup_text_key\r\nfullscreen"));
    ASSERT_EQ(TopLayout(), "ui/text.vyu");
    // This variant looks up the first line as a text key and leaves "fullscreen" on the second
    // line without effect.
    EXPECT_FALSE(OpenRoot("ui/text.vyu")->HasFlag(Game::UINode::kFlagCovering));
    CloseAbove(base);
    // A key the table lacks is the path itself.
    EXPECT_TRUE(Run("Open UI file UIText.", "ux/b.vyu"));
    EXPECT_EQ(TopLayout(), "ux/b.vyu");
}

TEST_F(LayoutCommandsTest, NextUIFileClosesTheNodesLayoutBeforeOpeningTheNext) {
    StartLayouts();
    // The whole list is compared, not just the top, so a first layout left open underneath would
    // show.
    const std::vector<std::string> before = OpenLayouts();
    const NodeRef a = OpenTree("ux/a.vyu", {.name = "a", .children = {{.name = "btn_next"}}});
    // The chained command runs with B open: it closes the top layout, B.
    EXPECT_TRUE(Run("Next UI file.", "ux/b.vyu\r\n&Close UI file.\r\ntop", NodeOf(a, "btn_next")));
    EXPECT_EQ(OpenLayouts(), before);

    const NodeRef again = OpenTree("ux/a.vyu", {.name = "a", .children = {{.name = "btn_next"}}});
    EXPECT_TRUE(Run("Next UI file.", "ux/b.vyu", NodeOf(again, "btn_next")));
    std::vector<std::string> expected = before;
    expected.push_back("ux/b.vyu");
    EXPECT_EQ(OpenLayouts(), expected);

    // A node that is gone closes nothing.
    NodeRef gone;
    gone.Create()->SetName("gone");
    // The weak pointer is taken while the node lives. Dropping the one strong reference on the
    // next line then leaves it pointing at nothing.
    Engine::WeakPointerTo<Game::UINode> weak(gone);
    gone = NodeRef();
    // Run would need a strong reference and keep the node alive, so the handler is called
    // directly. With nothing to close, "ux/a.vyu" is added on top of "ux/b.vyu".
    Handler().OnTriggerAction(weak, "Next UI file.", Engine::StringToU32String("ux/a.vyu"));
    expected.push_back("ux/a.vyu");
    EXPECT_EQ(OpenLayouts(), expected);
}

TEST_F(LayoutCommandsTest, NoLinesOpenTheEmptyPathAndStillRunTheChain) {
    StartLayouts();
    for (const char* command :
         {"Open UI file.", "Open UI file no back.", "Open UI file UIText.", "Next UI file."}) {
        // With no lines the probe is the first line, so the command finds a chained command where
        // its path would be. The check is that the chain still runs.
        EXPECT_TRUE(Run(command, "")) << command;
    }
}

} // namespace LayoutCommandTests
} // namespace
