#include "sdk/serial/UserInfoRecords.h"

namespace userinfo {

YNX_DEFINE_WRITE_TO(SummaryInfo, YNX_FIELDS_USERINFO_SUMMARY_INFO)
YNX_DEFINE_WRITE_TO(UserInfoPackage, YNX_FIELDS_USERINFO_USER_INFO_PACKAGE)

} // namespace userinfo
