#pragma once

#include <cstdint>
#include <string>

// The bridge functions through which the game reaches the application shell. The game declares them; the
// shell defines them (shell/NativeBridge.cpp), and test programs link recording definitions from
// tests/support/NativeBridgeRecorder.cpp instead.

// --- Text input (edit boxes) ---

// The window rectangle of the edit box taking the keyboard, in surface pixels from the top left.
void NativeSetEditBoxRect(int left, int top, int right, int bottom);
// Raises or hides the platform keyboard. Types: 0 and 2 the default keyboard, 1 ASCII-capable, 3 the
// decimal pad; other values keep the current type.
void NativeShowKeyboard(bool show, int type);

// --- Screen sleep and web views ---

// The game's automatic-sleep switch: remembers the value, then hands it to NativeSetAutoSleep. Defined by
// the game itself (Game/manager/NativeBridge.cpp).
void SetAutoSleep(bool allowed);
// The value last given to SetAutoSleep; false before the first call.
bool IsAutoSleepEnabled();
// The platform's idle timer is disabled exactly when sleep is not allowed.
void NativeSetAutoSleep(bool allowed);
// A native web view over the game's view under `name`, at a rectangle in surface pixels with the origin at
// the top-left corner, loading `url`. A name already open is replaced and its earlier view closed, so no page
// stays on screen that no name can close.
void NativeOpenWebView(const char* name, int x, int y, int width, int height, const char* url);
// Stops and removes the named web view; nothing for a name that is not open.
void NativeCloseWebView(const char* name);

// --- Dialogs, device queries and the platform user ---

// The app-update alert; `essential` shows only the store button.
void NativeShowUpdateDialog(const char* title, const char* message, bool essential);
// A native alert with up to two buttons; a pressed button sends the system message
// "MessageBoxButtonPressed" with the sub-key "ButtonID" and the button's id. With `exitAfter` the game is
// finalised after the button and the program ends.
void NativeShowMessageBox(const char* title, const char* message, const char* firstButton,
                          const char* firstButtonId, const char* secondButton, const char* secondButtonId,
                          bool exitAfter);
// Free space of the file system holding the app's documents, in units of 1,000 bytes; 1,000,000 when more
// than 1,000,000,000 bytes are free or the file system cannot be asked.
int NativeGetFreeDiskSpace();
// Whether a normalised path relative to the data (Caches) folder names what the shell or its SDKs keep
// there (the files the shell ships and its markers, the SDKs' log and picture cache); content never writes
// or removes one. Any thread.
bool NativeIsShellCachesFile(const char* relativePath);
// Asks the platform SDK to refresh the messenger user data; the answer comes as system messages.
void NativeRefreshUserData();
// The build version without dots, as an integer.
int NativeGetAppVersionNumber();
// The patch phase has ended. Defined by the game itself with an empty body: the shell needs nothing.
void NativeOnPatchComplete();
// The patch-finished handler has started. Defined by the game itself with an empty body: the shell needs
// nothing.
void NativeOnPatchFinished();

// --- Platform login, account and notices ---

// Starts the platform login: resumes a stored login or lets the game show its login buttons.
void NativeInitPlatform();
// Login through messenger A ("pelta"), messenger B ("moorlo") or as a guest.
void NativeLoginPelta();
void NativeLoginMoorlo();
void NativeLoginGuest();
// Messenger A's VIP purchase (kind 0, 1 or 2); the desktop shell has no such purchase.
void NativeOpenPeltaVip(int kind);
// The game confirms the stored platform login.
void NativeVerifiedToken();
// Logs out of the platform; the shell answers "GoBackToOndriLogin" and "OndriNeedsLogin".
void NativeLogout();
void NativeUnregister();
// The player's account level, for the payment parameters.
void NativeSetPlayerLevel(int level);
// Asks the platform SDK to refresh the messenger-B login token.
void NativeRefreshMoorloToken();
// The build's server environment: 0 dev, 1 alpha, 2 beta, 3 real, 4 real1.
int NativeGetServerEnvironment();
// Extra text the auth login carries. Defined by the game itself.
const char* NativeGetExtraLoginInfo();
// The platform notice for a scene id, and the scrolling notice's removal.
void NativeShowNotice(int kind, const char* sceneId, float scrollTime);
void NativeHideScrollNotice();
// The game leaves the title for the loading play after login. Defined by the game itself with an empty
// body: the shell has nothing to do then.
void NativeOnEnterGame();
// An alert with one OK button; OK ends the application.
void NativeShowEmergencyNotice(const char* text);
// Opens the address in the system browser; a text that is no valid address opens nothing.
void NativeOpenUrl(const char* url);
void NativeVibrate();
// The back key; nothing on this platform.
void NativeHandleBackButton();
// The banner view of the platform SDK.
void NativeShowBanner();
void NativeCloseBanner();
void NativeCreateEventPopup();
void NativeSendInviteMessage(const char* first, const char* second);

// --- Purchases, shares and screenshots ---

// Starts the store purchase of a product id.
void NativeRequestPurchase(const std::string& productId);
// Shares the kept screenshot to a messenger feed (toFeed) or chat; the text is not used.
void NativeShareScreenShot(int toFeed, const char* text);
void NativeShareInvite();
void NativeShareTowerRecord(const char* friendOpenId, int kind, int floor);
void NativeSendHeartToFriend(const char* friendOpenId, const char* senderName);
// The GL view takes a screenshot at the next frames.
void NativeRequestScreenShot();
// Frames are skipped while paused (alerts over the game).
void NativeSetRenderPaused(bool paused);
// Coupon entry: the shell's coupon input; it has none and does nothing.
void NativeShowCouponInput();
// A downloaded profile picture is on screen, read from its cache file.
void NativeOnProfileImageStored();

// --- Game-side entries the shell never answers ---

// Finalises the game and ends the process with status 0 through the exit hook. Defined by the game itself.
[[noreturn]] void QuitApplication();
// What QuitApplication ends the process with; std::exit by default. A test's hook must not return (it
// throws); one that does is followed by std::abort. Null restores the default.
using QuitApplicationHook = void (*)(int status);
void SetQuitApplicationHook(QuitApplicationHook hook);

// --- Action commands ---

// The shell's test hook that "Test code11." calls; it does nothing.
void NativeRunTestCode();
