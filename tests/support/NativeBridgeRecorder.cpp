#include "tests/support/NativeBridgeRecorder.h"

#include "Game/manager/NativeBridge.h"

namespace TestSupport {

NativeBridgeRecorder& Bridge() {
    static NativeBridgeRecorder recorder;
    return recorder;
}

void ResetBridge() {
    Bridge() = NativeBridgeRecorder();
}

} // namespace TestSupport

// --- Text input (edit boxes) ---

void NativeSetEditBoxRect(int left, int top, int right, int bottom) {
    TestSupport::Bridge().editBoxRects.push_back({left, top, right, bottom});
    TestSupport::Bridge().textInputCalls.push_back("rect");
}

void NativeShowKeyboard(bool show, int type) {
    TestSupport::Bridge().keyboardRequests.push_back({show, type});
    TestSupport::Bridge().textInputCalls.push_back("keyboard");
}

// --- Screen sleep and web views ---
