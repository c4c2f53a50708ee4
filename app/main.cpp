// The game program: the shell opens the game's window and runs its frames until the window closes (or
// for --frames N frames), then finalises the game.
#include "platform/log/Log.h"
#include "shell/DesktopApp.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kTag = "Program";

// A count of frames: decimal digits only, at most INT_MAX.
bool ParseFrameCount(const char* text, int* frames) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value > INT_MAX) {
        return false;
    }
    *frames = static_cast<int>(value);
    return true;
}

int Usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--frames N]   (N: a whole number of frames, 0 or more)\n", program);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Platform::SetLogLevelFromEnvironment(Platform::LogLevel::Warning);
    Shell::DesktopApp::Options options;
    // Options come in pairs: the name, then its value.
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") != 0) {
            return Usage(argv[0]);
        }
        if (i + 1 >= argc || !ParseFrameCount(argv[i + 1], &options.frames)) {
            Platform::Log(Platform::LogLevel::Error, kTag, "--frames needs a count of 0 or more, not \"%s\"",
                          i + 1 < argc ? argv[i + 1] : "");
            return Usage(argv[0]);
        }
    }
    return Shell::RunDesktopApplication(options);
}
