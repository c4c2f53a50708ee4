// Command groups of the remaining S commands, still to be built: until a group is defined in a file of its
// own (and deleted here), its letter runs only the chain for those names.
#include "Game/ui/commands/UIHandlerCommandTables.h"

namespace Game {

std::span<const ActionCommand> SellCommands() {
    return {};
}
std::span<const ActionCommand> DeckSelectCommands() {
    return {};
}
std::span<const ActionCommand> DetailPopupCommands() {
    return {};
}
std::span<const ActionCommand> HeroDetailCommands() {
    return {};
}
std::span<const ActionCommand> CostumeMarkCommands() {
    return {};
}

} // namespace Game
