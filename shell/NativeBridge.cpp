// The shell's definitions of the game's bridge functions, over the platform's UI layer.
#include "Game/manager/NativeBridge.h"

#include "platform/ui/IdleTimer.h"
#include "platform/ui/WebViewRegistry.h"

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

void NativeSetAutoSleep(bool allowed) {
    Platform::IdleTimer::SetDisabled(!allowed);
}

void NativeOpenWebView(const char* name, int x, int y, int width, int height, const char* url) {
    Platform::WebViewRegistry::GetInstance().Open(name != nullptr ? name : "", x, y, width, height,
                                                  url != nullptr ? url : "");
}

void NativeCloseWebView(const char* name) {
    Platform::WebViewRegistry::GetInstance().Close(name != nullptr ? name : "");
}
