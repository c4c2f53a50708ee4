/*
 * Tracks one sender's packets in assembly by id, along with a running total of the memory they
 * account for. Insert adds a packet's cost and Remove subtracts it; packets still present at
 * destruction go back to the pool, or are deleted if the pool is gone.
 */
#include "transport/DefraggingPacketMap.h"

#include "transport/DefraggingPacket.h"

namespace Netkit {

namespace {

// 3000 data bytes with 3 fragment flags cost 3003. Both counts must stay the same between Insert
// and Remove, or the total drifts.
int64_t CostOf(const DefraggingPacket* packet) {
    return static_cast<int64_t>(packet->m_assembledData.GetCount()) + packet->m_fragFlags.GetCount();
}

void GiveBack(DefraggingPacket* packet) {
    RefCount<DefraggingPacket::CPool> pool = DefraggingPacket::CPool::GetSharedPtr();
    if (pool)
        pool->Drop(packet);
    else
        delete packet;
}

} // namespace

DefraggingPacketMap::DefraggingPacketMap(int64_t now)
    : m_packets(17, 0.1f, 0.0000001f, 2.1f), m_assemblyBytes(0) {
    m_recvSpeed.m_lastActivityTime = now;
}

DefraggingPacketMap::~DefraggingPacketMap() {
    for (auto it = m_packets.begin(); it != m_packets.end(); ++it)
        GiveBack(it->GetValue());
    m_packets.RemoveAll();
}

DefraggingPacket* DefraggingPacketMap::Find(int32_t packetID) {
    DefraggingPacket* packet = nullptr;
    return m_packets.Lookup(packetID, packet) ? packet : nullptr;
}

void DefraggingPacketMap::Insert(int32_t packetID, DefraggingPacket* packet) {
    m_packets.SetAt(packetID, packet);
    m_assemblyBytes += CostOf(packet);
}

void DefraggingPacketMap::Remove(int32_t packetID, bool returnToPool) {
    DefraggingPacket* packet = Find(packetID);
    if (packet == nullptr)
        return;
    // The cost has to be read before GiveBack, because Drop sets both counts to 0.
    m_assemblyBytes -= CostOf(packet);
    m_packets.RemoveKey(packetID);
    // Without returnToPool the packet now belongs to the caller, who needs a pointer obtained
    // beforehand.
    if (returnToPool)
        GiveBack(packet);
}

bool DefraggingPacketMap::FindOldest(int32_t& packetID, int64_t& createdTime) {
    bool found = false;
    for (auto it = m_packets.begin(); it != m_packets.end(); ++it) {
        DefraggingPacket* packet = it->GetValue();
        // Testing `found` first keeps the caller's createdTime from being read before it is set.
        // Equal times keep the packet met first.
        if (!found || packet->m_createdTime < createdTime) {
            found = true;
            packetID = it->GetKey();
            createdTime = packet->m_createdTime;
        }
    }
    return found;
}

} // namespace Netkit
