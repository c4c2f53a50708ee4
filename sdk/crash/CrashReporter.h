#pragma once

#include <string>

// The crash SDK's extra-text callback, called while a crash is saved.
extern int (*crashMessageCallback)();

// The crash-report SDK as far as the platform SDK drives it (least form: it keeps what it is given).
class CrashReporter {
public:
    static CrashReporter& sharedInstance();
    static void ResetInstance();

    void setAppKey(const std::string& key);
    void install(const std::string& userId, bool uploadAtomatic);
    void uninstall() { m_installed = false; }
    void setAttachLog(const std::string& text) { m_attachLog = text; }
    void setUserId(const std::string& userId);

    const std::string& GetAppKey() const { return m_appKey; }
    bool IsInstalled() const { return m_installed; }
    const std::string& GetAttachLog() const { return m_attachLog; }
    const std::string& GetUserId() const { return m_userId; }

private:
    std::string m_appKey;
    bool m_installed = false;
    std::string m_attachLog;
    std::string m_userId;
};
