// The command language: the dispatcher by first letter, the '&' chain, narrowing and "Wait." deferring the
// rest through the game's task queue. "Test code11." calls the recorded shell test hook, so a chained
// "&Test code11." shows whether the chain ran.
#include "Game/manager/GameManager.h"
#include "Game/plays/BaseGamePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/session/GCClientManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UINode.h"
#include "tests/support/NativeBridgeRecorder.h"
#include "tests/support/StartedGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace DispatchTests {

using Game::UIHandler;
using Game::UINode;
using U32 = std::basic_string<unsigned int>;

// Goes through unsigned char so that a byte such as 0x80 becomes 0x80. A plain char may be signed
// and would widen to 0xFFFFFF80.
U32 Wide(const std::string& text) {
    U32 wide;
    for (const char c : text) {
        wide.push_back(static_cast<unsigned char>(c));
    }
    return wide;
}

// Counts the hook calls since the last ResetBridge, so a test that doesn't reset in between has to
// compare running totals.
size_t ProbeCount() {
    return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
}

// Thirteen characters with the '&'. The length cases below depend on that number: 2,034 + 13 is
// exactly 2,047.
const std::string kProbe = "&Test code11.";

TEST(ActionCommandDispatchTest, OnlyCommandsOfAHandlersLetterReachIt) {
    struct Case {
        std::string command;
        std::string text;
        size_t probes;
    };
    const Case cases[] = {
        // Nothing but the chain: an empty command, letters without handler, lower case, digits, blanks,
        // '&', bytes of 0x80 and above, and names no table holds.
        {"", kProbe, 1},
        {"Do it.", kProbe, 1},
        {"Just.", kProbe, 1},
        {"Very.", kProbe, 1},
        {"Zoom.", kProbe, 1},
        {"test code11.", kProbe, 1},
        {"5", kProbe, 1},
        {" Test code11.", kProbe, 1},
        {"&", kProbe, 1},
        {"\x80Test code11.", kProbe, 1},
        {"\xffTest code11.", kProbe, 1},
        {"Test code11", kProbe, 1},
        {"Test code11. ", kProbe, 1},
        {"Wait", "0.5\r\n" + kProbe, 1},
        {"wait.", "0.5\r\n" + kProbe, 1},
        {" Wait.", "0.5\r\n" + kProbe, 1},
        // Every letter with a handler runs the chain after a name it does not hold.
        {"Anything.", kProbe, 1},
        {"Buy nothing.", kProbe, 1},
        {"Close nothing.", kProbe, 1},
        {"Enchant nothing.", kProbe, 1},
        {"Friend nothing.", kProbe, 1},
        {"Go nowhere.", kProbe, 1},
        {"Hide nothing.", kProbe, 1},
        {"If nothing.", kProbe, 1},
        {"Kick.", kProbe, 1},
        {"Limit.", kProbe, 1},
        {"Move nothing.", kProbe, 1},
        {"Next nothing.", kProbe, 1},
        {"Open nothing.", kProbe, 1},
        {"Play nothing.", kProbe, 1},
        {"Quest nothing.", kProbe, 1},
        {"Raid nothing.", kProbe, 1},
        {"Show nothing.", kProbe, 1},
        {"Turn.", kProbe, 1},
        {"Undo.", kProbe, 1},
        {"Wave.", kProbe, 1},
        // The command itself and its chain.
        {"Test code11.", "", 1},
        {"Test code11.", kProbe, 2},
        {"Test code11.", "line 0\r\n" + kProbe + "\r\n" + kProbe, 3},
        {"Text Color Change.", kProbe, 1},
        // "Wait." without a positive delay runs the rest at once.
        {"Wait.", kProbe, 1},
        {"Wait.", "0\r\n" + kProbe, 1},
        {"Wait.", "-1\r\n" + kProbe, 1},
        {"Wait.", "soon\r\n" + kProbe, 1},
        {"Wait.", "", 0},
        {"Wait.", "0.5", 0},
    };
    for (const Case& c : cases) {
        TestSupport::ResetBridge();
        UIHandler handler;
        // An unknown command is still reported as handled, and no node is needed. The same case
        // then runs through OnTriggerAction without a reset, which is why the total doubles.
        EXPECT_TRUE(handler.ExecuteActionCommand({}, c.command, Wide(c.text)));
        EXPECT_EQ(ProbeCount(), c.probes) << c.command << " / " << c.text;
        EXPECT_TRUE(handler.OnTriggerAction({}, c.command, Wide(c.text)));
        EXPECT_EQ(ProbeCount(), 2 * c.probes) << c.command << " / " << c.text;
    }
}

// Checks the two steps on their own: NarrowActionText turns the wide text into bytes and ends it
// where the language does, then CutChainedCommand splits at the first '&'. The command runs to the
// next line break, and what follows that break is its text.
TEST(ActionCommandDispatchTest, ChainedCommandsAndNarrowedTextsFollowTheLanguage) {
    struct Case {
        const char* what;
        U32 text;
        std::string narrowed;
        bool chained;
        std::string command;
        U32 rest;
    };
    const std::string longLine(2034, 'x');
    const std::string tooLongLine(2040, 'x');
    // The units 0x100 and 0xAC00 have a low byte of zero, like the plain zero in the case after
    // them, and all three end the text. The byte 0xC3 survives narrowing but comes back as
    // 0xFFFFFFC3, because the rest is widened from signed characters. With 2,040 filler
    // characters, seven of the probe's thirteen fit, "&Test c", which leaves the command "Test c".
    const Case cases[] = {
        {"no chain", Wide("a\r\nb"), "a\r\nb", false, "", {}},
        {"a chain in line 0", Wide("x&y\r\nz"), "x&y\r\nz", true, "y", Wide("z")},
        {"an empty command", Wide("&Close UI file.\r\nself"), "&Close UI file.\r\nself", true,
         "Close UI file.", Wide("self")},
        {"a lone '&'", Wide("a\r\n&"), "a\r\n&", true, "", {}},
        {"no line after the command", Wide("&Wait. more"), "&Wait. more", true, "Wait. more", {}},
        {"the rest keeps its chains", Wide("a\r\n&Wait.\r\n0.5\r\n&Close UI file.\r\nself"),
         "a\r\n&Wait.\r\n0.5\r\n&Close UI file.\r\nself", true, "Wait.",
         Wide("0.5\r\n&Close UI file.\r\nself")},
        {"a blank before the command", Wide("& Wait.\r\n1"), "& Wait.\r\n1", true, " Wait.", Wide("1")},
        {"U+0100 ends the text", U32{'a', 0x100, '&', 'T'}, "a", false, "", {}},
        {"U+AC00 ends the text", U32{'&', 'T', 0xAC00, 'x'}, "&T", true, "T", {}},
        {"a zero ends the text", U32{'&', 'T', 0, '\r', '\n', 'x'}, "&T", true, "T", {}},
        {"high bytes widen signed", U32{'&', 'T', '\r', '\n', 0xC3}, "&T\r\n\xC3", true, "T",
         U32{0xFFFFFFC3u}},
        {"2,047 characters", Wide(longLine + kProbe), longLine + kProbe, true, "Test code11.", {}},
        {"longer texts cut at 2,047",
         Wide(tooLongLine + kProbe),
         (tooLongLine + kProbe).substr(0, 2047),
         true,
         "Test c",
         {}},
    };
    for (const Case& c : cases) {
        const std::string narrowed = Game::NarrowActionText(c.text);
        EXPECT_EQ(narrowed, c.narrowed) << c.what;
        // A preset value shows whether the call really wrote its outputs. They are compared just
        // when a chain was found; otherwise the return value alone counts.
        std::string command = "unset";
        U32 rest = Wide("unset");
        EXPECT_EQ(Game::CutChainedCommand(narrowed, command, rest), c.chained) << c.what;
        if (c.chained) {
            EXPECT_EQ(command, c.command) << c.what;
            EXPECT_EQ(rest, c.rest) << c.what;
        }
    }
}

TEST(ActionCommandDispatchTest, ChainsRunThroughTheDispatcherOnlyAfterTheTextLimits) {
    struct Case {
        const char* what;
        U32 text;
        size_t probes;
    };
    const Case cases[] = {
        {"a chain inside line 0", Wide("x&Test code11.\r\nz"), 1},
        {"U+0100 in line 0", U32{'x', 0x100} + Wide("\r\n" + kProbe), 0},
        {"2,047 characters", Wide(std::string(2034, 'x') + kProbe), 1},
        {"2,053 characters", Wide(std::string(2040, 'x') + kProbe), 0},
        // The longest chain a text holds: every command a letter without handler, the last one the probe.
        {"511 chained commands", Wide([] {
             std::string text;
             // Adds four-byte commands while the probe still fits behind them. The loop ends at
             // 2,032 bytes, and with the probe the text has 2,045, inside the limit of 2,047, so
             // the last command is not cut.
             while (text.size() + 4 + kProbe.size() <= 2047) {
                 text += "&D\r\n";
             }
             return text + kProbe;
         }()),
         1},
    };
    for (const Case& c : cases) {
        TestSupport::ResetBridge();
        UIHandler handler;
        // "Do it." has no handler, so any recorded call comes from the chain.
        handler.ExecuteActionCommand({}, "Do it.", c.text);
        EXPECT_EQ(ProbeCount(), c.probes) << c.what;
    }
}

// A play that notes every action offered to it and declines it, so the UI handler gets it.
std::vector<std::string> g_offeredActions;

class OfferedActionsPlay : public Game::BaseGamePlay {
public:
    OfferedActionsPlay() : BaseGamePlay(3) {}
    bool OnTriggerAction(Engine::WeakPointerTo<UINode>, const std::string& command, const U32&) override {
        g_offeredActions.push_back(command);
        return false;
    }
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
};

// Runs commands through the game manager with a recording play in charge, so a test sees both what
// the play was offered and what the handler ran. Real frames move the task queue on.
class ActionCommandWaitTest : public TestSupport::StartedGame {
protected:
    void SetUp() override {
        StartedGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        StartGame();
        // The list is global and outlives a single test, so it has to be emptied here.
        g_offeredActions.clear();
        Engine::PointerTo<OfferedActionsPlay> play;
        play.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(3, play);
        // The play must be registered in slot 3 before the change to that slot.
        Game::PlayModuleManager::GetInstance().ChangePlay(3, false, false, true);
        m_node.Create()->SetName("wait_button");
        // Comes last so that calls recorded while the game started are not counted.
        TestSupport::ResetBridge();
    }

    // Runs frames of `seconds` real time each.
    void Frames(int count, double seconds) {
        for (int i = 0; i < count; ++i) {
            Game::GameManager::GetInstance().Update(seconds);
        }
    }

    // Enters at the game manager, one level above the handler: the current play is asked first,
    // and the handler gets the action because the play declines it.
    void Press(const std::string& command, const std::string& text) {
        Game::GameManager::GetInstance().HandleTriggerAction(Engine::WeakPointerTo<UINode>(m_node), command,
                                                             Wide(text));
    }

    // The fixture holds the node, while the game gets just a weak pointer with each press.
    // Resetting this member is how a test makes the node disappear during a wait.
    Engine::PointerTo<UINode> m_node;
};

TEST_F(ActionCommandWaitTest, AChainedCommandPassesNeitherThePlayNorTheHandlerEntry) {
    Press("Do it.", kProbe);
    // The chained probe ran but was not offered to the play. A command that follows "Wait."
    // behaves differently and is offered, as the next test shows.
    EXPECT_EQ(g_offeredActions, std::vector<std::string>{"Do it."});
    EXPECT_EQ(ProbeCount(), 1u);
}

TEST_F(ActionCommandWaitTest, TheRestRunsAfterTheDelayInScaledGameTimeThroughThePlayAgain) {
    struct Case {
        const char* what;
        std::string delay;
        double speed;
        int framesBefore; // frames of 0.05 s that do not reach the delay
    };
    // At normal speed nine frames give 0.45 s and eleven 0.55 s, on either side of 0.5. At double
    // speed a frame counts 0.1 s, so four give 0.4 and six 0.6. "0x2" is two seconds: 39 frames
    // give 1.95 and 41 give 2.05. Two frames are run at the end so that rounding in the sum of
    // 0.05 steps can't decide the result.
    const Case cases[] = {
        {"half a second", "0.5", 1.0, 9},
        {"double speed halves it", "0.5", 2.0, 4},
        {"hexadecimal seconds", "0x2", 1.0, 39},
    };
    for (const Case& c : cases) {
        g_offeredActions.clear();
        TestSupport::ResetBridge();
        Game::GameManager::GetInstance().SetGameSpeed(c.speed);
        Press("Wait.", c.delay + "\r\n" + kProbe);
        EXPECT_EQ(ProbeCount(), 0u) << c.what;
        Frames(c.framesBefore, 0.05);
        EXPECT_EQ(ProbeCount(), 0u) << c.what;
        Frames(2, 0.05);
        EXPECT_EQ(ProbeCount(), 1u) << c.what;
        EXPECT_EQ(g_offeredActions, (std::vector<std::string>{"Wait.", "Test code11."})) << c.what;
    }
    // The game manager is a singleton, so a changed speed would carry over to later tests.
    Game::GameManager::GetInstance().SetGameSpeed(1.0);
}

TEST_F(ActionCommandWaitTest, APausedBattleHoldsTheRestAndAGoneOrBlockedNodeDropsIt) {
    Press("Wait.", "0.5\r\n" + kProbe);
    GCClientManager::GetInstance().SetBattleSyncPaused(true);
    // Forty frames are 2 s, four times the delay, and still nothing runs. The eleven frames after
    // the pause cover the full 0.5 s again, so the test passes even if no paused time counts.
    Frames(40, 0.05);
    EXPECT_EQ(ProbeCount(), 0u);
    GCClientManager::GetInstance().SetBattleSyncPaused(false);
    Frames(11, 0.05);
    EXPECT_EQ(ProbeCount(), 1u);

    Press("Wait.", "0.5\r\n" + kProbe);
    m_node = Engine::PointerTo<UINode>();
    Frames(20, 0.05);
    EXPECT_EQ(ProbeCount(), 1u);

    m_node.Create()->SetFlag(UINode::kFlagActionSuppressed, true);
    Press("Wait.", "0.5\r\n" + kProbe);
    // The flag is cleared well before the 0.5 s are over, yet the rest does not run: the state of
    // the node at the press decides, not its state when the delay ends.
    m_node->SetFlag(UINode::kFlagActionSuppressed, false);
    Frames(20, 0.05);
    // Still the one call from the first part, as the bridge was not reset in between.
    EXPECT_EQ(ProbeCount(), 1u);
}

} // namespace DispatchTests
} // namespace
