// The platform SDK's messages of a started game: login results and their boxes, the return to the login,
// the player's profile and token, both friend lists, the notices and the messenger-message reports.
#include "Game/manager/ZelkitNotice.h"
#include "Game/plays/MainPlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/ui/triggers/UIHandler.h"
#include "platform/log/Log.h"
#include "tests/Game/manager/ShellGameFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

using ShellTests::Bytes;

class GamePlatformMessagesTest : public ShellTests::ShellGame {
protected:
    struct Flags {
        bool succeeded;
        bool answered;
        bool operator==(const Flags&) const = default;
    };
    Flags LoginFlags() { return {Manager().IsPlatformLoginSucceeded(), Manager().IsPlatformLoginAnswered()}; }

    std::vector<std::string> Ids(const Engine::ArrayOf<Game::OndriUserData>& list) {
        std::vector<std::string> ids;
        for (const Game::OndriUserData& entry : list) {
            ids.push_back(entry.userId);
        }
        return ids;
    }
};

TEST_F(GamePlatformMessagesTest, LoginResultsSetBothFlags) {
    StartGame();
    struct Case {
        const char* key;
        Flags flags;
    };
    const Case cases[] = {
        {"OndriLoginOK", {true, true}},         {"OndriNeedsLogin", {false, true}},
        {"OndriLoginProcessOK", {true, true}},  {"OndriLoginFail", {false, true}},
        {"OndriLoginProcessOK", {true, true}},  {"OndriLoginProcessFail", {false, true}},
        {"GoBackToOndriLogin", {false, false}},
    };
    for (const Case& c : cases) {
        Send(c.key);
        EXPECT_EQ(LoginFlags(), c.flags) << c.key;
    }
}

TEST_F(GamePlatformMessagesTest, FailureBoxesReadTheLoginTextFile) {
    WriteTexts(kLoginTextFile, {{"msgbox_ondri_login_fail_title", "Login failed"},
                                {"msgbox_ondri_login_process_fail_msg", "Try again"},
                                {"msgbox_ok_btn", "Fine"}});
    StartGame();
    Send("OndriLoginFail");
    using Box = TestSupport::NativeBridgeRecorder::MessageBox;
    const Box loginFail{"Login failed", "msgbox_ondri_login_fail_msg", "Fine", "", "", "", false};
    const Box processFail{"msgbox_ondri_login_process_fail_title",
                          "Try again",
                          "Fine",
                          "OndriLoginProcessFailOK",
                          "",
                          "",
                          false};
    EXPECT_EQ(TestSupport::Bridge().messageBoxes, std::vector<Box>{loginFail});

    // The grant states go back to the login; only an invalid grant shows the box as well.
    Manager().GetPlatformUser().userId = "p-1";
    struct Case {
        const char* subKey;
        const char* value;
        size_t logouts;
        size_t boxes;
    };
    const Case cases[] = {{"OndriStatus", "InvalidGrant", 1, 1},
                          {"OndriStatus", "UnregisteredUser", 1, 0},
                          {"OndriStatus", "Other", 0, 1},
                          {"Status", "InvalidGrant", 0, 1}};
    for (const Case& c : cases) {
        TestSupport::Bridge().messageBoxes.clear();
        TestSupport::Bridge().calls.clear();
        Send("OndriLoginProcessFail", c.subKey, c.value);
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeLogout").size(), c.logouts) << c.value;
        EXPECT_EQ(TestSupport::Bridge().messageBoxes, std::vector<Box>(c.boxes, processFail)) << c.value;
        EXPECT_EQ(LoginFlags(), (Flags{false, true})) << c.value;
    }
}

TEST_F(GamePlatformMessagesTest, LoginProcessOKStartsThePatchOnlyWhileTheTitleWaits) {
    WriteLayout("ui/top.vyu", "top");
    StartGame();
    Manager().SetResourcePatchEnabled(false);
    Game::Action::OpenUIFile("ui/top.vyu", false);

    Send("OndriLoginProcessOK");
    EXPECT_FALSE(Manager().AreResourcesReady()) << "not waiting";
    EXPECT_EQ(CountOpen("ui/top.vyu"), 1);

    Manager().SetPlatformLoginPending(true);
    Send("OndriLoginProcessOK");
    EXPECT_TRUE(Manager().AreResourcesReady());
    EXPECT_EQ(CountOpen("ui/top.vyu"), 0) << "the top layout was closed";
}

TEST_F(GamePlatformMessagesTest, GoingBackToTheLoginForgetsTheAccountAndReturnsToTheTitle) {
    StartGame();
    ConnectToPeer();
    Send("OndriUserData", "AccessToken", "token-of-a");
    SendValues("SendCorraInfoToNative", {"1", "2", "3", "4", "5"});
    Send("OndriLoginOK");
    Manager().SetServerReloginMode(true);
    Game::UIHandler* handler = Manager().GetUIHandler().Get();
    ASSERT_NE(handler, nullptr);
    handler->loginBusy = handler->logoutPending = handler->guestTestChosen = handler->guestBusy = 1;
    Game::PlayModuleManager::GetInstance().ChangePlay(13, false, false, true);

    Send("GoBackToOndriLogin");
    EXPECT_EQ(LoginFlags(), (Flags{false, false}));
    EXPECT_FALSE(Manager().IsServerReloginMode());
    EXPECT_EQ((std::vector<int>{handler->loginBusy, handler->logoutPending, handler->guestTestChosen,
                                handler->guestBusy}),
              (std::vector<int>{0, 1, 0, 0}));
    EXPECT_STREQ(Manager().GetPlatformAccessToken(), "");
    for (const char* text :
         {Manager().GetPayInfoString1(), Manager().GetPayInfoString2(), Manager().GetPayInfoString3(),
          Manager().GetPayInfoString4(), Manager().GetPayInfoString5()}) {
        EXPECT_STREQ(text, "");
    }
    EXPECT_EQ(Game::PlayModuleManager::GetInstance().GetCurrentPlayType(), 12);
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (Bytes{6, 0, 3010 & 0xFF, 3010 >> 8, sent[0][4], sent[0][5]}));
}

TEST_F(GamePlatformMessagesTest, ProfileFieldsAndAnAccessTokenThatMustFitWhole) {
    StartGame();
    std::vector<std::string> logged;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&](Platform::LogLevel, const char*, const char* message) { logged.push_back(message); });

    Send("OndriUserData", "UserID", "u-\xC3\xA9");
    Send("OndriUserData", "Nickname", "Nick");
    Send("OndriUserData", "ProfileImageURL", "http://img");
    Send("OndriUserData", "MessageBlocked", "true");
    Send("OndriUserData", "HashedTalkUserID", "h#1");
    Send("OndriUserData", "FriendNickname", "ignored");
    const Game::OndriUserData& user = Manager().GetPlatformUser();
    EXPECT_EQ(user.userId, "u-\xC3\xA9") << "kept as received";
    EXPECT_EQ(user.nickname, "Nick");
    EXPECT_EQ(user.profileImageUrl, "http://img");
    EXPECT_EQ(user.messageBlocked, "true");
    EXPECT_EQ(user.hashedTalkUserId, "h#1");
    EXPECT_EQ(user.friendNickname, "");

    struct Case {
        std::string value;
        std::string stored;
    };
    const std::string fits(255, 'k');
    const Case cases[] = {
        {"tok-\xC3\xA9", "tok-\xE9"}, // one byte per character
        {fits, fits},
        {std::string(256, 'z'), ""}, // refused whole, never cut
        {std::string(254, 'q') + "\xC3\xA9", std::string(254, 'q') + "\xE9"},
    };
    for (const Case& c : cases) {
        Send("OndriUserData", "AccessToken", c.value.c_str());
        EXPECT_EQ(std::string(Manager().GetPlatformAccessToken()), c.stored) << c.value.size();
    }
    for (const std::string& line : logged) {
        EXPECT_EQ(line.find("zzz"), std::string::npos) << "the token is never logged";
    }
    EXPECT_FALSE(logged.empty()) << "the refusal is logged";
}

TEST_F(GamePlatformMessagesTest, FriendListsFollowTheirOwnSpellings) {
    StartGame();
    struct Message {
        const char* subKey;
        const char* value;
    };
    struct Case {
        const char* key;
        std::vector<Message> messages;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"OndriFriendList",
         {{"Begin", ""},
          {"ItemBegin", ""},
          {"user_id", "A"},
          {"ItemBegin", ""},
          {"user_id", "B"},
          {"ItemEnd", ""},
          {"End", ""}},
         {"A", "B"}},
        // A field before any entry has nothing to fill.
        {"OndriFriendList", {{"Begin", ""}, {"user_id", "X"}, {"ItemBegin", ""}}, {""}},
        {"QuenmarFriendList",
         {{"Begin", ""}, {"ItemBegin", ""}, {"user_id", "lower"}, {"UserID", "Q"}},
         {"Q"}},
        // "ItemBegin" appends, "Begin" empties.
        {"QuenmarFriendList", {{"ItemBegin", ""}, {"UserID", "R"}}, {"Q", "R"}},
    };
    for (const Case& c : cases) {
        for (const Message& m : c.messages) {
            Send(c.key, m.subKey, m.value);
        }
        const bool ondri = std::string(c.key) == "OndriFriendList";
        EXPECT_EQ(Ids(ondri ? Manager().GetOndriFriends() : Manager().GetQuenmarFriends()), c.ids) << c.key;
    }

    // Every field of an entry, each list with its own spelling.
    Send("OndriFriendList", "Begin");
    Send("OndriFriendList", "ItemBegin");
    Send("QuenmarFriendList", "Begin");
    Send("QuenmarFriendList", "ItemBegin");
    const std::vector<std::pair<const char*, const char*>> ondriKeys = {{"user_id", "1"},
                                                                        {"nickname", "2"},
                                                                        {"profile_image_url", "3"},
                                                                        {"friend_nickname", "4"},
                                                                        {"supported_device", "5"},
                                                                        {"message_blocked", "6"},
                                                                        {"hashed_talk_user_id", "7"}};
    const std::vector<std::pair<const char*, const char*>> quenmarKeys = {{"UserID", "1"},
                                                                          {"NickName", "2"},
                                                                          {"ProfileImageUrl", "3"},
                                                                          {"friend_nickname", "4"},
                                                                          {"supported_device", "5"},
                                                                          {"message_blocked", "6"},
                                                                          {"hashed_talk_user_id", "7"}};
    for (const auto& [subKey, value] : ondriKeys) {
        Send("OndriFriendList", subKey, value);
    }
    for (const auto& [subKey, value] : quenmarKeys) {
        Send("QuenmarFriendList", subKey, value);
    }
    ASSERT_GE(Manager().GetOndriFriends().count, 1u);
    ASSERT_GE(Manager().GetQuenmarFriends().count, 1u);
    const Game::OndriUserData& a = Manager().GetOndriFriends()[0];
    const Game::OndriUserData& q = Manager().GetQuenmarFriends()[0];
    EXPECT_EQ((std::vector<std::string>{a.userId, a.nickname, a.profileImageUrl, a.friendNickname,
                                        a.supportedDevice, a.messageBlocked, a.hashedTalkUserId}),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ((std::vector<std::string>{q.userId, q.nickname, q.profileImageUrl, q.friendNickname,
                                        q.supportedDevice, q.messageBlocked, q.hashedTalkUserId}),
              (std::vector<std::string>{"1", "2", "3", "4", "", "6", "7"}))
        << "the messenger-B list has no device field";

    EXPECT_NE(Manager().FindOndriFriend("1"), nullptr);
    EXPECT_EQ(Manager().FindOndriFriend("2"), nullptr);
    Send("OndriFriendsDataOK");
    EXPECT_EQ(Manager().GetOndriFriends().count, 0u);
    EXPECT_EQ(Manager().GetQuenmarFriends().count, 0u);
}

TEST_F(GamePlatformMessagesTest, ClearingTheUserDataKeepsTheTokenAndTheMarks) {
    StartGame();
    Send("OndriUserData", "UserID", "me");
    Send("OndriUserData", "Nickname", "n");
    Send("OndriUserData", "ProfileImageURL", "u");
    Send("OndriUserData", "HashedTalkUserID", "h");
    Send("OndriUserData", "AccessToken", "t");
    Send("OndriFriendList", "ItemBegin");
    Send("QuenmarFriendList", "ItemBegin");
    Manager().ClearPlatformUserData();
    const Game::OndriUserData& user = Manager().GetPlatformUser();
    EXPECT_EQ(user.userId + user.nickname + user.profileImageUrl, "");
    EXPECT_EQ(user.hashedTalkUserId, "h");
    EXPECT_STREQ(Manager().GetPlatformAccessToken(), "t");
    EXPECT_EQ(Manager().GetOndriFriends().count + Manager().GetQuenmarFriends().count, 0u);
}

TEST_F(GamePlatformMessagesTest, NoticesAppendAndOpenTheirLayoutOnce) {
    StartGame();
    Game::ZelkitNotice* notice = Manager().GetZelkitNotice();
    ASSERT_NE(notice, nullptr);
    Send("ShowZelkitNotice", "End");
    EXPECT_EQ(CountOpen("ui/notice"), 0) << "nothing to show";

    notice->notices.push_back({"9", "old", ""});
    Send("ShowZelkitNotice", "Title", "lost");
    ASSERT_FALSE(notice->notices.empty());
    EXPECT_EQ(notice->notices.back().title, "lost") << "a field fills the last notice";
    Send("ShowZelkitNotice", "Begin");
    for (const char* id : {"2", "244"}) {
        Send("ShowZelkitNotice", "ItemBegin");
        Send("ShowZelkitNotice", "NoticeID", id);
        Send("ShowZelkitNotice", "Title", "T");
        Send("ShowZelkitNotice", "Content", "C");
        Send("ShowZelkitNotice", "ItemEnd");
    }
    ASSERT_EQ(notice->notices.size(), 3u) << "Begin empties nothing";
    EXPECT_EQ(notice->notices[2].noticeId, "244");
    // The notice layout is missing: the older one opens instead.
    Send("ShowZelkitNotice", "End");
    EXPECT_EQ(CountOpen("ui/notice_old.vyu"), 1);
    EXPECT_EQ(CountOpen("ui/notice.vyu"), 0);

    WriteLayout("ui/notice.vyu", "notice");
    Send("ShowZelkitNotice", "End");
    EXPECT_EQ(CountOpen("ui/notice.vyu"), 1);

    Manager().ClearZelkitNotices();
    EXPECT_TRUE(notice->notices.empty());
    Send("ShowZelkitNotice", "NoticeID", "1");
    EXPECT_TRUE(notice->notices.empty()) << "a field before any notice creates none";
}

TEST_F(GamePlatformMessagesTest, MessengerReportsReachTheFriendStateAndAnInviteSendsTheFriendsHash) {
    StartGame();
    ConnectToPeer();
    Game::Friend& friends = Manager().GetFriendState();

    // An error code before any receiver reports the empty id.
    Send("SendFameOndriMessageFail", "ErrorCode", "0x10");
    EXPECT_EQ(friends.lastMessengerResultKind, 1);
    EXPECT_EQ(friends.lastMessengerResultCode, 16);
    EXPECT_EQ(friends.lastMessengerResultReceiver, "");

    struct Case {
        const char* key;
        int kind;
    };
    for (const Case& c : {Case{"SendFameOndriMessageFail", 1}, Case{"SendInviteOndriMessageFail", 2}}) {
        friends.SetInviteState(2);
        Send(c.key, "ReceiverOndriUserID", c.key);
        Send(c.key, "ErrorMessage", "ignored");
        Send(c.key, "ErrorCode", "-3");
        EXPECT_EQ(friends.lastMessengerResultKind, c.kind);
        EXPECT_EQ(friends.lastMessengerResultCode, -3);
        EXPECT_EQ(friends.lastMessengerResultReceiver, c.key);
        EXPECT_EQ(friends.messengerRequestKind, c.kind == 2 ? 0 : 2) << c.key;
    }
    EXPECT_EQ(Manager().GetLastMessengerReceiver(), "SendInviteOndriMessageFail");

    Send("OndriFriendList", "ItemBegin");
    Send("OndriFriendList", "user_id", "friend-1");
    Send("OndriFriendList", "hashed_talk_user_id", "hash-of-friend-1");
    friends.SetInviteState(2);
    Send("SendInviteOndriMessageOK", "ReceiverOndriUserID", "stranger");
    EXPECT_EQ(friends.messengerRequestKind, 0);
    Send("SendFameOndriMessageOK", "ReceiverOndriUserID", "friend-1");
    EXPECT_EQ(friends.lastMessengerResultKind, 1);
    EXPECT_EQ(friends.lastMessengerResultCode, 0);
    EXPECT_EQ(friends.lastMessengerResultReceiver, "friend-1");
    Send("SendInviteOndriMessageOK", "ReceiverOndriUserID", "friend-1");
    EXPECT_EQ(friends.lastMessengerResultKind, 2);
    EXPECT_EQ(friends.lastMessengerResultCode, 0);
    const std::vector<Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].size(), 75u);
    EXPECT_EQ(Id(sent[0]), 26);
    EXPECT_EQ(U32At(sent[0], 6), 1u);
    bool padded = false;
    EXPECT_EQ(TextAt(sent[0], 10, 64, &padded), "hash-of-friend-1");
    EXPECT_TRUE(padded);
    EXPECT_EQ(sent[0][74], 0);
}

} // namespace
