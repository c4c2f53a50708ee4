/*
 * Checks how URLs are split and percent-coded, and how they pass between applications inside one
 * process. Opening a URL looks for the owner of its scheme and leaves the delivery to the main
 * queue, so a handler runs only once the queue is drained. URLs for the application's own schemes
 * go to one incoming handler, which can ask for the sender while it runs. AppUrl and AppInfo are
 * shared objects, so the tests set the identifier and schemes they rely on before using them.
 */
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/foundation/MainQueue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Platform::AppUrl;

TEST(AppUrlTest, UrlsSplitIntoTheirParts) {
    // The scheme is lower-cased, and a port stays part of the host. Without "//" there is no host
    // and the rest is path, as in "tencent:path-only". A bare "?" gives the same empty query as
    // none at all, and a scheme may not begin with a digit.
    const struct {
        const char* url;
        bool valid;
        const char* scheme;
        const char* host;
        const char* path;
        const char* query;
        const char* fragment;
    } cases[] = {
        {"MWapp123://oauth?code=ab%20c&state=1#top", true, "mwapp123", "oauth", "", "code=ab%20c&state=1",
         "top"},
        {"quenmar100://a/b/c?x", true, "quenmar100", "a", "/b/c", "x", ""},
        {"tencent:path-only", true, "tencent", "", "path-only", "", ""},
        {"http://h:80/p?", true, "http", "h:80", "/p", "", ""},
        {"no scheme here", false, "", "", "", "", ""},
        {"1abc://x", false, "", "", "", "", ""},
        {"://x", false, "", "", "", "", ""},
        {"", false, "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const auto parsed = AppUrl::Parse(c.url);
        ASSERT_EQ(parsed.has_value(), c.valid) << c.url;
        // Asked for the refused URLs too, where the scheme must be empty.
        EXPECT_EQ(AppUrl::SchemeOf(c.url), c.scheme) << c.url;
        if (!parsed) {
            continue;
        }
        EXPECT_EQ(parsed->scheme, c.scheme) << c.url;
        EXPECT_EQ(parsed->host, c.host) << c.url;
        EXPECT_EQ(parsed->path, c.path) << c.url;
        EXPECT_EQ(parsed->query, c.query) << c.url;
        EXPECT_EQ(parsed->fragment, c.fragment) << c.url;
    }
}

TEST(AppUrlTest, QueryItemsAreDecodedInOrderAndMalformedEscapesStayAsWritten) {
    const auto parsed =
        AppUrl::Parse("app://x?openid=o%231&&flag&openid=second&bad=%zz&plus=a+b&e=%E4%BD%A0");
    ASSERT_TRUE(parsed.has_value());
    // The empty piece between "&&" gives no item, while "flag" without "=" gives one with an empty
    // value. "+" is not turned into a space, and "%E4%BD%A0" is three UTF-8 bytes of one
    // character.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"openid", "o#1"}, {"flag", ""}, {"openid", "second"}, {"bad", "%zz"}, {"plus", "a+b"}, {"e", "你"}};
    EXPECT_EQ(parsed->queryItems, expected);
    // Both "openid" items stay in the list; the lookup answers with the first.
    EXPECT_EQ(parsed->GetQueryValue("openid"), std::optional<std::string>("o#1"));
    EXPECT_EQ(parsed->GetQueryValue("missing"), std::nullopt);
}

TEST(AppUrlTest, PercentCodingRoundTripsAndRefusesTruncatedEscapes) {
    const std::string raw = "a b&c=d/你#~";
    EXPECT_EQ(AppUrl::PercentEncode(raw), "a%20b%26c%3Dd%2F%E4%BD%A0%23~");
    EXPECT_EQ(AppUrl::PercentDecode(AppUrl::PercentEncode(raw)), std::optional<std::string>(raw));
    // Decoding on its own is stricter than for query items: a "%" without two hexadecimal digits
    // after it makes the whole text fail, where "%zz" above was kept.
    for (const char* bad : {"%", "%4", "ab%G1", "%%"}) {
        EXPECT_EQ(AppUrl::PercentDecode(bad), std::nullopt) << bad;
    }
}

TEST(AppUrlTest, OpeningReachesTheOwnerOfTheSchemeOnALaterTurnNamingTheOpener) {
    // This identifier is the source reported for an Open that names no opener.
    Platform::AppInfo::GetInstance().SetValue(Platform::AppInfo::kIdentifierKey, "com.example.game");
    AppUrl& layer = AppUrl::GetInstance();
    std::vector<std::string> received;
    // Registered in mixed case and asked for in other cases below: schemes match whatever their
    // case.
    layer.RegisterApp("com.example.messenger", {"MPelta", "mpeltaapi"},
                      [&](const std::string& url, const std::string& source) {
                          received.push_back(url + " from " + source);
                          return true;
                      });
    EXPECT_TRUE(layer.IsAppInstalled("com.example.messenger"));
    EXPECT_TRUE(layer.CanOpen("mpelta://x"));
    EXPECT_TRUE(layer.CanOpen("MPELTAAPI:y"));
    EXPECT_FALSE(layer.CanOpen("other://x"));
    EXPECT_FALSE(layer.CanOpen("not a url"));

    // True says that an owner was found, not that the URL has arrived; the handler hears of it at
    // the Drain below.
    EXPECT_TRUE(layer.Open("mpelta://share?a=1"));
    EXPECT_FALSE(layer.Open("other://x"));
    EXPECT_TRUE(received.empty()) << "delivered during the open";
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(received, std::vector<std::string>{"mpelta://share?a=1 from com.example.game"});
    EXPECT_EQ(layer.GetOpenedUrls(), std::vector<std::string>{"mpelta://share?a=1"});

    // Uninstalled between the open and the switch: nothing arrives.
    EXPECT_TRUE(layer.Open("mpelta://late"));
    // The queued delivery must notice that the owner has gone, although Open already answered
    // true.
    layer.UnregisterApp("com.example.messenger");
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_FALSE(layer.CanOpen("mpelta://x"));
}

TEST(AppUrlTest, IncomingUrlsNameTheirSourceOnlyDuringTheDelivery) {
    // Spaces around an entry are trimmed, letters are lower-cased, and the trailing comma adds no
    // empty scheme, which the check of "" below confirms.
    Platform::AppInfo::GetInstance().SetValue(AppUrl::kOwnSchemesKey, " wx123 , Quenmar456,");
    AppUrl& layer = AppUrl::GetInstance();
    EXPECT_EQ(layer.GetOwnSchemes(), (std::vector<std::string>{"wx123", "quenmar456"}));
    EXPECT_TRUE(layer.IsOwnScheme("QUENMAR456"));
    EXPECT_FALSE(layer.IsOwnScheme(""));
    EXPECT_FALSE(layer.DeliverIncoming("wx123://x", "peer")) << "no handler yet";

    std::vector<std::string> seen;
    layer.SetIncomingHandler([&](const std::string& url, const std::string& source) {
        // The source is asked for inside the handler to show that it is set before the call; after
        // the deliveries it must be empty again.
        seen.push_back(url + "|" + source + "|" + AppUrl::GetInstance().GetSourceApplication());
        // This answer becomes the result of DeliverIncoming, so "take" gives true and "leave"
        // false.
        return url.find("take") != std::string::npos;
    });
    EXPECT_TRUE(layer.DeliverIncoming("wx123://take", "com.example.mw"));
    EXPECT_FALSE(layer.DeliverIncoming("wx123://leave", "com.example.other"));
    EXPECT_EQ(layer.GetSourceApplication(), "");
    // A messenger peer answering through this application's scheme.
    EXPECT_TRUE(layer.CanOpen("quenmar456://take"));
    // The second argument names the opener in place of the application's identifier.
    EXPECT_TRUE(layer.Open("quenmar456://take", "com.example.pelta"));
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"wx123://take|com.example.mw|com.example.mw",
                                              "wx123://leave|com.example.other|com.example.other",
                                              "quenmar456://take|com.example.pelta|com.example.pelta"}));
    layer.SetOwnSchemes({});
    EXPECT_FALSE(layer.CanOpen("wx123://x"));
}

} // namespace
