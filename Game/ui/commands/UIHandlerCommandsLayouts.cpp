// Letters N and O, layouts by path: "Open UI file." and its variants open the layout named on line 0,
// "Next UI file." replaces the triggering node's layout by it. The chat layout and the main notice are
// recognised by their exact paths.
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/ActionHubs.h"
#include "Game/ui/triggers/ActionUI.h"
#include "engine/core/FileUtility.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourcePath.h"
#include "engine/ui/UIEditbox.h"

#include <string>

namespace Game {

namespace {
namespace LayoutCommands {

namespace Views = ManagerViews;

// Used to look up the chat layout's path in the name table; the command compares its own path with
// that name.
constexpr uint32_t kChatLayoutUIId = 493;
constexpr uint32_t kChatRestrictionType = 2;
constexpr int kChatInputMaxLength = 28;
constexpr const char* kChatInputNode = "chatting_input";
constexpr const char* kMainNoticePath = "boot2/ux/ui_main_notice.vyu";
// The notice layout, and below it the one opened when the notice's file does not exist.
constexpr uint32_t kMainNoticeUIId = 562;
constexpr uint32_t kMainNoticeFallbackUIId = 364;

// The two parameter words, each counted only on its own line, whole and case-sensitive.
bool FullScreenWord(Engine::ArrayOf<std::string>& lines) {
    // The count is tested first, so a short text never has a missing line read.
    return lines.count >= 2 && lines[1] == "fullscreen";
}
bool NoBackWord(Engine::ArrayOf<std::string>& lines) {
    return lines.count >= 3 && lines[2] == "noback";
}

// A missing line 0 opens the empty path.
std::string PathLine(Engine::ArrayOf<std::string>& lines) {
    return lines.count > 0 ? lines[0] : std::string();
}

// A chat restriction that is still running shows its message and opens nothing. One that is over
// no longer blocks, even if the manager still has it.
void OpenChatLayout(const std::string& path, bool fullScreen) {
    GameManager& manager = GameManager::GetInstance();
    if (manager.HasRestriction(kChatRestrictionType) && !manager.IsRestrictionOver(kChatRestrictionType)) {
        manager.ShowRestrictionMessage(kChatRestrictionType);
        return;
    }
    // The input's limit can be set only now, because the edit box belongs to the layout just
    // opened. A layout without that edit box opens with no limit set here.
    const Engine::PointerTo<UINode> root = Action::OpenUIFile(path, fullScreen);
    if (UIEditbox* input = Views::ViewOf<UIEditbox>(Views::Find(root, kChatInputNode))) {
        input->SetMaxLength(kChatInputMaxLength);
    }
}

void OpenMainNotice(bool fullScreen) {
    // The file to test comes from the name table, not from the path in the command, and goes
    // through ResourcePath before the existence check.
    const std::string name = GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kMainNoticeUIId);
    const ResourcePath file(name);
    Action::OpenUIFileById(Engine::IsFileExist(file.c_str()) ? kMainNoticeUIId : kMainNoticeFallbackUIId,
                           fullScreen);
}

ActionChain OpenUIFileCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    const std::string path = PathLine(lines);
    const bool fullScreen = FullScreenWord(lines);
    // "noback" comes first: the special paths then open as ordinary layouts.
    if (NoBackWord(lines)) {
        Action::OpenUIFileNoBack(path, fullScreen, false);
    } else if (path == GameDataNameTable::GetInstance().GetName(GameDataNameTable::UI, kChatLayoutUIId)) {
        OpenChatLayout(path, fullScreen);
    } else if (path == kMainNoticePath) {
        OpenMainNotice(fullScreen);
    } else {
        Action::OpenUIFile(path, fullScreen);
    }
    return ActionChain::kRun;
}

ActionChain OpenUIFileNoBackCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    Action::OpenUIFileNoBack(PathLine(lines), FullScreenWord(lines), false);
    return ActionChain::kRun;
}

ActionChain OpenUIFileUITextCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    GameManager::GetInstance().OpenUIFileByUITextKey(PathLine(lines));
    return ActionChain::kRun;
}

// Has no special case for chat or the main notice: their paths open as ordinary layouts here,
// without the restriction check or the fallback.
ActionChain NextUIFileCommand(const ActionCommandCall& call) {
    // The old layout is closed before the new one opens. Without a triggering node nothing is
    // closed, but the new layout still opens.
    if (const Engine::PointerTo<UINode> node = call.Node()) {
        Action::CloseUIFile(node);
    }
    Engine::ArrayOf<std::string> lines = call.Lines();
    const std::string path = PathLine(lines);
    const bool fullScreen = FullScreenWord(lines);
    if (NoBackWord(lines)) {
        Action::OpenUIFileNoBack(path, fullScreen, false);
    } else {
        Action::OpenUIFile(path, fullScreen);
    }
    return ActionChain::kRun;
}

constexpr ActionCommand kOpenLayoutCommands[] = {
    {"Open UI file.", &OpenUIFileCommand},
    {"Open UI file no back.", &OpenUIFileNoBackCommand},
    {"Open UI file UIText.", &OpenUIFileUITextCommand},
};

constexpr ActionCommand kNextLayoutCommands[] = {
    {"Next UI file.", &NextUIFileCommand},
};

} // namespace LayoutCommands
} // namespace

// Backed by a constant array with static storage, so the span stays valid after the call.
std::span<const ActionCommand> OpenLayoutCommands() {
    return LayoutCommands::kOpenLayoutCommands;
}

std::span<const ActionCommand> NextLayoutCommands() {
    return LayoutCommands::kNextLayoutCommands;
}

} // namespace Game
