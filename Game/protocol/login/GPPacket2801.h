#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Purchase completed: currencies, VIP grade, shop flags, mail, daily reset, timer 8 and quest values.
class GPPacket2801 : public GPFriendsPacket<2801> {
public:
    uint32_t GetRuby() const { return ReadU32("Ruby"); }
    int32_t GetProductKind() const { return ReadI16("ProductKind"); }
    uint32_t GetCurrencyAmount3() const { return ReadU32("CurrencyAmount3"); }
    uint32_t GetVipGrade() const { return ReadU8("VipGrade"); }
    uint32_t GetNewMail() const { return ReadU8("NewMail"); }
    uint32_t GetEventValue2() const { return ReadU32("EventValue2"); }
    uint64_t GetInventoryValue() const { return ReadU64("InventoryValue"); }
    uint32_t GetResetDailyCounts() const { return ReadU8("ResetDailyCounts"); }
    uint32_t GetTimerSeconds8() const { return ReadU32("TimerSeconds8"); }
    uint32_t GetUserValue4() const { return ReadU32("UserValue4"); }
    // Value i of 8; 0 outside.
    uint32_t GetQuestValueA(int i) const { return ReadValue<GPFieldType::U16>("QuestValuesA", i); }
    // Value i of 8; 0 outside.
    uint32_t GetQuestValueB(int i) const { return ReadValue<GPFieldType::U16>("QuestValuesB", i); }
};
