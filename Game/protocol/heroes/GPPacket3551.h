/*
 * Holds one deck index in a single byte, so 0..255; Set and SetDeckIndex write the same field.
 */
#pragma once

#include <cstdint>

#include "Game/protocol/core/GPSiegePacket.h"

// Deck select with index (local).
class GPPacket3551 : public GPSiegePacket<3551> {
public:
    int Set(uint8_t deckIndex) {
        WriteU8("DeckIndex", deckIndex);
        return 1;
    }
    void SetDeckIndex(uint8_t deckIndex) { WriteU8("DeckIndex", deckIndex); }

    uint32_t GetDeckIndex() const { return ReadU8("DeckIndex"); }
};
