// "Limitless tower Check." and "Limitless tower info." in a started game: the tower top a setting text,
// floors, stages, boxes and monsters written with the master-data writer, the tower screen a typed layout
// with a real tower list and real hero icons.
#include "Game/protocol/core/GPDateTime.h"
#include "Game/screens/UIHeroIcon.h"
#include "Game/screens/UILimitlessTowerScrollView.h"
#include "tests/Game/ui/triggers/DetailFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace TowerCommandTests {

// Stands the list on `count` bare entries with the entry of that slot selected (0: none), as a filled
// tower list would be.
inline void StandTowerListOn(Game::UILimitlessTowerScrollView* list, int slot) {
    // Rows left by an earlier call go first, because the new ones are appended and the selection
    // counts from the first row.
    list->RemoveRows();
    for (int i = 0; i < slot; ++i) {
        Engine::PointerTo<Game::UINode> entry;
        entry.Create();
        list->AppendRow(entry);
    }
    // Slots count from 1 and rows from 0: slot 60 adds 60 rows and selects index 59, while slot 0
    // leaves an empty list with index -1.
    list->selectedIndex = slot - 1;
}

using DetailTests::NodeRef;
using DetailTests::ViewNode;

// One reward row as AddFloor writes it. Every field defaults to 0, so a case names only the
// rewards it wants the command to find.
struct TowerFloorRow {
    uint32_t stage = 0;
    int16_t ruby = 0;
    uint32_t gold = 0;
    int16_t fame = 0;
    uint32_t randomBox = 0;
    uint32_t hero = 0;
    uint32_t item = 0;
    uint32_t selectBox = 0;
};

// An icon subtree for monster k, counted from 0. The boss mark starts hidden, so a visible one can
// only have been revealed by the command.
ViewNode TowerMonsterIcon(int k) {
    ViewNode icon{.name = "stage_monster" + std::to_string(k),
                  .type = "Hero Icon",
                  .children = {{.name = "icon", .type = "Icon"}, {.name = "img_boss", .hidden = true}}};
    for (int g = 1; g <= 6; ++g) {
        icon.children.push_back({.name = "img_grade_star_0" + std::to_string(g)});
    }
    return icon;
}

class TowerCommandsTest : public DetailTests::DetailGame {
protected:
    // Tests that need floors, stages, monsters or boxes add those rows before calling this, and
    // open the tower screen after it.
    void StartTower() {
        // Stage ids are 10000 plus the floor, so 10100 puts the top at floor 100. List places
        // count down from it.
        WriteTexts("ux/setting.txt", {{"limitless_tower_max_floor", "10100"}});
        WriteTexts("ux/ui_text.txt", {{"limitless_tower_stage_name", "Floor "},
                                      {"limitless_tower_stage_floor", "F"},
                                      {"select", "+"}});
        StartWithData();
        NameLayout(10009, "ux/setting.txt");
        // The check opens layout 238 for an unfinished tutorial and 239 when it lets the player
        // through. Bare roots are enough, as the tests only ask which one is open.
        for (const uint32_t id : {238u, 239u}) {
            const std::string file = "ui/p" + std::to_string(id) + ".vyu";
            NameLayout(id, file);
            WriteViewTree(file, {.name = "p" + std::to_string(id)});
        }
    }

    // The first argument of each writer is a byte offset. The fields are packed without padding
    // (the 4-byte gold sits at offset 10), so the struct cannot be copied over as a block.
    void AddFloor(const TowerFloorRow& f) {
        m_master.Add(2)
            .U32(4, f.stage)
            .I16(8, f.ruby)
            .U32(10, f.gold)
            .I16(14, f.fame)
            .U32(16, f.randomBox)
            .U32(20, f.hero)
            .U32(24, f.item)
            .U32(28, f.selectBox);
    }
    void AddStage(uint32_t id, const std::vector<uint32_t>& monsters) {
        // This has to stay a reference: the monster ids are added to the record after it is
        // created, and a copy would keep them out of m_master.
        TestSupport::MasterDataRecord& row = m_master.Add(14).U32(0, id);
        for (size_t k = 0; k < monsters.size(); ++k) {
            // Ids are 4 bytes apart, so five monsters take offsets 126, 130, 134, 138 and 142. An
            // empty list writes none.
            row.U32(126 + 4 * k, monsters[k]);
        }
    }
    void AddMonster(uint32_t id, uint8_t grade, uint8_t boss, int16_t icon) {
        m_master.Add(5).U32(0, id).U8(170, grade).U8(171, boss).I16(283, icon);
    }

    // The tower screen; `withList` false leaves out the tower list, `monsters` the icons it has.
    NodeRef OpenTowerScreen(bool withList = true, int monsters = 5) {
        ViewNode root{.name = "tower"};
        if (withList) {
            root.children.push_back({.name = "tower_list", .type = "Limitless ScrollView"});
        }
        root.children.push_back({.name = "limit_tower_reward", .type = "ImageView"});
        for (const char* name :
             {"limit_tower_level_info", "limit_tower_reward_count", "limit_tower_reward_count_random",
              "limit_tower_reward_count_random1", "limit_tower_impossible", "limit_tower_enter"}) {
            root.children.push_back({.name = name});
        }
        // With 3 monsters the screen has stage_monster0 to stage_monster2 and lacks the last two;
        // its file is then ui/tower13.vyu, against ui/tower15.vyu for the default shape.
        for (int k = 0; k < monsters; ++k) {
            root.children.push_back(TowerMonsterIcon(k));
        }
        // One file per shape: a layout file once read is kept by its name.
        return OpenTree("ui/tower" + std::to_string(withList) + std::to_string(monsters) + ".vyu", root);
    }

    void Run(const std::string& command, const std::string& text) {
        Handler().OnTriggerAction(Engine::WeakPointerTo<Game::UINode>(), command,
                                  Engine::StringToU32String(text));
    }

    static std::string Cut(const NodeRef& root) {
        Game::UIView* view = ViewAt<Game::UIView>(root, "limit_tower_reward");
        // The fallback text keeps a missing view from passing as a view with an empty cut name.
        return view != nullptr ? view->GetCutName() : "(no view)";
    }
    // The count texts shown, in the order count, random, random1.
    std::vector<std::string> ShownCounts(const NodeRef& root) {
        // Hidden texts are skipped, so the result tells how many counts are visible and what they
        // say, but not which node a single entry came from.
        std::vector<std::string> shown;
        for (const char* name : {"limit_tower_reward_count", "limit_tower_reward_count_random",
                                 "limit_tower_reward_count_random1"}) {
            if (!Hidden(root, name)) {
                shown.push_back(NodeText(root, name));
            }
        }
        return shown;
    }
};

TEST_F(TowerCommandsTest, CheckSelectsTheNextFloorAndItsPlaceInTheList) {
    StartTower();
    struct Case {
        uint32_t record;
        uint32_t stage;
        int index;
    };
    // The stage is the record plus one, but not past the top; a record already above the top keeps
    // its own stage. The index is the top minus the stage, at least 0: 10100 - 10043 = 57, and
    // 10105 gives 0.
    const Case cases[] = {
        {10000, 10001, 99}, {10042, 10043, 57}, {10099, 10100, 0}, {10100, 10100, 0}, {10105, 10105, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        User().SetTowerRecordStage(c.record);
        // The entry starts at -1 because 0 is a valid result, so a request left from the previous
        // case cannot satisfy the checks.
        M().SetTowerListScrollRequest(0, -1);
        Run("Limitless tower Check.", "");
        EXPECT_EQ(M().GetSelectedStageId(), c.stage);
        EXPECT_EQ(M().GetTowerListScrollFlag(), 1);
        EXPECT_EQ(M().GetTowerListScrollEntry(), c.index);
        EXPECT_TRUE(OpenRoot("ui/p239.vyu"));
    }
}

TEST_F(TowerCommandsTest, CheckRefusesARestrictionInForceThenAnUnfinishedTutorial) {
    StartTower();
    NameRestrictionBox();
    User().SetTowerRecordStage(10000);
    GPDateTime end;
    // The two end dates lie centuries ahead and well in the past, so the outcome does not hang on
    // the day the test runs.
    end.Set(2999, 1, 1, 0, 0, 0);
    M().SetRestriction(5, end);
    Run("Limitless tower Check.", "");
    EXPECT_EQ(RestrictionMessages(), std::vector<std::string>{"msgbox_restriction_limitless_msg"});
    EXPECT_FALSE(OpenRoot("ui/p238.vyu"));
    EXPECT_FALSE(OpenRoot("ui/p239.vyu"));
    // A restriction that has passed: the tutorial is asked for next.
    end.Set(2001, 1, 1, 0, 0, 0);
    M().SetRestriction(5, end);
    // A started game passes the tutorial check as it is, so the flag has to be cleared to reach
    // the refusal.
    User().GetTutorialFlags()[5] = 0;
    Run("Limitless tower Check.", "");
    EXPECT_TRUE(OpenRoot("ui/p238.vyu"));
    EXPECT_FALSE(OpenRoot("ui/p239.vyu"));
}

TEST_F(TowerCommandsTest, InfoFillsTheFloorAfterTheRecordOrTheSelectedOne) {
    // This floor has both a ruby reward and a box with a valid row, so the result shows which of
    // them wins.
    AddFloor({.stage = 10043, .ruby = 5, .randomBox = 70});
    AddFloor({.stage = 10041, .gold = 300});
    // Monster 509 is deliberately given no AddMonster row; it stands third, which is
    // stage_monster2 on the screen.
    AddStage(10043, {501, 502, 509, 501, 502});
    AddStage(10041, {501, 501, 501, 501, 501});
    AddMonster(501, 3, 0, 11);
    AddMonster(502, 5, 1, 12);
    m_master.Add(17).U32(4, 70).I16(8, 1).I16(10, 4).Text(12, "Box");
    StartTower();
    User().SetTowerRecordStage(10042);
    const NodeRef root = OpenTowerScreen();
    ASSERT_TRUE(root);
    // Cleared so that the 3 expected below must come from the command.
    M().SetBattleMode(0);
    // Any line at all: the floor after the record, 43.
    Run("Limitless tower info.", "1");
    EXPECT_EQ(M().GetBattleMode(), 3);
    EXPECT_EQ(NodeText(root, "limit_tower_level_info"), "Floor 43F");
    // The ruby reward comes before the box.
    EXPECT_EQ(Cut(root), "icon_ruby");
    EXPECT_EQ(ShownCounts(root), (std::vector<std::string>{"x5"}));
    EXPECT_FALSE(Hidden(root, "limit_tower_enter"));
    EXPECT_TRUE(Hidden(root, "limit_tower_impossible"));
    // The third monster has no template: its icon hides; a boss shows its mark.
    EXPECT_TRUE(Hidden(root, "stage_monster2"));
    const Game::UIHeroIcon* boss = ViewAt<Game::UIHeroIcon>(root, "stage_monster1");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->heroTemplateId, 502u);
    EXPECT_EQ(boss->GetGrade(), 5);
    EXPECT_EQ(boss->GetIcon(), 12);
    // The search starts at the icon's own node, because every monster icon has a child named
    // img_boss.
    EXPECT_FALSE(Hidden(NodeOf(root, "stage_monster1"), "img_boss"));
    EXPECT_TRUE(Hidden(NodeOf(root, "stage_monster0"), "img_boss"));

    // No line: the list's selection, entry 60 of a top of 10100 is floor 41, already cleared.
    StandTowerListOn(ViewAt<Game::UILimitlessTowerScrollView>(root, "tower_list"), 60);
    // Index 59 counted down from 10100 gives stage 10041. That is not above the record 10042, so
    // the enter button gives way to the impossible text.
    Run("Limitless tower info.", "");
    EXPECT_EQ(NodeText(root, "limit_tower_level_info"), "Floor 41F");
    EXPECT_EQ(Cut(root), "icon_gold");
    EXPECT_EQ(ShownCounts(root), (std::vector<std::string>{"x300"}));
    EXPECT_TRUE(Hidden(root, "limit_tower_enter"));
    EXPECT_FALSE(Hidden(root, "limit_tower_impossible"));
}

TEST_F(TowerCommandsTest, TheRewardShownFollowsItsOrder) {
    struct Case {
        TowerFloorRow floor;
        const char* cut;
        std::vector<std::string> counts;
    };
    // Floor 10004 shows that a hero reward ends the search before its select box, leaving the view
    // untouched. Box 99 has no row and also changes nothing. Select box names get the "select"
    // text appended, so "Pick" becomes "Pick+"; box 81 still shows its name although its kind 7
    // sets no picture.
    const std::vector<Case> cases = {
        {{.stage = 10001, .fame = 7}, "icon_fame", {"x7"}},
        {{.stage = 10002, .randomBox = 71}, "icon_hero_01", {"Hero box", "Hero box"}},
        {{.stage = 10003, .randomBox = 72}, "icon_chest_02", {"Chest", "Chest"}},
        {{.stage = 10004, .hero = 9, .selectBox = 80}, "start", {}},
        {{.stage = 10005, .item = 9}, "start", {}},
        {{.stage = 10006, .selectBox = 80}, "icon_chest_02", {"Pick+", "Pick+"}},
        {{.stage = 10007, .selectBox = 81}, "start", {"Odd+", "Odd+"}},
        {{.stage = 10008, .randomBox = 99}, "start", {}},
        {{.stage = 10009}, "start", {}},
    };
    for (const Case& c : cases) {
        AddFloor(c.floor);
        AddStage(c.floor.stage, {});
    }
    m_master.Add(17).U32(4, 71).I16(8, 1).I16(10, 4).Text(12, "Hero box");
    m_master.Add(17).U32(4, 72).I16(8, 3).I16(10, 2).Text(12, "Chest");
    m_master.Add(23).U32(0, 80).U8(4, 3).Text(5, "Pick");
    m_master.Add(23).U32(0, 81).U8(4, 7).Text(5, "Odd");
    StartTower();
    const NodeRef root = OpenTowerScreen();
    ASSERT_TRUE(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor.stage);
        // Several cases expect no picture change, so the cut is reset each time; otherwise floor
        // 10004 would still carry the chest from floor 10003.
        ViewAt<Game::UIView>(root, "limit_tower_reward")->SetCutName("start");
        // The command shows the floor after the record when given any text, so the record is set
        // one below the wanted stage.
        User().SetTowerRecordStage(c.floor.stage - 1);
        Run("Limitless tower info.", "next");
        EXPECT_EQ(Cut(root), c.cut);
        EXPECT_EQ(ShownCounts(root), c.counts);
    }
}

// Without the tower list, or with a monster icon missing, nothing more is filled.
TEST_F(TowerCommandsTest, AMissingListOrMonsterIconEndsTheFill) {
    AddFloor({.stage = 10001, .ruby = 1});
    AddStage(10001, {501, 501, 501, 501, 501});
    AddMonster(501, 2, 0, 3);
    StartTower();
    User().SetTowerRecordStage(10000);
    NodeRef root = OpenTowerScreen(false);
    ASSERT_TRUE(root);
    Run("Limitless tower info.", "1");
    // The battle mode is set even without a list, while the level text stays empty: the mode comes
    // before the list lookup.
    EXPECT_EQ(M().GetBattleMode(), 3);
    EXPECT_EQ(NodeText(root, "limit_tower_level_info"), "");
    // Both screens have a root named "tower", so the first is closed before the second opens.
    Game::Action::CloseUIFile(root);

    root = OpenTowerScreen(true, 3);
    ASSERT_TRUE(root);
    // Floor 1 follows the record and would normally show the enter button. Hiding it beforehand
    // makes a still hidden button proof that the fill stopped at the missing stage_monster3.
    NodeOf(root, "limit_tower_enter")->SetFlag(Game::UINode::kFlagHidden, true);
    Run("Limitless tower info.", "1");
    EXPECT_EQ(NodeText(root, "limit_tower_level_info"), "Floor 1F");
    // The icons ahead of the gap are filled before the stop, so the last one present already has
    // its monster's grade.
    EXPECT_EQ(ViewAt<Game::UIHeroIcon>(root, "stage_monster2")->GetGrade(), 2);
    EXPECT_TRUE(Hidden(root, "limit_tower_enter"));
}

} // namespace TowerCommandTests
} // namespace
