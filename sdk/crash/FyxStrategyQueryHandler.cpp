/*
 * Fetches the server's strategy and applies it. checkStrategyQuery decides whether a query is due,
 * startStrategyQuery sends it with this object as delegate, and the reply comes back through
 * finishWithResponse or failWithResponse. m_querying allows one query at a time, and both
 * callbacks clear it. The common strategy is applied first because it can decide whether the
 * module is enabled, and the others follow only if it is. A failure without a local database
 * schedules a new check.
 */
#include "sdk/crash/FyxStrategyQueryHandler.h"

#include "platform/foundation/WallClock.h"
#include "sdk/crash/FyxCommonStrategyProcesser.h"
#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxDispatch.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxMixPackage.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxNetRequest.h"
#include "sdk/crash/FyxRequestPackage.h"
#include "sdk/crash/FyxResponsePackage.h"
#include "sdk/crash/FyxStrategyProcessFactory.h"
#include "sdk/crash/FyxStrategyProcesser.h"
#include "sdk/crash/FyxUploadSettings.h"
#include "sdk/crash/FyxUserInfoPackage.h"

FyxStrategyQueryHandler& FyxStrategyQueryHandler::sharedInstance() {
    // Not deleted, so the delegate pointer handed to a request stays valid.
    static FyxStrategyQueryHandler* handler = new FyxStrategyQueryHandler();
    return *handler;
}

void FyxStrategyQueryHandler::ResetInstance() {
    FyxStrategyQueryHandler& handler = sharedInstance();
    handler.m_querying = false;
    handler.m_lastSuccess = 0.0;
}

// 24 hours give 86400 seconds. 0 or a negative count falls back to the default, and so does
// 600000, whose product wraps to a negative number.
int32_t FyxStrategyQueryHandler::IntervalSecondsFor(int32_t hours) {
    // Wraps as 32-bit arithmetic does, without the signed overflow.
    const int32_t product = static_cast<int32_t>(static_cast<uint32_t>(hours) * 3600u);
    return product < 3600 ? kDefaultIntervalSeconds : product;
}

void FyxStrategyQueryHandler::checkStrategyQuery(double time) {
    // A quick way out; startStrategyQuery tests the flag again under the lock, and that test is
    // the one that counts.
    if (m_querying) {
        return;
    }
    // 0.0 means that no query has succeeded yet, so the interval doesn't apply.
    if (m_lastSuccess.load() == 0.0) {
        startStrategyQuery();
        return;
    }
    int32_t hours = 0;
    {
        FyxCrashModule& module = FyxCrashModule::sharedInstance();
        // Held just to read the interval and released before a query starts. Without a strategy
        // hours stays 0, which selects the default interval.
        std::lock_guard<std::recursive_mutex> lock(module.GetLock());
        if (std::shared_ptr<FyxLocalStrategy> strategy = module.localStrategy()) {
            hours = strategy->queryInterval;
        }
    }
    // A time of 0 stands for the current time.
    const double now = time == 0.0 ? Platform::WallClock::Now() : time;
    if (now - m_lastSuccess.load() >= IntervalSecondsFor(hours)) {
        startStrategyQuery();
    }
}

void FyxStrategyQueryHandler::startStrategyQuery() {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_querying) {
            return;
        }
        // Claimed under the lock before any work, so of two simultaneous callers one sends and the
        // other returns. From here on a callback must arrive, or later checks would all stop at
        // this flag.
        m_querying = true;
    }
    FYX_LOG("FYX_INFO: Fyx initLocalService\xEF\xBC\x9A fetch server strategy");
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    std::shared_ptr<FyxMixPackage> mix;
    // Attached data is optional. Without it mix stays null and the request goes out with an empty
    // payload.
    if (std::shared_ptr<FyxUserInfoPackage> attach = module.getStartQueryAttachData()) {
        mix = std::make_shared<FyxMixPackage>();
        mix->mixMap = std::make_shared<FyxMixPackage::MixMap>();
        (*mix->mixMap)[module.getStartQueryAttachDataCmdKey()] = attach;
    }
    std::shared_ptr<FyxRequestPackage> package =
        FyxRequestPackage::initWithData(FyxModelBase::getDefualtAnaModel(), 200, mix);
    std::shared_ptr<FyxLocalStrategy> strategy = module.localStrategy();
    // The address from the current strategy wins; a missing strategy or an empty address falls
    // back to the default.
    const std::string url =
        strategy && !strategy->url.empty() ? strategy->url : FyxUploadSettings::defaultUploadUrl();
    std::shared_ptr<FyxNetRequest> request = FyxNetRequest::initWithUrl(url, package, this);
    // FyxNetRequestQueue starts a priority 2 request even when its limit is reached, so the
    // strategy needn't wait behind an upload.
    request->setPriority(2);
    request->startAsync();
}

void FyxStrategyQueryHandler::finishWithResponse(std::shared_ptr<FyxResponsePackage> response,
                                                 std::shared_ptr<FyxRequestPackage> reqPkg) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // Cleared before the reply is examined, so that the failure paths below also leave the
        // handler ready for another query.
        m_querying = false;
    }
    if (!response) {
        FYX_LOG("FYX_ERROR: FyxStrategyQueryHandler failed with nil rsponse");
        failQuery(reqPkg);
        return;
    }
    if (response->result != 0) {
        FYX_LOG("FYX_ERROR: FyxStrategyQueryHandler failed with  error result code %c ", response->result);
        failQuery(reqPkg);
        return;
    }
    FYX_LOG("FYX_INFO: FyxStrategyQueryHandler success");
    // Result 0 alone counts as success. The interval starts now, even if the payload turns out to
    // hold no usable strategy.
    m_lastSuccess = Platform::WallClock::Now();
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    module.setHasSyncServer(true);
    processCommonStrategy(response);
    // Runs after the common strategy has been applied, so the decision rests on the new settings.
    module.checkAndEnable();
    // With the module still disabled, the other strategies and the result for the attached data
    // are both left out.
    if (!module.isEnabled()) {
        return;
    }
    processOtherStrategy(response);
    if (reqPkg) {
        // The request's own payload tells whether data was attached; the same object is then
        // handed back with the result.
        if (auto mix = std::dynamic_pointer_cast<FyxMixPackage>(reqPkg->sBuffer); mix && mix->mixMap) {
            for (const auto& [key, value] : *mix->mixMap) {
                if (key == module.getStartQueryAttachDataCmdKey() && value) {
                    module.setStartQueryResult(true, value);
                }
            }
        }
    }
}

void FyxStrategyQueryHandler::failWithResponse(std::shared_ptr<FyxError> error,
                                               std::shared_ptr<FyxRequestPackage> reqPkg) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // Must be cleared before failQuery, whose delayed check would otherwise find a query still
        // running.
        m_querying = false;
    }
    if (error) {
        FYX_LOG("FYX_ERROR: FyxStrategyQueryHandler failed with eror %s", error->description.c_str());
    } else {
        FYX_LOG("FYX_ERROR: FyxStrategyQueryHandler failed with unkown eror");
    }
    failQuery(reqPkg);
}

// Shared end of all failures: reports the result for attached data and arranges a retry if needed.
void FyxStrategyQueryHandler::failQuery(const std::shared_ptr<FyxRequestPackage>& reqPkg) {
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    if (reqPkg) {
        if (auto mix = std::dynamic_pointer_cast<FyxMixPackage>(reqPkg->sBuffer); mix && mix->mixMap) {
            for (const auto& [key, value] : *mix->mixMap) {
                // Failure is reported only if this request really carried the data.
                if (key == module.getStartQueryAttachDataCmdKey() && value) {
                    module.setStartQueryResult(false, nullptr);
                }
            }
        }
    }
    // With a local database there is no early retry; the next query waits for another call of
    // checkStrategyQuery.
    if (module.hasLocalDB()) {
        return;
    }
    // If nothing has succeeded so far, this check starts a query at once. After an earlier success
    // it does so only when the interval has passed.
    FyxDispatch::BackgroundAfter(kRetrySeconds,
                                 [] { FyxStrategyQueryHandler::sharedInstance().checkStrategyQuery(0); });
}

// Finds the common strategy in either form of reply: on its own under command 300, or as an entry
// of a 305 mix. True means only that there was a response, not that a strategy was applied.
bool FyxStrategyQueryHandler::processCommonStrategy(const std::shared_ptr<FyxResponsePackage>& response) {
    if (!response) {
        return false;
    }
    if (response->cmd == 305) {
        if (auto mix = std::dynamic_pointer_cast<FyxMixPackage>(response->sBuffer)) {
            processCommonMixStrategy(mix);
            return true;
        }
    }
    if (response->cmd == 300) {
        if (auto strategy = std::dynamic_pointer_cast<FyxLocalStrategy>(response->sBuffer)) {
            FyxCommonStrategyProcesser::sharedInstance().processStrategy(strategy);
        }
    }
    return true;
}

bool FyxStrategyQueryHandler::processCommonMixStrategy(const std::shared_ptr<FyxMixPackage>& mix) {
    if (!mix || !mix->mixMap || mix->mixMap->empty()) {
        return false;
    }
    for (const auto& [key, value] : *mix->mixMap) {
        // Key 300 must also hold the right type; an entry that doesn't is passed over. The first
        // match ends the search.
        if (key == 300 && std::dynamic_pointer_cast<FyxLocalStrategy>(value)) {
            FyxCommonStrategyProcesser::sharedInstance().processStrategy(value);
            break;
        }
    }
    return true;
}

bool FyxStrategyQueryHandler::processOtherStrategy(const std::shared_ptr<FyxResponsePackage>& response) {
    if (!response) {
        return false;
    }
    // Only a mix can carry further strategies; a 300 reply was fully handled by
    // processCommonStrategy.
    if (response->cmd == 305) {
        if (auto mix = std::dynamic_pointer_cast<FyxMixPackage>(response->sBuffer)) {
            processOtherMixStrategy(mix);
        }
    }
    return true;
}

bool FyxStrategyQueryHandler::processOtherMixStrategy(const std::shared_ptr<FyxMixPackage>& mix) {
    if (!mix || !mix->mixMap || mix->mixMap->empty()) {
        return false;
    }
    for (const auto& [key, value] : *mix->mixMap) {
        // Already applied by processCommonMixStrategy, so it is skipped to avoid applying it
        // twice.
        if (key == 300) {
            continue;
        }
        // A key without a registered processor is passed over. The value goes on unchecked, so a
        // processor has to test for null and for its own type.
        if (FyxStrategyProcesser* processer =
                FyxStrategyProcessFactory::sharedInstance().getProcesserForKey(key)) {
            processer->processStrategy(value);
        }
    }
    return true;
}
