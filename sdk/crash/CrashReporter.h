#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CrashUploadResultDelegete;
class FyxExpObj;

// The crash-report SDK's one entry point: switches reporting on and off, hands identities and texts to the
// model and the crash handler, and reaches the stored crashes. Texts given as null pointers are "nil".
class CrashReporter {
public:
    static constexpr std::size_t kAttachLimitWLAN = 204800;
    static constexpr std::size_t kAttachLimitOther = 20480;

    static CrashReporter& sharedInstance();
    // Tests only: the process-wide flags and the instance back to their start.
    static void ResetInstance();

    void install(const std::string* userId, bool uploadAtomatic);
    // The same with texts where empty means nil, as the platform SDK calls them.
    void install(const std::string& userId, bool uploadAtomatic) { install(&userId, uploadAtomatic); }
    void setAppKey(const std::string& key) { setAppKey(&key); }
    void setUserId(const std::string& userId) { setUserId(&userId); }
    void setAttachLog(const std::string& text) { setAttachLog(&text); }
    void uninstall();
    void setAppKey(const std::string* key);
    bool resetDBPath(const std::string& path);
    void setBundleId(const std::string* bundleId);
    void setBundleVer(const std::string* version);
    void setStrInternalBuildNumber(const std::string* build);
    void setUserId(const std::string* userId);
    void setGUID(const std::string* guid);
    static void setLogLevel(int level);
    bool isLastCloseByCrash();
    bool setExcludeShortName(const std::vector<std::string>& names, bool saveAndUpload);
    bool setIncludeShortName(const std::vector<std::string>& names);
    std::vector<std::string> getCrashStackShortNames();
    std::string getCurrentException();
    std::string getCrashStack();
    std::string getCrashLog();
    void setNSException(const std::string& name, const std::string& reason);
    void printCrashStack();
    // Cut to the limit in UTF-16 units at a code-point boundary. While a crash is handled it only copies into
    // the buffer prepared at install.
    void setAttachLog(const char* text, std::size_t length);
    void setAttachLog(const std::string* text);
    bool uploadCrashes(std::shared_ptr<CrashUploadResultDelegete> delegate);
    std::vector<std::shared_ptr<FyxExpObj>> getCrashToUpload();
    bool checkCrash();
    bool cleanCrashRecord();
    bool cleanCrashRecords(const std::vector<std::shared_ptr<FyxExpObj>>& crashes);
    std::shared_ptr<CrashUploadResultDelegete> delegate();
    void setDelegate(std::shared_ptr<CrashUploadResultDelegete> delegate);
    void setExpMergeUpload(bool merge);
    bool isExpMergeUpload();
    static void setCleanBeforeUpload(bool value);
    static bool isCleanBeforeUpload();
    static void setEnableSymbolicateInProcess(bool value);
    static bool isEnableSymbolicateInProcess();
    static void setUserMachHandler(bool value);
    static bool userMachHandler();

    // The byte length of the longest prefix of `text` that holds at most `limit` UTF-16 units and ends on a
    // code-point boundary.
    static std::size_t CutLength(const char* text, std::size_t length, std::size_t limit);

    // What the platform SDK's tests read back.
    std::string GetAppKey() const;
    bool IsInstalled() const;
    std::string GetAttachLog() const;
    std::string GetUserId() const;

private:
    CrashReporter() = default;

    std::recursive_mutex m_lock;
    std::shared_ptr<CrashUploadResultDelegete> m_delegate;
    bool m_mergeExp = true;
};
