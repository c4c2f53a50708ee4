// The guild screens on a started game: the guild entry with its requests and tutorial, the own guild's
// panel with the master's controls and skills, another guild's panel, the lists by tab, the answers'
// popups and the result messages, and the guild half of the screen end to end.
#include "tests/Game/social/GuildScreensGame.h"

#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UIIcon.h"
#include "engine/ui/GameMouseInput.h"
#include "engine/ui/UICheckbox.h"
#include "engine/ui/UITextbox.h"

#include <gtest/gtest.h>

namespace GuildScreensTests {

namespace {

// Each test starts with a running game and a started guild part, then drives it from three sides:
// direct calls on Guild(), server packets through Deliver, and taps or touches. The results are
// read back from the guild store Data(), the player's User() record, the open layouts and the
// queue of sent requests. The tests loop over tables whose rows share one game, so a row has to
// close its layouts, drain its requests and reset its flags, or the next row would see them.
class GuildScreensTest : public GuildScreensGame {
protected:
    void SetUp() override {
        GuildScreensGame::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so control still comes
        // back here. Without this check StartGuild would run on a game that was not fully set up.
        if (!HasFatalFailure()) {
            StartGuild();
        }
    }

    // The ids and first field byte of the requests sent since the last call.
    std::vector<std::pair<uint16_t, uint8_t>> Sent() {
        // TakeRequests empties the queue, so a second call returns only what was sent in between.
        // Byte 6 is the first byte after the packet header: the list kind in a 1326, the first
        // letter of the name in a 1329, where 0 therefore means an empty name.
        std::vector<std::pair<uint16_t, uint8_t>> sent;
        for (const Bytes& packet : TakeRequests()) {
            sent.emplace_back(IdOf(packet), U8At(packet, 6));
        }
        return sent;
    }
    void CloseOpen(const char* file) {
        // The loop closes every open copy of the layout, since a file can be open more than once.
        // It ends only because a closed root is no longer found by OpenRoot.
        while (NodeRef root = OpenRoot(file)) {
            Game::Action::CloseUIFile(root);
        }
    }
    static bool Checked(const NodeRef& node) {
        // A missing node and a node whose view is no checkbox both count as unchecked. A test that
        // expects false therefore does not prove that the box exists.
        auto* box = node ? dynamic_cast<Game::UICheckbox*>(node->GetView().Get()) : nullptr;
        return box != nullptr && box->IsChecked();
    }
    // A touch at a UI point, in the pixels of the 1136 x 640 surface.
    static Game::TouchInput TouchAt(float uiX, float uiY, bool began) {
        // The UI is 6.25 units high for 640 pixels, so 1136 pixels are 11.09375 units wide. Its
        // origin is the middle of the screen and y grows upwards, while pixels count from the top
        // left: UI (0, 0) becomes pixel (568, 320), and y = 3.125 becomes pixel row 0.
        const float width = 6.25f * 1136.0f / 640.0f;
        Game::TouchInput touch;
        touch.began = began ? 1 : 0;
        touch.ended = began ? 0 : 1;
        // A touch is either a press or a release, never both. The release is marked as having no
        // position, although x and y are still filled in.
        touch.hasPosition = began ? 1 : 0;
        touch.x = static_cast<int>((uiX + width / 2) / width * 1136.0f);
        touch.y = static_cast<int>((3.125f - uiY) / 6.25f * 640.0f);
        return touch;
    }
};

using Requests = std::vector<std::pair<uint16_t, uint8_t>>;

TEST_F(GuildScreensTest, OpeningTheGuildAsksForWhatThePlayerLacks) {
    Game::Tutorial& tutorial = M().GetTutorial();
    struct Case {
        const char* name;
        uint32_t guildIndex;
        uint8_t recommendBefore;
        uint8_t flag22;
        uint8_t flag21;
        uint32_t runningStep; // Tutorial::kNoStep: none
        Requests sent;        // id and list kind or flag
        uint8_t recommendAfter;
        bool tutorialStarts;
    };
    const uint32_t none = Game::Tutorial::kNoStep;
    // The rows change one condition at a time. The tutorial starts only for a player without a
    // guild, with flag 21 set, flag 22 clear and no other step running. The kind 6 request goes
    // out while recommendRequested is 0, with or without a guild; kind 3 goes out only without
    // one.
    const Case cases[] = {
        {"no guild, first time", 0, 0, 0, 1, none, {{1326, 6}, {1326, 3}}, 1, true},
        {"no guild, recommendations asked", 0, 1, 0, 1, none, {{1326, 3}}, 1, true},
        {"no guild, guild tutorial done", 0, 0, 1, 1, none, {{1326, 6}, {1326, 3}}, 1, false},
        {"no guild, tutorial gate closed", 0, 1, 0, 0, none, {{1326, 3}}, 1, false},
        {"no guild, another step runs", 0, 1, 0, 1, 5, {{1326, 3}}, 1, false},
        {"a guild, first time", 812, 0, 0, 1, none, {{1329, 0}, {1326, 6}}, 0, false},
        {"a guild, recommendations asked", 812, 1, 0, 1, none, {{1329, 0}}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten seconds let the guard against repeated requests run out, as the rows send the same
        // ids again. The queue is drained after that, so that what is read below comes from
        // OpenGuild alone.
        PassSeconds(10);
        TakeRequests();
        SetGuildIndex(c.guildIndex);
        Data().recommendRequested = c.recommendBefore;
        User().GetTutorialFlags()[22] = c.flag22;
        User().GetTutorialFlags()[21] = c.flag21;
        tutorial.SetStep(c.runningStep, 0);
        // Mark 3 is a marker value for the check below: opening the creation side resets the
        // choice to -1, while a player with a guild must still have 3 afterwards.
        M().SetSelectedGuildMark(3);
        Guild().OpenGuild();
        const std::vector<Bytes> packets = TakeRequests();
        Requests sent;
        for (const Bytes& packet : packets) {
            sent.emplace_back(IdOf(packet), U8At(packet, 6));
            if (IdOf(packet) == 1329) {
                // A 1329 holds the guild name from byte 6 and this flag at byte 42, behind the
                // name field. The name is empty here because the player asks for the own guild.
                EXPECT_EQ(U8At(packet, 42), 1) << "the flag that passes the repeat guard";
                EXPECT_EQ(U8At(packet, 6), 0) << "no name";
            } else {
                // In a 1326 the list kind takes byte 6, so the name starts one byte later than in
                // a 1329.
                EXPECT_EQ(U8At(packet, 7), 0) << "no name";
            }
        }
        EXPECT_EQ(sent, c.sent);
        // Without a guild the flag is set as soon as the request is sent. With a guild it stays 0
        // even though kind 6 was sent, as the row "a guild, first time" shows; a list answer of
        // kind 6 also sets it.
        EXPECT_EQ(Data().recommendRequested, c.recommendAfter);
        const NodeRef entry = OpenRoot(kEntryFile);
        // With a guild nothing opens yet: the panel comes up only when the answer to the 1329
        // arrives.
        EXPECT_EQ(static_cast<bool>(entry), c.guildIndex == 0);
        if (entry) {
            EXPECT_TRUE(entry->HasFlag(Game::UINode::kFlagCovering)) << "full screen";
        }
        EXPECT_EQ(M().GetSelectedGuildMark(), c.guildIndex == 0 ? -1 : 3);
        if (c.tutorialStarts) {
            EXPECT_EQ(tutorial.GetStep(), 22u);
        } else {
            EXPECT_EQ(tutorial.GetStep(), c.runningStep);
        }
        // A step left running would count as "another step runs" in the next row and keep its
        // tutorial from starting.
        tutorial.Reset();
        CloseOpen(kEntryFile);
    }
}

TEST_F(GuildScreensTest, TheOwnGuildsPanelShowsTheMastersControlsOnlyToTheMaster) {
    struct Case {
        const char* master;
        uint8_t joinOption;
        std::vector<uint8_t> skills;
        bool isMaster;
        std::vector<std::string> skillTexts;
    };
    // The three text rows are filled from the top with the skills whose level is above 0, and a
    // row that is not needed keeps its layout text. Levels {0, 3, 0, 1, 0, 0} give kind 1 at level
    // 3 as "Swift III", kind 3 at level 1 as "Stout I", and leave "layout 3".
    const Case cases[] = {
        {"Me", 1, {0, 3, 0, 1, 0, 0}, true, {"Swift III", "Stout I", "layout 3"}},
        {"Me", 0, {2, 3, 0, 1, 0, 0}, true, {"Swift III", "Stout I", "layout 3"}}, // kind 0 has no row
        {"Other", 1, {0, 0, 0, 1, 0, 0}, false, {"Stout I", "layout 2", "layout 3"}},
        {"", 0, {0, 0, 0, 0, 0, 0}, false, {"layout 1", "layout 2", "layout 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.master);
        GuildFields fields;
        fields.master = c.master;
        fields.joinOption = c.joinOption;
        fields.skills = c.skills;
        Deliver(GuildInfoAnswer(true, fields, {"Me"}));
        const NodeRef panel = OpenRoot(kInfoFile);
        ASSERT_TRUE(panel);
        // The player is master when the record's master name equals the player's own name, "Me".
        // An empty master name matches nobody.
        EXPECT_EQ(Guild().IsMaster(), c.isMaster);
        EXPECT_EQ(User().GetGuildIndex(), 812u);
        EXPECT_EQ(TextOf(Node(panel, "guild_info_name")), "Owls");
        EXPECT_EQ(TextOf(Node(panel, "guild_info_point")), "1234");
        EXPECT_EQ(TextOf(Node(panel, "guild_info_level")), "4");
        EXPECT_EQ(TextOf(Node(panel, "guild_info_master_name")), c.master);
        EXPECT_EQ(TextOf(Node(panel, "guild_info_notify_user")), "Meet at nine");
        auto* mark = ViewAt<Game::UIIcon>(panel, "guild_info_mark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->GetIcon(), 6);
        for (const char* name : {"guild_info_introduce_user", "guild_info_notify_user"}) {
            auto* box = ViewAt<Game::UITextbox>(panel, name);
            ASSERT_NE(box, nullptr);
            // The on-screen width follows the laid-out text, so only its use is checked here.
            EXPECT_GT(box->GetWrapWidth(), 0.0f) << name;
            EXPECT_EQ(box->GetMaxLength(), 30);
        }
        // These nodes are the master's controls, and they are shown or hidden together: one wrong
        // state among them would offer a plain member an action of the master.
        for (const char* name :
             {"guild_master_option", "guild_btn_accept", "guild_btn_accept_text", "guild_master_btn_dissolve",
              "guild_master_levelup", "guild_master_admin_btn", "guild_master_introduce_modify",
              "guild_master_notice_modify"}) {
            EXPECT_EQ(Hidden(Node(panel, name)), !c.isMaster) << name;
        }
        // The box is filled in for the master only. In the "Other" row the guild's option is 1,
        // yet the box stays unchecked.
        EXPECT_EQ(Checked(Node(panel, "guild_master_join_option")), c.isMaster && c.joinOption == 1);
        // The edit boxes get the current texts as a starting point for the master's changes, and
        // stay empty for other players. The read-only notice above is filled for both.
        EXPECT_EQ(TextOf(Node(panel, "guild_master_introduce_chatting")), c.isMaster ? "Hello" : "");
        EXPECT_EQ(TextOf(Node(panel, "guild_master_notice_chatting")), c.isMaster ? "Meet at nine" : "");
        std::vector<std::string> skillTexts;
        for (int k = 1; k <= 3; ++k) {
            skillTexts.push_back(TextOf(Node(panel, "guild_skill_txt_" + std::to_string(k))));
        }
        EXPECT_EQ(skillTexts, c.skillTexts);
        // The panel has to go before the next answer, or OpenRoot could return this row's panel
        // with its old texts.
        CloseOpen(kInfoFile);
    }
}

TEST_F(GuildScreensTest, AnUnchangedGuildNameStopsTheFillUnlessForced) {
    Deliver(GuildInfoAnswer(true, GuildFields(), {"Me"}));
    const NodeRef panel = OpenRoot(kInfoFile);
    ASSERT_TRUE(panel);
    GPPacketDataGuild& own = Data().GetMyGuild();
    // The store is changed behind the open panel while the guild name stays "Owls". The panel now
    // shows old values, which makes it visible whether a fill went through or stopped early.
    own.SetGuildPoints(99);
    own.SetLevel(7);
    own.SetMasterName("Other");
    // An unforced fill compares the name on the panel with the one in the store and stops when
    // they are equal, so the points stay at 1234 and the level at 4. Code that changes other
    // fields of the same guild has to force the fill to make them appear.
    Guild().FillGuildInfo(panel, false);
    EXPECT_FALSE(Guild().IsMaster()) << "the master is worked out before the name comparison";
    EXPECT_EQ(TextOf(Node(panel, "guild_info_point")), "1234");
    EXPECT_EQ(TextOf(Node(panel, "guild_info_level")), "4");
    Guild().FillGuildInfo(panel, true);
    EXPECT_EQ(TextOf(Node(panel, "guild_info_point")), "99");
    EXPECT_EQ(TextOf(Node(panel, "guild_info_level")), "7");
    // Without a root only the master flag is worked out.
    own.SetMasterName("Me");
    // The null root is allowed: it lets the master flag be brought up to date while no panel is
    // open.
    Guild().FillGuildInfo(NodeRef(), true);
    EXPECT_TRUE(Guild().IsMaster());
}

TEST_F(GuildScreensTest, TheVisitPanelHidesJoiningForAskedGuildsAndMembers) {
    struct Case {
        uint32_t guildIndex;
        bool asked;
        bool joinHidden;
        bool cancelHidden;
    };
    // A player without a guild may join or go back; once the guild was asked, only the join button
    // goes. A member of a guild sees neither button, whether or not this guild was asked.
    const Case cases[] = {{0, false, false, false}, {0, true, true, false}, {812, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.guildIndex << " " << c.asked);
        SetGuildIndex(c.guildIndex);
        Data().ClearRequestedGuilds();
        if (c.asked) {
            // The asked guild is matched by name, so this entry must carry exactly the name
            // delivered below, line break included.
            Data().AddRequestedGuild(GuildListsTests::SimpleGuild("A&B\n", 0, 0));
        }
        GuildFields fields;
        fields.name = "A&B\n";
        fields.master = "Bear";
        fields.mark = 2;
        Deliver(GuildInfoAnswer(false, fields, {"Bear"}));
        EXPECT_EQ(User().GetGuildIndex(), c.guildIndex) << "another guild's answer keeps the own index";
        const NodeRef panel = OpenRoot(kVisitFile);
        ASSERT_TRUE(panel);
        EXPECT_EQ(TextOf(Node(panel, "guild_visit_info_name")), "A&B\n");
        EXPECT_EQ(TextOf(Node(panel, "guild_visit_info_master_name")), "Bear");
        EXPECT_EQ(TextOf(Node(panel, "guild_visit_info_introduce_user")), "Hello");
        EXPECT_EQ(ViewAt<Game::UITextbox>(panel, "guild_visit_info_introduce_user")->GetMaxLength(), 30);
        // The icon number is the guild's mark plus one, so mark 2 shows icon 3.
        EXPECT_EQ(ViewAt<Game::UIIcon>(panel, "guild_visit_mark")->GetIcon(), 3);
        const NodeRef join = Node(panel, "guild_visit_join");
        const NodeRef cancel = Node(panel, "guild_visit_cancel");
        EXPECT_EQ(Hidden(join), c.joinHidden);
        EXPECT_EQ(Hidden(cancel), c.cancelHidden);
        // The name rides escaped, so its '&' and line break read as no command.
        EXPECT_EQ(TriggersII::Utf8(join->GetActionText()), "A%26B%0A");
        EXPECT_EQ(TriggersII::Utf8(cancel->GetActionText()), "A%26B%0A");
        CloseOpen(kVisitFile);
    }
}

TEST_F(GuildScreensTest, ListsAreRebuiltByTheirTab) {
    const NodeRef screen = OpenScreen(
        "ui/guild_tabs.vyu", LNode("guild_tabs", "",
                                   {GuildListsTests::ScrollBar("hide_scroll_guild_list_1"),
                                    GuildListsTests::ScrollBar("hide_scroll_guild_list_2"),
                                    GuildListsTests::ScrollBar("hide_scroll_guild_list_3"),
                                    List("guild_scroll_invite", "Guild ScrollView", kGuildRowFile),
                                    List("guild_scroll_search", "Guild ScrollView", kGuildRowFile),
                                    List("guild_scroll_memberlist", "Guild ScrollView", kMemberRowFile)}));
    Game::UIGuildScrollView* invite = GuildList(screen, "guild_scroll_invite");
    Game::UIGuildScrollView* search = GuildList(screen, "guild_scroll_search");
    Game::UIGuildScrollView* members = GuildList(screen, "guild_scroll_memberlist");
    // The lists are used without further checks below, so a layout without one of these views must
    // end the test here.
    ASSERT_TRUE(invite != nullptr && search != nullptr && members != nullptr);
    // The guild lists of a player without a guild; the own members stay from the last guild.
    SetGuildIndex(0);
    SetOwnGuild("Me", 0);
    Data().AddRequestedGuild(GuildListsTests::SimpleGuild("Asked", 0, 0));
    Data().AddSearchGuild(GuildListsTests::SimpleGuild("Found", 0, 0));
    Data().AddMyMember(GuildListsTests::MemberRecord({.name = "Me"}));
    struct Case {
        int tab;
        int inviteRows;
        int searchRows;
        int memberRows;
    };
    // The rows build on each other, as a list that was filled keeps its rows. Tabs 5, 9 and 0
    // build nothing, tab 1 fills the invite list, tab 2 the search list and tab 3 the members, so
    // the last row sees 1, 1, 1.
    const Case cases[] = {{5, 0, 0, 0}, {9, 0, 0, 0}, {0, 0, 0, 0}, {1, 1, 0, 0}, {2, 1, 1, 0}, {3, 1, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Guild().RefreshGuildList(c.tab, true);
        EXPECT_EQ(invite->GetRowCount(), c.inviteRows);
        EXPECT_EQ(search->GetRowCount(), c.searchRows);
        EXPECT_EQ(members->GetRowCount(), c.memberRows);
    }
}

TEST_F(GuildScreensTest, AnswersShowTheirPopupsAndChangeTheGuildState) {
    // The name is free: the open guild-name popup shows its line 10; without it the next creation step
    // opens.
    WriteViewTree("ui/guild_name.vyu", {.name = "guild_name",
                                        .children = {{.name = "guildname_change_checkbtn"},
                                                     {.name = "txt_guild_create_error_title"},
                                                     {.name = "txt_guild_error_10", .hidden = true}}});
    // The popup has to be open before the answer is handled, since its presence decides between
    // the two outcomes: a line in the popup, or the next creation step as a layout of its own.
    const NodeRef namePopup = Game::Action::OpenUIFile("ui/guild_name.vyu", false);
    ASSERT_TRUE(namePopup);
    Guild().OnGuildNameChecked();
    EXPECT_FALSE(Hidden(Node(namePopup, "txt_guild_error_10")));
    // The two outcomes exclude each other: with the popup open, the next step must not open as
    // well.
    EXPECT_FALSE(OpenRoot("ui/guild_name_free.vyu"));
    CloseOpen("ui/guild_name.vyu");
    Guild().OnGuildNameChecked();
    EXPECT_TRUE(OpenRoot("ui/guild_name_free.vyu"));

    // Created: the store takes the record, the player is master, the popup names the guild.
    Data().AddRequestedGuild(GuildListsTests::SimpleGuild("Asked", 0, 0));
    // The creation answer holds an 8-byte value from byte 6 and the whole guild record from byte
    // 14, which is why the record is copied in byte by byte.
    PacketBuilder created(1306, 396);
    created.U64(6, 700);
    GuildFields fields;
    // The record names another master on purpose. Comparing names would make the player a plain
    // member here, so the master flag below can only come from the creation answer itself.
    fields.master = "Someone";
    const GPPacketDataGuild record = GuildRecord(fields);
    for (size_t b = 0; b < GPPacketDataGuild::kSize; ++b) {
        created.U8(14 + b, record.GetBytes()[b]);
    }
    Deliver(created);
    EXPECT_EQ(User().GetGuildIndex(), 812u);
    EXPECT_TRUE(Guild().IsMaster()) << "a guild made in this run makes the player master";
    EXPECT_TRUE(Data().GetRequestedGuilds().empty());
    const NodeRef made = OpenRoot("ui/guild_created.vyu");
    ASSERT_TRUE(made);
    EXPECT_EQ(TextOf(Node(made, "guild_popup_guildname")), "Welcome to Owls!");

    // Join answers: 2 waits for the master, 1 joined.
    struct JoinCase {
        uint8_t result;
        const char* popup;
        bool requested;
    };
    for (const JoinCase& c : {JoinCase{2, "ui/guild_41.vyu", true}, JoinCase{1, "ui/guild_40.vyu", false}}) {
        SCOPED_TRACE(int(c.result));
        Data().ClearRequestedGuilds();
        // The guild starts out in the search list. Result 2 moves it to the requested guilds,
        // while result 1 leaves it where it is and records no request.
        Data().AddSearchGuild(GuildListsTests::SimpleGuild("Bats", 0, 0));
        Deliver(PacketBuilder(1309, 43).Text(6, "Bats").U8(42, c.result));
        const NodeRef popup = OpenRoot(c.popup);
        ASSERT_TRUE(popup);
        EXPECT_EQ(TextOf(Node(popup, "guild_name")), "Bats");
        EXPECT_EQ(Data().FindRequestedGuild("Bats") != nullptr, c.requested);
        EXPECT_EQ(Data().FindSearchGuild("Bats") != nullptr, !c.requested);
        // Emptying the list keeps this row's entry from meeting the one the next row adds under
        // the same name.
        Data().ClearSearchGuilds();
    }

    // The join option flips only while its box is there.
    Deliver(GuildInfoAnswer(true, GuildFields(), {"Me"}));
    NodeRef panel = OpenRoot(kInfoFile);
    ASSERT_TRUE(panel);
    // Byte 6 of a 1321 tells which change the server accepted, and 3 is the join option. The
    // answer carries no new value: each one turns the stored option over, from 0 to 1 and back to
    // 0, and the box follows.
    Deliver(PacketBuilder(1321, 26).U8(6, 3));
    EXPECT_EQ(Data().GetMyGuild().GetJoinOption(), 1u);
    EXPECT_TRUE(Checked(Node(panel, "guild_master_join_option")));
    Deliver(PacketBuilder(1321, 26).U8(6, 3));
    EXPECT_EQ(Data().GetMyGuild().GetJoinOption(), 0u);
    EXPECT_FALSE(Checked(Node(panel, "guild_master_join_option")));
    // A saved introduction is read back from its edit box.
    Node(panel, "guild_master_introduce_chatting")->SetText(TriggersII::U("New words"));
    // Kind 1 confirms the introduction without repeating its text, so the store takes what stands
    // in the edit box. The panel must still be open when this answer arrives.
    Deliver(PacketBuilder(1321, 26).U8(6, 1));
    EXPECT_EQ(Data().GetMyGuild().GetIntroduction(), "New words");
    CloseOpen(kInfoFile);
    Deliver(PacketBuilder(1321, 26).U8(6, 3));
    EXPECT_EQ(Data().GetMyGuild().GetJoinOption(), 0u) << "no box, no flip";

    // Left: the popup names the guild read before the store is cleared.
    Data().AddMyMember(GuildListsTests::MemberRecord({.name = "Me"}));
    Deliver(PacketBuilder(1315, 10));
    const NodeRef left = OpenRoot("ui/guild_45.vyu");
    ASSERT_TRUE(left);
    EXPECT_EQ(TextOf(Node(left, "guild_name")), "Owls");
    EXPECT_EQ(User().GetGuildIndex(), 0u);
    EXPECT_FALSE(Guild().IsMaster());
    EXPECT_TRUE(Data().GetMyMembers().empty());

    // Dissolved: the panel closes, the store empties, the dissolved screen opens.
    Deliver(GuildInfoAnswer(true, GuildFields(), {"Me"}));
    ASSERT_TRUE(OpenRoot(kInfoFile));
    Deliver(PacketBuilder(1324, 10));
    EXPECT_FALSE(OpenRoot(kInfoFile));
    EXPECT_TRUE(OpenRoot("ui/guild_dissolved.vyu"));
    EXPECT_EQ(User().GetGuildIndex(), 0u);
    EXPECT_FALSE(Guild().IsMaster());
    EXPECT_TRUE(Data().GetMyMembers().empty());
    // Only the index, the master flag and the members are reset. A guild name in the store is
    // therefore no sign of membership; the guild index is.
    EXPECT_EQ(Data().GetMyGuild().GetName(), "Owls") << "the record stays";
}

TEST_F(GuildScreensTest, TheMainScreensGuildMarkIsTheOwnGuildsNeverTheFormsChoice) {
    const NodeRef main =
        OpenScreen("ui/main_guild_mark.vyu", LNode("main", "", {LNode("my_guild_icon", "Icon")}));
    ASSERT_TRUE(main);
    // The icon number shown, -1 while the mark is hidden.
    const auto shown = [&]() -> int {
        const NodeRef icon = Node(main, "my_guild_icon");
        auto* view = icon ? dynamic_cast<Game::UIIcon*>(icon->GetView().Get()) : nullptr;
        return view == nullptr || Hidden(icon) ? -1 : view->GetIcon();
    };
    // The tap takes the action name and text from the node itself and sends them through the usual
    // trigger handling. The frame afterwards lets work that waits for the next frame happen. An
    // ASSERT in here leaves only the lambda, so the test goes on after a failed tap.
    const auto tap = [&](const NodeRef& node) {
        ASSERT_TRUE(node);
        ASSERT_TRUE(M().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(node.Get()),
                                        node->GetActionName(), node->GetActionText(), 0));
        RunFrames(1);
    };
    // The creation form's mark choice: mark 5, confirm and cancel.
    LayoutWriter::Node mark = LNode("btn_guild_icon", "Button");
    mark.actionName = "Set guild icon target.";
    mark.actionText = "5";
    WriteNodes("ui/guild_mark_choice.vyu", LNode("guild_mark_choice", "",
                                                 {mark, LNode("btn_creation_mark_yes", "Button"),
                                                  LNode("btn_creation_mark_no", "Button")}));
    const auto openChoice = [] { return Game::Action::OpenUIFile("ui/guild_mark_choice.vyu", false); };

    SetGuildIndex(0);
    Game::Action::UpdateUIViewContents(false);
    EXPECT_EQ(shown(), -1);
    // Opening the entry without a guild sets the chosen mark to -1, so the 5 checked below can
    // only come from the tap.
    Guild().OpenGuild();
    NodeRef choice = openChoice();
    ASSERT_TRUE(choice);
    tap(Node(choice, "btn_guild_icon"));
    ASSERT_EQ(M().GetSelectedGuildMark(), 5);
    EXPECT_EQ(shown(), -1) << "the tap refreshed every view; a chosen mark is no guild's";
    tap(Node(choice, "btn_creation_mark_no"));
    Game::Action::UpdateUIViewContents(false);
    EXPECT_EQ(shown(), -1) << "cancelled";

    // Chosen again and confirmed; the creation answer's record carries the guild's mark, 9.
    choice = openChoice();
    ASSERT_TRUE(choice);
    tap(Node(choice, "btn_guild_icon"));
    tap(Node(choice, "btn_creation_mark_yes"));
    // Confirming keeps the choice at 5. The answer below deliberately carries mark 9, so a main
    // screen that showed the chosen mark would show 6 instead of 10.
    ASSERT_EQ(M().GetSelectedGuildMark(), 5);
    PacketBuilder created(1306, 396);
    GuildFields fields;
    fields.mark = 9;
    const GPPacketDataGuild record = GuildRecord(fields);
    for (size_t b = 0; b < GPPacketDataGuild::kSize; ++b) {
        created.U8(14 + b, record.GetBytes()[b]);
    }
    Deliver(created);
    Game::Action::UpdateUIViewContents(false);
    EXPECT_EQ(shown(), 10);
    // The guild information answer of another guild leaves it; the own guild's sets it.
    GuildFields other;
    // Another index and a distant mark: if this answer reached the main screen, the icon would
    // change from 10 to 31.
    other.index = 900;
    other.mark = 30;
    Deliver(GuildInfoAnswer(false, other, {"Else"}));
    Game::Action::UpdateUIViewContents(false);
    EXPECT_EQ(shown(), 10);
    fields.mark = 12;
    Deliver(GuildInfoAnswer(true, fields, {"Me"}));
    Game::Action::UpdateUIViewContents(false);
    EXPECT_EQ(shown(), 13);
}

TEST_F(GuildScreensTest, ResultCodesShowTheirMessageOrTheirStep) {
    struct Case {
        uint32_t code;
        bool namePopup;
        std::string box;    // the guild box's message; "" none
        const char* layout; // a layout opened instead; null none
        int popupLine;      // the guild-name popup line shown; 0 none
    };
    const Case cases[] = {
        {201, false, "err_msg_guild_DBLoadFail", nullptr, 0},
        {201, true, "err_msg_guild_DBLoadFail", nullptr, 0},
        {202, true, "", nullptr, 3},
        {203, true, "", nullptr, 3},
        {204, true, "", nullptr, 4},
        {228, true, "", nullptr, 5},
        {204, false, "err_msg_guild_DuplicateGuildName", nullptr, 0},
        {228, false, "err_msg_guild_NameLengthError", nullptr, 0},
        {208, false, "", "ui/guild_join.vyu", 0},
        {227, true, "", "ui/guild_join.vyu", 0},
        {219, false, "", nullptr, 0},
        {221, false, "", nullptr, 0},
        {224, false, "", nullptr, 0},
        {240, false, "err_msg_guild_WrongSkillData", nullptr, 0},
        {241, false, "241", nullptr, 0},
        {0, false, "0", nullptr, 0},
    };
    WriteViewTree("ui/guild_name.vyu", {.name = "guild_name",
                                        .children = {{.name = "guildname_change_checkbtn"},
                                                     {.name = "txt_guild_create_error_title"},
                                                     {.name = "txt_guild_error_3", .hidden = true},
                                                     {.name = "txt_guild_error_4", .hidden = true},
                                                     {.name = "txt_guild_error_5", .hidden = true}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.namePopup ? " with the name popup" : ""));
        NodeRef popup = c.namePopup ? Game::Action::OpenUIFile("ui/guild_name.vyu", false) : NodeRef();
        // The count is taken after the name popup has opened, so that the popup itself is not
        // mistaken for a layout opened by the error.
        const size_t before = OpenLayouts().size();
        Guild().ShowGuildError(c.code);
        const bool opened = OpenLayouts().size() > before;
        EXPECT_EQ(TakeGuildBox(), c.box);
        if (c.layout != nullptr) {
            EXPECT_TRUE(OpenRoot(c.layout));
            CloseOpen(c.layout);
        } else if (c.box.empty()) {
            EXPECT_FALSE(opened);
        }
        for (int line = 3; popup && line <= 5; ++line) {
            EXPECT_EQ(!Hidden(Node(popup, "txt_guild_error_" + std::to_string(line))), line == c.popupLine)
                << line;
        }
        // A line shown in the popup would still be visible in the next row, so each row opens a
        // fresh one.
        CloseOpen("ui/guild_name.vyu");
    }
}

TEST_F(GuildScreensTest, LosingTheGuildOrItsListsClosesAndEmptiesThem) {
    // The list layout is opened anew for each code, as both 205 and 206 close it.
    const auto openLists = [&] {
        return OpenScreen(
            "ui/guild_lists.vyu",
            LNode("guild_lists", "",
                  {GuildListsTests::ScrollBar("hide_scroll_guild_list_1"), LNode("guild_search"),
                   List("guild_scroll_invite", "Guild ScrollView", kGuildRowFile),
                   List("guild_scroll_search", "Guild ScrollView", kGuildRowFile)}));
    };
    // 205: the lists close and the creation screen opens with no way back; no message.
    ASSERT_TRUE(openLists());
    Guild().ShowGuildError(205);
    EXPECT_FALSE(OpenRoot("ui/guild_lists.vyu"));
    EXPECT_TRUE(OpenRoot("ui/guild_create.vyu"));
    EXPECT_EQ(TakeGuildBox(), "");
    CloseOpen("ui/guild_create.vyu");

    // 206: the message, then no guild: lists closed, store emptied but for the records, asked again.
    SetGuildIndex(812);
    SetOwnGuild("Me", 0);
    // The master flag, the recommendation flag and all four lists get values first, so that each
    // check after the error shows a real change.
    Guild().SetMaster(true);
    Data().recommendRequested = 1;
    Data().AddRequestedGuild(GuildListsTests::SimpleGuild("Asked", 0, 0));
    Data().AddSearchGuild(GuildListsTests::SimpleGuild("Found", 0, 0));
    Data().AddMyMember(GuildListsTests::MemberRecord({.name = "Me"}));
    Data().AddVisitMember(GuildListsTests::MemberRecord({.name = "Bear"}));
    ASSERT_TRUE(openLists());
    Guild().ShowGuildError(206);
    EXPECT_EQ(TakeGuildBox(), "err_msg_guild_NotBelongtoGuild");
    EXPECT_FALSE(OpenRoot("ui/guild_lists.vyu"));
    EXPECT_EQ(User().GetGuildIndex(), 0u);
    EXPECT_FALSE(Guild().IsMaster());
    EXPECT_EQ(Data().recommendRequested, 0);
    EXPECT_TRUE(Data().GetRequestedGuilds().empty());
    EXPECT_TRUE(Data().GetSearchGuilds().empty());
    EXPECT_TRUE(Data().GetMyMembers().empty());
    EXPECT_TRUE(Data().GetVisitMembers().empty());
    EXPECT_EQ(Data().GetMyGuild().GetName(), "Owls");
    // The next entry asks for the recommendations again.
    PassSeconds(10);
    TakeRequests();
    Guild().OpenGuild();
    EXPECT_EQ(Sent(), (Requests{{1326, 6}, {1326, 3}}));
}

TEST_F(GuildScreensTest, AFailedJoinRequestSetsTheJoinOptionOfTheGuildAsked) {
    struct Case {
        const char* name;
        bool searched;         // the search list holds the asked guild
        const char* visitName; // the visited guild
        uint32_t code;
        int searchedFlag; // -1: no entry
        uint32_t visitFlag;
    };
    // The value 7 marks a flag that nothing has touched. Code 213 sets the flag to 1, 212 sets it
    // to 0, and 214 leaves the 7. The search list and the visited guild are handled separately,
    // each only if it holds the guild that was asked.
    const Case cases[] = {
        {"searched, visited elsewhere", true, "Other", 213, 1, 7},
        {"searched and visited", true, "Bats", 213, 1, 1},
        {"only visited", false, "Bats", 213, -1, 1},
        {"neither searched nor visited", false, "Other", 213, -1, 7},
        {"withdrawn", true, "Bats", 212, 0, 0},
        {"another code", true, "Bats", 214, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().ClearSearchGuilds();
        if (c.searched) {
            Data().AddSearchGuild(GuildListsTests::SimpleGuild("Bats", 4, 7));
        }
        GuildFields visit;
        visit.name = c.visitName;
        visit.joinOption = 7;
        const GPPacketDataGuild visited = GuildRecord(visit);
        Data().SetVisitGuild(&visited);
        // The failure answer carries only a code and no guild name. The name kept from the request
        // is the one link to the guild, so it has to be set before the answer arrives.
        Guild().SetJoinRequestGuildName(std::string_view("Bats"));
        Deliver(PacketBuilder(1310, 10).U32(6, c.code));
        const GPPacketDataSimpleGuild* searched = Data().FindSearchGuild("Bats");
        EXPECT_EQ(searched != nullptr ? searched->GetFlags() : -1, c.searchedFlag);
        if (searched != nullptr) {
            // The entry's other fields must survive: only the flag changes, while mark 4 and the
            // master's name stay as they were added.
            EXPECT_EQ(searched->GetMark(), 4);
            EXPECT_EQ(searched->GetMasterName(), "M-Bats");
        }
        EXPECT_EQ(Data().GetVisitGuild().GetJoinOption(), c.visitFlag);
        TakeGuildBox();
    }
}

TEST_F(GuildScreensTest, AJoinRequestKeepsTheWholeGuildName) {
    // Names of 33 and 35 bytes: the request's record holds 31 of them, the failure answer later finds the
    // searched guild by all of them.
    for (const std::string& name : {std::string(33, 'a'), std::string(32, 'b') + "\xC3\xA9" + "c"}) {
        SCOPED_TRACE(name.size());
        Data().ClearSearchGuilds();
        Data().AddSearchGuild(GuildListsTests::SimpleGuild(name, 1, 0));
        ASSERT_NE(Data().FindSearchGuild(name), nullptr);
        PassSeconds(10);
        TakeRequests();
        TriggerName("guild_join_btn_send_request", name);
        const Bytes sent = SentOne();
        EXPECT_EQ(IdOf(sent), 1308);
        // The name is read up to its terminating zero, so this also checks that one follows the 31
        // bytes in the packet.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent.data() + 6)), name.substr(0, 31));
        // The kept name must be the full one. With the 31 bytes from the packet, the lookup after
        // the failure would not find the 33-byte name in the search list.
        EXPECT_EQ(Guild().GetJoinRequestGuildName(), name);
        Deliver(PacketBuilder(1310, 10).U32(6, 213));
        EXPECT_EQ(Data().FindSearchGuild(name)->GetFlags(), 1);
        TakeGuildBox();
    }
}

// A guild list answer (1327) of a kind with the guilds by name and mark.
PacketBuilder GuildListAnswer(int8_t kind, const std::vector<std::pair<std::string, int16_t>>& guilds) {
    // After the header come the kind at byte 6 and the count at byte 7, then 76 bytes for each
    // guild: the mark in two bytes and the name behind it. The second guild thus starts at byte
    // 84, with its name at 86.
    PacketBuilder list(1327, 8 + 76 * guilds.size());
    list.U8(6, static_cast<uint8_t>(kind)).U8(7, static_cast<uint8_t>(guilds.size()));
    for (size_t i = 0; i < guilds.size(); ++i) {
        list.U16(8 + 76 * i, static_cast<uint16_t>(guilds[i].second)).Text(8 + 76 * i + 2, guilds[i].first);
    }
    return list;
}

std::vector<std::string> GuildNamesOf(const GCGuildData::GuildList& list) {
    // The list is keyed by name and read in key order, so the expected texts are in alphabetical
    // order, not in the order of the packet. The mark after the colon tells which copy of a guild
    // was stored.
    std::vector<std::string> names;
    for (const auto& [name, guild] : list) {
        names.push_back(name + ":" + std::to_string(guild.GetMark()));
    }
    return names;
}

TEST_F(GuildScreensTest, AnswersStoreTheirRecordsAsTheyCome) {
    using Names = std::vector<std::string>;
    // Kind 2 fills the search list. The second "Owls" with mark 3 meets an existing key and is
    // dropped.
    Deliver(GuildListAnswer(2, {{"Owls", 1}, {"Bats", 2}, {"Owls", 3}}));
    EXPECT_EQ(GuildNamesOf(Data().GetSearchGuilds()), (Names{"Bats:2", "Owls:1"})) << "the first copy stays";
    // Kind 3 fills the requested guilds and takes them out of the search list, so a guild does not
    // stand in both: "Bats" moves over with its new mark 4.
    Deliver(GuildListAnswer(3, {{"Bats", 4}, {"Elks", 5}}));
    EXPECT_EQ(GuildNamesOf(Data().GetRequestedGuilds()), (Names{"Bats:4", "Elks:5"}));
    EXPECT_EQ(GuildNamesOf(Data().GetSearchGuilds()), (Names{"Owls:1"}));
    Data().recommendRequested = 0;
    // Kind 6 replaces the search list, so "Owls" goes. "Elks" was already asked and is skipped,
    // which leaves "Yaks" alone.
    Deliver(GuildListAnswer(6, {{"Elks", 6}, {"Yaks", 7}}));
    EXPECT_EQ(GuildNamesOf(Data().GetSearchGuilds()), (Names{"Yaks:7"})) << "asked guilds are left out";
    EXPECT_EQ(Data().recommendRequested, 1);
    Deliver(GuildListAnswer(4, {{"Gnus", 8}}));
    EXPECT_EQ(GuildNamesOf(Data().GetSearchGuilds()), (Names{"Yaks:7"})) << "other kinds store nothing";
    Deliver(PacketBuilder(1333, 42).Text(6, "Bats"));
    EXPECT_EQ(GuildNamesOf(Data().GetRequestedGuilds()), (Names{"Elks:5"}));

    // The own guild's members: accepted, refused, expelled, attended, rewarded.
    Deliver(GuildInfoAnswer(true, GuildFields(), {"Me", "Ann", "Bob"}));
    struct MemberCase {
        PacketBuilder answer;
        const char* member;
        int32_t state;
        bool attended;
        bool rewardPending;
    };
    Data().FindMyMember("Me")->GetBytes()[17] = 1;
    // The rows run in order on the same members and build on each other: Ann's state goes to 3 and
    // then to 1, and the two reward answers rely on the attendance set before them. Bob stays in
    // the list after being expelled, with state 3.
    const MemberCase cases[] = {
        {PacketBuilder(1312, 43).Text(6, "Ann").U8(42, 0), "Ann", 3, false, false},
        {PacketBuilder(1312, 43).Text(6, "Ann").U8(42, 1), "Ann", 1, false, false},
        {PacketBuilder(1318, 42).Text(6, "Bob"), "Bob", 3, false, false},
        {PacketBuilder(1358, 10), "Me", 1, true, true},
        {PacketBuilder(1361, 24), "Me", 1, true, true}, // no reward: message 235, flag kept
        {PacketBuilder(1361, 24).U32(16, 5), "Me", 1, true, false},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.member);
        Deliver(c.answer);
        const GCPacketDataGuildMember* member = Data().FindMyMember(c.member);
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->GetState(), c.state);
        EXPECT_EQ(member->IsAttendedToday(), c.attended);
        EXPECT_EQ(member->IsRewardPending(), c.rewardPending);
    }
    // The box was raised by the 1361 without a reward, where the number at byte 16 is 0. The same
    // answer with 5 there clears the pending flag.
    EXPECT_EQ(TakeGuildBox(), "err_msg_guild_NotExistReward");
    // The last row cleared the pending reward, so it is set again by hand. Otherwise the check
    // after the 1362 would hold even if code 231 changed nothing.
    Data().FindMyMember("Me")->GetBytes()[17] = 1;
    Deliver(PacketBuilder(1362, 10).U32(6, 231));
    EXPECT_FALSE(Data().FindMyMember("Me")->IsRewardPending());
    EXPECT_EQ(TakeGuildBox(), "err_msg_guild_AlreadyGetReward");

    // A level-up replaces level, points and skills; the name stays.
    Deliver(PacketBuilder(1321, 26).U8(6, 5).U8(7, 6).U32(8, 4321).U8(12, 2).U8(17, 1));
    EXPECT_EQ(Data().GetMyGuild().GetLevel(), 6);
    EXPECT_EQ(Data().GetMyGuild().GetGuildPoints(), 4321u);
    EXPECT_EQ(Data().GetMyGuild().GetSkillLevel(0), 2u);
    EXPECT_EQ(Data().GetMyGuild().GetSkillLevel(5), 1u);
    EXPECT_EQ(Data().GetMyGuild().GetName(), "Owls");

    // Rankings of the own castle level: by points, highest first; a count beyond the bytes stores what came.
    M().GetSiegeInfo().ownCastleLevel = 3;
    struct RankCase {
        uint8_t season;
        int8_t count;
        std::vector<int32_t> points;
        int32_t storedCount;
        std::vector<std::string> first;
    };
    // Guilds with equal points come out in reverse order of arrival, so 500, 900, 900 gives r2,
    // r1, r0. The last row claims 127 entries but brings bytes for two, and the stored count has
    // to be 2.
    const RankCase ranks[] = {
        {0, 3, {500, 900, 900}, 3, {"r2", "r1", "r0"}},
        {1, 0, {}, 0, {}},
        {0, 127, {1, 2}, 2, {"r1", "r0"}},
    };
    for (const RankCase& c : ranks) {
        SCOPED_TRACE(int(c.count));
        // Each ranking entry takes 46 bytes after a 16-byte head, with the name first and the
        // points 38 bytes in. The packet is sized by the entries really present, not by the count
        // it claims.
        PacketBuilder answer(1367, 16 + 46 * c.points.size());
        answer.U8(6, c.season).U32(7, 3).U32(11, 1).U8(15, static_cast<uint8_t>(c.count));
        for (size_t i = 0; i < c.points.size(); ++i) {
            answer.Text(16 + 46 * i, "r" + std::to_string(i))
                .U32(16 + 46 * i + 38, static_cast<uint32_t>(c.points[i]));
        }
        Deliver(answer);
        const GCGuildData::CastleRankSet& set = Data().castleRanks[c.season];
        EXPECT_EQ(set.requested, 1);
        EXPECT_EQ(set.count, c.storedCount);
        for (size_t i = 0; i < c.first.size(); ++i) {
            EXPECT_EQ(set.entries[i].GetGuildName(), c.first[i]);
        }
        // The entry behind the last one must be empty. In the third row this place held r0 from
        // the first row of the same season, so a new answer must leave no old entries behind.
        EXPECT_EQ(set.entries[c.first.size()].GetGuildName(), "");
    }
}

TEST_F(GuildScreensTest, TheOwnGuildsPanelEndToEnd) {
    // The entry, the panel and the message box are the layouts of their ids.
    UseGuildScreenPlay();
    Game::Action::OpenUIFileById(kGuildEntryUI, true);
    EXPECT_TRUE(OpenRoot(kEntryFile));
    Guild().ShowGuildError(209);
    EXPECT_EQ(TakeGuildBox(), "err_msg_guild_MaxGuildMemberCount");

    // The own guild's answer, the player its master: the panel with the master's controls.
    GuildFields fields;
    fields.joinOption = 0;
    Deliver(GuildInfoAnswer(true, fields, {"Me", "Ann"}));
    const NodeRef panel = OpenRoot(kInfoFile);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(Hidden(Node(panel, "guild_master_option")));
    EXPECT_FALSE(Hidden(Node(panel, "guild_master_admin_btn")));
    EXPECT_FALSE(Checked(Node(panel, "guild_master_join_option")));

    // A touch on the join-option button sends the switch at the next frame, asking for the other option.
    // The frames' clock, which the request guard reads, runs well past the guard's second.
    RunFrames(20);
    // Requests from the frames before are thrown away, because SentOne below expects the switch to
    // be the only one.
    TakeRequests();
    GameFrame(1.0 / 30);
    const NodeRef button = Node(panel, "guild_master_join_btn");
    ASSERT_TRUE(button);
    // The rectangle's y is its upper edge and y grows upwards, so the middle of the button lies
    // half a height below it.
    const Game::UIRect rect = button->GetScreenRect(nullptr, true);
    const float x = rect.x + rect.width / 2;
    const float y = rect.y - rect.height / 2;
    Game::TouchInput press = TouchAt(x, y, true);
    GameTouch(&press);
    Game::TouchInput release = TouchAt(x, y, false);
    GameTouch(&release);
    GameFrame(1.0 / 30);
    const Bytes sent = SentOne();
    EXPECT_EQ(IdOf(sent), 1320);
    EXPECT_EQ(U8At(sent, 6), 3);
    // Byte 263 carries the wanted option, not the current one: the guild's option is 0, so the
    // request asks for 1.
    EXPECT_EQ(U8At(sent, 263), 1);

    // The server's answer checks the box.
    Deliver(PacketBuilder(1321, 26).U8(6, 3));
    EXPECT_TRUE(Checked(Node(panel, "guild_master_join_option")));
    EXPECT_EQ(Data().GetMyGuild().GetJoinOption(), 1u);
}

} // namespace

} // namespace GuildScreensTests
