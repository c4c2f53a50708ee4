#include "shell/DesktopApp.h"

#include "Game/manager/GameManager.h"
#include "engine/core/NullPointerCount.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/WallClock.h"
#include "platform/gl/GLContext.h"
#include "platform/log/Log.h"
#include "platform/ui/Alert.h"
#include "platform/ui/MainRunLoop.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreenCompositor.h"
#include "platform/ui/UIScreenWindow.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/WebViewRegistry.h"
#include "platform/web/UIWebView.h"
#include "shell/AppDelegate.h"
#include "shell/GLView.h"
#include "shell/ViewController.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <thread>

namespace Shell {

namespace {

constexpr const char* kDesktopTag = "Desktop";

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace

DesktopApp::DesktopApp(AppDelegate& delegate, ViewController& controller, GLView& view)
    : m_delegate(delegate), m_controller(controller), m_view(view), m_framePeriod(RefreshPeriod()) {}

DesktopApp::Size DesktopApp::FitDesignSize(int width, int height) {
    const int times = std::max(1, std::min(width / kDesignWidth, height / kDesignHeight));
    return {kDesignWidth * times, kDesignHeight * times};
}

double DesktopApp::GameScale(int width, int height) {
    if (width <= 0 || height <= 0) {
        return 1.0;
    }
    // As the game's view letterboxes a window narrower than its narrowest aspect.
    int pictureHeight = height;
    if (static_cast<float>(width) / static_cast<float>(height) < Game::GameManager::kNarrowestAspect) {
        pictureHeight = static_cast<int>(static_cast<double>(width) / Game::GameManager::kNarrowestAspect);
    }
    return pictureHeight > 0 ? static_cast<double>(pictureHeight) / kDesignHeight : 1.0;
}

void DesktopApp::FitScreenToWindow(int width, int height, const std::vector<Platform::UIView*>& others) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const double scale = GameScale(width, height);
    // The scale first: the layers and pages shown at the bounds that follow are painted and placed at it.
    Platform::ScreenFacts::GetInstance().SetScale(scale);
    Platform::WebViewRegistry::GetInstance().SetScreenScale(static_cast<float>(scale));
    Platform::UIWindow::SetScreenSize(width / scale, height / scale, others);
}

Platform::CGPoint DesktopApp::ToScreenPoints(float windowX, float windowY) {
    const double scale = Platform::ScreenFacts::GetInstance().GetScale();
    return {windowX / scale, windowY / scale};
}

uint32_t DesktopApp::GetMemoryWarningEventType() {
    static const uint32_t type = SDL_RegisterEvents(1);
    return type;
}

void DesktopApp::ToPoints(float windowX, float windowY, float* x, float* y) const {
    float pixelsPerUnitX = 1.0f;
    float pixelsPerUnitY = 1.0f;
    Platform::GLContext* context = m_view.GetContext();
    if (context != nullptr && context->GetWindowHandle() != nullptr) {
        int windowWidth = 0;
        int windowHeight = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(context->GetWindowHandle()), &windowWidth, &windowHeight);
        if (windowWidth > 0 && windowHeight > 0) {
            pixelsPerUnitX = static_cast<float>(context->Width()) / static_cast<float>(windowWidth);
            pixelsPerUnitY = static_cast<float>(context->Height()) / static_cast<float>(windowHeight);
        }
    }
    *x = windowX * pixelsPerUnitX / m_view.GetContentScale();
    *y = windowY * pixelsPerUnitY / m_view.GetContentScale();
}

void DesktopApp::ResizeScreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        return;
    }
    // On the desktop the window is the screen, in the game's points: the SDKs' views over it follow its new
    // scale and bounds, the game's view takes its size.
    std::vector<Platform::UIView*> trees;
    if (Platform::UIViewController* platform = m_controller.GetPlatformController();
        platform != nullptr && platform->isViewLoaded()) {
        trees.push_back(platform->view().get());
    }
    FitScreenToWindow(width, height, trees);
    Platform::Alert::SetHostFrame(m_windowX, m_windowY, width, height);
    m_view.SetNeedsLayout();
}

void DesktopApp::MoveScreen(int x, int y) {
    m_windowX = x;
    m_windowY = y;
    // The dialogs are placed on the desktop's pixels.
    const Platform::ScreenFacts& screen = Platform::ScreenFacts::GetInstance();
    Platform::Alert::SetHostFrame(x, y, static_cast<int>(std::lround(screen.GetWidth() * screen.GetScale())),
                                  static_cast<int>(std::lround(screen.GetHeight() * screen.GetScale())));
}

Platform::UIScreenWindow* DesktopApp::PressedLayer() const {
    return m_layer != nullptr && !m_layerLife.expired() && Platform::UIScreenWindow::IsShownWindow(m_layer)
               ? m_layer
               : nullptr;
}

bool DesktopApp::LayerPress(float x, float y) {
    m_layer = Platform::UIScreenWindow::WindowForTouchAt({x, y});
    if (m_layer == nullptr) {
        m_layerLife.reset();
        return false;
    }
    m_layerLife = m_layer->GetLife();
    const Platform::CGRect frame = m_layer->GetScreenFrame();
    // The press's layout may take the layer away; the press is the layer's all the same.
    m_layer->Press(x - frame.origin.x, y - frame.origin.y);
    return true;
}

bool DesktopApp::LayerMove(float x, float y) {
    if (m_layer == nullptr) {
        return false;
    }
    if (Platform::UIScreenWindow* layer = PressedLayer()) {
        const Platform::CGRect frame = layer->GetScreenFrame();
        layer->MoveTo(x - frame.origin.x, y - frame.origin.y);
    }
    return true;
}

bool DesktopApp::LayerRelease(float x, float y) {
    if (m_layer == nullptr) {
        return false;
    }
    Platform::UIScreenWindow* layer = PressedLayer();
    m_layer = nullptr;
    m_layerLife.reset();
    if (layer != nullptr) {
        // The tap may close the layer's window and free the layer: nothing of it is used after.
        const Platform::CGRect frame = layer->GetScreenFrame();
        layer->Release(x - frame.origin.x, y - frame.origin.y);
    }
    return true;
}

void DesktopApp::LayerWheel(const SDL_MouseWheelEvent& wheel) {
    int mouseX = 0;
    int mouseY = 0;
    SDL_GetMouseState(&mouseX, &mouseY);
    const Platform::CGPoint at = ToScreenPoints(static_cast<float>(mouseX), static_cast<float>(mouseY));
    Platform::UIScreenWindow* layer = Platform::UIScreenWindow::WindowForTouchAt(at);
    if (layer == nullptr) {
        return;
    }
    const Platform::CGRect frame = layer->GetScreenFrame();
    const double x = at.x - frame.origin.x;
    const double y = at.y - frame.origin.y;
    const double flip = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0 : 1.0;
    const double up = wheel.y * flip;
    const double right = wheel.x * flip;
    if ((SDL_GetModState() & KMOD_CTRL) != 0) {
        // Turning up spreads: each notch a tenth larger.
        layer->Pinch(x, y, std::pow(1.1, up));
    } else {
        // Turning up shows what lies above.
        layer->Scroll(x, y, right * Platform::UIScreenWindow::kWheelPoints,
                      -up * Platform::UIScreenWindow::kWheelPoints);
    }
}

bool DesktopApp::LayerFinger(const SDL_TouchFingerEvent& finger, float x, float y) {
    if (finger.type == SDL_FINGERDOWN && m_layerFingers.empty()) {
        if (!LayerPress(x, y)) {
            return false;
        }
        m_layerFingers[finger.fingerId] = {x, y};
        return true;
    }
    if (m_layerFingers.empty() || m_layer == nullptr) {
        return false;
    }
    const auto span = [this] {
        const auto& first = m_layerFingers.begin()->second;
        const auto& second = std::next(m_layerFingers.begin())->second;
        return std::hypot(first.first - second.first, first.second - second.second);
    };
    switch (finger.type) {
    case SDL_FINGERDOWN:
        m_layerFingers[finger.fingerId] = {x, y};
        if (m_layerFingers.size() == 2) {
            // A second finger turns the press into a pinch.
            if (Platform::UIScreenWindow* layer = PressedLayer()) {
                layer->CancelPress();
            }
            m_pinchSpan = span();
        }
        break;
    case SDL_FINGERMOTION:
        if (m_layerFingers.count(finger.fingerId) == 0) {
            break;
        }
        m_layerFingers[finger.fingerId] = {x, y};
        if (m_layerFingers.size() == 1) {
            LayerMove(x, y);
        } else if (Platform::UIScreenWindow* layer = PressedLayer();
                   layer != nullptr && m_layerFingers.size() == 2) {
            const double now = span();
            if (m_pinchSpan > 0.0 && now > 0.0) {
                const auto& first = m_layerFingers.begin()->second;
                const auto& second = std::next(m_layerFingers.begin())->second;
                const Platform::CGRect frame = layer->GetScreenFrame();
                layer->Pinch((first.first + second.first) / 2.0 - frame.origin.x,
                             (first.second + second.second) / 2.0 - frame.origin.y, now / m_pinchSpan);
            }
            m_pinchSpan = now;
        }
        break;
    default: {
        const bool alone = m_layerFingers.size() == 1 && m_layerFingers.count(finger.fingerId) != 0;
        m_layerFingers.erase(finger.fingerId);
        if (alone) {
            LayerRelease(x, y);
        } else if (m_layerFingers.empty()) {
            m_layer = nullptr;
            m_layerLife.reset();
        }
        break;
    }
    }
    return true;
}

void DesktopApp::HandleEvent(const SDL_Event& event) {
    if (event.type == GetMemoryWarningEventType()) {
        m_controller.DidReceiveMemoryWarning();
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEMOTION ||
        event.type == SDL_MOUSEBUTTONUP || event.type == SDL_FINGERDOWN || event.type == SDL_FINGERMOTION ||
        event.type == SDL_FINGERUP) {
        // A size change not yet laid out is, before the position is measured against the drawable.
        m_view.LayoutIfNeeded();
    }
    switch (event.type) {
    case SDL_QUIT:
        m_quit = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            m_delegate.WillResignActive();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!m_minimized) {
                m_minimized = true;
                m_delegate.DidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (m_minimized) {
                m_minimized = false;
                m_delegate.WillEnterForeground();
            }
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m_delegate.DidBecomeActive();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Dragged, maximised or made full screen: the game lays out for the new size at the next frame.
            ResizeScreen(event.window.data1, event.window.data2);
            break;
        case SDL_WINDOWEVENT_MOVED:
            MoveScreen(event.window.data1, event.window.data2);
            m_framePeriod = RefreshPeriod();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            m_framePeriod = RefreshPeriod();
            break;
        default:
            break;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A press on the game's window takes the keyboard back from a page that had it.
        Platform::UIWebView::ReturnKeyboardToHost();
        // Touches arrive as finger events too; their mouse copies are skipped.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            const Platform::CGPoint at =
                ToScreenPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (!m_mouseDown && LayerPress(static_cast<float>(at.x), static_cast<float>(at.y))) {
                break;
            }
            ToPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y), &m_lastX,
                     &m_lastY);
            m_mouseDown = true;
            m_view.TouchesBegan(m_lastX, m_lastY);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            const Platform::CGPoint at =
                ToScreenPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            if (LayerMove(static_cast<float>(at.x), static_cast<float>(at.y))) {
                break;
            }
        }
        if (m_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
            float x = 0;
            float y = 0;
            ToPoints(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), &x, &y);
            m_view.TouchesMoved(x, y, m_lastX, m_lastY);
            m_lastX = x;
            m_lastY = y;
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID &&
            m_layerFingers.empty()) {
            const Platform::CGPoint at =
                ToScreenPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (LayerRelease(static_cast<float>(at.x), static_cast<float>(at.y))) {
                break;
            }
        }
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown &&
            event.button.which != SDL_TOUCH_MOUSEID) {
            m_mouseDown = false;
            ToPoints(static_cast<float>(event.button.x), static_cast<float>(event.button.y), &m_lastX,
                     &m_lastY);
            m_view.TouchesEnded(m_lastX, m_lastY);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.type == SDL_FINGERDOWN) {
            Platform::UIWebView::ReturnKeyboardToHost();
        }
        // Finger positions are fractions of the window.
        Platform::GLContext* context = m_view.GetContext();
        const float width = context != nullptr ? static_cast<float>(context->Width()) : 0.0f;
        const float height = context != nullptr ? static_cast<float>(context->Height()) : 0.0f;
        const float scale = m_view.GetContentScale();
        const float x = event.tfinger.x * width / scale;
        const float y = event.tfinger.y * height / scale;
        const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
        if (LayerFinger(event.tfinger, event.tfinger.x * static_cast<float>(screen.size.width),
                        event.tfinger.y * static_cast<float>(screen.size.height))) {
            break;
        }
        if (event.type == SDL_FINGERDOWN) {
            m_view.TouchesBegan(x, y);
        } else if (event.type == SDL_FINGERMOTION) {
            m_view.TouchesMoved(x, y, x - event.tfinger.dx * width / scale,
                                y - event.tfinger.dy * height / scale);
        } else {
            m_view.TouchesEnded(x, y);
        }
        break;
    }
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID) {
            LayerWheel(event.wheel);
        }
        break;
    case SDL_TEXTINPUT:
        if (m_view.IsFirstResponder()) {
            m_view.InsertText(event.text.text);
        }
        break;
    case SDL_TEXTEDITING:
        if (m_view.IsFirstResponder()) {
            m_view.SetMarkedText(event.edit.text);
        }
        break;
    case SDL_KEYDOWN:
        if (!m_view.IsFirstResponder()) {
            break;
        }
        if (event.key.keysym.sym == SDLK_BACKSPACE) {
            m_view.DeleteBackward();
        } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
            m_view.InsertText("\n");
        }
        break;
    default:
        break;
    }
}

void DesktopApp::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
}

bool DesktopApp::HandlePending(bool frame) {
    PumpEvents();
    Platform::MainQueue::GetInstance().Drain();
    // The SDKs' notices, banners and sheets follow their windows onto the screen, as a frame shows them.
    if (frame) {
        Platform::UIWindowScreen::GetInstance().Sync();
    }
    Platform::IterateUIEvents();
    return !m_quit;
}

bool DesktopApp::RunOnce(double timestamp) {
    if (!HandlePending(true)) {
        return false;
    }
    Platform::GLContext* context = m_view.GetContext();
    // The toolkit's turn may have left another GL context bound (a page's), or none.
    if (context != nullptr) {
        context->MakeCurrent();
    }
    const std::uint64_t swaps = context != nullptr ? context->GetSwapCount() : 0;
    m_view.TickDisplayLink(timestamp);
    if (context != nullptr && context->GetSwapCount() != swaps) {
        m_lastMotion = timestamp;
    }
    // A turn the game drew nothing in (paused) still shows the views over it as they change.
    if (context != nullptr && context == m_view.GetContext() && context->IsWindow() &&
        context->GetSwapCount() == swaps &&
        Platform::UIScreenCompositor::GetInstance().ComposeOverKeptFrame(context->Width(), context->Height(),
                                                                         context->GetSerial())) {
        context->SwapBuffers();
        m_lastMotion = timestamp;
    }
    return true;
}

bool DesktopApp::GameDraws() const {
    const DisplayLink* link = m_view.GetDisplayLink();
    return link != nullptr && link->inRunLoop && m_view.GetContext() != nullptr && !m_view.IsPaused() &&
           !IsRenderPaused();
}

bool DesktopApp::WantsFrames(double now) const {
    if (GameDraws()) {
        return true;
    }
    if (m_view.GetContext() == nullptr || !m_view.GetContext()->IsWindow()) {
        return false;
    }
    return Platform::UIViewAnimation::IsAnimating() || now - m_lastMotion < kMotionSettleSeconds;
}

int DesktopApp::WindowConnection() {
    Platform::GLContext* context = m_view.GetContext();
    void* window = context != nullptr ? context->GetWindowHandle() : nullptr;
    if (window != m_connectionWindow) {
        m_connectionWindow = window;
        m_connection = -1;
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (window != nullptr && SDL_GetWindowWMInfo(static_cast<SDL_Window*>(window), &info) == SDL_TRUE &&
            info.subsystem == SDL_SYSWM_X11) {
            m_connection = ConnectionNumber(info.info.x11.display);
        }
    }
    return m_connection;
}

double DesktopApp::RefreshPeriod() const {
    Platform::GLContext* context = m_view.GetContext();
    if (context == nullptr || context->GetWindowHandle() == nullptr) {
        return kDefaultFramePeriod;
    }
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(context->GetWindowHandle()));
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return kDefaultFramePeriod;
    }
    return 1.0 / mode.refresh_rate;
}

void DesktopApp::Wait() {
    // What came in while the turn ran is read first, so the sleep below ends only for what comes after.
    SDL_PumpEvents();
    if (m_quit || SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        return;
    }
    Platform::MainQueue& queue = Platform::MainQueue::GetInstance();
    if (queue.GetPendingCount() > 0) {
        return;
    }
    const double now = Platform::WallClock::MonotonicSeconds();
    double limit = queue.GetSecondsUntilNextDelayed();
    if (WantsFrames(now)) {
        const double frame = std::max(0.0, m_nextFrame - now);
        limit = limit < 0.0 ? frame : std::min(limit, frame);
    }
    if (limit == 0.0) {
        return;
    }
    const int connection = WindowConnection();
    if (connection < 0 && (limit < 0.0 || limit > kDefaultFramePeriod)) {
        limit = kDefaultFramePeriod;
    }
    Platform::MainRunLoop::Wait(connection, limit);
}

bool DesktopApp::Turn(int* fired) {
    Wait();
    const double now = Platform::WallClock::MonotonicSeconds();
    const double cpu = ThreadCpuSeconds();
    // Frames keep to the display's refresh; what comes between them is handled at once and shown by the next.
    if (now < m_nextFrame) {
        const bool open = HandlePending(false);
        // Over a paused game, what a turn handled (a tap on an alert, a posted task) may change the views:
        // the next refreshes look.
        if (!GameDraws()) {
            m_lastMotion = now;
        }
        ++m_account.turns;
        Account(now);
        return open;
    }
    const bool open = RunOnce(now);
    ++*fired;
    ++m_account.frames;
    m_account.frameCpu += ThreadCpuSeconds() - cpu;
    // The next refresh after this one; refreshes a long frame missed are skipped, as a display link skips
    // them.
    m_nextFrame += m_framePeriod;
    if (m_nextFrame <= now) {
        m_nextFrame += std::ceil((now - m_nextFrame) / m_framePeriod) * m_framePeriod;
    }
    Account(now);
    return open;
}

int DesktopApp::Run(int frames) {
    int fired = 0;
    m_nextFrame = Platform::WallClock::MonotonicSeconds();
    while (frames < 0 || fired < frames) {
        if (!Turn(&fired)) {
            break;
        }
    }
    return fired;
}

void DesktopApp::Account(double now) {
    if (m_account.start < 0.0) {
        m_account = LoopAccount{now, ThreadCpuSeconds()};
        return;
    }
    if (now - m_account.start < kAccountSeconds) {
        return;
    }
    const double cpu = ThreadCpuSeconds();
    const double spent = cpu - m_account.cpuStart;
    Platform::Log(
        Platform::LogLevel::Debug, kDesktopTag,
        "loop: %d frames and %d other turns in %.3f s, every %.1f ms; main thread %.1f ms of CPU in "
        "the frames' turns, %.1f ms outside them",
        m_account.frames, m_account.turns, now - m_account.start, m_framePeriod * 1000.0,
        m_account.frameCpu * 1000.0, (spent - m_account.frameCpu) * 1000.0);
    m_account = LoopAccount{now, cpu};
}

int RunDesktopApplication(const DesktopApp::Options& options) {
    Platform::MainQueue::GetInstance().SetMainThread(std::this_thread::get_id());
    // The quit signals come through the toolkit's main context, which the loop's sleep polls (SDL's own
    // handlers would only note them for a loop that polls SDL).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The toolkit's connection first, held for the whole run: the display probe below opens and closes one
    // of its own, and an X server whose last client leaves resets, refusing the connections it is offered
    // meanwhile; opened after the probe, the toolkit's connection could meet that reset and lose the dialogs.
    Platform::InitializeUIToolkit();
    int displayWidth = 0;
    int displayHeight = 0;
    if (!Platform::GLContext::IsDisplayAvailable(&displayWidth, &displayHeight)) {
        std::fprintf(stderr, "kelvarin: no display to open the game's window on (is DISPLAY set?)\n");
        return 1;
    }
    DesktopApp::Size window{options.windowWidth, options.windowHeight};
    if (window.width <= 0 || window.height <= 0) {
        window = displayWidth > 0 && displayHeight > 0
                     ? DesktopApp::FitDesignSize(displayWidth, displayHeight)
                     : DesktopApp::Size{DesktopApp::kDesignWidth, DesktopApp::kDesignHeight};
    }
    // The SDKs lay their views out on the main screen; on the desktop that is the game's window in the
    // game's points, whose desktop windows they show over.
    DesktopApp::FitScreenToWindow(window.width, window.height);
    GLView::SetContextFactory([window](std::string* error) {
        return Platform::GLContext::CreateInWindow("Kelvarin", window.width, window.height, error);
    });
    GLView::SetTextInputSwitch([](bool active) {
        if (active) {
            SDL_StartTextInput();
        } else {
            SDL_StopTextInput();
        }
    });
    AppDelegate delegate;
    ViewController controller;
    GLView view;
    controller.SetGlView(&view);
    delegate.DidFinishLaunchingWithOptions(nlohmann::json::object());
    controller.ViewDidLoad();
    // The main interface puts the view in the application's window: on the desktop the window over the
    // game's in which the SDKs show their views.
    delegate.SetWindow(Platform::UIApplication::GetInstance().GetDelegateWindow());
    // The system asks the window's root controller whether it wants the status bar: it does not.
    if (controller.PrefersStatusBarHidden()) {
        controller.HideStatusBar();
    }
    view.DidMoveToWindow();
    if (!controller.ViewDidAppear()) {
        std::fprintf(stderr, "kelvarin: cannot start OpenGL ES 2 in a window\n");
        return 1;
    }
    // Text input starts only when an edit box asks for the keyboard.
    SDL_StopTextInput();
    // The views over the game are laid on each of its frames before the frame is shown.
    Platform::GLContext::SetWindowSwapHook([](Platform::GLContext& context) {
        Platform::UIScreenCompositor::GetInstance().ComposeOverGameFrame(context.Width(), context.Height(),
                                                                         context.GetSerial());
    });
    // A paused game draws no frames; the views changing over it are shown over its last one, drawn again.
    Platform::UIScreenCompositor::GetInstance().SetFrameRedraw([&view] { view.RedrawFrame(); });
    DesktopApp app(delegate, controller, view);
    if (Platform::GLContext* context = view.GetContext(); context != nullptr && context->GetWindowHandle()) {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(static_cast<SDL_Window*>(context->GetWindowHandle()), &x, &y);
        app.MoveScreen(x, y);
        // The pages lie in the game's window.
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(static_cast<SDL_Window*>(context->GetWindowHandle()), &info) == SDL_TRUE &&
            info.subsystem == SDL_SYSWM_X11) {
            Platform::UIWebView::SetHostWindow(static_cast<unsigned long>(info.info.x11.window));
        }
    }
    // Work posted from other threads, and the quit signals on whichever thread they land, end the loop's
    // sleep.
    Platform::MainQueue::GetInstance().SetWakeUp(&Platform::MainRunLoop::WakeUp);
    Platform::MainRunLoop::WatchQuitSignals([] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    const int frames = app.Run(options.frames);
    Platform::MainRunLoop::WatchQuitSignals(nullptr);
    Platform::MainQueue::GetInstance().SetWakeUp(nullptr);
    // The pages leave the game's window before it goes: X would take them along.
    Platform::UIWebView::SetHostWindow(0);
    controller.ViewDidDisappear();
    Platform::GLContext::SetWindowSwapHook(nullptr);
    Platform::UIScreenCompositor::GetInstance().SetFrameRedraw(nullptr);
    Platform::MainQueue::GetInstance().Drain();
    controller.StopLoginTimers();
    GLView::SetContextFactory(nullptr);
    GLView::SetTextInputSwitch(nullptr);
    std::printf("kelvarin: ran %d frames through the game's view in a window, then closed it\n", frames);
    // Each access through an empty reference stalls the game (the engine's wait): a run should make none.
    std::printf("kelvarin: %llu accesses through an empty reference\n",
                static_cast<unsigned long long>(Engine::GetNullPointerHitCount()));
    return 0;
}

} // namespace Shell
