// On a Wayland desktop with Xwayland (WAYLAND_DISPLAY and DISPLAY both set, as tests/run_isolated.py
// --wayland gives them), every window of the program opens on the display server of the game's window: the
// toolkit that opens the dialogs and the pages starts on it, whatever the environment says, and the X server
// the game's window is on lists the dialog and the page beside it.
#include "platform/gl/GLContext.h"
#include "platform/ui/Alert.h"
#include "platform/web/UIWebView.h"

// gtest before Xlib, whose macros (None, Bool) would rename gtest's own names.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace DisplayServerTests {
namespace {

using Platform::Alert;
using Platform::UIWebView;

// What the launcher's desktop gives every test here; without both the checks below prove nothing.
::testing::AssertionResult OnWaylandWithXwayland() {
    for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') {
            return ::testing::AssertionFailure()
                   << name << " is not set: run under run_isolated.py --wayland";
        }
    }
    return ::testing::AssertionSuccess();
}

struct EnvironmentCase {
    const char* name;
    // Variables set (a value) or taken away (null) on top of the desktop's.
    std::vector<std::pair<const char*, const char*>> changes;
    // The game window's SDL driver and the toolkit's display.
    const char* expected;
};

// In a process of its own (the toolkit starts once a process): starts the toolkit as the shell does, first,
// then opens the game's window, and says where each went.
[[noreturn]] void ReportServers(const EnvironmentCase& row) {
    for (const auto& [name, value] : row.changes) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    Platform::InitializeUIToolkit();
    std::string error;
    std::unique_ptr<Platform::GLContext> game = Platform::GLContext::CreateInWindow("game", 160, 120, &error);
    const std::string gameServer = game ? SDL_GetCurrentVideoDriver() : "none (" + error + ")";
    GdkDisplay* toolkit = gdk_display_get_default();
    std::fprintf(stderr, "servers: game %s, toolkit %s\n", gameServer.c_str(),
                 toolkit != nullptr ? G_OBJECT_TYPE_NAME(toolkit) : "none");
    std::fflush(stderr);
    std::_Exit(0);
}

TEST(DisplayServerTest, TheToolkitStartsOnTheGameWindowsServerInEveryEnvironment) {
    ASSERT_TRUE(OnWaylandWithXwayland());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const EnvironmentCase cases[] = {
        {"both set", {}, "game x11, toolkit GdkX11Display"},
        {"DISPLAY only", {{"WAYLAND_DISPLAY", nullptr}}, "game x11, toolkit GdkX11Display"},
        {"WAYLAND_DISPLAY only", {{"DISPLAY", nullptr}}, "game wayland, toolkit GdkWaylandDisplay"},
        {"SDL told x11", {{"SDL_VIDEODRIVER", "x11"}}, "game x11, toolkit GdkX11Display"},
        {"SDL told wayland", {{"SDL_VIDEODRIVER", "wayland"}}, "game wayland, toolkit GdkWaylandDisplay"},
        // SDL reads a list, in any case, and takes the first driver that opens.
        {"SDL told a list", {{"SDL_VIDEODRIVER", "Wayland,x11"}}, "game wayland, toolkit GdkWaylandDisplay"},
        {"SDL told a list without its display",
         {{"SDL_VIDEODRIVER", "wayland,x11"}, {"WAYLAND_DISPLAY", nullptr}},
         "game x11, toolkit GdkX11Display"},
        // GDK_BACKEND naming the other server alone would leave the toolkit no display.
        {"GDK_BACKEND names Wayland", {{"GDK_BACKEND", "wayland"}}, "game x11, toolkit GdkX11Display"},
    };
    for (const EnvironmentCase& row : cases) {
        EXPECT_EXIT(ReportServers(row), ::testing::ExitedWithCode(0), std::string("servers: ") + row.expected)
            << row.name;
    }
}

// The windows the X server of DISPLAY has, asked over a connection of the test's own.
class XServerTree {
public:
    XServerTree() : m_display(XOpenDisplay(nullptr)) {}
    ~XServerTree() {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }
    XServerTree(const XServerTree&) = delete;
    XServerTree& operator=(const XServerTree&) = delete;

    bool IsOpen() const { return m_display != nullptr; }
    std::string Name() const { return DisplayString(m_display); }

    // Every window under the root, and whether each of `windows` is among them and shown.
    bool ListsShown(const std::vector<Window>& windows) {
        // A window may go while the tree is walked (the window manager's frames); that is no fault here.
        XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        std::set<Window> listed;
        Walk(DefaultRootWindow(m_display), &listed);
        bool shown = true;
        for (Window window : windows) {
            XWindowAttributes attributes{};
            shown = shown && listed.count(window) == 1 &&
                    XGetWindowAttributes(m_display, window, &attributes) &&
                    attributes.map_state == IsViewable;
        }
        XSync(m_display, False);
        XSetErrorHandler(previous);
        return shown;
    }

private:
    void Walk(Window window, std::set<Window>* listed) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(m_display, window, &root, &parent, &children, &count) == 0) {
            return;
        }
        for (unsigned i = 0; i < count; ++i) {
            listed->insert(children[i]);
            Walk(children[i], listed);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }

    Display* m_display;
};

// The toolkit's shown toplevel that `matches`, or null.
GtkWidget* ShownToplevel(bool (*matches)(GtkWidget*)) {
    GtkWidget* found = nullptr;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item != nullptr; item = item->next) {
        GtkWidget* widget = GTK_WIDGET(item->data);
        if (gtk_widget_get_visible(widget) && matches(widget)) {
            found = widget;
        }
    }
    g_list_free(toplevels);
    return found;
}

// The X window of a toolkit window, 0 when it is not on an X server.
Window XWindowOf(GtkWidget* widget) {
    GdkWindow* window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    return window != nullptr && GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}

class PageLoaded : public Platform::UIWebViewDelegate {
public:
    void DidFinishLoad(UIWebView&) override { loaded = true; }
    bool loaded = false;
};

TEST(DisplayServerTest, TheDialogsAndThePagesOpenOnTheXServerOfTheGamesWindow) {
    ASSERT_TRUE(OnWaylandWithXwayland());
    std::string error;
    // The toolkit first, then the game's window, as the shell opens them.
    ASSERT_TRUE(Platform::InitializeUIToolkit());
    std::unique_ptr<Platform::GLContext> game = Platform::GLContext::CreateInWindow("game", 320, 240, &error);
    ASSERT_NE(game, nullptr) << error;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_EQ(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(game->GetWindowHandle()), &info), SDL_TRUE)
        << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11) << "the game's window is on " << SDL_GetCurrentVideoDriver();
    const Window gameWindow = info.info.x11.window;
    game->SwapBuffers();

    GdkDisplay* toolkit = gdk_display_get_default();
    ASSERT_NE(toolkit, nullptr);
    ASSERT_TRUE(GDK_IS_X11_DISPLAY(toolkit))
        << "the toolkit opened on " << G_OBJECT_TYPE_NAME(toolkit) << ", not on the game's X server";
    XServerTree server;
    ASSERT_TRUE(server.IsOpen()) << "no X server at DISPLAY";
    EXPECT_EQ(gdk_display_get_name(toolkit), server.Name());
    EXPECT_EQ(std::string(DisplayString(info.info.x11.display)), server.Name());

    Alert alert("对话框", "over the game", "OK", {});
    alert.Show([](int) {});
    ASSERT_TRUE(alert.IsVisible());
    UIWebView page(40, 30, 200, 120);
    PageLoaded loading;
    page.SetDelegate(&loading);
    page.LoadHtml("<body style='margin:0;background:#20a060'>page</body>");
    page.Show();

    Window dialogWindow = 0;
    Window pageWindow = 0;
    const bool shown = UIWebView::RunUntil([&] {
        dialogWindow = XWindowOf(
            ShownToplevel([](GtkWidget* widget) { return GTK_IS_MESSAGE_DIALOG(widget) != FALSE; }));
        pageWindow = XWindowOf(ShownToplevel([](GtkWidget* widget) {
            GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
            return child != nullptr && g_strcmp0(G_OBJECT_TYPE_NAME(child), "WebKitWebView") == 0;
        }));
        return loading.loaded && dialogWindow != 0 && pageWindow != 0 &&
               server.ListsShown({gameWindow, dialogWindow, pageWindow});
    });
    const auto state = [&](Window window) -> std::string {
        return window == 0 ? "no X window" : server.ListsShown({window}) ? "shown" : "not shown";
    };
    EXPECT_TRUE(shown) << "page loaded: " << loading.loaded << "; on the X server at " << server.Name()
                       << ": the game's window " << state(gameWindow) << ", the dialog "
                       << state(dialogWindow) << ", the page " << state(pageWindow);
    page.Close();
    alert.Dismiss();
}

// In a process of its own, on Wayland alone (no DISPLAY): the game's window and a page open, the page loads
// and shows as a window of its own (no client nests or places windows there), the game's press leaves it be,
// and it goes with its view; says what it saw.
[[noreturn]] void ReportPageOnWaylandAlone() {
    unsetenv("DISPLAY");
    Platform::InitializeUIToolkit();
    std::string error;
    std::unique_ptr<Platform::GLContext> game = Platform::GLContext::CreateInWindow("game", 320, 240, &error);
    GdkDisplay* toolkit = gdk_display_get_default();
    const std::string servers = std::string(game ? SDL_GetCurrentVideoDriver() : "none") + " " +
                                (toolkit != nullptr ? G_OBJECT_TYPE_NAME(toolkit) : "none");
    const auto pageShown = [] {
        return ShownToplevel([](GtkWidget* widget) {
                   GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
                   return child != nullptr && g_strcmp0(G_OBJECT_TYPE_NAME(child), "WebKitWebView") == 0;
               }) != nullptr;
    };
    bool shown = false;
    {
        UIWebView page(40, 30, 200, 120);
        PageLoaded loading;
        page.SetDelegate(&loading);
        page.LoadHtml("<body style='margin:0;background:#20a060'>page</body>");
        page.Show();
        shown = UIWebView::RunUntil([&] { return loading.loaded && pageShown(); });
        UIWebView::ReturnKeyboardToHost();
        page.Close();
    }
    UIWebView::Pump();
    std::fprintf(stderr, "wayland alone: %s, page %s, then %s\n", servers.c_str(),
                 shown ? "shown as a window of its own" : "not shown", pageShown() ? "still shown" : "gone");
    std::fflush(stderr);
    std::_Exit(0);
}

TEST(DisplayServerTest, OnWaylandAloneAPageIsAWindowOfItsOwnAndGoesWithItsView) {
    ASSERT_TRUE(OnWaylandWithXwayland());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReportPageOnWaylandAlone(), ::testing::ExitedWithCode(0),
                "wayland alone: wayland GdkWaylandDisplay, page shown as a window of its own, then gone");
}

} // namespace
} // namespace DisplayServerTests
