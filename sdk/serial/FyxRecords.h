#pragma once

// The crash-report SDK's upload request, reply and strategy records. The request is only written, the others
// only read.

#include "sdk/serial/YnxRecord.h"

// Each table: F(tag, type, field, required on read, default).
#define YNX_FIELDS_FYX_REQUEST_PACKAGE(F)                                                                    \
    F(0, int8_t, platformId, false, 0)                                                                       \
    F(1, std::string, productId, false, "")                                                                  \
    F(2, std::string, productVersion, false, "")                                                             \
    F(3, std::string, sdkId, false, "")                                                                      \
    F(4, std::string, sdkVersion, false, "")                                                                 \
    F(5, int32_t, cmd, false, 0)                                                                             \
    F(6, ::analyticsplo::ynx::Bytes, sBuffer, false, {})                                                     \
    F(7, std::string, hardwareOs, false, "")                                                                 \
    F(8, std::string, qua, false, "")                                                                        \
    F(9, int8_t, encryType, false, 0)                                                                        \
    F(10, int8_t, zipType, false, 0)                                                                         \
    F(11, std::string, appVerBuild, false, "")                                                               \
    F(12, std::string, reserved, false, "")                                                                  \
    F(13, std::string, bundleId, false, "")                                                                  \
    F(14, int8_t, spareField, false, 0)                                                                      \
    F(15, std::string, ostrel, false, "")                                                                    \
    F(16, std::string, requestId, false, "")

#define YNX_FIELDS_FYX_RESPONSE_PACKAGE(F)                                                                   \
    F(0, int8_t, result, true, 0)                                                                            \
    F(1, int32_t, cmd, true, 0)                                                                              \
    F(2, ::analyticsplo::ynx::Bytes, sBuffer, true, {})                                                      \
    F(3, std::string, gateWayIp, true, "")                                                                   \
    F(4, int8_t, encryType, false, 0)                                                                        \
    F(5, int8_t, zipType, false, 0)                                                                          \
    F(6, int64_t, serverTime, false, 0)                                                                      \
    F(7, std::string, spareField, false, "")

#define YNX_FIELDS_FYX_SECURITY_STRATEGY(F)                                                                  \
    F(0, std::string, encKey, true, "")                                                                      \
    F(1, std::string, encPubKey, true, "")                                                                   \
    F(2, int32_t, encAlg, true, 0)                                                                           \
    F(3, int32_t, zipAlg, true, 0)

#define YNX_FIELDS_FYX_MODULE_STRATEGY(F)                                                                    \
    F(0, int32_t, moduleKey, true, 0)                                                                        \
    F(1, std::string, uploadUrl, true, "")                                                                   \
    F(2, bool, needDetail, false, true)

#define YNX_FIELDS_FYX_COMMON_STRATEGY(F)                                                                    \
    F(0, std::vector<::fyx::ModuleStrategy>, moduleStrategys, true, {})                                      \
    F(1, ::fyx::SecurityStrategy, securityStrategy, true, {})                                                \
    F(2, int32_t, uploadStrategy, true, 0)                                                                   \
    F(3, int32_t, queryInterval, true, 0)                                                                    \
    F(4, std::string, url, true, "")                                                                         \
    F(5, bool, enforceQuery, false, true)                                                                    \
    F(6, bool, useServer, false, true)

namespace fyx {

struct RequestPackage : analyticsplo::YnxStructBase {
    YNX_FIELDS_FYX_REQUEST_PACKAGE(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct ResponsePackage : analyticsplo::YnxStructBase {
    YNX_FIELDS_FYX_RESPONSE_PACKAGE(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_FYX_RESPONSE_PACKAGE)
    void readFrom(analyticsplo::YnxReader& is);
};

struct SecurityStrategy : analyticsplo::YnxStructBase {
    YNX_FIELDS_FYX_SECURITY_STRATEGY(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_FYX_SECURITY_STRATEGY)
    void readFrom(analyticsplo::YnxReader& is);
};

struct ModuleStrategy : analyticsplo::YnxStructBase {
    YNX_FIELDS_FYX_MODULE_STRATEGY(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_FYX_MODULE_STRATEGY)
    void readFrom(analyticsplo::YnxReader& is);
};

struct CommonStrategy : analyticsplo::YnxStructBase {
    YNX_FIELDS_FYX_COMMON_STRATEGY(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_FYX_COMMON_STRATEGY)
    void readFrom(analyticsplo::YnxReader& is);
};

} // namespace fyx
