// Fills of the names beginning with t: the chain's ownership of its names, the resource rows and their
// countdowns, the hero screens' costs and notices, the VIP and stage-skip panels, the guide marks, the shop
// and sale prices and the quest and raid tabs.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBShopRecords.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/data/rules/GPGameRule.h"
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/BaseGamePlay.h"
#include "engine/scene/Scene.h"
#include "engine/ui/GameMouseInput.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/plays/VillagePlay.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/screens/UICostumeScrollView.h"
#include "Game/screens/UIHeroCardEnchantVerticalScrollView.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "Game/screens/UIInventoryItemScrollView.h"
#include "Game/session/GCClientManager.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/content/ViewContent.h"
#include "tests/Game/ui/content/ContentFixture.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

using ContentTests::NodeRef;
using ContentTests::ViewNode;

constexpr uint32_t kCheapStageT = 2201;
constexpr uint32_t kMeleeT = 3101;
constexpr uint32_t kHybridT = 3102;
constexpr uint32_t kOddJobT = 3103;
constexpr uint32_t kGemItemT = 7101;
constexpr uint32_t kFameItemT = 7102;
constexpr uint32_t kVipCoinItemT = 7103;
constexpr uint32_t kDollarItemT = 7104;
constexpr uint32_t kFreeItemT = 7105;
constexpr uint32_t kPricelessItemT = 7106;
constexpr uint32_t kSmallGemItemT = 7107;
constexpr uint32_t kRoundDollarItemT = 7108;
constexpr uint32_t kThousandVipItemT = 7109;
constexpr uint32_t kCostumeT = 8101;

using Member = void (Game::UIHandler::*)(Engine::WeakPointerTo<Game::UIView>, bool);
// The position is the member's number in the owners table of EachNameBelongsToOneMember: entry 0
// is the plain _t and entry i is _t_(i+1). Reordering the array would make that table wrong.
constexpr std::array<Member, 10> kMembersT = {
    &Game::UIHandler::OnUIViewContentUpdateNeeded_t,   &Game::UIHandler::OnUIViewContentUpdateNeeded_t_2,
    &Game::UIHandler::OnUIViewContentUpdateNeeded_t_3, &Game::UIHandler::OnUIViewContentUpdateNeeded_t_4,
    &Game::UIHandler::OnUIViewContentUpdateNeeded_t_5, &Game::UIHandler::OnUIViewContentUpdateNeeded_t_6,
    &Game::UIHandler::OnUIViewContentUpdateNeeded_t_7, &Game::UIHandler::OnUIViewContentUpdateNeeded_t_8,
    &Game::UIHandler::OnUIViewContentUpdateNeeded_t_9, &Game::UIHandler::OnUIViewContentUpdateNeeded_t_10};

// Records, texts and helpers for the 't' rows. The numbers are chosen so that an expected text
// tells which record or column it came from.
class LetterTTest : public ContentTests::ContentGame {
protected:
    void SetUp() override {
        ContentGame::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // A cost of 6 differs from the cost of 1 used for a stage without a record, so the stamina
        // row tells the two apart: "-6" against "-1".
        m_master.Add(14).U32(0, kCheapStageT).I16(118, 6);
        // The jobs cover the ability texts: 1 names one ability, 5 names two, and 9 lies outside
        // the known range 1 to 5 and names none.
        AddHero({.id = kMeleeT, .name = "Arin", .job = 1, .grade = 4});
        AddHero({.id = kHybridT, .name = "Bel", .job = 5, .grade = 5});
        AddHero({.id = kOddJobT, .name = "Cyd", .job = 9, .grade = 3});
        // Upgrading Arin takes a Bel.
        m_master.Add(4).U32(4, kMeleeT).U32(8, kHybridT).U32(12, kOddJobT).U32(16, 25000);
        // Enchanting a grade-4 hero with a grade-4 material: 1,000 gold per level from 0 to 4.
        for (uint8_t level = 0; level <= 4; ++level) {
            // The cost grows by 1 with the level, 1,000 at level 0 up to 1,004 at level 4, so a
            // total shows exactly which levels were charged.
            m_master.Add(3).U8(4, 4).U8(5, level).U8(6, 4).U32(7, 5000).U32(11, 1000u + level);
        }
        // Each item fills different price columns, so the text shows which one wins. The dollar
        // item also carries 1,200 gems and the VIP coin item also a siege price; the priceless one
        // has zero in all of them.
        AddCashItem(kGemItemT, 0, 1200, 0, 0.0f, 0, 0, 0);
        AddCashItem(kFameItemT, 0, 0, 0, 0.0f, 300, 0, 0);
        AddCashItem(kVipCoinItemT, 0, 0, 0, 0.0f, 0, 80, 50);
        AddCashItem(kDollarItemT, 0, 1200, 1, 4.99f, 0, 0, 0);
        AddCashItem(kFreeItemT, 2, 30, 0, 0.0f, 0, 0, 0);
        AddCashItem(kPricelessItemT, 0, 0, 0, 0.0f, 0, 0, 0);
        AddCashItem(kSmallGemItemT, 0, 3, 0, 0.0f, 0, 0, 0);
        AddCashItem(kRoundDollarItemT, 0, 0, 1, 5.0f, 0, 0, 0);
        AddCashItem(kThousandVipItemT, 0, 0, 0, 0.0f, 0, 0, 1000);
        m_master.Add(25).U32(0, kCostumeT).Text(4, "Robe").U32(100, 4500);
        // Arena topaz: 5 for 100..199 points, 11 for a streak of 3.
        m_master.Add(32).U32(0, 1).I16(4, 1).U32(6, 100).U32(10, 199).U32(14, 5);
        m_master.Add(32).U32(0, 2).I16(4, 2).U32(6, 3).U32(10, 3).U32(14, 11);
        // VIP rows: the grade count each grade needs, skips a day, the skip cooldown (none from grade 8).
        TestSupport::MasterDataRecord& need = m_master.Add(30).U32(0, 1);
        // The three references are written to after later Add calls, so the code depends on Add
        // keeping earlier records where they are.
        TestSupport::MasterDataRecord& skips = m_master.Add(30).U32(0, 14);
        TestSupport::MasterDataRecord& cooldown = m_master.Add(30).U32(0, 15);
        for (uint32_t grade = 1; grade <= 10; ++grade) {
            // Grade g sits at offset 4 * g, so grade 4 needs the 4,000 at offset 16. Offset 0
            // holds the record's id, which leaves no column for grade 0 and none for grade 11.
            need.U32(4 * grade, 1000 * grade);
            skips.U32(4 * grade, 3);
            cooldown.U32(4 * grade, grade < 8 ? 600 : 0);
        }
        // The BGM name takes two lookups: "custom_BGM_2" gives "bgm_forest", which gives "Forest".
        // No entry exists for "custom_BG_4", so that row has to fall back to its key.
        WriteTexts("ux/ui_text.txt", {{"custom_BGM_2", "bgm_forest"},
                                      {"bgm_forest", "Forest"},
                                      {"!sub_t1", "B"},
                                      {"limitless_tower_stage_floor", "F"},
                                      {"channel", "ch"},
                                      {"guild_channel", "guild"}});
        // From the floor 10050 and the "B" and "F" texts above, the tower row makes "B50F". An
        // entry maximum is set for siege level 2 only, so the other levels have none to read.
        WriteTexts("ux/setting.txt",
                   {{"limitless_tower_max_floor", "10050"}, {"siege_enter_count_max_2", "3"}});
        StartWithData();
        // Level 5 needs 1,200 experience. It is the divisor behind the 37% and the very large
        // percentage in AccountChannelTowerAndStageRows.
        GPGameRule::GetInstance().SetAccountExp(5, 1200);
    }
    // In the calls above, dollars is a 0 or 1 switch, set to 1 for the two items whose dollarPrice
    // must be shown. The amount itself goes into dollarPrice.
    void AddCashItem(uint32_t id, int16_t kind, uint32_t gems, uint32_t dollars, float dollarPrice,
                     int16_t fame, uint32_t siege, uint32_t vip) {
        // Listed in the shop's tab 3.
        m_master.Add(9)
            .U32(0, id)
            .U32(4, 3)
            .Text(8, "Item" + std::to_string(id))
            .I16(88, kind)
            .U32(94, gems)
            .U32(98, dollars)
            .F32(102, dollarPrice)
            .I16(106, fame)
            .U32(118, siege)
            .U32(122, vip)
            .I32(114, 1);
    }
    // One text box per name, the tabs radio buttons among siblings of their own.
    NodeRef OpenRows(const std::vector<std::string>& names) {
        ViewNode tree{.name = "rows"};
        std::vector<ViewNode> groups;
        for (const std::string& name : names) {
            // A starts-with test: searching backwards from position 0 can match only at the very
            // beginning of the name.
            if (name.rfind("tab_", 0) != 0) {
                tree.children.push_back({.name = name, .type = "Textbox"});
                continue;
            }
            // Cuts the last three characters, so "tab_quest_01" falls into "group_tab_quest".
            // Quest, event and raid tabs get a parent each and are not siblings of one another. A
            // tab name must therefore end in an underscore and two digits.
            const std::string family = "group_" + name.substr(0, name.size() - 3);
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&](const ViewNode& g) { return g.name == family; });
            if (group == groups.end()) {
                groups.push_back({.name = family});
                // push_back may move the vector's storage and leave the old iterator dangling, so
                // it is taken anew from the end.
                group = groups.end() - 1;
            }
            group->children.push_back({.name = name, .type = "RadioButton"});
        }
        // The groups are collected aside and added after the text boxes, so they come last among
        // the root's children whatever the order of the names.
        tree.children.insert(tree.children.end(), groups.begin(), groups.end());
        return Open(tree);
    }
    std::string Text(const NodeRef& root, const std::string& name) { return TextOf(root, name); }
    bool Shown(const NodeRef& root, const std::string& name) { return !IsHidden(root, name); }
    bool Selected(const NodeRef& root, const std::string& name) {
        return NodeOf(root, name)->HasFlag(Game::UINode::kFlagChecked);
    }
    // Fills in the order of the names. This matters for radio tabs: when two of them select
    // themselves, the later one stays on.
    void FillAll(const NodeRef& root, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Fill(root, name);
        }
    }
    static void SetHidden(const NodeRef& node, bool hidden) {
        node->SetFlag(Game::UINode::kFlagHidden, hidden);
    }
    // Writes to the shared session. The channel row shows the number for kind 3 and the guild text
    // for kind 4, and leaves its text alone for kind 1.
    static void SetChatRoom(uint32_t kind, int channel) {
        GCClientManager::GetInstance().SetChatRoomKind(kind);
        GCClientManager::GetInstance().SetChatChannel(channel);
    }
    // The names among `names` whose nodes are shown.
    std::vector<std::string> ShownOf(const NodeRef& root, const std::vector<std::string>& names) {
        // The result keeps the order of the names passed in, so an expected list must follow that
        // order too.
        std::vector<std::string> shown;
        for (const std::string& name : names) {
            if (Shown(root, name)) {
                shown.push_back(name);
            }
        }
        return shown;
    }
};

// Every name of the chain is filled by exactly one member; an unknown 't' name by none.
TEST_F(LetterTTest, EachNameBelongsToOneMember) {
    // The number is an index into kMembersT, and -1 means that no member may touch the name. A new
    // row belongs here with its member and, if it writes nothing in the state set up below, in the
    // silent list as well.
    const std::vector<std::pair<std::string, int>> owners = {
        {"txt_stat_magic", 0},
        {"tower_max_floor_num", 0},
        {"txt_customBGM", 0},
        {"txt_customBG", 0},
        {"txt_stat_attack", 0},
        {"txt_max_level_now", 0},
        {"txt_channel_name", 0},
        {"text_ac_level", 0},
        {"text_ac_exp_per", 0},
        {"txt_stamina_need", 0},
        {"txt_costume_value_buy", 1},
        {"txt_enchant_hero_name_02", 1},
        {"txt_hero_name_base", 1},
        {"txt_abillity_base", 1},
        {"txt_abillity_change", 1},
        {"txt_hero_name_change", 1},
        {"txt_hero_name_enchant", 1},
        {"txt_hero_value_enchant", 1},
        {"tuto_guide_main_vil_b", 2},
        {"tuto_guide_main_vil_g", 2},
        {"tuto_guide_w_b1", 2},
        {"tuto_guide_w_b2", 2},
        {"tuto_guide_w_b3", 2},
        {"tuto_guide_w_b4", 2},
        {"tuto_guide_w_b5", 2},
        {"txt_vip_grade_rate", 2},
        {"txt_vip_grade_count_current", 3},
        {"txt_vip_grade_count_need", 3},
        {"txt_vip_grade_count_current2", 3},
        {"txt_vip_grade_count_need2", 3},
        {"txt_skip_count_1", 3},
        {"txt_skip_count_unlimited_1", 3},
        {"txt_skip_time_10", 3},
        {"txt_skip_time_unlimite_10", 3},
        {"txt_skip_time_unserviceability_10", 4},
        {"txt_skip_cooltime_ruby", 4},
        {"txt_ruby_ment_1", 4},
        {"txt_ruby_ment_10", 4},
        {"txt_ruby_num", 4},
        {"txt_arena_topaz_count", 4},
        {"tab_event_quest_03", 5},
        {"tab_quest_01", 5},
        {"tab_quest_02", 5},
        {"tab_quest_03", 5},
        {"tab_quest_04", 5},
        {"tab_quest_05", 5},
        {"txt_hero_value_enchant_02", 6},
        {"txt_hero_value_enchant_04", 6},
        {"txt_hero_value_enchant_03", 6},
        {"txt_imposible", 6},
        {"txt_success_grade", 6},
        {"txt_imposible_02", 6},
        {"txt_imposible_03", 6},
        {"tab_event_quest_01", 6},
        {"tab_event_quest_02", 6},
        {"txt_sell_price", 7},
        {"txt_sell_item_price", 7},
        {"txt_item_name_buy", 7},
        {"txt_item_value_buy", 7},
        {"txt_item_value_buy_re", 7},
        {"txt_costume_name_buy", 7},
        {"txt_stamina_arena", 8},
        {"txt_stamina_arena_recovery", 8},
        {"txt_siege_enter_count_max", 8},
        {"txt_siege_enter_count", 8},
        {"text_siege_point", 8},
        {"text_gold", 8},
        {"text_cash", 8},
        {"text_fame", 8},
        {"text_vip_point", 8},
        {"text_vip_point_max", 8},
        {"txt_siege_remain_price_1", 8},
        {"txt_siege_remain_price_2", 8},
        {"txt_stamina", 9},
        {"txt_min_stamina", 9},
        {"txt_stamina_recovery", 9},
        {"txt_energy_recovery", 9},
        {"txt_energy", 9},
        {"txt_energy_recovery_shadow", 9},
        {"tab_raid_01", 9},
        {"tab_raid_02", 9},
        {"tab_raid_03", 9},
        {"txt_unknown_row", -1},
    };
    std::vector<std::string> names;
    for (const auto& [name, member] : owners) {
        names.push_back(name);
    }
    NodeRef root = OpenRows(names);
    // A state in which every row writes something: a selected hero, material, shop item, costume and
    // inventory list; a VIP grade below the top, a quest tab none of the tabs holds, every stamina low.
    ViewNode lists{.name = "lists",
                   .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                                {.name = "materials", .type = "Hero Card Enchant Vertical ScrollView"},
                                {.name = "costumes", .type = "Costume ScrollView"},
                                {.name = "items", .type = "Inventory Item ScrollView"}}};
    // The lists are opened as a tree of their own beside the rows. The rows find the selected
    // hero, material, costume and item there without sharing a root with them.
    NodeRef screens = Open(lists);
    GCHero* target = MakeHero(11, kMeleeT, 30, 5);
    GCHero* material = MakeHero(12, kHybridT, 30, 5);
    // The base name and base ability rows read the representative hero, not the list's selection;
    // without one they would have nothing to write.
    ASSERT_TRUE(User().SetRepresentativeHero(target));
    ViewAt<Game::UIHeroCardVerticalScrollView>(screens, "heroes")->SetSelectedHero(target, 0);
    ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(screens, "materials")->SetMaterial(0, material);
    ASSERT_NE(OpenShopAndTap("ui/shop_list.vyu", kGemItemT), nullptr);
    ViewAt<Game::UICostumeScrollView>(screens, "costumes")->SetSelectedCostumeID(static_cast<int>(kCostumeT));
    // Kind 3 is needed because a kind such as 1 leaves the channel row's text unchanged, and the
    // row would then look unowned.
    SetChatRoom(3, 12);
    // With tab 0, tab_quest_01 and tab_quest_02 each select themselves, as do tab_event_quest_01
    // and tab_raid_01. The higher-numbered tabs do nothing and are therefore listed as silent.
    M().SetQuestTab(0);
    M().SetQuestEventTab(0);
    M().GetRaidModel().SetListTab(0);
    // Rows that change nothing in this state.
    const std::vector<std::string> silent = {
        "tab_quest_03", "tab_quest_04", "tab_quest_05",    "tab_event_quest_02", "tab_event_quest_03",
        "tab_raid_02",  "tab_raid_03",  "txt_ruby_ment_1", "txt_ruby_ment_10",   "txt_unknown_row"};
    // At 3 all three staminas are below their limits, 7 for the stage entry and 5 for the other
    // two, so the recovery rows have a countdown to show.
    User().SetStamina(3);
    User().SetTowerStamina(3);
    User().SetArenaStamina(3);
    User().SetVipGrade(3);
    for (const auto& [name, owner] : owners) {
        bool ownerActed = false;
        // Each member is called directly with each name, bypassing whatever normally picks one, so
        // a name handled by two members is caught.
        for (int member = 0; member < static_cast<int>(kMembersT.size()); ++member) {
            // Each call is made once from a visible and once from a hidden node. A row that only
            // hides itself leaves a hidden node as it was, so a single start could miss it.
            for (bool hidden : {false, true}) {
                NodeRef node = NodeOf(root, name);
                SetHidden(node, hidden);
                node->SetFlag(Game::UINode::kFlagChecked, false);
                // A marker that no row is expected to write, so any text set by the member differs
                // from it. Visibility and the checked flag are reset just before for the same
                // reason.
                node->SetText(Game::ViewContent::Bytes("?"));
                (Handler().*kMembersT[member])(node->GetView()->GetWeakPointer(), false);
                const bool changed = node->HasFlag(Game::UINode::kFlagHidden) != hidden ||
                                     node->HasFlag(Game::UINode::kFlagChecked) || Text(root, name) != "?";
                // The two sides are judged differently: another member must change nothing from
                // either start, while for the owner a change from one of the two is enough.
                if (member != owner) {
                    EXPECT_FALSE(changed) << name << " changed by member " << member + 1;
                } else {
                    ownerActed = ownerActed || changed;
                }
            }
        }
        const bool quiet = std::find(silent.begin(), silent.end(), name) != silent.end();
        // Works in both directions: an owner that does nothing fails, and so does a silent row
        // that starts to write. The unknown name has no owner, so it must be in the silent list.
        EXPECT_EQ(ownerActed, !quiet) << name;
    }
}

// Checks which of the stamina rows show at each side of their limits, and what they read.
TEST_F(LetterTTest, StaminaRows) {
    const std::vector<std::string> rows = {
        "txt_stamina",         "txt_min_stamina",   "txt_stamina_recovery",      "txt_energy",
        "txt_energy_recovery", "txt_stamina_arena", "txt_stamina_arena_recovery"};
    NodeRef root = OpenRows(rows);
    GCClientManager::GetInstance().SetTimeMs(1000);
    // Leaves 125.3 seconds, which rounds up to 126 and reads "02:06". The clock is fixed, so the
    // repeated fills keep giving the same text.
    User().SetStaminaChargeTime(1000 + 125300);
    User().SetTowerStaminaChargeTime(1000 + 125300);
    User().SetArenaStaminaChargeTime(1000 + 125300);
    struct Case {
        int16_t stamina;
        bool plain;
        bool low;
        const char* text;
    };
    // Up to 6 the low row shows the amount, from 7 to 999 the plain row does, and at 1,000 both
    // are hidden. The recovery row goes with the low range only.
    for (const Case& c : {Case{6, false, true, "x6"}, Case{7, true, false, "x7"},
                          Case{999, true, false, "x999"}, Case{1000, false, false, ""}}) {
        User().SetStamina(c.stamina);
        FillAll(root, rows);
        EXPECT_EQ(Shown(root, "txt_stamina"), c.plain) << c.stamina;
        EXPECT_EQ(Shown(root, "txt_min_stamina"), c.low) << c.stamina;
        EXPECT_EQ(Shown(root, "txt_stamina_recovery"), c.stamina <= 6) << c.stamina;
        // At 1,000 neither row is visible, so there is no text to compare.
        if (c.plain || c.low) {
            EXPECT_EQ(Text(root, c.plain ? "txt_stamina" : "txt_min_stamina"), c.text);
        }
        if (c.stamina <= 6) {
            EXPECT_EQ(Text(root, "txt_stamina_recovery"), "02:06");
        }
    }
    struct EntryCase {
        int16_t count;
        bool shown;
    };
    // These rows show from 5 to 999. Their text is "x5" at 5 and at 999 alike, so unlike the
    // stamina rows they do not print the amount held. Recovery is shown while the count is 4 or
    // less.
    for (const EntryCase& c :
         {EntryCase{4, false}, EntryCase{5, true}, EntryCase{999, true}, EntryCase{1000, false}}) {
        User().SetTowerStamina(c.count);
        User().SetArenaStamina(c.count);
        FillAll(root, rows);
        for (const char* row : {"txt_energy", "txt_stamina_arena"}) {
            EXPECT_EQ(Shown(root, row), c.shown) << row << " " << c.count;
            if (c.shown) {
                EXPECT_EQ(Text(root, row), "x5") << row;
            }
        }
        for (const char* row : {"txt_energy_recovery", "txt_stamina_arena_recovery"}) {
            EXPECT_EQ(Shown(root, row), c.count <= 4) << row << " " << c.count;
        }
    }
}

TEST_F(LetterTTest, RecoveryCountdownTexts) {
    NodeRef root = OpenRows({"txt_energy_recovery_shadow"});
    NodeRef node = NodeOf(root, "txt_energy_recovery_shadow");
    // The case at -40,000 ends at 50,000 - 40,000 = 10,000, still above zero. With a smaller clock
    // value the sum would turn negative and the unsigned cast would make it a time far in the
    // future.
    GCClientManager::GetInstance().SetTimeMs(50000);
    struct Case {
        long long left;
        const char* text;
        bool refreshing;
    };
    // Part seconds round up: 59,001 ms is 60 s and reads "01:00", and 1 ms still reads "00:01". A
    // time already past stays at "00:00", and minutes run on beyond an hour, so 6,000 s read
    // "100:00".
    for (const Case& c :
         {Case{125300, "02:06", true}, Case{59001, "01:00", true}, Case{1, "00:01", true},
          Case{0, "00:00", false}, Case{-40000, "00:00", false}, Case{6000000, "100:00", true}}) {
        User().SetTowerStaminaChargeTime(static_cast<uint64_t>(50000 + c.left));
        Fill(root, "txt_energy_recovery_shadow");
        EXPECT_EQ(Text(root, "txt_energy_recovery_shadow"), c.text) << c.left;
        // The per-frame refresh is on exactly while time is left. The last case follows two that
        // switched it off, so a fill must also be able to switch it on again.
        EXPECT_EQ(node->HasFlag(Game::UINode::kFlagRefreshEveryFrame), c.refreshing) << c.left;
    }
}

// The recovery row counts down by its own per-frame refresh and stops refreshing once it reads 00:00.
TEST_F(LetterTTest, RecoveryCountsDownFrameByFrame) {
    User().SetStamina(2);
    GameFrame(0.1);
    const uint64_t start = GCClientManager::GetInstance().GetTimeMs();
    // Set before the row is opened, because the row is filled on load: 2.4 seconds round up to
    // "00:03".
    User().SetStaminaChargeTime(start + 2400);
    NodeRef root = OpenRows({"txt_stamina_recovery"});
    NodeRef node = NodeOf(root, "txt_stamina_recovery");
    EXPECT_EQ(Text(root, "txt_stamina_recovery"), "00:03") << "filled on load";
    // Frames of 0.1 s: 1.4 s, then 0.4 s, then none left.
    struct Step {
        int frames;
        const char* text;
        bool refreshing;
    };
    // No fill is requested here, so the text can change only through the row's own refresh. After
    // 25 frames 2.5 of the 2.4 seconds are gone, so the countdown has truly ended by the last
    // step.
    for (const Step& s : {Step{10, "00:02", true}, Step{10, "00:01", true}, Step{5, "00:00", false}}) {
        RunFrames(s.frames);
        EXPECT_EQ(Text(root, "txt_stamina_recovery"), s.text)
            << GCClientManager::GetInstance().GetTimeMs() - start;
        EXPECT_EQ(node->HasFlag(Game::UINode::kFlagRefreshEveryFrame), s.refreshing);
    }
    // No longer refreshed: a later charge time shows only on the next request.
    User().SetStaminaChargeTime(start + 90000);
    GameFrame(0.1);
    EXPECT_EQ(Text(root, "txt_stamina_recovery"), "00:00");
}

TEST_F(LetterTTest, TopBarCounters) {
    const std::vector<std::string> rows = {"text_gold",      "text_cash",          "text_fame",
                                           "text_vip_point", "text_vip_point_max", "text_siege_point"};
    NodeRef root = OpenRows(rows);
    struct Case {
        uint64_t gold;
        uint32_t rubies;
        int16_t fame;
        uint32_t vip;
        uint32_t siege;
        const char* goldText;
        const char* rubyText;
        const char* fameText;
        const char* vipText;
        const char* siegeText;
    };
    // The limit is printed as the second half of the fame text, as in "999/1000", and fame equal
    // to it hides the row.
    User().SetFameLimit(1000);
    // The first two cases sit on both sides of each limit; a null text means that the row is
    // hidden. Siege points never hide but stop at "999,999+". The zeros come last, so the rows
    // have to reappear after being hidden. Gold, rubies and siege points are grouped in thousands,
    // VIP points are not.
    for (const Case& c :
         {Case{9999999, 99999, 999, 99999, 999999, "9,999,999", "99,999", "999/1000", "99999", "999,999"},
          Case{10000000, 100000, 1000, 100000, 1234567, nullptr, nullptr, nullptr, nullptr, "999,999+"},
          Case{0, 0, 0, 0, 0, "0", "0", "0/1000", "0", "0"}}) {
        User().GetInventory()->SetGold(c.gold);
        User().GetInventory()->SetRuby(c.rubies);
        User().SetFame(c.fame);
        User().GetInventory()->SetVipPoints(c.vip);
        User().SetSiegePoints(c.siege);
        FillAll(root, rows);
        const std::pair<const char*, const char*> texts[] = {{"text_gold", c.goldText},
                                                             {"text_cash", c.rubyText},
                                                             {"text_fame", c.fameText},
                                                             {"text_vip_point", c.vipText}};
        for (const auto& [row, text] : texts) {
            EXPECT_EQ(Shown(root, row), text != nullptr) << row << " " << c.gold;
            if (text != nullptr) {
                EXPECT_EQ(Text(root, row), text) << row;
            }
        }
        // The max mark is the counterpart of the VIP row: exactly one of the two is visible in
        // each case.
        EXPECT_EQ(Shown(root, "text_vip_point_max"), c.vipText == nullptr) << c.vip;
        EXPECT_EQ(Text(root, "text_siege_point"), c.siegeText);
    }
}

// The VIP points the login answer stores, then those the shop answer stores, are the ones the top bar shows
// and the shop's VIP price is paid from.
TEST_F(LetterTTest, TheAnswersVipPointsReachTheTopBarAndTheShop) {
    const std::vector<std::string> rows = {"text_vip_point", "text_vip_point_max"};
    NodeRef root = OpenRows(rows);
    const GPMDBCashItemTemplate* item = GPMDBManager::GetInstance().FindCashItemTemplate(kThousandVipItemT);
    ASSERT_NE(item, nullptr);
    // The shop results below depend on a price of exactly 1,000 points, so a changed record stops
    // the test here and not at a puzzling result later.
    ASSERT_EQ(item->GetVipPointPrice(), 1000u);
    constexpr int kAffordable = 0;
    constexpr int kShortOfPoints = 3;
    struct Step {
        const char* what;
        uint16_t answer; // 0: none yet
        size_t size;
        size_t offset;
        uint64_t points;
        const char* text; // null: the max mark instead
        int shop;
    };
    // The steps build on each other, as each answer replaces the points of the one before. 0
    // points fall short of the price of 1,000, 1,234 cover it, and 100,000 pass what the row can
    // show but still pay for the item.
    const Step steps[] = {
        {"before the login answer", 0, 0, 0, 0, "0", kShortOfPoints},
        {"login answer", 81, 2744, 2631, 1234, "1234", kAffordable},
        {"shop answer", 2801, 71, 22, 100000, nullptr, kAffordable},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.answer != 0) {
            PacketBuilder answer(s.answer, s.size);
            answer.U64(s.offset, s.points);
            // A refused answer would leave the old points in place, so delivery itself is asserted
            // before the rows are read.
            ASSERT_TRUE(Deliver(answer));
        }
        FillAll(root, rows);
        EXPECT_EQ(Shown(root, "text_vip_point"), s.text != nullptr);
        if (s.text != nullptr) {
            EXPECT_EQ(Text(root, "text_vip_point"), s.text);
        }
        EXPECT_EQ(Shown(root, "text_vip_point_max"), s.text == nullptr);
        // Ties display and payment together: the purchase check must see the same points the top
        // bar has just shown.
        EXPECT_EQ(M().CheckShopPurchase(item, NodeRef()), s.shop);
    }
}

TEST_F(LetterTTest, AccountChannelTowerAndStageRows) {
    const std::vector<std::string> rows = {"text_ac_level",      "text_ac_exp_per", "txt_stamina_need",
                                           "txt_channel_name",   "txt_customBGM",   "txt_customBG",
                                           "tower_max_floor_num"};
    NodeRef root = OpenRows(rows);
    User().SetLevel(5);
    User().SetExp(450);
    M().SetSelectedStageId(9999);
    SetChatRoom(3, 12);
    M().SetCustomBGM(2);
    M().SetCustomBG(4);
    FillAll(root, rows);
    EXPECT_EQ(Text(root, "text_ac_level"), "5");
    // 450 of 1,200 is 37.5 percent, and the fraction is cut off, not rounded.
    EXPECT_EQ(Text(root, "text_ac_exp_per"), "37%");
    EXPECT_EQ(Text(root, "txt_stamina_need"), "-1") << "a stage without template costs 1";
    // Kind 3 puts the channel number before the "channel" text; kind 4 below uses the guild text
    // alone.
    EXPECT_EQ(Text(root, "txt_channel_name"), "12 ch");
    EXPECT_EQ(Text(root, "txt_customBGM"), "Forest");
    EXPECT_EQ(Text(root, "txt_customBG"), "custom_BG_4") << "a missing entry shows its key";
    EXPECT_EQ(Text(root, "tower_max_floor_num"), "B50F");

    M().SetSelectedStageId(kCheapStageT);
    SetChatRoom(4, 12);
    User().SetExp(2000000000);
    FillAll(root, rows);
    EXPECT_EQ(Text(root, "txt_stamina_need"), "-6");
    EXPECT_EQ(Text(root, "txt_channel_name"), "guild");
    // The exact quotient would begin 166,666,666. The expected figure agrees with single
    // precision: 2,000,000,000 / 1,200 is held as 1,666,666.625, and a hundred times that rounds
    // to 166,666,656. A change to integer or double arithmetic would alter this text.
    EXPECT_EQ(Text(root, "text_ac_exp_per"), "166666656%") << "experience x 100 does not wrap";

    // A level outside the table needs nothing more: 0%, never a division by zero.
    User().SetLevel(120);
    // The guild text from the previous fill is still in the box, which is how the last check can
    // tell that kind 1 writes nothing.
    SetChatRoom(1, 12);
    FillAll(root, rows);
    EXPECT_EQ(Text(root, "text_ac_exp_per"), "0%");
    EXPECT_EQ(Text(root, "txt_channel_name"), "guild") << "another room kind leaves the text";
}

// The siege answers set what the rows read: the map answer gives the guild's siege level at each castle
// level and the castle it stands on, the main answer views that castle and reports the entry count. The
// rows go by the siege level there (its most entries and its price), not by the reported count.
TEST_F(LetterTTest, SiegeEntryRowsFollowTheSiegeLevelOfTheCastleViewed) {
    const std::vector<std::string> rows = {"txt_siege_enter_count_max", "txt_siege_enter_count",
                                           "txt_siege_remain_price_1", "txt_siege_remain_price_2"};
    NodeRef root = OpenRows(rows);
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    Engine::PointerTo<Game::VillagePlay> village;
    village.Create();
    plays.SetPlay(1, village);
    // The map answer is delivered under play type 4 and the main answer under the type that was
    // current before, so the type is remembered here and put back between the two in every case.
    const Game::PlayType shown = plays.GetCurrentPlayType();
    struct Case {
        uint8_t siegeLevel;
        int8_t reported;
        const char* max;
        const char* left;
        const char* price;
    };
    // The price is 60 per siege level: 60, 120 and 180, with only the colour tag at level 0. Only
    // level 2 has a maximum, 3 entries; 3 - 1 leaves 2, and 5 reported entries give 0, not -2.
    // Levels without a maximum show an empty one and 0 left.
    for (const Case& c : {Case{2, 1, "3", "2", "[#de340c]120"}, Case{2, 5, "3", "0", "[#de340c]120"},
                          Case{1, 2, "", "0", "[#de340c]60"}, Case{3, 2, "", "0", "[#de340c]180"},
                          Case{0, 1, "", "0", "[#de340c]"}}) {
        SCOPED_TRACE(testing::Message() << "siege level " << int(c.siegeLevel) << ", " << int(c.reported));
        // The guild stands on castle level 3 (the third castle record) with that siege level there.
        PacketBuilder map(1364, 325);
        // Castle records are 43 bytes long and start at offset 6, so 43 * 2 steps over the first
        // two. The siege levels lie in a row of bytes from offset 309, one for each castle level,
        // hence index 2 for level 3.
        map.U32(6 + 43 * 2, 3).U8(6 + 43 * 2 + 42, 1).U8(309 + 2, c.siegeLevel);
        plays.SetCurrentPlayType(4);
        ASSERT_TRUE(Deliver(map));
        plays.SetCurrentPlayType(shown);
        ASSERT_TRUE(Deliver(PacketBuilder(1370, 21).U8(20, static_cast<uint8_t>(c.reported))));
        // Makes sure that both answers arrived and castle level 3 is being viewed; the rows would
        // otherwise read the siege level of another castle.
        ASSERT_EQ(M().GetSiegeInfo().currentLevel, 3);
        FillAll(root, rows);
        EXPECT_EQ(Text(root, "txt_siege_enter_count_max"), c.max);
        EXPECT_EQ(Text(root, "txt_siege_enter_count"), c.left);
        EXPECT_EQ(Text(root, "txt_siege_remain_price_1"), c.price);
        EXPECT_EQ(Text(root, "txt_siege_remain_price_2"), c.price);
    }
}

// Adds the two hero lists from which the enhancement rows take their target and materials. A test
// calls OpenScreens first and Choose afterwards.
class LetterTHeroesTest : public LetterTTest {
protected:
    // Passing false leaves the enchant list out, the state CombiningNeedsTheEnchantList needs.
    void OpenScreens(bool withEnchantList = true) {
        ViewNode lists{.name = "lists",
                       .children = {{.name = "heroes", .type = "Hero Card Vertical ScrollView"}}};
        if (withEnchantList) {
            lists.children.push_back({.name = "materials", .type = "Hero Card Enchant Vertical ScrollView"});
        }
        m_screens = Open(lists);
    }
    void Choose(GCHero* target, GCHero* material) {
        // Not checked for null, so OpenScreens must have run before. The enchant list may be
        // absent, and the material is then ignored.
        ViewAt<Game::UIHeroCardVerticalScrollView>(m_screens, "heroes")->SetSelectedHero(target, 0);
        if (auto* list = ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(m_screens, "materials")) {
            list->SetMaterial(0, material);
        }
    }
    // Holds the opened lists for the whole test, so that each call of Choose works on the same
    // ones.
    NodeRef m_screens;
};

TEST_F(LetterTHeroesTest, NoticesOfImpossibility) {
    const std::vector<std::string> rows = {"txt_imposible", "txt_imposible_02", "txt_imposible_03",
                                           "txt_success_grade"};
    NodeRef root = OpenRows(rows);
    OpenScreens();
    GCHero* knight = MakeHero(11, kMeleeT, 30, 5);
    GCHero* twin = MakeHero(12, kMeleeT, 30, 5);
    GCHero* young = MakeHero(13, kMeleeT, 29, 5);
    GCHero* bel = MakeHero(14, kHybridT, 30, 5);
    // The grade is set by hand on the three copies of Arin, so that apart from the uid they differ
    // only in level, 30 against 29.
    for (GCHero* hero : {knight, twin, young}) {
        hero->SetGrade(4);
    }
    struct Case {
        GCHero* target;
        GCHero* material;
        bool combine;
        bool upgrade;
        bool levelCap;
    };
    // Each flag: the notice is shown.
    for (const Case& c : {Case{knight, knight, true, true, true}, Case{knight, twin, false, true, false},
                          Case{knight, young, true, true, false}, Case{knight, bel, true, false, true},
                          Case{knight, nullptr, true, true, true}}) {
        Choose(c.target, c.material);
        FillAll(root, rows);
        // Only labels the messages; 0 stands for no material.
        const uint64_t uid = c.material != nullptr ? c.material->GetUID() : 0;
        EXPECT_EQ(Shown(root, "txt_imposible"), c.combine) << uid;
        EXPECT_EQ(Shown(root, "txt_imposible_02"), c.upgrade) << uid;
        EXPECT_EQ(Shown(root, "txt_imposible_03"), c.levelCap) << uid;
    }
    EXPECT_EQ(Text(root, "txt_success_grade"), "5");
    knight->SetGrade(6);
    Fill(root, "txt_success_grade");
    // The grade shown is one above the hero's, 5 for 4 and 3 for 2, but at grade 6 it stays at 5.
    EXPECT_EQ(Text(root, "txt_success_grade"), "5");
    knight->SetGrade(2);
    Fill(root, "txt_success_grade");
    EXPECT_EQ(Text(root, "txt_success_grade"), "3");
}

TEST_F(LetterTHeroesTest, CombiningNeedsTheEnchantList) {
    NodeRef root = OpenRows({"txt_imposible", "txt_hero_value_enchant"});
    OpenScreens(false);
    Choose(MakeHero(11, kMeleeT, 30, 5), nullptr);
    NodeRef notice = NodeOf(root, "txt_imposible");
    // Tried from both states, because a row that does nothing must leave a hidden notice hidden
    // and a visible one visible.
    for (bool hidden : {false, true}) {
        SetHidden(notice, hidden);
        Fill(root, "txt_imposible");
        EXPECT_EQ(IsHidden(root, "txt_imposible"), hidden);
    }
    NodeOf(root, "txt_hero_value_enchant")->SetText(Game::ViewContent::Bytes("kept"));
    // The cost row depends on the same list: without it the old text stays, instead of a cost of 0
    // being written.
    Fill(root, "txt_hero_value_enchant");
    EXPECT_EQ(Text(root, "txt_hero_value_enchant"), "kept");
}

// Target and material both have grade 4, matching the enchant records from SetUp, and the target
// starts at enchant level 3.
TEST_F(LetterTHeroesTest, CostsAndNames) {
    const std::vector<std::string> rows = {"txt_hero_value_enchant",    "txt_hero_value_enchant_02",
                                           "txt_hero_value_enchant_04", "txt_hero_name_enchant",
                                           "txt_hero_name_change",      "txt_enchant_hero_name_02",
                                           "txt_max_level_now"};
    NodeRef root = OpenRows(rows);
    OpenScreens();
    GCHero* knight = MakeHero(11, kMeleeT, 30, 3);
    knight->SetGrade(4);
    knight->SetMaxLevel(35);
    GCHero* bel = MakeHero(14, kHybridT, 30, 0);
    bel->SetGrade(4);
    Choose(knight, bel);
    auto* list = ViewAt<Game::UIHeroCardEnchantVerticalScrollView>(m_screens, "materials");
    // Places 0, 2 and 4 are taken and 1 and 3 stay empty. The cost must count three materials,
    // neither stopping at the first gap nor charging for it.
    list->SetMaterial(2, bel);
    list->SetMaterial(4, bel);
    FillAll(root, rows);
    // Levels 3 and 4, then the last stays priced at 4.
    EXPECT_EQ(Text(root, "txt_hero_value_enchant"), "3,011");
    // Taken from the upgrade record for Arin, not added up from the enchant levels.
    EXPECT_EQ(Text(root, "txt_hero_value_enchant_02"), "25,000");
    EXPECT_EQ(Text(root, "txt_hero_value_enchant_04"), "150,000");
    EXPECT_EQ(Text(root, "txt_hero_name_enchant"), "Arin");
    EXPECT_EQ(Text(root, "txt_hero_name_change"), "Bel");
    EXPECT_EQ(Text(root, "txt_enchant_hero_name_02"), "Bel");
    EXPECT_EQ(Text(root, "txt_max_level_now"), "35");

    // The step is set while the same materials are still chosen, so the 0 comes from the tutorial
    // and not from an empty choice.
    M().GetTutorial().SetStep(10, 0);
    Fill(root, "txt_hero_value_enchant");
    EXPECT_EQ(Text(root, "txt_hero_value_enchant"), "0") << "the tutorial's enchant step is free";
}

TEST_F(LetterTHeroesTest, AbilityTexts) {
    NodeRef root = OpenRows({"txt_hero_name_base", "txt_abillity_base", "txt_abillity_change"});
    OpenScreens();
    GCHero* bel = MakeHero(11, kHybridT, 35);
    GCHero* knight = MakeHero(12, kMeleeT, 20);
    GCHero* odd = MakeHero(13, kOddJobT, 20);
    // Two different sources are set up: the base rows read the representative hero, Bel, and the
    // change row reads the hero selected in the list, Arin.
    ASSERT_TRUE(User().SetRepresentativeHero(bel));
    Choose(knight, nullptr);
    FillAll(root, {"txt_hero_name_base", "txt_abillity_base", "txt_abillity_change"});
    EXPECT_EQ(Text(root, "txt_hero_name_base"), "Bel");
    // Job 5 joins two ability names before one shared value, while job 1 below has a single name.
    EXPECT_EQ(Text(root, "txt_abillity_base"), "attack_point, magic_point +60");
    EXPECT_EQ(Text(root, "txt_abillity_change"), "attack_point +40");
    // The row still holds "attack_point +40", so the empty text expected next must be written by
    // the fill and cannot be a leftover.
    Choose(odd, nullptr);
    Fill(root, "txt_abillity_change");
    EXPECT_EQ(Text(root, "txt_abillity_change"), "") << "a job outside 1..5 has no name and no value";
}

TEST_F(LetterTTest, VipAndSkipPanels) {
    const std::vector<std::string> rows = {"txt_vip_grade_rate",
                                           "txt_vip_grade_count_current",
                                           "txt_vip_grade_count_need",
                                           "txt_vip_grade_count_current2",
                                           "txt_vip_grade_count_need2",
                                           "txt_ruby_num",
                                           "txt_ruby_ment_1",
                                           "txt_ruby_ment_10",
                                           "txt_skip_count_1",
                                           "txt_skip_count_unlimited_1",
                                           "txt_skip_time_10",
                                           "txt_skip_time_unlimite_10",
                                           "txt_skip_time_unserviceability_10"};
    NodeRef root = OpenRows(rows);
    // 3,500 lies between the 3,000 of grade 3 and the 4,000 of grade 4, so the rows for the
    // current and the next grade give different figures.
    User().GetInventory()->SetVipGradeCount(3500);
    User().SetDailyCount(5, 5);
    // Timer 8 is the skip cooldown; 61 seconds read "01:01".
    M().SetTimerRemaining(8, 61);
    User().SetVipGrade(3);
    FillAll(root, rows);
    EXPECT_TRUE(Shown(root, "txt_vip_grade_rate"));
    EXPECT_EQ(Text(root, "txt_vip_grade_count_current"), "3500");
    // The first pair of rows compares the count with the next grade, 3500 against 4000. The second
    // pair shows the 3,000 of the grade already held.
    EXPECT_EQ(Text(root, "txt_vip_grade_count_need"), "4000");
    EXPECT_EQ(Text(root, "txt_vip_grade_count_current2"), "3000");
    EXPECT_EQ(Text(root, "txt_vip_grade_count_need2"), "3000");
    // What is still missing to the next grade: 4,000 - 3,500 = 500.
    EXPECT_EQ(Text(root, "txt_ruby_num"), "500");
    // Stops at 0 where plain subtraction would give -2.
    EXPECT_EQ(Text(root, "txt_skip_count_1"), "0") << "3 skips with 5 used";
    EXPECT_FALSE(Shown(root, "txt_skip_count_unlimited_1"));
    EXPECT_TRUE(Shown(root, "txt_skip_time_10"));
    EXPECT_EQ(Text(root, "txt_skip_time_10"), "01:01");
    EXPECT_FALSE(Shown(root, "txt_skip_time_unlimite_10"));
    EXPECT_FALSE(Shown(root, "txt_skip_time_unserviceability_10"));

    // The top grade has no next one, so the rate and the missing amount hide. Its cooldown is 0,
    // so the time row gives way to the "unlimite" and "unserviceability" rows.
    User().SetVipGrade(10);
    for (const char* row : {"txt_ruby_ment_1", "txt_ruby_ment_10"}) {
        // Each of the two starts in the opposite of its expected state, so a fill that did nothing
        // would fail. Building a std::string makes the comparison one of text and not of pointers.
        SetHidden(NodeOf(root, row), row == std::string("txt_ruby_ment_10"));
    }
    NodeOf(root, "txt_vip_grade_count_need")->SetText(Game::ViewContent::Bytes("kept"));
    FillAll(root, rows);
    for (const char* row : {"txt_vip_grade_rate", "txt_ruby_num", "txt_ruby_ment_1", "txt_skip_time_10"}) {
        EXPECT_FALSE(Shown(root, row)) << row;
    }
    for (const char* row :
         {"txt_ruby_ment_10", "txt_skip_time_unlimite_10", "txt_skip_time_unserviceability_10"}) {
        EXPECT_TRUE(Shown(root, row)) << row;
    }
    EXPECT_EQ(Text(root, "txt_vip_grade_count_need"), "kept") << "no grade 11";

    // At the bottom the next grade, 1, exists, so the rate row has to return after grade 10 hid
    // it. Grade 0 itself has no column, which is why the second current row keeps its text.
    User().SetVipGrade(0);
    NodeOf(root, "txt_vip_grade_count_current2")->SetText(Game::ViewContent::Bytes("kept"));
    FillAll(root, rows);
    EXPECT_TRUE(Shown(root, "txt_vip_grade_rate"));
    EXPECT_EQ(Text(root, "txt_vip_grade_count_current2"), "kept") << "no grade 0";
    EXPECT_FALSE(Shown(root, "txt_skip_time_10")) << "grade 0 has no cooldown row";
}

// The count prices the standing the arena result saved from before the battle, as the defeat screens and
// the loss annulment do, not the standing the result left.
TEST_F(LetterTTest, ArenaTopazCountsTheStandingSavedBeforeTheLastBattle) {
    const std::vector<std::string> rows = {"txt_arena_topaz_count"};
    NodeRef root = OpenRows(rows);
    // The arena answer: 150 points and a streak of 3; then the lost battle's result: 250 points, no streak.
    ASSERT_TRUE(Deliver(PacketBuilder(1336, 110).U16(11, 3).U32(13 + 65, 150)));
    // The order matters: the result saves the standing that the arena answer has just set.
    ASSERT_TRUE(Deliver(PacketBuilder(1348, 32).U8(6, 0).U32(7, 250).U16(15, 0)));
    FillAll(root, rows);
    // The saved 150 points fall in 100 to 199 and give 5, and the streak of 3 gives 11, together
    // 16. The new standing, 250 points and no streak, would match neither record.
    EXPECT_EQ(Text(root, "txt_arena_topaz_count"), "x16");
}

TEST_F(LetterTTest, SkipCooldownPrice) {
    const std::vector<std::string> rows = {"txt_skip_time_10", "txt_skip_cooltime_ruby"};
    NodeRef root = OpenRows(rows);
    // Grade 2 has a cooldown of 600 in its column, so the time row is shown; from grade 8 on it
    // would be hidden.
    User().SetVipGrade(2);
    struct Case {
        double seconds;
        const char* time;
        const char* price;
        bool refreshing;
    };
    // Skipping costs 5 for each minute begun: 61 seconds count as two minutes and cost 10, while
    // 60 seconds and 1 second cost 5. Once the cooldown has run out the price is 0 and the refresh
    // stops, yet the time row stays visible at "00:00".
    for (const Case& c : {Case{61, "01:01", "10", true}, Case{60, "01:00", "5", true},
                          Case{1, "00:01", "5", true}, Case{0, "00:00", "0", false}}) {
        M().SetTimerRemaining(8, c.seconds);
        FillAll(root, rows);
        EXPECT_EQ(Text(root, "txt_skip_time_10"), c.time) << c.seconds;
        EXPECT_EQ(Text(root, "txt_skip_cooltime_ruby"), c.price) << c.seconds;
        EXPECT_EQ(NodeOf(root, "txt_skip_time_10")->HasFlag(Game::UINode::kFlagRefreshEveryFrame),
                  c.refreshing);
        EXPECT_TRUE(Shown(root, "txt_skip_time_10"));
    }
}

TEST_F(LetterTTest, TutorialGuideMarks) {
    const std::vector<std::string> rows = {
        "tuto_guide_main_vil_b", "tuto_guide_main_vil_g", "tuto_guide_w_b1", "tuto_guide_w_b2",
        "tuto_guide_w_b3",       "tuto_guide_w_b4",       "tuto_guide_w_b5"};
    NodeRef root = OpenRows(rows);
    GPStageProgress& progress = GPStageProgress::GetInstance();
    for (uint32_t stage = 1101; stage <= 1105; ++stage) {
        // Links five stages into a chain: each names the next one, and the last one names 0 as its
        // end. The third argument numbers them 1 to 5.
        progress.AddStage(stage, stage < 1105 ? stage + 1 : 0, static_cast<int16_t>(stage - 1100), 2);
    }
    std::array<uint8_t, GPStageProgress::kArraySize> clears{};
    std::array<uint8_t, GPStageProgress::kArraySize> stars{};
    // The progress object goes on reading these local arrays: the writes to clears below take
    // effect without another call. They must therefore outlive their use and be detached at the
    // end.
    progress.SetProgressArrays(clears.data(), stars.data());
    uint8_t* flags = User().GetTutorialFlags();
    // All flags start from zero, so the marks depend only on the ones set by hand here.
    std::memset(flags, 0, GPUserInfo::kTutorialFlagCount);
    flags[21] = 1;
    FillAll(root, rows);
    EXPECT_TRUE(Shown(root, "tuto_guide_w_b1")) << "1102 not yet open";
    EXPECT_FALSE(Shown(root, "tuto_guide_w_b2"));
    EXPECT_TRUE(Shown(root, "tuto_guide_main_vil_b"));
    EXPECT_TRUE(Shown(root, "tuto_guide_main_vil_g"));
    // Index 1 belongs to 1102, the second stage of the chain, and index 2 to the third. Each write
    // moves the battle mark one further, and the mark before it must disappear.
    clears[1] = 1;
    FillAll(root, rows);
    EXPECT_FALSE(Shown(root, "tuto_guide_w_b1"));
    EXPECT_TRUE(Shown(root, "tuto_guide_w_b2")) << "1102 open";
    clears[2] = 1;
    FillAll(root, rows);
    // Comparing the whole list also proves that the marks not named are hidden.
    EXPECT_EQ(ShownOf(root, rows), (std::vector<std::string>{"tuto_guide_main_vil_b", "tuto_guide_main_vil_g",
                                                             "tuto_guide_w_b3"}));
    // Three flags change together, and after that no mark may be left. Flag 21 works by its value:
    // the marks appeared with it at 1, and here it is 2.
    flags[5] = 1;
    flags[31] = 1;
    flags[21] = 2;
    FillAll(root, rows);
    EXPECT_TRUE(ShownOf(root, rows).empty());
    flags[5] = 0;
    flags[21] = 1;
    // Flags 5 and 21 are back at their earlier values, so a mark that hangs on those alone is now
    // hidden by the running step.
    M().GetTutorial().SetStep(3, 0);
    FillAll(root, rows);
    EXPECT_TRUE(ShownOf(root, rows).empty()) << "a running step hides every mark";
    // The progress object is shared and outlives the test, so it must let go of the two local
    // arrays before they go out of scope.
    progress.SetProgressArrays(nullptr, nullptr);
}

TEST_F(LetterTTest, ShopPrices) {
    const std::vector<std::string> rows = {"txt_item_name_buy", "txt_item_value_buy",
                                           "txt_item_value_buy_re"};
    // The free text has no fill of its own in this test; the price row shows or hides it, so it is
    // in the tree but not among the rows.
    ViewNode tree{.name = "shop", .children = {{.name = "txt_item_value_buy_free", .type = "Textbox"}}};
    for (const std::string& row : rows) {
        tree.children.push_back({.name = row, .type = "Textbox"});
    }
    NodeRef root = Open(tree);
    // Timer 2 governs the kind 2 item. While it runs, that item costs its 30 gems like any other.
    M().SetTimerRemaining(2, 100);
    struct Case {
        uint32_t item;
        const char* price;
        const char* again;
    };
    // The dollar price comes first, with two decimals, so 4.99 wins over the 1,200 gems beside it,
    // and the VIP price of 50 wins over the siege price of 80. The last row is the gem price less
    // 5, without grouping: 1,200 gives "1195" and 3 gives "-2", but an item without gems gives
    // "0", not "-5".
    for (const Case& c :
         {Case{kGemItemT, "1,200", "1195"}, Case{kFameItemT, "300", "0"}, Case{kVipCoinItemT, "50", "0"},
          Case{kDollarItemT, "4.99", "1195"}, Case{kPricelessItemT, "0", "0"}, Case{kFreeItemT, "30", "25"},
          Case{kSmallGemItemT, "3", "-2"}, Case{kRoundDollarItemT, "5.00", "0"}}) {
        ASSERT_NE(OpenShopAndTap("ui/shop_list.vyu", c.item), nullptr);
        // Hidden again before each fill, so that the check below catches a fill that shows it
        // while the timer runs.
        SetHidden(NodeOf(root, "txt_item_value_buy_free"), true);
        FillAll(root, rows);
        EXPECT_EQ(Text(root, "txt_item_name_buy"), "Item" + std::to_string(c.item));
        EXPECT_EQ(Text(root, "txt_item_value_buy"), c.price) << c.item;
        EXPECT_EQ(Text(root, "txt_item_value_buy_re"), c.again) << c.item;
        EXPECT_TRUE(Shown(root, "txt_item_value_buy"));
        EXPECT_FALSE(Shown(root, "txt_item_value_buy_free")) << "a running countdown leaves the free text";
    }
    // With the timer run out the same item becomes free: the price hides and the free text takes
    // its place.
    M().SetTimerRemaining(2, 0);
    ASSERT_NE(OpenShopAndTap("ui/shop_list.vyu", kFreeItemT), nullptr);
    Fill(root, "txt_item_value_buy");
    EXPECT_FALSE(Shown(root, "txt_item_value_buy"));
    EXPECT_TRUE(Shown(root, "txt_item_value_buy_free"));
}

TEST_F(LetterTTest, CostumeAndSalePrices) {
    const std::vector<std::string> rows = {"txt_costume_name_buy", "txt_costume_value_buy", "txt_sell_price",
                                           "txt_sell_item_price"};
    ViewNode tree{.name = "sale",
                  .children = {{.name = "costumes", .type = "Costume ScrollView"},
                               {.name = "heroes", .type = "Hero Card Vertical ScrollView"},
                               {.name = "items", .type = "Inventory Item ScrollView"}}};
    for (const std::string& row : rows) {
        tree.children.push_back({.name = row, .type = "Textbox"});
    }
    NodeRef root = Open(tree);
    for (const std::string& row : rows) {
        // A marker, set after opening because the fills on load may already have written to the
        // rows.
        NodeOf(root, row)->SetText(Game::ViewContent::Bytes("kept"));
    }
    FillAll(root, rows);
    EXPECT_EQ(Text(root, "txt_costume_name_buy"), "kept") << "no costume chosen";
    EXPECT_EQ(Text(root, "txt_costume_value_buy"), "kept");
    EXPECT_EQ(Text(root, "txt_sell_price"), "kept") << "no hero chosen";
    // The item row differs from the other three: an open list with nothing selected counts as a
    // total of 0, where they keep their old text.
    EXPECT_EQ(Text(root, "txt_sell_item_price"), "0") << "the inventory list open, nothing selected";

    ViewAt<Game::UICostumeScrollView>(root, "costumes")->SetSelectedCostumeID(static_cast<int>(kCostumeT));
    GCHero* hero = MakeHero(11, kMeleeT, 10);
    // Differs from the grade 4 in the hero's record, so the price must come from the hero itself.
    hero->SetGrade(2);
    ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes")->SetSelectedHero(hero, 0);
    FillAll(root, rows);
    EXPECT_EQ(Text(root, "txt_costume_name_buy"), "Robe");
    EXPECT_EQ(Text(root, "txt_costume_value_buy"), "4500");
    // Compared with the rule's own answer for grade 2 and level 10, so a change to the price table
    // does not break this test.
    EXPECT_EQ(Text(root, "txt_sell_price"),
              std::to_string(GPGameRule::GetInstance().GetHeroSellPrice(2, 10)));
}

TEST_F(LetterTTest, QuestAndRaidTabs) {
    const std::vector<std::string> tabs = {"tab_quest_01", "tab_quest_02", "tab_quest_03", "tab_quest_04",
                                           "tab_quest_05"};
    NodeRef root = OpenRows(tabs);
    // Returns the selected tabs in the order of the names; an empty list means that none is on.
    auto selected = [&] {
        std::vector<std::string> out;
        for (const std::string& tab : tabs) {
            if (Selected(root, tab)) {
                out.push_back(tab);
            }
        }
        return out;
    };
    GPQuestList* quests = User().GetQuests();
    struct Case {
        bool follow;
        int tab;
        bool completed;
        uint32_t completedTab;
        std::vector<std::string> selected;
    };
    // Without the follow flag the chosen tab decides: 4 selects the fourth, 6 none. With it the
    // chosen tab is ignored and the quest list decides: a completed quest of tab 3 selects the
    // third, and with nothing completed the result is that of tab 0. There both 01 and 02 select
    // themselves, and 02 stays on because it is filled later.
    const Case cases[] = {
        {false, 4, false, 0, {"tab_quest_04"}}, {false, 0, false, 0, {"tab_quest_02"}},
        {false, 1, false, 0, {"tab_quest_01"}}, {false, 6, false, 0, {}},
        {true, 4, true, 3, {"tab_quest_03"}},   {true, 4, false, 0, {"tab_quest_02"}},
        {true, 0, true, 1, {"tab_quest_01"}},
    };
    for (const Case& c : cases) {
        for (const std::string& tab : tabs) {
            // Cleared by hand, since a row never clears itself and a tab from the case before
            // could stay on.
            NodeOf(root, tab)->SetFlag(Game::UINode::kFlagChecked, false);
        }
        M().SetQuestTabFlag(c.follow);
        M().SetQuestTab(c.tab);
        quests->SetListFlag(c.completed ? 1 : 0);
        quests->SetListValue(c.completedTab);
        FillAll(root, tabs);
        EXPECT_EQ(selected(), c.selected) << c.follow << " " << c.tab << " " << c.completedTab;
    }

    // A row only selects: a tab already on stays on.
    for (const std::string& tab : tabs) {
        NodeOf(root, tab)->SetFlag(Game::UINode::kFlagChecked, tab == "tab_quest_05");
    }
    M().SetQuestTabFlag(false);
    // Tab 7 belongs to none of the five, so no fill acts and the tab checked by hand must still be
    // on.
    M().SetQuestTab(7);
    FillAll(root, tabs);
    EXPECT_EQ(selected(), (std::vector<std::string>{"tab_quest_05"}));

    // The six names end up in two groups, so selecting a raid tab cannot switch off an event tab.
    NodeRef raid = OpenRows({"tab_raid_01", "tab_raid_02", "tab_raid_03", "tab_event_quest_01",
                             "tab_event_quest_02", "tab_event_quest_03"});
    // Raid and event tabs count from 0, so 2 selects tab_raid_03 and 0 selects tab_event_quest_01.
    // The quest tabs 3 to 5 carry their own number instead.
    M().GetRaidModel().SetListTab(2);
    M().SetQuestEventTab(0);
    FillAll(raid, {"tab_raid_01", "tab_raid_02", "tab_raid_03", "tab_event_quest_01", "tab_event_quest_02",
                   "tab_event_quest_03"});
    EXPECT_FALSE(Selected(raid, "tab_raid_01"));
    EXPECT_FALSE(Selected(raid, "tab_raid_02"));
    EXPECT_TRUE(Selected(raid, "tab_raid_03"));
    EXPECT_TRUE(Selected(raid, "tab_event_quest_01"));
}

// A play on the game manager's own scene that leaves every touch to the UI.
class TabTouchPlay : public Game::BaseGamePlay {
public:
    TabTouchPlay() : BaseGamePlay(1) {}
    // Must be called before the play becomes current, since the play creates no scene itself.
    void UseScene(const Engine::PointerTo<Game::Scene>& scene) { m_scene = scene; }
    // This and the next two do nothing, so changing to this play neither loads nor clears anything
    // in the scene the test shares with the game manager.
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
};

// A touch at a UI point, in the pixels of the 1136 x 640 surface.
Game::TouchInput TabTouchAt(float uiX, float uiY, bool began) {
    // The UI is 6.25 units high and as wide as the surface's proportions require, about 11.09, so
    // one unit is 102.4 pixels on both axes.
    const float width = 6.25f * 1136.0f / 640.0f;
    Game::TouchInput touch;
    touch.began = began ? 1 : 0;
    touch.ended = began ? 0 : 1;
    // Only the press carries a position; the release is sent as having none.
    touch.hasPosition = began ? 1 : 0;
    // UI points start at the centre with y upwards, pixels at the top left with y downwards, so x
    // is shifted by half the width and y is turned over. (0, 0) becomes (568, 320) and (1, 1)
    // becomes (670, 217), the fractions being cut off.
    touch.x = static_cast<int>((uiX + width / 2) / width * 1136.0f);
    touch.y = static_cast<int>((3.125f - uiY) / 6.25f * 640.0f);
    return touch;
}

// Touching a quest tab runs its command, whose refresh leaves only that tab selected.
TEST_F(LetterTTest, TouchingAQuestTabSelectsOnlyIt) {
    Engine::PointerTo<TabTouchPlay> play;
    play.Create()->UseScene(M().GetScene());
    // The play has to sit in its slot before ChangePlay can switch to slot 1.
    Game::PlayModuleManager::GetInstance().SetPlay(1, play);
    Game::PlayModuleManager::GetInstance().ChangePlay(1, false, false, true);
    M().SetQuestTab(0);
    // Starts in the mode that follows the quest list, so the touch has to change two things: the
    // chosen tab and this flag.
    M().SetQuestTabFlag(true);
    // The touched tab lies on top of its siblings.
    const std::vector<std::string> tabs = {"tab_quest_01", "tab_quest_02", "tab_quest_03", "tab_quest_05",
                                           "tab_quest_04"};
    NodeRef root = OpenRows(tabs);
    NodeRef touched = NodeOf(root, "tab_quest_04");
    touched->SetActionName("Quest select to tab.");
    // The command takes the tab number from this text, so it must match the button's name for the
    // checks at the end.
    touched->SetActionText(Game::ViewContent::Bytes("4"));
    EXPECT_TRUE(Selected(root, "tab_quest_02")) << "nothing completed: the later of 01 and 02";
    const Game::UIRect rect = touched->GetScreenRect(nullptr, true);
    const float x = rect.x + rect.width / 2;
    // The rectangle's y is its upper edge and UI y grows upwards, so the centre lies half a height
    // below it.
    const float y = rect.y - rect.height / 2;
    Game::TouchInput press = TabTouchAt(x, y, true);
    // A tap is a press followed by a release, sent as two inputs. A frame runs after them before
    // the result is read.
    GameTouch(&press);
    Game::TouchInput release = TabTouchAt(x, y, false);
    GameTouch(&release);
    GameFrame(1.0 / 30);
    // The command stores the touched tab and ends the follow mode; otherwise the refresh would
    // ignore tab 4 and select tab_quest_02 again.
    EXPECT_EQ(M().GetQuestTab(), 4);
    EXPECT_FALSE(M().IsQuestTabFlag());
    for (const std::string& tab : tabs) {
        EXPECT_EQ(Selected(root, tab), tab == "tab_quest_04") << tab;
    }
}

// Rows written through a text box or a radio button leave a node of another view class as it was.
TEST_F(LetterTTest, RowsCheckTheirViewClass) {
    const std::vector<std::string> rows = {"text_ac_level",       "txt_success_grade",
                                           "txt_sell_item_price", "txt_item_value_buy_re",
                                           "tab_raid_01",         "tab_quest_01"};
    // The lists, the shop item and the tab numbers set below give each row something to write.
    // Without them a row could stay unchanged for lack of data and the view class would not be
    // tested.
    ViewNode tree{.name = "wrong",
                  .children = {{.name = "items", .type = "Inventory Item ScrollView"},
                               {.name = "heroes", .type = "Hero Card Vertical ScrollView"}}};
    for (const std::string& row : rows) {
        // An ImageView is neither the text box nor the radio button that these rows write through.
        tree.children.push_back({.name = row, .type = "ImageView"});
    }
    NodeRef root = Open(tree);
    ViewAt<Game::UIHeroCardVerticalScrollView>(root, "heroes")->SetSelectedHero(MakeHero(11, kMeleeT, 30), 0);
    ASSERT_NE(OpenShopAndTap("ui/shop_list.vyu", kGemItemT), nullptr);
    M().GetRaidModel().SetListTab(0);
    M().SetQuestTab(0);
    for (const std::string& row : rows) {
        NodeRef node = NodeOf(root, row);
        node->SetText(Game::ViewContent::Bytes("kept"));
        // The whole flag word is compared, so a change of any flag counts, not only of the hidden
        // or checked one.
        const uint32_t flags = node->GetFlags();
        Fill(root, row);
        EXPECT_EQ(Text(root, row), "kept") << row;
        EXPECT_EQ(node->GetFlags(), flags) << row;
    }
}

} // namespace
