#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Enchant result entry shown by the enchant screen (16 bytes).
class GPPacketDataEnchantHero : public GPRecordBytes<16> {
public:
    static constexpr const char* kRecordName = "GPPacketDataEnchantHero";

    uint64_t GetHeroUID() const { return U64(0); }
    // Points gained, added to the gauge when the level did not rise.
    int32_t GetEnchantPoint() const { return I16(8); }
    uint32_t GetValue() const { return U32(10); }
    uint32_t GetFlag() const { return U8(14); }
    // The flag: the material's attempt succeeded.
    bool IsSuccess() const { return GetFlag() != 0; }
    bool IsEnchantUp() const { return U8(15) == 1; }

    void Set(uint64_t heroUID, int16_t enchantPoint, uint32_t value, uint8_t flag, uint8_t enchantUp) {
        PutU64(0, heroUID);
        PutU16(8, static_cast<uint16_t>(enchantPoint));
        PutU32(10, value);
        PutU8(14, flag);
        PutU8(15, enchantUp);
    }
};
