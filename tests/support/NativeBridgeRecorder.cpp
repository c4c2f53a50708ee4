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

// --- Dialogs, device queries and the platform user ---

namespace {

std::string BridgeText(const char* text) {
    return text != nullptr ? text : "";
}

} // namespace

void NativeShowUpdateDialog(const char* title, const char* message, bool essential) {
    TestSupport::Bridge().updateDialogs.push_back({BridgeText(title), BridgeText(message), essential});
}

void NativeShowMessageBox(const char* title, const char* message, const char* firstButton,
                          const char* firstButtonId, const char* secondButton, const char* secondButtonId,
                          bool exitAfter) {
    TestSupport::Bridge().messageBoxes.push_back(
        {BridgeText(title), BridgeText(message), BridgeText(firstButton), BridgeText(firstButtonId),
         BridgeText(secondButton), BridgeText(secondButtonId), exitAfter});
}

int NativeGetFreeDiskSpace() {
    ++TestSupport::Bridge().freeDiskSpaceQueries;
    return TestSupport::Bridge().freeDiskSpace;
}

void NativeRefreshUserData() {
    ++TestSupport::Bridge().userDataRefreshes;
}

int NativeGetAppVersionNumber() {
    return TestSupport::Bridge().appVersionNumber;
}
