// The drag icon as the hero-detail command sees it: the scene's icon, wherever its layout was opened.
#include "Game/manager/GameManager.h"
#include "Game/screens/UIHeroCardVerticalScrollView.h"
#include "engine/ui/UINode.h"

namespace Game {

bool UIHeroCardVerticalScrollView::IsMovingHero() const {
    const Engine::PointerTo<UINode> icon = GameManager::GetInstance().FindUINode("herodeck_move_icon");
    return icon && !icon->HasFlag(UINode::kFlagHidden);
}

} // namespace Game
