#pragma once

#include "engine/core/PointerTo.h"

#include <span>
#include <string>

namespace Game {

class UIHandler;
class UINode;

// A node whose whole name selects a fixed action. The action runs on the frame thread with the node
// present; the dispatcher answers true after it whatever it did. A null action: listed, does nothing.
struct NodeNameTrigger {
    const char* name;
    void (*action)(UIHandler& handler, const Engine::PointerTo<UINode>& node,
                   const std::basic_string<unsigned int>& text);
};

// The trigger groups; each is defined beside its actions. Every name occurs in exactly one group.
// Account, log-out and download prompts.
std::span<const NodeNameTrigger> AccountPromptTriggers();
// Arena ranking pages and loss annulment.
std::span<const NodeNameTrigger> ArenaRankingTriggers();
// Hero-book level arrows and lucky-mimic reward.
std::span<const NodeNameTrigger> HeroBookArrowTriggers();
// Mail popup, notice tabs and VIP help.
std::span<const NodeNameTrigger> MailNoticeVipTriggers();
// Option check boxes.
std::span<const NodeNameTrigger> OptionBoxTriggers();
// Chat, friend-search and coupon inputs.
std::span<const NodeNameTrigger> ChatInputTriggers();
// Terms agreement and cash-event popups.
std::span<const NodeNameTrigger> TermsCashEventTriggers();
// Pause menu and village story layouts.
std::span<const NodeNameTrigger> PauseMenuTriggers();
// Skill tree, quest hero, hero evolution and raid item.
std::span<const NodeNameTrigger> SkillTreeQuestTriggers();
// Event buff popup.
std::span<const NodeNameTrigger> EventBuffTriggers();
// Guild creation, naming and search.
std::span<const NodeNameTrigger> GuildCreationTriggers();
// Guild joining, visiting and leaving.
std::span<const NodeNameTrigger> GuildMembershipTriggers();
// Guild master administration.
std::span<const NodeNameTrigger> GuildMasterTriggers();
// Guild notice and introduction editing.
std::span<const NodeNameTrigger> GuildNoticeTriggers();
// Guild level-up and guild skill purchase.
std::span<const NodeNameTrigger> GuildLevelTriggers();
// Hero skill and job tooltips.
std::span<const NodeNameTrigger> HeroSkillTooltipTriggers();
// Hero card item tooltips.
std::span<const NodeNameTrigger> CardItemTooltipTriggers();
// Player and guild skill tooltips.
std::span<const NodeNameTrigger> PlayerSkillTooltipTriggers();
// Text and siege member tooltips.
std::span<const NodeNameTrigger> TextTooltipTriggers();
// Publisher intro end.
std::span<const NodeNameTrigger> IntroEndTriggers();
// Season arena entry.
std::span<const NodeNameTrigger> SeasonArenaTriggers();
// Tower floor friend panel.
std::span<const NodeNameTrigger> TowerFriendTriggers();
// Friend list orders and fame exchange.
std::span<const NodeNameTrigger> FriendOrderTriggers();
// Effect volume, siege soldier selection and hero costume shop.
std::span<const NodeNameTrigger> VolumeCostumeTriggers();
// Raid.
std::span<const NodeNameTrigger> RaidTriggers();
// Slot expansion and hero-list buttons.
std::span<const NodeNameTrigger> SlotExpansionTriggers();
// Event box reward, inventory tabs, enchant arrows and invite icons.
std::span<const NodeNameTrigger> EventBoxTabTriggers();

// Every group, in one list.
using NodeNameTriggerGroup = std::span<const NodeNameTrigger> (*)();
std::span<const NodeNameTriggerGroup> AllNodeNameTriggerGroups();

} // namespace Game
