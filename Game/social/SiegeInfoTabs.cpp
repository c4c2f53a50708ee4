/*
 * Finds the siege list that belongs to a tab number and refills it. An unknown tab, a missing node
 * or a view of another type yields a null view, and the refresh then fills nothing.
 */
#include "Game/manager/GameManager.h"
#include "Game/screens/UISiegeScrollView.h"
#include "Game/social/SiegeInfo.h"
#include "engine/ui/UINode.h"

namespace Game {

Engine::PointerTo<UIView> SiegeInfo::GetTabView(int tab) {
    const char* name = UISiegeScrollView::GetKindNodeName(tab);
    if (name == nullptr) {
        return {};
    }
    Engine::PointerTo<UINode> node = GameManager::GetInstance().FindUINode(name);
    if (!node || dynamic_cast<UISiegeScrollView*>(node->GetView().Get()) == nullptr) {
        return {};
    }
    return node->GetView();
}

void SiegeInfo::RefreshTab(int tab, bool toTop) {
    if (UISiegeScrollView::GetKindNodeName(tab) == nullptr) {
        return;
    }
    // Counted for each known tab, even when its list is not in the scene.
    ++scrollRefreshes;
    Engine::PointerTo<UIView> view = GetTabView(tab);
    if (UISiegeScrollView* list = dynamic_cast<UISiegeScrollView*>(view.Get())) {
        list->FillList(toTop);
    }
}

} // namespace Game
