#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {

// A URL split into its parts. The scheme is lower-cased; the other parts stay as written (percent escapes
// included) so a URL rebuilt from them is the one that was parsed.
struct ParsedUrl {
    std::string scheme;
    std::string host;
    std::string path;
    std::string query;
    std::string fragment;
    // Query items in order, names and values percent-decoded; an item without "=" has an empty value.
    std::vector<std::pair<std::string, std::string>> queryItems;

    // The first item of that name.
    std::optional<std::string> GetQueryValue(const std::string& name) const;
};

// The system's app-URL layer: which applications are installed with which URL schemes, opening a URL in
// the application that owns its scheme, and handing URLs that other applications open to this one
// together with the identifier of the application that opened them.
//
// Other applications (the messenger peers of the tests, or helpers on the desktop) install themselves with
// RegisterApp. This application declares its own schemes (SetOwnSchemes; by default the comma-separated
// "CFBundleURLSchemes" value of AppInfo) and its open-URL handler (SetIncomingHandler). A URL is never
// handed over during the call that opens it: delivery is posted to the main queue, as an app switch would
// be. Main thread only.
class AppUrl {
public:
    // Receives a URL and the identifier of the application that opened it; answers whether it was taken.
    using Handler = std::function<bool(const std::string& url, const std::string& sourceApp)>;

    static constexpr const char* kOwnSchemesKey = "CFBundleURLSchemes";

    static AppUrl& GetInstance();
    // Tests only: no application installed, no own schemes, no handler.
    static void ResetInstance();

    // Splits "scheme:[//host]path[?query][#fragment]"; nothing for a text without a valid scheme.
    static std::optional<ParsedUrl> Parse(const std::string& url);
    // The lower-cased scheme, or "" when there is none.
    static std::string SchemeOf(const std::string& url);
    // The host of "scheme://authority...", lower-cased, without the port ("[...]" kept for IPv6), for
    // deciding whom a page belongs to. "" when there is none, and when the authority holds a byte that
    // parsers read apart (user information "@", "\", "%", white space, control bytes) or a port that is
    // not a number: such a host is never judged to be any host in particular.
    static std::string HostOf(const std::string& url);
    // %XX escapes decoded ("+" stays); nothing when an escape is malformed.
    static std::optional<std::string> PercentDecode(const std::string& text);
    // Every byte outside the unreserved set (letters, digits, "-", ".", "_", "~") as %XX.
    static std::string PercentEncode(const std::string& text);

    // Installs (or replaces) an application that owns the given schemes (matched without case).
    void RegisterApp(const std::string& appId, const std::vector<std::string>& schemes, Handler handler);
    void UnregisterApp(const std::string& appId);
    bool IsAppInstalled(const std::string& appId) const;

    // Whether some installed application owns the URL's scheme (this application's own schemes count).
    bool CanOpen(const std::string& url);
    // Opens the URL in the application owning its scheme, as `sourceApp` (this application's bundle
    // identifier when empty). False when nobody owns the scheme; the URL arrives on a later main-queue turn.
    bool Open(const std::string& url, const std::string& sourceApp = "");
    // The URLs this application has opened, in order (the peers of the tests read them).
    const std::vector<std::string>& GetOpenedUrls() const { return m_opened; }

    // This application's own URL schemes.
    void SetOwnSchemes(const std::vector<std::string>& schemes);
    const std::vector<std::string>& GetOwnSchemes();
    bool IsOwnScheme(const std::string& scheme);
    void SetIncomingHandler(Handler handler) { m_incoming = std::move(handler); }

    // Hands a URL to this application's handler at once, naming `sourceApp` as its opener for the time of
    // the call. False without a handler.
    bool DeliverIncoming(const std::string& url, const std::string& sourceApp);
    // The application that opened the URL being handled now; "" outside a delivery.
    const std::string& GetSourceApplication() const { return m_currentSource; }

private:
    AppUrl() = default;
    void EnsureOwnSchemes();

    struct InstalledApp {
        std::vector<std::string> schemes;
        Handler handler;
    };
    std::map<std::string, InstalledApp> m_apps;
    std::vector<std::string> m_ownSchemes;
    bool m_ownSchemesSet = false;
    Handler m_incoming;
    std::string m_currentSource;
    std::vector<std::string> m_opened;
};

} // namespace Platform
