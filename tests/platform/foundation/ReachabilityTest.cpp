/*
 * Checks how the presence of a network route becomes flags, a status and a code, and how changes
 * reach observers. The first two tests set the route by hand, while the last asks the running
 * system. A change travels through the main queue to the notification center, so observers hear of
 * it during a drain and not inside the call that caused it.
 */
#include "platform/foundation/Reachability.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

namespace {

using Platform::Reachability;

TEST(ReachabilityTest, TheRouteAnswerGivesFlagsStatusAndCode) {
    Reachability& reachability = Reachability::GetInstance();
    const struct {
        bool routed;
        uint32_t flags;
        Reachability::Status status;
        const char* code;
    } cases[] = {
        {true, Reachability::kFlagReachable, Reachability::Status::ReachableViaWiFi, "4"},
        {false, 0u, Reachability::Status::NotReachable, "0"},
    };
    for (const auto& c : cases) {
        reachability.SetRoutedForTesting(c.routed);
        // Starts from a value that neither row expects, so the zero of the second row proves that
        // GetFlags wrote it.
        uint32_t flags = 0xFFFF;
        ASSERT_TRUE(reachability.GetFlags(&flags));
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(reachability.GetStatus(), c.status);
        EXPECT_EQ(reachability.GetNetworkTypeCode(), c.code);
    }
}

TEST(ReachabilityTest, ChangesArePostedOnTheMainQueueOncePerChange) {
    Reachability& reachability = Reachability::GetInstance();
    int heard = 0;
    Platform::NotificationCenter::GetDefault().AddObserver(
        &heard, Reachability::kChangedNotification, [&heard](const std::string&, const auto&) { ++heard; });
    reachability.SetRoutedForTesting(true);
    EXPECT_EQ(heard, 0) << "posted, not run at once";
    reachability.SetRoutedForTesting(true);
    reachability.SetRoutedForTesting(false);
    Platform::MainQueue::GetInstance().Drain();
    // Three calls were made, but the repeated true changed nothing, which leaves one notification
    // for true and one for false.
    EXPECT_EQ(heard, 2);
    // Posts a notification although the route stays the same, which takes the count to 3.
    reachability.PostChangeForTesting();
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(heard, 3);
}

TEST(ReachabilityTest, TheKernelIsAskedAndWatchedForReal) {
    Reachability& reachability = Reachability::GetInstance();
    // This machine's answer, whatever it is, must agree with the status.
    const std::optional<bool> routed = Reachability::QueryDefaultRoute();
    // An empty answer means that the question itself failed, which is different from a machine
    // without a route.
    ASSERT_TRUE(routed.has_value());
    EXPECT_EQ(reachability.IsReachable(), *routed);
    const std::optional<std::string> address = Reachability::GetLocalWiFiAddress();
    // A machine may have no such address, so its form is checked when there is one.
    if (address) {
        in_addr parsed{};
        EXPECT_EQ(inet_pton(AF_INET, address->c_str(), &parsed), 1) << *address;
        EXPECT_NE(*address, "127.0.0.1");
    }
    ASSERT_TRUE(reachability.StartNotifier());
    EXPECT_TRUE(reachability.IsNotifierRunning());
    reachability.StopNotifier();
    EXPECT_FALSE(reachability.IsNotifierRunning());
}

} // namespace
