// The result screen of a won battle on a started game: opened by its UI id as the result task opens it, it
// binds its panels from the scene's UI root, claims presses on itself, fills the summary by play mode, the
// bonus lines, the account gauge, the clear time, the buttons that lead on and the reward panel.
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GPDeck.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/screens/UIHeroCardPortrait.h"
#include "Game/session/ServerSettings.h"
#include "engine/ui/UIImageView.h"
#include "tests/Game/screens/ResultScreensGame.h"

#include <cstdlib>

namespace {

using ResultScreensTests::NodeRef;
using ResultScreensTests::StageLayoutParts;

// Drives the result view through one route: StartResults brings the game up, the user, manager and
// battle result are set, and OpenStageResult then opens the layout, so whatever a case needs has
// to be in place before that call. Checks read nodes by name from the returned root, or the view's
// own members where binding matters. Table-driven tests that open the screen once per case close
// it at the end of the loop body, so the next case starts from a freshly loaded layout. Counters
// and gauges are read right after opening for their start values and again after RunFrames for
// their final ones.
class StageResultViewTest : public ResultScreensTests::ResultScreensGame {
protected:
    // Callers compare the result with ordered vectors, so expected lists follow the order of the
    // names given here. The buttons btn_try_hero and btn_next_tutorial are left out because the
    // navigation test checks them separately.
    static std::vector<std::string> ShownButtons(const NodeRef& root) {
        return Shown(root, {"btn_world_map", "btn_limitless_tower", "btn_try_again", "btn_next_stage",
                            "btn_try_goldroom", "btn_next_tutorial_eff", "btn_next_village",
                            "tuto_guide_w_reward"});
    }
};

// Binding is all or nothing for the panels: with the time panel gone, the gold, experience and
// level members stay empty although their own panels are still in the layout.
TEST_F(StageResultViewTest, BindsFromTheSceneRootOnlyWithAllThreePanels) {
    StartResults();
    struct Case {
        const char* label;
        StageLayoutParts parts;
        uint8_t peltaKind;
        bool bound;
        // Null means that the four messenger-A members must stay empty. Three rows lead there: a
        // missing panel, a missing "only" label although the rest is bound, and kind 0.
        const char* peltaLabel;
        const char* peltaOnly;
    };
    const Case cases[] = {
        {"all panels, VIP", {}, 1, true, "txt_pelta_vip_gold", "txt_pelta_vip_gold_only"},
        {"all panels, super VIP", {}, 16, true, "txt_pelta_svip_gold", "txt_pelta_svip_gold_only"},
        {"no time panel", {.timePanel = false}, 1, false, nullptr, nullptr},
        {"super VIP without its only label", {.peltaOnlySuper = false}, 16, true, nullptr, nullptr},
        {"no messenger-A VIP", {}, 0, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set before opening because the kind picks the label pair at binding time: 1 takes the
        // vip nodes, 16 the svip nodes.
        User().SetPeltaVipType(c.peltaKind);
        User().SetPlayMode(9);
        const NodeRef root = OpenStageResult(c.parts);
        Game::UIStageResultView* view = StageViewOf(root);
        ASSERT_NE(view, nullptr);
        EXPECT_STREQ(view->GetTypeName(), "UIStageResultView");
        EXPECT_EQ(static_cast<bool>(view->goldGainText), c.bound);
        EXPECT_EQ(static_cast<bool>(view->expGainText), c.bound);
        EXPECT_EQ(static_cast<bool>(view->levelText), c.bound);
        EXPECT_EQ(static_cast<bool>(view->levelShadowText), c.bound);
        // Compares the node itself, not just whether something is bound. In the row without a time
        // panel the node still exists, so the comparison is false because the member is empty.
        EXPECT_EQ(view->vipGoldValue ==
                      NodeOf(NodeOf(NodeOf(root, "clear_result"), "txt_vip_gold"), "txt_vip_gold_count"),
                  c.bound);
        EXPECT_EQ(static_cast<bool>(view->vipExpValue), c.bound);
        const NodeRef panel = NodeOf(root, "clear_result");
        if (c.peltaLabel != nullptr) {
            // The value node is looked up inside its label and not from the panel, because
            // txt_pelta_gold_count occurs under more than one label. A search from the panel could
            // return the count of the wrong line.
            EXPECT_EQ(view->peltaGoldLabel, NodeOf(panel, c.peltaLabel));
            EXPECT_EQ(view->peltaOnlyGoldLabel, NodeOf(panel, c.peltaOnly));
            EXPECT_EQ(view->peltaOnlyGoldValue, NodeOf(NodeOf(panel, c.peltaOnly), "txt_pelta_gold_count"));
        } else {
            EXPECT_FALSE(view->peltaGoldLabel);
            EXPECT_FALSE(view->peltaGoldValue);
            EXPECT_FALSE(view->peltaOnlyGoldLabel);
            EXPECT_FALSE(view->peltaOnlyGoldValue);
        }
        // A reset drops every member; a copy binds afresh from the scene.
        view->Reset();
        EXPECT_FALSE(view->goldGainText);
        EXPECT_FALSE(view->vipGoldLabel);
        // Taken after the reset on purpose: the source holds no nodes any more, so whatever the
        // copy has must come from its own binding.
        const Engine::PointerTo<Game::UIView> copy = view->Copy();
        auto* copied = dynamic_cast<Game::UIStageResultView*>(copy.Get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(static_cast<bool>(copied->goldGainText), c.bound);
        EXPECT_EQ(static_cast<bool>(copied->peltaGoldLabel), c.peltaLabel != nullptr);
        Game::Action::CloseTopUIFile();
    }
}

// The rectangle's edges belong to it: both corner presses are claimed, while one unit past the
// right or the bottom edge is not.
TEST_F(StageResultViewTest, ClaimsOnlyPressesOfTheFirstPointerInsideItsRectangle) {
    StartResults();
    User().SetPlayMode(9);
    const NodeRef root = OpenStageResult();
    const NodeRef node = NodeOf(root, "result_view");
    Game::UIStageResultView* view = StageViewOf(root);
    ASSERT_NE(view, nullptr);
    const Game::UIRect rect = node->GetScreenRect(nullptr, true);
    struct Case {
        const char* label;
        // Together with the button this encodes the kind of event: began 1 is a press, began 0
        // with button 0 a release, and began 0 with button 255 a move.
        uint8_t began;
        int button;
        float x;
        float y;
        bool passThrough;
        bool claimed;
    };
    const float left = rect.x;
    const float right = rect.x + rect.width;
    const float top = rect.y;
    // Screen y grows upwards and the rectangle's y is its top edge, so the bottom is found by
    // subtracting the height and "below" means a smaller y.
    const float bottom = rect.y - rect.height;
    const float midX = left + rect.width / 2;
    const float midY = top - rect.height / 2;
    const Case cases[] = {
        {"press inside", 1, 0, midX, midY, false, true},
        {"press on the top-left corner", 1, 0, left, top, false, true},
        {"press on the bottom-right corner", 1, 0, right, bottom, false, true},
        {"press with pass-through", 1, 0, midX, midY, true, false},
        {"release inside", 0, 0, midX, midY, false, false},
        {"move inside", 0, 255, midX, midY, false, false},
        {"press of another pointer", 1, 255, midX, midY, false, false},
        {"press right of it", 1, 0, right + 1, midY, false, false},
        {"press below it", 1, 0, midX, bottom - 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Written for each case, not just the pass-through one. The cases after it expect no
        // claim, and with the flag left on they would pass without testing their own condition.
        node->SetFlag(Game::UINode::kFlagInputDisabled, c.passThrough);
        Game::GameMouseInput input;
        input.began = c.began;
        // The condition groups as (began or button 255) ? 0 : 1, so only the release row, with
        // began 0 and button 0, gives ended 1. The press of another pointer has began 1 and button
        // 255, which gives ended 0 and moved 1.
        input.ended = c.began != 0 || c.button == 255 ? 0 : 1;
        input.moved = c.button == 255 ? 1 : 0;
        input.button = c.button;
        // Only presses are marked as carrying a position; the release and the move still get
        // coordinates, but with this flag at 0.
        input.hasPosition = c.began;
        input.screenX = c.x;
        input.screenY = c.y;
        EXPECT_EQ(view->OnMouseInput(input, false), c.claimed);
    }
}

// The summary and account panels go together: modes 3 and 7 hide both and keep the clear time.
// Mode 6 does the opposite and hides only the clear time.
TEST_F(StageResultViewTest, SummaryAndButtonsFollowThePlayMode) {
    StartResults();
    User().SetVipGrade(0);
    SetStageResult(0, 0, 0, 0, 0, 0);
    struct Case {
        uint32_t mode;
        bool result;
        bool account;
        bool time;
        std::vector<std::string> buttons;
    };
    const std::vector<std::string> onward = {"btn_world_map", "btn_try_again", "btn_next_stage"};
    // Every panel starts shown; the clear time comes from the user's record in mode 2 and from the battle,
    // tower or week-dungeon play otherwise.
    const Case cases[] = {
        {2, true, true, true, onward}, {3, false, false, true, {"btn_limitless_tower"}},
        {6, true, true, false, {}},    {7, false, false, true, {"btn_world_map"}},
        {4, true, true, true, {}},     {9, true, true, true, onward},
    };
    // 125 seconds make 2 whole minutes, the "2min" expected in mode 2. The other modes don't read
    // this record, so their text is not compared here.
    User().SetClearTime(125);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        User().SetPlayMode(c.mode);
        const NodeRef root = OpenStageResult();
        EXPECT_EQ(Open(root, "clear_result"), c.result);
        EXPECT_EQ(Open(root, "clear_result_account"), c.account);
        EXPECT_EQ(Open(root, "clear_result_time"), c.time);
        if (c.mode == 2) {
            EXPECT_EQ(Text(root, "txt_min_playtime_1"), "2min");
        }
        EXPECT_EQ(ShownButtons(root), c.buttons);
        Game::Action::CloseTopUIFile();
    }
}

// A running tutorial step hides the time panel in modes 2 and 3 but not in mode 7. The split is
// whole minutes and the remainder: 125 s gives 2 and 5, 59 s gives 0 and 59.
TEST_F(StageResultViewTest, ClearTimeInMinutesAndSecondsUnlessATutorialStepRuns) {
    StartResults();
    SetStageResult(0, 0, 0, 0, 0, 0);
    struct Case {
        const char* label;
        uint32_t mode;
        uint32_t clearTime;
        bool tutorial;
        bool shown;
        const char* minutes;
        const char* seconds;
    };
    // The week dungeon's play has run no time here.
    const Case cases[] = {
        {"stage, 125 s", 2, 125, false, true, "2min", "5sec"},
        {"stage, 59 s", 2, 59, false, true, "0min", "59sec"},
        {"stage during a tutorial step", 2, 125, true, false, "", ""},
        {"tower during a tutorial step", 3, 125, true, false, "", ""},
        {"week dungeon during a tutorial step", 7, 125, true, true, "0min", "0sec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        User().SetPlayMode(c.mode);
        User().SetClearTime(c.clearTime);
        // Nothing in the loop ends the step again, so the rows without a tutorial have to stay
        // ahead of those with one.
        if (c.tutorial) {
            M().GetTutorial().SetStep(3, 0);
        }
        const NodeRef root = OpenStageResult();
        EXPECT_EQ(Open(root, "clear_result_time"), c.shown);
        // A hidden panel is also left unfilled: its texts stay empty instead of holding a time
        // nobody sees. The minutes and the seconds each go to two nodes with the same text.
        EXPECT_EQ(Text(root, "txt_min_playtime_1"), c.minutes);
        EXPECT_EQ(Text(root, "txt_min_playtime_2"), c.minutes);
        EXPECT_EQ(Text(root, "txt_sec_playtime_1"), c.seconds);
        EXPECT_EQ(Text(root, "txt_sec_playtime_2"), c.seconds);
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(StageResultViewTest, GainsCountFromZeroInAboutASecondOfFrames) {
    StartResults();
    // Experience comes first and gold second: 480 ends up in txt_gain_exp and 1200 in
    // txt_gain_gold.
    SetStageResult(480, 1200, 0, 0, 0, 0);
    const NodeRef root = OpenStageResult();
    EXPECT_EQ(Text(root, "txt_gain_gold"), "0");
    EXPECT_EQ(Text(root, "txt_gain_exp"), "0");
    RunFrames(5);
    // Text that is not a number would give 0 here and fail the next check. Only a value strictly
    // between start and end is asked for, so the exact counting curve may change without breaking
    // the test.
    const int halfway = std::atoi(Text(root, "txt_gain_gold").c_str());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1200);
    // Twelve frames have run in all by now. Both counters must be done, so the time taken doesn't
    // depend on the amount: 480 and 1200 finish within the same span.
    RunFrames(7);
    EXPECT_EQ(Text(root, "txt_gain_gold"), "1200");
    EXPECT_EQ(Text(root, "txt_gain_exp"), "480");
}

// The messenger-A line has two variants: the plain label beside a VIP line, and the "_only" label
// when the VIP grade is 0. Platform 2 and the alternate server each suppress both variants, even
// with a kind and a rate set.
TEST_F(StageResultViewTest, BonusLinesByGradeKindRateAndLogin) {
    StartResults();
    struct Case {
        const char* label;
        uint8_t grade;
        uint8_t kind;
        // The text is the rate times 100, cut to a whole number. 0.15f gives 15, but 0.53f is
        // stored slightly below 0.53, so the product stays just under 53 and shows as 52.
        float rate;
        int platform;
        bool alternate;
        bool vipShown;
        const char* peltaShown;
        const char* peltaText;
    };
    const Case cases[] = {
        {"VIP and messenger-A VIP", 2, 1, 0.15f, 0, false, true, "txt_pelta_vip_gold", "15"},
        {"messenger-A VIP only", 0, 1, 0.15f, 0, false, false, "txt_pelta_vip_gold_only", "15"},
        {"super VIP", 2, 16, 0.53f, 0, false, true, "txt_pelta_svip_gold", "52"},
        {"guest", 2, 1, 0.15f, 2, false, true, nullptr, ""},
        {"alternate server", 0, 1, 0.15f, 0, true, false, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        User().SetVipGrade(c.grade);
        User().SetPeltaVipType(c.kind);
        M().SetMessengerPlatform(c.platform);
        ServerSettings::GetInstance().SetAlternateServerMode(c.alternate);
        SetStageResult(0, 0, 0, 0, 0, c.rate);
        const NodeRef root = OpenStageResult();
        const NodeRef panel = NodeOf(root, "clear_result");
        EXPECT_EQ(Open(panel, "txt_vip_exp"), c.vipShown);
        EXPECT_EQ(Open(panel, "txt_vip_gold_count"), c.vipShown);
        if (c.vipShown) {
            EXPECT_EQ(TextIn(panel, "txt_vip_exp", "txt_vip_exp_count"), "12");
            EXPECT_EQ(TextIn(panel, "txt_vip_gold", "txt_vip_gold_count"), "12");
        }
        const std::string prefix = c.kind == 16 ? "txt_pelta_svip_gold" : "txt_pelta_vip_gold";
        // Both variants are checked for each case, so a row that expects one label also proves
        // that its counterpart is hidden.
        for (const std::string& name : {prefix, prefix + "_only"}) {
            const bool shown = c.peltaShown != nullptr && name == c.peltaShown;
            EXPECT_EQ(Open(panel, name), shown) << name;
            if (shown) {
                EXPECT_EQ(TextIn(panel, name, "txt_pelta_gold_count"), c.peltaText);
            }
        }
        Game::Action::CloseTopUIFile();
    }
    // The server mode sits in a singleton that outlives this test, so both settings are put back.
    // The loop uses only non-fatal checks, which means a failed case still reaches these lines.
    M().SetMessengerPlatform(0);
    ServerSettings::GetInstance().SetAlternateServerMode(false);
}

// With more experience than before the battle, the gauge starts at before / need and the level at
// 10. Otherwise, as after a level-up from 900 to 40, it starts at 0 and the level at 9, one below
// the new one.
TEST_F(StageResultViewTest, AccountGaugeRunsFromTheStoredExperience) {
    StartResults();
    SetStageResult(0, 0, 0, 0, 0, 0);
    struct Case {
        const char* label;
        uint32_t before;
        uint32_t exp;
        int need;
        int shownLevel;
        float from;
        float to;
        // The percentage is not capped as the gauge is: 1500 of 1000 fills the gauge to 1.0 but
        // reads "150 %". From 21474837 on, experience times 100 no longer fits a signed 32-bit
        // integer; 30000001 of 40000000 must still read "75 %". A need of 0 gives 0 instead of a
        // division.
        const char* percent;
    };
    const Case cases[] = {
        {"experience gained", 100, 150, 1000, 10, 0.10f, 0.15f, "15 %"},
        {"no experience gained", 150, 150, 1000, 9, 0.0f, 0.15f, "15 %"},
        {"a level-up", 900, 40, 1000, 9, 0.0f, 0.04f, "4 %"},
        {"above the level's need", 100, 1500, 1000, 10, 0.10f, 1.0f, "150 %"},
        {"above 21474836", 30000000, 30000001, 40000000, 10, 0.75f, 0.75f, "75 %"},
        {"need 0", 100, 150, 0, 10, 0.0f, 0.0f, "0 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Level 10 is the level each case ends on, so its need is the divisor for both ends of the
        // gauge.
        GPGameRule::GetInstance().SetAccountExp(10, c.need);
        M().SetBattleExpSnapshot(c.before);
        User().SetExp(c.exp);
        const NodeRef root = OpenStageResult();
        Game::UIStageResultView* view = StageViewOf(root);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(Text(root, "text_result_name"), "Rowan");
        EXPECT_EQ(Text(root, "text_result_name_shadow"), "Rowan");
        EXPECT_EQ(Text(root, "text_result_level"), std::to_string(c.shownLevel));
        EXPECT_EQ(Text(root, "text_result_level_shadow"), std::to_string(c.shownLevel));
        auto* gauge = ViewAt<Game::UIBarGauge>(root, "result_account_gauge");
        auto* atOnce = ViewAt<Game::UIBarGauge>(root, "result_account_gauge0");
        ASSERT_NE(gauge, nullptr);
        ASSERT_NE(atOnce, nullptr);
        // Read before any frame runs, while the first gauge still stands at its start value. The
        // second gauge, atOnce, takes the target immediately, so the gain shows as the gap between
        // the two.
        EXPECT_FLOAT_EQ(gauge->GetValue(), c.from);
        EXPECT_FLOAT_EQ(gauge->GetTargetValue(), c.to);
        EXPECT_FLOAT_EQ(gauge->GetDelay(), 0.1f);
        EXPECT_FLOAT_EQ(gauge->GetSpeed(), 0.2f);
        EXPECT_FLOAT_EQ(atOnce->GetValue(), c.to);
        EXPECT_EQ(Text(root, "text_result_exp"), c.percent);
        // The level counts up to the new one within about a second.
        RunFrames(12);
        EXPECT_EQ(Text(root, "text_result_level"), "10");
        Game::Action::CloseTopUIFile();
    }
}

TEST_F(StageResultViewTest, NavigationFollowsTutorialProgressStageDeckAndEntry) {
    StartResults();
    GCHero* hero = MakeHero(77, 501, 30);
    GCDeck* deck = User().GetCurrentDeck();
    ASSERT_NE(deck, nullptr);
    // SetHero counts deck places from 1 and GetHero from 0, so place 1 is read back as 0. The deck
    // holds this same hero object, which is why changing its level in the loop changes the deck.
    deck->SetHero(1, hero);
    ASSERT_EQ(deck->GetHero(0), hero);
    const std::vector<std::string> onward = {"btn_world_map", "btn_try_again", "btn_next_stage"};
    const std::vector<std::string> village = {"btn_next_tutorial_eff", "btn_next_village"};
    struct Case {
        const char* label;
        uint32_t mode;
        // Indexes of the tutorial flags that are cleared for the case; the others count as done.
        // The same stage can then lead on or to the village: 1105 with flag 6 cleared shows the
        // village buttons, with it set the usual three.
        std::vector<int> notDone;
        uint32_t stage;
        // The limit lies between 30 and 31: with flag 14 cleared, a deck hero at 30 switches to
        // the village layout and one at 31 does not.
        int16_t deckLevel;
        // Separates two visits in mode 3 with flag 31 cleared: entry 3 gives the village layout
        // and the return popup, entry 8 keeps the tower button and adds btn_try_goldroom.
        int entry;
        uint32_t item;
        std::vector<std::string> shown;
        bool returnPopup;
    };
    const Case cases[] = {
        {"all done", 2, {}, 1101, 31, 0, 0, onward, false},
        {"stage 1105 before its item step", 2, {6}, 1105, 31, 0, 0, village, false},
        {"stage 1105 with its own step done", 2, {}, 1105, 31, 0, 0, onward, false},
        {"a reward item before the item step", 2, {6}, 1101, 31, 0, 7001, village, false},
        {"deck hero at 30", 2, {14}, 1101, 30, 0, 0, village, false},
        {"deck hero at 31", 2, {14}, 1101, 31, 0, 0, onward, false},
        {"reward guide",
         2,
         {5},
         1101,
         31,
         0,
         0,
         {"btn_world_map", "btn_try_again", "btn_next_stage", "tuto_guide_w_reward"},
         false},
        {"stage 1210 effect",
         2,
         {22},
         1210,
         31,
         0,
         0,
         {"btn_world_map", "btn_try_again", "btn_next_stage", "btn_next_tutorial_eff"},
         false},
        {"tower", 3, {}, 1, 31, 3, 0, {"btn_limitless_tower"}, false},
        {"tower before its return step", 3, {31}, 1, 31, 3, 0, village, true},
        {"secret dungeon", 3, {31}, 1, 31, 8, 0, {"btn_limitless_tower", "btn_try_goldroom"}, false},
        {"week dungeon", 7, {}, 1, 31, 0, 0, {"btn_world_map"}, false},
        {"arena", 6, {}, 1, 31, 0, 0, {}, false},
        {"siege", 4, {}, 1, 31, 0, 0, {}, false},
        {"raid", 9, {}, 1, 31, 0, 0, onward, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from "everything done", so flags cleared by an earlier row don't carry
        // over.
        std::memset(User().GetTutorialFlags(), 1, GPUserInfo::kTutorialFlagCount);
        for (int byte : c.notDone) {
            User().GetTutorialFlags()[byte] = 0;
        }
        User().SetPlayMode(c.mode);
        GCClientManager::GetInstance().SetStageId(c.stage);
        hero->SetLevel(c.deckLevel);
        M().SetBattleMode(c.entry);
        SetStageResult(0, 0, 0, c.item, 0, 0);
        auto* villagePlay =
            dynamic_cast<Game::VillagePlay*>(Game::PlayModuleManager::GetInstance().GetVillagePlay().Get());
        ASSERT_NE(villagePlay, nullptr);
        // Cleared before opening, so a 1 read afterwards was set by this opening and not by an
        // earlier case.
        villagePlay->SetReturnPopup(0);
        const NodeRef root = OpenStageResult();
        EXPECT_EQ(ShownButtons(root), c.shown);
        // The village layout replaces the usual buttons and hides btn_try_hero and
        // btn_next_tutorial too. The reward guide and the stage 1210 effect only add to the usual
        // buttons and leave these two shown.
        const bool tutorialLayout = c.shown == village;
        EXPECT_EQ(Open(root, "btn_try_hero"), !tutorialLayout);
        EXPECT_EQ(Open(root, "btn_next_tutorial"), !tutorialLayout);
        EXPECT_EQ(villagePlay->GetReturnPopup() == 1, c.returnPopup);
        Game::Action::CloseTopUIFile();
    }
    // Without its main buttons the step touches none of the others.
    std::memset(User().GetTutorialFlags(), 0, GPUserInfo::kTutorialFlagCount);
    User().SetPlayMode(2);
    const NodeRef root = OpenStageResult({.mainButtons = false});
    EXPECT_TRUE(Open(root, "btn_next_tutorial"));
    EXPECT_TRUE(Open(root, "btn_try_hero"));
}

// The type is checked view by view: a gold text of another class leaves that member empty while
// the experience text beside it is still bound.
TEST_F(StageResultViewTest, ViewsOfAnotherClassCountAsMissing) {
    StartResults();
    // A grade above 0 is needed for the VIP lines to be filled, which is how the test sees that
    // the rest of the screen still works.
    User().SetVipGrade(2);
    SetStageResult(10, 20, 0, 0, 0, 0);
    const NodeRef root = OpenStageResult({.foreignViews = true});
    Game::UIStageResultView* view = StageViewOf(root);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->goldGainText);
    EXPECT_TRUE(view->expGainText);
    // The account panel needs its gauge: nothing of it is filled; the other parts are.
    EXPECT_EQ(Text(root, "text_result_name"), "");
    EXPECT_EQ(Text(root, "text_result_exp"), "");
    EXPECT_EQ(Text(root, "txt_gain_exp"), "0");
    EXPECT_EQ(TextIn(root, "txt_vip_exp", "txt_vip_exp_count"), "12");
    EXPECT_EQ(ShownButtons(root),
              std::vector<std::string>({"btn_world_map", "btn_try_again", "btn_next_stage"}));
}

} // namespace
