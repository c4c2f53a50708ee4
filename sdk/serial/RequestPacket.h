#pragma once

#include "sdk/serial/YnxRecord.h"

// F(tag, type, field, required on read, default after construction).
#define YNX_FIELDS_ANALYTICSPLO_REQUEST_PACKET(F)                                                            \
    F(1, int16_t, version, true, 0)                                                                          \
    F(2, int8_t, packetType, false, 0)                                                                       \
    F(3, int32_t, messageType, false, 0)                                                                     \
    F(4, int32_t, requestId, true, 0)                                                                        \
    F(5, std::string, servantName, true, "")                                                                 \
    F(6, std::string, funcName, true, "")                                                                    \
    F(7, ::analyticsplo::ynx::Bytes, buffer, true, {})                                                       \
    F(8, int32_t, timeout, false, 0)                                                                         \
    F(9, ::analyticsplo::ynx::StringMap, context, false, {})                                                 \
    F(10, ::analyticsplo::ynx::StringMap, status, false, {})

namespace analyticsplo {

// The packet record of the request envelope: a service, a function and the encoded attributes in `buffer`.
struct RequestPacket : YnxStructBase {
    YNX_FIELDS_ANALYTICSPLO_REQUEST_PACKET(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_ANALYTICSPLO_REQUEST_PACKET)
    void writeTo(YnxWriter& os) const;
    // An absent optional field keeps the value it held.
    void readFrom(YnxReader& is);
};

} // namespace analyticsplo
