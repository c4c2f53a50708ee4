#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"
#include "Game/protocol/core/GPUserName.h"

// Rename request (character or guild): kind, values and the new name record.
class GPPacket3060 : public GPSiegePacket<3060> {
public:
    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint32_t renameKind, uint32_t value, const GPUserName* name, uint16_t value2, uint8_t value3) {
        if (name == nullptr) {
            return 0;
        }
        WriteU32("RenameKind", renameKind);
        WriteU32("Value", value);
        WriteRecord<GPUserName>("Name", *name);
        WriteU16("Value2", value2);
        WriteU8("Value3", value3);
        return 1;
    }
    void SetRenameKind(uint32_t renameKind) { WriteU32("RenameKind", renameKind); }
    void SetValue(uint32_t value) { WriteU32("Value", value); }
    void SetValue2(uint16_t value2) { WriteU16("Value2", value2); }
    void SetValue3(uint8_t value3) { WriteU8("Value3", value3); }

    uint32_t GetRenameKind() const { return ReadU32("RenameKind"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    const GPUserName* GetName() const { return RecordOf<GPUserName>("Name"); }
    uint32_t GetValue2() const { return ReadU16("Value2"); }
    uint32_t GetValue3() const { return ReadU8("Value3"); }
};
