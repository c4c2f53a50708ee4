/*
 * Recycles reassembly packets through a locked, process-wide pool and lets AssembledPacket own one
 * until it is handed back. A packet leaves through NewOrRecycle and comes back through Drop, which
 * empties it for the next user.
 */
#include "transport/DefraggingPacket.h"

#include "netkit/Exception.h"
#include "netkit/KitAssert.h"
#include "transport/Singleton.h"

namespace Netkit {

RefCount<DefraggingPacket::CPool>& DefraggingPacket::CPool::GetSharedPtr() {
    return CSingleton<DefraggingPacket::CPool>::GetSharedPtr();
}

DefraggingPacket* DefraggingPacket::CPool::NewOrRecycle() {
    {
        // The lock ends with this block, so a new packet is allocated without holding it.
        CriticalSectionLock lock(m_cs);
        DefraggingPacket* packet = m_pool.Pop();
        if (packet != nullptr)
            return packet;
    }
    return new DefraggingPacket();
}

void DefraggingPacket::CPool::Drop(DefraggingPacket* packet) {
    if (packet == nullptr)
        return;
    CriticalSectionLock lock(m_cs);
    // Checked under the lock and before any field is reset, so a second return of the same packet
    // cannot link it into the pool twice.
    if (CObjectPool<DefraggingPacket>::IsIdle(packet))
        ThrowInvalidArgument();
    packet->m_filledCount = 0;
    packet->m_createdTime = 0;
    packet->m_fragFlags.SetCount(0);
    packet->m_assembledData.SetCount(0);
    m_pool.Push(packet);
}

void DefraggingPacket::CPool::ShrinkOnNeed() {
    CriticalSectionLock lock(m_cs);
    m_pool.ShrinkOnNeed();
}

int64_t DefraggingPacket::CPool::GetIdleCount() {
    CriticalSectionLock lock(m_cs);
    return m_pool.GetFreeCount();
}

void AssembledPacket::TakeOwnership(DefraggingPacket* packet, const AddrPort& sender) {
    NETKIT_ASSERT("DefraggingPacket", !m_packetStrongPtr);
    m_packetStrongPtr = packet;
    m_senderAddr = sender;
}

void AssembledPacket::ReturnToPool() {
    if (m_packetStrongPtr == nullptr)
        return;
    DefraggingPacket* packet = m_packetStrongPtr;
    // Cleared before the hand-over, so a repeated call or the destructor finds nothing left to
    // return.
    m_packetStrongPtr = nullptr;
    RefCount<DefraggingPacket::CPool> pool = DefraggingPacket::CPool::GetSharedPtr();
    if (pool)
        pool->Drop(packet);
    else
        delete packet;
}

} // namespace Netkit
