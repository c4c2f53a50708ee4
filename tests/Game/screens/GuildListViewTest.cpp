// The guild list view on a started game: its mode and scroll bar by node name, the bar's time after
// loading, tap selection and the selected guild's name, the refills through the guild UI, and the
// request and search rows with the join flow up to the request at the game-server peer.
#include "Game/screens/UIIcon.h"
#include "tests/Game/screens/GuildListsGame.h"

namespace GuildListsTests {
namespace {

class GuildListViewTest : public GuildListsGame {};

// Each screen holds all three scroll bars, so the bar found depends on the list's name and not on
// what the layout offers. An unknown name gives mode 0 and the first bar; only the search and
// skill lists use another one.
TEST_F(GuildListViewTest, TheNodeNameChoosesTheModeAndItsScrollBar) {
    Start();
    struct Case {
        const char* name;
        int mode;
        const char* bar;
    };
    const Case cases[] = {
        {"guild_scroll_invite", 1, "hide_scroll_guild_list_1"},
        {"guild_scroll_search", 2, "hide_scroll_guild_list_2"},
        {"guild_scroll_memberlist", 3, "hide_scroll_guild_list_1"},
        {"guild_scroll_memberrequest", 4, "hide_scroll_guild_list_1"},
        {"guild_scroll_visit", 5, "hide_scroll_guild_list_1"},
        {"guild_scroll_attendance", 6, "hide_scroll_guild_list_1"},
        {"guild_scroll_siege", 7, "hide_scroll_guild_list_1"},
        {"guild_scroll_skill", 8, "hide_scroll_guild_list_3"},
        {"guild_scroll_other", 0, "hide_scroll_guild_list_1"},
    };
    for (const Case& c : cases) {
        // The member row serves every mode here. No guild data is loaded and no row is looked at,
        // so just the node name can make a difference.
        const NodeRef screen = OpenGuildList(c.name, kMemberRowFile);
        Game::UIGuildScrollView* list = GuildList(screen, c.name);
        ASSERT_NE(list, nullptr) << c.name;
        EXPECT_EQ(list->GetListMode(), c.mode) << c.name;
        ASSERT_TRUE(list->scrollBarNode) << c.name;
        EXPECT_EQ(list->scrollBarNode->GetName(), c.bar) << c.name;
        EXPECT_TRUE(list->scrollThumbNode) << c.name;
        Game::Action::CloseUIFile(screen);
    }
}

// Runs once with an empty list and once with three rows, as the two differ in the selection and in
// the size of the thumb but not in how long the bar shows.
TEST_F(GuildListViewTest, AfterLoadingTheBarShowsForItsTimeAndTheFirstRowIsSelected) {
    Start();
    GCGuildData& data = GCGuildData::GetInstance();
    for (int rows : {0, 3}) {
        SCOPED_TRACE(rows);
        // The guild data outlives the screen, so the entries of an earlier pass are dropped before
        // new ones are added. They must be in place before the screen opens, because opening it
        // fills the list.
        data.ClearSearchGuilds();
        for (int i = 0; i < rows; ++i) {
            data.AddSearchGuild(SimpleGuild("G" + std::to_string(i), 0, 0));
        }
        const NodeRef screen = OpenGuildList("guild_scroll_search", kGuildRowFile);
        Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_search");
        ASSERT_NE(list, nullptr);
        // Loading selects the first row; with no rows the index is -1, which stands for no
        // selection.
        EXPECT_EQ(list->GetSelectedIndex(), rows > 0 ? 0 : -1);
        EXPECT_EQ(list->GetRowCount(), rows);
        // Thumb: the track (5) over the rows, never below 0.4.
        EXPECT_FLOAT_EQ(list->scrollThumbNode->GetRect().height,
                        rows > 0 ? 5.0f / static_cast<float>(rows) : 5.0f);
        EXPECT_TRUE(list->IsScrollBarVisible()) << "the guild list's bar shows right after loading";
        // Frames after the load: the fade starts once less than 0.3 s is left, the bar goes at 0.6 s.
        struct Step {
            double dt;
            bool visible;
            bool fading;
        };
        // The times add up to 0.25, 0.35, 0.36 and 0.62 s. At 0.35 s only 0.25 s is left, yet the
        // fading flag is still off and comes with the next frame, however short. The last step
        // passes 0.6 s and hides the bar while the flag stays set.
        const Step steps[] = {
            {0.25, true, false}, {0.1, true, false}, {0.01, true, true}, {0.26, false, true}};
        for (const Step& step : steps) {
            list->Update(step.dt, 0);
            EXPECT_EQ(list->IsScrollBarVisible(), step.visible) << step.dt;
            EXPECT_EQ(list->scrollBarFading, step.fading) << step.dt;
        }
        list->SetScrollOffset(true, false, 1, 0);
        EXPECT_FALSE(list->IsScrollBarVisible()) << "a horizontal offset alone changes nothing";
        Game::Action::CloseUIFile(screen);
    }
}

// The taps are sent through the view's own input handler, and each case starts without a
// selection, so the index afterwards comes from that tap alone.
TEST_F(GuildListViewTest, ATapSelectsTheRowUnderTheReleaseAndADragSelectsNothing) {
    Start();
    for (const char* name : {"Ant", "Bee", "Cat"}) {
        GCGuildData::GetInstance().AddSearchGuild(SimpleGuild(name, 0, 0));
    }
    const NodeRef screen = OpenGuildList("guild_scroll_search", kGuildRowFile);
    Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_search");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 3);
    // The rectangle's y is its top edge and values grow upwards, so the bottom edge is y minus
    // height. `belowRows` lies 0.1 above that edge, still inside the list but past the third row.
    const Game::UIRect listRect = screen->FindNode("guild_scroll_search", false)->GetScreenRect();
    const float x1 = listRect.x + listRect.width / 2;
    const float y1 = Centre(list->GetRow(1)).second;
    const float belowRows = listRect.y - listRect.height + 0.1f;
    // `moves` are pixel steps between press and release, `speedX` is the sideways speed the list
    // has at the press, and `handled` is what the view returns for the release.
    struct Case {
        const char* what;
        float x, y;
        std::vector<std::pair<int, int>> moves;
        float speedX;
        int selected;
        bool handled;
    };
    // Steps on both axes add up by size, whatever their direction: 12 + 8 = 20 still counts as a
    // tap, 15 + 6 = 21 does not. The -6 makes sure of this, since a signed sum would be only 9.
    const Case cases[] = {
        {"a tap on the second row", x1, y1, {}, 0, 1, true},
        {"between rows and the list's end: none", x1, belowRows, {}, 0, -1, false},
        {"12 + 8 pixels is still a tap", x1, y1, {{12, 0}, {0, 8}}, 0, 1, true},
        {"15 + 6 pixels is a drag", x1, y1, {{15, 0}, {0, -6}}, 0, -1, false},
        {"a list still moving sideways arms no tap", x1, y1, {}, 1.0f, -1, false},
    };
    for (const Case& c : cases) {
        list->SetSelectedIndex(-1);
        list->SetVelocity(c.speedX, 0);
        const bool handled = Tap(*list, c.x, c.y, c.moves);
        EXPECT_EQ(list->GetSelectedIndex(), c.selected) << c.what;
        EXPECT_EQ(handled, c.handled) << c.what;
        // The last case leaves the list moving sideways, and a moving list takes no tap, so
        // without this the tap after the loop would select nothing.
        list->SetVelocity(0, 0);
    }
    Tap(*list, x1, y1);
    EXPECT_EQ(TriggersII::Utf8(list->GetSelectedGuildName()), "Bee");
    // With three rows the valid indexes are 0 to 2. The values are no selection, one past the end
    // and far past the end, and each has to give an empty name.
    for (int index : {-1, 3, 40}) {
        list->SetSelectedIndex(index);
        EXPECT_TRUE(list->GetSelectedGuildName().empty()) << index;
    }
}

// Follows one option value through the calls that can touch it. Setting it and refreshing the list
// keep it at 1, while UpdateContent reads the node name again and puts it back to 0.
TEST_F(GuildListViewTest, RefillsThroughTheGuildUIKeepOrResetTheArrangeOption) {
    Start();
    const NodeRef screen = OpenGuildList("guild_scroll_memberrequest", kMemberRowFile);
    Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_memberrequest");
    ASSERT_NE(list, nullptr);
    Game::GuildUI& guild = M().GetGuildUI();
    guild.SetGuildListMode(4, 1);
    EXPECT_EQ(list->GetArrangeOption(), 1);
    EXPECT_EQ(list->GetListMode(), 4) << "the option entry keeps the list's mode";
    GCGuildData::GetInstance().AddMyMember(MemberRecord({.name = "Kim"}));
    // The member added above is not in the list until this refresh, which brings the row count to
    // 1.
    guild.RefreshGuildList(4, false);
    EXPECT_EQ(list->GetArrangeOption(), 1);
    EXPECT_EQ(list->GetRowCount(), 1);
    list->UpdateContent();
    EXPECT_EQ(list->GetArrangeOption(), 0) << "re-reading the node name resets the option";
    // Only the list of kind 4 is open. Kind 5 belongs to the visit list, which is not on screen,
    // and kind 9 to no list name; if either reached the open list, the second call would set its
    // option to 1.
    guild.RefreshGuildList(5, true);
    guild.SetGuildListMode(9, 1);
    EXPECT_EQ(list->GetArrangeOption(), 0) << "kinds without a list change nothing";
}

// Runs without a guild (index 0) and with one (index 9). The search list keeps its three rows both
// times and only loses its join buttons, while the request list is emptied for a player who has a
// guild.
TEST_F(GuildListViewTest, SearchAndRequestRowsFollowTheNamesAndThePlayersGuild) {
    Start();
    GCGuildData& data = GCGuildData::GetInstance();
    data.AddSearchGuild(SimpleGuild("abc", 3, 0));
    data.AddSearchGuild(SimpleGuild("Abc", 0, 1));
    data.AddSearchGuild(SimpleGuild("Zed", 47, 0));
    data.AddRequestedGuild(SimpleGuild("Owls", 5, 0));
    data.AddRequestedGuild(SimpleGuild("Bats", 6, 0));
    for (uint32_t guildIndex : {0u, 9u}) {
        SCOPED_TRACE(guildIndex);
        SetGuildIndex(guildIndex);
        const bool hasGuild = guildIndex != 0;
        const NodeRef search = OpenGuildList("guild_scroll_search", kGuildRowFile);
        Game::UIGuildScrollView* list = GuildList(search, "guild_scroll_search");
        ASSERT_NE(list, nullptr);
        // The order goes by character code, so capitals come before small letters and "abc" ends
        // up last, behind "Zed".
        EXPECT_EQ(RowTexts(*list, "guildname"), (std::vector<std::string>{"Abc", "Zed", "abc"}));
        EXPECT_EQ(RowTexts(*list, "guild_mastername"), (std::vector<std::string>{"M-Abc", "M-Zed", "M-abc"}));
        const std::vector<NodeRef> rows = Rows(*list);
        ASSERT_EQ(rows.size(), 3u);
        // The icon number is the guild's mark plus one, in the sorted order: Abc 0 + 1, Zed 47 +
        // 1, abc 3 + 1.
        const int icons[] = {1, 48, 4};
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto* icon =
                dynamic_cast<Game::UIIcon*>(rows[i]->FindNode("guild_mark", false)->GetView().Get());
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->GetIcon(), icons[i]) << i;
            EXPECT_EQ(TriggersII::Utf8(rows[i]->FindNode("guild_info_btn", false)->GetActionText()),
                      RowTexts(*list, "guildname")[i]);
            EXPECT_EQ(Hidden(rows[i]->FindNode("guild_join_btn", false)), hasGuild) << i;
            // The layout hides this node, so the fill has to show it for Abc, the only guild
            // stored with flags 1. Having a guild makes no difference to it, unlike the join
            // button above.
            EXPECT_EQ(Hidden(rows[i]->FindNode("guild_join_auto", false)), i != 0) << "only Abc joins freely";
        }
        Game::Action::CloseUIFile(search);

        const NodeRef invite =
            OpenGuildList("guild_scroll_invite", kGuildRowFile, {LNode("guild_user_count", "Textbox")});
        Game::UIGuildScrollView* requested = GuildList(invite, "guild_scroll_invite");
        ASSERT_NE(requested, nullptr);
        // Added as Owls and Bats but expected by name. The counter has to agree with the rows, so
        // it reads 0 once the player has a guild.
        const std::vector<std::string> expected =
            hasGuild ? std::vector<std::string>() : std::vector<std::string>({"Bats", "Owls"});
        EXPECT_EQ(RowTexts(*requested, "guildname"), expected);
        EXPECT_EQ(TextOf(Node(invite, "guild_user_count")), hasGuild ? "0" : "2");
        Game::Action::CloseUIFile(invite);
    }
}

// The cut leaves the first byte of a three-byte character at the end of the stored name, and
// reading it must neither lose the letters before it nor run on past the name.
TEST_F(GuildListViewTest, ANameCutInsideAUTF8SequenceShowsItsWholeCharacters) {
    Start();
    // 34 ASCII bytes and a three-byte character: the record keeps 35 bytes, one byte of the character.
    const std::string name = std::string(34, 'a') + "\xE6\x97\xA5";
    GCGuildData::GetInstance().AddSearchGuild(SimpleGuild(name, 0, 0));
    const NodeRef screen = OpenGuildList("guild_scroll_search", kGuildRowFile);
    Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_search");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 1);
    const std::basic_string<unsigned int> shown = list->GetRow(0)->FindNode("guildname", false)->GetText();
    // What stands in for the cut character is left open: there may be 34 characters or more. The
    // loop below only asks that each one is a possible Unicode code, below 0x110000.
    ASSERT_GE(shown.size(), 34u);
    EXPECT_EQ(TriggersII::Utf8(shown.substr(0, 34)), std::string(34, 'a'));
    for (unsigned int c : shown) {
        EXPECT_LT(c, 0x110000u);
    }
}

// Goes the whole way from the list to the message at the peer. Two guilds are needed because they
// lead to different popups: the row tapped is the one that does not join freely, so popup 95 with
// the request button is expected.
TEST_F(GuildListViewTest, ARowTapThenTheJoinButtonSendsTheRequestOfTheTappedGuild) {
    Start();
    GCGuildData& data = GCGuildData::GetInstance();
    data.AddSearchGuild(SimpleGuild("Free", 0, 1));
    data.AddSearchGuild(SimpleGuild("Strict", 0, 0));
    const NodeRef screen = OpenGuildList("guild_scroll_search", kGuildRowFile);
    Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_search");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 2);
    const NodeRef row = list->GetRow(1);
    const Game::UIRect listRect = screen->FindNode("guild_scroll_search", false)->GetScreenRect();
    // Opening the list has already selected row 0, Free. This tap moves the selection to Strict,
    // and the popup's guild name below shows that it was taken.
    EXPECT_TRUE(Tap(*list, listRect.x + listRect.width / 2, Centre(row).second));
    Trigger(row->FindNode("guild_join_btn", false));
    const NodeRef popup = OpenRoot(m_popupFiles[95]);
    ASSERT_TRUE(popup);
    EXPECT_EQ(TextOf(Node(popup, "guild_name")), "Strict");
    Trigger(Node(popup, "guild_join_btn_send_request"));
    // Read only after the popup's button was triggered, since the join button in the row just
    // opens the popup.
    const Bytes sent = SentOne();
    EXPECT_EQ(Id(sent), 1308);
    EXPECT_EQ(U8At(sent, 42), 2);
}

TEST_F(GuildListViewTest, ClosingAGuildListShowsTheWaitingAttendancePopup) {
    Start();
    const NodeRef screen = OpenGuildList("guild_scroll_memberlist", kMemberRowFile);
    // Set while the list is already open, so that closing it is the step that uses the value. The
    // count going back to 0 is the sign that the waiting days were handed on.
    M().SetPendingAttendanceDays(3);
    Game::Action::CloseUIFile(screen);
    EXPECT_EQ(M().GetPendingAttendanceDays(), 0u);
}

TEST_F(GuildListViewTest, RowsWithoutTheirChildrenAndListsOfAnotherClassAreSkipped) {
    Start();
    // A row of a single node without children, so each lookup of a name, icon or button inside it
    // finds nothing. The fills must get through that and still add the row.
    WriteNodes("ui/bare_row.vyu", LNode("bare_row"));
    SetOwnGuild("Me", 4);
    GCGuildData::GetInstance().AddMyMember(MemberRecord({.name = "Me", .attended = 0}));
    GCGuildData::GetInstance().AddSearchGuild(SimpleGuild("Owls", 0, 0));
    for (const char* name : {"guild_scroll_memberrequest", "guild_scroll_search", "guild_scroll_siege"}) {
        const NodeRef screen =
            OpenGuildList(name, "ui/bare_row.vyu",
                          {LNode("guild_user_count", "Textbox"), LNode("guild_attendance_count", "Textbox")});
        Game::UIGuildScrollView* list = GuildList(screen, name);
        ASSERT_NE(list, nullptr) << name;
        EXPECT_EQ(list->GetRowCount(), 1) << name << ": the row is still added";
        if (std::string(name) == "guild_scroll_memberrequest") {
            EXPECT_EQ(TextOf(Node(screen, "guild_user_count")), "1");
            // The member is counted even though the row cannot show it, whereas attendance depends
            // on the hero icon in the row.
            EXPECT_EQ(TextOf(Node(screen, "guild_attendance_count")), "0") << "no icon, no attendance";
        }
        Game::Action::CloseUIFile(screen);
    }
    // A list node of that name with another view: the guild UI leaves it alone.
    const NodeRef other =
        OpenScreen("ui/other_list.vyu", LNode("screen", "", {LNode("guild_scroll_search", "Textbox")}));
    // Kind 2 looks for a node named guild_scroll_search and finds one here, but its view is a text
    // box. Both calls have to return without adding rows to it.
    M().GetGuildUI().RefreshGuildList(2, true);
    M().GetGuildUI().SetGuildListMode(2, 1);
    EXPECT_EQ(Node(other, "guild_scroll_search")->GetChildren().count, 0u);
}

} // namespace
} // namespace GuildListsTests
