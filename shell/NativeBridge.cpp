// The shell's definitions of the game's bridge functions, over the platform's UI layer.
#include "Game/manager/NativeBridge.h"

// --- Text input (edit boxes) ---

// --- Screen sleep and web views ---
