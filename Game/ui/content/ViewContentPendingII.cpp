// Fills still to come: these views keep what their layout gives them.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded_n(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_n_2(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_n_3(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_p(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_q(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_r(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_s(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_s_2(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_s_3(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_s_4(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}
void UIHandler::OnUIViewContentUpdateNeeded_t(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_2(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_3(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_4(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_5(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_6(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_7(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_8(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_9(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

void UIHandler::OnUIViewContentUpdateNeeded_t_10(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

} // namespace Game
