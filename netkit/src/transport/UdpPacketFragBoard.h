#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/FastArray.h"
#include "netkit/HostID.h"
#include "transport/FastMap2.h"
#include "transport/ListNode.h"
#include "transport/ObjectPool.h"
#include "transport/SendBrake.h"
#include "transport/TransferSpeedMeter.h"
#include "transport/UdpPacketCtx.h"
#include "transport/UdpSendOpt.h"

namespace Netkit {

class CSendFragRefs;
class CUdpPacketFragBoardOutput;
class IUdpPacketFragBoardDg;

// The send side of the kit's UDP transport: one queue per destination with six priorities, whole packets
// sent alone, fragmentable ones packed up to the MTU and cut into MTU-sized fragments of one run. The
// board has no lock: every operation runs under the owning client's lock.
class CUdpPacketFragBoard {
public:
    static constexpr int PriorityCount = 6;

    class CPacketQueue : public CListNode<CPacketQueue> {
    public:
        struct PrioritySlot {
            CListNode<UdpPacketCtx>::CListOwner m_fragmentable;
            CListNode<UdpPacketCtx>::CListOwner m_whole;
            CPacketQueue* m_owner = nullptr;
        };

        CPacketQueue(CUdpPacketFragBoard* board, const AddrPort& remoteAddr, uint8_t routeTag, int64_t now);
        ~CPacketQueue();
        CPacketQueue(const CPacketQueue&) = delete;
        CPacketQueue& operator=(const CPacketQueue&) = delete;

        bool IsEmpty() const;
        bool HasTopPriorityPacket() const;
        bool CanSendNow(int64_t now);
        void PopFragmentOrFullPacket(CUdpPacketFragBoardOutput& output);
        int GetPacketCount() const;
        int GetTotalLength() const;

        PrioritySlot m_slots[PriorityCount];
        int64_t m_lastActivityTime;
        AddrPort m_remoteAddr;
        uint8_t m_routeTag;
        CUdpPacketFragBoard* m_board;

        // The run being cut into fragments.
        CFastArray<UdpPacketCtx*, true, int> m_fragBoard;
        uint32_t m_fragBoardPacketID;
        int32_t m_fragBoardTotalBytes;
        int32_t m_nextFragID;
        int32_t m_globalOffsetInFragBoard;
        int32_t m_localOffsetInFragBoard;
        int32_t m_fragBoardIndex;
        int32_t m_fragBoardTtl;

        uint32_t m_packetIdCounter;
        CSendBrake m_brake;
        CTransferSpeedMeter m_sendSpeed;
        int64_t m_maxSendSpeed;
        ReceiverSpeedReport m_receiverReport;

    private:
        void WriteHeader(CUdpPacketFragBoardOutput& output, uint16_t kind, int32_t total, uint32_t packetID,
                         int32_t fragID);
        void ReleaseList(CListNode<UdpPacketCtx>::CListOwner& list);
    };

    explicit CUdpPacketFragBoard(IUdpPacketFragBoardDg* owner);
    ~CUdpPacketFragBoard();
    CUdpPacketFragBoard(const CUdpPacketFragBoard&) = delete;
    CUdpPacketFragBoard& operator=(const CUdpPacketFragBoard&) = delete;

    void AddNewPacket(HostID destHostID, uint8_t routeTag, const AddrPort& destination,
                      const CSendFragRefs& packet, int64_t now, UdpSendOpt sendOpt);
    bool PopAnySendQueueFilledOneWithCoalesce(CUdpPacketFragBoardOutput& output, int64_t now);
    void DoForShortInterval(int64_t now);
    void DoForLongInterval(int64_t now);
    void OnSent(int32_t bytes, int64_t now);

    int GetPacketCount(const AddrPort& address);
    int GetTotalLength(const AddrPort& address);
    bool SetReceiverSpeed(const AddrPort& address, int64_t speed, int64_t time);
    bool HeadHasTopPriorityPacket();

    // The socket sizes the destination map right after construction.
    void InitDestinationMap(uint32_t bins) { m_remoteToPacketSendMap.InitHashTable(bins); }
    int GetQueueCount() const { return m_remoteToPacketSendMap.GetCount(); }
    CPacketQueue* GetQueue(const AddrPort& address);
    CPacketQueue* GetLastPoppedQueue() const { return m_lastPoppedQueue; }
    int64_t GetReadyCount() const { return m_readyList.GetCount(); }
    int64_t GetPooledPacketCount() const { return m_packetPool.GetFreeCount(); }

    // Takes a packet from the pool, or makes one.
    UdpPacketCtx* NewPacket();
    // Gives a packet back, emptied.
    void DropPacket(UdpPacketCtx* packet);

private:
    void DestroyQueue(CPacketQueue* queue);

    CListNode<CPacketQueue>::CListOwner m_readyList;
    IUdpPacketFragBoardDg* m_owner;
    CFastMap2<AddrPort, CPacketQueue*> m_remoteToPacketSendMap;
    CPacketQueue* m_lastPoppedQueue;
    CObjectPool<UdpPacketCtx> m_packetPool;
};

} // namespace Netkit
