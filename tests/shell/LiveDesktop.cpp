/*
 * Runs the shell in a real X11 window with GTK web pages over it, and plays the user by sending
 * pointer and key input through the XTEST extension. SetUp builds the window, the program's loop
 * and a separate X connection; the helpers then send input or read window places on that
 * connection. Input takes effect only as frames run, so waiting means stepping the loop until a
 * condition holds. Points belong to the game's screen, while places and clicks are in root window
 * pixels, with OnRoot converting between them.
 */
#include "tests/shell/LiveDesktop.h"

#include "platform/foundation/MainQueue.h"
#include "platform/gl/GLContext.h"
#include "platform/ui/Alert.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIScreenCompositor.h"
#include "platform/ui/UIWindow.h"
#include "platform/ui/UIWindowScreen.h"
#include "platform/ui/ScreenFacts.h"
#include "platform/web/UIWebView.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <thread>

namespace ShellTests {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

} // namespace

// The order matters: the toolkit comes up before any window, the context factory is set before the
// view appears, and the window's X id is read only once the context exists. A failed ASSERT ends
// SetUp early, but TearDown still runs.
void LiveDesktopTest::SetUp() {
    ShellTest::SetUp();
    ASSERT_TRUE(ShipPlatformBundle());
    // The loop's clock is the test's: what moves over the game moves a frame's time each turn.
    Platform::MainQueue::GetInstance().UseTestClock(0.0);
    ASSERT_TRUE(Platform::InitializeUIToolkit()) << "no display";
    // The SDKs' screen is the window in the game's points, as the program makes it.
    Shell::DesktopApp::FitScreenToWindow(kWidth, kHeight);
    Shell::GLView::SetContextFactory([](std::string* error) {
        return Platform::GLContext::CreateInWindow("Kelvarin", kWidth, kHeight, error);
    });
    m_delegate = std::make_unique<Shell::AppDelegate>();
    m_delegate->DidFinishLaunchingWithOptions(nlohmann::json::object());
    LoadController();
    m_delegate->SetWindow(Platform::UIApplication::GetInstance().GetDelegateWindow());
    if (m_controller->PrefersStatusBarHidden()) {
        m_controller->HideStatusBar();
    }
    m_view->DidMoveToWindow();
    ASSERT_TRUE(m_controller->ViewDidAppear()) << "no GL ES 2 in a window";
    // The hook runs at the window's swap, so what lies over the game is drawn onto the finished
    // game frame.
    Platform::GLContext::SetWindowSwapHook([](Platform::GLContext& context) {
        Platform::UIScreenCompositor::GetInstance().ComposeOverGameFrame(context.Width(), context.Height(),
                                                                         context.GetSerial());
    });
    m_app = std::make_unique<Shell::DesktopApp>(*m_delegate, *m_controller, *m_view);
    SDL_Window* window = GameWindow();
    ASSERT_NE(window, nullptr);
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the struct, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11) << "the game's window is not on X11";
    m_gameWindow = info.info.x11.window;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(window, &x, &y);
    m_app->MoveScreen(x, y);
    Platform::UIWebView::SetHostWindow(m_gameWindow);
    // This connection is the test's own, apart from those SDL and GTK hold. Requests on it are
    // buffered, which is why the helpers sync after sending input.
    m_x = XOpenDisplay(nullptr);
    ASSERT_NE(m_x, nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    ASSERT_TRUE(XTestQueryExtension(m_x, &event, &error, &major, &minor)) << "the X server has no XTEST";
    // The window is up on the server before the player's input comes.
    ASSERT_TRUE(FramesUntil([this] {
        XWindowAttributes attributes{};
        // IsViewable needs the window and all its ancestors mapped; a window that is mapped under
        // an unmapped parent does not count.
        return XGetWindowAttributes(m_x, m_gameWindow, &attributes) != 0 &&
               attributes.map_state == IsViewable;
    })) << "the game's window never shows";
}

void LiveDesktopTest::TearDown() {
    if (auto presented = ZKGameWebViewController::GetPresented()) {
        presented->dismiss();
    }
    // The pages leave the game's window before it goes, as the program's end has them.
    Platform::UIWebView::SetHostWindow(0);
    // The loop was built on the delegate, controller and view, so it goes before the controller is
    // told to disappear.
    m_app.reset();
    if (m_controller) {
        m_controller->ViewDidDisappear();
    }
    // The hook and the factory are set through static calls and would outlast this fixture, so
    // both are taken away here.
    Platform::GLContext::SetWindowSwapHook(nullptr);
    Shell::GLView::SetContextFactory(nullptr);
    if (m_x != nullptr) {
        XCloseDisplay(m_x);
        m_x = nullptr;
    }
    ShellTest::TearDown();
}

// Both clocks move by the same step, so sixty frames make one second of test time however long
// they really take.
void LiveDesktopTest::Frame() {
    Platform::MainQueue::GetInstance().AdvanceClock(kFrameSeconds);
    m_clock += kFrameSeconds;
    EXPECT_TRUE(m_app->RunOnce(m_clock)) << "the window closed";
}

// The condition is tried before the first frame, so one that already holds costs no frame. The
// limit is 30 seconds of real time, not test time, and running out gives false rather than a
// failure, so callers must check the result.
bool LiveDesktopTest::FramesPacedUntil(const std::function<bool()>& done, std::chrono::microseconds pause) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        if (std::chrono::steady_clock::now() > limit) {
            return false;
        }
        Frame();
        std::this_thread::sleep_for(pause);
    }
    return true;
}

bool LiveDesktopTest::FramesUntil(const std::function<bool()>& done) {
    // The pages' processes and the X server answer in real time.
    return FramesPacedUntil(done, std::chrono::milliseconds(1));
}

// The pause is about a sixtieth of a second, so test time runs no faster than real time: at most
// about 1800 frames fit in the 30 seconds.
bool LiveDesktopTest::RefreshFramesUntil(const std::function<bool()>& done) {
    return FramesPacedUntil(done, std::chrono::microseconds(16667));
}

bool LiveDesktopTest::ResizeGameWindow(int width, int height) {
    XResizeWindow(m_x, m_gameWindow, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(m_x, False);
    // The size event is handed to the app directly, so the resize does not depend on when SDL
    // hears of it from the server.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = SDL_GetWindowID(GameWindow());
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    m_app->HandleEvent(event);
    Platform::UIWindowScreen::GetInstance().Sync();
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        // The page is known by its type name, and a toplevel that is no GtkBin is passed over, as
        // it has no single child to ask for.
        GtkWidget* child = GTK_IS_BIN(item->data) ? gtk_bin_get_child(GTK_BIN(item->data)) : nullptr;
        if (child != nullptr && g_strcmp0(G_OBJECT_TYPE_NAME(child), "WebKitWebView") == 0) {
            gtk_container_check_resize(GTK_CONTAINER(item->data));
        }
    }
    // Only the list belongs to the caller; the widgets in it are GTK's.
    g_list_free(toplevels);
    return RefreshFramesUntil([&] {
        const Platform::CGRect place = GamePlace();
        const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
        const double scale = Platform::ScreenFacts::GetInstance().GetScale();
        // The screen is in points, so its size times the scale may miss a whole pixel count by a
        // fraction; less than half a pixel is accepted.
        return place.size.width == width && place.size.height == height &&
               std::abs(screen.size.width * scale - width) < 0.5 &&
               std::abs(screen.size.height * scale - height) < 0.5;
    });
}

SDL_Window* LiveDesktopTest::GameWindow() const {
    Platform::GLContext* context = m_view != nullptr ? m_view->GetContext() : nullptr;
    return context != nullptr ? static_cast<SDL_Window*>(context->GetWindowHandle()) : nullptr;
}

Platform::CGRect LiveDesktopTest::GamePlace() const {
    int x = 0;
    int y = 0;
    Window child = 0;
    // The window's own corner is translated to the root because a window manager may have put the
    // window in a frame, and its attributes give a position relative to that parent.
    XTranslateCoordinates(m_x, m_gameWindow, DefaultRootWindow(m_x), 0, 0, &x, &y, &child);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_x, m_gameWindow, &attributes);
    return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(attributes.width),
            static_cast<double>(attributes.height)};
}

// A window 1136 pixels wide over a screen of 568 points gives 2. A screen without width gives 1
// instead of a division by zero.
double LiveDesktopTest::PixelsPerPoint() const {
    const Platform::CGRect screen = Platform::UIApplication::GetInstance().GetScreenBounds();
    return screen.size.width > 0.0 ? GamePlace().size.width / screen.size.width : 1.0;
}

// With the window at (100, 50) and 2 pixels a point, the point (10, 20) lands at (120, 90).
Platform::CGPoint LiveDesktopTest::OnRoot(const Platform::CGPoint& point) const {
    const Platform::CGRect place = GamePlace();
    const double scale = PixelsPerPoint();
    return {place.origin.x + point.x * scale, place.origin.y + point.y * scale};
}

void LiveDesktopTest::PointerTo(const Platform::CGPoint& at) {
    const int x = static_cast<int>(std::lround(at.x));
    const int y = static_cast<int>(std::lround(at.y));
    const Platform::CGRect place = GamePlace();
    SDL_Window* window = GameWindow();
    // SDL keeps the pointer where the last motion it took left it, and a click lands there: the pointer
    // comes by a second motion, which SDL takes even where it let the first go (back from a page).
    for (const int step : {1, 0}) {
        XTestFakeMotionEvent(m_x, -1, x + step, y, CurrentTime);
        XFlush(m_x);
        XSync(m_x, False);
    }
    const int inX = x - static_cast<int>(place.origin.x);
    const int inY = y - static_cast<int>(place.origin.y);
    // Outside the window SDL would not report this position, so there is nothing to wait for. In a
    // window 1136 wide, 1135 is the last column inside.
    if (inX < 0 || inY < 0 || inX >= place.size.width || inY >= place.size.height) {
        return;
    }
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    XQueryPointer(m_x, m_gameWindow, &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    if (child != 0) {
        return; // over a page, which takes the pointer itself
    }
    // SDL's mouse state changes only as its events are pumped, so frames run until both focus and
    // position agree.
    EXPECT_TRUE(FramesUntil([&] {
        int sdlX = -1;
        int sdlY = -1;
        SDL_GetMouseState(&sdlX, &sdlY);
        return SDL_GetMouseFocus() == window && sdlX == inX && sdlY == inY;
    })) << "SDL never saw the pointer at "
        << inX << ", " << inY;
}

// Takes root pixels, so a point in the game goes through OnRoot first. No frame runs after the
// click; the caller runs them to see its effect.
void LiveDesktopTest::ClickAt(const Platform::CGPoint& root) {
    PointerTo(root);
    XTestFakeButtonEvent(m_x, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_x, 1, False, CurrentTime);
    XSync(m_x, False);
}

// Each character is looked up as a key name, which suits plain letters and digits. No Shift is
// pressed, so text should be lower-case.
void LiveDesktopTest::Type(const std::string& letters) {
    for (const char letter : letters) {
        const char name[2] = {letter, 0};
        const KeyCode code = XKeysymToKeycode(m_x, XStringToKeysym(name));
        ASSERT_NE(code, 0) << "no key for " << letter;
        XTestFakeKeyEvent(m_x, code, True, CurrentTime);
        XTestFakeKeyEvent(m_x, code, False, CurrentTime);
    }
    XSync(m_x, False);
}

unsigned long LiveDesktopTest::FocusWindow() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(m_x, &focus, &revert);
    return focus;
}

// Climbs from the inner window through its parents until it meets the outer one. A window counts
// as inside itself. The climb stops below the root, so the root never counts as an outer window.
bool LiveDesktopTest::Inside(unsigned long inner, unsigned long outer) const {
    // None and PointerRoot are no windows.
    Window at = inner > PointerRoot ? inner : 0;
    while (at != 0 && at != outer) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_x, at, &root, &parent, &children, &count) == 0) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        at = parent == root ? 0 : parent;
    }
    return at != 0 && at == outer;
}

// Gives 0 when no page is mapped, and the last match in GTK's list when several are.
unsigned long LiveDesktopTest::ShownPageWindow() {
    unsigned long found = 0;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        GtkWidget* child = GTK_IS_BIN(widget) ? gtk_bin_get_child(GTK_BIN(widget)) : nullptr;
        GdkWindow* window = gtk_widget_get_window(widget);
        if (gtk_widget_get_mapped(widget) && child != nullptr &&
            g_strcmp0(G_OBJECT_TYPE_NAME(child), "WebKitWebView") == 0 && window != nullptr &&
            GDK_IS_X11_WINDOW(window)) {
            found = gdk_x11_window_get_xid(window);
        }
    }
    g_list_free(toplevels);
    return found;
}

// The window must exist: X answers a request on window 0 with an error, so a result of
// ShownPageWindow is checked before it comes here.
Platform::CGRect LiveDesktopTest::RootPlace(unsigned long window) const {
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(m_x, window, DefaultRootWindow(m_x), 0, 0, &x, &y, &child);
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_x, window, &attributes);
    return {static_cast<double>(x), static_cast<double>(y), static_cast<double>(attributes.width),
            static_cast<double>(attributes.height)};
}

} // namespace ShellTests
