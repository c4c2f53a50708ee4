// The bridge entries the game answers itself; every other bridge function is the shell's.
#include "Game/manager/NativeBridge.h"

namespace {

// --- Screen sleep and web views ---

bool g_autoSleepEnabled = false;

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

void NativeReportVersions(uint32_t /*appVersion*/, int /*resourceVersion*/) {}

void NativeOnPatchComplete() {}

// --- Platform login, account and notices ---

void NativeOnEnterGame() {}
