// Letter S: requests handed to the application shell (notice, event popup, web page, banner), a layout
// loaded into a node, a hidden node shown, sound effects stopped, and the battle and skill-preview speeds.
#include "Game/manager/GameManager.h"
#include "Game/manager/NativeBridge.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionSound.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <cctype>

namespace Game {

namespace {
namespace CommandsShellSpeed {

// Whether the address starts with the scheme, compared without regard to case, and names something after it.
bool HasWebScheme(const std::string& url, std::string_view scheme) {
    if (url.size() <= scheme.size()) {
        return false;
    }
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) {
            return false;
        }
    }
    return true;
}

// Only web pages go to the system browser: other schemes would let a layout's text start any handler
// of the device (telephone, files, custom application links).
bool IsWebAddress(const std::string& url) {
    return HasWebScheme(url, "http://") || HasWebScheme(url, "https://");
}

ActionChain ShowPopup(const ActionCommandCall&) {
    NativeCreateEventPopup();
    return ActionChain::kRun;
}

ActionChain ShowWeb(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (IsWebAddress(lines[0])) {
        NativeOpenUrl(lines[0].c_str());
    }
    return ActionChain::kRun;
}

ActionChain ShowBanner(const ActionCommandCall&) {
    NativeShowBanner();
    return ActionChain::kRun;
}

ActionChain SetUIFileToNodeCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    Action::SetUIFileToNode(lines[0], lines[1]);
    return ActionChain::kRun;
}

ActionChain ShowNode(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    Action::SetNodeVisible(lines[0], true);
    return ActionChain::kRun;
}

ActionChain StopSoundCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    Action::StopSound(lines[0]);
    return ActionChain::kRun;
}

ActionChain StopSoundAll(const ActionCommandCall&) {
    Action::StopAllSounds();
    return ActionChain::kRun;
}

ActionChain SetPlaySpeed(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    PostLocalPacket420(lines.count == 0 ? 1 : Engine::StringToInt(lines[0]));
    return ActionChain::kRun;
}

ActionChain SetSkillPreviewPlaySpeed(const ActionCommandCall& call) {
    const Engine::PointerTo<UINode> node = call.Node();
    GameManager::GetInstance().SetGameSpeed(node && node->HasFlag(UINode::kFlagChecked) ? 2.0 : 1.0);
    return ActionChain::kRun;
}

constexpr ActionCommand kShellSpeedCommands[] = {
    {"Show notice.", nullptr},
    {"Show popup.", &ShowPopup},
    {"Show web.", &ShowWeb},
    {"Show banner.", &ShowBanner},
    {"Set UI file to node.", &SetUIFileToNodeCommand},
    {"Show node.", &ShowNode},
    {"Stop sound.", &StopSoundCommand},
    {"Stop sound all.", &StopSoundAll},
    {"Set play speed.", &SetPlaySpeed},
    {"Set skill preview play speed.", &SetSkillPreviewPlaySpeed},
};

} // namespace CommandsShellSpeed
} // namespace

std::span<const ActionCommand> ShellSpeedCommands() {
    return CommandsShellSpeed::kShellSpeedCommands;
}

} // namespace Game
