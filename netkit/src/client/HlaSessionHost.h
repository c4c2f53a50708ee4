#pragma once

#include <cstdint>

#include "netkit/FastArray.h"
#include "netkit/FastMap.h"

namespace Netkit {

class CHlaEntity_C;
class CHlaEntityManagerBase_C;
class CMessage;
class IHlaDelegate_C;
class IHlaSessionHostImplDelegate_C;

// The client's entity-replication host, made by the first HlaSetDelegate: it turns the server's entity
// messages into the application's objects through the attached managers. It runs on the application's
// thread; every operation holds the delegate's (recursive) lock and throws while no delegate is set.
class CHlaSessionHost_C {
public:
    explicit CHlaSessionHost_C(IHlaSessionHostImplDelegate_C* owner);
    ~CHlaSessionHost_C();
    CHlaSessionHost_C(const CHlaSessionHost_C&) = delete;
    CHlaSessionHost_C& operator=(const CHlaSessionHost_C&) = delete;

    void SetDelegate(IHlaDelegate_C* delegate) { m_delegate = delegate; }
    IHlaDelegate_C* GetDelegate() const { return m_delegate; }

    // Refused once the owner may call back, for a manager of another host, and for a span of class ids
    // that touches an attached one.
    void AttachEntityTypes(CHlaEntityManagerBase_C* manager);
    // One received entity message, read from its current position (after the kit type byte).
    void ProcessReceivedMessage(CMessage& message);
    // Every mirrored entity goes to the delegate as disappeared; the server connection has ended.
    void ClearAllEntities();
    // Replication is driven by received messages, so the per-frame step only checks the delegate.
    void HlaFrameMove();

    long GetManagerCount() const { return m_managers.GetCount(); }
    int64_t GetEntityCount() const { return m_entities.GetCount(); }
    // The mirrored entity of the instance, or null.
    CHlaEntity_C* GetEntity(uint64_t instanceID) const;

private:
    void ProcessAppear(IHlaDelegate_C* delegate, CMessage& message);

    IHlaSessionHostImplDelegate_C* m_owner;
    IHlaDelegate_C* m_delegate;
    CFastArray<CHlaEntityManagerBase_C*, false, long> m_managers;
    CFastMap<uint64_t, CHlaEntity_C*> m_entities;
};

} // namespace Netkit
