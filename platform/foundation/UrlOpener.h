#pragma once

#include <functional>
#include <string>

namespace Platform {

// Hands an address to the system: web pages (http, https) to the desktop's browser through xdg-open, the
// schemes of known apps to the app-URL layer. Anything else opens nothing. Tests install a recording opener
// for the web pages instead of the browser.
class UrlOpener {
public:
    using Recorder = std::function<void(const std::string& url)>;

    // True when the address was handed on.
    static bool Open(const std::string& url);
    // The scheme in lower case ("" when the text has none).
    static std::string SchemeOf(const std::string& url);
    // Null restores the browser.
    static void SetRecorder(Recorder recorder);
    // Tests only.
    static void ResetInstance() { SetRecorder(nullptr); }
};

} // namespace Platform
