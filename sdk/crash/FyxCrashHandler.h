#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FyxExpObj;

// The host's crash callback: called on the crashing thread after the crash is written, before its extra
// text is read; the result is ignored.
using FyxCrashMessageCallback = int32_t (*)();
extern FyxCrashMessageCallback crashMessageCallback;

// Turns the crash record into a stored crash (filters, merging, extra text) and answers the facade and the
// upload about stored crashes. The signal handler only writes a capture file; the crash in it is saved
// here at the next start, before the store is first read.
class FyxCrashHandler {
public:
    using ExpList = std::vector<std::shared_ptr<FyxExpObj>>;

    static constexpr const char* kLastCrashReportedKey = "last_crash_reported";
    static constexpr const char* kLastCrashTimeKey = "last_crash_time";
    // The capture file in the store's folder; the ".crash_" rules never touch it.
    static constexpr const char* kCaptureFileName = ".fyx_capture.data";

    static FyxCrashHandler& sharedInstance();
    // Tests only: settings and the handled-capture mark back to their start.
    static void ResetInstance();

    bool saveCrashData();
    std::shared_ptr<FyxExpObj> generateExpUploadObj();
    bool persistCrashToFile(std::shared_ptr<FyxExpObj>* crash);
    void persistLastCrashNeedReport(bool value);
    bool hasLastCrashNeedReport();
    void persistLastCrashTime(int64_t time);
    int64_t getLastCrashTime();
    bool doUploadPostProcess(const ExpList& crashes);
    bool cleanCrashReports(const ExpList& crashes);
    bool cleanAllCrashReport();
    bool expExist();
    ExpList getCrashedNeedUpload(int32_t count);
    bool cleanInvalidExp();
    static int64_t getTimeOfTodayStart();

    // Makes sure the crash a crashed run left is saved: the store's first load does it (true when one was).
    bool recoverCapturedCrash();
    // Reads the capture file into the crash record, saves it and removes the file; once per process. The
    // store calls it while loading, after reading its table.
    bool RecoverCapturedCrashNow();
    // The crash's identity: MD5 (upper-case hexadecimal) of app id, version, build, type and addresses.
    static std::string crashHash(const std::string& text);
    // Percent escaping of URL texts (UTF-8; legal URL characters kept).
    static std::string escapeText(const std::string& text);

    std::string attachLog;
    std::vector<std::string> excludeShortNames;
    bool excludeSave = false;
    std::vector<std::string> includeShortNames;
    std::string strBuildStr;

private:
    FyxCrashHandler() = default;
    bool m_recovered = false;
    bool m_recoveredCrash = false;
};
