#include "sdk/serial/CommonRecords.h"

namespace common {

YNX_DEFINE_WRITE_TO(RequestPackage, YNX_FIELDS_COMMON_REQUEST_PACKAGE)
YNX_DEFINE_RESET(ResponsePackage, YNX_FIELDS_COMMON_RESPONSE_PACKAGE)
YNX_DEFINE_READ_FROM_AFTER_RESET(ResponsePackage, YNX_FIELDS_COMMON_RESPONSE_PACKAGE)

} // namespace common
