#pragma once

#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPGuildPacket.h"

// Enter a siege battle: stage, deck and the client's local date and time.
class GPPacket1372 : public GPGuildPacket<1372> {
public:
    // Returns 0 and writes nothing when a record or text is missing.
    int Set(uint32_t value, uint32_t stageID, uint8_t deckIndex, uint8_t value2, const GPDateTime* dateTime) {
        if (dateTime == nullptr) {
            return 0;
        }
        WriteU32("Value", value);
        WriteU32("StageID", stageID);
        WriteU8("DeckIndex", deckIndex);
        WriteU8("Value2", value2);
        WriteRecord<GPDateTime>("DateTime", *dateTime);
        return 1;
    }
    uint32_t GetValue() const { return ReadU32("Value"); }
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetValue2() const { return ReadU8("Value2"); }
    const GPDateTime* GetDateTime() const { return RecordOf<GPDateTime>("DateTime"); }
};
