#include "client/HlaSessionHost.h"

#include "client/HlaDelegate.h"
#include "client/HlaEntity.h"
#include "client/HlaEntityManagerBase.h"
#include "client/HlaSessionHostImplDelegate.h"
#include "netkit/Exception.h"
#include "netkit/Message.h"

namespace Netkit {

namespace {

enum HlaMessageType {
    HlaMessageType_Appear = 10,
    HlaMessageType_Disappear = 11,
    HlaMessageType_Update = 13,
};

// Holds the delegate's lock for one host operation; calls nested in it take the lock again.
class DelegateLock {
public:
    explicit DelegateLock(IHlaDelegate_C* delegate) : m_delegate(delegate) {
        if (m_delegate == nullptr)
            throw Exception(L"HlaSetDelegate must be called prior to any HLA commands!");
        m_delegate->Lock();
    }
    ~DelegateLock() { m_delegate->Unlock(); }
    DelegateLock(const DelegateLock&) = delete;
    DelegateLock& operator=(const DelegateLock&) = delete;

    IHlaDelegate_C* Get() const { return m_delegate; }

private:
    IHlaDelegate_C* m_delegate;
};

// A span of class ids as [first, last + 1], from its smaller to its larger end, so that two spans that
// only sit next to each other still count as touching. The end is not cut to 16 bits: a span ending at
// 65535 would otherwise wrap to 0 and cover every lower id.
void ClassSpan(CHlaEntityManagerBase_C* manager, int& low, int& high) {
    int first = manager->GetFirstClassID();
    int end = manager->GetLastClassID() + 1;
    low = first < end ? first : end;
    high = first < end ? end : first;
}

} // namespace

CHlaSessionHost_C::CHlaSessionHost_C(IHlaSessionHostImplDelegate_C* owner)
    : m_owner(owner), m_delegate(nullptr) {}

CHlaSessionHost_C::~CHlaSessionHost_C() {
    // Entities never handed over as disappeared are still the host's; the delegate may be gone by now.
    for (auto it = m_entities.begin(); it != m_entities.end(); ++it)
        delete it->GetValue();
    m_entities.RemoveAll();
}

CHlaEntity_C* CHlaSessionHost_C::GetEntity(uint64_t instanceID) const {
    CHlaEntity_C* entity = nullptr;
    return m_entities.Lookup(instanceID, entity) ? entity : nullptr;
}

void CHlaSessionHost_C::AttachEntityTypes(CHlaEntityManagerBase_C* manager) {
    DelegateLock lock(m_delegate);
    if (manager == nullptr || (manager->m_ownerHost != nullptr && manager->m_ownerHost != this))
        ThrowInvalidArgument();
    if (m_owner != nullptr && m_owner->IsAsyncCallbackMayOccur())
        throw Exception(
            L"Already async callback may occur! server start or client connection should have not "
            L"been done before here!");
    int low = 0;
    int high = 0;
    ClassSpan(manager, low, high);
    for (long i = 0; i < m_managers.GetCount(); ++i) {
        int otherLow = 0;
        int otherHigh = 0;
        ClassSpan(m_managers[i], otherLow, otherHigh);
        if (low <= otherHigh && otherLow <= high)
            throw Exception(L"Duplicated Entity Class ID is found. Review HLA declaration in .hla files.");
    }
    manager->m_ownerHost = this;
    m_managers.Add(manager);
}

void CHlaSessionHost_C::ProcessReceivedMessage(CMessage& message) {
    DelegateLock lock(m_delegate);
    int64_t type = 0;
    if (message.IsNull() || !message.ReadScalar(type))
        return;
    if (type == HlaMessageType_Appear) {
        ProcessAppear(lock.Get(), message);
        return;
    }
    if (type != HlaMessageType_Disappear && type != HlaMessageType_Update)
        return;
    int64_t instanceID = 0;
    if (!message.ReadScalar(instanceID))
        return;
    CHlaEntity_C* entity = nullptr;
    if (!m_entities.Lookup(static_cast<uint64_t>(instanceID), entity))
        return;
    if (type == HlaMessageType_Disappear) {
        m_entities.RemoveKey(static_cast<uint64_t>(instanceID));
        lock.Get()->OnEntityDisappeared(entity);
        return;
    }
    try {
        entity->ApplyUpdate(message);
    } catch (const Exception&) {
        // A bad update leaves the entity as it was.
    }
}

void CHlaSessionHost_C::ProcessAppear(IHlaDelegate_C* delegate, CMessage& message) {
    int64_t rawInstanceID = 0;
    int64_t classID = 0;
    if (!message.ReadScalar(rawInstanceID) || !message.ReadScalar(classID))
        return;
    // A class id outside 16 bits is no class of any manager rather than another class cut to 16 bits.
    if (classID < 0 || classID > 0xFFFF)
        return;
    CHlaEntity_C* entity = nullptr;
    for (long i = 0; i < m_managers.GetCount() && entity == nullptr; ++i)
        entity = m_managers[i]->CreateEntity(static_cast<uint16_t>(classID));
    if (entity == nullptr)
        return;
    const uint64_t instanceID = static_cast<uint64_t>(rawInstanceID);
    entity->m_internal->m_instanceID = instanceID;
    entity->m_internal->m_ownerHost = this;
    // A second appear for a mirrored instance is reported, but the map keeps the first entity.
    if (!m_entities.ContainsKey(instanceID))
        m_entities.SetAt(instanceID, entity);
    try {
        entity->ReadInitialState(message);
        delegate->OnEntityAppeared(entity);
    } catch (const Exception&) {
        // Only this entity's own entry goes: a failed duplicate must not orphan the mirrored first one.
        CHlaEntity_C* mirrored = nullptr;
        if (m_entities.Lookup(instanceID, mirrored) && mirrored == entity)
            m_entities.RemoveKey(instanceID);
        delete entity;
    }
}

void CHlaSessionHost_C::ClearAllEntities() {
    DelegateLock lock(m_delegate);
    while (!m_entities.IsEmpty()) {
        auto it = m_entities.begin();
        const uint64_t instanceID = it->GetKey();
        CHlaEntity_C* entity = it->GetValue();
        m_entities.RemoveKey(instanceID);
        lock.Get()->OnEntityDisappeared(entity);
    }
}

void CHlaSessionHost_C::HlaFrameMove() {
    DelegateLock lock(m_delegate);
}

} // namespace Netkit
