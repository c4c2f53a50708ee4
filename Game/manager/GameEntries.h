#pragma once

// The entry points through which the application shell reaches the game; each makes one call on the game
// manager. Main thread only. Before GameInitialize the shell calls GameManager::SetDataDirectory once.

namespace Game {
struct SystemMessage;
struct SystemMessageValues;
struct TouchInput;
} // namespace Game

extern "C" {
void GameInitialize(int width, int height);
void GameFinalize();
void GameReloadGraphics();
void GameFrame(double seconds);
void GameSetViewSize(int width, int height);
void GameTouch(const Game::TouchInput* touch);
// A string-keyed message of the shell (key, sub-key, value), and one with a list of values.
void GamePushSystemMessage(const Game::SystemMessage* message);
void GamePushSystemMessageValues(const Game::SystemMessageValues* message);
}
