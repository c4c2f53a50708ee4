// View content fills are still to come: views keep what their layout gives them.
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded(Engine::WeakPointerTo<UIView> /*view*/, bool /*afterLoad*/) {}

} // namespace Game
