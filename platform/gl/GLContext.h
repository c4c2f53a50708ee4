#pragma once

#include <memory>
#include <string>

namespace Platform {

// One OpenGL ES 2 context with an RGBA colour buffer and a 16-bit depth buffer. The headless kind renders
// into an off-screen surface on Mesa's surfaceless EGL platform, so it needs no display server.
class GLContext {
public:
    // Returns null and fills `error` when no context can be made.
    static std::unique_ptr<GLContext> CreateHeadless(int width, int height, std::string* error = nullptr);

    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool MakeCurrent();
    void ReleaseCurrent();
    void SwapBuffers();

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Reads the whole colour buffer as tightly packed RGBA rows, bottom row first (GL's order).
    std::string ReadPixels() const;

private:
    GLContext() = default;

    void* m_display = nullptr;
    void* m_surface = nullptr;
    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
};

} // namespace Platform
