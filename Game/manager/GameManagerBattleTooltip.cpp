// The battle tooltip as the action commands use it: the text is kept and shown in the battle screen's
// tooltip node when one is open.
#include "Game/manager/GameManager.h"
#include "Game/manager/ManagerViewNodes.h"

namespace Game {

void GameManager::ShowBattleTooltip(const std::basic_string<unsigned int>& text) {
    m_shownBattleTooltip = text;
    if (const Engine::PointerTo<UINode> tooltip =
            ManagerViews::Find(ManagerViews::SceneRoot(), "battlefield_skill_tooltip2")) {
        tooltip->SetFlag(UINode::kFlagHidden, false);
        tooltip->SetText(text);
    }
}

} // namespace Game
