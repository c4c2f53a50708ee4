#include "platform/web/UIWebView.h"

#include "platform/foundation/MainQueue.h"
#include "platform/log/Log.h"
#include "platform/ui/Alert.h"
#include "platform/ui/ScreenFacts.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <gtk/gtkx.h>
#endif
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

namespace Platform {
namespace {

constexpr const char* kWebTag = "WebView";

struct WebProcessState {
    int toolkit = 0; // 0 not tried, 1 up, 2 no display
    WebKitWebContext* context = nullptr;
    std::string trustedCaFile = UIWebView::kDefaultTrustedCaFile;
    // The game's window, in which the pages made while it is set lie.
    unsigned long hostWindow = 0;
    // The views with a window, which follow a change of the game's window.
    std::vector<UIWebView*> windowed;
    // The page a click gave the keyboard; null while the game's window has it.
    UIWebView* keyboard = nullptr;
};

WebProcessState& WebState() {
    static WebProcessState state;
    return state;
}

// The pixels a point of the game's window (the main screen's scale).
double ScreenScale() {
    const double scale = ScreenFacts::GetInstance().GetScale();
    return scale > 0.0 ? scale : 1.0;
}

// A place in points on the window's pixels, as the pages' windows take them.
int ToPixels(double points, double scale) {
    return static_cast<int>(std::lround(points * scale));
}

// An address up to its path: queries carry session keys (the payment pages' open key and session id).
std::string UpToPath(const char* uri) {
    std::string where = uri != nullptr ? uri : "";
    return where.substr(0, where.find_first_of("?#"));
}

// Whether the response asks to be saved rather than shown: the disposition's type before any parameter,
// as WebKit itself reads it.
bool IsAttachment(WebKitURIResponse* response) {
    SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
    const char* disposition =
        headers != nullptr ? soup_message_headers_get_one(headers, "Content-Disposition") : nullptr;
    if (disposition == nullptr) {
        return false;
    }
    std::string type(disposition, std::strcspn(disposition, ";"));
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!type.empty() && blank(type.back())) {
        type.pop_back();
    }
    const auto start = std::find_if_not(type.begin(), type.end(), blank);
    return g_ascii_strcasecmp(std::string(start, type.end()).c_str(), "attachment") == 0;
}

// The views show pages and save nothing: a response that would become a download is left unloaded.
gboolean DecideResponse(WebKitResponsePolicyDecision* decision) {
    WebKitURIResponse* response = webkit_response_policy_decision_get_response(decision);
    const bool attachment = IsAttachment(response);
    if (!attachment && webkit_response_policy_decision_is_mime_type_supported(decision)) {
        return FALSE; // shown as WebKit shows it
    }
    const char* type = webkit_uri_response_get_mime_type(response);
    const std::string what = attachment
                                 ? std::string("an attachment")
                                 : std::string("a type not shown, ") + (type != nullptr ? type : "none");
    Log(LogLevel::Info, kWebTag, "response of %s not loaded: %s",
        UpToPath(webkit_uri_response_get_uri(response)).c_str(), what.c_str());
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    return TRUE;
}

#ifdef GDK_WINDOWING_X11
// What an embedder tells its plug (XEMBED): the game's window knows nothing of it, so the page, which places
// its plug there, tells it instead whether its toplevel is active and whether it has the keyboard.
enum EmbedMessage : long {
    kEmbedWindowActivate = 1,
    kEmbedWindowDeactivate = 2,
    kEmbedFocusIn = 4,
    kEmbedFocusOut = 5,
};

void SendEmbedMessage(GdkWindow* plug, EmbedMessage message) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = gdk_x11_window_get_xid(plug);
    event.xclient.message_type =
        gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(plug), "_XEMBED");
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = message;
    // Detail 0 with a focus in: the widget that had the focus keeps it.
    XSendEvent(GDK_WINDOW_XDISPLAY(plug), event.xclient.window, False, NoEventMask, &event);
}

// Whether the page's window takes the keys. A window inside the game's takes the keys the server sends
// while the pointer lies over it, the focus being the game's window's; one that does not select them lets
// them go on to the game's window.
void SelectKeys(GdkWindow* own, bool select) {
    const auto keys = static_cast<GdkEventMask>(GDK_KEY_PRESS_MASK | GDK_KEY_RELEASE_MASK);
    const GdkEventMask events = gdk_window_get_events(own);
    gdk_window_set_events(own, static_cast<GdkEventMask>(select ? events | keys : events & ~keys));
}

// Whether the X focus lies in `own` or a window inside it.
bool HoldsXFocus(GdkWindow* own) {
    Display* display = GDK_WINDOW_XDISPLAY(own);
    const Window xid = gdk_x11_window_get_xid(own);
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    // PointerRoot (1) and None (0) are no window.
    while (focus > PointerRoot && focus != xid) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, focus, &root, &parent, &children, &count) == 0) {
            return false;
        }
        if (children != nullptr) {
            XFree(children);
        }
        focus = parent == root ? 0 : parent;
    }
    return focus == xid;
}
#endif

gboolean RefuseDestination(WebKitDownload* download, gchar*, gpointer) {
    webkit_download_cancel(download);
    return TRUE; // no place is chosen, so nothing is written
}

// Downloads that start other than by a response (a link's download attribute, a script) stop at once.
void DownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
    WebKitURIRequest* request = webkit_download_get_request(download);
    Log(LogLevel::Info, kWebTag, "download of %s cancelled",
        UpToPath(request != nullptr ? webkit_uri_request_get_uri(request) : nullptr).c_str());
    g_signal_connect(download, "decide-destination", G_CALLBACK(RefuseDestination), nullptr);
    webkit_download_cancel(download);
}

WebKitWebContext* SharedWebContext() {
    WebProcessState& state = WebState();
    if (state.context == nullptr) {
        // Ephemeral: nothing of the pages (cookies, caches) outlives the process.
        state.context = webkit_web_context_new_ephemeral();
        webkit_web_context_set_cache_model(state.context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
        g_signal_connect(state.context, "download-started", G_CALLBACK(DownloadStarted), nullptr);
    }
    return state.context;
}

// Whether `certificate` chains to one of the extra trusted authorities for `host`.
bool IsTrustedByExtraAuthority(GTlsCertificate* certificate, const char* host, guint16 port) {
    const std::string& path = WebState().trustedCaFile;
    if (path.empty() || certificate == nullptr || host == nullptr) {
        return false;
    }
    GError* error = nullptr;
    GList* authorities = g_tls_certificate_list_new_from_file(path.c_str(), &error);
    if (error != nullptr) {
        Log(LogLevel::Warning, kWebTag, "trusted authorities unreadable: %s", error->message);
        g_error_free(error);
        return false;
    }
    bool trusted = false;
    GSocketConnectable* identity = g_network_address_new(host, port);
    for (GList* item = authorities; item != nullptr && !trusted; item = item->next) {
        GTlsCertificateFlags flags =
            g_tls_certificate_verify(certificate, identity, G_TLS_CERTIFICATE(item->data));
        trusted = flags == 0;
    }
    g_object_unref(identity);
    g_list_free_full(authorities, g_object_unref);
    return trusted;
}

} // namespace

// The owner a pending callback reaches; cleared when the view goes, so late answers are dropped.
struct UIWebViewLink {
    UIWebView* view = nullptr;
};

struct UIWebView::Native {
    GtkWidget* window = nullptr;
    WebKitWebView* web = nullptr;
    std::shared_ptr<UIWebViewLink> link = std::make_shared<UIWebViewLink>();
    GCancellable* cancellable = g_cancellable_new();
    // The window is a plug in the game's window (an X child window of it), not a window of its own.
    bool embedded = false;
    // An address let through without asking the delegate again: the second try of a load whose
    // certificate was accepted, or a new-window navigation moved into this view.
    std::string passUrl;
    // Set while the second try of a TLS-rejected load runs, so its start is not reported twice.
    bool retrying = false;
    bool failed = false;
    // The time-out of the owner's load under way (0: none), and whether it ran out.
    guint timeout = 0;
    bool timedOut = false;
    // The owner's load under way asks caches for a fresh copy (its second try too).
    bool ignoreCache = false;
    struct Handler {
        std::string name;
        UIWebView::MessageHandler handler;
        gulong signal = 0;
    };
    std::vector<std::unique_ptr<Handler>> handlers;
};

// The GLib signal handlers, with access to the view.
struct UIWebViewCallbacks {
    static UIWebView* ViewOf(gpointer data) { return static_cast<UIWebViewLink*>(data)->view; }

    static gboolean DecidePolicy(WebKitWebView* web, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer data) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
            return DecideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision));
        }
        UIWebView* view = ViewOf(data);
        if (view == nullptr || (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
                                type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION)) {
            return FALSE;
        }
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        WebKitURIRequest* request = webkit_navigation_action_get_request(action);
        WebNavigation navigation;
        const char* uri = webkit_uri_request_get_uri(request);
        navigation.url = uri != nullptr ? uri : "";
        const char* method = webkit_uri_request_get_http_method(request);
        navigation.method = method != nullptr ? method : "GET";
        int kind = static_cast<int>(webkit_navigation_action_get_navigation_type(action));
        navigation.type =
            kind >= 0 && kind <= 5 ? static_cast<WebNavigationType>(kind) : WebNavigationType::Other;
        navigation.newWindow = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION;

        UIWebView::Native& native = *view->m_native;
        if (!native.passUrl.empty() && native.passUrl == navigation.url && !navigation.newWindow) {
            native.passUrl.clear();
            webkit_policy_decision_use(decision);
            return TRUE;
        }
        bool allowed = true;
        if (UIWebViewDelegate* delegate = view->m_delegate) {
            // The delegate may destroy the view: hold the decision and the link, touch nothing else after.
            g_object_ref(decision);
            std::shared_ptr<UIWebViewLink> link = native.link;
            allowed = delegate->ShouldStartLoad(*view, navigation);
            if (link->view == nullptr) {
                webkit_policy_decision_ignore(decision);
                g_object_unref(decision);
                return TRUE;
            }
            g_object_unref(decision);
        }
        if (!allowed) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (navigation.newWindow) {
            // One view per page: the new window's page loads here.
            webkit_policy_decision_ignore(decision);
            native.passUrl = navigation.url;
            webkit_web_view_load_uri(web, navigation.url.c_str());
            return TRUE;
        }
        webkit_policy_decision_use(decision);
        return TRUE;
    }

    static void LoadChanged(WebKitWebView* web, WebKitLoadEvent event, gpointer data) {
        UIWebView* view = ViewOf(data);
        if (view == nullptr) {
            return;
        }
        UIWebView::Native& native = *view->m_native;
        if (event == WEBKIT_LOAD_STARTED) {
            native.failed = false;
            if (native.retrying) {
                return;
            }
            if (view->m_delegate != nullptr) {
                view->m_delegate->DidStartLoad(*view);
            }
        } else if (event == WEBKIT_LOAD_COMMITTED) {
            native.retrying = false;
            // An answer came: the time-out is over.
            StopTimeout(native);
        } else if (event == WEBKIT_LOAD_FINISHED) {
            // The end of the first try of a TLS-rejected page, or of a load a newer one replaced, is not the
            // end of the page.
            if (native.retrying || webkit_web_view_is_loading(web)) {
                return;
            }
            if (!native.failed && view->m_delegate != nullptr) {
                view->m_delegate->DidFinishLoad(*view);
            }
        }
    }

    static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent, gchar* failingUri, GError* error,
                               gpointer data) {
        UIWebView* view = ViewOf(data);
        if (view == nullptr) {
            return TRUE;
        }
        UIWebView::Native& native = *view->m_native;
        native.failed = true;
        native.retrying = false;
        StopTimeout(native);
        WebLoadError failure;
        failure.code = error != nullptr ? error->code : 0;
        failure.domain = error != nullptr ? g_quark_to_string(error->domain) : "";
        failure.message = error != nullptr && error->message != nullptr ? error->message : "load failed";
        failure.cancelled = error != nullptr &&
                            (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
                             g_error_matches(error, WEBKIT_POLICY_ERROR,
                                             WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE));
        if (native.timedOut) {
            // The stop of the time-out, not the owner's.
            native.timedOut = false;
            failure.cancelled = false;
            failure.timedOut = true;
            failure.message = "the load timed out";
        }
        if (!failure.cancelled) {
            // Only up to the path: queries carry session keys (the payment pages' open key and session id).
            std::string where = failingUri != nullptr ? failingUri : "";
            where = where.substr(0, where.find_first_of("?#"));
            Log(LogLevel::Info, kWebTag, "load of %s failed: %s", where.c_str(), failure.message.c_str());
        }
        if (view->m_delegate != nullptr) {
            view->m_delegate->DidFailLoad(*view, failure);
        }
        return TRUE;
    }

    static gboolean TlsFailed(WebKitWebView* web, gchar* failingUri, GTlsCertificate* certificate,
                              GTlsCertificateFlags, gpointer data) {
        UIWebView* view = ViewOf(data);
        if (view == nullptr || failingUri == nullptr) {
            return FALSE;
        }
        GUri* uri = g_uri_parse(failingUri, G_URI_FLAGS_NONE, nullptr);
        if (uri == nullptr) {
            return FALSE;
        }
        std::string host = g_uri_get_host(uri) != nullptr ? g_uri_get_host(uri) : "";
        int port = g_uri_get_port(uri);
        g_uri_unref(uri);
        if (host.empty() || view->m_native->retrying ||
            !IsTrustedByExtraAuthority(certificate, host.c_str(),
                                       static_cast<guint16>(port > 0 ? port : 443))) {
            return FALSE; // reported through load-failed
        }
        webkit_web_context_allow_tls_certificate_for_host(SharedWebContext(), certificate, host.c_str());
        view->m_native->retrying = true;
        // Made again once the failed try has ended; a load started inside this signal is cancelled.
        auto* retry = new TlsRetry{view->m_native->link, failingUri};
        (void)web;
        g_idle_add_full(G_PRIORITY_DEFAULT, RetryLoad, retry,
                        [](gpointer data) { delete static_cast<TlsRetry*>(data); });
        return TRUE;
    }

    struct TlsRetry {
        std::shared_ptr<UIWebViewLink> link;
        std::string url;
    };

    static gboolean RetryLoad(gpointer data) {
        auto* retry = static_cast<TlsRetry*>(data);
        UIWebView* view = retry->link->view;
        if (view != nullptr && view->m_native->web != nullptr && view->m_native->retrying) {
            view->m_native->passUrl = retry->url;
            Request(*view->m_native, retry->url);
        }
        return G_SOURCE_REMOVE;
    }

    // Loads `url` in the view, as the owner's load under way asks.
    static void Request(UIWebView::Native& native, const std::string& url) {
        WebKitURIRequest* request = webkit_uri_request_new(url.c_str());
        if (native.ignoreCache) {
            // Null for addresses that are not HTTP, which have no caches on the way.
            if (SoupMessageHeaders* headers = webkit_uri_request_get_http_headers(request)) {
                soup_message_headers_replace(headers, "Cache-Control", "no-cache");
                soup_message_headers_replace(headers, "Pragma", "no-cache");
            }
        }
        webkit_web_view_load_request(native.web, request);
        g_object_unref(request);
    }

    static void StopTimeout(UIWebView::Native& native) {
        if (native.timeout != 0) {
            g_source_remove(native.timeout);
            native.timeout = 0;
        }
    }

    static gboolean TimedOut(gpointer data) {
        UIWebView* view = ViewOf(data);
        if (view == nullptr) {
            return G_SOURCE_REMOVE;
        }
        UIWebView::Native& native = *view->m_native;
        native.timeout = 0;
        if (native.web != nullptr && webkit_web_view_is_loading(native.web)) {
            // The stop ends the load through load-failed, which reports it as timed out.
            native.timedOut = true;
            webkit_web_view_stop_loading(native.web);
        }
        return G_SOURCE_REMOVE;
    }

    static void TitleChanged(GObject*, GParamSpec*, gpointer data) {
        UIWebView* view = ViewOf(data);
        if (view != nullptr && view->m_delegate != nullptr) {
            view->m_delegate->DidChangeTitle(*view);
        }
    }

    static void ProgressChanged(GObject*, GParamSpec*, gpointer data) {
        UIWebView* view = ViewOf(data);
        if (view != nullptr && view->m_delegate != nullptr) {
            view->m_delegate->DidChangeProgress(*view);
        }
    }

    static void ProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer) {
        Log(LogLevel::Warning, kWebTag, "the page's process ended (%d)", static_cast<int>(reason));
    }

    static void MessageReceived(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
        auto* handler = static_cast<UIWebView::Native::Handler*>(data);
        JSCValue* value = result != nullptr ? webkit_javascript_result_get_js_value(result) : nullptr;
        char* json = value != nullptr ? jsc_value_to_json(value, 0) : nullptr;
        std::string text = json != nullptr ? json : "null";
        g_free(json);
        // Copied: the handler may remove itself or destroy the view.
        UIWebView::MessageHandler call = handler->handler;
        if (call) {
            call(text);
        }
    }

    static gboolean WindowDeleted(GtkWidget*, GdkEvent*, gpointer) {
        return TRUE; // the view closes only through its owner
    }

    // A press on the page (before the page itself takes it) gives it the keyboard.
    static gboolean Pressed(GtkWidget*, GdkEventButton*, gpointer data) {
        if (UIWebView* view = ViewOf(data)) {
            view->TakeKeyboard();
        }
        return FALSE;
    }

    // The X focus may have left the page (for another application): the toolkit also says so of a pointer
    // that leaves while the focus follows the pointer, so the server is asked where the focus lies.
    static gboolean FocusLeft(GtkWidget* window, GdkEventFocus*, gpointer data) {
        UIWebView* view = ViewOf(data);
#ifdef GDK_WINDOWING_X11
        GdkWindow* own = gtk_widget_get_window(window);
        if (view == nullptr || WebState().keyboard != view || own == nullptr || !GDK_IS_X11_WINDOW(own)) {
            return FALSE;
        }
        // The focus may lie in another client's window, which may go while it is asked about.
        GdkDisplay* display = gdk_window_get_display(own);
        gdk_x11_display_error_trap_push(display);
        const bool held = HoldsXFocus(own);
        gdk_x11_display_error_trap_pop_ignored(display);
        if (!held) {
            view->ReleaseKeyboard(false);
        }
#else
        (void)window;
        (void)view;
#endif
        return FALSE;
    }

    // The window went from under the view: X takes a window's children with it. The view stays, with no
    // page, as without a display.
    static void WindowGone(GtkWidget*, gpointer data) {
        UIWebView* view = ViewOf(data);
        if (view == nullptr) {
            return;
        }
        WebProcessState& state = WebState();
        std::erase(state.windowed, view);
        if (state.keyboard == view) {
            state.keyboard = nullptr;
        }
        view->m_native->window = nullptr;
        view->m_native->web = nullptr;
    }

    struct ScriptCall {
        std::shared_ptr<UIWebViewLink> link;
        UIWebView::ScriptCompletion completion;
    };

    static void ScriptDone(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, &error);
        bool ok = value != nullptr;
        std::string text;
        if (value != nullptr) {
            if (!jsc_value_is_undefined(value) && !jsc_value_is_null(value)) {
                char* converted = jsc_value_to_string(value);
                text = converted != nullptr ? converted : "";
                g_free(converted);
            }
            g_object_unref(value);
        } else {
            text = error != nullptr && error->message != nullptr ? error->message : "script failed";
        }
        bool cancelled = error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        if (error != nullptr) {
            g_error_free(error);
        }
        if (cancelled || call->link->view == nullptr || !call->completion) {
            return;
        }
        call->completion(ok, text);
    }

    struct SnapshotCall {
        std::shared_ptr<UIWebViewLink> link;
        UIWebView::SnapshotCompletion completion;
    };

    static void SnapshotDone(GObject* source, GAsyncResult* result, gpointer data) {
        std::unique_ptr<SnapshotCall> call(static_cast<SnapshotCall*>(data));
        GError* error = nullptr;
        cairo_surface_t* surface =
            webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
        bool cancelled = error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
        if (error != nullptr) {
            if (!cancelled) {
                Log(LogLevel::Info, kWebTag, "snapshot failed: %s", error->message);
            }
            g_error_free(error);
        }
        WebSnapshot snapshot;
        if (surface != nullptr) {
            cairo_surface_t* image = surface;
            if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
                cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
                // Draw whatever kind of surface came into an image surface we can read.
                double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                cairo_t* probe = cairo_create(surface);
                cairo_clip_extents(probe, &x1, &y1, &x2, &y2);
                cairo_destroy(probe);
                image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(x2 - x1),
                                                   static_cast<int>(y2 - y1));
                cairo_t* painter = cairo_create(image);
                cairo_set_source_surface(painter, surface, -x1, -y1);
                cairo_paint(painter);
                cairo_destroy(painter);
            }
            cairo_surface_flush(image);
            int width = cairo_image_surface_get_width(image);
            int height = cairo_image_surface_get_height(image);
            int stride = cairo_image_surface_get_stride(image);
            const unsigned char* pixels = cairo_image_surface_get_data(image);
            if (pixels != nullptr && width > 0 && height > 0) {
                snapshot.width = width;
                snapshot.height = height;
                snapshot.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
                for (int y = 0; y < height; ++y) {
                    const uint32_t* row =
                        reinterpret_cast<const uint32_t*>(pixels + static_cast<size_t>(y) * stride);
                    uint8_t* out = snapshot.rgba.data() + static_cast<size_t>(y) * width * 4;
                    for (int x = 0; x < width; ++x) {
                        uint32_t argb = row[x];
                        uint32_t a = argb >> 24;
                        uint32_t r = (argb >> 16) & 0xFF;
                        uint32_t g = (argb >> 8) & 0xFF;
                        uint32_t b = argb & 0xFF;
                        if (a != 0 && a != 255) {
                            // Cairo keeps colours premultiplied.
                            r = (r * 255 + a / 2) / a;
                            g = (g * 255 + a / 2) / a;
                            b = (b * 255 + a / 2) / a;
                        }
                        out[x * 4 + 0] = static_cast<uint8_t>(r > 255 ? 255 : r);
                        out[x * 4 + 1] = static_cast<uint8_t>(g > 255 ? 255 : g);
                        out[x * 4 + 2] = static_cast<uint8_t>(b > 255 ? 255 : b);
                        out[x * 4 + 3] = static_cast<uint8_t>(a);
                    }
                }
            }
            if (image != surface) {
                cairo_surface_destroy(image);
            }
            cairo_surface_destroy(surface);
        }
        if (cancelled || call->link->view == nullptr || !call->completion) {
            return;
        }
        call->completion(snapshot.width > 0, snapshot);
    }
};

void UIWebView::SetTrustedCaFile(const std::string& path) {
    WebState().trustedCaFile = path;
}

std::string UIWebView::GetTrustedCaFile() {
    return WebState().trustedCaFile;
}

void UIWebView::SetHostWindow(unsigned long window) {
    WebProcessState& state = WebState();
    const unsigned long from = state.hostWindow;
    if (from == window) {
        return;
    }
    state.hostWindow = window;
    for (UIWebView* view : std::vector<UIWebView*>(state.windowed)) {
        view->FollowHost(from);
    }
    // What the toolkit asked of the pages in the window that goes (moves, and the closing of pages closed
    // before) is done before the caller goes on: that window is destroyed over another connection, which
    // the server may serve first, taking its pages along.
    if (state.toolkit == 1) {
        gdk_display_sync(gdk_display_get_default());
    }
}

void UIWebView::FollowHost(unsigned long from) {
#ifdef GDK_WINDOWING_X11
    if (!m_native->embedded || m_native->window == nullptr || !gtk_widget_get_realized(m_native->window)) {
        return;
    }
    const unsigned long host = WebState().hostWindow;
    if (from != 0) {
        // Off the window that goes, until the owner shows the page again.
        Hide();
    }
    GdkWindow* own = gtk_widget_get_window(m_native->window);
    GdkDisplay* display = gdk_window_get_display(own);
    Display* xdisplay = GDK_WINDOW_XDISPLAY(own);
    // Out of a window that goes before it takes the page along; the plug follows its new embedder.
    gdk_x11_display_error_trap_push(display);
    const double scale = ScreenScale();
    XReparentWindow(xdisplay, gdk_x11_window_get_xid(own), host != 0 ? host : DefaultRootWindow(xdisplay),
                    ToPixels(m_x, scale), ToPixels(m_y, scale));
    gdk_x11_display_error_trap_pop_ignored(display);
    if (m_visible) {
        MapWindow();
    }
#else
    (void)from;
#endif
}

void UIWebView::ReturnKeyboardToHost() {
    if (UIWebView* page = WebState().keyboard) {
        page->ReleaseKeyboard(true);
    }
}

void UIWebView::TakeKeyboard() {
#ifdef GDK_WINDOWING_X11
    WebProcessState& state = WebState();
    if (!m_native->embedded || state.hostWindow == 0 || m_native->window == nullptr ||
        !gtk_widget_get_realized(m_native->window)) {
        return; // a window of its own has the keyboard from the window manager
    }
    if (state.keyboard != nullptr && state.keyboard != this) {
        state.keyboard->ReleaseKeyboard(false);
    }
    GdkWindow* own = gtk_widget_get_window(m_native->window);
    GdkDisplay* display = gdk_window_get_display(own);
    gdk_x11_display_error_trap_push(display);
    // At the server's time, not the press's: a window manager that activates the game's window on the same
    // press sets its focus at the server's time, which would outdate the press's.
    XSetInputFocus(GDK_WINDOW_XDISPLAY(own), gdk_x11_window_get_xid(own), RevertToParent, CurrentTime);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (state.keyboard != this) {
        state.keyboard = this;
        SelectKeys(own, true);
        SendEmbedMessage(own, kEmbedWindowActivate);
        SendEmbedMessage(own, kEmbedFocusIn);
    }
#endif
}

void UIWebView::ReleaseKeyboard(bool toHost) {
    WebProcessState& state = WebState();
    if (state.keyboard != this) {
        return;
    }
    state.keyboard = nullptr;
#ifdef GDK_WINDOWING_X11
    if (m_native->window == nullptr || !gtk_widget_get_realized(m_native->window)) {
        return;
    }
    GdkWindow* own = gtk_widget_get_window(m_native->window);
    GdkDisplay* display = gdk_window_get_display(own);
    if (toHost && state.hostWindow != 0) {
        gdk_x11_display_error_trap_push(display);
        XSetInputFocus(GDK_WINDOW_XDISPLAY(own), static_cast<Window>(state.hostWindow), RevertToParent,
                       CurrentTime);
        gdk_x11_display_error_trap_pop_ignored(display);
    }
    SelectKeys(own, false);
    SendEmbedMessage(own, kEmbedFocusOut);
    SendEmbedMessage(own, kEmbedWindowDeactivate);
#else
    (void)toHost;
#endif
}

void UIWebView::Place(const UIOverlayPlacement& placement) {
    const CGRect& frame = placement.frame;
    const auto x = static_cast<float>(frame.origin.x);
    const auto y = static_cast<float>(frame.origin.y);
    const auto width = static_cast<float>(frame.size.width);
    const auto height = static_cast<float>(frame.size.height);
    // A new scale puts the same points on other pixels.
    const bool moved =
        x != m_x || y != m_y || width != m_width || height != m_height || m_placedScale != ScreenScale();
    if (moved) {
        SetFrame(x, y, width, height);
    }
    // The parts are the game window's: a page that moved is cut anew from its own corner.
    std::vector<CGRect> parts = placement.IsWhole() ? std::vector<CGRect>{} : placement.parts;
    if (parts != m_parts || (moved && !parts.empty())) {
        m_parts = std::move(parts);
        ShapeWindow();
    }
    if (placement.restack && placement.visible && m_visible && m_native->window != nullptr &&
        gtk_widget_get_realized(m_native->window)) {
        gdk_window_raise(gtk_widget_get_window(m_native->window));
    }
}

void UIWebView::Follow(const UIOverlayPlacement& placement, bool ready) {
    Place(placement);
    if (placement.visible && ready) {
        Show();
    } else {
        Hide();
    }
}

void UIWebView::ShapeWindow() {
    if (m_native->window == nullptr) {
        return;
    }
#ifdef GDK_WINDOWING_X11
    // The X server is told directly, the shown and the touched parts alike, once the window is made (Show
    // shapes it then): a shape given to the toolkit is kept by it and put back at the size of its own next
    // allocation, not the page's.
    if (GdkWindow* own = gtk_widget_get_window(m_native->window); own != nullptr && GDK_IS_X11_WINDOW(own)) {
        Display* display = GDK_WINDOW_XDISPLAY(own);
        const Window xid = gdk_x11_window_get_xid(own);
        if (m_parts.empty()) {
            XShapeCombineMask(display, xid, ShapeBounding, 0, 0, None, ShapeSet);
            XShapeCombineMask(display, xid, ShapeInput, 0, 0, None, ShapeSet);
            return;
        }
        // The parts' edges on the game window's pixels as PlaceWindow puts the page's own edges there,
        // from the page's own corner: a part's edge and the page's meet on the same pixel.
        const double scale = m_placedScale;
        const int pageLeft = ToPixels(m_x, scale);
        const int pageTop = ToPixels(m_y, scale);
        std::vector<XRectangle> rects;
        for (const CGRect& part : m_parts) {
            const int left = ToPixels(part.GetMinX(), scale);
            const int top = ToPixels(part.GetMinY(), scale);
            rects.push_back(
                {static_cast<short>(left - pageLeft), static_cast<short>(top - pageTop),
                 static_cast<unsigned short>(std::max(0, ToPixels(part.GetMaxX(), scale) - left)),
                 static_cast<unsigned short>(std::max(0, ToPixels(part.GetMaxY(), scale) - top))});
        }
        for (const int kind : {ShapeBounding, ShapeInput}) {
            XShapeCombineRectangles(display, xid, kind, 0, 0, rects.data(), static_cast<int>(rects.size()),
                                    ShapeSet, Unsorted);
        }
        return;
    }
#endif
    // Elsewhere pages show whole: a toolkit's shape of a toplevel, kept by the toolkit, would be put back at
    // a stale size on its next allocation.
}

std::string UIWebView::ScriptStringLiteral(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "'";
    for (const unsigned char c : text) {
        if (c == '\\' || c == '\'' || c == '"' || c == '<' || c == '>' || c == '&' || c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "'";
}

bool UIWebView::IsAvailable() {
    WebProcessState& state = WebState();
    if (state.toolkit == 0) {
        state.toolkit = InitializeUIToolkit() ? 1 : 2;
        if (state.toolkit == 2) {
            Log(LogLevel::Warning, kWebTag, "no display for web views; pages do not load");
        }
    }
    return state.toolkit == 1;
}

void UIWebView::Pump() {
    if (WebState().toolkit != 1) {
        return;
    }
    // Bounded, so a page that keeps posting cannot hold the frame.
    for (int turns = 0; turns < 1000 && g_main_context_iteration(nullptr, FALSE); ++turns) {
    }
}

bool UIWebView::RunUntil(const std::function<bool()>& done, double limitSeconds) {
    auto start = std::chrono::steady_clock::now();
    auto limit = std::chrono::duration<double>(limitSeconds);
    MainQueue& queue = MainQueue::GetInstance();
    while (!done()) {
        if (std::chrono::steady_clock::now() - start > limit) {
            return false;
        }
        Pump();
        queue.Drain();
        if (done()) {
            return true;
        }
        if (WebState().toolkit == 1) {
            // Wait a little for the page's processes to answer rather than spinning.
            guint wake = g_timeout_add(
                5, [](gpointer) -> gboolean { return G_SOURCE_REMOVE; }, nullptr);
            g_main_context_iteration(nullptr, TRUE);
            GSource* source = g_main_context_find_source_by_id(nullptr, wake);
            if (source != nullptr) {
                g_source_destroy(source);
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    return true;
}

UIWebView::UIWebView() : UIWebView(0, 0, 0, 0) {}

UIWebView::UIWebView(float x, float y, float width, float height)
    : m_x(x), m_y(y), m_width(width), m_height(height), m_native(std::make_unique<Native>()) {
    m_native->link->view = this;
    if (!IsAvailable()) {
        return;
    }
    m_native->web = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(SharedWebContext()));
    WebKitSettings* settings = webkit_web_view_get_settings(m_native->web);
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, TRUE);
#ifdef GDK_WINDOWING_X11
    if (const unsigned long host = WebState().hostWindow;
        host != 0 && GDK_IS_X11_DISPLAY(gdk_display_get_default())) {
        // An X child of the game's window from its start: a window manager that saw it on the root would
        // take it for a window of its own, and claim back the focus a click gives it.
        // A popup to the toolkit, which lays it out at the size it asked the server for at once: a window of
        // its own it would not repaint until the server answered, and the server answers no ask for the size
        // the window has already (the size the page's window was just told).
        m_native->window = GTK_WIDGET(g_object_new(GTK_TYPE_PLUG, "type", GTK_WINDOW_POPUP, nullptr));
        gtk_plug_construct(GTK_PLUG(m_native->window), static_cast<Window>(host));
        m_native->embedded = true;
    }
#endif
    if (m_native->window == nullptr) {
        m_native->window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    }
    gtk_window_set_decorated(GTK_WINDOW(m_native->window), FALSE);
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_native->window), TRUE);
    gtk_container_add(GTK_CONTAINER(m_native->window), GTK_WIDGET(m_native->web));
    gpointer link = m_native->link.get();
    g_signal_connect(m_native->window, "delete-event", G_CALLBACK(UIWebViewCallbacks::WindowDeleted), link);
    g_signal_connect(m_native->window, "focus-out-event", G_CALLBACK(UIWebViewCallbacks::FocusLeft), link);
    g_signal_connect(m_native->window, "destroy", G_CALLBACK(UIWebViewCallbacks::WindowGone), link);
    g_signal_connect(m_native->web, "button-press-event", G_CALLBACK(UIWebViewCallbacks::Pressed), link);
    g_signal_connect(m_native->web, "decide-policy", G_CALLBACK(UIWebViewCallbacks::DecidePolicy), link);
    g_signal_connect(m_native->web, "load-changed", G_CALLBACK(UIWebViewCallbacks::LoadChanged), link);
    g_signal_connect(m_native->web, "load-failed", G_CALLBACK(UIWebViewCallbacks::LoadFailed), link);
    g_signal_connect(m_native->web, "load-failed-with-tls-errors", G_CALLBACK(UIWebViewCallbacks::TlsFailed),
                     link);
    g_signal_connect(m_native->web, "notify::title", G_CALLBACK(UIWebViewCallbacks::TitleChanged), link);
    g_signal_connect(m_native->web, "notify::estimated-load-progress",
                     G_CALLBACK(UIWebViewCallbacks::ProgressChanged), link);
    g_signal_connect(m_native->web, "web-process-terminated", G_CALLBACK(UIWebViewCallbacks::ProcessEnded),
                     link);
    WebState().windowed.push_back(this);
    PlaceWindow();
#ifdef GDK_WINDOWING_X11
    if (m_native->embedded) {
        gtk_widget_realize(m_native->window);
        // Made at the toolkit's place for it, the corner of the game's window: it lies at its own from now.
        PlaceWindow();
        // The keys are the game's until a click gives the page the keyboard.
        SelectKeys(gtk_widget_get_window(m_native->window), false);
    }
#endif
}

UIWebView::~UIWebView() {
    Close();
    g_object_unref(m_native->cancellable);
}

void UIWebView::PlaceWindow() {
    // The frame is in the game window's points, the page's window on its pixels: the page shows at the
    // screen's scale, its zoom too.
    const double scale = ScreenScale();
    const bool rescaled = scale != m_placedScale;
    m_placedScale = scale;
    if (m_native->window == nullptr) {
        return;
    }
    if (rescaled && m_native->web != nullptr) {
        webkit_web_view_set_zoom_level(m_native->web, m_zoom * scale);
    }
    const int left = ToPixels(m_x, scale);
    const int top = ToPixels(m_y, scale);
    const int width = std::max(1, ToPixels(m_x + m_width, scale) - left);
    const int height = std::max(1, ToPixels(m_y + m_height, scale) - top);
    // The toolkit's window wants the page's size however the toolkit works one out: asked for, as its
    // default (the plug of a page in the game's window always sizes itself from its default, else from the
    // page's natural size, the size its content was last laid out at, which stays the old one for a while
    // after a resize), and as the page's least size.
    gtk_window_resize(GTK_WINDOW(m_native->window), width, height);
    gtk_window_set_default_size(GTK_WINDOW(m_native->window), width, height);
    gtk_widget_set_size_request(GTK_WIDGET(m_native->web), width, height);
#ifdef GDK_WINDOWING_X11
    if (m_native->embedded) {
        // The page's window is told its place now, shown or hidden, so that it lies at its place in the frame
        // the layers are composed for, and maps there: the toolkit would take it only at its next layout, a
        // turn or more later on a busy desktop. The toolkit is never told a place: it keeps the place it was
        // told before the plug mapped and puts it back at a later layout, over the one the page moved to
        // since. Told none, it has none to put back.
        if (gtk_widget_get_realized(m_native->window)) {
            gdk_window_move_resize(gtk_widget_get_window(m_native->window), left, top, width, height);
        }
        return;
    }
#endif
    gtk_window_move(GTK_WINDOW(m_native->window), left, top);
}

void UIWebView::SetFrame(float x, float y, float width, float height) {
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    PlaceWindow();
}

void UIWebView::SetUserAgent(const std::string& userAgent) {
    if (m_native->web != nullptr) {
        webkit_settings_set_user_agent(webkit_web_view_get_settings(m_native->web),
                                       userAgent.empty() ? nullptr : userAgent.c_str());
    }
}

void UIWebView::LoadUrl(const std::string& url, const WebLoadPolicy& policy) {
    if (m_closed) {
        return;
    }
    if (m_native->web == nullptr) {
        if (m_delegate != nullptr) {
            m_delegate->DidFailLoad(*this, WebLoadError{0, "WebView", "no display", false});
        }
        return;
    }
    GUri* parsed = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (parsed == nullptr) {
        Log(LogLevel::Info, kWebTag, "address does not parse");
        if (m_delegate != nullptr) {
            m_delegate->DidFailLoad(*this,
                                    WebLoadError{WEBKIT_POLICY_ERROR_CANNOT_SHOW_URI, "WebKitPolicyError",
                                                 "address does not parse", false});
        }
        return;
    }
    g_uri_unref(parsed);
    m_native->passUrl.clear();
    m_native->retrying = false;
    UIWebViewCallbacks::StopTimeout(*m_native);
    m_native->timedOut = false;
    m_native->ignoreCache = policy.ignoreCache;
    UIWebViewCallbacks::Request(*m_native, url);
    if (policy.timeoutSeconds > 0.0) {
        m_native->timeout = g_timeout_add(static_cast<guint>(policy.timeoutSeconds * 1000.0),
                                          UIWebViewCallbacks::TimedOut, m_native->link.get());
    }
}

void UIWebView::LoadHtml(const std::string& html, const std::string& baseUrl) {
    if (m_closed) {
        return;
    }
    if (m_native->web == nullptr) {
        if (m_delegate != nullptr) {
            m_delegate->DidFailLoad(*this, WebLoadError{0, "WebView", "no display", false});
        }
        return;
    }
    m_native->passUrl.clear();
    m_native->retrying = false;
    UIWebViewCallbacks::StopTimeout(*m_native);
    webkit_web_view_load_html(m_native->web, html.c_str(), baseUrl.empty() ? nullptr : baseUrl.c_str());
}

void UIWebView::Stop() {
    if (m_native->web != nullptr) {
        webkit_web_view_stop_loading(m_native->web);
    }
}

void UIWebView::Reload() {
    if (m_native->web != nullptr) {
        webkit_web_view_reload(m_native->web);
    }
}

bool UIWebView::CanGoBack() const {
    return m_native->web != nullptr && webkit_web_view_can_go_back(m_native->web);
}

bool UIWebView::CanGoForward() const {
    return m_native->web != nullptr && webkit_web_view_can_go_forward(m_native->web);
}

void UIWebView::GoBack() {
    if (CanGoBack()) {
        webkit_web_view_go_back(m_native->web);
    }
}

void UIWebView::GoForward() {
    if (CanGoForward()) {
        webkit_web_view_go_forward(m_native->web);
    }
}

void UIWebView::AddUserScript(const std::string& source) {
    if (m_native->web == nullptr || m_closed) {
        return;
    }
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(m_native->web);
    WebKitUserScript* script =
        webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

void UIWebView::AddMessageHandler(const std::string& name, MessageHandler handler) {
    if (m_native->web == nullptr || m_closed || name.empty()) {
        return;
    }
    for (auto& existing : m_native->handlers) {
        if (existing->name == name) {
            existing->handler = std::move(handler);
            return;
        }
    }
    WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(m_native->web);
    if (!webkit_user_content_manager_register_script_message_handler(manager, name.c_str())) {
        Log(LogLevel::Warning, kWebTag, "message handler %s not registered", name.c_str());
        return;
    }
    auto entry = std::make_unique<Native::Handler>();
    entry->name = name;
    entry->handler = std::move(handler);
    std::string signal = "script-message-received::" + name;
    entry->signal = g_signal_connect(manager, signal.c_str(), G_CALLBACK(UIWebViewCallbacks::MessageReceived),
                                     entry.get());
    m_native->handlers.push_back(std::move(entry));
}

void UIWebView::EvaluateScript(const std::string& script, ScriptCompletion completion) {
    if (m_native->web == nullptr) {
        if (completion) {
            MainQueue::GetInstance().Post([link = m_native->link, completion = std::move(completion)] {
                if (link->view != nullptr) {
                    completion(false, "no page");
                }
            });
        }
        return;
    }
    auto* call = new UIWebViewCallbacks::ScriptCall{m_native->link, std::move(completion)};
    webkit_web_view_evaluate_javascript(m_native->web, script.c_str(), static_cast<gssize>(script.size()),
                                        nullptr, nullptr, m_native->cancellable,
                                        UIWebViewCallbacks::ScriptDone, call);
}

void UIWebView::TakeSnapshot(SnapshotCompletion completion) {
    if (m_native->web == nullptr) {
        if (completion) {
            MainQueue::GetInstance().Post([link = m_native->link, completion = std::move(completion)] {
                if (link->view != nullptr) {
                    completion(false, WebSnapshot{});
                }
            });
        }
        return;
    }
    auto* call = new UIWebViewCallbacks::SnapshotCall{m_native->link, std::move(completion)};
    webkit_web_view_get_snapshot(m_native->web, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                                 m_native->cancellable, UIWebViewCallbacks::SnapshotDone, call);
}

void UIWebView::GetContentSize(ContentSizeCompletion completion) {
    // CSS pixels, which the view's zoom scales to its points.
    static const char* const kMeasure =
        "(function(){var e=document.documentElement,b=document.body;"
        "if(!e)return '';var w=Math.max(e.scrollWidth,b?b.scrollWidth:0,window.innerWidth),"
        "h=Math.max(e.scrollHeight,b?b.scrollHeight:0,window.innerHeight);return w+' '+h;})()";
    // A page that is not on screen has no viewport of its own: the view's frame stands in for it.
    const double zoom = GetZoomScale();
    const double viewWidth = m_width;
    const double viewHeight = m_height;
    EvaluateScript(kMeasure, [completion = std::move(completion), zoom, viewWidth,
                              viewHeight](bool ok, const std::string& text) {
        if (!completion) {
            return;
        }
        double width = 0.0;
        double height = 0.0;
        char tail = 0;
        if (!ok || std::sscanf(text.c_str(), "%lf %lf%c", &width, &height, &tail) != 2 || width < 0.0 ||
            height < 0.0) {
            completion(false, 0.0, 0.0);
            return;
        }
        completion(true, std::max(width * zoom, viewWidth), std::max(height * zoom, viewHeight));
    });
}

void UIWebView::SetZoomScale(double scale) {
    if (!(scale > 0.0)) {
        return;
    }
    m_zoom = scale;
    if (m_native->web != nullptr) {
        webkit_web_view_set_zoom_level(m_native->web, scale * m_placedScale);
    }
}

double UIWebView::GetZoomScale() const {
    return m_native->web != nullptr ? webkit_web_view_get_zoom_level(m_native->web) / m_placedScale : m_zoom;
}

std::string UIWebView::GetTitle() const {
    const char* title = m_native->web != nullptr ? webkit_web_view_get_title(m_native->web) : nullptr;
    return title != nullptr ? title : "";
}

std::string UIWebView::GetUrl() const {
    const char* uri = m_native->web != nullptr ? webkit_web_view_get_uri(m_native->web) : nullptr;
    return uri != nullptr ? uri : "";
}

bool UIWebView::IsLoading() const {
    return m_native->web != nullptr && webkit_web_view_is_loading(m_native->web);
}

double UIWebView::GetProgress() const {
    return m_native->web != nullptr ? webkit_web_view_get_estimated_load_progress(m_native->web) : 0.0;
}

void UIWebView::Show() {
    if (m_closed || m_visible) {
        return;
    }
    m_visible = true;
    MapWindow();
}

void UIWebView::MapWindow() {
    // A plug whose game's window went stays off screen until another one takes it.
    if (m_native->window == nullptr || (m_native->embedded && WebState().hostWindow == 0)) {
        return;
    }
    PlaceWindow();
    gtk_widget_show_all(m_native->window);
#ifdef GDK_WINDOWING_X11
    if (m_native->embedded) {
        // An embedder maps its plug: the game's window does not, so the page does.
        gdk_window_show(gtk_widget_get_window(m_native->window));
    }
#endif
    // A window realized only now takes the parts placed before.
    ShapeWindow();
}

void UIWebView::Hide() {
    if (!m_visible) {
        return;
    }
    m_visible = false;
    // Unmapped, the page leaves the focus to the game's window.
    ReleaseKeyboard(false);
    if (m_native->window != nullptr) {
        gtk_widget_hide(m_native->window);
    }
}

void UIWebView::Close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    m_visible = false;
    m_native->link->view = nullptr;
    UIWebViewCallbacks::StopTimeout(*m_native);
    g_cancellable_cancel(m_native->cancellable);
    if (m_native->web != nullptr) {
        WebKitUserContentManager* manager = webkit_web_view_get_user_content_manager(m_native->web);
        for (auto& handler : m_native->handlers) {
            g_signal_handler_disconnect(manager, handler->signal);
            webkit_user_content_manager_unregister_script_message_handler(manager, handler->name.c_str());
        }
        g_signal_handlers_disconnect_by_data(m_native->web, m_native->link.get());
        webkit_web_view_stop_loading(m_native->web);
        m_native->web = nullptr; // owned by the window
    }
    ReleaseKeyboard(false);
    if (m_native->window != nullptr) {
        std::erase(WebState().windowed, this);
        g_signal_handlers_disconnect_by_data(m_native->window, m_native->link.get());
        gtk_widget_destroy(m_native->window);
        m_native->window = nullptr;
    }
}

std::string UIWebView::DefaultUserAgent() {
    // Settings need no display; a fresh object holds WebKit's own agent.
    WebKitSettings* settings = webkit_settings_new();
    const gchar* agent = webkit_settings_get_user_agent(settings);
    std::string text = agent != nullptr ? agent : "";
    g_object_unref(settings);
    return text;
}

} // namespace Platform
