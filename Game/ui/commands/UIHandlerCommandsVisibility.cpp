// Letters H and I: hiding a named node, fading the scene's background layer out, and the nested commands
// that run only while a node is checked or unchecked.
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionCamera.h"
#include "Game/ui/triggers/ActionUI.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"

#include <string>

namespace Game {

namespace {
namespace CommandsVisibility {

ActionChain HideNode(const ActionCommandCall& call) {
    // The name is taken as written: "self" names a node called so, not the triggering node.
    Engine::ArrayOf<std::string> lines = call.Lines();
    Action::SetNodeVisible(lines[0], false);
    return ActionChain::kRun;
}

ActionChain HideLayerAutomatically(const ActionCommandCall&) {
    Action::HideLayerAutomatically();
    return ActionChain::kRun;
}

// The nested command of line 1 and its text (every byte after line 1); false without a line 1.
bool CutNestedCommand(const std::string& narrowed, std::string& command, std::string& text) {
    const size_t lineEnd = narrowed.find("\r\n");
    if (lineEnd == std::string::npos) {
        return false;
    }
    const std::string rest = narrowed.substr(lineEnd + 2);
    const size_t commandEnd = rest.find("\r\n");
    if (commandEnd == std::string::npos) {
        command = rest;
        text.clear();
    } else {
        command = rest.substr(0, commandEnd);
        text = rest.substr(commandEnd + 2);
    }
    return true;
}

// Runs the nested command, with the triggering node, when the tested node's checked state is `checked`.
ActionChain RunIfChecked(const ActionCommandCall& call, bool checked) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const std::string name = lines.count == 0 ? std::string("self") : lines[0];
    const Engine::PointerTo<UINode> tested =
        name == "self" ? call.Node() : ManagerViews::Find(ManagerViews::SceneRoot(), name);
    if (!tested || tested->HasFlag(UINode::kFlagChecked) != checked) {
        return ActionChain::kRun;
    }
    std::string command;
    std::string text;
    if (CutNestedCommand(call.narrowed, command, text)) {
        call.handler.ExecuteActionCommand(call.node, command, Engine::StringToU32String(text));
    }
    return ActionChain::kRun;
}

ActionChain IfNodeChecked(const ActionCommandCall& call) {
    return RunIfChecked(call, true);
}

ActionChain IfNodeUnchecked(const ActionCommandCall& call) {
    return RunIfChecked(call, false);
}

constexpr ActionCommand kNodeVisibilityCommands[] = {
    {"Hide node.", &HideNode},
    {"Hide layer automatically.", &HideLayerAutomatically},
};

constexpr ActionCommand kConditionalCommands[] = {
    {"If node is checked perform action.", &IfNodeChecked},
    {"If node is unchecked perform action.", &IfNodeUnchecked},
};

} // namespace CommandsVisibility
} // namespace

std::span<const ActionCommand> NodeVisibilityCommands() {
    return CommandsVisibility::kNodeVisibilityCommands;
}

std::span<const ActionCommand> ConditionalCommands() {
    return CommandsVisibility::kConditionalCommands;
}

} // namespace Game
