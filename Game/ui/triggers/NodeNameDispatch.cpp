/*
 * Routes a UI node's trigger by the node's whole name. The trigger groups are flattened once into
 * a static map from name to action, and the dispatcher looks a name up there after testing its
 * first letter; names starting with 'b' go to two separate methods instead. OnTriggerAction runs
 * the action chosen by name first and the node's command after it. A new group takes part only
 * once it is added to the group list.
 */
#include "Game/ui/triggers/NodeNameTriggers.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/ui/UINode.h"

#include <cassert>
#include <string_view>
#include <unordered_map>

namespace Game {

std::span<const NodeNameTriggerGroup> AllNodeNameTriggerGroups() {
    static constexpr NodeNameTriggerGroup groups[] = {
        &AccountPromptTriggers,
        &ArenaRankingTriggers,
        &HeroBookArrowTriggers,
        &MailNoticeVipTriggers,
        &OptionBoxTriggers,
        &ChatInputTriggers,
        &TermsCashEventTriggers,
        &PauseMenuTriggers,
        &SkillTreeQuestTriggers,
        &EventBuffTriggers,
        &GuildCreationTriggers,
        &GuildMembershipTriggers,
        &GuildMasterTriggers,
        &GuildNoticeTriggers,
        &GuildLevelTriggers,
        &HeroSkillTooltipTriggers,
        &CardItemTooltipTriggers,
        &PlayerSkillTooltipTriggers,
        &TextTooltipTriggers,
        &IntroEndTriggers,
        &SeasonArenaTriggers,
        &TowerFriendTriggers,
        &FriendOrderTriggers,
        &VolumeCostumeTriggers,
        &RaidTriggers,
        &SlotExpansionTriggers,
        &EventBoxTabTriggers,
    };
    return groups;
}

namespace {

using NodeNameAction = decltype(NodeNameTrigger::action);

// One lookup for every listed name, built on first use.
const std::unordered_map<std::string_view, NodeNameAction>& NodeNameActions() {
    static const std::unordered_map<std::string_view, NodeNameAction> actions = [] {
        std::unordered_map<std::string_view, NodeNameAction> map;
        for (const auto group : AllNodeNameTriggerGroups()) {
            for (const NodeNameTrigger& trigger : group()) {
                // The key views the table's own characters without copying them, so the names must
                // outlive the map. On a duplicate, emplace keeps the first entry, and with asserts
                // compiled out the later one is dropped silently.
                [[maybe_unused]] const bool added = map.emplace(trigger.name, trigger.action).second;
                assert(added && "a node name is listed twice");
            }
        }
        return map;
    }();
    return actions;
}

} // namespace

bool UIHandler::OnTriggerActionByNodeName(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                          const std::basic_string<unsigned int>& text) {
    const Engine::PointerTo<UINode> object(node);
    if (object.Get() == nullptr || object->GetName().empty()) {
        return false;
    }
    const std::string& name = object->GetName();
    const char first = name.front();
    // "join" or "Option" ends here as handled, without a lookup, so a listed name must start with
    // a letter that passes this test.
    if (first < 'a' || first > 'v' || first == 'j' || first == 'k' || first == 'o' || first == 'u') {
        return true;
    }
    if (first == 'b') {
        if (OnTriggerActionByNodeName_b(node)) {
            return true;
        }
        // Reached when the first method declines; its answer is final, and the map is not asked
        // for 'b' names.
        return OnTriggerActionByNodeName_b_2(node, command, text);
    }
    const auto& actions = NodeNameActions();
    if (const auto found = actions.find(name); found != actions.end() && found->second != nullptr) {
        found->second(*this, object, text);
    }
    return true;
}

bool UIHandler::OnTriggerAction(Engine::WeakPointerTo<UINode> node, const std::string& action,
                                const std::basic_string<unsigned int>& text) {
    // The answer is ignored: the command runs even when the name selected nothing.
    OnTriggerActionByNodeName(node, action, text);
    ExecuteActionCommand(node, action, text);
    return true;
}

} // namespace Game
