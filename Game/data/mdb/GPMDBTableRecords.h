#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBRecord.h"

// Master-data records of guild skills, VIP benefits, arena rewards, events and game constants.

// The content type of a game constant (section 35); the game names the values it uses.
enum EGameConstDataContentType : uint32_t {};

// One level of a guild skill (section 28).
class GPMDBGuildSkillTemplate : public GPMDBRecord<80> {
public:
    uint32_t GetID() const { return U32(0); }
    uint8_t GetValue4() const { return static_cast<uint8_t>(U8(4)); }
    // In guild points.
    uint32_t GetCost() const { return U32(5); }
    int8_t GetSkillKind() const { return static_cast<int8_t>(I8(9)); }
    int8_t GetSkillLevel() const { return static_cast<int8_t>(I8(10)); }
    uint8_t GetValue11() const { return static_cast<uint8_t>(U8(11)); }
    const char* GetDescription() const { return TextAt(12); }
    uint32_t GetIconID() const { return U32(76); }

    void TerminateTexts() { TerminateText(12, 64); }
};

// One VIP benefit kind (section 30) with its value for grades 1..10.
class GPMDBVipBenefitTemplate : public GPMDBRecord<44> {
public:
    uint32_t GetKind() const { return U32(0); }
    // Grade 1..10; 0 outside.
    uint32_t GetValue(int grade) const {
        return grade >= 1 && grade <= 10 ? U32(4 + 4 * static_cast<size_t>(grade - 1)) : 0;
    }
};

// An arena reward range (section 32); the u32 bounds are inclusive and hold as written.
class GPMDBArenaRewardRange : public GPMDBRecord<18> {
public:
    uint32_t GetID() const { return U32(0); }
    // 1 or 2.
    int16_t GetRangeKind() const { return static_cast<int16_t>(I16(4)); }
    uint32_t GetLowerBound() const { return U32(6); }
    uint32_t GetUpperBound() const { return U32(10); }
    uint32_t GetAmount() const { return U32(14); }
};

// An event (section 33).
class GPMDBEventTemplate : public GPMDBRecord<13> {
public:
    uint32_t GetID() const { return U32(0); }
    int8_t GetFlag() const { return static_cast<int8_t>(I8(4)); }
    uint32_t GetEventKind() const { return U32(5); }
    uint32_t GetValue() const { return U32(9); }
};

// A game constant (section 35), keyed by content type and sub key; state 1 marks an integer text.
class GPMDBGameConstData : public GPMDBRecord<130> {
public:
    uint32_t GetContentType() const { return U32(0); }
    uint32_t GetSubKey() const { return U32(4); }
    int16_t GetState() const { return static_cast<int16_t>(I16(8)); }
    const char* GetValueText() const { return TextAt(10); }

    void TerminateTexts() { TerminateText(10, 120); }
};
