#pragma once

#include "platform/ui/UIGeometry.h"

#include <SDL2/SDL_events.h>

#include <map>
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
// keyboard's text; each turn drains the main queue, turns the dialogs' main context once and fires the
// view's frame clock.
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
    bool IsQuitRequested() const { return m_quit; }

    // The window's new size in screen units: the screen's scale and bounds (FitScreenToWindow) and the
    // views over it follow at once, the game's view at its next frame.
    void ResizeScreen(int width, int height);
    // The window's position on the desktop: the dialogs over the game follow (the pages lie in the window).
    void MoveScreen(int x, int y);

private:
    // Window units to the game's view's points.
    void ToPoints(float windowX, float windowY, float* x, float* y) const;
    // Window units to the points of the SDKs' main screen, which the views over the game lie in.
    static Platform::CGPoint ToScreenPoints(float windowX, float windowY);
    // The touches that land on a layer over the game (the SDKs' views) go to it, from the press to the
    // lift; false when the game's view takes this one. `x`, `y` in the main screen's points.
    bool LayerPress(float x, float y);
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
    // The layer a press under way belongs to (checked against the layers shown at each event), and the
    // fingers on it with the span of a pinch.
    Platform::UIScreenWindow* m_layer = nullptr;
    std::map<SDL_FingerID, std::pair<float, float>> m_layerFingers;
    double m_pinchSpan = 0.0;
};

// The desktop program: launch, the view's load and appearance, the loop, then the view's disappearance.
// Returns the process's exit status (0 after a normal close; 1 without a display or GL).
int RunDesktopApplication(const DesktopApp::Options& options);

} // namespace Shell
