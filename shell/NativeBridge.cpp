// The shell's definitions of the game's bridge functions, over the platform's UI layer.
#include "Game/manager/NativeBridge.h"

// --- Text input (edit boxes) ---

#include "platform/ui/KeyboardState.h"

void NativeSetEditBoxRect(int left, int top, int right, int bottom) {
    Platform::KeyboardState::GetInstance().SetEditBoxRect(left, top, right, bottom);
}

// The new type is not pushed to a keyboard already up; it applies when the keyboard is raised next.
void NativeShowKeyboard(bool show, int type) {
    Platform::KeyboardState& keyboard = Platform::KeyboardState::GetInstance();
    keyboard.SetGameKeyboardType(type);
    keyboard.SetShown(show);
}

// --- Screen sleep and web views ---
