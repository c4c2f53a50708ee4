/*
 * Fills packet 60 with an account value, a name record and a 32-bit value, and reads them back
 * under the same names.
 */
#pragma once

#include "Game/protocol/core/GPLoginPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Name request, sent when packet 71 arrives.
class GPPacket60 : public GPLoginPacket<60> {
public:
    int Set(uint64_t accountValue, const GPUserName* name, uint32_t value1) {
        // Tested before the first write, so a refused call changes no field.
        if (name == nullptr) {
            return 0;
        }
        WriteU64("AccountValue", accountValue);
        WriteRecord<GPUserName>("Name", *name);
        WriteU32("Value1", value1);
        return 1;
    }
    uint64_t GetAccountValue() const { return ReadU64("AccountValue"); }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetValue1() const { return ReadU32("Value1"); }
};
