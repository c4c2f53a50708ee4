/*
 * Gives the default answers of a handler: content requests are ignored and actions are reported as
 * unhandled, so a subclass overrides just what it serves.
 */
#include "engine/ui/UIEventHandler.h"

namespace Game {

UIEventHandler::~UIEventHandler() = default;

void UIEventHandler::OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> /*view*/, bool /*afterLoad*/) {
}

bool UIEventHandler::OnTriggerAction(Engine::WeakPointerTo<UINode> /*node*/, const std::string& /*action*/,
                                     const std::basic_string<unsigned int>& /*text*/) {
    return false;
}

} // namespace Game
