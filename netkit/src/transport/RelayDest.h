#pragma once

#include <cstdint>

#include "netkit/FastArray.h"
#include "netkit/HostID.h"

namespace Netkit {

// One destination of a relayed send, written into messages as its 8 bytes.
struct RelayDest {
    HostID m_sendTo;
    uint32_t m_frameNumber;
};

static_assert(sizeof(RelayDest) == 8, "a relay destination travels as 8 bytes");

class RelayDestList : public CFastArray<RelayDest, true, int> {
public:
    ~RelayDestList() override {}
};

} // namespace Netkit
