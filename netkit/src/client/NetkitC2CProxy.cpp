#include "NetkitC2CProxy.h"

namespace NetkitC2C {

const int32_t Proxy::RmiIdList[Proxy::RmiIdListCount] = {65001, 65002, 65003, 65004};

} // namespace NetkitC2C
