#pragma once

#include <cstdint>

#include "RmiStub.h"

namespace NetkitS2C {

// Server-to-client calls of the kit's own protocol, received here: ids 63001 .. 63019.
class Stub : public Netkit::IRmiStub {
public:
    static constexpr int RmiIdListCount = 19;
    static const int32_t RmiIdList[RmiIdListCount];

    const int32_t* RmiIdTable() override { return RmiIdList; }
    int RmiIdCount() override { return RmiIdListCount; }
};

} // namespace NetkitS2C
