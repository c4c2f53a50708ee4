#pragma once

#include <climits>
#include <cstdint>

#include "netkit/ByteArray.h"
#include "transport/FastList2.h"
#include "transport/ObjectPool.h"

namespace Netkit {

class CSendFragRefs;
struct CSendFragBuffer;
struct SendParams;

// One framed packet waiting to be sent, header and payload contiguous. Pooled.
struct TcpPacketCtx {
    static constexpr uint16_t CheckValue = 0x1DE6;

    uint16_t m_checkWord = CheckValue;
    ByteArray m_bytes;
    // The sender's queue key, kept with the packet.
    int64_t m_queueKey = 0;
    // Null while the record is in use.
    TcpPacketCtx* m_poolLink = nullptr;
};

// The TCP layer's send queue: whole frames oldest first, the one being sent with its offset, and the
// count of bytes not yet sent.
class CTcpPacketQueue {
public:
    CTcpPacketQueue() : m_current(nullptr), m_currentOffset(0), m_total(0) {}
    ~CTcpPacketQueue();
    CTcpPacketQueue(const CTcpPacketQueue&) = delete;
    CTcpPacketQueue& operator=(const CTcpPacketQueue&) = delete;

    // Copies the frame's fragments into one pooled record. An empty frame queues nothing.
    void PushBack(const CSendFragRefs& frame, const SendParams& params);
    // Flattens the unsent bytes, oldest first, into the buffer: all of them, or the first maxBytes.
    void PeekSendBuf(CSendFragBuffer& buffer, int32_t maxBytes = INT_MAX);
    // Drops count bytes that left through the socket; a negative count raises.
    void PopFront(int32_t count);

    int32_t GetTotal() const { return m_total; }
    int64_t GetPendingCount() const { return m_pending.GetCount(); }
    TcpPacketCtx* GetCurrent() const { return m_current; }
    int32_t GetCurrentOffset() const { return m_currentOffset; }
    CObjectPool<TcpPacketCtx>& GetPool() { return m_pool; }

private:
    void ReturnToPool(TcpPacketCtx* packet);

    CObjectPool<TcpPacketCtx> m_pool;
    CFastList2<TcpPacketCtx*> m_pending;
    TcpPacketCtx* m_current;
    int32_t m_currentOffset;
    int32_t m_total;
};

} // namespace Netkit
