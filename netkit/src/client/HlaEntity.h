#pragma once

#include <cstdint>

namespace Netkit {

class CHlaSessionHost_C;
class CMessage;

// Which entity an object mirrors and which host mirrors it; set by the host when the entity appears.
struct HlaEntityInternal_C {
    uint64_t m_instanceID = 0;
    CHlaSessionHost_C* m_ownerHost = nullptr;
};

// Base of the application's replicated entity classes. An entity reported as disappeared belongs to the
// delegate; one still mirrored when its host goes is deleted by the host.
class CHlaEntity_C {
public:
    CHlaEntity_C();
    virtual ~CHlaEntity_C();
    CHlaEntity_C(const CHlaEntity_C&) = delete;
    CHlaEntity_C& operator=(const CHlaEntity_C&) = delete;

    // Both read what follows the instance (and class) id; a Netkit::Exception marks bad data.
    virtual void ReadInitialState(CMessage& message) = 0;
    virtual void ApplyUpdate(CMessage& message) = 0;

    uint64_t GetInstanceID() const { return m_internal->m_instanceID; }
    CHlaSessionHost_C* GetOwnerHost() const { return m_internal->m_ownerHost; }

private:
    friend class CHlaSessionHost_C;
    HlaEntityInternal_C* m_internal;
};

} // namespace Netkit
