// Command groups of layouts, returns, screens, visibility, invitations, tower, glides, sounds and sorting,
// still to be built: until a group is defined in a file of its own (and deleted here), its letter runs only
// the chain for those names.
#include "Game/ui/commands/UIHandlerCommandTables.h"

namespace Game {

std::span<const ActionCommand> NodeVisibilityCommands() {
    return {};
}
std::span<const ActionCommand> ConditionalCommands() {
    return {};
}
std::span<const ActionCommand> InvitationRewardCommands() {
    return {};
}
std::span<const ActionCommand> MessengerInviteCommands() {
    return {};
}
std::span<const ActionCommand> TowerCommands() {
std::span<const ActionCommand> ReturnCommands() {
std::span<const ActionCommand> ScreenCommands() {
    return {};
}
std::span<const ActionCommand> MovementCommands() {
    return {};
}
std::span<const ActionCommand> AccountLinkCommands() {
std::span<const ActionCommand> NextLayoutCommands() {
    return {};
}
std::span<const ActionCommand> OpenLayoutCommands() {
    return {};
}
std::span<const ActionCommand> PopupSoundCommands() {
    return {};
}
std::span<const ActionCommand> SortCommands() {
std::span<const ActionCommand> AccountLinkCommands() {
    return {};
}

} // namespace Game
