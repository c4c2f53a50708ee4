#include "sdk/crash/FyxCrashModule.h"

#include "platform/foundation/WallClock.h"
#include "sdk/crash/FyxMixPackage.h"
#include "sdk/crash/FyxModelBase.h"
#include "sdk/crash/FyxProtocolDataRegister.h"
#include "sdk/crash/FyxNSExpHandler.h"
#include "sdk/crash/FyxSigHandler.h"

#include <cmath>
#include <new>

FyxCrashModule& FyxCrashModule::sharedInstance() {
    static FyxCrashModule* module = new FyxCrashModule();
    return *module;
}

void FyxCrashModule::ResetInstance() {
    FyxCrashModule& module = sharedInstance();
    module.~FyxCrashModule();
    new (&module) FyxCrashModule();
}

FyxCrashModule::FyxCrashModule() {
    // Reply payloads by command; the strategies (300, 302) join once they exist.
    FyxProtocolDataRegister::sharedInstance().registResponseObjectType(
        [] { return std::make_shared<FyxMixPackage>(); }, 305);
}

bool FyxCrashModule::enableModule() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (m_enabled) {
        return true;
    }
    m_enabled = true;
    FyxModelBase::getDefualtAnaModel().setStartTime(
        static_cast<int64_t>(std::floor(Platform::WallClock::Now())) * 1000);
    return installHandler();
}

void FyxCrashModule::disableModule() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!m_enabled) {
        return;
    }
    m_enabled = false;
    uninstallHandler();
}

bool FyxCrashModule::isEnabled() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_enabled;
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

void FyxCrashModule::insertUserChangeSm() {}
