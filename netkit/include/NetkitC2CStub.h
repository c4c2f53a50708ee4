#pragma once

#include <cstdint>

#include "RmiStub.h"

namespace NetkitC2C {

// Client-to-client calls of the kit's own protocol, received here: ids 65001 .. 65004.
class Stub : public Netkit::IRmiStub {
public:
    static constexpr int RmiIdListCount = 4;
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
};

} // namespace NetkitC2C
