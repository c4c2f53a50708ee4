#pragma once

#include <cstdint>
#include <string>

// Queries of the device and the clock. The /proc readers and the space queries go through a root folder
// that tests may move (SetProcRoot), so their answers can be fixed.
class FyxDeviceUtil {
public:
    static constexpr const char* kDefaultProcRoot = "/proc";

    static std::string generateUUID();
    static std::string model();
    static std::string getDeviceName();
    static float getOSVerFloat();
    static std::string getOSVersion();
    static std::string get_sys_buildver();
    static std::string getFullTimeFileStrBy(double seconds);
    static std::string getFullTimeStrBy(double seconds);
    static std::string getDayTimeStrBy(double seconds);
    static std::string getDayTimeStr();
    static float getFreeSpace();
    static float getFreeSDCard();
    static float getTotalSpace();
    static float getFreeMemory();
    // Physical memory in bytes ("MemTotal"), or -1.
    static int64_t getTotalMemory();
    static std::string getCPUArchName();
    static float getCpuUsage();
    static std::string getProcessName();
    static std::string getParentProcessName();
    static int64_t getProcessId();
    static int64_t getParentProcessId();

    // Tests only.
    static void SetProcRoot(const std::string& root);
    static void ResetInstance();
};
