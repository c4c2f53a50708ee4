#pragma once

// One recorded event of analytics SDK A; events travel as a list in a request's payload. Only written.

#include "sdk/serial/YnxRecord.h"

// F(tag, type, field, required on read, default).
#define YNX_FIELDS_EVENTRECORD_EVENT_RECORD(F)                                                               \
    F(0, std::string, apn, false, "")                                                                        \
    F(1, std::string, srcIp, false, "")                                                                      \
    F(2, std::string, eventName, false, "")                                                                  \
    F(3, int8_t, isSuccess, false, 1)                                                                        \
    F(4, int64_t, packageSize, false, 0)                                                                     \
    F(5, int64_t, elapse, false, 0)                                                                          \
    F(6, std::string, eventValue, false, "")                                                                 \
    F(7, int64_t, eventTime, false, 0)                                                                       \
    F(8, int32_t, eventType, false, 0)

namespace eventrecord {

struct EventRecord : analyticsplo::YnxStructBase {
    YNX_FIELDS_EVENTRECORD_EVENT_RECORD(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

} // namespace eventrecord
