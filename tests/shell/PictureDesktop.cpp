/*
 * Connects a game window to the desktop loop and feeds it pointer and resize events built by hand.
 * Open comes before Connect, and Connect before anything that reaches m_app. Positions in points
 * are scaled to window units, pushed through SDL's queue and handed to the app at once, while
 * ClickThroughServer sends its click by way of the X server instead.
 */
#include "tests/shell/PictureDesktop.h"

#include "shell/AppDelegate.h"
#include "platform/ui/ScreenFacts.h"
#include "shell/DesktopApp.h"
#include "tests/support/DesktopPictureCheck.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace ShellTests {

PictureDesktop::PictureDesktop() = default;

PictureDesktop::~PictureDesktop() {
    // The pointer path's lambdas capture this object and the game window is registered as a raw
    // pointer, so both are withdrawn before anything is destroyed. The app then goes before the
    // delegate it was built on.
    TestSupport::UsePointerPath({});
    TestSupport::UseGameWindow(nullptr);
    m_app.reset();
    m_delegate.reset();
    m_window.reset();
}

testing::AssertionResult PictureDesktop::Open(int width, int height) {
    std::string error;
    m_window = TestSupport::GameWindow::Open(width, height, kWindowX, kWindowY, &error);
    if (!m_window) {
        return testing::AssertionFailure() << "no game window: " << error;
    }
    TestSupport::UseGameWindow(m_window.get());
    // The SDKs' screen is the window in the game's points, as the shell makes it.
    Shell::DesktopApp::FitScreenToWindow(width, height);
    return testing::AssertionSuccess();
}

void PictureDesktop::Connect(Shell::ViewController& controller, Shell::GLView& view) {
    // A delegate for the loop to hold; the pointer's events never reach it.
    m_delegate = std::make_unique<Shell::AppDelegate>();
    m_app = std::make_unique<Shell::DesktopApp>(*m_delegate, controller, view);
    const Platform::CGRect place = m_window->GetPlace();
    m_app->MoveScreen(static_cast<int>(place.origin.x), static_cast<int>(place.origin.y));
    // Press, move and release, in that order, each taking points.
    TestSupport::UsePointerPath({[this](double x, double y) { Push(SDL_MOUSEBUTTONDOWN, x, y); },
                                 [this](double x, double y) { Push(SDL_MOUSEMOTION, x, y); },
                                 [this](double x, double y) { Push(SDL_MOUSEBUTTONUP, x, y); }});
}

testing::AssertionResult PictureDesktop::Resize(int width, int height) {
    if (!m_window || !m_app) {
        return testing::AssertionFailure() << "no game window connected to the desktop loop";
    }
    if (!m_window->Resize(width, height)) {
        return testing::AssertionFailure() << "the game's window never takes " << width << " x " << height;
    }
    // Handed straight to the app: PushUnits drains pointer events only, so a window event put in
    // the queue would stay there.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    m_app->HandleEvent(event);
    return testing::AssertionSuccess();
}

// The seconds are what each frame is told has passed, while the limit is real time. A limit of
// zero runs no frame and just reports done().
bool PictureDesktop::FramesUntil(const std::function<bool()>& done, double seconds,
                                 std::chrono::seconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) {
        TestSupport::DesktopFrame(seconds);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

testing::AssertionResult
PictureDesktop::ComesToRest(const std::function<std::vector<TestSupport::DesktopPicture>()>& pictures,
                            const std::function<bool()>& ready,
                            const std::vector<TestSupport::ServedPage>& pages) {
    std::string why;
    if (TestSupport::FramesUntilAtRest(pictures, ready, pages, &why)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << why;
}

void PictureDesktop::Push(unsigned type, double x, double y) {
    // The desktop reports the pointer in whole units of the window, the screen's scale a point.
    const double scale = Platform::ScreenFacts::GetInstance().GetScale();
    // The small addition keeps a product that falls just short of a whole unit from losing one:
    // 104.9999999 becomes 105, not 104. Floor also sends -0.5 to -1, outside the window, where a
    // bare cast would give 0.
    PushUnits(type, static_cast<int>(std::floor(x * scale + 1e-6)),
              static_cast<int>(std::floor(y * scale + 1e-6)));
}

// Takes window units, not points: at a scale of 2, ClickAt(140, 80) lands where Push puts the
// point (70, 40).
void PictureDesktop::ClickAt(int x, int y) {
    PushUnits(SDL_MOUSEBUTTONDOWN, x, y);
    PushUnits(SDL_MOUSEBUTTONUP, x, y);
}

// Success means the server took the click; nothing is handed to the app here, so its effect can
// only show in later frames.
testing::AssertionResult PictureDesktop::ClickThroughServer(double x, double y) {
    if (!m_window) {
        return testing::AssertionFailure() << "no game window";
    }
    const double scale = Platform::ScreenFacts::GetInstance().GetScale();
    if (!m_window->ClickThroughServer(static_cast<int>(std::floor(x * scale + 1e-6)),
                                      static_cast<int>(std::floor(y * scale + 1e-6)))) {
        return testing::AssertionFailure() << "the X server takes no pointer input here";
    }
    return testing::AssertionSuccess();
}

void PictureDesktop::PushUnits(unsigned type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    const Uint32 window = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    const int at[2] = {x, y};
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = window;
        // Each motion counts as a drag with the left button held; this path sends no plain hover.
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = at[0];
        event.motion.y = at[1];
    } else {
        event.button.windowID = window;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Two clicks in quick succession remain two single clicks.
        event.button.clicks = 1;
        event.button.x = at[0];
        event.button.y = at[1];
    }
    // SDL returns 1 only when the event was queued; 0 means a filter dropped it and a negative
    // value is an error.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    // Only the pointer's events: the window's own (focus, exposure) stay for nobody, as no loop runs here.
    SDL_Event queued;
    // The range runs from motion through button down and up to the wheel, both ends included.
    // Pointer events already waiting are handled first, in the order they were queued.
    while (SDL_PeepEvents(&queued, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEWHEEL) > 0) {
        m_app->HandleEvent(queued);
    }
}

} // namespace ShellTests
