// Fills of the names beginning with 'g'.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded_g(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

} // namespace Game
