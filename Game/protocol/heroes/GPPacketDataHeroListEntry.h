#pragma once

#include <cstdint>

#include "Game/protocol/core/GPHeroEntryBytes.h"

// Hero entry of the hero list 3442 (29 bytes): the shared hero fields, then the i16 level cap at 27.
class GPPacketDataHeroListEntry : public GPHeroEntryBytes<29> {
public:
    static constexpr const char* kRecordName = "GPPacketDataHeroListEntry";

    int32_t GetMaxLevel() const { return I16(27); }

    void Set(uint64_t heroUID, uint32_t templateID, uint8_t heroState, int16_t level, uint32_t exp,
             uint8_t enchant, int16_t enchantPoint, uint8_t unlockFlags, uint32_t costumeID,
             int16_t maxLevel) {
        SetShared(heroUID, templateID, heroState, level, exp, enchant, enchantPoint, unlockFlags, costumeID);
        PutU16(27, static_cast<uint16_t>(maxLevel));
    }
};
