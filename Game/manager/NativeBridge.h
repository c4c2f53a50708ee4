#pragma once

// The bridge functions through which the game reaches the application shell. The game declares them; the
// shell defines them (shell/NativeBridge.cpp), and test programs link recording definitions from
// tests/support/NativeBridgeRecorder.cpp instead.

// --- Text input (edit boxes) ---

// The window rectangle of the edit box taking the keyboard, in surface pixels from the top left.
void NativeSetEditBoxRect(int left, int top, int right, int bottom);
// Raises or hides the platform keyboard. Types: 0 and 2 the default keyboard, 1 ASCII-capable, 3 the
// decimal pad; other values keep the current type.
void NativeShowKeyboard(bool show, int type);

// --- Screen sleep and web views ---
