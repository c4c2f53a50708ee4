#include "sdk/crash/FyxBundleUtil.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxModelBase.h"

#include "platform/foundation/PropertyList.h"
#include "platform/log/Log.h"
#include "sdk/crash/CrashReporter.h"
#include "tests/sdk/crash/CrashSdkFixture.h"

#include <sys/stat.h>
#include <sys/utsname.h>

#include <filesystem>
#include <regex>
#include <vector>

namespace {

class CrashModelTest : public CrashSdkFixture {};

TEST_F(CrashModelTest, TheModelIsMadeFromTheAppsInfoWithoutReadingAFile) {
    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&lines](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    CrashReporter::setLogLevel(4);
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    utsname name{};
    uname(&name);
    EXPECT_EQ(model.sdkId(), "quenmar.mpelta.analytics");
    EXPECT_EQ(model.sdkVersion(), "1.8.0");
    EXPECT_EQ(model.userid(), "10000");
    EXPECT_EQ(model.platformId(), 2);
    EXPECT_EQ(model.gatewayIP(), "unknown");
    EXPECT_EQ(model.appId(), "com.quenmar.kvr");
    EXPECT_EQ(model.appVersion(), "2.1.0(2103)");
    EXPECT_EQ(model.appVerbuild(), "build-uuid-1");
    EXPECT_EQ(model.hardwareOs(), std::string(name.machine) + ";iPhone OS 8.1.2");
    EXPECT_FLOAT_EQ(model.osVerFloat(), 8.1f);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(
        lines[0],
        "FYX_INFO: appkey com.quenmar.kvr -bundle id- com.quenmar.kvr ver 2.1.0(2103) version build-uuid-1");
    EXPECT_FALSE(std::filesystem::exists(m_dir.File(FyxModelBase::kKeyStoreName)));

    // The Info app key wins over the bundle id.
    Platform::AppInfo::GetInstance().SetValue("APPKEY_VISTRO", "KEY1");
    FyxModelBase::ResetInstance();
    EXPECT_EQ(FyxModelBase::getDefualtAnaModel().appId(), "KEY1");
    EXPECT_EQ(FyxModelBase::getDefualtAnaModel().bundleId(), "com.quenmar.kvr");
}

TEST_F(CrashModelTest, TheKeyStoreStartsEmptyOrFromTheAnalyticsStoreAndIsWrittenWhole) {
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    EXPECT_EQ(model.getKey("a"), "");
    model.persistKey("a", "1");
    auto own = Platform::PropertyList::ReadFile(m_dir.File(".fyxios.plist"));
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->Size(), 1u);
    struct stat info {};
    ASSERT_EQ(stat(m_dir.File(".fyxios.plist").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Only the analytics store: all its keys are taken, and it is never written here.
    std::filesystem::remove(m_dir.File(".fyxios.plist"));
    Platform::PlistValue analytics = Platform::PlistValue::MakeDictionary();
    analytics.Set("ana_ostrel", "OST-1");
    analytics.Set("other", int64_t{5});
    ASSERT_TRUE(Platform::PropertyList::WriteFile(m_dir.File(".fyx.plist"), analytics));
    const std::string before = TestSupport::TempDir::Read(m_dir.File(".fyx.plist"));
    Restart();
    FyxModelBase& next = FyxModelBase::getDefualtAnaModel();
    EXPECT_EQ(FyxBundleUtil::getOstrel(), "OST-1");
    next.persistKey("b", "2");
    own = Platform::PropertyList::ReadFile(m_dir.File(".fyxios.plist"));
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->Size(), 3u);
    EXPECT_EQ(TestSupport::TempDir::Read(m_dir.File(".fyx.plist")), before);

    // A key set in memory only is lost with the process.
    next.setKey("memory", "x");
    Restart();
    EXPECT_EQ(FyxModelBase::getDefualtAnaModel().getKey("memory"), "");
    EXPECT_EQ(FyxModelBase::getDefualtAnaModel().getKey("b"), "2");
}

TEST_F(CrashModelTest, MovingTheStoreUnderAMissingParentIsRefused) {
    std::vector<std::string> lines;
    Platform::SetLogLevel(Platform::LogLevel::Debug);
    Platform::SetLogSink(
        [&lines](Platform::LogLevel, const char*, const char* message) { lines.push_back(message); });
    CrashReporter::setLogLevel(1);
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    const std::string path = model.GetKeyStorePath();
    model.resetBundlePath(m_dir.File("missing/child"));
    EXPECT_EQ(model.GetKeyStorePath(), path);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "FYX_ERROR: error reset bundle path");
    model.resetBundlePath(m_dir.File("moved"));
    EXPECT_EQ(model.GetKeyStorePath(), m_dir.File("moved/.fyxios.plist"));
}

TEST_F(CrashModelTest, TheVersionCheckMarksAFirstRunAndComparesWithTheStoredVersion) {
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    model.checkVer();
    EXPECT_TRUE(FyxModelBase::isVersionChanged());
    EXPECT_EQ(model.getVersionHash(), "2.1.0(2103)");
    Restart();
    FyxModelBase::getDefualtAnaModel().checkVer();
    EXPECT_FALSE(FyxModelBase::isVersionChanged());
    const std::string version = "3.0";
    CrashReporter::sharedInstance().setBundleVer(&version);
    EXPECT_TRUE(FyxModelBase::isVersionChanged());
    EXPECT_EQ(FyxModelBase::getDefualtAnaModel().getVersionHash(), "3.0");
}

TEST_F(CrashModelTest, TheOpenUdidIsOneValueKeptInTheKeychain) {
    const std::string first = FyxBundleUtil::getAnaOpenUdid();
    EXPECT_TRUE(
        std::regex_match(first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_EQ(FyxBundleUtil::getAnaOpenUdid(), first);
    // The store was never written: the next process reads the keychain.
    Restart();
    EXPECT_EQ(FyxBundleUtil::getAnaOpenUdid(), first);
    EXPECT_EQ(FyxBundleUtil::getOstrel(), "");
    int error = 0;
    EXPECT_TRUE(
        FyxBundleUtil::storeUsername("fyx.ostrel", "K", FyxBundleUtil::kKeychainService, true, &error));
    EXPECT_EQ(FyxBundleUtil::getOstrel(), "K");
}

TEST_F(CrashModelTest, KeychainItemsFollowTheirErrorRules) {
    const char* service = FyxBundleUtil::kKeychainService;
    int error = 0;
    const struct {
        const char* account;
        const char* text;
        bool update;
        bool result;
        int error;
        const char* stored;
    } cases[] = {
        {"acc", "one", true, true, 0, "one"},  {"acc", "one", true, true, 0, "one"},
        {"acc", "two", false, true, 0, "one"}, {"acc", "two", true, true, 0, "two"},
        {"", "x", true, false, -2000, "two"},  {"acc", "", true, false, -2000, "two"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FyxBundleUtil::storeUsername(c.account, c.text, service, c.update, &error), c.result)
            << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(FyxBundleUtil::getPasswordForUsername("acc", service, nullptr), c.stored) << c.text;
    }
    // An item that exists without data.
    Platform::KeychainItem empty;
    empty.service = service;
    empty.account = "nodata";
    ASSERT_EQ(Platform::Keychain::GetInstance().Add(empty), 0);
    EXPECT_EQ(FyxBundleUtil::getPasswordForUsername("nodata", service, &error), "");
    EXPECT_EQ(error, -1999);
    EXPECT_EQ(FyxBundleUtil::getPasswordForUsername("none", service, &error), "");
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(FyxBundleUtil::deleteItemForUsername("acc", service, &error));
    EXPECT_FALSE(FyxBundleUtil::deleteItemForUsername("acc", service, &error));
    EXPECT_EQ(error, -25300);
}

TEST_F(CrashModelTest, TimeTextsTruncateTowardZeroInLocalTime) {
    const struct {
        double seconds;
        const char* full;
        const char* file;
        const char* day;
    } cases[] = {
        {1425690301.9, "2015-03-07 09:05:01", "2015-03-07-09-05-01", "2015-03-07"},
        {-0.5, "1970-01-01 08:00:00", "1970-01-01-08-00-00", "1970-01-01"},
        {1.9, "1970-01-01 08:00:01", "1970-01-01-08-00-01", "1970-01-01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FyxDeviceUtil::getFullTimeStrBy(c.seconds), c.full);
        EXPECT_EQ(FyxDeviceUtil::getFullTimeFileStrBy(c.seconds), c.file);
        EXPECT_EQ(FyxDeviceUtil::getDayTimeStrBy(c.seconds), c.day);
    }
}

TEST_F(CrashModelTest, ProcReadersGiveMemoryCpuAndNames) {
    m_dir.Write("proc/meminfo", "MemTotal: 100 kB\nMemFree: 12 kB\n");
    m_dir.Write("proc/stat", "cpu 30 0 10 60 0 0\n");
    FyxDeviceUtil::SetProcRoot(m_dir.File("proc"));
    EXPECT_FLOAT_EQ(FyxDeviceUtil::getFreeMemory(), 12288.0f);
    EXPECT_FLOAT_EQ(FyxDeviceUtil::getCpuUsage(), 40.0f);
    // No tick since: nothing used.
    EXPECT_FLOAT_EQ(FyxDeviceUtil::getCpuUsage(), 0.0f);
    m_dir.Write("proc/stat", "bad\n");
    EXPECT_FLOAT_EQ(FyxDeviceUtil::getCpuUsage(), -1.0f);
    FyxDeviceUtil::ResetInstance();
    // The real ones, once.
    EXPECT_GT(FyxDeviceUtil::getFreeMemory(), 0.0f);
    EXPECT_FALSE(FyxDeviceUtil::getProcessName().empty());
    EXPECT_LE(FyxDeviceUtil::getProcessName().size(), 15u);
    EXPECT_FLOAT_EQ(FyxDeviceUtil::getFreeSDCard(), -1.0f);
}

} // namespace
