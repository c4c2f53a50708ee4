/*
 * Maps a hero onto 31 packed bytes, with Set writing in one call what the getters read back one by
 * one. The first 27 bytes have the same layout as GPHeroEntryBytes, and a u32 at 27 completes the
 * record, so a change to the shared part has to be made in both classes.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Hero entry of the hero answers (31 bytes); the handlers build a hero from it.
class GPPacketDataHero : public GPRecordBytes<31> {
public:
    static constexpr const char* kRecordName = "GPPacketDataHero";

    uint64_t GetHeroUID() const { return U64(0); }
    uint32_t GetTemplateID() const { return U32(8); }
    uint32_t GetHeroState() const { return U8(12); }
    int32_t GetLevel() const { return I16(13); }
    uint32_t GetExp() const { return U32(15); }
    uint32_t GetEnchant() const { return U8(19); }
    int32_t GetEnchantPoint() const { return I16(20); }
    uint32_t GetUnlockFlags() const { return U8(22); }
    uint32_t GetCostumeID() const { return U32(23); }
    uint32_t GetValue() const { return U32(27); }

    void Set(uint64_t heroUID, uint32_t templateID, uint8_t heroState, int16_t level, uint32_t exp,
             uint8_t enchant, int16_t enchantPoint, uint8_t unlockFlags, uint32_t costumeID, uint32_t value) {
        PutU64(0, heroUID);
        PutU32(8, templateID);
        PutU8(12, heroState);
        // The cast keeps the bit pattern: a level of -1 is stored as 0xFFFF and comes back from
        // GetLevel as -1.
        PutU16(13, static_cast<uint16_t>(level));
        PutU32(15, exp);
        PutU8(19, enchant);
        PutU16(20, static_cast<uint16_t>(enchantPoint));
        PutU8(22, unlockFlags);
        PutU32(23, costumeID);
        PutU32(27, value);
    }
};
