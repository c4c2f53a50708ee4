/*
 * Maps the name of a touched node to a button body and runs it. Two constant tables pair node
 * names with ButtonBody functions. Each of the two UIHandler entry points turns its weak node
 * reference into a PointerTo, picks one table and hands both to RunButtonChain, which finds the
 * entry, calls its action and reports whether the name was listed. The entry points differ in
 * where the action text comes from: the first reads it from the node, the second receives it from
 * its caller. No state is kept here between calls.
 */
#include "Game/ui/triggers/UIHandlerButtonChains.h"
#include "Game/ui/triggers/UIHandler.h"
#include "Game/ui/triggers/UIHandlerButtonBodies.h"
#include "engine/ui/UINode.h"

#include <cstring>

namespace Game {

namespace {

// The first listed entry whose name equals the node's whole name; null when none does.
const NodeNameTrigger* FindButtonChainEntry(std::span<const NodeNameTrigger> chain, const std::string& name) {
    // The scan is linear and stops at the first equal name, so if a name were listed twice in one
    // table only the earlier entry would run.
    for (const NodeNameTrigger& entry : chain) {
        // Equality covers the whole string, which is why "btn_skilltree" can stand after
        // "btn_skilltree_learn" without either one catching the other's touches. With a prefix
        // comparison the order of the table would start to matter.
        if (name == entry.name) {
            // The loop variable is a reference, so this is the address of the table element itself
            // and stays usable after the return for as long as the table exists.
            return &entry;
        }
    }
    // Null means that the name is not listed. That differs from an entry whose action is null,
    // which is returned as a normal find, so callers have to test the two cases separately.
    return nullptr;
}

// Returns true when the table lists the node's name, and false when there is no node or no entry.
// The bodies return void, so the result tells only that the name was recognised and not what its
// body achieved. The tables hold plain function pointers, so the handler has to be passed along as
// an argument.
bool RunButtonChain(UIHandler& handler, std::span<const NodeNameTrigger> chain,
                    const Engine::PointerTo<UINode>& node, const std::basic_string<unsigned int>& text) {
    // Comes before the lookup because GetName() below is called through this pointer. It also
    // keeps the rule that a body receives a present node, so the bodies can rely on it.
    if (node.Get() == nullptr) {
        return false;
    }
    const NodeNameTrigger* entry = FindButtonChainEntry(chain, node->GetName());
    if (entry == nullptr) {
        // Nothing has been called at this point, so a caller that gets false can still offer the
        // node elsewhere without a button being handled twice.
        return false;
    }
    // A null action marks a name that is claimed but has nothing to run. "btn_exceed_brag" in the
    // second table is such an entry: the call is skipped and the function still returns true.
    // Without this test the touch would call a null function pointer.
    if (entry->action != nullptr) {
        entry->action(handler, node, text);
    }
    return true;
}

} // namespace

// The table for touches that arrive without a command or text of their own. A new button needs its
// body declared in UIHandlerButtonBodies.h and a pair here; a body that stands in neither table is
// not reached through RunButtonChain. The strings are keys that must equal the node names
// character for character, so changing a spelling on one side alone stops the match.
std::span<const NodeNameTrigger> ButtonChainTriggers() {
    // Static storage is required because the function returns a view and not a copy. With an
    // automatic array the span, and the entry pointer found through it, would dangle as soon as
    // the function returned.
    static constexpr NodeNameTrigger chain[] = {
        {"bg_sound_-", &ButtonBody::BgSoundDown},
        {"bg_sound_+", &ButtonBody::BgSoundUp},
        {"btn_customBGM", &ButtonBody::CustomBGM},
        {"btn_customBG", &ButtonBody::CustomBG},
        {"btn_get_reward", &ButtonBody::GetReward},
        {"btn_tower_selection", &ButtonBody::TowerSelection},
        {"btn_recieve_attain", &ButtonBody::ReceiveAttain},
        {"btn_raid_reward_recive", &ButtonBody::RaidRewardReceive},
        {"btn_attendance_check_btn", &ButtonBody::AttendanceCheck},
        {"btn_select_hero", &ButtonBody::SelectHero},
        {"btn_select_hero_limit", &ButtonBody::SelectHeroLimit},
        {"btn_select_hero_luckybox", &ButtonBody::SelectHeroLuckyBox},
        {"btn_select_hero_limit_req", &ButtonBody::SelectHeroLimitReq},
        {"btn_select_hero_luckybox_req", &ButtonBody::SelectHeroLuckyBoxReq},
        {"btn_select_hero_eventbox_req", &ButtonBody::SelectHeroEventBoxReq},
        {"btn_close_raid", &ButtonBody::CloseRaid},
        {"btn_select_hero_req", &ButtonBody::SelectHeroReq},
        {"btn_select_hero_quest_req", &ButtonBody::SelectHeroQuestReq},
        {"btn_village_again", &ButtonBody::VillageAgain},
        {"btn_world_map_again", &ButtonBody::WorldMapAgain},
        {"btn_recommend_formation", &ButtonBody::RecommendFormation},
        {"btn_upgrade_fomation", &ButtonBody::UpgradeFormation},
        {"btn_enchant_fomation_01", &ButtonBody::EnchantFormation01},
        {"btn_enchant_fomation_02", &ButtonBody::EnchantFormation02},
        {"btn_enchant_fomation_03", &ButtonBody::EnchantFormation03},
        {"btn_enchant_fomation_04", &ButtonBody::EnchantFormation04},
        {"btn_gotovillage_enchant", &ButtonBody::GoToVillageEnchant},
        {"btn_week_easy", &ButtonBody::WeekEasy},
        {"btn_week_normal", &ButtonBody::WeekNormal},
        {"btn_hero_evol_info_close", &ButtonBody::HeroEvolInfoClose},
        {"btn_week_hard", &ButtonBody::WeekHard},
        {"btn_week_legend", &ButtonBody::WeekLegend},
        {"btn_retry_open_popup", &ButtonBody::RetryOpenPopup},
        {"btn_skilltree_learn", &ButtonBody::SkillTreeLearn},
        {"btn_skilltree_ruby_learn", &ButtonBody::SkillTreeRubyLearn},
        {"btn_skilltree_ruby_real_learn", &ButtonBody::SkillTreeRubyRealLearn},
        {"btn_item_enchant", &ButtonBody::ItemEnchant},
        {"btn_enchant_item_req", &ButtonBody::EnchantItemReq},
        {"btn_enchant_item", &ButtonBody::EnchantItem},
        {"btn_equip", &ButtonBody::Equip},
        {"btn_slot_equim_1", &ButtonBody::SlotEquip1},
        {"btn_slot_equim_2", &ButtonBody::SlotEquip2},
        {"btn_week_rejoin", &ButtonBody::WeekRejoin},
        {"btn_weapon_enchant_type1", &ButtonBody::WeaponEnchantType1},
        {"btn_carddetail_close", &ButtonBody::CardDetailClose},
        {"btn_armor_enchant_type1", &ButtonBody::ArmorEnchantType1},
        {"btn_hero_limit_close_btn", &ButtonBody::HeroLimitClose},
        {"btn_hero_upgrade_close_btn", &ButtonBody::HeroUpgradeClose},
        {"btn_upgrade_item_req", &ButtonBody::UpgradeItemReq},
        {"btn_card_item_01", &ButtonBody::CardItem01},
        {"btn_card_item_02", &ButtonBody::CardItem02},
        {"btn_card_item_01_slot2", &ButtonBody::CardItem01Slot2},
        {"btn_card_item_02_slot2", &ButtonBody::CardItem02Slot2},
        {"btn_info_icon3_slot1", &ButtonBody::InfoIcon3Slot1},
        {"btn_info_icon4", &ButtonBody::InfoIcon4},
        {"btn_close_skilltree", &ButtonBody::CloseSkillTree},
        {"btn_evolution_upgrade", &ButtonBody::EvolutionUpgrade},
        {"btn_item_upgrade", &ButtonBody::ItemUpgrade},
        {"btn_weapon_upgrade_type1", &ButtonBody::WeaponUpgradeType1},
        {"btn_armor_upgrade_type1", &ButtonBody::ArmorUpgradeType1},
        {"btn_player_skill", &ButtonBody::PlayerSkill},
        {"btn_retry_weekdungeon", &ButtonBody::RetryWeekDungeon},
        {"btn_daydungeon", &ButtonBody::DayDungeon},
        {"btn_open_itembook", &ButtonBody::OpenItemBook},
        {"btn_open_herobook", &ButtonBody::OpenHeroBook},
        {"btn_stage_inven_full", &ButtonBody::StageInventoryFull},
        {"btn_stage_inven_full_close", &ButtonBody::StageInventoryFullClose},
        {"btn_skilltree", &ButtonBody::SkillTree},
        {"btn_skilltree_extension", &ButtonBody::SkillTreeExtension},
        {"btn_skilltree_pre", &ButtonBody::SkillTreePre},
        {"btn_formation", &ButtonBody::Formation},
        {"btn_skillpreview_exit", &ButtonBody::SkillPreviewExit},
        {"btn_wildcard", &ButtonBody::Wildcard},
        {"btn_skill01", &ButtonBody::Skill01},
        {"btn_skill02", &ButtonBody::Skill02},
        {"btn_skill03", &ButtonBody::Skill03},
        {"btn_skill04", &ButtonBody::Skill04},
        {"btn_set_formation", &ButtonBody::SetFormation},
        {"btn_set_formation_cancel", &ButtonBody::SetFormationCancel},
        {"btn_server_connection", &ButtonBody::ServerConnection},
        {"btn_enchant_04", &ButtonBody::Enchant04},
        {"btn_enchant_00", &ButtonBody::Enchant00},
        {"btn_enchant_01_check", &ButtonBody::Enchant01Check},
        {"btn_enchant_01", &ButtonBody::Enchant01},
        {"btn_enchant_02", &ButtonBody::Enchant02},
        {"btn_enchant_03", &ButtonBody::Enchant03},
        {"btn_slot_weapon", &ButtonBody::SlotWeapon},
        {"btn_slot_armor", &ButtonBody::SlotArmor},
        {"btn_enchant_execute_04", &ButtonBody::EnchantExecute04},
        {"btn_enchant_execute", &ButtonBody::EnchantExecute},
        {"btn_enchant_execute_01", &ButtonBody::EnchantExecute01},
        {"btn_enchant_execute_02", &ButtonBody::EnchantExecute02},
        {"btn_enchant_execute_03", &ButtonBody::EnchantExecute03},
        {"btn_herobook", &ButtonBody::HeroBook},
        {"btn_login", &ButtonBody::Login},
        {"btn_guest_login_ok", &ButtonBody::GuestLoginOk},
        {"btn_guest_login_ok_test", &ButtonBody::GuestLoginOkTest},
        {"btn_deactivate_account_game", &ButtonBody::DeactivateAccountGame},
        {"btn_deactivate_cancel", &ButtonBody::DeactivateCancel},
        {"btn_deactivate_login", &ButtonBody::DeactivateLogin},
        {"btn_login_using_ondri_id", &ButtonBody::LoginUsingOndriId},
        {"btn_channel_move", &ButtonBody::ChannelMove},
        {"btn_channel_guild_move", &ButtonBody::ChannelGuildMove},
        {"btn_Pelta_login", &ButtonBody::PeltaLogin},
        {"btn_Moorlo_login", &ButtonBody::MoorloLogin},
        {"btn_skill_freeview", &ButtonBody::SkillFreeview},
        {"btn_get_info", &ButtonBody::GetInfo},
        {"btn_page_before", &ButtonBody::PageBefore},
        {"btn_page_next", &ButtonBody::PageNext},
        {"btn_skill_freeview_card", &ButtonBody::SkillFreeviewCard},
        {"btn_deactivate_no", &ButtonBody::DeactivateNo},
        {"btn_bigboss", &ButtonBody::BigBoss},
        {"btn_raid_refresh", &ButtonBody::RaidRefresh},
        {"btn_ondri_logout_done", &ButtonBody::OndriLogoutDone},
        {"btn_ui_close", &ButtonBody::UIClose},
        {"btn_creation_mark_yes", &ButtonBody::CreationMarkYes},
        {"btn_creation_mark_no", &ButtonBody::CreationMarkNo},
        {"btn_friend_present_send", &ButtonBody::FriendPresentSend},
        {"btn_raid_over_enter", &ButtonBody::RaidOverEnter},
        {"btn_ondri_gift", &ButtonBody::OndriGift},
        {"btn_account_creation_cancel", &ButtonBody::AccountCreationCancel},
    };
    // The array converts to a span that takes its length from the array type, so adding or
    // removing an entry needs no separate count to be kept in step.
    return chain;
}

// The table for touches that come with an action text from the caller. Several names may share one
// body: "btn_normal_update" and "btn_saving_update" both run MarketUpdate, and both battlefield
// pause names run PauseExitRaid. A shared body still receives the node, so it can tell the names
// apart if it has to.
std::span<const NodeNameTrigger> ButtonChainTriggers2() {
    // Static for the same reason as the first table: the returned span refers to this array. The
    // two tables are searched separately, and a name missing from one is not looked up in the
    // other.
    static constexpr NodeNameTrigger chain[] = {
        {"btn_limit_tower_icon", &ButtonBody::LimitTowerIcon},
        {"btn_weapon_evolution_upgrade_type1", &ButtonBody::WeaponEvolutionUpgradeType1},
        {"btn_item_evolution_upgrade", &ButtonBody::ItemEvolutionUpgrade},
        {"btn_evolution_upgrade_item", &ButtonBody::EvolutionUpgradeItem},
        {"btn_item_special_upgrade", &ButtonBody::ItemSpecialUpgrade},
        {"btn_recommend_team", &ButtonBody::RecommendTeam},
        {"btn_normal_update", &ButtonBody::MarketUpdate},
        {"btn_saving_update", &ButtonBody::MarketUpdate},
        {"btn_exceed_brag", nullptr},
        {"btn_boast_pelta", &ButtonBody::BoastToFriend},
        {"btn_boast_moorlo", &ButtonBody::BoastToFriend},
        {"btn_boast_b_risk", &ButtonBody::BoastToFeed},
        {"btn_boast_moment", &ButtonBody::BoastToFeed},
        {"btn_friend_boast", &ButtonBody::FriendBoast},
        {"btn_friend_boast_ok", &ButtonBody::FriendBoastOk},
        {"btn_close_herocontrol", &ButtonBody::CloseHeroControl},
        {"btn_server_connection__2", &ButtonBody::ServerConnection2},
        {"btn_server_connection__3", &ButtonBody::ServerConnection3},
        {"btn_skip_1", &ButtonBody::Skip1},
        {"btn_skip_go", &ButtonBody::SkipGo},
        {"btn_skip_10", &ButtonBody::Skip10},
        {"btn_skip_time_del", &ButtonBody::SkipTimeDel},
        {"btn_skip_time_del_ruby", &ButtonBody::SkipTimeDelRuby},
        {"btn_open_selectdeck", &ButtonBody::OpenSelectDeck},
        {"btn_relogin_messanger", &ButtonBody::ReloginMessenger},
        {"btn_common_messagebox_001", &ButtonBody::StorageSpaceOk},
        {"btn_herocontrol_normal", &ButtonBody::HeroControlNormal},
        {"btn_herocontrol_arena", &ButtonBody::HeroControlArena},
        {"btn_tpackage_buy", &ButtonBody::PackageBuy},
        {"btn_attendance_quest_close", &ButtonBody::AttendanceQuestClose},
        {"btn_topaz_retry_battle", &ButtonBody::TopazRetryBattle},
        {"btn_topaz_retry_tower", &ButtonBody::TopazRetryTower},
        {"btn_retry_adv", &ButtonBody::RetryAdventure},
        {"btn_retry_tower", &ButtonBody::RetryTower},
        {"btn_un_equip_item_req", &ButtonBody::UnequipItemReq},
        {"btn_topaz_change_item", &ButtonBody::TopazChangeItem},
        {"btn_topaz_change_hero", &ButtonBody::TopazChangeHero},
        {"btn_select_hero_CA_req", &ButtonBody::SelectHeroCAReq},
        {"btn_select_hero_quest_reward", &ButtonBody::SelectHeroQuestReward},
        {"btn_itemupgrade_result_close", &ButtonBody::ItemUpgradeResultClose},
        {"btn_wifiguide", &ButtonBody::WifiGuide},
        {"btn_combine_result_close", &ButtonBody::CombineResultClose},
        {"btn_my_pelta_no", &ButtonBody::MyPeltaNo},
        {"btn_my_pelta_vip", &ButtonBody::MyPeltaVip},
        {"btn_pelta_vip_new", &ButtonBody::PeltaVipNew},
        {"btn_pelta_svip_new", &ButtonBody::PeltaSvipNew},
        {"btn_pelta_vip_old", &ButtonBody::PeltaVipOld},
        {"btn_pelta_svip_old", &ButtonBody::PeltaSvipOld},
        {"battlefield_pause_button_exit_raid", &ButtonBody::PauseExitRaid},
        {"battlefield_pause_button_raid", &ButtonBody::PauseExitRaid},
    };
    return chain;
}

// Runs the first table. The weak reference is converted once, and that same object then supplies
// the text, the name and the argument of the body, so all three belong to one node.
bool UIHandler::OnTriggerActionByNodeName_b(Engine::WeakPointerTo<UINode> node) {
    // The text below is read only when this pointer is set. For a null node an empty text is used
    // instead, and RunButtonChain then returns false at its own null test before the text matters.
    const Engine::PointerTo<UINode> object(node);
    // The bodies of this chain read the node's own action text when they need one.
    const std::basic_string<unsigned int> text =
        object.Get() != nullptr ? object->GetActionText() : std::basic_string<unsigned int>();
    // The text is a local copy that lives until the call returns. Bodies take it by reference, so
    // one that needs it later has to copy it.
    return RunButtonChain(*this, ButtonChainTriggers(), object, text);
}

// Runs the second table. The command is part of the signature but is left unnamed and has no
// influence on the choice; only the node's name selects the body.
bool UIHandler::OnTriggerActionByNodeName_b_2(Engine::WeakPointerTo<UINode> node,
                                              const std::string& /*command*/,
                                              const std::basic_string<unsigned int>& text) {
    // The caller's text is passed through unchanged, even where the node has an action text of its
    // own. The temporary PointerTo lasts until the end of this full expression, which covers the
    // whole run of the body.
    return RunButtonChain(*this, ButtonChainTriggers2(), Engine::PointerTo<UINode>(node), text);
}

} // namespace Game
