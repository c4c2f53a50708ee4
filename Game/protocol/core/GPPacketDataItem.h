#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Item entry of the item answers (28 bytes). Where an answer carries 32-byte entries (240, the reward
// entries) the u32 that follows is read through the carrying record.
class GPPacketDataItem : public GPRecordBytes<28> {
public:
    static constexpr const char* kRecordName = "GPPacketDataItem";

    uint64_t GetItemUID() const { return U64(0); }
    uint64_t GetHeroUID() const { return U64(8); }
    uint32_t GetTemplateID() const { return U32(16); }
    uint32_t GetValue() const { return U32(20); }
    uint32_t GetSlot() const { return U8(24); }
    uint32_t GetLevel() const { return U8(25); }
    int32_t GetSecondValue() const { return I16(26); }

    void Set(uint64_t itemUID, uint64_t heroUID, uint32_t templateID, uint32_t value, uint8_t slot,
             uint8_t level, int16_t secondValue) {
        PutU64(0, itemUID);
        PutU64(8, heroUID);
        PutU32(16, templateID);
        PutU32(20, value);
        PutU8(24, slot);
        PutU8(25, level);
        PutU16(26, static_cast<uint16_t>(secondValue));
    }
};
