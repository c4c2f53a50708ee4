/*
 * Fills packet 2030 with two 16-bit quest values and a 32-bit value, together through Set or one
 * by one, and reads them back.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Quest reward request from the quest list.
class GPPacket2030 : public GPFriendsPacket<2030> {
public:
    // Nothing here can be refused, so the result is always 1.
    int Set(uint16_t questValue1, uint16_t questValue2, uint32_t value) {
        WriteU16("QuestValue1", questValue1);
        WriteU16("QuestValue2", questValue2);
        WriteU32("Value", value);
        return 1;
    }
    // The parameter is 16 bits wide, so a larger number is cut on the call: 65537 arrives as 1.
    void SetQuestValue1(uint16_t questValue1) { WriteU16("QuestValue1", questValue1); }
    void SetQuestValue2(uint16_t questValue2) { WriteU16("QuestValue2", questValue2); }
    void SetValue(uint32_t value) { WriteU32("Value", value); }

    uint32_t GetQuestValue1() const { return ReadU16("QuestValue1"); }
    uint32_t GetQuestValue2() const { return ReadU16("QuestValue2"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
};
