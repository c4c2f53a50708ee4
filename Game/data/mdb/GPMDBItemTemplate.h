#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBRecord.h"

// An item template (section 8).
class GPMDBItemTemplate : public GPMDBRecord<773> {
public:
    uint32_t GetID() const { return U32(0); }
    const char* GetName() const { return TextAt(4); }
    // 1..7.
    uint8_t GetGrade() const { return static_cast<uint8_t>(U8(84)); }
    // 1 attack, 2 magic, 3 defence, 5 attack gem; 4, 6 and 7 further kinds.
    int16_t GetItemType() const { return static_cast<int16_t>(I16(85)); }
    uint32_t GetAttackValue() const { return U32(87); }
    uint32_t GetDefenceValue() const { return U32(91); }
    uint32_t GetMaxHp() const { return U32(95); }
    int16_t GetCritical() const { return static_cast<int16_t>(I16(99)); }
    int16_t GetBlock() const { return static_cast<int16_t>(I16(101)); }
    int16_t GetSpareStat() const { return static_cast<int16_t>(I16(103)); }
    int16_t GetCounterattack() const { return static_cast<int16_t>(I16(105)); }
    int16_t GetIntelligence() const { return static_cast<int16_t>(I16(107)); }
    int16_t GetAttackSpeed() const { return static_cast<int16_t>(I16(109)); }
    uint32_t GetValue111() const { return U32(111); }
    int16_t GetIconID() const { return static_cast<int16_t>(I16(115)); }
    // Copied into every owned item of the template.
    uint32_t GetSortValue() const { return U32(117); }
    const char* GetDescription() const { return TextAt(121); }
    // The sound the equip answer plays (1..17).
    uint32_t GetWearSound() const { return U32(361); }
    const char* GetAcquireInfo() const { return TextAt(365); }
    uint32_t GetValue765() const { return U32(765); }
    // The template an evolution turns this item into; shown beside it in the evolution popup.
    uint32_t GetEvolutionTargetID() const { return U32(769); }

    void TerminateTexts() {
        TerminateText(4, 80);
        TerminateText(121, 240);
        TerminateText(365, 400);
    }
};
