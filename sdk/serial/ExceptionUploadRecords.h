#pragma once

// The crash upload's records: one ExceptionUpload per crash with its device, run-time, label, attachment,
// image and plug-in records, and the upload body that lists them. All are only written.

#include "sdk/serial/YnxRecord.h"

// Each table: F(tag, type, field, required on read, default).
#define YNX_FIELDS_EXCEPTIONUPLOAD_ATTACHMENT(F)                                                             \
    F(0, int8_t, type, false, 0)                                                                             \
    F(1, std::string, fileName, false, "")                                                                   \
    F(2, ::analyticsplo::ynx::Bytes, data, false, {})

#define YNX_FIELDS_EXCEPTIONUPLOAD_MOBILE_DETAIL(F)                                                          \
    F(0, std::string, symbol, false, "")                                                                     \
    F(1, std::string, other, false, "")                                                                      \
    F(2, std::string, guid, false, "")                                                                       \
    F(3, std::string, spareField, false, "")                                                                 \
    F(4, std::string, brand, false, "")                                                                      \
    F(5, std::string, model, false, "")                                                                      \
    F(6, std::string, osVer, false, "")                                                                      \
    F(7, int64_t, diskSzie, false, 0)                                                                        \
    F(8, int64_t, memSize, false, 0)                                                                         \
    F(9, std::string, cpuType, false, "")                                                                    \
    F(10, std::string, cpuName, false, "")                                                                   \
    F(11, ::analyticsplo::ynx::StringMap, valueMap, false, {})

#define YNX_FIELDS_EXCEPTIONUPLOAD_RUN_INFO(F)                                                               \
    F(0, float, battery, false, 0)                                                                           \
    F(1, float, cpu, false, 0)                                                                               \
    F(2, int64_t, freeMem, false, 0)                                                                         \
    F(3, int64_t, freeStorage, false, 0)                                                                     \
    F(4, int64_t, freeSDCard, false, 0)                                                                      \
    F(5, ::analyticsplo::ynx::StringMap, extraMap, false, {})

#define YNX_FIELDS_EXCEPTIONUPLOAD_CONTACT_INFO(F)                                                           \
    F(0, std::string, all, false, "")                                                                        \
    F(1, std::string, tel, false, "")                                                                        \
    F(2, std::string, qua, false, "")                                                                        \
    F(3, std::string, email, false, "")                                                                      \
    F(4, std::string, comment, false, "")                                                                    \
    F(5, std::string, other, false, "")

#define YNX_FIELDS_EXCEPTIONUPLOAD_APP_INFO(F)                                                               \
    F(0, std::string, processName, false, "")                                                                \
    F(1, std::string, cpuArchVersion, false, "")                                                             \
    F(2, std::string, processUUID, false, "")                                                                \
    F(3, std::string, processBaseAddr, false, "")

#define YNX_FIELDS_EXCEPTIONUPLOAD_PLUG_INFO(F)                                                              \
    F(0, std::string, field0, false, "")                                                                     \
    F(1, std::string, field1, false, "")                                                                     \
    F(2, std::string, field2, false, "")

#define YNX_FIELDS_EXCEPTIONUPLOAD_EXCEPTION_UPLOAD(F)                                                       \
    F(0, std::string, exceptionType, false, "")                                                              \
    F(1, std::string, excepitonAddress, false, "")                                                           \
    F(2, std::string, hash, false, "")                                                                       \
    F(3, int64_t, cashTime, false, 0)                                                                        \
    F(4, std::vector<::exceptionupload::Attachment>, attachmentList, false, {})                              \
    F(5, std::string, threadName, false, "")                                                                 \
    F(6, std::string, callStack, false, "")                                                                  \
    F(7, std::string, causedBy, false, "")                                                                   \
    F(8, ::exceptionupload::MobileDetail, mobileInfo, false, {})                                             \
    F(9, ::exceptionupload::RunInfo, runInfo, false, {})                                                     \
    F(10, ::exceptionupload::ContactInfo, contactInfo, false, {})                                            \
    F(11, std::string, spareField, false, "")                                                                \
    F(12, std::vector<::exceptionupload::AppInfo>, appInfoList, false, {})                                   \
    F(13, int64_t, dcount, false, 0)                                                                         \
    F(14, std::string, memo, false, "")                                                                      \
    F(15, std::string, appArch, false, "")                                                                   \
    F(16, std::string, appName, false, "")                                                                   \
    F(17, std::string, appUUID, false, "")                                                                   \
    F(18, std::string, crashType, false, "")                                                                 \
    F(19, std::string, attachBuildStr, false, "")                                                            \
    F(20, std::string, appBaseAddr, false, "")                                                               \
    F(21, std::vector<::exceptionupload::PlugInfo>, plugInfoList, false, {})                                 \
    F(22, std::string, expUid, false, "")

// The body of the crash upload, written at top level by writing `list` with tag 0.
#define YNX_FIELDS_EXCEPTION_UPLOAD_PACKAGE(F)                                                               \
    F(0, std::vector<::exceptionupload::ExceptionUpload>, list, false, {})

namespace exceptionupload {

struct Attachment : analyticsplo::YnxStructBase {
    YNX_FIELDS_EXCEPTIONUPLOAD_ATTACHMENT(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct MobileDetail : analyticsplo::YnxStructBase {
    YNX_FIELDS_EXCEPTIONUPLOAD_MOBILE_DETAIL(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct RunInfo : analyticsplo::YnxStructBase {
    YNX_FIELDS_EXCEPTIONUPLOAD_RUN_INFO(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct ContactInfo : analyticsplo::YnxStructBase {
    YNX_FIELDS_EXCEPTIONUPLOAD_CONTACT_INFO(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct AppInfo : analyticsplo::YnxStructBase {
    YNX_FIELDS_EXCEPTIONUPLOAD_APP_INFO(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct PlugInfo : analyticsplo::YnxStructBase {
    YNX_FIELDS_EXCEPTIONUPLOAD_PLUG_INFO(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

struct ExceptionUpload : analyticsplo::YnxStructBase {
    YNX_FIELDS_EXCEPTIONUPLOAD_EXCEPTION_UPLOAD(YNX_FIELD_MEMBER)
    void writeTo(analyticsplo::YnxWriter& os) const;
};

} // namespace exceptionupload

struct ExceptionUploadPackage : analyticsplo::YnxStructBase {
    YNX_FIELDS_EXCEPTION_UPLOAD_PACKAGE(YNX_FIELD_MEMBER)
};
