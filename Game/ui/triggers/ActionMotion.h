#pragma once

#include "engine/core/PointerTo.h"

namespace Game {

class UINode;

namespace Action {

// Moves the node's centre to (x, y) over the seconds of real time (it goes on while the game is paused); a
// newer node motion replaces it, whatever node it moves. Nothing for an empty node.
void MoveNode(const Engine::PointerTo<UINode>& node, float x, float y, float seconds);
// The current play keeps its scene camera's position and width as its own camera settings.
void MoveCameraBattleSetting();

} // namespace Action
} // namespace Game
