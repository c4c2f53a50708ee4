#pragma once

// Analytics SDK A's upload request (only written) and reply (only read).

#include "sdk/serial/YnxRecord.h"

// Each table: F(tag, type, field, required on read, default).
#define YNX_FIELDS_COMMON_REQUEST_PACKAGE(F)                                                                 \
    F(0, int8_t, platformId, false, 0)                                                                       \
    F(1, std::string, appkey, false, "")                                                                     \
    F(2, std::string, appVersion, false, "")                                                                 \
    F(3, std::string, sdkId, false, "")                                                                      \
    F(4, std::string, sdkVersion, false, "")                                                                 \
    F(5, int32_t, cmd, false, 0)                                                                             \
    F(6, ::analyticsplo::ynx::Bytes, sBuffer, false, {})                                                     \
    F(7, int8_t, encryType, false, 0)                                                                        \
    F(8, int8_t, zipType, false, 0)                                                                          \
    F(9, std::string, model, false, "")                                                                      \
    F(10, std::string, osVer, false, "")                                                                     \
    F(11, std::string, reserved, false, "")

#define YNX_FIELDS_COMMON_RESPONSE_PACKAGE(F)                                                                \
    F(0, int8_t, result, true, 0)                                                                            \
    F(1, int32_t, cmd, true, 0)                                                                              \
    F(2, ::analyticsplo::ynx::Bytes, sBuffer, true, {})                                                      \
    F(3, std::string, gateWayIp, true, "")                                                                   \
    F(4, int8_t, encryType, true, 0)                                                                         \
    F(5, int8_t, zipType, true, 0)                                                                           \
    F(6, int64_t, serverTime, true, 0)                                                                       \
    F(7, std::string, encKey, false, "")                                                                     \
    F(8, std::string, encPubKey, false, "")

namespace common {

struct RequestPackage : analyticsplo::YnxStructBase {
    YNX_FIELDS_COMMON_REQUEST_PACKAGE(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct ResponsePackage : analyticsplo::YnxStructBase {
    YNX_FIELDS_COMMON_RESPONSE_PACKAGE(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_COMMON_RESPONSE_PACKAGE)
    // Every field but sBuffer back to its default; sBuffer is replaced whenever it is read.
    void resetDefautlt();
    void readFrom(analyticsplo::YnxReader& is);
};

} // namespace common
