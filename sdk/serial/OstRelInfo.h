#pragma once

// The device identity of analytics SDK A's identity service: written with one request, read from its answer.

#include "sdk/serial/YnxRecord.h"

// F(tag, type, field, required on read, default).
#define YNX_FIELDS_IOSOSTREL_OST_REL_INFO(F)                                                                 \
    F(0, std::string, oSTREL, false, "")                                                                     \
    F(1, std::string, openuuid, false, "")                                                                   \
    F(2, std::string, guid, false, "")                                                                       \
    F(3, std::string, spareField, false, "")                                                                 \
    F(4, std::string, osver, false, "")                                                                      \
    F(5, std::string, model, false, "")                                                                      \
    F(6, std::string, vendorId, false, "")                                                                   \
    F(7, std::string, advId, false, "")                                                                      \
    F(8, std::string, mac, false, "")                                                                        \
    F(9, std::string, sFromat, false, "")                                                                    \
    F(10, std::string, userid, false, "")                                                                    \
    F(11, std::string, appKey, false, "")

namespace IosOstrel {

struct OstRelInfo : analyticsplo::YnxStructBase {
    YNX_FIELDS_IOSOSTREL_OST_REL_INFO(YNX_FIELD_MEMBER)
    YNX_MIN_FIELDS_SIZE(YNX_FIELDS_IOSOSTREL_OST_REL_INFO)
    void resetDefautlt();
    void writeTo(analyticsplo::YnxWriter& os) const;
    void readFrom(analyticsplo::YnxReader& is);
};

} // namespace IosOstrel
