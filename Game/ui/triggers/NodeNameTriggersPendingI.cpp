// Trigger groups whose actions are still to come: listed so that their names are claimed, no action yet.
#include "Game/ui/triggers/NodeNameTriggers.h"

namespace Game {

// The dispatcher finds these names, skips the null action and still answers true; the node's
// command then runs as usual. To add an action, replace the null in place, because listing the
// name in a second group trips the duplicate assert.
std::span<const NodeNameTrigger> AccountPromptTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"account_change_checkbtn", nullptr},
        {"deactivate_account_done", nullptr},
        {"dtn_download_msg_ok", nullptr},
        {"dtn_download_msg_cancel", nullptr},
        {"log_out", nullptr},
    };
    return triggers;
}
std::span<const NodeNameTrigger> ArenaRankingTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"arena_rank_page_before", nullptr},
        {"arena_rank_page_after", nullptr},
        {"arena_nullity_lose", nullptr},
    };
    return triggers;
}
std::span<const NodeNameTrigger> HeroBookArrowTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"lvl_arrow_up", nullptr},
        {"lvl_arrow_down", nullptr},
        {"lucky_mimic_reward_btn", nullptr},
    };
    return triggers;
}
// Lookup compares whole names with case, so the capital B in "notice_Button_1" must match the
// layout's node name exactly.
std::span<const NodeNameTrigger> MailNoticeVipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"mail_popup_btn", nullptr},
        {"notice_Button_1", nullptr},
        {"notice_Button_2", nullptr},
        {"vip_grade_help", nullptr},
    };
    return triggers;
}

} // namespace Game
