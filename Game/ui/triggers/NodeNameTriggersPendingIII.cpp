// Trigger groups whose actions are still to come: listed so that their names are claimed, no action yet.
#include "Game/ui/triggers/NodeNameTriggers.h"

namespace Game {

// Supplies further fixed tables of UI node names whose action is null, in groups from touch
// tooltips to raid and slot buttons. As a group is asked for, its function returns a non-owning
// span over a function-local static array, so the rows stay valid for the whole run. Nothing is
// computed or changed, and no group depends on another. A reader of these rows must handle the
// null action itself.
std::span<const NodeNameTrigger> HeroSkillTooltipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"touch_skill01", nullptr},
        {"touch_skill02", nullptr},
        {"touch_info_skill_01", nullptr},
        {"touch_info_skill_02", nullptr},
        {"touch_info_skill_03", nullptr},
        {"touch_card_skill_01", nullptr},
        {"touch_card_skill_02", nullptr},
        {"touch_card_skill_03", nullptr},
        {"touch_card_skill_01_friend", nullptr},
        {"touch_card_skill_02_friend", nullptr},
        {"touch_card_skill_03_friend", nullptr},
        {"touch_card_job", nullptr},
    };
    // The length, 12, comes from the array type, so the span cannot drift from the rows listed.
    return triggers;
}
// The numbering is not regular: 01 and 02 have a "_slot2" partner while 03 and 04 have none, and
// the friend rows use w, ar and a with a digit. Building these names in a loop would miss some.
std::span<const NodeNameTrigger> CardItemTooltipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"touch_card_item_01", nullptr},         {"touch_card_item_01_slot2", nullptr},
        {"touch_card_item_02", nullptr},         {"touch_card_item_02_slot2", nullptr},
        {"touch_card_item_03", nullptr},         {"touch_card_item_04", nullptr},
        {"touch_card_item_w1_friend", nullptr},  {"touch_card_item_w2_friend", nullptr},
        {"touch_card_item_ar1_friend", nullptr}, {"touch_card_item_ar2_friend", nullptr},
        {"touch_card_item_a1_friend", nullptr},  {"touch_card_item_a2_friend", nullptr},
    };
    return triggers;
}
// Two rows with different stems, so neither name can be derived from the other.
std::span<const NodeNameTrigger> PlayerSkillTooltipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"touch_player_skill", nullptr},
        {"touch_guild_skill", nullptr},
    };
    return triggers;
}
// "touch_tooltip" is the beginning of the other two names and needs a whole-name comparison to
// stay distinct.
std::span<const NodeNameTrigger> TextTooltipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"touch_tooltip", nullptr},
        {"touch_tooltip_ondri", nullptr},
        {"touch_tooltip_siege", nullptr},
    };
    return triggers;
}
// One row, returned as a span of length 1.
std::span<const NodeNameTrigger> IntroEndTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"tmr_end_of_pellucor_bi", nullptr},
    };
    return triggers;
}
// Another group of one row; further names can be added without touching the signature.
std::span<const NodeNameTrigger> SeasonArenaTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"season_arena_ready", nullptr},
    };
    return triggers;
}
// Show and hide are two independent keys, not one key with a state.
std::span<const NodeNameTrigger> TowerFriendTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"friend_list_show", nullptr},
        {"friend_list_hide", nullptr},
    };
    return triggers;
}
// The three "friend_arrange_" rows name one ordering each; "friend_take_send" is in the same table
// but outside that scheme.
std::span<const NodeNameTrigger> FriendOrderTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"friend_take_send", nullptr},
        {"friend_arrange_name", nullptr},
        {"friend_arrange_time", nullptr},
        {"friend_arrange_point", nullptr},
    };
    return triggers;
}
// The minus and plus signs are ordinary characters of the names. Without them both rows would read
// "fx_sound_".
std::span<const NodeNameTrigger> VolumeCostumeTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"fx_sound_-", nullptr},
        {"fx_sound_+", nullptr},
        {"soldier_npc_btn", nullptr},
        {"show_costume_shop", nullptr},
    };
    return triggers;
}
// The herocontrol buttons take four rows: one without a number, then 1 to 3.
std::span<const NodeNameTrigger> RaidTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"raid_btn_vil_go_to", nullptr},
        {"raid_rare_btn_vil_go_to", nullptr},
        {"raid_result_close_refresh", nullptr},
        {"raid_btn_herocontrol", nullptr},
        {"raid_btn_herocontrol1", nullptr},
        {"raid_btn_herocontrol2", nullptr},
        {"raid_btn_herocontrol3", nullptr},
        {"raid_decide_item_made_cancel", nullptr},
        {"raid_decide_item_made_immediately", nullptr},
        {"raid_decide_item_receive", nullptr},
    };
    return triggers;
}
// Hero and item names run in parallel for "_inven_add_btn" and "_inven_add_req" only; the other
// three rows have no counterpart.
std::span<const NodeNameTrigger> SlotExpansionTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"hero_inven_add_btn", nullptr}, {"hero_close_btn", nullptr},     {"hero_inven_add_req", nullptr},
        {"hero_remove_all", nullptr},    {"item_inven_add_btn", nullptr}, {"item_inven_add_req", nullptr},
        {"random_level_btn", nullptr},
    };
    return triggers;
}
// Seven names with several unrelated prefixes share this table, so a prefix does not tell which
// group a name belongs to.
std::span<const NodeNameTrigger> EventBoxTabTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"enchant_arrow_down", nullptr},     {"enchant_arrow_up", nullptr},
        {"event_mimic_reward_btn", nullptr}, {"invite_icon_ondri_1", nullptr},
        {"invite_icon_ondri_2", nullptr},    {"rbtn_item_tab", nullptr},
        {"rbtn_jewel_tab", nullptr},
    };
    return triggers;
}

} // namespace Game
