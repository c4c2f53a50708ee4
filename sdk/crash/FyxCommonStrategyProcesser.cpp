/*
 * Takes a strategy object, replaces an upload address that is not allowed, and compares the result
 * with the strategy the crash module already uses. A changed one is handed to the module first,
 * then its entries may set the module's own upload address, and last it is saved.
 */
#include "sdk/crash/FyxCommonStrategyProcesser.h"

#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLocalStrategy.h"
#include "sdk/crash/FyxLog.h"
#include "sdk/crash/FyxUploadSettings.h"

FyxCommonStrategyProcesser& FyxCommonStrategyProcesser::sharedInstance() {
    static FyxCommonStrategyProcesser* processer = new FyxCommonStrategyProcesser();
    return *processer;
}

bool FyxCommonStrategyProcesser::processStrategy(const std::shared_ptr<FyxPayloadObject>& object) {
    // Gives null for a null object as well as for another payload type; both are refused.
    auto strategy = std::dynamic_pointer_cast<FyxLocalStrategy>(object);
    if (!strategy) {
        return false;
    }
    // A server-sent address moves every upload: only https on an allowed host is taken.
    if (!strategy->url.empty() && !FyxUploadSettings::isAllowedUrl(strategy->url)) {
        FYX_LOG("FYX_WARN: strategy url not allowed, keep %s", FyxUploadSettings::defaultUploadUrl().c_str());
        // Corrected in the caller's object and before the comparison, so the refused address can
        // neither count as a change nor be saved.
        strategy->url = FyxUploadSettings::defaultUploadUrl();
    }
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    if (strategy->isEqual(module.localStrategy().get())) {
        FYX_LOG("FYX_INFO: common strategy not changed , will not apply and save");
        module.setHasLocalDB(true);
        return true;
    }
    module.setLocalStrategy(strategy);
    module.setHasLocalDB(true);
    if (!strategy->moduleStrategys || strategy->moduleStrategys->empty()) {
        return true;
    }
    for (const auto& [key, entry] : *strategy->moduleStrategys) {
        // Entries for other modules, null entries and empty addresses leave the current upload
        // address alone.
        if (entry && entry->moduleKey == module.moduleKey() && !entry->uploadUrl.empty()) {
            if (FyxUploadSettings::isAllowedUrl(entry->uploadUrl)) {
                module.setUploadUrl(entry->uploadUrl);
            } else {
                FYX_LOG("FYX_WARN: module upload url not allowed, keep %s", module.uploadUrl().c_str());
            }
        }
    }
    FyxFilePersistHandler::sharedInstance().saveCommonStrategy(strategy);
    return true;
}
