#pragma once

#include "engine/core/PointerTo.h"

#include <cstdint>
#include <string>

namespace Game {

class UINode;

namespace Action {

// Opens the layout at the path in the game manager's scene with its root marked so the back key leaves it
// open; empty without a scene.
Engine::PointerTo<UINode> OpenUIFileNoBack(const std::string& path, bool fullScreen, bool stayOnTop);
// The battle sync goes on and the current play hears the game resumed.
void UnpauseGame();
// Selects the hero of the uid (none for an unknown uid) and the detail mode in the hero-card list, then
// opens the hero detail layout (UI 18) full screen.
void OpenHeroDetail(uint64_t heroUid, int flag);
// Stores the world-map zone; with refresh, the world map (when current) focuses again.
void SetWorldMapZone(int zone, bool refresh);

} // namespace Action
} // namespace Game
