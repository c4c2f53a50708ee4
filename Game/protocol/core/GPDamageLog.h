/*
 * Gives named access to fixed byte positions in a 202-byte record, each setter storing one value
 * of one, two or four bytes on its own. The setters neither check nor combine values, so a sample
 * is filled piece by piece and a field that is not set keeps what the record held before. Only the
 * stored mark, the attack and the damage have getters here.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// The damage sample of a battle (202 bytes), written by the damage rules in the order they resolve a hit
// and copied into the battle report.
class GPDamageLog : public GPRecordBytes<202> {
public:
    static constexpr const char* kRecordName = "GPDamageLog";

    void SetHalfDefence(uint8_t v) { PutU8(49, v); }
    // Set by the play state when it keeps the sample.
    void SetStored(uint8_t v) { PutU8(54, v); }
    // Fields are packed without padding, so this four-byte value sits at the odd offset 55 and
    // ends where the next one starts, at 59.
    void SetAttack(uint32_t v) { PutU32(55, v); }
    void SetValue1(uint32_t v) { PutU32(59, v); }
    void SetDefence(uint32_t v) { PutU32(63, v); }
    void SetMinimum(uint32_t v) { PutU32(67, v); }
    void SetDamageBonus1(uint32_t v) { PutU32(71, v); }
    void SetDamageBonus2(uint32_t v) { PutU32(75, v); }
    void SetDamageTakenBonus(uint32_t v) { PutU32(79, v); }
    void SetTotalBonusPercent(uint32_t v) { PutU32(83, v); }
    void SetRolledCritical(uint8_t v) { PutU8(87, v); }
    void SetForcedCritical(uint8_t v) { PutU8(88, v); }
    void SetCriticalPercent(uint32_t v) { PutU32(89, v); }
    void SetBlocked(uint8_t v) { PutU8(93, v); }
    void SetUnblockable(uint8_t v) { PutU8(94, v); }
    void SetMaxHPOption(uint8_t v) { PutU8(95, v); }
    void SetTargetUnitFlag10(uint32_t v) { PutU32(96, v); }
    void SetMaxHPBonus(uint32_t v) { PutU32(100, v); }
    void SetSplitOption(uint8_t v) { PutU8(104, v); }
    void SetTargetCount(uint32_t v) { PutU32(105, v); }
    void SetTargetMode(uint16_t v) { PutU16(109, v); }
    void SetPiercing(uint8_t v) { PutU8(111, v); }
    void SetAreaReduction(uint32_t v) { PutU32(112, v); }
    void SetImmunity16Count(uint32_t v) { PutU32(116, v); }
    void SetBonusHit(uint8_t v) { PutU8(120, v); }
    void SetReductionAmount(uint32_t v) { PutU32(121, v); }
    void SetImmune(uint8_t v) { PutU8(125, v); }
    void SetTargetAbnormal31Count(uint32_t v) { PutU32(126, v); }
    void SetTargetAbnormal33Count(uint32_t v) { PutU32(130, v); }
    // Starts at 138, not 134: bytes 134 to 137 have no accessor in this class.
    void SetDamage(uint32_t v) { PutU32(138, v); }

    uint32_t GetStored() const { return U8(54); }
    uint32_t GetAttack() const { return U32(55); }
    uint32_t GetDamage() const { return U32(138); }
};
