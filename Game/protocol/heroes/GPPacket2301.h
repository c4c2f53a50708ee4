/*
 * Reads the level-up result out of the packet by field name and offers no setters.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"
#include "Game/protocol/core/GPPacketDataReward.h"

// Paid hero level-up answer: level, ruby, new-mail flag, hero-book update and daily counter 3.
class GPPacket2301 : public GPFriendsPacket<2301> {
public:
    uint64_t GetHeroUID() const { return ReadU64("HeroUID"); }
    // A signed 16-bit field widened with its sign, so a stored -1 stays -1.
    int32_t GetLevel() const { return ReadI16("Level"); }
    int32_t GetValue() const { return ReadI16("Value"); }
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    uint32_t GetNewMail() const { return ReadU8("NewMail"); }
    // Yields a pointer to a record type, where the other getters return plain numbers.
    const GPPacketDataReward* GetHeroBookUpdate() const {
        return RecordOf<GPPacketDataReward>("HeroBookUpdate");
    }
    uint32_t GetDailyCount3() const { return ReadU32("DailyCount3"); }
};
