/*
 * Keeps idle byte-array units for reuse, with one lock around the object pool that holds them.
 * Units leave through NewOrRecycle and come back through Drop.
 */
#include "transport/ByteArrayPtrPool.h"

#include "transport/Singleton.h"

namespace Netkit {

ByteArrayPtrPool::ByteArrayPtrPool() {}

ByteArrayPtrPool::~ByteArrayPtrPool() {}

RefCount<ByteArrayPtrPool>& ByteArrayPtrPool::GetSharedPtr() {
    return CSingleton<ByteArrayPtrPool>::GetSharedPtr();
}

ByteArrayPtr::Tombstone* ByteArrayPtrPool::NewOrRecycle() {
    ByteArrayPtr::Tombstone* unit;
    {
        // The lock covers only the pop; a popped unit belongs to this caller alone, so allocating
        // and emptying need no lock.
        CriticalSectionLock lock(m_cs);
        unit = m_pool.Pop();
    }
    if (unit == nullptr)
        unit = new ByteArrayPtr::Tombstone();
    unit->m_byteArray.SetCount(0);
    return unit;
}

void ByteArrayPtrPool::Drop(ByteArrayPtr::Tombstone* unit) {
    CriticalSectionLock lock(m_cs);
    // The null test must come first, as the other two read the unit.
    if (unit == nullptr || unit->m_magic != ByteArrayPtr::Tombstone::MagicValue ||
        unit->m_poolLink != nullptr)
        ThrowInvalidArgument();
    m_pool.Push(unit);
}

void ByteArrayPtrPool::ShrinkOnNeed() {
    CriticalSectionLock lock(m_cs);
    m_pool.ShrinkOnNeed();
}

int64_t ByteArrayPtrPool::GetIdleCount() {
    CriticalSectionLock lock(m_cs);
    return m_pool.GetFreeCount();
}

void ByteArrayPtrPool::SetClock(CObjectPool<ByteArrayPtr::Tombstone>::ClockFunction clock) {
    CriticalSectionLock lock(m_cs);
    m_pool.SetClock(clock);
}

} // namespace Netkit
