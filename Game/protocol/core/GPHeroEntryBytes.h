#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// The leading 27 bytes that every hero entry shares, whatever follows them: uid, template id, hero state,
// level, experience, enchant level and points, unlock flags (the open-slot mask) and costume id. The
// 31-byte hero entry adds a u32, the hero list's 29-byte entry an i16 level cap, the friend battle's
// 27-byte entry nothing.
template <size_t N> class GPHeroEntryBytes : public GPRecordBytes<N> {
    static_assert(N >= 27, "a hero entry holds at least the shared 27 bytes");

public:
    uint64_t GetHeroUID() const { return this->U64(0); }
    uint32_t GetTemplateID() const { return this->U32(8); }
    uint32_t GetHeroState() const { return this->U8(12); }
    int32_t GetLevel() const { return this->I16(13); }
    uint32_t GetExp() const { return this->U32(15); }
    uint32_t GetEnchant() const { return this->U8(19); }
    int32_t GetEnchantPoint() const { return this->I16(20); }
    uint32_t GetUnlockFlags() const { return this->U8(22); }
    uint32_t GetCostumeID() const { return this->U32(23); }

protected:
    GPHeroEntryBytes() = default;

    void SetShared(uint64_t heroUID, uint32_t templateID, uint8_t heroState, int16_t level, uint32_t exp,
                   uint8_t enchant, int16_t enchantPoint, uint8_t unlockFlags, uint32_t costumeID) {
        this->PutU64(0, heroUID);
        this->PutU32(8, templateID);
        this->PutU8(12, heroState);
        this->PutU16(13, static_cast<uint16_t>(level));
        this->PutU32(15, exp);
        this->PutU8(19, enchant);
        this->PutU16(20, static_cast<uint16_t>(enchantPoint));
        this->PutU8(22, unlockFlags);
        this->PutU32(23, costumeID);
    }
};
