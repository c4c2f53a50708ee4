// Letter A: sixteen commands whose names are game data (ids 1001 to 1016 of the name table), then the
// attendance commands by name.
#include "Game/ui/commands/UIHandlerCommandTables.h"
#include "Game/ui/triggers/UIHandler.h"
#include "engine/resources/GameDataNameTable.h"

namespace Game {

namespace {

constexpr uint32_t kFirstDataCommandId = 1001;
constexpr uint32_t kLastDataCommandId = 1016;

using DataCommandBody = ActionChain (*)(const ActionCommandCall& call);

// The bodies of ids 1001 to 1016, by id - 1001; null: the id does nothing.
constexpr DataCommandBody kDataCommandBodies[kLastDataCommandId - kFirstDataCommandId + 1] = {};

} // namespace

bool UIHandler::ExecuteActionCommand_A(Engine::WeakPointerTo<UINode> node, const std::string& command,
                                       const std::basic_string<unsigned int>& text) {
    const std::string narrowed = NarrowActionText(text);
    ActionChain chain = ActionChain::kRun;
    if (!command.empty() && command.front() == 'A') {
        const ActionCommandCall call{*this, node, command, text, narrowed};
        const uint32_t id = GameDataNameTable::GetInstance().GetId(command);
        if (id >= kFirstDataCommandId && id <= kLastDataCommandId) {
            if (const DataCommandBody body = kDataCommandBodies[id - kFirstDataCommandId]) {
                chain = body(call);
            }
        } else {
            chain = RunListedCommand(call);
        }
    }
    if (chain == ActionChain::kRun) {
        RunActionChain(*this, node, narrowed);
    }
    return true;
}

} // namespace Game
