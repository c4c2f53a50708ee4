#include "platform/foundation/MainQueue.h"
#include "platform/keychain/Keychain.h"
#include "sdk/analytics_a/AnalyticsInterface.h"
#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/GuestDBHelper.h"
#include "sdk/platform/KeychainItemWrapper.h"
#include "sdk/platform/LoginInfo.h"
#include "sdk/platform/MWDBHelper.h"
#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "sdk/push/YQMPush.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>

namespace {

class ZKAuthRecordTest : public PlatformSdkTest {
protected:
    static int64_t Now() { return static_cast<int64_t>(kNow); }
};

TEST_F(ZKAuthRecordTest, RowsRoundTripWithTheLastAccessTokenAndNoCode) {
    const int64_t past2038 = 4102444800LL;
    const struct {
        const char* name;
        std::vector<TokenRet> tokens;
        std::vector<TokenRet> back;
    } cases[] = {
        {"none", {}, {{-1, "", -1}}},
        {"later access wins",
         {{3, "a1", 10}, {5, "r", 20}, {3, "a2", past2038}, {4, "code", 30}},
         {{3, "a2", past2038}, {5, "r", 20}}},
        {"pay kept", {{1, "acc", 11}, {2, "pay", 12}}, {{1, "acc", 11}, {2, "pay", 12}}},
        {"empty refresh dropped", {{6, "g", 7}, {5, "", 9}}, {{6, "g", 7}}},
    };
    for (const auto& c : cases) {
        LoginRet record;
        record.flag = 7;
        record.platform = 1;
        record.open_id = "o";
        record.pf = "pf";
        record.pf_key = "pk";
        record.token = c.tokens;
        nlohmann::json row = ZKAuthRecord::LoginRetToDict(record);
        EXPECT_EQ(row["updateTime"], Now()) << c.name;
        LoginRet back;
        ZKAuthRecord::LoginRetFromDict(row, back);
        EXPECT_EQ(back.open_id, "o");
        EXPECT_EQ(back.pf, "pf");
        EXPECT_EQ(back.pf_key, "pk");
        EXPECT_EQ(back.flag, 7);
        EXPECT_EQ(back.platform, 1);
        ASSERT_EQ(back.token.size(), c.back.size()) << c.name;
        for (std::size_t i = 0; i < c.back.size(); ++i) {
            EXPECT_EQ(back.token[i].type, c.back[i].type) << c.name;
            EXPECT_EQ(back.token[i].value, c.back[i].value) << c.name;
            EXPECT_EQ(back.token[i].expiration, c.back[i].expiration) << c.name;
        }
    }
}

TEST_F(ZKAuthRecordTest, LoadsTakeTheNewestRowOfTheCurrentPlatform) {
    ZKPlatform* platform = ZKPlatform::GetInstance();
    LoginRet older;
    older.platform = ePlatform_MW;
    older.open_id = "older";
    older.token.push_back({3, "x", Now() + 10});
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(older));
    Platform::WallClock::SetTestTime(kNow + 5);
    LoginRet newer = older;
    newer.open_id = "newer";
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(newer));
    EXPECT_EQ(platform->GetCurrentPlatform(), ePlatform_MW);
    LoginRet loaded;
    EXPECT_EQ(ZKAuthRecord::LoadLoginRecord(loaded), ePlatform_MW);
    EXPECT_EQ(loaded.open_id, "newer");

    LoginRet nothing;
    nothing.platform = 9;
    EXPECT_FALSE(ZKAuthRecord::SaveLoginRecord(nothing));
    EXPECT_EQ(platform->GetCurrentPlatform(), ePlatform_MW);
    platform->SetCurrentPlatform(7);
    LoginRet untouched;
    untouched.open_id = "keep";
    EXPECT_EQ(ZKAuthRecord::LoadLoginRecord(untouched), 0);
    EXPECT_EQ(untouched.open_id, "keep");
    EXPECT_EQ(LogText().find("\"x\""), std::string::npos) << "token values never reach the log";
}

TEST_F(ZKAuthRecordTest, TheTokenCheckByPlatform) {
    const int64_t later = Now() + 100;
    const int64_t gone = Now() - 1;
    const struct {
        const char* name;
        int platform;
        std::vector<TokenRet> tokens;
        bool valid;
        int flag;
    } cases[] = {
        {"mw expired access, usable refresh", 1, {{3, "a", gone}, {5, "r", later}}, true, 2007},
        {"mw both usable", 1, {{3, "a", later}, {5, "r", later}}, true, -1},
        {"mw refresh expired", 1, {{3, "a", later}, {5, "r", gone}}, true, 2008},
        {"mw empty access", 1, {{3, "", later}}, false, 2007},
        {"pelta access usable, pay gone", 2, {{1, "a", later}, {2, "p", gone}}, true, -1},
        {"pelta pay gone before access", 2, {{2, "p", gone}, {1, "a", later}}, true, 1007},
        {"pelta access gone", 2, {{1, "a", gone}, {2, "p", later}}, false, 1006},
        {"guest usable", 5, {{6, "g", Now()}}, true, -1},
        {"guest without type 6", 5, {{1, "a", later}}, false, -1},
        {"guest expired", 5, {{6, "g", gone}}, false, 4001},
        {"no platform", 0, {{1, "a", later}}, false, -1},
        {"no tokens", 2, {}, false, -1},
    };
    for (const auto& c : cases) {
        LoginRet record;
        record.platform = c.platform;
        record.token = c.tokens;
        EXPECT_EQ(ZKAuthRecord::IsLoginRecordValid(record), c.valid) << c.name;
        EXPECT_EQ(record.flag, c.flag) << c.name;
    }
}

TEST_F(ZKAuthRecordTest, ALoginCheckedOffTheMainThreadReportsThePlayerOnTheMainThread) {
    LoginRet record;
    record.platform = 5;
    record.open_id = "player-from-notices";
    record.token = {{6, "g", Now() + 100}};
    // The notice thread checks the stored login while the main thread runs.
    // The SDK is up, as it is from launch on.
    ZKPlatform::GetInstance();
    std::thread notices([&] { ZKAuthRecord::CheckLoginRecord(record); });
    notices.join();
    EXPECT_NE(AnalyticsInterface::GetUserId(), "player-from-notices");
    EXPECT_FALSE(ZKUserDefaults::GetText("currentReportOpenId").has_value());
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(AnalyticsInterface::GetUserId(), "player-from-notices");
    EXPECT_EQ(ZKUserDefaults::GetText("currentReportOpenId"),
              std::optional<std::string>("player-from-notices"));
}

TEST_F(ZKAuthRecordTest, PermissionsFromTheStoredRow) {
    // The first use writes the all-0 row: everything refused.
    EXPECT_FALSE(ZKAuthRecord::CheckPermission("ZKSendToPelta"));
    EXPECT_FALSE(ZKAuthRecord::CheckPermission(nullptr));
    PermissionDBHeper::shareInstance()->deleteWith(nullptr);
    ZKUserDefaults::SetBool("allPermissionDeny", true);
    EXPECT_TRUE(ZKAuthRecord::CheckPermission("ZKSendToPelta")) << "an empty table grants";
    PermissionDBHeper::shareInstance()->insert(
        {{"ZKSendToPelta", 1}, {"ZKSendToMoorvin", 0}, {"updateTime", 1}});
    EXPECT_FALSE(ZKAuthRecord::CheckPermission("ZKSendToPelta")) << "denied by the switch";
    ZKUserDefaults::SetBool("allPermissionDeny", false);
    EXPECT_TRUE(ZKAuthRecord::CheckPermission("ZKSendToPelta"));
    EXPECT_FALSE(ZKAuthRecord::CheckPermission("ZKSendToMoorvin"));
    EXPECT_FALSE(ZKAuthRecord::CheckPermission("NoSuchColumn"));
    EXPECT_NE(LogText().find("NoSuchColumn无权限"), std::string::npos);
}

TEST_F(ZKAuthRecordTest, SavesRegisterTheDeviceWithThePushSdkAndRetag) {
    Platform::AppInfo::GetInstance().SetValue("ZELKIT_PUSH_SWITCH", "ON");
    PermissionDBHeper::shareInstance()->deleteWith(nullptr);
    PermissionDBHeper::shareInstance()->insert({{"ZKPushZELKIT", 0}, {"updateTime", 1}});
    ZKUserDefaults::SetText("YQDeviceToken", "abcd");
    LoginRet record;
    record.platform = ePlatform_Pelta;
    record.open_id = "p-open";
    record.token.push_back({1, "a", Now() + 5});
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(record));
    record.platform = ePlatform_MW;
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(record));
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(YQMPush::GetCalls(),
              (std::vector<std::string>{"account:p-open", "register:abcd", "account:p-open", "register:abcd",
                                        "delTag:MW", "setTag:Pelta", "delTag:Pelta", "setTag:MW"}));
}

TEST_F(ZKAuthRecordTest, GuestCredentialsLiveInTheKeychainWithAFallbackCopy) {
    EXPECT_FALSE(HasGuestKey());
    const std::string key = GetOrCreateGuestKey();
    EXPECT_TRUE(std::regex_match(
        key, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")))
        << key;
    EXPECT_EQ(GetOrCreateGuestKey(), key);
    SaveGuestIdToKeychain("guest-1");
    SaveGuestTokenToKeychain("tok-1");
    EXPECT_EQ(GetGuestIdFromKeychain(), "guest-1");
    EXPECT_EQ(GetGuestTokenFromKeychain(), "tok-1");
    EXPECT_EQ(ZKPlatform::GetInstance()->ZKGetGuestId(), "guest-1");
    ResetGuestAccount();
    EXPECT_EQ(GetGuestIdFromKeychain(), "");
    EXPECT_FALSE(HasGuestKey());

    // A keychain that cannot be written (its folder would lie below a regular file) keeps the copy.
    std::ofstream(m_dir.File("blocker")) << "x";
    Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("blocker/keychain"));
    SaveGuestIdToKeychain("guest-2");
    EXPECT_EQ(GetGuestIdFromKeychain(), "guest-2");
    const auto copy = ZKUserDefaults::GetDictionary("100200|mwa1b2ZELKITGuestID");
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ((*copy)[KeychainItemWrapper::kService], "guest-2");
}

TEST_F(ZKAuthRecordTest, KeychainItemsConvertToAndFromTheKeychainsFormat) {
    KeychainItemWrapper wrapper("wrap-1");
    const Platform::KeychainItem item =
        wrapper.dictionaryToSecItemFormat({{"svce", "s"}, {"labl", "l"}, {"desc", 7}, {"v_Data", 5}});
    EXPECT_EQ(item.service, "s");
    EXPECT_EQ(item.label, "l");
    EXPECT_EQ(item.description, "") << "not text";
    EXPECT_EQ(item.data, "") << "a value that is not text is stored empty";
    EXPECT_EQ(item.generic, "wrap-1");
    EXPECT_EQ(wrapper.dictionaryToSecItemFormat({{"v_Data", "secret"}}).data, "secret");

    // Found in the keychain: the attributes with the value read from it.
    wrapper.setObject("v1", KeychainItemWrapper::kValueData);
    wrapper.setObject("svc", KeychainItemWrapper::kService);
    Platform::KeychainItem attributes;
    attributes.generic = "wrap-1";
    attributes.service = "svc";
    nlohmann::json dict = wrapper.secItemFormatToDictionary(attributes);
    EXPECT_EQ(dict[KeychainItemWrapper::kValueData], "v1");
    EXPECT_EQ(dict[KeychainItemWrapper::kService], "svc");
    EXPECT_EQ(KeychainItemWrapper("wrap-1").objectForKey(KeychainItemWrapper::kValueData), "v1");

    // A keychain that cannot answer: the fallback copy, or the attributes with no value.
    std::ofstream(m_dir.File("blocker")) << "x";
    Platform::Keychain::GetInstance().SetStoreFolder(m_dir.File("blocker/keychain"));
    ZKUserDefaults::SetDictionary("wrap-2", {{"svce", "copy"}, {"v_Data", "from-copy"}});
    attributes.generic = "wrap-2";
    dict = KeychainItemWrapper("wrap-2").secItemFormatToDictionary(attributes);
    EXPECT_EQ(dict[KeychainItemWrapper::kService], "copy");
    EXPECT_EQ(dict[KeychainItemWrapper::kValueData], "from-copy");
    EXPECT_EQ(LogText().find("from-copy"), std::string::npos) << "the value is never logged";
    attributes.generic = "wrap-3";
    dict = KeychainItemWrapper("wrap-3").secItemFormatToDictionary(attributes);
    EXPECT_EQ(dict[KeychainItemWrapper::kService], "svc");
    EXPECT_EQ(dict[KeychainItemWrapper::kValueData], "");
}

TEST_F(ZKAuthRecordTest, ATokenlessGuestRowIsCompletedFromTheKeychain) {
    SaveGuestIdToKeychain("g-open");
    SaveGuestTokenToKeychain("g-token");
    GuestDBHelper::shareInstance()->insert(
        {{"openId", ""}, {"platform", 5}, {"flag", -1}, {"updateTime", 1}});
    ZKPlatform::GetInstance()->SetCurrentPlatform(ePlatform_Guest);
    LoginRet record;
    EXPECT_EQ(ZKAuthRecord::LoadLoginRecord(record), ePlatform_Guest);
    EXPECT_EQ(record.open_id, "g-open");
    EXPECT_EQ(record.flag, 0);
    ASSERT_FALSE(record.token.empty());
    EXPECT_EQ(record.token.back().type, 6);
    EXPECT_EQ(record.token.back().value, "g-token");
    EXPECT_EQ(record.token.back().expiration, Now() + 86400);
    LoginRet again;
    ZKAuthRecord::loadGuestLoginInfo(again);
    EXPECT_EQ(again.open_id, "g-open") << "saved";
    EXPECT_EQ(LogText().find("g-token"), std::string::npos);
}

TEST_F(ZKAuthRecordTest, OldGuestItemsMoveOnce) {
    KeychainItemWrapper("ZELKITGuestID").setObject("old-id", KeychainItemWrapper::kService);
    KeychainItemWrapper("ZELKITGuestToken").setObject("old-tok", KeychainItemWrapper::kService);
    MigrateGuestKeychain();
    EXPECT_EQ(GetGuestIdFromKeychain(), "old-id");
    EXPECT_EQ(GetGuestTokenFromKeychain(), "old-tok");
    EXPECT_EQ(KeychainItemWrapper("ZELKITGuestID").objectForKey(KeychainItemWrapper::kService), "");
    KeychainItemWrapper("ZELKITGuestID").setObject("newer", KeychainItemWrapper::kService);
    MigrateGuestKeychain();
    EXPECT_EQ(GetGuestIdFromKeychain(), "old-id");
}

TEST_F(ZKAuthRecordTest, UrlSchemePlatforms) {
    const struct {
        const char* text;
        int platform;
    } cases[] = {{"", 0},        {"Pelta100://x", 2}, {"quenmar1://", 2},
                 {"mwab://", 1}, {"MWab://", 0},      {"pelta://", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PlatformFromUrlScheme(c.text), c.platform) << c.text;
    }
}

TEST_F(ZKAuthRecordTest, LoginInfoShowsTheTokensOfTheStoredRecordsPlatform) {
    const int64_t t1 = Now() + 100;
    const int64_t t2 = Now() + 200;
    const struct {
        const char* name;
        int platform;
        std::vector<TokenRet> tokens;
        const char* access;
        double accessTime;
        const char* pay;
        double payTime;
        const char* refresh;
        double refreshTime;
        const char* appId;
    } cases[] = {
        {"messenger B",
         1,
         {{3, "acc", t1}, {5, "ref", t2}},
         "acc",
         double(t1),
         "",
         0,
         "ref",
         double(t2),
         "mwa1b2"},
        {"messenger A",
         2,
         {{1, "acc", t1}, {2, "pay", t2}},
         "acc",
         double(t1),
         "pay",
         double(t2),
         "",
         0,
         "100200"},
        // A guest pays with its access token.
        {"guest", 5, {{6, "g", t1}}, "g", double(t1), "g", double(t1), "", 0, ""},
    };
    for (const auto& c : cases) {
        LoginRet record;
        record.platform = c.platform;
        record.open_id = std::string("open-") + c.name;
        record.token = c.tokens;
        ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(record)) << c.name;
        const LoginInfo info;
        EXPECT_EQ(info.openId(), record.open_id) << c.name;
        EXPECT_EQ(info.platform(), c.platform) << c.name;
        EXPECT_EQ(info.accessToken(), c.access) << c.name;
        EXPECT_EQ(info.accessTokenExpireTime(), c.accessTime) << c.name;
        EXPECT_EQ(info.payToken(), c.pay) << c.name;
        EXPECT_EQ(info.payTokenExpireTime(), c.payTime) << c.name;
        EXPECT_EQ(info.refreshToken(), c.refresh) << c.name;
        EXPECT_EQ(info.refreshTokenExpireTime(), c.refreshTime) << c.name;
        EXPECT_EQ(info.appId(), ZKCommonMethods::getPushReqAppID(record.open_id)) << c.name;
        if (c.platform != 5) {
            EXPECT_EQ(info.appId(), c.appId) << c.name;
        }
    }
}

TEST_F(ZKAuthRecordTest, LoginInfoReadsAgainClearsAndDescribesItself) {
    LoginInfo info;
    EXPECT_EQ(info.platform(), 0) << "nothing stored";
    EXPECT_EQ(info.openId(), "");
    EXPECT_EQ(info.appId(), "100200|mwa1b2") << "no open id: both messengers' app ids";

    LoginRet record;
    record.platform = 2;
    record.open_id = "o2";
    record.token = {{1, "acc", 1700000100}, {2, "pay", 1700000200}};
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(record));
    info.getLoginInfo();
    EXPECT_EQ(info.description(), "accessToken:acc\n"
                                  "payToken:pay\n"
                                  "refreshToken:\n"
                                  "appId:100200\n"
                                  "openId:o2\n"
                                  "platform:2\n"
                                  "accessTokenExpireTime:1700000100\n"
                                  "refreshTokenExpireTime:0\n"
                                  "payTokenExpireTime:1700000200\n");

    // A record of another platform read again leaves nothing of the earlier one.
    LoginRet guest;
    guest.platform = 5;
    guest.open_id = "g5";
    guest.token = {{6, "gt", 1700000300}};
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(guest));
    info.getLoginInfo();
    EXPECT_EQ(info.openId(), "g5");
    EXPECT_EQ(info.accessToken(), "gt");
    EXPECT_EQ(info.payTokenExpireTime(), 1700000300.0);
    EXPECT_EQ(info.refreshToken(), "");

    info.clanData();
    EXPECT_EQ(info.description(),
              "accessToken:\npayToken:\nrefreshToken:\nappId:\nopenId:\nplatform:0\n"
              "accessTokenExpireTime:0\nrefreshTokenExpireTime:0\npayTokenExpireTime:0\n");
}

} // namespace
