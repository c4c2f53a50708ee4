/*
 * Takes URLs apart and routes them by scheme, either to the handler of a registered application or
 * to this program's own incoming handler. Open picks the taker at once but posts the call to the
 * main queue, so handlers run after it has returned. Schemes are stored and compared in lower
 * case. The program's own schemes come from SetOwnSchemes or, failing that, from AppInfo at the
 * first query.
 */
#include "platform/foundation/AppUrl.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/MainQueue.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>
#include <new>

namespace Platform {
namespace {

constexpr const char* kAppUrlTag = "AppUrl";

std::string LowerAppUrlText(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // bytes above 0x7F would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int HexDigitOfAppUrl(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A letter must come first, then letters, digits, '+', '-' or '.'. So "1a:x" has no scheme, and
// neither has "/a:b", whose colon belongs to a path.
bool IsValidUrlScheme(const std::string& scheme) {
    if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) {
        return false;
    }
    return std::all_of(scheme.begin(), scheme.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

} // namespace

std::optional<std::string> ParsedUrl::GetQueryValue(const std::string& name) const {
    // With a repeated name the first item wins. Names are compared case-sensitively in decoded
    // form, and an item without a value gives an empty string, not nullopt.
    for (const auto& item : queryItems) {
        if (item.first == name) {
            return item.second;
        }
    }
    return std::nullopt;
}

AppUrl& AppUrl::GetInstance() {
    static AppUrl layer;
    return layer;
}

void AppUrl::ResetInstance() {
    // The object is rebuilt at the same address, so references from GetInstance and the `this`
    // held by posted calls still point to a live AppUrl, now without applications or handlers.
    AppUrl& layer = GetInstance();
    layer.~AppUrl();
    new (&layer) AppUrl();
}

std::optional<ParsedUrl> AppUrl::Parse(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || !IsValidUrlScheme(url.substr(0, colon))) {
        return std::nullopt;
    }
    ParsedUrl parsed;
    parsed.scheme = LowerAppUrlText(url.substr(0, colon));
    std::string rest = url.substr(colon + 1);
    // The fragment is cut off before the query is looked for, since a '?' behind the '#' belongs
    // to the fragment.
    const std::size_t hash = rest.find('#');
    if (hash != std::string::npos) {
        parsed.fragment = rest.substr(hash + 1);
        rest.resize(hash);
    }
    const std::size_t question = rest.find('?');
    if (question != std::string::npos) {
        parsed.query = rest.substr(question + 1);
        rest.resize(question);
    }
    if (rest.rfind("//", 0) == 0) {
        const std::size_t slash = rest.find('/', 2);
        parsed.host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        parsed.path = slash == std::string::npos ? "" : rest.substr(slash);
    } else {
        // Without "//" there is no authority: "mailto:a" puts "a" in the path.
        parsed.path = rest;
    }
    std::size_t start = 0;
    // Empty items are skipped, so "a=1&&b" gives two. The last item sets start to size + 1, which
    // ends the loop.
    while (!parsed.query.empty() && start <= parsed.query.size()) {
        std::size_t end = parsed.query.find('&', start);
        if (end == std::string::npos) {
            end = parsed.query.size();
        }
        const std::string item = parsed.query.substr(start, end - start);
        if (!item.empty()) {
            const std::size_t equals = item.find('=');
            const std::string rawName = item.substr(0, equals);
            const std::string rawValue = equals == std::string::npos ? "" : item.substr(equals + 1);
            // A malformed escape keeps the text as written rather than dropping the item.
            parsed.queryItems.emplace_back(PercentDecode(rawName).value_or(rawName),
                                           PercentDecode(rawValue).value_or(rawValue));
        }
        start = end + 1;
    }
    return parsed;
}

std::string AppUrl::SchemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || !IsValidUrlScheme(url.substr(0, colon))) {
        return "";
    }
    return LowerAppUrlText(url.substr(0, colon));
}

std::string AppUrl::HostOf(const std::string& url) {
    if (SchemeOf(url).empty()) {
        return "";
    }
    const std::size_t start = url.find(':') + 1;
    if (url.compare(start, 2, "//") != 0) {
        return "";
    }
    const std::size_t end = url.find_first_of("/?#", start + 2);
    const std::string authority =
        url.substr(start + 2, end == std::string::npos ? std::string::npos : end - start - 2);
    // User info, escapes, backslashes, blanks and control characters give no host at all, rather
    // than a guess at which part is the host.
    for (unsigned char c : authority) {
        if (c <= 0x20 || c == 0x7F || c == '@' || c == '\\' || c == '%') {
            return "";
        }
    }
    std::size_t hostEnd = 0;
    // A bracketed IPv6 address holds colons itself, so the port is looked for after the ']':
    // "[::1]:80" gives "[::1]", brackets kept.
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) {
            return "";
        }
        hostEnd = close + 1;
    } else {
        // Without a colon, find returns npos and min turns it into the full length.
        hostEnd = std::min(authority.find(':'), authority.size());
    }
    if (hostEnd == 0) {
        return "";
    }
    if (hostEnd < authority.size()) {
        const std::string port = authority.substr(hostEnd);
        // Whatever follows the host must be ':' and digits. "[::1]x" is refused, while a bare
        // "host:" passes with an empty port.
        if (port[0] != ':' || !std::all_of(port.begin() + 1, port.end(),
                                           [](unsigned char c) { return std::isdigit(c) != 0; })) {
            return "";
        }
    }
    return LowerAppUrlText(authority.substr(0, hostEnd));
}

// One bad escape fails the whole text: "%2" and "%zz" give nullopt. A '+' stays a plus and does
// not become a space.
std::optional<std::string> AppUrl::PercentDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexDigitOfAppUrl(text[i + 1]);
        const int low = HexDigitOfAppUrl(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

// Works byte by byte and escapes separators too, "a/b c" becoming "a%2Fb%20c", so it suits a
// single component and not a whole URL. '%' becomes "%25", which lets PercentDecode restore the
// text.
std::string AppUrl::PercentEncode(const std::string& text) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

void AppUrl::RegisterApp(const std::string& appId, const std::vector<std::string>& schemes, Handler handler) {
    InstalledApp app;
    for (const std::string& scheme : schemes) {
        app.schemes.push_back(LowerAppUrlText(scheme));
    }
    app.handler = std::move(handler);
    // Registering an id again replaces its schemes and handler.
    m_apps[appId] = std::move(app);
}

void AppUrl::UnregisterApp(const std::string& appId) {
    m_apps.erase(appId);
}

bool AppUrl::IsAppInstalled(const std::string& appId) const {
    return m_apps.count(appId) != 0;
}

// Answers for the same schemes that Open accepts, without posting or recording anything.
bool AppUrl::CanOpen(const std::string& url) {
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) {
        return false;
    }
    if (IsOwnScheme(scheme)) {
        return true;
    }
    for (const auto& entry : m_apps) {
        const auto& schemes = entry.second.schemes;
        if (std::find(schemes.begin(), schemes.end(), scheme) != schemes.end()) {
            return true;
        }
    }
    return false;
}

// True means that a taker was found and the call was posted; what the handler answers is not
// passed back. Registered applications are tried before the own schemes, so an application that
// claims one of those gets the URL.
bool AppUrl::Open(const std::string& url, const std::string& sourceApp) {
    const std::string scheme = SchemeOf(url);
    if (scheme.empty()) {
        return false;
    }
    const std::string source = sourceApp.empty() ? AppInfo::GetInstance().GetBundleIdentifier() : sourceApp;
    for (const auto& entry : m_apps) {
        const auto& schemes = entry.second.schemes;
        if (std::find(schemes.begin(), schemes.end(), scheme) == schemes.end()) {
            continue;
        }
        // The lambda runs after this loop is over, so it holds copies and looks the application up
        // again by id instead of keeping a reference to the entry.
        const std::string appId = entry.first;
        m_opened.push_back(url);
        MainQueue::GetInstance().Post([this, appId, url, source] {
            // The application may have gone between the open and the switch.
            auto found = m_apps.find(appId);
            if (found != m_apps.end() && found->second.handler) {
                // The copy keeps the running handler alive even if it unregisters or replaces its
                // own application.
                Handler handler = found->second.handler;
                handler(url, source);
            }
        });
        return true;
    }
    if (IsOwnScheme(scheme)) {
        m_opened.push_back(url);
        MainQueue::GetInstance().Post([this, url, source] { DeliverIncoming(url, source); });
        return true;
    }
    Log(LogLevel::Debug, kAppUrlTag, "no application opens the scheme %s", scheme.c_str());
    return false;
}

void AppUrl::SetOwnSchemes(const std::vector<std::string>& schemes) {
    m_ownSchemes.clear();
    for (const std::string& scheme : schemes) {
        m_ownSchemes.push_back(LowerAppUrlText(scheme));
    }
    // Marks even an empty list as final, so EnsureOwnSchemes will not add the configured schemes
    // to it.
    m_ownSchemesSet = true;
}

void AppUrl::EnsureOwnSchemes() {
    if (m_ownSchemesSet) {
        return;
    }
    m_ownSchemesSet = true;
    const std::string listed = AppInfo::GetInstance().GetValue(kOwnSchemesKey);
    std::size_t start = 0;
    while (start <= listed.size()) {
        std::size_t end = listed.find(',', start);
        if (end == std::string::npos) {
            end = listed.size();
        }
        std::string scheme = listed.substr(start, end - start);
        // For a blank item find_first_not_of returns npos and everything is erased; the next line
        // then computes npos + 1, which is 0, and leaves it empty. " app, B ,," thus yields "app"
        // and "b".
        scheme.erase(0, scheme.find_first_not_of(" \t"));
        scheme.erase(scheme.find_last_not_of(" \t") + 1);
        if (!scheme.empty()) {
            m_ownSchemes.push_back(LowerAppUrlText(scheme));
        }
        start = end + 1;
    }
}

const std::vector<std::string>& AppUrl::GetOwnSchemes() {
    EnsureOwnSchemes();
    return m_ownSchemes;
}

bool AppUrl::IsOwnScheme(const std::string& scheme) {
    EnsureOwnSchemes();
    const std::string lower = LowerAppUrlText(scheme);
    return !lower.empty() && std::find(m_ownSchemes.begin(), m_ownSchemes.end(), lower) != m_ownSchemes.end();
}

// False means either that no incoming handler is set or that the handler declined the URL.
bool AppUrl::DeliverIncoming(const std::string& url, const std::string& sourceApp) {
    if (!m_incoming) {
        return false;
    }
    // Deliveries may nest (a handler opening its own scheme is posted, never nested, but a handler may
    // deliver by hand); the outer source comes back afterwards.
    const std::string outer = m_currentSource;
    m_currentSource = sourceApp;
    // Called through a copy, so the handler may replace m_incoming while it runs.
    Handler handler = m_incoming;
    const bool taken = handler(url, sourceApp);
    m_currentSource = outer;
    return taken;
}

} // namespace Platform
