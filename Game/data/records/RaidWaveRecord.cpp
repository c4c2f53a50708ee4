/*
 * Copies a wave's used spawn entries into fixed-size slots and hands them back as typed pointers
 * into the record, which a later Assign overwrites.
 */
#include "Game/data/records/RaidWaveRecord.h"

#include <cstring>

#include "Game/protocol/core/GPPacketDataSpawn.h"
#include "Game/protocol/core/GPWeekDungeonWaveData.h"

void RaidWaveRecord::Assign(const GPWeekDungeonWaveData* wave) {
    *this = RaidWaveRecord{};
    if (wave == nullptr) {
        return;
    }
    const int n = wave->GetUsedSpawnCount();
    count = static_cast<uint32_t>(n);
    for (int i = 0; i < n; ++i) {
        std::memcpy(entries[i], wave->GetSpawn(i)->GetBytes(), GPPacketDataSpawn::kSize);
    }
}

const GPPacketDataSpawn* RaidWaveRecord::GetUnit(int i) const {
    // The count is a public field, so the index is checked against the array size as well.
    if (i < 0 || static_cast<uint32_t>(i) >= count || i >= kEntryCount) {
        return nullptr;
    }
    return reinterpret_cast<const GPPacketDataSpawn*>(entries[i]);
}
