#pragma once

#include <cstdint>

#include "transport/FastMap2.h"
#include "transport/RecentPacketIdSet.h"
#include "transport/TransferSpeedMeter.h"

namespace Netkit {

class DefraggingPacket;

// What the defragment board keeps per sender address: its packets in assembly by id, the ids completed in
// the current window, and its receive speed (whose activity time is the last receive).
class DefraggingPacketMap {
public:
    explicit DefraggingPacketMap(int64_t now);
    // Returns the packets in assembly to the pool.
    ~DefraggingPacketMap();
    DefraggingPacketMap(const DefraggingPacketMap&) = delete;
    DefraggingPacketMap& operator=(const DefraggingPacketMap&) = delete;

    DefraggingPacket* Find(int32_t packetID);
    void Insert(int32_t packetID, DefraggingPacket* packet);
    // Takes the packet out of the map; with returnToPool it also goes back to the pool.
    void Remove(int32_t packetID, bool returnToPool);
    // The id and age of the oldest packet in assembly; false when there is none.
    bool FindOldest(int32_t& packetID, int64_t& createdTime);

    int GetAssemblyCount() const { return m_packets.GetCount(); }
    int64_t GetAssemblyBytes() const { return m_assemblyBytes; }

    CFastMap2<int32_t, DefraggingPacket*> m_packets;
    CRecentPacketIdSet m_recentIds;
    CTransferSpeedMeter m_recvSpeed;

private:
    int64_t m_assemblyBytes;
};

} // namespace Netkit
