// The shell's message entries. What the game does with each key is the message handling's own.
#include "Game/manager/GameEntries.h"
#include "Game/manager/GameManager.h"
#include "Game/manager/SystemMessage.h"

namespace Game {

void GameManager::OnSystemMessage(const SystemMessage* /*message*/) {}

void GameManager::OnSystemMessageValues(const SystemMessageValues* /*message*/) {}

} // namespace Game

void GamePushSystemMessage(const Game::SystemMessage* message) {
    if (message != nullptr) {
        Game::GameManager::GetInstance().OnSystemMessage(message);
    }
}

void GamePushSystemMessageValues(const Game::SystemMessageValues* message) {
    if (message != nullptr) {
        Game::GameManager::GetInstance().OnSystemMessageValues(message);
    }
}
