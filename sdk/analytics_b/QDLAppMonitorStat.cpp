/*
 * Keeps interface-monitor records in one list behind a mutex. QDL::reportAppMonitorStat filters by
 * the statistics switch and the interface name before it calls Record; a direct call to Record
 * skips both checks.
 */
#include "sdk/analytics_b/QDLAppMonitorStat.h"

#include "platform/foundation/KeptRecords.h"
#include "platform/log/Log.h"
#include "sdk/analytics_b/QDL.h"

#include <mutex>

namespace {

// Held while the list is added to or cleared.
std::mutex g_qdlMonitorMutex;

Platform::KeptRecords<QDLAppMonitorStat>& QDLMonitorRecords() {
    static Platform::KeptRecords<QDLAppMonitorStat> records;
    return records;
}

} // namespace

// Takes no lock and returns the live list, so read it only while no other thread records or
// resets.
const std::vector<QDLAppMonitorStat>& QDLAppMonitorStat::GetReported() {
    return QDLMonitorRecords().Items();
}

void QDLAppMonitorStat::Record(const QDLAppMonitorStat& stat) {
    std::lock_guard<std::mutex> lock(g_qdlMonitorMutex);
    QDLMonitorRecords().Add(stat);
}

void QDLAppMonitorStat::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_qdlMonitorMutex);
    QDLMonitorRecords().Clear();
}

void QDL::reportAppMonitorStat(const QDLAppMonitorStat& stat) {
    const QDLConfig& config = QDLConfig::getInstance();
    if (!config.GetStatEnable()) {
        return;
    }
    // The record is dropped either way; the debug switch decides only whether a line is logged.
    if (stat.interface.empty()) {
        if (config.GetDebugEnable()) {
            Platform::Log(
                Platform::LogLevel::Error, "QDL",
                "[ERROR]Invalid arguments for reportAppMonitorStat:NULL stat object or null interface "
                "name in stat object.");
        }
        return;
    }
    QDLAppMonitorStat::Record(stat);
}
