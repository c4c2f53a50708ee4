#pragma once

namespace Netkit {

// What the entity-replication host asks of its owner.
class IHlaSessionHostImplDelegate_C {
public:
    virtual ~IHlaSessionHostImplDelegate_C() {}
    // True once callbacks may come from the owner's connection (connecting or connected).
    virtual bool IsAsyncCallbackMayOccur() = 0;
};

} // namespace Netkit
