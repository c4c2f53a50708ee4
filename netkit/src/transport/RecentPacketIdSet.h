#pragma once

#include <climits>
#include <cstdint>

#include "transport/FastMap2.h"

namespace Netkit {

// The ids of the packets a sender completed in the current window (duplicates are dropped against it),
// with their range, from which the loss of unreliable traffic is estimated.
class CRecentPacketIdSet {
public:
    CRecentPacketIdSet()
        : m_ids(17, 0.75f, 0.25f, 2.25f), m_lowest(INT_MAX), m_highest(INT_MIN), m_used(false) {}

    // True when the id was not in the set; it is then added.
    bool AddIfAbsent(int32_t id);
    void UpdateRange(int32_t id);
    void Clear();
    // 0..100; 0 without ids or over a span below 10.
    int GetLossPercent() const;

    int GetCount() const { return m_ids.GetCount(); }

private:
    CFastMap2<int32_t, int32_t> m_ids;
    int32_t m_lowest;
    int32_t m_highest;
    bool m_used;
};

} // namespace Netkit
