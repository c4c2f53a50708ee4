#include "Game/plays/PlayModuleManager.h"

#include "engine/core/RebuildInPlace.h"

namespace Game {

PlayModuleManager& PlayModuleManager::GetInstance() {
    static PlayModuleManager manager;
    return manager;
}

void PlayModuleManager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

bool PlayModuleManager::IsBattlePlayType(PlayType type) {
    switch (type) {
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 16:
    case 17:
        return true;
    default:
        return false;
    }
}

} // namespace Game
