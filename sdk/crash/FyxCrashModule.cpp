#include "sdk/crash/FyxCrashModule.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/WallClock.h"
#include "sdk/crash/FyxBundleUtil.h"
#include "sdk/crash/FyxCommonStrategyProcesser.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashStrategy.h"
#include "sdk/crash/FyxCrashStrategyProcesser.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxDispatch.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxMixPackage.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNSExpHandler.h"
#include "sdk/crash/FyxProtocolDataRegister.h"
#include "sdk/crash/FyxSigHandler.h"
#include "sdk/crash/FyxStrategyProcessFactory.h"
#include "sdk/crash/FyxStrategyQueryHandler.h"
#include "sdk/crash/FyxSummaryInfo.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/crash/FyxUserInfoPackage.h"
#include "sdk/crash/FyxUserInfoUploadHandler.h"

#include <cmath>
#include <ctime>
#include <random>

namespace {

std::mutex g_fyxModuleClassMutex;
std::atomic<FyxCrashModule*> g_fyxModule{nullptr};
// The calendar of the daily timer: local time is read under this lock only.
std::mutex g_fyxModuleCalendarMutex;

int64_t FyxWholeSecondsMs() {
    return static_cast<int64_t>(std::floor(Platform::WallClock::Now())) * 1000;
}

int64_t FyxNowMs() {
    return static_cast<int64_t>(Platform::WallClock::Now() * 1000.0);
}

} // namespace

FyxCrashModule& FyxCrashModule::sharedInstance() {
    if (FyxCrashModule* module = g_fyxModule.load()) {
        return *module;
    }
    std::lock_guard<std::mutex> lock(g_fyxModuleClassMutex);
    if (g_fyxModule.load() == nullptr) {
        g_fyxModule = new FyxCrashModule();
    }
    return *g_fyxModule.load();
}

void FyxCrashModule::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_fyxModuleClassMutex);
    FyxCrashModule* module = g_fyxModule.exchange(nullptr);
    if (module != nullptr) {
        if (module->m_dailyTimer != 0) {
            Platform::MainQueue::GetInstance().CancelDelayed(module->m_dailyTimer);
        }
        if (module->m_observing) {
            Platform::NotificationCenter::GetDefault().RemoveObserver(module);
        }
        delete module;
    }
    uninstallHandler();
}

FyxCrashModule::FyxCrashModule() : m_uploadUrl(FyxUploadSettings::defaultUploadUrl()) {
    FyxProtocolDataRegister& registry = FyxProtocolDataRegister::sharedInstance();
    registry.registResponseObjectType([] { return std::make_shared<FyxCrashStrategy>(); }, 302);
    registry.registResponseObjectType([] { return std::make_shared<FyxLocalStrategy>(); }, 300);
    registry.registResponseObjectType([] { return std::make_shared<FyxMixPackage>(); }, 305);
    FyxStrategyProcessFactory& factory = FyxStrategyProcessFactory::sharedInstance();
    factory.registProcesser(&FyxCommonStrategyProcesser::sharedInstance());
    factory.registProcesser(&FyxCrashStrategyProcesser::sharedInstance());
}

bool FyxCrashModule::isEnabled() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_enabled;
}

bool FyxCrashModule::enableModule() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_enabled) {
            return true;
        }
        m_enabled = true;
    }
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    model.setStartTime(FyxWholeSecondsMs());
    const bool installed = installHandler();
    const std::string ostrel = FyxBundleUtil::getOstrel();
    if (!ostrel.empty()) {
        model.setOstrel(ostrel);
        FYX_LOG("FYX_INFO: ostrel %s", ostrel.c_str());
    }
    if (userSummaryEnabled()) {
        initDailySummaryInfoTimer();
    }
    if (!m_startWorkDone.exchange(true)) {
        FyxDispatch::Background([] { FyxCrashModule::sharedInstance().StartWork(); });
    }
    FYX_LOG("FYX_INFO: crash report enabled");
    return installed;
}

void FyxCrashModule::StartWork() {
    initCrashProperties();
    fetchCrashStrategyFormDB();
    if (hasLocalDB()) {
        FyxDispatch::BackgroundAfter(kStartQueryDelaySeconds,
                                     [] { FyxStrategyQueryHandler::sharedInstance().startStrategyQuery(); });
        checkAndEnable();
        if (!isEnabled()) {
            return;
        }
    } else {
        FyxStrategyQueryHandler::sharedInstance().startStrategyQuery();
    }
    appFYXStarted();
    m_started = true;
    registObserver();
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    store.deleteAllInvalidCrashes();
}

void FyxCrashModule::disableModule() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (!m_enabled) {
            return;
        }
        m_enabled = false;
    }
    uninstallHandler();
    closeDailySummaryInfodTimer();
    unregistObserver();
    FYX_LOG("FYX_INFO: crash report disenabled");
}

bool FyxCrashModule::checkAndEnable() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    std::shared_ptr<FyxLocalStrategy> common = localStrategy();
    const bool wanted = userEnabled() && common && common->isModuleEnabled(kModuleKey);
    if (m_enabled == wanted) {
        return false;
    }
    if (wanted) {
        enableModule();
    } else {
        disableModule();
    }
    return true;
}

bool FyxCrashModule::installHandler() {
    const bool signals = FyxSigHandler::sharedInstance().install();
    FyxNSExpHandler::sharedInstance().install();
    return signals;
}

void FyxCrashModule::uninstallHandler() {
    FyxNSExpHandler::sharedInstance().uninstall();
    if (FyxSigHandler::sharedInstance().IsInstalled()) {
        FyxSigHandler::sharedInstance().uninstall();
    }
}

void FyxCrashModule::registObserver() {
    // The notification centre belongs to the main thread.
    FyxDispatch::Main([] {
        FyxCrashModule& module = sharedInstance();
        module.AddObservers();
    });
}

void FyxCrashModule::AddObservers() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_observing || !m_enabled) {
            return;
        }
        m_observing = true;
        Platform::NotificationCenter& center = Platform::NotificationCenter::GetDefault();
        center.AddObserver(
            this, kWillEnterForegroundNotification,
            [this](const std::string&, const Platform::NotificationCenter::UserInfo&) { appResumed(); });
        center.AddObserver(this, kDidEnterBackgroundNotification,
                           [this](const std::string&, const Platform::NotificationCenter::UserInfo&) {
                               appEnterBackground();
                           });
    }
}

void FyxCrashModule::unregistObserver() {
    FyxDispatch::Main([] {
        FyxCrashModule& module = sharedInstance();
        std::lock_guard<std::recursive_mutex> lock(module.m_lock);
        if (!module.m_observing) {
            return;
        }
        module.m_observing = false;
        Platform::NotificationCenter::GetDefault().RemoveObserver(&module);
    });
}

void FyxCrashModule::appResumed() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    FYX_LOG("FYX_INFO: #########Fyx appResumed ");
    const int64_t now = FyxNowMs();
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    model.setResumeTime(now);
    model.setLastRecordTime(now);
    const int64_t gap = now - m_lastForeground;
    m_lastForeground = now;
    if (gap >= kResumeGapMs) {
        appFYXResumed();
        FyxStrategyQueryHandler::sharedInstance().checkStrategyQuery(Platform::WallClock::Now());
    }
}

void FyxCrashModule::appEnterBackground() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    FYX_LOG("FYX_INFO: #########Fyx appEnterBackground ");
    const int64_t now = FyxNowMs();
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    model.setBackGroundTime(now);
    model.setLastRecordTime(now);
    if (model.resumeTime() == 0) {
        model.setResumeTime(model.startTime());
    }
    appFYXEnterBack();
    model.persistAllKey();
    FyxFilePersistHandler::sharedInstance().persistAllUserInfoDatas();
}

bool FyxCrashModule::propInited() {
    return m_propertiesFilled;
}

void FyxCrashModule::initCrashProperties() {
    if (m_propertiesFilled) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_propertiesFilled) {
        return;
    }
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    const std::string openUdid = FyxBundleUtil::getAnaOpenUdid();
    if (!openUdid.empty()) {
        model.setOpenudid(openUdid);
        FYX_LOG("FYX_INFO: open udid %s", openUdid.c_str());
    }
    if (std::string name = FyxDeviceUtil::getDeviceName(); !name.empty()) {
        model.setDeviceName(name);
    }
    if (const int64_t pid = FyxDeviceUtil::getProcessId(); pid >= 1) {
        model.setProcessId(pid);
    }
    if (std::string name = FyxDeviceUtil::getProcessName(); !name.empty()) {
        model.setProcessName(FyxCrashHandler::escapeText(name));
    }
    if (const int64_t ppid = FyxDeviceUtil::getParentProcessId(); ppid >= 1) {
        model.setParentProcId(ppid);
    }
    if (std::string name = FyxDeviceUtil::getParentProcessName(); !name.empty()) {
        model.setParentProcName(name);
    }
    if (std::string arch = FyxDeviceUtil::getCPUArchName(); !arch.empty()) {
        model.setCpuArch(arch);
    }
    if (const float disk = FyxDeviceUtil::getTotalSpace(); disk > 0.0f) {
        model.setDiskSize(static_cast<int64_t>(disk));
    }
    if (const int64_t memory = FyxDeviceUtil::getTotalMemory(); memory > 0) {
        model.setMemSize(memory);
    }
    FYX_LOG("FYX_INFO: ram size  %lli byte disk size %lli byte", static_cast<long long>(model.memSize()),
            static_cast<long long>(model.diskSize()));
    m_propertiesFilled = true;
}

bool FyxCrashModule::fetchCrashStrategyFormDB() {
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    if (!localStrategy()) {
        if (std::shared_ptr<FyxLocalStrategy> stored = store.loadCommonStrategyFile()) {
            stored->checkSafe();
            setLocalStrategy(stored);
            setHasLocalDB(true);
            FYX_LOG("FYX_INFO: init FYX With local strategy.");
        }
    }
    if (!strategy()) {
        if (std::shared_ptr<FyxCrashStrategy> stored = store.loadStrategyFile()) {
            setStrategy(stored);
        }
    }
    return true;
}

std::shared_ptr<FyxSummaryInfo> FyxCrashModule::creatSummaryInfo(int32_t startType, int64_t time) {
    if (!isEnabled() && (hasLocalDB() || hasSyncServer())) {
        FYX_LOG("FYX_WARN: server startegy closed Crash module, will not create");
        return nullptr;
    }
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    auto summary = std::make_shared<FyxSummaryInfo>();
    const int64_t delta = model.serverTimeDelta();
    const int64_t at = delta != 0 ? time + delta : time;
    summary->time = at;
    summary->startTime = at;
    summary->startType = startType;
    summary->qua = model.userid();
    summary->proc = model.processName();
    return summary;
}

void FyxCrashModule::appFYXStarted() {
    if (!isEnabled() && hasLocalDB()) {
        return;
    }
    if (std::shared_ptr<FyxSummaryInfo> summary =
            creatSummaryInfo(1, FyxModelBase::getDefualtAnaModel().startTime())) {
        FYX_LOG("FYX_INFO: create one summary info for start");
        FyxUserInfoUploadHandler::sharedInstance().setStartSm(summary);
    }
}

void FyxCrashModule::appFYXResumed() {
    if (!isEnabled() && hasLocalDB()) {
        return;
    }
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    if (model.resumeTime() - model.startTime() < kResumeGapMs) {
        return;
    }
    FyxDispatch::Background([] {
        FyxCrashModule& module = FyxCrashModule::sharedInstance();
        FYX_LOG("FYX_INFO: create one summary info for resume");
        const int64_t resumeTime = FyxModelBase::getDefualtAnaModel().resumeTime();
        if (std::shared_ptr<FyxSummaryInfo> summary = module.creatSummaryInfo(2, resumeTime)) {
            FyxFilePersistHandler::sharedInstance().saveOneData(summary);
            module.checkAndUploadUserInfo(resumeTime);
        }
    });
}

void FyxCrashModule::appFYXEnterBack() {
    FyxUserInfoUploadHandler& handler = FyxUserInfoUploadHandler::sharedInstance();
    if (std::shared_ptr<FyxSummaryInfo> held = handler.startSm()) {
        FyxFilePersistHandler::sharedInstance().saveOneData(held);
        handler.setStartSm(nullptr);
    }
}

void FyxCrashModule::insertUserChangeSm() {
    if (!isEnabled() || !m_started) {
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    FYX_LOG("FYX_INFO: create one summary info for user change");
    if (std::shared_ptr<FyxSummaryInfo> summary = creatSummaryInfo(4, FyxWholeSecondsMs())) {
        FyxFilePersistHandler::sharedInstance().saveOneData(summary);
        FyxUserInfoUploadHandler::sharedInstance().startUserInfoUpload();
    }
}

void FyxCrashModule::insertDailySummaryInfo() {
    FyxDispatch::Background([] {
        FyxCrashModule& module = FyxCrashModule::sharedInstance();
        FYX_LOG("FYX_INFO: create user info for daily using");
        module.initDailySummaryInfoTimer();
        const int64_t now = FyxWholeSecondsMs();
        if (std::shared_ptr<FyxSummaryInfo> summary = module.creatSummaryInfo(3, now)) {
            FyxFilePersistHandler::sharedInstance().saveOneData(summary);
            module.checkAndUploadUserInfo(now);
        }
    });
}

double FyxCrashModule::DailyDelayFor(double now, uint32_t r) {
    std::lock_guard<std::mutex> lock(g_fyxModuleCalendarMutex);
    const double whole = std::floor(now);
    const time_t seconds = static_cast<time_t>(whole);
    std::tm tm{};
    localtime_r(&seconds, &tm);
    // The calendar's next midnight, so a day of 23 or 25 hours still aims at midnight.
    tm.tm_mday += 1;
    tm.tm_hour = 0;
    tm.tm_min = 0;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    const double midnight = static_cast<double>(mktime(&tm)) + (now - whole);
    return midnight - now + static_cast<double>(r % 600 + 1);
}

void FyxCrashModule::initDailySummaryInfoTimer() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    static std::mt19937 random{std::random_device{}()};
    const double delay = DailyDelayFor(Platform::WallClock::Now(), static_cast<uint32_t>(random()));
    closeDailySummaryInfodTimer();
    m_dailyDelay = delay;
    // The timer joins the main queue from the background queue, so the caller's thread never waits on it
    // and a host's own count of the main queue's timers sees it only once the SDK's work runs.
    const uint64_t generation = ++m_dailyGeneration;
    FyxDispatch::Background([generation, delay] {
        FyxCrashModule& module = sharedInstance();
        std::lock_guard<std::recursive_mutex> armed(module.m_lock);
        if (module.m_dailyGeneration != generation) {
            return;
        }
        module.m_dailyTimer = Platform::MainQueue::GetInstance().PostAfter(
            delay, [] { FyxCrashModule::sharedInstance().insertDailySummaryInfo(); });
    });
}

void FyxCrashModule::closeDailySummaryInfodTimer() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_dailyTimer != 0) {
        Platform::MainQueue::GetInstance().CancelDelayed(m_dailyTimer);
    }
    ++m_dailyGeneration;
    m_dailyTimer = 0;
    m_dailyDelay = 0.0;
}

double FyxCrashModule::DailyTimerDelay() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_dailyDelay;
}

void FyxCrashModule::checkAndUploadUserInfo(int64_t time) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    FyxUserInfoUploadHandler& handler = FyxUserInfoUploadHandler::sharedInstance();
    if (!m_enabled || handler.isUploading()) {
        return;
    }
    const int64_t last = handler.lastUploadTime();
    if (last == 0 || time - last > kUserInfoAgeLimitMs || !handler.checkTodayUploaded() ||
        FyxFilePersistHandler::sharedInstance().getCurrSize() >= kSummaryThreshold) {
        handler.startUserInfoUpload();
    }
}

std::shared_ptr<FyxUserInfoPackage> FyxCrashModule::getStartQueryAttachData() {
    FyxUserInfoUploadHandler& handler = FyxUserInfoUploadHandler::sharedInstance();
    if (!handler.startSm() && FyxFilePersistHandler::sharedInstance().getCurrSize() == 0) {
        return nullptr;
    }
    return handler.getStartUploadData();
}

bool FyxCrashModule::setStartQueryResult(bool success, const std::shared_ptr<FyxPayloadObject>& data) {
    auto package = std::dynamic_pointer_cast<FyxUserInfoPackage>(data);
    return FyxUserInfoUploadHandler::sharedInstance().cleanUserInfoData(success ? package : nullptr);
}

#define FYX_MODULE_FIELD(Type, getter, setter, member)                                                       \
    Type FyxCrashModule::getter() {                                                                          \
        std::lock_guard<std::mutex> lock(m_fieldLock);                                                       \
        return member;                                                                                       \
    }                                                                                                        \
    void FyxCrashModule::setter(Type value) {                                                                \
        std::lock_guard<std::mutex> lock(m_fieldLock);                                                       \
        member = std::move(value);                                                                           \
    }
FYX_MODULE_FIELD(bool, userEnabled, setUserEnabled, m_userEnabled)
FYX_MODULE_FIELD(std::shared_ptr<FyxLocalStrategy>, localStrategy, setLocalStrategy, m_localStrategy)
FYX_MODULE_FIELD(std::shared_ptr<FyxCrashStrategy>, strategy, setStrategy, m_strategy)
FYX_MODULE_FIELD(bool, userSummaryEnabled, setUserSummaryEnabled, m_userSummaryEnabled)
FYX_MODULE_FIELD(bool, hasLocalDB, setHasLocalDB, m_hasLocalDB)
FYX_MODULE_FIELD(bool, hasSyncServer, setHasSyncServer, m_hasSyncServer)
#undef FYX_MODULE_FIELD

std::string FyxCrashModule::uploadUrl() {
    std::lock_guard<std::mutex> lock(m_fieldLock);
    return m_uploadUrl;
}

void FyxCrashModule::setUploadUrl(const std::string& url) {
    std::lock_guard<std::mutex> lock(m_fieldLock);
    m_uploadUrl = url;
}
