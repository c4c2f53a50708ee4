#pragma once

#include "platform/ui/UIOverlayPlacement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class UIWebView;

// How a navigation came about, in WebKit's own order.
enum class WebNavigationType : int {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

// A navigation the page is about to make, handed to the delegate before anything is requested.
struct WebNavigation {
    std::string url;
    WebNavigationType type = WebNavigationType::Other;
    // The page asked for a new window (target="_blank", window.open); allowed, it loads in this view.
    bool newWindow = false;
    // "GET", "POST", ...
    std::string method;
};

struct WebLoadError {
    int code = 0;
    std::string domain;
    std::string message;
    // The load was stopped or replaced by another one rather than failing.
    bool cancelled = false;
    // No answer came within the load's time-out (WebLoadPolicy).
    bool timedOut = false;
};

// How a load the owner makes treats caches and how long it waits for an answer.
struct WebLoadPolicy {
    // Every cache on the way is asked for a fresh copy: the request says "no-cache".
    bool ignoreCache = false;
    // A load that has had no answer after this many seconds stops and fails as timed out; 0 waits as long
    // as WebKit does.
    double timeoutSeconds = 0.0;
};

// A picture of the visible part of the page: rows top first, 4 bytes per pixel (R, G, B, A, alpha not
// premultiplied).
struct WebSnapshot {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// What the view tells its owner. Every call comes on the main thread while the GLib main context is
// iterated (UIWebView::Pump, or the shell's turn of UI events); a delegate may destroy the view inside any
// of them.
class UIWebViewDelegate {
public:
    virtual ~UIWebViewDelegate() = default;
    // False refuses the navigation: nothing is requested and the page stays (script bridges use this for
    // their own schemes, such as "objc://..."). Asked for frames inside the page too.
    virtual bool ShouldStartLoad(UIWebView& /*view*/, const WebNavigation& /*navigation*/) { return true; }
    virtual void DidStartLoad(UIWebView& /*view*/) {}
    virtual void DidFinishLoad(UIWebView& /*view*/) {}
    virtual void DidFailLoad(UIWebView& /*view*/, const WebLoadError& /*error*/) {}
    virtual void DidChangeTitle(UIWebView& /*view*/) {}
    virtual void DidChangeProgress(UIWebView& /*view*/) {}
};

// A web page over the game: WebKitGTK at a frame in points of the game's window. On an X display with the
// game's window set (SetHostWindow) the page is a child window of the game's: placed by the program alone
// whatever the window manager, clipped to the game's window, over its picture, taking the keyboard when
// clicked and giving it back when the game's window is pressed; focus inside the game's window is no loss
// of the application's focus. Without it (no game's window yet, or a Wayland display, where no client
// places or nests windows) the page is a borderless window of its own the desktop places, shown whole.
// Main thread only.
//
// Pages load, run and answer only while the GLib main context turns: the shell does that once a frame
// (Platform::IterateUIEvents), tests and modal waits through Pump or RunUntil. Without a display the view
// still exists but loads nothing: every load fails with "no display" (IsAvailable says so up front).
//
// HTTPS is verified. Besides the system's authorities, the authorities of SetTrustedCaFile are trusted: a
// page whose certificate chains to one of them is allowed for its host and that first load is made again.
class UIWebView {
public:
    using ScriptCompletion = std::function<void(bool ok, const std::string& text)>;
    using SnapshotCompletion = std::function<void(bool ok, const WebSnapshot& snapshot)>;

    // The extra trusted authorities (PEM) and their default, none.
    static constexpr const char* kDefaultTrustedCaFile = "";
    static void SetTrustedCaFile(const std::string& path);
    static std::string GetTrustedCaFile();

    // The game's own window (its X11 window), in which the pages made from now on lie; 0: none. Set again
    // (0 before the window goes, which would take its pages along), it sends the pages in the window it
    // replaces off screen (hidden, until their owners show them again) into the new one.
    static void SetHostWindow(unsigned long window);
    // A press on the game's own window: a page holding the keyboard gives it back to the game's window.
    static void ReturnKeyboardToHost();

    // `text` as a single-quoted script string literal: no value a page or a server sends can end it.
    static std::string ScriptStringLiteral(const std::string& text);

    // Starts the toolkit on first use; false without a display.
    static bool IsAvailable();
    // Runs what is ready in the GLib main context without waiting (the shell's per-frame turn does the same).
    static void Pump();
    // Turns the GLib main context and drains Platform::MainQueue until `done` holds or `limitSeconds` of real
    // time pass (the limit only keeps a broken page from hanging the caller). Returns whether `done` held.
    static bool RunUntil(const std::function<bool()>& done, double limitSeconds = 20.0);

    UIWebView();
    explicit UIWebView(float x, float y, float width, float height);
    ~UIWebView();
    UIWebView(const UIWebView&) = delete;
    UIWebView& operator=(const UIWebView&) = delete;

    // Not owned; may be null.
    void SetDelegate(UIWebViewDelegate* delegate) { m_delegate = delegate; }
    UIWebViewDelegate* GetDelegate() const { return m_delegate; }

    void SetFrame(float x, float y, float width, float height);
    // Follows its place in a view tree as the screen shows it: the frame, the parts of it that show (the
    // page's window is cut to them, so what lies over the place stays in sight) and, when the pages changed
    // order, over the pages placed before it. Showing and hiding stay the owner's.
    void Place(const UIOverlayPlacement& placement);
    // Place, then shows the page where the placement shows its place and the owner has it `ready` (its page
    // loaded), and hides it elsewhere.
    void Follow(const UIOverlayPlacement& placement, bool ready);
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }

    // Sent with every request of this view; empty keeps WebKit's own.
    void SetUserAgent(const std::string& userAgent);

    // A load the owner makes: navigation type Other, asked of the delegate like any other. An address that
    // does not parse fails through DidFailLoad.
    void LoadUrl(const std::string& url, const WebLoadPolicy& policy = WebLoadPolicy());
    // `baseUrl` resolves the page's relative links; empty gives "about:blank".
    void LoadHtml(const std::string& html, const std::string& baseUrl = std::string());
    void Stop();
    void Reload();
    bool CanGoBack() const;
    bool CanGoForward() const;
    void GoBack();
    void GoForward();

    // Runs `source` at the start of every later page of the main frame, before the page's own scripts.
    void AddUserScript(const std::string& source);
    // Pages post to `name` with window.webkit.messageHandlers[name].postMessage(value); `handler` gets the
    // value as JSON text. A second handler of the same name replaces the first.
    using MessageHandler = std::function<void(const std::string& json)>;
    void AddMessageHandler(const std::string& name, MessageHandler handler);

    // Runs `script` in the page's main frame; the completion gets the value's text ("" for undefined and
    // null, strings as they are, other values as JavaScript's String() gives them) or false and the error.
    // A view destroyed first never calls it.
    void EvaluateScript(const std::string& script, ScriptCompletion completion);
    // The visible part of the page; a view destroyed first never calls it.
    void TakeSnapshot(SnapshotCompletion completion);
    // The size of the page's content in the view's points at its current zoom (the document's scroll size,
    // at least the view's own), or false when the page cannot say (no page, a script error). A view
    // destroyed first never calls it.
    using ContentSizeCompletion = std::function<void(bool ok, double width, double height)>;
    void GetContentSize(ContentSizeCompletion completion);
    // The page's zoom: 1 shows it as laid out, 0.5 at half the size, in points: WebKit shows it at that
    // times the screen's scale, as the page's window has that many pixels a point. Not positive: ignored.
    // Without a display the value is only kept.
    void SetZoomScale(double scale);
    double GetZoomScale() const;

    // The page's "document.title", the address shown (empty before the first load), whether a load runs and
    // its estimated progress from 0 to 1.
    std::string GetTitle() const;
    std::string GetUrl() const;
    bool IsLoading() const;
    double GetProgress() const;

    // On screen or off; a new view is off screen.
    void Show();
    void Hide();
    bool IsVisible() const { return m_visible; }
    // Stops the page and takes the view away for good; later calls do nothing. The destructor closes too.
    void Close();
    bool IsClosed() const { return m_closed; }

    // The user agent a fresh view sends when none is set (WebKit's own); the same with or without a display.
    static std::string DefaultUserAgent();

private:
    struct Native;
    friend struct UIWebViewCallbacks;

    void PlaceWindow();
    // Cuts the page's window to `parts` (the game window's points); all of it when empty.
    void ShapeWindow();
    // Maps the page's window where it is to be shown: a page meant for the game's window only while it lies
    // in one.
    void MapWindow();
    // Moves the page's window into the game's window now set, or out of the one going.
    void FollowHost(unsigned long from);
    // The page takes the keyboard, or gives it up (the game's window has it again where it asks).
    void TakeKeyboard();
    void ReleaseKeyboard(bool toHost);

    UIWebViewDelegate* m_delegate = nullptr;
    float m_x = 0;
    float m_y = 0;
    float m_width = 0;
    float m_height = 0;
    bool m_visible = false;
    bool m_closed = false;
    double m_zoom = 1.0;
    // The screen's scale the window was placed and zoomed at last.
    double m_placedScale = 1.0;
    // The parts of the frame shown, in the game window's points; empty: the whole frame.
    std::vector<CGRect> m_parts;
    std::unique_ptr<Native> m_native;
};

} // namespace Platform
