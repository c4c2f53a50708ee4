#include "Game/session/Game_Login_Manager.h"

#include "engine/core/RebuildInPlace.h"

Game_Login_Manager& Game_Login_Manager::GetInstance() {
    static Game_Login_Manager instance;
    return instance;
}

void Game_Login_Manager::ResetInstance() {
    Engine::RebuildInPlace(GetInstance());
}

int Game_Login_Manager::Tick(float) {
    return 0;
}
