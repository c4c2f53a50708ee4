#pragma once

#include <cstdint>

#include "Game/protocol/core/GPDateTime.h"
#include "Game/protocol/core/GPSiegePacket.h"

// Enter a week dungeon battle: stage, deck, a value and the client's local date and time.
class GPPacket3070 : public GPSiegePacket<3070> {
public:
    // The date-time from the local clock; 0, and nothing changes, when the clock cannot be read.
    int SetDateTimeNow() {
        GPDateTime now;
        if (!now.SetNow()) {
            return 0;
        }
        WriteRecord<GPDateTime>("DateTime", now);
        return 1;
    }

    // Returns 0 and writes nothing when a pointer is null.
    int Set(uint32_t stageID, uint8_t deckIndex, uint32_t value, const GPDateTime* dateTime, uint8_t flag) {
        if (dateTime == nullptr) {
            return 0;
        }
        WriteU32("StageID", stageID);
        WriteU8("DeckIndex", deckIndex);
        WriteU32("Value", value);
        WriteRecord<GPDateTime>("DateTime", *dateTime);
        WriteU8("Flag", flag);
        return 1;
    }
    void SetStageID(uint32_t stageID) { WriteU32("StageID", stageID); }
    void SetDeckIndex(uint8_t deckIndex) { WriteU8("DeckIndex", deckIndex); }
    void SetValue(uint32_t value) { WriteU32("Value", value); }
    void SetFlag(uint8_t flag) { WriteU8("Flag", flag); }

    uint32_t GetStageID() const { return ReadU32("StageID"); }
    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
    uint32_t GetValue() const { return ReadU32("Value"); }
    const GPDateTime* GetDateTime() const { return RecordOf<GPDateTime>("DateTime"); }
    uint32_t GetFlag() const { return ReadU8("Flag"); }
};
