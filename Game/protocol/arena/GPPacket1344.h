#pragma once

#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPGuildPacket.h"
#include "Game/protocol/core/GPUserName.h"

// Arena battle start: formation, the local date and time, the opponent's name record and a flag.
class GPPacket1344 : public GPGuildPacket<1344> {
public:
    // Returns 0 and writes nothing without the opponent's name record. The date-time is set on its own.
    int Set(uint8_t value, uint8_t formation, const GPUserName* opponentName, uint8_t flag) {
        if (opponentName == nullptr) {
            return 0;
        }
        WriteU8("Value", value);
        WriteU8("Formation", formation);
        WriteRecord<GPUserName>("OpponentName", *opponentName);
        WriteU8("Flag", flag);
        return 1;
    }
    void SetDateTime(const GPDateTime& dateTime) { WriteRecord<GPDateTime>("DateTime", dateTime); }
    uint32_t GetValue() const { return ReadU8("Value"); }
    uint32_t GetFormation() const { return ReadU8("Formation"); }
    const GPDateTime* GetDateTime() const { return RecordOf<GPDateTime>("DateTime"); }
    const GPUserName* GetOpponentName() const { return RecordOf<GPUserName>("OpponentName"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
};
