#pragma once

#include <cstdint>

#include "Game/protocol/core/GPRecordBytes.h"

// The attack sample of a battle (203 bytes), kept by the play state and copied into the battle report.
class GPAttackRecord : public GPRecordBytes<203> {
public:
    static constexpr const char* kRecordName = "GPAttackRecord";
    static constexpr int kAttackParts = 8;
    static constexpr int kAbnormalSlots = 10;

    // The attacker part: template id, level, enchant, the eight attack parts (base, item, abnormal,
    // passive, leader, formation, costume, effect), special-mode flag, object type, stat-scale flag and
    // percent. A null parts array leaves the parts zero.
    void Set(uint32_t templateID, uint16_t level, uint8_t enchant, const uint32_t* attackParts,
             uint8_t specialMode, uint32_t objectType, uint8_t statScaleFlag, uint32_t statScalePercent) {
        PutU32(0, templateID);
        PutU16(4, level);
        PutU8(6, enchant);
        for (int i = 0; i < kAttackParts; ++i) {
            PutU32(7 + 4 * i, attackParts ? attackParts[i] : 0);
        }
        PutU8(39, specialMode);
        PutU32(40, objectType);
        PutU8(44, statScaleFlag);
        PutU32(45, statScalePercent);
    }

    uint32_t GetTemplateID() const { return U32(0); }
    uint32_t GetLevel() const { return U16(4); }
    uint32_t GetAttackPart(int i) const { return i >= 0 && i < kAttackParts ? U32(7 + 4 * i) : 0; }
    uint32_t GetFinalDamage() const { return U32(139); }

    void SetSiegeBossRule(uint8_t v) { PutU8(53, v); }
    void SetBossRule(uint8_t v) { PutU8(54, v); }
    void SetBossAttack(uint32_t v) { PutU32(55, v); }
    void SetBossBuffPercent(uint32_t v) { PutU32(59, v); }
    void SetPierce(uint8_t v) { PutU8(63, v); }
    void SetAttack(uint32_t v) { PutU32(64, v); }
    void SetDefence(uint32_t v) { PutU32(68, v); }
    void SetMinimumDamage(uint32_t v) { PutU32(72, v); }
    void SetDamageBonus(uint32_t v) { PutU32(76, v); }
    void SetDamageTakenBonus(uint32_t v) { PutU32(80, v); }
    void SetTotalBonusPercent(uint32_t v) { PutU32(84, v); }
    void SetCritical(uint8_t v) { PutU8(88, v); }
    void SetCriticalDamagePercent(uint32_t v) { PutU32(89, v); }
    void SetBlocked(uint8_t v) { PutU8(93, v); }
    void SetAbnormal25Count(uint32_t v) { PutU32(94, v); }
    void SetTargetUnitFlag10(uint32_t v) { PutU32(98, v); }
    void SetMaxHPDamage(uint32_t v) { PutU32(102, v); }
    void SetIntelligenceProc(uint8_t v) { PutU8(106, v); }
    void SetTargetImmunity3Count(uint32_t v) { PutU32(111, v); }
    void SetAttackType(uint32_t v) { PutU32(115, v); }
    void SetTargetImmunity1Count(uint32_t v) { PutU32(119, v); }
    void SetTargetImmunity2Count(uint32_t v) { PutU32(123, v); }
    void SetTargetAbnormal31Count(uint32_t v) { PutU32(127, v); }
    void SetTargetAbnormal33Count(uint32_t v) { PutU32(131, v); }
    void SetReflectedDamage(uint32_t v) { PutU32(135, v); }
    void SetFinalDamage(uint32_t v) { PutU32(139, v); }
    // Abnormal i (0..9) of the attacker (at 143) or the target (at 173): source id and remaining turns.
    int SetAttackerAbnormal(int i, uint16_t sourceID, uint8_t turns) {
        return PutAbnormal(143, i, sourceID, turns);
    }
    int SetTargetAbnormal(int i, uint16_t sourceID, uint8_t turns) {
        return PutAbnormal(173, i, sourceID, turns);
    }

private:
    int PutAbnormal(size_t base, int i, uint16_t sourceID, uint8_t turns) {
        if (i < 0 || i >= kAbnormalSlots) {
            return 0;
        }
        PutU16(base + 3 * i, sourceID);
        PutU8(base + 3 * i + 2, turns);
        return 1;
    }
};
