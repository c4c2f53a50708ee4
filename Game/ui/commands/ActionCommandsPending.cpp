// The action-command interpreter is still to come: commands do nothing yet.
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

bool UIHandler::ExecuteActionCommand(Engine::WeakPointerTo<UINode> /*node*/, const std::string& /*command*/,
                                     const std::basic_string<unsigned int>& /*text*/) {
    return true;
}

} // namespace Game
