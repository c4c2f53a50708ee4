#include "sdk/crash/CrashReporter.h"

#include "platform/foundation/Reachability.h"
#include "platform/log/Log.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashUploadHandler.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxSigHandler.h"
#include "tests/sdk/crash/CrashSdkFixture.h"

#include <signal.h>

namespace {

class CrashFacadeTest : public CrashSdkFixture {};

TEST_F(CrashFacadeTest, SettersIgnoreEmptyTextsAndKeepTheirRules) {
    CrashReporter& reporter = CrashReporter::sharedInstance();
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    const std::string empty;
    const std::string key = "APPKEY";
    reporter.setAppKey(nullptr);
    reporter.setAppKey(&empty);
    EXPECT_EQ(model.appId(), "com.quenmar.kvr");
    reporter.setAppKey(&key);
    EXPECT_EQ(model.appId(), "APPKEY");
    const std::string bundle = "com.other";
    reporter.setBundleId(&bundle);
    EXPECT_EQ(model.bundleId(), "com.other");
    EXPECT_EQ(model.appId(), "APPKEY") << "the app id is set only while unset";

    const std::string version = "1.2";
    const std::string b77 = "77";
    const std::string b78 = "78";
    reporter.setBundleVer(&version);
    reporter.setStrInternalBuildNumber(&b77);
    EXPECT_EQ(model.appVersion(), "1.2-77");
    reporter.setStrInternalBuildNumber(&b78);
    EXPECT_EQ(model.appVersion(), "1.2-77");
    EXPECT_EQ(FyxCrashHandler::sharedInstance().strBuildStr, "78");

    const std::string user = "u1";
    reporter.setUserId(&user);
    EXPECT_EQ(model.userid(), "u1");
    reporter.setUserId(&empty);
    EXPECT_EQ(model.userid(), "u1");
}

TEST_F(CrashFacadeTest, TheAttachLogIsCutInUtf16UnitsAtACodePointBoundary) {
    const struct {
        std::string text;
        size_t limit;
        size_t bytes;
    } cases[] = {
        {std::string(20481, 'a'), 20480, 20480},
        {std::string(20480, 'a'), 20480, 20480},
        {"\xE4\xB8\xAD\xE4\xB8\xAD", 1, 3},
        // A character beyond the basic plane costs two units and is never split.
        {"a\xF0\x9F\x98\x80", 2, 1},
        {"a\xF0\x9F\x98\x80", 3, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CrashReporter::CutLength(c.text.data(), c.text.size(), c.limit), c.bytes);
    }
    // On a WLAN the larger limit.
    Platform::Reachability::GetInstance().SetRoutedForTesting(true);
    const std::string big(204801, 'b');
    CrashReporter::sharedInstance().setAttachLog(&big);
    const bool wlan = !Platform::Reachability::GetLocalWiFiAddress().value_or("").empty();
    EXPECT_EQ(FyxCrashHandler::sharedInstance().attachLog.size(), wlan ? 204800u : 20480u);
    Platform::Reachability::GetInstance().SetRoutedForTesting(false);
    FyxCrashHandler::sharedInstance().attachLog.clear();
    CrashReporter::sharedInstance().setAttachLog(nullptr);
    EXPECT_TRUE(FyxCrashHandler::sharedInstance().attachLog.empty());
}

TEST_F(CrashFacadeTest, InstallSwitchesOnOnceAndAgainAfterUninstall) {
    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&lines](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    CrashReporter::setLogLevel(3);
    CrashReporter& reporter = CrashReporter::sharedInstance();
    reporter.install(nullptr, true);
    struct sigaction now {};
    sigaction(SIGSEGV, nullptr, &now);
    EXPECT_EQ(now.sa_sigaction, &crashSignalHandler);
    EXPECT_TRUE(FyxModelBase::isVersionChanged());
    reporter.install(nullptr, true);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "FYX_WARN: alerdy installed");
    reporter.uninstall();
    sigaction(SIGSEGV, nullptr, &now);
    EXPECT_NE(now.sa_sigaction, &crashSignalHandler);
    const std::string user = "player";
    reporter.install(&user, true);
    sigaction(SIGSEGV, nullptr, &now);
    EXPECT_EQ(now.sa_sigaction, &crashSignalHandler);
    EXPECT_EQ(FyxModelBase::getDefualtAnaModel().userid(), "player");
    reporter.uninstall();
}

TEST_F(CrashFacadeTest, LogLevelsGateTheirPrefixes) {
    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&lines](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    const struct {
        int level;
        size_t count;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 3}};
    for (const auto& c : cases) {
        lines.clear();
        CrashReporter::setLogLevel(c.level);
        FYX_LOG("FYX_ERROR: e");
        FYX_LOG("FYX_WARN: w");
        FYX_LOG("FYX_INFO: i");
        ASSERT_EQ(lines.size(), c.count) << c.level;
        if (c.level == 2) {
            EXPECT_EQ(lines[0], "FYX_ERROR: e");
        }
    }
}

} // namespace
