#pragma once

#include <cstdint>

#include "Game/data/mdb/GPMDBRecord.h"

// Master-data records of the shops and reward boxes: cash items, random and select boxes, raid recipes.

// A cash-shop item (section 9).
class GPMDBCashItemTemplate : public GPMDBRecord<130> {
public:
    uint32_t GetID() const { return U32(0); }
    // The shop kind; each shop view lists the kinds it serves.
    uint32_t GetShopTab() const { return U32(4); }
    const char* GetName() const { return TextAt(8); }
    // The product code.
    int16_t GetKind() const { return static_cast<int16_t>(I16(88)); }
    // The gem price; 0 when sold otherwise.
    uint32_t GetRubyPrice() const { return U32(94); }
    // With no gem price: non-zero when sold for real money.
    uint32_t IsDollarPriced() const { return U32(98); }
    float GetDollarPrice() const { return F32(102); }
    int16_t GetFamePrice() const { return static_cast<int16_t>(I16(106)); }
    int16_t GetSalePercent() const { return static_cast<int16_t>(I16(108)); }
    int16_t GetIconID() const { return static_cast<int16_t>(I16(110)); }
    int16_t GetBonusImageNumber() const { return static_cast<int16_t>(I16(112)); }
    // The item is shown only when it is 1 or more.
    uint32_t GetListFlag() const { return U32(114); }
    uint32_t GetSiegePointPrice() const { return U32(118); }
    uint32_t GetVipPointPrice() const { return U32(122); }
    uint32_t GetValue126() const { return U32(126); }

    void TerminateTexts() { TerminateText(8, 80); }
};

// A random reward box (section 17).
class GPMDBRandomBox : public GPMDBRecord<52> {
public:
    uint32_t GetValue0() const { return U32(0); }
    uint32_t GetID() const { return U32(4); }
    int16_t GetKind() const { return static_cast<int16_t>(I16(8)); }
    int16_t GetGrade() const { return static_cast<int16_t>(I16(10)); }
    const char* GetName() const { return TextAt(12); }

    void TerminateTexts() { TerminateText(12, 40); }
};

// The information record of a select box (section 23).
class GPMDBSelectBoxInfo : public GPMDBRecord<53> {
public:
    uint32_t GetID() const { return U32(0); }
    // The tower view accepts 1..4.
    int8_t GetBoxType() const { return static_cast<int8_t>(I8(4)); }
    const char* GetName() const { return TextAt(5); }

    void TerminateTexts() { TerminateText(5, 48); }
};

// One choice of a select box (section 24).
class GPMDBSelectBox : public GPMDBRecord<16> {
public:
    uint32_t GetID() const { return U32(0); }
    uint32_t GetSelectBoxID() const { return U32(4); }
    uint32_t GetValue8() const { return U32(8); }
    uint32_t GetHeroTemplateID() const { return U32(12); }
};

// A raid item-making recipe (section 29).
class GPMDBRaidItemMakeTemplate : public GPMDBRecord<904> {
public:
    uint32_t GetMakingID() const { return U32(0); }
    int16_t GetKind() const { return static_cast<int16_t>(I16(4)); }
    int16_t GetMaterial1Type() const { return static_cast<int16_t>(I16(6)); }
    uint32_t GetMaterial1Count() const { return U32(8); }
    int16_t GetMaterial2Type() const { return static_cast<int16_t>(I16(12)); }
    uint32_t GetMaterial2Count() const { return U32(14); }
    uint32_t GetResultItemID() const { return U32(18); }
    const char* GetDescription() const { return TextAt(22); }
    const char* GetName() const { return TextAt(822); }
    int16_t GetIconID() const { return static_cast<int16_t>(I16(902)); }

    void TerminateTexts() {
        TerminateText(22, 800);
        TerminateText(822, 80);
    }
};
