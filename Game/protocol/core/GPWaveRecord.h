#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/protocol/core/GPPacketDataSpawn.h"
#include "Game/protocol/core/GPRecordBytes.h"

// The three wave records share one shape: a u32 spawn count at CountAt, then five spawn entries of Stride
// bytes at FirstAt (the tower's entries carry four more bytes after the spawn fields). Entry i exists for
// 0 <= i < min(count, 5).
template <size_t N, size_t CountAt, size_t FirstAt, size_t Stride>
class GPWaveRecord : public GPRecordBytes<N> {
public:
    static constexpr int kMaxSpawns = 5;
    static_assert(FirstAt + kMaxSpawns * Stride == N && Stride >= GPPacketDataSpawn::kSize);

    uint32_t GetSpawnCount() const { return this->U32(CountAt); }
    void SetSpawnCount(uint32_t count) { this->PutU32(CountAt, count); }

    int GetUsedSpawnCount() const {
        uint32_t count = GetSpawnCount();
        return count < static_cast<uint32_t>(kMaxSpawns) ? static_cast<int>(count) : kMaxSpawns;
    }
    const GPPacketDataSpawn* GetSpawn(int i) const {
        if (i < 0 || i >= GetUsedSpawnCount()) {
            return nullptr;
        }
        return reinterpret_cast<const GPPacketDataSpawn*>(this->GetBytes() + FirstAt + i * Stride);
    }
    // Entry i of the five, for a record being filled; null outside 0..4.
    GPPacketDataSpawn* GetSpawnSlot(int i) {
        if (i < 0 || i >= kMaxSpawns) {
            return nullptr;
        }
        return reinterpret_cast<GPPacketDataSpawn*>(this->GetBytes() + FirstAt + i * Stride);
    }
    // Zeroes the five spawn entries.
    void ClearSpawns() { std::memset(this->GetBytes() + FirstAt, 0, kMaxSpawns * Stride); }
};
