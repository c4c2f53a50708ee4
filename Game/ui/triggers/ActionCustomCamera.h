#pragma once

namespace Game::Action {

// Moves the current play's scene camera from its position and custom zoom (taken at the call) to (x, its
// height, z) and the zoom, linearly over the seconds of game time, as a task on the game manager's queue;
// a duration of 0 arrives in the task's first run. A newer custom move replaces the queued ones. Each step
// stores the zoom as the camera's custom zoom and scales the orthographic view of the visible world by it.
void MoveCustomCamera(float x, float z, float zoom, float seconds);

} // namespace Game::Action
