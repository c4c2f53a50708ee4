#include "sdk/platform/GuestCredentials.h"
#include "sdk/platform/OpenApiHttp.h"
#include "sdk/platform/ZELKITJob.h"
#include "sdk/platform/ZELKITJobManger.h"
#include "sdk/platform/ZKAuthRecord.h"
#include "sdk/platform/ZKCommonMethods.h"
#include "sdk/platform/ZKPlatform.h"
#include "sdk/platform/ZKUserDefaults.h"
#include "tests/sdk/platform/PlatformSdkFixture.h"

#include "platform/foundation/NotificationCenter.h"

namespace {

// Counts its runs.
class CountingJob : public ZELKITJob {
public:
    CountingJob(const char* id, int64_t updated, int64_t interval, int* runs) : m_runs(runs) {
        jobId = id;
        lastUpdateTime = updated;
        terminal = interval;
    }
    void doMyJob() override { ++*m_runs; }

private:
    int* m_runs;
};

class ZELKITJobMangerTest : public PlatformSdkTest {
protected:
    static int64_t T() { return static_cast<int64_t>(kNow); }
    // Moves both clocks on and runs what is due.
    void Advance(double seconds) {
        Platform::WallClock::SetTestTime(Platform::WallClock::Now() + seconds);
        Platform::MainQueue::GetInstance().AdvanceClock(seconds);
        Platform::MainQueue::GetInstance().Drain();
    }
};

TEST_F(ZELKITJobMangerTest, ReaddingAJobOnlyMovesTheQueuedOnesTime) {
    ZELKITJobManger& manager = ZELKITJobManger::sharedInstance();
    int runs = 0;
    manager.addJob(std::make_unique<CountingJob>("same", T() - 1000, 300, &runs));
    EXPECT_EQ(runs, 1) << "the timer fires at once when it starts";
    manager.addJob(std::make_unique<CountingJob>("same", T(), 300, &runs));
    ASSERT_EQ(manager.GetJobs().size(), 1u);
    EXPECT_EQ(manager.GetJobs()[0]->lastUpdateTime, T());
    EXPECT_EQ(runs, 1);
}

TEST_F(ZELKITJobMangerTest, AJobRunsOnlyAfterItsIntervalHasPassed) {
    ZELKITJobManger& manager = ZELKITJobManger::sharedInstance();
    int runs = 0;
    manager.addJob(std::make_unique<CountingJob>("job", T(), 300, &runs));
    EXPECT_EQ(runs, 0);
    Advance(300);
    EXPECT_EQ(runs, 0) << "a tick at exactly T + 300 does not run it";
    manager.doMangerLoop();
    EXPECT_EQ(runs, 0);
    Platform::WallClock::SetTestTime(kNow + 301);
    manager.doMangerLoop();
    EXPECT_EQ(runs, 1);
    Advance(300);
    EXPECT_EQ(runs, 2) << "a due job runs at every tick until re-armed";
}

TEST_F(ZELKITJobMangerTest, TheTimerFollowsForegroundAndBackground) {
    ZKPlatform::GetInstance(); // registers the manager
    ZELKITJobManger& manager = ZELKITJobManger::sharedInstance();
    int runs = 0;
    manager.addJob(std::make_unique<CountingJob>("job", T() - 1000, 0, &runs));
    EXPECT_EQ(runs, 1);
    Platform::NotificationCenter::GetDefault().Post(ZKCommonMethods::kDidEnterBackgroundNotification);
    EXPECT_FALSE(manager.IsTimerRunning());
    Advance(900);
    EXPECT_EQ(runs, 1) << "nothing runs in the background";
    Platform::NotificationCenter::GetDefault().Post(ZKCommonMethods::kWillEnterForegroundNotification);
    EXPECT_TRUE(manager.IsTimerRunning());
    EXPECT_EQ(runs, 2) << "the first tick after returning is immediate";
    manager.removeJob("job");
    EXPECT_FALSE(manager.IsTimerRunning());
    manager.addJob(std::make_unique<CountingJob>("job", T(), 300, &runs));
    EXPECT_TRUE(manager.IsTimerRunning());
}

TEST_F(ZELKITJobMangerTest, TheTokenJobRefreshesMessengerBAfterTheGuardAndAlwaysLogsGuestsIn) {
    Server();
    ZKPlatform::GetInstance();
    LoginRet mw;
    mw.platform = ePlatform_MW;
    mw.open_id = "mw";
    mw.token.push_back({eToken_MWAccess, "a", T() - 10});
    mw.token.push_back({eToken_MWRefresh, "r", T() + 1000});
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(mw));
    ZELKITTokenJobs job;
    const struct {
        int64_t checkAge;
        std::size_t sent;
    } cases[] = {{60, 0}, {61, 1}, {600, 2}};
    for (const auto& c : cases) {
        // The answer to an earlier refresh may have changed the stored login whenever it arrived: each case
        // starts from the expired one.
        ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(mw));
        ZKUserDefaults::SetInteger("checktime", T() - c.checkAge);
        job.doMyJob();
        if (c.sent > 0) {
            EXPECT_TRUE(WaitForRequests("/auth/mwexpired_login/", c.sent)) << c.checkAge;
        }
        EXPECT_EQ(RequestCount("/auth/mwexpired_login/"), c.sent) << c.checkAge;
    }

    Platform::NotificationCenter::GetDefault().Post(ZKCommonMethods::kWillEnterForegroundNotification);
    EXPECT_EQ(ZKUserDefaults::GetInteger("checktime", 0), T());

    LoginRet guest;
    guest.platform = ePlatform_Guest;
    guest.open_id = "g";
    guest.token.push_back({eToken_GuestAccess, "t", T() + 10000});
    ASSERT_TRUE(ZKAuthRecord::SaveLoginRecord(guest));
    SaveGuestIdToKeychain("g");
    job.doMyJob();
    EXPECT_TRUE(WaitForRequests("/auth/guest_login/", 1));
}

} // namespace
