#pragma once

#include "sdk/platform/ZKRecords.h"

#include <cstdint>
#include <optional>

class ZKPlatformObserver;

// The platform SDK's facade, created on first use. Main thread only.
class ZKPlatform {
public:
    static ZKPlatform* GetInstance();
    // Tests only: back to the state of a first use.
    static void ResetInstance();

    void ZKSetPermission(uint32_t permission) { m_permission = permission; }
    uint32_t GetPermission() const { return m_permission; }
    // Logs the SDK's version; nothing else.
    void ZKLogPlatformSDKVersion();
    void ZKSetLogDisabled(bool disabled) { m_logDisabled = disabled; }
    bool IsLogDisabled() const { return m_logDisabled; }
    void ZKEnableCrashReport(bool crashReport, bool analyticsBCrash);
    bool IsCrashReportEnabled() const { return m_crashReport; }

    ZKPlatformObserver* GetObserver() const { return m_observer; }
    // Stores the observer (an earlier one is neither freed nor told) and replays a wake-up stored while
    // none was registered, then forgets it.
    void ZKSetObserver(ZKPlatformObserver* observer);
    // A wake-up that arrived with no observer, kept for the next one.
    void StoreWakeup(const WakeupRet& wakeup) { m_storedWakeup = wakeup; }

    // Only the guest login (5) is available on this platform: no messenger app is installed here.
    bool ZKIsPlatformInstalled(int32_t platform) const;
    // The current platform; without a stored login (none is kept yet) the record keeps what the caller
    // put into it.
    int32_t ZKGetLoginRecord(LoginRet& loginRet);

private:
    ZKPlatform();

    uint32_t m_permission = 0;
    bool m_logDisabled = false;
    bool m_crashReport = false;
    int32_t m_currentPlatform = ePlatform_None;
    ZKPlatformObserver* m_observer = nullptr;
    std::optional<WakeupRet> m_storedWakeup;
};
