#include "transport/UdpPacketFragBoard.h"

#include "netkit/Exception.h"
#include "netkit/KitAssert.h"
#include "transport/FragHeader.h"
#include "netkit/NetConfig.h"
#include "transport/Random.h"
#include "transport/SendFragRefs.h"
#include "transport/UdpPacketFragBoardDg.h"
#include "transport/UdpPacketFragBoardOutput.h"

#include <climits>

namespace Netkit {

namespace {

// Packet ids start at a random value per queue, so a new queue to the same receiver does not repeat the
// ids of the one before it inside the receiver's duplicate window.
uint32_t RandomPacketIdStart() {
    static CRandom random;
    return random.NextUInt32();
}

void CheckLongIntervalConfig() {
    NETKIT_ASSERT("PacketFrag", CNetConfig::RemoveTooOldUdpSendPacketQueueTimeoutMs >
                                    CNetConfig::AssembleFraggedPacketTimeoutMs * 10);
}

} // namespace

// ---- CPacketQueue ----

CUdpPacketFragBoard::CPacketQueue::CPacketQueue(CUdpPacketFragBoard* board, const AddrPort& remoteAddr,
                                                uint8_t routeTag, int64_t now)
    : m_lastActivityTime(now), m_remoteAddr(remoteAddr), m_routeTag(routeTag), m_board(board),
      m_fragBoardPacketID(0), m_fragBoardTotalBytes(0), m_nextFragID(0), m_globalOffsetInFragBoard(0),
      m_localOffsetInFragBoard(0), m_fragBoardIndex(0), m_fragBoardTtl(-1),
      m_packetIdCounter(RandomPacketIdStart()), m_maxSendSpeed(MaxSendSpeedLimit) {
    for (PrioritySlot& slot : m_slots)
        slot.m_owner = this;
}

CUdpPacketFragBoard::CPacketQueue::~CPacketQueue() {
    for (PrioritySlot& slot : m_slots) {
        ReleaseList(slot.m_fragmentable);
        ReleaseList(slot.m_whole);
    }
    for (UdpPacketCtx* packet : m_fragBoard)
        m_board->DropPacket(packet);
    m_fragBoard.SetCount(0);
}

void CUdpPacketFragBoard::CPacketQueue::ReleaseList(CListNode<UdpPacketCtx>::CListOwner& list) {
    while (UdpPacketCtx* packet = list.GetFirst()) {
        list.Erase(packet);
        m_board->DropPacket(packet);
    }
}

bool CUdpPacketFragBoard::CPacketQueue::IsEmpty() const {
    if (!m_fragBoard.IsEmpty())
        return false;
    for (const PrioritySlot& slot : m_slots)
        if (!slot.m_fragmentable.IsEmpty() || !slot.m_whole.IsEmpty())
            return false;
    return true;
}

bool CUdpPacketFragBoard::CPacketQueue::HasTopPriorityPacket() const {
    for (int p = 0; p < 2; ++p)
        if (!m_slots[p].m_fragmentable.IsEmpty() || !m_slots[p].m_whole.IsEmpty())
            return true;
    return false;
}

bool CUdpPacketFragBoard::CPacketQueue::CanSendNow(int64_t now) {
    if (IsEmpty())
        return false;
    // The two engine priorities are never braked.
    if (HasTopPriorityPacket())
        return true;
    return !m_brake.BrakeNeeded(now);
}

int CUdpPacketFragBoard::CPacketQueue::GetPacketCount() const {
    int64_t count = m_fragBoard.GetCount();
    for (const PrioritySlot& slot : m_slots)
        count += slot.m_fragmentable.GetCount() + slot.m_whole.GetCount();
    return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

int CUdpPacketFragBoard::CPacketQueue::GetTotalLength() const {
    int64_t total = 0;
    for (const PrioritySlot& slot : m_slots) {
        for (UdpPacketCtx* p = slot.m_fragmentable.GetFirst(); p != nullptr; p = p->GetNext())
            total += p->m_packet.GetCount();
        for (UdpPacketCtx* p = slot.m_whole.GetFirst(); p != nullptr; p = p->GetNext())
            total += p->m_packet.GetCount();
    }
    if (!m_fragBoard.IsEmpty())
        total += m_fragBoardTotalBytes - m_globalOffsetInFragBoard;
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

void CUdpPacketFragBoard::CPacketQueue::WriteHeader(CUdpPacketFragBoardOutput& output, uint16_t kind,
                                                    int32_t total, uint32_t packetID, int32_t fragID) {
    FragHeader header;
    header.m_splitter = static_cast<uint16_t>(kind | ((packetID & 0xFF) ^ m_routeTag));
    header.m_packetLength = total;
    header.m_packetID = static_cast<int32_t>(packetID);
    header.m_fragID = fragID;
    unsigned char bytes[FragHeader::MaxLength];
    int length = WriteFragHeader(header, bytes);
    output.Append(bytes, length);
}

void CUdpPacketFragBoard::CPacketQueue::PopFragmentOrFullPacket(CUdpPacketFragBoardOutput& output) {
    // Whole packets go first, whatever the priority of the fragmentable ones.
    for (PrioritySlot& slot : m_slots) {
        UdpPacketCtx* packet = slot.m_whole.GetFirst();
        if (packet == nullptr)
            continue;
        output.Reset();
        output.m_destAddr = m_remoteAddr;
        output.m_board = m_board;
        uint32_t id = ++m_packetIdCounter;
        WriteHeader(output, FragHeader::Kind_WholePacket, packet->m_packet.GetCount(), id, 0);
        output.Append(packet->m_packet.GetData(), packet->m_packet.GetCount());
        output.m_ttl = packet->m_ttl;
        slot.m_whole.Erase(packet);
        output.m_packets.Add(packet);
        return;
    }

    NETKIT_ASSERT("PacketFrag", CNetConfig::MessageMaxLength.load() < INT_MAX - 10000);
    const int32_t mtu = CNetConfig::MtuLength;
    bool startedRun = false;
    if (m_fragBoard.IsEmpty()) {
        startedRun = true;
        m_fragBoardTotalBytes = 0;
        m_nextFragID = 0;
        m_globalOffsetInFragBoard = 0;
        m_localOffsetInFragBoard = 0;
        m_fragBoardIndex = 0;
        m_fragBoardPacketID = ++m_packetIdCounter;
        bool first = true;
        bool packing = true;
        for (int p = 0; p < PriorityCount && packing; ++p) {
            CListNode<UdpPacketCtx>::CListOwner& list = m_slots[p].m_fragmentable;
            while (UdpPacketCtx* packet = list.GetFirst()) {
                int32_t length = packet->m_packet.GetCount();
                if (first) {
                    m_fragBoardTtl = packet->m_ttl;
                    first = false;
                } else if (static_cast<int64_t>(length) + m_fragBoardTotalBytes >= mtu ||
                           packet->m_ttl != m_fragBoardTtl) {
                    packing = false;
                    break;
                }
                list.Erase(packet);
                m_fragBoard.Add(packet);
                m_fragBoardTotalBytes += length;
            }
        }
    }
    NETKIT_ASSERT("PacketFrag", m_fragBoardTotalBytes >= 1);

    output.Reset();
    output.m_destAddr = m_remoteAddr;
    output.m_board = m_board;
    int32_t left = m_fragBoardTotalBytes - m_globalOffsetInFragBoard;
    int32_t fragLength = left < mtu ? left : mtu;
    WriteHeader(output, FragHeader::Kind_Fragment, m_fragBoardTotalBytes, m_fragBoardPacketID, m_nextFragID);
    output.m_ttl = startedRun ? m_fragBoardTtl : -1;

    int32_t missing = fragLength;
    while (missing > 0) {
        UdpPacketCtx* packet = m_fragBoard[m_fragBoardIndex];
        int32_t inPacket = packet->m_packet.GetCount() - m_localOffsetInFragBoard;
        int32_t take = missing < inPacket ? missing : inPacket;
        if (take > 0)
            output.Append(packet->m_packet.GetData() + m_localOffsetInFragBoard, take);
        missing -= take;
        m_globalOffsetInFragBoard += take;
        m_localOffsetInFragBoard += take;
        if (m_localOffsetInFragBoard >= packet->m_packet.GetCount() &&
            m_fragBoardIndex + 1 < m_fragBoard.GetCount()) {
            ++m_fragBoardIndex;
            m_localOffsetInFragBoard = 0;
        }
    }
    ++m_nextFragID;
    if (m_globalOffsetInFragBoard >= m_fragBoardTotalBytes) {
        for (UdpPacketCtx* packet : m_fragBoard)
            output.m_packets.Add(packet);
        m_fragBoard.SetCount(0);
    }
}

// ---- CUdpPacketFragBoard ----

CUdpPacketFragBoard::CUdpPacketFragBoard(IUdpPacketFragBoardDg* owner)
    : m_owner(owner), m_remoteToPacketSendMap(17, 0.1f, 0.0f, 2.0f), m_lastPoppedQueue(nullptr) {}

CUdpPacketFragBoard::~CUdpPacketFragBoard() {
    m_lastPoppedQueue = nullptr;
    for (auto it = m_remoteToPacketSendMap.begin(); it != m_remoteToPacketSendMap.end(); ++it) {
        CPacketQueue* queue = it->GetValue();
        if (queue->GetListOwner() == &m_readyList)
            m_readyList.Erase(queue);
        delete queue;
    }
    m_remoteToPacketSendMap.RemoveAll();
    m_packetPool.DeleteAll();
}

UdpPacketCtx* CUdpPacketFragBoard::NewPacket() {
    UdpPacketCtx* packet = m_packetPool.Pop();
    return packet != nullptr ? packet : new UdpPacketCtx();
}

void CUdpPacketFragBoard::DropPacket(UdpPacketCtx* packet) {
    if (packet->m_poolLink != nullptr || packet->GetListOwner() != nullptr)
        ThrowInvalidArgument();
    packet->m_packet.SetCount(0);
    packet->m_uniqueId = 0;
    packet->m_ttl = -1;
    packet->m_destHostID = 0;
    m_packetPool.Push(packet);
}

CUdpPacketFragBoard::CPacketQueue* CUdpPacketFragBoard::GetQueue(const AddrPort& address) {
    CPacketQueue* queue = nullptr;
    return m_remoteToPacketSendMap.Lookup(address, queue) ? queue : nullptr;
}

void CUdpPacketFragBoard::AddNewPacket(HostID destHostID, uint8_t routeTag, const AddrPort& destination,
                                       const CSendFragRefs& packet, int64_t now, UdpSendOpt sendOpt) {
    int length = packet.GetTotalLength();
    if (length < 1)
        return;
    // Checked before anything changes, so a refused packet leaves no new queue behind.
    if (sendOpt.m_priority < 0 || sendOpt.m_priority >= PriorityCount)
        ThrowInvalidArgument();
    if (!CNetConfig::UdpPrioritiesOn)
        sendOpt.m_priority = 0;

    CPacketQueue* queue = GetQueue(destination);
    if (queue == nullptr) {
        queue = new CPacketQueue(this, destination, routeTag, now);
        try {
            m_remoteToPacketSendMap.SetAt(destination, queue);
        } catch (...) {
            delete queue;
            throw;
        }
    } else if (queue->m_remoteAddr != destination) {
        throw Exception(L"PacketQueue consistency failed!");
    }

    CPacketQueue::PrioritySlot& slot = queue->m_slots[sendOpt.m_priority];
    CListNode<UdpPacketCtx>::CListOwner& list = sendOpt.m_fragmentOnNeed ? slot.m_fragmentable : slot.m_whole;
    UdpPacketCtx* replaced = nullptr;
    if (sendOpt.m_uniqueId != 0 && destHostID != 0) {
        for (UdpPacketCtx* p = list.GetFirst(); p != nullptr; p = p->GetNext()) {
            if (p->m_uniqueId == sendOpt.m_uniqueId && p->m_destHostID == destHostID) {
                replaced = p;
                break;
            }
        }
    }
    if (replaced != nullptr) {
        CSendFragRefs_ToByteArrayT(packet, replaced->m_packet);
    } else {
        UdpPacketCtx* fresh = NewPacket();
        try {
            CSendFragRefs_ToByteArrayT(packet, fresh->m_packet);
        } catch (...) {
            DropPacket(fresh);
            throw;
        }
        fresh->m_uniqueId = sendOpt.m_uniqueId;
        fresh->m_ttl = sendOpt.m_ttl;
        fresh->m_destHostID = destHostID;
        list.PushBack(fresh);
    }

    if (queue->IsEmpty())
        throw Exception(L"PacketQueue consistency 2 failed!");
    queue->m_lastActivityTime = now;
    if (queue->GetListOwner() == nullptr && queue->CanSendNow(now))
        m_readyList.PushBack(queue);
}

bool CUdpPacketFragBoard::PopAnySendQueueFilledOneWithCoalesce(CUdpPacketFragBoardOutput& output,
                                                               int64_t now) {
    CPacketQueue* queue = m_readyList.GetFirst();
    if (queue == nullptr) {
        m_lastPoppedQueue = nullptr;
        return false;
    }
    if (queue->IsEmpty()) {
        m_lastPoppedQueue = nullptr;
        throw Exception(L"Consistency failed in RemoteToPacketSendMap!");
    }
    NETKIT_ASSERT("PacketFrag", queue->m_remoteAddr.IsUnicastEndpoint());
    queue->PopFragmentOrFullPacket(output);
    if (!output.HasBytes())
        throw Exception(L"Unexpected state in RemoteToPacketSendMap #2!");
    m_lastPoppedQueue = queue;
    // Round robin among the destinations that may still send.
    m_readyList.Erase(queue);
    if (queue->CanSendNow(now))
        m_readyList.PushBack(queue);
    queue->m_lastActivityTime = now;
    return true;
}

void CUdpPacketFragBoard::DoForShortInterval(int64_t now) {
    CheckLongIntervalConfig();
    for (auto it = m_remoteToPacketSendMap.begin(); it != m_remoteToPacketSendMap.end(); ++it) {
        CPacketQueue* queue = it->GetValue();
        if (queue->GetListOwner() == nullptr && queue->CanSendNow(now))
            m_readyList.PushBack(queue);
    }
}

void CUdpPacketFragBoard::DestroyQueue(CPacketQueue* queue) {
    if (queue->GetListOwner() == &m_readyList)
        m_readyList.Erase(queue);
    // The socket's output may still hold a datagram of this queue; its sent bytes then belong to nobody.
    if (m_lastPoppedQueue == queue)
        m_lastPoppedQueue = nullptr;
    delete queue;
}

void CUdpPacketFragBoard::DoForLongInterval(int64_t now) {
    CheckLongIntervalConfig();
    m_packetPool.ShrinkOnNeed();

    // The owner's request may queue a message on this very board, so it is made after the walk.
    CFastArray<AddrPort, true, int> wantReports;
    int32_t threshold = m_owner != nullptr ? m_owner->GetSendSpeedCheckThreshold() : INT32_MAX;
    for (auto it = m_remoteToPacketSendMap.begin(); it != m_remoteToPacketSendMap.end();) {
        CPacketQueue* queue = it->GetValue();
        queue->m_brake.SetMaxSpeed(queue->m_maxSendSpeed);
        queue->m_brake.Drain(now);
        queue->m_sendSpeed.Tick(now);
        ExpireReceiverReport(queue->m_receiverReport, now);
        if (m_owner != nullptr && queue->m_sendSpeed.m_speed > threshold)
            wantReports.Add(queue->m_remoteAddr);
        UpdateMaxSpeed(queue->m_maxSendSpeed, queue->m_sendSpeed.m_speed, queue->m_receiverReport.m_speed);
        if (now - queue->m_lastActivityTime > CNetConfig::RemoveTooOldUdpSendPacketQueueTimeoutMs) {
            DestroyQueue(queue);
            it = m_remoteToPacketSendMap.erase(it);
        } else {
            ++it;
        }
    }
    for (const AddrPort& address : wantReports)
        m_owner->RequestReceiveSpeedAtReceiverSide_NoRelay(address);
}

void CUdpPacketFragBoard::OnSent(int32_t bytes, int64_t now) {
    if (m_lastPoppedQueue == nullptr)
        return;
    m_lastPoppedQueue->m_brake.Accumulate(bytes, now);
    m_lastPoppedQueue->m_sendSpeed.Count(bytes, now);
}

int CUdpPacketFragBoard::GetPacketCount(const AddrPort& address) {
    CPacketQueue* queue = GetQueue(address);
    return queue != nullptr ? queue->GetPacketCount() : 0;
}

int CUdpPacketFragBoard::GetTotalLength(const AddrPort& address) {
    CPacketQueue* queue = GetQueue(address);
    return queue != nullptr ? queue->GetTotalLength() : 0;
}

bool CUdpPacketFragBoard::SetReceiverSpeed(const AddrPort& address, int64_t speed, int64_t time) {
    CPacketQueue* queue = GetQueue(address);
    if (queue == nullptr)
        return false;
    queue->m_receiverReport.m_speed = speed;
    queue->m_receiverReport.m_time = time;
    return true;
}

bool CUdpPacketFragBoard::HeadHasTopPriorityPacket() {
    CPacketQueue* queue = m_readyList.GetFirst();
    return queue != nullptr && queue->HasTopPriorityPacket();
}

} // namespace Netkit
