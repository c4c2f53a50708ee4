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
};

NativeBridgeRecorder& Bridge();
// Weak, so the reset of process state links where the shell answers the bridge instead of the recorder.
__attribute__((weak)) void ResetBridge();

} // namespace TestSupport
