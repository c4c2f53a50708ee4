#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Costume entry of the costume list 3151 (12 bytes): the uid of the hero that wears it, then its id.
class GPPacketDataCostumeEntry : public GPRecordBytes<12> {
public:
    static constexpr const char* kRecordName = "GPPacketDataCostumeEntry";

    uint64_t GetWearerUID() const { return U64(0); }
    uint32_t GetCostumeID() const { return U32(8); }

    void Set(uint64_t wearerUID, uint32_t costumeID) {
        PutU64(0, wearerUID);
        PutU32(8, costumeID);
    }
};
