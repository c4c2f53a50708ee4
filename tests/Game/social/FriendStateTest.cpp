// The friend state on a started game: the friend lookups, the messenger block and its option request, the
// answers to invites, messenger messages, searches and acceptances, and the result message boxes.
#include "tests/Game/social/FriendScreenGame.h"

#include "Game/social/Friend.h"

#include <gtest/gtest.h>

namespace FriendScreenTests {

namespace {

class FriendStateTest : public FriendScreenGame {
protected:
    void SetUp() override {
        FriendScreenGame::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so the failure is checked
        // here before the game is started.
        if (!HasFatalFailure()) {
            Start();
        }
    }
    Game::Friend& Friends() { return M().GetFriendState(); }
    static std::string NickOf(const GCPacketDataFriend* record) {
        return record != nullptr ? std::string(record->GetNickname()) : "<none>";
    }
};

// Two records share the nickname "A" in states 0 and 1, so the user id tells which one a filter
// chose.
TEST_F(FriendStateTest, FindFriendByRelationFilter) {
    AddFriend({.nick = "A", .id = "a0", .state = 0});
    AddFriend({.nick = "A", .id = "a1", .state = 1});
    AddFriend({.nick = "Q", .id = "q", .state = 3});
    AddFriend({.nick = "M", .id = "m", .state = 2});
    struct Case {
        const char* nick;
        int filter;
        bool platform;
        const char* found;
    };
    // Read against the states above: filter 1 takes states 0 and 2, filter 2 takes state 1, filter
    // 3 takes 0 and 1 but not 3, and filter 4 takes state 3. Filters 5 and 9 and an empty nickname
    // find nothing.
    const Case cases[] = {
        {"A", 0, false, "a0"},
        {"A", 1, false, "a0"},
        {"A", 2, false, "a1"},
        {"A", 3, false, "a0"},
        // Not on the platform list, the messenger record is passed over.
        {"A", 3, true, "a1"},
        {"A", 1, true, nullptr},
        {"Q", 4, false, "q"},
        {"Q", 3, false, nullptr},
        {"M", 1, false, "m"},
        {"Q", 5, false, nullptr},
        {"A", 9, false, nullptr},
        {"", 0, false, nullptr},
    };
    for (const Case& c : cases) {
        const GCPacketDataFriend* record = Friends().FindFriend(c.nick, c.filter, c.platform);
        EXPECT_EQ(record != nullptr ? std::string(record->GetUserID()) : std::string("<none>"),
                  c.found != nullptr ? c.found : "<none>")
            << c.nick << " " << c.filter << " " << c.platform;
    }
    Messenger("QuenmarFriendList", "Begin");
    // The platform entry has the nickname "a", not "A", but the record's user id. The lookup now
    // accepts a0, so it is the id that ties the two together.
    MessengerFriend("QuenmarFriendList", "a0", "a");
    EXPECT_EQ(std::string(Friends().FindFriend("A", 3, true)->GetUserID()), "a0");
    EXPECT_EQ(Friends().FindFriend(nullptr, 0, false), nullptr);
}

TEST_F(FriendStateTest, TheMessengerBlockClearsTheOptionBitAndReportsIt) {
    struct Case {
        const char* text;
        uint8_t before;
        uint8_t after;
        bool sent;
        uint8_t blocked;
    };
    // "true" clears bit 0x04 and leaves the others: 0x05 becomes 0x01 and is sent. With the bit
    // already clear nothing is sent, though the lock is still set. "false" and an empty text keep
    // the bit and the lock stays 0.
    const Case cases[] = {{"true", 0x05, 0x01, true, 1},
                          {"true", 0x01, 0x01, false, 1},
                          {"false", 0x04, 0x04, false, 0},
                          {"", 0x04, 0x04, false, 0}};
    for (const Case& c : cases) {
        M().GetPlatformUser().messageBlocked = c.text;
        User().SetOptionFlags(c.before);
        Friends().ApplyMessageBlocked();
        EXPECT_EQ(User().GetOptionFlags(), c.after) << c.text;
        EXPECT_EQ(Friends().ondriIgnoreLocked, c.blocked) << c.text;
        // Taking the requests empties the record, so each case counts only its own.
        const std::vector<Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.text;
        if (c.sent) {
            EXPECT_EQ(SizeOf(sent[0]), 7);
            EXPECT_EQ(I16At(sent[0], 2), 2990);
            // The flags are the last of the seven bytes and carry the value after the change.
            EXPECT_EQ(U8At(sent[0], 6), c.after);
        }
    }

    // Refused by the client, the bits go at the next player data answer even though nothing changed then.
    M().GetPlatformUser().messageBlocked = "true";
    // The bit is cleared while the network is off, so no request leaves. The next call finds 0x04
    // already gone and must still report the flags, now 0.
    User().SetOptionFlags(0x04);
    GCClientManager::GetInstance().SetNetworkEnabled(false);
    Friends().ApplyMessageBlocked();
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    EXPECT_TRUE(TakeRequests().empty());
    Friends().ApplyMessageBlocked();
    const Bytes again = SentOne();
    EXPECT_EQ(I16At(again, 2), 2990);
    EXPECT_EQ(U8At(again, 6), 0);
    // Once the report has gone out it is no longer owed, so a further call sends nothing.
    Friends().ApplyMessageBlocked();
    EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(FriendStateTest, InviteAnswersOpenTheirMilestonePopups) {
    Messenger("OndriFriendList", "Begin");
    MessengerFriend("OndriFriendList", "m1", "One", "false", "hash-1");
    // The invite answers below name this friend by the hashed id, not by "m2".
    MessengerFriend("OndriFriendList", "m2", "Two", "false", "hash-2");
    UseScreenPlay();
    const NodeRef screen =
        OpenFriendScreen({"friend_ondri_invite"}, {LNode("ondri_invite_count", "Textbox")});
    User().SetInviteCount(7);
    // 109 and 115 lie just outside the range that opens a popup. Inside it the popup is 313 plus
    // the code: 110 opens 423 and 114 opens 427.
    for (int code = 109; code <= 115; ++code) {
        ClosePopups();
        Friends().OnInviteAck(code, "hash-2");
        const std::vector<uint32_t> expected = code >= 110 && code <= 114
                                                   ? std::vector<uint32_t>{static_cast<uint32_t>(313 + code)}
                                                   : std::vector<uint32_t>{};
        EXPECT_EQ(OpenPopups(), expected) << code;
    }
    EXPECT_EQ(TextOf(M().FindUINode("ondri_invite_count")), "7");
    const Engine::ArrayOf<Game::OndriUserData>& invitable = M().GetOndriFriends();
    // The count is checked with ASSERT before the entries are indexed, so a short list stops the
    // test instead of being read past its end.
    ASSERT_GE(invitable.count, 2u);
    EXPECT_EQ(invitable[0].messageBlocked, "false");
    EXPECT_EQ(invitable[1].messageBlocked, "true");
    // The invite tab shows the friend's button off at once.
    const NodeRef invite = ListOf(screen, "friend_ondri_invite")->GetRow(1)->FindNode("ondri_invite", false);
    EXPECT_TRUE(invite->HasFlag(Game::UINode::kFlagActionSuppressed));
}

TEST_F(FriendStateTest, MessengerMessageResults) {
    // The receiver names the record as an account key and the messenger entries by their user id.
    Messenger("OndriFriendList", "Begin");
    MessengerFriend("OndriFriendList", "pal_1", "Pal");
    Messenger("QuenmarFriendList", "Begin");
    MessengerFriend("QuenmarFriendList", "pal_1", "Pal");
    // The account key "pal_1" is the user id, an underscore and the platform, which is how it
    // leads to this record.
    AddFriend({.nick = "Pal", .id = "pal", .platform = 1, .state = 0, .messengerFlags = 0x03});
    GCPacketDataFriend* record = FriendRecordStore::GetInstance().Find("pal", 1);

    // Fame message sent: its popup, nothing else.
    Friends().OnMessengerMessageResult(1, 0, "pal_1");
    EXPECT_EQ(OpenPopups(), (std::vector<uint32_t>{434}));
    EXPECT_EQ(record->GetMessengerFlags(), 0x03);
    ASSERT_GE(M().GetOndriFriends().count, 1u);
    ASSERT_GE(M().GetQuenmarFriends().count, 1u);
    EXPECT_EQ(M().GetOndriFriends()[0].messageBlocked, "false");

    // Refused for good: no more fame messages to this friend, in either list.
    ClosePopups();
    // The same kind of message with -16: the popup is again 434, but flag 0x02 is taken from 0x03
    // and both messenger entries become blocked.
    Friends().OnMessengerMessageResult(1, -16, "pal_1");
    EXPECT_EQ(OpenPopups(), (std::vector<uint32_t>{434}));
    EXPECT_EQ(record->GetMessengerFlags(), 0x01);
    EXPECT_EQ(M().GetOndriFriends()[0].messageBlocked, "true");
    EXPECT_EQ(M().GetQuenmarFriends()[0].messageBlocked, "true");

    struct Case {
        int code;
        uint32_t popup;
    };
    // Every invitation result refills the messenger and game-friend tabs; another kind refills nothing.
    for (const Case c : {Case{-32, 437}, Case{-31, 436}, Case{-17, 435}, Case{-14, 438}, Case{0, 438}}) {
        ClosePopups();
        // A new screen for each code brings entries not yet shown, so a refill from the code
        // before cannot be counted again.
        const NodeRef screen = OpenStagedTabs();
        Friends().OnMessengerMessageResult(2, c.code, "pal_1");
        EXPECT_EQ(OpenPopups(), (std::vector<uint32_t>{c.popup})) << c.code;
        EXPECT_EQ(RefilledTabs(screen), (std::vector<int>{1, 2, 3})) << c.code;
        Game::Action::CloseUIFile(screen);
    }
    ClosePopups();
    const NodeRef screen = OpenStagedTabs();
    // The code is the -16 that blocked the friend above, so the outcome here depends on the kind
    // of message and not on the code alone.
    Friends().OnMessengerMessageResult(3, -16, "pal");
    EXPECT_TRUE(OpenPopups().empty());
    EXPECT_TRUE(RefilledTabs(screen).empty());
}

TEST_F(FriendStateTest, SearchAnswersFillTheFindTabOrOpenTheUserPopup) {
    // Without the chat box the find tab is refilled.
    const NodeRef tabs = OpenStagedTabs();
    Friends().ShowSearchResult("Seen", "seen", 1);
    EXPECT_EQ(RefilledTabs(tabs), std::vector<int>{6});
    EXPECT_TRUE(OpenPopups().empty());
    Game::Action::CloseUIFile(tabs);

    // A node of type "Chatting Box" gives the game manager a chatting box, and with it the search
    // result opens a popup instead of refilling the find tab.
    OpenFriendScreen({}, {LNode("chat", "Chatting Box")});
    ASSERT_TRUE(M().GetChattingBox());
    Friends().ShowSearchResult("Stranger&x", "str", 1);
    ASSERT_EQ(OpenPopups(), (std::vector<uint32_t>{432}));
    const NodeRef popup = M().FindUINode("p432");
    // The shown name keeps its "&" as it is; only the action text below turns it into %26.
    EXPECT_EQ(TextOf(popup->FindNode("game_nickname", false)), "Stranger&x");
    // Names enter action texts escaped.
    EXPECT_EQ(ActionOf(popup->FindNode("btn_user_info", false)), "Stranger%26x");
    EXPECT_EQ(ActionOf(popup->FindNode("btn_user_add", false)), "str_1");
    EXPECT_EQ(ActionOf(popup->FindNode("btn_user_fame", false)), "str_1");

    ClosePopups();
    // With Pal in the store as a friend, the same call opens 431, where the stranger got 432.
    AddFriend({.nick = "Pal", .id = "pal"});
    Friends().ShowSearchResult("Pal", "pal", 0);
    EXPECT_EQ(OpenPopups(), (std::vector<uint32_t>{431}));
}

TEST_F(FriendStateTest, ARefusedRequestGoesAndAnAcceptedOneBecomesAFriend) {
    AddFriend({.nick = "No", .id = "no", .state = 3});
    AddFriend({.nick = "Yes", .id = "yes", .state = 3});
    // The list is filled as the screen opens, so both state 3 records must be in the store by now.
    const NodeRef screen =
        OpenFriendScreen({"friend_game_accept"}, {LHidden(LNode("game_friend_new", "ImageView"))});
    Game::UIFriendScrollView* list = ListOf(screen, "friend_game_accept");
    ASSERT_EQ(list->GetRowCount(), 2);
    FriendRecordStore& store = FriendRecordStore::GetInstance();
    // The record is looked up in the call and not kept, because a refusal removes it from the
    // store and a held pointer would no longer be valid.
    Friends().OnAcceptResult(false, store.Find("no", 0));
    EXPECT_EQ(store.Find("no", 0), nullptr);
    EXPECT_EQ(list->GetRowCount(), 1);
    EXPECT_TRUE(OpenPopups().empty());

    Friends().OnAcceptResult(true, store.Find("yes", 0));
    // Accepting turns state 3 into 1 on the same record. It therefore drops out of the count of
    // waiting requests and out of this tab, and it is marked as new.
    EXPECT_EQ(store.Find("yes", 0)->GetRelationState(), 1);
    EXPECT_EQ(store.Find("yes", 0)->GetNewMark(), 1);
    EXPECT_EQ(store.GetRelationThreeCount(), 0u);
    EXPECT_FALSE(Hidden(M().FindUINode("game_friend_new")));
    EXPECT_EQ(OpenPopups(), (std::vector<uint32_t>{433}));
    EXPECT_EQ(list->GetRowCount(), 0);
    // Accepted without a record: nothing.
    ClosePopups();
    Friends().OnAcceptResult(true, nullptr);
    EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(FriendStateTest, ResultCodesShowTheirMessageBoxes) {
    struct Case {
        int code;
        const char* title;
        const char* message;
    };
    // Codes 120 and 121 share one message. 100, 123 and -1 have no message of their own, so the
    // box shows the number itself under the title "System".
    const Case cases[] = {
        {101, "System", "err_msg_friend_DBLoadFail"},
        {104, "friend_add_fail_maxcount", "err_msg_friend_MaxFriendCount"},
        {107, "friend_request_fail", "err_msg_friend_MaxWaitingForAccept"},
        {108, "friend_request_fail", "err_msg_friend_NotExistAccountInfo"},
        {112, "friend_fame_fail_time", "err_msg_friend_SendHeartDelayTime"},
        {116, "search_fail", "err_msg_friend_CannotSearchMySelf"},
        {119, "System", "err_msg_friend_NotExistDeckInfo"},
        {120, "System", "err_msg_friend_MaxFriendCountAccept"},
        {121, "System", "err_msg_friend_MaxFriendCountAccept"},
        {122, "System", "err_msg_friend_MaxSendDailyHeart"},
        {100, "System", "100"},
        {123, "System", "123"},
        {-1, "System", "-1"},
    };
    for (const Case& c : cases) {
        // Closing the last box first makes sure that the p403 found below was opened by this code.
        ClosePopups();
        Friends().ShowResultMessage(c.code);
        const NodeRef box = M().FindUINode("p403");
        ASSERT_TRUE(box) << c.code;
        EXPECT_EQ(TextOf(box->FindNode("txt_error_title", false)), c.title) << c.code;
        EXPECT_EQ(TextOf(box->FindNode("txt_error_msg", false)), c.message) << c.code;
    }
    ClosePopups();
    // Code 118 shows no box; its effect is to set the help count back to 0, so the count starts at
    // 4 to make that visible.
    Friends().helpCount = 4;
    Friends().ShowResultMessage(118);
    EXPECT_EQ(Friends().helpCount, 0u);
    EXPECT_TRUE(OpenPopups().empty());
}

} // namespace

} // namespace FriendScreenTests
