/*
 * Holds the two button-name tables of the trigger chains against lists written out by hand.
 * ChainNames reduces a table to its names, and the test compares them with the expected array
 * position by position, so an added, dropped, renamed or moved entry fails. The names of both
 * tables are then pooled to check that none occurs twice and that all begin with a lower-case 'b'.
 * A change to a table therefore needs the same change in its array here, and in the count 121 or
 * 50 when the length changes. No game is started and no button body runs.
 */
#include "Game/ui/triggers/UIHandlerButtonChains.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The continuation chain's names in their compare order.
const char* const kButtonChainNames[] = {
    "bg_sound_-",
    "bg_sound_+",
    "btn_customBGM",
    "btn_customBG",
    "btn_get_reward",
    "btn_tower_selection",
    "btn_recieve_attain",
    "btn_raid_reward_recive",
    "btn_attendance_check_btn",
    "btn_select_hero",
    "btn_select_hero_limit",
    "btn_select_hero_luckybox",
    "btn_select_hero_limit_req",
    "btn_select_hero_luckybox_req",
    "btn_select_hero_eventbox_req",
    "btn_close_raid",
    "btn_select_hero_req",
    "btn_select_hero_quest_req",
    "btn_village_again",
    "btn_world_map_again",
    "btn_recommend_formation",
    "btn_upgrade_fomation",
    "btn_enchant_fomation_01",
    "btn_enchant_fomation_02",
    "btn_enchant_fomation_03",
    "btn_enchant_fomation_04",
    "btn_gotovillage_enchant",
    "btn_week_easy",
    "btn_week_normal",
    "btn_hero_evol_info_close",
    "btn_week_hard",
    "btn_week_legend",
    "btn_retry_open_popup",
    "btn_skilltree_learn",
    "btn_skilltree_ruby_learn",
    "btn_skilltree_ruby_real_learn",
    "btn_item_enchant",
    "btn_enchant_item_req",
    "btn_enchant_item",
    "btn_equip",
    "btn_slot_equim_1",
    "btn_slot_equim_2",
    "btn_week_rejoin",
    "btn_weapon_enchant_type1",
    "btn_carddetail_close",
    "btn_armor_enchant_type1",
    "btn_hero_limit_close_btn",
    "btn_hero_upgrade_close_btn",
    "btn_upgrade_item_req",
    "btn_card_item_01",
    "btn_card_item_02",
    "btn_card_item_01_slot2",
    "btn_card_item_02_slot2",
    "btn_info_icon3_slot1",
    "btn_info_icon4",
    "btn_close_skilltree",
    "btn_evolution_upgrade",
    "btn_item_upgrade",
    "btn_weapon_upgrade_type1",
    "btn_armor_upgrade_type1",
    "btn_player_skill",
    "btn_retry_weekdungeon",
    "btn_daydungeon",
    "btn_open_itembook",
    "btn_open_herobook",
    "btn_stage_inven_full",
    "btn_stage_inven_full_close",
    "btn_skilltree",
    "btn_skilltree_extension",
    "btn_skilltree_pre",
    "btn_formation",
    "btn_skillpreview_exit",
    "btn_wildcard",
    "btn_skill01",
    "btn_skill02",
    "btn_skill03",
    "btn_skill04",
    "btn_set_formation",
    "btn_set_formation_cancel",
    "btn_server_connection",
    "btn_enchant_04",
    "btn_enchant_00",
    "btn_enchant_01_check",
    "btn_enchant_01",
    "btn_enchant_02",
    "btn_enchant_03",
    "btn_slot_weapon",
    "btn_slot_armor",
    "btn_enchant_execute_04",
    "btn_enchant_execute",
    "btn_enchant_execute_01",
    "btn_enchant_execute_02",
    "btn_enchant_execute_03",
    "btn_herobook",
    "btn_login",
    "btn_guest_login_ok",
    "btn_guest_login_ok_test",
    "btn_deactivate_account_game",
    "btn_deactivate_cancel",
    "btn_deactivate_login",
    "btn_login_using_ondri_id",
    "btn_channel_move",
    "btn_channel_guild_move",
    "btn_Pelta_login",
    "btn_Moorlo_login",
    "btn_skill_freeview",
    "btn_get_info",
    "btn_page_before",
    "btn_page_next",
    "btn_skill_freeview_card",
    "btn_deactivate_no",
    "btn_bigboss",
    "btn_raid_refresh",
    "btn_ondri_logout_done",
    "btn_ui_close",
    "btn_creation_mark_yes",
    "btn_creation_mark_no",
    "btn_friend_present_send",
    "btn_raid_over_enter",
    "btn_ondri_gift",
    "btn_account_creation_cancel",
};

// The third chain's names in their compare order.
const char* const kButtonChainNames2[] = {
    "btn_limit_tower_icon",
    "btn_weapon_evolution_upgrade_type1",
    "btn_item_evolution_upgrade",
    "btn_evolution_upgrade_item",
    "btn_item_special_upgrade",
    "btn_recommend_team",
    "btn_normal_update",
    "btn_saving_update",
    "btn_exceed_brag",
    "btn_boast_pelta",
    "btn_boast_moorlo",
    "btn_boast_b_risk",
    "btn_boast_moment",
    "btn_friend_boast",
    "btn_friend_boast_ok",
    "btn_close_herocontrol",
    "btn_server_connection__2",
    "btn_server_connection__3",
    "btn_skip_1",
    "btn_skip_go",
    "btn_skip_10",
    "btn_skip_time_del",
    "btn_skip_time_del_ruby",
    "btn_open_selectdeck",
    "btn_relogin_messanger",
    "btn_common_messagebox_001",
    "btn_herocontrol_normal",
    "btn_herocontrol_arena",
    "btn_tpackage_buy",
    "btn_attendance_quest_close",
    "btn_topaz_retry_battle",
    "btn_topaz_retry_tower",
    "btn_retry_adv",
    "btn_retry_tower",
    "btn_un_equip_item_req",
    "btn_topaz_change_item",
    "btn_topaz_change_hero",
    "btn_select_hero_CA_req",
    "btn_select_hero_quest_reward",
    "btn_itemupgrade_result_close",
    "btn_wifiguide",
    "btn_combine_result_close",
    "btn_my_pelta_no",
    "btn_my_pelta_vip",
    "btn_pelta_vip_new",
    "btn_pelta_svip_new",
    "btn_pelta_vip_old",
    "btn_pelta_svip_old",
    "battlefield_pause_button_exit_raid",
    "battlefield_pause_button_raid",
};

// Copies each name into a string and keeps the chain's order, so the comparison is by text and by
// position. An empty chain gives an empty list.
std::vector<std::string> ChainNames(std::span<const Game::NodeNameTrigger> chain) {
    std::vector<std::string> names;
    for (const Game::NodeNameTrigger& entry : chain) {
        names.emplace_back(entry.name);
    }
    return names;
}

// Order is part of what is checked: two swapped entries fail even though the same names are
// present.
TEST(ButtonChainTables, BothChainsListTheirNamesOnceInOrder) {
    struct Case {
        std::span<const Game::NodeNameTrigger> chain;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Game::ButtonChainTriggers(), {std::begin(kButtonChainNames), std::end(kButtonChainNames)}},
        {Game::ButtonChainTriggers2(), {std::begin(kButtonChainNames2), std::end(kButtonChainNames2)}},
    };
    // Collects the names as the chains give them, not as the arrays expect them, so the checks
    // after the loop judge the real tables.
    std::vector<std::string> all;
    for (const Case& c : cases) {
        const std::vector<std::string> names = ChainNames(c.chain);
        EXPECT_EQ(names, c.expected);
        all.insert(all.end(), names.begin(), names.end());
    }
    // These count the arrays above. Together with the equality in the loop they also fix the
    // length of the chains, so an entry dropped from both a chain and its array still shows up
    // here.
    EXPECT_EQ(cases[0].expected.size(), 121u);
    EXPECT_EQ(cases[1].expected.size(), 50u);
    // Sorting puts equal names next to each other, which is what adjacent_find needs: it compares
    // neighbours only. The sort works on a copy. A name listed in both chains fails just as a name
    // listed twice in one chain does.
    std::vector<std::string> sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "a name is in both chains or twice";
    // A name with another first letter would break the rule that just names beginning with a
    // lower-case 'b' belong in these tables. The failing name is printed, since the loop goes on
    // after a failure.
    for (const std::string& name : all) {
        EXPECT_EQ(name.front(), 'b') << name;
    }
}

} // namespace
