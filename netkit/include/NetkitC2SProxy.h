#pragma once

#include <cstdint>

#include "RmiProxy.h"

namespace NetkitC2S {

// Client-to-server calls of the kit's own protocol, sent here: ids 64001 .. 64019.
class Proxy : public Netkit::IRmiProxy {
public:
    static constexpr int RmiIdListCount = 19;
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
};

} // namespace NetkitC2S
