#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One interface-monitor record of analytics SDK B; the fields the platform SDK sets, the rest at their
// starting values.
class QDLAppMonitorStat {
public:
    std::string interface;
    uint64_t consumedMilliseconds = 0;
    int32_t returnCode = 0;

    // The records handed to `QDL::reportAppMonitorStat`, kept for the tests (nothing is sent).
    static const std::vector<QDLAppMonitorStat>& GetReported();
    static void Record(const QDLAppMonitorStat& stat);
    static void ResetInstance();
};
