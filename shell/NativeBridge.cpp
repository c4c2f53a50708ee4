// The shell's definitions of the game's bridge functions, over the platform's UI layer.
#include "Game/manager/NativeBridge.h"

#include "platform/ui/IdleTimer.h"
#include "platform/foundation/UrlOpener.h"
#include "platform/ui/WebViewRegistry.h"
#include "shell/ViewController.h"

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

// Web views show web pages only: any other address gives an empty view, still registered under its name.
void NativeOpenWebView(const char* name, int x, int y, int width, int height, const char* url) {
    if (Shell::GetViewController() == nullptr) {
        return;
    }
    std::string address = url != nullptr ? url : "";
    const std::string scheme = Platform::UrlOpener::SchemeOf(address);
    if (scheme != "http" && scheme != "https") {
        address.clear();
    }
    Platform::WebViewRegistry::GetInstance().Open(name != nullptr ? name : "", x, y, width, height, address);
}

void NativeCloseWebView(const char* name) {
    if (Shell::GetViewController() != nullptr) {
        Platform::WebViewRegistry::GetInstance().Close(name != nullptr ? name : "");
    }
}

// --- Dialogs, device queries and the platform user ---

#include "engine/core/DataPath.h"
#include "platform/log/Log.h"
#include "shell/ShellGlobals.h"

#include <SDL2/SDL.h>
#include <sys/statvfs.h>

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/UrlOpener.h"
#include "shell/AlertView.h"
#include "shell/ViewController.h"

#include <string_view>

namespace {

std::string TextOrEmpty(const char* text) {
    return text != nullptr ? text : "";
}

// Debug boxes the game raises while it runs; the release environments drop them.
bool IsSuppressedDebugBox(std::string_view zone, std::string_view title) {
    const bool releaseZone = zone == "real" || zone == "real1" || zone == "beta";
    return releaseZone && (title == "Error" || title == "Warning" || title == "Inform");
}

void PostButtonId(const std::string& id) {
    Shell::ViewController* controller = Shell::GetViewController();
    if (!id.empty() && controller != nullptr) {
        controller->PushSystemMessage("MessageBoxButtonPressed", "ButtonID", id.c_str());
    }
}

// The product's store page, a setting of the build.
void NativeOpenAppStorePage() {
    const std::string url = Platform::AppInfo::GetInstance().GetValue("AppStorePage");
    if (!url.empty()) {
        Platform::UrlOpener::Open(url);
    }
}

} // namespace

void NativeShowUpdateDialog(const char* title, const char* message, bool essential) {
    if (Shell::GetViewController() == nullptr) {
        return;
    }
    std::string titleText = TextOrEmpty(title);
    std::string messageText = TextOrEmpty(message);
    if (essential) {
        Shell::ShowWithCompletion(
            titleText, messageText, "确认", {"取消"}, [titleText, messageText](int index) {
                if (index == 0) {
                    NativeOpenAppStorePage();
                    NativeShowUpdateDialog(titleText.c_str(), messageText.c_str(), true);
                } else {
                    QuitApplication();
                }
            });
        return;
    }
    Shell::ShowWithCompletion(titleText, messageText, "是", {"不是"}, [titleText, messageText](int index) {
        if (index == 0) {
            NativeOpenAppStorePage();
            NativeShowUpdateDialog(titleText.c_str(), messageText.c_str(), false);
        } else {
            PostButtonId("UpdateAppRecommendCancel");
        }
    });
}

void NativeShowMessageBox(const char* title, const char* message, const char* firstButton,
                          const char* firstButtonId, const char* secondButton, const char* secondButtonId,
                          bool exitAfter) {
    if (Shell::GetViewController() == nullptr) {
        return;
    }
    const std::string titleText = TextOrEmpty(title);
    if (IsSuppressedDebugBox(Shell::g_gameZone, titleText)) {
        return;
    }
    std::vector<std::string> others;
    if (secondButton != nullptr && secondButton[0] != '\0') {
        others.push_back(secondButton);
    }
    Shell::ShowWithCompletion(
        titleText, TextOrEmpty(message), TextOrEmpty(firstButton), others,
        [cancelId = TextOrEmpty(firstButtonId), otherId = TextOrEmpty(secondButtonId), exitAfter](int index) {
            if (index == 1) {
                PostButtonId(otherId);
            } else if (index == 0) {
                PostButtonId(cancelId);
            }
            if (exitAfter) {
                QuitApplication();
            }
        });
}

void NativeShowEmergencyNotice(const char* text) {
    if (Shell::GetViewController() == nullptr) {
        return;
    }
    Shell::ShowWithCompletion("紧急公告", TextOrEmpty(text), "确认", {}, [](int index) {
        if (index == 0) {
            QuitApplication();
        }
    });
}

// Free space of the Documents folder in units of 1000 bytes, capped at 1,000,000; the byte count passes
// through single precision, as the platform reports it.
uint32_t Shell::FreeSpaceUnits(uint64_t bytes) {
    const uint64_t counted = static_cast<uint64_t>(static_cast<float>(bytes));
    if (static_cast<float>(counted) > 1000000000.0f) {
        return 1000000;
    }
    return static_cast<uint32_t>(counted / 1000u);
}

int NativeGetFreeDiskSpace() {
    struct statvfs info;
    std::string directory = Platform::AppFolders::GetInstance().GetDocumentsFolder();
    if (directory.empty()) {
        directory = Engine::GetDataDirectory();
    }
    uint64_t bytes = 1000000000ull;
    if (statvfs(directory.empty() ? "." : directory.c_str(), &info) == 0) {
        bytes = static_cast<uint64_t>(info.f_bavail) * static_cast<uint64_t>(info.f_frsize);
    }
    return static_cast<int>(Shell::FreeSpaceUnits(bytes));
}

bool NativeIsShellCachesFile(const char* relativePath) {
    return relativePath != nullptr && Shell::ViewController::IsOwnCachesFile(relativePath);
}

void NativeRefreshUserData() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->RefreshOndriDataInVC();
    }
}

namespace {

bool g_appVersionKnown = false;

} // namespace

int NativeGetAppVersionNumber() {
    if (!g_appVersionKnown) {
        Shell::SetAppVersion(Shell::ParseBuildVersion(Platform::AppInfo::GetInstance().GetBuildVersion()));
        g_appVersionKnown = true;
    }
    return Shell::GetAppVersion();
}

void Shell::ResetBridgeState() {
    g_appVersionKnown = false;
}

// --- Platform login, account, notices, purchases and shares ---

#include "sdk/platform/ZKPlatform.h"
#include "shell/ShellLoginState.h"
#include "shell/SystemMessages.h"
#include "shell/ViewController.h"

// Each call that works through the view controller does nothing while no controller's view has loaded.
void NativeInitPlatform() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->InitZELKIT();
    }
}
void NativeLoginPelta() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        Shell::ShellLoginState::GetInstance().loginWithMoorlo = 0;
        controller->InvokeLoginWithTarget();
    }
}
// Messenger A's VIP purchase has no desktop counterpart: the call is answered by doing nothing.
void NativeOpenPeltaVip(int /*kind*/) {}
void NativeLoginMoorlo() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        Shell::ShellLoginState::GetInstance().loginWithMoorlo = 1;
        controller->InvokeLoginWithTarget();
    }
}
void NativeLoginGuest() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->PushSystemMessage("OndriLoginOK", Shell::kEmptyValue, Shell::kEmptyValue);
        controller->PushSystemMessage("OndriLoginProcessOK", Shell::kEmptyValue, Shell::kEmptyValue);
        Shell::ShellLoginState::GetInstance().guestRetries = 0;
        controller->LoginGuest();
    }
}
void NativeVerifiedToken() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->VerifiedToken();
    }
}
void NativeLogout() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->InvokeLogoutWithTarget();
    }
}
void NativeUnregister() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->InvokeUnregisterWithTarget();
    }
}
void NativeSetPlayerLevel(int level) {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->SetPlayerLevel(level);
    }
}
void NativeRefreshMoorloToken() {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    Shell::ShellLoginState& state = Shell::ShellLoginState::GetInstance();
    state.relationQueryStage = 0;
    platform->ZKRefreshMWToken();
    state.tokenRefreshPending = 1;
}
int NativeGetServerEnvironment() {
    return static_cast<int>(Shell::g_gameZoneIndex);
}
void NativeShowNotice(int kind, const char* sceneId, float scrollTime) {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->ShowZELKITNotice(kind, sceneId != nullptr ? sceneId : "", scrollTime);
    }
}
void NativeHideScrollNotice() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->HideScrollNotice();
    }
}
// Only web pages and the schemes of apps this system knows open; anything else opens nothing.
void NativeOpenUrl(const char* url) {
    if (Shell::GetViewController() != nullptr && url != nullptr) {
        Platform::UrlOpener::Open(url);
    }
}
// The first haptic device gives one short rumble, a phone's buzz; a desktop without one stays still. The
// device stays open: closing it would cut the rumble short.
void NativeVibrate() {
    static SDL_Haptic* haptic = nullptr;
    if (haptic == nullptr) {
        if ((SDL_WasInit(SDL_INIT_HAPTIC) == 0 && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) ||
            SDL_NumHaptics() <= 0) {
            return;
        }
        haptic = SDL_HapticOpen(0);
        if (haptic == nullptr || SDL_HapticRumbleInit(haptic) != 0) {
            SDL_HapticClose(haptic);
            haptic = nullptr;
            return;
        }
    }
    SDL_HapticRumblePlay(haptic, 1.0f, 400);
}
void NativeOnProfileImageStored() {}
void NativeHandleBackButton() {}
void NativeShowBanner() {}
void NativeCloseBanner() {}
void NativeCreateEventPopup() {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->CreateEventPopup();
    }
}
void NativeRunTestCode() {}
// Messenger invites go through NativeShareInvite; this older entry sends nothing and reports nothing.
void NativeSendInviteMessage(const char* first, const char* second) {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->SendOndriInviteMessage(first != nullptr ? first : "", second != nullptr ? second : "");
    }
}
void NativeRequestPurchase(const std::string& productId) {
    if (Shell::ViewController* controller = Shell::GetViewController()) {
        controller->SendMoneyCharage(productId);
    }
}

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
// The desktop has no coupon entry dialog; coupons are typed on the publisher's page.
void NativeShowCouponInput() {}
