#pragma once

#include <mutex>

// The crash module's switch: enabling installs the handlers (signals first), disabling removes them
// (exceptions first). The start work, summaries and strategy of the module's life cycle are not here yet.
class FyxCrashModule {
public:
    static FyxCrashModule& sharedInstance();
    static void ResetInstance();

    bool enableModule();
    void disableModule();
    bool isEnabled();
    static bool installHandler();
    static void uninstallHandler();
    // A user change is recorded as a summary once summaries exist; until then nothing is recorded.
    void insertUserChangeSm();

private:
    FyxCrashModule();
    std::recursive_mutex m_lock;
    bool m_enabled = false;
};
