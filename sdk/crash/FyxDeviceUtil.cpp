/*
 * Answers questions about the device, the process and the clock from system calls, the platform's
 * app information and text files under a movable proc root. Most queries are independent of each
 * other and report failure as -1 or an empty string. The exceptions keep state between calls under
 * one mutex: the version number is cached once read, and each CPU usage reading is measured
 * against the counters left by the previous one.
 */
#include "sdk/crash/FyxDeviceUtil.h"

#include "platform/foundation/AppInfo.h"
#include "platform/foundation/WallClock.h"
#include "sdk/crash/FyxLog.h"

#include <sys/random.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>

namespace {

// Guards the three variables below. It is not recursive, so code that holds it must not call
// FyxProcRoot, which locks it too.
std::mutex g_fyxDeviceMutex;
std::string g_fyxProcRoot = FyxDeviceUtil::kDefaultProcRoot;
float g_fyxOsVerFloat = 0.0f;
// Kept in the order user, system, idle, nice, which differs from the order in the stat file. The
// zeros make the first reading cover the whole time since boot.
uint64_t g_fyxPrevCpu[4] = {0, 0, 0, 0};

std::string FyxProcRoot() {
    std::lock_guard<std::mutex> lock(g_fyxDeviceMutex);
    return g_fyxProcRoot;
}

// A file that cannot be opened gives an empty string, the same as an empty first line.
std::string FyxReadFirstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

bool FyxLocalTime(double seconds, std::tm* out) {
    // Truncation toward zero, also before 1970.
    const time_t whole = static_cast<time_t>(std::trunc(seconds));
    return localtime_r(&whole, out) != nullptr;
}

// The format must take six integers when withClock is set and three otherwise, since the arguments
// are passed to snprintf to match.
std::string FyxFormatTime(double seconds, const char* format, bool withClock) {
    std::tm tm{};
    if (!FyxLocalTime(seconds, &tm)) {
        return "";
    }
    char buffer[64];
    if (withClock) {
        // The tm year counts from 1900 and its month from 0, so 124 and 0 print as 2024 and 01.
        std::snprintf(buffer, sizeof buffer, format, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                      tm.tm_min, tm.tm_sec);
    } else {
        std::snprintf(buffer, sizeof buffer, format, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    }
    return buffer;
}

std::string FyxCommOf(const std::string& pid) {
    std::string name = FyxReadFirstLine(FyxProcRoot() + "/" + pid + "/comm");
    // The kernel keeps at most 15 characters of a process name; the cut holds a longer line from a
    // moved root to the same limit.
    if (name.size() > 15) {
        name.resize(15);
    }
    return name;
}

} // namespace

std::string FyxDeviceUtil::generateUUID() {
    unsigned char bytes[16] = {};
    size_t got = 0;
    while (got < sizeof bytes) {
        // getrandom may deliver fewer bytes than asked, so each pass continues behind those
        // already received.
        const ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    // These two lines set the version 4 and variant bits of a random UUID: 0xAB in byte 6 becomes
    // 0x4B, and 0xFF in byte 8 becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    // 32 hex digits, 4 dashes and the terminator.
    char text[37];
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

std::string FyxDeviceUtil::model() {
    utsname name{};
    return uname(&name) == 0 ? name.machine : "";
}

std::string FyxDeviceUtil::getDeviceName() {
    char host[256] = {};
    // gethostname need not terminate a name it cuts short; the zeroed last byte, kept out of its
    // reach, does.
    if (gethostname(host, sizeof host - 1) != 0) {
        return "";
    }
    return host;
}

float FyxDeviceUtil::getOSVerFloat() {
    std::lock_guard<std::mutex> lock(g_fyxDeviceMutex);
    // Zero stands for "not read yet", so a version that parses as 0 is looked up again on each
    // call.
    if (g_fyxOsVerFloat == 0.0f) {
        // "8.1.2" reads as 8.1: the text up to the second dot.
        const std::string version = Platform::AppInfo::GetInstance().GetSystemVersion();
        g_fyxOsVerFloat = std::strtof(version.c_str(), nullptr);
    }
    return g_fyxOsVerFloat;
}

std::string FyxDeviceUtil::getOSVersion() {
    const std::string version = Platform::AppInfo::GetInstance().GetSystemVersion();
    const std::string build = get_sys_buildver();
    return build.empty() ? version : version + "(" + build + ")";
}

std::string FyxDeviceUtil::get_sys_buildver() {
    // This system keeps no build text beside its version.
    return "";
}

// Dashes throughout, without spaces or colons, keep the text usable in a file name, as in
// 2024-01-05-09-07-03.
std::string FyxDeviceUtil::getFullTimeFileStrBy(double seconds) {
    return FyxFormatTime(seconds, "%d-%02d-%02d-%02d-%02d-%02d", true);
}

std::string FyxDeviceUtil::getFullTimeStrBy(double seconds) {
    return FyxFormatTime(seconds, "%d-%02d-%02d %02d:%02d:%02d", true);
}

std::string FyxDeviceUtil::getDayTimeStrBy(double seconds) {
    return FyxFormatTime(seconds, "%d-%02d-%02d", false);
}

std::string FyxDeviceUtil::getDayTimeStr() {
    return getDayTimeStrBy(std::floor(Platform::WallClock::Now()));
}

float FyxDeviceUtil::getFreeSpace() {
    struct statvfs info {};
    if (statvfs("/", &info) != 0) {
        return -1.0f;
    }
    // Block counts are in units of f_frsize. Multiplying as doubles avoids integer overflow, and
    // f_bfree also includes blocks reserved for privileged users.
    return static_cast<float>(static_cast<double>(info.f_bfree) * static_cast<double>(info.f_frsize));
}

float FyxDeviceUtil::getFreeSDCard() {
    struct statvfs info {};
    if (statvfs("/User", &info) != 0) {
        return -1.0f;
    }
    return static_cast<float>(static_cast<double>(info.f_bfree) * static_cast<double>(info.f_frsize));
}

float FyxDeviceUtil::getTotalSpace() {
    const char* home = std::getenv("HOME");
    struct statvfs info {};
    // An unset or empty HOME falls back to the root file system.
    if (statvfs(home != nullptr && home[0] != '\0' ? home : "/", &info) != 0) {
        return -1.0f;
    }
    return static_cast<float>(static_cast<double>(info.f_blocks) * static_cast<double>(info.f_frsize));
}

float FyxDeviceUtil::getFreeMemory() {
    std::ifstream file(FyxProcRoot() + "/meminfo");
    std::string key;
    uint64_t kilobytes = 0;
    std::string unit;
    // Each line is a key, a number and an optional unit; getline drops the rest so that the next
    // key starts cleanly. The loop ends at the first line without a number, and -1 follows if the
    // key was not met.
    while (file >> key >> kilobytes) {
        std::getline(file, unit);
        if (key == "MemFree:") {
            return static_cast<float>(static_cast<double>(kilobytes) * 1024.0);
        }
    }
    return -1.0f;
}

int64_t FyxDeviceUtil::getTotalMemory() {
    std::ifstream file(FyxProcRoot() + "/meminfo");
    std::string key;
    int64_t kilobytes = 0;
    std::string unit;
    while (file >> key >> kilobytes) {
        std::getline(file, unit);
        if (key == "MemTotal:") {
            // Stays in integers, so the byte count is exact, unlike the float of getFreeMemory.
            return kilobytes * 1024;
        }
    }
    return -1;
}

std::string FyxDeviceUtil::getCPUArchName() {
    return model();
}

float FyxDeviceUtil::getCpuUsage() {
    std::istringstream line(FyxReadFirstLine(FyxProcRoot() + "/stat"));
    std::string cpu;
    uint64_t user = 0, nice = 0, system = 0, idle = 0;
    // Only the summary line starts with plain "cpu"; a per-core line such as "cpu0" is rejected. A
    // failed read returns before the stored counters change.
    if (!(line >> cpu >> user >> nice >> system >> idle) || cpu != "cpu") {
        FYX_LOG("Failed to fetch vm statistics");
        return -1.0f;
    }
    uint64_t previous[4];
    {
        // Reading the old counters and storing the new ones under one lock gives concurrent
        // callers separate intervals.
        std::lock_guard<std::mutex> lock(g_fyxDeviceMutex);
        std::memcpy(previous, g_fyxPrevCpu, sizeof previous);
        g_fyxPrevCpu[0] = user;
        g_fyxPrevCpu[1] = system;
        g_fyxPrevCpu[2] = idle;
        g_fyxPrevCpu[3] = nice;
    }
    // Unsigned subtraction cut to 32 bits gives the exact tick count as long as one interval stays
    // below 2^32 ticks.
    const uint32_t dUser = static_cast<uint32_t>(user - previous[0]);
    const uint32_t dSystem = static_cast<uint32_t>(system - previous[1]);
    const uint32_t dIdle = static_cast<uint32_t>(idle - previous[2]);
    const uint32_t dNice = static_cast<uint32_t>(nice - previous[3]);
    // The first cast makes the whole sum run in double, so it cannot wrap at 32 bits.
    const double total = static_cast<double>(dUser) + dSystem + dIdle + dNice;
    // No tick since the last call: nothing was used.
    if (total == 0.0) {
        return 0.0f;
    }
    // Nice time counts in the total but not as used: deltas of 30 user, 10 system, 50 idle and 10
    // nice give 40 percent.
    return static_cast<float>((static_cast<double>(dUser) + dSystem) / total * 100.0);
}

std::string FyxDeviceUtil::getProcessName() {
    return FyxCommOf(std::to_string(getpid()));
}

std::string FyxDeviceUtil::getParentProcessName() {
    return FyxCommOf(std::to_string(getppid()));
}

int64_t FyxDeviceUtil::getProcessId() {
    return getpid();
}

int64_t FyxDeviceUtil::getParentProcessId() {
    return getppid();
}

void FyxDeviceUtil::SetProcRoot(const std::string& root) {
    std::lock_guard<std::mutex> lock(g_fyxDeviceMutex);
    g_fyxProcRoot = root;
}

// Also forgets the cached version and the CPU counters, so the next usage reading starts from boot
// again.
void FyxDeviceUtil::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_fyxDeviceMutex);
    g_fyxProcRoot = kDefaultProcRoot;
    g_fyxOsVerFloat = 0.0f;
    std::memset(g_fyxPrevCpu, 0, sizeof g_fyxPrevCpu);
}
