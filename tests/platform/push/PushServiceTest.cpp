/*
 * Exercises the PushService singleton: the device token kept in a file, the local notifications
 * and the badge number. The token tests point the service at files in temporary folders, so no
 * real token file is touched.
 */
#include "platform/push/PushService.h"

#include "devworld/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

namespace {

TEST(PushServiceTest, TheTokenIsMadeOnceKeptOwnerOnlyAndReadBackByTheNextStart) {
    TestSupport::TempDir dir;
    Platform::PushService& push = Platform::PushService::GetInstance();
    push.SetTokenFilePath(dir.File("token"));
    std::vector<uint8_t> first;
    push.RegisterForRemoteNotifications([&](const std::vector<uint8_t>& token) { first = token; }, nullptr);
    // Read right after the call with no queue run between, so the callback must have been called
    // before registration returned.
    ASSERT_EQ(first.size(), Platform::PushService::kTokenSize);
    struct stat info {};
    ASSERT_EQ(stat(dir.File("token").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The file holds the hex text alone, two characters a byte, without a line end.
    EXPECT_EQ(TestSupport::TempDir::Read(dir.File("token")), Platform::PushService::TokenToHex(first));

    // Stands for a new start of the program. The reference taken earlier is used again afterwards,
    // so the reset must leave the object itself in place.
    Platform::PushService::ResetInstance();
    push.SetTokenFilePath(dir.File("token"));
    EXPECT_EQ(push.GetDeviceToken(), first);

    // Another installation has another token.
    TestSupport::TempDir other;
    // A new path must also drop the token held in memory.
    push.SetTokenFilePath(other.File("token"));
    EXPECT_NE(push.GetDeviceToken(), first);
}

TEST(PushServiceTest, ADamagedTokenFileIsReplacedAndAnUnwritableOneFails) {
    TestSupport::TempDir dir;
    Platform::PushService& push = Platform::PushService::GetInstance();
    dir.Write("token", "not hex at all");
    push.SetTokenFilePath(dir.File("token"));
    EXPECT_EQ(push.GetDeviceToken().size(), Platform::PushService::kTokenSize);
    EXPECT_EQ(TestSupport::TempDir::Read(dir.File("token")).size(), Platform::PushService::kTokenSize * 2);

    // The folder does not exist, so no token can be stored: only the failure callback may run,
    // with a reason.
    push.SetTokenFilePath("/nonexistent-folder/token");
    std::string reason;
    bool gotToken = false;
    push.RegisterForRemoteNotifications([&](const std::vector<uint8_t>&) { gotToken = true; },
                                        [&](const std::string& why) { reason = why; });
    EXPECT_FALSE(gotToken);
    EXPECT_FALSE(reason.empty());
}

TEST(PushServiceTest, LocalNotificationsAreKeptInOrderAndTheBadgeIsSet) {
    Platform::PushService& push = Platform::PushService::GetInstance();
    push.ScheduleLocalNotification({{"alertBody", "a"}, {"fireDate", 10}});
    push.ScheduleLocalNotification({{"alertBody", "b"}});
    // An exact count, so the list has to be empty when this test starts.
    ASSERT_EQ(push.GetLocalNotifications().size(), 2u);
    EXPECT_EQ(push.GetLocalNotifications()[0]["alertBody"], "a");
    EXPECT_EQ(push.GetLocalNotifications()[1]["alertBody"], "b");
    push.CancelAllLocalNotifications();
    EXPECT_TRUE(push.GetLocalNotifications().empty());
    push.SetBadgeNumber(4);
    EXPECT_EQ(push.GetBadgeNumber(), 4);
}

} // namespace
