#pragma once

namespace Game {

// Gives the view factory the classes of the game's screens by their layout type names. Start-up calls it
// before any layout is read; calling it again changes nothing.
void RegisterScreenViews();

} // namespace Game
