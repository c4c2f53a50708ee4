#pragma once

#include <cstdint>

namespace Game::Action {

// Camera moves of the current play's scene, each queued as a task on the game manager's queue so that it
// runs in the frame's task turn; with no current scene then, they do nothing.
// Each new motion replaces the pending one of its kind; a change of play ends any of them.
// Shakes the camera: a random offset of the amplitude, decaying over the game time, back at 0 at the end.
void ShakeCamera(float amplitude, float seconds);
// Scales the visible width to the play's own camera zoom divided by `scale` over the game time (2 shows
// half the width); a negative time scales at once.
void ScaleCamera(float scale, float seconds);
// Glides the current play's camera to (x, z) over the game time; a pending glide is replaced, a negative
// time jumps at once.
void MoveCamera(float x, float z, float seconds);
// Fades the background's fading sprites from 1 to 0 over the game time while the current play stays
// current; a pending fade is replaced.
void HideLayerAutomatically(float seconds = 0.6f);

// The shake's random source: seeded again (tests), or back to its start.
void SeedShakeRandom(uint32_t seed);
void ResetShakeRandom();

} // namespace Game::Action
