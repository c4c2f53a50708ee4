// The guild member lists on a started game: the order of the member list and of member management under
// each arrange option, what the master and the own row see, the counters, reused rows, the visited guild
// and the siege list.
#include "Game/screens/UIHeroIcon.h"
#include "tests/Game/screens/GuildListsGame.h"

namespace GuildListsTests {
namespace {

// Puts member records into the shared guild data, opens one of the guild lists and compares its
// rows, by name and in order, with what the list should make of them. SetMembers fills the data
// and OpenMembers writes and opens a screen with the list and its three counters. The lists are
// filled from shared state when they open, so guild, members and master status come before
// OpenMembers. Later changes reach an open list through the guild UI's mode or refresh calls. The
// remaining helpers read single nodes of a row.
class GuildMemberRowsTest : public GuildListsGame {
protected:
    // Clearing first lets a test call this again with another set without the earlier members
    // staying in the list. The records are added in the order given, which the tests mix on
    // purpose so that a list showing input order would fail.
    static void SetMembers(const std::vector<Member>& members) {
        GCGuildData& data = GCGuildData::GetInstance();
        data.ClearMyMembers();
        for (const Member& m : members) {
            data.AddMyMember(MemberRecord(m));
        }
    }
    // -1 stands for a missing node or view. It differs from the values the tests expect (0, 0.5
    // and 0.8), so a wrong node name fails the comparison instead of passing as undarkened.
    static float DarknessOf(const NodeRef& node) {
        return node && node->GetView() ? node->GetView()->GetDarkness() : -1.0f;
    }
    static bool Shown(const NodeRef& row, const char* name) { return !Hidden(row->FindNode(name, false)); }
    // The node is used without a check, so the name must exist in the row layout.
    static std::string ActionTextOf(const NodeRef& row, const char* name) {
        return TriggersII::Utf8(row->FindNode(name, false)->GetActionText());
    }
    // The same three counter boxes are put beside whichever list is named, so one helper serves
    // the member, management, visit and siege lists.
    NodeRef OpenMembers(const char* listName) {
        return OpenGuildList(listName, kMemberRowFile,
                             {LNode("guild_user_count", "Textbox"),
                              LNode("guild_attendance_count", "Textbox"),
                              LNode("guild_attendance_count_y", "Textbox")});
    }
};

TEST_F(GuildMemberRowsTest, TheMemberListPutsTheOwnRowThenTheMasterAndLeavesApplicantsOut) {
    Start();
    // The own player is "Me", so naming Boss as master gives a view without master rights. The 7
    // must come back in guild_attendance_count_y.
    SetOwnGuild("Boss", 7);
    // Pia in state 2 and Gone in state 3 must not appear, which leaves four of the six. Each
    // remaining member differs in one value, so a value landing in the wrong row shows up.
    SetMembers({{.name = "ann", .level = 3, .hero = 1001},
                {.name = "Zed", .attended = 1},
                {.name = "Boss", .power = 1234},
                {.name = "Me", .hero = 1002},
                {.name = "Pia", .state = 2},
                {.name = "Gone", .state = 3}});
    const NodeRef screen = OpenMembers("guild_scroll_memberlist");
    Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_memberlist");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(RowTexts(*list, "guild_member_name"), (std::vector<std::string>{"Me", "Boss", "Zed", "ann"}));
    // The texts follow the row order just checked: level 3 belongs to ann in the last row, and the
    // power 1234 below to Boss in the second.
    EXPECT_EQ(RowTexts(*list, "guild_member_level"), (std::vector<std::string>{"1", "1", "1", "3"}));
    EXPECT_EQ(RowTexts(*list, "guild_member_fighting_power"),
              (std::vector<std::string>{"0", "1234", "0", "0"}));
    EXPECT_EQ(TextOf(Node(screen, "guild_user_count")), "4");
    // Only Zed attended, so the count is 1 of the 4 listed.
    EXPECT_EQ(TextOf(Node(screen, "guild_attendance_count")), "1");
    EXPECT_EQ(TextOf(Node(screen, "guild_attendance_count_y")), "7");
    const std::vector<NodeRef> rows = Rows(*list);
    ASSERT_EQ(rows.size(), 4u);
    // The master's mark moves the name right by its width (0.5) from the mask's edge (-1.5).
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool master = i == 1;
        EXPECT_EQ(Shown(rows[i], "guild_master_mark"), master) << i;
        const Game::UIRect name = rows[i]->FindNode("guild_member_name", false)->GetRect();
        // Half the width is added to compare the middle of the name: -1.5 + 0.5 = -1.0 on the
        // master's row, and -1.5 unmoved on the others.
        EXPECT_FLOAT_EQ(name.x + name.width / 2, master ? -1.0f : -1.5f) << i;
        // Row 2 is Zed, the one member who attended; the icons of those who have not are darkened
        // by 0.8.
        EXPECT_FLOAT_EQ(DarknessOf(rows[i]->FindNode("hero_icon", false)), i == 2 ? 0.0f : 0.8f) << i;
        // These buttons belong to the master's view, so here no row may show them, not even the
        // master's own row.
        for (const char* button :
             {"guild_master_btn_expel", "guild_master_btn_accept", "guild_master_btn_reject"}) {
            EXPECT_FALSE(Shown(rows[i], button)) << i << " " << button;
        }
    }
    auto* ann = dynamic_cast<Game::UIHeroIcon*>(rows[3]->FindNode("hero_icon", false)->GetView().Get());
    ASSERT_NE(ann, nullptr);
    // The 7 comes from the template of ann's hero 1001, not from the figure given to SetOwnGuild.
    EXPECT_EQ(ann->GetIcon(), 7) << "another member shows the template's icon";
}

TEST_F(GuildMemberRowsTest, TheOwnRowsVisitButtonIsInertAndItsAttendanceButtonWaitsForAttending) {
    Start();
    SetOwnGuild("Boss", 0);
    // Two attendance states times two lists give four screens. The members are set again on each
    // outer pass, before either list opens.
    for (uint8_t attended : {0, 1}) {
        SetMembers({{.name = "Me", .attended = attended}, {.name = "Boss"}});
        for (const char* listName : {"guild_scroll_memberlist", "guild_scroll_memberrequest"}) {
            SCOPED_TRACE(std::string(listName) + (attended ? " attended" : ""));
            const NodeRef screen = OpenMembers(listName);
            Game::UIGuildScrollView* list = GuildList(screen, listName);
            ASSERT_NE(list, nullptr);
            for (const NodeRef& row : Rows(*list)) {
                // The own row is recognised by its name, so the checks do not depend on how each
                // list orders its rows.
                const bool own = TextOf(row->FindNode("guild_member_name", false)) == "Me";
                const NodeRef visit = row->FindNode("guild_visit_user", false);
                EXPECT_EQ(ActionTextOf(row, "guild_visit_user"), own ? "Me" : "Boss");
                // The own visit button still carries its action text, so it is the two flags that
                // make it inert; the darkness of 0.5 only makes that visible.
                EXPECT_EQ(visit->HasFlag(Game::UINode::kFlagDisabled), own);
                EXPECT_EQ(visit->HasFlag(Game::UINode::kFlagActionSuppressed), own);
                EXPECT_FLOAT_EQ(DarknessOf(visit), own ? 0.5f : 0.0f);
                // The button needs both conditions: the own row and no attendance yet. Boss's row
                // never shows it, although Boss has not attended either.
                EXPECT_EQ(Shown(row, "guild_attendance_btn"), own && attended == 0);
            }
            // Each pass closes its screen so that the next one opens without the previous list
            // still on display.
            Game::Action::CloseUIFile(screen);
        }
    }
}

TEST_F(GuildMemberRowsTest, ManagementOrdersEachGroupByTheArrangeOption) {
    Start();
    // The own player is the master here, which brings out the accept, reject and expel buttons
    // checked at the end.
    SetOwnGuild("Me", 0);
    SetMembers({{.name = "Pia", .state = 2, .lastConnection = -5},
                {.name = "Al", .state = 2, .lastConnection = -300},
                {.name = "Me"},
                {.name = "Bo", .lastConnection = -5},
                {.name = "Cy", .lastConnection = 5},
                {.name = "Di", .lastConnection = -5, .attended = 1}});
    const NodeRef screen = OpenMembers("guild_scroll_memberrequest");
    Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_memberrequest");
    ASSERT_NE(list, nullptr);
    struct Case {
        int option;
        std::vector<std::string> names;
    };
    // Applicants come first, then the own row, then the other members, and the option orders only
    // within a group. Option 0 puts the larger lastConnection first: Pia at -5 before Al at -300,
    // and Cy at 5 before Bo at -5. Option 1 lifts Di, who attended, above Bo and Cy. Option 2 goes
    // by name alone.
    const Case cases[] = {
        {0, {"Pia", "Al", "Me", "Cy", "Bo", "Di"}},
        {1, {"Al", "Pia", "Me", "Di", "Bo", "Cy"}},
        {2, {"Al", "Pia", "Me", "Bo", "Cy", "Di"}},
    };
    for (const Case& c : cases) {
        // The mode is changed on the open list, and its rows are read again without reopening the
        // screen. The 4 selects this list, as it does for RefreshGuildList in the next test.
        M().GetGuildUI().SetGuildListMode(4, c.option);
        EXPECT_EQ(RowTexts(*list, "guild_member_name"), c.names) << c.option;
    }
    EXPECT_EQ(TextOf(Node(screen, "guild_user_count")), "4") << "applicants are not counted";
    EXPECT_EQ(TextOf(Node(screen, "guild_attendance_count")), "1");
    // The master sees accept and reject on applicants and expel on the other members, nothing on the own row.
    for (const NodeRef& row : Rows(*list)) {
        const std::string name = TextOf(row->FindNode("guild_member_name", false));
        const bool applicant = name == "Pia" || name == "Al";
        const bool own = name == "Me";
        SCOPED_TRACE(name);
        EXPECT_EQ(Shown(row, "guild_request_img"), applicant);
        EXPECT_EQ(Shown(row, "guild_master_btn_accept"), applicant);
        EXPECT_EQ(Shown(row, "guild_master_btn_reject"), applicant);
        EXPECT_EQ(Shown(row, "guild_master_btn_expel"), !applicant && !own);
        // Applicants keep a bright icon although they have not attended; among the members only
        // Di, who has, does.
        EXPECT_FLOAT_EQ(DarknessOf(row->FindNode("hero_icon", false)),
                        applicant || name == "Di" ? 0.0f : 0.8f);
        if (applicant) {
            EXPECT_EQ(ActionTextOf(row, "guild_master_btn_accept"), name);
            EXPECT_EQ(ActionTextOf(row, "guild_master_btn_reject"), name);
        } else if (!own) {
            EXPECT_EQ(ActionTextOf(row, "guild_master_btn_expel"), name);
        }
    }
}

// Accepting Pia swaps the two rows: the order goes from Pia, Me to Me, Pia. Each reused row thus
// changes between applicant and member, and whatever the refresh failed to set again would remain
// from the row's former member.
TEST_F(GuildMemberRowsTest, AReusedRowShowsItsNewMemberCompletely) {
    Start();
    SetOwnGuild("Me", 0);
    SetMembers({{.name = "Me"}, {.name = "Pia", .state = 2}});
    const NodeRef screen = OpenMembers("guild_scroll_memberrequest");
    Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_memberrequest");
    ASSERT_NE(list, nullptr);
    // Taken before the refresh, to prove afterwards that the same node now shows somebody else.
    const NodeRef applicantRow = list->GetRow(0);
    ASSERT_TRUE(Shown(applicantRow, "guild_master_btn_accept"));
    // Moving Pia from state 2 to 1 makes an applicant a member directly in the data. The found
    // record is used unchecked, so the name must be among those set above.
    GCGuildData::GetInstance().FindMyMember("Pia")->SetState(1);
    M().GetGuildUI().RefreshGuildList(4, false);
    EXPECT_EQ(RowTexts(*list, "guild_member_name"), (std::vector<std::string>{"Me", "Pia"}));
    EXPECT_EQ(list->GetRow(0).Get(), applicantRow.Get()) << "the first row is reused";
    const NodeRef pia = list->GetRow(1);
    EXPECT_FALSE(Shown(pia, "guild_request_img"));
    EXPECT_FALSE(Shown(pia, "guild_master_btn_accept"));
    EXPECT_FALSE(Shown(pia, "guild_master_btn_reject"));
    EXPECT_TRUE(Shown(pia, "guild_master_btn_expel"));
    EXPECT_FLOAT_EQ(DarknessOf(pia->FindNode("hero_icon", false)), 0.8f);
    const NodeRef me = list->GetRow(0);
    // Me is the master, and the master cannot expel the own row.
    EXPECT_FALSE(Shown(me, "guild_master_btn_expel")) << "the reused row now shows the own row";
}

TEST_F(GuildMemberRowsTest, LastConnectionTextsKeepTwoUnits) {
    Start();
    SetOwnGuild("Boss", 0);
    // The values are minutes before now, as negative numbers. -200 is 3 hours 20 minutes. -1445 is
    // 1 day and 5 minutes, where the empty hour is skipped. -1510 is 1 day, 1 hour and 10 minutes,
    // where the third unit is dropped. 0 still reads as 1 minute.
    SetMembers({{.name = "a0", .lastConnection = 0},
                {.name = "a1", .lastConnection = -200},
                {.name = "a2", .lastConnection = -1445},
                {.name = "a3", .lastConnection = -1510},
                {.name = "a4", .lastConnection = INT32_MIN}});
    const NodeRef screen = OpenMembers("guild_scroll_memberlist");
    Game::UIGuildScrollView* list = GuildList(screen, "guild_scroll_memberlist");
    ASSERT_NE(list, nullptr);
    // No member is Me or Boss, so no row is pulled to the top, and the names a0 to a4 keep the
    // texts in the order of the cases.
    const std::vector<std::string> texts = RowTexts(*list, "guild_last_connection_time");
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], "Last 1mago");
    EXPECT_EQ(texts[1], "Last 3h20mago");
    EXPECT_EQ(texts[2], "Last 1d5mago");
    EXPECT_EQ(texts[3], "Last 1d1hago");
    // The lowest int has no positive counterpart, so negating it as an int would overflow. Only
    // the start of the text is checked: rfind with position 0 succeeds only for a prefix.
    EXPECT_EQ(texts[4].rfind("Last ", 0), 0u) << "the lowest value reads as the longest time";
}

TEST_F(GuildMemberRowsTest, TheVisitedGuildAndTheSiegeListPutTheMasterFirst) {
    Start();
    GCGuildData& data = GCGuildData::GetInstance();
    GPPacketDataGuild visited;
    // The visited guild's master name is written straight into the packet's bytes at offset 90;
    // the list takes Vee as the master from there.
    std::memcpy(visited.GetBytes() + 90, "Vee", 3);
    data.SetVisitGuild(&visited);
    // States 2 and 3 are included because the visit list, unlike the member list, shows them too,
    // so all four members count.
    for (const Member& m : std::vector<Member>{
             {.name = "ann", .state = 3}, {.name = "Me"}, {.name = "Vee"}, {.name = "Bob", .state = 2}}) {
        data.AddVisitMember(MemberRecord(m));
    }
    const NodeRef visit = OpenMembers("guild_scroll_visit");
    Game::UIGuildScrollView* visitList = GuildList(visit, "guild_scroll_visit");
    ASSERT_NE(visitList, nullptr);
    // Only the master is moved to the front. Me gets no special place here, and the rest matches
    // byte order, where capitals sort before lower case.
    EXPECT_EQ(RowTexts(*visitList, "guild_member_name"),
              (std::vector<std::string>{"Vee", "Bob", "Me", "ann"}));
    EXPECT_EQ(TextOf(Node(visit, "guild_user_count")), "4") << "the visit count is the rows'";
    const std::vector<NodeRef> visitRows = Rows(*visitList);
    ASSERT_EQ(visitRows.size(), 4u);
    EXPECT_TRUE(Shown(visitRows[0], "guild_master_mark"));
    EXPECT_FALSE(Shown(visitRows[1], "guild_master_mark"));
    // Row 2 is Me: the own visit button is inert in a visited guild as well.
    EXPECT_TRUE(
        visitRows[2]->FindNode("guild_visit_user", false)->HasFlag(Game::UINode::kFlagActionSuppressed));
    EXPECT_TRUE(Shown(visitRows[1], "guild_master_btn_expel")) << "the visit list leaves the layout's state";
    Game::Action::CloseUIFile(visit);

    SetOwnGuild("Boss", 0);
    // Ann in state 2 is left out of the siege list, and Me stays in name order behind Cy.
    SetMembers({{.name = "Me"}, {.name = "Cy"}, {.name = "Boss"}, {.name = "Ann", .state = 2}});
    for (bool master : {false, true}) {
        SCOPED_TRACE(master);
        // Master status is set before the list opens, because the rows take their expel buttons
        // from it while they are filled.
        M().GetGuildUI().SetMaster(master);
        const NodeRef siege = OpenMembers("guild_scroll_siege");
        Game::UIGuildScrollView* list = GuildList(siege, "guild_scroll_siege");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(RowTexts(*list, "guild_member_name"), (std::vector<std::string>{"Boss", "Cy", "Me"}));
        for (const NodeRef& row : Rows(*list)) {
            const bool own = TextOf(row->FindNode("guild_member_name", false)) == "Me";
            const NodeRef expel = row->FindNode("guild_master_btn_expel", false);
            // For the master each row's button carries that row's name, the own one included,
            // which is only disabled and darkened. For anyone else the action text stays empty.
            if (master) {
                EXPECT_EQ(ActionTextOf(row, "guild_master_btn_expel"),
                          TextOf(row->FindNode("guild_member_name", false)));
                EXPECT_EQ(expel->HasFlag(Game::UINode::kFlagDisabled), own);
                EXPECT_FLOAT_EQ(DarknessOf(expel), own ? 0.5f : 0.0f);
            } else {
                EXPECT_TRUE(ActionTextOf(row, "guild_master_btn_expel").empty());
            }
        }
        Game::Action::CloseUIFile(siege);
    }
}

} // namespace
} // namespace GuildListsTests
