#include "sdk/analytics_b/QDLAppMonitorStat.h"

#include "sdk/analytics_b/QDL.h"

#include <mutex>

namespace {

std::mutex g_qdlMonitorMutex;

std::vector<QDLAppMonitorStat>& QDLMonitorRecords() {
    static std::vector<QDLAppMonitorStat> records;
    return records;
}

} // namespace

const std::vector<QDLAppMonitorStat>& QDLAppMonitorStat::GetReported() {
    return QDLMonitorRecords();
}

void QDLAppMonitorStat::Record(const QDLAppMonitorStat& stat) {
    std::lock_guard<std::mutex> lock(g_qdlMonitorMutex);
    QDLMonitorRecords().push_back(stat);
}

void QDLAppMonitorStat::ResetInstance() {
    std::lock_guard<std::mutex> lock(g_qdlMonitorMutex);
    QDLMonitorRecords().clear();
}

void QDL::reportAppMonitorStat(const QDLAppMonitorStat& stat) {
    QDLAppMonitorStat::Record(stat);
}
