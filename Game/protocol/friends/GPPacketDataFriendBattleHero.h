#pragma once

#include <cstdint>

#include "Game/protocol/core/GPHeroEntryBytes.h"

// Hero entry of the friend battle start 2971 (27 bytes): the hero entry without its last u32.
class GPPacketDataFriendBattleHero : public GPHeroEntryBytes<27> {
public:
    static constexpr const char* kRecordName = "GPPacketDataFriendBattleHero";

    void Set(uint64_t heroUID, uint32_t templateID, uint8_t heroState, int16_t level, uint32_t exp,
             uint8_t enchant, int16_t enchantPoint, uint8_t unlockFlags, uint32_t costumeID) {
        SetShared(heroUID, templateID, heroState, level, exp, enchant, enchantPoint, unlockFlags, costumeID);
    }
};
