#include "transport/RecentPacketIdSet.h"

namespace Netkit {

bool CRecentPacketIdSet::AddIfAbsent(int32_t id) {
    if (m_ids.ContainsKey(id))
        return false;
    m_ids.SetAt(id, id);
    return true;
}

void CRecentPacketIdSet::UpdateRange(int32_t id) {
    if (id < m_lowest)
        m_lowest = id;
    if (id > m_highest)
        m_highest = id;
    m_used = true;
}

void CRecentPacketIdSet::Clear() {
    m_ids.RemoveAll();
    m_lowest = INT_MAX;
    m_highest = INT_MIN;
    m_used = false;
}

int CRecentPacketIdSet::GetLossPercent() const {
    if (!m_used)
        return 0;
    // Ids are a wrapping 32-bit counter, so the span is taken in 32-bit arithmetic, either way round.
    int32_t span =
        static_cast<int32_t>(static_cast<uint32_t>(m_highest) - static_cast<uint32_t>(m_lowest) + 1u);
    if (span < 0)
        span = static_cast<int32_t>(static_cast<uint32_t>(m_lowest) - static_cast<uint32_t>(m_highest) + 1u);
    if (span < 10)
        return 0;
    int64_t percent = 100 - static_cast<int64_t>(m_ids.GetCount()) * 100 / span;
    return percent < 0 ? 0 : (percent > 100 ? 100 : static_cast<int>(percent));
}

} // namespace Netkit
