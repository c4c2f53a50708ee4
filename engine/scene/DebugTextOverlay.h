#pragma once

namespace Game {

// The diagnostics overlay over the UI. Nothing queues texts or lines in this build, so both draw nothing;
// the scene's UI pass calls them once per frame after the UI nodes.
void DrawDebugTexts();
void DrawDebugLines();

} // namespace Game
