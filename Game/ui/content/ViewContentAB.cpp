// Fills of the names beginning with 'a' and 'b'.
#include "Game/ui/content/ViewContent.h"
#include "Game/ui/triggers/UIHandler.h"

namespace Game {

void UIHandler::OnUIViewContentUpdateNeeded_a(Engine::WeakPointerTo<UIView> /*view*/, bool /*onLoad*/) {}

} // namespace Game
