/*
 * Checks how server settings reach the crash module, both by handing strategies straight to the
 * two processors and by letting a query fetch them from a scripted peer. In the replies, type 300
 * carries the common strategy and 302 the crash strategy, and 305 is a map that can hold both
 * under those numbers. An accepted strategy is applied to FyxCrashModule and may be saved by
 * FyxFilePersistHandler, whose files a later start reads. Replies are handled in the background,
 * so the query tests wait with Settle before they look at the shared module and store.
 */
#include "platform/foundation/NotificationCenter.h"
#include "sdk/crash/FyxCommonStrategyProcesser.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxCrashStrategy.h"
#include "sdk/crash/FyxCrashStrategyProcesser.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxSigHandler.h"
#include "sdk/crash/FyxStrategyQueryHandler.h"
#include "sdk/crash/FyxSummaryInfo.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/crash/FyxUserInfoUploadHandler.h"
#include "tests/sdk/crash/CrashNetFixture.h"
#include "tests/support/SerialPeer.h"

#include <signal.h>

#include <filesystem>

namespace {

using TestSupport::CrashUploadPeer;

// Common() builds settings in the wire types, for a reply; Local() builds them in the SDK's own
// types, for calls that skip the network. In both, a module key of 3 stands for the crash module,
// and an empty moduleUrl means an entry without an address.
class CrashStrategyTest : public CrashNetFixture {
protected:
    std::string File(const char* name) { return m_dir.File(std::string(".fyx/") + name); }

    fyx::CommonStrategy Common(std::vector<int32_t> modules, const std::string& moduleUrl = "") {
        fyx::CommonStrategy common;
        for (int32_t key : modules) {
            fyx::ModuleStrategy module;
            module.moduleKey = key;
            module.uploadUrl = moduleUrl;
            common.moduleStrategys.push_back(module);
        }
        // These two keys are the ones checkSafe() puts in for missing ones, and algorithms 1 and 2
        // are values it leaves alone.
        common.securityStrategy.encKey = "%+&Z~Z&?";
        common.securityStrategy.encPubKey = "W[%T%T%]";
        common.securityStrategy.encAlg = 1;
        common.securityStrategy.zipAlg = 2;
        // Counted in hours; six is also what IntervalSecondsFor falls back to.
        common.queryInterval = 6;
        common.url = m_peer.Url();
        return common;
    }

    // Writes the map as field 0 and copies the bytes out, because the writer and its buffer end
    // with this function.
    static std::vector<char> Mix(const std::map<int32_t, std::vector<char>>& entries) {
        analyticsplo::YnxWriter writer;
        writer.write(entries, 0);
        return std::vector<char>(writer.getBuffer(), writer.getBuffer() + writer.getLength());
    }

    static std::vector<char> Crash(bool merge) {
        strategy::CrashStrategy crash;
        crash.isMerge = merge;
        return TestSupport::SerialPeer::EncodeBody(crash);
    }

    static bool OurHandler() {
        struct sigaction now {};
        // With a null new action, sigaction only reports the handler in place, so asking changes
        // nothing. SIGSEGV is taken as the sample for the signals.
        sigaction(SIGSEGV, nullptr, &now);
        return now.sa_sigaction == &crashSignalHandler;
    }

    std::shared_ptr<FyxLocalStrategy> Local(std::vector<int32_t> modules, const std::string& moduleUrl = "") {
        auto strategy = std::make_shared<FyxLocalStrategy>();
        strategy->url = m_peer.Url();
        for (int32_t key : modules) {
            auto module = std::make_shared<FyxModuleStrategy>();
            module->moduleKey = key;
            module->uploadUrl = moduleUrl;
            strategy->addModuleStrategy(module);
        }
        return strategy;
    }
};

TEST_F(CrashStrategyTest, CheckSafeRepairsUnsupportedValuesAndMissingKeys) {
    const struct {
        int32_t zipAlg, encAlg;
        const char* encKey;
        int32_t zipAfter, encAfter;
        const char* keyAfter;
    } cases[] = {
        {3, 1, "", -1, 1, "%+&Z~Z&?"},
        {2, 5, "ABCDEFGH", 2, -1, "ABCDEFGH"},
        {-1, -1, "short", -1, -1, "%+&Z~Z&?"},
    };
    // An algorithm outside the supported ones becomes -1: zipAlg 3 and encAlg 5 do, while 1, 2 and
    // -1 itself stay. An encKey that is empty or, like "short", has too few characters is
    // replaced, and the eight characters of "ABCDEFGH" are kept. The key is repaired even when
    // encAlg is -1.
    for (const auto& c : cases) {
        FyxLocalStrategy strategy;
        strategy.zipAlg = c.zipAlg;
        strategy.encAlg = c.encAlg;
        strategy.encKey = c.encKey;
        // Emptied in each row, so the replacement of the public key is checked whatever the other
        // values are.
        strategy.encPubKey.clear();
        strategy.checkSafe();
        EXPECT_EQ(strategy.zipAlg, c.zipAfter);
        EXPECT_EQ(strategy.encAlg, c.encAfter);
        EXPECT_EQ(strategy.encKey, c.keyAfter);
        EXPECT_EQ(strategy.encPubKey, "W[%T%T%]");
    }
}

TEST_F(CrashStrategyTest, StrategyFilesAreReadOnceAndWhatCannotBeDecodedKeepsTheDefaults) {
    m_dir.Write(".fyx/.common_strategy.data", "not an archive");
    m_dir.Write(".fyx/.strategy.data", "not an archive");
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    const std::shared_ptr<FyxLocalStrategy> common = store.loadCommonStrategyFile();
    ASSERT_TRUE(common);
    // The defaults list no module, so a damaged common file leaves key 3 disabled until another
    // strategy is applied.
    EXPECT_FALSE(common->isModuleEnabled(3));
    const std::shared_ptr<FyxCrashStrategy> crash = store.loadStrategyFile();
    ASSERT_TRUE(crash) << "a crash strategy that cannot be decoded keeps its defaults";
    EXPECT_EQ(crash->isMerge, FyxCrashStrategy().isMerge);
    EXPECT_TRUE(Logged("FYX_ERROR: load common strategy failed"));
    EXPECT_TRUE(Logged("FYX_ERROR: load crash strategy failed"));

    // What a later load answers is what was saved last, not the file read again.
    auto saved = std::make_shared<FyxCrashStrategy>();
    ASSERT_TRUE(store.saveStrategy(saved));
    EXPECT_TRUE(Logged("FYX_INFO: saved crash strategy "));
    // With the file gone, the next load can answer only from memory. The comparison is between
    // pointers, so it must be the very object that was saved.
    std::filesystem::remove(File(".strategy.data"));
    EXPECT_EQ(store.loadStrategyFile(), saved);
}

TEST_F(CrashStrategyTest, TheCommonProcessorAppliesNewStrategiesAndSavesThoseWithModules) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    const std::string before = module.uploadUrl();
    FyxCommonStrategyProcesser& processer = FyxCommonStrategyProcesser::sharedInstance();

    // No module: applied, not saved.
    ASSERT_TRUE(processer.processStrategy(Local({})));
    EXPECT_TRUE(module.hasLocalDB());
    EXPECT_FALSE(std::filesystem::exists(File(".common_strategy.data")));

    // Key 3 without an address keeps the module's; saved.
    ASSERT_TRUE(processer.processStrategy(Local({3})));
    EXPECT_FALSE(Logged("not changed")) << "an entry without an address never equals another";
    EXPECT_EQ(module.uploadUrl(), before);
    EXPECT_TRUE(std::filesystem::exists(File(".common_strategy.data")));

    // An equal one changes nothing and is not saved again.
    ASSERT_TRUE(processer.processStrategy(Local({3}, m_peer.Url())));
    // The file and the flag are cleared so that the second, equal strategy shows what it does by
    // itself: the file stays away because nothing is saved, yet the flag is set again.
    std::filesystem::remove(File(".common_strategy.data"));
    module.setHasLocalDB(false);
    ASSERT_TRUE(processer.processStrategy(Local({3}, m_peer.Url())));
    EXPECT_TRUE(Logged("FYX_INFO: common strategy not changed , will not apply and save"));
    EXPECT_TRUE(module.hasLocalDB());
    EXPECT_FALSE(std::filesystem::exists(File(".common_strategy.data")));

    // The key-3 address moves the crash upload only when it is https on an allowed host.
    const struct {
        std::string url;
        bool taken;
    } cases[] = {{m_peer.Url("/crash"), true},
                 {"https://elsewhere.example/crash", false},
                 {m_peer.Url("/plain").replace(0, 5, "http"), false}};
    // The first address is https on the peer's host and is taken. The second differs in host, and
    // the third has its leading "https" cut to "http", so each of these fails for one reason.
    for (const auto& c : cases) {
        // The first row moves the address, so it is put back before each row; a refused address
        // must then leave this value in place.
        module.setUploadUrl(before);
        // Returns true for a refused address too: the strategy as a whole is accepted, and the
        // address alone is passed over.
        ASSERT_TRUE(processer.processStrategy(Local({3}, c.url)));
        EXPECT_EQ(module.uploadUrl(), c.taken ? c.url : before) << c.url;
    }
    // A strategy of the other kind is turned down by its type.
    EXPECT_FALSE(processer.processStrategy(std::make_shared<FyxCrashStrategy>()));
}

TEST_F(CrashStrategyTest, TheCrashProcessorAppliesOnlyWhileTheModuleIsEnabled) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    auto crash = std::make_shared<FyxCrashStrategy>();
    crash->isMerge = true;
    FyxCrashStrategyProcesser& processer = FyxCrashStrategyProcesser::sharedInstance();
    // While the module is disabled, the processor answers false and leaves the module without a
    // strategy.
    EXPECT_FALSE(processer.processStrategy(crash));
    EXPECT_FALSE(module.strategy());
    module.enableModule();
    FyxDispatch::ResetInstance();
    EXPECT_TRUE(processer.processStrategy(crash));
    EXPECT_EQ(module.strategy(), crash);
    EXPECT_TRUE(std::filesystem::exists(File(".strategy.data")));
    // A copy has equal values at another address, so "not changed" must come from comparing the
    // contents and not the pointers.
    EXPECT_TRUE(processer.processStrategy(std::make_shared<FyxCrashStrategy>(*crash)));
    EXPECT_TRUE(Logged("FYX_INFO: crash strategy not changed , will not apply and save"));
    module.disableModule();
}

TEST_F(CrashStrategyTest, TheQueryIntervalIsInHoursWithSixHoursForNothingUsable) {
    const struct {
        int32_t hours;
        int32_t seconds;
    } cases[] = {{0, 21600}, {-1, 21600}, {1, 3600}, {24, 86400}, {600000, 21600}};
    // Hours are multiplied by 3600: 24 gives 86400. 600000 hours would be 2160000000 s, more than
    // an int32_t holds (2147483647), so it gets the six-hour default like 0 and -1.
    for (const auto& c : cases) {
        EXPECT_EQ(FyxStrategyQueryHandler::IntervalSecondsFor(c.hours), c.seconds) << c.hours;
    }
}

TEST_F(CrashStrategyTest, TheStartQueryAppliesBothStrategiesAndDeliversTheSummaries) {
    m_peer.Script({CrashUploadPeer::Payload(
        305, Mix({{300, TestSupport::SerialPeer::EncodeBody(Common({3}))}, {302, Crash(true)}}))});
    // A summary a previous run stored: the first query carries it (the start summary comes after).
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    auto stored = std::make_shared<FyxSummaryInfo>();
    // A start type of 2 lets the checks below recognise this summary in the request and tell it
    // from one made by the start itself.
    stored->startType = 2;
    store.saveOneData(stored);
    CrashReporter::sharedInstance().install(nullptr, false);
    // The peer counts a request before its reply has been handled, so the count is not enough. The
    // success time and an empty background queue show that both strategies have been processed and
    // their files written.
    ASSERT_TRUE(Settle([&] {
        return m_peer.Count() == 1 && FyxStrategyQueryHandler::sharedInstance().LastSuccessTime() > 0 &&
               FyxDispatch::PendingBackground() == 0;
    }));
    EXPECT_TRUE(Logged("FYX_INFO: Fyx initLocalService\xEF\xBC\x9A fetch server strategy"));
    const auto seen = m_peer.Requests();
    EXPECT_EQ(seen[0].request.cmd, 200);
    // Entry 110 of the request's map holds the package of summaries.
    ASSERT_EQ(seen[0].mix.count(110), 1u) << "the start summary rides along";
    userinfo::UserInfoPackage carried;
    TestSupport::SerialPeer::DecodeBody(seen[0].mix.at(110), carried);
    // Exactly one: the summary of this start does not exist yet when the request is put together.
    ASSERT_EQ(carried.summaryInfos.size(), 1u);
    EXPECT_EQ(carried.summaryInfos[0].startType, 2);
    EXPECT_EQ(carried.type, 1);
    EXPECT_EQ(store.getCurrSize(), 0) << "delivered with the query";
    EXPECT_TRUE(FyxUserInfoUploadHandler::sharedInstance().startSm()) << "made after the query left";

    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    ASSERT_TRUE(module.localStrategy());
    EXPECT_TRUE(module.localStrategy()->isModuleEnabled(3));
    ASSERT_TRUE(module.strategy());
    EXPECT_TRUE(module.strategy()->isMerge);
    EXPECT_TRUE(module.hasSyncServer());
    EXPECT_TRUE(std::filesystem::exists(File(".common_strategy.data")));
    EXPECT_TRUE(std::filesystem::exists(File(".strategy.data")));
    EXPECT_GT(FyxUserInfoUploadHandler::sharedInstance().lastUploadTime(), 0);
    EXPECT_TRUE(FyxUserInfoUploadHandler::sharedInstance().checkTodayUploaded()) << "no day recorded";
    EXPECT_TRUE(OurHandler());
    // The start work registered the module for the application's notifications.
    Platform::MainQueue::GetInstance().Drain();
    // Moved five seconds on, so that the resume and background times cannot be mistaken for values
    // left from the start.
    Platform::WallClock::SetTestTime(kNow + 5.0);
    Platform::NotificationCenter::GetDefault().Post(FyxCrashModule::kWillEnterForegroundNotification);
    EXPECT_EQ(FyxModelBase::getDefualtAnaModel().resumeTime(), static_cast<int64_t>((kNow + 5.0) * 1000));
    Platform::NotificationCenter::GetDefault().Post(FyxCrashModule::kDidEnterBackgroundNotification);
    EXPECT_EQ(FyxModelBase::getDefualtAnaModel().backGroundTime(), static_cast<int64_t>((kNow + 5.0) * 1000));
    CrashReporter::sharedInstance().uninstall();
    // Lets whatever the uninstall queued on the main queue run before the observers are counted.
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(Platform::NotificationCenter::GetDefault().GetObserverCount(), 0u);
}

TEST_F(CrashStrategyTest, MixedRepliesApplyOnlyWhatTheyHold) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    module.enableModule();
    FyxDispatch::ResetInstance();
    // The module starts with a common strategy of its own, so the loop can check that a reply
    // without one leaves this object in place.
    module.setLocalStrategy(Local({3}));
    module.setHasLocalDB(true);
    const struct {
        CrashUploadPeer::Answer answer;
        bool crashApplied;
    } cases[] = {
        {CrashUploadPeer::Payload(305, Mix({{302, Crash(true)}})), true},
        {CrashUploadPeer::Payload(302, Crash(true)), false},
    };
    // Both replies carry the same crash strategy. Inside a 305 map it is applied; sent bare as a
    // 302 reply it is ignored, though the query still comes to its end.
    for (const auto& c : cases) {
        // Cleared for each row, so a strategy found afterwards can come only from this row's
        // reply.
        module.setStrategy(nullptr);
        auto common = module.localStrategy();
        m_peer.Script({c.answer});
        // The peer's count runs on over the rows, so each row waits for one more than it found.
        const int before = m_peer.Count();
        FyxStrategyQueryHandler::sharedInstance().startStrategyQuery();
        ASSERT_TRUE(Settle([&] {
            return m_peer.Count() == before + 1 && !FyxStrategyQueryHandler::sharedInstance().IsQuerying() &&
                   FyxDispatch::PendingBackground() == 0;
        }));
        EXPECT_EQ(module.localStrategy(), common) << "no common strategy in the reply";
        EXPECT_EQ(module.strategy() != nullptr, c.crashApplied);
    }
    module.disableModule();
}

TEST_F(CrashStrategyTest, AFailedQueryKeepsTheSummariesAndRetriesOnlyWithoutACommonStrategy) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    module.enableModule();
    FyxDispatch::ResetInstance();
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    store.saveOneData(module.creatSummaryInfo(2, 1000));
    // One failure for each request the test expects: the first query, its retry, and the query
    // started by hand once a common strategy is present.
    m_peer.Script({CrashUploadPeer::Result(1), CrashUploadPeer::Result(1), CrashUploadPeer::Result(1)});
    FyxStrategyQueryHandler::sharedInstance().startStrategyQuery();
    ASSERT_TRUE(Settle(
        [&] { return m_peer.Count() == 1 && !FyxStrategyQueryHandler::sharedInstance().IsQuerying(); }));
    EXPECT_EQ(m_peer.Requests()[0].mix.count(110), 1u);
    // The summary went out with the request, but it is dropped only on success, so it is still
    // there for the next query.
    EXPECT_EQ(store.getCurrSize(), 1);
    EXPECT_FALSE(FyxUserInfoUploadHandler::sharedInstance().isUploading());
    // The result code appears in the line as a byte of value 1, not as the digit "1".
    EXPECT_TRUE(Logged("FYX_ERROR: FyxStrategyQueryHandler failed with  error result code \x01 "));
    // No common strategy: a minute later it asks again.
    Advance(59.0);
    // At 59 s nothing has been sent; the one second more below completes the minute and sets off
    // the retry.
    EXPECT_EQ(m_peer.Count(), 1);
    Advance(1.0);
    ASSERT_TRUE(Settle(
        [&] { return m_peer.Count() == 2 && !FyxStrategyQueryHandler::sharedInstance().IsQuerying(); }));
    // With one, a failure waits for the next due check.
    module.setHasLocalDB(true);
    FyxStrategyQueryHandler::sharedInstance().startStrategyQuery();
    ASSERT_TRUE(Settle(
        [&] { return m_peer.Count() == 3 && !FyxStrategyQueryHandler::sharedInstance().IsQuerying(); }));
    // Past the minute after which a retry would have come. The main queue is drained as well, so
    // that a retry waiting there would be counted.
    Advance(61.0);
    Platform::MainQueue::GetInstance().Drain();
    EXPECT_EQ(m_peer.Count(), 3);
    module.disableModule();
}

TEST_F(CrashStrategyTest, AStoredStrategyWithoutTheCrashModuleSwitchesCaptureOffUntilAReplyListsIt) {
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    // Lists key 5 but not the crash module's 3. It is saved before RestartNet(), so that the
    // install below finds it on disk.
    FyxFilePersistHandler::sharedInstance().saveCommonStrategy(Local({5}));
    RestartNet();
    // Here the common strategy comes bare as a 300 reply and is applied, unlike a bare 302.
    m_peer.Script({CrashUploadPeer::Payload(300, TestSupport::SerialPeer::EncodeBody(Common({3})))});
    CrashReporter::sharedInstance().install(nullptr, false);
    FyxDispatch::RunBackground();
    Platform::MainQueue::GetInstance().Drain();
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    // Capture must be off in every respect: no signal handler, no start work, no start summary and
    // no observers. The query is still scheduled, since a reply is what can switch the module on
    // again.
    EXPECT_FALSE(module.isEnabled());
    EXPECT_FALSE(OurHandler());
    EXPECT_FALSE(module.Started());
    EXPECT_FALSE(FyxUserInfoUploadHandler::sharedInstance().startSm());
    EXPECT_EQ(Platform::NotificationCenter::GetDefault().GetObserverCount(), 0u);
    EXPECT_EQ(m_peer.Count(), 0) << "the query waits two seconds";
    Advance(2.0);
    // Waits for the module and not just for the request, because it is the handling of the reply
    // that enables it and puts the signal handler in.
    ASSERT_TRUE(Settle([&] { return m_peer.Count() == 1 && module.isEnabled(); }));
    EXPECT_TRUE(OurHandler());
    CrashReporter::sharedInstance().uninstall();
}

} // namespace
