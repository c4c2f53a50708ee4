// The game program. The game manager does not exist yet, so this starts what the engine has: a headless
// GL ES 2 context and the engine's task queue, runs a few frames through them, and says what it did.
#include "engine/core/Clock.h"
#include "engine/core/PointerTo.h"
#include "engine/core/Task.h"
#include "engine/core/TaskQueue.h"
#include "platform/gl/GLContext.h"
#include "platform/log/Log.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Counts the frames in which the queue ran it; it pushes itself again until the run ends.
class FrameTask : public Engine::Task {
public:
    const char* GetTypeName() const override { return "FrameTask"; }
    void Run() override {
        ++*counter;
        Engine::PointerTo<FrameTask> next;
        FrameTask* task = next.Create();
        task->counter = counter;
        task->queue = queue;
        queue->Push(next);
    }
    int* counter = nullptr;
    Engine::TaskQueue* queue = nullptr;
};

} // namespace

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

    Engine::TaskQueue queue;
    int taskRuns = 0;
    Engine::PointerTo<FrameTask> first;
    first.Create()->counter = &taskRuns;
    first->queue = &queue;
    queue.Push(first);

    Engine::Clock clock;
    double last = clock.GetSeconds();
    for (int frame = 0; frame < frames; ++frame) {
        const double now = clock.GetSeconds();
        queue.Run(static_cast<float>(now - last));
        last = now;
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        context->SwapBuffers();
    }
    queue.Clear();
    std::printf("kelvarin: rendered %d empty frames, the task queue ran %d tasks; "
                "the game itself is not built yet, exiting\n",
                frames, taskRuns);
    return 0;
}
