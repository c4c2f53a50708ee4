// Command groups of the remaining S commands, still to be built: until a group is defined in a file of its
// own (and deleted here), its letter runs only the chain for those names.
#include "Game/ui/commands/UIHandlerCommandTables.h"

namespace Game {

std::span<const ActionCommand> WorldMapCameraCommands() {
    return {};
}
std::span<const ActionCommand> ShellSpeedCommands() {
    return {};
}
std::span<const ActionCommand> RaidCraftCommands() {
    return {};
}
std::span<const ActionCommand> SiegeCommands() {
    return {};
}
std::span<const ActionCommand> HeroSelectionCommands() {
std::span<const ActionCommand> SellCommands() {
std::span<const ActionCommand> DeckSelectCommands() {
std::span<const ActionCommand> DetailPopupCommands() {
std::span<const ActionCommand> HeroDetailCommands() {
std::span<const ActionCommand> CostumeMarkCommands() {
    return {};
}

} // namespace Game
