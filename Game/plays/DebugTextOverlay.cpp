/*
 * Both debug drawing functions are empty, so calling them draws nothing.
 */
#include "Game/plays/DebugTextOverlay.h"

namespace Game {

void DrawDebugTexts() {}

void DrawDebugLines() {}

} // namespace Game
