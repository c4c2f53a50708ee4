/*
 * Prepares a running game in which the stage result and VIP skip screens can be opened, and gives
 * tests the means to shape the stage layout, feed in a battle result and read nodes back.
 * StartResults comes first: it writes the master data and texts, starts the game, then names the
 * layouts and sets up the local user. A test then stores numbers with SetStageResult and calls
 * OpenStageResult, which writes the chosen layout and opens it by its id. For the VIP skip only
 * the file name is set here, so its tree has to be written before that screen is opened.
 */
#pragma once

// A started game for the result screens of a won battle and of a VIP skip: their layouts are typed trees
// written under res/ and named in the game-data name table (441 and 510), the master data holds the VIP
// benefit rows, items and heroes, the UI, tip and setting texts are real key/value files, and the local
// user is a real record.

#include "Game/data/rules/GPGameRule.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/screens/UIStageResultView.h"
#include "Game/screens/UIVipSkipResultView.h"
#include "Game/session/GCClientManager.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UIBarGauge.h"
#include "engine/ui/UITextbox.h"
#include "tests/Game/screens/IconViewsGame.h"

#include <string>
#include <vector>

namespace ResultScreensTests {

using IconViewsTests::NodeRef;
using IconViewsTests::ViewNode;

constexpr uint32_t kStageResultUIId = 441;
constexpr uint32_t kVipSkipUIId = 510;
constexpr uint32_t kElementTutorialUIId = 27;

// Which parts of the stage result layout to leave out.
struct StageLayoutParts {
    // Each flag drops one piece: the panel with the play time digits, the
    // "txt_pelta_svip_gold_only" line, or the five buttons for moving on or trying again. The
    // defaults give the full layout.
    bool timePanel = true;
    bool peltaOnlySuper = true;
    bool mainButtons = true;
    // The gold gain without a view and the gauge as an image: views of another class count as missing.
    bool foreignViews = false;
};

class ResultScreensGame : public IconViewsTests::IconViewsGame {
protected:
    // VIP gold bonus of a stage (kind 4) by grade: 1250 for grades 1, 2 and 6..10, 250 for 3, 99 for 4, 300
    // for 5; of the tower (kind 10): 50 + 350 x grade (1100 for grade 3).
    void StartResults() {
        // Both references are filled after the second Add, so the master data has to keep earlier
        // records in place when a new one is added.
        TestSupport::MasterDataRecord& stage = m_master.Add(30).U32(0, 4);
        TestSupport::MasterDataRecord& tower = m_master.Add(30).U32(0, 10);
        const uint32_t stageByGrade[] = {1250, 1250, 250, 99, 300, 1250, 1250, 1250, 1250, 1250};
        for (uint32_t grade = 1; grade <= 10; ++grade) {
            // The kind sits at offset 0 and grade g at offset 4 x g, so grade 3 is written at 12:
            // 250 for the stage and 50 + 1050 = 1100 for the tower.
            stage.U32(4 * grade, stageByGrade[grade - 1]);
            tower.U32(4 * grade, 50 + 350 * grade);
        }
        // The items and heroes have different icon numbers (21, 22, 31, 32), so an icon read back
        // names its source. Only the Blade has an attack value.
        AddItem({.id = 7001, .name = "Blade", .grade = 4, .type = 1, .attack = 40, .icon = 21});
        AddItem({.id = 7002, .name = "Ring", .grade = 2, .type = 4, .icon = 22});
        AddHero({.id = 501, .name = "Valk", .job = 3, .grade = 4, .model = 12, .icon = 31});
        // Hero 9001 lies inside the range 9000 to 9999 that the setting texts below give for
        // element heroes; hero 501 lies outside it.
        AddHero({.id = 9001, .name = "Flame", .job = 2, .grade = 7, .model = 14, .icon = 32});
        WriteTexts("ux/ui_text.txt", {{"minute", "min"}, {"second", "sec"}, {"!title", "Tip: "}});
        WriteTexts(
            "ux/tip.txt",
            {{"0", "hero0"}, {"1", "hero1"}, {"100", "item100"}, {"101", "item101"}, {"200", "coin200"}});
        WriteTexts("ux/setting.txt", {{"heroelement_id_min", "9000"}, {"heroelement_id_max", "9999"}});
        StartWithData();
        // Ties entry 10014 of the UI name table to the tip file written above, so that the tips
        // are read from these five lines.
        Game::GameDataNameTable::GetInstance().AddEntry(Game::GameDataNameTable::UI, 10014, "ux/tip.txt");
        NameLayout(kStageResultUIId, "ui/stage_result.vyu");
        NameLayout(kVipSkipUIId, "ui/vip_skip.vyu");
        NameLayout(kElementTutorialUIId, "ui/element_tutorial.vyu");
        // A bare root is enough here: the layout only has to open under its id.
        WriteViewTree("ui/element_tutorial.vyu", {.name = "element_tutorial"});
        GPUserName me("Rowan", 1);
        User().SetName(&me);
        User().SetPlayMode(2);
        User().SetLevel(10);
        // The experience entry is for level 10, the level the user has just been given; change the
        // two together.
        GPGameRule::GetInstance().SetAccountExp(10, 1000);
    }

    // The children are plain nodes without a type. The group itself is plain too unless a type is
    // passed, as Line does to get a text box with its count nodes inside.
    static ViewNode Group(const std::string& name, const std::vector<std::string>& children,
                          const std::string& type = "") {
        ViewNode group{.name = name, .type = type};
        for (const std::string& child : children) {
            group.children.push_back({.name = child});
        }
        return group;
    }
    static ViewNode Line(const std::string& name, const std::vector<std::string>& counts) {
        return Group(name, counts, "Textbox");
    }
    // The picture is a typed icon, the grade stars are plain nodes. The item icon asks for stars
    // up to 7, the hero icon for stars up to 6.
    static ViewNode ItemIconTree(const std::string& name) {
        ViewNode item{.name = name, .type = "Item Icon", .children = {{.name = "pic", .type = "Icon"}}};
        for (const std::string& star : Numbered("img_grade_star_0", 1, 7)) {
            item.children.push_back({.name = star});
        }
        return item;
    }
    static ViewNode HeroIconTree(const std::string& name) {
        ViewNode hero{.name = name, .type = "Hero Icon", .children = {{.name = "pic", .type = "Icon"}}};
        for (const std::string& star : Numbered("img_grade_star_0", 1, 6)) {
            hero.children.push_back({.name = star});
        }
        return hero;
    }

    // Several names occur more than once: "txt_vip_gold" stands in both "clear_result" and
    // "reward_panel", and "txt_pelta_gold_count" under nearly every pelta line. A lookup by such a
    // name alone is ambiguous, so read these through their parent.
    static ViewNode StageLayout(const StageLayoutParts& parts = {}) {
        ViewNode result = Group("clear_result", {});
        result.children = {{.name = "txt_gain_gold", .type = parts.foreignViews ? "" : "Textbox"},
                           {.name = "txt_gain_exp", .type = "Textbox"},
                           Line("txt_vip_exp", {"txt_vip_exp_count"}),
                           Line("txt_vip_gold", {"txt_vip_gold_count"}),
                           Line("txt_pelta_vip_gold", {"txt_pelta_gold_count"}),
                           Line("txt_pelta_vip_gold_only", {"txt_pelta_gold_count"}),
                           Line("txt_pelta_svip_gold", {"txt_pelta_gold_count"})};
        if (parts.peltaOnlySuper) {
            result.children.push_back(Line("txt_pelta_svip_gold_only", {"txt_pelta_gold_count"}));
        }
        // With foreignViews "result_account_gauge" becomes an image view, while
        // "result_account_gauge0" stays a real gauge.
        ViewNode account{.name = "clear_result_account",
                         .children = {{.name = "text_result_level", .type = "Textbox"},
                                      {.name = "text_result_level_shadow", .type = "Textbox"},
                                      {.name = "text_result_name"},
                                      {.name = "text_result_name_shadow"},
                                      {.name = "result_account_gauge",
                                       .type = parts.foreignViews ? "ImageView" : "BarGauge"},
                                      {.name = "result_account_gauge0", .type = "BarGauge"},
                                      {.name = "text_result_exp"}}};
        // The tutorial nodes are laid out hidden, except the plain next-tutorial button.
        ViewNode group{.name = "group_reward",
                       .children = {{.name = "btn_next_tutorial"},
                                    {.name = "btn_next_tutorial_eff", .hidden = true},
                                    {.name = "btn_next_village", .hidden = true},
                                    {.name = "tuto_guide_w_reward", .hidden = true}}};
        if (parts.mainButtons) {
            for (const char* name : {"btn_world_map", "btn_limitless_tower", "btn_try_again",
                                     "btn_next_stage", "btn_try_goldroom"}) {
                group.children.push_back({.name = name});
            }
        }
        ViewNode rewards{
            .name = "reward_panel",
            .children = {ItemIconTree("img_item_icon"),
                         HeroIconTree("img_hero_icon"),
                         {.name = "txt_item_name"},
                         {.name = "img_count_item_icon", .type = "ImageView"},
                         {.name = "result_reward_icon_tower", .type = "ImageView"},
                         {.name = "txt_game_tip"},
                         {.name = "hero_reward_result", .type = "Hero Card Portrait"},
                         Line("txt_vip_gold", {"txt_vip_gold_count"}),
                         Line("txt_pelta_vip_gold", {"txt_pelta_gold_count"}),
                         Line("txt_pelta_svip_gold", {"txt_pelta_gold_count"}),
                         Line("txt_vip_gold_1", {"txt_vip_gold_count", "txt_pelta_gold_count"}),
                         Line("txt_vip_gold_2", {"txt_vip_gold_count", "txt_pelta_gold_count"})}};
        for (const char* name : {"txt_item_desc_type1", "txt_item_desc_type1_num", "txt_item_desc_type2",
                                 "txt_item_desc_type2_num", "filed_gold", "tower_gold", "filed_ruby",
                                 "filed_fame", "txt_gold", "txt_ruby", "txt_fame"}) {
            rewards.children.push_back({.name = name});
        }
        // The grade nodes start hidden, so one that is visible after opening was switched on by
        // the screen.
        for (const std::string& grade : Numbered("grade_", 1, 6)) {
            rewards.children.push_back({.name = grade, .hidden = true});
        }
        ViewNode view{.name = "result_view", .type = "Stage Result View"};
        // push_back copies the subtree, so each part must be complete before it is added; children
        // given to it later would not reach the view.
        view.children.push_back(result);
        if (parts.timePanel) {
            view.children.push_back(Group("clear_result_time", {"txt_min_playtime_1", "txt_min_playtime_2",
                                                                "txt_sec_playtime_1", "txt_sec_playtime_2"}));
        }
        view.children.push_back(account);
        view.children.push_back({.name = "btn_try_hero"});
        view.children.push_back(group);
        view.children.push_back(rewards);
        return {.name = "stage_result", .children = {view}};
    }

    // Opens the stage result as the result task does: by its UI id.
    NodeRef OpenStageResult(const StageLayoutParts& parts = {}) {
        // The layout is written anew on every call and before the opening, so the parts passed in
        // apply to the screen opened here.
        WriteViewTree("ui/stage_result.vyu", StageLayout(parts));
        return Game::Action::OpenUIFileById(kStageResultUIId, false);
    }
    static Game::UIStageResultView* StageViewOf(const NodeRef& root) {
        return ViewAt<Game::UIStageResultView>(root, "result_view");
    }

    // The stage battle's result record: experience and gold of the waves, reward gold, item, hero, rate.
    static void SetStageResult(uint32_t exp, uint32_t gold, uint32_t rewardGold, uint32_t item, uint32_t hero,
                               float rate) {
        GCClientManager::Result300 result;
        result.values[0] = exp;
        result.values[1] = gold;
        result.values[2] = rewardGold;
        result.values[3] = item;
        result.values[4] = hero;
        result.rate = rate;
        // Earlier battle results are cleared first, so the record set next is the only one the
        // screen can draw on.
        GCClientManager::GetInstance().ClearBattleResults();
        GCClientManager::GetInstance().SetResult300(result);
    }

    // A missing node reads "(missing)", which keeps it apart from a node whose text is empty.
    static std::string Text(const NodeRef& root, const std::string& name) {
        NodeRef node = NodeOf(root, name);
        return node ? Utf8(node->GetText()) : std::string("(missing)");
    }
    // Finds the parent first and then the name below it, for counts that several lines share:
    // "txt_vip_gold_count" under "txt_vip_gold_1" is another node than the one under
    // "txt_vip_gold_2". Where the parent's name is itself repeated, pass the enclosing panel as
    // root.
    static std::string TextIn(const NodeRef& root, const std::string& parent, const std::string& name) {
        NodeRef node = NodeOf(NodeOf(root, parent), name);
        return node ? Utf8(node->GetText()) : std::string("(missing)");
    }
    // Tells whether a node is shown; it opens nothing.
    bool Open(const NodeRef& root, const std::string& name) { return !IsHidden(root, name); }
};

} // namespace ResultScreensTests
