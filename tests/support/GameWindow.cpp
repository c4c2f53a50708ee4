/*
 * Stands in for the game with a real window whose every pixel can be computed from its position
 * and the frame number, and reads back what the X server shows there. Open starts the UI toolkit,
 * makes the context and registers process-wide hooks; the destructor takes these back. DrawFrame
 * counts a frame, draws the pattern and swaps, and the swap hook has the compositor put the layers
 * over it. The reading functions go through the SDL window's X connection to the root window, so
 * they see layers and pages too, and give an empty picture when the window is not an X11 one.
 */
#include "tests/support/GameWindow.h"

#include "platform/gl/GLContext.h"
#include "platform/ui/Alert.h"
#include "platform/ui/UIScreenCompositor.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIWindow.h"
#include "platform/web/UIWebView.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <chrono>

namespace TestSupport {

namespace {

// The swap hook, the redraw callback and the pages' host window exist once per process, so a
// second window would take them from the first. Set only after the context was made, so a failed
// Open does not block the next.
bool g_windowOpen = false;

// Answers the X connection SDL uses for the window, or null for a null window, a failed query or
// another window system; `own` is written only on success. SDL checks the version field, so it is
// filled in before the query.
Display* WindowDisplay(SDL_Window* window, Window* own) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    if (own != nullptr) {
        *own = info.info.x11.window;
    }
    return info.info.x11.display;
}

constexpr GLuint kGamePosition = 0;

// The game's picture is a texture of one pixel a window pixel, its first row at the window's top.
constexpr const char* kGameVertexShader = R"(
attribute vec2 a_position;
varying vec2 v_texCoord;
void main() {
    v_texCoord = vec2((a_position.x + 1.0) / 2.0, (1.0 - a_position.y) / 2.0);
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// Medium precision may resolve only about one part in 1024, too coarse to hit the right texel
// across a wide window, so high precision is used where the device has it.
constexpr const char* kGameFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_picture;
void main() {
    gl_FragColor = texture2D(u_picture, v_texCoord);
}
)";

GLuint GameShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint GameProgram() {
    const GLuint vertex = GameShader(GL_VERTEX_SHADER, kGameVertexShader);
    const GLuint fragment = GameShader(GL_FRAGMENT_SHADER, kGameFragmentShader);
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Fixes the slot before linking, so that DrawPicture can use the constant without looking it
    // up.
    glBindAttribLocation(program, kGamePosition, "a_position");
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

// The pixels of `image` from (x, y) on, into `picture` at (at.x, at.y): 32-bit pixels straight from the
// image's rows, others through Xlib.
void CopyImage(const XImage& image, ScreenPicture& picture, int atX, int atY) {
    // Counts the zero bits below a channel's mask: 0xFF0000 gives 16. A zero mask ends at once
    // with 0 instead of looping for ever.
    const auto shiftOf = [](unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        return shift;
    };
    const int rs = shiftOf(image.red_mask);
    const int gs = shiftOf(image.green_mask);
    const int bs = shiftOf(image.blue_mask);
    const bool straight = image.bits_per_pixel == 32;
    for (int y = 0; y < image.height; ++y) {
        // Rows are stepped by the image's own stride, which may include padding after the last
        // pixel.
        const auto* row = reinterpret_cast<const unsigned char*>(image.data) +
                          static_cast<std::size_t>(y) * static_cast<std::size_t>(image.bytes_per_line);
        std::uint8_t* out = &picture.rgb[(static_cast<std::size_t>(y + atY) * picture.width + atX) * 3];
        for (int x = 0; x < image.width; ++x, out += 3) {
            unsigned long pixel = 0;
            if (straight) {
                const unsigned char* p = row + static_cast<std::size_t>(x) * 4;
                // The bytes are put together in the image's order, not the host's. With LSBFirst,
                // the bytes 0x10, 0x20, 0x30, 0 make 0x302010, from which a red mask of 0xFF0000
                // takes 0x30.
                pixel = image.byte_order == LSBFirst
                            ? p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<unsigned long>(p[3]) << 24)
                            : p[3] | (p[2] << 8) | (p[1] << 16) | (static_cast<unsigned long>(p[0]) << 24);
            } else {
                pixel = XGetPixel(const_cast<XImage*>(&image), x, y);
            }
            out[0] = static_cast<std::uint8_t>((pixel & image.red_mask) >> rs);
            out[1] = static_cast<std::uint8_t>((pixel & image.green_mask) >> gs);
            out[2] = static_cast<std::uint8_t>((pixel & image.blue_mask) >> bs);
        }
    }
}

// The rectangle (x, y, width x height) of the display as the X server shows it now (one XGetImage of the
// root), once what the toolkit's connection and then `display` asked for reached the server; black where
// it lies off the root.
ScreenPicture ReadRoot(Display* display, int x, int y, int width, int height) {
    ScreenPicture picture;
    picture.width = std::max(0, width);
    picture.height = std::max(0, height);
    // Starts out black, so whatever is not copied below stays black; a negative size has become an
    // empty picture.
    picture.rgb.assign(static_cast<std::size_t>(picture.width) * picture.height * 3, 0);
    // The toolkit has an X connection of its own, and requests on two connections have no order
    // between them, so both are synced before the read.
    if (GdkDisplay* toolkit = gdk_display_get_default()) {
        gdk_display_sync(toolkit);
    }
    XSync(display, False);
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    // Only what lies on the root: the server refuses a rectangle that leaves it.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + picture.width, attributes.width);
    const int bottom = std::min(y + picture.height, attributes.height);
    if (right <= left || bottom <= top) {
        return picture;
    }
    // A refused read gives null, and the caller then gets the black picture at the size it asked
    // for.
    XImage* image = XGetImage(display, root, left, top, static_cast<unsigned>(right - left),
                              static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return picture;
    }
    // The copy is shifted by what was cut off. For a rectangle 100 wide at x = -10, left is 0 and
    // right is 90, so 90 columns land from column 10 on and the first ten stay black.
    CopyImage(*image, picture, left - x, top - y);
    XDestroyImage(image);
    return picture;
}

} // namespace

// Outside the picture the answer is -1 in each channel, which equals no colour a pixel can have.
ScreenPicture::Colour ScreenPicture::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return {-1, -1, -1};
    }
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

ScreenPicture::Colour GameWindow::GameColour(int x, int y, std::uint64_t frame) {
    // Far from every colour a row serves its pages in, and from one another.
    static constexpr ScreenPicture::Colour kBands[] = {{200, 60, 60},  {60, 200, 60},  {60, 60, 200},
                                                       {200, 200, 60}, {60, 200, 200}, {200, 60, 200}};
    // Slanted bands 24 pixels wide: at x 30, y 20, frame 8 the sum is 30 + 10 + 8 = 48, so band 2,
    // the blue one. Each frame moves the pattern one pixel to the left, and it repeats after 6 *
    // 24 = 144 frames, so a stale frame shows as a shift.
    const std::uint64_t band =
        (static_cast<std::uint64_t>(x) + static_cast<std::uint64_t>(y) / 2 + frame) / 24;
    return kBands[band % (sizeof kBands / sizeof kBands[0])];
}

std::unique_ptr<GameWindow> GameWindow::Open(int width, int height, int x, int y, std::string* error) {
    // Checked before a GameWindow is built: destroying a second one would run the destructor,
    // which clears the open window's hooks and this flag.
    if (g_windowOpen) {
        if (error != nullptr) {
            *error = "a game window is open already";
        }
        return nullptr;
    }
    // The toolkit first, on the same display, as the shell starts it.
    Platform::InitializeUIToolkit();
    std::unique_ptr<GameWindow> window(new GameWindow());
    // When this fails, the half-built window is destroyed on return; its m_program is still 0, so
    // the destructor does not touch the missing context.
    window->m_context = Platform::GLContext::CreateInWindow("game", width, height, error);
    if (!window->m_context) {
        return nullptr;
    }
    auto* sdl = static_cast<SDL_Window*>(window->m_context->GetWindowHandle());
    SDL_SetWindowPosition(sdl, x, y);
    window->m_context->MakeCurrent();
    // Takes over the size the window really has, which need not be the one asked for.
    window->m_context->UpdateSize();
    g_windowOpen = true;
    Platform::UIWindow::SetScreenSize(width, height);
    Window own = 0;
    if (WindowDisplay(sdl, &own) != nullptr) {
        Platform::UIWebView::SetHostWindow(own);
    }
    // Runs with the frame already drawn, and hands the compositor the context's current size and
    // serial along with it.
    Platform::GLContext::SetWindowSwapHook([](Platform::GLContext& context) {
        Platform::UIScreenCompositor::GetInstance().ComposeOverGameFrame(context.Width(), context.Height(),
                                                                         context.GetSerial());
    });
    // A paused game's frame, as the shell draws it again for the layers changing over it.
    Platform::UIScreenCompositor::GetInstance().SetFrameRedraw([raw = window.get()] { raw->DrawPicture(); });
    return window;
}

// The callbacks go first, since the redraw one holds a raw pointer to this window. The GL objects
// go while their context can still be made current, and the flag falls last, when a new window may
// be opened.
GameWindow::~GameWindow() {
    Platform::GLContext::SetWindowSwapHook(nullptr);
    Platform::UIScreenCompositor::GetInstance().SetFrameRedraw(nullptr);
    if (m_program != 0 && m_context->MakeCurrent()) {
        glDeleteTextures(1, &m_texture);
        glDeleteProgram(m_program);
    }
    // The pages leave the window before it goes.
    Platform::UIWebView::SetHostWindow(0);
    m_context.reset();
    g_windowOpen = false;
}

// The counter rises before drawing, so m_frame names the frame on the display until the next call,
// and GameColour with that number gives its pixels.
void GameWindow::DrawFrame() {
    ++m_frame;
    m_context->MakeCurrent();
    DrawPicture();
    m_context->SwapBuffers();
}

// Draws the frame m_frame stands for, without counting or swapping, so a redraw for changed layers
// repeats the same picture. The context must be current.
void GameWindow::DrawPicture() {
    const int width = m_context->Width();
    const int height = m_context->Height();
    if (m_program == 0) {
        m_program = GameProgram();
        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        // GL ES 2 samples a texture whose sides are not powers of two only with clamped edges and
        // no mipmaps; the default settings would give black. Nearest filtering keeps the colours
        // exact at one texel a pixel.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    m_pixels.resize(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &m_pixels[static_cast<std::size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x) {
            const ScreenPicture::Colour colour = GameColour(x, y, m_frame);
            row[x * 3] = static_cast<std::uint8_t>(colour.r);
            row[x * 3 + 1] = static_cast<std::uint8_t>(colour.g);
            row[x * 3 + 2] = static_cast<std::uint8_t>(colour.b);
        }
    }
    // Sets each state the drawing depends on every time, because other drawing in the same context
    // may have changed it since the last frame.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(m_program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_texture);
    // Rows are packed without padding: at a width of 101 a row takes 303 bytes, while the default
    // alignment of 4 would step 304 and slant the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Uploads the whole texture anew at the current size, so a resized window needs no other
    // handling.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, m_pixels.data());
    glUniform1i(glGetUniformLocation(m_program, "u_picture"), 0);
    static constexpr GLfloat kCorners[8] = {-1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, 1.0f, -1.0f};
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexAttribPointer(kGamePosition, 2, GL_FLOAT, GL_FALSE, 0, kCorners);
    glEnableVertexAttribArray(kGamePosition);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Swaps without drawing or counting, so m_frame stays as it is.
void GameWindow::Swap() {
    m_context->SwapBuffers();
}

std::uint64_t GameWindow::GetContextSerial() const {
    return m_context->GetSerial();
}

// The place and size of the window's content in the coordinates of the display.
Platform::CGRect WindowPlace(void* sdlWindow) {
    auto* sdl = static_cast<SDL_Window*>(sdlWindow);
    Window own = 0;
    Display* display = WindowDisplay(sdl, &own);
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(sdl, &w, &h);
    if (display == nullptr) {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(sdl, &x, &y);
        return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w),
                static_cast<double>(h)};
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    // Asks the server where the window's own corner lies on the root, which holds even when a
    // window manager has put a frame around it. SDL's position serves only where there is no X11.
    XTranslateCoordinates(display, own, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(w), static_cast<double>(h)};
}

ScreenPicture ReadDisplay(void* sdlWindow) {
    Display* display = WindowDisplay(static_cast<SDL_Window*>(sdlWindow), nullptr);
    if (display == nullptr) {
        return {};
    }
    XWindowAttributes attributes;
    XGetWindowAttributes(display, DefaultRootWindow(display), &attributes);
    return ReadRoot(display, 0, 0, attributes.width, attributes.height);
}

// Reads the window's rectangle from the root rather than from the window, so whatever lies over it
// is in the picture.
ScreenPicture ReadWindow(void* sdlWindow) {
    Display* display = WindowDisplay(static_cast<SDL_Window*>(sdlWindow), nullptr);
    const Platform::CGRect place = WindowPlace(sdlWindow);
    if (display == nullptr) {
        return {};
    }
    return ReadRoot(display, static_cast<int>(place.origin.x), static_cast<int>(place.origin.y),
                    static_cast<int>(place.size.width), static_cast<int>(place.size.height));
}

// Sends a real press and release through the X server, which gives them to whichever window lies
// under the point. True means that they were sent, not that anything handled them; false means no
// X11 or no XTest extension.
bool GameWindow::ClickThroughServer(int x, int y) const {
    auto* sdl = static_cast<SDL_Window*>(m_context->GetWindowHandle());
    Display* display = WindowDisplay(sdl, nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        return false;
    }
    // The pointer comes back to where it was, so that what follows sees it where it saw it before.
    Window root = 0;
    Window child = 0;
    int wasX = 0;
    int wasY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    // Asked relative to the root, so the saved position can be used as it is for the absolute move
    // back.
    XQueryPointer(display, DefaultRootWindow(display), &root, &child, &wasX, &wasY, &windowX, &windowY,
                  &mask);
    const Platform::CGRect place = WindowPlace(sdl);
    // Screen -1 means the one the pointer is on; x and y count from the window's corner and are
    // moved to the display's coordinates here.
    XTestFakeMotionEvent(display, -1, static_cast<int>(place.origin.x) + x,
                         static_cast<int>(place.origin.y) + y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XTestFakeMotionEvent(display, -1, wasX, wasY, CurrentTime);
    // Waits until the server has taken all four events before returning.
    XSync(display, False);
    return true;
}

// A resize is only a request to the server, so the size is polled until it is the one asked for or
// the limit passes. True needs both the server's window and the context to have the new size.
bool GameWindow::Resize(int width, int height) {
    auto* sdl = static_cast<SDL_Window*>(m_context->GetWindowHandle());
    SDL_SetWindowSize(sdl, width, height);
    Window own = 0;
    Display* display = WindowDisplay(sdl, &own);
    if (display == nullptr) {
        return false;
    }
    // Only a guard against a server that never applies it: the wait ends with the size it waits for.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    XWindowAttributes attributes{};
    do {
        XSync(display, False);
        XGetWindowAttributes(display, own, &attributes);
    } while ((attributes.width != width || attributes.height != height) &&
             std::chrono::steady_clock::now() < limit);
    // Comes after the wait, since the context would otherwise pick up the old size.
    m_context->UpdateSize();
    return attributes.width == width && attributes.height == height && m_context->Width() == width &&
           m_context->Height() == height;
}

Platform::CGRect GameWindow::GetPlace() const {
    return WindowPlace(m_context->GetWindowHandle());
}

ScreenPicture GameWindow::ReadDisplay() const {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function.
    return TestSupport::ReadDisplay(m_context->GetWindowHandle());
}

ScreenPicture GameWindow::ReadWindow() const {
    return TestSupport::ReadWindow(m_context->GetWindowHandle());
}

} // namespace TestSupport
