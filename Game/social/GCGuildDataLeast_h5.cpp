/*
 * Turns a packed ranking answer into one of the two ranking sets. The chosen set is marked and its
 * old entries reset first, then pointers to the records are sorted by siege points and whole
 * records copied out, highest first.
 */
#include "Game/social/GCGuildData.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

void GCGuildData::SetCastleRanks(const uint8_t* first, int n, uint8_t previousSeason) {
    CastleRankSet& set = castleRanks[previousSeason != 0 ? 1 : 0];
    set.requested = 1;
    set.count = n;
    for (GPPacketCastleRankAck::CAGuildRecord& entry : set.entries) {
        entry.Reset();
    }
    if (first == nullptr || n <= 0) {
        return;
    }
    constexpr size_t kRankRecordSize = GPPacketCastleRankAck::CAGuildRecord::kSize;
    // Equal points keep their arrival order here; the walk from the top reverses it.
    std::multimap<int32_t, const uint8_t*> byPoints;
    for (int i = 0; i < n; ++i) {
        GPPacketCastleRankAck::CAGuildRecord probe;
        const uint8_t* bytes = first + kRankRecordSize * static_cast<size_t>(i);
        // Copying into a probe lets the record's getter read the points. The map keeps only the
        // pointer, so the input must stay valid through the second loop.
        std::memcpy(probe.GetBytes(), bytes, kRankRecordSize);
        byPoints.emplace(probe.GetSiegePoints(), bytes);
    }
    int slot = 0;
    for (auto it = byPoints.rbegin(); it != byPoints.rend() && slot < kCastleRankCapacity; ++it, ++slot) {
        std::memcpy(set.entries[slot].GetBytes(), it->second, kRankRecordSize);
    }
}
