// Player-skill, guild-skill, text and siege member tooltips, and the end of the publisher intro.
#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/mdb/GPMDBSkillRecords.h"
#include "Game/data/mdb/GPMDBTableRecords.h"
#include "Game/manager/GameManager.h"
#include "Game/social/SiegeInfo.h"
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/TooltipDisplaySteps.h"
#include "engine/core/StringUtil.h"
#include "engine/resources/ResourceManager.h"

#include <string>

namespace Game {

namespace {

using TextTipNode = Engine::PointerTo<UINode>;
using TextTipText = std::basic_string<unsigned int>;

// Player skills 1..12 are ids 739..750, 13..24 ids 882..893; 0 below none of the numbered nodes.
uint32_t PlayerSkillIdAbove(const TextTipNode& node) {
    for (int n = 1; n <= 24; ++n) {
        const std::string name = std::string("player_skill_") + (n < 10 ? "0" : "") + std::to_string(n);
        if (node->FindAncestor(name)) {
            return static_cast<uint32_t>(n <= 12 ? 738 + n : 869 + n);
        }
    }
    return 0;
}

void PlayerSkillTip(UIHandler&, const TextTipNode& node, const TextTipText&) {
    const TextTipNode tooltip = node->FindNearestNode("player_skill_tooltip", true, nullptr);
    TooltipSteps::HideFirst(tooltip);
    const uint32_t skillId = PlayerSkillIdAbove(node);
    // An open skill's lock icon is hidden; a missing or shown lock keeps the tooltip closed.
    const TextTipNode lock = node->FindNearestNode("icon_player_skill_lock", true, nullptr);
    if (!lock || !lock->HasFlag(UINode::kFlagHidden)) {
        return;
    }
    const GPMDBSkillTemplate* skill = GPMDBManager::GetInstance().FindSkillTemplate(skillId);
    if (skill == nullptr || !tooltip) {
        return;
    }
    if (UITooltip* view =
            TooltipSteps::FillAndShow(tooltip, Engine::UTF8ToU32String(skill->GetDescription()))) {
        TooltipSteps::Place(TooltipSteps::Grandparent(node), tooltip, *view, false, false);
    }
}

// The icon's action text holds the skill type and level, one per line; an unknown pair shows empty.
void GuildSkillTip(UIHandler&, const TextTipNode& node, const TextTipText&) {
    GameManager& manager = GameManager::GetInstance();
    const TextTipNode tooltip = manager.FindUINode("guild_skill_tooltip");
    if (!tooltip) {
        return;
    }
    TooltipSteps::HideFirst(tooltip);
    const Engine::ArrayOf<std::string> lines =
        manager.SplitActionLines(Engine::WStringToString(node->GetActionText()));
    const int type = static_cast<int8_t>(Engine::StringToInt(lines.count > 0 ? lines[0] : std::string()));
    const int level = static_cast<int8_t>(Engine::StringToInt(lines.count > 1 ? lines[1] : std::string()));
    const GPMDBGuildSkillTemplate* skill = GPMDBManager::GetInstance().FindGuildSkill(type, level);
    const TextTipText text =
        skill != nullptr ? Engine::UTF8ToU32String(skill->GetDescription()) : TextTipText();
    if (UITooltip* view = TooltipSteps::FillAndShow(tooltip, text)) {
        TooltipSteps::Place(node, tooltip, *view, true, false);
    }
}

// The key is the node's action text, one byte per character, up to its first zero.
void TextTip(UIHandler&, const TextTipNode& node, const TextTipText&) {
    const TextTipNode tooltip = node->FindNearestNode("touch_tooltip_text", true, nullptr);
    ResourceManager* resources = ResourceManager::GetInstance().Get();
    if (!tooltip || resources == nullptr) {
        return;
    }
    const std::string narrowed = Engine::WStringToString(node->GetActionText());
    const std::string key = narrowed.substr(0, narrowed.find('\0'));
    if (UITooltip* view = TooltipSteps::FillAndShow(tooltip, resources->GetTooltipTextU32(key))) {
        TooltipSteps::Place(node, tooltip, *view, false, false);
    }
}

// The siege battle writes the marker's place (1..12) into the node; the place names a member entry through
// the table the battle kept when it placed its markers.
void SiegeMemberTip(UIHandler&, const TextTipNode& node, const TextTipText&) {
    const TextTipNode tooltip = node->FindNearestNode("touch_tooltip_text", true, nullptr);
    if (!tooltip) {
        return;
    }
    const SiegeInfo& siege = GameManager::GetInstance().GetSiegeInfo();
    const int place = Engine::StringToInt(Engine::WStringToString(node->GetActionText()));
    const SiegeInfo::Member* member = siege.GetMember(siege.GetMarkerMember(place));
    if (member == nullptr) {
        return;
    }
    const std::string_view name = member->GetNickname();
    if (UITooltip* view = TooltipSteps::FillAndShow(tooltip, Engine::UTF8ToU32String(std::string(name)))) {
        TooltipSteps::Place(TooltipSteps::Grandparent(node), tooltip, *view, false, false);
    }
}

// The title play polls the flag while it shows the intro and clears it when it moves on.
void IntroEnded(UIHandler& handler, const TextTipNode&, const TextTipText&) {
    handler.titleReady = 1;
}

} // namespace

std::span<const NodeNameTrigger> PlayerSkillTooltipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"touch_player_skill", &PlayerSkillTip},
        {"touch_guild_skill", &GuildSkillTip},
    };
    return triggers;
}

std::span<const NodeNameTrigger> TextTooltipTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"touch_tooltip", &TextTip},
        {"touch_tooltip_ondri", &TextTip},
        {"touch_tooltip_siege", &SiegeMemberTip},
    };
    return triggers;
}

std::span<const NodeNameTrigger> IntroEndTriggers() {
    static const NodeNameTrigger triggers[] = {
        {"tmr_end_of_pellucor_bi", &IntroEnded},
    };
    return triggers;
}

} // namespace Game
