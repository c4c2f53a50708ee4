#include "sdk/crash/CrashReporter.h"

int (*crashMessageCallback)() = nullptr;

CrashReporter& CrashReporter::sharedInstance() {
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::ResetInstance() {
    sharedInstance() = CrashReporter();
    crashMessageCallback = nullptr;
}

void CrashReporter::setAppKey(const std::string& key) {
    if (!key.empty()) {
        m_appKey = key;
    }
}

void CrashReporter::install(const std::string& userId, bool /*uploadAtomatic*/) {
    if (m_installed) {
        return;
    }
    m_installed = true;
    if (!userId.empty()) {
        m_userId = userId;
    }
}

void CrashReporter::setUserId(const std::string& userId) {
    if (!userId.empty()) {
        m_userId = userId;
    }
}
