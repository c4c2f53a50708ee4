#include "tests/support/NativeBridgeRecorder.h"

#include "Game/manager/NativeBridge.h"

#include <algorithm>

namespace TestSupport {

NativeBridgeRecorder& Bridge() {
    static NativeBridgeRecorder recorder;
    return recorder;
}

std::vector<NativeBridgeRecorder::Call> NativeBridgeRecorder::CallsNamed(const std::string& name) const {
    std::vector<Call> found;
    for (const Call& call : calls) {
        if (call.name == name) {
            found.push_back(call);
        }
    }
    return found;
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
bool NativeIsShellCachesFile(const char* relativePath) {
    const std::vector<std::string>& files = TestSupport::Bridge().shellCachesFiles;
    return relativePath != nullptr && std::find(files.begin(), files.end(), relativePath) != files.end();
}

void NativeRefreshUserData() {
    ++TestSupport::Bridge().userDataRefreshes;
}

int NativeGetAppVersionNumber() {
    return TestSupport::Bridge().appVersionNumber;
}

// --- Platform login, account, notices, purchases and shares ---

#include <cstdio>

namespace {

void RecordBridgeCall(const char* name, std::vector<std::string> args = {}) {
    TestSupport::Bridge().calls.push_back({name, std::move(args)});
}

std::string BridgeNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

} // namespace

void NativeInitPlatform() {
    RecordBridgeCall("NativeInitPlatform");
}
void NativeOpenPeltaVip(int kind) {
    RecordBridgeCall("NativeOpenPeltaVip", {BridgeNumber(kind)});
}
void NativeLoginPelta() {
    RecordBridgeCall("NativeLoginPelta");
}
void NativeLoginMoorlo() {
    RecordBridgeCall("NativeLoginMoorlo");
}
void NativeLoginGuest() {
    RecordBridgeCall("NativeLoginGuest");
}
void NativeVerifiedToken() {
    RecordBridgeCall("NativeVerifiedToken");
}
void NativeLogout() {
    RecordBridgeCall("NativeLogout");
}
void NativeUnregister() {
    RecordBridgeCall("NativeUnregister");
}
void NativeSetPlayerLevel(int level) {
    RecordBridgeCall("NativeSetPlayerLevel", {BridgeNumber(level)});
}
void NativeRefreshMoorloToken() {
    RecordBridgeCall("NativeRefreshMoorloToken");
}
int NativeGetServerEnvironment() {
    return TestSupport::Bridge().serverEnvironment;
}
void NativeShowNotice(int kind, const char* sceneId, float scrollTime) {
    RecordBridgeCall("NativeShowNotice", {BridgeNumber(kind), BridgeText(sceneId), BridgeNumber(scrollTime)});
}
void NativeHideScrollNotice() {
    RecordBridgeCall("NativeHideScrollNotice");
}
void NativeShowEmergencyNotice(const char* text) {
    RecordBridgeCall("NativeShowEmergencyNotice", {BridgeText(text)});
}
void NativeOpenUrl(const char* url) {
    RecordBridgeCall("NativeOpenUrl", {BridgeText(url)});
}
void NativeVibrate() {
    RecordBridgeCall("NativeVibrate");
}
void NativeOnProfileImageStored() {
    RecordBridgeCall("NativeOnProfileImageStored");
}
void NativeHandleBackButton() {
    RecordBridgeCall("NativeHandleBackButton");
}
void NativeShowBanner() {
    RecordBridgeCall("NativeShowBanner");
}
void NativeCloseBanner() {
    RecordBridgeCall("NativeCloseBanner");
}
void NativeCreateEventPopup() {
    RecordBridgeCall("NativeCreateEventPopup");
}
void NativeRunTestCode() {
    RecordBridgeCall("NativeRunTestCode");
}
void NativeSendInviteMessage(const char* first, const char* second) {
    RecordBridgeCall("NativeSendInviteMessage", {BridgeText(first), BridgeText(second)});
}
void NativeRequestPurchase(const std::string& productId) {
    RecordBridgeCall("NativeRequestPurchase", {productId});
}
void NativeShareScreenShot(int toFeed, const char* text) {
    RecordBridgeCall("NativeShareScreenShot", {BridgeNumber(toFeed), BridgeText(text)});
}
void NativeShareInvite() {
    RecordBridgeCall("NativeShareInvite");
}
void NativeShareTowerRecord(const char* friendOpenId, int kind, int floor) {
    RecordBridgeCall("NativeShareTowerRecord",
                     {BridgeText(friendOpenId), BridgeNumber(kind), BridgeNumber(floor)});
}
void NativeSendHeartToFriend(const char* friendOpenId, const char* senderName) {
    RecordBridgeCall("NativeSendHeartToFriend", {BridgeText(friendOpenId), BridgeText(senderName)});
}
void NativeRequestScreenShot() {
    RecordBridgeCall("NativeRequestScreenShot");
}
void NativeSetRenderPaused(bool paused) {
    RecordBridgeCall("NativeSetRenderPaused", {BridgeNumber(paused ? 1 : 0)});
}
void NativeShowCouponInput() {
    RecordBridgeCall("NativeShowCouponInput");
}
