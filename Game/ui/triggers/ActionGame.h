#pragma once

namespace Game::Action {

// Pauses the game: the battle sync stops advancing.
void PauseGame();
// Finalises the game and ends the process; does not return.
[[noreturn]] void ExitGame();
// Back to the messenger login: the music stops; a player with a platform user id and no login started
// on the title is logged out by the shell, anyone else loses the guest sign-in mark and gets the login
// screen's messages at once.
void GoBackToLogin();
// Brings back the gacha retry button ("gacha_buy_retry") that the boast shot hid.
void CancelGachaBoast();
// Starts the purchase of the pending shop item.
void BuyItem();

} // namespace Game::Action
