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

// The game's automatic-sleep switch: remembers the value, then hands it to NativeSetAutoSleep. Defined by
// the game itself (Game/manager/NativeBridge.cpp).
void SetAutoSleep(bool allowed);
// The value last given to SetAutoSleep; false before the first call.
bool IsAutoSleepEnabled();
// The platform's idle timer is disabled exactly when sleep is not allowed.
void NativeSetAutoSleep(bool allowed);
// A native web view over the game's view under `name`, at a rectangle in surface pixels with the origin at
// the top-left corner, loading `url`. A name already open is replaced; the earlier view is not closed.
void NativeOpenWebView(const char* name, int x, int y, int width, int height, const char* url);
// Stops and removes the named web view; nothing for a name that is not open.
void NativeCloseWebView(const char* name);
