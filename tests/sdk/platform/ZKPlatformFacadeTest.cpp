/*
 * Exercises the platform facade through stored user defaults and application settings, then reads
 * the effects back from the analytics, crash and push classes, the log text and a recording
 * observer. Start-up work happens on the first GetInstance call, so the tests of it seed their
 * values before that call. Later tests store a login or a wakeup as a dictionary and check both
 * what reaches the observer and what is left in storage. Much of this state sits in singletons and
 * static classes, so the order of seeding and calling matters.
 */
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/analytics_b/QDL.h"
#include "sdk/crash/CrashReporter.h"
#include "platform/ui/Alert.h"
#include "sdk/platform/PushHelper.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <sstream>

#include <unistd.h>

namespace {

class ZKPlatformFacadeTest : public PlatformSdkTest {};

TEST_F(ZKPlatformFacadeTest, TheFirstUseKeysTheNeighbourSdksAndClearsTheSessionKeys) {
    // These seeds must precede GetInstance: its start-up erases ZK_PF and passes current_openid to
    // analytics as the user id.
    ZKUserDefaults::SetInteger("currentPlatformType", 5);
    ZKUserDefaults::SetText("ZK_PF", "old");
    ZKUserDefaults::SetText("current_openid", "user-1");
    ZKPlatform* platform = ZKPlatform::GetInstance();
    EXPECT_EQ(platform->GetPermission(), 0xffffffu);
    EXPECT_EQ(platform->GetCurrentPlatform(), 5);
    // nullopt means the key itself is gone, which is stricter than finding an empty text under it.
    EXPECT_EQ(ZKUserDefaults::GetText("ZK_PF"), std::nullopt);
    EXPECT_FALSE(ZKUserDefaults::GetBool("ZKLocalLogReport"));
    EXPECT_TRUE(ZKUserDefaults::GetBool("ZELKITguestImgrateFlag"));
    // One number, 100200, serves three services: prefix i for the crash reporter and analytics A,
    // prefix Iqc for analytics B, which takes the key twice with a bar between.
    EXPECT_EQ(CrashReporter::sharedInstance().GetAppKey(), "i100200");
    EXPECT_TRUE(CrashReporter::sharedInstance().IsInstalled());
    EXPECT_EQ(AnalyticsInterface::GetAppKey(), "i100200");
    EXPECT_EQ(AnalyticsInterface::GetUserId(), "user-1");
    EXPECT_EQ(QDL::GetAppKey(), "Iqc100200|Iqc100200");
    EXPECT_NE(LogText().find("# ZELKIT INSTANCE#"), std::string::npos);
    // No server address configured: the start names it in an alert.
    ASSERT_NE(PushHelper::sharedInstance().GetShownAlert(), nullptr);
    // The ASSERT above ends the test on a null alert, so this dereference is reached with a real
    // pointer.
    EXPECT_EQ(PushHelper::sharedInstance().GetShownAlert()->GetMessage(),
              "使用的ZELKIT服务器地址为：\n(null)");
}

TEST_F(ZKPlatformFacadeTest, AnalyticsBFallsBackToTheMessengerBAppId) {
    // Must run before GetInstance, which picks the keys on first use; a later change would come
    // too late for this check.
    Platform::AppInfo::GetInstance().SetValue("PeltaAppID", "");
    ZKPlatform::GetInstance();
    EXPECT_EQ(QDL::GetAppKey(), "Imwmwa1b2|Imwmwa1b2");
    // No messenger-A id gives the crash reporter no key: it keeps the application's own id.
    EXPECT_EQ(CrashReporter::sharedInstance().GetAppKey().rfind('i', 0), std::string::npos);
}

TEST_F(ZKPlatformFacadeTest, TheVersionLinesComeInOrder) {
    ZKPlatform::GetInstance()->ZKLogPlatformSDKVersion();
    std::istringstream lines(LogText());
    std::vector<std::string> found;
    for (std::string line; std::getline(lines, line);) {
        // The search is case-sensitive. The capital V in sdkSubVersion hides it from the first
        // test, so it needs one of its own.
        if (line.find("version") != std::string::npos || line.find("sdkSubVersion") != std::string::npos) {
            found.push_back(line);
        }
    }
    const char* expected[] = {
        " MW version =1.4.3",     " QDL version =1.4.2", " Vistro version = ",     " pelta sdk version =",
        " pelta sdkSubVersion =", " pelta version =",    " ZELKIT version =2.3.4i"};
    // The ASSERT also keeps found[i] in range in the loop below, besides ruling out an extra
    // matching line.
    ASSERT_EQ(found.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        // A substring match leaves room for what the log puts before the text and for version
        // values that are not pinned here.
        EXPECT_NE(found[i].find(expected[i]), std::string::npos) << found[i];
    }
}

TEST_F(ZKPlatformFacadeTest, IdentifiersAndDefaults) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    EXPECT_EQ(platform->ZKGetPayTokenValidTime(), 172800);
    // A stored 0 is treated like a missing lifetime and gives 172800, whereas 600 is used as it
    // stands.
    ZKUserDefaults::SetInteger("paytokenExpiredTime", 0);
    EXPECT_EQ(platform->ZKGetPayTokenValidTime(), 172800);
    ZKUserDefaults::SetInteger("paytokenExpiredTime", 600);
    EXPECT_EQ(platform->ZKGetPayTokenValidTime(), 600);
    // A lifetime past an int stops at its end rather than wrapping to 1600.
    ZKUserDefaults::SetInteger("paytokenExpiredTime", 4294967296LL + 1600);
    EXPECT_EQ(platform->ZKGetPayTokenValidTime(), 2147483647);
    // The channel is looked up on each call: at first 9528 comes back and the log names
    // CHANNEL_VISTRO, and once the setting exists the same instance returns 77.
    EXPECT_EQ(platform->ZKGetChannelId(), "9528");
    EXPECT_NE(LogText().find("CHANNEL_VISTRO"), std::string::npos);
    Platform::AppInfo::GetInstance().SetValue("CHANNEL_VISTRO", "77");
    EXPECT_EQ(platform->ZKGetChannelId(), "77");
    EXPECT_EQ(platform->ZKGetVersion(), "2.3.4i");

    // The register channel is the second of the dash-separated parts, given that there are at
    // least three: x-y-z-w yields y, a-b yields nothing, and a--c yields its empty middle part.
    const struct {
        const char* pf;
        const char* channel;
    } cases[] = {{"a-b-c", "b"}, {"a-b", ""}, {"a--c", ""}, {"", ""}, {"x-y-z-w", "y"}};
    for (const auto& c : cases) {
        ZKUserDefaults::SetText("ZK_PF", c.pf);
        EXPECT_EQ(platform->ZKGetRegisterChannelId(), c.channel) << c.pf;
    }
}

TEST_F(ZKPlatformFacadeTest, EventsDropEmptyPairsAndOnlyAnalyticsBSeesTheLoginType) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    // Five pairs shrink to two: those with an empty key or an empty value go, and the repeated key
    // a keeps its last value, 2.
    std::vector<KVPair> params = {{"a", "1"}, {"", "x"}, {"b", ""}, {"a", "2"}, {"c", "3"}};
    platform->ZKReportEvent("evt", params, true);
    // A null body reports nothing to either service, so three calls leave two actions and two
    // events. A text body travels as a single pair under evtBody.
    platform->ZKReportEventBody("body", nullptr, false);
    platform->ZKReportEventBody("body", "text", false);
    const auto& actions = AnalyticsInterface::GetUserActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_TRUE(actions[0].direct);
    EXPECT_EQ(actions[0].params, (AnalyticsInterface::Params{{"a", "2"}, {"c", "3"}}));
    EXPECT_FALSE(actions[1].direct);
    EXPECT_EQ(actions[1].params, (AnalyticsInterface::Params{{"evtBody", "text"}}));
    const auto& events = QDL::GetEvents();
    ASSERT_EQ(events.size(), 2u);
    // loginType is None because this test stores no login. Analytics A received the same call
    // without that pair.
    EXPECT_EQ(events[0].props,
              (std::map<std::string, std::string>{{"a", "2"}, {"c", "3"}, {"loginType", "None"}}));
}

TEST_F(ZKPlatformFacadeTest, TheObserverGetsAStoredWakeupAloneElseTheShareCodeOfItsPlatform) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    // A stored messenger-B login makes platform 1 current.
    LoginRet login;
    login.platform = ePlatform_MW;
    login.open_id = "mw-open";
    // The expiry lies 100 past kNow, so the token still counts as valid when the current platform
    // is worked out.
    login.token.push_back({eToken_MWAccess, "a", static_cast<int64_t>(kNow) + 100});
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(login));

    WakeupRet stored;
    stored.platform = 2;
    stored.open_id = "from-wakeup";
    stored.extInfo = {{"k", "v"}};
    // The wakeup and both share codes are stored together, so the test can tell which one is
    // delivered and which are left alone.
    ZKUserDefaults::SetDictionary("WakeupShareData", ZKCommonMethods::getDictFromWakeUpRet(&stored));
    ZKUserDefaults::SetText("MWShareCode", "mw-code");
    ZKUserDefaults::SetText("PeltaShareCode", "pelta-code");

    RecordingPlatformObserver first;
    platform->ZKSetObserver(&first);
    ASSERT_EQ(first.wakeups.size(), 1u);
    EXPECT_EQ(first.wakeups[0].open_id, "from-wakeup");
    EXPECT_EQ(first.wakeups[0].extInfo.size(), 1u);
    // The stored wakeup went out by itself: the share code is neither delivered with it nor used
    // up.
    EXPECT_EQ(ZKUserDefaults::GetText("MWShareCode"), std::optional<std::string>("mw-code"));

    RecordingPlatformObserver second;
    platform->ZKSetObserver(&second);
    ASSERT_EQ(second.wakeups.size(), 1u);
    // With the wakeup consumed, the second observer gets the share code of current platform 1,
    // carried in open_id. That code is then erased, while the one for the other platform stays.
    EXPECT_EQ(second.wakeups[0].open_id, "mw-code");
    EXPECT_EQ(second.wakeups[0].platform, 1);
    EXPECT_EQ(ZKUserDefaults::GetText("MWShareCode"), std::nullopt);
    EXPECT_EQ(ZKUserDefaults::GetText("PeltaShareCode"), std::optional<std::string>("pelta-code"));

    // Null is a valid argument and detaches the observer that was set before.
    platform->ZKSetObserver(nullptr);
    EXPECT_EQ(platform->GetObserver(), nullptr);
}

TEST_F(ZKPlatformFacadeTest, LogoutKeepsTheRowsAndSwitchUserAcceptsOnlyUsableLogins) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    // Logging out with no login stored still reports success.
    EXPECT_TRUE(platform->ZKLogout());
    LoginRet login;
    login.platform = ePlatform_Pelta;
    login.open_id = "p1";
    login.token.push_back({eToken_PeltaAccess, "acc", static_cast<int64_t>(kNow) + 100});
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(login));
    EXPECT_TRUE(platform->ZKLogout());
    EXPECT_EQ(platform->GetCurrentPlatform(), 0);
    // The fallback of -1 tells a stored 0 from a missing key: logout writes 0 rather than removing
    // the entry.
    EXPECT_EQ(ZKUserDefaults::GetInteger("currentPlatformType", -1), 0);
    LoginRet reloaded;
    EXPECT_EQ(ZKAuthRecord::loadPeltaLoginInfo(reloaded), 2) << "the rows stay";

    RecordingPlatformObserver observer;
    platform->ZKSetObserver(&observer);
    EXPECT_FALSE(platform->ZKSwitchUser(true)) << "nothing stored";
    LoginRet expired = login;
    expired.open_id = "p2";
    // One below kNow is enough to make the token expired.
    expired.token[0].expiration = static_cast<int64_t>(kNow) - 1;
    ZKUserDefaults::SetDictionary("kUrlLoginInfo", ZKAuthRecord::LoginRetToDict(expired));
    EXPECT_FALSE(platform->ZKSwitchUser(true));
    // A refused login stays in storage; an accepted one is removed and handed to the observer.
    EXPECT_TRUE(ZKUserDefaults::GetDictionary("kUrlLoginInfo").has_value());
    ZKUserDefaults::SetDictionary("kUrlLoginInfo", ZKAuthRecord::LoginRetToDict(login));
    EXPECT_TRUE(platform->ZKSwitchUser(true));
    EXPECT_FALSE(ZKUserDefaults::GetDictionary("kUrlLoginInfo").has_value());
    ASSERT_EQ(observer.logins.size(), 1u);
    EXPECT_EQ(observer.logins[0].open_id, "p1");
    ZKUserDefaults::SetDictionary("kUrlLoginInfo", ZKAuthRecord::LoginRetToDict(login));
    // Declining the switch also returns true and discards the stored login, even though it was
    // usable.
    EXPECT_TRUE(platform->ZKSwitchUser(false));
    EXPECT_FALSE(ZKUserDefaults::GetDictionary("kUrlLoginInfo").has_value());
}

TEST_F(ZKPlatformFacadeTest, LogoutDeletesTheAuthFileInTheProgramsDocumentsOnly) {
    // The user's own Documents folder holds a file of the same name, which the program never wrote.
    TestSupport::TempDir home;
    const std::string usersFile =
        home.Write("Documents/" + std::string(ZKPlatform::kAuthFileName), "the user's");
    const std::string ownFile = m_dir.Write(ZKPlatform::kAuthFileName, "the SDK's");
    const char* previousHome = std::getenv("HOME");
    // Copied before setenv, because the pointer from getenv may no longer be valid once the
    // environment changes.
    const std::string savedHome = previousHome != nullptr ? previousHome : "";
    ::setenv("HOME", home.Path().c_str(), 1);
    ZKUserDefaults::SetInteger("currentPlatformType", ePlatform_Pelta);
    // A failed EXPECT does not end the test, so HOME is restored below either way. An unset HOME
    // is unset again rather than left empty.
    EXPECT_TRUE(ZKPlatform::GetInstance()->ZKLogout());
    if (previousHome != nullptr) {
        ::setenv("HOME", savedHome.c_str(), 1);
    } else {
        ::unsetenv("HOME");
    }
    // A nonzero result from access means the file is gone.
    EXPECT_NE(::access(ownFile.c_str(), F_OK), 0);
    EXPECT_EQ(TestSupport::TempDir::Read(usersFile), "the user's");
}

TEST_F(ZKPlatformFacadeTest, LocalLoginWithoutARecordFails) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    RecordingPlatformObserver observer;
    platform->ZKSetObserver(&observer);
    platform->ZKLoginWithLocalInfo();
    // The failure arrives before ZKLoginWithLocalInfo returns, so no waiting is needed here.
    ASSERT_EQ(observer.logins.size(), 1u);
    EXPECT_EQ(observer.logins[0].flag, -2);
    EXPECT_EQ(observer.logins[0].desc, "授权失败");
}

} // namespace
