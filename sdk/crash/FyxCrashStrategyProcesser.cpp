/*
 * Receives a decoded payload and, when it is a crash strategy that differs by value from the one
 * in force, installs it in the crash module and then passes it on to be saved.
 */
#include "sdk/crash/FyxCrashStrategyProcesser.h"

#include "sdk/crash/FyxCrashModule.h"
#include "sdk/crash/FyxCrashStrategy.h"
#include "sdk/crash/FyxFilePersistHandler.h"
#include "sdk/crash/FyxLog.h"

FyxCrashStrategyProcesser& FyxCrashStrategyProcesser::sharedInstance() {
    static FyxCrashStrategyProcesser* processer = new FyxCrashStrategyProcesser();
    return *processer;
}

bool FyxCrashStrategyProcesser::processStrategy(const std::shared_ptr<FyxPayloadObject>& object) {
    // Held across compare, install and save, so two replies cannot interleave and leave different
    // strategies in force and on file.
    std::lock_guard<std::mutex> lock(m_lock);
    FyxCrashModule& module = FyxCrashModule::sharedInstance();
    auto strategy = std::dynamic_pointer_cast<FyxCrashStrategy>(object);
    if (!module.isEnabled() || !strategy) {
        return false;
    }
    if (!strategy->isEqual(module.strategy().get())) {
        module.setStrategy(strategy);
        FyxFilePersistHandler::sharedInstance().saveStrategy(strategy);
    } else {
        FYX_LOG("FYX_INFO: crash strategy not changed , will not apply and save");
    }
    // An unchanged strategy also counts as processed; false means a disabled module or a payload
    // of another type.
    return true;
}
