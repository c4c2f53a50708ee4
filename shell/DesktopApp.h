#pragma once

#include "platform/ui/UIGeometry.h"

#include <SDL2/SDL_events.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {
class UIScreenWindow;
class UIView;
} // namespace Platform

namespace Shell {

class AppDelegate;
class GLView;
class ViewController;

// The desktop's application loop: SDL events become the delegate's life-cycle events, touches and the
// keyboard's text; each turn drains the main queue, turns the dialogs' main context once and, when a frame is
// due, fires the view's frame clock. Between turns the loop sleeps until an SDL event of the game's window, a
// posted task, a delayed call of the main queue (the timers), the toolkit's work (dialogs, pages) or the next
// frame: while the game draws, a frame is due at each refresh of the display, as a display link fires; while
// it is paused, only while the views over it move. SDL events pushed from other threads wait for the next
// wake: other threads post to the main queue instead.
class DesktopApp {
public:
    // The size the game's screens are laid out for, in screen units; the first window is a whole multiple.
    static constexpr int kDesignWidth = 1136 / 2;
    static constexpr int kDesignHeight = 640 / 2;

    struct Options {
        // Frames to run before closing; negative: until the window closes.
        int frames = -1;
        // The first window's size in screen units; 0: the largest whole multiple of the design size that
        // fits the display.
        int windowWidth = 0;
        int windowHeight = 0;
    };
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    // The largest whole multiple of the design size that fits a display whose usable part is `width` x
    // `height`; the design size itself on a smaller display.
    static Size FitDesignSize(int width, int height);
    // The scale the game's view draws its design at in a window of `width` x `height` units: the height of
    // its picture over the design height. The picture spans the window's height, or, in a window narrower
    // than the game's narrowest aspect, the height of the letterboxed picture across its width. 1 for no
    // window.
    static double GameScale(int width, int height);
    // The SDKs' main screen becomes the window in the game's points: its scale the game's (GameScale), its
    // bounds the window's size divided by it. The views of `others` and the application's windows follow
    // the new bounds (UIWindow::SetScreenSize); the pages of the game's own web views take the scale.
    static void FitScreenToWindow(int width, int height, const std::vector<Platform::UIView*>& others = {});

    DesktopApp(AppDelegate& delegate, ViewController& controller, GLView& view);

    // The SDL event that stands for the platform's memory warning (tests push it).
    static uint32_t GetMemoryWarningEventType();

    void HandleEvent(const SDL_Event& event);
    // Handles every queued SDL event.
    void PumpEvents();
    // One turn: events, the main queue, the dialogs, one frame. False once the window closed.
    bool RunOnce(double timestamp);
    // The program's loop: sleeps until something is due, then turns, until the window closes or the view's
    // frame clock fired `frames` times (negative: no limit). Returns the times it fired.
    int Run(int frames);
    bool IsQuitRequested() const { return m_quit; }

    // The window's new size in screen units: the screen's scale and bounds (FitScreenToWindow) and the
    // views over it follow at once, the game's view at its next frame.
    void ResizeScreen(int width, int height);
    // The window's position on the desktop: the dialogs over the game follow (the pages lie in the window).
    void MoveScreen(int x, int y);

    // A display refresh, as the loop's frames follow it when the display does not tell its rate.
    static constexpr double kDefaultFramePeriod = 1.0 / 60.0;
    // How long the views over a paused game are watched for motion after they last changed: longer than any
    // still moment of a motion (a scroll indicator holds half a second before it fades).
    static constexpr double kMotionSettleSeconds = 1.0;
    // The loop's account of the main thread's time, logged at debug level this often.
    static constexpr double kAccountSeconds = 2.0;

private:
    // Events, the main queue and the dialogs, and for a frame the windows over the game; false once the
    // window closed.
    bool HandlePending(bool frame);
    // The game draws at each of the display link's firings (it runs and is not paused).
    bool GameDraws() const;
    // Frames are due at the display's refresh: while the game draws, and while the views over a paused game
    // move (an animation under way, or a change shown less than kMotionSettleSeconds ago).
    bool WantsFrames(double now) const;
    // Sleeps until something is due (see the class).
    void Wait();
    // One turn of Run: waits, then handles what came and fires the frame clock when a frame is due (for a
    // paused game too, which then only shows the views over it as they change); false once the window closed.
    bool Turn(int* fired);
    // The game window's connection to its display server, polled while the loop sleeps; -1 when SDL's
    // events come another way (then the sleep is cut into kDefaultFramePeriod slices).
    int WindowConnection();
    // The refresh period of the display the window is on.
    double RefreshPeriod() const;
    // Logs what the main thread spent since the last account, once kAccountSeconds passed.
    void Account(double now);

    // Window units to the game's view's points.
    void ToPoints(float windowX, float windowY, float* x, float* y) const;
    // Window units to the points of the SDKs' main screen, which the views over the game lie in.
    static Platform::CGPoint ToScreenPoints(float windowX, float windowY);
    // The touches that land on a layer over the game (the SDKs' views) go to it, from the press to the
    // lift; false when the game's view takes this one. `x`, `y` in the main screen's points.
    bool LayerPress(float x, float y);
    // The layer of the press under way while it is still shown; null when it went.
    Platform::UIScreenWindow* PressedLayer() const;
    bool LayerMove(float x, float y);
    bool LayerRelease(float x, float y);
    // The wheel over a layer scrolls (or, with the control key, zooms) what lies under the pointer there.
    void LayerWheel(const SDL_MouseWheelEvent& wheel);
    // A second finger on a layer turns its press into a pinch; false when the fingers are the game's.
    bool LayerFinger(const SDL_TouchFingerEvent& finger, float x, float y);

    AppDelegate& m_delegate;
    ViewController& m_controller;
    GLView& m_view;
    bool m_quit = false;
    bool m_minimized = false;
    bool m_mouseDown = false;
    float m_lastX = 0;
    float m_lastY = 0;
    int m_windowX = 0;
    int m_windowY = 0;
    // The layer a press under way belongs to (checked against the layers shown at each event: the layer
    // may have gone, and another been made at its address), and the fingers on it with the span of a pinch.
    Platform::UIScreenWindow* m_layer = nullptr;
    std::weak_ptr<const void> m_layerLife;
    std::map<SDL_FingerID, std::pair<float, float>> m_layerFingers;
    double m_pinchSpan = 0.0;
    // The display link's next firing, and its period.
    double m_nextFrame = 0.0;
    double m_framePeriod = kDefaultFramePeriod;
    // When a frame last showed something new (the game's frame, or the views over a paused game changed).
    double m_lastMotion = 0.0;
    // The window whose connection m_connection is.
    void* m_connectionWindow = nullptr;
    int m_connection = -1;
    // Since the last account: its start (monotonic seconds and the main thread's CPU seconds), the frames
    // and the other turns, and the main thread's CPU seconds spent in the frames' turns.
    struct LoopAccount {
        double start = -1.0;
        double cpuStart = 0.0;
        int frames = 0;
        int turns = 0;
        double frameCpu = 0.0;
    };
    LoopAccount m_account;
};

// The desktop program: launch, the view's load and appearance, the loop, then the view's disappearance.
// Returns the process's exit status (0 after a normal close; 1 without a display or GL).
int RunDesktopApplication(const DesktopApp::Options& options);

} // namespace Shell
