// Fills of the 'h' names and of the first, third and fourth members of the 'i' chain.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded_h(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_i(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_i_3(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_i_4(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

} // namespace Game
