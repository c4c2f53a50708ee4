#pragma once

namespace Game::Action {

// Camera moves of the current play's scene, each queued as a task on the game manager's queue so that it
// runs in the frame's task turn; with no current scene then, they do nothing.
// Shakes the camera: an offset of the amplitude, alternating in sign and decaying to 0 over the time.
void ShakeCamera(float amplitude, float seconds);
// The camera's custom zoom towards the value over the game time; a pending zoom is replaced.
void ScaleCamera(float zoom, float seconds);
// Glides the current play's camera to (x, z) over the game time; a pending glide is replaced, a negative
// time jumps at once.
void MoveCamera(float x, float z, float seconds);
// Fades the background's fading sprites from 1 to 0 over the game time while the current play stays
// current; a pending fade is replaced.
void HideLayerAutomatically(float seconds = 0.6f);

} // namespace Game::Action
