/*
 * Checks how an address is split into its scheme and which web addresses may be opened. A recorder
 * receives the addresses that Open accepts, so the test can compare them as text.
 */
#include "platform/foundation/UrlOpener.h"

#include "platform/foundation/AppUrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UrlOpenerTests {

using Platform::AppUrl;
using Platform::UrlOpener;

// The opener and the app-URL layer each read the scheme; both read it the same way, in lower case.
TEST(UrlOpenerTest, TheSchemeReadsAsTheAppUrlLayerReadsItInLowerCase) {
    // A scheme starts with a letter and goes on with letters, digits, plus, minus or dot, up to
    // the colon. A leading digit or an underscore therefore gives an empty scheme, while slashes
    // after the colon are not needed.
    const struct {
        const char* url;
        const char* scheme;
    } cases[] = {
        {"MWapp123://oauth?code=1", "mwapp123"},
        {"HTTPS://Store.example/x", "https"},
        {"HtTp://h", "http"},
        {"a+b-c.d:x", "a+b-c.d"},
        {"tencent:path-only", "tencent"},
        {"no scheme here", ""},
        {"1abc://x", ""},
        {"a_b://x", ""},
        {"://x", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::SchemeOf(c.url), c.scheme) << c.url;
        EXPECT_EQ(AppUrl::SchemeOf(c.url), c.scheme) << c.url;
    }
}

TEST(UrlOpenerTest, WebPagesOpenInAnyCaseOfTheirScheme) {
    std::vector<std::string> opened;
    // The recorder writes to a local list, so it must not stay in use after this test ends.
    UrlOpener::SetRecorder([&opened](const std::string& url) { opened.push_back(url); });
    EXPECT_TRUE(UrlOpener::Open("HTTPS://Store.example/x"));
    EXPECT_TRUE(UrlOpener::Open("Http://b.example/"));
    EXPECT_FALSE(UrlOpener::Open("HTTP:/b.example/"));
    EXPECT_FALSE(UrlOpener::Open("HTTPS://"));
    UrlOpener::ResetInstance();
    // The recorded text keeps its capitals: lower case serves for comparing the scheme, not for
    // rewriting the address.
    EXPECT_EQ(opened, (std::vector<std::string>{"HTTPS://Store.example/x", "Http://b.example/"}));
}

} // namespace UrlOpenerTests
