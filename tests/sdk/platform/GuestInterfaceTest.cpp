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

TEST_F(GuestInterfaceTest, NoTokenJobWhenAutoRefreshIsOff) {
    Platform::AppInfo::GetInstance().SetValue("AutoRefreshToken", "false");
    Guest()->guestDidLogin("g", "t", nlohmann::json(1));
    EXPECT_TRUE(ZELKITJobManger::sharedInstance().GetJobs().empty());
}

} // namespace
