#include "sdk/platform/ZKPlatform.h"

#include "platform/log/Log.h"
#include "sdk/platform/ZKPlatformObserver.h"

#include <new>

namespace {

constexpr const char* kZKTag = "ZKPlatform";
constexpr const char* kZKSdkVersion = "1.0.0";

} // namespace

ZKPlatform::ZKPlatform() {
    Platform::Log(Platform::LogLevel::Debug, kZKTag, "platform SDK started");
}

ZKPlatform* ZKPlatform::GetInstance() {
    static ZKPlatform platform;
    return &platform;
}

void ZKPlatform::ResetInstance() {
    ZKPlatform* platform = GetInstance();
    platform->~ZKPlatform();
    new (platform) ZKPlatform();
}

void ZKPlatform::ZKLogPlatformSDKVersion() {
    Platform::Log(Platform::LogLevel::Info, kZKTag, "platform SDK version %s", kZKSdkVersion);
}

void ZKPlatform::ZKEnableCrashReport(bool crashReport, bool /*analyticsBCrash*/) {
    m_crashReport = crashReport;
}

void ZKPlatform::ZKSetObserver(ZKPlatformObserver* observer) {
    m_observer = observer;
    if (observer != nullptr && m_storedWakeup) {
        WakeupRet wakeup = *m_storedWakeup;
        m_storedWakeup.reset();
        observer->OnWakeupNotify(wakeup);
    }
}

bool ZKPlatform::ZKIsPlatformInstalled(int32_t platform) const {
    return platform == ePlatform_Guest;
}

int32_t ZKPlatform::ZKGetLoginRecord(LoginRet& /*loginRet*/) {
    return m_currentPlatform;
}
