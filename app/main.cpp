// The game program. The game manager does not exist yet, so this starts what the engine has: a headless
// GL ES 2 context, in which it renders a few cleared frames, and says what it did.
#include "platform/gl/GLContext.h"
#include "platform/log/Log.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    int frames = 3;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--frames N]\n", argv[0]);
            return 2;
        }
    }
    Platform::SetLogLevelFromEnvironment(Platform::LogLevel::Warning);

    std::string error;
    auto context = Platform::GLContext::CreateHeadless(320, 480, &error);
    if (!context) {
        std::fprintf(stderr, "kelvarin: cannot start OpenGL ES 2: %s\n", error.c_str());
        return 1;
    }
    std::printf("kelvarin: OpenGL ES 2 context on %s (%s), 320x480, headless\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    for (int frame = 0; frame < frames; ++frame) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        context->SwapBuffers();
    }
    std::printf("kelvarin: rendered %d empty frames; the game itself is not built yet, exiting\n", frames);
    return 0;
}
