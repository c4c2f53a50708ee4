#pragma once

namespace Netkit {

class CHlaEntity_C;

// The application's side of entity replication. Its lock must be recursive.
class IHlaDelegate_C {
public:
    virtual ~IHlaDelegate_C() {}
    virtual void Lock() = 0;
    virtual void Unlock() = 0;
    virtual void OnEntityAppeared(CHlaEntity_C* entity) = 0;
    virtual void OnEntityDisappeared(CHlaEntity_C* entity) = 0;
};

} // namespace Netkit
