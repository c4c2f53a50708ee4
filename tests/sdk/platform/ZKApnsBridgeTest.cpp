#include "sdk/platform/PermissionDBHeper.h"
#include "sdk/platform/ZKApnsInterface.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "sdk/push/YQMPush.h"

#include "platform/foundation/AppFolders.h"
#include "platform/foundation/AppInfo.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/push/PushService.h"
#include "devworld/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

class ZKApnsBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::AppFolders::GetInstance().SetDocumentsFolder(m_dir.Path());
        Platform::AppFolders::GetInstance().SetCachesFolder(m_dir.Path());
        Platform::UserDefaults::GetInstance().SetFilePath(m_dir.File("defaults.txt"));
        Platform::PushService::GetInstance().SetTokenFilePath(m_dir.File("token"));
        Platform::AppInfo& info = Platform::AppInfo::GetInstance();
        info.SetValue("ZELKIT_PUSH_SWITCH", "ON");
        info.SetValue("PeltaAppID", "1104");
        info.SetValue("PeltaAppKey", "key");
        Platform::PushService::GetInstance().SetApplicationHandlers(
            [](const std::vector<uint8_t>& token) {
                ZKApnsInterface::ZKSuccessedRegisterdAPNSWithToken(token);
            },
            nullptr);
    }
    static void GrantOwnPush(bool granted) {
        ASSERT_TRUE(PermissionDBHeper::shareInstance()->updateWith({{"ZKPushZELKIT", granted ? 1 : 0}}));
    }
    static bool Called(const std::string& call) {
        const auto& calls = YQMPush::GetCalls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }

    TestSupport::TempDir m_dir;
};

} // namespace

TEST_F(ZKApnsBridgeTest, PushIsOnOnlyWithTheExactSwitch) {
    const struct {
        const char* value; // nullptr: absent
        bool on;
    } cases[] = {{"ON", true}, {"on", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        Platform::AppInfo::ResetInstance();
        if (c.value != nullptr) {
            Platform::AppInfo::GetInstance().SetValue("ZELKIT_PUSH_SWITCH", c.value);
        }
        EXPECT_EQ(ZKApnsInterface::isPushOn(), c.on) << (c.value ? c.value : "absent");
    }
    ZKApnsInterface::ZKRegisterAPNSPushNotification(nlohmann::json::object());
    EXPECT_EQ(Platform::PushService::GetInstance().GetRegisteredTypes(), 0);
    EXPECT_TRUE(YQMPush::GetCalls().empty());
}

TEST_F(ZKApnsBridgeTest, OwnPushStoresTheHexTokenAndCleansBadges) {
    GrantOwnPush(true);
    std::vector<uint8_t> token(32);
    for (size_t i = 0; i < token.size(); ++i) {
        token[i] = static_cast<uint8_t>(0xA0 + i);
    }
    ZKApnsInterface::ZKSuccessedRegisterdAPNSWithToken(token);
    const std::string hex = ZKUserDefaults::GetText("zelkitDeviceToken").value_or("");
    ASSERT_EQ(hex.size(), 64u);
    EXPECT_EQ(hex.substr(0, 6), "a0a1a2");
    ZKApnsInterface::ZKFailedRegisteredAPNS();
    EXPECT_FALSE(ZKUserDefaults::GetText("zelkitDeviceToken").has_value());

    Platform::PushService& push = Platform::PushService::GetInstance();
    push.SetBadgeNumber(2);
    ZKApnsInterface::ZKCleanBadgeNumber();
    EXPECT_EQ(push.GetBadgeNumber(), 0);
    const struct {
        const char* version;
        int types;
        size_t categories;
    } systems[] = {{"7.1", 7, 0}, {"8.0", 7, 1}, {"10.3", 7, 1}};
    for (const auto& c : systems) {
        Platform::PushService::ResetInstance();
        Platform::PushService::GetInstance().SetTokenFilePath(m_dir.File("token"));
        Platform::AppInfo::GetInstance().SetValue("SystemVersion", c.version);
        ZKApnsInterface::ZKRegisterAPNSPushNotification(nlohmann::json::object());
        EXPECT_EQ(Platform::PushService::GetInstance().GetRegisteredTypes(), c.types) << c.version;
        ASSERT_EQ(Platform::PushService::GetInstance().GetRegisteredCategories().size(), c.categories)
            << c.version;
        if (c.categories == 1) {
            const auto& category = Platform::PushService::GetInstance().GetRegisteredCategories()[0];
            EXPECT_EQ(category.identifier, "INVITE_CATEGORY");
            EXPECT_EQ(category.defaultActions.at(0).identifier, "ACCEPT_IDENTIFIER");
            EXPECT_EQ(category.minimalActions.at(0).title, "接受");
        }
    }
    EXPECT_TRUE(YQMPush::GetCalls().empty());
}

TEST_F(ZKApnsBridgeTest, RefusedOwnPushStartsThePushSdk) {
    GrantOwnPush(false);
    const struct {
        const char* url; // nullptr: absent
        const char* start;
    } cases[] = {{nullptr, "start:1104"}, {"", "start:1104"}, {"push.example", "start:1104@push.example"}};
    for (const auto& c : cases) {
        YQMPush::ResetInstance();
        if (c.url != nullptr) {
            Platform::AppInfo::GetInstance().SetValue("ZELKIT_YQPUSH_URL", c.url);
        }
        ZKApnsInterface::ZKRegisterAPNSPushNotification(nlohmann::json::object());
        EXPECT_EQ(YQMPush::GetCalls().at(0), c.start);
        EXPECT_TRUE(Called("reregister"));
        EXPECT_TRUE(Called("handleLaunching"));
    }
    // The re-registration registered with the system, whose token reached the push SDK.
    EXPECT_EQ(Platform::PushService::GetInstance().GetRegisteredTypes(), 7);
    const std::string token = ZKUserDefaults::GetText("YQDeviceToken").value_or("");
    EXPECT_EQ(token.size(), 64u);
    EXPECT_TRUE(Called("registerDevice:" + token));
    // The SDK's log file names the token's length, never the token.
    const std::string log = TestSupport::TempDir::Read(m_dir.File("zelkit.log"));
    EXPECT_NE(log.find("device token by YQMPush:<64 chars>"), std::string::npos);
    EXPECT_EQ(log.find(token), std::string::npos);

    Platform::PushService::GetInstance().SetBadgeNumber(0);
    ZKApnsInterface::ZKCleanBadgeNumber();
    EXPECT_EQ(Platform::PushService::GetInstance().GetBadgeNumber(), 0);
    ZKApnsInterface::ZKReceivedMSGFromAPNSWithDict({{"aps", 1}});
    EXPECT_TRUE(Called("handleReceiveNotification"));
    ZKApnsInterface::ZKSuccessedRegisterdAPNSWithToken({});
    EXPECT_FALSE(ZKUserDefaults::GetText("YQDeviceToken").has_value());
}

TEST_F(ZKApnsBridgeTest, OwnPushLogsTheTokenAndPayloadsByLengthOnly) {
    GrantOwnPush(true);
    ZKApnsInterface::ZKSuccessedRegisterdAPNSWithToken(std::vector<uint8_t>(32, 0xC7));
    const std::string token = ZKUserDefaults::GetText("zelkitDeviceToken").value_or("");
    ASSERT_EQ(token.size(), 64u);
    ZKApnsInterface::ZKReceivedMSGFromAPNSWithDict(
        {{"aps", {{"alert", "a private word"}}}, {"custom", {{"msgId", "msg-31337"}}}});
    // The device report and the received-message report both carry the token; the log has their lengths.
    const std::string log = TestSupport::TempDir::Read(m_dir.File("zelkit.log"));
    for (const char* line : {"devieinfo = <", "received dict = <", "dictReport == <"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    for (const std::string& secret : {token, std::string("a private word"), std::string("msg-31337")}) {
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
    }
}
