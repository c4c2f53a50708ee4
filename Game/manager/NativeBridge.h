#pragma once

// The bridge functions through which the game reaches the application shell. The game declares them; the
// shell defines them (shell/NativeBridge.cpp), and test programs link recording definitions from
// tests/support/NativeBridgeRecorder.cpp instead.

// --- Text input (edit boxes) ---

// --- Screen sleep and web views ---
