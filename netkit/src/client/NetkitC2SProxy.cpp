#include "NetkitC2SProxy.h"

namespace NetkitC2S {

const int32_t Proxy::RmiIdList[Proxy::RmiIdListCount] = {64001, 64002, 64003, 64004, 64005, 64006, 64007,
                                                         64008, 64009, 64010, 64011, 64012, 64013, 64014,
                                                         64015, 64016, 64017, 64018, 64019};

} // namespace NetkitC2S
