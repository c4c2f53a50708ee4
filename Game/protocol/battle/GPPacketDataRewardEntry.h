#pragma once

#include <cstdint>

#include "Game/protocol/core/GPPacketDataHero.h"
#include "Game/protocol/core/GPPacketDataItem.h"
#include "Game/protocol/core/GPRecordBytes.h"

// Reward entry of answer 303 (71 bytes): 8 bytes, a 32-byte item entry at 8 and a hero entry at 40.
class GPPacketDataRewardEntry : public GPRecordBytes<71> {
public:
    static constexpr const char* kRecordName = "GPPacketDataRewardEntry";

    uint64_t GetValue() const { return U64(0); }
    const GPPacketDataItem* GetItem() const {
        return reinterpret_cast<const GPPacketDataItem*>(GetBytes() + 8);
    }
    // The u32 that follows the 28 item bytes.
    uint32_t GetItemKind() const { return U32(36); }
    const GPPacketDataHero* GetHero() const {
        return reinterpret_cast<const GPPacketDataHero*>(GetBytes() + 40);
    }
};
