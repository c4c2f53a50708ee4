// Fills of the names beginning with 'k', 'l' and 'm'.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded_k(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_l(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_m(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

} // namespace Game
