#pragma once

#include "platform/ui/UIGeometry.h"
#include "shell/DesktopApp.h"
#include "tests/shell/ShellFixture.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

struct SDL_Window;
struct _XDisplay;

namespace ShellTests {

// The program as the desktop program starts it, in a window of the test's display: the toolkit first, the
// screen the window's size, the game's view in the window, the delegate's window, the views over the game
// composed on each of its frames and the pages in the game's window. Each frame is a turn of the desktop
// loop on the X server's own events: the player's pointer and keys come through the X server (XTEST), as a
// player's do, to whichever window the server gives them.
class LiveDesktopTest : public ShellTest {
protected:
    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;

    void SetUp() override;
    void TearDown() override;

    // One turn of the desktop loop, the loop's clock a frame on.
    void Frame();
    // Turns until `done`; false when it does not hold within a limit of real time that only keeps a broken
    // run from hanging.
    bool FramesUntil(const std::function<bool()>& done);
    // Turns at the display's refresh, as the program's loop makes them, until `done`; false as FramesUntil.
    // The toolkit keeps its own frames to the refresh: turns run back to back would give the server's answers
    // time to come in before each of its layouts, where the program's turns seldom do.
    bool RefreshFramesUntil(const std::function<bool()>& done);
    // The game's window takes a size as a window manager gives it (asked of the server on the test's own
    // connection), and the program hears of it in a turn as a busy desktop runs it: the size's event
    // handled, the views and pages placed for it, and the toolkit's layout made before the server's answer
    // to those placings is read (the server, another process, answers after the toolkit's turn has begun).
    // Then turns at the refresh until the program has the size; false when it never does.
    bool ResizeGameWindow(int width, int height);

    SDL_Window* GameWindow() const;
    unsigned long GameXWindow() const { return m_gameWindow; }
    // The test's own connection to the X server.
    _XDisplay* XDisplay() const { return m_x; }
    // Where the game's window lies on the root, in its pixels.
    Platform::CGRect GamePlace() const;
    // The window's pixels per point of the SDKs' screen.
    double PixelsPerPoint() const;
    // A point of the SDKs' screen (points of the game's window) on the root.
    Platform::CGPoint OnRoot(const Platform::CGPoint& point) const;

    // The player's pointer goes to a point of the root, and SDL has seen it there when it is over the game's
    // window; a click there.
    void PointerTo(const Platform::CGPoint& root);
    void ClickAt(const Platform::CGPoint& root);
    // Keys typed (small letters) to whichever window has the X focus.
    void Type(const std::string& letters);
    // The window that has the X focus.
    unsigned long FocusWindow() const;
    // Whether `inner` is `outer` or lies inside it.
    bool Inside(unsigned long inner, unsigned long outer) const;
    // The X window of the page the toolkit shows (the last one), 0 when none shows.
    static unsigned long ShownPageWindow();
    // Where a window lies on the root and its size, as the X server has it.
    Platform::CGRect RootPlace(unsigned long window) const;

    std::unique_ptr<Shell::DesktopApp> m_app;

private:
    // Frames until `done`, `pause` of real time after each; false after 30 s.
    bool FramesPacedUntil(const std::function<bool()>& done, std::chrono::microseconds pause);

    _XDisplay* m_x = nullptr;
    unsigned long m_gameWindow = 0;
    double m_clock = 0.0;
};

} // namespace ShellTests
