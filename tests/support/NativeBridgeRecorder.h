#pragma once

#include <string>
#include <vector>

// Recording definitions of the game's bridge functions for test programs: each call is kept so a test can
// read what the game asked of the shell. Reset() forgets everything.
namespace TestSupport {

struct NativeBridgeRecorder {
    // --- Text input (edit boxes) ---
    struct EditBoxRect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const EditBoxRect&) const = default;
    };
    struct KeyboardRequest {
        bool show = false;
        int type = 0;
        bool operator==(const KeyboardRequest&) const = default;
    };
    std::vector<EditBoxRect> editBoxRects;
    std::vector<KeyboardRequest> keyboardRequests;
    // "rect" and "keyboard" in call order.
    std::vector<std::string> textInputCalls;

    // --- Screen sleep and web views ---
    // One NativeOpenWebView or NativeCloseWebView call; a close carries only its name.
    struct WebViewCall {
        bool open = false;
        std::string name;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::string url;
    };
    // The arguments of every NativeSetAutoSleep call, in order.
    std::vector<bool> autoSleep;
    std::vector<WebViewCall> webViews;

    // --- Dialogs, device queries and the platform user ---
    struct UpdateDialog {
        std::string title;
        std::string message;
        bool essential = false;
        bool operator==(const UpdateDialog&) const = default;
    };
    struct MessageBox {
        std::string title;
        std::string message;
        std::string firstButton;
        std::string firstButtonId;
        std::string secondButton;
        std::string secondButtonId;
        bool exitAfter = false;
        bool operator==(const MessageBox&) const = default;
    };
    std::vector<UpdateDialog> updateDialogs;
    std::vector<MessageBox> messageBoxes;
    // What NativeGetFreeDiskSpace answers, and how often it was asked.
    int freeDiskSpace = 1000000;
    int freeDiskSpaceQueries = 0;
    // The paths NativeIsShellCachesFile answers true for; set before a patcher runs (its worker asks).
    std::vector<std::string> shellCachesFiles;
    int userDataRefreshes = 0;
    int appVersionNumber = 100;

    // --- Platform login, account, notices, purchases and shares ---
    // Every other bridge call in order: its name and its arguments as texts (numbers in decimal, floats
    // with "%g").
    struct Call {
        std::string name;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    // What NativeGetServerEnvironment answers.
    int serverEnvironment = 0;
    // The calls named `name`, in order.
    std::vector<Call> CallsNamed(const std::string& name) const;
};

NativeBridgeRecorder& Bridge();
// Weak, so the reset of process state links where the shell answers the bridge instead of the recorder.
__attribute__((weak)) void ResetBridge();

} // namespace TestSupport
