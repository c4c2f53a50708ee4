// Fills of the names beginning with 'e'.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded_e(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

} // namespace Game
