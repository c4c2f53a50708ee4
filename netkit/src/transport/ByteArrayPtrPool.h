#pragma once

#include "netkit/ByteArrayPtr.h"
#include "transport/CriticalSection.h"
#include "netkit/RefCount.h"
#include "transport/ObjectPool.h"

namespace Netkit {

// The process-wide pool of message byte arrays, reached through CSingleton<ByteArrayPtrPool>.
class ByteArrayPtrPool {
public:
    ByteArrayPtrPool();
    ~ByteArrayPtrPool();
    ByteArrayPtrPool(const ByteArrayPtrPool&) = delete;
    ByteArrayPtrPool& operator=(const ByteArrayPtrPool&) = delete;

    // An idle unit (its array emptied, capacity kept) or a new one; the caller sets its count.
    ByteArrayPtr::Tombstone* NewOrRecycle();
    // Gives a unit back; anything else, or a unit already idle, raises "An invalid argument is detected!".
    void Drop(ByteArrayPtr::Tombstone* unit);
    void ShrinkOnNeed();

    int64_t GetIdleCount();
    void SetClock(CObjectPool<ByteArrayPtr::Tombstone>::ClockFunction clock);

    static RefCount<ByteArrayPtrPool>& GetSharedPtr();

private:
    CriticalSection m_cs;
    CObjectPool<ByteArrayPtr::Tombstone> m_pool;
};

} // namespace Netkit
