// Fills of the 'i' chain's skill panels, wild card, hero icons and skill preview.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded_i_2(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_i_5(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_i_6(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_i_7(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_i_8(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

} // namespace Game
