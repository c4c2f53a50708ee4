// The buttons that carry a name from outside (a chat sender, a tower friend, a guild member or applicant, a
// messenger friend, a visited guild), each filled by its real fill code and pressed as a touch runs it: only
// the button's own request goes out, with the name byte for byte. Requests are read at the kit peer on
// 127.0.0.1 and the shell's invitation calls at the bridge recorder.
#include "Game/manager/ChatLine.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/protocol/friends/GPPacketDataFriend.h"
#include "Game/social/ChatText.h"
#include "Game/social/UIFriendScrollView.h"
#include "tests/Game/social/GuildScreensGame.h"
#include "tests/support/NativeBridgeRecorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace OutsideNameButtonsTests {

using GuildListsTests::List;
using GuildListsTests::LNode;
using TestSupport::LayoutWriter;
using TriggersII::Bytes;
using TriggersII::NodeRef;
using Call = TestSupport::NativeBridgeRecorder::Call;

// Its characters' low bytes read "&Go to Visit.\r\nZed": left unescaped in an action text, it chains a visit
// of "Zed".
constexpr const char* kChainingName = "\xE4\xB8\xA6Go to Visit.\xC4\x8D\xC4\x8AZed";
// Unescaped once more than it was escaped, it reads "A&B&"; escaped once more, "A%26B%2526".
constexpr const char* kEscapeLookingName = "A&B%26";

enum class Button {
    ChatNickname,
    TowerVisit,
    GuildAccept,
    GuildMemberVisit,
    MessengerInvite,
    GuildJoin,
    GuildWithdraw
};

struct Case {
    Button button;
    const char* name;
};

constexpr uint32_t kChatUserLinkUI = 472;
constexpr uint32_t kFreeJoinUI = 94;
constexpr uint32_t kAcceptUI = 99;
constexpr uint32_t kInviteUI = 236;
constexpr uint32_t kTowerVisitUI = 381;
constexpr int32_t kTowerFloor = 10005;
constexpr uint8_t kPlatform = 1;

class OutsideNameButtonsTest : public GuildScreensTests::GuildScreensGame,
                               public testing::WithParamInterface<Case> {
protected:
    static constexpr const char* kMemberRow = "ui/outside_member_row.vyu";
    static constexpr const char* kFriendRow = "ui/outside_friend_row.vyu";

    void SetUp() override {
        GuildScreensGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // The tower's top floor, and the floor the tower friend stands on.
        WriteTexts("ux/setting.txt", {{"limitless_tower_max_floor", "10100"}});
        m_master.Add(2).U32(4, static_cast<uint32_t>(kTowerFloor));
        Add(kChatUserLinkUI, "ui/chat_user_link.vyu",
            LNode("seg", "", {LNode("image", "Button"), Text("text")}));
        Add(kTowerVisitUI, "ui/tower_visit.vyu",
            LNode("visit", "", {LNode("game_nickname"), LNode("btn_user_info_limitless", "Button")}));
        Add(kAcceptUI, "ui/guild_accept.vyu",
            LNode("accept", "",
                  {LNode("guild_member_name"), LNode("guild_master_btn_accept_send", "Button")}));
        Add(kFreeJoinUI, "ui/guild_free_join.vyu",
            LNode("join", "", {LNode("guild_name"), LNode("guild_join_btn_send_normal", "Button")}));
        Add(kInviteUI, "ui/messenger_invite.vyu",
            LNode("invite", "",
                  {LNode("ondri_nickname"), LNode("ondri_invite_send", "Button"), LNode("ondri_id")}));
        LayoutWriter::Node visit = LNode("guild_visit_user", "Button");
        visit.actionName = "Go to Visit.";
        WriteNodes(kMemberRow, LNode("member_row", "",
                                     {LNode("guild_member_name", "Textbox"), visit,
                                      LNode("guild_master_btn_accept", "Button"),
                                      LNode("guild_master_btn_reject", "Button")}));
        LayoutWriter::Node invite = LNode("ondri_invite", "Button");
        invite.actionName = "Ondri Invite.";
        WriteNodes(kFriendRow, LNode("friend_row", "", {LNode("game_nickname", "Textbox"), invite}));
        // The chat line's own text measures with the default font.
        std::ifstream font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        std::ostringstream bytes;
        bytes << font.rdbuf();
        m_dir.Write("res/font/default.ttf", bytes.str());
        StartGuild();
        // Visits are refused in plays other than the village's.
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(1);
    }

    // A touch on the node: its node-name trigger, then its command with its action text.
    void Press(const NodeRef& node) {
        ASSERT_TRUE(node);
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node), node->GetActionName(),
                                  node->GetActionText());
    }
    // The first step of a two-step button only opens its popup.
    void ExpectNothingSentYet() {
        EXPECT_TRUE(TakeRequests().empty());
        EXPECT_TRUE(TestSupport::Bridge().CallsNamed("NativeSendInviteMessage").empty());
    }
    NodeRef Popup(const char* file, const char* node) { return Node(OpenRoot(file), node); }

    static void AddFriendRecord(const std::string& nickname, const std::string& id, int32_t state) {
        GPPacketDataFriend entry;
        std::memset(entry.GetBytes(), 0, GPPacketDataFriend::kSize);
        std::memcpy(entry.GetBytes(), nickname.data(), nickname.size());
        std::memcpy(entry.GetBytes() + 36, id.data(), id.size());
        entry.GetBytes()[100] = kPlatform;
        GPWire::StoreU32(entry.GetBytes() + 101, static_cast<uint32_t>(state));
        GPWire::StoreU32(entry.GetBytes() + 131, static_cast<uint32_t>(kTowerFloor));
        GCPacketDataFriend record;
        record.SetData(&entry);
        FriendRecordStore::GetInstance().Add(record);
    }

    // The one row of a guild member list filled from the own guild's members, the player its master.
    NodeRef GuildRow(const char* listName, const std::string& name, int8_t state) {
        SetOwnGuild("Me", 0);
        Data().ClearMyMembers();
        Data().AddMyMember(GuildListsTests::MemberRecord({.name = name, .state = state}));
        Game::UIGuildScrollView* list = GuildList(OpenGuildList(listName, kMemberRow), listName);
        EXPECT_NE(list, nullptr);
        return list != nullptr && list->GetRowCount() == 1 ? list->GetRow(0) : NodeRef();
    }

    void PressChatNickname(const std::string& name) {
        Game::stChatting record;
        record.type = 1;
        record.name = TriggersII::U(name);
        record.message = TriggersII::U("hi");
        NodeRef line;
        line.Create()->SetFontScale(0.25f);
        Game::BuildChatLine(record, line, 4.0f, 40.0f);
        // Under an open layout, as the chat box's lines are.
        const NodeRef parent = OpenScreen("ui/chat_lines.vyu", LNode("chat_lines"));
        ASSERT_TRUE(parent);
        parent->AddChild(line, false);
        TakeRequests();
        Press(line->FindNode("image", true));
    }

    void PressTowerVisit(const std::string& name) {
        AddFriendRecord(name, "tower", 1);
        User().SetTowerRecordStage(static_cast<uint32_t>(kTowerFloor - 1));
        M().UpdateLimitlessTowerView(true);
        const NodeRef screen =
            OpenScreen("ui/tower_icons.vyu",
                       LNode("tower_screen", "",
                             {LNode("limit_tower_icon_rank01", "",
                                    {LNode("holder", "", {LNode("btn_limit_tower_icon", "Button")})})}));
        Press(Node(screen, "btn_limit_tower_icon"));
        TakeRequests();
        Press(Popup("ui/tower_visit.vyu", "btn_user_info_limitless"));
    }

    void PressGuildAccept(const std::string& name) {
        const NodeRef row = GuildRow("guild_scroll_memberrequest", name, 2);
        ASSERT_TRUE(row);
        TakeRequests();
        Press(row->FindNode("guild_master_btn_accept", false));
        ExpectNothingSentYet();
        Press(Popup("ui/guild_accept.vyu", "guild_master_btn_accept_send"));
    }

    void PressGuildMemberVisit(const std::string& name) {
        const NodeRef row = GuildRow("guild_scroll_memberlist", name, 1);
        ASSERT_TRUE(row);
        TakeRequests();
        Press(row->FindNode("guild_visit_user", false));
    }

    // The friend of the game list is the messenger's friend of the same id, on a device that takes
    // invitations.
    void PressMessengerInvite(const std::string& name) {
        AddFriendRecord("Pal", name, 1);
        Send("OndriFriendList", "Begin");
        Send("OndriFriendList", "ItemBegin");
        Send("OndriFriendList", "user_id", name.c_str());
        Send("OndriFriendList", "nickname", "Pal");
        Send("OndriFriendList", "supported_device", "true");
        const NodeRef screen = OpenScreen(
            "ui/friends.vyu", LNode("friends", "", {List("friend_game", "Friend ScrollView", kFriendRow)}));
        auto* list = ViewAt<Game::UIFriendScrollView>(screen, "friend_game");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetRowCount(), 1);
        TakeRequests();
        Press(list->GetRow(0)->FindNode("ondri_invite", false));
        ExpectNothingSentYet();
        Press(Popup("ui/messenger_invite.vyu", "ondri_invite_send"));
    }

    // The visit panel as the answer about another guild fills it, for a player in no guild.
    NodeRef VisitPanel(const std::string& name) {
        GuildScreensTests::GuildFields fields;
        fields.name = name;
        fields.master = "Bear";
        fields.joinOption = 1;
        Deliver(GuildScreensTests::GuildInfoAnswer(false, fields, {"Bear"}));
        TakeRequests();
        return OpenRoot(kVisitFile);
    }

    void PressGuildJoin(const std::string& name) {
        Press(Node(VisitPanel(name), "guild_visit_join"));
        ExpectNothingSentYet();
        Press(Popup("ui/guild_free_join.vyu", "guild_join_btn_send_normal"));
    }

    void PressGuildWithdraw(const std::string& name) { Press(Node(VisitPanel(name), "guild_visit_cancel")); }

    void PressButton(const Case& c) {
        switch (c.button) {
        case Button::ChatNickname:
            return PressChatNickname(c.name);
        case Button::TowerVisit:
            return PressTowerVisit(c.name);
        case Button::GuildAccept:
            return PressGuildAccept(c.name);
        case Button::GuildMemberVisit:
            return PressGuildMemberVisit(c.name);
        case Button::MessengerInvite:
            return PressMessengerInvite(c.name);
        case Button::GuildJoin:
            return PressGuildJoin(c.name);
        case Button::GuildWithdraw:
            return PressGuildWithdraw(c.name);
        }
    }
};

// The request each button sends; 0 for the invitation, which goes to the shell instead.
uint16_t RequestOf(Button button) {
    switch (button) {
    case Button::ChatNickname:
        return 2950;
    case Button::TowerVisit:
    case Button::GuildMemberVisit:
        return 2970;
    case Button::GuildAccept:
        return 1311;
    case Button::GuildJoin:
        return 1308;
    case Button::GuildWithdraw:
        return 1332;
    case Button::MessengerInvite:
        return 0;
    }
    return 0;
}

TEST_P(OutsideNameButtonsTest, APressSendsOnlyItsOwnRequestWithTheNameAsItIs) {
    const Case& c = GetParam();
    PressButton(c);
    if (HasFatalFailure()) {
        return;
    }
    const std::vector<Bytes> sent = TakeRequests();
    const std::vector<Call> invites = TestSupport::Bridge().CallsNamed("NativeSendInviteMessage");
    if (RequestOf(c.button) == 0) {
        EXPECT_TRUE(sent.empty());
        ASSERT_EQ(invites.size(), 1u);
        EXPECT_EQ(invites[0].args, (std::vector<std::string>{std::string(c.name) + "_1", ""}));
        return;
    }
    EXPECT_TRUE(invites.empty());
    ASSERT_EQ(sent.size(), 1u) << "a chained command sent more";
    EXPECT_EQ(Id(sent[0]), RequestOf(c.button));
    ASSERT_GE(sent[0].size(), 6u + GPUserName::kNameWidth);
    bool padded = false;
    EXPECT_EQ(TextAt(sent[0], 6, GPUserName::kNameWidth, &padded), c.name);
    EXPECT_TRUE(padded);
}

const char* ButtonName(Button button) {
    static const char* const kButtons[] = {"ChatNickname",     "TowerVisit",      "GuildAccept",
                                           "GuildMemberVisit", "MessengerInvite", "GuildJoin",
                                           "GuildWithdraw"};
    return kButtons[static_cast<int>(button)];
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << ButtonName(c.button) << " \"" << c.name << '"';
}

const Case kCases[] = {
    {Button::ChatNickname, kChainingName},     {Button::ChatNickname, kEscapeLookingName},
    {Button::TowerVisit, kChainingName},       {Button::TowerVisit, kEscapeLookingName},
    {Button::GuildAccept, kChainingName},      {Button::GuildAccept, kEscapeLookingName},
    {Button::GuildMemberVisit, kChainingName}, {Button::GuildMemberVisit, kEscapeLookingName},
    {Button::MessengerInvite, kChainingName},  {Button::MessengerInvite, kEscapeLookingName},
    {Button::GuildJoin, kChainingName},        {Button::GuildJoin, kEscapeLookingName},
    {Button::GuildWithdraw, kChainingName},    {Button::GuildWithdraw, kEscapeLookingName},
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return std::string(ButtonName(info.param.button)) +
           (std::string(info.param.name) == kChainingName ? "ChainingName" : "EscapeLookingName");
}

INSTANTIATE_TEST_SUITE_P(Names, OutsideNameButtonsTest, testing::ValuesIn(kCases), CaseName);

} // namespace OutsideNameButtonsTests
