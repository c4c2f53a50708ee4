/*
 * Requests an invite reward by a 32-bit value and a 16-bit reward index.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Invite reward request.
class GPPacket2966 : public GPFriendsPacket<2966> {
public:
    // The index is narrowed to 16 bits at the call, so 65536 would arrive here as 0. The result is
    // 1 for any input.
    int Set(uint32_t value, uint16_t rewardIndex) {
        WriteU32("Value", value);
        WriteU16("RewardIndex", rewardIndex);
        return 1;
    }
    void SetValue(uint32_t value) { WriteU32("Value", value); }
    void SetRewardIndex(uint16_t rewardIndex) { WriteU16("RewardIndex", rewardIndex); }

    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetRewardIndex() const { return ReadU16("RewardIndex"); }
};
