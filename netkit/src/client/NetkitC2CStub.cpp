#include "NetkitC2CStub.h"

namespace NetkitC2C {

const int32_t Stub::RmiIdList[Stub::RmiIdListCount] = {65001, 65002, 65003, 65004};

} // namespace NetkitC2C
