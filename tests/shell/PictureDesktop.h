#pragma once

#include "tests/support/DesktopPictureCheck.h"
#include "tests/support/GameWindow.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Shell {
class AppDelegate;
class DesktopApp;
class GLView;
class ViewController;
} // namespace Shell

namespace ShellTests {

// The desktop the checks of what the player sees run on: the game's window away from the desktop's corner,
// drawn every frame of the check's loop with the layers composed over it, and the player's pointer going
// through the shell's own input path (SDL's mouse events handed to the desktop loop's event handler).
class PictureDesktop {
public:
    // Where the game's window lies on the display.
    static constexpr int kWindowX = 83;
    static constexpr int kWindowY = 47;

    PictureDesktop();
    ~PictureDesktop();
    PictureDesktop(const PictureDesktop&) = delete;
    PictureDesktop& operator=(const PictureDesktop&) = delete;

    // Opens the game's window of `width` x `height` pixels, the SDKs' screen that window in the game's
    // points (the shell's DesktopApp::FitScreenToWindow); the checks draw and read it from then on.
    testing::AssertionResult Open(int width, int height);
    // The shell's input path, from the controller and view of the test's shell.
    void Connect(Shell::ViewController& controller, Shell::GLView& view);
    // The game's window resized as a player resizes it: the window takes the size, and the desktop loop
    // hears of it from the window's event, as the shell does.
    testing::AssertionResult Resize(int width, int height);
    TestSupport::GameWindow& Window() { return *m_window; }
    // A click of the mouse at a pixel of the game's window (the desktop's whole window units), through
    // SDL's queue to the desktop loop.
    void ClickAt(int x, int y);
    // A click of the player's pointer at a point of the screen (its points) through the X server, to
    // whichever window the server gives it there (a page's own window, or the game's, whose SDL queue then
    // holds it).
    testing::AssertionResult ClickThroughServer(double x, double y);

    // How long a row may wait in real time for what it waits for: only a guard against a row that never
    // gets there, long enough for a loaded machine's slow frames.
    static constexpr std::chrono::seconds kFramesLimit{150};
    // Frames of the desktop loop until `done`, the loop's clock `seconds` on a frame; real time passes only
    // for the loopback and the pages' own processes, up to `limit`.
    static bool FramesUntil(const std::function<bool()>& done, double seconds = 1.0 / 60.0,
                            std::chrono::seconds limit = kFramesLimit);
    // Frames until the desktop windows `pictures` gives come to rest (`ready` holding, `pages` on the
    // display); why not, when they do not.
    static testing::AssertionResult
    ComesToRest(const std::function<std::vector<TestSupport::DesktopPicture>()>& pictures,
                const std::function<bool()>& ready = nullptr,
                const std::vector<TestSupport::ServedPage>& pages = {});

private:
    // A mouse event at a point of the game's window (the screen's points), through SDL's queue to the
    // desktop loop.
    void Push(unsigned type, double x, double y);
    void PushUnits(unsigned type, int x, int y);

    std::unique_ptr<TestSupport::GameWindow> m_window;
    std::unique_ptr<Shell::AppDelegate> m_delegate;
    std::unique_ptr<Shell::DesktopApp> m_app;
};

} // namespace ShellTests
