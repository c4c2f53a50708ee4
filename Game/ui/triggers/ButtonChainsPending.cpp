// The two button trigger chains are still to come: no name of theirs matches yet.
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

bool UIHandler::OnTriggerActionByNodeName_b(Engine::WeakPointerTo<UINode> /*node*/) {
    return false;
}

bool UIHandler::OnTriggerActionByNodeName_b_2(Engine::WeakPointerTo<UINode> /*node*/,
                                              const std::string& /*command*/,
                                              const std::basic_string<unsigned int>& /*text*/) {
    return false;
}

} // namespace Game
