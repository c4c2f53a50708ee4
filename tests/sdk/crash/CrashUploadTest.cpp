#include "platform/foundation/NotificationCenter.h"
#include "sdk/crash/CrashUploadResultDelegete.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxCrashStrategy.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxNetworkUtil.h"
#include "sdk/crash/FyxCrashUploadHandler.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxStrategyQueryHandler.h"
#include "sdk/crash/FyxSummaryInfo.h"
#include "sdk/crash/FyxUserInfoUploadHandler.h"
#include "tests/sdk/crash/CrashNetFixture.h"

#include <atomic>

namespace {

using TestSupport::CrashUploadPeer;

class CrashUploadHost final : public CrashUploadResultDelegete {
public:
    void onUploadCrashSuccess() override { ++successes; }
    void onUploadCrashFail(const std::string& message) override {
        std::lock_guard<std::mutex> lock(mutex);
        failures.push_back(message);
    }
    std::atomic<int> successes{0};
    std::mutex mutex;
    std::vector<std::string> failures;
};

class CrashUploadTest : public CrashNetFixture {
protected:
    static std::shared_ptr<FyxExpObj> StoreCrash(const std::string& hash, int64_t time) {
        auto crash = std::make_shared<FyxExpObj>();
        crash->hash = hash;
        crash->time = time;
        crash->cashTime = time;
        crash->exceptionType = "SIGSEGV";
        crash->dcount = 1;
        FyxFilePersistHandler::sharedInstance().saveOneCrash(crash);
        return crash;
    }

    static std::shared_ptr<FyxSummaryInfo> Summary(int32_t type) {
        auto summary = std::make_shared<FyxSummaryInfo>();
        summary->startType = type;
        summary->startTime = 1000 * type;
        return summary;
    }

    static bool UserInfoIdle() { return !FyxUserInfoUploadHandler::sharedInstance().isUploading(); }
};

TEST_F(CrashUploadTest, ABatchTakesCrashesWhileTheRunningSumStaysUnderTheBudget) {
    const struct {
        std::vector<int64_t> lengths;
        std::size_t taken;
    } cases[] = {
        {{20000, 10000, 500}, 3},
        {{20000, 10000, 800}, 2},
        {{20000, 11000, 100}, 1},
        {{40000, 10}, 1},
        {{30720}, 1},
        {{}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FyxCrashUploadHandler::CountWithinBudget(c.lengths, 30720), c.taken) << c.lengths.size();
    }
}

TEST_F(CrashUploadTest, AStoredCrashGoesAs206AndStaysUntilTheServerTakesIt) {
    CrashReporter::sharedInstance().setExpMergeUpload(false);
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    StoreCrash("H1", static_cast<int64_t>(kNow * 1000));
    auto host = std::make_shared<CrashUploadHost>();
    CrashReporter::sharedInstance().setDelegate(host);
    m_peer.Script({CrashUploadPeer::Result(1), CrashUploadPeer::Stall(), CrashUploadPeer::Result(0)});
    FyxCrashUploadHandler& handler = FyxCrashUploadHandler::sharedInstance();

    ASSERT_TRUE(handler.uploadCrashes());
    ASSERT_TRUE(Settle([&] { return m_peer.Count() == 1 && !handler.isUploading(); }));
    const auto first = m_peer.Requests()[0];
    EXPECT_EQ(first.request.cmd, 206);
    ASSERT_EQ(first.crashes.list.size(), 1u);
    EXPECT_EQ(first.crashes.list[0].exceptionType, "SIGSEGV");
    EXPECT_EQ(host->failures, std::vector<std::string>{"unknown err"});
    EXPECT_TRUE(FyxCrashHandler::sharedInstance().expExist()) << "a refused batch stays stored";

    // In flight: busy, and a second batch is refused.
    ASSERT_TRUE(handler.uploadCrashes());
    ASSERT_TRUE(Settle([&] { return m_peer.Count() == 2; }));
    EXPECT_TRUE(handler.isUploading());
    EXPECT_FALSE(handler.doUpload());
    EXPECT_TRUE(Logged("FYX_WARN: crash is uploading, wait"));
    m_peer.ReleaseStalls();
    ASSERT_TRUE(Settle([&] { return !handler.isUploading(); }));
    EXPECT_EQ(host->successes, 1);
    EXPECT_FALSE(FyxCrashHandler::sharedInstance().expExist()) << "merging off: sent crashes are deleted";
    EXPECT_FALSE(handler.doUpload()) << "nothing left to send";
    EXPECT_FALSE(handler.isUploading());
}

TEST_F(CrashUploadTest, CrashesLeftOverTheBudgetGoInTheFollowUpTwoMinutesAfterTheFirst) {
    CrashReporter::sharedInstance().setExpMergeUpload(true);
    FyxNetworkUtil::SetLocalWiFiAddressForTesting(std::string("192.168.1.20"));
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    const int64_t now = static_cast<int64_t>(kNow * 1000);
    // About 19,500, 8,500 and 4,000 stored bytes: the first two stay under the batch budget, the third not.
    const struct {
        const char* hash;
        std::size_t stack;
    } sizes[] = {{"A", 19000}, {"B", 8000}, {"C", 3500}};
    int64_t firstTwo = 0;
    int64_t all = 0;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        auto crash = std::make_shared<FyxExpObj>();
        crash->hash = sizes[i].hash;
        crash->time = now + static_cast<int64_t>(i) * 1000;
        crash->cashTime = crash->time;
        crash->exceptionType = std::string("SIG") + sizes[i].hash;
        crash->callStack.assign(sizes[i].stack, 'x');
        crash->dcount = 1;
        ASSERT_TRUE(store.saveOneCrash(crash));
        all += crash->encLen;
        firstTwo += i < 2 ? crash->encLen : 0;
    }
    ASSERT_LT(firstTwo, 30720);
    ASSERT_GE(all, 30720);
    auto host = std::make_shared<CrashUploadHost>();
    CrashReporter::sharedInstance().setDelegate(host);
    FyxCrashUploadHandler& handler = FyxCrashUploadHandler::sharedInstance();

    ASSERT_TRUE(handler.uploadCrashes());
    ASSERT_TRUE(Settle([&] { return m_peer.Count() == 1 && !handler.isUploading(); }));
    std::vector<std::string> types;
    const auto first = m_peer.Requests()[0];
    for (const auto& crash : first.crashes.list) {
        types.push_back(crash.exceptionType);
    }
    EXPECT_EQ(types, (std::vector<std::string>{"SIGA", "SIGB"}));

    // Nothing more until the follow-up's two minutes are over, on the main queue's clock.
    Advance(119.0);
    ASSERT_TRUE(Settle([&] { return !handler.isUploading(); }));
    EXPECT_EQ(m_peer.Count(), 1);
    EXPECT_FALSE(Logged("FYX_INFO: uplaod left crashes"));
    Advance(1.0);
    EXPECT_TRUE(Logged("FYX_INFO: uplaod left crashes"));
    ASSERT_TRUE(Settle([&] { return m_peer.Count() == 2 && !handler.isUploading(); }));
    const auto second = m_peer.Requests()[1];
    EXPECT_EQ(second.request.cmd, 206);
    ASSERT_EQ(second.crashes.list.size(), 1u);
    EXPECT_EQ(second.crashes.list[0].exceptionType, "SIGC");
    EXPECT_EQ(host->successes, 2);

    // The follow-up left nothing over: no third upload however long the clock runs.
    Advance(600.0);
    ASSERT_TRUE(Settle([&] { return !handler.isUploading(); }));
    EXPECT_EQ(m_peer.Count(), 2);
}

TEST_F(CrashUploadTest, ABatchHoldsThreeCrashesOnlyWhenMergingOnAWlan) {
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    const int64_t now = static_cast<int64_t>(kNow * 1000);
    for (int n = 0; n < 4; ++n) {
        StoreCrash("M" + std::to_string(n), now + n * 1000);
    }
    const struct {
        bool merge;
        const char* address;
        std::size_t count;
    } cases[] = {{true, "192.168.1.20", 3}, {true, "", 1}, {false, "192.168.1.20", 1}};
    for (const auto& c : cases) {
        CrashReporter::sharedInstance().setExpMergeUpload(c.merge);
        FyxNetworkUtil::SetLocalWiFiAddressForTesting(std::string(c.address));
        EXPECT_EQ(FyxCrashUploadHandler::sharedInstance().getCrashToUpload().size(), c.count)
            << c.merge << c.address;
        // The facade hands the host the same batch.
        EXPECT_EQ(CrashReporter::sharedInstance().getCrashToUpload().size(), c.count) << c.merge << c.address;
    }
}

TEST_F(CrashUploadTest, TheServersMergeSwitchDecidesOnlyWithUseServer) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    CrashReporter& reporter = CrashReporter::sharedInstance();
    reporter.setExpMergeUpload(true);
    auto crash = std::make_shared<FyxCrashStrategy>();
    crash->isMerge = false;
    const struct {
        bool common;
        bool useServer;
        bool crashStrategy;
        bool merge;
    } cases[] = {{false, false, true, true},
                 {true, false, true, true},
                 {true, true, false, true},
                 {true, true, true, false}};
    for (const auto& c : cases) {
        auto common = std::make_shared<FyxLocalStrategy>();
        common->useServer = c.useServer;
        module.setLocalStrategy(c.common ? common : nullptr);
        module.setStrategy(c.crashStrategy ? crash : nullptr);
        EXPECT_EQ(reporter.isExpMergeUpload(), c.merge) << c.common << c.useServer << c.crashStrategy;
    }
}

TEST_F(CrashUploadTest, TheCrashUploadGoesEvenWithTheProbeDisabled) {
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    StoreCrash("H2", static_cast<int64_t>(kNow * 1000));
    FyxNetworkUtil::setDisAbled();
    FyxCrashUploadHandler::sharedInstance().uploadCrashes();
    ASSERT_TRUE(Settle(
        [&] { return m_peer.Count() == 1 && !FyxCrashUploadHandler::sharedInstance().isUploading(); }));
    EXPECT_EQ(m_peer.Requests()[0].request.cmd, 206);
}

TEST_F(CrashUploadTest, InstallSendsTheCrashAnEarlierRunStored) {
    CrashReporter::sharedInstance().install(nullptr, true);
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    StoreCrash("H3", static_cast<int64_t>(kNow * 1000));
    CrashReporter::sharedInstance().uninstall();
    RestartNet();
    CrashReporter::sharedInstance().install(nullptr, true);
    ASSERT_TRUE(Settle([&] {
        for (const auto& seen : m_peer.Requests()) {
            if (seen.request.cmd == 206) {
                return true;
            }
        }
        return false;
    }));
    CrashReporter::sharedInstance().uninstall();
}

TEST_F(CrashUploadTest, UserInfoSendsTheHeldAndStoredSummariesAndDeletesExactlyThoseSent) {
    FyxUserInfoUploadHandler& handler = FyxUserInfoUploadHandler::sharedInstance();
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    // Nothing to send: no request, not busy, and the first package's type is spent.
    handler.startUserInfoUpload();
    EXPECT_FALSE(handler.isUploading());
    Settle([] { return true; });
    EXPECT_EQ(m_peer.Count(), 0);

    for (int type : {2, 3, 4}) {
        store.saveOneData(Summary(type));
    }
    m_peer.Script({CrashUploadPeer::Stall()});
    handler.startUserInfoUpload();
    ASSERT_TRUE(Settle([&] { return m_peer.Count() == 1; }));
    handler.startUserInfoUpload();
    EXPECT_TRUE(Logged("FYX_WARN: init userinfo upload  executing, will retrun"));
    store.saveOneData(Summary(3));
    m_peer.ReleaseStalls();
    ASSERT_TRUE(Settle(
        [&] { return UserInfoIdle() && FyxDispatch::PendingBackground() == 0 && store.getCurrSize() == 1; }));
    const auto sent = m_peer.Requests()[0];
    EXPECT_EQ(sent.request.cmd, 110);
    EXPECT_EQ(sent.userInfo.type, 2) << "the first build, though empty, took type 1";
    EXPECT_EQ(sent.userInfo.summaryInfos.size(), 3u);
    EXPECT_EQ(m_peer.Count(), 1);
    EXPECT_GT(handler.lastUploadTime(), 0);
    EXPECT_TRUE(handler.checkTodayUploaded());
    // Past midnight the day's upload is yesterday's.
    Platform::WallClock::SetTestTime(kNow + 86400.0);
    EXPECT_FALSE(handler.checkTodayUploaded());
}

TEST_F(CrashUploadTest, AStartSummaryInAPackageThatDidNotArriveIsStoredForTheNext) {
    FyxUserInfoUploadHandler& handler = FyxUserInfoUploadHandler::sharedInstance();
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    for (const CrashUploadPeer::Answer& answer : {CrashUploadPeer::Result(1), CrashUploadPeer::Html500()}) {
        store.deleteDatas(store.getAllDatas());
        handler.setStartSm(Summary(1));
        const int before = m_peer.Count();
        m_peer.Script({answer});
        handler.startUserInfoUpload();
        // The start summary waits in the store.
        ASSERT_TRUE(Settle(
            [&] { return m_peer.Count() == before + 1 && UserInfoIdle() && store.getCurrSize() == 1; }));
        EXPECT_FALSE(handler.startSm());
        auto kept = std::dynamic_pointer_cast<FyxSummaryInfo>(store.getAllDatas()[0]);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->startType, 1);
    }
}

TEST_F(CrashUploadTest, TheModuleUploadsUserInfoWhenItIsDue) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    module.enableModule();
    FyxDispatch::ResetInstance();
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    FyxUserInfoUploadHandler& handler = FyxUserInfoUploadHandler::sharedInstance();
    store.loadAllDatas();
    const int64_t now = static_cast<int64_t>(kNow * 1000);
    const struct {
        int64_t last;
        int stored;
        bool sent;
    } cases[] = {
        {0, 1, true}, {now - 3600000, 9, false}, {now - 3600000, 10, true}, {now - 28800001, 1, true}};
    for (const auto& c : cases) {
        store.deleteDatas(store.getAllDatas());
        for (int i = 0; i < c.stored; ++i) {
            store.saveOneData(Summary(2));
        }
        handler.setLastUploadTime(c.last);
        const int before = m_peer.Count();
        module.checkAndUploadUserInfo(now);
        ASSERT_TRUE(Settle([&] { return UserInfoIdle() && FyxDispatch::PendingBackground() == 0; }));
        EXPECT_EQ(m_peer.Count() - before, c.sent ? 1 : 0) << c.last << " " << c.stored;
    }
    module.disableModule();
}

TEST_F(CrashUploadTest, ForegroundCountsOncePerSecondAndResumesSoonAfterStartMakeNoSummary) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    module.enableModule();
    FyxDispatch::ResetInstance();
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    auto resumes = [this] {
        std::lock_guard<std::mutex> lock(m_linesMutex);
        return std::count(m_lines.begin(), m_lines.end(), "FYX_INFO: create one summary info for resume");
    };
    // 500 ms after the start: counted, but no summary.
    Platform::WallClock::SetTestTime(kNow + 0.5);
    module.appResumed();
    FyxDispatch::RunBackground();
    EXPECT_EQ(resumes(), 0);
    EXPECT_EQ(model.resumeTime(), static_cast<int64_t>((kNow + 0.5) * 1000));
    // 999 ms later: only the times move.
    Platform::WallClock::SetTestTime(kNow + 1.499);
    module.appResumed();
    FyxDispatch::RunBackground();
    EXPECT_EQ(resumes(), 0);
    EXPECT_EQ(model.resumeTime(), static_cast<int64_t>((kNow + 1.499) * 1000));
    Platform::WallClock::SetTestTime(kNow + 3.0);
    module.appResumed();
    FyxDispatch::RunBackground();
    EXPECT_EQ(resumes(), 1);
    module.appEnterBackground();
    EXPECT_EQ(model.backGroundTime(), static_cast<int64_t>((kNow + 3.0) * 1000));
    Settle([] { return UserInfoIdle(); });
    module.disableModule();
}

TEST_F(CrashUploadTest, TheDailyTimerAimsAtTheCalendarsNextMidnight) {
    // 23:59:30.25 at +0800.
    const double late = 1425743970.25;
    EXPECT_DOUBLE_EQ(FyxCrashModule::DailyDelayFor(late, 0), 31.0);
    EXPECT_DOUBLE_EQ(FyxCrashModule::DailyDelayFor(late, 599), 630.0);
    EXPECT_DOUBLE_EQ(FyxCrashModule::DailyDelayFor(late, 600), 31.0);
    // A day of 23 hours: 01:00 before the clocks go forward is 22 hours from midnight.
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    EXPECT_DOUBLE_EQ(FyxCrashModule::DailyDelayFor(1425794400.0, 0), 22 * 3600.0 + 1.0);
    setenv("TZ", "CST-8", 1);
    tzset();
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    Platform::WallClock::SetTestTime(late);
    module.initDailySummaryInfoTimer();
    EXPECT_GE(module.DailyTimerDelay(), 31.0);
    EXPECT_LE(module.DailyTimerDelay(), 630.0);
    Platform::MainQueue& main = Platform::MainQueue::GetInstance();
    const std::size_t before = main.GetDelayedCount();
    FyxDispatch::RunBackground();
    EXPECT_EQ(main.GetDelayedCount(), before + 1);
    module.closeDailySummaryInfodTimer();
    EXPECT_EQ(module.DailyTimerDelay(), 0.0);
    EXPECT_EQ(main.GetDelayedCount(), before);
}

} // namespace
