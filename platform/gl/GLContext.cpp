#include "platform/gl/GLContext.h"

#include "platform/foundation/DisplayServer.h"

#include "platform/log/Log.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL2/SDL.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace Platform {
namespace {

const char* const kTag = "GL";

void SetError(std::string* error, const std::string& text) {
    Log(LogLevel::Error, kTag, "%s", text.c_str());
    if (error != nullptr)
        *error = text;
}

EGLDisplay OpenSurfacelessDisplay() {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// Mesa's software rasteriser allocates its per-frame binning memory afresh for every frame and frees it at
// the frame's end. With glibc's default trim threshold that memory goes back to the system each frame and
// is faulted in again page by page on the next, which can cost more than the drawing; keeping freed memory
// up to this much spares it.
void KeepFrameMemory() {
    static const bool kept = [] {
        mallopt(M_TOP_PAD, 8 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)kept;
}

// A window needs a display server: SDL's off-screen and dummy drivers do not count. SDL is held to the one
// the toolkit opens the dialogs and pages on (DesktopDisplayServer, which reads SDL_VIDEODRIVER as SDL
// would), so that SDL's own reading of its variable, or its probing where none is set, cannot put the game's
// window on another.
bool StartWindowVideo(std::string* reason) {
    const char* server = DesktopDisplayServer();
    if (server == nullptr) {
        *reason = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, server, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *reason = std::string("no display: ") + SDL_GetError();
        return false;
    }
    return true;
}

} // namespace

std::unique_ptr<GLContext> GLContext::CreateHeadless(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        SetError(error, "a GL surface needs a positive size");
        return nullptr;
    }
    KeepFrameMemory();
    std::unique_ptr<GLContext> self(new GLContext());
    self->m_width = width;
    self->m_height = height;

    EGLDisplay display = OpenSurfacelessDisplay();
    if (display == EGL_NO_DISPLAY) {
        SetError(error, "no surfaceless EGL display (is Mesa's EGL installed?)");
        return nullptr;
    }
    EGLint major = 0;
    EGLint minor = 0;
    if (eglInitialize(display, &major, &minor) != EGL_TRUE) {
        SetError(error, "eglInitialize failed");
        return nullptr;
    }
    self->m_display = display;
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        SetError(error, "eglBindAPI(EGL_OPENGL_ES_API) failed");
        return nullptr;
    }

    // clang-format off
    const EGLint configAttributes[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
        EGL_DEPTH_SIZE, 16,
        EGL_NONE};
    // clang-format on
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (eglChooseConfig(display, configAttributes, &config, 1, &count) != EGL_TRUE || count < 1) {
        SetError(error, "no EGL config with RGBA8 colour and a 16-bit depth buffer");
        return nullptr;
    }

    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        SetError(error, "eglCreatePbufferSurface failed");
        return nullptr;
    }
    self->m_surface = surface;

    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        SetError(error, "eglCreateContext for GL ES 2 failed");
        return nullptr;
    }
    self->m_context = context;
    self->m_config = config;
    if (!self->MakeCurrent()) {
        SetError(error, "eglMakeCurrent failed");
        return nullptr;
    }
    self->LookUpExtensions();
    glViewport(0, 0, width, height);
    Log(LogLevel::Debug, kTag, "headless GL ES context %dx%d (EGL %d.%d, %s)", width, height, major, minor,
        reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return self;
}

bool GLContext::IsDisplayAvailable(int* usableWidth, int* usableHeight) {
    std::string reason;
    if (!StartWindowVideo(&reason)) {
        Log(LogLevel::Debug, kTag, "%s", reason.c_str());
        return false;
    }
    if (usableWidth != nullptr && usableHeight != nullptr) {
        SDL_Rect bounds{};
        bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
        if (!known) {
            SDL_DisplayMode mode{};
            known = SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0;
            bounds.w = mode.w;
            bounds.h = mode.h;
        }
        *usableWidth = known ? bounds.w : 0;
        *usableHeight = known ? bounds.h : 0;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::unique_ptr<GLContext> GLContext::CreateInWindow(const char* title, int width, int height,
                                                     std::string* error) {
    if (width <= 0 || height <= 0) {
        SetError(error, "a GL window needs a positive size");
        return nullptr;
    }
    KeepFrameMemory();
    // EGL on X11 as well, so the window's context is made the same way as the headless one.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    std::string reason;
    if (!StartWindowVideo(&reason)) {
        SetError(error, reason);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow(title != nullptr ? title : "", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                         height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        SetError(error, std::string("cannot open a GL ES 2 window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<GLContext> self(new GLContext());
    self->m_window = window;
    if (!self->MakeContext()) {
        SetError(error, std::string("cannot make a GL ES 2 context in the window: ") + SDL_GetError());
        return nullptr;
    }
    Log(LogLevel::Debug, kTag, "window GL ES context %dx%d on %s (%s)", self->m_width, self->m_height,
        SDL_GetCurrentVideoDriver(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return self;
}

namespace {

std::uint64_t& ContextSerial() {
    static std::uint64_t serial = 0;
    return serial;
}

} // namespace

bool GLContext::MakeContext() {
    // Every GL context made gets a number of its own, so what keeps GL objects knows a new one.
    m_serial = ++ContextSerial();
    if (m_window == nullptr) {
        const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        EGLContext context = eglCreateContext(m_display, m_config, EGL_NO_CONTEXT, contextAttributes);
        if (context == EGL_NO_CONTEXT) {
            return false;
        }
        m_context = context;
    } else {
        SDL_GLContext context = SDL_GL_CreateContext(static_cast<SDL_Window*>(m_window));
        if (context == nullptr) {
            return false;
        }
        m_context = context;
        // A frame per refresh where the driver can; the shell's loop is paced by it.
        SDL_GL_SetSwapInterval(1);
        UpdateSize();
    }
    if (!MakeCurrent()) {
        return false;
    }
    LookUpExtensions();
    return true;
}

void GLContext::LookUpExtensions() {
    m_discardFramebuffer = nullptr;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (extensions == nullptr || std::strstr(extensions, "GL_EXT_discard_framebuffer") == nullptr) {
        return;
    }
    m_discardFramebuffer = m_window != nullptr
                               ? SDL_GL_GetProcAddress("glDiscardFramebufferEXT")
                               : reinterpret_cast<void*>(eglGetProcAddress("glDiscardFramebufferEXT"));
}

bool GLContext::DiscardDepth() {
    if (m_discardFramebuffer == nullptr) {
        return false;
    }
    // The surface's own framebuffer names its buffers differently from a framebuffer object.
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const GLenum attachments[] = {bound == 0 ? static_cast<GLenum>(GL_DEPTH_EXT)
                                             : static_cast<GLenum>(GL_DEPTH_ATTACHMENT)};
    reinterpret_cast<PFNGLDISCARDFRAMEBUFFEREXTPROC>(m_discardFramebuffer)(GL_FRAMEBUFFER, 1, attachments);
    return true;
}

void GLContext::UpdateSize() {
    if (m_window != nullptr) {
        SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(m_window), &m_width, &m_height);
    }
}

bool GLContext::ResizeSurface(int width, int height) {
    if (m_window != nullptr || m_display == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(m_display, m_config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE) {
        Log(LogLevel::Error, kTag, "no %dx%d surface (EGL error %x)", width, height,
            static_cast<unsigned>(eglGetError()));
        return false;
    }
    if (eglMakeCurrent(m_display, surface, surface, m_context) != EGL_TRUE) {
        eglDestroySurface(m_display, surface);
        eglMakeCurrent(m_display, m_surface, m_surface, m_context);
        Log(LogLevel::Error, kTag, "the %dx%d surface cannot be made current", width, height);
        return false;
    }
    eglDestroySurface(m_display, m_surface);
    m_surface = surface;
    m_width = width;
    m_height = height;
    return true;
}

bool GLContext::RecreateContext() {
    if (m_window != nullptr) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
        if (m_context != nullptr) {
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        }
    } else if (m_display != nullptr) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_context != nullptr) {
            eglDestroyContext(m_display, m_context);
        }
    } else {
        return false;
    }
    m_context = nullptr;
    if (!MakeContext()) {
        Log(LogLevel::Error, kTag, "cannot make a new GL ES 2 context");
        return false;
    }
    if (m_window == nullptr) {
        glViewport(0, 0, m_width, m_height);
    }
    return true;
}

GLContext::~GLContext() {
    if (m_window != nullptr) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
        if (m_context != nullptr) {
            SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
        }
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    if (m_display == nullptr)
        return;
    EGLDisplay display = m_display;
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (m_context != nullptr)
        eglDestroyContext(display, m_context);
    if (m_surface != nullptr)
        eglDestroySurface(display, m_surface);
    // The display stays initialised for the life of the process: terminating it unloads Mesa's driver,
    // which costs the next context a reload and hides the driver's own allocations from leak reports.
    eglReleaseThread();
}

bool GLContext::MakeCurrent() {
    if (m_window != nullptr) {
        if (m_context == nullptr) {
            return false;
        }
        auto* window = static_cast<SDL_Window*>(m_window);
        // SDL skips the call while it holds the context current, but the toolkit's pages bind GL contexts of
        // their own on this thread and leave none bound: the game's drawing would go nowhere. (A context SDL
        // made through GLX is never EGL's current one, and is bound again each time.)
        if (SDL_GL_GetCurrentContext() == m_context && eglGetCurrentContext() != m_context) {
            SDL_GL_MakeCurrent(window, nullptr);
        }
        return SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(m_context)) == 0;
    }
    return eglMakeCurrent(m_display, m_surface, m_surface, m_context) == EGL_TRUE;
}

void GLContext::ReleaseCurrent() {
    if (m_window != nullptr) {
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
        return;
    }
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

namespace {

GLContext::SwapHook& WindowSwapHook() {
    static auto* hook = new GLContext::SwapHook();
    return *hook;
}

} // namespace

void GLContext::SetWindowSwapHook(SwapHook hook) {
    WindowSwapHook() = std::move(hook);
}

void GLContext::SwapBuffers() {
    if (m_window != nullptr) {
        if (const SwapHook& hook = WindowSwapHook()) {
            hook(*this);
        }
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_window));
        ++m_swaps;
        return;
    }
    eglSwapBuffers(m_display, m_surface);
}

std::string GLContext::ReadPixels() const {
    std::string pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, '\0');
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

} // namespace Platform
