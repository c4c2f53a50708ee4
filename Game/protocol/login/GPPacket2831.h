#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Balance: ruby, topaz, VIP grade, the daily reset flag and timer 8.
class GPPacket2831 : public GPFriendsPacket<2831> {
public:
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetTopaz() const { return ReadU32("Topaz"); }
    uint32_t GetVipGrade() const { return ReadU8("VipGrade"); }
    uint32_t GetResetDailyCounts() const { return ReadU8("ResetDailyCounts"); }
    uint32_t GetTimerSeconds8() const { return ReadU32("TimerSeconds8"); }
};
