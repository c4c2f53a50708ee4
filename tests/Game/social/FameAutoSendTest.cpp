// Fame gifts on a started game: the friend screen's game-friend tab written with the layout writer, the
// fame answers through the packet parser, requests read back at the game-server peer on 127.0.0.1, and the
// fame commands run through the UI handler.
#include "tests/Game/social/FriendScreenGame.h"

#include "Game/handlers/GCPacketParser.h"
#include "Game/ui/triggers/UIHandler.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

namespace FriendScreenTests {
namespace {

// Adds four popup layouts to the friend screen game, so that the outcome of a fame command can be
// read from the popup it opens, the requests it sends and the two run flags on the list view. The
// tests move one step at a time: Run plays the command, FameAnswer or FailureAnswer plays the
// server, and EndWait moves the clock.
class FameAutoSendTest : public FriendScreenGame {
protected:
    void SetUp() override {
        FriendScreenGame::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the rest would go on with a half-started game.
        if (HasFatalFailure()) {
            return;
        }
        // Written before Start, so the game has it from the beginning. With this value the check
        // command switches popups between a fame of 250 and 251.
        WriteTexts("ux/setting.txt", {{"friend_fame_send", "50"}});
        Start();
        UseScreenPlay();
        const std::vector<std::pair<uint32_t, ViewNode>> popups = {
            {428, {.name = "p428"}},
            {429, {.name = "p429", .children = {{.name = "yes", .type = "Button"}}}},
            {430, {.name = "p430", .children = {{.name = "friend_auto_time_check"}}}},
            {478, {.name = "p478", .children = {{.name = "ondri_fame_send", .type = "Button"}}}},
        };
        for (const auto& [id, tree] : popups) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            WriteViewTree(file, tree);
            NameLayout(id, file);
            m_popupFiles.emplace_back(id, file);
        }
    }

    // Without a node the weak pointer is empty, as for a command that no button started.
    void Run(const std::string& command, const NodeRef& node = NodeRef()) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command, {});
    }
    // The push and the processing are done in one call, so a test can look at the result as soon
    // as this returns. A failed push leaves Deliver alone; the calling test goes on.
    static void Deliver(const PacketBuilder& packet) {
        ASSERT_TRUE(GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()),
                                                             GCPacketSource::GameServer));
        Game::GameManager::GetInstance().ProcessReceivedPackets();
    }
    // The fame answer for that friend: 60 minutes of cool-down, the player's fame after it.
    static void FameAnswer(const std::string& id, uint32_t fame) {
        // The last field starts at 91 and takes 4 bytes, which fills the 95 bytes of the packet
        // exactly.
        PacketBuilder answer(27, 95);
        answer.Text(6, id).U8(70, 0).U32(71, 2).U32(87, 60).U32(91, fame);
        Deliver(answer);
    }
    static void FailureAnswer(const std::string& id, uint32_t result) {
        PacketBuilder answer(28, 75);
        answer.Text(6, id).U8(70, 0).U32(71, result);
        Deliver(answer);
    }
    // The game-friend tab over three friends whose fame may be given.
    Game::UIFriendScrollView* OpenGameFriends(int friends = 3) {
        // The ids double as nicknames and stand in alphabetical order, which is also the order the
        // gifts go out in. The count must stay within these 3 entries.
        const char* const ids[] = {"ann", "bob", "cal"};
        for (int i = 0; i < friends; ++i) {
            AddFriend({.nick = ids[i], .id = ids[i], .state = 1});
        }
        m_screen = OpenFriendScreen({"friend_game"});
        return ListOf(m_screen, "friend_game");
    }
    // The account ids of the fame requests (26) sent since the last call; other requests are dropped.
    std::vector<std::string> FameRequests() {
        std::vector<std::string> ids;
        for (const Bytes& packet : TakeRequests()) {
            if (I16At(packet, 2) == 26) {
                // The id is read as a C string from byte 10, so this relies on a zero byte after
                // it.
                ids.emplace_back(reinterpret_cast<const char*>(packet.data() + 10));
            }
        }
        return ids;
    }
    void EndWait() {
        // The popup may be gone already, hence the lookup. The 10 seconds pass in either case, and
        // the next step is not run here: the test sends its command itself.
        if (const NodeRef wait = M().FindUINode("p430")) {
            Game::Action::CloseUIFile(wait);
        }
        PassSeconds(10);
    }

    NodeRef m_screen;
};

TEST_F(FameAutoSendTest, TheCheckAsksByFameAndByTheFameButtons) {
    Game::UIFriendScrollView* view = OpenGameFriends();
    ASSERT_NE(view, nullptr);
    // 250 is the last fame that gets the plain question 429, and 251 the first that gets the
    // warning 478.
    const struct {
        int16_t fame;
        uint32_t popup;
    } cases[] = {{0, 429}, {250, 429}, {251, 478}, {300, 478}};
    for (const auto& c : cases) {
        User().SetFame(c.fame);
        Run("Ondri Fame Auto Check.");
        EXPECT_EQ(OpenPopups(), std::vector<uint32_t>{c.popup}) << c.fame;
        ClosePopups();
    }
    // Nobody to give fame to: 428 whatever the fame.
    Game::Action::CloseUIFile(m_screen);
    // The store is emptied while the screen is closed, so the next one builds its list from no
    // friends.
    FriendRecordStore::GetInstance().Clear();
    m_screen = OpenFriendScreen({"friend_game"});
    for (const int16_t fame : {0, 299}) {
        User().SetFame(fame);
        Run("Ondri Fame Auto Check.");
        EXPECT_EQ(OpenPopups(), std::vector<uint32_t>{428}) << fame;
        ClosePopups();
    }
}

TEST_F(FameAutoSendTest, WithoutTheGameFriendTabEveryOperationDoesNothing) {
    // At fame 0 the limit is far away, so it is the missing tab that keeps the commands quiet.
    User().SetFame(0);
    for (const char* command : {"Ondri Fame Auto Check.", "Ondri Fame Auto Check1.", "Ondri Fame Auto.",
                                "Ondri Fame Auto1.", "Ondri Fame Auto End."}) {
        Run(command);
        EXPECT_TRUE(OpenPopups().empty()) << command;
    }
    EXPECT_TRUE(FameRequests().empty());
}

TEST_F(FameAutoSendTest, ARunGivesOneGiftPerAnswerAndEndsWhenNobodyIsLeft) {
    Game::UIFriendScrollView* view = OpenGameFriends();
    ASSERT_NE(view, nullptr);
    User().SetFame(0);
    Run("Ondri Fame Auto Check.");
    const NodeRef confirm = M().FindUINode("p429");
    ASSERT_TRUE(confirm);
    Run("Ondri Fame Auto Check1.", confirm->FindNode("yes", false));
    EXPECT_FALSE(PopupOpen(429));
    // The yes button sets the overflow flag as well, although fame 0 is nowhere near the limit.
    EXPECT_EQ(view->fameOverflowAccepted, 1);
    EXPECT_EQ(view->autoSendRunning, 1);
    std::vector<std::string> sent = FameRequests();
    EXPECT_EQ(sent, std::vector<std::string>{"ann"});
    EXPECT_TRUE(PopupOpen(34));

    // The run moves on because an answer puts its friend on a 60-minute cool-down, while the three
    // waits add up to 30 seconds. Ann's answer leads to bob's gift and bob's to cal's; after cal
    // nobody can be given to, so the last step sends nothing and clears both flags.
    const char* const order[] = {"ann", "bob", "cal"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(order[i]);
        FameAnswer(order[i], static_cast<uint32_t>(10 * (i + 1)));
        // The wait popup times the next step and the back key leaves it.
        const NodeRef wait = OpenRoot("ui/p430.vyu");
        ASSERT_TRUE(wait);
        EXPECT_TRUE(wait->HasFlag(Game::Action::kFlagNoBack));
        EXPECT_TRUE(FameRequests().empty()) << "no gift before the wait ends";
        EndWait();
        Run("Ondri Fame Auto.");
        sent = FameRequests();
        if (i < 2) {
            EXPECT_EQ(sent, std::vector<std::string>{order[i + 1]});
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    EXPECT_EQ(view->fameOverflowAccepted, 0);
    EXPECT_EQ(view->autoSendRunning, 0);
    EXPECT_FALSE(PopupOpen(34));
}

TEST_F(FameAutoSendTest, AResumedStepAtTheLimitAsksAgainAndItsButtonGoesOn) {
    Game::UIFriendScrollView* view = OpenGameFriends();
    ASSERT_NE(view, nullptr);
    User().SetFame(251);
    // The middle of a run is set up by hand: popup 34 open and the run flag on, but
    // fameOverflowAccepted still 0. That is why a fame of 251 stops the step here instead of
    // sending.
    Game::Action::OpenUIFileById(34, false);
    view->autoSendRunning = 1;
    Run("Ondri Fame Auto.");
    EXPECT_TRUE(FameRequests().empty());
    EXPECT_FALSE(PopupOpen(34));
    EXPECT_EQ(view->autoSendRunning, 0);
    const NodeRef warning = M().FindUINode("p478");
    ASSERT_TRUE(warning);
    const NodeRef goOn = warning->FindNode("ondri_fame_send", false);
    // The layout gives this button no command, so the name read here was put there when the
    // warning opened.
    EXPECT_EQ(goOn->GetActionName(), "Ondri Fame Auto1.");
    EXPECT_TRUE(goOn->GetActionText().empty());

    // Going on past the limit: the gift goes and the warning closes.
    Run(goOn->GetActionName(), goOn);
    EXPECT_EQ(FameRequests(), std::vector<std::string>{"ann"});
    EXPECT_FALSE(PopupOpen(478));
    EXPECT_EQ(view->fameOverflowAccepted, 1);
    EXPECT_EQ(view->autoSendRunning, 1);
}

TEST_F(FameAutoSendTest, AFailureAnswerStopsTheRunAndClosesBothPopups) {
    Game::UIFriendScrollView* view = OpenGameFriends();
    ASSERT_NE(view, nullptr);
    User().SetFame(0);
    Run("Ondri Fame Auto Check.");
    Run("Ondri Fame Auto Check1.", M().FindUINode("p429"));
    ASSERT_EQ(FameRequests().size(), 1u);
    FameAnswer("ann", 10);
    ASSERT_TRUE(PopupOpen(430));
    ASSERT_TRUE(PopupOpen(34));
    // Bob has had no gift yet: the answer arrives while the wait after ann's is still open, so
    // both popups have to go at once.
    FailureAnswer("bob", 777);
    EXPECT_FALSE(PopupOpen(430));
    EXPECT_FALSE(PopupOpen(34));
    EXPECT_TRUE(PopupOpen(403)) << "the result message stays";
    EXPECT_EQ(view->fameOverflowAccepted, 0);
    EXPECT_EQ(view->autoSendRunning, 0);
    EXPECT_TRUE(FameRequests().empty());
}

// A messenger friend's fame message goes through the shell; once the messenger refused that friend (-16)
// the command sends nothing more.
TEST_F(FameAutoSendTest, TheMessengerFameMessageStopsAfterARefusal) {
    M().GetPlatformUser().nickname = "Myself";
    AddFriend({.nick = "Ann", .id = "ann", .platform = 1, .state = 0, .messengerFlags = 0x2});
    char target[Game::GameManager::kFameMessageTargetSize] = "ann";
    M().SetFameMessageTarget(target);
    M().SetFameMessagePlatform(1);
    TestSupport::Bridge().calls.clear();
    Run("Send fame messanger.");
    const auto sent = TestSupport::Bridge().CallsNamed("NativeSendHeartToFriend");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args, (std::vector<std::string>{"ann", "Myself"}));

    // The result names the friend by id and platform joined, ann_1, whereas the command's target
    // and platform were set separately.
    M().GetFriendState().OnMessengerMessageResult(1, -16, "ann_1");
    // Cleared again, or the first message would still be counted.
    TestSupport::Bridge().calls.clear();
    Run("Send fame messanger.");
    EXPECT_TRUE(TestSupport::Bridge().CallsNamed("NativeSendHeartToFriend").empty());
}

} // namespace
} // namespace FriendScreenTests
