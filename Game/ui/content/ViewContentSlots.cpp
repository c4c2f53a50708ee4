/*
 * Walks up the UI tree to a skill panel, reads the panel's slot number from its name, and looks up
 * the hero record behind a unit; the helpers change no shared state, and missing input yields an
 * empty pointer, 0 or null.
 */
#include "Game/ui/content/ViewContentSlots.h"

#include "Game/data/records/GCHeroPool.h"
#include "Game/data/units/GPMoveObject.h"
#include "engine/ui/UINode.h"

#include <string>

namespace Game::ViewContent {

Engine::PointerTo<UINode> Ancestor(const Engine::PointerTo<UINode>& node, int k) {
    Engine::PointerTo<UINode> current = node;
    for (int i = 0; i < k && current; ++i) {
        current = Engine::PointerTo<UINode>(current->GetParent());
    }
    return current;
}

int PanelNumber(const Engine::PointerTo<UINode>& panel) {
    if (!panel) {
        return 0;
    }
    const std::string& name = panel->GetName();
    static const std::string kPrefix = "player_skill0";
    // Exactly one character may follow the prefix: "player_skill03" gives 3, "player_skill012"
    // gives 0.
    if (name.size() != kPrefix.size() + 1 || name.compare(0, kPrefix.size(), kPrefix) != 0) {
        return 0;
    }
    const int number = name.back() - '0';
    return number >= 1 && number <= 5 ? number : 0;
}

GCHero* PoolHero(const GPMoveObject* unit) {
    return unit != nullptr ? GCHeroPool::GetInstance().Find(unit->GetUID(), true) : nullptr;
}

} // namespace Game::ViewContent
