#include "transport/StreamQueue.h"

#include "netkit/Exception.h"
#include "netkit/KitAssert.h"

#include <climits>
#include <cstring>

namespace Netkit {

CStreamQueue::CStreamQueue(int32_t growBy) : m_growBy(growBy), m_head(0), m_length(0) {
    NETKIT_ASSERT_TEXT("CStreamQueue", growBy > 0, "growBy > 0");
}

void CStreamQueue::PushBack(const unsigned char* data, int32_t count) {
    if (count < 0 || (count > 0 && data == nullptr))
        ThrowInvalidArgument();
    if (count == 0)
        return;
    if (static_cast<int64_t>(m_growBy) + m_length + count > INT_MAX)
        ThrowInvalidArgument();
    int32_t end = m_head + m_length;
    if (static_cast<int64_t>(end) + count > m_block.GetCount()) {
        // The consumed front goes only once it is at least as long as what is left, so a long stream fed
        // while it is read is not moved whole at every push that reaches the end of the block.
        if (m_head > 0 && m_head >= m_length) {
            Shrink();
            end = m_length;
        }
        if (static_cast<int64_t>(end) + count > m_block.GetCount()) {
            const int64_t needed = static_cast<int64_t>(m_growBy) + end + count;
            if (needed > INT_MAX)
                ThrowInvalidArgument();
            // Capacity at least doubles: a large send queued message by message then moves its bytes about
            // twice in all, where growing by an eighth (or by a kilobyte) moved them, and touched fresh
            // memory for them, nine times or more.
            if (needed > m_block.GetCapacity()) {
                const int64_t doubled = 2 * static_cast<int64_t>(m_block.GetCapacity());
                m_block.SetMinCapacity(static_cast<int32_t>(doubled > INT_MAX ? INT_MAX : doubled));
            }
            m_block.SetCount(static_cast<int32_t>(needed));
        }
    }
    std::memcpy(m_block.begin() + end, data, static_cast<size_t>(count));
    m_length += count;
}

int32_t CStreamQueue::PopFront(int32_t count) {
    int32_t removed = count < m_length ? count : m_length;
    if (removed < 0)
        removed = 0;
    m_head += removed;
    m_length -= removed;
    if (m_length <= m_growBy / 64)
        Shrink();
    return removed;
}

void CStreamQueue::Shrink() {
    if (m_length > 0 && m_head > 0)
        std::memmove(m_block.begin(), m_block.begin() + m_head, static_cast<size_t>(m_length));
    m_head = 0;
}

} // namespace Netkit
