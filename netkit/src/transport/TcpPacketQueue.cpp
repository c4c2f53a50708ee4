#include "transport/TcpPacketQueue.h"

#include "netkit/Exception.h"
#include "netkit/KitAssert.h"
#include "transport/FastSocket.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"

#include <cstring>

namespace Netkit {

CTcpPacketQueue::~CTcpPacketQueue() {
    while (!m_pending.IsEmpty())
        ReturnToPool(m_pending.RemoveHead());
    if (m_current != nullptr) {
        ReturnToPool(m_current);
        m_current = nullptr;
    }
    m_pending.FreeSpareNodes();
    m_pool.DeleteAll();
}

void CTcpPacketQueue::ReturnToPool(TcpPacketCtx* packet) {
    if (packet->m_checkWord != TcpPacketCtx::CheckValue || packet->m_poolLink != nullptr)
        ThrowInvalidArgument();
    packet->m_bytes.SetCount(0);
    m_pool.Push(packet);
}

void CTcpPacketQueue::PushBack(const CSendFragRefs& frame, const SendParams& params) {
    int length = frame.GetTotalLength();
    if (length <= 0)
        return;
    if (length > INT_MAX - m_total)
        ThrowInvalidArgument();
    TcpPacketCtx* packet = m_pool.Pop();
    if (packet == nullptr)
        packet = new TcpPacketCtx();
    try {
        packet->m_queueKey = params.m_queueKey;
        CSendFragRefs_ToByteArrayT(frame, packet->m_bytes);
        m_pending.AddTail(packet);
    } catch (...) {
        ReturnToPool(packet);
        throw;
    }
    m_total += packet->m_bytes.GetCount();
}

void CTcpPacketQueue::PeekSendBuf(CSendFragBuffer& buffer, int32_t maxBytes) {
    buffer.m_bytes.SetCount(0);
    buffer.m_length = 0;
    int32_t room = maxBytes;
    if (m_current != nullptr && room > 0) {
        int32_t len = m_current->m_bytes.GetCount() - m_currentOffset;
        NETKIT_ASSERT_TEXT("TcpPacketQueue", len > 0, "len > 0");
        int32_t take = len < room ? len : room;
        buffer.m_bytes.AddRange(m_current->m_bytes.GetData() + m_currentOffset, take);
        room -= take;
    }
    for (CFastList2<TcpPacketCtx*>::Position pos = m_pending.GetHeadPosition(); pos != nullptr && room > 0;) {
        TcpPacketCtx* packet = m_pending.GetNext(pos);
        int32_t len = packet->m_bytes.GetCount();
        int32_t take = len < room ? len : room;
        buffer.m_bytes.AddRange(packet->m_bytes.GetData(), take);
        room -= take;
    }
    buffer.m_length = buffer.m_bytes.GetCount();
}

void CTcpPacketQueue::PopFront(int32_t count) {
    if (count < 0)
        ThrowInvalidArgument();
    if (count == 0)
        return;
    if (m_current != nullptr) {
        int32_t size = m_current->m_bytes.GetCount();
        if (m_currentOffset + count < size) {
            m_currentOffset += count;
            m_total -= count;
            return;
        }
        int32_t rest = size - m_currentOffset;
        m_total -= rest;
        count -= rest;
        TcpPacketCtx* done = m_current;
        m_current = nullptr;
        m_currentOffset = 0;
        ReturnToPool(done);
    }
    while (count >= 1 && !m_pending.IsEmpty()) {
        TcpPacketCtx* packet = m_pending.RemoveHead();
        int32_t size = packet->m_bytes.GetCount();
        if (count < size) {
            m_current = packet;
            m_currentOffset = count;
            m_total -= count;
            return;
        }
        m_total -= size;
        count -= size;
        ReturnToPool(packet);
    }
}

} // namespace Netkit
