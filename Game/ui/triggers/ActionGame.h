#pragma once

namespace Game::Action {

// Pauses the game: the battle sync stops advancing.
void PauseGame();
// Back to the messenger login (the login flow fills it in).
void GoBackToLogin();

} // namespace Game::Action
