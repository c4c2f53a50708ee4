#pragma once

// Analytics SDK A's speed-test results: one record per tested address, domain or host. Only written.

#include "sdk/serial/YnxRecord.h"

// Each table: F(tag, type, field, required on read, default).
#define YNX_FIELDS_SPEEDMONITOR_IP_MONITOR(F)                                                                \
    F(0, std::string, apn, false, "")                                                                        \
    F(1, std::string, srcIp, false, "")                                                                      \
    F(2, std::string, destIp, false, "")                                                                     \
    F(3, int32_t, destPort, false, 0)                                                                        \
    F(4, int64_t, connectTime, false, 0)                                                                     \
    F(5, int64_t, testTime, false, 0)                                                                        \
    F(6, int64_t, reqSendTime, false, 0)                                                                     \
    F(7, int64_t, rspWaitTime, false, 0)                                                                     \
    F(8, int64_t, rspReadTime, false, 0)                                                                     \
    F(9, int32_t, protocolType, false, 0)                                                                    \
    F(10, int32_t, resultCode, false, 0)                                                                     \
    F(11, ::analyticsplo::ynx::Bytes, errorInfo, false, {})                                                  \
    F(12, std::string, extendField, false, "")

// Tags 0 to 13, shared by the domain and the host result.
#define YNX_FIELDS_SPEEDMONITOR_DOMAIN_COMMON(F)                                                             \
    F(0, std::string, apn, false, "")                                                                        \
    F(1, std::string, srcIp, false, "")                                                                      \
    F(2, std::string, destDomain, false, "")                                                                 \
    F(3, int64_t, dnsTime, false, 0)                                                                         \
    F(4, int64_t, tcpTime, false, 0)                                                                         \
    F(5, int64_t, reqSendTime, false, 0)                                                                     \
    F(6, int64_t, netWaitTime, false, 0)                                                                     \
    F(7, int64_t, rspRecvTime, false, 0)                                                                     \
    F(8, std::string, targetIp, false, "")                                                                   \
    F(9, std::string, dnsServerIp, false, "")                                                                \
    F(10, int64_t, testTime, false, 0)                                                                       \
    F(11, int32_t, protocolType, false, 0)                                                                   \
    F(12, int32_t, resultCode, false, 0)                                                                     \
    F(13, ::analyticsplo::ynx::Bytes, errorInfo, false, {})

#define YNX_FIELDS_SPEEDMONITOR_DOMAIN_MONITOR(F)                                                            \
    YNX_FIELDS_SPEEDMONITOR_DOMAIN_COMMON(F)                                                                 \
    F(14, std::string, extendField, false, "")

#define YNX_FIELDS_SPEEDMONITOR_QX_HOST_MONITOR(F)                                                           \
    YNX_FIELDS_SPEEDMONITOR_DOMAIN_COMMON(F)                                                                 \
    F(14, std::string, hostIp, false, "")                                                                    \
    F(15, std::string, destUrl, false, "")                                                                   \
    F(16, int32_t, destPort, false, 0)                                                                       \
    F(17, std::string, extendField, false, "")

#define YNX_FIELDS_SPEEDMONITOR_SPEED_MONITOR_PACKAGE(F)                                                     \
    F(0, std::vector<::speedmonitor::IpMonitor>, ipList, false, {})                                          \
    F(1, std::vector<::speedmonitor::DomainMonitor>, domainList, false, {})                                  \
    F(2, std::vector<::speedmonitor::QxHostMonitor>, hostList, false, {})

namespace speedmonitor {

struct IpMonitor : analyticsplo::YnxStructBase {
    YNX_FIELDS_SPEEDMONITOR_IP_MONITOR(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct DomainMonitor : analyticsplo::YnxStructBase {
    YNX_FIELDS_SPEEDMONITOR_DOMAIN_MONITOR(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct QxHostMonitor : analyticsplo::YnxStructBase {
    YNX_FIELDS_SPEEDMONITOR_QX_HOST_MONITOR(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct SpeedMonitorPackage : analyticsplo::YnxStructBase {
    YNX_FIELDS_SPEEDMONITOR_SPEED_MONITOR_PACKAGE(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

} // namespace speedmonitor
