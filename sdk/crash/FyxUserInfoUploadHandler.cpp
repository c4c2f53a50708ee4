#include "sdk/crash/FyxUserInfoUploadHandler.h"

#include "platform/foundation/WallClock.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxDeviceUtil.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNetRequest.h"
#include "sdk/crash/FyxRequestPackage.h"
#include "sdk/crash/FyxResponsePackage.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/crash/FyxUserInfoPackage.h"

#include <new>

namespace {

int64_t FyxUserInfoNowMs() {
    return static_cast<int64_t>(Platform::WallClock::Now() * 1000.0);
}

} // namespace

FyxUserInfoUploadHandler& FyxUserInfoUploadHandler::sharedInstance() {
    static FyxUserInfoUploadHandler* handler = new FyxUserInfoUploadHandler();
    return *handler;
}

void FyxUserInfoUploadHandler::ResetInstance() {
    FyxUserInfoUploadHandler& handler = sharedInstance();
    handler.FyxUserInfoUploadHandler::~FyxUserInfoUploadHandler();
    new (&handler) FyxUserInfoUploadHandler();
}

bool FyxUserInfoUploadHandler::isUploading() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_busy;
}

std::shared_ptr<FyxSummaryInfo> FyxUserInfoUploadHandler::startSm() {
    std::lock_guard<std::mutex> lock(m_startSmLock);
    return m_startSm;
}

void FyxUserInfoUploadHandler::setStartSm(std::shared_ptr<FyxSummaryInfo> summary) {
    std::lock_guard<std::mutex> lock(m_startSmLock);
    m_startSm = std::move(summary);
}

int64_t FyxUserInfoUploadHandler::lastUploadTime() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_lastUploadTime;
}

void FyxUserInfoUploadHandler::setLastUploadTime(int64_t time) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_lastUploadTime = time;
}

std::shared_ptr<FyxUserInfoPackage> FyxUserInfoUploadHandler::getStartUploadData() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_busy) {
        FYX_LOG("FYX_WARN: init userinfo upload  executing, will retrun");
        return nullptr;
    }
    m_busy = true;
    FyxModelBase& model = FyxModelBase::getDefualtAnaModel();
    auto package = std::make_shared<FyxUserInfoPackage>();
    package->proceName = model.processName();
    package->guid = model.guid();
    package->imei = model.openudid();
    auto mobile = std::make_shared<FyxMobileInfo>();
    mobile->guid = model.guid();
    mobile->diskSzie = model.diskSize();
    mobile->memSize = model.memSize();
    mobile->model = model.hardwareModel();
    mobile->osVer = model.osVer();
    mobile->cpuType = model.cpuArch();
    package->mobileDetail = mobile;
    package->summaryInfos = std::make_shared<std::vector<std::shared_ptr<FyxSummaryInfo>>>();
    if (m_firstBuilt) {
        package->type = 2;
    } else {
        package->type = 1;
        m_firstBuilt = true;
    }
    if (std::shared_ptr<FyxSummaryInfo> held = startSm()) {
        package->summaryInfos->push_back(held);
        setStartSm(nullptr);
        m_sentStartSm = held;
        ++m_recordCount;
    }
    FyxFilePersistHandler& store = FyxFilePersistHandler::sharedInstance();
    store.loadAllDatas();
    const std::vector<FyxFilePersistHandler::Summary> stored = store.getAllDatas();
    m_recordCount += static_cast<int32_t>(stored.size());
    for (const auto& summary : stored) {
        if (auto typed = std::dynamic_pointer_cast<FyxSummaryInfo>(summary)) {
            package->summaryInfos->push_back(typed);
        }
    }
    if (m_recordCount < 1) {
        m_busy = false;
        return nullptr;
    }
    return package;
}

void FyxUserInfoUploadHandler::startUserInfoUpload() {
    m_recordCount = 0;
    std::shared_ptr<FyxUserInfoPackage> package = getStartUploadData();
    if (!package) {
        return;
    }
    std::shared_ptr<FyxRequestPackage> request =
        FyxRequestPackage::initWithData(FyxModelBase::getDefualtAnaModel(), 110, package);
    std::shared_ptr<FyxLocalStrategy> strategy = FyxCrashModule::sharedInstance().localStrategy();
    const std::string url =
        strategy && !strategy->url.empty() ? strategy->url : FyxUploadSettings::defaultUploadUrl();
    FyxNetRequest::initWithUrl(url, request, this)->startAsync();
}

void FyxUserInfoUploadHandler::finishWithResponse(std::shared_ptr<FyxResponsePackage> response,
                                                  std::shared_ptr<FyxRequestPackage> reqPkg) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_busy = false;
    }
    if (!response) {
        FYX_LOG("FYX_ERROR:  UserInfoUploadHandler failed with nil rsponse");
        KeepUnsentStartSm();
        return;
    }
    if (response->result != 0) {
        FYX_LOG("FYX_ERROR:  UserInfoUploadHandler failed with  error result code %c ", response->result);
        KeepUnsentStartSm();
        return;
    }
    int32_t records = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        records = m_recordCount;
        m_lastUploadTime = FyxUserInfoNowMs();
        m_lastUploadDay = FyxDeviceUtil::getDayTimeStrBy(Platform::WallClock::Now());
    }
    FYX_LOG("FYX_INFO:  UserInfoUploadHandler success finish request with %d records ", records);
    if (reqPkg) {
        if (auto package = std::dynamic_pointer_cast<FyxUserInfoPackage>(reqPkg->sBuffer)) {
            cleanUserInfoData(package);
        }
    }
}

void FyxUserInfoUploadHandler::failWithResponse(std::shared_ptr<FyxError> error,
                                                std::shared_ptr<FyxRequestPackage> /*reqPkg*/) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_busy = false;
    }
    if (error) {
        FYX_LOG("FYX_ERROR: FyxUserInfoUploadHandler failed with eror %s", error->description.c_str());
    } else {
        FYX_LOG("FYX_ERROR: FyxUserInfoUploadHandler failed with unkown eror");
    }
    KeepUnsentStartSm();
}

void FyxUserInfoUploadHandler::KeepUnsentStartSm() {
    std::shared_ptr<FyxSummaryInfo> summary;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        summary = std::move(m_sentStartSm);
        m_sentStartSm.reset();
    }
    // The start summary lives nowhere but in the package that did not arrive: the store keeps it for the
    // next one.
    if (summary) {
        FyxFilePersistHandler::sharedInstance().saveOneData(summary);
    }
}

bool FyxUserInfoUploadHandler::cleanUserInfoData(const std::shared_ptr<FyxUserInfoPackage>& package) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_busy = false;
    }
    if (!package || !package->summaryInfos || package->summaryInfos->empty()) {
        KeepUnsentStartSm();
        return false;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_sentStartSm.reset();
    }
    setLastUploadTime(FyxUserInfoNowMs());
    FYX_LOG("FYX_INFO:  UserInfoUploadHandler clean  %d records ",
            static_cast<int>(package->summaryInfos->size()));
    std::vector<FyxFilePersistHandler::Summary> sent(package->summaryInfos->begin(),
                                                     package->summaryInfos->end());
    FyxFilePersistHandler::sharedInstance().deleteDatas(sent);
    return true;
}

bool FyxUserInfoUploadHandler::checkTodayUploaded() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_lastUploadDay.empty()) {
        return true;
    }
    return FyxDeviceUtil::getDayTimeStrBy(Platform::WallClock::Now()) == m_lastUploadDay;
}
