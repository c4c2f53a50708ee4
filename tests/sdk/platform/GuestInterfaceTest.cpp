#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/GuestInterface.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <string>

namespace {

class GuestInterfaceTest : public PlatformSdkTest {
protected:
    GuestInterface* Guest() { return static_cast<GuestInterface*>(ZKInterfaceImpl::getLoginInstance(5)); }
};

TEST_F(GuestInterfaceTest, TheAppIdFallsBackToMessengerB) {
    EXPECT_EQ(Guest()->appID(), "G_100200");
    ZKInterfaceImpl::ResetInstance();
    Platform::AppInfo::GetInstance().SetValue("PeltaAppID", "");
    EXPECT_EQ(Guest()->appID(), "G_mwa1b2");
}

TEST_F(GuestInterfaceTest, RegistrationFirstThenLoginsAndTheTokenJob) {
    Server();
    ZKPlatform* platform = ZKPlatform::GetInstance();
    platform->ZKLogin(5);
    EXPECT_TRUE(WaitForRequests("/auth/guest_register/", 1));
    Guest()->guestDidLogin("guest-1", "tok-1", nlohmann::json("4102444800"));
    LoginRet stored;
    EXPECT_EQ(ZKAuthRecord::LoadLoginRecord(stored), 5);
    EXPECT_EQ(stored.open_id, "guest-1");
    ASSERT_FALSE(stored.token.empty());
    EXPECT_EQ(stored.token[0].expiration, 4102444800LL);
    EXPECT_EQ(GetGuestIdFromKeychain(), "guest-1");
    EXPECT_EQ(GetGuestTokenFromKeychain(), "tok-1");
    EXPECT_EQ(ZKUserDefaults::GetText("current_openid"), std::optional<std::string>("guest-1"));
    ASSERT_EQ(ZELKITJobManger::sharedInstance().GetJobs().size(), 1u);
    EXPECT_EQ(ZELKITJobManger::sharedInstance().GetJobs()[0]->jobId, "ZELKITTokenJobId");

    platform->ZKLogin(5);
    EXPECT_TRUE(WaitForRequests("/auth/guest_login/", 1));
    Guest()->guestDidLogin("guest-2", "tok-2", nlohmann::json(100));
    EXPECT_EQ(GetGuestIdFromKeychain(), "guest-2");
    EXPECT_EQ(ZELKITJobManger::sharedInstance().GetJobs().size(), 1u) << "re-armed, not added";
    EXPECT_EQ(LogText().find("tok-2"), std::string::npos);
}

// The server's expiry of a guest login, as a number or a text of any size, is kept within the 64-bit clock;
// a reply without one lasts a day from now, in whole seconds.
TEST_F(GuestInterfaceTest, AGuestExpiryPastEitherEndOfTheClockStopsAtThatEnd) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const struct {
        const char* expiration;
        int64_t stored;
    } cases[] = {
        {"4102444800", 4102444800LL},
        {R"("4102444800")", 4102444800LL},
        {"4102444800.75", 4102444800LL},
        {"9223372036854775807", kMax},
        {"18446744073709551615", kMax},
        {"1e300", kMax},
        {R"("99999999999999999999")", kMax},
        {"-1e300", kMin},
        {R"("-99999999999999999999")", kMin},
        {"[1]", 0},
        {nullptr, 0}, // absent: a day after the row's clock
    };
    int n = 0;
    for (const auto& c : cases) {
        // A new guest id for each row tells when the row's answer has been taken; a later clock makes its
        // record the newest.
        const std::string guestId = "guest-" + std::to_string(++n);
        Platform::WallClock::SetTestTime(kNow + n + 0.75);
        const std::string row = c.expiration != nullptr ? c.expiration : "absent";
        Server().ScriptReplies(
            "/auth/guest_register/",
            {EncipheredReply(
                R"({"guestid":")" + guestId + R"(","accessToken":"t")" +
                (c.expiration != nullptr ? std::string(R"(,"expiration":)") + c.expiration : std::string()) +
                "}")});
        ASSERT_TRUE(OpenApiHttp::sharedInstance().sendGuestReg()) << row;
        ASSERT_TRUE(TestSupport::PumpMainQueueUntil([&] { return GetGuestIdFromKeychain() == guestId; }))
            << row;
        LoginRet stored;
        ASSERT_EQ(ZKAuthRecord::LoadLoginRecord(stored), 5) << row;
        ASSERT_EQ(stored.token.size(), 1u) << row;
        EXPECT_EQ(stored.token[0].type, eToken_GuestAccess) << row;
        const int64_t expected = c.expiration != nullptr ? c.stored : static_cast<int64_t>(kNow) + n + 86400;
        EXPECT_EQ(stored.token[0].expiration, expected) << row;
    }
}

TEST_F(GuestInterfaceTest, NoTokenJobWhenAutoRefreshIsOff) {
    Platform::AppInfo::GetInstance().SetValue("AutoRefreshToken", "false");
    Guest()->guestDidLogin("g", "t", nlohmann::json(1));
    EXPECT_TRUE(ZELKITJobManger::sharedInstance().GetJobs().empty());
}

} // namespace
