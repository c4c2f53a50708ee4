#include "sdk/platform/OpenApiCommon.h"
#include "sdk/platform/WebView/GameWebPresentViewController.h"
#include "sdk/platform/WebView/NSString_Regex.h"
#include "sdk/platform/WebView/ZKGameWebViewController.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include "platform/foundation/AppUrl.h"
#include "platform/store/LocalStore.h"
#include "platform/ui/UIBarButtonItem.h"
#include "platform/ui/UIViewController.h"

#include <random>

namespace {

class WebViewSigningTest : public PlatformSdkTest {
protected:
    void SetUp() override {
        PlatformSdkTest::SetUp();
        auto& info = Platform::AppInfo::GetInstance();
        info.SetValue("ZELKIT_URL", "https://sdk.example.com/zelkit");
        info.SetValue("EVCO_URL", "https://evco.example.com");
        info.SetValue("PeltaAppKey", "peltakey");
        info.SetValue("MWAppKey", "mwkey");
    }
    void LogIn(int platform, std::vector<TokenRet> tokens) {
        LoginRet record;
        record.platform = platform;
        record.open_id = "oid" + std::to_string(platform);
        record.token = std::move(tokens);
        ZKAuthRecord::SaveLoginRecord(record);
        ZKPlatform::GetInstance()->SetCurrentPlatform(platform);
    }
    static std::string Deciphered(const std::string& url) {
        std::optional<Platform::ParsedUrl> parsed = Platform::AppUrl::Parse(url);
        if (!parsed) {
            return "";
        }
        std::string hex = parsed->GetQueryValue("zelkitEncodeParam").value_or("");
        std::string bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        }
        return OpenApiCommon::decryptData(bytes).value_or("");
    }
};

TEST_F(WebViewSigningTest, PagesAndStoreLinksAreToldByTheirExactHost) {
    const struct {
        const char* url;
        const char* host;
    } cases[] = {
        {"https://sdk.example.com/page", "sdk.example.com"},
        {"https://SDK.Example.com:8443/page?x=1", "sdk.example.com"},
        {"https://sdk.example.com?x=1", "sdk.example.com"},
        {"https://sdk.example.com#top", "sdk.example.com"},
        // A store host as a prefix of another host is that other host.
        {"https://itunes.apple.com.evil.example/app/id1", "itunes.apple.com.evil.example"},
        {"https://[::1]:8443/page", "[::1]"},
        // Authorities that browsers read apart from a plain split are no host at all: user information,
        // a backslash (which ends the authority in a browser), escapes, blanks and control bytes.
        {"https://sdk.example.com:x@evil.example/page", ""},
        {"https://sdk.example.com@evil.example:443/", ""},
        {"https://evil.example\\@sdk.example.com/", ""},
        {"https://evil.example\\sdk.example.com/", ""},
        {"https://sdk%2Eexample.com/", ""},
        {"https://sdk.example.com%00.evil.example/", ""},
        {"https://sdk.example.com /", ""},
        {"https://sdk.example.com\t/", ""},
        {"https://sdk.example.com:443x/", ""},
        {"https://[::1/", ""},
        {"https://:443/", ""},
        {"https:sdk.example.com/", ""},
        {"not a url", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::AppUrl::HostOf(c.url), c.host) << c.url;
    }
    // Nothing of the login goes to such an address, whatever the signing host it names.
    LogIn(2, {{1, "peltaTok", static_cast<int64_t>(kNow) + 9000}});
    for (const char* url :
         {"https://evil.example\\@sdk.example.com/", "https://sdk.example.com@evil.example/",
          "https://sdk.example.com%40evil.example/"}) {
        const std::string loaded = ZKGameWebViewController::getRequestByStr(url).value_or("");
        EXPECT_EQ(std::string::npos, loaded.find("zelkitEncodeParam")) << url;
        EXPECT_EQ(std::string::npos, loaded.find("openid")) << url;
    }
    // The signing host itself is still signed.
    EXPECT_NE(std::string::npos, ZKGameWebViewController::getRequestByStr("https://sdk.example.com/a")
                                     .value_or("")
                                     .find("zelkitEncodeParam"));
}

TEST_F(WebViewSigningTest, SignsOnlyAllowedHttpsAddressesWithTheLogin) {
    const int64_t later = static_cast<int64_t>(kNow) + 9000;
    struct Case {
        std::string name;
        int platform;
        std::vector<TokenRet> tokens;
        std::string appId;
        std::string plain;
    };
    const std::vector<Case> cases = {
        {"messenger A",
         2,
         {{1, "peltaTok", later}, {2, "pay", later}},
         "100200",
         "acctype=pelta&appid=100200&openid=oid2&access_token=peltaTok&platid=0"},
        {"messenger B",
         1,
         {{3, "mwTok", later}, {5, "refresh", later}},
         "mwa1b2",
         "acctype=moorvin&appid=mwa1b2&openid=oid1&access_token=mwTok&platid=0"},
        {"messenger B without its token",
         1,
         {{5, "refresh", later}},
         "mwa1b2",
         "acctype=moorvin&appid=mwa1b2&openid=oid1&access_token=(null)&platid=0"},
    };
    const std::string t = std::to_string(static_cast<int64_t>(kNow));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogIn(c.platform, c.tokens);
        std::optional<std::string> url =
            ZKGameWebViewController::getRequestByStr(" https://sdk.example.com/a \n");
        ASSERT_TRUE(url.has_value());
        const std::string key = c.platform == 2 ? "peltakey" : "mwkey";
        const std::string expected = "https://sdk.example.com/a?appid=" + c.appId +
                                     "&version=2.3.4i&timestamp=" + t +
                                     "&sig=" + OpenApiCommon::md5HexDigest(key + t) +
                                     "&encode=1&algorithm=v2&user-agent=ios_sdk&openid=oid" +
                                     std::to_string(c.platform) + "&zelkitEncodeParam=";
        EXPECT_EQ(url->substr(0, expected.size()), expected);
        EXPECT_EQ(Deciphered(*url), c.plain);
        EXPECT_TRUE(ZKGameWebViewController::isLogin());
        // The signing comes off again exactly.
        EXPECT_EQ(ZKGameWebViewController::removeParamsFromUrl(*url, ZKGameWebViewController::paramKeyList()),
                  "https://sdk.example.com/a");
    }
}

TEST_F(WebViewSigningTest, OtherAddressesLoadUnsignedWithTheirSchemeCompleted) {
    LogIn(2, {{1, "peltaTok", static_cast<int64_t>(kNow) + 9000}});
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"http://sdk.example.com/a", "http://sdk.example.com/a"},
        {"https://elsewhere.example.org/p?x=1", "https://elsewhere.example.org/p?x=1"},
        {"HTTPS://X", "HTTPS://X"},
        {"file:///tmp/page.html", "file:///tmp/page.html"},
        {"elsewhere.example.org/p", "http://elsewhere.example.org/p"},
        {"sdk.example.com/p", "http://sdk.example.com/p"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ZKGameWebViewController::getRequestByStr(text).value_or("none"), expected) << text;
    }
    EXPECT_FALSE(ZKGameWebViewController::getRequestByStr("").has_value());
}

TEST_F(WebViewSigningTest, GuestsSignAsGuestAndNoLoginLeavesTheAddress) {
    LogIn(5, {{6, "guestTok", static_cast<int64_t>(kNow) + 9000}});
    std::optional<std::string> url = ZKGameWebViewController::getRequestByStr("https://evco.example.com/c");
    ASSERT_TRUE(url.has_value());
    EXPECT_NE(url->find("&openid=oid5&zelkitEncodeParam="), std::string::npos);
    EXPECT_EQ(Deciphered(*url), "acctype=Guest&appid=G_100200&openid=oid5&access_token=guestTok&platid=0");
}

TEST_F(WebViewSigningTest, WithoutALoginTheAddressStaysUnsigned) {
    EXPECT_FALSE(ZKGameWebViewController::isLogin());
    EXPECT_EQ(ZKGameWebViewController::getRequestByStr("https://evco.example.com/c").value_or(""),
              "https://evco.example.com/c");
}

TEST(WebViewAddressCutTest, DropsOnlyTheNamedParameters) {
    const std::vector<std::string> keys = ZKGameWebViewController::paramKeyList();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"https://h/p?appid=1&version=2&sig=3", "https://h/p"},
        {"https://h/p?own=1&appid=1&openid=x", "https://h/p?own=1"},
        {"https://h/p?appid=1&own=1&zelkitEncodeParam=ab", "https://h/p?own=1"},
        {"https://h/version/p?own=1", "https://h/version/p?own=1"},
        {"https://h/p?own=1#frag", "https://h/p?own=1#frag"},
        {"https://h/p?appid=1#frag", "https://h/p#frag"},
        {"https://h/p", "https://h/p"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(ZKGameWebViewController::removeParamsFromUrl(url, keys), expected) << url;
    }
    EXPECT_EQ(ZKGameWebViewController::removeParamsFromUrl("https://h/p?appid=1", {}), "https://h/p?appid=1");
}

TEST(WebViewRegexTest, MatchesWithoutCaseAndTheEndOfInput) {
    EXPECT_EQ(NSString_Regex::stringByRegex("https://s/app/id123456789?mt=8", "id\\d{8,20}"), "id123456789");
    EXPECT_EQ(NSString_Regex::stringByRegex("https://s/app/ID123456789", "id\\d{8,20}"), "ID123456789");
    EXPECT_EQ(NSString_Regex::stringByRegex("https://s/app/id1234567", "id\\d{8,20}"), "");
    EXPECT_EQ(NSString_Regex::stringByRegex("abc", "("), "");
    EXPECT_TRUE(NSString_Regex::isMatchedByRegex("a&b", "b\\Z"));
    EXPECT_FALSE(NSString_Regex::isMatchedByRegex("b&a", "b\\Z"));
    EXPECT_EQ(NSString_Regex::stringByReplacingOccurrencesOfRegex("a1b22", "(\\d+)", "<$1>"), "a<1>b<22>");
    EXPECT_EQ(NSString_Regex::stringByReplacingOccurrencesOfRegex("a1", "(", "x"), "a1");
    EXPECT_EQ(NSString_Regex::stringListByRegex("A1 a2", "a\\d"), (std::vector<std::string>{"A1", "a2"}));
}

TEST_F(WebViewSigningTest, TheStoreSheetLoadsTheProductOfTheLink) {
    Platform::LocalStore::GetInstance().AddProduct({"123456789", "Product nine", 1.0, "zh_CN@currency=CNY"});
    struct Case {
        std::string url;
        std::string product;
        std::string title;
    };
    const std::vector<Case> cases = {
        {"https://itunes.apple.com/app/id123456789", "123456789", "Product nine"},
        {"https://itunes.apple.com/app/id1234567", "", ""},
        {"https://itunes.apple.com/app/ID123456789", "ID123456789", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto sheet = std::make_shared<GameWebPresentViewController>();
        Platform::UIViewController web;
        sheet->openApp(c.url);
        EXPECT_EQ(sheet->GetRequestedProduct(), c.product);
        // Up before the store answers: the spinner turns while a product loads.
        ASSERT_TRUE(web.presentViewController(sheet, false, nullptr));
        sheet->viewDidAppear();
        ASSERT_NE(sheet->waittingView(), nullptr);
        EXPECT_EQ(sheet->waittingView()->isAnimating(), !c.product.empty());
        TestSupport::PumpMainQueueIdle();
        EXPECT_FALSE(sheet->IsLoading());
        EXPECT_FALSE(sheet->waittingView()->isAnimating());
        EXPECT_TRUE(sheet->waittingView()->isHidden());
        EXPECT_EQ(sheet->GetLoadedTitle(), c.title);
        // The sheet's own finish control takes it away.
        EXPECT_TRUE(sheet->IsPresented());
        ASSERT_NE(sheet->finishItem(), nullptr);
        EXPECT_TRUE(sheet->finishItem()->Tap());
        EXPECT_FALSE(sheet->IsPresented());
        EXPECT_EQ(web.presentedViewController(), nullptr);
    }
}

TEST(WebViewShareImageTest, ANoisyPageShrinksUnderTheLimit) {
    Platform::WebSnapshot noisy;
    noisy.width = 1024;
    noisy.height = 768;
    noisy.rgba.resize(1024u * 768u * 4u);
    std::mt19937 random(7);
    for (size_t i = 0; i < noisy.rgba.size(); ++i) {
        noisy.rgba[i] = (i % 4 == 3) ? 255 : static_cast<uint8_t>(random());
    }
    std::string data = ZKGameWebViewController::ShareImageData(noisy);
    ASSERT_FALSE(data.empty());
    EXPECT_LE(data.size(), 32768u);
    EXPECT_EQ(static_cast<unsigned char>(data[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(data[1]), 0xD8);

    Platform::WebSnapshot flat = noisy;
    std::fill(flat.rgba.begin(), flat.rgba.end(), 255);
    std::string full = ZKGameWebViewController::ShareImageData(flat);
    EXPECT_EQ(full, ZKGameWebViewController::resizeWithImage(flat, 1.0, static_cast<double>(0.6f)));
    EXPECT_TRUE(ZKGameWebViewController::ShareImageData(Platform::WebSnapshot{}).empty());

    // A page still too large at a fifth of its size gets the tenth-size pass; nothing above the limit is
    // ever handed on.
    Platform::WebSnapshot large;
    large.width = 2400;
    large.height = 1800;
    large.rgba.resize(2400u * 1800u * 4u);
    for (size_t i = 0; i < large.rgba.size(); ++i) {
        large.rgba[i] = (i % 4 == 3) ? 255 : static_cast<uint8_t>(random());
    }
    ASSERT_GT(ZKGameWebViewController::resizeWithImage(large, 0.6 - 0.4, 0.6 - 0.4).size(), 32768u);
    data = ZKGameWebViewController::ShareImageData(large);
    EXPECT_LE(data.size(), 32768u);
}

} // namespace
