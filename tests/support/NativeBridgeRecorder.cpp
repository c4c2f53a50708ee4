#include "tests/support/NativeBridgeRecorder.h"

#include "Game/manager/NativeBridge.h"

namespace TestSupport {

NativeBridgeRecorder& Bridge() {
    static NativeBridgeRecorder recorder;
    return recorder;
}

void ResetBridge() { Bridge() = NativeBridgeRecorder(); }

} // namespace TestSupport

// --- Text input (edit boxes) ---

// --- Screen sleep and web views ---
