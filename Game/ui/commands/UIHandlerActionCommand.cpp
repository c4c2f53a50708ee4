// The action-command dispatcher, the frame every letter handler shares, the '&' chain and "Wait.".
#include "Game/manager/GameManager.h"
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/core/StringUtil.h"
#include "engine/ui/UINode.h"

#include <array>
#include <cassert>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace Game {

// Runs UI action commands held as text: a name, its argument lines and, after an '&', the next
// command. ExecuteActionCommand picks a member handler by the first letter. RunLetterHandler then
// narrows the text to bytes, finds the body in a per-letter map and, unless the body returned
// kLeaveOut, hands the rest to RunActionChain. That calls ExecuteActionCommand again, so a chain
// runs by recursion until no '&' is left. The maps are filled once from the group tables and not
// changed afterwards. An unknown command is passed over without ending the chain.
Engine::ArrayOf<std::string> ActionCommandCall::Lines() const {
    return UIHandler::SplitActionLines(narrowed);
}

// The call carries the node as a weak pointer; a PointerTo is made from it only when a command
// body asks for one.
Engine::PointerTo<UINode> ActionCommandCall::Node() const {
    return Engine::PointerTo<UINode>(node);
}

// The argument lines and the '&' search both work on this narrowed copy, so an '&' behind the
// first zero byte starts no command.
std::string NarrowActionText(const std::basic_string<unsigned int>& text) {
    std::string narrowed = Engine::WStringToString(text);
    // Commands read the text up to its first zero byte: a character such as U+0100 ends it.
    narrowed.resize(std::strlen(narrowed.c_str()));
    return narrowed;
}

// Splits at the first '&', wherever it stands in a line. From "5\r\n&Open.\r\nshop\r\n&Wait.\r\n1"
// it takes the command "Open." and the text "shop\r\n&Wait.\r\n1", whose own '&' is left for the
// next link. When it returns false, both outputs keep their old values. The command is written
// before the text is cut from narrowed, so the two must not be the same string.
bool CutChainedCommand(const std::string& narrowed, std::string& command,
                       std::basic_string<unsigned int>& text) {
    const std::size_t mark = narrowed.find('&');
    if (mark == std::string::npos) {
        return false;
    }
    const std::size_t start = mark + 1;
    const std::size_t end = narrowed.find("\r\n", start);
    // The last command of a chain may end without a line break and then has no text. An '&' as the
    // very last character also lands here and gives an empty command, which still counts as found.
    if (end == std::string::npos) {
        command = narrowed.substr(start);
        text.clear();
    } else {
        command = narrowed.substr(start, end - start);
        // The +2 steps over "\r\n"; a lone "\n" does not end a command name. The new text is
        // rebuilt from the narrowed bytes, not cut from the original wide text.
        text = Engine::StringToU32String(narrowed.substr(end + 2));
    }
    return true;
}

// One link of the chain. The handler reached through ExecuteActionCommand comes back here with the
// shorter text, so three chained commands nest three calls deep, and each one runs before its
// caller returns.
void RunActionChain(UIHandler& handler, const Engine::WeakPointerTo<UINode>& node,
                    const std::string& narrowed) {
    std::string command;
    std::basic_string<unsigned int> text;
    if (CutChainedCommand(narrowed, command, text)) {
        handler.ExecuteActionCommand(node, command, text);
    }
}

namespace {
namespace CommandDispatch {

// The entries are functions returning a span of commands, called when the lookup is built. A new
// group joins the dispatcher by being listed under the first letter of its command names. Under
// another letter its commands would never be found, because RunListedCommand chooses the map by
// that first letter.
constexpr ActionCommandGroup kCommandGroupsA[] = {&AttendanceCommands};
constexpr ActionCommandGroup kCommandGroupsB[] = {&ShopBuyCommands};
constexpr ActionCommandGroup kCommandGroupsC[] = {&CloseAndNameCommands};
constexpr ActionCommandGroup kCommandGroupsE[] = {&EnchantEventCommands};
constexpr ActionCommandGroup kCommandGroupsF[] = {&FriendCommands};
constexpr ActionCommandGroup kCommandGroupsG[] = {&BattleEntryCommands, &ReturnCommands, &ScreenCommands};
constexpr ActionCommandGroup kCommandGroupsH[] = {&NodeVisibilityCommands};
constexpr ActionCommandGroup kCommandGroupsI[] = {&ConditionalCommands, &InvitationRewardCommands};
constexpr ActionCommandGroup kCommandGroupsL[] = {&TowerCommands};
constexpr ActionCommandGroup kCommandGroupsM[] = {&MovementCommands};
constexpr ActionCommandGroup kCommandGroupsN[] = {&NextLayoutCommands};
// The messenger commands are named "Ondri ...": the dispatcher hands them to O, so O lists them; K has none.
constexpr ActionCommandGroup kCommandGroupsO[] = {&OpenLayoutCommands, &AccountLinkCommands,
                                                  &MessengerInviteCommands};
constexpr ActionCommandGroup kCommandGroupsP[] = {&PopupSoundCommands};
constexpr ActionCommandGroup kCommandGroupsQ[] = {&QuestTabCommands};
constexpr ActionCommandGroup kCommandGroupsR[] = {&RewardRaidCommands};
constexpr ActionCommandGroup kCommandGroupsS[] = {
    &SortCommands,           &SellCommands,       &DeckSelectCommands,    &DetailPopupCommands,
    &WorldMapCameraCommands, &ShellSpeedCommands, &HeroDetailCommands,    &CostumeMarkCommands,
    &RaidCraftCommands,      &SiegeCommands,      &HeroSelectionCommands,
};
constexpr ActionCommandGroup kCommandGroupsT[] = {&ToggleTutorialCommands};
constexpr ActionCommandGroup kCommandGroupsU[] = {&UncheckFormationCommands};
// This group is defined below in this same file; the other groups are only referred to here.
constexpr ActionCommandGroup kCommandGroupsW[] = {&WaitCommands};

using ActionCommandBody = decltype(ActionCommand::body);
using ActionCommandMap = std::unordered_map<std::string_view, ActionCommandBody>;

// One lookup per letter, built on first use; the letter's index is its distance from 'A'.
const ActionCommandMap& ActionCommandsOfLetter(char letter) {
    // The first call for any letter builds all 26 maps, and later calls only index them. The keys
    // are string views into the command tables, so the name strings must live as long as the
    // program, as string literals do.
    static const auto maps = [] {
        std::array<ActionCommandMap, 26> built;
        for (char each = 'A'; each <= 'Z'; ++each) {
            ActionCommandMap& map = built[static_cast<std::size_t>(each - 'A')];
            // A letter without groups yields an empty span, which leaves its map empty rather than
            // being a special case.
            for (const ActionCommandGroup group : ActionCommandGroups(each)) {
                for (const ActionCommand& command : group()) {
                    assert(command.name != nullptr && command.name[0] == each &&
                           "a command under another letter");
                    // emplace keeps an existing entry, so where asserts are compiled out the
                    // command listed first wins. The attribute is there because only the assert
                    // reads the result.
                    [[maybe_unused]] const bool added = map.emplace(command.name, command.body).second;
                    assert(added && "a command is listed twice");
                }
            }
        }
        return built;
    }();
    // There is no range check here: the letter must lie in 'A' to 'Z', which RunListedCommand
    // tests before calling.
    return maps[static_cast<std::size_t>(letter - 'A')];
}

// The frame of every letter handler: the command of its letter from the tables, then the chain.
bool RunLetterHandler(UIHandler& handler, char letter, const Engine::WeakPointerTo<UINode>& node,
                      const std::string& command, const std::basic_string<unsigned int>& text) {
    // Narrowed once for both uses: the command body reads its lines from it and the chain is cut
    // from it.
    const std::string narrowed = NarrowActionText(text);
    ActionChain chain = ActionChain::kRun;
    // A command of another letter, or an empty one, is not looked up, but its chain still runs
    // because kRun is the starting value.
    if (!command.empty() && command.front() == letter) {
        chain = RunListedCommand({handler, node, command, text, narrowed});
    }
    // A body returns kLeaveOut when what follows must not run now, for example when "Wait." has
    // already queued it or when a battle entry was refused.
    if (chain == ActionChain::kRun) {
        RunActionChain(handler, node, narrowed);
    }
    // The result is true for unknown and refused commands too, so a caller cannot tell from it
    // whether anything was done.
    return true;
}

// "Wait.": a positive delay hands the rest of the chain to the task queue as a new action.
ActionChain WaitCommand(const ActionCommandCall& call) {
    Engine::ArrayOf<std::string> lines = call.Lines();
    if (lines.count == 0) {
        return ActionChain::kRun;
    }
    // Only the first line counts as the delay.
    const double delay = Engine::StringToFloat(lines[0]);
    std::string next;
    std::basic_string<unsigned int> nextText;
    // Written as a negated comparison so that a NaN delay is turned away along with zero and
    // negative ones. With no delay, the caller's kRun path runs the chain at once; with nothing
    // chained, there is nothing to queue.
    if (!(delay > 0.0) || !CutChainedCommand(call.narrowed, next, nextText)) {
        return ActionChain::kRun;
    }
    // Only the next command is queued, with the remaining chain inside its text. A later "Wait."
    // in that text therefore starts counting when it is reached, so delays of 1 and 2 in one chain
    // add up to 3.
    GameManager::GetInstance().OnTriggerAction(call.node, next, nextText, static_cast<float>(delay));
    // Without this the caller would run the same chain immediately as well, and the commands would
    // be carried out twice.
    return ActionChain::kLeaveOut;
}

// The whole name is the key, full stop and letter case included: "Wait" or "wait." finds nothing.
constexpr ActionCommand kWaitCommands[] = {
    {"Wait.", &WaitCommand},
};

} // namespace CommandDispatch
} // namespace

// Looks up the command by its own first letter, calls the body and passes its verdict on. Whatever
// cannot be found gives kRun, so a misspelt command does not hold up the ones chained after it.
ActionChain RunListedCommand(const ActionCommandCall& call) {
    // An empty command becomes '\0', which the range test below rejects, so front() is never
    // called on an empty string.
    const char letter = call.command.empty() ? '\0' : call.command.front();
    if (letter < 'A' || letter > 'Z') {
        return ActionChain::kRun;
    }
    const CommandDispatch::ActionCommandMap& commands = CommandDispatch::ActionCommandsOfLetter(letter);
    // A table entry may have a null body; it is treated like an unknown command.
    if (const auto found = commands.find(call.command); found != commands.end() && found->second != nullptr) {
        return found->second(call);
    }
    return ActionChain::kRun;
}

// The span refers to a constant array with static storage, so it stays valid after the return.
std::span<const ActionCommand> WaitCommands() {
    return CommandDispatch::kWaitCommands;
}

// Each array converts to a span that carries its length, so adding a group to an existing letter
// needs no change here, while a letter's first group needs its own case.
std::span<const ActionCommandGroup> ActionCommandGroups(char letter) {
    switch (letter) {
    case 'A':
        return CommandDispatch::kCommandGroupsA;
    case 'B':
        return CommandDispatch::kCommandGroupsB;
    case 'C':
        return CommandDispatch::kCommandGroupsC;
    case 'E':
        return CommandDispatch::kCommandGroupsE;
    case 'F':
        return CommandDispatch::kCommandGroupsF;
    case 'G':
        return CommandDispatch::kCommandGroupsG;
    case 'H':
        return CommandDispatch::kCommandGroupsH;
    case 'I':
        return CommandDispatch::kCommandGroupsI;
    case 'L':
        return CommandDispatch::kCommandGroupsL;
    case 'M':
        return CommandDispatch::kCommandGroupsM;
    case 'N':
        return CommandDispatch::kCommandGroupsN;
    case 'O':
        return CommandDispatch::kCommandGroupsO;
    case 'P':
        return CommandDispatch::kCommandGroupsP;
    case 'Q':
        return CommandDispatch::kCommandGroupsQ;
    case 'R':
        return CommandDispatch::kCommandGroupsR;
    case 'S':
        return CommandDispatch::kCommandGroupsS;
    case 'T':
        return CommandDispatch::kCommandGroupsT;
    case 'U':
        return CommandDispatch::kCommandGroupsU;
    case 'W':
        return CommandDispatch::kCommandGroupsW;
    default:
        // D, J, K, V, X, Y and Z end here: they have no groups.
        return {};
    }
}

bool UIHandler::ExecuteActionCommand(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                     const std::basic_string<unsigned int>& text) {
    using LetterHandler = bool (UIHandler::*)(Engine::WeakPointerTo<UINode>, const std::string&,
                                              const std::basic_string<unsigned int>&);
    // Indexed by the distance from 'A', so 'G' is entry 6 and the order must follow the alphabet.
    // The null entries are J, V, X, Y and Z and must stay in place to keep the later letters
    // aligned.
    static constexpr LetterHandler kLetterHandlers[26] = {
        &UIHandler::ExecuteActionCommand_A,
        &UIHandler::ExecuteActionCommand_B,
        &UIHandler::ExecuteActionCommand_C,
        &UIHandler::ExecuteActionCommand_D,
        &UIHandler::ExecuteActionCommand_E,
        &UIHandler::ExecuteActionCommand_F,
        &UIHandler::ExecuteActionCommand_G,
        &UIHandler::ExecuteActionCommand_H,
        &UIHandler::ExecuteActionCommand_I,
        nullptr,
        &UIHandler::ExecuteActionCommand_K,
        &UIHandler::ExecuteActionCommand_L,
        &UIHandler::ExecuteActionCommand_M,
        &UIHandler::ExecuteActionCommand_N,
        &UIHandler::ExecuteActionCommand_O,
        &UIHandler::ExecuteActionCommand_P,
        &UIHandler::ExecuteActionCommand_Q,
        &UIHandler::ExecuteActionCommand_R,
        &UIHandler::ExecuteActionCommand_S,
        &UIHandler::ExecuteActionCommand_T,
        &UIHandler::ExecuteActionCommand_U,
        nullptr,
        &UIHandler::ExecuteActionCommand_W,
        nullptr,
        nullptr,
        nullptr,
    };
    // Lower-case and other leading characters fail this test, which also keeps the table index
    // within 0 to 25.
    if (!command.empty() && command.front() >= 'A' && command.front() <= 'Z') {
        if (const LetterHandler letterHandler = kLetterHandlers[command.front() - 'A']) {
            return (this->*letterHandler)(node, command, text);
        }
    }
    // Reached only when no letter handler ran. A handler runs the chain itself, so running it here
    // after one would repeat it.
    RunActionChain(*this, node, NarrowActionText(text));
    return true;
}

// This handler and those below differ only in the letter they pass on. It must match the handler's
// place in kLetterHandlers: with a wrong letter the command would be skipped without notice while
// its chain went on.
bool UIHandler::ExecuteActionCommand_B(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'B', node, command, text);
}
bool UIHandler::ExecuteActionCommand_C(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'C', node, command, text);
}
// D has no command groups, so this handler finds nothing to run and only carries the chain on.
bool UIHandler::ExecuteActionCommand_D(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'D', node, command, text);
}
bool UIHandler::ExecuteActionCommand_E(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'E', node, command, text);
}
bool UIHandler::ExecuteActionCommand_F(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'F', node, command, text);
}
bool UIHandler::ExecuteActionCommand_G(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'G', node, command, text);
}
bool UIHandler::ExecuteActionCommand_H(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'H', node, command, text);
}
bool UIHandler::ExecuteActionCommand_I(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'I', node, command, text);
}
// Like D, K has an empty map and serves only to continue the chain.
bool UIHandler::ExecuteActionCommand_K(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'K', node, command, text);
}
bool UIHandler::ExecuteActionCommand_L(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'L', node, command, text);
}
bool UIHandler::ExecuteActionCommand_M(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'M', node, command, text);
}
bool UIHandler::ExecuteActionCommand_N(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'N', node, command, text);
}
bool UIHandler::ExecuteActionCommand_O(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'O', node, command, text);
}
bool UIHandler::ExecuteActionCommand_P(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'P', node, command, text);
}
bool UIHandler::ExecuteActionCommand_Q(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'Q', node, command, text);
}
bool UIHandler::ExecuteActionCommand_R(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'R', node, command, text);
}
bool UIHandler::ExecuteActionCommand_S(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'S', node, command, text);
}
bool UIHandler::ExecuteActionCommand_T(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'T', node, command, text);
}
bool UIHandler::ExecuteActionCommand_U(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'U', node, command, text);
}
// The one command of this letter is "Wait.", so this is the route by which a delay enters a chain.
bool UIHandler::ExecuteActionCommand_W(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    return CommandDispatch::RunLetterHandler(*this, 'W', node, command, text);
}

} // namespace Game
