// Letters T and U: battle toggles, the tutorial's steps, test commands, unchecking nodes, resuming the
// game and the deck formation.
#include "Game/manager/NativeBridge.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"

namespace Game {

namespace {

ActionChain TestCode11Command(const ActionCommandCall&) {
    NativeTestHook();
    return ActionChain::kRun;
}

constexpr ActionCommand kToggleTutorialCommands[] = {
    {"Toggle auto play.", nullptr},
    {"Toggle raid skip.", nullptr},
    {"Test code11.", &TestCode11Command},
    {"Tutorial.", nullptr},
    {"Tutorial_Skip.", nullptr},
    {"Tutorial_Check.", nullptr},
    {"Tutorial_Check_Home.", nullptr},
    {"Tutorial_Clear.", nullptr},
    {"Tutorial_End.", nullptr},
    {"Tutorial_Start.", nullptr},
    {"Text Color Change.", nullptr},
};

constexpr ActionCommand kUncheckFormationCommands[] = {
    {"Uncheck node.", nullptr},
    {"Unpause game.", nullptr},
    {"Update Fomation.", nullptr},
    {"Update Fomation Send.", nullptr},
};

} // namespace

std::span<const ActionCommand> ToggleTutorialCommands() {
    return kToggleTutorialCommands;
}

std::span<const ActionCommand> UncheckFormationCommands() {
    return kUncheckFormationCommands;
}

} // namespace Game
