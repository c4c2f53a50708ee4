/*
 * Checks what an application learns about itself and its surroundings: version numbers, the
 * entries of a key-value file, localized strings, folders, notifications and a clock that can be
 * set. The info, folder and notification objects are shared by the whole process, and the clock is
 * reached through static calls. A package folder, system version or time set in one test therefore
 * stays set for the tests after it. The environment variables that the folder test changes are put
 * back by that test.
 */
#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WallClock.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

namespace {

TEST(AppInfoTest, SystemVersionsAreNumbersSoLaterSystemsNeverReadOlder) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"8", 800},     {"8.1", 810},      {"7.1.2", 712}, {"9.3.5", 935}, {"10", 1000},
        {"10.3", 1030}, {"6.1.0-18", 610}, {"", 0},        {"abc", 0},     {"12.0.1.7", 1201},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Platform::AppInfo::ParseVersionNumber(c.text), c.expected) << c.text;
    }
}

TEST(AppInfoTest, ValuesComeFromTheKeyValueFileOfThePackage) {
    TestSupport::TempDir dir;
    // Pairs with and without spaces around the equals sign must read alike, and neither the
    // comment line nor the line without a pair may disturb the others.
    dir.Write("Info.txt", "# application\nCFBundleShortVersionString = 1.4.2\nCFBundleVersion=142\n"
                          "PeltaAppID = 1105\nlocalized.ok = 好\nnot a pair\n");
    Platform::AppFolders::GetInstance().SetPackageFolder(dir.Path());
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    EXPECT_EQ(info.GetShortVersion(), "1.4.2");
    EXPECT_EQ(info.GetBuildVersion(), "142");
    EXPECT_EQ(info.GetValue("PeltaAppID"), "1105");
    // The file above names no identifier, so this value has to come from elsewhere.
    EXPECT_EQ(info.GetBundleIdentifier(), "com.quenmar.kelvarin");
    EXPECT_EQ(info.GetLocalizedString("ok"), "好");
    // "ok" is found under "localized.ok"; a key without such an entry comes back as itself.
    EXPECT_EQ(info.GetLocalizedString("cancel"), "cancel");
    EXPECT_EQ(info.GetSystemVersion(), Platform::AppInfo::kDesktopSystemVersion);
    info.SetValue(Platform::AppInfo::kSystemVersionKey, "10.3");
    EXPECT_EQ(info.GetSystemVersion(), "10.3");
}

TEST(AppFoldersTest, CachesAndDocumentsFollowTheXdgFolders) {
    TestSupport::TempDir dir;
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const char* data = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the text that getenv pointed
    // to.
    const std::string savedCache = cache != nullptr ? cache : "";
    const std::string savedData = data != nullptr ? data : "";
    setenv("XDG_CACHE_HOME", dir.File("cache").c_str(), 1);
    setenv("XDG_DATA_HOME", dir.File("data").c_str(), 1);
    Platform::AppFolders& folders = Platform::AppFolders::GetInstance();
    EXPECT_EQ(folders.GetCachesFolder(), dir.File("cache/kelvarin"));
    EXPECT_EQ(folders.GetDocumentsFolder(), dir.File("data/kelvarin"));
    // The temporary folder starts without this subfolder, so asking for the path must also have
    // created it.
    EXPECT_TRUE(std::filesystem::is_directory(folders.GetCachesFolder()));
    for (const auto& [name, saved] :
         {std::pair{"XDG_CACHE_HOME", savedCache}, {"XDG_DATA_HOME", savedData}}) {
        if (saved.empty()) {
            unsetenv(name);
        } else {
            setenv(name, saved.c_str(), 1);
        }
    }
    EXPECT_FALSE(folders.GetPackageFolder().empty());
}

TEST(NotificationCenterTest, ObserversHearTheirNameOrEveryNameUntilRemoved) {
    Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
    std::vector<std::string> heard;
    // The owners serve by their addresses alone, as the identity to remove an observer by; their
    // values are not read.
    int owner1 = 0;
    int owner2 = 0;
    center.AddObserver(&owner1, "a",
                       [&](const std::string& name, const Platform::NotificationCenter::UserInfo& info) {
                           heard.push_back("1:" + name + ":" + (info.count("k") ? info.at("k") : ""));
                       });
    center.AddObserver(&owner2, "",
                       [&](const std::string& name, const Platform::NotificationCenter::UserInfo&) {
                           heard.push_back("2:" + name);
                       });
    center.Post("a", {{"k", "v"}});
    center.Post("b");
    center.RemoveObserver(&owner1);
    center.Post("a");
    // The first "a" reaches both observers in the order they were added, "b" only the one with the
    // empty name, and the last "a" only the one that is left.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:a:v", "2:a", "2:b", "2:a"}));
}

TEST(WallClockTest, SettingTheTimeWakesAWaiter) {
    Platform::WallClock::SetTestTime(1000.0);
    EXPECT_EQ(Platform::WallClock::Now(), 1000.0);
    std::thread setter([] { Platform::WallClock::SetTestTime(1006.0); });
    // The time is checked again after every wait, since a wait may also end by its timeout. The
    // short limit keeps a change that falls between the check and the wait from blocking the test.
    while (Platform::WallClock::Now() != 1006.0) {
        Platform::WallClock::WaitForChange(0.1);
    }
    setter.join();
    EXPECT_EQ(Platform::WallClock::Now(), 1006.0);
}

} // namespace
