#pragma once

#include "netkit/FastArray.h"
#include "netkit/HostID.h"

namespace Netkit {

// A list of host ids the client hands out (group members, joined groups, expanded destinations).
class HostIDArray : public CFastArray<HostID, true, int> {
public:
    ~HostIDArray() override {}
};

} // namespace Netkit
