#pragma once

#include "engine/core/ArrayOf.h"
#include "engine/core/PointerTo.h"
#include "engine/core/WeakPointerTo.h"

#include <cstdint>
#include <span>
#include <string>

namespace Game {

class UIHandler;
class UINode;

// One run of a command found in a letter table: the action as it came in and its text narrowed to bytes
// (cut at the first zero byte, so a character with a zero low byte ends it).
struct ActionCommandCall {
    UIHandler& handler;
    const Engine::WeakPointerTo<UINode>& node;
    const std::string& command;
    const std::basic_string<unsigned int>& text;
    const std::string& narrowed;

    // The parameter lines of the narrowed text; a missing line reads as empty.
    Engine::ArrayOf<std::string> Lines() const;
    // The triggering node, held for the command's run; empty when gone.
    Engine::PointerTo<UINode> Node() const;
};

// What the letter handler does after a command's body: run the '&' chain, or leave it out (a refusal
// that ends the command, a rest handed to the task queue, the application ending).
enum class ActionChain : uint8_t { kRun, kLeaveOut };

// A command name, compared whole and case-sensitively, and its body. A null body: listed, does nothing.
struct ActionCommand {
    const char* name;
    ActionChain (*body)(const ActionCommandCall& call);
};

// The tables of one letter are groups of commands, each defined beside its bodies. A name occurs in one
// group only; a letter's groups are searched in the order listed by ActionCommandGroups.
using ActionCommandGroup = std::span<const ActionCommand> (*)();

// A: by name after the game-data id lookup.
std::span<const ActionCommand> AttendanceCommands();
// B: buying from the shop.
std::span<const ActionCommand> ShopBuyCommands();
// C: closing layouts, account and guild names, check boxes.
std::span<const ActionCommand> CloseAndNameCommands();
// E: enchanting, equipping and village events.
std::span<const ActionCommand> EnchantEventCommands();
// F: friends and leaving the application.
std::span<const ActionCommand> FriendCommands();
// G: battle entries.
std::span<const ActionCommand> BattleEntryCommands();
// G: returns and play switches.
std::span<const ActionCommand> ReturnCommands();
// G: screens, guild and gacha.
std::span<const ActionCommand> ScreenCommands();
// H: hiding nodes and layers.
std::span<const ActionCommand> NodeVisibilityCommands();
// I: nested commands run when a node is checked or unchecked.
std::span<const ActionCommand> ConditionalCommands();
// I: invitation rewards.
std::span<const ActionCommand> InvitationRewardCommands();
// O (the K handler's commands, named "Ondri ..."): messenger invitations and fame.
std::span<const ActionCommand> MessengerInviteCommands();
// L: limitless tower.
std::span<const ActionCommand> TowerCommands();
// M: camera, node and zone glides.
std::span<const ActionCommand> MovementCommands();
// N: the next layout.
std::span<const ActionCommand> NextLayoutCommands();
// O: opening layouts by path.
std::span<const ActionCommand> OpenLayoutCommands();
// O: accounts, links and the formation shown.
std::span<const ActionCommand> AccountLinkCommands();
// P: pop-ups, sounds, effects, post and pause.
std::span<const ActionCommand> PopupSoundCommands();
// Q: quest tabs.
std::span<const ActionCommand> QuestTabCommands();
// R: party, raids, presents, rewards and equipping.
std::span<const ActionCommand> RewardRaidCommands();
// S: sorting and list filters.
std::span<const ActionCommand> SortCommands();
// S: selling heroes and items.
std::span<const ActionCommand> SellCommands();
// S: deck selection.
std::span<const ActionCommand> DeckSelectCommands();
// S: item, gem and accessory details.
std::span<const ActionCommand> DetailPopupCommands();
// S: world map and scene cameras.
std::span<const ActionCommand> WorldMapCameraCommands();
// S: shell calls, layouts set into nodes, sounds and speeds.
std::span<const ActionCommand> ShellSpeedCommands();
// S: hero details.
std::span<const ActionCommand> HeroDetailCommands();
// S: costume shop, enchant target and guild mark.
std::span<const ActionCommand> CostumeMarkCommands();
// S: raid details and raid item crafting.
std::span<const ActionCommand> RaidCraftCommands();
// S: siege.
std::span<const ActionCommand> SiegeCommands();
// S: hero icons, skill presets, screenshots, fame messages and the ruby event.
std::span<const ActionCommand> HeroSelectionCommands();
// T: toggles, tutorial and test commands.
std::span<const ActionCommand> ToggleTutorialCommands();
// U: unchecking, unpausing and formations.
std::span<const ActionCommand> UncheckFormationCommands();
// W: "Wait.".
std::span<const ActionCommand> WaitCommands();

// The groups of a letter handler, in search order; empty for a letter without handler.
std::span<const ActionCommandGroup> ActionCommandGroups(char letter);

// Runs the body the tables of the command's first letter hold for the whole command; kRun when none.
ActionChain RunListedCommand(const ActionCommandCall& call);

// The action text as commands read it: narrowed, ending at the first zero byte.
std::string NarrowActionText(const std::basic_string<unsigned int>& text);
// The command and text after the first '&' of a narrowed text; false without '&'.
bool CutChainedCommand(const std::string& narrowed, std::string& command,
                       std::basic_string<unsigned int>& text);
// Runs the command after the first '&' (if any) through the dispatcher with the same node.
void RunActionChain(UIHandler& handler, const Engine::WeakPointerTo<UINode>& node,
                    const std::string& narrowed);

} // namespace Game
