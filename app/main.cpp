// The game program: a headless GL ES 2 context, and the game manager's frames run on it as the shell's
// display link will run them (update, then drawing the scene on screen), then the game is finalised.
#include "Game/manager/GameManager.h"
#include "engine/core/Clock.h"
#include "platform/gl/GLContext.h"
#include "platform/log/Log.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kSurfaceWidth = 320;
constexpr int kSurfaceHeight = 480;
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
    int frames = 3;
    // Options come in pairs: the name, then its value.
    for (int i = 1; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") != 0) {
            return Usage(argv[0]);
        }
        if (i + 1 >= argc || !ParseFrameCount(argv[i + 1], &frames)) {
            Platform::Log(Platform::LogLevel::Error, kTag, "--frames needs a count of 0 or more, not \"%s\"",
                          i + 1 < argc ? argv[i + 1] : "");
            return Usage(argv[0]);
        }
    }

    std::string error;
    auto context = Platform::GLContext::CreateHeadless(kSurfaceWidth, kSurfaceHeight, &error);
    if (!context) {
        Platform::Log(Platform::LogLevel::Error, kTag, "cannot start OpenGL ES 2: %s", error.c_str());
        return 1;
    }

    Game::GameManager& game = Game::GameManager::GetInstance();
    game.SetViewSize(kSurfaceWidth, kSurfaceHeight);
    const Engine::Clock clock;
    double last = clock.GetSeconds();
    for (int frame = 0; frame < frames; ++frame) {
        const double now = clock.GetSeconds();
        game.Frame(now - last);
        last = now;
        context->SwapBuffers();
    }
    game.Finalize();
    std::printf("kelvarin: rendered %d frames through the game manager on a %dx%d headless surface\n", frames,
                kSurfaceWidth, kSurfaceHeight);
    return 0;
}
