#pragma once

#include <cstdint>

#include "netkit/AddrPort.h"
#include "netkit/HostID.h"
#include "netkit/KitString.h"
#include "netkit/RefCount.h"
#include "transport/DefraggingPacket.h"
#include "transport/FastMap2.h"

namespace Netkit {

class CFastHeap;
class DefraggingPacketMap;
class IUdpPacketDefragBoardDg;

// The receive side of the kit's UDP transport: reads each datagram's fragment header, collects the
// fragments of each run per sender and hands over a run or a whole packet once complete, drops duplicates
// of recently completed packets, and measures receive speed and loss per sender. Memory for runs in
// assembly is capped per sender and in total; the oldest assembly goes first. No lock of its own: the
// client calls it under its lock.
class CUdpPacketDefragBoard {
public:
    enum Result { Result_Assembled = 0, Result_Nothing = 1, Result_Malformed = 2 };

    static constexpr int64_t SenderAssemblyLimitBytes = 8 * 1024 * 1024;
    static constexpr int64_t TotalAssemblyLimitBytes = 64 * 1024 * 1024;

    CUdpPacketDefragBoard(CFastHeap* heap, IUdpPacketDefragBoardDg* owner);
    ~CUdpPacketDefragBoard();
    CUdpPacketDefragBoard(const CUdpPacketDefragBoard&) = delete;
    CUdpPacketDefragBoard& operator=(const CUdpPacketDefragBoard&) = delete;

    // 0: a run or packet is in the holder (which must come in empty); 1: nothing to deliver; 2: malformed,
    // with the reason in errorText.
    int PushFragmentAndPopAssembledPacket(const unsigned char* datagram, int length, const AddrPort& sender,
                                          HostID expectedSender, int64_t now, AssembledPacket& holder,
                                          StringW& errorText);
    void DoForLongInterval(int64_t now);

    int64_t GetRecentReceiveSpeed(const AddrPort& sender);
    int GetUnreliableLossPercent(const AddrPort& sender);

    int GetSenderCount() const { return m_senders.GetCount(); }
    DefraggingPacketMap* GetSenderMap(const AddrPort& sender);
    int64_t GetTotalAssemblyBytes() const;
    // The caps in force: the fixed ones, raised to hold the largest message the owner accepts.
    int64_t GetSenderAssemblyLimit();
    int64_t GetTotalAssemblyLimit();
    // Lowers or raises the fixed caps (tests use small ones).
    void SetAssemblyLimits(int64_t senderBytes, int64_t totalBytes) {
        m_senderLimit = senderBytes;
        m_totalLimit = totalBytes;
    }

private:
    bool IsRouteTagMismatch(uint8_t tag, HostID expectedSender);
    // Makes room for a new assembly of the given cost under both caps.
    void MakeRoomFor(DefraggingPacketMap& map, int64_t cost);

    IUdpPacketDefragBoardDg* m_owner;
    CFastMap2<AddrPort, DefraggingPacketMap*> m_senders;
    int64_t m_lastClearTime;
    RefCount<DefraggingPacket::CPool> m_pool;
    int64_t m_senderLimit;
    int64_t m_totalLimit;
};

} // namespace Netkit
