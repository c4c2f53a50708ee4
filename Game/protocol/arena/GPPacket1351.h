#pragma once

#include "Game/protocol/core/GPGuildPacket.h"

// Arena ranking reward answer: reward kind, amount and rank.
class GPPacket1351 : public GPGuildPacket<1351> {
public:
    uint32_t GetRewardKind() const { return ReadU32("RewardKind"); }
    uint32_t GetRewardAmount() const { return ReadU32("RewardAmount"); }
    uint32_t GetRank() const { return ReadU32("Rank"); }
};
