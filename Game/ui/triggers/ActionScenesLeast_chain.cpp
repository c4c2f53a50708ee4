// The world map's return as the button chains use it until the scene switches are in: the village first.
#include "Game/ui/triggers/ActionScenes.h"
#include "Game/ui/triggers/ActionUI.h"

namespace Game::Action {

void GoToWorldMap() {
    GoToVillage();
}

} // namespace Game::Action
