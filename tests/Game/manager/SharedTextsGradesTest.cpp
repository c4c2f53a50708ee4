// Item and hero texts, arena and siege grades, topaz counts and the screen state operations of the game
// manager, over master data, layouts and text tables written for the test.
#include "Game/screens/TowerBoast.h"
#include "Game/screens/UIViewGacha.h"
#include "Game/ui/triggers/ActionSound.h"
#include "engine/ui/UITooltip.h"
#include "tests/Game/manager/SharedScreensGame.h"

#include <cstring>

namespace {

using SharedScreensTests::SharedScreensGame;
using ViewPopupsTests::HeroFields;
using ViewPopupsTests::ItemFields;
using ViewPopupsTests::TypedNode;

// Checks the texts, grades, counts and screen states that the game manager derives from hero and
// item records, settings and text tables. A test adds its records first, then calls
// StartWithSettings, and only then writes and opens the layouts it needs. The manager's calls fill
// or hide nodes of those layouts, return values or change the user, and the test reads these back.
// The boast text is checked in another way, from the bytes of a request sent to a local server.
class SharedTextsGradesTest : public SharedScreensGame {
protected:
    // The settings differ per test while the UI texts stay the same. Both files are written before
    // StartWithData. The texts for !nick and accessory_pvp_up_state_next are the "<" and "%"
    // around the accessory bonus line.
    void StartWithSettings(std::vector<std::pair<std::string, std::string>> settings) {
        WriteTexts("ux/setting.txt", settings);
        WriteTexts("ux/ui_text.txt", {{"!nick", "<"},
                                      {"accessory_pvp_up_state", "PvP +"},
                                      {"accessory_pvp_up_state_next", "%"},
                                      {"attack_point", "Atk"},
                                      {"magic_point", "Mag"},
                                      {"max_hp", "HP"},
                                      {"[@arena_lv_3]", "Silver"},
                                      {"[@siege_lv_2]", "Keep"}});
        StartWithData();
    }
};

TEST_F(SharedTextsGradesTest, AbilityValuesAndNamesFollowJobGradeAndLevel) {
    AddHero({.id = 101, .job = 4, .grade = 6});
    AddHero({.id = 102, .job = 5, .grade = 5});
    AddHero({.id = 103, .job = 7, .grade = 5});
    StartWithSettings({});
    struct Case {
        uint32_t hero;
        int level;
        int value;
    };
    // Hero 101 has 240 up to level 30 and gains 24 for each level above it in these rows: level 35
    // gives 240 + 5 * 24 = 360, level 40 gives 480. A job without an ability and an unknown hero
    // both give 0.
    const std::vector<Case> cases = {{101, 30, 240}, {101, 35, 360}, {101, 40, 480}, {101, 1, 240},
                                     {102, 31, 44},  {103, 40, 0},   {999, 40, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(M().CalcHeroAbilityValue(c.hero, c.level), c.value) << c.hero << " at " << c.level;
    }
    EXPECT_EQ(Utf8(M().GetHeroAbilityStatName(101)), "HP");
    // Job 5 raises two stats, so both names are joined with a comma; job 7 has none and gives an
    // empty text.
    EXPECT_EQ(Utf8(M().GetHeroAbilityStatName(102)), "Atk, Mag");
    EXPECT_EQ(Utf8(M().GetHeroAbilityStatName(103)), "");
}

TEST_F(SharedTextsGradesTest, JobIconsShowTheElementVariantOnlyWhereItExists) {
    AddHero({.id = 500, .job = 2, .grade = 3});
    AddHero({.id = 610, .job = 2, .grade = 3});
    AddHero({.id = 611, .job = 9, .grade = 3});
    // The id range decides who is an element hero: 610 and 611 lie inside it, 500 outside. Heroes
    // 500 and 610 share job 2, so only the id can make their icons differ.
    StartWithSettings({{"heroelement_id_min", "600"}, {"heroelement_id_max", "650"}});
    WriteTyped(
        "ui/icons.vyu",
        {"icons", "", {{"icon_job_melee", ""}, {"icon_job_magic", ""}, {"icon_job_magic_element", ""}}});
    WriteTyped("ui/icons_plain.vyu", {"icons_plain", "", {{"icon_job_magic", ""}, {"icon_job_tanker", ""}}});
    Engine::PointerTo<Game::UINode> icons = Game::Action::OpenUIFile("ui/icons.vyu", false);
    Engine::PointerTo<Game::UINode> plain = Game::Action::OpenUIFile("ui/icons_plain.vyu", false);
    ASSERT_TRUE(icons && plain);
    const GPMDBManager& mdb = GPMDBManager::GetInstance();

    M().SetJobIcon(icons, mdb.FindHeroTemplate(610));
    EXPECT_FALSE(Hidden(icons, "icon_job_magic_element"));
    EXPECT_TRUE(Hidden(icons, "icon_job_magic"));
    // The same root is filled again, so the call must also hide the element icon that the previous
    // hero left visible.
    M().SetJobIcon(icons, mdb.FindHeroTemplate(500));
    EXPECT_TRUE(Hidden(icons, "icon_job_magic_element"));
    EXPECT_FALSE(Hidden(icons, "icon_job_magic"));
    M().SetJobIcon(plain, mdb.FindHeroTemplate(610));
    EXPECT_FALSE(Hidden(plain, "icon_job_magic"))
        << "an element hero without element icons gets the plain one";
    // The magic icon is still showing from hero 500, so this call has to hide it and not merely
    // show nothing new.
    M().SetJobIcon(icons, mdb.FindHeroTemplate(611));
    for (const char* name : {"icon_job_melee", "icon_job_magic", "icon_job_magic_element"}) {
        EXPECT_TRUE(Hidden(icons, name)) << "job outside 1..5: " << name;
    }
    EXPECT_FALSE(M().IsElementHero(0));
}

TEST_F(SharedTextsGradesTest, AccessoryBonusLineByGradeAndLevel) {
    AddItem({.id = 40, .grade = 4, .type = 4});
    AddItem({.id = 50, .grade = 5, .type = 8});
    AddItem({.id = 60, .grade = 6, .type = 9});
    AddItem({.id = 70, .grade = 5, .type = 1});
    StartWithSettings({});
    const TypedNode panel{"panel",
                          "",
                          {{"txt_item_desc_accessory", "Textbox"},
                           {"txt_item_desc_accessory_2", ""},
                           {"txt_item_desc_type1", ""},
                           {"txt_item_desc_type2_num", ""}}};
    WriteTyped("ui/panel.vyu", panel);
    Engine::PointerTo<Game::UINode> root = Game::Action::OpenUIFile("ui/panel.vyu", false);
    ASSERT_TRUE(root);
    struct Case {
        uint32_t item;
        int level;
        const char* bonus;
        bool bonusShown;
        bool statsHidden;
    };
    // The bonus per level is 0.6 for item 40, 1 for item 50 and 2 for item 60, so item 40 at level
    // 3 gives 1.8 and at level 5 a plain 3 without decimals. At level 0 the line is written but
    // stays hidden. Item 70, of type 1, is no accessory: it gets no line and keeps its stats
    // visible.
    const std::vector<Case> cases = {
        {40, 3, "<PvP +1.8%", true, true}, {40, 5, "<PvP +3%", true, true}, {50, 0, "<PvP +0%", false, true},
        {50, 3, "<PvP +3%", true, true},   {60, 2, "<PvP +4%", true, true}, {70, 3, "", false, false},
    };
    const GPMDBManager& mdb = GPMDBManager::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item * 100 + c.level);
        Engine::PointerTo<Game::UINode> bonus = root->FindNode("txt_item_desc_accessory_2", false);
        // All rows share one root. Clearing the text keeps the previous line from showing up in
        // the row for item 70, which writes none, and the stats node is made visible so that
        // hiding it is the call's own work.
        bonus->SetText(U32(""));
        root->FindNode("txt_item_desc_type1", false)->SetFlag(Game::UINode::kFlagHidden, false);
        M().FillAccessoryDescription(root, mdb.FindItemTemplate(c.item), c.level);
        EXPECT_EQ(NodeText(root, "txt_item_desc_accessory_2"), c.bonus);
        EXPECT_EQ(!Hidden(root, "txt_item_desc_accessory_2"), c.bonusShown);
        EXPECT_EQ(Hidden(root, "txt_item_desc_type1"), c.statsHidden);
    }
}

TEST_F(SharedTextsGradesTest, GradeStarsAndEnchantMarksShowExactlyOne) {
    StartWithSettings({});
    std::vector<TypedNode> stars;
    for (int i = 1; i <= 7; ++i) {
        stars.push_back({"img_grade_star_0" + std::to_string(i), ""});
    }
    WriteTyped("ui/stars.vyu", {"stars", "", stars});
    Engine::PointerTo<Game::UINode> root = Game::Action::OpenUIFile("ui/stars.vyu", false);
    ASSERT_TRUE(root);
    // Grades 1 to 7 have a star node; 0 and 8 lie just outside and must hide the whole root. Grade
    // 3 comes after 0, so the call must also make a hidden root visible again.
    for (int grade : {0, 3, 7, 8}) {
        M().ShowGradeStar(root, grade);
        int shown = 0;
        for (int i = 1; i <= 7; ++i) {
            shown += Hidden(root, "img_grade_star_0" + std::to_string(i)) ? 0 : 1;
        }
        const bool inRange = grade >= 1 && grade <= 7;
        EXPECT_EQ(shown, inRange ? 1 : 0) << grade;
        EXPECT_EQ(root->HasFlag(Game::UINode::kFlagHidden), !inRange) << grade;
    }
}

TEST_F(SharedTextsGradesTest, WearSoundsFallBackToTheShortSword) {
    StartWithSettings({});
    WriteSound("snd/item/wear_shortsword.wav");
    WriteSound("snd/item/wear_robe.wav");
    for (int number : {0, 18}) {
        // The sound state is reset in each round; otherwise the short sword loaded for 0 would
        // satisfy the check for 18.
        Game::Action::StopAllSounds();
        Game::Action::ResetSoundState();
        M().PlayItemWearSound(number);
        EXPECT_TRUE(Game::Action::IsSoundLoaded("/snd/item/wear_shortsword.wav")) << number;
    }
    M().PlayItemWearSound(13);
    EXPECT_TRUE(Game::Action::IsSoundLoaded("/snd/item/wear_robe.wav"));
}

TEST_F(SharedTextsGradesTest, ArenaGradesFromCachedCuts) {
    StartWithSettings({{"arena_point_cut_1", "100"},
                       {"arena_point_cut_2", "200"},
                       {"arena_point_cut_3", "300"},
                       {"arena_point_cut_4", "400"},
                       {"arena_point_cut_5", "500"},
                       {"arena_point_cut_6", "600"},
                       {"arena_point_cut_7", "700"}});
    struct Case {
        int points;
        bool top;
        int grade;
    };
    // A grade is one more than the number of cuts reached, and a cut counts when the points equal
    // it: 100 gives 2, 650 gives 7, 700 gives 8. Grade 9 comes from special values: 1000000 with
    // the flag false and 999999 with it true. With the flag true, 1000000 is only a value past the
    // last cut and gives 8.
    const std::vector<Case> cases = {{50, false, 1},     {100, false, 2},     {650, false, 7},
                                     {700, false, 8},    {1000000, false, 9}, {999998, false, 8},
                                     {1000000, true, 8}, {999999, true, 9}};
    for (const Case& c : cases) {
        EXPECT_EQ(M().GetArenaGrade(c.points, c.top), c.grade) << c.points << (c.top ? " top" : "");
    }
    EXPECT_EQ(M().GetArenaGradeOfPoints(50), 1);
    EXPECT_EQ(Utf8(M().GetArenaGradeText(3)), "Silver");
}

TEST_F(SharedTextsGradesTest, SiegeGradesPointsAndTexts) {
    StartWithSettings({{"siege_point_cut_1_21", "100"},
                       {"siege_point_cut_1_22", "200"},
                       {"siege_point_cut_1_23", "300"},
                       {"siege_point_cut_1_24", "400"},
                       {"siege_point_cut_1_25", "500"},
                       {"siege_point_cut_0_21", "siege_point_cut_0_21"}});
    struct GradeCase {
        int level;
        int points;
        int grade;
    };
    // Here 1 is the best grade and 6 the lowest. The key ends in the level and the cut number, so
    // level 2 reads 21 to 25: 500 reaches the fifth cut for grade 1, 499 the fourth for grade 2,
    // and 99 none. Levels 0 and 8 give 6 whatever the points; this is not a matter of absent cuts,
    // since those give grade 1 below.
    const std::vector<GradeCase> grades = {{2, 500, 1}, {2, 499, 2}, {2, 99, 6},
                                           {2, 300, 3}, {8, 500, 6}, {0, 500, 6}};
    for (const GradeCase& c : grades) {
        EXPECT_EQ(M().GetSiegeGrade(1, c.level, c.points), c.grade) << c.level << "/" << c.points;
    }
    // From grade 6 the next goal is the first cut, from grade 2 the fifth, and grade 1 has nothing
    // above it. GetSiegeGradePoints instead gives the points where the grade itself begins, with 1
    // for the lowest.
    EXPECT_EQ(M().GetSiegeNextGradePoints(1, 2, 6), 100);
    EXPECT_EQ(M().GetSiegeNextGradePoints(1, 2, 2), 500);
    EXPECT_EQ(M().GetSiegeNextGradePoints(1, 2, 1), 0);
    EXPECT_EQ(M().GetSiegeGradePoints(1, 2, 6), 1);
    EXPECT_EQ(M().GetSiegeGradePoints(1, 2, 1), 500);
    EXPECT_EQ(M().GetSiegeGradePoints(1, 0, 3), 0);
    EXPECT_EQ(M().GetSiegeGradePoints(0, 2, 5), 10000) << "a text that is its own key";
    // Absent cuts read 0 and count as unread: every points value makes grade 1.
    EXPECT_EQ(M().GetSiegeGrade(2, 3, 0), 1);
    EXPECT_EQ(Utf8(M().GetSiegeGradeText(2)), "Keep");
}

TEST_F(SharedTextsGradesTest, TopazCountsBySelectedStage) {
    StartWithSettings({{"topaz_count_battlefield_level_8", "8"},
                       {"topaz_count_battlefield_hard", "3"},
                       {"topaz_count_battlefield_normal", "2"},
                       {"topaz_count_battlefield_easy", "1"},
                       {"topaz_count_tower_level_3", "33"},
                       {"topaz_count_tower_level_2", "22"},
                       {"topaz_count_tower_level_5", "55"}});
    struct Case {
        uint32_t stage;
        int battlefield;
        int tower;
    };
    // The configured counts are all different, so a result shows which key was read: 33 can come
    // only from tower level 3.
    const std::vector<Case> cases = {{3038, 8, 0},   {3040, 3, 0},   {2001, 2, 0},  {5001, 0, 0},
                                     {20012, 0, 33}, {20010, 0, 22}, {19005, 0, 55}};
    for (const Case& c : cases) {
        M().SetSelectedStageId(c.stage);
        EXPECT_EQ(M().GetBattlefieldTopazCount(), c.battlefield) << c.stage;
        // A tower value of 0 means the tower count is not checked for that row. The battlefield
        // count is checked on each row and must be 0 for tower stages.
        if (c.tower != 0) {
            EXPECT_EQ(M().GetTowerTopazCount(), c.tower) << c.stage;
        }
    }
}

TEST_F(SharedTextsGradesTest, SpendingRewardFlagsHoldStepsZeroToSixOnly) {
    StartWithSettings({});
    for (int step = 0; step < Game::GameManager::kRubyConsumeRewardSteps; ++step) {
        M().SetRubyConsumeRewardFlag(static_cast<uint8_t>(step + 1), step);
    }
    // Writes just past either end must be dropped. Each slot holds its own value, step + 1, so the
    // loop below would notice a stray write into one of them.
    M().SetRubyConsumeRewardFlag(1, 7);
    M().SetRubyConsumeRewardFlag(1, -1);
    for (int step = 0; step < Game::GameManager::kRubyConsumeRewardSteps; ++step) {
        EXPECT_EQ(M().GetRubyConsumeRewardFlag(step), step + 1) << step;
    }
    EXPECT_EQ(M().GetRubyConsumeRewardFlag(7), 0);
    EXPECT_EQ(M().GetRubyConsumeRewardFlag(-1), 0);
}

TEST_F(SharedTextsGradesTest, BoastTextKeepsWholeCharactersWithinItsBuffer) {
    StartWithSettings({});
    ConnectToPeer();
    // The e-acute straddles the 63rd byte: it goes whole.
    const std::string straddling = std::string(62, 'b') + "\xC3\xA9" + "tail";
    struct Case {
        std::string given;
        std::string kept;
    };
    // The buffer holds 63 bytes of text and a final zero. 61 letters and the two-byte character
    // make exactly 63 and stay whole; with 62 letters the character would need byte 64, so it goes
    // together with everything after it. The empty row comes last and must replace the longer text
    // before it.
    const std::vector<Case> cases = {{"short", "short"},
                                     {std::string(64, 'a'), std::string(63, 'a')},
                                     {straddling, std::string(62, 'b')},
                                     {std::string(61, 'c') + "\xC3\xA9", std::string(61, 'c') + "\xC3\xA9"},
                                     {"", ""}};
    for (const Case& c : cases) {
        M().SetBoastKind(3);
        M().SetBoastSubKind(9);
        M().SetBoastText(c.given.c_str());
        // The share report carries the boast record.
        SendValues("SnsInfoForWyrd", {"1", "shared"});
        // TakeRequests returns the packets received before its own marker, so exactly one report
        // per row is expected.
        const std::vector<ShellTests::Bytes> sent = TakeRequests();
        ASSERT_EQ(sent.size(), 1u);
        // After the 6-byte packet header come the kind at 6, the sub kind at 10 and the 64-byte
        // text field at 14.
        EXPECT_EQ(U32At(sent[0], 6), 3u);
        EXPECT_EQ(U32At(sent[0], 10), 9u);
        EXPECT_EQ(TextAt(sent[0], 14, 64), c.kept) << c.given.size();
    }
}

TEST_F(SharedTextsGradesTest, VillageDeckChangeAndTowerBoast) {
    AddHero({.id = 300, .job = 1, .grade = 3});
    StartWithSettings({});
    User().SetCurrentDeckIndex(0);
    Game::TowerBoast& boast = M().GetTowerBoast();
    boast.SetPending(true);
    boast.SetSkipNextCheck(true);
    // The skip flag holds the boast back for one deck change. Deck 0 is already current, so this
    // call must not use the flag up; the call with -1 does, and the next change, to deck 2, shows
    // the boast.
    M().ApplyVillageDeck(0);
    EXPECT_TRUE(boast.IsSkipNextCheck()) << "the current deck changes nothing";

    M().ApplyVillageDeck(-1);
    EXPECT_FALSE(boast.IsSkipNextCheck()) << "the skip flag is used up";
    EXPECT_TRUE(boast.IsPending()) << "and no popup came";
    M().ApplyVillageDeck(2);
    EXPECT_EQ(User().GetCurrentDeckIndex(), 2);
    EXPECT_FALSE(boast.IsPending()) << "the pending boast showed";
}

TEST_F(SharedTextsGradesTest, GachaResultCountsHighGradesOfTheRecordsGiven) {
    // Grades of 4 and above count as high. The first 11 records hold seven of them and the first 3
    // hold two. The twelfth has grade 6, so a count that ran past the 11 slots would give 8.
    const int grades[] = {3, 4, 5, 3, 4, 5, 3, 4, 5, 3, 4, 6};
    for (int i = 0; i < 12; ++i) {
        AddHero({.id = static_cast<uint32_t>(700 + i), .job = 1, .grade = static_cast<uint8_t>(grades[i])});
    }
    StartWithSettings({});
    WriteTyped("ui/gacha.vyu", {"gacha", "", {{"gacha_main_ui", "Gacha View"}}});
    Engine::PointerTo<Game::UINode> root = Game::Action::OpenUIFile("ui/gacha.vyu", false);
    ASSERT_TRUE(root);
    std::vector<uint8_t> records(12 * Game::GameManager::kGachaRecordSize, 0);
    for (int i = 0; i < 12; ++i) {
        const uint32_t id = static_cast<uint32_t>(700 + i);
        // A record starts with the hero id; its other bytes stay zero.
        std::memcpy(records.data() + i * Game::GameManager::kGachaRecordSize, &id, sizeof id);
    }
    struct Case {
        int count;
        uint16_t kind;
        uint32_t highGrades;
        int drawMode;
    };
    // Too large a count stops at the user's 11 result slots.
    const std::vector<Case> cases = {{11, 4, 7, 1}, {3, 3, 2, 2}, {-2, 5, 0, 2}, {40, 4, 7, 1}};
    for (const Case& c : cases) {
        // The count of 40 is larger than the 12 records in the buffer, so the limit of 11 also
        // keeps the read inside it. A negative count gives no results.
        M().ShowGachaResult(root, c.kind, c.count, records.data());
        EXPECT_EQ(M().GetGachaHighGradeCount(), c.highGrades) << c.count;
        auto* gacha =
            dynamic_cast<Game::UIViewGacha*>(root->FindNode("gacha_main_ui", false)->GetView().Get());
        ASSERT_NE(gacha, nullptr);
        EXPECT_EQ(gacha->kind, c.drawMode) << c.count;
    }
    // Slot 1 holds the id from the second record, 700 + 1.
    EXPECT_EQ(User().GetGachaCounter(1), 701u);
    M().ShowGachaResult(Engine::PointerTo<Game::UINode>(), 4, 11, records.data());
    EXPECT_EQ(M().GetGachaHighGradeCount(), 7u) << "a null root does nothing";
}

TEST_F(SharedTextsGradesTest, TooltipBackUpMessageComparesTheNodesText) {
    StartWithSettings({});
    WriteTyped("ui/tip.vyu", {"tips", "", {{"tip", "Tooltip"}}});
    Engine::PointerTo<Game::UINode> layout = Game::Action::OpenUIFile("ui/tip.vyu", false);
    ASSERT_TRUE(layout);
    Engine::PointerTo<Game::UINode> root = layout->FindNode("tip", false);
    ASSERT_TRUE(root);
    auto* tip = dynamic_cast<Game::UITooltip*>(root->GetView().Get());
    ASSERT_NE(tip, nullptr);
    root->SetText(U32(""));
    tip->SetStickyText(U32(""));
    // The answer is true whenever the node's text equals the sticky text, and two empty texts are
    // equal as well. It follows a change on either side, without a separate flag to set.
    EXPECT_TRUE(tip->IsUseBackUpMessage()) << "two empty texts";
    tip->SetStickyText(U32("back"));
    EXPECT_FALSE(tip->IsUseBackUpMessage());
    root->SetText(U32("back"));
    EXPECT_TRUE(tip->IsUseBackUpMessage());
}

} // namespace
