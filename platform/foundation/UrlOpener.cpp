/*
 * Sorts an address by its scheme: http and https go to the recorder if one is set, otherwise to
 * xdg-open, and other schemes go to AppUrl when it can open them. The recorder is one process-wide
 * function object with no lock around it.
 */
#include "platform/foundation/UrlOpener.h"

#include "platform/foundation/AppUrl.h"
#include "platform/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

extern char** environ;

namespace Platform {
namespace {

UrlOpener::Recorder& OpenerRecorder() {
    static UrlOpener::Recorder recorder;
    return recorder;
}

// The address goes to xdg-open as one argument, never through a shell.
bool OpenInBrowser(const std::string& url) {
    char program[] = "xdg-open";
    std::string argument = url;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program, nullptr, nullptr, argv, environ) != 0) {
        Log(LogLevel::Warning, "UrlOpener", "xdg-open could not start");
        return false;
    }
    // xdg-open hands the page on and ends; the wait only reaps it.
    int status = 0;
    // Blocks until xdg-open exits. Its exit status is not looked at, so true means that it
    // started.
    waitpid(child, &status, 0);
    return true;
}

} // namespace

std::string UrlOpener::SchemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) {
        return "";
    }
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        // The character functions need an unsigned value; a negative char would be undefined
        // behaviour.
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return "";
        }
        scheme += static_cast<char>(std::tolower(c));
    }
    // A scheme must start with a letter, so "1a:x" gives "". The colon is past position 0, so
    // scheme[0] exists.
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : "";
}

bool UrlOpener::Open(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    if (scheme == "http" || scheme == "https") {
        if (url.size() <= scheme.size() + 3 || url.compare(scheme.size(), 3, "://") != 0) {
            return false;
        }
        if (OpenerRecorder()) {
            OpenerRecorder()(url);
            return true;
        }
        return OpenInBrowser(url);
    }
    if (!scheme.empty() && AppUrl::GetInstance().CanOpen(url)) {
        return AppUrl::GetInstance().Open(url);
    }
    return false;
}

void UrlOpener::SetRecorder(Recorder recorder) {
    OpenerRecorder() = std::move(recorder);
}

} // namespace Platform
