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

void NativeSetAutoSleep(bool allowed) {
    TestSupport::Bridge().autoSleep.push_back(allowed);
}

void NativeOpenWebView(const char* name, int x, int y, int width, int height, const char* url) {
    TestSupport::NativeBridgeRecorder::WebViewCall call;
    call.open = true;
    call.name = name != nullptr ? name : "";
    call.x = x;
    call.y = y;
    call.width = width;
    call.height = height;
    call.url = url != nullptr ? url : "";
    TestSupport::Bridge().webViews.push_back(call);
}

void NativeCloseWebView(const char* name) {
    TestSupport::NativeBridgeRecorder::WebViewCall call;
    call.name = name != nullptr ? name : "";
    TestSupport::Bridge().webViews.push_back(call);
}
