/*
 * Checks the facade and the push bridge with plain tests instead of a fixture, so values set in
 * the singletons carry over to later tests in the same process. The facade tests feed it a record,
 * a stored wakeup or set-up calls and look at what it returns, delivers or keeps. The push test
 * first redirects folders and defaults to a temporary directory, then drives the bridge and reads
 * its counters.
 */
#include "sdk/platform/ZKApnsInterface.h"
#include "sdk/platform/ZKInterface.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKPlatformObserver.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "sdk/crash/CrashReporter.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/push/PushService.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// Keeps the open id of each wakeup and ignores the other notifications, so a delivery can be
// checked by comparing one list of texts.
class WakeupObserver : public ZKPlatformObserver {
public:
    void OnLoginNotify(LoginRet&) override {}
    void OnShareNotify(ShareRet&) override {}
    void OnWakeupNotify(WakeupRet& wakeup) override { wakeups.push_back(wakeup.open_id); }
    void OnRelationNotify(RelationRet&) override {}
    void OnLocationNotify(RelationRet&) override {}
    void OnLocationGotNotify(LocationRet&) override {}
    void OnFeedbackNotify(int, const std::string&) override {}
    std::string OnCrashExtMessageNotify() override { return ""; }
    std::vector<std::string> wakeups;
};

TEST(ZKPlatformTest, OnlyTheGuestPlatformIsInstalledHere) {
    // The plain numbers 0 and -1 must give false like the platforms that are not installed, not an
    // error.
    const struct {
        int platform;
        bool installed;
    } cases[] = {
        {ePlatform_Guest, true}, {ePlatform_MW, false}, {ePlatform_Pelta, false}, {0, false}, {-1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZKPlatform::GetInstance()->ZKIsPlatformInstalled(c.platform), c.installed) << c.platform;
    }
}

TEST(ZKPlatformTest, WithoutAStoredLoginTheRecordKeepsWhatTheCallerPutIn) {
    LoginRet record;
    // Values a fresh record would not hold: if the call overwrote them despite finding no login,
    // the checks below would show it.
    record.flag = -1;
    record.open_id = "given";
    EXPECT_EQ(ZKPlatform::GetInstance()->ZKGetLoginRecord(record), 0);
    EXPECT_EQ(record.flag, -1);
    EXPECT_EQ(record.platform, 0);
    EXPECT_EQ(record.open_id, "given");
}

TEST(ZKPlatformTest, AStoredWakeupReachesTheNextObserverOnce) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    // The delivery below needs this starting point: no observer may have been set earlier in the
    // process.
    EXPECT_EQ(platform->GetObserver(), nullptr);
    // nlohmann::json turns a list of pairs that start with a text into an object, so this is one
    // dictionary with three members.
    ZKUserDefaults::SetDictionary("WakeupShareData", {{"flag", 0}, {"platform", 1}, {"open_id", "w1"}});
    WakeupObserver first;
    WakeupObserver second;
    platform->ZKSetObserver(&first);
    platform->ZKSetObserver(&second);
    EXPECT_EQ(platform->GetObserver(), &second);
    EXPECT_EQ(first.wakeups, std::vector<std::string>{"w1"});
    EXPECT_TRUE(second.wakeups.empty());
}

TEST(ZKPlatformTest, SetUpCallsAreKept) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    platform->ZKSetPermission(0xFFFFFF);
    platform->ZKSetLogDisabled(false);
    platform->ZKEnableCrashReport(true, false);
    platform->ZKLogPlatformSDKVersion();
    EXPECT_EQ(platform->GetPermission(), 0xFFFFFFu);
    EXPECT_FALSE(ZKUserDefaults::GetBool("zelkitLogDisenabled"));
    EXPECT_TRUE(CrashReporter::sharedInstance().IsInstalled());
}

TEST(ZKApnsInterfaceTest, TheBridgeKeepsTheTokenCountsMessagesAndClearsTheBadge) {
    // Push is on only when the application's settings switch it on.
    TestSupport::TempDir dir;
    // The folders, the defaults file and the push switch are set before the first bridge call, so
    // the bridge works with this test's directory and settings.
    Platform::AppFolders::GetInstance().SetDocumentsFolder(dir.Path());
    Platform::AppFolders::GetInstance().SetCachesFolder(dir.Path());
    Platform::UserDefaults::GetInstance().SetFilePath(dir.File("defaults.txt"));
    Platform::AppInfo::GetInstance().SetValue("ZELKIT_PUSH_SWITCH", "ON");
    ZKApnsInterface::ZKSuccessedRegisterdAPNSWithToken({1, 2, 3});
    EXPECT_EQ(ZKApnsInterface::GetRegisteredToken(), (std::vector<uint8_t>{1, 2, 3}));
    ZKApnsInterface::ZKReceivedMSGFromAPNSWithDict({{"aps", {{"alert", "x"}}}});
    // The count is exact, so it relies on no earlier message having reached the bridge in this
    // process.
    EXPECT_EQ(ZKApnsInterface::GetReceivedMessageCount(), 1);
    // Set to 3 first, so that the 0 below is the effect of the call and not the starting value.
    Platform::PushService::GetInstance().SetBadgeNumber(3);
    ZKApnsInterface::ZKCleanBadgeNumber();
    EXPECT_EQ(Platform::PushService::GetInstance().GetBadgeNumber(), 0);
    EXPECT_FALSE(ZKInterface::HandleOpenURL("pelta://x"));
}

} // namespace
