#include "engine/scene/DebugTextOverlay.h"

namespace Game {

void DrawDebugTexts() {}

void DrawDebugLines() {}

} // namespace Game
