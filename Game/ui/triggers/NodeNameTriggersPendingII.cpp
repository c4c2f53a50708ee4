// Trigger groups whose actions are still to come: listed so that their names are claimed, no action yet.
#include "Game/ui/triggers/NodeNameTriggers.h"

namespace Game {

// Supplies fixed tables that pair UI node names with a null action, one table for each group of
// controls. Each function holds its rows in a function-local static array, which lives until the
// program ends, and returns a span over it. The span owns nothing: callers can keep it, but must
// not free what it points at. The tables are constant, so the functions share no state and can be
// called in whatever order. Since the action field is null throughout, code that finds a name here
// has to test the action before calling it.
std::span<const NodeNameTrigger> OptionBoxTriggers() {
    // The array has to stay static. The returned span is just a pointer and a length, so an
    // ordinary local array would be gone by the time the caller read it.
    static const NodeNameTrigger triggers[] = {
        {"checkbox_music", nullptr},          {"checkbox_sound", nullptr},
        {"checkbox_safe", nullptr},           {"checkbox_raidhide", nullptr},
        {"checkbox_gameend", nullptr},        {"checkbox_action", nullptr},
        {"checkbox_action_cri", nullptr},     {"checkbox_skill_reserve1", nullptr},
        {"checkbox_skill_reserve2", nullptr}, {"checkbox_skill_reserve3", nullptr},
        {"checkbox_ondri_ignore", nullptr},   {"checkbox_ondri_img", nullptr},
        {"checkbox_frame_low", nullptr},      {"checkbox_frame_middle", nullptr},
        {"checkbox_frame_high", nullptr},     {"checkbox_texture_low", nullptr},
        {"checkbox_texture_middle", nullptr}, {"checkbox_texture_high", nullptr},
        {"checkbox_graphic_low", nullptr},    {"checkbox_graphic_middle", nullptr},
        {"checkbox_graphic_high", nullptr},   {"checkbox_redown001", nullptr},
    };
    // The span takes its length from the array, 22 rows here, so adding or removing a row needs no
    // separate count.
    return triggers;
}
// "coupon_input" is also the beginning of "coupon_input_inoption", so the two rows are told apart
// only when names are compared whole.
std::span<const NodeNameTrigger> ChatInputTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"coupon_input", nullptr},  {"coupon_input_inoption", nullptr},  {"chatting_input", nullptr},
        {"chatting_test", nullptr}, {"chatting_friend_search", nullptr},
    };
    return triggers;
}
// Numbered names are spelled out one by one, with no pattern row. A fourth
// "cash_event_three_type_" node would need a row of its own.
std::span<const NodeNameTrigger> TermsCashEventTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"chk_agree1", nullptr},
        {"chk_agree2", nullptr},
        {"cash_event_close", nullptr},
        {"cash_event_combo_buy", nullptr},
        {"cash_event_combo_buy_new", nullptr},
        {"cash_event_three_type_1", nullptr},
        {"cash_event_three_type_2", nullptr},
        {"cash_event_three_type_3", nullptr},
    };
    return triggers;
}
// "prologue" and "prologue2" are two separate keys, as the digit is part of the name and not an
// index.
std::span<const NodeNameTrigger> PauseMenuTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"credits", nullptr},
        {"pause_btn_raid", nullptr},
        {"pause_btn_gotovillage", nullptr},
        {"pause_btn_worldmap", nullptr},
        {"pause_btn_limitless", nullptr},
        {"pause_btn_arena", nullptr},
        {"pause_btn_friend_battle", nullptr},
        {"pause_btn_siege", nullptr},
        {"prologue", nullptr},
        {"prologue2", nullptr},
    };
    return triggers;
}
// A row carries just a name and an action, so names with unrelated prefixes can share one table.
std::span<const NodeNameTrigger> SkillTreeQuestTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"creat_raid_item", nullptr},       {"popup_information", nullptr},
        {"player_skill_tree_att", nullptr}, {"player_skill_tree_def", nullptr},
        {"quest_select_hero", nullptr},     {"quest_select_hero_req", nullptr},
    };
    return triggers;
}
// A single row is still kept as an array, so the result is a span of length 1 and callers can loop
// over it like the longer groups.
std::span<const NodeNameTrigger> EventBuffTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"event_buff_btn", nullptr},
    };
    return triggers;
}
// "guildname_change_checkbtn" has no underscore after "guild", unlike its neighbours. The text is
// the key, so evening out the spelling would make it a different name.
std::span<const NodeNameTrigger> GuildCreationTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"guild_btn_name_check", nullptr},     {"guildname_change_checkbtn", nullptr},
        {"guild_btn_create", nullptr},         {"guild_info_btn1", nullptr},
        {"guild_name_condition_btn", nullptr}, {"guild_notice_condition_btn", nullptr},
        {"guild_search_refresh", nullptr},     {"guild_search_editbox", nullptr},
    };
    return triggers;
}
// Names ending in "_send" are rows beside the plain ones, not variants derived from them.
// "guild_join_btn" even has two such forms, "_send_normal" and "_send_request".
std::span<const NodeNameTrigger> GuildMembershipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"guild_selfguild_open", nullptr},       {"guild_join_btn", nullptr},
        {"guild_join_btn_send_normal", nullptr}, {"guild_join_btn_send_request", nullptr},
        {"guild_join_normal_info", nullptr},     {"guild_info_btn", nullptr},
        {"guild_join_cancel_btn", nullptr},      {"guild_join_cancel_btn_send", nullptr},
        {"guild_visit_join", nullptr},           {"guild_visit_cancel", nullptr},
        {"guild_member_btn_dropout", nullptr},   {"guild_member_btn_dropout_send", nullptr},
    };
    return triggers;
}
// Dissolve, accept, reject and expel each take two rows, plain and "_send"; with the five
// remaining names that makes 13.
std::span<const NodeNameTrigger> GuildMasterTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"guild_master_btn_dissolve", nullptr},   {"guild_master_btn_dissolve_send", nullptr},
        {"guild_master_btn_accept", nullptr},     {"guild_master_btn_accept_send", nullptr},
        {"guild_master_btn_reject", nullptr},     {"guild_master_btn_reject_send", nullptr},
        {"guild_master_btn_expel", nullptr},      {"guild_master_btn_expel_send", nullptr},
        {"guild_master_join_btn", nullptr},       {"guild_master_admin_btn", nullptr},
        {"guild_master_admin_btn_info", nullptr}, {"guild_master_arrange_1", nullptr},
        {"guild_master_arrange_2", nullptr},
    };
    return triggers;
}
// The same six endings appear once under "notice" and once under "introduce", giving 12 rows. An
// ending added for one side is not added for the other by itself.
std::span<const NodeNameTrigger> GuildNoticeTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"guild_master_notice_chatting", nullptr},    {"guild_master_notice_write", nullptr},
        {"guild_master_notice_cancel", nullptr},      {"guild_master_notice_save", nullptr},
        {"guild_master_notice_modify", nullptr},      {"guild_master_notice_delete", nullptr},
        {"guild_master_introduce_chatting", nullptr}, {"guild_master_introduce_write", nullptr},
        {"guild_master_introduce_cancel", nullptr},   {"guild_master_introduce_save", nullptr},
        {"guild_master_introduce_modify", nullptr},   {"guild_master_introduce_delete", nullptr},
    };
    return triggers;
}
// "guild_master_skill", "guild_master_skill_buy" and "guild_master_skill_buy_send" each begin with
// the one before, so matching by prefix would mix them up.
std::span<const NodeNameTrigger> GuildLevelTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"guild_master_lv", nullptr},
        {"guild_master_lv_send", nullptr},
        {"guild_master_skill", nullptr},
        {"guild_master_skill_buy", nullptr},
        {"guild_master_skill_buy_send", nullptr},
    };
    return triggers;
}

} // namespace Game
