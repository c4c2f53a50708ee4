#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/crash/CrashReporter.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZELKITLogger.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/AppUrl.h"
#include "platform/http/HttpRequest.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace {

class ZELKITLoggerTest : public PlatformSdkTest {};

std::string LocalStamp(double seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

TEST_F(ZELKITLoggerTest, LinesGetTheirEnvelopeAndEscapes) {
    const struct {
        bool withAppId;
        const char* openId;
        const char* message;
        std::string expectedTail;
    } cases[] = {
        {true, "o#1", "sig***has # inside", "#100200#o*SHARP*1#NULL#sig#has *SHARP* inside#LogReportEnd"},
        {false, nullptr, "plain", "#NULL#NULL#NULL#plain#LogReportEnd"},
    };
    for (const auto& c : cases) {
        if (!c.withAppId) {
            Platform::AppInfo::ResetInstance();
        }
        if (c.openId != nullptr) {
            ZKUserDefaults::SetText("current_openid", c.openId);
        } else {
            ZKUserDefaults::Remove("current_openid");
        }
        EXPECT_EQ(ZELKITLogger::BuildLine(c.message),
                  "LogReportStart#" + LocalStamp(kNow) + "#1#2.3.4i" + c.expectedTail)
            << c.message;
    }
}

TEST_F(ZELKITLoggerTest, CallsAppendToTheFileAndTheConsoleOnlyWhileSwitchedOn) {
    std::vector<std::string> console;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink([&](Platform::LogLevel, const char* tag, const char* message) {
        if (std::string(tag) == "ZELKIT") {
            console.push_back(message);
        }
    });
    ZKUserDefaults::SetBool("zelkitLogDisenabled", false);
    ZKLOG(" first %d", 1);
    EXPECT_TRUE(console.empty());
    ZKUserDefaults::SetBool("zelkitLogDisenabled", true);
    ZELKITLogger::sharedInstance().zelkitLog("%s*** second", "f()");
    ZELKITLogger::sharedInstance().zelkitLog(nullptr);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("#f()# second#LogReportEnd"), std::string::npos);
    const std::string file = LogText();
    const auto firstAt = file.find("_Test::TestBody()# first 1#LogReportEnd\n");
    EXPECT_NE(firstAt, std::string::npos) << file;
    EXPECT_LT(firstAt, file.find("#f()# second#LogReportEnd\n"));
}

TEST_F(ZELKITLoggerTest, SecretsShowOnlyTheirLength) {
    const nlohmann::json row = {{"openId", "o1"},
                                {"accessTokenValue", "secret-token"},
                                {"payTokenValue", "pay"},
                                {"reqid", "abcd"},
                                {"guestid", "g-1"},
                                {"nested", {{"code", "xyz"}}},
                                {"flag", 0}};
    const std::string text = ZELKITLogger::Describe(row);
    for (const char* secret : {"secret-token", "\"pay\"", "abcd", "g-1", "xyz"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    EXPECT_NE(text.find("\"accessTokenValue\":\"<12 chars>\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"openId\":\"o1\""), std::string::npos);
    LoginRet record;
    record.open_id = "o2";
    record.token.push_back({1, "tok-value", 5});
    record.pf_key = "pfk";
    const std::string described = ZELKITLogger::Describe(record);
    EXPECT_EQ(described.find("tok-value"), std::string::npos);
    EXPECT_EQ(described.find("pfk"), std::string::npos);
}

TEST_F(ZELKITLoggerTest, TheFileIsCappedAndRotatedIntoOneEarlierFile) {
    const std::string path = ZELKITLogger::GetLogPath();
    const std::string earlier = path + AnalyticsInterface::kEarlierLogSuffix;
    const std::string filler(1000, 'x');
    // A little over three files' worth of lines.
    const std::size_t lines = 3 * AnalyticsInterface::kMaxLogFileBytes / filler.size() + 10;
    for (std::size_t i = 0; i < lines; ++i) {
        ZKLOG(" %s", filler.c_str());
    }
    ZKLOG(" last line");
    const std::string current = TestSupport::TempDir::Read(path);
    const std::string before = TestSupport::TempDir::Read(earlier);
    EXPECT_LE(current.size(), AnalyticsInterface::kMaxLogFileBytes);
    EXPECT_LE(before.size(), AnalyticsInterface::kMaxLogFileBytes);
    EXPECT_GT(before.size(), AnalyticsInterface::kMaxLogFileBytes / 2);
    EXPECT_NE(current.find("last line#LogReportEnd\n"), std::string::npos);
    // Whole lines only, in both.
    EXPECT_EQ(before.rfind("LogReportStart#", 0), 0u);
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.back(), '\n');
}

TEST_F(ZELKITLoggerTest, RequestUrlsLeaveTheirSignatureOutOfTheFile) {
    Platform::AppInfo::GetInstance().SetValue("ZELKIT_URL", "https://sdk.example.com");
    Platform::AppInfo::GetInstance().SetValue("PeltaAppKey", "peltakey");
    Platform::HttpRequest& request =
        OpenApiHttp::sharedInstance().getAsiHttpRequestWith("/relation/peltaprofile/", 6006, 2, "");
    const std::optional<Platform::ParsedUrl> url = Platform::AppUrl::Parse(request.GetUrl());
    ASSERT_TRUE(url);
    const std::string sig = url->GetQueryValue("sig").value_or("");
    ASSERT_EQ(sig.size(), 32u);
    const std::string log = LogText();
    EXPECT_NE(log.find("~~url = "), std::string::npos);
    EXPECT_NE(log.find("sig=<32 chars>"), std::string::npos);
    EXPECT_EQ(log.find(sig), std::string::npos);
}

TEST_F(ZELKITLoggerTest, UrlsShowSecretQueryValuesOnlyByLength) {
    const struct {
        const char* url;
        const char* described;
    } cases[] = {
        {"mw1://oauth?code=C0DE9&state=s1", "mw1://oauth?code=<5 chars>&state=s1"},
        {"x://h?openid=o&atoken=AT&refreshToken=&pf=p",
         "x://h?openid=o&atoken=<2 chars>&refreshToken=<0 chars>&pf=p"},
        {"x://h?flag&a=1&", "x://h?flag&a=1&"},
        {"x://h/path", "x://h/path"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZELKITLogger::DescribeUrl(c.url), c.described);
    }
}

TEST_F(ZELKITLoggerTest, TheCrashTextIsLoggedAndAttached) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    RecordingPlatformObserver observer;
    observer.crashText = "crash extra";
    platform->ZKSetObserver(&observer);
    // Taken when the observer is set, so the signal handler's callback has nothing left to build.
    EXPECT_NE(LogText().find("reportString = crash extra"), std::string::npos);
    EXPECT_EQ(CrashReporter::sharedInstance().GetAttachLog(), "crash extra");
    observer.crashText = "too late";
    EXPECT_EQ(ExtCrashMessage(), 1);
    EXPECT_EQ(LogText().find("too late"), std::string::npos);
    EXPECT_EQ(CrashReporter::sharedInstance().GetAttachLog(), "crash extra");
    std::remove(m_dir.File("zelkit.log").c_str());
    EXPECT_TRUE(ZELKITLogger::sharedInstance().zelkitLogIfFree("%s", "free"));
    EXPECT_NE(LogText().find("#free#"), std::string::npos);
}

} // namespace
