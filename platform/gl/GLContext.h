#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Platform {

// One OpenGL ES 2 context with an RGBA colour buffer and a 16-bit depth buffer. The headless kind renders
// into an off-screen surface on Mesa's surfaceless EGL platform, so it needs no display server; the window
// kind is an SDL2 window on the desktop. Both answer the same interface.
class GLContext {
public:
    // Returns null and fills `error` when no context can be made.
    static std::unique_ptr<GLContext> CreateHeadless(int width, int height, std::string* error = nullptr);
    // A resizable window of `width` x `height` screen units; null and `error` filled without a display or
    // when no GL ES 2 context can be made in it.
    static std::unique_ptr<GLContext> CreateInWindow(const char* title, int width, int height,
                                                     std::string* error = nullptr);
    // Whether a window can be opened here (a display server answers). From the same look, when asked: the
    // part of the main display a window may take (without panels and docks), in screen units; both 0 when
    // the display does not tell.
    static bool IsDisplayAvailable(int* usableWidth = nullptr, int* usableHeight = nullptr);

    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool MakeCurrent();
    void ReleaseCurrent();
    // Shows the frame drawn. A window's frame first passes the hook set for windows (the views over the
    // game are composed there).
    void SwapBuffers();
    // The GL context's own number: a new one (RecreateContext) has another, and none of the old one's
    // objects.
    std::uint64_t GetSerial() const { return m_serial; }
    // How many frames a window showed.
    std::uint64_t GetSwapCount() const { return m_swaps; }
    using SwapHook = std::function<void(GLContext& context)>;
    // Runs before every swap of a window's buffers; none by default.
    static void SetWindowSwapHook(SwapHook hook);

    // The drawable size in pixels; the window kind reads it again on each call of UpdateSize.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void UpdateSize();
    // The headless kind: a new surface of `width` x `height` pixels under the same context (its GL objects
    // and the viewport stay, as when a window's drawable changes size). A window's drawable follows its
    // window instead: false there, as for a size without area.
    bool ResizeSurface(int width, int height);
    bool IsWindow() const { return m_window != nullptr; }
    // The SDL_Window of the window kind, else null.
    void* GetWindowHandle() const { return m_window; }

    // Replaces the GL context by a new one on the same surface and makes it current; every GL object of
    // the old one is gone. False when no new context can be made.
    bool RecreateContext();
    // Whether GL_EXT_discard_framebuffer is offered.
    bool HasDiscardFramebuffer() const { return m_discardFramebuffer != nullptr; }
    // Discards the bound framebuffer's depth attachment where the extension exists; false elsewhere.
    bool DiscardDepth();

    // Reads the whole colour buffer as tightly packed RGBA rows, bottom row first (GL's order).
    std::string ReadPixels() const;

private:
    GLContext() = default;

    bool MakeContext();
    void LookUpExtensions();

    void* m_display = nullptr;
    void* m_config = nullptr;
    void* m_surface = nullptr;
    void* m_context = nullptr;
    void* m_window = nullptr;
    void* m_discardFramebuffer = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::uint64_t m_swaps = 0;
    std::uint64_t m_serial = 0;
};

} // namespace Platform
