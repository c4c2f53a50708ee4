#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/ByteArray.h"
#include "transport/CriticalSection.h"
#include "netkit/FastArray.h"
#include "netkit/RefCount.h"
#include "transport/ObjectPool.h"

namespace Netkit {

// One UDP packet being put together from its fragments, or a whole one handed to the client. Pooled
// process-wide; the buffers keep their capacity in the pool.
class DefraggingPacket {
public:
    // The process-wide pool; every take and return holds its lock.
    class CPool {
    public:
        CPool() {}
        ~CPool() {}
        CPool(const CPool&) = delete;
        CPool& operator=(const CPool&) = delete;

        static RefCount<CPool>& GetSharedPtr();

        DefraggingPacket* NewOrRecycle();
        // Empties the packet and keeps it; a packet already idle raises "An invalid argument is detected!".
        void Drop(DefraggingPacket* packet);
        void ShrinkOnNeed();
        int64_t GetIdleCount();

    private:
        CriticalSection m_cs;
        CObjectPool<DefraggingPacket> m_pool;
    };

    CFastArray<bool, true, int> m_fragFlags;
    ByteArray m_assembledData;
    int32_t m_filledCount = 0;
    int64_t m_createdTime = 0;
    DefraggingPacket* m_poolLink = nullptr;
};

// What the defragment board hands over: an assembled packet, owned by the holder until it goes back to
// the pool, and its sender.
class AssembledPacket {
public:
    AssembledPacket() : m_packetStrongPtr(nullptr) {}
    // A packet still held goes back to the pool.
    ~AssembledPacket() { ReturnToPool(); }
    AssembledPacket(const AssembledPacket&) = delete;
    AssembledPacket& operator=(const AssembledPacket&) = delete;

    // The holder must be empty.
    void TakeOwnership(DefraggingPacket* packet, const AddrPort& sender);
    void ReturnToPool();

    const unsigned char* GetData() const { return m_packetStrongPtr->m_assembledData.GetData(); }
    int GetLength() const { return m_packetStrongPtr->m_assembledData.GetCount(); }

    DefraggingPacket* m_packetStrongPtr;
    AddrPort m_senderAddr;
};

} // namespace Netkit
