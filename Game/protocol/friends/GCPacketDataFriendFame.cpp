/*
 * Subtracts the minutes elapsed since the stamp at 151 from the minutes stored at 109.
 */
#include "Game/protocol/friends/GCPacketDataFriend.h"

int32_t GCPacketDataFriend::GetFameCooldownRemaining(uint64_t nowMs) const {
    const uint64_t since = GetFirstTime();
    const uint64_t elapsedMinutes = nowMs > since ? (nowMs - since) / 60000u : 0;
    // Signed 64-bit subtraction lets an overdue cool-down go below zero instead of wrapping: 5
    // minutes less 7 gives -2, returned as 0.
    const int64_t left = static_cast<int64_t>(U32(109)) - static_cast<int64_t>(elapsedMinutes);
    return left > 0 ? static_cast<int32_t>(left) : 0;
}
