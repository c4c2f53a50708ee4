#pragma once

#include "Game/protocol/core/GPBattlePacket.h"
#include "Game/protocol/core/GPDateTime.h"

// Enter a limitless-tower battle: stage, deck in use and the client's local date and time.
class GPPacket310 : public GPBattlePacket<310> {
public:
    // Returns 0 and writes nothing when a record or text is missing.
    int Set(uint32_t stageID, uint8_t deckIndex, const GPDateTime* dateTime, uint8_t value) {
        if (dateTime == nullptr) {
            return 0;
        }
        WriteU32("StageID", stageID);
        WriteU8("DeckIndex", deckIndex);
        WriteRecord<GPDateTime>("DateTime", *dateTime);
        WriteU8("Value", value);
        return 1;
    }
    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    const GPDateTime* GetDateTime() const { return RecordOf<GPDateTime>("DateTime"); }
    uint32_t GetValue() const { return ReadU8("Value"); }
};
