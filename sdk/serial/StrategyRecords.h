#pragma once

// The strategy records: the crash-report SDK's crash strategy and analytics SDK A's common strategy with its
// module, speed-test and source records. All are only read.

#include "sdk/serial/YnxRecord.h"

// Each table: F(tag, type, field, required on read, default).
#define YNX_FIELDS_STRATEGY_CRASH_STRATEGY(F)                                                                \
    F(0, bool, isMerge, true, true)                                                                          \
    F(1, ::analyticsplo::ynx::BytesMap, valueMap, false, {})                                                 \
    F(2, bool, useAssert, false, true)                                                                       \
    F(3, int32_t, assertUploadTime, false, 0)                                                                \
    F(4, int32_t, assertUploadCount, false, 0)

#define YNX_FIELDS_STRATEGY_IP_SOURCE(F)                                                                     \
    F(0, std::string, ip, true, "")                                                                          \
    F(1, int32_t, port, true, 0)                                                                             \
    F(2, int32_t, protocolType, false, 0)                                                                    \
    F(3, bool, isTest, false, true)

#define YNX_FIELDS_STRATEGY_DOMAIN_SOURCE(F)                                                                 \
    F(0, std::string, url, true, "")                                                                         \
    F(1, int32_t, protocolType, false, 0)                                                                    \
    F(2, bool, onlyDns, false, true)                                                                         \
    F(3, bool, isTest, false, true)

#define YNX_FIELDS_STRATEGY_QX_HOST_SOURCE(F)                                                                \
    F(0, std::string, ip, true, "")                                                                          \
    F(1, int32_t, port, true, 0)                                                                             \
    F(2, std::string, url, true, "")                                                                         \
    F(3, std::string, host, true, "")

#define YNX_FIELDS_STRATEGY_SPEED_MONITOR_STRATEGY(F)                                                        \
    F(0, std::vector<::strategy::IpSource>, ipList, true, {})                                                \
    F(1, std::vector<::strategy::DomainSource>, domainList, true, {})                                        \
    F(2, std::vector<::strategy::QxHostSource>, hostList, false, {})

#define YNX_FIELDS_STRATEGY_MODULE_STRATEGY(F)                                                               \
    F(0, int8_t, moduleKey, true, 0)                                                                         \
    F(1, int8_t, onOff, true, 0)                                                                             \
    F(2, std::string, uploadUrl, true, "")                                                                   \
    F(3, ::analyticsplo::ynx::StringMap, detail, true, {})                                                   \
    F(4, std::vector<std::string>, preventEventCode, false, {})                                              \
    F(5, ::strategy::SpeedMonitorStrategy, sms, false, {})

#define YNX_FIELDS_STRATEGY_COMMON_STRATEGY(F)                                                               \
    F(0, std::vector<::strategy::ModuleStrategy>, moduleStrategys, true, {})                                 \
    F(1, int32_t, queryInterval, true, 0)                                                                    \
    F(2, std::string, url, true, "")                                                                         \
    F(3, ::analyticsplo::ynx::StringMap, cloudParas, false, {})

namespace strategy {

struct CrashStrategy : analyticsplo::YnxStructBase {
    YNX_FIELDS_STRATEGY_CRASH_STRATEGY(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_STRATEGY_CRASH_STRATEGY)
    void readFrom(analyticsplo::YnxReader& is);
};

struct IpSource : analyticsplo::YnxStructBase {
    YNX_FIELDS_STRATEGY_IP_SOURCE(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_STRATEGY_IP_SOURCE)
    void readFrom(analyticsplo::YnxReader& is);
};

struct DomainSource : analyticsplo::YnxStructBase {
    YNX_FIELDS_STRATEGY_DOMAIN_SOURCE(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_STRATEGY_DOMAIN_SOURCE)
    void readFrom(analyticsplo::YnxReader& is);
};

struct QxHostSource : analyticsplo::YnxStructBase {
    YNX_FIELDS_STRATEGY_QX_HOST_SOURCE(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_STRATEGY_QX_HOST_SOURCE)
    void resetDefautlt();
    void readFrom(analyticsplo::YnxReader& is);
};

struct SpeedMonitorStrategy : analyticsplo::YnxStructBase {
    YNX_FIELDS_STRATEGY_SPEED_MONITOR_STRATEGY(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_STRATEGY_SPEED_MONITOR_STRATEGY)
    void readFrom(analyticsplo::YnxReader& is);
};

struct ModuleStrategy : analyticsplo::YnxStructBase {
    YNX_FIELDS_STRATEGY_MODULE_STRATEGY(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_STRATEGY_MODULE_STRATEGY)
    void readFrom(analyticsplo::YnxReader& is);
};

struct CommonStrategy : analyticsplo::YnxStructBase {
    YNX_FIELDS_STRATEGY_COMMON_STRATEGY(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_STRATEGY_COMMON_STRATEGY)
    void readFrom(analyticsplo::YnxReader& is);
};

} // namespace strategy
