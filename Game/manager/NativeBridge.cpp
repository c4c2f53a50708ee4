// The bridge entries the game answers itself; every other bridge function is the shell's.
#include "Game/manager/NativeBridge.h"

#include "Game/manager/GameEntries.h"

#include <cstdlib>

namespace {

// --- Screen sleep and web views ---

bool g_autoSleepEnabled = false;

void BridgeDefaultExit(int status) {
    std::exit(status);
}

QuitApplicationHook g_quitApplicationHook = BridgeDefaultExit;

} // namespace

// --- Screen sleep and web views ---

void SetAutoSleep(bool allowed) {
    g_autoSleepEnabled = allowed;
    NativeSetAutoSleep(allowed);
}

bool IsAutoSleepEnabled() {
    return g_autoSleepEnabled;
}

// --- Dialogs, device queries and the platform user ---

void NativeOnPatchFinished() {}

void NativeOnPatchComplete() {}

// --- Platform login, account and notices ---

void NativeOnEnterGame() {}

const char* NativeGetExtraLoginInfo() {
    return "";
}

// --- Game-side entries the shell never answers ---

void QuitApplication() {
    GameFinalize();
    g_quitApplicationHook(0);
    std::abort();
}

void SetQuitApplicationHook(QuitApplicationHook hook) {
    g_quitApplicationHook = hook != nullptr ? hook : BridgeDefaultExit;
}
