#pragma once

#include "Game/protocol/core/GPBattlePacket.h"

// Deck formations change: the formation id of each of the six decks.
class GPPacket820 : public GPBattlePacket<820> {
public:
    static constexpr int kDecks = 6;

    // Copies the formation ids of decks 0..5; returns 0 and writes nothing without an array.
    int Set(const uint32_t* formations) {
        if (formations == nullptr) {
            return 0;
        }
        for (int deck = 0; deck < kDecks; ++deck) {
            WriteValue<GPFieldType::U32>("Formations", deck, formations[deck]);
        }
        return 1;
    }
    // Formation id of deck 0..5; 0 outside.
    uint32_t GetFormation(int i) const { return ReadValue<GPFieldType::U32>("Formations", i); }
};
