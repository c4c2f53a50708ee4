// The shell's definitions of the game's bridge functions, over the platform's UI layer.
#include "Game/manager/NativeBridge.h"

#include "platform/ui/IdleTimer.h"
#include "platform/ui/WebViewRegistry.h"

// --- Text input (edit boxes) ---

#include "platform/ui/KeyboardState.h"

void NativeSetEditBoxRect(int left, int top, int right, int bottom) {
    Platform::KeyboardState::GetInstance().SetEditBoxRect(left, top, right, bottom);
}

#include "shell/GLView.h"

// The new type is not pushed to a keyboard already up; it applies when the keyboard is raised next.
void NativeShowKeyboard(bool show, int type) {
    Platform::KeyboardState& keyboard = Platform::KeyboardState::GetInstance();
    keyboard.SetGameKeyboardType(type);
    keyboard.SetShown(show);
    Shell::GLView* view = Shell::GLView::SharedEGLView();
    if (view == nullptr) {
        return;
    }
    view->SetKeyboardType(keyboard.GetKeyboardType());
    if (show) {
        view->BecomeFirstResponder();
    } else {
        view->ResignFirstResponder();
    }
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

// --- Dialogs, device queries and the platform user ---

#include "engine/core/DataPath.h"
#include "platform/log/Log.h"
#include "shell/ShellGlobals.h"

#include <sys/statvfs.h>

namespace {

constexpr int kFreeSpaceCapUnits = 1000000;
constexpr const char* kBridgeTag = "Shell";
// The build version without dots.
constexpr int kAppVersionNumber = 100;

} // namespace

// The desktop shell has no alert of its own yet: the texts go to the log.
void NativeShowUpdateDialog(const char* title, const char* message, bool essential) {
    Platform::Log(Platform::LogLevel::Info, kBridgeTag, "update dialog%s: %s / %s",
                  essential ? " (essential)" : "", title != nullptr ? title : "",
                  message != nullptr ? message : "");
}

void NativeShowMessageBox(const char* title, const char* message, const char* /*firstButton*/,
                          const char* /*firstButtonId*/, const char* /*secondButton*/,
                          const char* /*secondButtonId*/, bool /*exitAfter*/) {
    Platform::Log(Platform::LogLevel::Info, kBridgeTag, "message box: %s / %s", title != nullptr ? title : "",
                  message != nullptr ? message : "");
}

// The data directory stands for the documents folder: both live on the app's own file system.
int NativeGetFreeDiskSpace() {
    struct statvfs info;
    const std::string directory = Engine::GetDataDirectory();
    if (statvfs(directory.empty() ? "." : directory.c_str(), &info) != 0) {
        return kFreeSpaceCapUnits;
    }
    const unsigned long long bytes =
        static_cast<unsigned long long>(info.f_bavail) * static_cast<unsigned long long>(info.f_frsize);
    if (bytes > 1000000000ull) {
        return kFreeSpaceCapUnits;
    }
    return static_cast<int>(bytes / 1000ull);
}

void NativeRefreshUserData() {}

int NativeGetAppVersionNumber() {
    return kAppVersionNumber;
}

// --- Platform login, account, notices, purchases and shares ---

// The desktop shell has no platform SDK wired yet: these calls are logged and answer nothing.
namespace {

void LogBridgeCall(const char* name) {
    Platform::Log(Platform::LogLevel::Info, kBridgeTag, "%s", name);
}

} // namespace

void NativeInitPlatform() {
    LogBridgeCall("NativeInitPlatform");
}
void NativeLoginPelta() {
    LogBridgeCall("NativeLoginPelta");
}
void NativeLoginMoorlo() {
    LogBridgeCall("NativeLoginMoorlo");
}
void NativeLoginGuest() {
    LogBridgeCall("NativeLoginGuest");
}
void NativeVerifiedToken() {
    LogBridgeCall("NativeVerifiedToken");
}
void NativeLogout() {
    LogBridgeCall("NativeLogout");
}
void NativeUnregister() {}
void NativeSetPlayerLevel(int /*level*/) {}
void NativeRefreshMoorloToken() {
    LogBridgeCall("NativeRefreshMoorloToken");
}
int NativeGetServerEnvironment() {
    return static_cast<int>(Shell::g_gameZoneIndex);
}
void NativeShowNotice(int /*kind*/, const char* /*sceneId*/, float /*scrollTime*/) {}
void NativeHideScrollNotice() {}
void NativeShowEmergencyNotice(const char* text) {
    Platform::Log(Platform::LogLevel::Info, kBridgeTag, "emergency notice: %s", text != nullptr ? text : "");
}
void NativeOpenUrl(const char* /*url*/) {}
void NativeVibrate() {}
void NativeOnBackButton() {}
void NativeShowBanner() {}
void NativeCloseBanner() {}
void NativeCreateEventPopup() {}
void NativeSendInviteMessage(const char* /*first*/, const char* /*second*/) {}
void NativeRequestPurchase(const std::string& /*productId*/) {}
void NativeShareScreenShot(int /*toFeed*/, const char* /*text*/) {}
void NativeShareInvite() {}
void NativeShareTowerRecord(const char* /*friendOpenId*/, int /*kind*/, int /*floor*/) {}
void NativeSendHeartToFriend(const char* /*friendOpenId*/, const char* /*senderName*/) {}

// --- Screenshots and the render pause ---

// Counted at the end of the frame that asked, taken at the end of the next one.
void NativeRequestScreenShot() {
    Shell::ScreenShotState& screenShot = Shell::GetScreenShotState();
    screenShot.requested = true;
    screenShot.frameCount = 0;
    screenShot.ready = false;
}

void NativeSetRenderPaused(bool paused) {
    Shell::SetRenderPaused(paused);
}
