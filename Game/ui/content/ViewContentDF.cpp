// Fills of the names beginning with 'd' and 'f'.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded_d(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_f(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

} // namespace Game
