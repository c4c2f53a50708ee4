// Command groups still to be built here: their letters run only the chain for now.
#include "Game/ui/commands/UIHandlerCommandTables.h"

namespace Game {

std::span<const ActionCommand> AttendanceCommands() {
    return {};
}

} // namespace Game
