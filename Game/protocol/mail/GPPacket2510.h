/*
 * Fills packet 2510 with a 64-bit mail id and two 32-bit values, together through Set, which
 * always returns 1, or singly. A setter writes just its own field, so the others keep their
 * contents.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPFriendsPacket.h"

// Mail receive request.
class GPPacket2510 : public GPFriendsPacket<2510> {
public:
    int Set(uint64_t mailID, uint32_t value1, uint32_t value2) {
        WriteU64("MailID", mailID);
        WriteU32("Value1", value1);
        WriteU32("Value2", value2);
        return 1;
    }
    void SetMailID(uint64_t mailID) { WriteU64("MailID", mailID); }
    void SetValue1(uint32_t value1) { WriteU32("Value1", value1); }
    void SetValue2(uint32_t value2) { WriteU32("Value2", value2); }

    uint64_t GetMailID() const { return ReadU64("MailID"); }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
    uint32_t GetValue2() const { return ReadU32("Value2"); }
};
