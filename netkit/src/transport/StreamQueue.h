#pragma once

#include <cstdint>

#include "netkit/FastArray.h"

namespace Netkit {

// Received stream bytes waiting to become whole frames. The live bytes are block[head, head + length);
// they move to the front when new bytes would not fit behind them and the consumed front is at least as long
// as they are, or when few are left after a pop.
class CStreamQueue {
public:
    explicit CStreamQueue(int32_t growBy);

    void PushBack(const unsigned char* data, int32_t count);
    // Removes up to count bytes from the front; returns how many went.
    int32_t PopFront(int32_t count);
    void Shrink();

    unsigned char* GetData() { return m_length > 0 ? m_block.begin() + m_head : nullptr; }
    int32_t GetLength() const { return m_length; }
    int32_t GetHead() const { return m_head; }
    int32_t GetBlockCount() const { return m_block.GetCount(); }
    int32_t GetBlockCapacity() const { return m_block.GetCapacity(); }

private:
    int32_t m_growBy;
    CFastArray<unsigned char, true, int> m_block;
    int32_t m_head;
    int32_t m_length;
};

} // namespace Netkit
