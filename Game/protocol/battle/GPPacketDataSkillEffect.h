/*
 * Gives named access to a packed 41-byte record by reading and writing fixed byte offsets. Two
 * sets of getters cover the same bytes, one numbered by offset and one named by use, so a change
 * of offset or width has to be made in both and in the setter. Nothing is cached: a getter decodes
 * the bytes at the time of the call.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// Skill effect entry (41 bytes) of the skill packets and of the play state. Its fields carry no meaning of
// their own here; they are numbered by offset.
class GPPacketDataSkillEffect : public GPRecordBytes<41> {
public:
    static constexpr const char* kRecordName = "GPPacketDataSkillEffect";

    uint32_t GetU32At0() const { return U32(0); }
    uint64_t GetU64At4() const { return U64(4); }
    // Single-byte fields are widened to 32 bits on reading, so these getters return 0 to 255.
    uint32_t GetU8At12() const { return U8(12); }
    // The fields are packed without padding: the byte at 12 pushes this u32 to the odd offset 13,
    // and the next one starts at 17.
    uint32_t GetU32At13() const { return U32(13); }
    uint32_t GetU32At17() const { return U32(17); }
    uint32_t GetU8At21() const { return U8(21); }
    uint32_t GetU32At22() const { return U32(22); }
    uint32_t GetU32At26() const { return U32(26); }
    uint32_t GetU32At30() const { return U32(30); }
    uint32_t GetU32At34() const { return U32(34); }
    uint32_t GetU8At38() const { return U8(38); }
    uint32_t GetU8At39() const { return U8(39); }
    uint32_t GetU8At40() const { return U8(40); }

    // The same fields by what the battle result records keep in them.
    uint32_t GetObjectType() const { return U32(0); }
    uint64_t GetUID() const { return U64(4); }
    uint32_t GetEntryKind() const { return U8(12); }
    uint32_t GetAmount() const { return U32(13); }
    uint32_t GetModuleID() const { return U32(17); }
    uint32_t GetDiedFlag() const { return U8(21); }
    uint32_t GetCode() const { return U32(22); }
    uint32_t GetValueX() const { return U32(26); }
    uint32_t GetValueY() const { return U32(30); }
    uint32_t GetValueZ() const { return U32(34); }
    uint32_t GetCancelByte() const { return U8(38); }
    uint32_t GetByte2() const { return U8(39); }
    uint32_t GetByte3() const { return U8(40); }

    // Writes all 41 bytes, from offset 0 through the last byte at 40, so nothing of an earlier
    // entry survives a call.
    void Set(uint32_t v0, uint64_t v4, uint8_t v12, uint32_t v13, uint32_t v17, uint8_t v21, uint32_t v22,
             uint32_t v26, uint32_t v30, uint32_t v34, uint8_t v38, uint8_t v39, uint8_t v40) {
        PutU32(0, v0);
        PutU64(4, v4);
        PutU8(12, v12);
        PutU32(13, v13);
        PutU32(17, v17);
        PutU8(21, v21);
        PutU32(22, v22);
        PutU32(26, v26);
        PutU32(30, v30);
        PutU32(34, v34);
        PutU8(38, v38);
        PutU8(39, v39);
        PutU8(40, v40);
    }
};
