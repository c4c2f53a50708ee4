#pragma once

#include <cstdint>

class GPPacketDataSpawn;
class GPWeekDungeonWaveData;

// One of the play state's three slot records: a value, a unit count and five 68-byte unit entries. The raid
// battle start keeps its first wave in the first record (each 64-byte spawn entry followed by four zero
// bytes), and the boss's entry comes from it.
class RaidWaveRecord {
public:
    static constexpr int kEntryCount = 5;
    static constexpr int kEntrySize = 68;

    // The wave's unit count and entries; a null wave leaves the record empty.
    void Assign(const GPWeekDungeonWaveData* wave);
    // Entry i below the unit count; null otherwise.
    const GPPacketDataSpawn* GetUnit(int i) const;

    uint64_t value = 0;
    uint32_t count = 0;
    uint8_t entries[kEntryCount][kEntrySize] = {};
};
