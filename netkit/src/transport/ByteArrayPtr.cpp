/*
 * Implements a counted handle to a byte array that lives either in a pooled unit or in an external
 * buffer. Copies share the unit through its count, and the handle that drops the last count hands
 * the unit to the pool. GetCount, GetData and SetCount look at the unit first and turn to the
 * external buffer only when there is none.
 */
#include "netkit/ByteArrayPtr.h"

#include "transport/ByteArrayPtrPool.h"
#include "transport/Singleton.h"

namespace Netkit {

void ThrowArrayPtrIsNull() {
    throw Exception(L"error: ArrayPtr is null!");
}

ByteArrayPtr::ByteArrayPtr(const ByteArrayPtr& other) : m_tombstone(other.m_tombstone) {
    // Relaxed order is enough, because the source handle already holds a count and keeps the unit
    // alive during the copy.
    if (m_tombstone != nullptr)
        m_tombstone->m_refCount.fetch_add(1, std::memory_order_relaxed);
    else
        m_externalBuffer = other.m_externalBuffer;
}

ByteArrayPtr& ByteArrayPtr::operator=(const ByteArrayPtr& other) {
    if (this == &other)
        return *this;
    if (other.m_tombstone != nullptr) {
        // Two handles on the same unit already hold one count each, so nothing changes.
        if (other.m_tombstone != m_tombstone) {
            other.m_tombstone->m_refCount.fetch_add(1, std::memory_order_relaxed);
            Release();
            m_tombstone = other.m_tombstone;
        }
        // A handle uses one buffer at a time.
        m_externalBuffer.UninitBuffer();
    } else {
        Release();
        m_externalBuffer = other.m_externalBuffer;
    }
    return *this;
}

ByteArrayPtr::~ByteArrayPtr() {
    Release();
    m_externalBuffer.UninitBuffer();
}

void ByteArrayPtr::Release() {
    Tombstone* unit = m_tombstone;
    m_tombstone = nullptr;
    // fetch_sub returns the old value: 2 means another handle remains, 1 means this was the last
    // one. The acquire-release order makes the other holders' writes visible before the unit is
    // reused or deleted.
    if (unit == nullptr || unit->m_refCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // After process exit the pool is gone and the unit is simply deleted.
    RefCount<ByteArrayPtrPool>& pool = CSingleton<ByteArrayPtrPool>::GetSharedPtr();
    if (pool)
        pool->Drop(unit);
    else
        delete unit;
}

void ByteArrayPtr::TakeFromPool() {
    if (m_tombstone != nullptr)
        ThrowInvalidArgument();
    Tombstone* unit = CSingleton<ByteArrayPtrPool>::GetSharedPtr()->NewOrRecycle();
    unit->m_refCount.store(1, std::memory_order_relaxed);
    m_tombstone = unit;
}

// Works for pooled units only; a handle on an external buffer throws here too.
ByteArray& ByteArrayPtr::GetInternal() {
    if (m_tombstone == nullptr)
        ThrowArrayPtrIsNull();
    return m_tombstone->m_byteArray;
}

const ByteArray& ByteArrayPtr::GetInternal() const {
    if (m_tombstone == nullptr)
        ThrowArrayPtrIsNull();
    return m_tombstone->m_byteArray;
}

int ByteArrayPtr::GetCount() const {
    if (m_tombstone != nullptr)
        return m_tombstone->m_byteArray.GetCount();
    if (m_externalBuffer.IsNull())
        ThrowArrayPtrIsNull();
    return m_externalBuffer.GetCount();
}

unsigned char* ByteArrayPtr::GetData() {
    if (m_tombstone != nullptr)
        return m_tombstone->m_byteArray.GetData();
    if (m_externalBuffer.IsNull())
        ThrowArrayPtrIsNull();
    return m_externalBuffer.GetData();
}

const unsigned char* ByteArrayPtr::GetData() const {
    return const_cast<ByteArrayPtr*>(this)->GetData();
}

void ByteArrayPtr::SetCount(int n) {
    if (m_tombstone != nullptr) {
        m_tombstone->m_byteArray.SetCount(n);
        return;
    }
    if (m_externalBuffer.IsNull()) {
        // A null handle accepts a count of zero, since it holds nothing to resize.
        if (n > 0)
            ThrowArrayPtrIsNull();
        return;
    }
    m_externalBuffer.SetCount(n);
}

} // namespace Netkit
