/*
 * Sends stored crashes to the server in batches, one batch in flight at a time. uploadCrashes
 * moves the work to the background queue, where doUpload raises the busy flag, has getUploadPkg
 * choose and wrap the crashes, and starts a request with this object as its delegate. The request
 * ends in failWithResponse or finishWithResponse, which report to the reporter's delegate and
 * lower the flag. The flag therefore stays up from the choice of crashes until the answer has been
 * handled.
 */
#include "sdk/crash/FyxCrashUploadHandler.h"

#include "sdk/crash/CrashReporter.h"
#include "sdk/crash/CrashUploadResultDelegete.h"
#include "sdk/crash/FyxCrashHandler.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxDispatch.h"
#include "sdk/crash/FyxExceptionUploadPackage.h"
#include "sdk/crash/FyxExpObj.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNetRequest.h"
#include "sdk/crash/FyxNetworkUtil.h"
#include "sdk/crash/FyxRequestPackage.h"
#include "sdk/crash/FyxResponsePackage.h"

FyxCrashUploadHandler& FyxCrashUploadHandler::sharedInstance() {
    // Allocated once and never deleted, so a queued block or a request holding this pointer still
    // finds a live object while the process exits.
    static FyxCrashUploadHandler* handler = new FyxCrashUploadHandler();
    return *handler;
}

void FyxCrashUploadHandler::ResetInstance() {
    sharedInstance().m_uploading = false;
}

bool FyxCrashUploadHandler::isUploadingNow() {
    return sharedInstance().isUploading();
}

bool FyxCrashUploadHandler::uploadCrashes() {
    FyxDispatch::Background([] { FyxCrashUploadHandler::sharedInstance().doUpload(); });
    return true;
}

bool FyxCrashUploadHandler::doUpload() {
    // One exchange tests and sets the flag: two callers cannot both start a batch.
    if (m_uploading.exchange(true)) {
        FYX_LOG("FYX_WARN: crash is uploading, wait");
        return false;
    }
    std::shared_ptr<FyxRequestPackage> package = getUploadPkg(kBatchBudget);
    if (!package) {
        // With nothing to send no request starts and no callback will come, so the flag has to be
        // lowered here.
        m_uploading = false;
        return false;
    }
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    std::string url = module.uploadUrl();
    // The module's own address wins; the local strategy's is only a fallback.
    if (url.empty()) {
        if (std::shared_ptr<FyxLocalStrategy> strategy = module.localStrategy()) {
            url = strategy->url;
        }
    }
    std::shared_ptr<FyxNetRequest> request = FyxNetRequest::initWithUrl(url, package, this);
    request->setPriority(2);
    request->setCheckNetStatus(false);
    request->startAsync();
    return true;
}

std::shared_ptr<FyxRequestPackage> FyxCrashUploadHandler::getUploadPkg(int64_t budget) {
    std::vector<std::shared_ptr<FyxExpObj>> crashes = getCrashToUpload();
    if (crashes.empty()) {
        return nullptr;
    }
    auto package = std::make_shared<FyxExceptionUploadPackage>();
    std::vector<int64_t> lengths;
    for (const auto& crash : crashes) {
        lengths.push_back(crash->encLen);
    }
    const std::size_t taken = CountWithinBudget(lengths, budget);
    package->list.assign(crashes.begin(), crashes.begin() + static_cast<std::ptrdiff_t>(taken));
    // The timer starts when the batch is built, not when it is answered. It fires on the main
    // queue, and uploadCrashes then moves the work to the background, where the crashes are chosen
    // afresh.
    if (package->list.size() < crashes.size()) {
        FyxDispatch::MainAfter(kFollowUpSeconds, [] {
            FYX_LOG("FYX_INFO: uplaod left crashes");
            FyxCrashUploadHandler::sharedInstance().uploadCrashes();
        });
    }
    return FyxRequestPackage::initWithData(FyxModelBase::getDefualtAnaModel(), 206, package);
}

std::size_t FyxCrashUploadHandler::CountWithinBudget(const std::vector<int64_t>& lengths, int64_t budget) {
    int64_t sum = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        sum += lengths[i];
        // With a budget of 30720, lengths 20000, 10000 and 5000 give sums 20000, 30000 and 35000,
        // so two are taken. A first crash of 40000 still goes, alone, because index 0 is never
        // tested; otherwise an oversized crash would block the queue for good. A sum equal to the
        // budget already excludes the crash that reached it.
        if (i > 0 && sum >= budget) {
            return i;
        }
    }
    return lengths.size();
}

std::vector<std::shared_ptr<FyxExpObj>> FyxCrashUploadHandler::getCrashToUpload() {
    int32_t count = 1;
    // Both conditions must hold for a count of 3; either one failing leaves it at 1.
    if (CrashReporter::sharedInstance().isExpMergeUpload() && FyxNetworkUtil::activeWLAN()) {
        count = 3;
    }
    FyxFilePersistHandler::sharedInstance().loadAllDatas();
    FyxCrashHandler& handler = FyxCrashHandler::sharedInstance();
    handler.cleanInvalidExp();
    return handler.getCrashedNeedUpload(count);
}

void FyxCrashUploadHandler::failWithResponse(std::shared_ptr<FyxError> error,
                                             std::shared_ptr<FyxRequestPackage> /*reqPkg*/) {
    if (error) {
        FYX_LOG("FYX_ERROR: FyxCrashUploadHandler failed with eror %s", error->description.c_str());
    } else {
        FYX_LOG("FYX_ERROR: FyxCrashUploadHandler failed with unkown eror");
    }
    if (std::shared_ptr<CrashUploadResultDelegete> delegate = CrashReporter::sharedInstance().delegate()) {
        // The host gets a fixed text; the error's description goes only to the log.
        delegate->onUploadCrashFail("unknown err");
    }
    // Lowered after the delegate returns, so a doUpload called from inside onUploadCrashFail is
    // refused as busy.
    m_uploading = false;
}

void FyxCrashUploadHandler::finishWithResponse(std::shared_ptr<FyxResponsePackage> response,
                                               std::shared_ptr<FyxRequestPackage> reqPkg) {
    std::shared_ptr<CrashUploadResultDelegete> delegate = CrashReporter::sharedInstance().delegate();
    if (!response) {
        FYX_LOG("FYX_ERROR:  CrashUploadHandler failed with nil rsponse");
    } else if (response->result != 0) {
        FYX_LOG("FYX_ERROR:  CrashUploadHandler failed with error code");
        if (delegate) {
            delegate->onUploadCrashFail("unknown err");
        }
    } else {
        // The batch is taken from the request itself, so post-processing covers the crashes that
        // were sent and not others stored meanwhile.
        auto package =
            reqPkg ? std::dynamic_pointer_cast<FyxExceptionUploadPackage>(reqPkg->sBuffer) : nullptr;
        if (package) {
            FyxCrashHandler::sharedInstance().doUploadPostProcess(package->list);
            int crashes = 0;
            for (const auto& crash : package->list) {
                // A dcount of 5 adds 4 and a dcount of 2 adds 1, while 0 or 1 also adds 1. The sum
                // is used only in the log line.
                crashes += crash->dcount >= 2 ? crash->dcount - 1 : 1;
            }
            FYX_LOG("FYX_INFO: finish crash uploading. with %d records and %d crashes",
                    static_cast<int>(package->list.size()), crashes);
        }
        if (delegate) {
            delegate->onUploadCrashSuccess();
        }
    }
    m_uploading = false;
}
