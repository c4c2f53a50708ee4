#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// One code image that appears in a stack of the crash.
struct CrashBinInfo {
    std::string processName;
    std::string processUUID;
    std::string processArch;
    std::string processAddr;
};

// The crash being saved: filled from the capture file the crashed run left (the signal handler itself only
// writes that file), then turned into a stored crash by the crash handler.
class FyxCrashData {
public:
    static FyxCrashData& expData();
    // Tests only: an empty record.
    static void ResetInstance();

    void appendLogString(const std::string* text, bool newLine = true);
    void appendLogString(const std::string& text, bool newLine = true) { appendLogString(&text, newLine); }
    void appendCrashStackLine(const std::string& line);
    void appendCrashStackAddress(uint64_t offset);
    void appendStackShortName(const std::string* name);
    void appendAllStackShortName(const std::string* name);
    void setAppInfo(const std::string& name, const std::string& arch, const std::string& uuid,
                    const std::string& base);
    void addCrashBinInfo(const std::string& name, const std::string& arch, const std::string& uuid,
                         const std::string& base);

    int64_t time = 0;
    std::shared_ptr<std::string> type;
    std::shared_ptr<std::string> error;
    std::string address;
    std::shared_ptr<std::string> errorStack;
    std::string thread;
    int32_t crashThread = 0;
    // Declared for the record's shape; the SDK never fills them.
    float cpu = 0.0f;
    int32_t battery = 0;
    float freeMem = 0.0f;
    float freeStoreage = 0.0f;
    float freesdcard = 0.0f;
    std::string IMEI;
    std::string crashPath;
    std::string backPath;
    std::string processName;
    std::string processUUID;
    std::string processArch;
    std::string processAddr;
    std::shared_ptr<std::vector<CrashBinInfo>> crashBinInfos;
    std::shared_ptr<std::vector<std::string>> crashStackShortNames;
    std::shared_ptr<std::vector<std::string>> allStackShortNames;
    // The uncaught exception's type name, when there was one.
    std::string exp;
    // Declared; never filled.
    std::string nsExpStack;
    std::shared_ptr<std::string> addresses;
    std::shared_ptr<std::string> crashlog;
    std::string handler;
};
