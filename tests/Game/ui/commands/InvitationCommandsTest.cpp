// The invitation-reward and messenger commands of letters I and K in a started game: the messenger friend
// lists arrive as the shell's system messages, friend records live in the real store, the popups are typed
// layouts, requests go to a game-server peer on 127.0.0.1 and the shell bridge is recorded.
#include "Game/manager/FriendRecordStore.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/session/GameNetClient.h"
#include "Game/social/Friend.h"
#include "tests/Game/ui/triggers/DetailFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {
namespace InvitationCommandTests {

using DetailTests::NodeRef;

constexpr uint32_t kInvitePopup = 236;
constexpr uint32_t kFamePopup = 237;

class InvitationCommandsTest : public DetailTests::DetailGame {
protected:
    void StartInvitations() {
        StartWithData();
        NameLayout(kInvitePopup, "ui/invite.vyu");
        WriteViewTree(
            "ui/invite.vyu",
            {.name = "invite",
             .children = {{.name = "ondri_nickname"}, {.name = "ondri_invite_send"}, {.name = "ondri_id"}}});
        NameLayout(kFamePopup, "ui/fame.vyu");
        WriteViewTree("ui/fame.vyu", {.name = "fame",
                                      .children = {{.name = "ondri_msg_ban", .hidden = true},
                                                   {.name = "ondri_msg_fame", .hidden = true},
                                                   {.name = "game_nickname"},
                                                   {.name = "ondri_fame_send"}}});
        // Messenger-linked records are kept only for a player logged in through the messenger.
        M().GetPlatformUser().userId = "me";
        TestSupport::ResetBridge();
    }

    void Run(const std::string& command, const std::string& text, const NodeRef& node = NodeRef()) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), command,
                                  Engine::StringToU32String(text));
    }

    static void AddRecord(const std::string& id, uint8_t platform, int32_t relation,
                          uint8_t messengerFlags = 0, const std::string& nickname = "") {
        GPPacketDataFriend entry;
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes(), nickname.data(), nickname.size());
        std::memcpy(entry.GetBytes() + 36, id.data(), id.size());
        entry.GetBytes()[100] = platform;
        std::memcpy(entry.GetBytes() + 101, &relation, 4);
        entry.GetBytes()[135] = messengerFlags;
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().Add(record);
    }

    struct Entry {
        const char* id;
        const char* field;
        const char* value;
    };
    // One list from the shell: each entry its id and one further field.
    static void SendList(const char* list, const char* idKey, const std::vector<Entry>& entries) {
        Send(list, "Begin");
        for (const Entry& e : entries) {
            Send(list, "ItemBegin");
            Send(list, idKey, e.id);
            if (e.field != nullptr) {
                Send(list, e.field, e.value);
            }
        }
    }

    int MessageKind() { return M().GetFriendState().messengerRequestKind; }
};

TEST_F(InvitationCommandsTest, RewardsSendTheCountOfRecordsAndTheTierThenDisableTheButton) {
    StartInvitations();
    ConnectToPeer();
    // Three publisher friends: one with records on both platforms, one on each platform alone.
    SendList("QuenmarFriendList", "UserID",
             {{"ann", nullptr, nullptr},
              {"ben", nullptr, nullptr},
              {"cat", nullptr, nullptr},
              {"dan", nullptr, nullptr}});
    AddRecord("ann", 1, 0);
    AddRecord("ann", 0, 1);
    AddRecord("ben", 1, 2);
    AddRecord("cat", 0, 1);
    const NodeRef ladder = OpenTree(
        "ui/ladder.vyu", {.name = "ladder",
                          .children = {{.name = "btn_40", .children = {{.name = "x"}}}, {.name = "btn_10"}}});
    const NodeRef button = NodeOf(ladder, "btn_40");
    Run("Invite 40 friends.", "", button);
    EXPECT_TRUE(button->HasFlag(Game::UINode::kFlagDisabled));
    std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (ShellTests::Bytes{12, 0, 0x96, 0x0B, sent[0][4], sent[0][5], 4, 0, 0, 0, 2, 0}));

    // No friend in the game: the count 0 goes out all the same.
    Send("QuenmarFriendList", "Begin");
    Run("Invite 80 friends.", "", NodeOf(ladder, "btn_10"));
    sent = TakeRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(U32At(sent[0], 6), 0u);
    EXPECT_EQ(sent[0][10], 4);
}

TEST_F(InvitationCommandsTest, AnInvitationWaitsForTheOutcomeOfTheOneBefore) {
    StartInvitations();
    SendList("OndriFriendList", "user_id",
             {{"amy", "supported_device", "true"}, {"bob", "supported_device", "false"}});
    const NodeRef item = OpenTree(
        "ui/list.vyu",
        {.name = "list",
         .children = {{.name = "item", .children = {{.name = "invite"}, {.name = "ondri_nickname"}}}}});
    NodeOf(item, "ondri_nickname")->SetText(U32("Amy A."));

    // A device that cannot receive it fails as a failed invitation does: the failure notice (UI 438)
    // instead of the invitation popup.
    NameLayout(438, "ui/invite_failed.vyu");
    WriteViewTree("ui/invite_failed.vyu", {.name = "invite_failed"});
    Run("Ondri Invite.", "bob_1", NodeOf(item, "invite"));
    EXPECT_FALSE(OpenRoot("ui/invite.vyu"));
    EXPECT_TRUE(OpenRoot("ui/invite_failed.vyu"));
    EXPECT_EQ(M().GetFriendState().lastMessengerResultCode, -14);
    EXPECT_EQ(M().GetFriendState().lastMessengerResultReceiver, "bob_1");
    // Unknown or empty ids open nothing.
    Run("Ondri Invite.", "zed_1", NodeOf(item, "invite"));
    Run("Ondri Invite.", "", NodeOf(item, "invite"));
    EXPECT_FALSE(OpenRoot("ui/invite.vyu"));

    // From a list item the item's nickname is shown.
    Run("Ondri Invite.", "amy_1", NodeOf(item, "invite"));
    NodeRef popup = OpenRoot("ui/invite.vyu");
    ASSERT_TRUE(popup);
    EXPECT_EQ(NodeText(popup, "ondri_nickname"), "Amy A.");
    EXPECT_EQ(NodeText(popup, "ondri_id"), "amy_1");
    const NodeRef send = NodeOf(popup, "ondri_invite_send");
    EXPECT_EQ(send->GetActionName(), "Ondri Invite Send.");
    EXPECT_EQ(Utf8(send->GetActionText()), "amy_1");

    Run(send->GetActionName(), Utf8(send->GetActionText()), send);
    EXPECT_FALSE(OpenRoot("ui/invite.vyu"));
    EXPECT_EQ(MessageKind(), 2);
    const auto calls = TestSupport::Bridge().CallsNamed("NativeSendInviteMessage");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<std::string>{"amy_1", ""}));

    // In flight: the next invitation does nothing.
    Run("Ondri Invite.", "amy_1");
    EXPECT_FALSE(OpenRoot("ui/invite.vyu"));
    // The shell's failure ends it; without a triggering node the id is shown as the nickname.
    Send("SendInviteOndriMessageFail", "ReceiverOndriUserID", "amy_1");
    Send("SendInviteOndriMessageFail", "ErrorCode", "-1");
    EXPECT_EQ(MessageKind(), 0);
    Run("Ondri Invite.", "amy_1");
    popup = OpenRoot("ui/invite.vyu");
    ASSERT_TRUE(popup);
    EXPECT_EQ(NodeText(popup, "ondri_nickname"), "amy_1");
}

TEST_F(InvitationCommandsTest, TheFameNoticeFollowsTheRelationTheFlagsAndTheBlockedMark) {
    StartInvitations();
    SendList("QuenmarFriendList", "UserID",
             {{"ned_0", "message_blocked", "true"}, {"ola_1", nullptr, nullptr}});
    struct Case {
        const char* text;
        int32_t relation;
        uint8_t flags;
        const char* shown;
    };
    const Case cases[] = {
        {"ola_1", 0, 2, "ondri_msg_fame"},
        {"pia_1", 2, 0, "ondri_msg_ban"},
        {"ned_0", 2, 2, "ondri_msg_ban"},
        {"quy_1", 1, 2, ""},
        {"ray_0", 3, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string text = c.text;
        AddRecord(text.substr(0, 3), static_cast<uint8_t>(text.back() - '0'), c.relation, c.flags,
                  "Nick " + text.substr(0, 3));
        Run("Ondri Fame.", text);
        const NodeRef popup = OpenRoot("ui/fame.vyu");
        ASSERT_TRUE(popup);
        EXPECT_EQ(!Hidden(popup, "ondri_msg_fame"), std::string(c.shown) == "ondri_msg_fame");
        EXPECT_EQ(!Hidden(popup, "ondri_msg_ban"), std::string(c.shown) == "ondri_msg_ban");
        EXPECT_EQ(NodeText(popup, "game_nickname"), "Nick " + text.substr(0, 3));
        EXPECT_EQ(NodeOf(popup, "ondri_fame_send")->GetActionName(), "Ondri Fame Send.");
        EXPECT_EQ(Utf8(NodeOf(popup, "ondri_fame_send")->GetActionText()), text);
        Game::Action::CloseUIFile(popup);
    }
    // Without a record the popup stays open unfilled.
    Run("Ondri Fame.", "sam_1");
    const NodeRef bare = OpenRoot("ui/fame.vyu");
    ASSERT_TRUE(bare);
    EXPECT_EQ(NodeOf(bare, "ondri_fame_send")->GetActionName(), "");
}

TEST_F(InvitationCommandsTest, FameSendClosesItsPopupAndSendsTheIdAndTheDigit) {
    StartInvitations();
    ConnectToPeer();
    const NodeRef popup = OpenTree("ui/sendfame.vyu", {.name = "sendfame", .children = {{.name = "send"}}});
    Run("Ondri Fame Send.", "abc_1", NodeOf(popup, "send"));
    EXPECT_FALSE(OpenRoot("ui/sendfame.vyu"));
    // An escaped '&' is part of the id and adds no command.
    Run("Ondri Fame Send.", "a%26b#0");
    const std::vector<ShellTests::Bytes> sent = TakeRequests();
    ASSERT_EQ(sent.size(), 2u);
    for (const ShellTests::Bytes& packet : sent) {
        ASSERT_EQ(packet.size(), 75u);
        EXPECT_EQ(Id(packet), 26);
        EXPECT_EQ(U32At(packet, 6), 2u);
    }
    bool padded = false;
    EXPECT_EQ(TextAt(sent[0], 10, 64, &padded), "abc");
    EXPECT_TRUE(padded);
    EXPECT_EQ(sent[0][74], 1);
    EXPECT_EQ(TextAt(sent[1], 10, 64), "a&b");
    EXPECT_EQ(sent[1][74], 0);
}

// The automatic fame commands close their own popup around the step, and the end closes the step timer.
TEST_F(InvitationCommandsTest, AutomaticFameCommandsCloseTheirPopupsAndTheTimer) {
    StartInvitations();
    for (const char* command : {"Ondri Fame Auto Check1.", "Ondri Fame Auto1."}) {
        SCOPED_TRACE(command);
        const NodeRef popup = OpenTree("ui/confirm.vyu", {.name = "confirm", .children = {{.name = "yes"}}});
        Run(command, "", NodeOf(popup, "yes"));
        EXPECT_FALSE(OpenRoot("ui/confirm.vyu"));
    }
    OpenTree("ui/timer.vyu", {.name = "timer", .children = {{.name = "friend_auto_time_check"}}});
    Run("Ondri Fame Auto End.", "");
    EXPECT_FALSE(OpenRoot("ui/timer.vyu"));
}

} // namespace InvitationCommandTests
} // namespace
