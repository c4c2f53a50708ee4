/*
 * Holds one enemy's template, level, item bonuses, model scale and placement in the first 37 bytes
 * and a block of flag bytes in the remaining 27. Set writes the scalar part and SetUnitFlags the
 * block, so a complete entry needs both calls, in either order.
 */
#pragma once

#include <cstdint>
#include <span>

#include "Game/protocol/core/GPRecordBytes.h"

// One enemy unit of a wave record (64 bytes).
class GPPacketDataSpawn : public GPRecordBytes<64> {
public:
    static constexpr const char* kRecordName = "GPPacketDataSpawn";
    // The flags run to the end of the record: 37 + 27 = 64. Moving the offset or changing the size
    // has to keep that sum within 64.
    static constexpr size_t kUnitFlagsOffset = 37;
    static constexpr size_t kUnitFlagsSize = 27;

    uint32_t GetHeroTemplateID() const { return U32(0); }
    // Set does not write this byte, so it keeps whatever the record held.
    uint32_t GetByte4() const { return U8(4); }
    int32_t GetLevel() const { return I16(5); }
    uint32_t GetItemAttack() const { return U32(7); }
    uint32_t GetItemDefence() const { return U32(11); }
    uint32_t GetItemMaxHP() const { return U32(15); }
    uint32_t GetItemAttackSpeed() const { return U32(19); }
    int32_t GetItemCritical() const { return I16(23); }
    int32_t GetItemBlock() const { return I16(25); }
    int32_t GetItemCounterattack() const { return I16(27); }
    int32_t GetItemIntelligence() const { return I16(29); }
    float GetModelScale() const { return F32(31); }
    uint32_t GetFormationNumber() const { return U8(35); }
    uint32_t GetSlot() const { return U8(36); }
    // The unit flag bytes, read by address.
    std::span<const uint8_t, kUnitFlagsSize> GetUnitFlags() const {
        // A view into this record, not a copy: it shows later SetUnitFlags calls and must not
        // outlive the record.
        return std::span<const uint8_t, kUnitFlagsSize>(GetBytes() + kUnitFlagsOffset, kUnitFlagsSize);
    }

    void Set(uint32_t heroTemplateID, int16_t level, uint32_t itemAttack, uint32_t itemDefence,
             uint32_t itemMaxHP, uint32_t itemAttackSpeed, int16_t itemCritical, int16_t itemBlock,
             int16_t itemCounterattack, int16_t itemIntelligence, float modelScale, uint8_t formationNumber,
             uint8_t slot) {
        PutU32(0, heroTemplateID);
        PutU16(5, static_cast<uint16_t>(level));
        PutU32(7, itemAttack);
        PutU32(11, itemDefence);
        PutU32(15, itemMaxHP);
        PutU32(19, itemAttackSpeed);
        PutU16(23, static_cast<uint16_t>(itemCritical));
        PutU16(25, static_cast<uint16_t>(itemBlock));
        PutU16(27, static_cast<uint16_t>(itemCounterattack));
        PutU16(29, static_cast<uint16_t>(itemIntelligence));
        PutF32(31, modelScale);
        PutU8(35, formationNumber);
        PutU8(36, slot);
    }
    void SetUnitFlags(const uint8_t* flags) {
        // A null pointer leaves the flags unchanged; any other pointer must lead to at least 27
        // readable bytes.
        if (flags != nullptr) {
            PutBytes(kUnitFlagsOffset, flags, kUnitFlagsSize);
        }
    }
};
