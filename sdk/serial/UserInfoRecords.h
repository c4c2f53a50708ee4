#pragma once

// The user-info upload's records: the package with its device description and usage summaries. Only written.

#include "sdk/serial/ExceptionUploadRecords.h"
#include "sdk/serial/YnxRecord.h"

// Each table: F(tag, type, field, required on read, default).
#define YNX_FIELDS_USERINFO_SUMMARY_INFO(F)                                                                  \
    F(0, int64_t, startTime, false, 0)                                                                       \
    F(1, int8_t, startType, false, 0)                                                                        \
    F(2, std::string, qua, false, "")                                                                        \
    F(3, std::string, proc, false, "")

#define YNX_FIELDS_USERINFO_USER_INFO_PACKAGE(F)                                                             \
    F(0, std::string, guid, false, "")                                                                       \
    F(1, std::string, proceName, false, "")                                                                  \
    F(2, std::string, imei, false, "")                                                                       \
    F(3, std::string, mac, false, "")                                                                        \
    F(4, ::analyticsplo::ynx::BytesMap, valueMap, false, {})                                                 \
    F(5, int8_t, type, false, 0)                                                                             \
    F(6, std::vector<::userinfo::SummaryInfo>, summaryInfos, false, {})                                      \
    F(7, std::string, idfv, false, "")                                                                       \
    F(8, std::string, spareField, false, "")                                                                 \
    F(9, ::exceptionupload::MobileDetail, mobileDetail, false, {})

namespace userinfo {

struct SummaryInfo : analyticsplo::YnxStructBase {
    YNX_FIELDS_USERINFO_SUMMARY_INFO(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct UserInfoPackage : analyticsplo::YnxStructBase {
    YNX_FIELDS_USERINFO_USER_INFO_PACKAGE(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

} // namespace userinfo
