// The screen commands in a started game connected to a kit server on 127.0.0.1, which reads back every
// request: screens open from typed layouts named in the game-data name table, voice lines play real WAV
// files through OpenAL Soft's null output, local posts go into the real parser queue. A chained
// "&Test code11." shows whether the chain ran.
#include "Game/handlers/GCPacketParser.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/social/GCGuildData.h"
#include "Game/ui/triggers/ActionSound.h"
#include "tests/Game/ui/triggers/TriggersIIGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {
namespace ScreenCommandTests {

using TriggersII::NodeRef;
using TriggersII::ViewNode;

// Checks what a screen command leaves behind: the layout on top, the requests sent, the manager
// fields it sets and whether the text chained after it still runs. In the fixture's tests
// StartScreens connects the game and writes the layouts, the test seeds the state the command
// reads, and Run sends the command through the handler. The sent requests, the clock, the user and
// the manager are shared by the steps of one test, so their order matters: reading the sent ids
// consumes them, and a guarded request can be held back by one sent within the same second.
constexpr const char* kScreenProbe = "&Test code11.";

// A guild record written byte by byte.
struct ScreenGuildRecord : GPPacketDataGuild {
    // Forwards to the base's PutBytes. Offsets are raw positions in the record, so they must
    // follow its wire layout.
    void Put(size_t at, const void* source, size_t n) { PutBytes(at, source, n); }
};

// The count keeps growing until the bridge is reset, so a caller either compares two readings or
// resets the bridge first.
size_t ScreenProbes() {
    return TestSupport::Bridge().CallsNamed("NativeRunTestCode").size();
}

// Starts the game and runs commands in it. StartScreens has to come before Run, because the
// commands need the connection and the named layouts.
class ScreenCommandsTest : public TriggersII::TriggersGame {
protected:
    // A command knows a screen by number, so both the name-table entry and the file behind it are
    // needed: 230 becomes "ui/p230.vyu", holding a single node "p230".
    void NameScreens(const std::vector<uint32_t>& ids) {
        for (const uint32_t id : ids) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            NameLayout(id, file);
            WriteViewTree(file, {.name = "p" + std::to_string(id)});
        }
    }
    void StartScreens(const std::vector<uint32_t>& ids = {}) {
        StartConnected();
        NameScreens(ids);
        // Cleared last, so native calls made while starting do not stay in the record.
        TestSupport::ResetBridge();
    }

    // Runs the command through the UI handler's entry with the text (the probe chained after it when
    // `chained`); whether the chain ran.
    bool Run(const std::string& command, const std::string& text = "", bool chained = true) {
        const size_t before = ScreenProbes();
        std::string full = text;
        if (chained) {
            // The probe goes on a line of its own after the text: "a" becomes "a\r\n&Test
            // code11.". With no text the probe stands alone, without a leading line break.
            full = text.empty() ? kScreenProbe : text + "\r\n" + kScreenProbe;
        }
        // The node pointer is empty: these commands run without a node that triggered them.
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command,
                                  Engine::StringToU32String(full));
        return ScreenProbes() > before;
    }

    // The open layouts are listed bottom to top, so the last one is the top; with none open the
    // result is an empty name.
    std::string TopLayout() {
        const std::vector<std::string> open = OpenLayouts();
        return open.empty() ? std::string() : open.back();
    }
    // The covering flag on the root tells a full screen from a window laid over the others. A
    // layout whose root is not found counts as not full screen.
    bool TopIsFullScreen() {
        const NodeRef top = OpenRoot(TopLayout());
        return top && top->HasFlag(Game::UINode::kFlagCovering);
    }
};

TEST_F(ScreenCommandsTest, GoToPostAsksForTheFirstPageCopiesTheSortModeAndPlaysAVoiceLine) {
    // All three voice files exist, so whichever number the command draws can be loaded.
    for (int n = 1; n <= 3; ++n) {
        WriteSound("snd/npc/npc_girl/npc_post_0" + std::to_string(n) + ".wav");
    }
    StartScreens({230});
    User().GetMailBox()->SetBoxValue(2);
    // The expected voice is the first draw after seed 11. Seeding again rewinds the generator, so
    // the command's own first draw gives the same number; a draw added before it in the command
    // would break the match.
    std::srand(11);
    const int voice = std::rand() % 3 + 1;
    std::srand(11);
    EXPECT_TRUE(Run("Go to post."));
    const ShellTests::Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 2500);
    // The body starts at byte 6, after the packet header: the page asked for, then a zero.
    EXPECT_EQ(U32At(sent, 6), 1u);
    EXPECT_EQ(U32At(sent, 10), 0u);
    EXPECT_EQ(M().GetMailPage(), 1);
    EXPECT_EQ(M().GetMailTab(), 1);
    // The mailbox is sorted by that mode already: its local post pushes nothing.
    EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), 0);
    EXPECT_EQ(TopLayout(), "ui/p230.vyu");
    EXPECT_TRUE(TopIsFullScreen());
    // Checking all three files shows that the drawn one was loaded and also that the other two
    // were not.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(Game::Action::IsSoundLoaded("/snd/npc/npc_girl/npc_post_0" + std::to_string(n) + ".wav"),
                  n == voice)
            << n;
    }
}

// The quest screen opens only once the list it asked for has come back and been drained in the frame.
TEST_F(ScreenCommandsTest, GoToQuestOpensTheQuestWindowWhenTheListAnswerArrives) {
    StartScreens({412});
    EXPECT_TRUE(Run("Go to quest."));
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{2050});
    // Sending the request must not open the window by itself; that waits for the answer to be
    // drained.
    EXPECT_NE(TopLayout(), "ui/p412.vyu");
    const PacketBuilder answer(2051, 10);
    ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(
        answer.Data(), static_cast<int>(answer.Bytes().size()), GCPacketSource::GameServer));
    M().ProcessReceivedPackets();
    EXPECT_EQ(TopLayout(), "ui/p412.vyu");
    EXPECT_TRUE(TopIsFullScreen());
    // Opening the window uses up the request flag. This is why the same answer, pushed again
    // below, opens nothing once the screen is closed.
    EXPECT_FALSE(M().IsQuestWindowRequested());
    // A later list answer (a reload after a reward) leaves the screens alone.
    Game::Action::CloseTopUIFile();
    ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(
        answer.Data(), static_cast<int>(answer.Bytes().size()), GCPacketSource::GameServer));
    M().ProcessReceivedPackets();
    EXPECT_NE(TopLayout(), "ui/p412.vyu");
}

TEST_F(ScreenCommandsTest, QuestAndCostumeShopCommandsSetTheirFieldsAndSendTheirRequest) {
    StartScreens();
    // Starts from a value other than the expected 2, so the check below proves that the command
    // wrote the field.
    M().SetQuestTab(5);
    EXPECT_TRUE(Run("Go to quest."));
    EXPECT_EQ(M().GetQuestTab(), 2);
    EXPECT_TRUE(M().IsQuestWindowRequested());
    EXPECT_TRUE(M().IsQuestTabFlag());
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{2050});

    // No answer is drained in this test, so the flag is lowered by hand. Left raised by the first
    // command, it would satisfy the next check whatever the second command did.
    M().SetQuestWindowRequested(false);
    EXPECT_TRUE(Run("Go to quest battle."));
    EXPECT_EQ(M().GetPendingQuestTab(), 2);
    EXPECT_TRUE(M().IsQuestWindowRequested());
    // SentIds returns what was sent since its last reading, so a single 2050 is expected again and
    // not a growing list.
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{2050});

    M().SetQuestEventTab(4);
    EXPECT_TRUE(Run("Go to SP quest."));
    EXPECT_EQ(M().GetQuestEventTab(), 0);
    EXPECT_TRUE(M().IsSPQuestWindowRequested());
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{2050});

    EXPECT_EQ(M().GetCostumeListMode(), -1) << "no costume shop asked yet";
    EXPECT_TRUE(Run("Go to costume shop."));
    EXPECT_EQ(M().GetCostumeListMode(), 0);
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{3150});
}

// Before the game has made its user.
TEST(ScreenCommandsWithoutUserTest, TheVipShopWithoutAUserSkipsEvenTheChain) {
    // A user left behind by another test would make the checks below meaningless, so the test
    // stops here if there is one.
    ASSERT_EQ(GCClientManager::GetInstance().GetUser(), nullptr);
    TestSupport::ResetBridge();
    Game::UIHandler handler;
    handler.ExecuteActionCommand({}, "Go to vip shop.", Engine::StringToU32String(kScreenProbe));
    EXPECT_EQ(ScreenProbes(), 0u);
    // The costume shop is the control: it runs its chain without a user too, so the missing probe
    // above comes from the vip shop command and not from the bare handler.
    handler.ExecuteActionCommand({}, "Go to costume shop.", Engine::StringToU32String(kScreenProbe));
    EXPECT_EQ(ScreenProbes(), 1u);
}

TEST_F(ScreenCommandsTest, TheVipShopOpensFullScreen) {
    StartScreens({483});
    EXPECT_TRUE(Run("Go to vip shop."));
    EXPECT_EQ(TopLayout(), "ui/p483.vyu");
    EXPECT_TRUE(TopIsFullScreen());
}

// One time guard serves both requests. The check sends 1357 and the reward right after it is
// dropped; two seconds later the order is swapped, so the reward sends 1360 and the check is
// dropped. A dropped request still lets the chain run.
TEST_F(ScreenCommandsTest, GuildAttendanceRequestsShareOneSecond) {
    StartScreens();
    EXPECT_TRUE(Run("Guild Check Attendance."));
    EXPECT_TRUE(Run("Guild Reward Attendance."));
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{1357});
    PassSeconds(2);
    EXPECT_TRUE(Run("Guild Reward Attendance."));
    EXPECT_TRUE(Run("Guild Check Attendance."));
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{1360});
}

TEST_F(ScreenCommandsTest, TheGuildAndBattleMenusWaitForTheirTutorials) {
    StartScreens({234, 403});
    WriteViewTree("ui/p2323.vyu", {.name = "notice3"});
    // Named without an extension because the notice command adds the ending itself. With ".vyu"
    // here the built name would be "ui/p232.vyu3.vyu", which is not the file written above.
    NameLayout(232, "ui/p232");
    const size_t open = OpenLayouts().size();
    // Without a guild no notice opens; level 3 opens the UI name of 232 followed by "3.vyu".
    EXPECT_TRUE(Run("Guild Notice Attendance."));
    EXPECT_EQ(OpenLayouts().size(), open);
    ScreenGuildRecord guild;
    const int8_t level = 3;
    // Byte 31 of the record is where the guild level is read from.
    guild.Put(31, &level, 1);
    GCGuildData::GetInstance().SetMyGuild(&guild);
    EXPECT_TRUE(Run("Guild Notice Attendance."));
    EXPECT_EQ(TopLayout(), "ui/p2323.vyu");
    EXPECT_FALSE(TopIsFullScreen());
    Game::Action::CloseTopUIFile();
    // The guild data is a singleton, so the guild is taken out again before the menu steps.
    GCGuildData::GetInstance().GetMyGuild().Reset();

    // With flag 21 at zero the command opens layout 403 and sends nothing; once it is set, the
    // command asks the server instead.
    User().GetTutorialFlags()[21] = 0;
    EXPECT_TRUE(Run("Go to Guild."));
    EXPECT_EQ(TopLayout(), "ui/p403.vyu");
    EXPECT_TRUE(SentIds().empty());
    User().GetTutorialFlags()[21] = 1;
    EXPECT_TRUE(Run("Go to Guild."));
    const std::vector<uint16_t> guildRequests = SentIds();
    ASSERT_FALSE(guildRequests.empty());
    // Just the first request is pinned to 1326, so others may follow it.
    EXPECT_EQ(guildRequests.front(), 1326);
    // Within the second the guard drops it.
    EXPECT_TRUE(Run("Go to Guild."));
    EXPECT_TRUE(SentIds().empty());

    struct Case {
        uint8_t tutorialByte;
        uint32_t towerRecord;
        std::string layout;
    };
    // Either condition opens the battle menu 234: tutorial byte 7 set, or a tower record above
    // 10000. The first row has neither (0 and exactly 10000) and gets 403.
    const Case cases[] = {{0, 10000, "ui/p403.vyu"}, {0, 10001, "ui/p234.vyu"}, {1, 10000, "ui/p234.vyu"}};
    for (const Case& c : cases) {
        // Closes what the step before left on top. Rows two and three both expect 234, so a
        // leftover screen could otherwise pass for a newly opened one.
        Game::Action::CloseTopUIFile();
        User().GetTutorialFlags()[7] = c.tutorialByte;
        User().SetTowerRecordStage(c.towerRecord);
        EXPECT_TRUE(Run("Go to Battle UI.")) << c.towerRecord;
        EXPECT_EQ(TopLayout(), c.layout) << c.towerRecord;
    }
}

TEST_F(ScreenCommandsTest, TheFriendScreenShowsTheButtonsOfTheMessengerPlatform) {
    StartScreens();
    NameLayout(233, "ui/p233.vyu");
    // The four buttons start hidden, so a button found showing was revealed by the command.
    WriteViewTree("ui/p233.vyu", {.name = "friends",
                                  .children = {{.name = "btn_friend_ondri_1", .hidden = true},
                                               {.name = "btn_ondri_invite_1", .hidden = true},
                                               {.name = "btn_friend_ondri_2", .hidden = true},
                                               {.name = "btn_ondri_invite_2", .hidden = true}}});
    struct Case {
        int platform;
        bool guest;
        bool alternate;
        std::vector<std::string> shown;
    };
    // Platform 0 uses the buttons ending in 1 and platform 1 those ending in 2. Alternate server
    // mode drops the invite button, and a guest or platform 2 gets no button at all.
    const Case cases[] = {
        {0, false, false, {"btn_friend_ondri_1", "btn_ondri_invite_1"}},
        {0, false, true, {"btn_friend_ondri_1"}},
        {1, false, false, {"btn_friend_ondri_2", "btn_ondri_invite_2"}},
        {1, false, true, {"btn_friend_ondri_2"}},
        {2, false, false, {}},
        {0, true, false, {}},
        {1, true, true, {}},
    };
    for (const Case& c : cases) {
        M().SetMessengerPlatform(c.platform);
        M().SetGuestSignInActive(c.guest);
        M().SetAlternateServerMode(c.alternate);
        EXPECT_TRUE(Run("Go to Friend UI.")) << c.platform << c.guest << c.alternate;
        const NodeRef screen = OpenRoot("ui/p233.vyu");
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->HasFlag(Game::UINode::kFlagCovering));
        EXPECT_EQ(ShownChildren(NodeOf(screen, "friends")), c.shown) << c.platform << c.guest << c.alternate;
        // Closed so that the next row opens the layout anew, with its buttons hidden again, and
        // not on top of this one.
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(ScreenCommandsTest, AVisitSendsTheUnescapedIdOnlyFromItsPlays) {
    StartScreens({235});
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    Game::Friend& friends = M().GetFriendState();

    // Outside the plays of a visit: UI 235, nothing sent.
    plays.SetCurrentPlayType(7);
    Run("Go to Visit.", "someone", false);
    EXPECT_EQ(TopLayout(), "ui/p235.vyu");
    EXPECT_TRUE(SentIds().empty());

    struct Case {
        uint32_t play;
        std::string text;
        std::u32string id;
    };
    // The text is unescaped after it has been split into commands. "x%26Test code11." therefore
    // becomes the id "x&Test code11."; unescaped earlier, its '&' would have started the probe
    // command.
    const Case cases[] = {
        {1, "a%26b", U"a&b"},
        {2, "line%0D%0Abreak", U"line\r\nbreak"},
        {4, "x%26Test code11.", U"x&Test code11."},
        {6, "plain_1", U"plain_1"},
    };
    for (const Case& c : cases) {
        plays.SetCurrentPlayType(c.play);
        // Set to 1 so that the zero checked below shows the command reset it.
        friends.openBattleStart = 1;
        const size_t probes = ScreenProbes();
        Run("Go to Visit.", c.text, false);
        // An escaped '&' adds no command.
        EXPECT_EQ(ScreenProbes(), probes) << c.text;
        EXPECT_EQ(friends.GetVisitUserId(), c.id) << c.text;
        EXPECT_EQ(friends.openBattleStart, 0) << c.text;
        const ShellTests::Bytes sent = SentOne();
        EXPECT_EQ(Id(sent), 2970) << c.text;
        const std::u32string& id = c.id;
        // The id is at byte 6, in a field read as 36 bytes. It is copied character by character
        // into a string of unsigned int, the type passed to Utf8.
        EXPECT_EQ(TextAt(sent, 6, 36), Utf8(std::basic_string<unsigned int>(id.begin(), id.end()))) << c.text;
    }
}

TEST_F(ScreenCommandsTest, GachaCommandsActOnTheGachaViewOnly) {
    StartScreens();
    // Without the view: only the chains.
    for (const char* command : {"Gacha All Open Effct.", "Gacha All Open.", "Gacha Close UI."}) {
        EXPECT_TRUE(Run(command)) << command;
    }
    // Eleven cards, 0 to 10, each with a face "gacha_N" and a cover "gacha_N_window". Covers 0, 3
    // and 5 are hidden, so those cards count as opened and the other eight as closed.
    ViewNode gacha{.name = "gacha", .type = "Gacha View"};
    for (int i = 0; i <= 10; ++i) {
        const std::string slot = std::to_string(i);
        gacha.children.push_back({.name = "gacha_" + slot, .hidden = true});
        gacha.children.push_back({.name = "gacha_" + slot + "_window", .hidden = i == 0 || i == 3 || i == 5});
    }
    gacha.children.push_back({.name = "gacha_all_open"});
    gacha.children.push_back({.name = "gacha_buy_retry", .hidden = true});
    const NodeRef result = OpenTree("ui/gacha.vyu", {.name = "result", .children = {gacha}});
    // The purchase answer sets the view up; the intro then shows the covers of the cards still closed.
    auto* gachaView = dynamic_cast<Game::UIViewGacha*>(NodeOf(result, "gacha")->GetView().Get());
    ASSERT_NE(gachaView, nullptr);
    gachaView->SetupCards();
    // Puts the covers into the wanted state after SetupCards, so the commands below start from the
    // same three opened cards whatever the setup did to the flags.
    for (int i = 0; i <= 10; ++i) {
        NodeOf(result, "gacha_" + std::to_string(i) + "_window")
            ->SetFlag(Game::UINode::kFlagHidden, i == 0 || i == 3 || i == 5);
    }
    ViewNode effect{.name = "effect"};
    for (int i = 0; i <= 10; ++i) {
        effect.children.push_back({.name = "allopen_card_" + std::to_string(i)});
    }
    NameLayout(305, "ui/p305.vyu");
    WriteViewTree("ui/p305.vyu", effect);

    EXPECT_TRUE(Run("Gacha All Open Effct."));
    const NodeRef opened = OpenRoot("ui/p305.vyu");
    ASSERT_TRUE(opened);
    // The effect lies over the result screen, which stays visible, and carries the no-back flag.
    EXPECT_TRUE(opened->HasFlag(Game::UINode::kFlagNoBack));
    EXPECT_FALSE(opened->HasFlag(Game::UINode::kFlagCovering));
    std::vector<std::string> stillClosed;
    for (int i = 0; i <= 10; ++i) {
        // The effect has to show a card for each of the eight closed ones and leave out 0, 3 and
        // 5.
        if (i != 0 && i != 3 && i != 5) {
            stillClosed.push_back("allopen_card_" + std::to_string(i));
        }
    }
    EXPECT_EQ(ShownChildren(NodeOf(opened, "effect")), stillClosed);
    Game::Action::CloseTopUIFile();

    EXPECT_TRUE(Run("Gacha All Open."));
    const NodeRef view = NodeOf(result, "gacha");
    // After opening all, the children showing are the eleven faces and the retry button, in tree
    // order. The covers and "gacha_all_open", which started visible, must be gone from the list.
    std::vector<std::string> faceUp;
    for (int i = 0; i <= 10; ++i) {
        faceUp.push_back("gacha_" + std::to_string(i));
    }
    faceUp.push_back("gacha_buy_retry");
    EXPECT_EQ(ShownChildren(view), faceUp);

    EXPECT_TRUE(Run("Gacha Close UI."));
    EXPECT_FALSE(OpenRoot("ui/gacha.vyu"));
}

} // namespace ScreenCommandTests
} // namespace
