#pragma once

#include "platform/ui/UIGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class GLContext;
}

namespace TestSupport {

// A picture read off the display: rows top first, RGB (alpha 255).
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    // The colour at (x, y); {-1, -1, -1} outside.
    struct Colour {
        int r, g, b;
    };
    Colour At(int x, int y) const;
};

// Where an SDL window of the test's X display (`sdlWindow`, an SDL_Window) lies on it, in its pixels.
Platform::CGRect WindowPlace(void* sdlWindow);
// The whole display as the X server shows it now (one XGetImage of the root, through the window's own
// connection), once what the window and the toolkit's windows asked for reached the server; empty when the
// window is not on X11.
ScreenPicture ReadDisplay(void* sdlWindow);
// The window's part of the display (one XGetImage of the root, of the window's rectangle), read as above;
// empty when the window is not on X11.
ScreenPicture ReadWindow(void* sdlWindow);

// The game's window for the checks of what the player sees: an SDL window with a GL ES 2 context on the
// test's own X display, placed away from the desktop's corner, in which the game's stand-in draws a known
// picture that moves from frame to frame, and over whose frame the views over the game are composed as the
// shell composes them (the window swap hook). The screen the SDKs lay out on is the window, and the pages
// and layers follow its place on the desktop. One at a time.
class GameWindow {
public:
    // Null (and `error` filled) when no window can be opened here.
    static std::unique_ptr<GameWindow> Open(int width, int height, int x, int y,
                                            std::string* error = nullptr);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // The game's picture on frame `frame` at pixel (x, y) of the window: slanted bands of colour that move
    // one pixel a frame, so that a picture composed over an old frame shows, and so does a frame shown
    // flipped or moved up or down.
    static ScreenPicture::Colour GameColour(int x, int y, std::uint64_t frame);

    // Draws the game's frame and shows it, the views over the game composed on it.
    void DrawFrame();
    // The frame drawn last.
    std::uint64_t GetFrame() const { return m_frame; }
    // Shows what is drawn now without drawing the game (its swap composes the layers, as every swap does).
    void Swap();
    std::uint64_t GetContextSerial() const;

    // The window takes a new size as a player's drag gives it, once the X server has it; false when it
    // never does. The game draws over the new size from then on (the shell hears of it from its event).
    bool Resize(int width, int height);
    // Where the window lies on the display, in its pixels.
    Platform::CGRect GetPlace() const;
    // The whole display as the X server shows it now (one XGetImage of the root), once what the game's
    // window and the toolkit's windows asked for reached the server.
    ScreenPicture ReadDisplay() const;
    // The window's part of the display.
    ScreenPicture ReadWindow() const;
    // A click of the player's pointer at a pixel of the window through the X server (XTEST), to whichever
    // window the server gives it there: a page's own window over the game's, or the game's; the pointer then
    // goes back to where it was. False when the server takes no such input.
    bool ClickThroughServer(int x, int y) const;

private:
    GameWindow() = default;
    // Draws frame m_frame's picture into the window's framebuffer, showing nothing.
    void DrawPicture();

    std::unique_ptr<Platform::GLContext> m_context;
    std::uint64_t m_frame = 0;
    // What draws the game's picture: a texture of it over the whole window.
    unsigned m_program = 0;
    unsigned m_texture = 0;
    // The picture's rows, top first, RGB.
    std::vector<std::uint8_t> m_pixels;
};

} // namespace TestSupport
