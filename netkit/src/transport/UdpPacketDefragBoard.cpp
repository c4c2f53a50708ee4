#include "transport/UdpPacketDefragBoard.h"

#include "netkit/KitAssert.h"
#include "transport/DefraggingPacketMap.h"
#include "transport/FragHeader.h"
#include "netkit/NetConfig.h"
#include "transport/UdpPacketDefragBoardDg.h"

#include <cstring>

namespace Netkit {

CUdpPacketDefragBoard::CUdpPacketDefragBoard(CFastHeap* heap, IUdpPacketDefragBoardDg* owner)
    : m_owner(owner), m_senders(17, 0.3f, 0.05f, 8.0f), m_lastClearTime(0),
      m_pool(DefraggingPacket::CPool::GetSharedPtr()), m_senderLimit(SenderAssemblyLimitBytes),
      m_totalLimit(TotalAssemblyLimitBytes) {
    NETKIT_ASSERT("PacketFrag", heap != nullptr);
}

CUdpPacketDefragBoard::~CUdpPacketDefragBoard() {
    for (auto it = m_senders.begin(); it != m_senders.end(); ++it)
        delete it->GetValue();
    m_senders.RemoveAll();
}

DefraggingPacketMap* CUdpPacketDefragBoard::GetSenderMap(const AddrPort& sender) {
    DefraggingPacketMap* map = nullptr;
    return m_senders.Lookup(sender, map) ? map : nullptr;
}

int64_t CUdpPacketDefragBoard::GetTotalAssemblyBytes() const {
    int64_t total = 0;
    for (auto it = m_senders.begin(); it != m_senders.end(); ++it)
        total += it->GetValue()->GetAssemblyBytes();
    return total;
}

int64_t CUdpPacketDefragBoard::GetSenderAssemblyLimit() {
    int64_t largest = 2 * static_cast<int64_t>(m_owner != nullptr ? m_owner->GetMessageMaxLength() : 0);
    return largest > m_senderLimit ? largest : m_senderLimit;
}

int64_t CUdpPacketDefragBoard::GetTotalAssemblyLimit() {
    int64_t sender = GetSenderAssemblyLimit();
    return 2 * sender > m_totalLimit ? 2 * sender : m_totalLimit;
}

bool CUdpPacketDefragBoard::IsRouteTagMismatch(uint8_t tag, HostID expectedSender) {
    // A zero nibble on either side matches anything.
    uint32_t expected = expectedSender & 0x0F;
    uint32_t from = tag >> 4;
    if (expected != 0 && from != 0 && expected != from)
        return true;
    uint32_t local = (m_owner != nullptr ? m_owner->GetLocalHostID() : 0) & 0x0F;
    uint32_t to = tag & 0x0F;
    return local != 0 && to != 0 && local != to;
}

void CUdpPacketDefragBoard::MakeRoomFor(DefraggingPacketMap& map, int64_t cost) {
    int32_t id;
    int64_t created;
    int64_t senderLimit = GetSenderAssemblyLimit();
    while (map.GetAssemblyBytes() + cost > senderLimit && map.FindOldest(id, created))
        map.Remove(id, true);
    int64_t totalLimit = GetTotalAssemblyLimit();
    int64_t total = GetTotalAssemblyBytes();
    while (total + cost > totalLimit) {
        DefraggingPacketMap* oldestMap = nullptr;
        int32_t oldestID = 0;
        int64_t oldestTime = 0;
        for (auto it = m_senders.begin(); it != m_senders.end(); ++it) {
            if (it->GetValue()->FindOldest(id, created) && (oldestMap == nullptr || created < oldestTime)) {
                oldestMap = it->GetValue();
                oldestID = id;
                oldestTime = created;
            }
        }
        if (oldestMap == nullptr)
            break;
        int64_t before = oldestMap->GetAssemblyBytes();
        oldestMap->Remove(oldestID, true);
        total -= before - oldestMap->GetAssemblyBytes();
    }
}

int CUdpPacketDefragBoard::PushFragmentAndPopAssembledPacket(const unsigned char* datagram, int length,
                                                             const AddrPort& sender, HostID expectedSender,
                                                             int64_t now, AssembledPacket& holder,
                                                             StringW& errorText) {
    FragHeader header;
    int headerLength = 0;
    if (length < 0 || !ReadFragHeader(datagram, length, header, headerLength)) {
        errorText = StringW(L"UDP frag header missing!");
        return Result_Malformed;
    }
    uint32_t kind = header.m_splitter >> 14;
    if (kind != 1 && kind != 2) {
        errorText.Format(L"Cannot identify UDP fragment nor full packet! fragheaderSplitter=%u", kind);
        return Result_Malformed;
    }
    uint8_t tag =
        static_cast<uint8_t>((header.m_splitter & 0xFF) ^ (static_cast<uint32_t>(header.m_packetID) & 0xFF));
    if (IsRouteTagMismatch(tag, expectedSender))
        return Result_Nothing;

    const int32_t mtu = CNetConfig::MtuLength;
    int32_t maxLength = m_owner != nullptr ? m_owner->GetMessageMaxLength() : 0;
    if (kind == 1) {
        NETKIT_ASSERT("PacketFrag", mtu > 0);
        if (header.m_packetLength < 1 || header.m_packetLength > maxLength || header.m_fragID < 0 ||
            header.m_fragID > header.m_packetLength / mtu) {
            errorText.Format(L"UDP frag length is wrong #1! packetlength=%d, maxlength=%d, fragID=%d",
                             header.m_packetLength, maxLength, header.m_fragID);
            return Result_Malformed;
        }
    } else if (header.m_packetLength < 1 || header.m_packetLength > maxLength) {
        errorText = StringW(L"UDP full packet length is wrong!");
        return Result_Malformed;
    }

    const unsigned char* payload = datagram + headerLength;
    int32_t payloadLength = length - headerLength;
    int64_t fragOffset = static_cast<int64_t>(header.m_fragID) * mtu;
    if (kind == 1) {
        int64_t rest = header.m_packetLength - fragOffset;
        int32_t desired = static_cast<int32_t>(rest < mtu ? rest : mtu);
        if (payloadLength != desired) {
            errorText.Format(L"UDP frag length is wrong #2! desiredFragLength=%d, fragPayloadLength=%d",
                             desired, payloadLength);
            return Result_Malformed;
        }
    }

    DefraggingPacketMap* map = GetSenderMap(sender);
    if (map == nullptr) {
        map = new DefraggingPacketMap(now);
        try {
            m_senders.SetAt(sender, map);
        } catch (...) {
            delete map;
            throw;
        }
    }

    if (kind == 2) {
        if (payloadLength <= 0)
            return Result_Nothing;
        map->m_recvSpeed.Count(length, now);
        if (!map->m_recentIds.AddIfAbsent(header.m_packetID))
            return Result_Nothing;
        map->m_recentIds.UpdateRange(header.m_packetID);
        DefraggingPacket* packet = m_pool->NewOrRecycle();
        try {
            packet->m_assembledData.SetCount(payloadLength);
            std::memcpy(packet->m_assembledData.begin(), payload, static_cast<size_t>(payloadLength));
            packet->m_createdTime = now;
        } catch (...) {
            m_pool->Drop(packet);
            throw;
        }
        holder.TakeOwnership(packet, sender);
        return Result_Assembled;
    }

    DefraggingPacket* packet = map->Find(header.m_packetID);
    if (packet != nullptr && packet->m_assembledData.GetCount() != header.m_packetLength) {
        errorText.Format(L"UDP frag length is wrong #3! assembledDataCount=%d, packetLength=%d",
                         packet->m_assembledData.GetCount(), header.m_packetLength);
        map->Remove(header.m_packetID, true);
        return Result_Malformed;
    }
    if (packet == nullptr) {
        int32_t flags = (header.m_packetLength - 1) / mtu + 1;
        MakeRoomFor(*map, static_cast<int64_t>(header.m_packetLength) + flags);
        packet = m_pool->NewOrRecycle();
        try {
            packet->m_assembledData.SetCount(header.m_packetLength);
            packet->m_fragFlags.SetCount(flags);
            for (bool& flag : packet->m_fragFlags)
                flag = false;
            packet->m_filledCount = 0;
            packet->m_createdTime = now;
            map->Insert(header.m_packetID, packet);
        } catch (...) {
            m_pool->Drop(packet);
            throw;
        }
    }

    if (header.m_fragID >= packet->m_fragFlags.GetCount()) {
        errorText = StringW(L"UDP FragID is wrong!");
        return Result_Malformed;
    }
    if (fragOffset + payloadLength > packet->m_assembledData.GetCount()) {
        errorText = StringW(L"UDP Frag Payload Length is wrong!");
        return Result_Malformed;
    }
    bool& flag = packet->m_fragFlags[header.m_fragID];
    if (!flag) {
        flag = true;
        ++packet->m_filledCount;
        map->m_recvSpeed.Count(length, now);
        if (payloadLength > 0)
            std::memcpy(packet->m_assembledData.begin() + fragOffset, payload,
                        static_cast<size_t>(payloadLength));
    }
    if (packet->m_filledCount < packet->m_fragFlags.GetCount())
        return Result_Nothing;
    // A run completed again inside the window stays until it times out.
    if (!map->m_recentIds.AddIfAbsent(header.m_packetID))
        return Result_Nothing;
    map->m_recentIds.UpdateRange(header.m_packetID);
    map->Remove(header.m_packetID, false);
    holder.TakeOwnership(packet, sender);
    return Result_Assembled;
}

void CUdpPacketDefragBoard::DoForLongInterval(int64_t now) {
    NETKIT_ASSERT("PacketFrag", CNetConfig::RecentAssemblyingPacketIDsClearIntervalMs >= 3000);
    bool clearIds = now - m_lastClearTime > CNetConfig::RecentAssemblyingPacketIDsClearIntervalMs;
    if (clearIds)
        m_lastClearTime = now;
    for (auto it = m_senders.begin(); it != m_senders.end(); ++it) {
        DefraggingPacketMap* map = it->GetValue();
        if (clearIds)
            map->m_recentIds.Clear();
        map->m_recvSpeed.Tick(now);
    }
    for (auto it = m_senders.begin(); it != m_senders.end();) {
        DefraggingPacketMap* map = it->GetValue();
        for (auto packetIt = map->m_packets.begin(); packetIt != map->m_packets.end();) {
            int32_t id = packetIt->GetKey();
            bool expired =
                now - packetIt->GetValue()->m_createdTime > CNetConfig::AssembleFraggedPacketTimeoutMs;
            ++packetIt;
            if (expired)
                map->Remove(id, true);
        }
        if (map->GetAssemblyCount() == 0 &&
            now - map->m_recvSpeed.m_lastActivityTime > 3 * CNetConfig::UdpPacketBoardLongIntervalMs) {
            delete map;
            it = m_senders.erase(it);
        } else {
            ++it;
        }
    }
}

int64_t CUdpPacketDefragBoard::GetRecentReceiveSpeed(const AddrPort& sender) {
    DefraggingPacketMap* map = GetSenderMap(sender);
    return map != nullptr ? map->m_recvSpeed.m_speed : 0;
}

int CUdpPacketDefragBoard::GetUnreliableLossPercent(const AddrPort& sender) {
    DefraggingPacketMap* map = GetSenderMap(sender);
    return map != nullptr ? map->m_recentIds.GetLossPercent() : 0;
}

} // namespace Netkit
