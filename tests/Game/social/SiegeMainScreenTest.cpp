// The siege main screen: header texts, grade gauge, season countdown, war state and level-up marks drawn from
// the siege state; the main answer opening the screen; the previous-season screen; the list tabs by number.
#include "Game/data/records/GCLocalUser.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/screens/UISiegeScrollView.h"
#include "Game/social/SiegeInfo.h"
#include "engine/ui/UIBarGauge.h"
#include "tests/Game/social/GuildScreensGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GuildScreensTests {

namespace {

// Drives the siege main screen in two ways: by writing the siege state directly and calling
// UpdateSiegeMain, and by delivering the server's answers 1370 and 1367. The fixture supplies
// small setting and text tables and layouts, so each expected text or gauge value can be worked
// out from numbers in this code. Both screens share season timer 5, whose length comes from a
// different setting for the previous season. The siege state must be filled in before an update,
// since the checks read only what that update drew on the open screen.
constexpr const char* kSiegeMainFile = "ux/mode_siege/ui_mode_siege_main.vyu";
constexpr const char* kSiegePrevFile = "ux/mode_siege/ui_mode_siege_main_prev_season.vyu";
constexpr const char* kNoGuildFile = "ux/mode_siege/ui_popup_siege_no_guildjoin.vyu";
constexpr const char* kSiegeRankRowFile = "ux/mode_siege/siege_rank_row.vyu";

// Each test opens the screens itself; the fixture only prepares tables, layouts and the siege
// levels of two castles.
class SiegeMainTest : public GuildScreensGame {
protected:
    void SetUp() override {
        GuildScreensGame::SetUp();
        // A fatal assertion in the base setup returns only from that function, so it is checked
        // here and again after StartGuild.
        if (HasFatalFailure()) {
            return;
        }
        StartGuild();
        if (HasFatalFailure()) {
            // In a key such as siege_point_cut_1_23, 1 is the siege level, 2 the castle level and
            // 3 the step. Reaching step 5 gives grade 1, step 4 grade 2, and so on down to grade 6
            // below step 1. At siege level 1, 600 points pass 500 but not 1000, which is grade 4.
            return;
        }
        // Cuts of siege levels 1 and 2 on castle level 2.
        WriteTexts("ux/setting.txt", {{"siege_point_cut_1_21", "100"},
                                      {"siege_point_cut_1_22", "500"},
                                      {"siege_point_cut_1_23", "1000"},
                                      {"siege_point_cut_1_24", "5000"},
                                      {"siege_point_cut_1_25", "10000"},
                                      {"siege_point_cut_2_21", "1"},
                                      {"siege_point_cut_2_22", "10"},
                                      {"siege_point_cut_2_23", "20"},
                                      {"siege_point_cut_2_24", "30"},
                                      {"siege_point_cut_2_25", "40"},
                                      {"siege_season_timer", "1200"},
                                      {"siege_season_timer_prev", "2400"}});
        NameLayout(10009, "ux/setting.txt");
        // A table of its own, so none read before is reused.
        WriteTexts("ux/ui_text_siege.txt", {{"siege_castle_2", "Keep"},
                                            {"siege_castle_8", "Citadel"},
                                            {"siege_castle_9", "Far"},
                                            {"siege_level_1", "+1"},
                                            {"remain", "|left"}});
        NameLayout(10010, "ux/ui_text_siege.txt");
        WriteNodes(kSiegeMainFile, ScreenTree("siege_guild_ranking"));
        // The previous-season screen holds its ranking list.
        LayoutWriter::Node prev = ScreenTree("siege_guild_ranking_prev");
        prev.children.push_back(GuildListsTests::ScrollBar("hide_scroll_list"));
        prev.children.push_back(
            GuildListsTests::List("guild_scroll_siege_prev", "Siege ScrollView", kSiegeRankRowFile));
        // The list above names this row file; its guild_name node is what the ranking check reads.
        WriteNodes(kSiegeRankRowFile, LNode("siege_rank_row", "", {Text("guild_name")}));
        WriteNodes(kSiegePrevFile, prev);
        WriteNodes(kNoGuildFile, LNode("no_guild_popup"));
        Game::SiegeInfo& siege = Siege();
        // The arrays are indexed by castle level minus one: index 1 is castle 2 and index 7 is
        // castle 8.
        siege.siegeLevels[1] = 1;
        siege.siegeLevels[7] = 1;
        siege.maxSiegeLevels[1] = 3;
    }

    // Both screens share these node names and differ in the marker node, plus the list added for
    // the previous season. btn_siege_level starts hidden, so finding it visible later proves that
    // an update showed it.
    static LayoutWriter::Node ScreenTree(const std::string& marker) {
        return LNode("siege_screen", "",
                     {LNode(marker), Text("siege_name_txt"), Text("siege_name_txt_2"),
                      Text("guild_grade_txt"), LNode("guild_grade_mark", "ImageView"),
                      Text("siege_guild_point_txt"), Text("siege_my_point_txt"),
                      Text("guild_grade_ponint_txt"), LNode("season_point_gague_siege", "BarGauge"),
                      Text("season_point_txt_siege"), Text("season_reset_day_siege"),
                      LNode("season_reset_day_gague_siege", "BarGauge"), LNode("siege_state_on"),
                      LNode("siege_state_off"), LHidden(LNode("btn_siege_level")), LNode("img_siege_lv"),
                      Text("guild_enter_count"), Text("guild_enter_count_full")});
    }

    static Game::SiegeInfo& Siege() { return Game::GameManager::GetInstance().GetSiegeInfo(); }
    static float GaugeOf(const NodeRef& root, const std::string& name) {
        auto* gauge = ViewAt<Game::UIBarGauge>(root, name);
        // -99 lies far outside every expected gauge value, so a missing gauge fails the comparison
        // instead of passing as empty.
        return gauge != nullptr ? gauge->GetValue() : -99.0f;
    }
    // Against the fixed 1200 seconds, 600 remaining is half a season and 0 is a season that has
    // ended.
    void SetSeason(double remaining) {
        M().SetTimerDuration(5, 1200.0);
        M().SetTimerRemaining(5, remaining);
    }
    // Looks the popup up by its root node's name, which must match the one written for
    // kNoGuildFile.
    bool NoGuildPopupOpen() { return static_cast<bool>(M().FindUINode("no_guild_popup")); }
};

// One open screen serves all cases, so each update must also undo what the previous case drew.
TEST_F(SiegeMainTest, TheScreenShowsGradePointsGaugeAndWarState) {
    const NodeRef screen = Game::Action::OpenUIFile(kSiegeMainFile, false);
    ASSERT_TRUE(screen);
    struct Case {
        const char* name;
        int32_t level;
        int32_t own;
        int32_t guildPoints;
        int32_t myPoints;
        uint8_t canLevelUp;
        double remaining;
        std::string title;
        std::string gradeText; // "guild_grade_txt"
        std::string pointText;
        std::string myPointText;
        float gauge;
        std::string percent;
        bool warOn;
        bool levelMark;
    };
    // The gauge is the progress from the grade's own cut to the next one: 3000 points give (3000 -
    // 1000) / (5000 - 1000) = 0.5. Grade 6 counts from 1, so 0 points give (0 - 1) / (100 - 1) =
    // -1/99, shown as "-1". The war is on only in the second case, where the shown castle is the
    // guild's own, is not the eighth, and time remains.
    const Case cases[] = {
        {"grade 1 is full", 2, 3, 1234567, -1234, 1, 600, "Keep+1", "[@siege_lv_1]", "1,234,567", "-1,234",
         1.0f, "100", false, true},
        {"a cut starts its grade at 0", 2, 2, 1000, 5, 1, 600, "Keep+1", "[@siege_lv_3]", "1,000", "5", 0.0f,
         "0", true, false},
        {"half way through grade 3", 2, -1, 3000, 0, 0, 600, "Keep+1", "[@siege_lv_3]", "3,000", "0", 0.5f,
         "50", false, false},
        {"season over on the own castle", 2, 2, 0, 0, 1, 0, "Keep+1", "[@siege_lv_6]", "0", "0",
         -1.0f / 99.0f, "-1", false, false},
        {"a castle outside 1..8 has no siege level", 9, 9, 50, 0, 1, 600, "Far", "", "50", "0", 1.0f, "100",
         false, false},
        {"the eighth castle never runs the war", 8, 8, 50, 0, 1, 600, "Citadel+1", "[@siege_lv_6]", "50", "0",
         1.0f, "100", false, false},
    };
    // Any guild index other than 0 will do; with 0 the update opens the no-guild popup, which the
    // loop expects to stay closed.
    User().SetGuildIndex(812);
    Game::SiegeInfo& siege = Siege();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        siege.currentLevel = c.level;
        siege.ownCastleLevel = c.own;
        siege.guildPoints = c.guildPoints;
        siege.myPoints = c.myPoints;
        siege.canLevelUp = c.canLevelUp;
        SetSeason(c.remaining);
        // Shown again before each update, so a case that expects the mark hidden proves this
        // update hid it.
        Node(screen, "img_siege_lv")->SetFlag(Game::UINode::kFlagHidden, false);
        siege.UpdateSiegeMain();
        EXPECT_EQ(TextOf(Node(screen, "siege_name_txt")), c.title);
        EXPECT_EQ(TextOf(Node(screen, "siege_name_txt_2")), c.title);
        EXPECT_EQ(TextOf(Node(screen, "guild_grade_txt")), c.gradeText);
        EXPECT_EQ(TextOf(Node(screen, "siege_guild_point_txt")), c.pointText);
        EXPECT_EQ(TextOf(Node(screen, "siege_my_point_txt")), c.myPointText);
        EXPECT_NEAR(GaugeOf(screen, "season_point_gague_siege"), c.gauge, 1e-6);
        EXPECT_EQ(TextOf(Node(screen, "season_point_txt_siege")), c.percent);
        EXPECT_EQ(Hidden(Node(screen, "siege_state_on")), !c.warOn);
        EXPECT_EQ(Hidden(Node(screen, "siege_state_off")), c.warOn);
        EXPECT_EQ(Hidden(Node(screen, "img_siege_lv")), !c.levelMark);
        EXPECT_FALSE(NoGuildPopupOpen());
    }
    // The countdowns are refreshed every frame; their first state is drawn here.
    SetSeason(600);
    // 600 of 1200 seconds gives the 0.5 expected below. Only the end of the countdown text is
    // compared, the part that comes from the "remain" entry.
    siege.UpdateSiegeMain();
    const NodeRef countdown = Node(screen, "season_reset_day_siege");
    EXPECT_TRUE(Flag(countdown, Game::UINode::kFlagRefreshEveryFrame));
    EXPECT_TRUE(Flag(Node(screen, "season_reset_day_gague_siege"), Game::UINode::kFlagRefreshEveryFrame));
    EXPECT_TRUE(TextOf(countdown).ends_with("|left")) << TextOf(countdown);
    EXPECT_NEAR(GaugeOf(screen, "season_reset_day_gague_siege"), 0.5f, 1e-6);
    EXPECT_FALSE(Hidden(Node(screen, "btn_siege_level"))) << "shown while the level may be raised";
    // A first cut of 1 with no points: grade 6 spans nothing, and the gauge stays empty.
    siege.currentLevel = 2;
    // Raising castle 2 to siege level 2 switches to the second set of cuts, whose first is 1. The
    // grade would then run from 1 to 1, and the expected 0 shows that this empty span is not
    // divided by.
    siege.siegeLevels[1] = 2;
    siege.guildPoints = 0;
    siege.UpdateSiegeMain();
    EXPECT_EQ(GaugeOf(screen, "season_point_gague_siege"), 0.0f);
    EXPECT_EQ(TextOf(Node(screen, "season_point_txt_siege")), "0");
}

// Only siege_name_txt loses the siege level without a guild; siege_name_txt_2 still reads
// "Keep+1", and the grade is still worked out from the points.
TEST_F(SiegeMainTest, WithoutAGuildThePlainNameShowsAndThePopupOpens) {
    const NodeRef screen = Game::Action::OpenUIFile(kSiegeMainFile, false);
    ASSERT_TRUE(screen);
    User().SetGuildIndex(0);
    Game::SiegeInfo& siege = Siege();
    siege.currentLevel = 2;
    siege.guildPoints = 600;
    siege.UpdateSiegeMain();
    EXPECT_EQ(TextOf(Node(screen, "siege_name_txt")), "Keep");
    EXPECT_EQ(TextOf(Node(screen, "siege_name_txt_2")), "Keep+1");
    EXPECT_EQ(TextOf(Node(screen, "guild_grade_txt")), "[@siege_lv_4]");
    EXPECT_TRUE(NoGuildPopupOpen());
}

TEST_F(SiegeMainTest, TheMainAnswerOpensTheScreenOnceAndTheTabsNeedTheirNumbers) {
    Engine::PointerTo<Game::VillagePlay> village;
    village.Create();
    Game::PlayModuleManager::GetInstance().SetPlay(1, village);
    User().SetGuildIndex(812);
    // The answer names castle 2 as well, so the war state is expected to be on.
    Siege().ownCastleLevel = 2;
    PacketBuilder main(1370, 21);
    // Offset 6 holds the guild points, 14 and 15 the two entry counts, 16 the minutes left and 20
    // the castle level, which is the last of the 21 bytes.
    main.U32(6, 1234567).U32(10, 42).U8(14, 3).U8(15, 0).U32(16, 10).U8(20, 2);
    Deliver(main);
    NodeRef screen = OpenRoot(kSiegeMainFile);
    ASSERT_TRUE(screen);
    EXPECT_EQ(TextOf(Node(screen, "guild_enter_count")), "3");
    EXPECT_EQ(TextOf(Node(screen, "guild_enter_count_full")), "0");
    EXPECT_EQ(TextOf(Node(screen, "siege_guild_point_txt")), "1,234,567");
    EXPECT_EQ(TextOf(Node(screen, "siege_name_txt")), "Keep+1");
    // 10 minutes of the 1200 s season.
    EXPECT_NEAR(M().GetTimerProgress(5), 0.5, 1e-9);
    EXPECT_FALSE(Hidden(Node(screen, "siege_state_on")));
    // A second answer reuses the open screen.
    main.U32(6, 7);
    // The builder keeps its other fields, so only the guild points change. The text is read
    // through the node found after the first answer, which shows that the same screen was updated.
    Deliver(main);
    EXPECT_EQ(TextOf(Node(screen, "siege_guild_point_txt")), "7");
    Game::Action::CloseUIFile(screen);
    // With the one screen closed none may be left; a second copy opened by the second answer would
    // still be found here.
    EXPECT_FALSE(OpenRoot(kSiegeMainFile));

    // Another castle's previous season opens its own screen, its season length and its ranking list.
    Deliver(PacketBuilder(1367, 16 + 46).U8(6, 1).U32(7, 5).U32(11, 10).U8(15, 1).Text(16, "Owls"));
    const NodeRef prev = OpenRoot(kSiegePrevFile);
    ASSERT_TRUE(prev);
    // 10 minutes of the 2400 seconds in siege_season_timer_prev is 0.25; the current season's 1200
    // would give 0.5.
    EXPECT_NEAR(M().GetTimerProgress(5), 0.25, 1e-9);
    auto* ranking = ViewAt<Game::UISiegeScrollView>(prev, "guild_scroll_siege_prev");
    ASSERT_NE(ranking, nullptr);
    ASSERT_EQ(ranking->GetRowCount(), 1);
    EXPECT_EQ(TextOf(ranking->GetRow(0)->FindNode("guild_name", false)), "Owls");

    for (int tab : {0, 5}) {
        SCOPED_TRACE(tab);
        // Earlier steps may already have raised the counter, so it is compared with its value just
        // before the call. Tabs 0 and 5 have no list, and refreshing them must change nothing.
        const int refreshes = Siege().scrollRefreshes;
        Siege().RefreshTab(tab, true);
        EXPECT_EQ(Siege().scrollRefreshes, refreshes);
        EXPECT_FALSE(Siege().GetTabView(tab));
    }
}

} // namespace

} // namespace GuildScreensTests
